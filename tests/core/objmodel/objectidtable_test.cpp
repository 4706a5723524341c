#include "core/objmodel/objectidtable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "business/ztbproject.h"
#include "core/objmodel/ztobject.h"
#include "rootfixture.h"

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
  EXPECT_FALSE(root->UnregisterObjectID(b.get()));  // duplicates are not searched
}

TEST_F(ObjectIDTable, StaleEntryFallsBackToProject) {
  CZTBProject* project = root->CreateProject(L"Project");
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
  CZTBProject* project = root->CreateProject(L"Project");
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
  CZTBProject* first = root->CreateProject(L"Project");
  auto object = Make(1500000);
  first->RegisterObjectID(object.get());
  root->CreateProject(L"Project");
  EXPECT_TRUE(root->UnregisterObjectID(object.get()));
  EXPECT_EQ(first->LookupObjectFromObjectID(1500000), nullptr);
}

// Deleting many objects leaves no entry behind in the project, even when
// the root's own table has nothing to remove.
TEST_F(ObjectIDTable, UnregisterObjectsAlwaysReachesProject) {
  CZTBProject* project = root->CreateProject(L"Project");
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
  CZTBProject* project = root->CreateProject(L"Project");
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
  CZTBProject* project = root->CreateProject(L"Project");
  const int32_t next = static_cast<int32_t>(project->GetNextObjectID());
  auto ahead = Make(next + 2);
  project->RegisterObjectID(ahead.get());
  EXPECT_EQ(project->NewObjectID(), next);
  EXPECT_EQ(project->NewObjectID(), next + 1);
  EXPECT_EQ(project->NewObjectID(), next + 3);
  EXPECT_EQ(project->NewObjectID(), next + 4);
}

}  // namespace
