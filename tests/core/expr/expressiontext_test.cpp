#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <string>
#include <vector>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/handle/ztexpression_text.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

#include "platform/unicodeconv.h"

namespace {

class ExpressionTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Y", 50002, kValueTypeInt4, false, false);
  }
  void TearDown() override { DestroyRootObject(); }

  static CZTExpression Compiled(const wchar_t* text) {
    CZTExpression e;
    e.CompileText(text);
    return e;
  }

  CZTRootObject* root_ = nullptr;
};

TEST_F(ExpressionTextTest, ReadsDelimitedExpressionsKeepingDelimitersInsideLiterals) {
  const std::wstring source = L"a;'b;c';/* x;y */ 1;d";
  const wchar_t* cursor = source.c_str();
  wchar_t found = 0;
  CZTExpression e;
  std::vector<std::wstring> texts;
  std::vector<wchar_t> delimiters;
  int32_t code = 0;
  while ((code = e.CompileNextFromText(cursor, L";", found, kNoClass, kNoClass, kNoClass)) !=
         kExprEmptyText) {
    texts.push_back(e.GetStorageText());
    delimiters.push_back(found);
    if (texts.size() > 5) break;
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"a", L"'b;c'", L"/* x;y */ 1", L"d"}));
  EXPECT_EQ(delimiters, (std::vector<wchar_t>{L';', L';', L';', 0}));
  EXPECT_EQ(cursor, nullptr);
  EXPECT_EQ(e.CompileNextFromText(cursor, L";", found, kNoClass, kNoClass, kNoClass),
            kExprEmptyText);
  const wchar_t* text = L"1";
  EXPECT_EQ(e.CompileNextFromText(text, nullptr, found, kNoClass, kNoClass, kNoClass),
            kExprEmptyText);
}

TEST_F(ExpressionTextTest, ReadTextTurnsTabsIntoBlanksAndReportsACut) {
  const wchar_t* cursor = L"X\t+ 1";
  wchar_t found = 0;
  CZTExpression e;
  EXPECT_EQ(e.CompileNextFromText(cursor, L"", found, kNoClass, kNoClass, kNoClass), 0);
  EXPECT_EQ(e.GetStorageText(), L"X  + 1");

  std::wstring longText = L"1";
  while (longText.size() < 9000) longText += L"+1";
  const wchar_t* longCursor = longText.c_str();
  EXPECT_EQ(e.CompileNextFromText(longCursor, L";", found, kNoClass, kNoClass, kNoClass),
            kExprErrTextCut);
  EXPECT_EQ(e.GetStorageText(), longText.substr(0, 7999));
}

// Status is a stored enumeration, VStatus the same enumeration read through
// an accessor.
class EnumLiteralTest : public ExpressionTextTest {
 protected:
  void SetUp() override {
    ExpressionTextTest::SetUp();
    CZTPropertyDef* status = nullptr;
    root_->RegisterPropertyDef(status, L"Status", 50003, kValueTypeEnum, false, false);
    AddEnumerators(status);
    root_->RegisterPropertyDef(virtualStatus_, L"VStatus", 50004, kValueTypeEnum, false, false);
    AddEnumerators(virtualStatus_);
    virtualStatus_->SetAccessor(&accessor_);
  }
  void TearDown() override {
    virtualStatus_->SetAccessor(nullptr);
    ExpressionTextTest::TearDown();
  }
  static void AddEnumerators(CZTPropertyDef* def) {
    auto& pool = CZTStringPool::Instance();
    CZTEnumDefinition* enumeration = def->GetEnumDef(true);
    enumeration->AddEnumerator(1, L"A")->displayText = pool.Intern(L"Display A");
    ZTEnumerator* b = enumeration->AddEnumerator(2, L"B");
    b->displayText = pool.Intern(L"Display B");
    b->alias = pool.Intern(L"Blocked");
  }
  // The storage text after reading `text` as one delimited expression.
  static std::wstring ReadBack(const wchar_t* text, int32_t expectedCode) {
    const wchar_t* cursor = text;
    wchar_t found = 0;
    CZTExpression e;
    EXPECT_EQ(e.CompileNextFromText(cursor, L";", found, kNoClass, kNoClass, kNoClass),
              expectedCode);
    return e.GetStorageText();
  }

  class SilentAccessor : public CZTVirtualProperty {
   public:
    SilentAccessor() : CZTVirtualProperty(L"Silent", kZTOObject) {}
    bool GetValue(CZTObject*, CZTValue&, int32_t) override { return false; }
    bool PutValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override {
      return false;
    }
    bool ModifyValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override {
      return false;
    }
    bool RemoveAllValues(CZTObject*, CZTSynchroChangeSet*, bool) override { return false; }
    bool RemoveValueAt(CZTObject*, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
    bool IsReadOnly() const override { return true; }
    bool IsMultiValued() const override { return false; }
    bool IsAutoGenerate() const override { return false; }
    bool IsDefined(CZTObject*) const override { return true; }
    int32_t Compare(const CZTVirtualProperty*) const override { return 0; }
  };

  SilentAccessor accessor_;
  CZTPropertyDef* virtualStatus_ = nullptr;
};

TEST_F(EnumLiteralTest, DisplayTextsComparedWithStoredEnumerationsBecomeCodes) {
  struct Case {
    const wchar_t* text;
    const wchar_t* stored;
  };
  const Case cases[] = {
      {L"Status != 'Display A'", L"Status != 'A'"},
      {L"ME.Status < 'Display B'", L"ME.Status < 'B'"},
      {L"Status == ('Display A')", L"Status == ('A')"},
      {L"Status[1] != 'Display B'", L"Status[1] != 'B'"},
      {L"Status != 'Display A' && Status >= 'Display B'", L"Status != 'A' && Status >= 'B'"},
      // Only the property on the left is looked for.
      {L"'Display A' == Status", L"'Display A' == Status"},
      // The scan stops at the parenthesis that opens the group, not inside it.
      {L"(Status) == 'Display A'", L"(Status) == 'Display A'"},
      {L"X + (Status) != 'Display A'", L"X + (Status) != 'Display A'"},
      {L"VStatus != 'Display A'", L"VStatus != 'Display A'"},
      {L"X != 'Display A'", L"X != 'Display A'"},
      {L"Status != 'Unknown'", L"Status != 'Unknown'"},
      {L"Status != 'display a'", L"Status != 'display a'"},
      // Aliases are not standard display texts.
      {L"Status != 'Blocked'", L"Status != 'Blocked'"},
      {L"Status != 'A'", L"Status != 'A'"},
      {L"Status + 'Display A'", L"Status + 'Display A'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadBack(c.text, 0), c.stored) << std::string(c.text, c.text + std::wcslen(c.text));
  }
}

TEST_F(EnumLiteralTest, RewrittenLiteralIsPooledAndOnlyReadTextsAreRewritten) {
  const wchar_t* cursor = L"Status != 'Display A'";
  wchar_t found = 0;
  CZTExpression e;
  ASSERT_EQ(e.CompileNextFromText(cursor, L";", found, kNoClass, kNoClass, kNoClass), 0);
  ExpressionTokenRef literal;
  ASSERT_EQ(e.GetTokenRef(2, literal), 0);
  EXPECT_EQ(literal.Get()->name, CZTStringPool::Instance().Intern(L"'A'"));
  // A plain compile keeps the text as typed.
  EXPECT_EQ(Compiled(L"Status != 'Display A'").GetStorageText(), L"Status != 'Display A'");
}

// Display texts right after == and = compile, and read back as codes.
TEST_F(EnumLiteralTest, DisplayTextsAfterEqualsAndAssignmentBecomeCodes) {
  EXPECT_EQ(ReadBack(L"Status == 'Display A'", 0), L"Status == 'A'");
  EXPECT_EQ(ReadBack(L"Status = 'Display A'", 0), L"Status = 'A'");
  // Where an alias is set, the user sees the alias, not the display text.
  ReadBack(L"Status = 'Display B'", kExprErrNoEnumerator);
  EXPECT_EQ(ReadBack(L"Status = 'Blocked'", 0), L"Status = 'Blocked'");
}

TEST_F(ExpressionTextTest, ExplicitMeIsAddedToPathsWithoutRoot) {
  const struct {
    const wchar_t* text;
    const wchar_t* written;
    bool added;
  } cases[] = {
      {L"X", L"Me.X", true},            // a single name (simplified form)
      {L"ME", L"ME", false},            // a bare root names no property
      {L"X * 2", L"ME.X * 2", true},    // complete form
      {L"OTHER.X * 2", L"OTHER.X * 2", false},
  };
  for (const auto& c : cases) {
    std::wstring out = L"stale";
    EXPECT_EQ(Compiled(c.text).WriteTextWithExplicitMe(out), c.added) << zt::WideToUtf8(c.text);
    EXPECT_EQ(out, c.written) << zt::WideToUtf8(c.text);
  }
  std::wstring out = L"stale";
  EXPECT_TRUE(CZTExpression().WriteTextWithExplicitMe(out));  // no form
  EXPECT_EQ(out, L"");
}

TEST_F(ExpressionTextTest, TextsAreEqualExactlyButOrderedIgnoringCase) {
  const CZTExpression lower = Compiled(L"'abc'");
  const CZTExpression upper = Compiled(L"'ABC'");
  const CZTExpression other = Compiled(L"'abd'");
  EXPECT_FALSE(CZTExpression::TextEquals(lower, upper));
  EXPECT_FALSE(CZTExpression::TextLess(lower, upper));
  EXPECT_FALSE(CZTExpression::TextLess(upper, lower));
  EXPECT_TRUE(CZTExpression::TextLessOrEqual(upper, lower));
  EXPECT_TRUE(CZTExpression::TextLess(upper, other));
  EXPECT_TRUE(CZTExpression::TextGreater(other, lower));

  // The value layer compares Expression values through these.
  CZTValue a, b, c;
  a.SetExpression(new CZTExpression(L"X + 1", kNoClass, kNoClass, kNoClass));
  b.SetExpression(new CZTExpression(L"X + 1", kNoClass, kNoClass, kNoClass));
  c.SetExpression(new CZTExpression(L"Y + 1", kNoClass, kNoClass, kNoClass));
  EXPECT_TRUE(CZTValue::IsEqualTo(a, b));
  EXPECT_FALSE(CZTValue::IsEqualTo(a, c));
  EXPECT_TRUE(CZTValue::IsLessThan(a, c));
}

TEST_F(ExpressionTextTest, IndexedPropertyReferences) {
  struct Case {
    const wchar_t* text;
    int32_t index;
    int32_t referencedIndex;
  };
  const Case cases[] = {
      {L"ME.X[2]", 2, 0},  {L"X[12]", 12, 12}, {L"X[2] + 1", -1, 2},
      {L"X + 1", -1, 0},   {L"X", -1, 0},      {L"(X[3])", -1, 0},
  };
  for (const Case& c : cases) {
    CZTExpression e = Compiled(c.text);
    uint16_t id = 0;
    EXPECT_EQ(e.GetIndexedPropertyReference(id), c.index) << c.text;
    if (c.index >= 0) {
      EXPECT_EQ(id, 50001) << c.text;
    }
    EXPECT_EQ(e.GetReferencedIndex(), c.referencedIndex) << c.text;
  }
  CZTExpression none;
  uint16_t id = 0;
  EXPECT_EQ(none.GetIndexedPropertyReference(id), -1);
  EXPECT_EQ(none.GetReferencedIndex(), -1);
}

TEST_F(ExpressionTextTest, InspectsTokensAndProperties) {
  CZTExpression e = Compiled(L"X = Y + 1");
  EXPECT_TRUE(e.ContainsAssignment());
  EXPECT_TRUE(e.ReferencesProperty(50002));
  EXPECT_FALSE(e.ReferencesProperty(0xFFFF));
  EXPECT_TRUE(e.AllPropertiesDefined());
  ExpressionTokenRef ref;
  EXPECT_EQ(e.GetTokenRef(2, ref), 0);
  ASSERT_NE(ref.Get(), nullptr);
  EXPECT_EQ(std::wstring(ref.Get()->name), L"Y");
  EXPECT_EQ(e.GetTokenRef(5, ref), -24);
  std::vector<CZTPropertyDef*> defs;
  EXPECT_TRUE(e.GetReferencedPropertyDefs(defs));
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0]->GetPropertyID(), 50001u);

  CZTExpression single = Compiled(L"X");
  EXPECT_EQ(single.GetTokenRef(0, ref), 0);
  EXPECT_EQ(single.GetTokenRef(1, ref), -24);
  CZTExpression none;
  EXPECT_EQ(none.GetTokenRef(0, ref), -24);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_TRUE(none.AllPropertiesDefined());
  EXPECT_FALSE(Compiled(L"Z + 1").AllPropertiesDefined());
}

TEST_F(ExpressionTextTest, QuotingAndTimeLiteralTexts) {
  EXPECT_TRUE(CZTExpression::NeedsQuoting(L"a b"));
  EXPECT_TRUE(CZTExpression::NeedsQuoting(L"a.b"));
  EXPECT_FALSE(CZTExpression::NeedsQuoting(L"Name_1"));
  EXPECT_FALSE(CZTExpression::NeedsQuoting(nullptr));
  EXPECT_FALSE(Compiled(L"X").IsTimeLiteralText());
}

TEST_F(ExpressionTextTest, ReplacesTextAndRecompilesOnlyOnAMatch) {
  CZTExpression e = Compiled(L"X + X");
  EXPECT_EQ(e.ReplaceTextAndRecompile(L"Z", L"Y"), 0);
  EXPECT_EQ(e.GetStorageText(), L"X + X");
  EXPECT_EQ(e.ReplaceTextAndRecompile(L"", L"Y"), 0);
  // The search goes on after the inserted text, so a replacement that
  // contains the old text ends.
  EXPECT_EQ(e.ReplaceTextAndRecompile(L"X", L"XX"), kExprErrUnknownProperty);
  EXPECT_EQ(e.ReplaceTextAndRecompile(L"XX", L"Y"), 0);
  EXPECT_EQ(e.GetStorageText(), L"Y + Y");
}

TEST_F(ExpressionTextTest, EditorColoursParenthesesLiteralsAndErrors) {
  CZTExpression_CompleteForm form;
  ASSERT_EQ(form.CompileText(L"((1)+'a')"), 0);
  std::vector<EditorColorRange> ranges;
  GetEditorHighlightRanges(ranges, form, {1, 1, 1, 1, 1, 3, 1}, {}, 2);
  std::vector<std::vector<int32_t>> got;
  for (const auto& r : ranges) got.push_back({r.start, r.end, r.style});
  EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{
                     {1, 2, 16}, {2, 3, 4}, {3, 4, 16}, {5, 8, 5}}));

  CZTExpression_CompleteForm unbalanced;
  ASSERT_EQ(unbalanced.CompileText(L"(1+(2"), kExprErrUnbalanced);
  ranges.clear();
  GetEditorHighlightRanges(ranges, unbalanced, {1, 1, 1, 1, 1}, {{-1, 10}}, 2);
  got.clear();
  for (const auto& r : ranges) got.push_back({r.start, r.end, r.style});
  EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{
                     {11, 12, 4}, {13, 14, 1}, {14, 15, 4}}));
}

// One function, Abs, taking one argument.
class AbsRegistry : public IZTFunctionRegistry {
 public:
  AbsRegistry() {
    abs_.name = CZTStringPool::Instance().Intern(L"Abs");
    abs_.arity = 1;
    abs_.resultType = kValueTypeFloat8;
  }
  const IZTInCodeFunctionBase* FindFunctionByName(const wchar_t* name) const override {
    return std::wstring(name) == L"Abs" ? &abs_ : nullptr;
  }
  const IZTInCodeFunctionBase* FindFunctionWithArity(const wchar_t* name, int arity) const override {
    return arity == 1 ? FindFunctionByName(name) : nullptr;
  }

 private:
  IZTInCodeFunctionBase abs_;
};

TEST_F(ExpressionTextTest, EditorColoursSurplusArgumentsAsErrors) {
  AbsRegistry registry;
  SetFunctionRegistry(&registry);
  CZTExpression_CompleteForm form;
  const int32_t code = form.CompileText(L"Abs(1,2)+3");
  SetFunctionRegistry(nullptr);
  ASSERT_EQ(code, kExprErrArgumentCount);
  std::vector<EditorColorRange> ranges;
  GetEditorHighlightRanges(ranges, form, {3, 1, 1, 1, 1, 1, 1, 1}, {}, 1);
  std::vector<std::vector<int32_t>> got;
  for (const auto& r : ranges) got.push_back({r.start, r.end, r.style});
  // From the comma to the call's closing parenthesis, which is not an error.
  EXPECT_EQ(got, (std::vector<std::vector<int32_t>>{
                     {4, 5, 4}, {5, 6, 1}, {6, 7, 4}, {6, 7, 1}, {9, 10, 4}}));
}

}  // namespace
