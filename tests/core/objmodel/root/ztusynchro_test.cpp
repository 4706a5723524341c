#include "core/objmodel/root/ztusynchro.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"

namespace {

std::vector<std::string> g_log;

// A node that logs what it handles and may refuse.
class LoggingNode : public CZTUSynchro {
 public:
  explicit LoggingNode(std::string name, bool accept = true) : name_(std::move(name)), accept_(accept) {}
  bool SupportsKind(int32_t) const override { return true; }
  bool HandleQuery(int32_t, int32_t, void*) override { return true; }
  bool HandleSynchro(int32_t, int32_t, void*) override {
    g_log.push_back(name_);
    return accept_;
  }

 private:
  std::string name_;
  bool accept_;
};

class CountingObjectHandler : public CZTGSynchro_Object {
 public:
  CountingObjectHandler() : CZTGSynchro_Object(nullptr) {}
  bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override {
    ++calls;
    seen = changeSet;
    wasEmpty = changeSet->IsEmpty();
    return true;
  }
  int calls = 0;
  CZTSynchroChangeSet* seen = nullptr;
  bool wasEmpty = true;
};

// An owner node (root, project, view...) with its object-change handler.
struct Observer {
  Observer() { node.RegisterConvention(kSynchroKind_Objects, &handler); }
  CZTUSynchro_MultiConvention node;
  CountingObjectHandler handler;
};

TEST(USynchroTest, LinksAreCountedAndRemovedOnePerCall) {
  LoggingNode a("a"), b("b");
  a.AddLink(&b, 1);
  a.AddLink(&b, 2);
  a.AddLink(&b, 2);
  EXPECT_EQ(a.CountLinks(2), 2u);
  EXPECT_TRUE(a.IsLinkedTo(&b));
  EXPECT_TRUE(a.RemoveLink(&b));  // the first, whatever its kind
  EXPECT_EQ(a.CountLinks(1), 0u);
  EXPECT_EQ(a.CountLinks(2), 2u);
  EXPECT_TRUE(a.RemoveLink(&b));
  EXPECT_TRUE(a.RemoveLink(&b));
  EXPECT_FALSE(a.RemoveLink(&b));
  EXPECT_FALSE(a.IsLinkedTo(&b));
}

TEST(USynchroTest, EventsTravelPreOrderOrPostOrderNewestPartnerFirst) {
  LoggingNode root("root"), first("first"), second("second"), leaf("leaf");
  // Links both ways, as owners wire them; an event never goes back.
  root.AddLink(&first, 2);
  first.AddLink(&root, 2);
  root.AddLink(&second, 2);
  second.AddLink(&root, 2);
  first.AddLink(&leaf, 2);
  leaf.AddLink(&first, 2);
  root.AddLink(&leaf, 1);  // another kind is not followed

  g_log.clear();
  EXPECT_TRUE(root.Synchronize(2, 0, nullptr, false));
  EXPECT_EQ((std::vector<std::string>{"root", "second", "first", "leaf"}), g_log);

  g_log.clear();
  EXPECT_TRUE(root.Synchronize(2, 0, nullptr, true));
  EXPECT_EQ((std::vector<std::string>{"second", "leaf", "first", "root"}), g_log);
}

TEST(USynchroTest, ARefusingPartnerStopsTheOlderPartnersAndDisabledNodesPassNothing) {
  LoggingNode root("root"), older("older"), refusing("refusing", false);
  root.AddLink(&older, 2);
  root.AddLink(&refusing, 2);
  g_log.clear();
  EXPECT_FALSE(root.Synchronize(2, 0, nullptr, false));
  EXPECT_EQ((std::vector<std::string>{"root", "refusing"}), g_log);

  root.enabled = 0;
  g_log.clear();
  EXPECT_TRUE(root.Synchronize(2, 0, nullptr, false));
  EXPECT_EQ((std::vector<std::string>{"root"}), g_log);
}

TEST(USynchroTest, ObjectHandlerAnswersOnlyKindTwoSubCodeZero) {
  Observer observer;
  CZTSynchroChangeSet set;
  EXPECT_TRUE(observer.node.SupportsKind(2));
  EXPECT_FALSE(observer.node.SupportsKind(1));
  EXPECT_FALSE(observer.node.HandleSynchro(2, 1, &set));
  EXPECT_FALSE(observer.node.HandleSynchro(1, 0, &set));
  EXPECT_EQ(observer.handler.calls, 0);
  EXPECT_TRUE(observer.node.HandleSynchro(2, 0, &set));
  EXPECT_EQ(observer.handler.calls, 1);
}

class SynchroBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSynchroBatch(&batch);
    batch.SetRootNode(&root.node);
    root.node.AddLink(&view.node, 2);
    view.node.AddLink(&root.node, 2);
  }
  void TearDown() override { SetSynchroBatch(nullptr); }

  CZTSynchroBatch batch;
  Observer root;
  Observer view;
};

TEST_F(SynchroBatchTest, EachLinkedObserverIsNotifiedOncePerBroadcastAndTheSetIsCleared) {
  // Nothing recorded: nobody is told.
  FlushSynchroBatch();
  EXPECT_EQ(root.handler.calls, 0);

  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(root.handler.calls, 1);
  EXPECT_EQ(view.handler.calls, 1);
  EXPECT_EQ(view.handler.seen, batch.GetChangeSet());
  EXPECT_FALSE(view.handler.wasEmpty);
  EXPECT_TRUE(batch.GetChangeSet()->IsEmpty());
  EXPECT_EQ(batch.busy, 0);
}

// An observer whose reaction throws.
class ThrowingObjectHandler : public CZTGSynchro_Object {
 public:
  ThrowingObjectHandler() : CZTGSynchro_Object(nullptr) {}
  bool OnObjectsChanged(CZTSynchroChangeSet*) override { throw std::runtime_error("view failed"); }
};

TEST_F(SynchroBatchTest, AThrowingReactionIsReportedAndTheBroadcastStillFinishes) {
  auto ui = std::make_shared<RecordingUI>();
  auto previous = zt::SetUserInterface(ui);
  ThrowingObjectHandler thrower;
  CZTUSynchro_MultiConvention failing;
  failing.RegisterConvention(kSynchroKind_Objects, &thrower);
  root.node.AddLink(&failing, 2);
  batch.busy = 7;

  batch.MarkChangedAndBroadcast();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0], zt::LoadLangString(13085));
  EXPECT_NE(ui->types[0] & MB_ICONEXCLAMATION, 0u);
  EXPECT_TRUE(batch.GetChangeSet()->IsEmpty());
  EXPECT_EQ(batch.busy, 7);
  // The root was told before the failing observer; a later broadcast runs.
  EXPECT_EQ(root.handler.calls, 1);
  root.node.RemoveLink(&failing);
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(root.handler.calls, 2);
  EXPECT_EQ(ui->boxes.size(), 1u);
  zt::SetUserInterface(previous);
}

TEST_F(SynchroBatchTest, SuspendedOrInactiveBatchesHoldTheirChanges) {
  EXPECT_EQ(RefreshSynchroChangeSet(), batch.GetChangeSet());
  uint8_t saved = 0;
  SuspendSynchroBatch(saved);
  batch.GetChangeSet()->MarkChanged();
  FlushSynchroBatch();
  EXPECT_EQ(root.handler.calls, 0);
  RestoreSynchroBatch(saved);
  FlushSynchroBatch();
  EXPECT_EQ(root.handler.calls, 1);

  SetSynchroBatchActive(false);
  EXPECT_EQ(batch.GetActiveChangeSet(), nullptr);
  EXPECT_EQ(RefreshSynchroChangeSet(), nullptr);
  batch.MarkChangedAndBroadcast();
  EXPECT_EQ(root.handler.calls, 1);
  SetSynchroBatchActive(true);
}

TEST(SynchroChangeSetTest, MarkedChangedAloneIsNotEmptyAndClearResetsEverything) {
  CZTSynchroChangeSet set;
  EXPECT_TRUE(set.IsEmpty());
  set.MarkChanged();
  EXPECT_FALSE(set.IsEmpty());
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
  set.AddObject(nullptr);
  EXPECT_FALSE(set.IsEmpty());
  EXPECT_EQ(set.GetRefreshedObjects()[0]->objectID, -1);
  set.Clear();
  EXPECT_TRUE(set.IsEmpty());
}

TEST(SynchroChangeSetTest, NullObjectsAreSkippedByTheRecordConstructors) {
  std::vector<CZTObject*> objects{nullptr, nullptr};
  std::vector<uint16_t> ids{203, 5};
  PropertyChangeRecord record(&objects, &ids, 1);
  EXPECT_TRUE(record.objectIDs.empty());
  EXPECT_EQ((std::vector<int32_t>{203, 5}), record.propertyIDs);
  ObjectIDArray group(nullptr, 1);
  EXPECT_TRUE(group.objectIDs.empty());
  ClassChangeRecord classes(nullptr, std::set<int32_t>{9, 2});
  EXPECT_EQ(classes.objectID, -1);
  EXPECT_EQ((std::vector<int32_t>{2, 9}), classes.classIDs);
}

TEST(SynchroChangeSetTest, SortedIDArrayContainsFindsByBinarySearch) {
  const std::vector<uint32_t> ids{2, 5, 9, 4000000000u};
  for (uint32_t id : {2u, 5u, 9u, 4000000000u}) EXPECT_TRUE(SortedIDArrayContains(ids, id)) << id;
  for (uint32_t id : {0u, 3u, 10u, 4000000001u}) EXPECT_FALSE(SortedIDArrayContains(ids, id)) << id;
  EXPECT_FALSE(SortedIDArrayContains({}, 1));
}

// A root holding objects registered under chosen ids.
class ChangeSetWithRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    ASSERT_NE(root, nullptr);
    savedMode = root->GetEditMode();
    root->SetEditMode(kEditMode_Reading);  // lets the factory build plain objects
  }
  void TearDown() override {
    for (CZTObject* object : objects) delete object;
    root->SetEditMode(savedMode);
    DestroyRootObject();
  }
  CZTObject* Make(int32_t id) {
    CZTObject* object = root->CreateObjectWithID(L"X", id, kZTOObject, true);
    objects.push_back(object);
    return object;
  }
  static std::vector<int32_t> IDs(const ObjectIDArray* group) { return group->objectIDs; }

  CZTRootObject* root = nullptr;
  int32_t savedMode = 0;
  std::vector<CZTObject*> objects;
};

TEST_F(ChangeSetWithRootTest, DeletedGroupsMergeIntoOneSortedGroupOfHeldObjects) {
  CZTObject* o3 = Make(500003);
  CZTObject* o5 = Make(500005);
  CZTObject* o7 = Make(500007);
  CZTSynchroChangeSet set;
  set.AddDeletedObjects({o5, o3});
  set.AddDeletedObjects({o3, nullptr});
  set.AddDeletedObjects({o7});
  o7->SetStatusFlagDirect(kDeleted);  // deleted but still held: stays
  set.Normalize();
  ASSERT_EQ(set.GetDeletedGroups().size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{500003, 500005, 500007}), IDs(set.GetDeletedGroups()[0]));
  EXPECT_EQ(set.GetDeletedGroups()[0]->sorted, 1);
}

TEST_F(ChangeSetWithRootTest, AddedGroupsMergeOnlyWhenThereAreSeveral) {
  CZTObject* o4 = Make(500004);
  CZTObject* o9 = Make(500009);
  CZTSynchroChangeSet set;
  set.AddObjects({o9, o4, o9});
  set.Normalize();
  ASSERT_EQ(set.GetAddedGroups().size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{500009, 500004, 500009}), IDs(set.GetAddedGroups()[0]));

  set.AddObjects({o4}, 0);
  set.AddObjects({o4});
  set.Normalize();
  ASSERT_EQ(set.GetAddedGroups().size(), 2u);
  EXPECT_EQ(set.GetAddedGroups()[0]->kind, 1);  // created objects first
  EXPECT_EQ((std::vector<int32_t>{500004, 500009}), IDs(set.GetAddedGroups()[0]));
  EXPECT_EQ((std::vector<int32_t>{500004}), IDs(set.GetAddedGroups()[1]));
}

TEST_F(ChangeSetWithRootTest, PropertyChangesOfGoneObjectsDisappearFromTheTotal) {
  CZTObject* kept = Make(500010);
  CZTObject* gone = Make(500011);
  CZTSynchroChangeSet set;
  set.AddObjectAction(kept, 5);
  set.AddObjectAction(gone, 5);
  gone->SetStatusFlagDirect(kDeleted);
  set.Normalize();
  ASSERT_EQ(set.GetPropertyChanges().size(), 1u);
  EXPECT_EQ((std::vector<int32_t>{500010}), set.GetPropertyChanges()[0]->objectIDs);
  EXPECT_EQ(set.GetChangedObjectTotal(), 1);
  EXPECT_FALSE(set.NeedsRebuild());
}

TEST_F(ChangeSetWithRootTest, MoreThanTenThousandChangedObjectsAskForARebuild) {
  std::vector<CZTObject*> many;
  for (int32_t i = 0; i < 10000; ++i) many.push_back(Make(600000 + i));
  CZTSynchroChangeSet set;
  set.AddPropertyChanges(many, {5});
  set.Normalize();
  EXPECT_EQ(set.GetChangedObjectTotal(), 10000);
  EXPECT_FALSE(set.NeedsRebuild());
  set.AddObjectAction(Make(700000), 5);
  set.Normalize();
  EXPECT_EQ(set.GetChangedObjectTotal(), 10001);
  EXPECT_TRUE(set.NeedsRebuild());
}

TEST_F(ChangeSetWithRootTest, DestroyedEntriesWithOneIDCollapseToTheFirstRecorded) {
  CZTObject* a = Make(500020);
  CZTObject* b = Make(500021);
  CZTSynchroChangeSet set;
  set.RecordDestroyedObject(b);
  set.RecordDestroyedObject(a);
  a->SetCode(L"renamed");
  set.RecordDestroyedObject(a);
  EXPECT_TRUE(set.HasDestroyedObjects());
  set.NormalizeDestroyedObjects();
  const auto& records = set.GetDestroyedObjects().records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].objectID, 500020);
  EXPECT_EQ(std::wstring(records[0].code), L"X");
  EXPECT_EQ(records[0].tempInt, -1);
  EXPECT_EQ(records[0].classID, a->GetClassNumber());
  EXPECT_NE(records[0].classID, kZTOClassDef);
  EXPECT_EQ(records[1].objectID, 500021);
}

}  // namespace

namespace {

// Follow-ups of a work status write: one per edit, none from inside a
// follow-up, and a follow-up running on one thread does not swallow another
// thread's.
std::vector<uint32_t> g_followUps;
CZTSynchroChangeSet* g_followUpSet = nullptr;
CZTObject* g_followUpTarget = nullptr;

void RecordingWorkFollowUp(const std::vector<CZTObject*>&, uint32_t propertyID) {
  g_followUps.push_back(propertyID);
  // An edit made by the follow-up: recorded, but no further follow-up.
  if (g_followUpSet) g_followUpSet->AddObjectAction(g_followUpTarget, 203);
}

std::atomic<int> g_threadFollowUps{0};
std::atomic<bool> g_releaseFirst{false};
std::atomic<bool> g_firstEntered{false};

void BlockingWorkFollowUp(const std::vector<CZTObject*>&, uint32_t) {
  ++g_threadFollowUps;
  if (!g_firstEntered.exchange(true))
    while (!g_releaseFirst) std::this_thread::yield();
}

TEST_F(ChangeSetWithRootTest, AWorkStatusWriteRunsItsFollowUpOnceAndNotFromInsideIt) {
  CZTObject* work = Make(500030);
  CZTSynchroChangeSet set;
  g_followUps.clear();
  g_followUpSet = &set;
  g_followUpTarget = work;
  SetWorkPropertyChangeHandler(&RecordingWorkFollowUp);
  set.AddObjectAction(work, 203);
  set.AddObjectAction(work, 5);  // no follow-up for other properties
  SetWorkPropertyChangeHandler(nullptr);
  g_followUpSet = nullptr;
  EXPECT_EQ((std::vector<uint32_t>{203}), g_followUps);
  EXPECT_EQ(set.GetPropertyChanges().size(), 3u);  // the follow-up's own edit is recorded
}

TEST_F(ChangeSetWithRootTest, AFollowUpOnOneThreadDoesNotBlockAnotherThreadsFollowUp) {
  CZTObject* work = Make(500031);
  g_threadFollowUps = 0;
  g_releaseFirst = false;
  g_firstEntered = false;
  SetWorkPropertyChangeHandler(&BlockingWorkFollowUp);
  std::thread first([work] {
    CZTSynchroChangeSet set;
    set.AddObjectAction(work, 203);
  });
  while (!g_firstEntered) std::this_thread::yield();
  {
    CZTSynchroChangeSet set;
    set.AddObjectAction(work, 1358);
  }
  g_releaseFirst = true;
  first.join();
  SetWorkPropertyChangeHandler(nullptr);
  EXPECT_EQ(g_threadFollowUps.load(), 2);
}

}  // namespace
