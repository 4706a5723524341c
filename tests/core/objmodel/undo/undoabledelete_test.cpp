// Undoable deletion: what goes with a deleted object, what undo brings back
// (ids, values and links at their old positions), what redo takes again,
// and what a final deletion leaves behind (nothing, not even an id).
#include "core/objmodel/undo/undoabledelete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/objmodel/undo/cmd_deleteobjects.h"
#include "core/objmodel/objects/objectlists.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoredolog.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "tests/core/objmodel/deletefixture.h"

namespace {

inline constexpr uint32_t kOwns = 50003;     // owns its objects
inline constexpr uint32_t kOwnedBy = 50004;  // names the owner

class UndoableDeleteTest : public DeleteFixture {
 protected:
  void SetUp() override {
    DeleteFixture::SetUp();
    Link(L"Owns", kOwns, true, kOwnedBy);
    Link(L"OwnedBy", kOwnedBy, false, kOwns);
    SetCommandManager(&manager);
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    DeleteFixture::TearDown();
  }

  // Every live object of the project with its values (objects by id), in id
  // order; the status flags and the deletion notes are left out.
  std::string Dump() {
    std::vector<CZTObject*> objects;
    project->CollectRegisteredObjects(objects);
    std::sort(objects.begin(), objects.end(),
              [](CZTObject* x, CZTObject* y) { return x->GetObjectID() < y->GetObjectID(); });
    std::ostringstream out;
    for (CZTObject* object : objects) {
      if (object->GetStatusFlag() == kDeleted) continue;
      out << object->GetObjectID();
      for (int32_t i = 0; i < object->GetPropertyCount(); ++i) {
        const uint32_t id = object->GetPropertyIDAt(i);
        if (id == kZTOObject_StatusFlag || id == kZTOObject_StatusFlagExt || id == kRestorablePointers ||
            object->GetValueCount(id) <= 0)
          continue;
        out << " [" << id << ':';
        for (int32_t k = 1; k <= object->GetValueCount(id); ++k) {
          CZTValue v;
          object->GetPropertyValue(id, v, k);
          if (v.GetType() == kValueTypeObject)
            out << " o" << (v.GetObject() ? v.GetObject()->GetObjectID() : -1);
          else
            out << ' ' << v.GetType() << '/' << v.GetPayload();
        }
        out << ']';
      }
      out << '\n';
    }
    return out.str();
  }

  void Delete(std::vector<CZTObject*> objects, CZTSynchroChangeSet* changes = nullptr) {
    manager.BeginTransaction();
    UndoableDeleteObjects(objects, changes, true);
    manager.EndTransaction();
  }
  CZTCmd_RestoreObjects* LastRestore() {
    if (manager.GetUndoList().empty()) return nullptr;
    auto* t = dynamic_cast<CZTCmd_Transaction*>(manager.GetUndoList().back().get());
    return t != nullptr && t->GetSize() == 1 ? dynamic_cast<CZTCmd_RestoreObjects*>(t->GetAt(0)) : nullptr;
  }

  CZTCommandManager manager;
};

// A deleted subtree with pegs at both ends and links from survivors, and
// three siblings so that positions matter.
struct Scene {
  CZTObject *k1, *x, *k2, *c1, *c2, *survivor, *left, *right;
  CZTLinkObject *pegIn, *pegOut;
};

TEST_F(UndoableDeleteTest, UndoRestoresIdsValuesAndLinksExactlyAndRedoDeletesAgain) {
  Scene s{};
  s.k1 = Make(L"k1", project);
  s.x = Make(L"x", project);
  s.k2 = Make(L"k2", project);
  s.c1 = Make(L"c1", s.x);
  s.c2 = Make(L"c2", s.x);
  s.survivor = Make(L"survivor", project);
  s.left = Make(L"left", project);
  s.right = Make(L"right", project);
  s.pegIn = Peg(s.left, s.x);
  s.pegOut = Peg(s.c1, s.right);
  Befriend(s.survivor, s.k1);
  Befriend(s.survivor, s.x);
  Befriend(s.survivor, s.k2);
  Befriend(s.c2, s.survivor);
  s.x->PutPropertyValue(kTempInt, CZTValue(7), 0);
  const std::string start = Dump();
  const std::vector<CZTObject*> gone{s.x, s.c1, s.c2, s.pegIn, s.pegOut};

  CZTSynchroChangeSet changes;
  Delete({s.x}, &changes);
  const std::string end = Dump();
  CZTCmd_RestoreObjects* restore = LastRestore();
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->GetTopObjects(), std::vector<CZTObject*>{s.x});
  EXPECT_EQ(restore->GetObjectCount(), 5);
  for (CZTObject* object : gone) {
    EXPECT_EQ(object->GetStatusFlag(), kDeleted);
    EXPECT_TRUE(Resolves(object->GetObjectID()));  // held by the record
    EXPECT_FALSE(IsAboutToBeDeleted(object));
  }
  EXPECT_EQ(project->GetChildCount(), 5);
  EXPECT_EQ(s.survivor->GetValueCount(kFriend), 2);
  EXPECT_EQ(s.survivor->GetValueCount(kFriendOf), 0);
  EXPECT_EQ(s.left->GetValueCount(kZTOObject_RightPeg), 0);
  EXPECT_EQ(s.right->GetValueCount(kZTOObject_LeftPeg), 0);
  // Inside the deleted subtree the links stay.
  EXPECT_EQ(s.c1->GetParent(), s.x);
  EXPECT_EQ(s.x->GetChildCount(), 2);

  for (int round = 0; round < 2; ++round) {
    manager.Undo();
    EXPECT_EQ(Dump(), start) << "round " << round;
    for (CZTObject* object : gone) {
      EXPECT_EQ(object->GetStatusFlag(), kModified);
      EXPECT_EQ(GetRestorablePointers(object), nullptr);
    }
    EXPECT_EQ(s.pegIn->GetLeftInstruction(), s.left);
    EXPECT_EQ(s.pegOut->GetRightInstruction(), s.right);
    manager.Redo();
    EXPECT_EQ(Dump(), end) << "round " << round;
    EXPECT_EQ(s.x->GetStatusFlag(), kDeleted);
  }
}

TEST_F(UndoableDeleteTest, LinksBetweenTwoDeletionsComeBackInEitherUndoOrder) {
  CZTObject* a = Make(L"a", project);
  CZTObject* b = Make(L"b", project);
  CZTObject* x = Make(L"x", project);
  CZTObject* s = Make(L"s", project);
  Befriend(s, a);
  Befriend(s, x);
  Befriend(s, b);
  const std::string start = Dump();

  // x first, then s: s's note learns nothing of x; undoing s before x must
  // still let x come back into s's list at its old place.
  Delete({x});
  Delete({s});
  manager.Undo();
  EXPECT_EQ(s->GetValueCount(kFriend), 2);
  manager.Undo();
  EXPECT_EQ(Dump(), start);

  // s first, then x: x keeps no link to s, and s's own notes bring it back.
  Delete({s});
  Delete({x});
  manager.Undo();
  EXPECT_EQ(x->GetStatusFlag(), kModified);
  EXPECT_EQ(x->GetValueCount(kFriendOf), 0);
  manager.Undo();
  EXPECT_EQ(Dump(), start);
}

TEST_F(UndoableDeleteTest, FinalDeletionLeavesNoIdsAndNoLinks) {
  CZTObject* x = Make(L"x", project);
  CZTObject* child = Make(L"child", x);
  CZTObject* owned = Make(L"owned");
  x->PutPropertyValue(kOwns, CZTValue(owned), 0);
  owned->PutPropertyValue(kOwnedBy, CZTValue(x), 0);
  CZTObject* left = Make(L"left", project);
  CZTObject* right = Make(L"right", project);
  CZTLinkObject* in = Peg(left, x);
  CZTLinkObject* out = Peg(child, right);
  CZTObject* survivor = Make(L"survivor", project);
  Befriend(survivor, child);
  const std::vector<int32_t> ids{x->GetObjectID(), child->GetObjectID(), owned->GetObjectID(),
                                 in->GetObjectID(), out->GetObjectID()};

  UndoableDeleteObjects({child, x, x}, nullptr, false);

  for (int32_t id : ids) EXPECT_FALSE(Resolves(id)) << id;
  EXPECT_EQ(project->GetChildCount(), 3);
  EXPECT_EQ(left->GetValueCount(kZTOObject_RightPeg), 0);
  EXPECT_EQ(right->GetValueCount(kZTOObject_LeftPeg), 0);
  EXPECT_EQ(survivor->GetValueCount(kFriend), 0);
  EXPECT_TRUE(manager.GetUndoList().empty());
}

TEST_F(UndoableDeleteTest, OverTheObjectLimitTheDeletionIsFinal) {
  manager.maxObjects = 2;
  CZTObject* x = Make(L"x", project);
  CZTObject* c1 = Make(L"c1", x);
  CZTObject* c2 = Make(L"c2", x);
  const std::vector<int32_t> ids{x->GetObjectID(), c1->GetObjectID(), c2->GetObjectID()};
  Delete({x});
  EXPECT_EQ(LastRestore(), nullptr);
  for (int32_t id : ids) EXPECT_FALSE(Resolves(id));
  EXPECT_EQ(project->GetChildCount(), 0);
}

TEST_F(UndoableDeleteTest, CommandRunQueuesFinalDeletionsInTheRoot) {
  CZTObject* x = Make(L"x", project);
  CZTObject* child = Make(L"child", x);
  CZTObject* survivor = Make(L"survivor", project);
  Befriend(survivor, x);
  const int32_t ids[] = {x->GetObjectID(), child->GetObjectID()};

  root->SetEditMode(kEditMode_CommandRun);
  UndoableDeleteObject(x, nullptr, false);
  EXPECT_EQ(x->GetStatusFlag(), kDeleted);
  EXPECT_EQ(child->GetStatusFlag(), kDeleted);
  for (int32_t id : ids) EXPECT_TRUE(Resolves(id));
  EXPECT_EQ(project->GetChildCount(), 1);
  EXPECT_EQ(survivor->GetValueCount(kFriend), 0);
  EXPECT_GE(root->GetQueuedDeletionCount(), 1u);
  // Deleting a queued object again must not queue or destroy it twice.
  UndoableDeleteObject(x, nullptr, false);
  UndoableDeleteObject(x, nullptr, true);
  EXPECT_TRUE(manager.GetUndoList().empty());

  root->SetEditMode(kEditMode_Idle);
  EXPECT_TRUE(root->DeleteQueuedObjects());
  EXPECT_EQ(root->GetQueuedDeletionCount(), 0u);
  for (int32_t id : ids) EXPECT_FALSE(Resolves(id));
}

// A peg that counts its destruction.
struct CountedPeg : CZTLinkObject {
  static inline int destroyed = 0;
  ~CountedPeg() override { ++destroyed; }
};

TEST_F(UndoableDeleteTest, RootDestructionDeletesWhatIsStillQueued) {
  CZTObject* left = Make(L"left", project);
  CZTObject* right = Make(L"right", project);
  auto* peg = new CountedPeg();
  peg->SetLeftInstruction(left);
  peg->SetRightInstruction(right);
  left->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
  right->PutPropertyValue(kZTOObject_LeftPeg, CZTValue(peg), 0);
  root->SetEditMode(kEditMode_CommandRun);
  left->RemovePeg(peg);  // out of every list, only the queue knows it
  ASSERT_EQ(root->GetQueuedDeletionCount(), 1u);
  CountedPeg::destroyed = 0;
  manager.Clear();
  DestroyRootObject();
  root = nullptr;
  EXPECT_EQ(CountedPeg::destroyed, 1);
}

TEST_F(UndoableDeleteTest, NullAndRepeatedEntriesGiveOneTopObject) {
  CZTObject* x = Make(L"x", project);
  CZTObject* child = Make(L"child", x);
  const std::string start = Dump();
  UndoableDeleteObject(nullptr, nullptr, true);
  UndoableDeleteObjects({}, nullptr, true);
  UndoableDeleteObjects({nullptr}, nullptr, true);
  EXPECT_TRUE(manager.GetUndoList().empty());

  Delete({child, nullptr, x, x});
  CZTCmd_RestoreObjects* restore = LastRestore();
  ASSERT_NE(restore, nullptr);
  EXPECT_EQ(restore->GetTopObjects(), std::vector<CZTObject*>{x});
  EXPECT_EQ(restore->GetObjectCount(), 2);
  CZTCommandTrace trace;
  trace.enabled = true;
  restore->WriteTrace(trace);
  EXPECT_EQ(trace.GetText().rfind(L"RestoreObjects (1)\n", 0), 0u);

  // Already held by the record: a second deletion changes nothing.
  const size_t entries = manager.GetUndoList().size();
  Delete({x});
  EXPECT_EQ(manager.GetUndoList().size(), entries);
  manager.Undo();
  EXPECT_EQ(Dump(), start);
}

TEST_F(UndoableDeleteTest, UnlinkFromParentIsUndoable) {
  CZTObject* x = Make(L"x", project);
  const std::string start = Dump();
  manager.BeginTransaction();
  UndoableUnlinkFromParent(x, true, nullptr, nullptr, true);
  manager.EndTransaction();
  EXPECT_EQ(x->GetParent(), nullptr);
  EXPECT_EQ(project->GetChildCount(), 0);
  manager.Undo();
  EXPECT_EQ(Dump(), start);
  UndoableUnlinkFromParent(nullptr, true, project, nullptr, true);  // nothing to do
}

}  // namespace
