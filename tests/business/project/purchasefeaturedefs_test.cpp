// Purchasing definitions: owning classes, the owner links of the purchase
// BOM's instruction lists, enumerators, a second run, definitions that
// exist already, and the ration's optional resource-evaluation class.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using Enumerators = std::vector<std::pair<int32_t, std::wstring>>;

class PurchaseFeatureDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
  }
  void TearDown() override { DestroyRootObject(); }

  void MakeProject() {
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  void RunAll() {
    RegisterPropertyDefs_PurchaseBom(project);
    RegisterPropertyDefs_PurchaseIntegratedMaster(project);
    RegisterPropertyDefs_Ration(project);
  }
  int32_t OwnerNumber(uint32_t id) const {
    auto* owner = dynamic_cast<CZTClassDef*>(project->FindPropertyDef(id)->GetParent());
    return owner ? owner->GetDefinedClassNumber() : -1;
  }
  Enumerators EnumOf(CZTPropertyDef* def) const {
    Enumerators out;
    CZTEnumDefinition* enumDef = def ? def->GetEnumDef() : nullptr;
    if (!enumDef) return out;
    for (size_t i = 0; i < enumDef->GetCount(); ++i) out.emplace_back(enumDef->GetAt(i)->number, enumDef->GetAt(i)->name);
    return out;
  }
  size_t ChildCount(CZTObject* parent) const {
    std::vector<CZTObject*> children;
    parent->GetChildList(children);
    return children.size();
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(PurchaseFeatureDefsTest, ANewProjectGetsEveryRowUnderItsClassOnce) {
  MakeProject();
  RunAll();
  struct Case {
    uint32_t id;
    int32_t type;
    int32_t classNumber;
  };
  const Case cases[] = {
      {4000, kValueTypeWBSRef, 201},     {4009, kValueTypeFloat8, 201},     {4013, kValueTypeObject, 201},
      {4014, kValueTypeObject, 201},     {4015, kValueTypeObject, 202},     {4020, kValueTypeDateExpr, 202},
      {4021, kValueTypeTimeOfDay, 202},  {2848, kValueTypeEnum, 202},       {2849, kValueTypeTimeExpr, 202},
      {3557, kValueTypeObject, 202},     {4025, kValueTypeObject, 203},     {4026, kValueTypeWBSRef, 16},
      {4063, kValueTypeTime, 16},        {4064, kValueTypeEnum, 16},        {4065, kValueTypeExpression, 16},
      {4028, kValueTypeObject, 29},      {4160, kValueTypeObject, 216},     {3559, kValueTypeWBSRef, 216},
      {4180, kValueTypeEnum, 216},       {4181, kValueTypeTimeExpr, 216},   {2830, kValueTypeExpression, 202},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = project->FindPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetValueType(), c.type);
    EXPECT_EQ(OwnerNumber(c.id), c.classNumber);
  }
  // Instruction masters exist although no property names them.
  EXPECT_NE(project->FindUserClassDef(204), nullptr);
  EXPECT_NE(project->FindUserClassDef(205), nullptr);

  // Each instruction list owns its instructions and names the owner property;
  // the owner names the list back.
  for (auto [list, owner] : {std::pair{4013u, 4015u}, std::pair{4014u, 4025u}}) {
    SCOPED_TRACE(list);
    CZTPropertyDef* listDef = project->FindPropertyDef(list);
    EXPECT_TRUE(listDef->OwnsObjects());
    EXPECT_EQ(listDef->GetInversePropertyID(), owner);
    EXPECT_EQ(listDef->GetCodePropertyID(), 0xFFFF);
    CZTPropertyDef* ownerDef = project->FindPropertyDef(owner);
    EXPECT_FALSE(ownerDef->OwnsObjects());
    EXPECT_EQ(ownerDef->GetInversePropertyID(), list);
  }
  // Plain links get no link record from the routine.
  EXPECT_EQ(project->FindPropertyDef(4001)->GetInversePropertyID(), 0xFFFF);
  EXPECT_EQ(project->FindPropertyDef(4163)->GetInversePropertyID(), 0xFFFF);

  const Enumerators methods{{0, L"ES"}, {1, L"SS"}, {2, L"SSEE"}, {8, L"GES"}};
  EXPECT_EQ(EnumOf(project->FindPropertyDef(2848)), methods);
  EXPECT_EQ(EnumOf(project->FindPropertyDef(4180)), methods);
  // Weeks 100-109, months 1-12 and 13 E; the enumeration keeps them by number.
  Enumerators periods;
  for (int32_t month = 1; month <= 12; ++month) periods.emplace_back(month, L"M" + std::to_wstring(month));
  periods.emplace_back(13, L"E");
  for (int32_t week = 1; week <= 10; ++week) periods.emplace_back(99 + week, L"W" + std::to_wstring(week));
  EXPECT_EQ(EnumOf(project->FindPropertyDef(4064)), periods);

  // A second run finds everything: no new child, enumerator or class.
  std::vector<CZTObject*> owners;
  for (int32_t number : {16, 29, 201, 202, 203, 204, 205, 216}) owners.push_back(project->FindUserClassDef(number));
  std::vector<size_t> before;
  for (CZTObject* owner : owners) before.push_back(ChildCount(owner));
  CZTPropertyDef* first = project->FindPropertyDef(4013);
  RunAll();
  for (size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(ChildCount(owners[i]), before[i]) << i;
  EXPECT_EQ(project->FindPropertyDef(4013), first);
  EXPECT_EQ(EnumOf(project->FindPropertyDef(2848)), methods);
  EXPECT_EQ(EnumOf(project->FindPropertyDef(4064)).size(), 23u);
}

TEST_F(PurchaseFeatureDefsTest, AnExistingDefinitionIsLeftAsItIs) {
  // Registered at schema time, in the root, without enumerators.
  CZTPropertyDef* early = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(early, L"PurchaseUseBomInst_TimeConstraintMethod", 2848, kValueTypeEnum,
                                        false, false));
  MakeProject();
  RunAll();
  EXPECT_EQ(root->GetPropertyDef(2848), early);
  EXPECT_EQ(project->FindPropertyDef(2848), nullptr);
  EXPECT_TRUE(EnumOf(early).empty());
  EXPECT_EQ(early->GetParent(), nullptr);
  // The rows around it are registered as usual.
  EXPECT_NE(project->FindPropertyDef(2849), nullptr);
}

TEST_F(PurchaseFeatureDefsTest, RationWeightNeedsTheProjectsResourceEvaluationClass) {
  // A resource-evaluation class only the root knows does not count.
  root->LookupOrCreateClassDef(89, CZTStringPool::Instance().Intern(L"Resource_Eval"));
  MakeProject();
  RegisterPropertyDefs_Ration(project);
  ASSERT_NE(project->FindPropertyDef(2830), nullptr);
  EXPECT_EQ(OwnerNumber(2830), 202);
  EXPECT_EQ(root->GetPropertyDef(2831), nullptr);

  CZTClassDef* eval = project->RegisterClassDef(89, CZTStringPool::Instance().Intern(L"Resource_Eval"), true);
  RegisterPropertyDefs_Ration(project);
  ASSERT_NE(project->FindPropertyDef(2831), nullptr);
  EXPECT_EQ(project->FindPropertyDef(2831)->GetParent(), eval);
  EXPECT_EQ(project->FindPropertyDef(2831)->GetValueType(), kValueTypeFloat8);
}

TEST_F(PurchaseFeatureDefsTest, WithoutAProjectNothingIsRegistered) {
  RunAll();
  for (uint32_t id : {4000u, 2848u, 4028u, 4160u, 2830u}) EXPECT_EQ(root->GetPropertyDef(id), nullptr) << id;
}

}  // namespace
