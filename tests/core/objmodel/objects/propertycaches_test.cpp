// Per-object property caches: snapshots with their fall-backs, and the drop
// of all caches through the project.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <thread>
#include <vector>

#include "business/project/propertycache.h"
#include "business/project/ztbgroup.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

// A business object as the holder classes will be: an object that carries a
// cache and may be a group.
class Holder : public CZTObject, public CZTCustomInfoHolder, public CZTBGroup {
 public:
  CZTObject* GetObject() override { return this; }
  bool IsGroup() const override { return !members.empty(); }
  int32_t GetGroupMemberCount() const override { return static_cast<int32_t>(members.size()); }
  CZTBGroup* GetGroupMember(int32_t index) const override { return members[static_cast<size_t>(index)]; }
  std::vector<Holder*> members;
};

class PropertyCacheTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    project = CZTBProject::From(root->CreateProject(L"P"));
    // List-valued properties are read through their definitions.
    Define(kZTBMasterUseInstruction_Resource, L"UseInstructionResource");
    Define(kOrder_Item_Rev, L"ItemOrders");
    root->LookupOrCreateClassDef(kZTBResource, CZTStringPool::Instance().Intern(L"Resource"));
  }
  void Define(uint32_t id, const wchar_t* code) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeObject, true, false, kZTOPropertyDef, true);
  }
  // A registered holder owned by the project's tree.
  Holder* Make() {
    auto* object = new Holder();
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
    project->AddChild(object, 0, false);
    return object;
  }
  CZTBProject* project = nullptr;
};

}  // namespace

TEST_F(PropertyCacheTest, ResourceSuspendMaximaFollowTheirRules) {
  using R = NZTPropertyCache::NZTBResourceCache::CZTCustomInfo_Resource;
  const struct {
    uint32_t id;
    int32_t stored;
    int32_t R::*field;
    int32_t expected;
  } cases[] = {
      {kZTBResource_SetupSuspendTimeMax, 0, &R::m_setupSuspendTimeMax, INT_MAX},
      {kZTBResource_ProductionSuspendTimeMax, 0, &R::m_productionSuspendTimeMax, INT_MAX},
      {kZTBResource_TeardownSuspendTimeMax, 600, &R::m_teardownSuspendTimeMax, 600},
      {kZTBResource_ProdAndSetupSuspendTimeMax, 0, &R::m_prodAndSetupSuspendTimeMax, 0},
      {kRes_SplitOperSuspendTimeMax, -5, &R::m_splitOperSuspendTimeMax, 0},
      {kRes_SplitOperSuspendTimeMax, INT_MAX, &R::m_splitOperSuspendTimeMax, INT_MAX},
      {kZTBResource_ResClass, INT_MAX, &R::m_resClass, 0},
  };
  for (const auto& c : cases) {
    Holder* resource = Make();
    if (c.stored != INT_MAX) resource->PutInt4Value(c.id, c.stored);
    R* cache = GetResourceCustomInfo(resource);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->m_built, 1);
    EXPECT_EQ(cache->*c.field, c.expected) << "property " << c.id << " stored " << c.stored;
  }
}

TEST_F(PropertyCacheTest, NullOrNonHolderObjectsGetNoCache) {
  EXPECT_EQ(GetResourceCustomInfo(nullptr), nullptr);
  CZTObject plain;
  EXPECT_EQ(GetItemCustomInfo(&plain), nullptr);
}

TEST_F(PropertyCacheTest, DispatchingRuleAndKeyLimits) {
  Holder* rule = Make();
  rule->PutInt4Value(kZTBOptDispatchingRule_MaxEvaluation, 0);
  rule->PutInt4Value(kZTBOptDispatchingRule_EvaluationDepth, 0);
  auto* ruleCache = GetOptDispatchingRuleCustomInfo(rule);
  ASSERT_NE(ruleCache, nullptr);
  EXPECT_EQ(ruleCache->m_maxEvaluation, INT_MAX);
  EXPECT_EQ(ruleCache->m_evaluationDepth, 1);

  Holder* key = Make();
  auto* keyCache = GetOptDispatchingKeyCustomInfo(key);
  ASSERT_NE(keyCache, nullptr);
  EXPECT_EQ(keyCache->m_subKey, 100);
  EXPECT_TRUE(keyCache->m_expression.IsEmpty());
}

TEST_F(PropertyCacheTest, UseInstructionListsGroupMembersWithoutTheDummyResource) {
  Holder* dummy = Make();
  dummy->SetClassDefByNumber(kZTBResource);  // the project keeps resources only
  Holder* a = Make();
  Holder* b = Make();
  Holder* group = Make();
  group->members = {a, dummy};
  ASSERT_TRUE(project->PutPropertyValue(kProject_DummyRes, CZTValue(static_cast<CZTObject*>(dummy)), 1));
  Holder* instruction = Make();
  instruction->PutPropertyValue(kZTBMasterUseInstruction_Resource, CZTValue(static_cast<CZTObject*>(group)), 0);
  instruction->PutPropertyValue(kZTBMasterUseInstruction_Resource, CZTValue(static_cast<CZTObject*>(b)), 0);
  instruction->PutPropertyValue(kZTBMasterUseInstruction_Resource, CZTValue(static_cast<CZTObject*>(dummy)), 0);
  const std::vector<CZTObject*>* candidates = GetUseBomInstructionCandidateResources(instruction);
  ASSERT_NE(candidates, nullptr);
  EXPECT_EQ(*candidates, (std::vector<CZTObject*>{a, b}));

  auto* groupCache = GetSpecCustomInfo(group);
  ASSERT_NE(groupCache, nullptr);
  EXPECT_TRUE(groupCache->Contains(a));
  EXPECT_FALSE(groupCache->Contains(b));
}

TEST_F(PropertyCacheTest, ItemSnapshotIsRebuiltOnlyAfterAReset) {
  Holder* item = Make();
  auto* cache = GetItemCustomInfo(item);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->m_isInventoryTarget, 0);

  item->PutPropertyValue(kZTBItem_InventoryMin, CZTValue(5.0), 1);
  EXPECT_EQ(GetItemCustomInfo(item), cache);  // still the old snapshot
  EXPECT_EQ(cache->m_isInventoryTarget, 0);

  NZTPropertyCache::ResetSchedulingCaches(project);
  EXPECT_EQ(item->GetCustomInfo(), nullptr);
  EXPECT_TRUE(project->GetCustomInfoObjectIDs().empty());
  EXPECT_EQ(GetItemCustomInfo(item)->m_isInventoryTarget, 1);
}

TEST_F(PropertyCacheTest, ItemLevelsNeedAValidTimeOrAnInventoryPlanOrder) {
  // A level-2 quantity whose time is out of the valid range counts for nothing.
  Holder* item = Make();
  item->PutPropertyValue(kZTBItem_InventoryMin2, CZTValue(3.0), 1);
  item->PutPropertyValue(kZTBItem_InventoryMin2TimeExpr, CZTValue::FromTime(100), 1);
  EXPECT_EQ(GetItemCustomInfo(item)->m_isInventoryTarget, 0);

  Holder* planned = Make();
  planned->PutPropertyValue(kZTBItem_InventoryMin3, CZTValue(3.0), 1);
  planned->PutPropertyValue(kZTBItem_InventoryMin3TimeExpr, CZTValue::FromTime(86400), 1);
  EXPECT_EQ(GetItemCustomInfo(planned)->m_isInventoryTarget, 1);

  Holder* ordered = Make();
  Holder* order = Make();
  CZTValue type;
  type.SetEnum(8);
  order->PutPropertyValue(kZTBOrder_OrderType, type, 1);
  ordered->PutPropertyValue(kOrder_Item_Rev, CZTValue(static_cast<CZTObject*>(order)), 0);
  EXPECT_EQ(GetItemCustomInfo(ordered)->m_isInventoryTarget, 1);
}

TEST_F(PropertyCacheTest, CachesNeedingWorkBehaviourFailClearlyAndLeaveNoCache) {
  Holder* work = Make();
  EXPECT_THROW(GetOperCustomInfo(work), CZTPropertyCacheError);
  EXPECT_EQ(work->GetCustomInfo(), nullptr);
  EXPECT_THROW(GetBomCustomInfo(work), CZTPropertyCacheError);
}

TEST_F(PropertyCacheTest, ConcurrentGetsBuildOnce) {
  SetMultiThreadMode(true);
  Holder* resource = Make();
  std::vector<const void*> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = GetResourceCustomInfo(resource); });
  for (auto& t : threads) t.join();
  SetMultiThreadMode(false);
  for (const void* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(project->GetCustomInfoObjectIDs().size(), 1u);
}
