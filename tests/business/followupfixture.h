// WorkFixture plus the definitions of the result, fixing and bound
// properties, a command manager and the installed follow-ups.
#pragma once

#include <cfloat>
#include <climits>
#include <vector>

#include "business/work/workfollowup.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/workfixture.h"

class FollowUpFixture : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    const struct {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    } defs[] = {{L"Status", 203, kValueTypeEnum, false},
                {L"ResultObtainTime", 204, kValueTypeTime, false},
                {L"ResultTimeSeries", 205, kValueTypeTimeSeries, false},
                {L"ResultMainRes", 208, kValueTypeObject, false},
                {L"TotalUEST", 219, kValueTypeTime, false},
                {L"TotalULET", 220, kValueTypeTime, false},
                {L"TimeFixedFlag", 229, kValueTypeBool, false},
                {L"TimeFixedLevel", 230, kValueTypeInt4, false},
                {L"TimeFixedLevel_UserSpecified", 231, kValueTypeInt4, false},
                {L"QtyFixedLevel", 183, kValueTypeInt4, false},
                {L"QtyFixedLevel_UserSpecified", 469, kValueTypeInt4, false},
                {L"ResultRecursiveFlag", 477, kValueTypeBool, false},
                {L"ResultProgress", 478, kValueTypeFloat8, false},
                {L"UEST", 1176, kValueTypeTime, false},
                {L"ULET", 1177, kValueTypeTime, false},
                {L"ResFixedFlag", 1170, kValueTypeEnum, false},
                {L"ResultQty", 1358, kValueTypeFloat8, false},
                {L"ResultQty_Additional", 1431, kValueTypeFloat8, true},
                {L"OrderType", 171, kValueTypeEnum, false},
                {L"Order_EST", 1188, kValueTypeTime, false},
                {L"Order_LET", 1194, kValueTypeTime, false},
                {L"Order_Status", 1402, kValueTypeEnum, false},
                {L"Order_ResultStartTime", 1403, kValueTypeTime, false},
                {L"Order_ResultEndTime", 1404, kValueTypeTime, false},
                {L"Order_ResultQty", 1405, kValueTypeFloat8, false},
                {L"Order_ResultProgress", 4074, kValueTypeFloat8, false},
                {L"Order_ResultObtainTime", 4075, kValueTypeTime, false}};
    for (const auto& d : defs) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, d.code, d.id, d.type, d.multi, false);
      ASSERT_NE(def, nullptr) << d.id;
    }
    SetCommandManager(&commands);
    InstallPropertyFollowUps();
  }
  void TearDown() override {
    SetCommandManager(nullptr);
    WorkFixture::TearDown();
  }

  // An operation with a setup task, a production task and a teardown task.
  CZTBWork* MakeOperation(CZTObject* parent, int32_t status) {
    CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, parent);
    setup = MakeWork(L"S", kWorkTypeSetupTask, op);
    production = MakeWork(L"P", kWorkTypeProductionTask, op);
    teardown = MakeWork(L"T", kWorkTypeTeardownTask, op);
    for (CZTBWork* w : {op, setup, production, teardown}) w->SetStatusField(status);
    return op;
  }
  static void Put(CZTObject* object, uint32_t id, const CZTValue& value) {
    ASSERT_TRUE(UndoablePutPropertyValue(object, id, value, 1, nullptr, true)) << id;
  }
  static void PutSeries(CZTObject* object, std::vector<UTime> entries) {
    Put(object, 205, CZTValue(kValueTypeTimeSeries, new TimeSeriesList(std::move(entries))));
  }
  static int32_t Int(CZTObject* object, uint32_t id) {
    CZTValue value;
    return object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1) ? value.GetInt4() : INT_MAX;
  }

  CZTCommandManager commands;
  CZTBWork* setup = nullptr;
  CZTBWork* production = nullptr;
  CZTBWork* teardown = nullptr;
  static constexpr UTime kT1 = 1780000000, kT2 = 1780003600, kT3 = 1780007200;
};
