// A project with a shift table, a resource table, a calendar table and a
// holiday table, and helpers that make shifts, resources and entries.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "business/calendar/ztbcalendar.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/calendar/ztbshift.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"

class CalendarFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {{kZTBResource, L"Resource"},
                                                          {kZTBShift, L"Shift"},
                                                          {kZTBCalendar, L"Calendar"},
                                                          {kZTBHoliday, L"Holiday"},
                                                          {231, L"OCalendar"},
                                                          {kZTOMessage, L"Message"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    RegisterCalendarPropertyDefs(root);
    project = CZTBProject::From(root->CreateProject(L"P"));
    project->SetLimitOfNumSameMessages(100);
    project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
    shiftTable = MakeTable(L"Shifts", 100);
    resourceTable = MakeTable(L"Resources", 108);
    calendarTable = MakeTable(L"Calendars", 111);
    holidayTable = MakeTable(L"Holidays", 151);
    root->SetEditMode(kEditMode_Idle);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTObject* MakeTable(const wchar_t* code, int32_t tableID) {
    auto* table = new CZTObject(code, 0);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }

  static CZTShiftExpression* Pattern(const wchar_t* text) {
    auto* pattern = new CZTShiftExpression;
    const wchar_t* cursor = text;
    wchar_t stop = 0;
    EXPECT_EQ(pattern->ParseText(&cursor, L";", &stop, 0), 0) << text;
    return pattern;
  }

  CZTBShift* MakeShift(const wchar_t* code, const wchar_t* pattern = L"8:00-17:00") {
    auto* shift = new CZTBShift(code);
    CZTObject::LinkChild(shiftTable, shift);
    if (pattern) {
      CZTValue value(kValueTypeShiftExpr, Pattern(pattern));
      shift->PutPropertyValueMove(kShift_Patterns, value, 0);
    }
    return shift;
  }

  CZTBResource* MakeResource(const wchar_t* code) {
    auto* resource = new CZTBResource(code);
    CZTObject::LinkChild(resourceTable, resource);
    return resource;
  }

  // An entry under the calendar table with dates, sort order (DBL_MAX:
  // none) and shift codes.
  CZTBCalendar* MakeEntry(const wchar_t* code, const wchar_t* dates, double sortOrder,
                          std::initializer_list<const wchar_t*> shiftCodes = {}) {
    auto* entry = new CZTBCalendar(code);
    CZTObject::LinkChild(calendarTable, entry);
    if (dates) SetDates(entry, kCal_Dates, dates);
    if (sortOrder != DBL_MAX) entry->PutPropertyValue(kCal_SortOrder, CZTValue(sortOrder), 0);
    for (const wchar_t* code : shiftCodes) PutCode(entry, code);
    return entry;
  }

  static CZTDateExpression* Dates(const wchar_t* text) {
    auto* dates = new CZTDateExpression;
    const wchar_t* cursor = text;
    wchar_t stop = 0;
    EXPECT_EQ(dates->ParseText(&cursor, L";", &stop, 0), 0) << text;
    return dates;
  }

  static bool SetDates(CZTObject* object, uint32_t id, const wchar_t* text) {
    CZTValue value(kValueTypeDateExpr, Dates(text));
    return object->PutPropertyValueMove(id, value, 0);
  }

  static bool PutCode(CZTObject* entry, const wchar_t* code) {
    return entry->PutPropertyValue(kCal_ShiftCode, CZTValue(CZTStringPool::Instance().Intern(code)), 0);
  }

  void SetPeriod(UTime start, UTime end) {
    project->PutPropertyValue(kProject_SchedulingStartTime, CZTValue::FromTime(start), 0);
    project->PutPropertyValue(kProject_SchedulingEndTime, CZTValue::FromTime(end), 0);
  }

  // The texts of the project's messages with the id, in order.
  std::vector<std::wstring> MessageTexts(int32_t id) {
    std::vector<std::wstring> out;
    std::vector<CZTObject*> children;
    project->GetMessageContainer()->GetChildList(children);
    for (CZTObject* child : children)
      if (auto* m = dynamic_cast<CZTMessage*>(child); m && m->GetMsgID() == id) out.emplace_back(m->GetMsgString());
    return out;
  }

  static UTime Day(int year, int month, int day) { return MakeTime(year, month, day, 0, 0, 0); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* shiftTable = nullptr;
  CZTObject* resourceTable = nullptr;
  CZTObject* calendarTable = nullptr;
  CZTObject* holidayTable = nullptr;
};
