// The business classes' built-in property definitions: a new project gets
// every row under its class definition with its attributes, a second run
// changes nothing, and the upgrade and post-load rules.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "business/project/builtinpropertydefs.h"
#include "business/project/builtinpropertytable.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class BuiltInPropertyDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBProject, pool.Intern(L"Project"));
    root->LookupOrCreateClassDef(9, pool.Intern(L"LocaleDef"));
  }
  void TearDown() override { DestroyRootObject(); }

  void MakeProject() {
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    // The project's own class definitions live in its class-definition
    // container, which the project's set-up makes.
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }

  CZTPropertyDef* Def(uint32_t id) const { return root->GetPropertyDef(id); }

  // Every definition under every class definition, by class number, in
  // child order.
  std::map<int32_t, std::vector<std::wstring>> Tree() const {
    std::map<int32_t, std::vector<std::wstring>> out;
    std::set<int32_t> classes;
    for (const BusinessDefStep& step : BusinessDefSteps())
      if (step.kind == BusinessDefStepKind::kRow || step.kind == BusinessDefStepKind::kClass)
        classes.insert(step.classNumber);
    for (int32_t number : classes) {
      CZTClassDef* classDef = root->GetClassDef(number, true);
      if (!classDef) continue;
      std::vector<CZTObject*> children;
      classDef->GetChildList(children);
      auto& codes = out[number];
      for (CZTObject* child : children) codes.emplace_back(child->GetCode());
    }
    return out;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(BuiltInPropertyDefsTest, ANewProjectGetsEveryRowUnderItsClassInOrder) {
  MakeProject();
  std::set<uint32_t> before;
  for (const BusinessDefStep& step : BusinessDefSteps())
    if (step.kind == BusinessDefStepKind::kRow && !step.projectOnly && Def(step.propertyID))
      before.insert(step.propertyID);
  RegisterBuiltInPropertyDefs();

  std::map<int32_t, std::vector<std::wstring>> expected;
  int32_t rows = 0;
  for (const BusinessDefStep& step : BusinessDefSteps()) {
    if (step.kind != BusinessDefStepKind::kRow) continue;
    ++rows;
    SCOPED_TRACE(std::wstring(step.code));
    CZTPropertyDef* def = step.projectOnly ? project->FindPropertyDef(step.propertyID) : Def(step.propertyID);
    ASSERT_NE(def, nullptr);
    if (before.count(step.propertyID)) continue;
    EXPECT_EQ(std::wstring(def->GetCode()), step.code);
    EXPECT_EQ(def->GetValueType(), step.valueType);
    auto* owner = dynamic_cast<CZTClassDef*>(def->GetParent());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetDefinedClassNumber(), step.classNumber);
    expected[step.classNumber].emplace_back(step.code);
  }
  EXPECT_EQ(rows, 1287);
  // The rows keep the table's order among their class's children.
  const auto tree = Tree();
  for (const auto& [number, codes] : expected) {
    SCOPED_TRACE(number);
    std::vector<std::wstring> ours;
    std::set<std::wstring> wanted(codes.begin(), codes.end());
    for (const std::wstring& code : tree.at(number))
      if (wanted.count(code)) ours.push_back(code);
    EXPECT_EQ(ours, codes);
  }
  // Classes of the set-up list exist even without rows of their own here.
  for (int32_t number : {34, 168, 224, 251, 231}) EXPECT_NE(root->GetClassDef(number, true), nullptr) << number;

  // A second run creates and changes nothing.
  const auto first = Tree();
  RegisterBuiltInPropertyDefs();
  EXPECT_EQ(Tree(), first);
}

TEST_F(BuiltInPropertyDefsTest, NewDefinitionsGetTheirAttributes) {
  MakeProject();
  RegisterBuiltInPropertyDefs();

  // Enumerations: names, display texts and the numbers they skip.
  struct EnumCase {
    uint32_t id;
    std::vector<std::pair<int32_t, std::wstring>> enumerators;
  };
  const EnumCase enums[] = {
      {203, {{0, L""}, {1, L"N"}, {2, L"A"}, {3, L"I"}, {4, L"D"}, {5, L"T"}, {6, L"B"}}},  // Work_Status
      {171, {{0, L"S"}, {1, L"M"}, {2, L"P"}, {3, L"E"}, {4, L"I"}, {5, L"U"}, {6, L"J"}, {7, L"F"},
             {8, L"L"}, {9, L"G"}, {65535, L"N"}}},                                           // Order_Type
      {916, {{0, L"0"}, {1, L"1"}}},                                                          // Proc_Disabled
  };
  for (const EnumCase& c : enums) {
    SCOPED_TRACE(c.id);
    CZTEnumDefinition* enumDef = Def(c.id)->GetEnumDef();
    ASSERT_NE(enumDef, nullptr);
    for (const auto& [number, name] : c.enumerators) {
      ZTEnumerator* e = enumDef->FindByNumber(number);
      ASSERT_NE(e, nullptr) << number;
      EXPECT_EQ(std::wstring(e->name), name);
    }
    EXPECT_EQ(enumDef->FindByNumber(7) != nullptr, c.id == 171);
  }
  ZTEnumerator* mandatory = Def(953)->GetEnumDef()->FindByNumber(0);  // Res_ResultsEntryFlag
  ASSERT_NE(mandatory, nullptr);
  EXPECT_EQ(std::wstring(mandatory->longName), L"Mandatory");

  // Links and partners.
  CZTPropertyDef* bomInputs = Def(152);  // Bom_InputInstruction
  EXPECT_TRUE(bomInputs->OwnsObjects());
  EXPECT_EQ(bomInputs->GetInversePropertyID(), 178);
  EXPECT_FALSE(Def(144)->OwnsObjects());  // Res_UseInstructions
  EXPECT_EQ(Def(144)->GetInversePropertyID(), 190);
  EXPECT_EQ(Def(190)->GetInversePropertyID(), 144);
  EXPECT_TRUE(Def(200)->OwnsObjects());  // Work_InputInstructions, no inverse
  EXPECT_EQ(Def(200)->GetInversePropertyID(), 0xFFFF);
  EXPECT_EQ(Def(493)->GetInversePropertyID(), 200);  // InputWorkInst_Work points back
  EXPECT_EQ(Def(198)->GetCodePropertyID(), 1592);    // Work_Bom -> Work_BomCode
  EXPECT_EQ(Def(1592)->GetObjectPointerPropertyID(), 198);

  // Flags, units, editors, target classes, expressions.
  EXPECT_TRUE(Def(2933)->IsStoreObjectByID());  // Label_Resource
  EXPECT_FALSE(Def(2934)->IsStoreObjectByID());
  EXPECT_EQ(Def(2950)->GetTimeSpanUnit(), 3);   // Label_TimeSpan
  EXPECT_EQ(Def(97)->GetControlID(), 222);      // Project_BasisTime
  EXPECT_EQ(Def(148)->GetTargetClassID(), 15);  // Res_ValidConditionExpr
  EXPECT_NE(Def(171)->GetBackColorExpr(), nullptr);
  EXPECT_EQ(Def(172)->GetBackColorExpr(), nullptr);

  // Schedule-evaluation texts are virtual: percentages and days.
  for (const BusinessDefStep& step : BusinessDefSteps()) {
    if (step.kind != BusinessDefStepKind::kRow) continue;
    const std::wstring code = step.code;
    if (code.rfind(L"SchedEvalResult_", 0) != 0 || code.size() < 3 || code.compare(code.size() - 3, 3, L"Str") != 0)
      continue;
    SCOPED_TRACE(code);
    EXPECT_TRUE(Def(step.propertyID)->HasExpressionAccessor());
  }

  // A new project's starting-order column has no display modifier.
  EXPECT_FALSE(Def(2781)->HasDisplayModifierExpr());
}

TEST_F(BuiltInPropertyDefsTest, ExistingDefinitionsStayAsStored) {
  MakeProject();
  // A definition the project holds already, with another type and owner.
  CZTPropertyDef* mine = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(mine, L"Mine", 203, kValueTypeInt4, false, false));
  RegisterBuiltInPropertyDefs();
  EXPECT_EQ(Def(203), mine);
  EXPECT_EQ(std::wstring(mine->GetCode()), L"Mine");
  EXPECT_EQ(mine->GetValueType(), kValueTypeInt4);
  EXPECT_EQ(mine->GetEnumDef(), nullptr);
}

TEST_F(BuiltInPropertyDefsTest, ObjectBrowserRowsAreTheProjectsOwn) {
  // The root holds definitions with an object-browser id and a plain id.
  CZTPropertyDef* rootOB = nullptr;
  CZTPropertyDef* rootPlain = nullptr;
  root->RegisterPropertyDef(rootOB, L"RootOB", 2993, kValueTypeInt4, false, false);
  root->RegisterPropertyDef(rootPlain, L"RootPlain", 916, kValueTypeInt4, false, false);
  MakeProject();
  RegisterBuiltInPropertyDefs();
  CZTPropertyDef* ob = project->FindPropertyDef(2993);
  ASSERT_NE(ob, nullptr);
  EXPECT_NE(ob, rootOB);
  EXPECT_EQ(std::wstring(ob->GetCode()), L"ZTGObjectBrowserViewProps_OperationReplacedObjectExpr");
  EXPECT_EQ(project->FindPropertyDef(916), nullptr);
  EXPECT_EQ(Def(916), rootPlain);
}

TEST_F(BuiltInPropertyDefsTest, UpgradeAndPostLoadRules) {
  struct Case {
    int32_t build;  // of version 1.0.3
    bool upgraded;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.build);
    if (c.build > 0) {
      TearDown();
      SetUp();
    }
    MakeProject();
    project->SetFileVersion(1, 0, 3, c.build);
    CZTPropertyDef* finalItem = nullptr;
    CZTPropertyDef* proc = nullptr;
    root->RegisterPropertyDef(finalItem, L"IMaster_FinalItemCodeOld", 590, kValueTypeSymbol, false, false);
    root->RegisterPropertyDef(proc, L"IMaster_ProcCode", 594, kValueTypeSymbol, false, false);
    // As after reading a file.
    root->SetEditMode(kEditMode_Idle);
    RegisterBuiltInPropertyDefs();
    EXPECT_EQ(finalItem->GetValueType(), c.upgraded ? kValueTypeWBSRef : kValueTypeSymbol);
    EXPECT_EQ(proc->GetValueType(), c.upgraded ? kValueTypeWBSRef : kValueTypeSymbol);
    EXPECT_EQ(std::wstring(finalItem->GetCode()), c.upgraded ? L"IMaster_FinalItemCode" : L"IMaster_FinalItemCodeOld");
    // Made while a read project is set up: the starting order shows.
    EXPECT_TRUE(Def(2781)->HasDisplayModifierExpr());
  }
}

}  // namespace
