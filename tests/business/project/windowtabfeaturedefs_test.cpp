// Window tabs, time-chart switches, calendar units and summary-line
// arguments: rows with their classes, enumerators and reverse links.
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

class WindowTabFeatureDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(6, pool.Intern(L"Project"));
    root->LookupOrCreateClassDef(9, pool.Intern(L"LocaleDef"));
  }
  void TearDown() override { DestroyRootObject(); }

  void MakeProject() {
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  size_t Children(int32_t classID) const {
    CZTClassDef* classDef = root->GetClassDef(classID, true);
    if (!classDef) return 0;
    std::vector<CZTObject*> children;
    classDef->GetChildList(children);
    return children.size();
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(WindowTabFeatureDefsTest, SchemaRoutinesRegisterRowsWithFollowUpsOnce) {
  for (int run = 0; run < 2; ++run) {
    RegisterPropertyDefs_TabbedTables(nullptr);
    RegisterPropertyDefs_TimeChartCalendarUnits(nullptr);
    RegisterPropertyDefs_SimpleRenderMode(nullptr);
  }
  struct Case {
    uint32_t id;
    int32_t type;
    int32_t owner;
    bool multi;
    bool byID;
    uint16_t inverse;
  };
  const Case cases[] = {
      {2485, kValueTypeEnum, 40, false, false, 0xFFFF},
      {4421, kValueTypeEnum, 43, false, false, 0xFFFF},
      {2541, kValueTypeSymbol, 43, true, false, 0xFFFF},
      {3484, kValueTypeObject, 43, false, true, 0xFFFF},
      {4339, kValueTypeObject, 43, true, false, 4338},
      {2592, kValueTypeObject, 43, true, false, 2591},
      {3575, kValueTypeEnum, 71, false, false, 0xFFFF},
      {2640, kValueTypeEnum, 40, false, false, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = root->GetPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetValueType(), c.type);
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetDefinedClassNumber(), c.owner);
    EXPECT_EQ(def->IsMultiValued(), c.multi);
    EXPECT_EQ(def->IsStoreObjectByID(), c.byID);
    EXPECT_EQ(def->GetInversePropertyID(), c.inverse);
  }
  // The window rows sit once under their class after two runs.
  std::vector<CZTObject*> children;
  root->GetClassDef(43, true)->GetChildList(children);
  size_t windowRows = 0;
  for (CZTObject* child : children)
    if (auto* def = dynamic_cast<CZTPropertyDef*>(child))
      for (uint32_t id : {2483u, 4421u, 4316u, 4317u, 2541u, 3484u, 2764u, 4339u, 4341u, 4343u, 2592u})
        if (def->GetPropertyID() == id) ++windowRows;
  EXPECT_EQ(windowRows, 11u);

  CZTEnumDefinition* location = root->GetPropertyDef(4421)->GetEnumDef();
  ASSERT_NE(location, nullptr);
  ASSERT_EQ(location->GetCount(), 3u);
  EXPECT_EQ(std::wstring(location->FindByNumber(1)->name), L"Bottom");
  EXPECT_EQ(std::wstring(location->FindByNumber(2)->name), L"Top");

  CZTEnumDefinition* monthDay = root->GetPropertyDef(3571)->GetEnumDef();
  ASSERT_NE(monthDay, nullptr);
  EXPECT_EQ(monthDay->GetCount(), 28u);
  EXPECT_EQ(monthDay->FindByNumber(29), nullptr);
  EXPECT_EQ(std::wstring(monthDay->FindByNumber(28)->name), L"28");
  CZTEnumDefinition* weekDay = root->GetPropertyDef(3570)->GetEnumDef();
  ASSERT_NE(weekDay, nullptr);
  EXPECT_EQ(weekDay->FindByNumber(0), nullptr);
  EXPECT_EQ(std::wstring(weekDay->FindByNumber(7)->name), L"Sun");
}

TEST_F(WindowTabFeatureDefsTest, SummaryLineArgumentsNeedAProject) {
  RegisterPropertyDefs_SummaryLineText(nullptr);
  EXPECT_EQ(root->GetPropertyDef(2752), nullptr);
  MakeProject();
  RegisterPropertyDefs_SummaryLineText(project);
  RegisterPropertyDefs_SummaryLineText(project);
  for (uint32_t id : {2752u, 2753u, 2754u, 2755u}) {
    CZTPropertyDef* def = project->FindPropertyDef(id);
    ASSERT_NE(def, nullptr) << id;
    EXPECT_EQ(def->GetValueType(), kValueTypeObject);
  }
  EXPECT_EQ(Children(182), 4u);
}

}  // namespace
