// View feature definitions: rows under their classes, project-only rows,
// the bar colour method's replaced list, expressions set once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class ViewFeatureDefsTest : public ::testing::Test {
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

  static int32_t OwnerClass(CZTPropertyDef* def) {
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    return owner ? owner->GetDefinedClassNumber() : -1;
  }
  size_t Children(int32_t classID) const {
    CZTClassDef* classDef = root->GetClassDef(classID, true);
    if (!classDef) return 0;
    std::vector<CZTObject*> children;
    classDef->GetChildList(children);
    return children.size();
  }
  static std::wstring EnumText(CZTPropertyDef* def) {
    std::wstring text;
    CZTEnumDefinition* e = def->GetEnumDef();
    if (!e) return text;
    for (const ZTEnumerator* item : e->Enumerators()) {
      if (!text.empty()) text += L';';
      text += std::to_wstring(item->number) + L',' + item->name;
    }
    return text;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(ViewFeatureDefsTest, RowsGetIdTypeClassAndFollowUps) {
  MakeProject();
  RegisterPropertyDefs_ChartScrollLink(project);
  RegisterPropertyDefs_DispatchingView(project);
  RegisterPropertyDefs_DisplayModifier(project);
  RegisterPropertyDefs_TimeAdjustment(project);
  RegisterPropertyDefs_GraphicalBOMView(project);
  struct Case {
    uint32_t id;
    const wchar_t* code;
    int32_t type;
    int32_t owner;
    bool multi;
    bool byID;
  };
  const Case cases[] = {
      {2612, L"ZTGTimeChartProps_ChartScrollLinkID", kValueTypeInt4, 71, false, false},
      {2783, L"ZTGPropertyOrganizer_DispatchingViewProps", kValueTypeObject, 41, false, true},
      {2812, L"ZTGDispatchingViewProps_ResourcesToHide", kValueTypeInt4, 184, true, false},
      {4233, L"ZTGDispatchingViewProps_UseInstructionMoveAssignDirection", kValueTypeEnum, 184, false, false},
      {2808, L"ZTGDispatchingViewRowObject_UnitTermEndTime", kValueTypeTime, 187, false, false},
      {2463, L"PropertyDef_DisplayModifierInverseTransformExpression", kValueTypeExpression, 3, false, false},
      {2724, L"ZTGTimeAdjustment_UseInst", kValueTypeObject, 180, false, false},
      {2732, L"ZTGTimeAdjustment_FixOperation", kValueTypeBool, 180, false, false},
      {2695, L"ZTGGraphicalBOMViewProps_MarkedObjects", kValueTypeObject, 177, true, true},
      {2918, L"ZTGGraphicalBOMViewProps_ExpandProcessesFilterExpression", kValueTypeExpression, 177, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = root->GetPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(std::wstring(def->GetCode()), c.code);
    EXPECT_EQ(def->GetValueType(), c.type);
    EXPECT_EQ(OwnerClass(def), c.owner);
    EXPECT_EQ(def->IsMultiValued(), c.multi);
    EXPECT_EQ(def->IsStoreObjectByID(), c.byID);
  }
  EXPECT_EQ(EnumText(root->GetPropertyDef(2707)), L"0,ProcessAndItemOnly;1,HideExtraInfo;2,Full");
  // The project-level rows sit in the project's own table.
  EXPECT_NE(project->FindPropertyDef(2805), nullptr);
  EXPECT_NE(project->FindPropertyDef(2726), nullptr);
}

TEST_F(ViewFeatureDefsTest, WithoutProjectDispatchingViewStopsBeforeRowObjects) {
  RegisterPropertyDefs_DispatchingView(nullptr);
  EXPECT_NE(root->GetPropertyDef(2783), nullptr);
  EXPECT_EQ(Children(184), 30u);
  EXPECT_EQ(root->GetPropertyDef(2805), nullptr);
  EXPECT_EQ(root->GetPropertyDef(2808), nullptr);

  // A project then gets the row objects, and the settings already made stay
  // in the root's table.
  MakeProject();
  RegisterPropertyDefs_DispatchingView(project);
  EXPECT_EQ(project->FindPropertyDef(2784), nullptr);
  ASSERT_NE(project->FindPropertyDef(2805), nullptr);
  EXPECT_EQ(Children(184), 30u);
}

TEST_F(ViewFeatureDefsTest, SecondRunChangesNothingAndExpressionsAreSetOnce) {
  MakeProject();
  for (int run = 0; run < 2; ++run) {
    RegisterPropertyDefs_DispatchingView(project);
    RegisterPropertyDefs_GraphicalBOMView(project);
    RegisterPropertyDefs_EmphasisDisplay(project);
    RegisterPropertyDefs_TimeAdjustment(project);
  }
  CZTPropertyDef* start = root->GetPropertyDef(2805);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->GetValueCount(kZTOPropertyDef_DisplayModifierExpression), 1);
  CZTPropertyDef* zoom = root->GetPropertyDef(2696);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->GetValueCount(kZTOPropertyDef_DisplayModifierExpression), 1);
  EXPECT_EQ(zoom->GetValueCount(kZTOPropertyDef_DisplayModifierInverseTransformExpression), 1);
  EXPECT_EQ(EnumText(root->GetPropertyDef(2787)).substr(0, 30), L"0,None;1,DemarcationTime;90,10");
  EXPECT_EQ(Children(187), 2u);
  EXPECT_EQ(Children(180), 9u);
  EXPECT_EQ(Children(177), 12u);
  CZTPropertyDef* emphasized = root->GetPropertyDef(2517);
  ASSERT_NE(emphasized, nullptr);
  EXPECT_EQ(OwnerClass(emphasized), 24);
  EXPECT_TRUE(emphasized->IsMultiValued());
}

TEST_F(ViewFeatureDefsTest, BarColorMethodListIsReplacedOnEveryRun) {
  CZTPropertyDef* method = root->GetPropertyDef(367);
  if (!method) {
    ASSERT_TRUE(root->RegisterPropertyDef(method, L"ZTGTimeChartProps_BarColorMethod", 367, kValueTypeEnum, false, false));
  }
  method->DeleteEnumDef();
  method->EnsureEnumDef(L"1,Order;13,Stale");
  const std::wstring expected =
      L"1,Order;2,Item;3,Resource;4,Spec1;5,Spec2;6,Spec3;7,Spec4;8,Process;9,Customer;10,Emphasized;"
      L"11,Expression;12,FinalItem";
  RegisterPropertyDefs_EmphasisDisplay(nullptr);
  EXPECT_EQ(EnumText(method), expected);
  MakeProject();
  RegisterPropertyDefs_EmphasisDisplay(project);
  EXPECT_EQ(EnumText(method), expected);
  EXPECT_NE(root->GetPropertyDef(2611), nullptr);
}

}  // namespace
