// What the model and the expression language take from the open workspace:
// value-text formats, class containers, the load/save status text and the
// expression category table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/lists/classkeywords.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/definitions/expressioncategorytable.h"
#include "core/objmodel/objects/objectpathref.h"
#include "core/objmodel/definitions/propdefsettings.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztexpressionrepository.h"
#include "core/objmodel/root/ztrootobject.h"
#include "gui/frame/activeworkspace.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

using WorkspaceServicesTest = WorkspaceFixture;

InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

std::wstring TimeOperandText(int32_t t) {
  ExpressionOperand operand;
  operand.kind = TokenKind::NUM;
  operand.valueType = kValueTypeTime;
  operand.number = t;
  SetOperandTimeText(operand);
  return operand.name ? std::wstring(operand.name) : std::wstring();
}

// Operand texts are cached per thread: a change of the workspace's formats
// must still give texts in the new formats.
TEST_F(WorkspaceServicesTest, OperandTextsFollowTheWorkspaceFormats) {
  const int32_t t = 1704164645;  // 2024-01-02 03:04:05
  CZTValue real;
  real.SetFloat8(1.5);
  CZTValue time;
  time.SetTime(t);

  // Without a locale definition: year first and a decimal point.
  EXPECT_EQ(TimeOperandText(t), L"2024/01/02 03:04:05");
  EXPECT_STREQ(ValueDisplayText(real, kNoPropertyID, 0), L"1.5");

  struct Case {
    int32_t dateFormat;
    int32_t numberFormat;
    const wchar_t* timeText;
    const wchar_t* dateStart;
    const wchar_t* realText;
  };
  const Case cases[] = {
      {1, 1, L"01/02/2024 03:04:05", L"01/02/2024", L"1,5"},
      {2, 0, L"02/01/2024 03:04:05", L"02/01/2024", L"1.5"},
      {0, 1, L"2024/01/02 03:04:05", L"2024/01/02", L"1,5"},
  };
  for (const Case& c : cases) {
    AddLocale(c.dateFormat, c.numberFormat);
    EXPECT_EQ(TimeOperandText(t), c.timeText) << c.dateFormat;
    EXPECT_EQ(std::wstring(ValueDisplayText(time, kNoPropertyID, 0)).rfind(c.dateStart, 0), 0u)
        << c.dateFormat;
    EXPECT_STREQ(ValueDisplayText(real, kNoPropertyID, 0), c.realText) << c.numberFormat;
    EXPECT_STREQ(PlainDisplayText(kValueTypeFloat8, PlainPayloadBits(real), 0), c.realText);
  }

  DropWorkspace();
  EXPECT_EQ(TimeOperandText(t), L"2024/01/02 03:04:05");
  EXPECT_STREQ(ValueDisplayText(real, kNoPropertyID, 0), L"1.5");
}

// A property read as a whole writes all its values in the workspace's
// formats; the bare word WORKSPACE as a list gives the workspace.
TEST_F(WorkspaceServicesTest, ExpressionsUseTheWorkspacesFormatsAndObject) {
  AddLocale(0, 1);
  CZTObject* me = project->CreateChildOfClass(L"Me", 0, kZTOObject, true, true);
  me->PutPropertyValue(serialtest::kReals, CZTValue(1.5), 0);
  me->PutPropertyValue(serialtest::kReals, CZTValue(2.5), 0);
  CZTExpression_CompleteForm form;
  form.Parse(L"Reals + ''", kNoClass, kNoClass, -1, kNoClass);
  CZTValue text;
  ASSERT_EQ(ExecuteCode(form, me, nullptr, nullptr, nullptr, text, nullptr, 3, 0), 0);
  EXPECT_STREQ(text.GetSymbol(), L"1,5;2,5");

  // The text functions read the decimal setting and the currency format
  // of the open workspace.
  CZTValue number;
  Func_FindNumberL::Invoke(number, std::wstring(L"1,5"), 1);
  EXPECT_DOUBLE_EQ(number.GetFloat8(), 1.5);
  CZTValue currency;
  Func_CurrencyFormat::Invoke(currency, 1234.5);
  EXPECT_STREQ(currency.GetSymbol(), L"1234.5");

  CZTExpression root;
  ASSERT_EQ(root.CompileText(L"WORKSPACE"), 0);
  std::vector<CZTValue> values;
  ASSERT_EQ(root.EvaluateToList(me, nullptr, nullptr, nullptr, values, nullptr, 0, false), 0);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), workspace);
}

// The settings table decides row visibility in the workspace's mode.
TEST_F(WorkspaceServicesTest, SettingsTableUsesTheWorkspacesOperationMode) {
  ASSERT_TRUE(workspace->SetOperationMode(3));
  EXPECT_EQ(GetCurrentOperationMode(), 3);
  DropWorkspace();
  EXPECT_EQ(GetCurrentOperationMode(), 1);
}

// A default the open workspace shows as a text is kept by the settings
// table; without a workspace the table's cell applies.
TEST_F(WorkspaceServicesTest, SettingsTableKeepsADefaultTheWorkspaceShows) {
  const auto table = [](const wchar_t* cell) {
    std::wstring row = L",Number";
    for (int c = 2; c < 17; ++c) row += L',';
    return L",Property Name,Tab\r\n" + row + L',' + cell + L"\r\n";
  };
  CZTPropertyDef* def = root->GetPropertyDef(serialtest::kNumber);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(7)));
  ApplyPropDefSettingsText(table(L"9"), {}, {}, kOperationMode_Standard);
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 7);

  DropWorkspace();
  ApplyPropDefSettingsText(table(L"9"), {}, {}, kOperationMode_Standard);
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 9);
}

// Object paths name the workspace by its root word, both ways.
TEST_F(WorkspaceServicesTest, ObjectPathsReachTheWorkspace) {
  CZTObject* pane = workspace->CreateChildOfClass(L"Pane", 0, kZTOObject, true, true);
  PathContext context;
  std::wstring path;
  ASSERT_EQ(BuildContextPath(pane, &context, path), 0);
  EXPECT_EQ(path, L"WORKSPACE:Pane");
  EXPECT_EQ(ResolvePathText(path, &context), pane);
  InternedString code = nullptr;
  EXPECT_EQ(ResolveDottedPath(L"WORKSPACE", code, project), workspace);

  DropWorkspace();
  EXPECT_EQ(ResolvePathText(L"WORKSPACE:Pane", &context), nullptr);
}

// The window, view and settings classes live in the workspace; a list
// argument naming such a class never gathers the workspace's children.
TEST_F(WorkspaceServicesTest, WorkspaceHoldsTheWindowClassesButListsDoNotTakeIt) {
  EXPECT_EQ(project->GetClassContainer(45, false), workspace);
  EXPECT_EQ(project->GetClassContainer(219, false), workspace);
  EXPECT_EQ(project->GetClassContainer(45, true), nullptr);

  root->LookupOrCreateClassDef(45, Intern(L"TableView"));
  CZTObject* pane = workspace->CreateChildOfClass(L"Pane", 0, kZTOObject, true, true);
  ASSERT_NE(pane, nullptr);
  std::vector<CZTObject*> found;
  EXPECT_TRUE(CollectClassKeywordObjects(Intern(L"TableView"), found));
  for (CZTObject* object : found) EXPECT_NE(object, pane);

  DropWorkspace();
  EXPECT_EQ(project->GetClassContainer(45, false), nullptr);
}

TEST_F(WorkspaceServicesTest, SerializeProgressReplacesTheTopStatusText) {
  CZTClassDef* orderClass = root->LookupOrCreateClassDef(16, Intern(L"Order"));
  CZTClassDef* unnamedClass = root->LookupOrCreateClassDef(17, CZTStringPool::Empty());
  CZTObject order(L"O1", 16);
  order.SetClassDef(orderClass);
  CZTObject unnamed(L"I1", 17);
  unnamed.SetClassDef(unnamedClass);
  CZTObject noClass(L"X", 0);
  noClass.SetClassDef(nullptr);

  workspace->PushStatusText(L"Loading ...");
  workspace->PushStatusText(L"previous");
  struct Case {
    const CZTObject* object;
    bool saving;
    const wchar_t* top;
  };
  const Case cases[] = {
      {&order, false, L"Loading Orders ..."},
      {&order, true, L"Saving Orders ..."},
      {&unnamed, false, L"Loading ..."},
      {&noClass, true, L"Saving ..."},
      {nullptr, false, L"Saving ..."},  // no object: nothing shown
  };
  for (const Case& c : cases) {
    ShowSerializeProgress(c.object, c.saving);
    EXPECT_EQ(workspace->GetStatusTexts(), (std::vector<std::wstring>{L"Loading ...", c.top}));
  }
  EXPECT_EQ(ui->shown.back(), L"Saving ...");

  workspace->ClearStatusTexts();
  ShowSerializeProgress(&order, false);  // an empty stack gets the text
  EXPECT_EQ(workspace->GetStatusTexts(), std::vector<std::wstring>{L"Loading Orders ..."});

  DropWorkspace();
  const size_t shown = ui->shown.size();
  ShowSerializeProgress(&order, false);
  EXPECT_EQ(ui->shown.size(), shown);
}

bool WasShown(const std::vector<std::wstring>& shown, const wchar_t* text) {
  for (const std::wstring& s : shown)
    if (s == text) return true;
  return false;
}

// The project's children name their class in the status bar while the
// document is read, and while it is written after a read.
TEST_F(WorkspaceServicesTest, DocumentArchiveShowsTheClassOfEachProjectChild) {
  ASSERT_NE(project->CreateChildOfClass(L"Things", 0, kZTOObject, true, true), nullptr);
  ASSERT_EQ(root->GetArchiveVersionInfo(), nullptr);
  zt::CArchive out(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(out, kArchiveMode_ProjectFile));
  EXPECT_FALSE(WasShown(ui->shown, L"Saving Objects ..."));

  makeProject = false;
  Reopen();
  ui->shown.clear();
  zt::CArchive in(zt::CArchive::load, out.GetBytes());
  ASSERT_TRUE(root->SerializeDocument(in, kArchiveMode_ProjectFile));
  EXPECT_TRUE(WasShown(ui->shown, L"Loading Objects ..."));

  zt::CArchive again(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(again, kArchiveMode_ProjectFile));
  EXPECT_TRUE(WasShown(ui->shown, L"Saving Objects ..."));
}

class ExpressionCategoryTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"ExpressionRepository_Category", kExpressionRepository_Category,
                              kValueTypeEnum, false, false);
    categoryDef = def;
    CZTEnumDefinition* categories = def->GetEnumDef(true);
    categories->AddEnumerator(10, L"Text");
    categories->AddEnumerator(12, L"CodeGeneration");
    root->RegisterPropertyDef(def, L"ExpressionRepository_SelfClassDef", kExpressionRepository_SelfClassDef,
                              kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"ExpressionRepository_OtherClassDef",
                              kExpressionRepository_OtherClassDef, kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"ExpressionRepository_ValidProperties",
                              kExpressionRepository_ValidProperties, kValueTypeObject, true, false);
    work = root->LookupOrCreateClassDef(15, Intern(L"Work"));
    order = root->LookupOrCreateClassDef(16, Intern(L"Order"));
  }

  // An entry of the category for the ME and OTHER classes (null: none).
  void SetEntry(CZTExpressionRepository& entry, int32_t category, CZTClassDef* me, CZTClassDef* other) {
    entry.PutPropertyValue(kExpressionRepository_Category, CZTValue(CZTEnum(category)), 1);
    if (me) entry.PutPropertyValue(kExpressionRepository_SelfClassDef, CZTValue(static_cast<CZTObject*>(me)), 1);
    if (other)
      entry.PutPropertyValue(kExpressionRepository_OtherClassDef, CZTValue(static_cast<CZTObject*>(other)), 1);
  }

  std::wstring WhereUsed(int32_t category, CZTClassDef* me, CZTClassDef* other) {
    CZTExpressionRepository entry(L"Entry");
    SetEntry(entry, category, me, other);
    return entry.GetWhereUsedText();
  }

  CZTPropertyDef* categoryDef = nullptr;
  CZTClassDef* work = nullptr;
  CZTClassDef* order = nullptr;
};

TEST_F(ExpressionCategoryTest, TableTextGivesTheUsageOfCategoryAndClasses) {
  const std::wstring longField(8000, L'x');
  const std::wstring text =
      L"//\tカテゴリ\tME\tOTHER\t使用対象\tコメント\r\n"
      L"\tCodeGeneration\tWork\t\t作業コード式\t\r\n"
      L"\tCodeGeneration\tWork\t\tsecond of the same key\r\n"
      L"\tText\tWork\tOrder\t\"quoted\tusage\"\n"
      L"\tText\tOrder\tNoSuchClass\tother class unknown\r\n"
      L"\tNoSuchCategory\tOrder\t\tskipped\r\n"
      L"\tCodeGeneration\t\t\tno ME class\r\n"
      L"//\tText\tWork\t\tcommented out\r\n"
      L"\tCodeGeneration\tOrder\t\t" + longField + L"\r\n"
      L"-1\r\n"
      L"\tText\tWork\t\tafter the end\r\n";
  LoadExpressionCategoryTable(text);
  CZTExpressionCategoryTable* table = GetExpressionCategoryTable();
  ASSERT_NE(table, nullptr);

  struct Case {
    int32_t category;
    CZTClassDef* me;
    CZTClassDef* other;
    const wchar_t* usage;
  };
  const Case cases[] = {
      {12, work, nullptr, L"作業コード式"},          // the first of equal keys wins
      {10, work, order, L"quoted\tusage"},          // quotes keep the TAB
      {10, order, nullptr, L"other class unknown"},  // an unknown OTHER class counts as none
      {10, work, nullptr, L""},                     // commented out and after the end
      {12, order, nullptr, L""},                    // the overlong line is dropped
      {12, nullptr, nullptr, L""},
  };
  for (const Case& c : cases) EXPECT_EQ(WhereUsed(c.category, c.me, c.other), c.usage) << c.usage;

  // Listed valid properties win over the table, named in the workspace's
  // string display method.
  CZTExpressionRepository entry(L"Entry");
  SetEntry(entry, 12, work, nullptr);
  categoryDef->PutPropertyValue(kDisplayString, CZTValue(Intern(L"Category")), 0);
  categoryDef->PutPropertyValue(kDisplayAlias, CZTValue(Intern(L"Kind")), 0);
  ASSERT_TRUE(entry.PutPropertyValue(kExpressionRepository_ValidProperties, CZTValue(categoryDef), 0));
  const std::pair<int32_t, const wchar_t*> names[] = {
      {0, L"ExpressionRepository_Category"}, {1, L"Category"}, {2, L"Kind"}};
  for (const auto& [method, name] : names) {
    ASSERT_TRUE(workspace->SetStringDisplayMethod(method));
    EXPECT_EQ(entry.GetWhereUsedText(), name) << method;
  }
  entry.RemovePropertyValueAt(kExpressionRepository_ValidProperties, -1, false);
  CZTValue read;
  ASSERT_TRUE(entry.GetPropertyValue(kExpressionRepository_WhereUsed, read, 1));
  EXPECT_STREQ(read.GetSymbol(), L"作業コード式");

  // Loading again replaces the table; without a document there is none.
  LoadExpressionCategoryTable(L"\tText\tOrder\t\tnew\r\n-1\r\n");
  EXPECT_EQ(WhereUsed(12, work, nullptr), L"");
  EXPECT_EQ(WhereUsed(10, order, nullptr), L"new");
  DropWorkspace();
  EXPECT_EQ(GetExpressionCategoryTable(), nullptr);
  EXPECT_EQ(WhereUsed(10, order, nullptr), L"");
}

}  // namespace
