// Formulas of numbers and plain names take a shorter road when evaluated
// without options; with options they run on the general machine. Both must
// give the same code and the same value for every formula and object state.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::Narrow;

class PlainArithmeticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Qty", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Rate", 50002, kValueTypeFloat8, false, false);
    root_->RegisterPropertyDef(def, L"Limit", 50003, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Many", 50004, kValueTypeInt4, false, false);
    def->SetMultiValued(true);
    root_->RegisterPropertyDef(def, L"Dflt", 50005, kValueTypeFloat8, false, false);
    def->SetDefaultValue(CZTValue(2.5));

    CZTObject* plain = NewObject(L"plain");
    plain->PutPropertyValue(50001, CZTValue(7), 0);
    plain->PutPropertyValue(50002, CZTValue(2.5), 0);
    plain->PutPropertyValue(50003, CZTValue(40), 0);
    plain->PutPropertyValue(50004, CZTValue(3), 0);

    // Values not set: no Qty at all, the markers for Rate and Limit.
    CZTObject* unset = NewObject(L"unset");
    unset->PutPropertyValue(50002, CZTValue(DBL_MAX), 0);
    unset->PutPropertyValue(50003, CZTValue(INT32_MAX), 0);

    CZTObject* several = NewObject(L"several");
    several->PutPropertyValue(50001, CZTValue(-3), 0);
    several->PutPropertyValue(50002, CZTValue(0.0), 0);
    several->PutPropertyValue(50003, CZTValue(0), 0);
    std::vector<CZTValue> many = {CZTValue(1), CZTValue(2)};
    several->PutPropertyValueList(50004, many, 0);
    several->PutPropertyValue(50005, CZTValue(1.25), 0);
    objects_.push_back(nullptr);
    // A class of its own: its reads go through its overrides.
    objects_.push_back(root_);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTObject* NewObject(const wchar_t* code) {
    CZTObject* object = root_->CreateObject(code, 0, true, true);
    objects_.push_back(object);
    return object;
  }

  CZTRootObject* root_ = nullptr;
  std::vector<CZTObject*> objects_;
};

TEST_F(PlainArithmeticTest, GivesWhatTheGeneralMachineGives) {
  const wchar_t* const formulas[] = {
      L"Qty * 2 + Rate * 3 - Limit > 0",
      L"Qty + Rate",
      L"Qty - Limit * Rate",
      L"Rate / Qty",
      L"Qty / 0",
      L"Qty / Rate",
      L"Qty * 1 >= 7",
      L"Qty * 1 == 7.0000001",
      L"Qty * 1 != 7",
      L"Qty * 1 < 7.000002",
      L"Qty * 1 <= 6.9999995",
      L"Qty * 1 > 6.9999995",
      L"Qty > 3",
      L"3 < Qty + 0",
      L"Many * 2",
      L"Many + 1 > 0",
      L"Dflt + 1",
      L"Qty",
      L"1 + 2",
      L"TRUE + 1",
      L"2H + Qty",
      L"Qty + \"a\"",
      L"(Qty > 1) + 1",
      L"-Qty + 1",
      L"Qty * 2 + Rate * 3 - Limit > 0 || Qty == 7",
      L"Qty * Rate * Limit / 7 - 3",
      L"Unknown + 1",
  };
  for (const wchar_t* text : formulas) {
    CZTExpression shortRoad, general;
    const int32_t compiled = shortRoad.CompileText(text);
    ASSERT_EQ(general.CompileText(text), compiled) << Narrow(text);
    // Each object twice, in turn: a run that falls back on one object's
    // values must not keep the next one from the shorter road.
    for (int round = 0; round < 2; ++round) {
      for (CZTObject* me : objects_) {
        CZTValue a, b;
        EvaluationOptions options;
        const int32_t codeA = shortRoad.EvaluateEx(me, nullptr, nullptr, nullptr, a, nullptr, 0, true);
        const int32_t codeB =
            general.EvaluateEx(me, nullptr, nullptr, nullptr, b, &options, 0, true);
        const std::string where =
            Narrow(text) + " on " + (me ? Narrow(me->GetCode()) : std::string("no object"));
        ASSERT_EQ(codeA, codeB) << where;
        ASSERT_EQ(a.GetType(), b.GetType()) << where;
        if (a.GetType() == kValueTypeFloat8) {
          const double x = a.GetFloat8(), y = b.GetFloat8();
          EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << where << ": " << x << " " << y;
        } else if (a.GetType() == kValueTypeBool) {
          EXPECT_EQ(a.GetBool(), b.GetBool()) << where;
        } else if (a.GetType() == kValueTypeInt4) {
          EXPECT_EQ(a.GetInt4(), b.GetInt4()) << where;
        }
      }
    }
  }
}

// Nothing read is kept from one evaluation to the next.
TEST_F(PlainArithmeticTest, ReadsTheCurrentValues) {
  CZTExpression expression;
  ASSERT_EQ(expression.CompileText(L"Qty * 2 + Rate * 3 - Limit > 0"), 0);
  CZTObject* me = objects_[0];
  CZTValue result;
  ASSERT_EQ(expression.EvaluateEx(me, nullptr, nullptr, nullptr, result, nullptr, 0, true), 0);
  EXPECT_FALSE(result.GetBool());  // 14 + 7.5 - 40
  me->ModifyPropertyValue(50003, CZTValue(10), 1);
  ASSERT_EQ(expression.EvaluateEx(me, nullptr, nullptr, nullptr, result, nullptr, 0, true), 0);
  EXPECT_TRUE(result.GetBool());
}

// The shorter road remembers each name's definition: after any change of
// definitions it must still answer what the general machine answers.
TEST_F(PlainArithmeticTest, FollowsChangesOfDefinitions) {
  CZTProjectBase* first = root_->CreateProject(L"first");  // made active
  ASSERT_NE(first, nullptr);
  CZTPropertyDef* cost = nullptr;
  ASSERT_TRUE(root_->RegisterPropertyDef(cost, L"Cost", 50010, kValueTypeFloat8, false, false));
  CZTObject* me = objects_[0];
  me->PutPropertyValue(50010, CZTValue(1.0), 0);
  CZTExpression expression;
  ASSERT_EQ(expression.CompileText(L"Qty * 2 + Cost"), 0);
  auto agree = [&](const char* step) {
    CZTValue a, b;
    EvaluationOptions options;
    const int32_t codeA = expression.EvaluateEx(me, nullptr, nullptr, nullptr, a, nullptr, 0, true);
    const int32_t codeB = expression.EvaluateEx(me, nullptr, nullptr, nullptr, b, &options, 0, true);
    EXPECT_EQ(codeA, codeB) << step;
    EXPECT_EQ(a.GetType(), b.GetType()) << step;
    if (a.GetType() == kValueTypeFloat8 && b.GetType() == kValueTypeFloat8) {
      EXPECT_EQ(a.GetFloat8(), b.GetFloat8()) << step;
    }
    return codeA == 0 && a.GetType() == kValueTypeFloat8 ? a.GetFloat8() : -1.0;
  };
  EXPECT_EQ(agree("registered"), 15.0);

  first->UnregisterPropertyDef(cost, nullptr, false);
  EXPECT_NE(agree("unregistered"), 15.0);
  first->IndexPropertyDef(cost);
  EXPECT_EQ(agree("registered again"), 15.0);

  // Deleted, then brought back as an undo does.
  const TStatusFlag status = cost->GetStatusFlag();
  cost->SetStatusFlagDirect(kDeleted);
  EXPECT_NE(agree("deleted"), 15.0);
  cost->SetStatusFlagDirect(status);
  EXPECT_EQ(agree("restored"), 15.0);

  // Another project made active: the first one's definition is not seen.
  ASSERT_NE(root_->CreateProject(L"second"), nullptr);
  EXPECT_NE(agree("another project"), 15.0);
}

}  // namespace
