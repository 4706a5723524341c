#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/functions/incodefunction.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    ASSERT_NE(project_, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTValue Enum(int32_t n) {
    CZTValue v;
    v.SetEnum(n);
    return v;
  }
  // A definition in the root's table with a default value.
  void RootDefault(uint32_t id, int32_t type, const CZTValue& fallback) {
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, (L"P" + std::to_wstring(id)).c_str(), id, type, false, false);
    ASSERT_NE(def, nullptr);
    def->SetDefaultValue(fallback);
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

TEST_F(ProjectTest, FreshProjectListsMemberSettingsBeforeFixedAndStoredIds) {
  const int32_t count = project_->GetPropertyCount();
  EXPECT_EQ(count, 37 + static_cast<int32_t>(project_->GetValueEntries().size()));
  EXPECT_EQ(project_->GetPropertyIDAt(0), 105u);
  EXPECT_EQ(project_->GetPropertyIDAt(30), 4583u);
  const uint32_t fixed[] = {3, 2, 8, 9, 78, 1333};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(project_->GetPropertyIDAt(31 + i), fixed[i]);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t id = project_->GetPropertyIDAt(i);
    EXPECT_TRUE(id != 1898 && id != 2618 && id != 2621 && id != 2624 && id != 2828) << id;
  }
  // The function descriptions loaded with the project took the first ids.
  std::vector<CZTObject*> descriptions;
  root_->GetInCodeFunctionRegistry()->GetChildList(descriptions);
  EXPECT_EQ(project_->GetNextObjectID(), 1000000u + descriptions.size());
}

TEST_F(ProjectTest, UnsetSwitchReadsNoValueUntilStored) {
  CZTValue v;
  std::vector<CZTValue> list;
  EXPECT_FALSE(project_->GetPropertyValue(kProject_BomLoop, v, 1));
  EXPECT_EQ(project_->GetValueCount(kProject_BomLoop), 0);
  EXPECT_FALSE(project_->GetPropertyValues(kProject_BomLoop, list));
  EXPECT_TRUE(list.empty());

  EXPECT_FALSE(project_->GetPropertyValue(4215, v, 1));
  EXPECT_TRUE(project_->PutPropertyValue(4215, Enum(1), 0));
  ASSERT_TRUE(project_->GetPropertyValue(4215, v, 1));
  EXPECT_EQ(v.GetInt4(), 1);
  ASSERT_TRUE(project_->GetPropertyValues(4215, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GetInt4(), 1);

  // Nothing of it went to the value store.
  EXPECT_EQ(project_->GetStoredEntryValueCount(4215), 0);
}

TEST_F(ProjectTest, MasterTypeAtMinusOneStillReadsButCountsNothing) {
  ASSERT_TRUE(project_->RemovePropertyValueAt(kZTBProject_MasterFormat, 1, false));
  CZTValue v;
  ASSERT_TRUE(project_->GetPropertyValue(kZTBProject_MasterFormat, v, 1));
  EXPECT_EQ(v.GetType(), kValueTypeEnum);
  EXPECT_EQ(v.GetInt4(), -1);
  EXPECT_EQ(project_->GetValueCount(kZTBProject_MasterFormat), 0);
}

TEST_F(ProjectTest, SkipCalcLLCIsTheNegationOfTheMember) {
  CZTValue v;
  ASSERT_TRUE(project_->GetPropertyValue(kProject_SkipCalcLLC, v, 1));
  EXPECT_EQ(v.GetInt4(), 0);
  ASSERT_TRUE(project_->PutPropertyValue(kProject_SkipCalcLLC, Enum(1), 0));
  EXPECT_FALSE(project_->GetCalcLLC());
  ASSERT_TRUE(project_->GetPropertyValue(kProject_SkipCalcLLC, v, 1));
  EXPECT_EQ(v.GetInt4(), 1);
  ASSERT_TRUE(project_->RemovePropertyValueAt(kProject_SkipCalcLLC, 1, false));
  ASSERT_TRUE(project_->GetPropertyValue(kProject_SkipCalcLLC, v, 1));
  EXPECT_EQ(v.GetInt4(), 0);
}

TEST_F(ProjectTest, IndexAboveOneNeitherReadsNorWrites) {
  EXPECT_FALSE(project_->PutPropertyValue(kProject_OverlapMaxRange, Enum(2), 2));
  EXPECT_FALSE(project_->ModifyPropertyValue(kProject_OverlapMaxRange, Enum(2), 2));
  EXPECT_EQ(project_->GetValueCount(kProject_OverlapMaxRange), 0);
  EXPECT_TRUE(project_->PutPropertyValue(kProject_OverlapMaxRange, Enum(2), 1));
  CZTValue v;
  EXPECT_FALSE(project_->GetPropertyValue(kProject_OverlapMaxRange, v, 2));
  EXPECT_FALSE(project_->RemovePropertyValueAt(kProject_OverlapMaxRange, 2, false));
  ASSERT_TRUE(project_->GetPropertyValue(kProject_OverlapMaxRange, v, 1));
  EXPECT_EQ(v.GetInt4(), 2);
}

TEST_F(ProjectTest, ResourceSettingsTakeOnlyResources) {
  auto& pool = CZTStringPool::Instance();
  root_->LookupOrCreateClassDef(kZTBItem, pool.Intern(L"Item"));
  root_->LookupOrCreateClassDef(kZTBResource, pool.Intern(L"Resource"));
  auto* item = new CZTObject(L"I", kZTBItem);
  auto* resource = new CZTObject(L"R", kZTBResource);
  resource->SetObjectID(4242);
  root_->RegisterObjectID(resource);
  EXPECT_TRUE(project_->PutPropertyValue(kProject_DummyRes, CZTValue(item), 0));
  EXPECT_EQ(project_->GetValueCount(kProject_DummyRes), 0);
  CZTValue v;
  ASSERT_TRUE(project_->GetPropertyValue(kProject_DummyRes, v, 1));
  EXPECT_EQ(v.GetType(), kValueTypeObject);
  EXPECT_EQ(v.GetObjectPointer(), nullptr);

  CZTValue byID;
  byID.SetObjectID(resource->GetObjectID());
  EXPECT_TRUE(project_->PutPropertyValueResolving(kProject_DefaultSalesRes, byID, 0));
  ASSERT_TRUE(project_->GetPropertyValue(kProject_DefaultSalesRes, v, 1));
  EXPECT_EQ(v.GetObjectPointer(), resource);
  // Removing by value clears only when the value names the resource.
  EXPECT_TRUE(project_->RemovePropertyValue(kProject_DefaultSalesRes, CZTValue(item), true));
  EXPECT_EQ(project_->GetValueCount(kProject_DefaultSalesRes), 1);
  EXPECT_TRUE(project_->RemovePropertyValue(kProject_DefaultSalesRes, CZTValue(resource), true));
  EXPECT_EQ(project_->GetValueCount(kProject_DefaultSalesRes), 0);
  root_->UnregisterObjectID(resource);
  delete item;
  delete resource;
}

TEST_F(ProjectTest, TaskNamesTakeTextsOnlyAndRemoveByValueAnswersFalse) {
  InternedString name = CZTStringPool::Instance().Intern(L"Setup");
  EXPECT_TRUE(project_->PutPropertyValue(kProject_DefSetupTaskName, CZTValue(name), 0));
  // Another kind's payload is no text pointer: refused, name kept.
  EXPECT_FALSE(project_->PutPropertyValue(kProject_DefSetupTaskName, CZTValue(12345), 0));
  CZTValue v;
  ASSERT_TRUE(project_->GetPropertyValue(kProject_DefSetupTaskName, v, 1));
  EXPECT_EQ(v.GetSymbol(), name);
  EXPECT_FALSE(project_->RemovePropertyValue(kProject_DefSetupTaskName, CZTValue(name), true));
  EXPECT_EQ(project_->GetValueCount(kProject_DefSetupTaskName), 0);
  ASSERT_TRUE(project_->GetPropertyValue(kProject_DefSetupTaskName, v, 1));
  EXPECT_EQ(v.GetSymbol(), CZTStringPool::Empty());
}

TEST_F(ProjectTest, StartupTimeSetsTheReferenceDate) {
  project_->SetStartupTime(MakeTime(2024, 2, 29, 0, 0, 0));
  int y = 0, m = 0, d = 0;
  GetDateCompletionDefaults(&y, &m, &d);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(d, 29);
  project_->SetStartupTime(-5);
  GetDateCompletionDefaults(&y, &m, &d);
  EXPECT_EQ(y, 1970);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(d, 1);
  SetDateCompletionDefaults(kDefaultCompletionYear, kDefaultCompletionMonth, kDefaultCompletionDay);
}

TEST_F(ProjectTest, OtherIdsGoToTheValueStore) {
  EXPECT_TRUE(project_->PutPropertyValue(kProject_ManufacturingOrderSerialNumber, CZTValue(7), 0));
  EXPECT_EQ(project_->GetStoredEntryValueCount(kProject_ManufacturingOrderSerialNumber), 1);
  EXPECT_EQ(project_->GetManufacturingOrderSerialNumber(), 7);
}

TEST_F(ProjectTest, GettersFollowTheDefaultChain) {
  EXPECT_EQ(project_->GetQtyFixedLevelComplete(), 50);
  RootDefault(kProject_QtyFixedLevel_Complete, kValueTypeInt4, CZTValue(70));
  EXPECT_EQ(project_->GetQtyFixedLevelComplete(), 70);
  project_->ResetQtyFixedLevelComplete();
  EXPECT_EQ(project_->GetQtyFixedLevelComplete(), 50);
  project_->SetManufacturingOrderSerialNumber(3);
  project_->SetManufacturingOrderSerialNumber(4);
  EXPECT_EQ(project_->GetValueCount(kProject_ManufacturingOrderSerialNumber), 1);
  EXPECT_EQ(project_->GetManufacturingOrderSerialNumber(), 4);
  EXPECT_EQ(project_->GetPurchaseOrderSerialNumber(), INT_MAX);
  EXPECT_FALSE(project_->GetUseResourceLock());
}

TEST_F(ProjectTest, ProductionFactorBelowOneMillionthReadsOne) {
  const struct { double stored; double expected; } cases[] = {
      {0.0, 1.0}, {-2.5, 1.0}, {0.0000001, 1.0}, {0.5, 0.5}};
  EXPECT_DOUBLE_EQ(project_->GetProductionFactor(), 1.0);
  for (const auto& c : cases) {
    project_->RemoveAllPropertyValues(kProject_ProductionFactor, false);
    project_->PutPropertyValue(kProject_ProductionFactor, CZTValue(c.stored), 0);
    EXPECT_DOUBLE_EQ(project_->GetProductionFactor(), c.expected) << c.stored;
  }
}

TEST_F(ProjectTest, TimeFixedLevelOfStatus) {
  EXPECT_EQ(project_->GetTimeFixedLevelOfStatus(1), INT_MAX);
  EXPECT_EQ(project_->GetTimeFixedLevelOfStatus(7), 0);
  EXPECT_EQ(project_->GetTimeFixedLevelOfStatus(4), 30);
  EXPECT_EQ(project_->GetTimeFixedLevelOfStatus(6), 50);
}

TEST_F(ProjectTest, FileAndCreatedVersions) {
  EXPECT_FALSE(project_->IsCreatedVersionAtLeast(0));
  project_->SetFileVersion(1, 0, 6, 0);
  EXPECT_TRUE(project_->IsFileVersionAtMost(1, 0, 6));
  EXPECT_FALSE(project_->IsFileVersionAtMost(1, 0, 5));
  project_->SetFileVersion(1, 0, 6, 3);
  EXPECT_FALSE(project_->IsFileVersionAtMost(1, 0, 6));
  EXPECT_TRUE(project_->IsFileVersionBefore(1, 0, 7, INT_MAX));
  EXPECT_FALSE(project_->IsFileVersionBefore(1, 0, 6, INT_MAX));
}

TEST_F(ProjectTest, OrderPropertyNameFallsBackToTheDefaultOnlyAtPositionZero) {
  RootDefault(kProject_OrderPropertyNamesA, kValueTypeSymbol,
              CZTValue(CZTStringPool::Instance().Intern(L"Order_Color")));
  EXPECT_EQ(project_->GetOrderPropertyNamesACount(), 0);
  EXPECT_STREQ(project_->GetOrderPropertyNameA(0), L"Order_Color");
  EXPECT_EQ(project_->GetOrderPropertyNameA(1), CZTStringPool::Empty());
}

TEST_F(ProjectTest, EnsureEtoOrderCodeExprStoresOnlyWhenMissing) {
  EXPECT_TRUE(project_->EnsureEtoOrderCodeExpr());
  CZTValue v;
  ASSERT_TRUE(project_->GetPropertyValue(kProject_EtoOrderCodeExpr, v, 1));
  ASSERT_EQ(v.GetType(), kValueTypeExpression);
  EXPECT_EQ(static_cast<CZTExpression*>(v.GetRecord())->GetStorageText(), L"ME.Order_Item.Code");
  EXPECT_FALSE(project_->EnsureEtoOrderCodeExpr());
  EXPECT_EQ(project_->GetValueCount(kProject_EtoOrderCodeExpr), 1);
}

}  // namespace
