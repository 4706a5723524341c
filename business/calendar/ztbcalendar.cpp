// Calendar entries and holidays: their lists, property rules, archive data
// and typed accessors, and the calendar contents of a new project.
#include "business/calendar/ztbcalendar.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <ctime>

#include "business/calendar/calendarvalues.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/calendar/ztbshift.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "platform/archive.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kTableShift = 100;
constexpr int32_t kCalendarResourceTable = 108;
constexpr int32_t kTableCalendar = 111;
constexpr int32_t kTableHoliday = 151;
constexpr UTime kCalendarMinTime = 86400;
constexpr UTime kCalendarMaxTime = 2147397247;
constexpr uint32_t kSlotIDs[9] = {kCal_Resource, kCal_Shifts, kCal_DailyCalendar, kZTOObject_Code,
                                  kZTOObject_ObjectID, kZTOObject_ClassDef, kZTOObject_InvalidFlag,
                                  78, 1333};

bool IsCalendarTimeValid(int64_t t) { return t >= kCalendarMinTime && t <= kCalendarMaxTime; }

bool InOrdinaryEditing() {
  CZTRootObject* root = GetRootObject();
  return root && root->GetEditMode() == kEditMode_Idle;
}

// The date expression of a value, or null.
const CZTDateExpression* DateExprOf(const CZTValue& value) {
  if (value.GetType() != kValueTypeDateExpr) return nullptr;
  return dynamic_cast<const CZTDateExpression*>(value.GetRecord());
}

// Exactly one element, of kind kDEDate.
bool IsSingleDate(const CZTDateExpression* expr) {
  return expr && expr->Elements().size() == 1 && expr->Elements()[0].DateType == kDEDate;
}

// Exactly one date whose day start is a valid time.
bool IsValidSingleDay(const CZTValue& value) {
  const CZTDateExpression* expr = DateExprOf(value);
  if (!IsSingleDate(expr)) return false;
  const int64_t t = expr->Elements()[0].DateStart;
  return IsCalendarTimeValid(t - t % 86400);
}

CZTBProject* CalendarProjectOf(const CZTObject* object) {
  if (object) {
    if (auto* project = dynamic_cast<CZTBProject*>(object->FindProjectAncestor())) return project;
  }
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

// Whether the shift table of the object's project holds a valid shift
// with the code.
bool ShiftTableHasCode(const CZTObject* object, InternedString code) {
  CZTBProject* project = CalendarProjectOf(object);
  CZTObject* table = project ? project->FindTableContainer(kTableShift) : nullptr;
  if (!table) return false;
  std::vector<CZTObject*> shifts;
  CollectValidShifts(table, shifts);
  for (CZTObject* shift : shifts)
    if (shift->GetCode() == code) return true;
  return false;
}

// The Cal_ShiftCode check of ordinary editing.
bool IsAcceptableShiftCode(const CZTObject* entry, const CZTValue& value) {
  if (!InOrdinaryEditing()) return true;
  if (value.GetType() != kValueTypeSymbol || !value.GetSymbol()) return false;
  const std::wstring name = ParseShiftCodeEntry(value.GetSymbol()).name;
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']') return true;
  return ShiftTableHasCode(entry, CZTStringPool::Instance().Intern(name.c_str()));
}

void StoreDouble(CZTObject* object, uint32_t id, double quantity) {
  CZTValue value(quantity);
  if (object->GetValueCount(id) > 0)
    object->ModifyPropertyValue(id, value, 1);
  else
    object->PutPropertyValue(id, value, 0);
}

UTime SingleDayOf(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return INT_MAX;
  const CZTDateExpression* expr = DateExprOf(value);
  if (!IsSingleDate(expr)) return INT_MAX;
  const UTime t = expr->Elements()[0].DateStart;
  if (t == INT_MAX) return INT_MAX;
  return t - t % 86400;
}

// Every resource child of the resource table that is not invalid.
void CollectCalendarTableResources(CZTObject* table, std::vector<CZTBResource*>& out) {
  if (!table) return;
  const int32_t count = table->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTBResource* resource = ToResource(table->GetChildAt(i));
    if (resource && !resource->IsInvalid()) out.push_back(resource);
  }
}

}  // namespace

// ---- CZTBCalendar --------------------------------------------------------------------

CZTBCalendar::CZTBCalendar() : CZTBCalendar(kDefaultCode) {}
CZTBCalendar::CZTBCalendar(const wchar_t* code) : CZTObject(code, kZTBCalendar) {}
CZTBCalendar::CZTBCalendar(InternedString code, InternedCodeTag) : CZTObject(code, kZTBCalendar, kInternedCode) {}
CZTBCalendar::CZTBCalendar(const wchar_t* code, int32_t classNumber) : CZTObject(code, classNumber) {}
CZTBCalendar::CZTBCalendar(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

CZTBCalendar::~CZTBCalendar() {
  delete resources_;
  resources_ = nullptr;
  RemoveAllPropertyValues(kCal_DedicatedShift, false);
  // The records stay with their resources: they must not name a dead entry.
  for (CZTBDailyCalendar* record : daily_)
    if (record->GetCalendar() == this) record->SetCalendar(nullptr);
  daily_.clear();
  shifts_.clear();
}

const std::type_info& CZTBCalendar::GetRuntimeClass() const { return typeid(CZTBCalendar); }
int32_t CZTBCalendar::GetClassID() const { return kZTBCalendar; }

void CZTBCalendar::SerializeExtra(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    const int32_t n = resources_ ? static_cast<int32_t>(resources_->size()) : 0;
    archive << n;
    for (int32_t i = 0; i < n; ++i) {
      CZTObject* element = (*resources_)[static_cast<std::size_t>(i)];
      archive << (element ? element->GetObjectID() : int32_t{0});
    }
    archive << static_cast<int32_t>(shifts_.size());
    for (const ShiftEntry& entry : shifts_)
      archive << (entry.shift ? entry.shift->GetObjectID() : int32_t{0}) << entry.factor;
    return;
  }
  if (IsArchiveOlderThanVersionPoint(kZTBCalendar)) return;
  CZTRootObject* root = GetRootObject();
  auto lookup = [root](int32_t id) -> CZTObject* {
    return id != 0 && root ? root->LookupObjectFromObjectID(id) : nullptr;
  };
  int32_t n = 0;
  archive >> n;
  if (n > 0) {
    if (!resources_) resources_ = new std::vector<CZTObject*>;
    for (int32_t i = 0; i < n; ++i) {
      int32_t id = 0;
      archive >> id;
      resources_->push_back(lookup(id));
    }
  }
  int32_t m = 0;
  archive >> m;
  for (int32_t i = 0; i < m; ++i) {
    int32_t id = 0;
    double factor = 1.0;
    archive >> id >> factor;
    shifts_.push_back({lookup(id), factor});
  }
}

int32_t CZTBCalendar::GetPropertyCount() const {
  return static_cast<int32_t>(GetValueEntries().size()) + 9;
}

uint32_t CZTBCalendar::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return CZTObject::GetPropertyIDAt(index);
  if (index < 9) return kSlotIDs[index];
  // The base lists its six fixed ids first, then the store.
  return CZTObject::GetPropertyIDAt(index - 3);
}

int32_t CZTBCalendar::GetValueCount(uint32_t propertyID) const {
  switch (propertyID) {
    case kCal_Shifts: return static_cast<int32_t>(shifts_.size());
    case kCal_Resource: return resources_ ? static_cast<int32_t>(resources_->size()) : 0;
    case kCal_DailyCalendar: return static_cast<int32_t>(daily_.size());
    default: return CZTObject::GetValueCount(propertyID);
  }
}

bool CZTBCalendar::GetListValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  switch (propertyID) {
    case kCal_Shifts:
      for (const ShiftEntry& entry : shifts_)
        if (entry.shift) values.emplace_back(entry.shift);
      return true;
    case kCal_Resource:
      if (resources_)
        for (CZTObject* element : *resources_)
          if (element) values.emplace_back(element);
      return true;
    case kCal_DailyCalendar:
      if (daily_.empty()) return false;
      for (CZTBDailyCalendar* record : daily_) {
        // Borrowed: the resource owns the record.
        CZTValue owner(kValueTypeDailyCalendar, record);
        values.emplace_back(owner);
        owner.TakePointer();
      }
      return true;
    default:
      return CZTObject::GetPropertyValues(propertyID, values);
  }
}

bool CZTBCalendar::GetListValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  switch (propertyID) {
    case kCal_Shifts:
    case kCal_Resource: {
      CZTObject* found = nullptr;
      const std::size_t count = propertyID == kCal_Shifts ? shifts_.size() : (resources_ ? resources_->size() : 0);
      std::size_t at = position <= 0 ? count : static_cast<std::size_t>(position);
      if (at >= 1 && at <= count)
        found = propertyID == kCal_Shifts ? shifts_[at - 1].shift : (*resources_)[at - 1];
      value = CZTValue(found);
      return true;
    }
    case kCal_DailyCalendar: {
      if (daily_.empty() || position < 0) return false;
      const std::size_t at = position == 0 ? daily_.size() : static_cast<std::size_t>(position);
      if (at > daily_.size()) return false;
      CZTValue owner(kValueTypeDailyCalendar, daily_[at - 1]);
      value = owner;
      owner.TakePointer();
      return true;
    }
    default:
      return CZTObject::GetPropertyValue(propertyID, value, position);
  }
}

bool CZTBCalendar::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  return GetListValues(propertyID, values);
}

bool CZTBCalendar::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  return GetListValue(propertyID, value, position);
}

int CZTBCalendar::PutRule(uint32_t propertyID, const CZTValue& value) {
  switch (propertyID) {
    case kCal_Shifts:
      shifts_.push_back({value.GetType() == kValueTypeObject ? value.GetObject() : nullptr, 1.0});
      return 1;
    case kCal_Resource:
      AddResource(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
      return 1;
    case kCal_DailyCalendar:
      return 0;
    case kCal_ShiftCode:
      return IsAcceptableShiftCode(this, value) ? -1 : 0;
    case kCal_ValidStartDate:
    case kCal_ValidEndDate:
      return IsValidSingleDay(value) ? -1 : 0;
    default:
      return -1;
  }
}

bool CZTBCalendar::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const int rule = PutRule(propertyID, value);
  if (rule >= 0) return rule == 1;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBCalendar::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const int rule = PutRule(propertyID, value);
  if (rule >= 0) return rule == 1;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBCalendar::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  const int rule = PutRule(propertyID, value);
  if (rule >= 0) return rule == 1;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBCalendar::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  const int rule = PutRule(propertyID, value);
  if (rule >= 0) return rule == 1;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

namespace {

// Ids whose puts follow a class rule, so the list forms put value by value.
bool HasPutRule(const CZTObject* object, uint32_t propertyID) {
  switch (propertyID) {
    case kCal_Shifts:
    case kCal_Resource:
    case kCal_DailyCalendar:
    case kCal_ShiftCode:
    case kCal_ValidStartDate:
    case kCal_ValidEndDate:
      return true;
    case kHoliday_Date:
      return object->GetClassID() == kZTBHoliday;
    default:
      return false;
  }
}

}  // namespace

bool CZTBCalendar::PutPropertyValueList(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  if (!HasPutRule(this, propertyID)) return CZTObject::PutPropertyValueList(propertyID, values, position);
  bool all = true;
  int32_t at = position;
  for (const CZTValue& value : values) {
    if (PutPropertyValue(propertyID, value, at))
      at = at > 0 ? at + 1 : at;
    else
      all = false;
  }
  return all;
}

bool CZTBCalendar::PutPropertyValueListMove(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) {
  if (!HasPutRule(this, propertyID)) return CZTObject::PutPropertyValueListMove(propertyID, values, position);
  bool all = true;
  int32_t at = position;
  for (CZTValue& value : values) {
    if (PutPropertyValueMove(propertyID, value, at))
      at = at > 0 ? at + 1 : at;
    else
      all = false;
  }
  // Whatever was not taken over is released with the list.
  for (CZTValue& value : values) value.Reset();
  values.clear();
  return all;
}

bool CZTBCalendar::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  switch (propertyID) {
    case kCal_Shifts: {
      CZTObject* shift = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
      auto it = std::find_if(shifts_.begin(), shifts_.end(),
                             [shift](const ShiftEntry& entry) { return entry.shift == shift; });
      if (it == shifts_.end()) return false;
      shifts_.erase(it);
      return true;
    }
    case kCal_Resource:
      return RemoveResource(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
    case kCal_DailyCalendar:
      return false;
    default:
      return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  }
}

bool CZTBCalendar::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  switch (propertyID) {
    case kCal_Shifts:
      if (position == -1) {
        shifts_.clear();
        return true;
      }
      if (shifts_.empty() || position < -1 || static_cast<std::size_t>(position) > shifts_.size()) return false;
      shifts_.erase(shifts_.begin() + (position == 0 ? static_cast<std::ptrdiff_t>(shifts_.size()) - 1 : position - 1));
      return true;
    case kCal_Resource:
      if (position == -1) {
        if (resources_) resources_->clear();
        return true;
      }
      if (!resources_ || resources_->empty() || position < -1 ||
          static_cast<std::size_t>(position) > resources_->size())
        return false;
      resources_->erase(resources_->begin() +
                        (position == 0 ? static_cast<std::ptrdiff_t>(resources_->size()) - 1 : position - 1));
      return true;
    case kCal_DailyCalendar:
      return false;
    default:
      return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  }
}

bool CZTBCalendar::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  switch (propertyID) {
    case kCal_Shifts:
    case kCal_DailyCalendar:
      return false;
    case kCal_Resource:
      if (resources_ && position >= 1 && static_cast<std::size_t>(position) <= resources_->size())
        (*resources_)[static_cast<std::size_t>(position) - 1] =
            value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
      return true;
    case kCal_ShiftCode:
    case kCal_ValidStartDate:
    case kCal_ValidEndDate:
      if (PutRule(propertyID, value) == 0) return false;
      return CZTObject::ModifyPropertyValue(propertyID, value, position);
    default:
      return CZTObject::ModifyPropertyValue(propertyID, value, position);
  }
}

double CZTBCalendar::GetSortOrder() const { return DoubleOrDefault(this, kCal_SortOrder, DBL_MAX); }
double CZTBCalendar::GetDefaultQty() const { return DoubleOrDefault(this, kCal_DefaultQty, DBL_MAX); }
void CZTBCalendar::SetDefaultQty(double quantity) { StoreDouble(this, kCal_DefaultQty, quantity); }
double CZTBCalendar::GetResourceGroupQty() const { return DoubleOrDefault(this, kCal_ResourceGroupQty, DBL_MAX); }
void CZTBCalendar::SetResourceGroupQty(double quantity) { StoreDouble(this, kCal_ResourceGroupQty, quantity); }

CZTDateExpression* CZTBCalendar::GetDates() const {
  CZTValue value;
  if (GetValueCount(kCal_Dates) <= 0 || !GetPropertyValue(kCal_Dates, value, 1)) return nullptr;
  return const_cast<CZTDateExpression*>(DateExprOf(value));
}

UTime CZTBCalendar::GetValidStartDay() const { return SingleDayOf(this, kCal_ValidStartDate); }
UTime CZTBCalendar::GetValidEndDay() const { return SingleDayOf(this, kCal_ValidEndDate); }

void CZTBCalendar::GetShifts(std::vector<CZTObject*>& out) const {
  for (const ShiftEntry& entry : shifts_)
    if (entry.shift) out.push_back(entry.shift);
}

void CZTBCalendar::GetShiftCodeEntries(std::vector<std::wstring>& out) const {
  std::vector<CZTValue> values;
  if (CZTObject::GetValueCount(kCal_ShiftCode) > 0) {
    AppendStoredValues(this, kCal_ShiftCode, values);
    for (const CZTValue& value : values)
      if (value.GetType() == kValueTypeSymbol && value.GetSymbol() && *value.GetSymbol())
        out.emplace_back(value.GetSymbol());
    return;
  }
  CZTPropertyDef* def = LookupPropertyDefinition(kCal_ShiftCode);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (fallback && fallback->GetType() == kValueTypeSymbol && fallback->GetSymbol() && *fallback->GetSymbol())
    out.emplace_back(fallback->GetSymbol());
}

bool CZTBCalendar::AppliesToAllResources() const {
  if (!resources_) return false;
  for (CZTObject* element : *resources_)
    if (element && element->HasTableID()) return true;
  return false;
}

void CZTBCalendar::AddResource(CZTObject* resource) {
  if (AppliesToAllResources()) return;
  if (!resources_) resources_ = new std::vector<CZTObject*>;
  resources_->push_back(resource);
}

bool CZTBCalendar::RemoveResource(CZTObject* resource) {
  if (AppliesToAllResources() || !resources_ || resources_->empty()) return false;
  const auto before = resources_->size();
  resources_->erase(std::remove(resources_->begin(), resources_->end(), resource), resources_->end());
  return resources_->size() != before;
}

int32_t CZTBCalendar::CollectResources(std::vector<CZTBResource*>& out) const {
  if (!resources_) return static_cast<int32_t>(out.size());
  for (CZTObject* element : *resources_) {
    if (!element) continue;
    if (element->HasTableID()) {
      out.clear();
      std::vector<CZTBResource*> all;
      CollectCalendarTableResources(element, all);
      for (CZTBResource* resource : all)
        if (!resource->IsGroup() || resource->IsOperationGroupType()) out.push_back(resource);
      return static_cast<int32_t>(out.size());
    }
    CZTBResource* resource = ToResource(element);
    if (!resource) continue;
    if (resource->IsGroup()) {
      if (resource->IsOperationGroupType()) out.push_back(resource);
      const int32_t members = resource->GetGroupMemberCount();
      for (int32_t i = 0; i < members; ++i)
        if (auto* member = dynamic_cast<CZTBResource*>(resource->GetGroupMember(i))) out.push_back(member);
    } else {
      out.push_back(resource);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int32_t>(out.size());
}

void CZTBCalendar::ForgetDailyRecords(const std::vector<CZTBDailyCalendar*>& sortedRecords) {
  daily_.erase(std::remove_if(daily_.begin(), daily_.end(),
                              [&sortedRecords](CZTBDailyCalendar* record) {
                                return std::binary_search(sortedRecords.begin(), sortedRecords.end(), record);
                              }),
               daily_.end());
}

// ---- CZTBHoliday ---------------------------------------------------------------------

namespace {

// A Holiday_Date must be exactly one date.
bool IsAcceptableHolidayPut(uint32_t propertyID, const CZTValue& value) {
  return propertyID != kHoliday_Date || IsSingleDate(DateExprOf(value));
}

}  // namespace

CZTBHoliday::CZTBHoliday() : CZTBHoliday(kDefaultCode) {}
CZTBHoliday::CZTBHoliday(const wchar_t* code) : CZTBCalendar(code, kZTBHoliday) {}
CZTBHoliday::CZTBHoliday(InternedString code, InternedCodeTag) : CZTBCalendar(code, kZTBHoliday, kInternedCode) {}
CZTBHoliday::~CZTBHoliday() = default;

const std::type_info& CZTBHoliday::GetRuntimeClass() const { return typeid(CZTBHoliday); }
int32_t CZTBHoliday::GetClassID() const { return kZTBHoliday; }

bool CZTBHoliday::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  return GetListValues(propertyID, values);
}

bool CZTBHoliday::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  return GetListValue(propertyID, value, position);
}

bool CZTBHoliday::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (!IsAcceptableHolidayPut(propertyID, value)) return false;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBHoliday::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (!IsAcceptableHolidayPut(propertyID, value)) return false;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBHoliday::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (!IsAcceptableHolidayPut(propertyID, value)) return false;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBHoliday::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (!IsAcceptableHolidayPut(propertyID, value)) return false;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTBHoliday::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  return CZTBCalendar::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBHoliday::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  return CZTBCalendar::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

bool CZTBHoliday::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (!IsAcceptableHolidayPut(propertyID, value)) return false;
  return CZTBCalendar::ModifyPropertyValue(propertyID, value, position);
}

UTime CZTBHoliday::GetDate() const {
  CZTValue value;
  if (GetValueCount(kHoliday_Date) <= 0 || !GetPropertyValue(kHoliday_Date, value, 1)) return INT_MAX;
  const CZTDateExpression* expr = DateExprOf(value);
  return IsSingleDate(expr) ? expr->Elements()[0].DateStart : INT_MAX;
}

int32_t CZTBHoliday::GetCountry() const {
  CZTValue value;
  if (GetValueCount(kHoliday_Country) <= 0 || !GetPropertyValue(kHoliday_Country, value, 1)) return 0;
  return value.GetType() == kValueTypeEnum ? value.GetInt4() : 0;
}

std::wstring CZTBHoliday::GetHolidayName() const {
  CZTValue value;
  if (GetValueCount(kHoliday_HolidayName) <= 0 || !GetPropertyValue(kHoliday_HolidayName, value, 1)) return {};
  return value.GetType() == kValueTypeSymbol && value.GetSymbol() ? std::wstring(value.GetSymbol()) : std::wstring();
}

bool CZTBHoliday::IsDisabled() const {
  CZTValue value;
  if (GetValueCount(kHoliday_Disabled) <= 0 || !GetPropertyValue(kHoliday_Disabled, value, 1)) return false;
  return value.GetInt4() == 1;
}

void CZTBHoliday::UpdateCode() {
  const UTime date = GetDate();
  wchar_t dateText[16] = L"";
  if (IsCalendarTimeValid(date)) {
    const time_t seconds = date;
    std::tm broken{};
    gmtime_r(&seconds, &broken);
    swprintf(dateText, 16, L"%02d%02d%02d", broken.tm_year % 100, broken.tm_mon + 1, broken.tm_mday);
  }
  wchar_t code[48];
  swprintf(code, 48, L"%ls%03d", dateText, GetCountry());
  SetCode(code);
}

// ---- Functions ----------------------------------------------------------------------

CZTBCalendar* ToCalendar(CZTObject* object) { return dynamic_cast<CZTBCalendar*>(object); }
CZTBHoliday* ToHoliday(CZTObject* object) { return dynamic_cast<CZTBHoliday*>(object); }

CZTBHoliday* FindHolidayOnDay(CZTObject* holidayTable, UTime time, int32_t country) {
  if (!holidayTable || time == INT_MAX) return nullptr;
  const int64_t day = static_cast<int64_t>(time) - time % 86400;
  const int32_t count = holidayTable->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTBHoliday* holiday = ToHoliday(holidayTable->GetChildAt(i));
    if (!holiday) continue;
    const UTime date = holiday->GetDate();
    if (date == INT_MAX) continue;
    if (static_cast<int64_t>(date) - date % 86400 == day && holiday->GetCountry() == country) return holiday;
  }
  return nullptr;
}

CZTBHoliday* NextHolidayAfter(CZTObject* project, int32_t country, UTime time) {
  if (!IsCalendarTimeValid(time)) return nullptr;
  auto* bproject = dynamic_cast<CZTBProject*>(project);
  CZTObject* table = bproject ? bproject->FindTableContainer(kTableHoliday) : nullptr;
  if (!table) return nullptr;
  // Holidays of the country exist: the country's and country 0's count;
  // otherwise only country 0's (the same set).
  CZTBHoliday* best = nullptr;
  const int32_t count = table->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTBHoliday* holiday = ToHoliday(table->GetChildAt(i));
    if (!holiday || holiday->IsDisabled()) continue;
    const UTime date = holiday->GetDate();
    if (!IsCalendarTimeValid(date) || date <= time) continue;
    const int32_t c = holiday->GetCountry();
    if (c != country && c != 0) continue;
    if (!best || date < best->GetDate()) best = holiday;
  }
  return best;
}

void CreateStandardCalendarContents(CZTObject* project) {
  auto* bproject = dynamic_cast<CZTBProject*>(project);
  if (!bproject) return;
  CZTObject* shiftTable = bproject->FindTableContainer(kTableShift);
  CZTObject* calendarTable = bproject->FindTableContainer(kTableCalendar);
  CZTObject* resourceTable = bproject->FindTableContainer(kCalendarResourceTable);
  if (!shiftTable || !calendarTable) return;

  auto makeShift = [shiftTable](uint32_t textID) -> CZTObject* {
    const std::wstring code = zt::LoadLangString(textID);
    CZTObject* shift = shiftTable->CreateChildOfClass(code.c_str(), 0, kZTBShift, true, true);
    if (!shift) return nullptr;
    ShiftElement allDay;
    allDay.ShiftStartTime = 0;
    allDay.ShiftEndTime = 86400;
    if (CZTShiftExpression* pattern = GetShiftPattern(shift)) {
      // A default pattern is shared: the shift gets its own copy first.
      CZTShiftExpression* own = pattern->Clone();
      own->Elements().push_back(allDay);
      CZTValue value(kValueTypeShiftExpr, own);
      shift->PutPropertyValueMove(kShift_Patterns, value, 0);
    } else {
      auto* own = new CZTShiftExpression;
      own->Elements().push_back(allDay);
      CZTValue value(kValueTypeShiftExpr, own);
      shift->PutPropertyValueMove(kShift_Patterns, value, 0);
    }
    return shift;
  };
  CZTObject* allDay = makeShift(17107);
  if (CZTObject* dayOff = makeShift(17108)) {
    CZTValue color;
    color.SetColor(2643952);
    dayOff->PutPropertyValue(kShift_Color, color, 0);
  }

  CZTRootObject* root = GetRootObject();
  CZTObjectFactory* factory = root ? root->GetObjectFactory() : nullptr;
  CZTBCalendar* entry = factory ? ToCalendar(factory->CreateObject(L"*", kZTBCalendar, true, -1, true)) : nullptr;
  if (!entry) return;
  CZTObject::LinkChild(calendarTable, entry);
  if (allDay) {
    entry->AppendShift(allDay, 1.0);
    CZTValue code(allDay->GetCode());
    entry->CZTObject::PutPropertyValue(kCal_ShiftCode, code, 0);
  }
  if (resourceTable) entry->AddResource(resourceTable);
  CZTValue sortOrder(10.0);
  entry->PutPropertyValue(kCal_SortOrder, sortOrder, 0);
  auto* dates = new CZTDateExpression;
  DateExprElement everyDay;
  everyDay.DateType = kDEEveryDay;
  dates->Elements().push_back(everyDay);
  CZTValue datesValue(kValueTypeDateExpr, dates);
  entry->PutPropertyValueMove(kCal_Dates, datesValue, 0);
}
