#include <climits>

#include <gtest/gtest.h>

#include "tests/core/objmodel/messagefixture.h"

namespace {

class ProjectObjectIDs : public MessageFixture {
 protected:
  bool Listed(CZTObject* object) {
    std::vector<CZTObject*> all;
    project->CollectRegisteredObjects(all);
    return std::find(all.begin(), all.end(), object) != all.end();
  }
};

TEST_F(ProjectObjectIDs, NewIdsCountUpAndSkipIdsInUse) {
  const int32_t first = project->NewObjectID();
  EXPECT_GE(first, 1000000);
  EXPECT_EQ(project->NewObjectID(), first + 1);
  // A counter set back onto ids in use moves past them.
  CZTObject a(L"A", kZTOObject), b(L"B", kZTOObject);
  a.SetObjectID(first + 10);
  b.SetObjectID(first + 11);
  project->RegisterObjectID(&a);
  project->RegisterObjectID(&b);
  project->SetNextObjectID(static_cast<uint32_t>(first + 10));
  EXPECT_EQ(project->NewObjectID(), first + 12);
  project->UnregisterObjectID(&a);
  project->UnregisterObjectID(&b);
}

TEST_F(ProjectObjectIDs, TheCounterWrapsWithAReport) {
  project->SetNextObjectID(static_cast<uint32_t>(INT_MAX));
  const int32_t id = project->NewObjectID();
  EXPECT_GE(id, 1000000);
  EXPECT_LT(id, 1000100);
  EXPECT_EQ(project->LookupObjectFromObjectID(id), nullptr);
  auto* report = dynamic_cast<CZTMessage*>(list->GetChildAt(list->GetChildCount()));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->GetMsgID(), 14338);
  EXPECT_NE(std::wstring(report->GetMsgString()).find(L"(1回目)"), std::wstring::npos);
}

TEST_F(ProjectObjectIDs, ObjectsWithATakenIdAreListedNotFound) {
  CZTObject first(L"First", kZTOObject), second(L"Second", kZTOObject);
  first.SetObjectID(1999999);
  second.SetObjectID(1999999);
  const size_t before = project->GetRegisteredObjectCount();
  project->RegisterObjectID(&first);
  project->RegisterObjectID(&second);
  EXPECT_EQ(project->GetRegisteredObjectCount(), before + 1);
  EXPECT_EQ(project->LookupObjectFromObjectID(1999999), &first);
  EXPECT_TRUE(Listed(&second));
  // Another object's entry stays; the unindexed one leaves the list.
  EXPECT_FALSE(project->UnregisterObjectID(&second));
  EXPECT_EQ(project->LookupObjectFromObjectID(1999999), &first);
  EXPECT_FALSE(Listed(&second));
  EXPECT_TRUE(project->UnregisterObjectID(&first));
  EXPECT_EQ(project->LookupObjectFromObjectID(1999999), nullptr);
}

}  // namespace
