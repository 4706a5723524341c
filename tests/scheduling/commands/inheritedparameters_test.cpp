// Parameters a step inherits from its scheduling parameters: the two
// lookups, their stop rule and defaults, the edit-rights filter of the
// working lists, the assign command's reading of its parameters, and the
// beeper step.
#include <memory>
#include <vector>

#include "tests/scheduling/commands/commandfixture.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "platform/userinterface.h"
#include "scheduling/commands/commandparameters.h"
#include "scheduling/commands/ztpcommand_assign.h"
#include "scheduling/commands/ztpcommand_simple.h"
#include "tests/core/objmodel/editrightsfixture.h"

namespace {

constexpr uint16_t kPlainSetting = 9001;      // Int4, no default
constexpr uint16_t kDefaultedSetting = 9002;  // Int4, default 7

// A sort expression value with the given number of keys.
CZTValue SortValue(size_t keys) {
  auto* list = new SortKeyList();
  list->Resize(keys);
  return CZTValue(kValueTypeSortExpression, list);
}

CZTExpression* CompiledExpression(const wchar_t* text) {
  auto* expression = new CZTExpression();
  EXPECT_EQ(expression->CompileText(text), 0);
  return expression;
}

// project > Outer (77) > Inner (77) > Step (76)
//         > Outer > Box (76) > Boxed (76)
//         > Table (76) > Lone (76)
class InheritedParametersTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"TestPlainSetting", kPlainSetting, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"TestDefaultedSetting", kDefaultedSetting, kValueTypeInt4, false,
                              false);
    ASSERT_NE(def, nullptr);
    ASSERT_TRUE(def->SetDefaultValue(CZTValue(7)));
    outer = Make(project, L"Outer", kZTPDefaultSchedulingParameter);
    inner = Make(outer, L"Inner", kZTPDefaultSchedulingParameter);
    step = Make(inner, L"Step", kZTPCommandObject);
    box = Make(outer, L"Box", kZTPCommandObject);
    boxed = Make(box, L"Boxed", kZTPCommandObject);
    table = Make(project, L"Table", kZTPCommandObject);
    lone = Make(table, L"Lone", kZTPCommandObject);
  }
  CZTPCommand* Make(CZTObject* parent, const wchar_t* code, int32_t classNumber) {
    auto* command = new CZTPCommand(code, classNumber);
    command->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(command);
    CZTObject::LinkChild(parent, command);
    return command;
  }
  static void Put(CZTObject* object, uint32_t id, int32_t value) {
    ASSERT_TRUE(object->PutPropertyValue(id, CZTValue(value), 0));
  }

  CZTPCommand *outer = nullptr, *inner = nullptr, *step = nullptr, *box = nullptr, *boxed = nullptr,
              *table = nullptr, *lone = nullptr;
};

TEST_F(InheritedParametersTest, PropertyLookupWalksTheParametersAndStopsAtOtherClasses) {
  Put(inner, kPlainSetting, 2);
  Put(outer, kPlainSetting, 3);
  Put(inner, kDefaultedSetting, 5);
  Put(lone, kPlainSetting, 9);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    IZTPCommand* start;
    uint16_t id;
    bool defaults;
    IZTPCommand* holder;
    int32_t value;
  } const cases[] = {
      {"own value", [&] { Put(step, kPlainSetting, 1); }, step, kPlainSetting, false, step, 1},
      {"innermost parameter", [&] { step->RemoveAllPropertyValues(kPlainSetting, false); }, step,
       kPlainSetting, false, inner, 2},
      {"outer parameter", [&] { inner->RemoveAllPropertyValues(kPlainSetting, false); }, step,
       kPlainSetting, true, outer, 3},
      {"stops at a container of another class", [] {}, boxed, kPlainSetting, false, nullptr, 0},
      {"a command of another class answers for itself", [] {}, lone, kPlainSetting, false, lone, 9},
      {"default answers before the parameters", [] {}, step, kDefaultedSetting, true, step, 7},
      {"no default: the parameter's value", [] {}, step, kDefaultedSetting, false, inner, 5},
      {"default also where the walk would stop", [] {}, boxed, kDefaultedSetting, true, boxed, 7},
      {"the running container goes before the owner",
       [&] { boxed->SetExecutionParent(outer); }, boxed, kPlainSetting, false, outer, 3},
  };
  for (const Case& c : cases) {
    c.arrange();
    CZTValue value(-1);
    IZTPCommand* holder = IZTPCommand::GetInheritedProperty(c.start, c.id, value, c.defaults);
    EXPECT_EQ(holder, c.holder) << c.name;
    if (c.holder) {
      EXPECT_EQ(value.GetType(), kValueTypeInt4) << c.name;
      EXPECT_EQ(value.GetInt4(), c.value) << c.name;
    }
  }
}

TEST_F(InheritedParametersTest, AnEmptySortExpressionDoesNotHideTheParameters) {
  CZTValue empty = SortValue(0);
  ASSERT_TRUE(step->PutPropertyValueMove(kCommand_WorkSortExpression, empty, 0));
  CZTValue two = SortValue(2);
  ASSERT_TRUE(outer->PutPropertyValueMove(kCommand_WorkSortExpression, two, 0));
  CZTValue value;
  EXPECT_EQ(IZTPCommand::GetInheritedProperty(step, kCommand_WorkSortExpression, value, false), outer);
  ASSERT_EQ(value.GetType(), kValueTypeSortExpression);
  EXPECT_EQ(static_cast<SortKeyList*>(value.GetRecord())->GetCount(), 2u);
}

TEST_F(InheritedParametersTest, ListLookupTakesTheFirstNonEmptyList) {
  CZTObject* orders[3];
  for (int i = 0; i < 3; ++i) {
    orders[i] = project->CreateChildOfClass(i == 0 ? L"O1" : i == 1 ? L"O2" : L"O3", 0, kZTOObject,
                                            true, true);
    ASSERT_TRUE(inner->PutPropertyValue(kCommand_OrderList, CZTValue(orders[i]), 0));
  }
  std::vector<CZTValue> values{CZTValue(1)};
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(step, kCommand_OrderList, values,
                                                kZTPDefaultSchedulingParameter, false, false),
            inner);
  ASSERT_EQ(values.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(values[static_cast<size_t>(i)].GetObject(), orders[i]);

  ASSERT_TRUE(step->PutPropertyValue(kCommand_OrderList, CZTValue(orders[1]), 0));
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(step, kCommand_OrderList, values,
                                                kZTPDefaultSchedulingParameter, false, false),
            step);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), orders[1]);

  // The stop class is the caller's: with 76 the walk passes Box but ends at
  // Outer, so nothing is found.
  ASSERT_TRUE(outer->PutPropertyValue(kCommand_OrderList, CZTValue(orders[0]), 0));
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(boxed, kCommand_OrderList, values,
                                                kZTPCommandObject, false, false),
            nullptr);
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(boxed, kCommand_OrderList, values,
                                                kZTPDefaultSchedulingParameter, false, false),
            nullptr);

  // A default stands in for a missing list at the first member without one.
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(step, kDefaultedSetting, values,
                                                kZTPDefaultSchedulingParameter, true, false),
            step);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetInt4(), 7);
  EXPECT_FALSE(inner->AreListsNarrowed());
}

TEST_F(InheritedParametersTest, AssignOrdersReadsItsParametersFromTheTree) {
  auto* assign = new CZTPCommand_AssignOrders(L"Assign", kZTPAssignOrders);
  CZTObject::LinkChild(inner, assign);
  CZTValue empty = SortValue(0);
  ASSERT_TRUE(assign->PutPropertyValueMove(kCommand_WorkSortExpression, empty, 0));
  CZTValue keys = SortValue(1);
  ASSERT_TRUE(outer->PutPropertyValueMove(kCommand_WorkSortExpression, keys, 0));
  CZTValue filter(kValueTypeExpression, CompiledExpression(L"1"));
  ASSERT_TRUE(inner->PutPropertyValueMove(kCommand_PeggingItemFilterExpr, filter, 0));

  EXPECT_TRUE(assign->ReadParameters(inner));
  CZTValue held;
  ASSERT_TRUE(outer->GetPropertyValue(kCommand_WorkSortExpression, held, 1));
  EXPECT_EQ(assign->GetWorkSortExpression(), held.GetRecord());
  EXPECT_EQ(assign->GetWorkSortExpressionHolder(), outer);
  ASSERT_TRUE(inner->GetPropertyValue(kCommand_PeggingItemFilterExpr, held, 1));
  EXPECT_EQ(assign->GetPeggingItemFilter(), held.GetRecord());
  EXPECT_EQ(assign->GetPeggingItemFilterHolder(), inner);
  EXPECT_EQ(assign->GetPeggingToKeepFilter(), nullptr);
  EXPECT_EQ(assign->GetPeggingToKeepFilterHolder(), nullptr);

  // A later run without the parameters forgets what the earlier one read.
  outer->RemoveAllPropertyValues(kCommand_WorkSortExpression, false);
  inner->RemoveAllPropertyValues(kCommand_PeggingItemFilterExpr, false);
  EXPECT_TRUE(assign->ReadParameters(inner));
  EXPECT_EQ(assign->GetWorkSortExpression(), nullptr);
  EXPECT_EQ(assign->GetWorkSortExpressionHolder(), nullptr);
  EXPECT_EQ(assign->GetPeggingItemFilter(), nullptr);
}

TEST_F(InheritedParametersTest, ReadingParametersDropsExpansionRatesOnce) {
  CZTObject* orderRoot = project->CreateChildOfClass(L"Orders", 0, kZTOObject, true, true);
  ASSERT_TRUE(orderRoot->PutPropertyValue(kTableID, CZTValue(119), 0));
  CZTObject* order = orderRoot->CreateChildOfClass(L"O", 0, kZTOObject, true, true);
  CZTObject* work = order->CreateChildOfClass(L"W", 0, kZTOObject, true, true);
  ASSERT_TRUE(work->PutPropertyValue(kZTBWork_ExpansionRate, CZTValue(2.0), 0));
  CZTPCommand_AssignOrders assign(L"Assign", kZTPAssignOrders);
  EXPECT_TRUE(assign.ReadParameters(nullptr));
  EXPECT_EQ(work->GetValueCount(kZTBWork_ExpansionRate), 0);
  CZTValue flag;
  ASSERT_TRUE(project->GetPropertyValue(kProject_ExpansionRateSpecifiedWorkExists, flag, 1));
  EXPECT_EQ(flag.GetInt4(), 0);

  // With the flag cleared, rates set afterwards stay.
  ASSERT_TRUE(work->PutPropertyValue(kZTBWork_ExpansionRate, CZTValue(2.0), 0));
  EXPECT_TRUE(assign.ReadParameters(nullptr));
  EXPECT_EQ(work->GetValueCount(kZTBWork_ExpansionRate), 1);
}

TEST_F(InheritedParametersTest, AssignmentPeriodComesFromTheParameterOrFailsWithAMessage) {
  auto setPeriod = [&](CZTObject* command, const wchar_t* startText, const wchar_t* endText) {
    for (uint32_t id : {kCommand_AssignmentStartTime, kCommand_AssignmentEndTime})
      command->RemoveAllPropertyValues(id, false);
    if (startText) {
      CZTValue value(kValueTypeExpression, CompiledExpression(startText));
      ASSERT_TRUE(command->PutPropertyValueMove(kCommand_AssignmentStartTime, value, 0));
    }
    if (endText) {
      CZTValue value(kValueTypeExpression, CompiledExpression(endText));
      ASSERT_TRUE(command->PutPropertyValueMove(kCommand_AssignmentEndTime, value, 0));
    }
  };
  UTime start = 0, end = 0;
  // Both bounds from the parameter.
  setPeriod(outer, L"Now()", L"Now()");
  EXPECT_TRUE(ReadAssignmentPeriod(step, nullptr, project, start, end));
  EXPECT_GT(start, 86400);
  EXPECT_EQ(start, end);
  EXPECT_TRUE(MessageIDs().empty());

  // A number is no time: the start is reported with the holder's code and
  // stays unset.
  setPeriod(outer, L"1", L"Now()");
  EXPECT_FALSE(ReadAssignmentPeriod(step, nullptr, project, start, end));
  EXPECT_EQ(start, 2147483647);
  EXPECT_GT(end, 86400);
  auto messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, 12705);
  EXPECT_NE(messages[0].second.find(L"<Outer>"), std::wstring::npos);

  // Through a writer, the end's failure goes below the writer's group.
  setPeriod(outer, L"Now()", L"1");
  CZTObject* group = project->CreateChildOfClass(L"Group", 0, kZTOObject, true, true);
  CZTMessageWriter writer;
  writer.owner = group;
  EXPECT_FALSE(ReadAssignmentPeriod(step, &writer, project, start, end));
  EXPECT_EQ(end, 2147483647);
  EXPECT_EQ(Messages().size(), 1u);
  ASSERT_EQ(group->GetChildCount(), 1);
  auto* message = dynamic_cast<CZTMessage*>(group->GetChildAt(1));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetMsgID(), 12706);
}

// A user interface that only records the sounds asked for.
class BeepRecordingUI : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override { return IDOK; }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}
  void MessageBeep(uint32_t type) override { beeps.push_back(type); }
  std::vector<uint32_t> beeps;
};

TEST_F(InheritedParametersTest, BeeperPlaysTheInformationSound) {
  auto ui = std::make_shared<BeepRecordingUI>();
  auto previous = zt::SetUserInterface(ui);
  CZTPCommand_Beeper beeper(L"Beep");
  EXPECT_EQ(beeper.Execute(outer), kCommandResult_Done);
  EXPECT_EQ(beeper.Execute(nullptr), kCommandResult_Done);
  zt::SetUserInterface(previous);
  EXPECT_EQ(ui->beeps, (std::vector<uint32_t>{MB_ICONINFORMATION, MB_ICONINFORMATION}));
}

// Edit rights in force: alice may edit one work of the list, not the other.
class InheritedListRightsTest : public EditRightsFixture {
 protected:
  void SetUp() override {
    EditRightsFixture::SetUp();
    root->LookupOrCreateClassDef(kZTPCommandObject, CZTStringPool::Instance().Intern(L"Command"));
    root->LookupOrCreateClassDef(kZTPDefaultSchedulingParameter,
                                 CZTStringPool::Instance().Intern(L"SchedulingParameter"));
    parameter = new CZTPCommand(L"Param", kZTPDefaultSchedulingParameter);
    CZTObject::LinkChild(project, parameter);
    step = new CZTPCommand(L"Step", kZTPCommandObject);
    CZTObject::LinkChild(parameter, step);
    mine = Make(kZTBWork, L"A");
    refused = Make(kZTBWork, L"B");
    CheckOutObject(mine, alice);
    Put(parameter, kCommand_OperationList, refused);
    Put(parameter, kCommand_OperationList, mine);
    ASSERT_EQ(parameter->GetValueCount(kCommand_OperationList), 2);
  }
  CZTPCommand* parameter = nullptr;
  CZTPCommand* step = nullptr;
  CZTObject* mine = nullptr;
  CZTObject* refused = nullptr;
};

TEST_F(InheritedListRightsTest, ListsLoseWhatTheUserMayNotEditUnlessRaw) {
  std::vector<CZTValue> values;
  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(step, kCommand_OperationList, values,
                                                kZTPDefaultSchedulingParameter, false, true),
            parameter);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_FALSE(parameter->AreListsNarrowed());

  EXPECT_EQ(IZTPCommand::GetInheritedObjectList(step, kCommand_OperationList, values,
                                                kZTPDefaultSchedulingParameter, false, false),
            parameter);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), mine);
  EXPECT_TRUE(parameter->AreListsNarrowed());
  EXPECT_FALSE(step->AreListsNarrowed());
}

TEST_F(InheritedListRightsTest, ARefusedFirstValueIsEmptiedButStillFound) {
  CZTValue value;
  EXPECT_EQ(IZTPCommand::GetInheritedProperty(step, kCommand_OperationList, value, false), parameter);
  EXPECT_EQ(value.GetType(), kValueTypeNotSpecified);
  EXPECT_TRUE(parameter->AreListsNarrowed());
}

}  // namespace
