#include <gtest/gtest.h>

#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/time/elapsedtime.h"
#include "tests/core/objmodel/messagefixture.h"

namespace {

constexpr int32_t kErrorID = 12288;
constexpr int32_t kWarningID = 13312;

class MessageGroups : public MessageFixture {
 protected:
  CZTMessage* Last(CZTObject* parent) {
    return dynamic_cast<CZTMessage*>(parent->GetChildAt(parent->GetChildCount()));
  }
  void Fill(int errors, int warnings, int assignments) {
    for (int i = 0; i < errors; ++i)
      project->AddMessage(kErrorID, CZTStringPool::Instance().Intern(L"e"), nullptr, nullptr, nullptr,
                          false);
    for (int i = 0; i < warnings; ++i)
      project->AddMessage(kWarningID, CZTStringPool::Instance().Intern(L"w"), nullptr, nullptr,
                          nullptr, false);
    for (int i = 0; i < assignments; ++i) project->CountGroupAssignment();
  }
  void SetUp() override {
    MessageFixture::SetUp();
    project->SetLimitOfNumSameMessages(100);
  }
};

TEST_F(MessageGroups, AClosingGroupSummarisesItsCounts) {
  const std::wstring time = L"   " + FormatElapsedDuration(1.5);
  struct Case {
    int32_t openID;
    int errors, warnings, assignments;
    int32_t closedID;
    std::wstring text;
  } cases[] = {
      {kMsg_CommandGroup, 2, 1, 5, 12697,
       L"Cmd : エラー数 = 2   警告数 = 1   割付け回数 = 5" + time},
      {kMsg_CommandGroup, 1, 0, 0, 12697, L"Cmd : エラー数 = 1" + time},
      {kMsg_CommandGroup, 0, 0, 5, kMsg_CommandGroup, L"Cmd   割付け回数 = 5" + time},
      {kMsg_CommandGroup, 0, 2, 3, 13648, L"Cmd   警告数 = 2   割付け回数 = 3" + time},
      {kMsg_CommandGroup, 0, 0, 0, kMsg_CommandGroup, L"Cmd" + time},
      {kMsg_LoopPassGroup, 0, 0, 4, kMsg_LoopPassGroup, L"Cmd : エラー = 0 件   作業数 = 4" + time},
      {kMsg_LoopPassGroup, 3, 0, 4, 12696, L"Cmd : エラー = 3 件   作業数 = 4" + time},
      {14701, 1, 0, 0, 14701, L"Cmd" + time},
  };
  for (const Case& c : cases) {
    project->OpenMessageGroup(c.openID, L"Cmd");
    const int32_t before = list->GetChildCount();
    Fill(c.errors, c.warnings, c.assignments);
    EXPECT_EQ(list->GetChildCount(), before) << "messages go below the open head";
    project->CloseMessageGroup(1.5, L"ignored");
    CZTMessage* head = Last(list);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetMsgID(), c.closedID) << c.text;
    EXPECT_EQ(std::wstring(head->GetMsgString()), c.text);
    EXPECT_EQ(head->GetChildCount(), c.errors + c.warnings);
    EXPECT_EQ(head->GetParent(), list);
  }
  EXPECT_TRUE(project->GetOpenMessageGroups().empty());
}

TEST_F(MessageGroups, InnerGroupsNestAndPassTheirCountsOutward) {
  project->OpenMessageGroup(kMsg_CommandGroup, L"Outer");
  project->OpenMessageGroup(kMsg_LoopPassGroup, L"Pass");
  Fill(1, 1, 2);
  project->CloseMessageGroup(-1.0, L"");
  Fill(0, 0, 1);
  const int32_t before = list->GetChildCount();
  project->CloseMessageGroup(2.0, L"");
  ASSERT_EQ(list->GetChildCount(), before + 1);
  CZTMessage* outer = Last(list);
  EXPECT_EQ(outer->GetMsgID(), 12697);
  EXPECT_EQ(std::wstring(outer->GetMsgString()),
            L"Outer : エラー数 = 1   警告数 = 1   割付け回数 = 3   " + FormatElapsedDuration(2.0));
  ASSERT_EQ(outer->GetChildCount(), 1);
  auto* pass = dynamic_cast<CZTMessage*>(outer->GetChildAt(1));
  ASSERT_NE(pass, nullptr);
  // No time given: none is shown.
  EXPECT_EQ(std::wstring(pass->GetMsgString()), L"Pass : エラー = 1 件   作業数 = 2");
  EXPECT_EQ(pass->GetMsgID(), 12696);
}

TEST_F(MessageGroups, FlatModeWritesStartAndEndLines) {
  project->SetGroupCommandMessages(0);
  project->OpenMessageGroup(kMsg_CommandGroup, L"[ Cmd ]");
  EXPECT_TRUE(project->GetOpenMessageGroups().empty());
  CZTMessage* start = Last(list);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetMsgID(), kMsg_CommandGroup);
  EXPECT_EQ(std::wstring(start->GetMsgString()), L"[ Cmd ] 開始");
  project->CloseMessageGroup(-1.0, L"Cmd");
  CZTMessage* end = Last(list);
  EXPECT_EQ(end->GetMsgID(), kMsg_CommandEnd);
  EXPECT_EQ(std::wstring(end->GetMsgString()), L"[ Cmd ] 終了   " + FormatElapsedDuration(-1.0));
  // Closing with nothing open in grouped mode does nothing.
  project->SetGroupCommandMessages(1);
  const int32_t count = list->GetChildCount();
  project->CloseMessageGroup(1.0, L"Cmd");
  EXPECT_EQ(list->GetChildCount(), count);
}

TEST_F(MessageGroups, AWriterJoinsTheOpenGroupWithItsCounts) {
  CZTMessage* summary = Make(14336);
  CZTMessageWriter writer;
  writer.Init();
  writer.owner = summary;
  writer.errorCount = 2;
  writer.warningCount = 1;
  writer.assignmentCount = 4;
  project->OpenMessageGroup(kMsg_CommandGroup, L"Cmd");
  project->AttachMessageWriter(writer);
  owned.back() = nullptr;  // now below the head
  project->CloseMessageGroup(1.0, L"");
  CZTMessage* head = Last(list);
  EXPECT_EQ(head->GetMsgID(), 12697);
  EXPECT_EQ(head->GetChildAt(1), summary);
  EXPECT_NE(std::wstring(head->GetMsgString()).find(L"割付け回数 = 4"), std::wstring::npos);

  // Without a group the writer's head goes to the list.
  CZTMessage* alone = Make(14336);
  writer.owner = alone;
  project->AttachMessageWriter(writer);
  owned.back() = nullptr;
  EXPECT_EQ(Last(list), alone);
  EXPECT_EQ(alone->GetParent(), list);
}

TEST_F(MessageGroups, ClearingDiscardsOpenHeadsAndWhatTheyGathered) {
  project->OpenMessageGroup(kMsg_CommandGroup, L"A");
  project->OpenMessageGroup(kMsg_LoopPassGroup, L"B");
  Fill(1, 0, 0);
  const int32_t before = list->GetChildCount();
  project->ClearMessageGroups();
  EXPECT_TRUE(project->GetOpenMessageGroups().empty());
  EXPECT_EQ(list->GetChildCount(), before);
  // A new group starts from zero.
  project->OpenMessageGroup(kMsg_CommandGroup, L"C");
  project->CloseMessageGroup(1.0, L"");
  EXPECT_EQ(Last(list)->GetMsgID(), kMsg_CommandGroup);
}

}  // namespace
