#include "core/objmodel/objects/objectidtable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/objects/ztobject.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class ObjectIDTable : public RootFixture {
 protected:
  // An unregistered plain object carrying the id.
  std::unique_ptr<CZTObject> Make(int32_t id) {
    auto object = std::make_unique<CZTObject>();
    object->SetObjectID(id);
    return object;
  }
};

TEST_F(ObjectIDTable, FirstRegisteredWinsAlsoAfterRebuild) {
  auto a = Make(500);
  auto b = Make(500);
  root->RegisterObjectID(a.get());
  root->RegisterObjectID(b.get());
  EXPECT_EQ(root->LookupObjectFromObjectID(500), a.get());
  ASSERT_EQ(root->GetDuplicateIDObjects().size(), 1u);
  root->RebuildObjectIDTable(false);
  EXPECT_EQ(root->LookupObjectFromObjectID(500), a.get());
  EXPECT_EQ(root->GetDuplicateIDObjects().size(), 1u);
  EXPECT_TRUE(root->UnregisterObjectID(a.get()));
  EXPECT_FALSE(root->UnregisterObjectID(b.get()));  // no entry maps it
}

TEST_F(ObjectIDTable, StaleEntryFallsBackToProject) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(project, nullptr);
  auto a = Make(600);
  root->RegisterObjectID(a.get());
  a->SetObjectID(601);
  EXPECT_EQ(root->LookupObjectFromObjectID(600), nullptr);
  auto p = Make(600);
  project->RegisterObjectID(p.get());
  EXPECT_EQ(root->LookupObjectFromObjectID(600), p.get());
  EXPECT_EQ(root->LookupObjectFromObjectID(0), nullptr);
}

TEST_F(ObjectIDTable, IdsOutsideRootRangeLiveInProject) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  for (int32_t id : {-5, 990000, 999999, 1000000, 2000000}) {
    auto object = Make(id);
    root->RegisterObjectID(object.get());
    EXPECT_EQ(project->LookupObjectFromObjectID(id), object.get()) << id;
    EXPECT_EQ(root->LookupObjectFromObjectID(id), object.get()) << id;
    EXPECT_TRUE(root->UnregisterObjectID(object.get())) << id;
    EXPECT_EQ(root->LookupObjectFromObjectID(id), nullptr) << id;
  }
}

TEST_F(ObjectIDTable, WithTwoProjectsTheFirstIsAskedToo) {
  CZTBProject* first = CZTBProject::From(root->CreateProject(L"Project"));
  auto object = Make(1500000);
  first->RegisterObjectID(object.get());
  root->CreateProject(L"Project");
  EXPECT_TRUE(root->UnregisterObjectID(object.get()));
  EXPECT_EQ(first->LookupObjectFromObjectID(1500000), nullptr);
}

// Deleting many objects leaves no entry behind in the project, even when
// the root's own table has nothing to remove.
TEST_F(ObjectIDTable, UnregisterObjectsAlwaysReachesProject) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  auto low = Make(700);
  auto high = Make(1200000);
  auto mid = Make(995000);
  root->RegisterObjectID(low.get());
  root->RegisterObjectID(high.get());
  root->RegisterObjectID(mid.get());
  EXPECT_TRUE(root->UnregisterObjects({high.get(), low.get(), mid.get(), low.get()}));
  EXPECT_EQ(root->LookupObjectFromObjectID(700), nullptr);
  EXPECT_EQ(project->LookupObjectFromObjectID(1200000), nullptr);
  EXPECT_EQ(project->LookupObjectFromObjectID(995000), nullptr);

  auto only = Make(1300000);
  root->RegisterObjectID(only.get());
  EXPECT_TRUE(root->UnregisterObjects({only.get()}));
  EXPECT_EQ(project->GetRegisteredObjectCount(), 0u);
}

TEST(ObjectIDTableBare, PresizeFromFileIsCapped) {
  CZTObjectIDTable table;
  table.Presize(0xFFFFFFFFu);  // a hostile header must not reserve gigabytes
  EXPECT_TRUE(table.Empty());
  CZTObject object;
  object.SetObjectID(42);
  table.Insert(42, &object);
  EXPECT_EQ(table.Find(42), &object);
}

TEST_F(ObjectIDTable, NewObjectIDSkipsIdsInUse) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  int32_t next = static_cast<int32_t>(project->GetNextObjectID());
  auto taken = Make(next);
  project->RegisterObjectID(taken.get());
  EXPECT_EQ(project->NewObjectID(), next + 1);
  project->SetNextObjectID(2147483647u);
  EXPECT_EQ(project->NewObjectID(), 1000001);  // wrapped, and 1000000 is taken
}

}  // namespace

namespace {

// New ids above every registered one skip the probe; an id registered ahead
// of the counter must still be skipped when the counter reaches it.
TEST_F(ObjectIDTable, NewObjectIDSkipsAnIdRegisteredAheadOfTheCounter) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  const int32_t next = static_cast<int32_t>(project->GetNextObjectID());
  auto ahead = Make(next + 2);
  project->RegisterObjectID(ahead.get());
  EXPECT_EQ(project->NewObjectID(), next);
  EXPECT_EQ(project->NewObjectID(), next + 1);
  EXPECT_EQ(project->NewObjectID(), next + 3);
  EXPECT_EQ(project->NewObjectID(), next + 4);
}

}  // namespace

namespace {

// Runs of consecutive ids, ids far apart and erasures in the middle of runs:
// every id stays findable through growth, erasure and rebuilds, and a
// rebuild moves an object whose id changed to its new id.
TEST(ObjectIDTableBare, LookupsHoldThroughGrowthErasureAndRebuild) {
  std::vector<std::unique_ptr<CZTObject>> objects;
  CZTObjectIDTable table;
  auto add = [&](int32_t id) {
    objects.push_back(std::make_unique<CZTObject>());
    objects.back()->SetObjectID(id);
    table.Insert(id, objects.back().get());
  };
  for (int32_t id = 1000000; id < 1003000; ++id) add(id);
  for (int32_t k = 1; k <= 200; ++k) add(k << 20);  // same low bits, far apart
  for (int32_t id = 1000003; id < 1003000; id += 7) {
    CZTObject* object = table.Find(id);
    ASSERT_NE(object, nullptr) << id;
    EXPECT_TRUE(table.EraseIfMapped(id, object));
  }
  auto check = [&] {
    for (const auto& object : objects) {
      const int32_t id = object->GetObjectID();
      const bool erased = id >= 1000003 && id < 1003000 && (id - 1000003) % 7 == 0;
      ASSERT_EQ(table.Find(id), erased ? nullptr : object.get()) << id;
    }
  };
  check();
  table.Rebuild();  // nothing changed: same answers
  check();
  CZTObject* moved = table.Find(1000001);
  moved->SetObjectID(5000001);
  table.Rebuild();
  EXPECT_EQ(table.Find(1000001), nullptr);
  EXPECT_EQ(table.Find(5000001), moved);
  EXPECT_EQ(table.MaxInsertedID(), 200 << 20);
}

}  // namespace

namespace {

// No entry outlives its object: a waiting duplicate leaves the list when it
// is unregistered, and an entry whose object moved to another id gives its
// place to the next object registered under the id.
TEST(ObjectIDTableBare, DuplicatesLeaveWithTheirObjectAndStaleEntriesGiveWay) {
  CZTObjectIDTable table;
  auto first = std::make_unique<CZTObject>();
  auto second = std::make_unique<CZTObject>();
  first->SetObjectID(7);
  second->SetObjectID(7);
  table.Insert(7, first.get());
  table.Insert(7, first.get());  // entered once
  EXPECT_TRUE(table.Duplicates().empty());
  table.Insert(7, second.get());
  ASSERT_EQ(table.Duplicates().size(), 1u);
  EXPECT_FALSE(table.EraseIfMapped(7, second.get()));
  EXPECT_TRUE(table.Duplicates().empty());
  second.reset();
  table.Rebuild();
  EXPECT_EQ(table.Find(7), first.get());

  first->SetObjectID(8);  // the entry under 7 is stale now
  auto third = std::make_unique<CZTObject>();
  third->SetObjectID(7);
  table.Insert(7, third.get());
  EXPECT_EQ(table.Find(7), third.get());
  ASSERT_EQ(table.Duplicates().size(), 1u);
  table.Rebuild();  // the moved object is entered under its new id
  EXPECT_EQ(table.Find(7), third.get());
  EXPECT_EQ(table.Find(8), first.get());
  EXPECT_TRUE(table.Duplicates().empty());
}

}  // namespace
