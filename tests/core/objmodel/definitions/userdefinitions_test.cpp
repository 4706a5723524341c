#include <gtest/gtest.h>

#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

TEST(UserDefinitions, PlainCodeText) {
  struct Case {
    int32_t classID;
    const wchar_t* text;
    bool plain;
    bool atStart;
    wchar_t character;
  } cases[] = {
      {13, L"*X", true, false, 0},  {17, L"*X", false, true, L'*'}, {0, L"A;B", false, false, L';'},
      {0, L"!A", false, true, L'!'}, {0, L"=A", false, true, L'='}, {0, L"A\"B", false, false, L'"'},
      {0, L"A'B", false, false, L'\''}, {0, L"AB", true, false, 0},
  };
  for (const Case& c : cases) {
    bool atStart = false;
    wchar_t character = 0;
    EXPECT_EQ(IsPlainCodeText(c.classID, c.text, atStart, character), c.plain) << c.text;
    if (c.plain) continue;
    EXPECT_EQ(atStart, c.atStart) << c.text;
    EXPECT_EQ(character, c.character) << c.text;
  }
  bool atStart = false;
  wchar_t character = 0;
  EXPECT_FALSE(IsPlainCodeText(0, nullptr, atStart, character));
}

class UserDefinitionsRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
  }
  void TearDown() override { DestroyRootObject(); }
  CZTRootObject* root = nullptr;
};

TEST_F(UserDefinitionsRoot, CodeAliasPropertiesAreUserWBSKeys) {
  CZTPropertyDef* key = nullptr;
  root->RegisterPropertyDef(key, L"A_Code", 50010, kValueTypeWBSKey, false, false);
  CZTPropertyDef* plain = nullptr;
  root->RegisterPropertyDef(plain, L"A_Qty", 50011, kValueTypeInt4, false, false);
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(IsUserWBSKeyPropertyDef(key));
  EXPECT_FALSE(IsUserWBSKeyPropertyDef(plain));
  EXPECT_TRUE(IsCodeAliasProperty(50010));
  EXPECT_FALSE(IsCodeAliasProperty(50011));
  EXPECT_FALSE(IsCodeAliasProperty(49999));
  EXPECT_FALSE(IsCodeAliasProperty(60000));  // no definition
}

TEST_F(UserDefinitionsRoot, RemoveUsablePropertyIDRemovesEveryOccurrence) {
  CZTClassDef* classDef = root->LookupOrCreateClassDef(kZTBItem, CZTStringPool::Instance().Intern(L"Item"));
  ASSERT_NE(classDef, nullptr);
  for (int id : {5, 7, 5}) classDef->PutPropertyValue(kZTOClassDef_UsablePropertyID, CZTValue(id), 0);
  EXPECT_TRUE(RemoveUsablePropertyID(classDef, 5, nullptr, false));
  ASSERT_EQ(classDef->GetValueCount(kZTOClassDef_UsablePropertyID), 1);
  CZTValue left;
  classDef->GetPropertyValue(kZTOClassDef_UsablePropertyID, left, 1);
  EXPECT_EQ(left.GetInt4(), 7);
  EXPECT_FALSE(RemoveUsablePropertyID(classDef, 9, nullptr, false));

  CZTPropertyDef* shown = nullptr;
  root->RegisterPropertyDef(shown, L"Shown", 50020, kValueTypeInt4, false, false);
  ASSERT_NE(shown, nullptr);
  classDef->PutPropertyValue(kZTOClassDef_DisplayedProperties, CZTValue(static_cast<CZTObject*>(shown)), 0);
  EXPECT_TRUE(IsPropertyDisplayed(classDef, 50020));
  EXPECT_FALSE(IsPropertyDisplayed(classDef, 50021));
}

}  // namespace

#include "business/project/ztbproject.h"

namespace {

class UserDefinitionsProject : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    project = CZTBProject::From(root->CreateProject(L"P"));
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
  }
  void TearDown() override { DestroyRootObject(); }
  int32_t Int(CZTObject* o, uint32_t id) {
    CZTValue v;
    return o->GetPropertyValue(id, v, 1) ? v.GetInt4() : -1;
  }
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(UserDefinitionsProject, FirstUserClassGetsNumberTableIdAndKeyProperty) {
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetDefinedClassNumber(), 50001);
  EXPECT_EQ(Int(project, kZTBProject_NextUserClassID), 50002);
  EXPECT_EQ(Int(project, kZTBProject_NextUserTableID), 3000007);
  CZTObject* container = FindChildByClassID(project, 50001);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(Int(container, kTableID), 3000006);
  CZTPropertyDef* key = root->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"A_Code"));
  ASSERT_NE(key, nullptr);
  EXPECT_TRUE(IsUserWBSKeyPropertyDef(key));
  EXPECT_TRUE(key->IsFixedMember());
  EXPECT_TRUE(a->HasUsableProperty(key->GetPropertyID()));
}

TEST_F(UserDefinitionsProject, RefusedUserClassesChangeNothing) {
  ASSERT_NE(CreateUserClassDef(project, L"A", L"TableA", false), nullptr);
  struct Case {
    const wchar_t* code;
    const wchar_t* table;
  } cases[] = {{L"", L"T"}, {L"!B", L"T"}, {L"B", L"T;1"}, {L"A", L"T"}, {L"B", L"User"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CreateUserClassDef(project, c.code, c.table, false), nullptr) << c.code << L" " << c.table;
  }
  EXPECT_EQ(Int(project, kZTBProject_NextUserClassID), 50002);
  EXPECT_EQ(project->FindUserClassDef(50002), nullptr);
}

TEST_F(UserDefinitionsProject, KeyPropertyCodeTakenGetsNumberSuffixAndClassNumberSkipsTaken) {
  project->PutPropertyValue(kZTBProject_NextUserClassID, CZTValue(50001), 0);
  ASSERT_NE(CreateUserClassDef(project, L"B", L"TableB", false), nullptr);  // takes 50001
  CZTClassDef* b = project->FindUserClassDef(50001);
  ASSERT_NE(CreateUserPropertyDefSimple(project, b, L"A_Code", kValueTypeInt4, false, false), nullptr);
  project->RemovePropertyValueAt(kZTBProject_NextUserClassID, -1, false);
  project->PutPropertyValue(kZTBProject_NextUserClassID, CZTValue(50001), 0);
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetDefinedClassNumber(), 50002);
  EXPECT_NE(root->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"A_Code1")), nullptr);
}

TEST_F(UserDefinitionsProject, UserPropertyCreationAndDeletion) {
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  ASSERT_NE(a, nullptr);
  CZTPropertyDef* qty = CreateUserPropertyDefSimple(project, a, L"Qty", kValueTypeInt4, false, false);
  ASSERT_NE(qty, nullptr);
  EXPECT_GE(qty->GetPropertyID(), kFirstUserPropertyID);
  EXPECT_EQ(CreateUserPropertyDefSimple(project, a, L"Qty", kValueTypeInt4, false, false), nullptr);
  EXPECT_EQ(CreateUserPropertyDefSimple(project, a, L"Q;2", kValueTypeInt4, false, false), nullptr);
  // A class outside the project's container is refused.
  CZTClassDef* item = root->GetClassDef(kZTBItem, false);
  EXPECT_EQ(CreateUserPropertyDefSimple(project, item, L"Other", kValueTypeInt4, false, false), nullptr);

  EXPECT_TRUE(IsPropertyDisplayed(a, qty->GetPropertyID()));
  const uint32_t id = qty->GetPropertyID();
  DeleteUserPropertyDef(qty, nullptr, false);
  EXPECT_FALSE(a->HasUsableProperty(id));
  EXPECT_FALSE(IsPropertyDisplayed(a, id));
  EXPECT_EQ(project->FindPropertyDef(id), nullptr);
}

TEST_F(UserDefinitionsProject, RenameOnlyTheRegisteredDefinition) {
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  CZTPropertyDef* qty = CreateUserPropertyDefSimple(project, a, L"Qty", kValueTypeInt4, false, false);
  ASSERT_NE(qty, nullptr);
  EXPECT_EQ(RenamePropertyDef(qty, L"Amount", false), 1);
  EXPECT_EQ(root->FindPropertyDefByName(CZTStringPool::Instance().Intern(L"Amount")), qty);
  CZTPropertyDef stray(L"Stray");
  stray.SetPropertyID(qty->GetPropertyID());
  EXPECT_EQ(RenamePropertyDef(&stray, L"X", false), 0);
  EXPECT_EQ(std::wstring(stray.GetCode()), L"Stray");
}

TEST_F(UserDefinitionsProject, DisplayedListsFollowTheOperationMode) {
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  ASSERT_NE(a, nullptr);
  CZTPropertyDef* shown = CreateUserPropertyDefSimple(project, a, L"Shown", kValueTypeInt4, false, false);
  CZTPropertyDef* hidden = CreateUserPropertyDefSimple(project, a, L"Hidden", kValueTypeInt4, false, false);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(hidden, nullptr);
  shown->SetFlag(kPropDefFlag_DisplayBasic, true);
  hidden->SetFlag(kPropDefFlag_DisplayBasic, false);
  RebuildDisplayedProperties(5);
  EXPECT_EQ(a->GetValueCount(kZTOClassDef_DisplayedProperties), 0);
  RebuildDisplayedProperties(kOperationMode_Basic);
  EXPECT_TRUE(IsPropertyDisplayed(a, shown->GetPropertyID()));
  EXPECT_FALSE(IsPropertyDisplayed(a, hidden->GetPropertyID()));
}

TEST_F(UserDefinitionsProject, InvalidatedClassIsNotValid) {
  CZTClassDef* a = CreateUserClassDef(project, L"A", L"TableA", false);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(IsClassDefValid(a));
  EXPECT_TRUE(InvalidateClassDef(50001));
  EXPECT_FALSE(IsClassDefValid(a));
  EXPECT_FALSE(InvalidateClassDef(59999));
}

}  // namespace
