// Names and definitions of numbered spec properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/projectchangehandler.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class SpecPropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root_->LookupOrCreateClassDef(kZTBOrder, pool.Intern(L"Order"));
    root_->LookupOrCreateClassDef(kZTBItem, pool.Intern(L"Item"));
    root_->LookupOrCreateClassDef(kZTBResource, pool.Intern(L"Resource"));
    for (uint32_t id : {968u, 969u, 970u}) {
      CZTPropertyDef* def = nullptr;
      root_->RegisterPropertyDef(def, (L"Project_ExtendedIndexes" + std::to_wstring(id)).c_str(),
                                 id, kValueTypeInt4, true, false);
    }
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
  }
  void TearDown() override { DestroyRootObject(); }

  void List(uint32_t id, std::vector<int32_t> numbers) {
    while (project_->GetValueCount(id) > 0) project_->RemovePropertyValueAt(id, 1, false);
    for (int32_t n : numbers) project_->PutPropertyValue(id, CZTValue(n), 0);
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

TEST_F(SpecPropertiesTest, NameTablesCoverListableNumbersAndFormatOthers) {
  EXPECT_STREQ(GetOrderSpecName(3), L"Order_Spec3");
  EXPECT_EQ(GetOrderSpecName(3), GetOrderSpecName(3));
  EXPECT_STREQ(GetItemSpecName(0), L"Item_Spec0");
  EXPECT_STREQ(GetResSpecName(999), L"Res_Spec999");
  // Any number an expression may ask for is answered, not indexed.
  EXPECT_STREQ(GetResSpecName(123456789), L"Res_Spec123456789");
  EXPECT_STREQ(GetOrderSpecName(-1), L"Order_Spec4294967295");
  EXPECT_STREQ(GetWorkChangeName(7), L"Work_Change7");
}

TEST_F(SpecPropertiesTest, LookupsFindDefinitionsByTheirPatternName) {
  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, L"Order_Spec2", 700, kValueTypeObject, false, false);
  EXPECT_EQ(project_->GetOrderSpecPropertyID(2), 700u);
  EXPECT_EQ(project_->GetOrderSpecPropertyID(7), kNoPropertyID);
  EXPECT_EQ(project_->GetItemNumSpecPropertyID(5), kNoPropertyID);
}

TEST_F(SpecPropertiesTest, IndexListsKeepListableNumbersOnly) {
  List(968, {7, 5, 4, 1000, 5, 999});
  EXPECT_EQ(project_->GetExtendedSpecIndexes(), (std::vector<int32_t>{5, 7, 999}));
}

TEST_F(SpecPropertiesTest, NumericSpecSyncCreatesOnceAndRetiresUnlistedNumbers) {
  List(969, {5});
  project_->SyncExtendedNumSpecDefinitions();
  const uint32_t ids[] = {project_->GetOrderNumSpecPropertyID(5), project_->GetItemNumSpecPropertyID(5),
                          project_->GetResNumSpecMinPropertyID(5),
                          project_->GetResNumSpecMaxPropertyID(5)};
  for (uint32_t id : ids) EXPECT_GE(id, 50000u);
  EXPECT_EQ(project_->CreateOrderNumSpecDefinition(5), nullptr);
  project_->SyncExtendedNumSpecDefinitions();
  EXPECT_EQ(project_->GetOrderNumSpecPropertyID(5), ids[0]);

  CZTPropertyDef* order = root_->GetPropertyDef(ids[0]);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetValueType(), kValueTypeFloat8);
  EXPECT_TRUE(order->EvaluateCondition());
  List(969, {});
  project_->SyncExtendedNumSpecDefinitions();
  EXPECT_FALSE(order->EvaluateCondition());
  List(969, {5});
  project_->SyncExtendedNumSpecDefinitions();
  EXPECT_TRUE(order->EvaluateCondition());
}

TEST_F(SpecPropertiesTest, ChangedNumericSpecListIsSynchronisedByTheChangeHandler) {
  List(969, {6});
  CZTSynchroChangeSet changes;
  changes.AddObjectAction(project_, 969);
  CZTBProjectChangeHandler handler(project_, &changes);
  handler.Run();
  EXPECT_GE(project_->GetResNumSpecMaxPropertyID(6), 50000u);
}

TEST_F(SpecPropertiesTest, RetiredSpecNumbersAreReportedOncePerNumber) {
  for (const wchar_t* name : {L"Order_Spec6", L"Item_Spec6", L"Res_Spec6", L"Order_Spec8"}) {
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, name, project_->GetNextUserPropertyID(true), kValueTypeObject,
                               false, false);
    ASSERT_NE(def, nullptr);
  }
  List(968, {8});
  std::vector<int32_t> retired;
  project_->CollectRetiredSpecNumbers(&retired);
  EXPECT_EQ(retired, std::vector<int32_t>{6});
  project_->CollectRetiredSpecNumbers(nullptr);
}

}  // namespace
