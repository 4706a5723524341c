#include "business/item/ztbitem.h"

#include "business/master/ztbbom.h"
#include "business/work/ztbusebominstruction.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <mutex>

#include "business/item/lowlevelcodestale.h"
#include "business/master/ztbbom.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/project/ztbproject.h"
#include "business/project/ztbspec.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kListedCount = 2;  // InputWorkInstruction, OutputWorkInstruction
constexpr uint32_t kListedIDs[kListedCount] = {kZTBItem_InputWorkInstruction, kZTBItem_OutputWorkInstruction};

bool IsTearingDown() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && (root->GetEditMode() == kEditMode_DestroyingProject ||
                             root->GetEditMode() == kEditMode_Closing || root->IsBeingDestroyed());
}

bool IsListID(uint32_t id) { return id == kZTBItem_InputWorkInstruction || id == kZTBItem_OutputWorkInstruction; }

// Ids that never hold values on an item.
bool IsAlwaysEmpty(uint32_t id) { return id == kItem_LeftmostItemOrProcSel || id == kItem_RightmostItemOrProcSel; }

// Ids computed from masters, BOM routines and inventory expressions: they
// answer no value and the gap is logged once per id, so an empty answer is
// never taken for a computed one.
// Waits for CZTBBom::CollectInputInstructionsRecursive.
bool IsUnbuiltComputed(uint32_t id) {
  switch (id) {
    case kZTBItem_LeftItem:
    case kZTBItem_LeftmostItem:
    case kZTBItem_RightItem:
    case kZTBItem_RightmostItem:
    case kZTBItem_InventoryMin2Time:
    case kZTBItem_InventoryMin3Time:
    case kZTBItem_TargetInventoryMinTime:
    case kItem_OwningInputBomInstruction:
    case kItem_OwningOutputBomInstruction:
      return true;
    default:
      return false;
  }
}

// Ids computed from the item's child masters.
bool IsMasterComputed(uint32_t id) { return id == kZTBItem_ProcSelector || id == kItem_OwningUseBomInstruction; }

// The objects of a master-computed id: the process selectors among the
// child masters, or every child master's use instructions (recursively).
void CollectMasterComputed(const CZTBItem* item, uint32_t id, std::vector<CZTObject*>& out, bool firstOnly) {
  for (int32_t i = 1, n = item->GetChildCount(); i <= n; ++i) {
    if (firstOnly && !out.empty()) return;
    const CZTBBom* master = ToBom(item->GetChildAt(i));
    if (master == nullptr) continue;
    if (id == kZTBItem_ProcSelector) {
      if (master->IsProcessSelector()) out.push_back(const_cast<CZTBBom*>(master));
      continue;
    }
    std::vector<CZTBUseBomInstruction*> uses;
    master->CollectUseInstructionsRecursive(uses, firstOnly);
    out.insert(out.end(), uses.begin(), uses.end());
  }
}

bool IsOwningBomID(uint32_t id) {
  return id == kItem_OwningInputBomInstruction || id == kItem_OwningOutputBomInstruction ||
         id == kItem_OwningUseBomInstruction;
}

void LogNotComputed(uint32_t id) {
  static std::mutex mutex;
  static std::vector<uint32_t> reported;
  std::lock_guard<std::mutex> lock(mutex);
  if (std::find(reported.begin(), reported.end(), id) != reported.end()) return;
  reported.push_back(id);
  Logger::Instance().Print(2, L"CZTBItem: property %u is not computed in this build", static_cast<unsigned>(id));
}

// Unsigned order of object ids: an unregistered id (-1) sorts last.
uint32_t SortKey(const CZTObject* object) { return static_cast<uint32_t>(object->GetObjectID()); }

template <class T>
void InsertSorted(std::vector<T*>& list, T* instruction) {
  const uint32_t key = SortKey(instruction);
  auto at = std::lower_bound(list.begin(), list.end(), key,
                             [](const T* entry, uint32_t k) { return SortKey(entry) < k; });
  list.insert(at, instruction);
}

template <class T>
bool RemoveSorted(std::vector<T*>& list, T* instruction) {
  if (instruction == nullptr) return false;
  const uint32_t key = SortKey(instruction);
  auto at = std::lower_bound(list.begin(), list.end(), key,
                             [](const T* entry, uint32_t k) { return SortKey(entry) < k; });
  // Equal ids may sit side by side (unregistered instructions): look at each.
  for (; at != list.end() && SortKey(*at) == key; ++at) {
    if (*at == instruction) {
      list.erase(at);
      return true;
    }
  }
  return false;
}

template <class T>
int32_t FindSorted(const std::vector<T*>& list, const CZTObject* object) {
  if (object == nullptr) return -1;
  const uint32_t key = SortKey(object);
  auto at = std::lower_bound(list.begin(), list.end(), key,
                             [](const T* entry, uint32_t k) { return SortKey(entry) < k; });
  for (; at != list.end() && SortKey(*at) == key; ++at)
    if (static_cast<const CZTObject*>(*at) == object) return static_cast<int32_t>(at - list.begin()) + 1;
  return -1;
}

// The objects of a list property by position (null for other values);
// works without a property definition of the list.
std::vector<CZTObject*> ListedObjects(const CZTObject* object, uint32_t id) {
  std::vector<CZTObject*> out;
  const int32_t count = object->GetValueCount(id);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    const bool read = object->GetPropertyValue(id, value, i);
    out.push_back(read && value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
  }
  return out;
}

CZTObject* ObjectOf(const CZTValue& value, bool resolve) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  if (resolve) return value.GetObject();
  return value.IsIdForm() ? nullptr : value.GetObjectPointer();
}

// The stored value at position 1; unless storedOnly, else the default of
// the property's definition (the project's, else the root's).
bool ReadSetting(const CZTObject* object, uint32_t id, CZTValue& value, bool storedOnly) {
  if (id == kNoPropertyID) return false;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1)) return true;
  if (storedOnly) return false;
  CZTPropertyDef* def = LookupPropertyDefinition(id);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  if (standard == nullptr || standard->GetType() == kValueTypeNotSpecified) return false;
  CZTValue::CopyShallow(value, *standard);
  return true;
}

double DoubleSetting(const CZTObject* object, uint32_t id, double fallback) {
  CZTValue value;
  if (!ReadSetting(object, id, value, false)) return fallback;
  return value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : static_cast<double>(value.GetInt4());
}

int32_t IntSetting(const CZTObject* object, uint32_t id, int32_t fallback, bool storedOnly = false) {
  CZTValue value;
  if (!ReadSetting(object, id, value, storedOnly)) return fallback;
  return value.GetType() == kValueTypeBool ? (value.GetBool() ? 1 : 0) : value.GetInt4();
}

CZTValueRecord* RecordSetting(const CZTObject* object, uint32_t id, TValueType type) {
  CZTValue value;
  if (!ReadSetting(object, id, value, false) || value.GetType() != type) return nullptr;
  return value.GetRecord();
}

void WriteSetting(CZTObject* object, uint32_t id, const CZTValue& value) {
  if (object->GetValueCount(id) > 0)
    object->ModifyPropertyValue(id, value, 1);
  else
    object->PutPropertyValue(id, value, 0);
}

// The property id a project-level definition of that name has; none when
// the project defines no such property.
uint32_t ProjectPropertyByName(const wchar_t* name) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return kNoPropertyID;
  CZTPropertyDef* def = project->FindPropertyDefByName(CZTStringPool::Instance().Intern(name));
  return def != nullptr ? def->GetPropertyID() : kNoPropertyID;
}

}  // namespace

CZTBItem* ToItem(CZTObject* object) { return dynamic_cast<CZTBItem*>(object); }

// ---------------------------------------------------------------------------
// Creation

CZTBItem::CZTBItem() : CZTBItem(kDefaultCode) {}

CZTBItem::CZTBItem(const wchar_t* code) : CZTObject(code, kZTBItem) {}

CZTBItem::CZTBItem(InternedString code, InternedCodeTag) : CZTObject(code, kZTBItem, kInternedCode) {}

// Outside a tear-down the instructions that name the item forget it, so
// none keeps a pointer to freed memory.
CZTBItem::~CZTBItem() {
  if (IsTearingDown()) return;
  InputList inputs;
  OutputList outputs;
  inputs.swap(m_inputWorkInstructions);
  outputs.swap(m_outputWorkInstructions);
  for (CZTBInputWorkInstruction* instruction : inputs)
    if (instruction->GetItem() == this) instruction->SetItem(nullptr, false);
  for (CZTBOutputWorkInstruction* instruction : outputs)
    if (instruction->GetItem() == this) instruction->SetItem(nullptr, false);
}

CZTBItem* CZTBItem::CreateObject() { return new CZTBItem(); }

const std::type_info& CZTBItem::GetRuntimeClass() const { return typeid(CZTBItem); }

int32_t CZTBItem::GetClassID() const { return kZTBItem; }

bool CZTBItem::IsComputedProperty(uint32_t id) {
  return IsAlwaysEmpty(id) || IsUnbuiltComputed(id) || IsMasterComputed(id);
}

// ---------------------------------------------------------------------------
// Instruction lists

void CZTBItem::AddInputWorkInstruction(CZTBInputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  OptionalGuard guard(GetLock());
  InsertSorted(m_inputWorkInstructions, instruction);
}

void CZTBItem::AddOutputWorkInstruction(CZTBOutputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  OptionalGuard guard(GetLock());
  InsertSorted(m_outputWorkInstructions, instruction);
}

bool CZTBItem::RemoveInputWorkInstruction(CZTBInputWorkInstruction* instruction) {
  OptionalGuard guard(GetLock());
  return RemoveSorted(m_inputWorkInstructions, instruction);
}

bool CZTBItem::RemoveOutputWorkInstruction(CZTBOutputWorkInstruction* instruction) {
  OptionalGuard guard(GetLock());
  return RemoveSorted(m_outputWorkInstructions, instruction);
}

void CZTBItem::GetInputWorkInstructions(std::vector<CZTBInputWorkInstruction*>& out) const {
  OptionalGuard guard(GetLock());
  out = m_inputWorkInstructions;
}

void CZTBItem::GetOutputWorkInstructions(std::vector<CZTBOutputWorkInstruction*>& out) const {
  OptionalGuard guard(GetLock());
  out = m_outputWorkInstructions;
}

void CZTBItem::GetInputWorkInstructionsUnlocked(std::vector<CZTBInputWorkInstruction*>& out) const {
  out.reserve(out.size() + m_inputWorkInstructions.size());
  out.insert(out.end(), m_inputWorkInstructions.begin(), m_inputWorkInstructions.end());
}

void CZTBItem::GetOutputWorkInstructionsUnlocked(std::vector<CZTBOutputWorkInstruction*>& out) const {
  out.reserve(out.size() + m_outputWorkInstructions.size());
  out.insert(out.end(), m_outputWorkInstructions.begin(), m_outputWorkInstructions.end());
}

// ---------------------------------------------------------------------------
// Property interface

int32_t CZTBItem::ListSize(uint32_t id) const {
  return static_cast<int32_t>(id == kZTBItem_InputWorkInstruction ? m_inputWorkInstructions.size()
                                                                  : m_outputWorkInstructions.size());
}

CZTObject* CZTBItem::ListAt(uint32_t id, int32_t index) const {
  if (id == kZTBItem_InputWorkInstruction) return m_inputWorkInstructions[static_cast<size_t>(index)];
  return m_outputWorkInstructions[static_cast<size_t>(index)];
}

// An object that is not an instruction of the list's kind is refused: the
// list can only hold instructions.
bool CZTBItem::PutListed(uint32_t id, CZTObject* object) {
  if (id == kZTBItem_InputWorkInstruction) {
    CZTBInputWorkInstruction* instruction = ToInputWorkInstruction(object);
    if (instruction == nullptr) return false;
    InsertSorted(m_inputWorkInstructions, instruction);
  } else {
    CZTBOutputWorkInstruction* instruction = ToOutputWorkInstruction(object);
    if (instruction == nullptr) return false;
    InsertSorted(m_outputWorkInstructions, instruction);
  }
  return true;
}

bool CZTBItem::RemoveListedAt(uint32_t id, int32_t position, bool deleteObjects) {
  const int32_t count = ListSize(id);
  std::vector<CZTObject*> removed;
  auto take = [&](int32_t index) {
    removed.push_back(ListAt(id, index));
    if (id == kZTBItem_InputWorkInstruction)
      m_inputWorkInstructions.erase(m_inputWorkInstructions.begin() + index);
    else
      m_outputWorkInstructions.erase(m_outputWorkInstructions.begin() + index);
  };
  if (position == -1) {
    for (int32_t i = count - 1; i >= 0; --i) take(i);
  } else if (position == 0) {
    if (count > 0) take(count - 1);
  } else if (position >= 1 && position <= count) {
    take(position - 1);
  }
  if (deleteObjects) {
    // The work owns the instruction: it leaves the work's list before it is
    // destroyed, so the work keeps no pointer to it.
    for (CZTObject* object : removed) {
      object->DetachFromOwner();
      object->UnlinkForDeletion(false, nullptr);
      delete object;
    }
  }
  return true;
}

int32_t CZTBItem::GetPropertyCount() const { return CZTObject::GetPropertyCount() + kListedCount; }

uint32_t CZTBItem::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kListedCount) return kListedIDs[index];
  return CZTObject::GetPropertyIDAt(index - kListedCount);
}

int32_t CZTBItem::GetValueCount(uint32_t id) const {
  if (IsListID(id)) return ListSize(id);
  if (IsAlwaysEmpty(id)) return 0;
  if (IsMasterComputed(id)) {
    std::vector<CZTObject*> objects;
    CollectMasterComputed(this, id, objects, false);
    return static_cast<int32_t>(objects.size());
  }
  if (IsUnbuiltComputed(id)) {
    LogNotComputed(id);
    return 0;
  }
  return CZTObject::GetValueCount(id);
}

bool CZTBItem::HasPropertyValue(uint32_t id, bool defaultCounts) const {
  if (IsAlwaysEmpty(id)) return false;
  if (IsMasterComputed(id)) {
    std::vector<CZTObject*> objects;
    CollectMasterComputed(this, id, objects, true);
    return !objects.empty();
  }
  if (IsUnbuiltComputed(id) && id != kZTBItem_InventoryMin2Time && id != kZTBItem_InventoryMin3Time &&
      id != kZTBItem_TargetInventoryMinTime) {
    LogNotComputed(id);
    return false;
  }
  return CZTObject::HasPropertyValue(id, defaultCounts);
}

int32_t CZTBItem::FindMemberValuePosition(uint32_t id, const CZTObject* object) const {
  if (id == kZTBItem_InputWorkInstruction) return FindSorted(m_inputWorkInstructions, object);
  if (id == kZTBItem_OutputWorkInstruction) return FindSorted(m_outputWorkInstructions, object);
  return -1;
}

bool CZTBItem::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (IsListID(id)) {
    for (int32_t i = 0, n = ListSize(id); i < n; ++i) values.emplace_back(ListAt(id, i));
    return true;
  }
  if (IsAlwaysEmpty(id)) return true;
  if (IsMasterComputed(id)) {
    std::vector<CZTObject*> objects;
    CollectMasterComputed(this, id, objects, false);
    for (CZTObject* object : objects) values.emplace_back(object);
    return true;
  }
  if (IsUnbuiltComputed(id)) {
    LogNotComputed(id);
    return false;
  }
  return CZTObject::GetPropertyValues(id, values);
}

bool CZTBItem::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (IsListID(id)) {
    const int32_t count = ListSize(id);
    if (position < 0 || position > count || count == 0) return false;
    value = CZTValue(ListAt(id, position == 0 ? count - 1 : position - 1));
    return true;
  }
  if (IsAlwaysEmpty(id)) return true;
  if (IsMasterComputed(id)) {
    std::vector<CZTObject*> objects;
    CollectMasterComputed(this, id, objects, false);
    const int32_t count = static_cast<int32_t>(objects.size());
    if (position < 0 || position > count || count == 0) return false;
    value = CZTValue(objects[static_cast<size_t>(position == 0 ? count - 1 : position - 1)]);
    return true;
  }
  if (IsUnbuiltComputed(id)) {
    LogNotComputed(id);
    return false;
  }
  return CZTObject::GetPropertyValue(id, value, position);
}

bool CZTBItem::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsListID(id)) return PutListed(id, ObjectOf(value, true));
  if (IsOwningBomID(id)) return false;
  return CZTObject::PutPropertyValueResolving(id, value, position);
}

bool CZTBItem::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsListID(id)) return PutListed(id, ObjectOf(value, false));
  if (IsOwningBomID(id)) return false;
  return CZTObject::PutPropertyValue(id, value, position);
}

bool CZTBItem::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsListID(id)) {
    const bool stored = PutListed(id, ObjectOf(value, false));
    if (stored) value.Reset();
    return stored;
  }
  if (IsOwningBomID(id)) return false;
  return CZTObject::PutPropertyValueMove(id, value, position);
}

bool CZTBItem::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsListID(id)) {
    const bool stored = PutListed(id, ObjectOf(value, true));
    if (stored) value.Reset();
    return stored;
  }
  if (IsOwningBomID(id)) return false;
  return CZTObject::PutPropertyValueMoveResolving(id, value, position);
}

// Removing an instruction by value answers false even when it was taken
// out, the answer these lists have always given.
bool CZTBItem::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  MarkLowLevelCodesStaleOnChange(id);
  if (id == kZTBItem_InputWorkInstruction) {
    RemoveInputWorkInstruction(ToInputWorkInstruction(ObjectOf(value, true)));
    return false;
  }
  if (id == kZTBItem_OutputWorkInstruction) {
    RemoveOutputWorkInstruction(ToOutputWorkInstruction(ObjectOf(value, true)));
    return false;
  }
  if (IsComputedProperty(id)) return false;
  return CZTObject::RemovePropertyValue(id, value, firstOnly);
}

bool CZTBItem::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsListID(id)) return RemoveListedAt(id, position, deleteObjects);
  if (IsComputedProperty(id)) return false;
  return CZTObject::RemovePropertyValueAt(id, position, deleteObjects);
}

bool CZTBItem::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(id);
  if (IsComputedProperty(id)) return false;
  return CZTObject::ModifyPropertyValue(id, value, position);
}

// ---------------------------------------------------------------------------
// Groups

CZTBItem* CZTBItem::ItemAt(uint32_t id, int32_t n) const {
  CZTValue value;
  if (n < 0 || !GetPropertyValue(id, value, n + 1) || value.GetType() != kValueTypeObject) return nullptr;
  return ToItem(value.GetObject());
}

bool CZTBItem::IsGroup() const { return GetValueCount(kItem_Group_Rev) > 0; }

int32_t CZTBItem::GetGroupMemberCount() const { return GetValueCount(kZTBItem_GroupContent); }

CZTBGroup* CZTBItem::GetGroupMember(int32_t index) const { return GetItemGroupMember(index); }

CZTBItem* CZTBItem::GetItemGroupMember(int32_t n) const { return ItemAt(kZTBItem_GroupContent, n); }

bool CZTBItem::AddGroup(CZTBGroup* group) {
  if (group == nullptr) return false;
  return PutPropertyValue(kZTBItem_Group, CZTValue(group->GetObject()), 0);
}

bool CZTBItem::RemoveGroupAt(int32_t n, bool alsoBackReference) {
  if (alsoBackReference)
    if (CZTBItem* group = ItemAt(kZTBItem_Group, n))
      group->RemovePropertyValue(kItem_Group_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  return RemovePropertyValueAt(kZTBItem_Group, n + 1, false);
}

bool CZTBItem::RemoveGroup(CZTBGroup* group, bool alsoBackReference) {
  if (group == nullptr) return false;
  CZTObject* object = group->GetObject();
  if (alsoBackReference)
    if (CZTBItem* item = ToItem(object))
      item->RemovePropertyValue(kItem_Group_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  return RemovePropertyValue(kZTBItem_Group, CZTValue(object), true);
}

bool CZTBItem::AddGroupMember(CZTBGroup* member, std::unordered_set<CZTBGroup*>* visited) {
  if (member == nullptr) return false;
  CZTObject* object = member->GetObject();
  if (visited != nullptr) {
    if (!visited->insert(member).second) return true;
  } else {
    const std::vector<CZTObject*> members = ListedObjects(this, kZTBItem_GroupContent);
    if (std::find(members.begin(), members.end(), object) != members.end()) return true;
  }
  return PutPropertyValue(kZTBItem_GroupContent, CZTValue(object), 0);
}

bool CZTBItem::RemoveGroupMemberAt(int32_t n, bool alsoBackReference) {
  if (alsoBackReference)
    if (CZTBItem* member = ItemAt(kZTBItem_GroupContent, n))
      member->RemovePropertyValue(kZTBItem_GroupContents_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  return RemovePropertyValueAt(kZTBItem_GroupContent, n + 1, false);
}

bool CZTBItem::RemoveGroupMember(CZTBGroup* member, bool alsoBackReference) {
  if (member == nullptr) return false;
  CZTObject* object = member->GetObject();
  if (alsoBackReference)
    if (CZTBItem* item = ToItem(object))
      item->RemovePropertyValue(kZTBItem_GroupContents_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  return RemovePropertyValue(kZTBItem_GroupContent, CZTValue(object), true);
}

bool CZTBItem::RemoveFromAllGroups(bool alsoBackReferences) {
  if (alsoBackReferences) {
    const int32_t count = GetValueCount(kZTBItem_Group);
    for (int32_t n = 0; n < count; ++n)
      if (CZTBItem* group = ItemAt(kZTBItem_Group, n))
        group->RemovePropertyValue(kItem_Group_Rev, CZTValue(static_cast<CZTObject*>(this)), true);
  }
  return RemovePropertyValueAt(kZTBItem_Group, -1, false);
}

int32_t CZTBItem::GetGroupContent(std::vector<CZTBItem*>& out) const {
  const int32_t count = GetValueCount(kZTBItem_GroupContent);
  for (int32_t n = 0; n < count; ++n) out.push_back(ItemAt(kZTBItem_GroupContent, n));
  return count;
}

int32_t CZTBItem::CollectGroupsRecursive(std::set<CZTBItem*>& out) const {
  const int32_t count = GetValueCount(kZTBItem_Group);
  for (int32_t n = 0; n < count; ++n) {
    CZTBItem* group = ItemAt(kZTBItem_Group, n);
    if (group == nullptr || !out.insert(group).second) continue;
    group->CollectGroupsRecursive(out);
  }
  return static_cast<int32_t>(out.size());
}

// ---------------------------------------------------------------------------
// Typed accessors

void CZTBItem::SetColor(int32_t color) { WriteSetting(this, kZTBItem_Color, CZTValue(color)); }

int32_t CZTBItem::GetColor() const { return IntSetting(this, kZTBItem_Color, INT_MAX); }

int32_t CZTBItem::GetColorNumber() const {
  const int32_t color = GetColor();
  return color == INT_MIN ? INT_MAX : (color < 0 ? -color : color);
}

CZTBSpec* CZTBItem::GetSpec(uint32_t n) const {
  static constexpr uint32_t kSpecIDs[] = {kItem_Spec1, kItem_Spec2, kItem_Spec3, kItem_Spec4};
  uint32_t id = kNoPropertyID;
  if (n >= 1 && n <= 4) {
    id = kSpecIDs[n - 1];
  } else {
    wchar_t name[32];
    std::swprintf(name, 32, L"Item_Spec%u", n);
    id = ProjectPropertyByName(name);
  }
  CZTValue value;
  if (!ReadSetting(this, id, value, true) || value.GetType() != kValueTypeObject) return nullptr;
  return dynamic_cast<CZTBSpec*>(value.GetObject());
}

double CZTBItem::GetNumSpec(int32_t n) const {
  static constexpr uint32_t kNumSpecIDs[] = {kItem_NumSpec1, kItem_NumSpec2, kItem_NumSpec3, kItem_NumSpec4};
  uint32_t id = kNoPropertyID;
  if (n >= 1 && n <= 4) {
    id = kNumSpecIDs[n - 1];
  } else {
    wchar_t name[32];
    std::swprintf(name, 32, L"Item_NumSpec%d", n);
    id = ProjectPropertyByName(name);
  }
  return DoubleSetting(this, id, DBL_MAX);
}

double CZTBItem::GetInventoryMin() const { return DoubleSetting(this, kZTBItem_InventoryMin, DBL_MAX); }
double CZTBItem::GetInventoryMax() const { return DoubleSetting(this, kZTBItem_InventoryMax, DBL_MAX); }

bool CZTBItem::GetInventoryConstraintFlag() const {
  CZTValue value;
  return ReadSetting(this, kZTBItem_InventoryConstraintFlag, value, false) && value.GetPayload() != 0;
}

double CZTBItem::GetProductionFactor() const {
  const double factor = DoubleSetting(this, kZTBItem_ProductionFactor, 1.0);
  return factor == DBL_MAX || factor < 1e-6 ? 1.0 : factor;
}

void CZTBItem::SetFluctuation(int32_t kind) { WriteSetting(this, kZTBItem_Fluctuation, CZTValue(CZTEnum(kind))); }
int32_t CZTBItem::GetFluctuation() const { return IntSetting(this, kZTBItem_Fluctuation, 0); }

double CZTBItem::GetInventoryGraphMin() const { return DoubleSetting(this, kItem_InventoryGraphMin, DBL_MAX); }
double CZTBItem::GetInventoryGraphMax() const { return DoubleSetting(this, kItem_InventoryGraphMax, DBL_MAX); }
double CZTBItem::GetProductionGraphMin() const { return DoubleSetting(this, kItem_ProductionGraphMin, DBL_MAX); }
double CZTBItem::GetProductionGraphMax() const { return DoubleSetting(this, kItem_ProductionGraphMax, DBL_MAX); }
double CZTBItem::GetConsumptionGraphMin() const { return DoubleSetting(this, kItem_ConsumptionGraphMin, DBL_MAX); }
double CZTBItem::GetConsumptionGraphMax() const { return DoubleSetting(this, kItem_ConsumptionGraphMax, DBL_MAX); }
double CZTBItem::GetShippingGraphMin() const { return DoubleSetting(this, kItem_ShippingGraphMin, DBL_MAX); }
double CZTBItem::GetShippingGraphMax() const { return DoubleSetting(this, kItem_ShippingGraphMax, DBL_MAX); }
double CZTBItem::GetReceivingGraphMin() const { return DoubleSetting(this, kItem_ReceivingGraphMin, DBL_MAX); }
double CZTBItem::GetReceivingGraphMax() const { return DoubleSetting(this, kItem_ReceivingGraphMax, DBL_MAX); }

void CZTBItem::SetLowLevelCode(int32_t code) { WriteSetting(this, kZTBItem_LowLevelCode, CZTValue(code)); }
int32_t CZTBItem::GetLowLevelCode() const { return IntSetting(this, kZTBItem_LowLevelCode, INT_MAX, true); }

double CZTBItem::GetManufacturingOrderQtyUnit() const {
  return DoubleSetting(this, kZTBItem_ManufacturingOrderQtyUnit, DBL_MAX);
}
double CZTBItem::GetManufacturingOrderQtyMin() const {
  return DoubleSetting(this, kZTBItem_ManufacturingOrderQtyMin, DBL_MAX);
}
double CZTBItem::GetManufacturingOrderQtyMax() const {
  return DoubleSetting(this, kZTBItem_ManufacturingOrderQtyMax, DBL_MAX);
}
int32_t CZTBItem::GetManufacturingOrderQtyCalcType() const {
  return IntSetting(this, kZTBItem_ManufacturingOrderQtyCalcType, 0);
}

int32_t CZTBItem::GetObtainMethod() const { return IntSetting(this, kZTBItem_ObtainMethod, 3); }

int32_t CZTBItem::GetTimeFixedLevel(int32_t status) const {
  uint32_t id = kNoPropertyID;
  switch (status) {
    case 0:
    case 1: return INT_MAX;
    case 2: id = kZTBItem_TimeFixedLevel_Scheduled; break;
    case 3: id = kZTBItem_TimeFixedLevel_Instructed; break;
    case 4: id = kZTBItem_TimeFixedLevel_Frozen; break;
    case 5: id = kZTBItem_TimeFixedLevel_Started; break;
    case 6: id = kZTBItem_TimeFixedLevel_Complete; break;
    default: return 0;
  }
  return IntSetting(this, id, INT_MAX);
}

int32_t CZTBItem::GetOrderCount() const { return GetValueCount(kOrder_Item_Rev); }

CZTObject* CZTBItem::GetOrder(int32_t n) const {
  CZTValue value;
  if (n < 0 || !GetPropertyValue(kOrder_Item_Rev, value, n + 1) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

void CZTBItem::SetIsAutoGeneratedIntermediateItem(bool on) {
  WriteSetting(this, kZTBItem_IsAutoGeneratedIntermediateItem, CZTValue(CZTEnum(on ? 1 : 0)));
}

bool CZTBItem::IsAutoGeneratedIntermediateItem() const {
  return IntSetting(this, kZTBItem_IsAutoGeneratedIntermediateItem, 0, true) != 0;
}

CZTValueRecord* CZTBItem::GetInputInstructionSortExpr() const {
  return RecordSetting(this, kZTBItem_InputInstructionSortExpr, kValueTypeSortExpression);
}
CZTValueRecord* CZTBItem::GetOutputInstructionSortExpr() const {
  return RecordSetting(this, kZTBItem_OutputInstructionSortExpr, kValueTypeSortExpression);
}
CZTValueRecord* CZTBItem::GetPeggingConditionExpr() const {
  return RecordSetting(this, kZTBItem_PeggingConditionExpr, kValueTypeExpression);
}
CZTValueRecord* CZTBItem::GetInventoryValidPeriodExpr() const {
  return RecordSetting(this, kZTBItem_InventoryValidPeriodExpr, kValueTypeExpression);
}

int32_t CZTBItem::GetSplitParallelNumber() const { return IntSetting(this, kZTBItem_SplitParallelNumber, INT_MAX); }
int32_t CZTBItem::GetSplitReduceExcessQty() const { return IntSetting(this, kZTBItem_SplitReduceExcessQty, 3); }

// ---------------------------------------------------------------------------
// Structure

int32_t CZTBItem::GetInputBomInstructions(std::vector<CZTObject*>& out) const {
  for (CZTObject* object : ListedObjects(this, kInputBomInst_Item_Rev))
    if (object != nullptr) out.push_back(object);
  return static_cast<int32_t>(out.size());
}

int32_t CZTBItem::GetOutputBomInstructions(std::vector<CZTObject*>& out) const {
  for (CZTObject* object : ListedObjects(this, kOutputBomInst_Item_Rev))
    if (object != nullptr) out.push_back(object);
  return static_cast<int32_t>(out.size());
}
