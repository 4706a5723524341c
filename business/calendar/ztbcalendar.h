// Calendar entries (which shifts a set of resources works on a set of days)
// and holidays, with their typed accessors and the shift-code linking.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/zttypes.h"

class CZTBDailyCalendar;
class CZTBResource;
class CZTBShift;
class CZTDateExpression;

class CZTBCalendar : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Calendar";

  // One element of the shift list: a shift (not owned, may be null) and the
  // resource-quantity factor of the shift-code entry that produced it.
  struct ShiftEntry {
    CZTObject* shift = nullptr;
    double factor = 1.0;
  };

  CZTBCalendar();
  explicit CZTBCalendar(const wchar_t* code);
  CZTBCalendar(InternedString code, InternedCodeTag);
  ~CZTBCalendar() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  void SerializeExtra(zt::CArchive& archive) override;

  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                 int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                     int32_t position) override;
  // The list forms apply the put rules value by value.
  bool PutPropertyValueList(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position) override;
  bool PutPropertyValueListMove(uint32_t propertyID, std::vector<CZTValue>& values,
                                int32_t position) override;
  bool RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) override;
  bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) override;
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;

  // ---- Typed accessors ------------------------------------------------------
  double GetSortOrder() const;          // DBL_MAX when unset
  double GetDefaultQty() const;         // DBL_MAX when unset
  void SetDefaultQty(double quantity);  // not undoable
  double GetResourceGroupQty() const;   // DBL_MAX when unset
  void SetResourceGroupQty(double quantity);
  // The date expression held (not owned by the caller), or null.
  CZTDateExpression* GetDates() const;
  // Day start of the single date of Cal_ValidStartDate / Cal_ValidEndDate;
  // INT_MAX when missing or not exactly one date.
  UTime GetValidStartDay() const;
  UTime GetValidEndDay() const;
  // Appends the non-null shifts of the shift list in list order.
  void GetShifts(std::vector<CZTObject*>& out) const;
  // Appends the non-empty Cal_ShiftCode texts; without values, the
  // definition default's text when it is not empty.
  void GetShiftCodeEntries(std::vector<std::wstring>& out) const;

  // ---- Resource list ----------------------------------------------------------
  // Whether the list holds the resource table (all resources).
  bool AppliesToAllResources() const;
  void AddResource(CZTObject* resource);
  bool RemoveResource(CZTObject* resource);
  // The resources the entry governs (the caller empties the vector first);
  // returns the count.
  int32_t CollectResources(std::vector<CZTBResource*>& out) const;
  const std::vector<CZTObject*>* GetResourceList() const { return resources_; }

  // ---- Shift list ---------------------------------------------------------------
  const std::vector<ShiftEntry>& GetShiftList() const { return shifts_; }
  void AppendShift(CZTObject* shift, double factor) { shifts_.push_back({shift, factor}); }
  void ClearShiftList() { shifts_.clear(); }
  // Relinks this entry's shift codes (whatever its invalid flag).
  void ParseShiftCode();
  // Cal_ShiftCode joined by ";" with the entry's quantity applied.
  std::wstring GetShiftCodeDisplayText(bool useGroupQty, bool keepEmptyShifts) const;

  // ---- Daily list (records of the resources that this entry governs) ----------
  const std::vector<CZTBDailyCalendar*>& GetDailyList() const { return daily_; }
  void ClearDailyList() { daily_.clear(); }
  void AppendDailyRecord(CZTBDailyCalendar* record) { daily_.push_back(record); }
  // Takes the records off the daily list (records about to be deleted).
  void ForgetDailyRecords(const std::vector<CZTBDailyCalendar*>& sortedRecords);

 protected:
  CZTBCalendar(const wchar_t* code, int32_t classNumber);
  CZTBCalendar(InternedString code, int32_t classNumber, InternedCodeTag);

  // Shared by the calendar's and the holiday's overrides.
  bool GetListValues(uint32_t propertyID, std::vector<CZTValue>& values) const;
  bool GetListValue(uint32_t propertyID, CZTValue& value, int32_t position) const;

 private:
  // The put rules; -1 when the id goes to the base operation, else 0 / 1.
  int PutRule(uint32_t propertyID, const CZTValue& value);

  std::vector<CZTObject*>* resources_ = nullptr;
  std::vector<ShiftEntry> shifts_;
  std::vector<CZTBDailyCalendar*> daily_;
};

class CZTBHoliday : public CZTBCalendar {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Holiday";

  CZTBHoliday();
  explicit CZTBHoliday(const wchar_t* code);
  CZTBHoliday(InternedString code, InternedCodeTag);
  ~CZTBHoliday() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  ZT_DECLARE_VALUE_GET_PUT_OVERRIDES();

  UTime GetDate() const;  // INT_MAX when there is no single date
  int32_t GetCountry() const;
  std::wstring GetHolidayName() const;
  bool IsDisabled() const;
  // Code "%y%m%d" of the date followed by the country as "%03d".
  void UpdateCode();
};

CZTBCalendar* ToCalendar(CZTObject* object);
CZTBHoliday* ToHoliday(CZTObject* object);

// The first holiday child of the table on the time's day with the country.
CZTBHoliday* FindHolidayOnDay(CZTObject* holidayTable, UTime time, int32_t country);
// The first enabled holiday with a valid single date strictly after the
// time among those of the country and of country 0 (a country without
// holidays of its own uses those of country 0); null for an invalid time or
// none. Reads the project's holiday table at each call.
CZTBHoliday* NextHolidayAfter(CZTObject* project, int32_t country, UTime time);

// The shift table and calendar table contents of a new project.
void CreateStandardCalendarContents(CZTObject* project);

// ---- Shift codes ----------------------------------------------------------------
struct ShiftCodeEntry {
  std::wstring name;
  double factor = 1.0;
};
ShiftCodeEntry ParseShiftCodeEntry(const std::wstring& text);
// Removes the Shift_Calendar links of the shift table (unless the project is
// arranging), then relinks every entry of the table.
void RelinkAllCalendars(CZTObject* calendarTable);
void LinkCalendarShifts(const std::vector<CZTObject*>& entries);
void CollectCalendarsWithShifts(CZTObject* calendarTable, std::vector<CZTObject*>& out);
std::wstring FormatShiftCodesWithQty(const std::wstring& text, double quantity, bool keepEmptyShifts);
std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& separator);
std::wstring JoinTexts(const std::vector<std::wstring>& texts, const std::wstring& separator);
std::wstring FormatShiftCodeEntry(const std::wstring& name, double factor);

// A dedicated shift made from a bracketed shift-code entry at the 1-based
// position; null (and the position cleared) when the pattern does not read.
CZTObject* SetCalendarDedicatedShift(CZTBCalendar* entry, const std::wstring& bracketed, double factor,
                                     int32_t position);
bool IsInlineShiftPattern(const std::wstring& text);
bool IsEmptyShiftCode(CZTObject* project, InternedString code);

class CZTRootObject;
// Registers the root's definitions of the shift, stock, calendar entry,
// holiday and override calendar properties (finding existing ones first),
// with their inverse links and the quantity defaults of 1.
void RegisterCalendarPropertyDefs(CZTRootObject* root);
