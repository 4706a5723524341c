// Task masters: the type kept in the object's own byte, the Order and its
// fallback to the position, and the look-ups by type and by code.
#include <gtest/gtest.h>

#include <climits>

#include "business/master/ztbbom.h"
#include "business/master/ztbtaskmaster.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/itemfixture.h"

namespace {

class TaskMasterTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    root->LookupOrCreateClassDef(kZTBTaskMaster, CZTStringPool::Instance().Intern(L"TaskMaster"));
  }
  CZTBTaskMaster* Make(CZTObject* parent, const wchar_t* code) {
    auto* taskMaster = new CZTBTaskMaster(code);
    CZTObject::LinkChild(parent, taskMaster);
    return taskMaster;
  }
};

TEST_F(TaskMasterTest, TypeLivesInTheByteAndCannotBeRemoved) {
  CZTBTaskMaster* setup = Make(project, L"Setup");
  EXPECT_EQ(setup->GetClassID(), kZTBTaskMaster);
  EXPECT_EQ(setup->GetValueCount(kZTBTaskMaster_Type), 0);
  EXPECT_EQ(setup->GetType(), 255);
  EXPECT_EQ(setup->GetPropertyIDAt(0), kZTBTaskMaster_Type);
  EXPECT_EQ(setup->GetPropertyIDAt(1), static_cast<uint32_t>(kZTOObject_Code));

  EXPECT_TRUE(setup->PutPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(2)), 1));
  EXPECT_TRUE(setup->IsTeardown());
  EXPECT_FALSE(setup->PutPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(1)), 2));
  EXPECT_FALSE(setup->ModifyPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(1)), 2));
  EXPECT_EQ(setup->GetType(), kTaskMasterTypeTeardownTask);
  EXPECT_TRUE(setup->ModifyPropertyValue(kZTBTaskMaster_Type, CZTValue(256 + 3), 1));  // low byte
  EXPECT_EQ(setup->GetType(), kTaskMasterTypeResLockTask);
  EXPECT_FALSE(setup->RemovePropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(3)), true));
  EXPECT_FALSE(setup->RemovePropertyValueAt(kZTBTaskMaster_Type, 1, false));
  CZTValue value;
  ASSERT_TRUE(setup->GetPropertyValue(kZTBTaskMaster_Type, value, 1));
  EXPECT_EQ(value.GetType(), kValueTypeEnum);
  EXPECT_EQ(value.GetInt4(), 3);
  EXPECT_FALSE(setup->GetPropertyValue(kZTBTaskMaster_Type, value, 2));
}

TEST_F(TaskMasterTest, UnsetTypeTakesTheDefinitionsDefault) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"TaskMaster_Type", kZTBTaskMaster_Type, kValueTypeEnum, false, false);
  if (def == nullptr) def = root->GetPropertyDef(kZTBTaskMaster_Type);
  ASSERT_NE(def, nullptr);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(CZTEnum(1))));
  CZTBTaskMaster* production = Make(project, L"Production");
  EXPECT_EQ(production->GetValueCount(kZTBTaskMaster_Type), 0);
  EXPECT_EQ(production->GetType(), kTaskMasterTypeProductionTask);
}

TEST_F(TaskMasterTest, OrderFallsBackToThePositionAndLookUps) {
  CZTObject* holder = new CZTObject(L"Holder", 0);
  CZTObject::LinkChild(project, holder);
  CZTObject::LinkChild(holder, new CZTObject(L"Other", 0));
  CZTBTaskMaster* first = Make(holder, L"A");
  CZTBTaskMaster* second = Make(holder, L"B");
  CZTBTaskMaster* third = Make(holder, L"C");
  first->PutPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(1)), 0);
  second->PutPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(0)), 0);
  third->PutPropertyValue(kZTBTaskMaster_Type, CZTValue(CZTEnum(1)), 0);

  EXPECT_EQ(second->GetOrder(), INT_MAX);
  EXPECT_EQ(second->GetOrderOrPosition(), 3);
  second->SetOrder(7);
  second->SetOrder(8);  // modifies the one value
  EXPECT_EQ(second->GetValueCount(kZTBTaskMaster_Order), 1);
  EXPECT_EQ(second->GetOrderOrPosition(), 8);
  second->SetColor(5);
  EXPECT_EQ(second->GetColor(), 5);
  EXPECT_EQ(first->GetColor(), INT_MAX);

  EXPECT_EQ(CZTBBom::FindTaskMasterByType(holder, 1), first);
  EXPECT_EQ(CZTBBom::FindTaskMasterByType(holder, 0), second);
  EXPECT_EQ(CZTBBom::FindTaskMasterByType(holder, 2), nullptr);
  EXPECT_EQ(CZTBBom::FindTaskMasterByType(nullptr, 1), nullptr);
  auto& pool = CZTStringPool::Instance();
  EXPECT_EQ(FindChildTaskMasterByCode(holder, pool.Intern(L"C")), third);
  EXPECT_EQ(FindChildTaskMasterByCode(holder, pool.Intern(L"Other")), nullptr);  // not a task master
  EXPECT_EQ(FindChildTaskMasterByCode(holder, pool.Intern(L"Z")), nullptr);
}

}  // namespace
