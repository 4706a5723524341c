// The resource object: construction, property interface, group interface,
// typed accessors and the look-up by code. The use-instruction registry is
// in ztbresource_registry.cpp.
#include "business/resource/ztbresource.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cwchar>

#include "business/calendar/ztbcalendar.h"
#include "business/work/ztbinstruction.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbwork.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/v9/ztresbuffertimev9.h"
#include "core/objmodel/v9/ztreslockv9.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

constexpr uint32_t kGroupContent = 812;
constexpr uint32_t kResGroupRev = 1253;
constexpr int32_t kResourceTableID = 108;

constexpr uint32_t kSkillTotal = 2053;
// The member-held ids, listed before the base's fixed ids and the store.
constexpr uint32_t kListedIDs[] = {kRes_DailyCalendar, kZTBResource_UseInstruction, kRes_OriginalSpareTimeList,
                                   kRes_SpareTimeList, kSkillTotal, kRes_AssignedUseInstructionsStartTimeSorted};
constexpr int32_t kListedCount = static_cast<int32_t>(sizeof(kListedIDs) / sizeof(kListedIDs[0]));

// The use-instruction ids, answered from the registry.
bool IsListed(uint32_t id) {
  return id == kZTBResource_UseInstruction || id == kRes_AssignedUseInstructionsStartTimeSorted;
}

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
// Archive record

namespace {

// The layout entries of the version table: the resource's own record and
// the daily record inside it.
constexpr int32_t kResourceLayoutSlot = kZTBResource;
constexpr int32_t kDailyCalendarLayoutSlot = 11;

bool IsLayoutSkipped(int32_t slot) {
  CZTRootObject* root = GetRootObject();
  ArchiveLoadContext* context = root ? root->GetArchiveVersionInfo() : nullptr;
  return context != nullptr && context->IsFeatureSkipped(slot);
}

int32_t ReadRecordCount(zt::CArchive& ar) {
  int32_t count = 0;
  ar >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  return count;
}

int32_t IdOf(const CZTObject* object) { return object ? object->GetObjectID() : 0; }

void WriteList(zt::CArchive& ar, const std::deque<CZTBUseInstruction*>& list) {
  ar << static_cast<int32_t>(list.size());
  for (const CZTBUseInstruction* use : list) ar << IdOf(use);
}

// Reads a list of ids and inserts each instruction where the order puts it.
// An id that names no use instruction is passed over: a null entry would
// break every search of the lists.
template <typename Less>
void ReadList(zt::CArchive& ar, std::deque<CZTBUseInstruction*>& list, Less less) {
  CZTRootObject* root = GetRootObject();
  for (int32_t i = 0, n = ReadRecordCount(ar); i < n; ++i) {
    int32_t id = 0;
    ar >> id;
    CZTBUseInstruction* use =
        ToUseInstruction(id != 0 && root ? root->LookupObjectFromObjectID(id) : nullptr);
    if (!use) continue;
    list.insert(std::lower_bound(list.begin(), list.end(), use, less), use);
  }
}

}  // namespace

void CZTBResource::SerializeExtra(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    FlushPendingUseInstructions();
    ar << static_cast<int32_t>(m_dailyCalendars.GetCount());
    for (const CZTBDailyCalendar* record : m_dailyCalendars.Records())
      ar << IdOf(record->GetCalendar()) << static_cast<int32_t>(record->GetDayStart());
    WriteList(ar, m_startList);
    SerializeResourceSpareTimeList(m_originalSpareTimes, ar);
    SerializeResourceSpareTimeList(m_spareTimes, ar);
    WriteList(ar, m_endList);
    WriteList(ar, m_useInstructionSet);
    return;
  }
  if (IsLayoutSkipped(kResourceLayoutSlot)) return;
  CZTRootObject* root = GetRootObject();
  const bool recordsSkipped = IsLayoutSkipped(kDailyCalendarLayoutSlot);
  // A record that is not read repeats the one before it.
  CZTBCalendar* calendar = nullptr;
  int32_t day = INT_MAX;
  for (int32_t i = 0, n = ReadRecordCount(ar); i < n; ++i) {
    if (!recordsSkipped) {
      int32_t id = 0;
      ar >> id >> day;
      calendar = ToCalendar(id != 0 && root ? root->LookupObjectFromObjectID(id) : nullptr);
    }
    auto* record = new CZTBDailyCalendar(calendar, day);
    m_dailyCalendars.Append(record);
    // The entry lists the records it governs, so that deleting it can clear them.
    if (calendar) calendar->AppendDailyRecord(record);
  }
  ReadList(ar, m_startList, &CZTBResource::StartLess);
  SerializeResourceSpareTimeList(m_originalSpareTimes, ar);
  SerializeResourceSpareTimeList(m_spareTimes, ar);
  // The lists are this resource's whatever owner id the record names.
  m_originalSpareTimes.SetOwner(this);
  m_spareTimes.SetOwner(this);
  ReadList(ar, m_endList, &CZTBResource::EndLess);
  ReadList(ar, m_useInstructionSet, std::less<CZTBUseInstruction*>());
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
  if (id == kRes_DailyCalendar) return static_cast<int32_t>(m_dailyCalendars.GetCount());
  if (id == kSkillTotal) return GetSkillTotal() == DBL_MAX ? 0 : 1;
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
  if (id == kRes_DailyCalendar) return GetDailyCalendarValue(value, position);
  if (id == kSkillTotal) {
    const double total = GetSkillTotal();
    if (total == DBL_MAX) return false;
    value = CZTValue(total);
    return true;
  }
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
  if (id == kRes_DailyCalendar || id == kSkillTotal) {
    const int32_t count = GetValueCount(id);
    for (int32_t i = 1; i <= count; ++i) {
      CZTValue value;
      if (GetPropertyValue(id, value, i)) values.push_back(value);
    }
    return count > 0;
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
  if (id == kRes_DailyCalendar) return PutDailyCalendarValue(value);
  if (id == kZTBResource_UseInstruction) return PutUseInstruction(this, value, false);
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return false;
  if (IsSpareTimeListProperty(id)) return PutSpareTimeListValue(id, value, position);
  return CZTObject::PutPropertyValue(id, value, position);
}

bool CZTBResource::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kRes_DailyCalendar) return PutDailyCalendarValue(value);
  if (id == kZTBResource_UseInstruction) return PutUseInstruction(this, value, true);
  if (id == kRes_AssignedUseInstructionsStartTimeSorted) return false;
  if (IsSpareTimeListProperty(id)) return PutSpareTimeListValue(id, value, position);
  return CZTObject::PutPropertyValueResolving(id, value, position);
}

bool CZTBResource::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsListed(id) && !IsSpareTimeListProperty(id) && id != kRes_DailyCalendar)
    return CZTObject::PutPropertyValueMove(id, value, position);
  const bool stored = PutPropertyValue(id, value, position);
  if (stored) value.Reset();
  return stored;
}

bool CZTBResource::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (!IsListed(id) && !IsSpareTimeListProperty(id) && id != kRes_DailyCalendar)
    return CZTObject::PutPropertyValueMoveResolving(id, value, position);
  const bool stored = PutPropertyValueResolving(id, value, position);
  if (stored) value.Reset();
  return stored;
}

bool CZTBResource::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (IsListed(id) || IsSpareTimeListProperty(id) || id == kRes_DailyCalendar || id == kSkillTotal) return false;
  return CZTObject::ModifyPropertyValue(id, value, position);
}

bool CZTBResource::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (id == kZTBResource_UseInstruction) {
    if (value.GetType() != kValueTypeObject) return false;
    if (CZTBUseInstruction* use = ToUseInstruction(value.GetObject())) DetachUseInstruction(use);
    return true;
  }
  if (id == kRes_AssignedUseInstructionsStartTimeSorted || IsSpareTimeListProperty(id) ||
      id == kRes_DailyCalendar || id == kSkillTotal)
    return false;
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
  if (id == kRes_DailyCalendar) return RemoveDailyCalendarAt(position);
  if (IsSpareTimeListProperty(id) || id == kSkillTotal) return false;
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

// ---------------------------------------------------------------------------
// Daily records as property values

bool CZTBResource::GetDailyCalendarValue(CZTValue& value, int32_t position) const {
  const auto count = static_cast<int32_t>(m_dailyCalendars.GetCount());
  if (count == 0 || position < 0 || position > count) return false;
  CZTBDailyCalendar* record = m_dailyCalendars.GetAt(static_cast<size_t>(position == 0 ? count - 1 : position - 1));
  // A borrowing copy: the reader's value never releases the resource's record.
  CZTValue owner;
  owner.SetRecord(kValueTypeDailyCalendar, record);
  value = CZTValue();
  CZTValue::CopyShallow(value, owner);
  owner.Clear();
  return true;
}

bool CZTBResource::PutDailyCalendarValue(const CZTValue& value) {
  if (!IsReading() || value.GetType() != kValueTypeDailyCalendar) return false;
  const auto* source = dynamic_cast<const CZTBDailyCalendar*>(value.GetRecord());
  if (!source) return false;
  auto* record = source->Clone();
  m_dailyCalendars.Append(record);
  if (CZTBCalendar* calendar = record->GetCalendar()) calendar->AppendDailyRecord(record);
  return true;
}

bool CZTBResource::RemoveDailyCalendarAt(int32_t position) {
  const auto count = static_cast<int32_t>(m_dailyCalendars.GetCount());
  if (count == 0 || position < 0 || position > count) return false;
  const size_t at = static_cast<size_t>(position == 0 ? count - 1 : position - 1);
  // The run deletes records only as a whole: the others are kept as copies
  // and go back on their entries' lists.
  std::vector<CZTBDailyCalendar*> kept;
  kept.reserve(static_cast<size_t>(count - 1));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i)
    if (i != at) kept.push_back(m_dailyCalendars.GetAt(i)->Clone());
  m_dailyCalendars.Clear();
  for (CZTBDailyCalendar* record : kept) {
    m_dailyCalendars.Append(record);
    if (CZTBCalendar* calendar = record->GetCalendar()) calendar->AppendDailyRecord(record);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Group membership

namespace {

constexpr uint32_t kGroup = 1252;
constexpr uint32_t kResGroupContentsRev = 813;

CZTBResource* ResourceAt(const CZTObject* object, uint32_t id, int32_t index) {
  CZTValue value;
  if (index < 0 || !object->GetPropertyValue(id, value, index + 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  return ToResource(value.GetObject());
}

// Removes the (index+1)-th value of id; with the back reference, first this
// object from the inverse list of the resource named there.
bool RemoveLinkAt(CZTObject* self, uint32_t id, uint32_t inverse, int32_t index, bool alsoBackReference) {
  if (index < 0 || index >= self->GetValueCount(id)) return false;
  if (alsoBackReference)
    if (CZTBResource* other = ResourceAt(self, id, index)) other->RemovePropertyValue(inverse, CZTValue(self), true);
  return self->RemovePropertyValueAt(id, index + 1, false);
}

bool RemoveLink(CZTObject* self, uint32_t id, uint32_t inverse, CZTBResource* other, bool alsoBackReference) {
  if (!other) return false;
  if (alsoBackReference) other->RemovePropertyValue(inverse, CZTValue(self), true);
  return self->RemovePropertyValue(id, CZTValue(static_cast<CZTObject*>(other)), true);
}

}  // namespace

bool CZTBResource::AddGroup(CZTBResource* group) {
  return group && PutPropertyValue(kGroup, CZTValue(static_cast<CZTObject*>(group)), 0);
}

bool CZTBResource::RemoveGroupAt(int32_t index, bool alsoBackReference) {
  return RemoveLinkAt(this, kGroup, kResGroupRev, index, alsoBackReference);
}

bool CZTBResource::RemoveGroup(CZTBResource* group, bool alsoBackReference) {
  return RemoveLink(this, kGroup, kResGroupRev, group, alsoBackReference);
}

bool CZTBResource::AddGroupMember(CZTBResource* member, std::set<CZTObject*>* visited) {
  if (!member) return false;
  CZTObject* object = member;
  if (visited) {
    if (!visited->insert(object).second) return true;
  } else {
    for (int32_t i = 0, n = GetValueCount(kGroupContent); i < n; ++i)
      if (ResourceAt(this, kGroupContent, i) == member) return true;
  }
  return PutPropertyValue(kGroupContent, CZTValue(object), 0);
}

bool CZTBResource::RemoveGroupMemberAt(int32_t index, bool alsoBackReference) {
  return RemoveLinkAt(this, kGroupContent, kResGroupContentsRev, index, alsoBackReference);
}

bool CZTBResource::RemoveGroupMember(CZTBResource* member, bool alsoBackReference) {
  return RemoveLink(this, kGroupContent, kResGroupContentsRev, member, alsoBackReference);
}

void CZTBResource::RemoveFromAllGroups(bool alsoBackReferences) {
  if (alsoBackReferences)
    for (int32_t i = 0, n = GetValueCount(kGroup); i < n; ++i)
      if (CZTBResource* group = ResourceAt(this, kGroup, i))
        group->RemovePropertyValue(kResGroupRev, CZTValue(static_cast<CZTObject*>(this)), true);
  if (GetValueCount(kGroup) > 0) RemovePropertyValueAt(kGroup, -1, false);
}

int32_t CZTBResource::GetGroupCount() const { return GetValueCount(kGroup); }

CZTBResource* CZTBResource::GetGroup(int32_t index) const { return ResourceAt(this, kGroup, index); }

int32_t CZTBResource::GetGroupContent(std::vector<CZTBGroup*>& out) const {
  for (int32_t i = 0, n = GetValueCount(kGroupContent); i < n; ++i)
    if (CZTBResource* member = ResourceAt(this, kGroupContent, i)) out.push_back(member);
  return static_cast<int32_t>(out.size());
}

int32_t CZTBResource::CollectChildResources(std::vector<CZTBResource*>& out) const {
  std::vector<CZTObject*> children;
  GetChildList(children);
  int32_t added = 0;
  for (CZTObject* child : children) {
    CZTBResource* resource = ToResource(child);
    if (!resource || resource->IsInvalid()) continue;
    out.push_back(resource);
    ++added;
  }
  return added;
}

void CZTBResource::GetAllowedResourceTypes(std::vector<int32_t>& out) const {
  const int32_t type = GetResourceType();
  switch (type) {
    case kResourceTypeDummy:
    case kResourceTypeDefaultSales:
    case kResourceTypeDefaultPurchase:
    case kResourceTypeDefaultInventory:
      out.push_back(type);
      return;
    default:
      break;
  }
  if (type > kResourceTypeOperationGroup) return;
  // Customer and inventory are offered twice, as the property window has
  // always listed them.
  for (int32_t t : {9, 5, 10, 11, 4, 12, 0, 1, 2, 4, 5, 13}) out.push_back(t);
}

// ---------------------------------------------------------------------------
// Typed accessors

namespace {

constexpr uint32_t kResQtyConstraintMethod = 1247;
constexpr uint32_t kColor = 1246;
constexpr uint32_t kResDisplayOrder = 1293;
constexpr uint32_t kProductionFactor = 1267;
constexpr uint32_t kSetupTimeFactor = 1274;
constexpr uint32_t kProductionTimeRoundUnit = 1269;
constexpr uint32_t kNextResource = 1257;
constexpr uint32_t kNextResourceAbsolute = 1986;
constexpr uint32_t kAssignQtyFlag = 1244;
constexpr uint32_t kResultsEntryFlag = 953;
constexpr uint32_t kResLockV9 = 1272;
constexpr uint32_t kResLockBefore = 2827;
constexpr uint32_t kResBufferTimeBefore = 1290;
constexpr uint32_t kResBufferTimeAfter = 1289;
constexpr uint32_t kOperationQtyMax = 1270;
constexpr uint32_t kDefaultResQty = 3648;
constexpr uint32_t kLoadRatioGraphMax = 4526;
constexpr uint32_t kLoadAmountGraphMax = 4527;
constexpr uint32_t kKeepLastAssigmentOrderOnEventObject = 2534;
constexpr uint32_t kTask01CapacityExpr = 1878;
constexpr uint32_t kNoID = 0xFFFF;
constexpr uint32_t kNumSpecMin[] = {1260, 1262, 1264, 1266};
constexpr uint32_t kNumSpecMax[] = {1259, 1261, 1263, 1265};
constexpr uint32_t kSpec[] = {1276, 1279, 1282, 1285};
constexpr uint32_t kSkill[] = {2049, 2050, 2051, 2052};

// Value 1 of the property, else its definition's default.
bool ValueOrDefault(const CZTObject* object, uint32_t id, CZTValue& value) {
  if (object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1)) return true;
  CZTPropertyDef* def = LookupPropertyDefinition(id);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (!fallback || fallback->IsEmpty()) return false;
  value = CZTValue();
  CZTValue::CopyShallow(value, *fallback);
  return true;
}

double DoubleOrDefault(const CZTObject* object, uint32_t id, double fallback) {
  CZTValue value;
  return ValueOrDefault(object, id, value) ? value.GetFloat8() : fallback;
}

UTimeSpan SuspendLimit(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (!ValueOrDefault(object, id, value)) return INT_MAX;
  const int32_t span = value.GetInt4();
  return span == 0 ? INT_MAX : span;
}

template <typename T>
T* RecordOrDefault(const CZTObject* object, uint32_t id, int32_t kind) {
  CZTValue value;
  if (!ValueOrDefault(object, id, value) || value.GetType() != kind) return nullptr;
  return dynamic_cast<T*>(value.GetRecord());
}

void WriteValue(CZTObject* object, uint32_t id, const CZTValue& value) {
  if (object->GetValueCount(id) > 0)
    object->ModifyPropertyValue(id, value, 1);
  else
    object->PutPropertyValue(id, value, 0);
}

// The id of the project's property named after n, kNoID when it has none.
uint32_t NumberedPropertyID(const wchar_t* format, int32_t n) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (!project) return kNoID;
  wchar_t name[64];
  std::swprintf(name, sizeof name / sizeof name[0], format, n);
  CZTPropertyDef* def = project->FindPropertyDefByName(CZTStringPool::Instance().Intern(name));
  return def ? def->GetPropertyID() : kNoID;
}

// A number of a numbered family: DBL_MAX when unset, 0.0 when the project
// has no property for an extended number.
double NumberedDouble(const CZTObject* object, const uint32_t (&fixed)[4], const wchar_t* format, int32_t n) {
  uint32_t id = kNoID;
  if (n >= 1 && n <= 4) {
    id = fixed[n - 1];
  } else if (n >= 5) {
    id = NumberedPropertyID(format, n);
    if (id == kNoID) return 0.0;
  }
  if (id == kNoID) return DBL_MAX;
  return DoubleOrDefault(object, id, DBL_MAX);
}

uint32_t SpecPropertyID(int32_t n) {
  if (n >= 1 && n <= 4) return kSpec[n - 1];
  return n >= 5 ? NumberedPropertyID(L"Res_Spec%d", n) : kNoID;
}

}  // namespace

int32_t CZTBResource::GetResQtyConstraintMethod() const { return NumberWithDefault(this, kResQtyConstraintMethod, 0); }

void CZTBResource::SetResQtyConstraintMethod(int32_t method) {
  WriteValue(this, kResQtyConstraintMethod, CZTValue(CZTEnum{method}));
}

int32_t CZTBResource::GetResClass() const { return NumberWithDefault(this, kZTBResource_ResClass, 0); }

int32_t CZTBResource::GetColor() const {
  const int32_t color = NumberWithDefault(this, kColor, INT_MAX);
  if (color == INT_MIN) return INT_MAX;  // has no absolute value in 32 bits
  return color < 0 ? -color : color;
}

void CZTBResource::SetColor(int32_t color) { WriteValue(this, kColor, CZTValue(color)); }

void CZTBResource::SetDisplayOrder(double order) { WriteValue(this, kResDisplayOrder, CZTValue(order)); }

double CZTBResource::GetProductionFactor() const {
  const double factor = DoubleOrDefault(this, kProductionFactor, 1.0);
  return factor == DBL_MAX || factor < 1e-6 ? 1.0 : factor;
}

double CZTBResource::GetSetupTimeFactor() const {
  const double factor = DoubleOrDefault(this, kSetupTimeFactor, 1.0);
  return factor == DBL_MAX || (factor > -1e-6 && factor < 1e-6) ? 1.0 : factor;
}

UTimeSpan CZTBResource::GetProductionSuspendTimeMax() const {
  return SuspendLimit(this, kZTBResource_ProductionSuspendTimeMax);
}
UTimeSpan CZTBResource::GetSetupSuspendTimeMax() const { return SuspendLimit(this, kZTBResource_SetupSuspendTimeMax); }
UTimeSpan CZTBResource::GetTeardownSuspendTimeMax() const {
  return SuspendLimit(this, kZTBResource_TeardownSuspendTimeMax);
}

CZTTimeExpressionV9* CZTBResource::GetStartEndTimeRoundUnit() const {
  return RecordOrDefault<CZTTimeExpressionV9>(this, kZTBResource_StartEndTimeRoundUnit, kValueTypeTimeExpr);
}
CZTTimeExpressionV9* CZTBResource::GetProductionTimeRoundUnit() const {
  return RecordOrDefault<CZTTimeExpressionV9>(this, kProductionTimeRoundUnit, kValueTypeTimeExpr);
}

CZTBResource* CZTBResource::GetNextResource(int32_t index) const { return ResourceAt(this, kNextResource, index); }

bool CZTBResource::IsNextResourceAbsolute() const { return NumberWithDefault(this, kNextResourceAbsolute, 0) == 1; }

bool CZTBResource::IsAssignQtyFlagOne() const { return NumberWithDefault(this, kAssignQtyFlag, 0) == 1; }

bool CZTBResource::IsDisabled(bool considerEditRights) const {
  CZTValue value;
  if (GetValueCount(kZTBResource_Disabled) > 0 && GetPropertyValue(kZTBResource_Disabled, value, 1))
    return value.GetInt4() == 1;
  return considerEditRights && !CanEditObject(this);
}

bool CZTBResource::GetResultsEntryFlag() const { return NumberWithDefault(this, kResultsEntryFlag, 0) == 0; }

CZTResLockV9* CZTBResource::GetResLockV9() const {
  return RecordOrDefault<CZTResLockV9>(this, kResLockV9, kValueTypeResLockV9);
}
CZTResLockV9* CZTBResource::GetResLockBefore() const {
  return RecordOrDefault<CZTResLockV9>(this, kResLockBefore, kValueTypeResLockV9);
}
CZTResBufferTimeV9* CZTBResource::GetResBufferTimeBefore() const {
  return RecordOrDefault<CZTResBufferTimeV9>(this, kResBufferTimeBefore, kValueTypeResBufferTime);
}
CZTResBufferTimeV9* CZTBResource::GetResBufferTimeAfter() const {
  return RecordOrDefault<CZTResBufferTimeV9>(this, kResBufferTimeAfter, kValueTypeResBufferTime);
}
CZTShiftExpression* CZTBResource::GetAllowedStartTimeProdTask() const {
  return RecordOrDefault<CZTShiftExpression>(this, kZTBResource_AllowedStartTimeProdTask, kValueTypeShiftExpr);
}
CZTDateExpression* CZTBResource::GetAllowedStartDayProdTask() const {
  return RecordOrDefault<CZTDateExpression>(this, kZTBResource_AllowedStartDayProdTask, kValueTypeDateExpr);
}

double CZTBResource::GetOperationQtyMax() const { return DoubleOrDefault(this, kOperationQtyMax, DBL_MAX); }
double CZTBResource::GetMinResQty() const { return DoubleOrDefault(this, kRes_MinResQty, DBL_MAX); }

double CZTBResource::GetDefaultResQty() const {
  CZTValue value;
  return ValueOrDefault(this, kDefaultResQty, value) && value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : 1.0;
}

bool CZTBResource::HasDefaultResQty() const { return GetValueCount(kDefaultResQty) > 0; }

double CZTBResource::GetLoadRatioGraphMax() const { return DoubleOrDefault(this, kLoadRatioGraphMax, DBL_MAX); }
double CZTBResource::GetLoadAmountGraphMax() const { return DoubleOrDefault(this, kLoadAmountGraphMax, DBL_MAX); }

int32_t CZTBResource::GetKeepLastAssigmentOrderOnEventObject() const {
  return NumberWithDefault(this, kKeepLastAssigmentOrderOnEventObject, 0);
}

CZTExpression* CZTBResource::GetTaskCapacityExpr(int32_t n) const {
  const int64_t id = static_cast<int64_t>(kTask01CapacityExpr) + n;
  if (id < 0 || id >= kNoID) return nullptr;
  return RecordOrDefault<CZTExpression>(this, static_cast<uint32_t>(id), kValueTypeExpression);
}

double CZTBResource::GetNumSpecMin(int32_t n) const { return NumberedDouble(this, kNumSpecMin, L"Res_NumSpec%dMin", n); }
double CZTBResource::GetNumSpecMax(int32_t n) const { return NumberedDouble(this, kNumSpecMax, L"Res_NumSpec%dMax", n); }

CZTBSpec* CZTBResource::GetSpec(int32_t n, int32_t index) const {
  const uint32_t id = SpecPropertyID(n);
  CZTValue value;
  if (id == kNoID || index < 0 || !GetPropertyValue(id, value, index + 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  return dynamic_cast<CZTBSpec*>(value.GetObject());
}

int32_t CZTBResource::GetSpecCount(int32_t n) const { return GetValueCount(SpecPropertyID(n)); }

double CZTBResource::GetSkill(int32_t n) const { return NumberedDouble(this, kSkill, L"Res_ExtendedSkill%d", n); }

double CZTBResource::GetSkillTotal() const {
  std::vector<int32_t> indexes;
  CZTRootObject* root = GetRootObject();
  if (CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr)
    project->GetExtendedSkillIndexes(indexes);
  for (int32_t n : {1, 2, 3, 4}) indexes.push_back(n);
  double total = 0.0;
  bool any = false;
  for (int32_t n : indexes) {
    const double skill = GetSkill(n);
    if (skill == DBL_MAX) continue;
    total += skill;
    any = true;
  }
  return any ? total : DBL_MAX;
}

void CZTBResource::GetExpressionList(uint32_t id, std::vector<CZTExpression*>& out) const {
  std::vector<CZTValue> values;
  if (GetValueCount(id) > 0 && GetPropertyValues(id, values)) {
    for (const CZTValue& value : values)
      if (value.GetType() == kValueTypeExpression) out.push_back(static_cast<CZTExpression*>(value.GetRecord()));
    return;
  }
  if (CZTExpression* fallback = RecordOrDefault<CZTExpression>(this, id, kValueTypeExpression)) out.push_back(fallback);
}

bool CZTBResource::HasValueOrDefault(uint32_t id) const {
  CZTValue value;
  return ValueOrDefault(this, id, value) && !value.IsEmpty();
}

void CZTBResource::GetIntValues(uint32_t id, std::vector<int32_t>& out) const {
  std::vector<CZTValue> values;
  GetPropertyValues(id, values);
  for (const CZTValue& value : values) out.push_back(value.GetInt4());
}
