// The work and order measures on a three-operation order whose operations
// are joined by pegs: the chain walks, the order leeway and its cache, the
// remaining time window, the pegged share, the applicable spec, and the
// functions' answers through the interpreter and through Invoke.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "business/master/ztbbom.h"
#include "business/project/ztbspec.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbpurchaseusebominstruction.h"
#include "business/work/ztbusebominstruction.h"
#include "core/expr/functions/functioncatalogue.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "scheduling/assign/workmeasures.h"
#include "tests/business/itemfixture.h"

namespace {

constexpr UTime kT0 = 1798761600;  // 2027-01-01 00:00
constexpr int kH = 3600;
constexpr uint32_t kTotalUEST = 219;
constexpr uint32_t kLeewayCache = 2917;

class WorkMeasuresTest : public ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    project->PutPropertyValue(kProject_SchedulingStartTime, CZTValue::FromTime(kT0), 0);
    project->PutPropertyValue(kProject_SchedulingEndTime, CZTValue::FromTime(kT0 + 100 * kH), 0);
    project->EvaluateTimeSettings();
    order = MakeOrder(L"O", 1);
    itemA = MakeItem(L"A");
    itemB = MakeItem(L"B");
    itemC = MakeItem(L"C");
    op1 = MakeOperation(L"Op1", 1);
    op2 = MakeOperation(L"Op2", 2);
    op3 = MakeOperation(L"Op3", 3);
    out1 = AddOutput(op1, itemA);
    out2 = AddOutput(op2, itemB);
    AddOutput(op3, itemC);
    in2 = AddInput(op2, itemA);
    in3 = AddInput(op3, itemB);
    out1->CreatePeg(in2, 0, 30.0, nullptr, false);
    out2->CreatePeg(in3, 0, 10.0, nullptr, false);
    for (CZTBWork* op : {op1, op2, op3}) op->SetAssignmentDirection(kWorkAssignmentDirectionForward);
  }

  // An operation with one production task whose use instruction records
  // the production time.
  CZTBWork* MakeOperation(const wchar_t* code, int hours) {
    CZTBWork* op = MakeWork(code, kWorkTypeOperation, order);
    CZTBWork* task = MakeWork(L"P", kWorkTypeProductionTask, op);
    auto* use = new CZTBUseInstruction();
    use->SetObjectID(nextID++);
    task->AddUseInstruction(use);
    use->PutPropertyValue(kZTBUseInstruction_TotalUseTime, CZTValue::FromTimeSpan(hours * kH), 0);
    return op;
  }
  static CZTBUseInstruction* UseOf(CZTBWork* op) {
    std::vector<CZTBWork*> tasks;
    op->GetChildWorks(tasks);
    return tasks.front()->GetUseInstruction(0);
  }
  void SetLET(UTime t) { order->PutPropertyValue(kOrderProp_LET, CZTValue::FromTime(t), 0); }
  static bool HasCache(const CZTBWork* work) { return work->GetValueCount(kLeewayCache) > 0; }
  static void ClearCache(CZTBWork* work) { work->RemovePropertyValueAt(kLeewayCache, 1, false); }

  CZTValue Evaluate(const std::wstring& text, CZTObject* me, CZTObject* other = nullptr) {
    CZTExpression expression;
    CZTValue value;
    EXPECT_GE(expression.CompileText(text), 0) << std::string(text.begin(), text.end());
    const int32_t code = expression.EvaluateEx(me, other, nullptr, nullptr, value, nullptr, 0, false);
    if (code != 0) value.Reset();
    return value;
  }

  CZTBOrder* order = nullptr;
  CZTBItem* itemA = nullptr;
  CZTBItem* itemB = nullptr;
  CZTBItem* itemC = nullptr;
  CZTBWork* op1 = nullptr;
  CZTBWork* op2 = nullptr;
  CZTBWork* op3 = nullptr;
  CZTBOutputWorkInstruction* out1 = nullptr;
  CZTBOutputWorkInstruction* out2 = nullptr;
  CZTBInputWorkInstruction* in2 = nullptr;
  CZTBInputWorkInstruction* in3 = nullptr;
};

TEST_F(WorkMeasuresTest, ChainFollowsTheDirectionStillToBeScheduled) {
  CZTBWork* ops[] = {op1, op2, op3};
  const struct {
    const char* what;
    int which;
    int32_t direction;
    int32_t toGo;
    int32_t remainingHours;
  } cases[] = {
      {"forward first operation", 0, kWorkAssignmentDirectionForward, 2, 5},
      {"forward last operation", 2, kWorkAssignmentDirectionForward, 0, 0},
      {"forced forward middle", 1, kWorkAssignmentDirectionForceForward, 1, 3},
      {"backward first operation", 0, kWorkAssignmentDirectionBackward, 0, 0},
      {"unassigned last operation goes upstream", 2, kWorkAssignmentDirectionNone, 2, 3},
      {"forced backward middle", 1, kWorkAssignmentDirectionForceBackward, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CZTBWork* op = ops[c.which];
    op->SetAssignmentDirection(c.direction);
    const CZTValue toGo = Evaluate(L"GetNumProcessToGo(ME)", op);
    ASSERT_EQ(toGo.GetType(), kValueTypeInt4);
    EXPECT_EQ(toGo.GetInt4(), c.toGo);
    const CZTValue remaining = Evaluate(L"CalcRemainingProductionTime(ME)", op);
    ASSERT_EQ(remaining.GetType(), kValueTypeTimeSpan);
    EXPECT_EQ(remaining.GetInt4(), c.remainingHours * kH);
    op->SetAssignmentDirection(kWorkAssignmentDirectionForward);
  }
  // A task stands for its operation; its production time is its own.
  std::vector<CZTBWork*> tasks;
  op2->GetChildWorks(tasks);
  EXPECT_EQ(Evaluate(L"GetNumProcessToGo(ME)", tasks.front()).GetInt4(), 1);
  EXPECT_EQ(Evaluate(L"GetProductionTime(ME)", tasks.front()).GetInt4(), 2 * kH);
  EXPECT_EQ(Evaluate(L"GetProductionTime(ME)", op3).GetInt4(), 3 * kH);
}

TEST_F(WorkMeasuresTest, EachReachableOperationCountsOnceAndCyclesEnd) {
  // A second path Op1 -> Op2b -> Op3: Op3 is reached twice.
  CZTBWork* op2b = MakeOperation(L"Op2b", 7);
  op2b->SetAssignmentDirection(kWorkAssignmentDirectionForward);
  out1->CreatePeg(AddInput(op2b, itemA), 0, 5.0, nullptr, false);
  AddOutput(op2b, itemB)->CreatePeg(AddInput(op3, itemB), 0, 5.0, nullptr, false);
  EXPECT_EQ(Evaluate(L"GetNumProcessToGo(ME)", op1).GetInt4(), 3);
  EXPECT_EQ(Evaluate(L"CalcRemainingProductionTime(ME)", op1).GetInt4(), (2 + 7 + 3) * kH);

  // A peg back from the last operation to the first: the walk ends, the
  // first operation is reached again and counted.
  AddOutput(op3, itemA)->CreatePeg(AddInput(op1, itemA), 0, 1.0, nullptr, false);
  EXPECT_EQ(Evaluate(L"GetNumProcessToGo(ME)", op1).GetInt4(), 4);
  SetLET(kT0 + 20 * kH);
  op1->PutPropertyValue(kTotalUEST, CZTValue::FromTime(kT0), 0);
  const CZTValue leeway = Evaluate(L"CalcOrderLeeway(ME)", op1);
  ASSERT_EQ(leeway.GetType(), kValueTypeFloat8);
  // Shortest path Op1, Op2, Op3 = 6 hours of a 20-hour window.
  EXPECT_DOUBLE_EQ(leeway.GetFloat8(), 14.0 / 20.0);
}

TEST_F(WorkMeasuresTest, OrderLeewayRatio) {
  struct Case {
    int64_t window, path;
    double expected;
  };
  const Case cases[] = {
      {10 * kH, 4 * kH, 0.6},  {4 * kH, 10 * kH, -0.6}, {-2 * kH, 4 * kH, -1.5},
      {0, 4 * kH, -1.0},       {-2 * kH, 0, -DBL_MAX},  {3 * kH, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    EXPECT_DOUBLE_EQ(OrderLeewayRatio(c.window, c.path), c.expected);
  }
}

TEST_F(WorkMeasuresTest, OrderLeewayCachesTheRemainingPathTimes) {
  SetLET(kT0 + 10 * kH);
  op1->PutPropertyValue(kTotalUEST, CZTValue::FromTime(kT0), 0);
  CZTValue value = Evaluate(L"CalcOrderLeeway(ME)", op1);
  ASSERT_EQ(value.GetType(), kValueTypeFloat8);
  EXPECT_DOUBLE_EQ(value.GetFloat8(), (10.0 - 6.0) / 10.0);
  // Each work keeps the shortest remaining time from itself on.
  CZTValue cached;
  ASSERT_TRUE(op2->GetPropertyValue(kLeewayCache, cached, 1));
  EXPECT_EQ(cached.GetInt4(), 5 * kH);
  ASSERT_TRUE(op3->GetPropertyValue(kLeewayCache, cached, 1));
  EXPECT_EQ(cached.GetInt4(), 3 * kH);
  // A cached value stands in for the walk below it.
  op3->ModifyPropertyValue(kLeewayCache, CZTValue::FromTimeSpan(9 * kH), 1);
  ClearCache(op1);
  ClearCache(op2);
  value = Evaluate(L"CalcOrderLeeway(ME)", op1);
  EXPECT_DOUBLE_EQ(value.GetFloat8(), (10.0 - 12.0) / 12.0);
  EXPECT_TRUE(HasCache(op2));

  // An invalid LET falls back on the evaluated scheduling end; a zero
  // window gives -1 without walking.
  order->RemovePropertyValueAt(kOrderProp_LET, 1, false);
  for (CZTBWork* op : {op1, op2, op3}) ClearCache(op);
  const double window = project->GetSchedulingEndTime() - kT0;
  EXPECT_DOUBLE_EQ(Evaluate(L"CalcOrderLeeway(ME)", op1).GetFloat8(), (window - 6.0 * kH) / window);
  for (CZTBWork* op : {op1, op2, op3}) ClearCache(op);
  SetLET(kT0);
  EXPECT_DOUBLE_EQ(Evaluate(L"CalcOrderLeeway(ME)", op1).GetFloat8(), -1.0);
  EXPECT_FALSE(HasCache(op2));
  // A work without order fails.
  CZTBWork* loose = MakeWork(L"Loose", kWorkTypeOperation, project);
  EXPECT_TRUE(Evaluate(L"CalcOrderLeeway(ME)", loose).IsEmpty());
}

TEST_F(WorkMeasuresTest, RemainingTimeIsTheWindowLeftBetweenNeighbours) {
  SetLET(kT0 + 10 * kH);
  // Op1 ends at 6:00; Op2 (forward) can start after it and must end by the
  // LET.
  UseOf(op1)->SetSpans({kT0 + 4 * kH, kT0 + 6 * kH}, {});
  CZTValue value = Evaluate(L"CalcRemainingTime(ME)", op2);
  ASSERT_EQ(value.GetType(), kValueTypeTimeSpan);
  EXPECT_EQ(value.GetInt4(), 4 * kH);
  // Op1 ends after the order's LET: nothing is left.
  UseOf(op1)->SetSpans({kT0 + 4 * kH, kT0 + 12 * kH}, {});
  EXPECT_EQ(Evaluate(L"CalcRemainingTime(ME)", op2).GetInt4(), 0);
  // Backward: the successor's start bounds the window from above.
  op2->SetAssignmentDirection(kWorkAssignmentDirectionBackward);
  UseOf(op3)->SetSpans({kT0 + 8 * kH, kT0 + 9 * kH}, {});
  op2->PutPropertyValue(kTotalUEST, CZTValue::FromTime(kT0 + 2 * kH), 0);
  EXPECT_EQ(Evaluate(L"CalcRemainingTime(ME)", op2).GetInt4(), 6 * kH);
}

TEST_F(WorkMeasuresTest, PeggedRateBatchCounterSpecsAndCodes) {
  // Op1 makes 100; pegs of 30 and 20 link it to Op2's inputs.
  op1->SetOperationOutMainItemQty(100.0);
  out1->CreatePeg(AddInput(op2, itemA), 0, 20.0, nullptr, false);
  CZTValue rate = Evaluate(L"GetPeggedRate(ME, OTHER)", op1, op2);
  ASSERT_EQ(rate.GetType(), kValueTypeFloat8);
  EXPECT_DOUBLE_EQ(rate.GetFloat8(), 0.5);
  EXPECT_DOUBLE_EQ(Evaluate(L"GetPeggedRate(ME, OTHER)", op1, op3).GetFloat8(), 0.0);
  // No quantity to divide by, or no work: the empty value.
  EXPECT_TRUE(Evaluate(L"GetPeggedRate(ME, OTHER)", op2, op3).IsEmpty());
  EXPECT_TRUE(Evaluate(L"GetPeggedRate(ME, OTHER)", op1, nullptr).IsEmpty());

  // Start times: equal gives 0, different 1; orders and nulls have none.
  UseOf(op1)->SetSpans({kT0 + kH, kT0 + 2 * kH}, {});
  UseOf(op2)->SetSpans({kT0 + kH, kT0 + 3 * kH}, {});
  UseOf(op3)->SetSpans({kT0 + 5 * kH, kT0 + 6 * kH}, {});
  EXPECT_EQ(Evaluate(L"BatchCounter(ME, OTHER)", op1, op2).GetInt4(), 0);
  EXPECT_EQ(Evaluate(L"BatchCounter(ME, OTHER)", op1, op3).GetInt4(), 1);
  EXPECT_EQ(Evaluate(L"BatchCounter(ME, OTHER)", order, order).GetInt4(), 0);
  EXPECT_EQ(Evaluate(L"BatchCounter(ME, OTHER)", op1, order).GetInt4(), 1);

  // The order has no NumSpec1: the product item's counts.
  itemA->PutPropertyValue(kItem_NumSpec1, CZTValue(3.5), 0);
  CZTValue spec = Evaluate(L"GetApplicableNumSpec(1, ME)", op1);
  ASSERT_EQ(spec.GetType(), kValueTypeFloat8);
  EXPECT_DOUBLE_EQ(spec.GetFloat8(), 3.5);
  EXPECT_TRUE(Evaluate(L"GetApplicableNumSpec(1, ME)", op2).IsEmpty());
  EXPECT_TRUE(Evaluate(L"GetApplicableNumSpec(123456789, ME)", op1).IsEmpty());
  EXPECT_TRUE(Evaluate(L"GetApplicableSpec(2, ME)", op1).IsEmpty());

  // The resource of the first use instruction planned under the code.
  auto* master = new CZTBUseBomInstruction(L"Main");
  CZTObject::LinkChild(project, master);
  CZTBResource* machine = new CZTBResource(L"M");
  CZTObject::LinkChild(project, machine);
  UseOf(op2)->SetMasterUseInstruction(master, false);
  UseOf(op2)->SetResource(machine);
  CZTValue found = Evaluate(L"GetResourceByUseBomCode(ME, \"Main\")", op2);
  ASSERT_EQ(found.GetType(), kValueTypeObject);
  EXPECT_EQ(found.GetObject(), machine);
  EXPECT_NE(Evaluate(L"GetResourceByUseBomCode(ME, \"Other\")", op2).GetType(), kValueTypeObject);
  // No assignment runs: no dispatching evaluation.
  CZTValue evaluation = Evaluate(L"GetDispatchingEvalByUseBomCode(ME, \"Main\")", op2);
  ASSERT_EQ(evaluation.GetType(), kValueTypeObject);
  EXPECT_EQ(evaluation.GetObject(), nullptr);
}

// Candidate resources are counted over the master and its child masters,
// once per use instruction naming them, leaving out disabled resources and
// those a condition of the instruction turns down.
TEST_F(WorkMeasuresTest, CandidateResourcesOfTheMasterTree) {
  auto& pool = CZTStringPool::Instance();
  root->LookupOrCreateClassDef(kZTBMaster, pool.Intern(L"Bom"));
  root->LookupOrCreateClassDef(kZTBMasterUseInstruction, pool.Intern(L"UseBomInstruction"));
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"UseList", kZTBBom_UseInstruction, kValueTypeObject, true, false);
  root->RegisterPropertyDef(def, L"ResCondition", 2048, kValueTypeExpression, true, false);
  auto* master = new CZTBBom(L"Op");
  CZTObject::LinkChild(itemA, master);
  auto* child = new CZTBBom(L"Sel");
  CZTObject::LinkChild(master, child);
  CZTBResource* machines[3];
  for (CZTBResource*& machine : machines) {
    machine = new CZTBResource(L"M");
    CZTObject::LinkChild(project, machine);
  }
  machines[2]->PutPropertyValue(kZTBResource_Disabled, CZTValue(1), 0);
  auto* own = new CZTBUseBomInstruction();
  auto* nested = new CZTBUseBomInstruction();
  master->AddUseInstruction(own, 0, nullptr, false);
  child->AddUseInstruction(nested, 0, nullptr, false);
  for (CZTBResource* machine : machines) own->AddResource(machine, false, false);
  nested->AddResource(machines[0], false, false);  // counted again
  op1->SetMaster(master);
  EXPECT_EQ(Evaluate(L"GetNumCandidateResource(ME)", op1).GetInt4(), 3);

  // A resource condition below 1e-6 (or failing) drops every resource of the instruction.
  nested->PutPropertyValue(2048, CZTValue(kValueTypeExpression, new CZTExpression(L"0", 0, 0, 0)), 0);
  EXPECT_EQ(Evaluate(L"GetNumCandidateResource(ME)", op1).GetInt4(), 2);
  op1->SetMaster(nullptr);
}

// Every measure answers from an expression and through Invoke; bad
// arguments give the documented failure or empty value.
TEST_F(WorkMeasuresTest, MeasuresAnswerFromExpressionsAndInvoke) {
  struct Case {
    const wchar_t* text;
    CZTObject* me;
    uint32_t type;  // 0: the call fails
  };
  const Case cases[] = {
      {L"GetNumCandidateResource(ME)", order, kValueTypeInt4},
      {L"GetNumCandidateResource(ME)", op1, kValueTypeInt4},  // no master
      {L"GetNumCandidateResource(ME)", itemA, 0},
      {L"GetNumProcessToGo(ME)", itemA, 0},
      {L"CalcRemainingProductionTime(ME)", nullptr, 0},
      {L"CalcRemainingTime(ME)", op1, kValueTypeTimeSpan},
      {L"CalcRemainingTime(ME)", itemA, 0},
      {L"GetProductionTime(ME)", itemA, 0},
      {L"GetApplicableSpec(1, ME)", itemA, 0},
      {L"CalcDeliveryCost(ME)", op1, kValueTypeFloat8},
      {L"GetResourceByUseBomCode(ME, \"X\")", itemA, 0},
      {L"GetDispatchingEvalByUseBomCode(ME, \"X\")", itemA, 0},
      {L"CalcInventory(ME, #2027/01/01#)", op1, kValueTypeNotSpecified},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + wcslen(c.text)));
    const CZTValue value = Evaluate(c.text, c.me);
    if (c.type == 0) EXPECT_TRUE(value.IsEmpty());
    else EXPECT_EQ(value.GetType(), c.type);
  }
  // Delivery cost: DBL_MAX without a purchase use BOM instruction or
  // without its cost expression, else the expression's number.
  EXPECT_EQ(Evaluate(L"CalcDeliveryCost(ME)", op1).GetFloat8(), DBL_MAX);
  root->LookupOrCreateClassDef(kZTBPurchaseUseBomInstruction,
                               CZTStringPool::Instance().Intern(L"PurchaseUseBomInstruction"));
  auto* purchase = new CZTBPurchaseUseBomInstruction(L"Buy");
  purchase->SetClassDefByNumber(kZTBPurchaseUseBomInstruction);
  CZTObject::LinkChild(project, purchase);
  UseOf(op1)->SetMasterUseInstruction(purchase, false);
  EXPECT_EQ(Evaluate(L"CalcDeliveryCost(ME)", op1).GetFloat8(), DBL_MAX);
  auto* cost = new CZTExpression;
  ASSERT_GE(cost->CompileText(L"2.5*2"), 0);
  CZTValue costValue;
  costValue.SetExpression(cost);
  ASSERT_TRUE(purchase->PutPropertyValueMove(4024, costValue, 0));  // PurchaseUseBomInst_Cost
  EXPECT_DOUBLE_EQ(Evaluate(L"CalcDeliveryCost(ME)", op1).GetFloat8(), 5.0);

  // Invoke, without an interpreter.
  CZTValue out;
  CZTInCodeFunc_1<Func_GetNumProcessToGo, CZTBWork*> toGo;
  EXPECT_EQ(toGo.Invoke(out, op1), 0);
  EXPECT_EQ(out.GetInt4(), 2);
  EXPECT_EQ(toGo.Invoke(out, nullptr), -1);
  CZTInCodeFunc_2A<Func_GetPeggedRate, CZTBWork*, CZTBWork*, CZTObject*> rate;
  op1->SetOperationOutMainItemQty(60.0);
  EXPECT_EQ(rate.Invoke(out, op1, op2, nullptr), 0);
  EXPECT_DOUBLE_EQ(out.GetFloat8(), 0.5);
  CZTInCodeFunc_2<Func_CalcInventory, CZTBItem*, UTime> inventory;
  out.SetInt4(1);
  EXPECT_EQ(inventory.Invoke(out, nullptr, kT0), 0);
  EXPECT_TRUE(out.IsEmpty());
}

}  // namespace

// The catalogue rows of the work, item and resource functions, walked with
// objects of their classes: each answers from a formula without error.
TEST_F(WorkMeasuresTest, CatalogueRowsOfWorksItemsAndResourcesAnswer) {
  auto* resource = new CZTBResource(L"R");
  CZTObject::LinkChild(project, resource);
  resource->ResetDailyCalendar(kT0, kT0 + 48 * kH);
  const std::set<int32_t> resourceFirst = {33, 126, 127};
  const std::set<int32_t> resourceThird = {67, 81};
  const std::set<int32_t> ids = {25, 26, 27, 28, 29, 30, 31, 32, 33, 55, 56, 57,
                                 67, 70, 81, 95, 126, 127};
  itemA->PutPropertyValue(kItem_NumSpec1, CZTValue(3.5), 0);
  auto* spec = new CZTBSpec(L"S1");
  CZTObject::LinkChild(project, spec);
  order->PutPropertyValue(1207, CZTValue(spec), 0);  // Order_Spec1
  SetLET(kT0 + 10 * kH);
  int32_t count = 0;
  const InCodeCatalogueRow* rows = GetInCodeCatalogue(count);
  int32_t walked = 0;
  for (int32_t i = 0; i < count; ++i) {
    const InCodeCatalogueRow& row = rows[i];
    if (!ids.count(row.id)) continue;
    std::wstring text = std::wstring(row.name) + L"(";
    for (int32_t a = 0; a < row.arity; ++a) {
      if (a) text += L", ";
      switch (row.argTypes[a]) {
        case kValueTypeObject: {
          const bool wantsResource =
              (a == 0 && resourceFirst.count(row.id)) || (a == 2 && resourceThird.count(row.id));
          text += wantsResource ? L"OTHER" : L"ME";
          break;
        }
        case kValueTypeTime: text += std::to_wstring(kT0 + 10 * kH); break;
        case kValueTypeTimeSpan: text += L"3600"; break;
        case kValueTypeSymbol: text += L"\"Main\""; break;
        case kValueTypeFloat8: text += L"1.5"; break;
        default: text += L"1"; break;
      }
    }
    text += L")";
    SCOPED_TRACE(std::string(text.begin(), text.end()));
    CZTExpression expression;
    CZTValue value;
    ASSERT_GE(expression.CompileText(text), 0);
    EXPECT_EQ(expression.EvaluateEx(op1, resource, nullptr, nullptr, value, nullptr, 0, false), 0);
    ++walked;
  }
  EXPECT_EQ(walked, static_cast<int32_t>(ids.size()));
}
