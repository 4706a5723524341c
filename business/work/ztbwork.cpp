#include "business/work/ztbwork.h"

#include <cfloat>
#include <climits>

#include "business/work/ztbinstruction.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/workvectorpool.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kWorkListedIDs[] = {
    kZTBWork_Status, kWork_AssignmentDirection, kZTBWork_Type, kZTBWork_IsAssigned,
    kWork_LastAssignmentDir, kZTBWork_UseInstruction, kZTBWork_Master,
    kZTBWork_InputInstruction, kZTBWork_OutputInstruction, kZTBWork_OperationOutMainItem,
};
constexpr int32_t kWorkListedCount = static_cast<int32_t>(sizeof(kWorkListedIDs) / sizeof(kWorkListedIDs[0]));

constexpr uint32_t kStatusShift = 0;
constexpr uint32_t kDirectionShift = 8;
constexpr uint32_t kLastDirectionShift = 12;
constexpr uint32_t kTypeShift = 16;
constexpr uint32_t kAssignedShift = 24;

uint32_t WithField(uint32_t word, uint32_t shift, int32_t value) {
  return (word & ~(0xFu << shift)) | ((static_cast<uint32_t>(value) & 0xFu) << shift);
}

bool WorkTearingDown() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && (root->GetEditMode() == kEditMode_DestroyingProject ||
                             root->GetEditMode() == kEditMode_Closing || root->IsBeingDestroyed());
}

CZTObject* ObjectValueOf(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// Unlinks a use instruction that is about to be deleted. The resource link
// is cut here too: without a property definition of the link the generic
// unlinking would leave the resource pointing at freed memory.
void UnlinkUseInstruction(CZTBUseInstruction* use) {
  use->UnlinkForDeletion(false, nullptr);
  if (!WorkTearingDown()) {
    if (CZTBResource* resource = use->GetResource()) resource->DetachUseInstruction(use);
    use->PutPropertyValue(kZTBUseInstruction_Resource, CZTValue(nullptr), 1);
  }
}

CZTBProject* WorkActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTObject* DummyResource() {
  CZTBProject* project = WorkActiveProject();
  return project ? ObjectValueOf(project, kProject_DummyRes) : nullptr;
}

}  // namespace

CZTBWork* ToWork(CZTObject* object) { return dynamic_cast<CZTBWork*>(object); }

// ---------------------------------------------------------------------------
// CZTBWorkInstructionList

CZTBWorkInstructionList::~CZTBWorkInstructionList() {
  delete m_items;
  delete m_use;
}

int32_t CZTBWorkInstructionList::UseInstructionKey(const CZTBUseInstruction* instruction) {
  CZTObject* master = instruction->GetMasterUseInstruction();
  if (master == nullptr) return INT_MAX;
  CZTObject* useMaster = ObjectValueOf(master, kZTBUseBomInstruction_UseInstructionMaster);
  if (useMaster == nullptr) return INT_MAX;
  const int32_t position = useMaster->GetIndexInParent();
  return position == kNotInParent ? INT_MAX : position + 1;
}

void CZTBWorkInstructionList::InsertUseInstruction(CZTBUseInstruction* instruction) {
  if (m_use == nullptr) {
    m_use = new std::vector<CZTBUseInstruction*>{instruction};
    return;
  }
  const int32_t key = UseInstructionKey(instruction);
  if (key == INT_MAX) {
    m_use->push_back(instruction);
    return;
  }
  for (size_t i = m_use->size(); i-- > 0;) {
    CZTBUseInstruction* entry = (*m_use)[i];
    if (entry->GetClassDef() == nullptr || UseInstructionKey(entry) > key) continue;
    m_use->insert(m_use->begin() + static_cast<std::ptrdiff_t>(i + 1), instruction);
    return;
  }
  m_use->insert(m_use->begin(), instruction);
}

bool CZTBWorkInstructionList::RemoveUseInstructionAt(int32_t n) {
  if (m_use == nullptr || n < 0 || n >= static_cast<int32_t>(m_use->size())) return false;
  m_use->erase(m_use->begin() + n);
  if (m_use->empty()) {
    delete m_use;
    m_use = nullptr;
  }
  return true;
}

bool CZTBWorkInstructionList::RemoveUseInstruction(CZTBUseInstruction* instruction) {
  if (m_use == nullptr) return false;
  for (size_t i = 0; i < m_use->size(); ++i)
    if ((*m_use)[i] == instruction) return RemoveUseInstructionAt(static_cast<int32_t>(i));
  return false;
}

bool CZTBWorkInstructionList::ClearUseInstructions() {
  if (m_use == nullptr) return false;
  delete m_use;
  m_use = nullptr;
  return true;
}

std::vector<CZTObject*>* CZTBWorkInstructionList::ReleaseItemVector() {
  std::vector<CZTObject*>* items = m_items;
  m_items = nullptr;
  return items;
}

// ---------------------------------------------------------------------------
// Construction and deletion

CZTBWork::CZTBWork() : CZTBWork(kDefaultCode) {}

CZTBWork::CZTBWork(const wchar_t* code) : CZTObject(code, kZTBWork) { Init(); }

CZTBWork::CZTBWork(InternedString code, InternedCodeTag) : CZTObject(code, kZTBWork, kInternedCode) {
  Init();
}

CZTBWork::CZTBWork(const wchar_t* code, int32_t classNumber) : CZTObject(code, classNumber) {
  Init();
}

CZTBWork::CZTBWork(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {
  Init();
}

void CZTBWork::Init() {
  m_stateWord = 0;
  CZTRootObject* root = GetRootObject();
  const bool reading = root != nullptr && root->GetEditMode() == kEditMode_Reading;
  // IsOrder is not yet the order's own while an order's work part is built.
  const bool order = IsOrder() || GetClassNumber() == kZTBOrder;
  if (!order && !reading) {
    SetStatusField(kWorkStatus_Unscheduled);
    m_stateWord = WithField(m_stateWord, kAssignedShift, kIsAssignedUnassigned);
    m_stateWord = WithField(m_stateWord, kTypeShift, kWorkTypeOperation);
    m_stateWord = WithField(m_stateWord, kDirectionShift, kWorkAssignmentDirectionNone);
  }
  m_master = nullptr;
}

CZTBWork::~CZTBWork() {
  CZTBWork::PrepareForDeletion();
  FreeLinkCache();
}

void CZTBWork::FreeLinkCache() {
  delete m_linkCache;
  m_linkCache = nullptr;
}

void CZTBWork::PrepareForDeletion() {
  UnlinkForDeletion(false, nullptr);
  // Item instructions (input first, then output) from the last to the first.
  if (std::vector<CZTObject*>* items = m_instructions.ReleaseItemVector()) {
    for (size_t i = items->size(); i-- > 0;) {
      CZTObject* instruction = (*items)[i];
      instruction->UnlinkForDeletion(false, nullptr);
      delete instruction;
    }
    delete items;
  }
  while (const std::vector<CZTBUseInstruction*>* uses = m_instructions.GetUseVector()) {
    CZTBUseInstruction* use = uses->back();
    m_instructions.RemoveUseInstructionAt(static_cast<int32_t>(uses->size()) - 1);
    UnlinkUseInstruction(use);
    delete use;
  }
}

void CZTBWork::DeleteWorkTree(CZTBWork*& work) {
  if (work == nullptr) return;
  std::vector<CZTBUseInstruction*> uses;
  work->CollectUseInstructionsRecursive(uses);
  for (CZTBUseInstruction* use : uses) UnlinkUseInstruction(use);
  work->UnlinkForDeletion(false, nullptr);
  CZTValue parentValue;
  if (work->GetPropertyValue(kZTOObject_Parent, parentValue, 1) && parentValue.GetType() == kValueTypeObject &&
      !parentValue.IsIdForm()) {
    if (CZTObject* parent = parentValue.GetObject())
      parent->RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(work)), true);
  }
  delete work;
  work = nullptr;
}

const std::type_info& CZTBWork::GetRuntimeClass() const { return typeid(CZTBWork); }

int32_t CZTBWork::GetClassID() const { return kZTBWork; }

// ---------------------------------------------------------------------------
// Marks: the instructions follow the work.

void CZTBWork::SetAllMarks(bool on) {
  if (const auto* items = m_instructions.GetItemVector())
    for (CZTObject* instruction : *items) instruction->SetAllMarks(false);
  if (const auto* uses = m_instructions.GetUseVector())
    for (CZTBUseInstruction* use : *uses) use->SetAllMarks(false);
  CZTObject::SetAllMarks(on);
}

void CZTBWork::SetMarks(uint32_t mask, bool on) {
  if (const auto* items = m_instructions.GetItemVector())
    for (CZTObject* instruction : *items) instruction->SetMarks(mask, on);
  if (const auto* uses = m_instructions.GetUseVector())
    for (CZTBUseInstruction* use : *uses) use->SetMarks(mask, on);
  CZTObject::SetMarks(mask, on);
}

void CZTBWork::SetMark(int32_t mark, bool on) {
  if (const auto* items = m_instructions.GetItemVector())
    for (CZTObject* instruction : *items) instruction->SetMark(mark, on);
  if (const auto* uses = m_instructions.GetUseVector())
    for (CZTBUseInstruction* use : *uses) use->SetMark(mark, on);
  CZTObject::SetMark(mark, on);
}

// ---------------------------------------------------------------------------
// State word

void CZTBWork::SetStatusField(int32_t status) { m_stateWord = WithField(m_stateWord, kStatusShift, status); }

void CZTBWork::SetWorkType(int32_t type) {
  const bool wasLong = IsOperationLikeType(GetWorkType());
  m_stateWord = WithField(m_stateWord, kTypeShift, type);
  // The cache keeps the level only for operation-like kinds.
  if (m_linkCache != nullptr && wasLong != IsOperationLikeType(type))
    m_linkCache->operationLevel = INT_MAX;
}

void CZTBWork::SetAssignmentDirection(int32_t direction) {
  m_stateWord = WithField(m_stateWord, kDirectionShift, direction);
}

void CZTBWork::SetLastAssignmentDirection(int32_t direction) {
  m_stateWord = WithField(m_stateWord, kLastDirectionShift, direction);
}

bool CZTBWork::IsTaskType(int32_t type) {
  switch (type) {
    case kWorkTypeProductionTask:
    case kWorkTypeSetupTask:
    case kWorkTypeTeardownTask:
    case kWorkTypeResLockTask:
    case kWorkTypeSeqDependentSetupTask:
    case kWorkTypeExtraTask:
      return true;
    default:
      return false;
  }
}

void CZTBWork::SetAssignmentDirectionRecursive(int32_t direction) {
  if (IsTask()) {
    if (direction == kWorkAssignmentDirectionForceForward) direction = kWorkAssignmentDirectionForward;
    if (direction == kWorkAssignmentDirectionForceBackward) direction = kWorkAssignmentDirectionBackward;
  }
  SetAssignmentDirection(direction);
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children) child->SetAssignmentDirectionRecursive(direction);
}

void CZTBWork::SetAssignedState(int32_t state) {
  CZTBWork* x = this;
  while (x != nullptr) {
    if (x->IsOrder()) {
      CZTValue type;
      const int32_t orderType =
          x->GetValueCount(kZTBOrder_OrderType) > 0 && x->GetPropertyValue(kZTBOrder_OrderType, type, 1)
              ? type.GetInt4()
              : INT_MAX;
      const bool eventWithItem = orderType == 3 && x->GetValueCount(1192) > 0;
      if (orderType != 1 && state != kIsAssignedAssigned && !eventWithItem) return;
    }
    x->m_stateWord = WithField(x->m_stateWord, kAssignedShift, state);
    // The recorded status change with its propagation belongs to the status
    // subsystem; the field is raised directly here.
    if (state != kIsAssignedUnassigned && x->GetStatus() < kWorkStatus_Scheduled)
      x->SetStatusField(kWorkStatus_Scheduled);
    if (x->IsOrder()) return;
    CZTRootObject* root = GetRootObject();
    if (root != nullptr && root->IsTrackingStatus() && x->GetStatusFlag() == kNone)
      x->SetStatusFlagDirect(kModified);
    if (!x->IsOperationLike() || !x->IsSplitOperation()) return;
    CZTBWork* parent = ToWork(x->GetParent());
    if (parent == nullptr) return;
    std::vector<CZTBWork*> children;
    parent->GetChildWorks(children);
    bool allSame = true, allAssigned = true;
    for (CZTBWork* child : children) {
      if (child->GetAssignedState() != state) allSame = false;
      if (!child->IsAssigned()) allAssigned = false;
    }
    if (!allSame) state = allAssigned ? kIsAssignedAssigned : kIsAssignedUnassigned;
    x = parent;
  }
}

// ---------------------------------------------------------------------------
// Use instructions

int32_t CZTBWork::GetUseInstructionCount() const {
  const auto* uses = m_instructions.GetUseVector();
  return uses ? static_cast<int32_t>(uses->size()) : 0;
}

CZTBUseInstruction* CZTBWork::GetUseInstruction(int32_t n) const {
  const auto* uses = m_instructions.GetUseVector();
  if (uses == nullptr || n < 0 || n >= static_cast<int32_t>(uses->size())) return nullptr;
  return (*uses)[static_cast<size_t>(n)];
}

void CZTBWork::GetUseInstructions(std::vector<CZTBUseInstruction*>& out) const {
  if (const auto* uses = m_instructions.GetUseVector()) out.insert(out.end(), uses->begin(), uses->end());
}

void CZTBWork::AddUseInstruction(CZTBUseInstruction* instruction) {
  if (instruction == nullptr) return;
  instruction->SetOwner(this);
  m_instructions.InsertUseInstruction(instruction);
}

bool CZTBWork::RemoveUseInstruction(CZTBUseInstruction* instruction) {
  return m_instructions.RemoveUseInstruction(instruction);
}

void CZTBWork::DeleteAllUseInstructions() {
  std::vector<CZTBUseInstruction*> uses;
  GetUseInstructions(uses);
  if (uses.empty()) return;
  m_instructions.ClearUseInstructions();
  for (CZTBUseInstruction* use : uses) {
    UnlinkUseInstruction(use);
    delete use;
  }
}

// ---------------------------------------------------------------------------
// Navigation

void CZTBWork::GetChildWorks(std::vector<CZTBWork*>& out) const {
  PooledVector<CZTObject> children;
  GetChildList(*children);
  for (CZTObject* child : *children)
    if (CZTBWork* work = ToWork(child)) out.push_back(work);
}

void CZTBWork::CollectGroupMembers(std::vector<CZTBWork*>& out, bool skipSplitRoots) const {
  const CZTBWork* group = this;
  if (!IsOperationGroup()) {
    group = ToWork(ObjectValueOf(this, kZTBOperation_Group));
    if (group == nullptr) return;
    skipSplitRoots = true;
  }
  std::vector<CZTValue> members;
  group->GetPropertyValues(kZTBOperation_GroupMember, members);
  for (const CZTValue& value : members) {
    CZTBWork* member = value.GetType() == kValueTypeObject ? ToWork(value.GetObject()) : nullptr;
    if (member == nullptr || (skipSplitRoots && member->IsSplitOperationRoot())) continue;
    out.push_back(member);
  }
}

CZTObject* CZTBWork::GetOrder() {
  if (IsOrder()) return this;
  if (m_linkCache == nullptr) m_linkCache = new LinkCacheLong{INT_MAX, nullptr};
  LinkCacheLong* cache = m_linkCache;
  if (cache->order != nullptr) return cache->order;
  CZTObject* order = nullptr;
  if (GetWorkType() == kWorkTypeOperationGroup) {
    order = ObjectValueOf(this, kWork_OrderGroup);
  } else {
    for (CZTObject* p = GetParent(); p != nullptr; p = p->GetParent()) {
      if (p->GetClassDef() == nullptr) continue;
      CZTBWork* work = ToWork(p);
      if (p->GetClassNumber() == kZTBOrder || (work != nullptr && work->IsOrder())) {
        order = p;
        break;
      }
      if (work != nullptr && work->GetWorkType() == kWorkTypeOperationGroup) {
        order = ObjectValueOf(work, kWork_OrderGroup);
        if (order == nullptr) return nullptr;  // not cached: the group may get one
        break;
      }
    }
  }
  cache->order = order;
  return order;
}

void CZTBWork::ResetOrderCache() {
  if (m_linkCache != nullptr) m_linkCache->order = nullptr;
  if (!IsOperationLike()) return;
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children) child->ResetOrderCache();
}

CZTBWork* CZTBWork::GetOperation() {
  if (IsOrder() || GetWorkType() == kWorkTypeSplitOperationRoot) return nullptr;
  if (GetWorkType() == kWorkTypeOperation || GetWorkType() == kWorkTypeOperationGroup) return this;
  for (CZTObject* p = GetParent(); p != nullptr; p = p->GetParent()) {
    CZTBWork* work = ToWork(p);
    if (work == nullptr) return nullptr;
    const int32_t type = work->GetWorkType();
    if (type == kWorkTypeOperation || type == kWorkTypeOperationGroup) return work->IsOrder() ? nullptr : work;
  }
  return nullptr;
}

bool CZTBWork::IsSplitOperation() const {
  if (IsOrder()) return false;
  if (GetWorkType() == kWorkTypeSplitOperationRoot) return true;
  const CZTBWork* parent = ToWork(GetParent());
  return parent != nullptr && !parent->IsOrder() && parent->GetWorkType() == kWorkTypeSplitOperationRoot;
}

CZTBWork* CZTBWork::FindTaskOfKind(int32_t n, bool (*matches)(int32_t)) {
  if (matches(GetWorkType()) && !IsOrder()) return this;
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  int32_t count = 0;
  for (CZTBWork* child : children) {
    if (!matches(child->GetWorkType())) continue;
    if (count++ == n) return child;
  }
  return nullptr;
}

CZTBWork* CZTBWork::GetProductionTask(int32_t n) {
  return FindTaskOfKind(n, [](int32_t t) { return t == kWorkTypeProductionTask; });
}

CZTBWork* CZTBWork::GetSetupTask(int32_t n) {
  return FindTaskOfKind(n, [](int32_t t) { return t == kWorkTypeSetupTask || t == kWorkTypeSeqDependentSetupTask; });
}

CZTBWork* CZTBWork::GetTeardownTask(int32_t n) {
  return FindTaskOfKind(n, [](int32_t t) { return t == kWorkTypeTeardownTask; });
}

CZTBUseInstruction* CZTBWork::GetMainUseInstruction() {
  CZTBWork* task = this;
  while (!task->IsTask()) {
    if (!task->IsOperationLike() || task->IsOrder()) return nullptr;
    CZTBWork* production = task->GetProductionTask(0);
    if (production == nullptr || production == task) return nullptr;
    task = production;
  }
  for (int32_t i = 0; i < task->GetUseInstructionCount(); ++i) {
    CZTBUseInstruction* use = task->GetUseInstruction(i);
    if (use->IsMainResource()) return use;
  }
  return nullptr;
}

CZTBResource* CZTBWork::GetMainResource() {
  CZTObject* dummy = DummyResource();
  for (int32_t i = 0; i < GetUseInstructionCount(); ++i) {
    CZTBUseInstruction* use = GetUseInstruction(i);
    CZTBResource* resource = use->GetResource();
    if (use->IsMainResource()) return resource;
    if (static_cast<CZTObject*>(resource) != dummy) return resource;
  }
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  for (CZTBWork* child : children)
    if (CZTBResource* resource = child->GetMainResource()) return resource;
  return nullptr;
}

CZTBResource* CZTBWork::GetPrimaryResource() const {
  if (GetUseInstructionCount() == 0) return nullptr;
  CZTBUseInstruction* primary = nullptr;
  for (int32_t i = 0; i < GetUseInstructionCount() && primary == nullptr; ++i) {
    CZTBUseInstruction* use = GetUseInstruction(i);
    if (use->GetMasterUseInstruction() != nullptr && use->IsMainResource()) primary = use;
  }
  if (primary == nullptr) primary = GetUseInstruction(0);
  if (primary->GetResource() != nullptr) return primary->GetResource();
  return GetUseInstruction(0)->GetResource();
}

// ---------------------------------------------------------------------------
// Property interface of the member-held ids

bool CZTBWork::IsMemberHeldProperty(uint32_t id) {
  for (uint32_t listed : kWorkListedIDs)
    if (listed == id) return true;
  return false;
}

int32_t CZTBWork::GetPropertyCount() const { return CZTObject::GetPropertyCount() + kWorkListedCount; }

uint32_t CZTBWork::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kWorkListedCount) return kWorkListedIDs[index];
  return CZTObject::GetPropertyIDAt(index - kWorkListedCount);
}

int32_t CZTBWork::GetValueCount(uint32_t id) const {
  if (!IsMemberHeldProperty(id)) return CZTObject::GetValueCount(id);
  if (id == kZTBWork_UseInstruction) return GetUseInstructionCount();
  if (id == kZTBWork_Master) return m_master ? 1 : 0;
  if (id == kZTBWork_InputInstruction) return m_instructions.CountInputInstructions();
  if (id == kZTBWork_OutputInstruction) return m_instructions.CountOutputInstructions();
  if (id == kZTBWork_OperationOutMainItem)
    return const_cast<CZTBWork*>(this)->GetMainOutputItem() != nullptr ? 1 : 0;
  return 1;
}

bool CZTBWork::ReadMember(uint32_t id, CZTValue& value, int32_t position) const {
  if (id == kZTBWork_UseInstruction) {
    const int32_t count = GetUseInstructionCount();
    if (count == 0 || position < 0 || position > count) return false;
    value = CZTValue(static_cast<CZTObject*>(GetUseInstruction(position == 0 ? count - 1 : position - 1)));
    return true;
  }
  if (id == kZTBWork_InputInstruction || id == kZTBWork_OutputInstruction) {
    const bool input = id == kZTBWork_InputInstruction;
    const int32_t count = input ? m_instructions.CountInputInstructions() : m_instructions.CountOutputInstructions();
    if (count == 0 || position < 0 || position > count) return false;
    const int32_t n = position == 0 ? count - 1 : position - 1;
    value = input ? CZTValue(static_cast<CZTObject*>(m_instructions.GetInputInstruction(n)))
                  : CZTValue(static_cast<CZTObject*>(m_instructions.GetOutputInstruction(n)));
    return true;
  }
  if (position != 0 && position != 1) return false;
  switch (id) {
    case kZTBWork_Master: value = CZTValue(m_master); return true;
    case kZTBWork_Status: value = CZTValue(CZTEnum(GetStatus())); return true;
    case kWork_AssignmentDirection: value = CZTValue(CZTEnum(GetAssignmentDirection())); return true;
    case kZTBWork_Type: value = CZTValue(CZTEnum(GetWorkType())); return true;
    case kZTBWork_IsAssigned: value = CZTValue(CZTEnum(GetAssignedState())); return true;
    case kWork_LastAssignmentDir: value = CZTValue(CZTEnum(GetLastAssignmentDirection())); return true;
    case kZTBWork_OperationOutMainItem: {
      CZTBItem* item = const_cast<CZTBWork*>(this)->GetMainOutputItem();
      if (item == nullptr) return false;
      value = CZTValue(static_cast<CZTObject*>(item));
      return true;
    }
    default: return false;
  }
}

bool CZTBWork::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (!IsMemberHeldProperty(id)) return CZTObject::GetPropertyValue(id, value, position);
  return ReadMember(id, value, position);
}

bool CZTBWork::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (!IsMemberHeldProperty(id)) return CZTObject::GetPropertyValues(id, values);
  const int32_t count = GetValueCount(id);
  if (count == 0) return false;
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (ReadMember(id, value, i)) values.push_back(value);
  }
  return true;
}

bool CZTBWork::PutMember(uint32_t id, const CZTValue& value, int32_t position, bool resolve) {
  if (id == kZTBWork_InputInstruction || id == kZTBWork_OutputInstruction) {
    // The instruction joins by its master position; the index is ignored.
    CZTObject* object = value.GetType() == kValueTypeObject ? (resolve ? value.GetObject()
                                                                       : (value.IsIdForm() ? nullptr : value.GetObjectPointer()))
                                                            : nullptr;
    if (id == kZTBWork_InputInstruction) {
      CZTBInputWorkInstruction* input = ToInputWorkInstruction(object);
      if (input == nullptr) return false;
      AddInputInstruction(input);
    } else {
      CZTBOutputWorkInstruction* output = ToOutputWorkInstruction(object);
      if (output == nullptr) return false;
      AddOutputInstruction(output);
    }
    return true;
  }
  if (position != 0 && position != 1) return false;
  const int32_t number = value.GetInt4();
  switch (id) {
    case kZTBWork_Master:
      if (value.GetType() != kValueTypeObject) return false;
      m_master = resolve || !value.IsIdForm() ? value.GetObject() : nullptr;
      return true;
    case kZTBWork_Status: SetStatusField(number); return true;
    case kWork_AssignmentDirection: SetAssignmentDirection(number); return true;
    case kZTBWork_Type: SetWorkType(number); return true;
    case kZTBWork_IsAssigned: SetAssignedState(number); return true;
    case kWork_LastAssignmentDir: SetLastAssignmentDirection(number); return true;
    default: return false;  // the use-instruction list is kept by AddUseInstruction
  }
}

bool CZTBWork::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) {
    const bool stored = CZTObject::PutPropertyValue(id, value, position);
    if (stored && id == kZTOObject_Parent) ResetOrderCache();
    return stored;
  }
  return PutMember(id, value, position, false);
}

bool CZTBWork::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) {
    const bool stored = CZTObject::PutPropertyValueResolving(id, value, position);
    if (stored && id == kZTOObject_Parent) ResetOrderCache();
    return stored;
  }
  return PutMember(id, value, position, true);
}

bool CZTBWork::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) {
    const bool stored = CZTObject::PutPropertyValueMove(id, value, position);
    if (stored && id == kZTOObject_Parent) ResetOrderCache();
    return stored;
  }
  const bool stored = PutMember(id, value, position, false);
  if (stored) value.Reset();
  return stored;
}

bool CZTBWork::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) {
    const bool stored = CZTObject::PutPropertyValueMoveResolving(id, value, position);
    if (stored && id == kZTOObject_Parent) ResetOrderCache();
    return stored;
  }
  const bool stored = PutMember(id, value, position, true);
  if (stored) value.Reset();
  return stored;
}

bool CZTBWork::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (!IsMemberHeldProperty(id)) {
    const bool stored = CZTObject::ModifyPropertyValue(id, value, position);
    if (stored && id == kZTOObject_Parent) ResetOrderCache();
    return stored;
  }
  if (id == kZTBWork_InputInstruction || id == kZTBWork_OutputInstruction) {
    // Replaces within the group (0 = the last), owner unchanged; an index
    // out of range changes nothing.
    const bool input = id == kZTBWork_InputInstruction;
    CZTObject* object = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
    CZTObject* instruction = input ? static_cast<CZTObject*>(ToInputWorkInstruction(object))
                                   : static_cast<CZTObject*>(ToOutputWorkInstruction(object));
    if (instruction == nullptr) return false;
    const int32_t count = GetValueCount(id);
    m_instructions.ReplaceItemInstruction(input ? kZTBInputInstruction : kZTBOutputInstruction,
                                          position == 0 ? count - 1 : position - 1, instruction);
    return true;
  }
  return PutMember(id, value, position, false);
}

bool CZTBWork::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (!IsMemberHeldProperty(id)) return CZTObject::RemovePropertyValue(id, value, firstOnly);
  if (id == kZTBWork_Master && value.GetType() == kValueTypeObject && value.GetObject() == m_master &&
      m_master != nullptr) {
    m_master = nullptr;
    return true;
  }
  if (id == kZTBWork_UseInstruction && value.GetType() == kValueTypeObject)
    return RemoveUseInstruction(ToUseInstruction(value.GetObject()));
  // Item instructions only leave the list; they stay alive.
  if (id == kZTBWork_InputInstruction && value.GetType() == kValueTypeObject)
    return m_instructions.RemoveInputInstruction(ToInputWorkInstruction(value.GetObject()));
  if (id == kZTBWork_OutputInstruction && value.GetType() == kValueTypeObject)
    return m_instructions.RemoveOutputInstruction(ToOutputWorkInstruction(value.GetObject()));
  return false;
}

bool CZTBWork::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  if (!IsMemberHeldProperty(id)) return CZTObject::RemovePropertyValueAt(id, position, deleteObjects);
  if (id == kZTBWork_Master) {
    if (m_master == nullptr) return false;
    m_master = nullptr;
    return true;
  }
  if (id == kZTBWork_InputInstruction || id == kZTBWork_OutputInstruction)
    return RemoveItemInstructionsAt(id == kZTBWork_InputInstruction, position, deleteObjects);
  return false;  // the state fields are always set
}

bool CZTBWork::RemoveItemInstructionsAt(bool input, int32_t position, bool deleteObjects) {
  std::vector<CZTObject*> group;
  if (input) {
    std::vector<CZTBInputWorkInstruction*> inputs;
    GetInputInstructions(inputs);
    group.assign(inputs.begin(), inputs.end());
  } else {
    std::vector<CZTBOutputWorkInstruction*> outputs;
    GetOutputInstructions(outputs);
    group.assign(outputs.begin(), outputs.end());
  }
  const int32_t count = static_cast<int32_t>(group.size());
  std::vector<CZTObject*> removed;
  if (position == -1)
    removed = group;
  else if (position == 0 && count > 0)
    removed.push_back(group.back());
  else if (position >= 1 && position <= count)
    removed.push_back(group[static_cast<size_t>(position - 1)]);
  if (removed.empty()) return false;
  for (CZTObject* instruction : removed) {
    if (input)
      m_instructions.RemoveInputInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));
    else
      m_instructions.RemoveOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));
    if (deleteObjects) {
      instruction->UnlinkForDeletion(false, nullptr);
      delete instruction;
    }
  }
  return true;
}

double CZTBWork::GetInverseExpansionRate() const {
  CZTValue value;
  if (!GetPropertyValue(kZTBWork_ExpansionRate, value, 0) || value.GetType() != kValueTypeFloat8)
    return 1.0;
  const double rate = value.GetFloat8();
  if ((rate > -1e-6 && rate < 1e-6) || rate == DBL_MAX) return rate;
  return 1.0 / rate;
}

CZTBResource* CZTBWork::FindTaskUseResource(
    const std::function<bool(CZTBUseInstruction*)>& match) const {
  std::vector<CZTBWork*> tasks;
  GetChildWorks(tasks);
  for (CZTBWork* task : tasks) {
    std::vector<CZTBUseInstruction*> uses;
    task->GetUseInstructions(uses);
    for (CZTBUseInstruction* use : uses)
      if (match(use)) return use->GetResource();
  }
  return nullptr;
}
