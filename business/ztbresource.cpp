// The resource object: construction, property interface, group interface,
// typed accessors and the look-up by code. The use-instruction registry is
// in ztbresource_registry.cpp.
#include "business/ztbresource.h"

#include <algorithm>

#include "business/ztbinstruction.h"
#include "business/ztbwork.h"
#include "business/ztbproject.h"
#include "core/objmodel/ztchildindex.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztrootobject.h"
#include "core/objmodel/ztvalue.h"

namespace {

constexpr uint32_t kGroupContent = 812;
constexpr uint32_t kResGroupRev = 1253;
constexpr int32_t kResourceTableID = 108;

constexpr uint32_t kListedIDs[] = {kZTBResource_UseInstruction, kRes_AssignedUseInstructionsStartTimeSorted};
constexpr int32_t kListedCount = static_cast<int32_t>(sizeof(kListedIDs) / sizeof(kListedIDs[0]));

bool IsListed(uint32_t id) { return id == kListedIDs[0] || id == kListedIDs[1]; }

bool IsReading() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && root->GetEditMode() == kEditMode_Reading;
}

bool IsTearingDown() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && (root->GetEditMode() == kEditMode_DestroyingProject ||
                             root->GetEditMode() == kEditMode_Closing || root->IsBeingDestroyed());
}

// The stored number of a property at value 1, else its definition's
// default (project first, then root), else the fallback.
int32_t NumberWithDefault(const CZTObject* object, uint32_t id, int32_t fallback) {
  CZTValue value;
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1)) return value.GetInt4();
  if (CZTPropertyDef* def = LookupPropertyDefinition(id)) {
    const CZTValue* fallbackValue = def->GetDefaultValue();
    if (fallbackValue != nullptr && !fallbackValue->IsEmpty()) return fallbackValue->GetInt4();
  }
  return fallback;
}

}  // namespace

CZTBResource* ToResource(CZTObject* object) { return dynamic_cast<CZTBResource*>(object); }

CZTBResource::CZTBResource() : CZTBResource(kDefaultCode) {}

CZTBResource::CZTBResource(const wchar_t* code) : CZTObject(code, kZTBResource) {}

CZTBResource::CZTBResource(InternedString code, InternedCodeTag) : CZTObject(code, kZTBResource, kInternedCode) {}

CZTBResource::~CZTBResource() {
  // The instructions are not the resource's; outside the project's tear-down
  // they forget it, so none keeps a pointer to a freed resource.
  if (IsTearingDown()) return;
  FlushPendingUseInstructions();
  for (CZTBUseInstruction* use : m_useInstructionSet)
    if (use->GetResource() == this) use->PutPropertyValue(kZTBUseInstruction_Resource, CZTValue(nullptr), 1);
  for (CZTBUseInstruction* use : m_startList)
    if (use->GetResource() == this) use->PutPropertyValue(kZTBUseInstruction_Resource, CZTValue(nullptr), 1);
}

const std::type_info& CZTBResource::GetRuntimeClass() const { return typeid(CZTBResource); }

int32_t CZTBResource::GetClassID() const { return kZTBResource; }

CZTObject* CZTBResource::CreateChild(const wchar_t* code) {
  return CreateChildOfClass(code, 0, kZTBResource, true, true);
}

// ---------------------------------------------------------------------------
// Group interface

bool CZTBResource::IsGroup() const { return GetValueCount(kResGroupRev) > 0; }

int32_t CZTBResource::GetGroupMemberCount() const { return GetValueCount(kGroupContent); }

CZTBGroup* CZTBResource::GetGroupMember(int32_t index) const {
  CZTValue value;
  if (index < 0 || !GetPropertyValue(kGroupContent, value, index + 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  return ToResource(value.GetObject());
}

void CZTBResource::CollectGroupMembersRecursive(std::set<CZTBResource*>& out) const {
  std::vector<CZTValue> values;
  GetPropertyValues(kResGroupRev, values);
  for (const CZTValue& value : values) {
    CZTBResource* member = value.GetType() == kValueTypeObject ? ToResource(value.GetObject()) : nullptr;
    if (member == nullptr || !out.insert(member).second) continue;
    if (member->IsGroup()) member->CollectGroupMembersRecursive(out);
  }
}

// ---------------------------------------------------------------------------
// Typed accessors

int32_t CZTBResource::GetResourceType() const { return NumberWithDefault(this, kZTBResource_Type, 0); }

void CZTBResource::SetResourceType(int32_t type) {
  const CZTValue value(CZTEnum{type});
  if (GetValueCount(kZTBResource_Type) > 0)
    ModifyPropertyValue(kZTBResource_Type, value, 1);
  else
    PutPropertyValue(kZTBResource_Type, value, 0);
}

bool CZTBResource::IsNonSchedulingType() const {
  switch (GetResourceType()) {
    case kResourceTypeMain:
    case kResourceTypeSub:
    case kResourceTypeOutsource:
    case kResourceTypeOperationGroup:
      return false;
    default:
      return true;
  }
}

// ---------------------------------------------------------------------------
// Property interface

int32_t CZTBResource::GetPropertyCount() const { return CZTObject::GetPropertyCount() + kListedCount; }

uint32_t CZTBResource::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kListedCount) return kListedIDs[index];
  return CZTObject::GetPropertyIDAt(index - kListedCount);
}

int32_t CZTBResource::GetValueCount(uint32_t id) const {
  if (id == kZTBResource_UseInstruction)
    return static_cast<int32_t>(m_useInstructionSet.size() + m_pending.size());
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return static_cast<int32_t>(m_startList.size());
  if (IsSpareTimeListProperty(id)) return 1;
  return CZTObject::GetValueCount(id);
}

namespace {

bool ReadFromList(const std::deque<CZTBUseInstruction*>& list, int32_t position, CZTValue& value) {
  const int32_t count = static_cast<int32_t>(list.size());
  if (count == 0 || position < 0 || position > count) return false;
  value = CZTValue(static_cast<CZTObject*>(list[static_cast<size_t>(position == 0 ? count - 1 : position - 1)]));
  return true;
}

}  // namespace

bool CZTBResource::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (id == kZTBResource_UseInstruction) {
    const_cast<CZTBResource*>(this)->FlushPendingUseInstructions();
    return ReadFromList(m_useInstructionSet, position, value);
  }
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return ReadFromList(m_startList, position, value);
  if (IsSpareTimeListProperty(id)) return GetSpareTimeListValue(id, value, position);
  return CZTObject::GetPropertyValue(id, value, position);
}

bool CZTBResource::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (IsSpareTimeListProperty(id)) {
    CZTValue value;
    if (!GetSpareTimeListValue(id, value, 1) || static_cast<const SpareTimeList*>(value.GetRecord())->IsEmpty())
      return false;
    values.push_back(value);
    return true;
  }
  if (!IsListed(id)) return CZTObject::GetPropertyValues(id, values);
  if (id == kZTBResource_UseInstruction) const_cast<CZTBResource*>(this)->FlushPendingUseInstructions();
  const UseList& list = id == kZTBResource_UseInstruction ? m_useInstructionSet : m_startList;
  if (list.empty()) return false;
  for (CZTBUseInstruction* use : list) values.emplace_back(static_cast<CZTObject*>(use));
  return true;
}

namespace {

// Put of UseInstruction (144): while reading, every value goes to the
// pending list; otherwise a placed instruction of an assigned operation is
// registered, any other is only pended.
bool PutUseInstruction(CZTBResource* resource, const CZTValue& value, bool resolve) {
  if (value.GetType() != kValueTypeObject) return false;
  if (value.IsIdForm() && !resolve) return false;
  CZTBUseInstruction* use = ToUseInstruction(value.GetObject());
  if (use == nullptr) return false;
  if (!IsReading()) {
    CZTBWork* operation = use->GetOperation();
    const bool assigned = operation != nullptr && operation->IsAssigned();
    const auto& start = resource->GetStartList();
    if (assigned && std::find(start.begin(), start.end(), use) == start.end() &&
        resource->AddUseInstruction(use))
      return true;
  }
  resource->AppendPendingUseInstruction(use);
  return true;
}

}  // namespace

bool CZTBResource::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kZTBResource_UseInstruction) return PutUseInstruction(this, value, false);
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return false;
  if (IsSpareTimeListProperty(id)) return PutSpareTimeListValue(id, value, position);
  return CZTObject::PutPropertyValue(id, value, position);
}

bool CZTBResource::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kZTBResource_UseInstruction) return PutUseInstruction(this, value, true);
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return false;
  if (IsSpareTimeListProperty(id)) return PutSpareTimeListValue(id, value, position);
  return CZTObject::PutPropertyValueResolving(id, value, position);
}

bool CZTBResource::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsListed(id) && !IsSpareTimeListProperty(id)) return CZTObject::PutPropertyValueMove(id, value, position);
  const bool stored = PutPropertyValue(id, value, position);
  if (stored) value.Reset();
  return stored;
}

bool CZTBResource::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsListed(id) && !IsSpareTimeListProperty(id))
    return CZTObject::PutPropertyValueMoveResolving(id, value, position);
  const bool stored = PutPropertyValueResolving(id, value, position);
  if (stored) value.Reset();
  return stored;
}

bool CZTBResource::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (IsListed(id) || IsSpareTimeListProperty(id)) return false;
  return CZTObject::ModifyPropertyValue(id, value, position);
}

bool CZTBResource::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (id == kZTBResource_UseInstruction) {
    if (value.GetType() != kValueTypeObject) return false;
    if (CZTBUseInstruction* use = ToUseInstruction(value.GetObject())) DetachUseInstruction(use);
    return true;
  }
  if (id == kRes_AssignedUseInstructionsStartTimeSorted || IsSpareTimeListProperty(id)) return false;
  return CZTObject::RemovePropertyValue(id, value, firstOnly);
}

bool CZTBResource::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  if (id == kZTBResource_UseInstruction) {
    FlushPendingUseInstructions();
    if (position == -1) {
      m_useInstructionSet.clear();
      m_startList.clear();
      m_endList.clear();
      m_productionStartList.clear();
      m_productionEndList.clear();
      // Nothing is registered any more: the lists carry no load.
      AssignSpareTimeList(m_spareTimes, m_originalSpareTimes);
      AssignSpareTimeList(m_productionSpareTimes, m_originalSpareTimes);
      return true;
    }
    const int32_t count = static_cast<int32_t>(m_useInstructionSet.size());
    if (count == 0 || position < 0 || position > count) return false;
    const size_t at = static_cast<size_t>(position == 0 ? count - 1 : position - 1);
    CZTBUseInstruction* use = m_useInstructionSet[at];
    m_useInstructionSet.erase(m_useInstructionSet.begin() + static_cast<std::ptrdiff_t>(at));
    RemoveUseInstruction(use);
    return true;
  }
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) {
    if (position == -1) {
      // Every registered instruction leaves the time lists, so the lists
      // stay consistent with each other.
      const UseList all = m_startList;
      for (CZTBUseInstruction* use : all) RemoveUseInstruction(use);
      return !all.empty();
    }
    const int32_t count = static_cast<int32_t>(m_startList.size());
    if (count == 0 || position < 0 || position > count) return false;
    return RemoveUseInstruction(m_startList[static_cast<size_t>(position == 0 ? count - 1 : position - 1)]);
  }
  if (IsSpareTimeListProperty(id)) return false;
  return CZTObject::RemovePropertyValueAt(id, position, deleteObjects);
}

// ---------------------------------------------------------------------------
// Look-up by code

CZTObject* GetResourceRoot(CZTBProject* project) {
  return project ? project->FindTableContainer(kResourceTableID) : nullptr;
}

namespace {

bool TypesMatch(int32_t wanted, int32_t actual) {
  if (wanted == actual) return true;
  auto family = [](int32_t t) {
    if (t == kResourceTypeDefaultSales) return static_cast<int32_t>(kResourceTypeCustomer);
    if (t == kResourceTypeShipping) return static_cast<int32_t>(kResourceTypeDefaultPurchase);
    return t;
  };
  return family(wanted) == family(actual);
}

}  // namespace

void CollectResourcesByCode(CZTBProject* project, InternedString code, std::vector<CZTBResource*>& out) {
  CZTObject* root = GetResourceRoot(project);
  CZTChildIndex* index = root ? root->GetChildIndex() : nullptr;
  if (index == nullptr) return;
  auto range = index->FindRange(code);
  for (auto it = range.first; it != range.second; ++it)
    if (CZTBResource* resource = ToResource(it->second)) out.push_back(resource);
}

CZTBResource* FindResourceByCode(CZTBProject* project, InternedString code, int32_t type) {
  if (type == kResourceTypeAny) {
    CZTObject* root = GetResourceRoot(project);
    if (root == nullptr) return nullptr;
    CZTObject* child = root->HasChildIndex() ? root->FindChildInIndex(code) : root->ScanChildrenForCode(code, false);
    return ToResource(child);
  }
  std::vector<CZTBResource*> found;
  CollectResourcesByCode(project, code, found);
  for (CZTBResource* resource : found)
    if (TypesMatch(type, resource->GetResourceType())) return resource;
  return nullptr;
}
