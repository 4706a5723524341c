// Business and command feature definitions in a project: code and object
// links, classes the project lacks, and enumerators topped up on each run.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class CommandFeatureDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(6, pool.Intern(L"Project"));
    root->LookupOrCreateClassDef(9, pool.Intern(L"LocaleDef"));
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  void TearDown() override { DestroyRootObject(); }

  void AddClass(int32_t number, const wchar_t* code) {
    ASSERT_NE(project->RegisterClassDef(number, CZTStringPool::Instance().Intern(code), true), nullptr);
  }
  size_t Children(int32_t classNumber) const {
    CZTClassDef* classDef = project->FindUserClassDef(classNumber);
    if (!classDef) return 0;
    std::vector<CZTObject*> children;
    classDef->GetChildList(children);
    return children.size();
  }
  // A project-level enumeration as the older file would hold it.
  CZTPropertyDef* ProjectEnum(const wchar_t* code, uint16_t id, const wchar_t* text) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeEnum, false, false, 3, false);
    def->DeleteEnumDef();
    def->EnsureEnumDef(text);
    return def;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(CommandFeatureDefsTest, EventMasterItemNamesItsCodeReverseAndStoresById) {
  RegisterPropertyDefs_EventMasterItem(project);
  CZTPropertyDef* code = project->FindPropertyDef(2866);
  CZTPropertyDef* item = project->FindPropertyDef(2864);
  CZTPropertyDef* reverse = project->FindPropertyDef(2865);
  ASSERT_TRUE(code && item && reverse);
  EXPECT_EQ(code->GetValueType(), kValueTypeWBSRef);
  EXPECT_TRUE(code->HasObjectPointerPropertyID());
  EXPECT_EQ(code->GetObjectPointerPropertyID(), 2864);
  EXPECT_EQ(item->GetCodePropertyID(), 2866);
  EXPECT_EQ(item->GetInversePropertyID(), 2865);
  EXPECT_TRUE(item->IsStoreObjectByID());
  EXPECT_EQ(reverse->GetInversePropertyID(), 2864);
  EXPECT_FALSE(reverse->IsMultiValued());
  auto* owner = dynamic_cast<CZTClassDef*>(item->GetParent());
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->GetDefinedClassNumber(), 136);
  RegisterPropertyDefs_EventMasterItem(project);
  EXPECT_EQ(Children(136), 4u);
}

TEST_F(CommandFeatureDefsTest, RowsOfClassesTheProjectLacksAreSkipped) {
  RegisterPropertyDefs_ForecastPurchaseOrder(project);
  RegisterPropertyDefs_ChangeRInstructionCode(project);
  RegisterPropertyDefs_TemplateItems(project);
  EXPECT_EQ(project->FindPropertyDef(2911), nullptr);
  EXPECT_EQ(project->FindPropertyDef(3889), nullptr);
  EXPECT_NE(project->FindPropertyDef(3828), nullptr);
  EXPECT_EQ(project->FindPropertyDef(3867), nullptr);

  AddClass(16, L"Order");
  AddClass(22, L"InputWorkInstruction");
  RegisterPropertyDefs_ForecastPurchaseOrder(project);
  RegisterPropertyDefs_TemplateItems(project);
  CZTPropertyDef* forecast = project->FindPropertyDef(2911);
  ASSERT_NE(forecast, nullptr);
  EXPECT_EQ(forecast->GetInversePropertyID(), 2912);
  CZTPropertyDef* relink = project->FindPropertyDef(3867);
  ASSERT_NE(relink, nullptr);
  ASSERT_NE(relink->GetEnumDef(), nullptr);
  EXPECT_EQ(relink->GetEnumDef()->GetCount(), 4u);
  EXPECT_EQ(std::wstring(relink->GetEnumDef()->FindByNumber(5)->name), L"A");
}

TEST_F(CommandFeatureDefsTest, GroupAssignmentWithoutProcessClassAndEnumeratorTopUps) {
  AddClass(16, L"Order");
  AddClass(15, L"Work");
  AddClass(13, L"Calendar");
  AddClass(22, L"InputWorkInstruction");
  CZTPropertyDef* workType = ProjectEnum(L"Work_Type", 222, L"0,N;1,S");
  CZTPropertyDef* orderType = ProjectEnum(L"Order_Type", 171, L"0,N;9,Own");

  for (int run = 0; run < 2; ++run) RegisterPropertyDefs_GroupAssignment(project);

  for (uint32_t id : {3563u, 3567u, 3603u, 3586u, 3637u, 3640u, 476u}) EXPECT_NE(project->FindPropertyDef(id), nullptr) << id;
  EXPECT_EQ(project->FindPropertyDef(3565), nullptr);
  EXPECT_EQ(project->FindPropertyDef(3564), nullptr);
  EXPECT_EQ(Children(225), 9u);
  EXPECT_EQ(Children(15), 14u);

  ASSERT_NE(workType->GetEnumDef()->FindByNumber(9), nullptr);
  EXPECT_EQ(std::wstring(workType->GetEnumDef()->FindByNumber(9)->name), L"G");
  EXPECT_EQ(workType->GetEnumDef()->GetCount(), 3u);
  EXPECT_EQ(std::wstring(orderType->GetEnumDef()->FindByNumber(9)->name), L"Own");
  EXPECT_EQ(orderType->GetEnumDef()->GetCount(), 2u);
}

TEST_F(CommandFeatureDefsTest, CommandSettingsGoUnderTheProjectsSchedulingParameterClass) {
  RegisterPropertyDefs_CommandColor(project);
  RegisterPropertyDefs_CommandParameterType(project);
  RegisterPropertyDefs_ConstraintErrorHandling(project);
  for (uint32_t id : {2671u, 2679u, 2685u, 2686u, 2134u, 2135u}) {
    CZTPropertyDef* def = project->FindPropertyDef(id);
    ASSERT_NE(def, nullptr) << id;
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetDefinedClassNumber(), 77);
  }
  CZTEnumDefinition* type = project->FindPropertyDef(2685)->GetEnumDef();
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(std::wstring(type->FindByNumber(1)->name), L"R");
  CZTEnumDefinition* error = project->FindPropertyDef(2134)->GetEnumDef();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(std::wstring(error->FindByNumber(4)->name), L"Dummy Resource");
}

}  // namespace
