// The project answers its message list and its table containers from a
// directory of its children; the answers must follow every change of the
// children: creation, table ids set afterwards, deletion, undo, redo and
// reading the document back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "platform/archive.h"
#include "tests/core/objmodel/deletefixture.h"

namespace {

constexpr int32_t kTable = 700;
constexpr int32_t kOtherTable = 701;

class ChildDirectoryTest : public DeleteFixture {
 protected:
  void SetUp() override {
    DeleteFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"TableID", kTableID, kValueTypeInt4, false, false);
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    SetCommandManager(&manager);
    for (int i = 0; i < 5; ++i) Make(L"filler", project);
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    DeleteFixture::TearDown();
  }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    CZTObject* table = Make(code, project);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  void Delete(CZTObject* object) {
    manager.BeginTransaction();
    UndoableDeleteObjects({object}, nullptr, true);
    manager.EndTransaction();
  }

  CZTCommandManager manager;
};

TEST_F(ChildDirectoryTest, TableContainersFollowEditsUndoAndRedo) {
  // Asked before the table exists, so the directory is built and must be
  // told of what comes after.
  EXPECT_EQ(project->FindTableContainer(kTable), nullptr);
  CZTObject* first = Table(L"first", kTable);
  EXPECT_EQ(project->FindTableContainer(kTable), first);
  // The first child with the id stays the answer.
  CZTObject* second = Table(L"second", kTable);
  EXPECT_EQ(project->FindTableContainer(kTable), first);
  EXPECT_EQ(project->FindTableContainer(kOtherTable), nullptr);

  Delete(first);
  EXPECT_EQ(project->FindTableContainer(kTable), second);
  manager.Undo();
  EXPECT_EQ(project->FindTableContainer(kTable), first);
  manager.Redo();
  EXPECT_EQ(project->FindTableContainer(kTable), second);

  // A table id changed or taken away on a child already filed.
  second->ModifyPropertyValue(kTableID, CZTValue(kOtherTable), 1);
  EXPECT_EQ(project->FindTableContainer(kTable), nullptr);
  EXPECT_EQ(project->FindTableContainer(kOtherTable), second);
  second->RemovePropertyValueAt(kTableID, 1, false);
  EXPECT_EQ(project->FindTableContainer(kOtherTable), nullptr);
}

TEST_F(ChildDirectoryTest, MessageListFollowsCreationDeletionAndUndo) {
  EXPECT_EQ(project->GetMessageContainer(), nullptr);
  CZTObject* list = project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(project->GetMessageContainer(), list);
  EXPECT_EQ(FindChildByClassID(project, kZTOMessage), list);
  Delete(list);
  EXPECT_EQ(project->GetMessageContainer(), nullptr);
  manager.Undo();
  EXPECT_EQ(project->GetMessageContainer(), list);
  // A child inserted before the list does not take its place.
  CZTObject* other = root->CreateObject(L"Other", kZTOMessage, true, true);
  project->PutPropertyValue(kZTOObject_Child, CZTValue(other), 1);
  EXPECT_EQ(project->GetMessageContainer(), other);
}

TEST_F(ChildDirectoryTest, ReadBackDocumentAnswersItsTables) {
  Table(L"first", kTable);
  Table(L"other", kOtherTable);
  ASSERT_NE(project->FindTableContainer(kOtherTable), nullptr);
  zt::CArchive out(zt::CArchive::store);
  root->SerializeDocument(out, kArchiveMode_ProjectFile);
  std::vector<uint8_t> bytes = out.TakeBytes();
  manager.Clear();
  SetCommandManager(nullptr);
  DeleteFixture::TearDown();
  DeleteFixture::SetUp();
  SetCommandManager(&manager);
  CZTProjectBase* before = root->GetActiveProject();
  zt::CArchive in(zt::CArchive::load, std::move(bytes));
  root->SerializeDocument(in, kArchiveMode_ProjectFile);
  CZTProjectBase* loaded = root->GetActiveProject();
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded, before);
  CZTObject* table = loaded->FindTableContainer(kOtherTable);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(std::wstring(table->GetCode()), L"other");
  EXPECT_EQ(std::wstring(loaded->FindTableContainer(kTable)->GetCode()), L"first");
}

}  // namespace
