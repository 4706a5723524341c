#include <memory>

#include <gtest/gtest.h>

#include "business/project/commandrunhooks.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "tests/core/objmodel/messagefixture.h"

namespace {

const CZTObject* g_leftOut = nullptr;
bool LeavesOneOut(const CZTObject* command) { return command != g_leftOut; }

class CommandMessages : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    root->LookupOrCreateClassDef(kZTPRefExecutor, CZTStringPool::Instance().Intern(L"RefExecutor"));
    saved = GetCommandRunHooks();
    CommandRunHooks hooks = saved;
    hooks.admitsCommandMessages = &LeavesOneOut;
    SetCommandRunHooks(hooks);
  }
  void TearDown() override {
    SetCommandRunHooks(saved);
    g_leftOut = nullptr;
    MessageFixture::TearDown();
  }
  CZTObject* Command(const wchar_t* code, int32_t classID) {
    commands.push_back(std::make_unique<CZTObject>(code, classID));
    return commands.back().get();
  }
  std::vector<std::unique_ptr<CZTObject>> commands;
  CommandRunHooks saved;
};

TEST_F(CommandMessages, CommandsOpenGroupsUnderTheirOwnHeadId) {
  CZTObject* plain = Command(L"Plain", kZTOObject);
  CZTObject* executor = Command(L"Exec", kZTPRefExecutor);
  struct Case {
    CZTObject* command;
    int32_t given;
    int32_t head;
  } cases[] = {{plain, 14701, kMsg_CommandGroup},
               {plain, kMsg_LoopPassGroup, kMsg_LoopPassGroup},
               {executor, 14701, 14701}};
  for (const Case& c : cases) {
    project->BeginCommandMessages(c.command, c.given, L"T");
    ASSERT_EQ(project->GetOpenMessageGroups().size(), 1u);
    EXPECT_EQ(dynamic_cast<CZTMessage*>(project->GetOpenMessageGroups().back().owner)->GetMsgID(),
              c.head);
    project->EndCommandMessages(c.command, 1.0);
    EXPECT_TRUE(project->GetOpenMessageGroups().empty());
  }
}

TEST_F(CommandMessages, ALeftOutCommandOrNoCommandWritesNothing) {
  CZTObject* plain = Command(L"Plain", kZTOObject);
  g_leftOut = plain;
  const int32_t before = list->GetChildCount();
  project->BeginCommandMessages(plain, kMsg_CommandGroup, L"T");
  project->BeginCommandMessages(nullptr, kMsg_CommandGroup, L"T");
  EXPECT_TRUE(project->GetOpenMessageGroups().empty());
  project->SetGroupCommandMessages(0);
  project->EndCommandMessages(plain, 1.0);
  project->EndCommandMessages(nullptr, 1.0);
  EXPECT_EQ(list->GetChildCount(), before);
}

}  // namespace
