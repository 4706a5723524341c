#include "core/objmodel/definitions/builtindefinitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/definitions/builtindefaults.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class BuiltInDefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
  }
  void TearDown() override { DestroyRootObject(); }

  CZTPropertyDef* Def(uint32_t id) { return root->GetPropertyDef(id, true, true); }
  static std::vector<CZTObject*> Children(CZTObject* o) {
    std::vector<CZTObject*> out;
    o->GetChildList(out);
    return out;
  }

  CZTRootObject* root = nullptr;
};

TEST_F(BuiltInDefinitionsTest, ContainersAndMetaClassDefinitions) {
  CZTObject* classDefs = root->GetClassDefContainer();
  CZTObject* propertyDefs = root->GetPropertyDefContainer();
  ASSERT_NE(classDefs, nullptr);
  ASSERT_NE(propertyDefs, nullptr);
  EXPECT_EQ(classDefs->GetObjectID(), 3);
  EXPECT_EQ(propertyDefs->GetObjectID(), 2);
  EXPECT_EQ(classDefs->GetParent(), root);

  CZTClassDef* classDef = root->GetClassDef(kZTOClassDef);
  ASSERT_NE(classDef, nullptr);
  EXPECT_EQ(classDef->GetObjectID(), 4102);
  EXPECT_EQ(classDef->GetClassDef(), classDef);
  EXPECT_EQ(classDefs->GetClassDef(), classDef);
  EXPECT_EQ(propertyDefs->GetClassDef(), root->GetClassDef(kZTOPropertyDef));
  EXPECT_EQ(static_cast<CZTObject*>(root)->GetClassDef(), root->GetClassDef(kZTORootObject));

  const struct { int32_t number; const wchar_t* code; } kClasses[] = {
      {0, L"NormalObject"}, {1, L"Root"}, {2, L"ClassDef"}, {3, L"PropertyDef"},
      {4, L"AddIn"}, {11, L"RecycleBin"}};
  for (const auto& c : kClasses) {
    CZTClassDef* def = root->GetClassDef(c.number);
    ASSERT_NE(def, nullptr) << c.number;
    EXPECT_STREQ(def->GetCode(), c.code);
    EXPECT_EQ(def->GetObjectID(), kObjectIDBase_ClassDef + c.number);
    EXPECT_EQ(def->GetParent(), classDefs);
  }
  EXPECT_EQ(root->LookupObjectFromObjectID(4111), root->GetClassDef(11));
}

TEST_F(BuiltInDefinitionsTest, EveryRowIsRegisteredInOrderUnderItsClass) {
  int32_t count = 0;
  const BuiltInPropertyDefRow* rows = GetBuiltInPropertyDefRows(count);
  std::vector<CZTPropertyDef*> expectedUnder[12];
  for (int32_t i = 0; i < count; ++i) {
    const BuiltInPropertyDefRow& row = rows[i];
    if (!row.code) continue;
    CZTPropertyDef* def = Def(row.propertyID);
    ASSERT_NE(def, nullptr) << row.propertyID;
    EXPECT_STREQ(def->GetCode(), row.code);
    EXPECT_EQ(def->GetValueType(), row.valueType) << row.propertyID;
    EXPECT_EQ(def->GetObjectID(), kObjectIDBase_PropertyDef + row.propertyID);
    EXPECT_EQ(def->GetParent(), root->GetClassDef(row.ownerClass)) << row.propertyID;
    expectedUnder[row.ownerClass].push_back(def);
  }
  for (int32_t owner : {0, 1, 3, 11}) {
    std::vector<CZTObject*> children = Children(root->GetClassDef(owner));
    ASSERT_EQ(children.size(), expectedUnder[owner].size()) << owner;
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i], expectedUnder[owner][i]);
  }
  // Spot checks of the table against the numbers files depend on.
  EXPECT_EQ(Def(7)->GetParent(), root->GetClassDef(kZTOPropertyDef));
  EXPECT_EQ(Def(18)->GetValueType(), kValueTypeUint4);
  EXPECT_EQ(Def(17)->GetValueType(), kValueTypeRestorablePointers);
  EXPECT_EQ(Def(3677)->GetValueType(), kValueTypeWBSRef);
  EXPECT_EQ(Def(2779)->GetValueType(), kValueTypeColor);
  EXPECT_STREQ(Def(1844)->GetCode(), L"Object_DeletedReferenceCount");
}

TEST_F(BuiltInDefinitionsTest, SettingsOfTheRows) {
  EXPECT_EQ(Def(59)->GetAttribute(), 0x0F);
  EXPECT_TRUE(Def(59)->OwnsObjects());
  EXPECT_EQ(Def(1699)->GetAttribute(), 0xFF);
  EXPECT_EQ(Def(1699)->GetInversePropertyID(), 1686);
  EXPECT_FALSE(Def(1699)->OwnsObjects());
  EXPECT_TRUE(Def(895)->IsMultiValued());
  EXPECT_FALSE(Def(895)->IsReadOnly());
  EXPECT_TRUE(Def(kZTOObject_Child)->OwnsObjects());
  EXPECT_EQ(Def(kZTOObject_Child)->GetInversePropertyID(), kZTOObject_Parent);
  EXPECT_EQ(Def(kZTOObject_Parent)->GetInversePropertyID(), kZTOObject_Child);
  EXPECT_TRUE(Def(kZTOObject_RightPeg)->OwnsObjects());
  EXPECT_TRUE(Def(kZTOObject_RightPeg)->IsMultiValued());
  EXPECT_EQ(Def(kZTOObject_RightPeg)->GetInversePropertyID(), 136);
  EXPECT_TRUE(Def(kZTOObject_ObjectID)->IsReadOnly());
  EXPECT_FALSE(Def(kZTOObject_Code)->IsReadOnly());
}

TEST_F(BuiltInDefinitionsTest, Enumerations) {
  CZTEnumDefinition* tabs = Def(kZTOPropertyDef_TabID)->GetEnumDef();
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->GetCount(), 84u);
  for (int32_t absent : {13, 34, 36, 42, 49, 61, 64, 67, 69, 78, 79, 88, 99, 118, 10000})
    EXPECT_EQ(tabs->FindByNumber(absent), nullptr) << absent;
  EXPECT_STREQ(tabs->FindByNumber(10001)->name, L"AllProperties");
  EXPECT_STREQ(tabs->FindByNumber(40)->name, L"Common");
  EXPECT_EQ(Def(kZTOPropertyDef_UserTabID)->GetEnumDef()->GetCount(), 84u);

  CZTEnumDefinition* types = Def(kPropertyDef_ValueType)->GetEnumDef();
  EXPECT_EQ(types->GetCount(), 47u);
  EXPECT_STREQ(types->FindByNumber(30)->name, L"Object");
  EXPECT_STREQ(types->FindByNumber(46)->name, L"Color");

  ZTEnumerator* minutes = Def(kZTOPropertyDef_TimeSpanUnit)->GetEnumDef()->FindByNumber(1);
  ASSERT_NE(minutes, nullptr);
  EXPECT_STREQ(minutes->name, L"M");
  EXPECT_STREQ(minutes->displayText, L"Minute");

  EXPECT_STREQ(Def(kZTOObject_StatusFlag)->GetEnumDef()->FindByNumber(0)->name, L"");
  EXPECT_STREQ(Def(kZTOObject_StatusFlagExt)->GetEnumDef()->FindByNumber(3)->name, L"D");
  EXPECT_EQ(Def(1550)->GetEnumDef()->GetCount(), 35u);
  EXPECT_STREQ(Def(1550)->GetEnumDef()->FindByNumber(10)->name, L"Text");
  EXPECT_EQ(Def(3668)->GetEnumDef()->GetCount(), 3u);
  EXPECT_EQ(Def(kPropertyDef_DoCopy)->GetEnumDef()->GetCount(), 2u);

  CZTEnumDefinition* reasons = Def(kZTBReasonToBeInvalidated)->GetEnumDef();
  EXPECT_EQ(reasons->GetCount(), 10u);
  EXPECT_EQ(reasons->FindByName(L"Master Loop (Item)", true)->number, 12570);
  EXPECT_EQ(reasons->FindByName(L"GL", false)->number, 12723);
}

TEST_F(BuiltInDefinitionsTest, RegisteringAgainFindsExistingDefinitionsAndReappliesSettings) {
  std::vector<CZTObject*> before = Children(root->GetClassDef(kZTOObject));
  Def(kZTOObject_ObjectID)->SetAttribute(0);
  Def(kZTOObject_StatusFlag)->GetEnumDef()->RemoveEnumerator(2);

  RegisterBootstrapPropertyDefs(root);
  EXPECT_EQ(Children(root->GetClassDef(kZTOObject)), before);
  EXPECT_EQ(Def(kZTOObject_ObjectID)->GetAttribute(), 0x0F);
  EXPECT_STREQ(Def(kZTOObject_StatusFlag)->GetEnumDef()->FindByNumber(2)->name, L"M");

  // A second bootstrap of the same root keeps its containers.
  CZTObject* container = root->GetClassDefContainer();
  size_t rootChildren = Children(root).size();
  root->CreateBuiltInDefinitions();
  EXPECT_EQ(root->GetClassDefContainer(), container);
  EXPECT_EQ(Children(root).size(), rootChildren);
  EXPECT_EQ(root->LookupObjectFromObjectID(3), container);
}

TEST_F(BuiltInDefinitionsTest, BootstrapCreatesTheThreeSymbolObjectsOnce) {
  const struct {
    CZTObject* object;
    const wchar_t* code;
    int32_t id;
  } cases[] = {{root->GetSymbolObjectEqual(), L"=", 9},
               {root->GetSymbolObjectExclamation(), L"!", 10},
               {root->GetSymbolObjectNotEqual(), L"!=", 13}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    ASSERT_NE(k.object, nullptr);
    EXPECT_STREQ(k.object->GetCode(), k.code);
    EXPECT_EQ(k.object->GetObjectID(), k.id);
    EXPECT_EQ(root->LookupObjectFromObjectID(k.id), k.object);
  }
  root->CreateBuiltInDefinitions();
  EXPECT_EQ(root->GetSymbolObjectEqual(), cases[0].object);
  EXPECT_EQ(root->GetValueCount(806), 1);
}

TEST_F(BuiltInDefinitionsTest, BuiltinAttributesAndColumnWidths) {
  // An Object property without target class gets one, with its code as WBS parent.
  EXPECT_TRUE(SetBuiltinPropertyAttributes(1698, false, true, kZTOPropertyDef));
  CZTPropertyDef* def = Def(1698);
  EXPECT_TRUE(def->IsMultiValued());
  EXPECT_FALSE(def->IsReadOnly());
  CZTValue v;
  ASSERT_TRUE(def->GetPropertyValue(kTargetClassDef, v, 1));
  EXPECT_EQ(v.GetObject(), root->GetClassDef(kZTOPropertyDef));
  ASSERT_TRUE(def->GetPropertyValue(kPropertyDef_WBSParent, v, 1));
  EXPECT_STREQ(v.GetSymbol(), L"PropertyDef");
  // A target class already set stays.
  EXPECT_TRUE(SetBuiltinPropertyAttributes(1698, true, false, kZTORootObject));
  EXPECT_EQ(def->GetValueCount(kTargetClassDef), 1);
  ASSERT_TRUE(def->GetPropertyValue(kTargetClassDef, v, 1));
  EXPECT_EQ(v.GetObject(), root->GetClassDef(kZTOPropertyDef));
  EXPECT_TRUE(def->IsReadOnly());
  EXPECT_FALSE(SetBuiltinPropertyAttributes(9999, true, true, 0));

  ApplyDefaultColumnWidths();
  EXPECT_EQ(Def(kZTOObject_ObjectID)->GetColWidth(), 70);
  EXPECT_EQ(Def(kZTOObject_Code)->GetColWidth(), 90);
  EXPECT_EQ(Def(kZTOObject_InvalidFlag)->GetColWidth(), 20);
  EXPECT_EQ(Def(kZTOObject_StatusFlagExt)->GetColWidth(), -1);
  EXPECT_EQ(Def(kZTBReasonToBeInvalidated)->GetColWidth(), 200);

  EXPECT_TRUE(RegisterBuiltinClassPropertyLists());
  CZTClassDef* propertyDefClass = root->GetClassDef(kZTOPropertyDef);
  EXPECT_TRUE(propertyDefClass->HasUsableProperty(2773));
  EXPECT_TRUE(propertyDefClass->IsDisplayedProperty(1772));
  EXPECT_TRUE(RegisterBuiltinFunctionDefinitions());
}

}  // namespace
