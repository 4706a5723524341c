#include "core/objmodel/rights/propertytargets.h"

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr int32_t kTargetNone = 0xFFFF;

enum : uint32_t {
  kInstructionType = 597,
  kInstructionValidCondition = 610,
  kTask1Expr = 616,
  kInputTask1Rate = 685,  // 616 + 69
  kUseTask1Capacity = 665,  // 616 + 49
  kTargetRepositoryExpression = 1492,
  kRepositorySelf = 1483,
  kRepositoryOther = 1569,
  kRepositoryHolder = 1873,
  kVirtualExpression = 1552,
  kDeleteTableFilter = 2915,
  kHierarchyProperties = 4184,
  kHierarchySort = 4186,
  kTargetPlain = 50001,
};

class PropertyTargetsTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    for (auto [number, name] : {std::pair{26, L"IntegratedMaster"}, {129, L"ExpressionRepository"},
                                {215, L"DeleteObject"}, {15, L"Work"}, {16, L"Order"}, {17, L"Item"}, {14, L"Resource"}})
      root->LookupOrCreateClassDef(number, pool.Intern(name));
    Define(kInstructionType, L"IMaster_InstructionType", kValueTypeInt4);
    Define(kInstructionValidCondition, L"IMaster_InstructionValidConditionExpr", kValueTypeExpression);
    Define(kTask1Expr, L"IMaster_Task1Expr", kValueTypeExpression);
    Define(kInputTask1Rate, L"InputBomInst_Task01InOutRateExpr", kValueTypeExpression)->SetTargetClassID(17);
    Define(kUseTask1Capacity, L"UseBomInst_Task01CapacityExpr", kValueTypeExpression)->SetTargetClassID(14);
    Define(kTargetRepositoryExpression, L"ExpressionRepository_Expression", kValueTypeExpression)->SetTargetClassID(16);
    for (uint32_t id : {kRepositorySelf, kRepositoryOther, kRepositoryHolder})
      Define(id, id == kRepositorySelf ? L"Self" : id == kRepositoryOther ? L"Other" : L"Holder", kValueTypeObject);
    Define(kVirtualExpression, L"PropertyDef_VirtualPropertyExpression", kValueTypeExpression);
    Define(kDeleteTableFilter, L"Command_DeleteObject_TableIDFilterExpr", kValueTypeExpression)->SetTargetClassID(16);
    Define(kHierarchyProperties, L"ZTGHierarchySetting_Properties", kValueTypeObject);
    Define(kHierarchySort, L"ZTGHierarchySetting_SortExpr", kValueTypeExpression)->SetTargetClassID(15);
    plainDef = Define(kTargetPlain, L"Plain", kValueTypeExpression);
    plainDef->SetTargetClassID(17);
  }
  CZTPropertyDef* Define(uint32_t id, const wchar_t* code, TValueType type) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, false, false);
    return def;
  }
  static void SetInt(CZTObject& object, uint32_t id, int32_t value) {
    object.RemovePropertyValueAt(id, -1, false);
    object.PutPropertyValue(id, CZTValue(value), 0);
  }
  CZTPropertyDef* plainDef = nullptr;
};

TEST_F(PropertyTargetsTest, IntegratedMastersAnswerByTheirInstructionType) {
  struct Case {
    int32_t type;
    uint32_t id;
    int32_t target;
  } cases[] = {
      {1, kInstructionValidCondition, 16}, {3, kInstructionValidCondition, 16}, {2, kInstructionValidCondition, 15},
      // Not specified: no class, not the definition's.
      {0, kInstructionValidCondition, kTargetNone},
      // The task expressions take the class of the instruction family's definition.
      {1, kTask1Expr, 17}, {2, kTask1Expr, 14}, {3, kTask1Expr, kTargetNone}, {0, kTask1Expr, kTargetNone},
  };
  CZTObject master(L"M", 26);
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " property " << k.id);
    SetInt(master, kInstructionType, k.type);
    EXPECT_EQ(GetPropertyTargetClassID(&master, k.id, -1), k.target);
  }
}

TEST_F(PropertyTargetsTest, RepositoriesNameTheirThreeClasses) {
  CZTObject repository(L"R", 129);
  repository.PutPropertyValue(kRepositorySelf, CZTValue(root->GetClassDef(15)), 0);
  repository.PutPropertyValue(kRepositoryOther, CZTValue(root->GetClassDef(14)), 0);
  repository.PutPropertyValue(kRepositoryHolder, CZTValue(root->GetClassDef(17)), 0);
  EXPECT_EQ(GetPropertyTargetClassID(&repository, kTargetRepositoryExpression, -1), 15);
  EXPECT_EQ(GetPropertyTargetClassIDForOther(&repository, kTargetRepositoryExpression), 14);
  EXPECT_EQ(GetPropertyHolderClassID(&repository, kTargetRepositoryExpression), 17);
  // Another object falls back to the definition; its HOLDER is none.
  CZTObject plain(L"P", kZTOObject);
  EXPECT_EQ(GetPropertyTargetClassID(&plain, kTargetRepositoryExpression, -1), 16);
  EXPECT_EQ(GetPropertyHolderClassID(&plain, kTargetRepositoryExpression), kTargetNone);
  // An empty repository names no class.
  CZTObject empty(L"E", 129);
  EXPECT_EQ(GetPropertyTargetClassID(&empty, kTargetRepositoryExpression, -1), kTargetNone);
}

TEST_F(PropertyTargetsTest, DefinitionsAnswerWithoutObjectAndUnknownIdsAnswerNoClass) {
  CZTObject plain(L"P", kZTOObject);
  EXPECT_EQ(GetPropertyTargetClassID(nullptr, kTargetPlain, -1), 17);
  EXPECT_EQ(GetPropertyHolderClassID(nullptr, kTargetPlain), 0);
  EXPECT_EQ(GetPropertyHolderClassID(&plain, kTargetPlain), kZTOObject);
  // The virtual-property expression's HOLDER is the expression property class.
  EXPECT_EQ(GetPropertyHolderClassID(&plain, kVirtualExpression), 134);
  EXPECT_EQ(GetPropertyHolderClassID(plainDef, kVirtualExpression), 134);
  EXPECT_EQ(GetPropertyTargetClassID(&plain, 59999, -1), 0);
  EXPECT_EQ(GetPropertyTargetClassIDForOther(&plain, 59999), 0);
  EXPECT_EQ(GetPropertyOwnerClassID(59999), kTargetNone);
}

TEST_F(PropertyTargetsTest, DeleteCommandFilterWantsAValuePositionAndHierarchyFollowsItsProperty) {
  CZTObject command(L"D", 215);
  EXPECT_EQ(GetPropertyTargetClassID(&command, kDeleteTableFilter, 0), kTargetNone);
  // Beyond the command's table ids: the definition's class.
  EXPECT_EQ(GetPropertyTargetClassID(&command, kDeleteTableFilter, 1), 16);

  CZTObject setting(L"H", kZTOObject);
  EXPECT_EQ(GetPropertyTargetClassID(&setting, kHierarchySort, -1), 15);
  plainDef->SetTargetClassDef(root->GetClassDef(14));
  setting.PutPropertyValue(kHierarchyProperties, CZTValue(plainDef), 0);
  EXPECT_EQ(GetPropertyTargetClassID(&setting, kHierarchySort, -1), 14);
}

TEST_F(PropertyTargetsTest, OwnerClassesAndTaskNumbers) {
  struct Case {
    uint32_t id;
    int32_t owner;
  } cases[] = {{0, 0}, {272, 0}, {79, 7}, {200, 15}, {2892, 18}, {310, 42}, {4043, 189}, {1652, 136}};
  for (const Case& k : cases) EXPECT_EQ(GetPropertyOwnerClassID(k.id), k.owner) << k.id;

  EXPECT_EQ(GetTaskMasterNumberOfTaskProperty(685), 1);
  EXPECT_EQ(GetTaskMasterNumberOfTaskProperty(704), 20);
  EXPECT_EQ(GetTaskMasterNumberOfTaskProperty(2490), 4);
  EXPECT_EQ(GetTaskMasterNumberOfTaskProperty(725), 0);
  EXPECT_EQ(GetTaskMasterOfTaskProperty(725), nullptr);
}

}  // namespace
