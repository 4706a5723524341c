#include "core/objmodel/clipboard/objectclipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "platform/clipboard.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;

class ClipboardObjectsTest : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    project = CZTBProject::From(root->CreateProject(L"P"));
    SetCommandManager(&manager);
    zt::EmptyClipboard();
    GetClipContext()->Reset();
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    SerializeFixture::TearDown();
  }
  CZTObject* NewObject(const wchar_t* code) {
    CZTObject* object = UndoableCreateObject(code, kZTOObject, nullptr, false);
    CZTObject::LinkChild(project, object);
    return object;
  }
  std::vector<uint8_t> Copy(const std::vector<CZTObject*>& objects) {
    std::vector<uint8_t> file;
    EXPECT_EQ(WriteObjectListToFile(file, objects), 1);
    return file;
  }

  CZTBProject* project = nullptr;
  CZTCommandManager manager;
  CZTSynchroChangeSet changeSet;
};

TEST_F(ClipboardObjectsTest, CopyAndPasteMakesNewObjectsWithMappedReferences) {
  CZTObject* a = NewObject(L"A");
  CZTObject* b = NewObject(L"B");
  CZTObject* outside = NewObject(L"R");
  a->PutPropertyValue(kNumber, CZTValue(int32_t{5}), 0);
  a->PutPropertyValue(kBuddy, CZTValue(b), 0);
  b->PutPropertyValue(kBuddy, CZTValue(outside), 0);
  const std::vector<uint8_t> file = Copy({a, b});
  EXPECT_TRUE(zt::IsClipboardFormatAvailable(zt::RegisterClipboardFormat(kClipFormatHeadInfo)));

  std::vector<CZTObject*> pasted;
  ASSERT_EQ(PasteObjectListFromFile(file, pasted, &changeSet, true), 1);
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_NE(pasted[0], a);
  EXPECT_STREQ(pasted[0]->GetCode(), L"A");
  CZTValue v;
  ASSERT_TRUE(pasted[0]->GetPropertyValue(kNumber, v, 1));
  EXPECT_EQ(v.GetInt4(), 5);
  // A reference among the copied objects goes to the new copy; one outside
  // them to the same object as before.
  ASSERT_TRUE(pasted[0]->GetPropertyValue(kBuddy, v, 1));
  EXPECT_EQ(v.GetObject(), pasted[1]);
  ASSERT_TRUE(pasted[1]->GetPropertyValue(kBuddy, v, 1));
  EXPECT_EQ(v.GetObject(), outside);
  EXPECT_FALSE(changeSet.IsEmpty());
  // One undo step takes the whole paste back.
  const int32_t id = pasted[0]->GetObjectID();
  manager.Undo();
  CZTObject* undone = root->LookupObjectFromObjectID(id);
  EXPECT_TRUE(undone == nullptr || undone->GetStatusFlag() == kDeleted);
}

TEST_F(ClipboardObjectsTest, CopyRefusesWhatMayNotTravel) {
  std::vector<uint8_t> file;
  EXPECT_EQ(WriteObjectListToFile(file, {}), 0);
  CZTObject* useInstruction = NewObject(L"U");
  useInstruction->SetClassDefByNumber(24);
  if (useInstruction->GetClassNumber() == 24) {
    EXPECT_EQ(WriteObjectListToFile(file, {useInstruction}), 0);
  }
  EXPECT_EQ(WriteObjectListToFile(file, {nullptr}), 0);
  EXPECT_TRUE(file.empty());
  EXPECT_FALSE(IsCopiedWithChildren(NewObject(L"C")));
  EXPECT_TRUE(IsClipboardCopyableClass(13));
  EXPECT_FALSE(IsClipboardCopyableClass(24));
}

TEST_F(ClipboardObjectsTest, PasteFromAnotherVersionIsRefusedAndCreatesNothing) {
  const std::vector<uint8_t> file = Copy({NewObject(L"A")});
  const uint32_t headFormat = zt::RegisterClipboardFormat(kClipFormatHeadInfo);
  std::vector<uint8_t> head;
  ASSERT_TRUE(zt::GetClipboardData(headFormat, head));
  head[0] ^= 1;  // another build number
  ASSERT_TRUE(zt::SetClipboardData(headFormat, head));
  const size_t before = project->GetRegisteredObjectCount();

  std::vector<CZTObject*> pasted;
  EXPECT_EQ(PasteObjectListFromFile(file, pasted, &changeSet, true), 0);
  EXPECT_TRUE(pasted.empty());
  EXPECT_EQ(project->GetRegisteredObjectCount(), before);

  zt::EmptyClipboard();  // no clip context at all
  EXPECT_EQ(PasteObjectListFromFile(file, pasted, &changeSet, true), 0);
  EXPECT_TRUE(changeSet.IsEmpty());
}

// Cut anywhere, with and without undo, a paste leaves no object, no change
// report and no undo entry behind.
TEST_F(ClipboardObjectsTest, FailedPasteLeavesNothingBehind) {
  CZTObject* a = NewObject(L"A");
  a->CreateChildOfClass(L"C", 0, kZTOObject, true, true);
  a->PutPropertyValue(kNumber, CZTValue(int32_t{1}), 0);
  const std::vector<uint8_t> file = Copy({a, NewObject(L"B")});
  const size_t before = project->GetRegisteredObjectCount();
  const size_t undoBefore = manager.GetUndoList().size();
  for (bool undoable : {true, false}) {
    for (size_t cut = 4; cut < file.size(); cut += 5) {
      SCOPED_TRACE(testing::Message() << "undoable " << undoable << " cut " << cut);
      std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
      std::vector<CZTObject*> pasted;
      EXPECT_EQ(PasteObjectListFromFile(part, pasted, &changeSet, undoable), 0);
      EXPECT_TRUE(pasted.empty());
      EXPECT_EQ(project->GetRegisteredObjectCount(), before);
      EXPECT_TRUE(changeSet.IsEmpty());
      EXPECT_EQ(manager.GetUndoList().size(), undoBefore);
    }
  }
  // An unknown class stops the paste the same way.
  std::vector<uint8_t> bad = file;
  bad[8] = 0xFE;  // class number of the first object
  bad[9] = 0xFF;
  std::vector<CZTObject*> pasted;
  EXPECT_EQ(PasteObjectListFromFile(bad, pasted, &changeSet, true), 0);
  EXPECT_EQ(project->GetRegisteredObjectCount(), before);
}

TEST_F(ClipboardObjectsTest, TransferCarriesEveryObjectWholeAndReportsReferences) {
  CZTObject* a = NewObject(L"A");
  CZTObject* child = a->CreateChildOfClass(L"C", 0, kZTOObject, true, true);
  a->CreateChildOfClass(L"NotInSet", 0, kZTOObject, true, true);
  CZTObject* outside = NewObject(L"R");
  a->PutPropertyValue(kBuddy, CZTValue(outside), 0);
  zt::CArchive out(zt::CArchive::store);
  // Only members of the set travel, children included.
  ASSERT_EQ(WriteObjectTransfer(out, {a}, {a, child}), 1);
  std::vector<uint8_t> bytes = out.TakeBytes();
  int32_t flag = 0;
  std::memcpy(&flag, bytes.data() + 4, 4);
  EXPECT_EQ(flag, 1);

  std::vector<CZTObject*> objects;
  std::unordered_map<int32_t, ObjectPathRef> references;
  ASSERT_EQ(ReadObjectTransferFromFile(bytes, objects, references), 1);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]->GetChildCount(), 1);
  ASSERT_EQ(references.count(outside->GetObjectID()), 1u);
  EXPECT_EQ(references.at(outside->GetObjectID()).object, outside);
}

}  // namespace
