#include "core/objmodel/rights/propertyeditable.h"

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

enum : uint32_t {
  kWritable = 50001,
  kReadOnly = 50002,
  kUndefined = 50003,
  kSpecRef = 50004,   // "Res_Spec2", a numbered spec
  kUserText = 50005,  // "Note", an ordinary user property
  kRepositoryExpression = 1492,
};

class PropertyEditableTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTOPalette, pool.Intern(L"Palette"));
    root->LookupOrCreateClassDef(kZTIDBIO, pool.Intern(L"DBIO"));
    root->LookupOrCreateClassDef(kClassNumberUser, pool.Intern(L"User"));
    Define(kZTOObject_Code, L"Code", kValueTypeSymbol, false);
    Define(kDisplayString, L"DisplayString", kValueTypeSymbol, false);
    Define(kDisplayAlias, L"DisplayAlias", kValueTypeSymbol, true);
    Define(kObject_CodeDisplayNameOrAlias, L"Object_CodeDisplayNameOrAlias", kValueTypeSymbol, false);
    Define(kRepositoryExpression, L"ExpressionRepository_Expression", kValueTypeExpression, true);
    Define(kWritable, L"Writable", kValueTypeInt4, false);
    Define(kReadOnly, L"ReadOnly", kValueTypeInt4, true);
    specDef = Define(kSpecRef, L"Res_Spec2", kValueTypeObject, false);
    userDef = Define(kUserText, L"Note", kValueTypeSymbol, false);
    project = CZTBProject::From(root->CreateProject(L"P"));
    plain = New(L"plain", kZTOObject);
  }
  CZTPropertyDef* Define(uint32_t id, const wchar_t* code, TValueType type, bool readOnly) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, false, readOnly);
    return def;
  }
  CZTObject* New(const wchar_t* code, int32_t classNumber) {
    return project->CreateChildOfClass(code, 0, classNumber, true, true);
  }

  CZTBProject* project = nullptr;
  CZTObject* plain = nullptr;
  CZTPropertyDef* specDef = nullptr;
  CZTPropertyDef* userDef = nullptr;
};

TEST_F(PropertyEditableTest, DefinitionAndObjectStateDecideOrdinaryProperties) {
  CZTObject* deleted = New(L"gone", kZTOObject);
  deleted->SetStatusFlagDirect(kDeleted);
  struct Case {
    const CZTObject* object;
    uint32_t id;
    bool editable;
  } cases[] = {
      {plain, kWritable, true},    {plain, kReadOnly, false},    {plain, kUndefined, false},
      {nullptr, kWritable, true},  {nullptr, kReadOnly, false},  {nullptr, kUndefined, false},
      {deleted, kWritable, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << (k.object ? k.object->GetCode() : L"(none)") << " " << k.id);
    EXPECT_EQ(IsPropertyEditable(k.object, k.id, nullptr), k.editable);
  }
}

TEST_F(PropertyEditableTest, DisplayTextsAndRepositoryExpressionsOverrideTheReadOnlyFlag) {
  // The factory makes no palettes in the core; an object of its class
  // number stands for one.
  CZTObject paletteObject(L"palette", kZTOPalette);
  const CZTObject* palette = &paletteObject;
  CZTObject* shown = New(L"shown", kZTOObject);
  shown->SetDisplayCode(CZTStringPool::Instance().Intern(L"Shown"));
  CZTObject* system = New(L"system", kZTOObject);
  system->SetSystemObject(true);
  struct Case {
    const CZTObject* object;
    uint32_t id;
    bool editable;
  } cases[] = {
      // The alias is editable although its definition is read-only.
      {plain, kDisplayAlias, true},
      {palette, kDisplayAlias, false},
      // A display string is edited only where one is held already.
      {plain, kDisplayString, false},
      {shown, kDisplayString, true},
      // On definitions: user properties, but no numbered spec.
      {userDef, kDisplayString, true},
      {specDef, kDisplayString, false},
      {plain, kRepositoryExpression, true},
      {system, kRepositoryExpression, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.object->GetCode() << " " << k.id);
    EXPECT_EQ(IsPropertyEditable(k.object, k.id, nullptr), k.editable);
  }
}

TEST_F(PropertyEditableTest, CodesFollowTheClassAndDeletionRules) {
  CZTObject* system = New(L"system", kZTOObject);
  system->SetSystemObject(true);
  CZTObject* user = New(L"alice", kClassNumberUser);
  struct Case {
    const CZTObject* object;
    uint32_t id;
    bool editable;
  } cases[] = {
      {plain, kZTOObject_Code, true},
      {plain, kObject_CodeDisplayNameOrAlias, true},
      {system, kZTOObject_Code, false},
      {system, kObject_CodeDisplayNameOrAlias, false},
      {user, kZTOObject_Code, false},
      // A user property is known by its definition's code.
      {userDef, kZTOObject_Code, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.object->GetCode() << " " << k.id);
    EXPECT_EQ(IsPropertyEditable(k.object, k.id, nullptr), k.editable);
  }
}

TEST_F(PropertyEditableTest, TheSortedByIdFlagOfADefinitionIsNeverOfferedForEditing) {
  Define(kPropertyDef_IsSortedByID, L"PropertyDef_IsSortedByID", kValueTypeEnum, false);
  EXPECT_FALSE(IsPropertyEditable(userDef, kPropertyDef_IsSortedByID, nullptr));
  // The put it would lead to is refused.
  CZTValue on;
  on.SetEnum(1);
  EXPECT_FALSE(userDef->PutPropertyValue(kPropertyDef_IsSortedByID, on, 0));
}

TEST_F(PropertyEditableTest, ImportExportConnectionsAreEditableUntilLocked) {
  constexpr uint32_t kTableName = 31;
  constexpr uint32_t kLocked = 1484;
  Define(kTableName, L"DBIO_TableName", kValueTypeSymbol, true);
  Define(kLocked, L"Locked", kValueTypeBool, false);
  CZTObject definitionObject(L"io", kZTIDBIO);
  EXPECT_TRUE(IsPropertyEditable(&definitionObject, kTableName, nullptr));
  EXPECT_FALSE(IsPropertyEditable(plain, kTableName, nullptr));
  CZTValue locked;
  locked.SetBool(true);
  ASSERT_TRUE(definitionObject.PutPropertyValue(kLocked, locked, 0));
  EXPECT_FALSE(IsPropertyEditable(&definitionObject, kTableName, nullptr));
}

// A layer's rules: decides one property, and vetoes another at the end.
class LayerRules : public IZTPropertyEditRules {
 public:
  bool JudgeProperty(const CZTObject*, uint32_t id, bool, bool& answer) const override {
    if (id != kReadOnly) return false;
    answer = true;
    return true;
  }
  bool JudgeCode(const CZTObject*, bool&) const override { return false; }
  bool JudgeDeletable(const CZTObject*, bool&) const override { return false; }
  bool AllowsEdit(const CZTObject*, uint32_t id) const override { return id != kWritable; }
};

TEST_F(PropertyEditableTest, InstalledRulesDecideTheirPropertiesAndHaveTheLastWord) {
  LayerRules rules;
  AddPropertyEditRules(&rules);
  EXPECT_TRUE(IsPropertyEditable(plain, kReadOnly, nullptr));
  EXPECT_FALSE(IsPropertyEditable(plain, kWritable, nullptr));
  // Without an object only the definition is judged.
  EXPECT_TRUE(IsPropertyEditable(nullptr, kWritable, nullptr));
  RemovePropertyEditRules(&rules);
  EXPECT_FALSE(IsPropertyEditable(plain, kReadOnly, nullptr));
  EXPECT_TRUE(IsPropertyEditable(plain, kWritable, nullptr));
}

}  // namespace
