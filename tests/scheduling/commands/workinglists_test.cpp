// The steps that fill and narrow a scheduling parameter's working lists:
// gathering orders and operations, taking the active view's selection, and
// the order and operation filters with their summary messages.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/rights/editrights.h"
#include "platform/userinterface.h"
#include "scheduling/commands/stepfeedback.h"
#include "scheduling/commands/viewselection.h"
#include "scheduling/commands/ztpcommand_lists.h"
#include "tests/core/objmodel/editrightsfixture.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

constexpr uint32_t kOrderNumber = 50101;  // an Int4 the filter expressions read (N)

// A selection whose answers the test sets.
class FakeSelection : public IZTPViewSelection {
 public:
  ZTPSelectionViewKind GetActiveViewKind() override { return kind; }
  void GetSelectedWorks(std::vector<CZTObject*>& out) override {
    out.insert(out.end(), works.begin(), works.end());
  }
  void GetSelectedObjectsOfClass(int32_t classID, std::vector<CZTObject*>& out) override {
    for (CZTObject* object : objects)
      if (object->GetClassNumber() == classID) out.push_back(object);
  }
  void GetSelectedOrders(std::vector<CZTObject*>& out) override {
    out.insert(out.end(), orders.begin(), orders.end());
  }
  void AddOperationsOfSelectedInstructions(std::vector<CZTObject*>& out) override {
    out.insert(out.end(), instructionOperations.begin(), instructionOperations.end());
  }
  void GetSelectedObjects(std::vector<CZTObject*>& out) override {
    out.insert(out.end(), objects.begin(), objects.end());
  }
  ZTPSelectionViewKind kind = ZTPSelectionViewKind::kNone;
  std::vector<CZTObject*> works, objects, orders, instructionOperations;
};

class WorkingListsTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    for (const auto& [number, code] : std::vector<std::pair<int32_t, const wchar_t*>>{
             {kZTBWork, L"Work"}, {kZTBOrder, L"Order"}, {kZTBItem, L"Item"},
             {kZTBUseInstruction, L"UseInstruction"}})
      root->LookupOrCreateClassDef(number, pool.Intern(code));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"N", kOrderNumber, kValueTypeInt4, false, false);
    root->SetEditMode(kEditMode_Idle);
    orderTable = Table(L"Orders", 119, kZTBOrder);
    groupTable = Table(L"OperationGroups", 156, kZTBWork);
    parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
    parameter->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(parameter);
    CZTObject::LinkChild(project, parameter);
  }
  void TearDown() override {
    SetViewSelection(nullptr);
    CommandFixture::TearDown();
  }

  CZTObject* Table(const wchar_t* code, int32_t tableID, int32_t classNumber) {
    auto* table = new CZTObject(code, classNumber);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  CZTBOrder* Order(const wchar_t* code, int32_t type, CZTObject* item = nullptr) {
    auto* order = new CZTBOrder(code);
    order->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(order);
    CZTObject::LinkChild(orderTable, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(type)), 0);
    if (item) order->PutPropertyValue(kOrderProp_Item, CZTValue(item), 0);
    return order;
  }
  CZTBWork* Work(const wchar_t* code, int32_t type, CZTObject* parent) {
    auto* work = new CZTBWork(code);
    work->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(work);
    work->SetWorkType(type);
    if (parent) CZTObject::LinkChild(parent, work);
    return work;
  }
  // An item with a low-level code, or without one for INT_MAX.
  CZTBItem* Item(const wchar_t* code, int32_t lowLevelCode) {
    auto* item = new CZTBItem(code);
    CZTObject::LinkChild(project, item);
    if (lowLevelCode != INT_MAX) item->PutPropertyValue(kZTBItem_LowLevelCode, CZTValue(lowLevelCode), 0);
    return item;
  }
  template <class T>
  T* Step(const wchar_t* code) {
    auto* step = new T(code);
    step->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(step);
    CZTObject::LinkChild(parameter, step);
    return step;
  }
  std::vector<CZTObject*> List(uint32_t propertyID) const {
    std::vector<CZTObject*> out;
    for (int32_t i = 1; i <= parameter->GetValueCount(propertyID); ++i) {
      CZTValue value;
      parameter->GetPropertyValue(propertyID, value, i);
      out.push_back(value.GetObject());
    }
    return out;
  }
  void SetList(uint32_t propertyID, const std::vector<CZTObject*>& objects) {
    parameter->RemovePropertyValueAt(propertyID, -1, false);
    for (CZTObject* object : objects) parameter->PutPropertyValue(propertyID, CZTValue(object), 0);
  }
  void SetExpression(CZTObject* holder, uint32_t propertyID, const wchar_t* text) {
    auto* expression = new CZTExpression();
    if (*text) {
      EXPECT_EQ(expression->CompileText(text), 0) << text;
    }
    holder->PutPropertyValue(propertyID, CZTValue(kValueTypeExpression, expression), 0);
  }
  std::wstring Name(const CZTObject* command) const {
    InternedString name = GetObjectDisplayText(command, 2);
    return name ? name : L"";
  }

  CZTObject* orderTable = nullptr;
  CZTObject* groupTable = nullptr;
  CZTPCommand* parameter = nullptr;
};

TEST_F(WorkingListsTest, PrepareContextKeepsValidOrdersAndHarmlessInvalidOnes) {
  CZTBOrder* valid = Order(L"Valid", 1);
  CZTBOrder* noReason = Order(L"NoReason", 1);
  noReason->SetInvalidFlag(true);
  CZTBOrder* harmless = Order(L"Harmless", 1);
  harmless->SetInvalidFlag(true);
  for (int32_t id : {12571, 13641}) harmless->PutPropertyValue(kZTBReasonToBeInvalidated, CZTValue(id), 0);
  CZTBOrder* harmful = Order(L"Harmful", 1);
  harmful->SetInvalidFlag(true);
  for (int32_t id : {12571, 12000}) harmful->PutPropertyValue(kZTBReasonToBeInvalidated, CZTValue(id), 0);
  CZTBWork* op = Work(L"Op", kWorkTypeOperation, valid);
  SetList(kCommand_OperationList, {op});
  parameter->SetListsNarrowed(true);

  auto* step = Step<CZTPCommand_PrepareContextForAssignment>(L"Prepare");
  EXPECT_EQ(step->Execute(nullptr), 0);  // without a caller nothing changes
  EXPECT_EQ(List(kCommand_OperationList).size(), 1u);
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OrderList), (std::vector<CZTObject*>{valid, noReason, harmless}));
  EXPECT_TRUE(List(kCommand_OperationList).empty());
  EXPECT_FALSE(parameter->AreListsNarrowed());
}

TEST_F(WorkingListsTest, PrepareContextWithoutOrdersLeavesBothListsEmpty) {
  auto* step = Step<CZTPCommand_PrepareContextForAssignment>(L"Prepare");
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_TRUE(List(kCommand_OrderList).empty());
  EXPECT_TRUE(List(kCommand_OperationList).empty());
  EXPECT_FALSE(parameter->AreListsNarrowed());
}

TEST_F(WorkingListsTest, UploadOperationTakesEligibleOrdersThenEveryGroup) {
  CZTBOrder* manufacturing = Order(L"M", 1);
  CZTBWork* a = Work(L"A", kWorkTypeOperation, manufacturing);
  CZTBWork* split = Work(L"S", kWorkTypeSplitOperationRoot, manufacturing);
  CZTBWork* piece1 = Work(L"S1", kWorkTypeOperation, split);
  CZTBWork* piece2 = Work(L"S2", kWorkTypeOperation, split);
  CZTBOrder* invalid = Order(L"Invalid", 1);
  invalid->SetInvalidFlag(true);
  Work(L"I", kWorkTypeOperation, invalid);
  for (int32_t type : {5, 7, 9}) Work(L"Skipped", kWorkTypeOperation, Order(L"X", type));
  CZTBWork* inventory = Work(L"Inv", kWorkTypeOperation, Order(L"Inventory", 8));
  CZTBWork* group = Work(L"G", kWorkTypeOperationGroup, groupTable);
  SetList(kCommand_OrderList, {manufacturing});
  parameter->SetListsNarrowed(true);

  EXPECT_EQ(Step<CZTPCommand_UploadOperation>(L"Upload")->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OperationList), (std::vector<CZTObject*>{a, piece1, piece2, inventory, group}));
  EXPECT_EQ(List(kCommand_OrderList), (std::vector<CZTObject*>{manufacturing}));  // untouched
  EXPECT_FALSE(parameter->AreListsNarrowed());
}

TEST_F(WorkingListsTest, SelectionStepsWithoutAnActiveViewLeaveTheListsAlone) {
  CZTBOrder* order = Order(L"O", 1);
  CZTBWork* op = Work(L"A", kWorkTypeOperation, order);
  SetList(kCommand_OrderList, {order});
  SetList(kCommand_OperationList, {op});
  FakeSelection selection;  // installed, but no active view
  for (IZTPViewSelection* installed : {static_cast<IZTPViewSelection*>(nullptr),
                                       static_cast<IZTPViewSelection*>(&selection)}) {
    SetViewSelection(installed);
    EXPECT_EQ(Step<CZTPCommand_UploadSelectedOperation>(L"SelOps")->Execute(parameter), 0);
    EXPECT_EQ(Step<CZTPCommand_UploadSelectedOrder>(L"SelOrders")->Execute(parameter), 0);
    EXPECT_EQ(List(kCommand_OrderList), (std::vector<CZTObject*>{order}));
    EXPECT_EQ(List(kCommand_OperationList), (std::vector<CZTObject*>{op}));
    EXPECT_FALSE(parameter->AreListsNarrowed());
  }
}

TEST_F(WorkingListsTest, SelectedOperationsComeFromTheViewKind) {
  CZTBOrder* order = Order(L"O", 1);
  CZTBWork* a = Work(L"A", kWorkTypeOperation, order);
  CZTBWork* b = Work(L"B", kWorkTypeOperation, order);
  CZTBWork* split = Work(L"S", kWorkTypeSplitOperationRoot, order);
  CZTBWork* piece = Work(L"S1", kWorkTypeOperation, split);
  CZTBWork* task = Work(L"T", kWorkTypeProductionTask, a);
  CZTBOrder* other = Order(L"P", 1);
  CZTBWork* c = Work(L"C", kWorkTypeOperation, other);
  FakeSelection selection;
  SetViewSelection(&selection);
  auto* step = Step<CZTPCommand_UploadSelectedOperation>(L"SelOps");
  auto sorted = [](std::vector<CZTObject*> v) {
    std::sort(v.begin(), v.end());
    return v;
  };

  // Time chart: the selected works and the operations of selected orders,
  // once each.
  selection.kind = ZTPSelectionViewKind::kTimeChart;
  selection.works = {c, a};
  selection.objects = {order};
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OperationList), sorted({a, b, piece, c}));
  EXPECT_TRUE(parameter->AreListsNarrowed());

  // Table view: a split root gives its pieces, tasks are ignored, a use
  // instruction gives its operation.
  auto* use = new CZTBUseInstruction();
  use->SetObjectID(project->NewObjectID());
  c->AddUseInstruction(use);
  selection.kind = ZTPSelectionViewKind::kTableView;
  selection.works.clear();
  selection.objects = {split, task, use};
  parameter->SetListsNarrowed(false);
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OperationList), sorted({piece, c}));
  EXPECT_TRUE(parameter->AreListsNarrowed());

  // Nothing selected: the list empties and the flag is set.
  selection.objects.clear();
  parameter->SetListsNarrowed(false);
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_TRUE(List(kCommand_OperationList).empty());
  EXPECT_TRUE(parameter->AreListsNarrowed());
}

TEST_F(WorkingListsTest, SelectedOrdersAreListedOnce) {
  CZTBOrder* order = Order(L"O", 1);
  CZTBWork* a = Work(L"A", kWorkTypeOperation, order);
  CZTBWork* b = Work(L"B", kWorkTypeOperation, order);
  CZTBWork* loose = Work(L"Loose", kWorkTypeOperation, groupTable);
  CZTBWork* op = Work(L"Op", kWorkTypeOperation, Order(L"Other", 1));
  FakeSelection selection;
  SetViewSelection(&selection);
  selection.kind = ZTPSelectionViewKind::kDispatchingView;
  selection.works = {a, loose};
  selection.instructionOperations = {b};
  SetList(kCommand_OperationList, {op});
  EXPECT_EQ(Step<CZTPCommand_UploadSelectedOrder>(L"SelOrders")->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OrderList), (std::vector<CZTObject*>{order}));
  EXPECT_EQ(List(kCommand_OperationList), (std::vector<CZTObject*>{op}));
  EXPECT_TRUE(parameter->AreListsNarrowed());
}

// Ten orders with items of low-level codes 0..4 and one without a code;
// orders 0-3 have one operation each, plus one operation without an order.
class FilterTest : public WorkingListsTest {
 protected:
  void SetUp() override {
    WorkingListsTest::SetUp();
    const int32_t codes[] = {0, 1, 2, 3, 4, INT_MAX, 2, 3, 1, 0};
    for (int32_t i = 0; i < 10; ++i) {
      CZTBItem* item = Item((L"I" + std::to_wstring(i)).c_str(), codes[i]);
      CZTBOrder* order = Order((L"O" + std::to_wstring(i)).c_str(), 1, item);
      order->PutPropertyValue(kOrderNumber, CZTValue(i), 0);
      orders.push_back(order);
      if (i < 4) {
        operations.push_back(Work((L"Op" + std::to_wstring(i)).c_str(), kWorkTypeOperation, order));
        operations.back()->PutPropertyValue(kOrderNumber, CZTValue(i), 0);
      }
    }
    orphan = Work(L"Orphan", kWorkTypeOperation, groupTable);
    operations.push_back(orphan);
    SetList(kCommand_OrderList, orders);
    SetList(kCommand_OperationList, operations);
  }
  std::vector<CZTObject*> Orders(std::initializer_list<int> indexes) {
    std::vector<CZTObject*> out;
    for (int i : indexes) out.push_back(orders[static_cast<size_t>(i)]);
    return out;
  }
  std::vector<CZTObject*> SortedOperations(std::initializer_list<int> indexes) {
    std::vector<CZTObject*> out;
    for (int i : indexes) out.push_back(operations[static_cast<size_t>(i)]);
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<CZTObject*> orders, operations;
  CZTBWork* orphan = nullptr;
};

TEST_F(FilterTest, OrderFilterRangeCases) {
  struct Case {
    int32_t min, max;  // INT_MIN: not set
    std::vector<int> kept;
  };
  const Case cases[] = {
      {2, 3, {2, 3, 6, 7}},              // no code counts as 2147483647: dropped
      {2, INT_MIN, {2, 3, 4, 5, 6, 7}},  // no upper bound: kept
      {2, -1, {2, 3, 4, 5, 6, 7}},       // a negative max is no upper bound
      {INT_MAX, 0, {0, 9}},              // min 2147483647 counts as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    SetList(kCommand_OrderList, orders);
    auto* step = Step<CZTPCommand_FilterOrder>(L"Filter");
    step->PutPropertyValue(kCommand_LowLevelCodeMin, CZTValue(c.min), 0);
    if (c.max != INT_MIN) step->PutPropertyValue(kCommand_LowLevelCodeMax, CZTValue(c.max), 0);
    EXPECT_EQ(step->Execute(parameter), 0);
    std::vector<CZTObject*> expected;
    for (int i : c.kept) expected.push_back(orders[static_cast<size_t>(i)]);
    EXPECT_EQ(List(kCommand_OrderList), expected);
  }
}

TEST_F(FilterTest, OrderFilterNarrowsOperationsAndSummarisesBoth) {
  // The expression sits on the parameter; the step inherits it.
  SetExpression(parameter, kCommand_WorkFilterExpression, L"ME.N >= 2");
  parameter->PutPropertyValue(kCommand_LowLevelCodeMax, CZTValue(3), 0);
  auto* step = Step<CZTPCommand_FilterOrder>(L"Filter");
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OrderList), Orders({2, 3, 6, 7, 8, 9}));
  std::vector<CZTObject*> ops = List(kCommand_OperationList);
  std::sort(ops.begin(), ops.end());
  EXPECT_EQ(ops, SortedOperations({2, 3}));
  EXPECT_TRUE(parameter->AreListsNarrowed());
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().first, kMsgFilterOrders);
  EXPECT_EQ(Messages().back().second, Name(step) + L" : 10 -> 6 (operation 5 -> 2)");
}

TEST_F(FilterTest, OrderFilterWithAnEmptyExpressionRewritesTheListsUnchanged) {
  auto* step = Step<CZTPCommand_FilterOrder>(L"Filter");
  SetExpression(step, kCommand_WorkFilterExpression, L"");
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OrderList), orders);
  std::vector<CZTObject*> ops = List(kCommand_OperationList);
  std::sort(ops.begin(), ops.end());
  EXPECT_EQ(ops, SortedOperations({0, 1, 2, 3}));  // the operation without an order is gone
  EXPECT_TRUE(parameter->AreListsNarrowed());
  EXPECT_EQ(Messages().back().second, Name(step) + L" : 10 -> 10 (operation 5 -> 4)");
}

TEST_F(FilterTest, OrderFilterWithoutParametersDoesNothing) {
  const size_t before = Messages().size();
  EXPECT_EQ(Step<CZTPCommand_FilterOrder>(L"Filter")->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OrderList), orders);
  EXPECT_EQ(List(kCommand_OperationList), operations);
  EXPECT_FALSE(parameter->AreListsNarrowed());
  EXPECT_EQ(Messages().size(), before);
}

TEST_F(FilterTest, OperationFilterCases) {
  auto* step = Step<CZTPCommand_FilterOperation>(L"OpFilter");
  // No parameter: rewritten unchanged, flag untouched, counts reported.
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OperationList), operations);
  EXPECT_FALSE(parameter->AreListsNarrowed());
  EXPECT_EQ(Messages().back(), std::make_pair(kMsgFilterOperations, Name(step) + L" : 5 -> 5"));

  // Range and expression: the orphan has no order and fails the range.
  step->PutPropertyValue(kCommand_LowLevelCodeMin, CZTValue(1), 0);
  SetExpression(step, kCommand_OperFilterExpression, L"ME.N < 3");
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_EQ(List(kCommand_OperationList), (std::vector<CZTObject*>{operations[1], operations[2]}));
  EXPECT_TRUE(parameter->AreListsNarrowed());
  EXPECT_EQ(Messages().back().second, Name(step) + L" : 5 -> 2");

  // An empty list: nothing written, 0 -> 0.
  SetList(kCommand_OperationList, {});
  EXPECT_EQ(step->Execute(parameter), 0);
  EXPECT_TRUE(List(kCommand_OperationList).empty());
  EXPECT_EQ(Messages().back().second, Name(step) + L" : 0 -> 0");
}

// Records the progress reports and status texts a step shows.
class RecordingInterface : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return 1; }
  void BeginProgress(std::wstring_view text, int32_t total) override {
    progress.emplace_back(text, total);
  }
  void StepProgress(int32_t done) override { lastStep = done; }
  void EndProgress() override { ++ended; }
  void SetStatusText(std::wstring_view text) override { statusTexts.emplace_back(text); }
  void WriteMessageWindow(std::wstring_view) override {}
  std::vector<std::pair<std::wstring, int32_t>> progress;
  std::vector<std::wstring> statusTexts;
  int32_t lastStep = 0;
  int32_t ended = 0;
};

TEST_F(FilterTest, ProgressIsShownAboveOneHundredThousandOperations) {
  auto ui = std::make_shared<RecordingInterface>();
  auto previous = zt::SetUserInterface(ui);
  auto* step = Step<CZTPCommand_FilterOperation>(L"OpFilter");
  step->PutPropertyValue(kCommand_LowLevelCodeMin, CZTValue(1), 0);
  for (int32_t count : {100000, 100001}) {
    SCOPED_TRACE(count);
    // Duplicates are allowed in the list: one operation many times.
    SetList(kCommand_OperationList, std::vector<CZTObject*>(static_cast<size_t>(count), operations[1]));
    ui->progress.clear();
    ui->statusTexts.clear();
    ui->ended = 0;
    EXPECT_EQ(step->Execute(parameter), 0);
    EXPECT_EQ(parameter->GetValueCount(kCommand_OperationList), count);
    if (count == 100000) {
      EXPECT_TRUE(ui->progress.empty());
    } else {
      ASSERT_EQ(ui->progress.size(), 1u);
      EXPECT_EQ(ui->progress[0], std::make_pair(Name(step) + L" ( LLC Min=1 )", count));
      EXPECT_EQ(ui->lastStep, count);
      EXPECT_EQ(ui->ended, 1);
    }
    // The step's status text is shown and taken off again.
    ASSERT_GE(ui->statusTexts.size(), 2u);
    EXPECT_EQ(ui->statusTexts.front(), L"Executing FilterOperation Command");
    EXPECT_EQ(ui->statusTexts.back(), L"");
  }
  zt::SetUserInterface(previous);
}

// Edit rights in force: in a time chart only what alice may change is taken.
class SelectionRightsTest : public EditRightsFixture {
 protected:
  void TearDown() override {
    SetViewSelection(nullptr);
    EditRightsFixture::TearDown();
  }
};

TEST_F(SelectionRightsTest, TimeChartLeavesOutWhatTheUserMayNotChange) {
  root->LookupOrCreateClassDef(kZTPDefaultSchedulingParameter,
                               CZTStringPool::Instance().Intern(L"SchedulingParameter"));
  auto* parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
  CZTObject::LinkChild(project, parameter);
  auto* step = new CZTPCommand_UploadSelectedOperation(L"SelOps");
  CZTObject::LinkChild(parameter, step);
  auto* mine = new CZTBWork(L"Mine");
  CZTObject::LinkChild(project, mine);
  auto* refused = new CZTBWork(L"Refused");
  CZTObject::LinkChild(project, refused);
  auto* order = new CZTBOrder(L"O");
  CZTObject::LinkChild(project, order);
  auto* op = new CZTBWork(L"Op");
  CZTObject::LinkChild(order, op);
  auto* refusedOrder = new CZTBOrder(L"R");
  CZTObject::LinkChild(project, refusedOrder);
  auto* hidden = new CZTBWork(L"Hidden");
  CZTObject::LinkChild(refusedOrder, hidden);
  CheckOutObject(mine, alice);
  CheckOutObject(order, alice);
  ASSERT_TRUE(CanEditObject(mine));
  ASSERT_FALSE(CanEditObject(refused));
  ASSERT_FALSE(CanEditObject(refusedOrder));

  FakeSelection selection;
  selection.kind = ZTPSelectionViewKind::kTimeChart;
  selection.works = {refused, mine};
  selection.objects = {order, refusedOrder};
  SetViewSelection(&selection);
  EXPECT_EQ(step->Execute(parameter), 0);
  std::vector<CZTObject*> expected{mine, op};
  std::sort(expected.begin(), expected.end());
  std::vector<CZTObject*> listed;
  for (int32_t i = 1; i <= parameter->GetValueCount(kCommand_OperationList); ++i) {
    CZTValue value;
    parameter->GetPropertyValue(kCommand_OperationList, value, i);
    listed.push_back(value.GetObject());
  }
  EXPECT_EQ(listed, expected);
  EXPECT_TRUE(parameter->AreListsNarrowed());
}

TEST(StepFeedback, GroupedNumbers) {
  const std::pair<int64_t, const wchar_t*> cases[] = {
      {0, L"0"}, {999, L"999"}, {1000, L"1,000"}, {1234567, L"1,234,567"},
      {-1234, L"-1,234"}, {INT64_MIN, L"-9,223,372,036,854,775,808"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatGroupedNumber(value), text) << value;
}

}  // namespace
