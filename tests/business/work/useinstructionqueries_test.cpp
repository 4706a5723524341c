// The use-instruction list queries and the resource-load functions as
// formulas see them: ME holds a resource and a period, the resource holds
// use instructions booked out of time order.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "business/work/useinstructionqueries.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/functions/incodefunction.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "platform/unicodeconv.h"
#include "scheduling/assign/resourceloadfunctions.h"
#include "tests/business/workfixture.h"

namespace {

constexpr uint32_t kRes = 50301;    // Object: the resource
constexpr uint32_t kFrom = 50302;   // Time
constexpr uint32_t kTo = 50303;     // Time
constexpr uint32_t kSpan = 50304;   // TimeSpan
constexpr uint32_t kExpansionRate = kZTBWork_ExpansionRate;

constexpr UTime kDay = 1798761600;  // 2027-01-01 00:00
constexpr UTime H(int hours) { return kDay + hours * 3600; }

class UseInstructionQueryTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Res", kRes, kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"From", kFrom, kValueTypeTime, false, false);
    root->RegisterPropertyDef(def, L"To", kTo, kValueTypeTime, false, false);
    root->RegisterPropertyDef(def, L"Span", kSpan, kValueTypeTimeSpan, false, false);
    root->RegisterPropertyDef(def, L"UseInst_Work", kZTBUseInstruction_Work, kValueTypeObject,
                              false, true);
    root->RegisterPropertyDef(def, L"UseInst_Resource", kZTBUseInstruction_Resource,
                              kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"Work_Type", kZTBWork_Type, kValueTypeEnum, false, false);
    root->RegisterPropertyDef(def, L"Work_ExpansionRate", kExpansionRate, kValueTypeFloat8,
                              false, false);
    // TARGET in a query's condition is a use instruction: its names resolve
    // in the class definitions.
    root->GetClassDef(kZTBUseInstruction)->AddUsableProperty(kZTBUseInstruction_Work, true);
    root->GetClassDef(kZTBUseInstruction)->AddUsableProperty(kZTBUseInstruction_Resource, true);
    root->GetClassDef(kZTBWork)->AddUsableProperty(kZTBWork_Type, true);
    order = MakeOrder(L"O1", 1);
    production = MakeWork(L"P", kWorkTypeProductionTask, order);
    setup = MakeWork(L"S", kWorkTypeSetupTask, order);
    resource = MakeResource(L"R1");
    me = new CZTObject(L"me", 0);
    CZTObject::LinkChild(project, me);
    me->PutPropertyValue(kRes, CZTValue(static_cast<CZTObject*>(resource)), 0);
  }

  // A use instruction of the work booked on the resource.
  CZTBUseInstruction* Book(CZTBWork* work, const wchar_t* code, UTime start, UTime end) {
    auto* use = new CZTBUseInstruction(code);
    use->SetObjectID(nextID++);
    work->AddUseInstruction(use);
    if (start != INT_MAX) use->SetSpans({start, end}, {});
    resource->AddUseInstruction(use);
    return use;
  }

  void SetPeriod(UTime from, UTime to) {
    CZTValue value;
    value.SetTime(from);
    me->PutPropertyValue(kFrom, value, 0);
    value.SetTime(to);
    me->PutPropertyValue(kTo, value, 0);
  }
  void SetSpan(UTimeSpan span) {
    CZTValue value;
    value.SetTimeSpan(span);
    me->PutPropertyValue(kSpan, value, 0);
  }

  // The codes of the objects a formula answers, comma-separated, or
  // "(error)" when the evaluation stops.
  std::string Codes(const std::wstring& text) {
    CZTExpression expression;
    if (expression.CompileText(text) < 0) return "(parse)";
    EvaluationOptions options;
    CZTValue value;
    if (expression.EvaluateEx(me, nullptr, nullptr, nullptr, value, &options, 0, false) < 0)
      return "(error)";
    std::vector<CZTValue> values;
    if (options.resultValues) {
      for (const CZTValue& v : *options.resultValues) values.emplace_back(v);
    } else if (value.GetType() == kValueTypeObject) {
      values.emplace_back(value);
    }
    std::string codes;
    for (const CZTValue& v : values) {
      if (!codes.empty()) codes += ",";
      codes += v.GetObject() ? zt::WideToUtf8(v.GetObject()->GetCode()) : "?";
    }
    return codes;
  }

  CZTValue Value(const std::wstring& text) {
    CZTExpression expression;
    CZTValue value;
    EXPECT_GE(expression.CompileText(text), 0);
    EXPECT_GE(expression.EvaluateEx(me, nullptr, nullptr, nullptr, value, nullptr, 0, false), 0);
    return value;
  }

  CZTObject* order = nullptr;
  CZTBWork* production = nullptr;
  CZTBWork* setup = nullptr;
  CZTBResource* resource = nullptr;
  CZTObject* me = nullptr;
};

TEST_F(UseInstructionQueryTest, PeriodBoundsFollowStartAndEndRules) {
  Book(production, L"u10", H(10), H(11));
  Book(setup, L"u8", H(8), H(9));
  Book(production, L"u9", H(9), H(10));
  struct Case {
    const wchar_t* formula;
    UTime from, to;
    const char* expected;
  } cases[] = {
      // Start in [from, to): at from included, at to excluded; time order.
      {L"GetUseInstListByStartTime(ME.Res, ME.From, ME.To)", H(8), H(10), "u8,u9"},
      {L"GetUseInstListByStartTime(ME.Res, ME.From, ME.To)", H(10), H(10), ""},
      // End in (from, to]: at from excluded, at to included.
      {L"GetUseInstListByEndTime(ME.Res, ME.From, ME.To)", H(9), H(10), "u9"},
      {L"GetUseInstListByEndTime(ME.Res, ME.From, ME.To)", H(8), H(11), "u8,u9,u10"},
      // Overlap: the one running at from comes first, one ending at from is out.
      {L"GetUseInstListOverlappingPeriod(ME.Res, ME.From, ME.To)", H(8) + 1800, H(10), "u8,u9"},
      {L"GetUseInstListOverlappingPeriod(ME.Res, ME.From, ME.To)", H(9), H(11), "u9,u10"},
      // A reversed period finds nothing.
      {L"GetUseInstListByStartTime(ME.Res, ME.From, ME.To)", H(11), H(8), ""},
  };
  for (const Case& c : cases) {
    SetPeriod(c.from, c.to);
    EXPECT_EQ(Codes(c.formula), c.expected) << zt::WideToUtf8(c.formula) << " " << c.from << " "
                                            << c.to;
  }
}

TEST_F(UseInstructionQueryTest, SpanFormsAndTheNoSpanValues) {
  Book(production, L"u9", H(9), H(10));
  Book(setup, L"u8", H(8), H(9));
  struct Case {
    UTimeSpan span;
    const char* byStart;
    const char* byEnd;
  } cases[] = {
      {7200, "u8,u9", "u8,u9"},  // 8:00 to 10:00
      {0, "", ""},
      {INT_MAX, "", ""},  // unset: no span, an empty period
      {2147483646, "", ""},
      {INT_MIN, "", ""},
  };
  SetPeriod(H(8), H(8));
  for (const Case& c : cases) {
    SetSpan(c.span);
    EXPECT_EQ(Codes(L"GetUseInstListByStartTime(ME.Res, ME.From, ME.Span)"), c.byStart) << c.span;
    EXPECT_EQ(Codes(L"GetUseInstListByEndTime(ME.Res, ME.From, ME.Span)"), c.byEnd) << c.span;
  }
  EXPECT_EQ(QueryPeriodEnd(H(8), 3600), H(9));
  EXPECT_EQ(QueryPeriodEnd(86400, 3600), 86400);  // not a valid start: no span
  EXPECT_EQ(QueryPeriodEnd(2147397246, 2147483645), INT_MAX);
}

TEST_F(UseInstructionQueryTest, ConditionKeepsUseInstructionsOfSetupTasks) {
  Book(production, L"u10", H(10), H(11));
  Book(setup, L"u8", H(8), H(9));
  Book(setup, L"u9", H(9), H(10));
  SetPeriod(H(8), H(12));
  EXPECT_EQ(Codes(L"GetUseInstListByStartTimeIF(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==3)"),
            "u8,u9");
  EXPECT_EQ(Codes(L"GetUseInstListByEndTimeIF(ME.Res, ME.From, ME.To, TARGET.UseInst_Work.Work_Type==2)"),
            "u10");
  // The condition sees ME of the call.
  EXPECT_EQ(Codes(L"GetUseInstListOverlappingPeriodIF(ME.Res, ME.From, ME.To, ME.Res==TARGET.UseInst_Resource)"),
            "u8,u9,u10");
  // A condition that fails for every use instruction keeps none.
  std::vector<CZTObject*> none;
  EXPECT_EQ(SelectUseInstructionsIf(resource, H(8), H(12), L"TARGET.Missing==1", nullptr, nullptr,
                                    kQueryOverlapping, none),
            0);
  EXPECT_TRUE(none.empty());
  SetSpan(3600 * 2);
  EXPECT_EQ(Codes(L"GetUseInstListByStartTimeIF(ME.Res, ME.From, ME.Span, TARGET.UseInst_Work.Work_Type==3)"),
            "u8,u9");
  // The list feeds the list functions.
  EXPECT_EQ(Value(L"PropCount(GetUseInstListByStartTime(ME.Res, ME.From, ME.To))").GetInt4(), 3);
}

TEST_F(UseInstructionQueryTest, NoResourceFailsTheCall) {
  Book(production, L"u8", H(8), H(9));
  SetPeriod(H(8), H(12));
  std::vector<CZTObject*> out;
  EXPECT_EQ(SelectUseInstructions(nullptr, H(8), H(12), kQueryByStartTime, out), kQueryNoResource);
  EXPECT_EQ(SelectUseInstructionsIf(nullptr, H(8), H(12), L"TRUE", nullptr, nullptr,
                                    kQueryByEndTime, out),
            kQueryNoResource);
  EXPECT_TRUE(out.empty());
  // Through the call routine: the operand carries no value, unlike an empty list.
  const IZTInCodeFunctionBase* f =
      root->GetInCodeFunctionRegistry()->FindFunctionWithArity(L"GetUseInstListByStartTime", 3);
  ASSERT_NE(f, nullptr);
  ExpressionOperand a, b, c, result;
  a.object = project;  // no resource
  a.kind = TokenKind::STRING;
  b.number = H(8);
  c.number = H(12);
  ExpressionOperand* x[3] = {&a, &b, &c};
  OperatorContext context;
  EXPECT_EQ(CallResourceFunction(*f, nullptr, x, 3, result, context, nullptr), 18);
  EXPECT_EQ(result.kind, TokenKind::NOVALUE);
  a.object = resource;
  b.number = H(12);
  c.number = H(13);
  EXPECT_EQ(CallResourceFunction(*f, nullptr, x, 3, result, context, nullptr), 0);
  ASSERT_NE(result.values, nullptr);
  EXPECT_TRUE(result.values->empty());
  // A formula whose ME holds no resource gives nothing.
  me->RemovePropertyValueAt(kRes, 0, false);
  EXPECT_EQ(Codes(L"GetUseInstListByStartTime(ME.Res, ME.From, ME.To)"), "");
}

TEST_F(UseInstructionQueryTest, NearestUseInstructionsOfOtherWorks) {
  CZTBWork* other = MakeWork(L"Q", kWorkTypeProductionTask, order);
  Book(production, L"p9", H(8), H(9));
  Book(other, L"q9", H(8), H(9));
  Book(production, L"p10", H(9), H(10));
  Book(setup, L"s11", H(10), H(11));
  std::vector<CZTObject*> out;
  const auto codes = [&out]() {
    std::string s;
    for (CZTObject* o : out) s += (s.empty() ? "" : ",") + zt::WideToUtf8(o->GetCode());
    out.clear();
    return s;
  };
  // The latest end before 10:30 is p10's, which is the work's own: the next
  // earlier end gives q9 only.
  EXPECT_EQ(SelectNearestUseInstructionsOfOtherWorks(resource, H(10) + 1800, production, 0, true, out), 0);
  EXPECT_EQ(codes(), "q9");
  // Two of other works ending at the same latest time both come back.
  SelectNearestUseInstructionsOfOtherWorks(resource, H(9), setup, 0, true, out);
  EXPECT_EQ(codes(), "q9,p9");
  // To the right, production only skips the setup task's.
  SelectNearestUseInstructionsOfOtherWorks(resource, H(9) + 1, other, 1, false, out);
  EXPECT_EQ(codes(), "");
  SelectNearestUseInstructionsOfOtherWorks(resource, H(9), other, 0, false, out);
  EXPECT_EQ(codes(), "p10");
  EXPECT_EQ(SelectNearestUseInstructionsOfOtherWorks(nullptr, H(9), other, 0, false, out), -1);
  // From a formula, through the registered entry.
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"W", 50305, kValueTypeObject, false, false);
  me->PutPropertyValue(50305, CZTValue(static_cast<CZTObject*>(setup)), 0);
  SetPeriod(H(9), H(9));
  EXPECT_EQ(Codes(L"GetNearestUseInstOfDiffWork_Left(ME.Res, ME.From, ME.W, 0)"), "q9,p9");
  EXPECT_EQ(Codes(L"GetNearestUseInstOfDiffWork_Right(ME.Res, ME.From, ME.W, 1)"), "p10");
}

TEST_F(UseInstructionQueryTest, TaskTimesWeighByTheInverseExpansionRate) {
  CZTBUseInstruction* p = Book(production, L"p", H(8), H(9));
  p->PutPropertyValue(kZTBUseInstruction_TotalUseTime, [] {
    CZTValue v;
    v.SetTimeSpan(3600);
    return v;
  }(), 0);
  CZTBUseInstruction* s = Book(setup, L"s", H(9), H(10));
  s->PutPropertyValue(kZTBUseInstruction_TotalUseTime, [] {
    CZTValue v;
    v.SetTimeSpan(600);
    return v;
  }(), 0);
  SetPeriod(H(8), H(10));
  EXPECT_EQ(Value(L"CalcProductionTime(ME.Res, ME.From, ME.To)").GetInt4(), 3600);
  production->PutPropertyValue(kExpansionRate, CZTValue(2.0), 0);
  const CZTValue halved = Value(L"CalcProductionTime(ME.Res, ME.From, ME.To)");
  EXPECT_EQ(halved.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(halved.GetInt4(), 1800);
  EXPECT_EQ(Value(L"CalcSetupTime(ME.Res, ME.From, ME.To)").GetInt4(), 600);
  EXPECT_EQ(Value(L"CalcTeardownTime(ME.Res, ME.From, ME.To)").GetInt4(), 0);
  // A sum beyond the span range is empty, not a wrapped or marker span.
  p->PutPropertyValue(kZTBUseInstruction_TotalUseTime, CZTValue::FromTimeSpan(2000000000), 0);
  production->PutPropertyValue(kExpansionRate, CZTValue(0.5), 0);
  EXPECT_TRUE(Value(L"CalcProductionTime(ME.Res, ME.From, ME.To)").IsEmpty());
  // Start in [from, to): the setup task starting at 10:00 is out.
  SetPeriod(H(8), H(9));
  EXPECT_EQ(Value(L"CalcSetupTime(ME.Res, ME.From, ME.To)").GetInt4(), 0);
  // A reversed period gives 0; no resource the empty value.
  SetPeriod(H(10), H(8));
  const CZTValue reversed = Value(L"CalcSetupTime(ME.Res, ME.From, ME.To)");
  EXPECT_EQ(reversed.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(reversed.GetInt4(), 0);
  me->RemovePropertyValueAt(kRes, 0, false);
  EXPECT_TRUE(Value(L"CalcSetupTime(ME.Res, ME.From, ME.To)").IsEmpty());
}

TEST_F(UseInstructionQueryTest, InverseExpansionRateRules) {
  EXPECT_EQ(production->GetInverseExpansionRate(), 1.0);
  production->PutPropertyValue(kExpansionRate, CZTValue(4.0), 0);
  EXPECT_EQ(production->GetInverseExpansionRate(), 0.25);
  production->PutPropertyValue(kExpansionRate, CZTValue(0.0), 0);
  EXPECT_EQ(production->GetInverseExpansionRate(), 0.0);
  production->PutPropertyValue(kExpansionRate, CZTValue(DBL_MAX), 0);
  EXPECT_EQ(production->GetInverseExpansionRate(), DBL_MAX);
}

// Whether the query-condition pool holds a slot compiled from the text.
bool ConditionPoolHolds(const std::wstring& text) {
  for (const CompiledTextSlot& slot : GetApplicationCompiledTextPool(kCompiledTextRoleCondition).Slots())
    if (slot.text == text) return true;
  return false;
}

TEST_F(UseInstructionQueryTest, ResourceLoadIfTrueSkipsTheConditionAndUncoveredPeriodsFallBack) {
  Book(production, L"u8", H(8), H(9));
  SetPeriod(H(8), H(12));
  GetApplicationCompiledTextPool(kCompiledTextRoleCondition).Clear();
  // The resource's spare times are not built, so its series cover no
  // period: the loads answer "no load", the used quantity time has no value.
  EXPECT_EQ(Value(L"ResourceLoadIF(ME.Res, ME.From, ME.To, TRUE)").GetFloat8(), 1.0);
  EXPECT_FALSE(ConditionPoolHolds(L"TRUE"));
  EXPECT_EQ(Value(L"ResourceLoadIF(ME.Res, ME.From, ME.To, 1==1)").GetFloat8(), 1.0);
  EXPECT_TRUE(ConditionPoolHolds(L"1==1"));
  EXPECT_TRUE(Value(L"ResourceLoadByResourceQtyTime(ME.Res, ME.From, ME.To, 2==2)").IsEmpty());
  EXPECT_TRUE(ConditionPoolHolds(L"2==2"));
  EXPECT_EQ(Value(L"ResourceLoad(ME.Res, ME.From, ME.To)").GetFloat8(), 1.0);
  EXPECT_EQ(Value(L"GetResourceQtyTime(ME.Res, ME.From, ME.To)").GetFloat8(), DBL_MAX);
  // Without a resource nothing needs measuring: the load is 1 (no work),
  // the capacity the unset number; the used quantity time has no value.
  me->PutPropertyValue(kRes, CZTValue(order), 0);
  EXPECT_EQ(Value(L"ResourceLoadIF(ME.Res, ME.From, ME.To, 1==1)").GetFloat8(), 1.0);
  SetSpan(3600);
  EXPECT_EQ(Value(L"ResourceLoadIF(ME.Res, ME.From, ME.Span, TRUE)").GetFloat8(), 1.0);
  EXPECT_EQ(Value(L"ResourceLoad(ME.Res, ME.From, ME.Span)").GetFloat8(), 1.0);
  EXPECT_EQ(Value(L"ResourceLoad(ME.Res, ME.From, ME.To)").GetFloat8(), 1.0);
  EXPECT_EQ(Value(L"GetResourceQtyTime(ME.Res, ME.From, ME.To)").GetFloat8(), DBL_MAX);
  EXPECT_TRUE(Value(L"ResourceLoadByResourceQtyTime(ME.Res, ME.From, ME.To, TRUE)").IsEmpty());
}

TEST_F(UseInstructionQueryTest, LoadPeriodsFallBackToTheSchedulingPeriod) {
  UTime from = 100;
  UTime to = H(1);
  SettleLoadPeriod(from, to);
  EXPECT_EQ(from, project->GetSchedulingStartTime());
  EXPECT_EQ(to, project->GetSchedulingEndTime());
  from = H(1);
  to = H(2);
  SettleLoadPeriod(from, to);
  EXPECT_EQ(from, H(1));
  EXPECT_EQ(to, H(2));
  SettleQtyTimePeriod(to, from);  // reversed
  EXPECT_EQ(to, project->GetSchedulingStartTime());
  UTime spanFrom = 0, spanTo = 0;
  SettleLoadPeriodForSpan(H(1), -3600, spanFrom, spanTo);  // any span
  EXPECT_EQ(spanFrom, H(1));
  EXPECT_EQ(spanTo, H(0));
  SettleLoadPeriodForSpan(kTimeSetMax, INT_MAX, spanFrom, spanTo);
  EXPECT_EQ(spanTo, INT_MAX);
}

}  // namespace
