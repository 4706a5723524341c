// Master-data constraint and expression definitions: which classes a
// project must hold, the enumerators of new rows, and a second run.
#include <gtest/gtest.h>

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

class MasterDataFeatureDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTBProject, CZTStringPool::Instance().Intern(L"Project"));
  }
  void TearDown() override { DestroyRootObject(); }

  void MakeProject() {
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  CZTClassDef* ProjectClass(int32_t number, const wchar_t* code) {
    return project->RegisterClassDef(number, CZTStringPool::Instance().Intern(code), true);
  }
  void RunAll() {
    RegisterPropertyDefs_ShiftColor(project);
    RegisterPropertyDefs_Skills(project);
    RegisterPropertyDefs_SpecAlias(project);
    RegisterPropertyDefs_SplitCondition(project);
    RegisterPropertyDefs_TimeBuffer(project);
    RegisterPropertyDefs_TimeConstraint(project);
    RegisterPropertyDefs_InventoryMin(project);
    RegisterPropertyDefs_ResLock(project);
    RegisterPropertyDefs_ValidPeriod(project);
    RegisterPropertyDefs_UnitSetupTime(project);
  }
  CZTObject* Owner(uint32_t id) const { return project->FindPropertyDef(id)->GetParent(); }
  std::vector<std::pair<int32_t, std::wstring>> Enumerators(uint32_t id) const {
    std::vector<std::pair<int32_t, std::wstring>> out;
    CZTEnumDefinition* enumDef = project->FindPropertyDef(id)->GetEnumDef();
    if (!enumDef) return out;
    for (size_t i = 0; i < enumDef->GetCount(); ++i)
      out.emplace_back(enumDef->GetAt(i)->number, enumDef->GetAt(i)->name);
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

TEST_F(MasterDataFeatureDefsTest, AFullProjectGetsEveryRowUnderItsClass) {
  MakeProject();
  for (auto [number, code] : std::vector<std::pair<int32_t, const wchar_t*>>{
           {12, L"Shift"}, {15, L"Work"}, {19, L"InputBomInstruction"}, {21, L"UseBomInstruction"},
           {26, L"IntegratedMaster"}, {14, L"Resource"}})
    ProjectClass(number, code);
  RunAll();
  struct Case {
    uint32_t id;
    int32_t type;
    int32_t classNumber;
  };
  const Case cases[] = {
      {2690, kValueTypeColor, 12},      {2049, kValueTypeFloat8, 14},      {2048, kValueTypeExpression, 21},
      {2047, kValueTypeInt4, 6},        {2601, kValueTypeSymbol, 6},       {2873, kValueTypeBool, 6},
      {2863, kValueTypeObject, 213},    {2875, kValueTypeTimeSpan, 17},    {3829, kValueTypeExpression, 19},
      {3836, kValueTypeExpression, 14}, {3834, kValueTypeExpression, 26},  {3850, kValueTypeObject, 233},
      {2675, kValueTypeTime, 17},       {2014, kValueTypeResLockV9, 21},   {2879, kValueTypeEnum, 26},
      {2659, kValueTypeObject, 175},    {2657, kValueTypeExpression, 21},  {2723, kValueTypeTimeSpan, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = project->FindPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetValueType(), c.type);
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetDefinedClassNumber(), c.classNumber);
  }
  // Project rows join the class that already holds the project's properties.
  EXPECT_EQ(Owner(2873), root->GetClassDef(kZTBProject, true));

  using E = std::vector<std::pair<int32_t, std::wstring>>;
  EXPECT_EQ(Enumerators(3844), (E{{1, L"F"}, {2, L"B"}}));
  EXPECT_EQ(Enumerators(2015), (E{{0, L"No"}, {1, L"Yes"}}));
  EXPECT_EQ(Enumerators(2879), (E{{0, L"No"}, {1, L"Yes"}}));

  // A second run finds everything and adds no child.
  std::vector<CZTObject*> owners;
  for (const Case& c : cases) owners.push_back(Owner(c.id));
  std::vector<size_t> before;
  for (CZTObject* owner : owners) before.push_back(ChildCount(owner));
  RunAll();
  for (size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(ChildCount(owners[i]), before[i]) << cases[i].id;
  EXPECT_EQ(Enumerators(3844).size(), 2u);
}

TEST_F(MasterDataFeatureDefsTest, ClassesTheProjectLacksSkipTheirRows) {
  MakeProject();
  ProjectClass(21, L"UseBomInstruction");
  RunAll();
  // Present classes only: no IntegratedMaster, InputBomInstruction, Shift or
  // Work in this project.
  EXPECT_NE(project->FindPropertyDef(2014), nullptr);
  EXPECT_NE(project->FindPropertyDef(2015), nullptr);
  EXPECT_NE(project->FindPropertyDef(3831), nullptr);
  for (uint32_t id : {2878u, 2879u, 3833u, 3834u, 3829u, 2690u, 2722u, 2723u})
    EXPECT_EQ(project->FindPropertyDef(id), nullptr) << id;
  EXPECT_EQ(project->FindUserClassDef(26), nullptr);
  // Found-or-created classes are made in the project.
  EXPECT_NE(project->FindUserClassDef(233), nullptr);
  EXPECT_NE(project->FindPropertyDef(3844), nullptr);
  EXPECT_NE(project->FindUserClassDef(213), nullptr);
}

TEST_F(MasterDataFeatureDefsTest, WithoutAProjectOnlyInventoryMinAndSpecAliasRegister) {
  project = nullptr;
  RegisterPropertyDefs_SplitCondition(nullptr);
  RegisterPropertyDefs_TimeBuffer(nullptr);
  RegisterPropertyDefs_TimeConstraint(nullptr);
  RegisterPropertyDefs_ValidPeriod(nullptr);
  RegisterPropertyDefs_ResLock(nullptr);
  for (uint32_t id : {2855u, 2875u, 3839u, 2658u, 2014u}) EXPECT_EQ(root->GetPropertyDef(id), nullptr) << id;

  RegisterPropertyDefs_InventoryMin(nullptr);
  CZTClassDef* item = root->GetClassDef(17, true);
  ASSERT_NE(item, nullptr);
  for (uint32_t id : {2665u, 2666u, 2667u, 2673u, 2668u, 2669u, 2674u, 2670u, 2675u}) {
    ASSERT_NE(root->GetPropertyDef(id), nullptr) << id;
    EXPECT_EQ(root->GetPropertyDef(id)->GetParent(), item) << id;
  }
  RegisterPropertyDefs_SpecAlias(nullptr);
  ASSERT_NE(root->GetPropertyDef(2601), nullptr);
  EXPECT_EQ(root->GetPropertyDef(2601)->GetParent(), root->GetClassDef(kZTBProject, true));
}

}  // namespace
