// The definitions older data was written with: a project lacking them gets
// each under its class with its settings, a project holding them is left
// alone, and two upgrades of old files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "business/project/builtinpropertydefs.h"
#include "business/project/v9propertytable.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"

namespace {

const std::vector<int32_t> kV9Classes = {13, 31, 33, 32, 29, 19, 17, 16, 28, 14, 35, 27, 12, 30, 34, 21, 15};

class V9PropertyDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBProject, pool.Intern(L"Project"));
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    for (int32_t number : kV9Classes)
      ASSERT_NE(FindOrCreateClassDef(number, (L"C" + std::to_wstring(number)).c_str()), nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTPropertyDef* Def(uint32_t id) const { return root->GetPropertyDef(id); }
  int32_t OwnerClass(CZTPropertyDef* def) const {
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    return owner ? owner->GetDefinedClassNumber() : -1;
  }
  std::vector<std::wstring> Children(int32_t number) const {
    std::vector<CZTObject*> children;
    root->GetClassDef(number, true)->GetChildList(children);
    std::vector<std::wstring> out;
    for (CZTObject* child : children) out.emplace_back(child->GetCode());
    return out;
  }
  // A definition as older files left it: its id under another code, type and class.
  CZTPropertyDef* Plant(uint16_t id, const wchar_t* code, int32_t valueType, int32_t classNumber) {
    CZTPropertyDef* def = nullptr;
    EXPECT_TRUE(root->RegisterPropertyDef(def, code, id, valueType, false, false, kZTOPropertyDef, true));
    CZTObject::LinkChild(root->GetClassDef(classNumber, true), def);
    return def;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(V9PropertyDefsTest, AMissingDefinitionIsCreatedUnderItsClassAndASecondRunChangesNothing) {
  std::set<uint32_t> before;
  for (const V9PropertyDefRow& row : V9PropertyDefRows())
    if (Def(row.propertyID)) before.insert(row.propertyID);
  ASSERT_EQ(V9PropertyDefRows().size(), 367u);
  project->RegisterV9PropertyDefs();

  for (const V9PropertyDefRow& row : V9PropertyDefRows()) {
    SCOPED_TRACE(std::wstring(row.code));
    CZTPropertyDef* def = Def(row.propertyID);
    ASSERT_NE(def, nullptr);
    if (before.count(row.propertyID)) continue;
    EXPECT_EQ(std::wstring(def->GetCode()), row.code);
    EXPECT_EQ(def->GetValueType(), row.valueType);
    EXPECT_EQ(OwnerClass(def), row.classNumber);
    EXPECT_EQ(root->FindPropertyDefByName(CZTStringPool::Instance().Intern(row.code)), def);
  }
  // Class 30's reference lists follow its own rows, first to fourth.
  const auto spec = Children(30);
  auto at = [&](const wchar_t* code) { return std::find(spec.begin(), spec.end(), code) - spec.begin(); };
  EXPECT_LT(at(L"Spec_Name"), at(L"ChangeN_NextSpec1_Rev"));
  EXPECT_LT(at(L"Res_Spec1_Rev"), at(L"ChangeN_NextSpec2_Rev"));
  EXPECT_LT(at(L"ChangeN_NextSpec1_Rev"), at(L"Item_Spec1_Rev"));

  std::vector<std::vector<std::wstring>> first;
  for (int32_t number : kV9Classes) first.push_back(Children(number));
  project->RegisterV9PropertyDefs();
  for (size_t i = 0; i < kV9Classes.size(); ++i) EXPECT_EQ(Children(kV9Classes[i]), first[i]) << kV9Classes[i];
}

TEST_F(V9PropertyDefsTest, NewDefinitionsCarryTheirSettings) {
  project->RegisterV9PropertyDefs();
  CZTEnumDefinition* types = Def(1241)->GetEnumDef(false);
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->GetCount(), 8u);
  const wchar_t* names[] = {L"W", L"M", L"S", L"I", L"J", L"T", L"U", L"R"};
  for (int32_t n = 0; n < 8; ++n) {
    ASSERT_NE(types->FindByNumber(n), nullptr) << n;
    EXPECT_EQ(std::wstring(types->FindByNumber(n)->name), names[n]);
  }
  CZTEnumDefinition* direction = Def(1180)->GetEnumDef(false);
  ASSERT_NE(direction, nullptr);
  ASSERT_NE(direction->FindByNumber(0), nullptr);
  EXPECT_EQ(std::wstring(direction->FindByNumber(0)->name), L"");
  EXPECT_EQ(std::wstring(direction->FindByNumber(3)->name), L"P");

  struct UnitCase {
    uint16_t id;
    int32_t unit;
  };
  for (const UnitCase c : {UnitCase{1036, 3}, {1050, 3}, {1082, 3}, {1173, 3}, {1347, 3}, {1268, 1}, {1273, 1},
                           {1349, 1}, {1168, 0}, {1195, 0}})
    EXPECT_EQ(Def(c.id)->GetTimeSpanUnit(), c.unit) << c.id;
  for (uint16_t id : {1085, 1108, 1182, 1220, 1246, 1321}) EXPECT_EQ(Def(id)->GetControlID(), 239) << id;

  CZTPropertyDef* mainResCode = Def(1149);
  EXPECT_TRUE(mainResCode->IsReadOnly());
  EXPECT_EQ(mainResCode->GetObjectPointerPropertyID(), 502);
  EXPECT_EQ(Def(1145)->GetObjectPointerPropertyID(), 501);
  EXPECT_FALSE(Def(1145)->IsReadOnly());
  EXPECT_EQ(Def(906)->GetInversePropertyID(), 905);
}

TEST_F(V9PropertyDefsTest, OldFilesGetTheirDisabledFlagAndProcessBackLinkUpgraded) {
  struct Case {
    int32_t revision;
    bool upgraded;
  };
  for (const Case c : {Case{4, true}, Case{3, true}, Case{5, false}}) {
    SCOPED_TRACE(c.revision);
    TearDown();
    SetUp();
    project->SetFileVersion(1, 0, c.revision, 0);
    CZTPropertyDef* disabled = Plant(1187, L"Order_Stopped", 5, 16);
    CZTPropertyDef* procRev = Plant(900, L"IMaster_ProcLink", 8, 14);
    project->RegisterV9PropertyDefs();

    EXPECT_EQ(Def(1187), disabled);
    EXPECT_EQ(std::wstring(disabled->GetCode()), c.upgraded ? L"Order_Disabled" : L"Order_Stopped");
    EXPECT_EQ(OwnerClass(disabled), 16);
    EXPECT_EQ(Def(900), procRev);
    EXPECT_EQ(std::wstring(procRev->GetCode()), c.upgraded ? L"IMaster_Proc_Rev" : L"IMaster_ProcLink");
    EXPECT_EQ(OwnerClass(procRev), c.upgraded ? 28 : 14);
    EXPECT_EQ(procRev->GetValueType(), c.upgraded ? 30 : 8);
    if (c.upgraded) {
      EXPECT_EQ(procRev->GetInversePropertyID(), 899);
      const auto under14 = Children(14);
      EXPECT_EQ(std::find(under14.begin(), under14.end(), L"IMaster_Proc_Rev"), under14.end());
      EXPECT_EQ(root->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"Order_Disabled")), disabled);
    }
  }
}

}  // namespace
