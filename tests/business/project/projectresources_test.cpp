// The project's special resources, its resource change sets and the kinds
// of value its member-held settings accept.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "business/item/lowlevelcodestale.h"
#include "business/resource/resourcecreation.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/threadmode.h"
#include "platform/resources.h"
#include "tests/business/workfixture.h"

namespace {

class ProjectResourcesTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    resourceRoot = new CZTObject(L"Resources", 0);
    CZTObject::LinkChild(project, resourceRoot);
    resourceRoot->PutPropertyValue(kTableID, CZTValue(108), 0);
    // The links the special resources are written through.
    const std::pair<uint32_t, int32_t> defs[] = {
        {1898, kValueTypeObject}, {2618, kValueTypeObject}, {2620, kValueTypeObject},
        {2621, kValueTypeObject}, {2623, kValueTypeObject}, {2624, kValueTypeObject},
        {2626, kValueTypeObject}, {3667, kValueTypeEnum},   {3668, kValueTypeEnum}};
    for (const auto& [id, type] : defs) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"Def" + std::to_wstring(id)).c_str(), id, type, false, false);
    }
  }
  CZTValue Enum(int32_t n) {
    CZTValue v;
    v.SetEnum(n);
    return v;
  }
  int32_t ResourcesUnderRoot() { return resourceRoot->GetChildCount(); }

  CZTObject* resourceRoot = nullptr;
};

TEST_F(ProjectResourcesTest, MembersRefuseValuesWhosePayloadDoesNotFit) {
  struct Case {
    uint32_t id;
    CZTValue value;
    bool stored;
  };
  const Case cases[] = {
      {kProject_BomLoop, CZTValue(2.5), false},
      {kProject_BomLoop, CZTValue(CZTStringPool::Instance().Intern(L"x")), false},
      {kProject_BomLoop, Enum(1), true},
      {kProject_MultiSite, CZTValue(2.0), false},
      {kProject_DayStartTime, CZTValue(3600.0), false},
      {kNextObjectID, CZTValue(1.0), false},
      {kProject_SkipCalcLLC, CZTValue(1.0), false},
      {kProject_DummyRes, CZTValue(7), false},
      {kProject_OverlapMaxRange, CZTValue(3), true},
  };
  for (const Case& c : cases) {
    CZTValue before;
    const bool had = project->GetPropertyValue(c.id, before, 1);
    EXPECT_EQ(project->PutPropertyValue(c.id, c.value, 1), c.stored) << c.id;
    if (!c.stored) {
      CZTValue after;
      EXPECT_EQ(project->GetPropertyValue(c.id, after, 1), had) << c.id;
      if (had) {
        EXPECT_EQ(after.GetInt4(), before.GetInt4()) << c.id;
      }
    }
  }
}

TEST_F(ProjectResourcesTest, WritingABomStructureSettingMarksLowLevelCodesStale) {
  SetLowLevelCodesStale(project, false);
  EXPECT_FALSE(project->GetCalcLLC());
  ASSERT_TRUE(project->PutPropertyValue(kProject_BomLoop, Enum(1), 1));
  EXPECT_TRUE(project->GetCalcLLC());
  EXPECT_TRUE(AreLowLevelCodesStale(project));
  // Project_SkipCalcLLC reads the same mark.
  CZTValue skip;
  ASSERT_TRUE(project->GetPropertyValue(kProject_SkipCalcLLC, skip, 1));
  EXPECT_EQ(skip.GetInt4(), 0);
}

TEST_F(ProjectResourcesTest, DummyResourceIsMadeOnceOnDemand) {
  EXPECT_EQ(project->GetDummyResource(false), nullptr);
  EXPECT_EQ(ResourcesUnderRoot(), 0);

  SetMultiThreadMode(true);
  std::vector<CZTBResource*> seen(4, nullptr);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&, i] { seen[i] = project->GetDummyResource(true); });
  for (std::thread& t : threads) t.join();
  SetMultiThreadMode(false);

  ASSERT_NE(seen[0], nullptr);
  for (CZTBResource* r : seen) EXPECT_EQ(r, seen[0]);
  EXPECT_EQ(ResourcesUnderRoot(), 1);
  CZTBResource* dummy = seen[0];
  EXPECT_EQ(dummy->GetResourceType(), kResourceTypeDummy);
  EXPECT_EQ(dummy->GetColor(), 12);
  EXPECT_EQ(std::wstring(dummy->GetCode()), zt::LoadLangString(11511));
  CZTValue link;
  ASSERT_TRUE(project->GetPropertyValue(kProject_DummyRes, link, 1));
  EXPECT_EQ(link.GetObjectPointer(), dummy);
}

TEST_F(ProjectResourcesTest, DummyResourceKeepsItsCodeWhenTheTextIsForDisplay) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Project_DummyResSetLocalStringToDisplayString", 3538,
                            kValueTypeEnum, false, false);
  ASSERT_TRUE(project->PutPropertyValue(3538, Enum(1), 0));
  CZTBResource* dummy = project->GetDummyResource(true);
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(std::wstring(dummy->GetCode()), L"Dummy resource");
}

TEST_F(ProjectResourcesTest, DefaultSalesResourceAdoptsAnExistingOneAndLinksBack) {
  CZTBResource* existing = CreateResourceOfType(project, L"SHOP", kResourceTypeDefaultSales);
  ASSERT_NE(existing, nullptr);
  EXPECT_EQ(project->GetDefaultSalesResource(), existing);
  EXPECT_EQ(ResourcesUnderRoot(), 1);
  CZTValue back;
  ASSERT_TRUE(existing->GetPropertyValue(2620, back, 1));
  EXPECT_EQ(back.GetObjectPointer(), project);

  EXPECT_EQ(project->GetDefaultPurchaseResource(false), nullptr);
  CZTBResource* purchase = project->GetDefaultPurchaseResource(true);
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(std::wstring(purchase->GetCode()), L"DefaultPurchaseResource");
  EXPECT_EQ(purchase->GetResourceType(), kResourceTypeDefaultPurchase);
  EXPECT_EQ(purchase->GetColor(), 25);
  CZTBResource* inventory = project->GetDefaultInventoryResource();
  ASSERT_NE(inventory, nullptr);
  EXPECT_EQ(inventory->GetResourceType(), kResourceTypeDefaultInventory);
  EXPECT_EQ(inventory->GetColor(), 27);
  EXPECT_EQ(project->GetDefaultInventoryResource(), inventory);
  EXPECT_EQ(ResourcesUnderRoot(), 3);
}

TEST_F(ProjectResourcesTest, ResourcesMayHaveSetupOnlyThroughEntriesOrZeroSetupSwitches) {
  CZTBResource* oven = CreateResourceOfType(project, L"OVEN", kResourceTypeMain);
  ASSERT_NE(oven, nullptr);
  EXPECT_FALSE(project->ResourceMayHaveSetup(nullptr));
  EXPECT_FALSE(project->ResourceMayHaveSetup(oven));
  EXPECT_FALSE(project->ResourceMayHaveTeardown(oven));
  EXPECT_FALSE(project->HasCombinationSetup());

  ASSERT_TRUE(project->PutPropertyValue(kProject_ZeroSetupTimeBetweenSameItems, Enum(1), 0));
  EXPECT_TRUE(project->ResourceMayHaveSetup(oven));
  EXPECT_TRUE(project->HasCombinationSetup());
  // The zero-setup switches play no part in teardowns.
  EXPECT_FALSE(project->ResourceMayHaveTeardown(oven));
  EXPECT_FALSE(project->HasCombinationTeardown());
}

TEST_F(ProjectResourcesTest, GetResourcesFiltersGroupsAndKinds) {
  CZTBResource* main = CreateResourceOfType(project, L"M", kResourceTypeMain);
  CreateResourceOfType(project, L"D", kResourceTypeDummy);
  CZTBResource* opGroup = CreateResourceOfType(project, L"G", kResourceTypeOperationGroup);
  std::vector<CZTObject*> out{nullptr};
  EXPECT_EQ(project->GetResources(out, false, false), 3);
  EXPECT_EQ(out[1], main);
  EXPECT_EQ(out[2], opGroup);
  std::vector<CZTObject*> all;
  EXPECT_EQ(project->GetResources(all, true, true), 3);
  EXPECT_EQ(FindFirstResourceOfType(project, kResourceTypeDummy), ToResource(all[1]));
  EXPECT_EQ(FindFirstResourceOfType(project, kResourceTypeCustomer), nullptr);
}

}  // namespace
