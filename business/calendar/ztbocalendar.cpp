// Override calendars: their derived start and end properties, the typed
// accessors, the time-series edits and their priority order.
#include "business/calendar/ztbocalendar.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/calendar/calendarvalues.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/time/zttime.h"

namespace {

bool IsValidTime(UTime t) { return t >= 86400 && t <= 2147397247; }

// A removal from the series is recorded when the command manager has an
// open transaction.
bool RecordsRemoval() {
  CZTCommandManager* manager = GetCommandManager();
  return manager && manager->IsInTransaction();
}

UTime TimeAt(const CZTObject* object, int32_t position) {
  CZTValue value;
  if (!object->GetPropertyValue(kOCal_TimeSeries, value, position) || value.GetType() != kValueTypeTime)
    return INT_MAX;
  return value.GetInt4();
}

}  // namespace

CZTBOCalendar::CZTBOCalendar() : CZTBOCalendar(kDefaultCode) {}

CZTBOCalendar::CZTBOCalendar(const wchar_t* code) : CZTObject(code, kClassID) {
  CZTValue stamp = CZTValue::FromTime(GetCurrentLocalTime());
  CZTObject::PutPropertyValue(kOCal_TimeStamp, stamp, 0);
}

CZTBOCalendar::CZTBOCalendar(InternedString code, InternedCodeTag) : CZTObject(code, kClassID, kInternedCode) {
  CZTValue stamp = CZTValue::FromTime(GetCurrentLocalTime());
  CZTObject::PutPropertyValue(kOCal_TimeStamp, stamp, 0);
}

CZTBOCalendar::~CZTBOCalendar() = default;

const std::type_info& CZTBOCalendar::GetRuntimeClass() const { return typeid(CZTBOCalendar); }
int32_t CZTBOCalendar::GetClassID() const { return kClassID; }

int32_t CZTBOCalendar::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kOCal_StartTime) return GetTimePointCount() >= 1 ? 1 : 0;
  if (propertyID == kOCal_EndTime) return GetTimePointCount() >= 2 ? 1 : 0;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTBOCalendar::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (propertyID == kOCal_StartTime || propertyID == kOCal_EndTime) {
    values.push_back(CZTValue::FromTime(propertyID == kOCal_StartTime ? GetStartTime() : GetEndTime()));
    return true;
  }
  return CZTObject::GetPropertyValues(propertyID, values);
}

bool CZTBOCalendar::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (propertyID == kOCal_StartTime || propertyID == kOCal_EndTime) {
    value = CZTValue::FromTime(propertyID == kOCal_StartTime ? GetStartTime() : GetEndTime());
    return true;
  }
  return CZTObject::GetPropertyValue(propertyID, value, position);
}

bool CZTBOCalendar::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kOCal_StartTime) return SetStartTime(value.GetInt4()), true;
  if (propertyID == kOCal_EndTime) return SetEndTime(value.GetInt4()), true;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBOCalendar::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kOCal_StartTime) return SetStartTime(value.GetInt4()), true;
  if (propertyID == kOCal_EndTime) return SetEndTime(value.GetInt4()), true;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBOCalendar::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID == kOCal_StartTime) return SetStartTime(value.TakeInt()), true;
  if (propertyID == kOCal_EndTime) return SetEndTime(value.TakeInt()), true;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTBOCalendar::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID == kOCal_StartTime) return SetStartTime(value.TakeInt()), true;
  if (propertyID == kOCal_EndTime) return SetEndTime(value.TakeInt()), true;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTBOCalendar::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  if (propertyID == kOCal_StartTime || propertyID == kOCal_EndTime) return false;
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBOCalendar::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  if (propertyID == kOCal_StartTime) {
    if (GetTimePointCount() < 1) return false;
    return UndoableRemovePropertyValueAt(this, kOCal_TimeSeries, 1, nullptr, RecordsRemoval());
  }
  if (propertyID == kOCal_EndTime) {
    const int32_t n = GetTimePointCount();
    if (n < 2) return false;
    return UndoableRemovePropertyValueAt(this, kOCal_TimeSeries, n, nullptr, RecordsRemoval());
  }
  return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

bool CZTBOCalendar::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kOCal_StartTime) return SetStartTime(value.GetInt4()), true;
  if (propertyID == kOCal_EndTime) return SetEndTime(value.GetInt4()), true;
  if (propertyID == kOCal_Resource && GetValueCount(kOCal_Label) > 0) {
    // Waits for CZTBLabelOwner.
    // Meanwhile the labels keep their old attachment.
    Logger::Instance().Print(2, L"CZTBOCalendar: labels not re-attached after a resource change (not built)");
  }
  return CZTObject::ModifyPropertyValue(propertyID, value, position);
}

// ---- Resources ---------------------------------------------------------------------------

int32_t CZTBOCalendar::GetResourceCount() const { return CZTObject::GetValueCount(kOCal_Resource); }

CZTObject* CZTBOCalendar::GetResource(int32_t position) const {
  CZTValue value;
  if (position < 1 || position > GetResourceCount()) return nullptr;
  if (!GetPropertyValue(kOCal_Resource, value, position) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

void CZTBOCalendar::CollectResources(std::vector<CZTObject*>& out) const {
  const int32_t count = GetResourceCount();
  for (int32_t i = 1; i <= count; ++i)
    if (CZTObject* resource = GetResource(i)) out.push_back(resource);
}

int32_t CZTBOCalendar::FindResourceIndex(const CZTObject* resource) const {
  if (!resource) return -1;
  const int32_t count = GetResourceCount();
  for (int32_t i = 1; i <= count; ++i)
    if (GetResource(i) == resource) return i;
  return -1;
}

bool CZTBOCalendar::SetResourceAt(CZTObject* resource, int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  return UndoableSetOrAddObjectLink(this, kOCal_Resource, resource, position, changeSet, record, false);
}

bool CZTBOCalendar::AddResourceIfMissing(CZTObject* resource, CZTSynchroChangeSet* changeSet, bool record) {
  if (FindResourceIndex(resource) != -1) return true;
  return UndoableAddObjectLink(this, kOCal_Resource, resource, 0, changeSet, record, false);
}

bool CZTBOCalendar::RemoveAllResources(CZTSynchroChangeSet* changeSet, bool record) {
  for (int32_t i = GetResourceCount(); i >= 1; --i)
    if (!UndoableRemoveObjectLink(this, kOCal_Resource, i, changeSet, record, false)) return false;
  return true;
}

// ---- Time points and quantities ---------------------------------------------------------

int32_t CZTBOCalendar::GetTimePointCount() const { return CZTObject::GetValueCount(kOCal_TimeSeries); }

bool CZTBOCalendar::SetTimePoint(UTime time, int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  return SetAsTime(this, kOCal_TimeSeries, time, position, changeSet, record);
}

void CZTBOCalendar::CollectTimePoints(std::vector<UTime>& out) const {
  const int32_t n = GetTimePointCount();
  for (int32_t i = 1; i <= n; ++i) out.push_back(TimeAt(this, i));
}

void CZTBOCalendar::CollectValidTimePoints(std::vector<UTime>& out) const {
  const int32_t n = GetTimePointCount();
  for (int32_t i = 1; i <= n; ++i) {
    const UTime t = TimeAt(this, i);
    if (IsValidTime(t)) out.push_back(t);
  }
}

UTime CZTBOCalendar::GetStartTime() const { return GetTimePointCount() >= 1 ? TimeAt(this, 1) : INT_MAX; }

UTime CZTBOCalendar::GetEndTime() const {
  const int32_t n = GetTimePointCount();
  return n >= 1 ? TimeAt(this, n) : INT_MAX;
}

void CZTBOCalendar::SetStartTime(UTime t, CZTSynchroChangeSet* changeSet, bool record) {
  int32_t n = GetTimePointCount();
  if (n >= 3) {
    int32_t k = n + 1;
    for (int32_t p = 2; p <= n; ++p)
      if (TimeAt(this, p) > t) {
        k = p;
        break;
      }
    // From the back, so the positions still to remove do not move.
    for (int32_t p = k - 2; p >= 1; --p) {
      UndoableRemovePropertyValueAt(this, kOCal_TimeSeries, p, changeSet, record);
      const int32_t quantities = CZTObject::GetValueCount(kOCal_ResQty);
      if (quantities >= 2 && quantities >= p)
        UndoableRemovePropertyValueAt(this, kOCal_ResQty, p, changeSet, record);
    }
  } else if (n == 1) {
    SetAsTime(this, kOCal_TimeSeries, TimeAt(this, 1), 2, changeSet, record);
  }
  n = GetTimePointCount();
  if (n >= 3) {
    SetAsTime(this, kOCal_TimeSeries, t, 1, changeSet, record);
  } else if (n == 2) {
    const UTime last = TimeAt(this, 2);
    if (last < t) {
      SetAsTime(this, kOCal_TimeSeries, last, 1, changeSet, record);
      SetAsTime(this, kOCal_TimeSeries, t, 2, changeSet, record);
    } else {
      SetAsTime(this, kOCal_TimeSeries, t, 1, changeSet, record);
    }
  } else {
    UndoableRemoveAllPropertyValues(this, kOCal_TimeSeries, changeSet, record);
    SetAsTime(this, kOCal_TimeSeries, t, 1, changeSet, record);
  }
}

void CZTBOCalendar::SetEndTime(UTime t, CZTSynchroChangeSet* changeSet, bool record) {
  int32_t n = GetTimePointCount();
  if (n >= 3) {
    int32_t j = 0;
    for (int32_t p = n - 1; p >= 1; --p)
      if (TimeAt(this, p) < t) {
        j = p;
        break;
      }
    for (int32_t p = n; p >= j + 2; --p) {
      UndoableRemovePropertyValueAt(this, kOCal_TimeSeries, p, changeSet, record);
      const int32_t left = GetTimePointCount();
      const int32_t quantities = CZTObject::GetValueCount(kOCal_ResQty);
      if (quantities >= left - 1 && p - 1 >= 1 && p - 1 <= quantities)
        UndoableRemovePropertyValueAt(this, kOCal_ResQty, p - 1, changeSet, record);
    }
  } else if (n == 1) {
    SetAsTime(this, kOCal_TimeSeries, t, 2, changeSet, record);
    return;
  }
  n = GetTimePointCount();
  if (n >= 3) {
    SetAsTime(this, kOCal_TimeSeries, t, n, changeSet, record);
  } else if (n == 2) {
    const UTime first = TimeAt(this, 1);
    if (t < first) {
      SetAsTime(this, kOCal_TimeSeries, t, 1, changeSet, record);
      SetAsTime(this, kOCal_TimeSeries, first, 2, changeSet, record);
    } else {
      SetAsTime(this, kOCal_TimeSeries, t, 2, changeSet, record);
    }
  } else {
    UndoableRemoveAllPropertyValues(this, kOCal_TimeSeries, changeSet, record);
    SetAsTime(this, kOCal_TimeSeries, t, 1, changeSet, record);
  }
}

void CZTBOCalendar::SetLastTimePoint(UTime t, CZTSynchroChangeSet* changeSet, bool record) {
  const int32_t n = GetTimePointCount();
  SetAsTime(this, kOCal_TimeSeries, t, n >= 1 ? n : 1, changeSet, record);
}

int32_t CZTBOCalendar::GetResQtyCount() const {
  const int32_t count = CZTObject::GetValueCount(kOCal_ResQty);
  if (count > 0) return count;
  CZTPropertyDef* def = LookupPropertyDefinition(kOCal_ResQty);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  return fallback && !fallback->IsEmpty() ? 1 : 0;
}

bool CZTBOCalendar::SetResQty(double quantity, int32_t position, CZTSynchroChangeSet* changeSet, bool record) {
  return SetAsDouble(this, kOCal_ResQty, quantity, position, changeSet, record);
}

double CZTBOCalendar::GetResQty(int32_t position) const {
  CZTValue value;
  const int32_t count = CZTObject::GetValueCount(kOCal_ResQty);
  if (position >= 1 && position <= count && GetPropertyValue(kOCal_ResQty, value, position) &&
      value.GetType() == kValueTypeFloat8)
    return value.GetFloat8();
  if (count > 0) return DBL_MAX;
  return DoubleOrDefault(this, kOCal_ResQty, DBL_MAX);
}

// ---- Priority and display ----------------------------------------------------------------

double CZTBOCalendar::GetSortOrder() const {
  return DoubleOrDefault(this, kOCal_SortOrder, 0.0);
}

bool CZTBOCalendar::HasSortOrder() const { return CZTObject::GetValueCount(kOCal_SortOrder) > 0; }

bool CZTBOCalendar::SetSortOrder(double sortOrder, CZTSynchroChangeSet* changeSet, bool record) {
  return SetAsDouble(this, kOCal_SortOrder, sortOrder, 1, changeSet, record);
}

UTime CZTBOCalendar::GetTimeStamp() const {
  return NumberOrDefault(this, kOCal_TimeStamp, INT_MAX);
}

bool CZTBOCalendar::SetTimeStamp(UTime time, CZTSynchroChangeSet* changeSet, bool record) {
  return SetAsTime(this, kOCal_TimeStamp, time, 1, changeSet, record);
}

bool CZTBOCalendar::TouchTimeStamp(CZTSynchroChangeSet* changeSet, bool record) {
  return SetTimeStamp(GetCurrentLocalTime(), changeSet, record);
}

int32_t CZTBOCalendar::GetColor() const {
  return NumberOrDefault(this, kOCal_Color, kDefaultColor);
}

void CZTBOCalendar::GetDisplayTexts(std::vector<std::wstring>& out) const {
  std::vector<CZTValue> values;
  AppendStoredValues(this, kOCal_DisplayText, values);
  for (const CZTValue& value : values)
    out.emplace_back(value.GetType() == kValueTypeSymbol && value.GetSymbol() ? value.GetSymbol() : L"");
}

CZTObject* CZTBOCalendar::GetLabel(int32_t position) const {
  CZTValue value;
  if (CZTObject::GetValueCount(kOCal_Label) <= 0 || !GetPropertyValue(kOCal_Label, value, position) ||
      value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

void CZTBOCalendar::CollectLabels(std::vector<CZTObject*>& out) const {
  const int32_t count = CZTObject::GetValueCount(kOCal_Label);
  for (int32_t i = 1; i <= count; ++i)
    if (CZTObject* label = GetLabel(i)) out.push_back(label);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool CZTBOCalendar::IsDisabled() const {
  return NumberOrDefault(this, kOCal_Disabled, 0) == 1;
}

bool CZTBOCalendar::IsEffective() const {
  if (IsDisabled()) return false;
  return GetResourceCount() >= 1 && GetTimePointCount() >= 2 && GetResQtyCount() >= 1;
}

CZTBOCalendar* ToOCalendar(CZTObject* object) { return dynamic_cast<CZTBOCalendar*>(object); }

bool IsOCalendarBefore(const CZTBOCalendar* a, const CZTBOCalendar* b) {
  if (!a) return false;
  if (!b) return true;
  const UTime sa = a->GetTimeStamp();
  const UTime sb = b->GetTimeStamp();
  const bool va = IsValidTime(sa);
  const bool vb = IsValidTime(sb);
  if (va != vb) return !va;
  if (va && sa != sb) return sa < sb;
  const bool ha = a->HasSortOrder();
  const bool hb = b->HasSortOrder();
  if (ha != hb) return !ha;
  if (ha) {
    const double oa = a->GetSortOrder();
    const double ob = b->GetSortOrder();
    if (oa != ob) return oa < ob;
  }
  return a->GetObjectID() < b->GetObjectID();
}
