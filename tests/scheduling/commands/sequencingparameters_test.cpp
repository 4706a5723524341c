// Sequencing parameters: which children are listed and in what order, and a
// run that closes its bracket and transaction whatever its steps throw.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "scheduling/commands/commandrun.h"
#include "scheduling/commands/sequencingparameters.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

class SequencingParametersTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    root->SetEditMode(kEditMode_Idle);
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Command_ParameterType", kCommand_ParameterType, kValueTypeEnum,
                              false, false);
    root->RegisterPropertyDef(def, L"Command_DisplayOrder", kCommand_DisplayOrder, kValueTypeFloat8,
                              false, false);
    root->RegisterPropertyDef(def, L"Object_SystemObject", kObject_SystemObjectFlag, kValueTypeBool,
                              false, false);
    scheduling = new CZTPCommand(L"Scheduling", kZTPCommandObject);
    CZTObject::LinkChild(project, scheduling);
  }
  // A parameter of the type ('S' 0, 'R' 1, -1 unset) and display order (<0: none).
  CZTPCommand* Parameter(const wchar_t* code, int32_t type, double order) {
    auto* parameter = new CZTPCommand(code, kZTPDefaultSchedulingParameter);
    parameter->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(parameter);
    CZTObject::LinkChild(scheduling, parameter);
    if (type >= 0) parameter->PutPropertyValue(kCommand_ParameterType, CZTValue(CZTEnum(type)), 0);
    if (order >= 0) parameter->PutPropertyValue(kCommand_DisplayOrder, CZTValue(order), 0);
    return parameter;
  }
  CZTPCommand* scheduling = nullptr;
};

TEST_F(SequencingParametersTest, ListsSequencingParametersByDisplayOrder) {
  CZTPCommand* two = Parameter(L"Two", 1, 2);
  CZTPCommand* none1 = Parameter(L"None1", 1, -1);
  CZTPCommand* one = Parameter(L"One", 1, 1);
  Parameter(L"Scheduling", 0, 0);
  Parameter(L"Unset", -1, 0);
  CZTPCommand* none2 = Parameter(L"None2", 1, -1);
  std::vector<IZTPCommand*> list{one};
  EXPECT_EQ(GetReassignParameters(scheduling, list, false), 4);
  EXPECT_EQ(list, (std::vector<IZTPCommand*>{two, none1, one, none2}));
  EXPECT_EQ(GetReassignParameters(scheduling, list, true), 4);
  EXPECT_EQ(list, (std::vector<IZTPCommand*>{one, two, none1, none2}));
  EXPECT_EQ(GetReassignParameters(nullptr, list, true), 0);
  EXPECT_TRUE(list.empty());
}

TEST_F(SequencingParametersTest, ChildCommandsPutTheUsersOwnBeforeBuiltInOnes) {
  CZTPCommand* builtIn = Parameter(L"BuiltIn", 0, 1);
  builtIn->PutPropertyValue(kObject_SystemObjectFlag, CZTValue(true), 0);
  CZTPCommand* later = Parameter(L"Later", 0, 5);
  auto* stranger = new CZTObject(L"NotACommand", kZTOObject);
  CZTObject::LinkChild(scheduling, stranger);
  CZTPCommand* own = Parameter(L"Own", 0, 1);
  std::vector<IZTPCommand*> list;
  EXPECT_EQ(GetChildCommands(scheduling, list, false), 4);
  EXPECT_EQ(list, (std::vector<IZTPCommand*>{builtIn, later, nullptr, own}));
  GetChildCommands(scheduling, list, true);
  EXPECT_EQ(list, (std::vector<IZTPCommand*>{own, builtIn, later, nullptr}));
}

TEST_F(SequencingParametersTest, OnlySequencingParametersRun) {
  for (int32_t type : {0, -1}) {
    CZTPCommand* parameter = Parameter(L"P", type, -1);
    TestStep* step = MakeStep(parameter, L"Step");
    EXPECT_EQ(ExecuteReassignParameter(parameter, nullptr), 0);
    EXPECT_EQ(step->runs, 0);
  }
  EXPECT_EQ(ExecuteReassignParameter(nullptr, nullptr), 0);
}

TEST_F(SequencingParametersTest, AFailingStepLeavesEarlierChangesAndClosesTheRun) {
  const std::function<int32_t()> failures[] = {
      [] () -> int32_t { throw CZTPCommandException(L"refused", 0); },
      [] () -> int32_t { throw std::runtime_error("broken"); },
  };
  for (const auto& failure : failures) {
    CZTPCommand* parameter = Parameter(L"同一品目まとめ", 1, -1);
    TestStep* first = MakeStep(parameter, L"First");
    first->body = [&] {
      project->PutPropertyValue(50301, CZTValue(1), 0);
      return 0;
    };
    TestStep* third = MakeStep(parameter, L"Third");
    third->body = failure;
    const size_t before = Messages().size();
    EXPECT_EQ(ExecuteReassignParameter(parameter, nullptr), 0);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(project->GetValueCount(50301), 1);  // the first step's change stays
    EXPECT_EQ(GetCommandRunDepth(), 0);
    EXPECT_EQ(GetActiveSequencingCommand(), nullptr);
    const auto messages = Messages();
    ASSERT_GT(messages.size(), before);
    EXPECT_EQ(messages[before], std::make_pair(kMsgCommandStart, std::wstring(L"[ 同一品目まとめ ]")));
    for (size_t i = before; i < messages.size(); ++i) EXPECT_NE(messages[i].first, kMsgCommandEnd);
    project->RemovePropertyValueAt(50301, -1, false);
  }
}

TEST_F(SequencingParametersTest, ASuccessfulRunReturnsTheResultAndTimesItself) {
  CZTPCommand* parameter = Parameter(L"Seq", 1, -1);
  IZTPCommand* seenActive = nullptr;
  TestStep* step = MakeStep(parameter, L"Step");
  step->body = [&] {
    seenActive = GetActiveSequencingCommand();
    return 0;
  };
  EXPECT_EQ(ExecuteReassignParameter(parameter, nullptr), 0);
  EXPECT_EQ(seenActive, parameter);
  EXPECT_EQ(GetActiveSequencingCommand(), nullptr);
  const std::vector<int32_t> ids = MessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), kMsgCommandEnd), ids.end());
}

}  // namespace
