// Solver properties: the registrations of every project, the test-type
// top-up, the variants made quietly for a saved setting, and the asking
// creation with its question, its refusal and its report.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/messages/ztmessage.h"
#include "platform/userinterface.h"
#include "tests/business/featuredefsfixture.h"

namespace {

class AnsweringUI : public zt::UserInterface {
 public:
  explicit AnsweringUI(int answer) : answer_(answer) {}
  int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t) override {
    questions.emplace_back(std::wstring(caption) + L":" + std::wstring(text));
    return answer_;
  }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}
  std::vector<std::wstring> questions;

 private:
  int answer_;
};

class SolverFeatureDefsTest : public FeatureDefsFixture {
 protected:
  void SetUp() override {
    FeatureDefsFixture::SetUp();
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
  }
  void TearDown() override {
    zt::SetUserInterface(nullptr);
    FeatureDefsFixture::TearDown();
  }
  std::shared_ptr<AnsweringUI> Answer(int answer) {
    auto ui = std::make_shared<AnsweringUI>(answer);
    zt::SetUserInterface(ui);
    return ui;
  }
  int32_t Setting(uint32_t id) const {
    CZTValue value;
    return project->GetPropertyValue(id, value, 1) ? value.GetInt4() : -1;
  }
  void SetSetting(uint32_t id, int32_t value) { project->PutPropertyValue(id, CZTValue(CZTEnum(value)), 0); }
  int MessageCount() { return project->GetMessageContainer() ? project->GetMessageContainer()->GetChildCount() : 0; }
  CZTClassDef* ProjectClass(int32_t number) const { return project->FindUserClassDef(number); }
};

TEST_F(SolverFeatureDefsTest, EveryProjectGetsTheCommandPropertiesAndIsMarkedInitialised) {
  RegisterPropertyDefs_Solver(project);
  RegisterPropertyDefs_MiniSolver(project);
  for (uint32_t id : {4398u, 4399u, 4425u, 4562u, 4400u, 4490u, 4583u}) {
    ASSERT_NE(Def(id), nullptr) << id;
    EXPECT_EQ(Enumerators(id), L"0,0;1,1;") << id;
  }
  struct Case {
    uint32_t id;
    int32_t classNumber;
    const wchar_t* enumerators;
  } cases[] = {
      {4374, 252, L"<none>"},
      {4319, 253, L"1,1;2,2;3,3;4,4;"},
      {4385, 262, L"0,0;1,1;"},
      {4423, 268, L"<none>"},  // the Furnace2 maintenance period belongs to Furnace3
      {4408, 270, L"<none>"},  // the SetupAndLET3 weights belong to CalendarOptimize1
      {4243, 250, L"0,0;1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;9,9;"},
      {4386, 250, L"0,No;1,Yes;2,Delayed;"},
      {4576, 252, L"0,0;1,1;"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Def(c.id), nullptr) << c.id;
    ASSERT_NE(ProjectClass(c.classNumber), nullptr) << c.classNumber;
    EXPECT_EQ(Def(c.id)->GetParent(), ProjectClass(c.classNumber)) << c.id;
    EXPECT_EQ(Enumerators(c.id), c.enumerators) << c.id;
  }
  for (int32_t bare : {260, 275, 261, 264, 267, 266, 282, 283, 286, 293, 278}) EXPECT_NE(ProjectClass(bare), nullptr) << bare;
  EXPECT_EQ(Setting(4388), 1);
  // No variant is switched on: none of their objects.
  EXPECT_EQ(Def(4347), nullptr);
  EXPECT_EQ(ProjectClass(274), nullptr);
}

TEST_F(SolverFeatureDefsTest, AnExistingTestTypeGainsOnlyTheNumbersItLacks) {
  RegisterPropertyDefs_Solver(project);
  CZTEnumDefinition* enumDef = Def(4243)->GetEnumDef();
  enumDef->Clear();
  enumDef->AddEnumerator(0, L"Zero");
  enumDef->AddEnumerator(1, L"One");
  enumDef->AddEnumerator(5, L"Five");
  RegisterPropertyDefs_Solver(project);
  EXPECT_EQ(Enumerators(4243), L"0,Zero;1,One;2,2;3,3;4,4;5,Five;6,6;7,7;8,8;9,9;");
}

TEST_F(SolverFeatureDefsTest, ASavedSettingGetsItsVariantBackWithoutAQuestion) {
  auto ui = Answer(IDNO);
  RegisterPropertyDefs_Solver(project);
  SetSetting(4490, 1);  // calendar optimising: the overtime shifts
  const int messages = MessageCount();
  RegisterPropertyDefs_Solver(project);
  ASSERT_NE(ProjectClass(274), nullptr);
  EXPECT_EQ(Children(274), (std::vector<std::wstring>{L"OvertimeShift_PeriodStart", L"OvertimeShift_PeriodEnd",
                                                       L"OvertimeShift_Disabled"}));
  EXPECT_EQ(Enumerators(4489), L"0,0;1,1;");
  EXPECT_TRUE(ui->questions.empty());
  EXPECT_EQ(MessageCount(), messages);
  EXPECT_EQ(Setting(4490), 1);
}

TEST_F(SolverFeatureDefsTest, AskingCreatesOnYesReportsOnceAndResetsOnNo) {
  RegisterPropertyDefs_Solver(project);  // makes the command class 268
  {
    auto ui = Answer(IDNO);
    SetSetting(4425, 1);
    CreateSolverObjects_FirstInputAfterStartup(project, true);
    ASSERT_EQ(ui->questions.size(), 1u);
    EXPECT_EQ(ui->questions[0].substr(0, 7), L"Solver:");
    EXPECT_EQ(Setting(4425), 0);
    EXPECT_EQ(Def(4424), nullptr);
  }
  auto ui = Answer(IDYES);
  SetSetting(4425, 1);
  const int messages = MessageCount();
  CreateSolverObjects_FirstInputAfterStartup(project, true);
  ASSERT_NE(Def(4424), nullptr);
  EXPECT_EQ(Def(4424)->GetParent(), ProjectClass(17));
  EXPECT_EQ(Enumerators(4424), L"0,0;1,1;");
  EXPECT_EQ(Setting(4425), 1);
  EXPECT_EQ(MessageCount(), messages + 1);

  // Everything exists: asked again, nothing made, nothing reported.
  CreateSolverObjects_FirstInputAfterStartup(project, true);
  EXPECT_EQ(std::count_if(ui->questions.begin(), ui->questions.end(),
                          [](const std::wstring& q) { return q.rfind(L"Solver:", 0) == 0; }),
            2);
  EXPECT_EQ(MessageCount(), messages + 1);
}

TEST_F(SolverFeatureDefsTest, ASharedDefinitionBelongsToTheFirstVariantThatMakesIt) {
  CreateSolverObjects_Dieset(project, false);
  CZTPropertyDef* sequence = Def(4395);
  ASSERT_NE(sequence, nullptr);
  EXPECT_EQ(Def(4580)->GetInversePropertyID(), 4597);
  EXPECT_EQ(Def(4580)->GetCodePropertyID(), 4598);
  EXPECT_EQ(Def(4598)->GetObjectPointerPropertyID(), 4580);
  CreateSolverObjects_EachResourceUEST(project, false);
  EXPECT_EQ(Def(4395), sequence);
  EXPECT_EQ(Def(4402)->GetInversePropertyID(), 4403);
  EXPECT_EQ(Def(4403)->GetParent(), ProjectClass(14));
  EXPECT_EQ(Children(265).size(), 6u);
}

}  // namespace
