// The project as an observer of the change broadcast: each broadcast drops
// the per-object scheduling caches, so the next read takes a new snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "business/project/propertycache.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"

namespace {

class CachedObject : public CZTObject, public CZTCustomInfoHolder {};

class ProjectBroadcastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    ASSERT_NE(project_, nullptr);
    SetSynchroBatch(&batch_);
    batch_.SetRootNode(root_);
  }
  void TearDown() override {
    SetSynchroBatch(nullptr);
    DestroyRootObject();
  }
  CachedObject* Make() {
    auto* object = new CachedObject();
    object->SetObjectID(project_->NewObjectID());
    project_->RegisterObjectID(object);
    project_->AddChild(object, 0, false);
    return object;
  }

  CZTSynchroBatch batch_;
  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

}  // namespace

TEST_F(ProjectBroadcastTest, BroadcastDropsTheSnapshotsAndTheNextReadSeesTheChange) {
  EXPECT_TRUE(root_->IsLinkedTo(project_));
  CachedObject* item = Make();
  auto* cache = GetItemCustomInfo(item);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->m_isInventoryTarget, 0);
  item->PutPropertyValue(kZTBItem_InventoryMin, CZTValue(5.0), 1);

  // Nothing recorded: no broadcast reaches the project, the snapshot stays.
  FlushSynchroBatch();
  EXPECT_EQ(item->GetCustomInfo(), cache);

  batch_.MarkChangedAndBroadcast();
  EXPECT_EQ(item->GetCustomInfo(), nullptr);
  EXPECT_TRUE(project_->GetCustomInfoObjectIDs().empty());
  EXPECT_EQ(GetItemCustomInfo(item)->m_isInventoryTarget, 1);
}

TEST_F(ProjectBroadcastTest, EveryProjectIsToldAndADestroyedOneIsUnlinked) {
  CZTBProject* second = CZTBProject::From(root_->CreateProject(L"Q"));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(root_->IsLinkedTo(second));
  // Deleting a project takes its link away; later broadcasts still work.
  const int32_t links = static_cast<int32_t>(root_->CountLinks(kSynchroKind_Objects));
  std::vector<CZTObject*> children;
  root_->GetChildList(children);
  const auto at = std::find(children.begin(), children.end(), second);
  ASSERT_NE(at, children.end());
  root_->RemovePropertyValueAt(kZTOObject_Child, static_cast<int32_t>(at - children.begin()) + 1, true);
  EXPECT_EQ(static_cast<int32_t>(root_->CountLinks(kSynchroKind_Objects)), links - 1);
  ASSERT_EQ(root_->GetActiveProject(), project_);
  CachedObject* item = Make();
  ASSERT_NE(GetItemCustomInfo(item), nullptr);
  batch_.MarkChangedAndBroadcast();
  EXPECT_EQ(item->GetCustomInfo(), nullptr);
}
