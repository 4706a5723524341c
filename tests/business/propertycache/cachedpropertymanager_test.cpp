// The record of cached work values: registering, removing the values of
// chosen objects (also when recorded twice), clearing all, and the switch
// that commands turn off while they run.
#include <gtest/gtest.h>

#include "business/propertycache/cachedpropertymanager.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kCachedLateness = 9101;

class CachedPropertyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTOObject, CZTStringPool::Instance().Intern(L"Object"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"TestCachedLateness", kCachedLateness, kValueTypeInt4, false,
                              false);
    project = root->CreateProject(L"P");
    for (int i = 0; i < 3; ++i) {
      works[i] = project->CreateChildOfClass((L"W" + std::to_wstring(i)).c_str(), 0, kZTOObject,
                                             true, true);
      Cache(works[i]);
    }
  }
  void TearDown() override {
    CZTGCachedPropertyManager::GetInstance().ClearAll();
    DestroyRootObject();
  }
  void Cache(CZTObject* work) {
    work->PutPropertyValue(kCachedLateness, CZTValue(5), 0);
    CZTGCachedPropertyManager::GetInstance().Register(kCachedLateness, work->GetObjectID());
  }
  bool Holds(CZTObject* work) const { return work->GetValueCount(kCachedLateness) > 0; }

  CZTRootObject* root = nullptr;
  CZTObject* project = nullptr;
  CZTObject* works[3] = {};
};

TEST_F(CachedPropertyTest, RemovingObjectsDropsOnlyTheirValuesOnce) {
  auto& manager = CZTGCachedPropertyManager::GetInstance();
  // W1 read, cleared elsewhere, read again: recorded twice.
  Cache(works[1]);
  CZTGCachedPropertyEntry* entry = manager.GetEntry(kCachedLateness, false);
  ASSERT_NE(entry, nullptr);
  entry->RemoveObjects({works[1]->GetObjectID(), works[1]->GetObjectID(), 999999});
  EXPECT_TRUE(Holds(works[0]));
  EXPECT_FALSE(Holds(works[1]));
  EXPECT_TRUE(Holds(works[2]));
  EXPECT_EQ(entry->GetObjectIDs().size(), 2u);
  entry->RemoveObjects({works[1]->GetObjectID()});  // no effect the second time
  EXPECT_EQ(entry->GetObjectIDs().size(), 2u);
  EXPECT_EQ(manager.GetEntry(12345, false), nullptr);
}

TEST_F(CachedPropertyTest, SuspendingClearsEverythingUntilRestored) {
  auto& manager = CZTGCachedPropertyManager::GetInstance();
  EXPECT_TRUE(manager.IsCaching());
  {
    CachedPropertySuspension off;
    EXPECT_FALSE(manager.IsCaching());
    for (CZTObject* work : works) EXPECT_FALSE(Holds(work));
    EXPECT_TRUE(manager.GetEntry(kCachedLateness, false)->GetObjectIDs().empty());
    // A nested suspension restores "off", not "on".
    {
      CachedPropertySuspension nested;
    }
    EXPECT_FALSE(manager.IsCaching());
  }
  EXPECT_TRUE(manager.IsCaching());
}

}  // namespace
