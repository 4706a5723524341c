#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "tests/core/expr/listedregistry.h"

namespace {

class UnpooledRegistry : public ListedFunctionRegistry {
 public:
  UnpooledRegistry() { Add(L"Abs", 1, 0, 7); }
};

// Texts that resolve to nothing stay out of the process-wide pool, which
// keeps every text it is given for the life of the process.
class UnpooledTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFunctionRegistry(&registry_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Qty", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Rate", 50002, kValueTypeFloat8, false, false);
  }
  void TearDown() override {
    DestroyRootObject();
    SetFunctionRegistry(nullptr);
  }

  // A text no test of the process has pooled: a per-process serial.
  static std::wstring Fresh(const wchar_t* stem, int n) {
    static int serial = 0;
    return std::wstring(stem) + L"_unpooled_" + std::to_wstring(++serial) + L"_" +
           std::to_wstring(n);
  }
  static bool Pooled(const std::wstring& text) {
    return CZTStringPool::Instance().Find(text.data(), text.size()) != nullptr;
  }

  UnpooledRegistry registry_;
  CZTRootObject* root_ = nullptr;
};

TEST_F(UnpooledTextsTest, RefusedCompilesLeaveThePoolsSizeAsItWas) {
  // Each shape is refused and names a text the pool has never held: a bare
  // name (one token, the simplified form), a name in a formula, a call of
  // an unknown function, an unclosed string, a name after a path.
  const struct {
    const wchar_t* before;
    const wchar_t* after;
  } shapes[] = {{L"", L""},         {L"Qty + ", L" * 2"}, {L"", L"(Qty)"},
                {L"'", L""},        {L"Qty.", L""},       {L"Abs(", L") + Rate"}};
  CZTStringPool& pool = CZTStringPool::Instance();
  for (const auto& shape : shapes) {
    // The shape's own operators and words are pooled once, at its first use.
    CZTExpression first;
    first.CompileText(shape.before + Fresh(L"First", 0) + shape.after);
    const std::size_t before = pool.Size();
    for (int n = 0; n < 500; ++n) {
      const std::wstring name = Fresh(L"Nothing", n);
      const std::wstring text = shape.before + name + shape.after;
      CZTExpression expression;
      EXPECT_NE(expression.CompileText(text), 0) << std::string(text.begin(), text.end());
      // The refused form still shows what was written.
      EXPECT_NE(expression.GetText().find(name), std::wstring::npos);
      EXPECT_FALSE(Pooled(name));
    }
    EXPECT_EQ(pool.Size(), before) << std::string(shape.before, shape.before + wcslen(shape.before));
  }
}

TEST_F(UnpooledTextsTest, CopiesOfARefusedFormKeepItsTextsAfterTheOriginalIsGone) {
  const std::wstring name = Fresh(L"Gone", 0);
  auto original = std::make_unique<CZTExpression>();
  ASSERT_NE(original->CompileText(L"Qty + " + name + L" + " + name), 0);
  const CZTExpression copy(*original);
  const CZTExpression_CompleteForm* form = original->GetCompleteForm();
  ASSERT_NE(form, nullptr);
  // One copy of a text per form: both uses name the same one.
  ASSERT_EQ(form->m_sequence.size(), 5u);
  EXPECT_EQ(form->m_tokens[form->m_sequence[2]].name, form->m_tokens[form->m_sequence[4]].name);
  original.reset();
  EXPECT_EQ(copy.GetText(), L"Qty + " + name + L" + " + name);

  auto single = std::make_unique<CZTExpression>();
  ASSERT_NE(single->CompileText(name), 0);
  const CZTExpression singleCopy(*single);
  single.reset();
  EXPECT_EQ(singleCopy.GetText(), name);
  EXPECT_FALSE(Pooled(name));
}

TEST_F(UnpooledTextsTest, AcceptedCompilesPoolTheirTextsAndNamesCompareByIdentity) {
  CZTStringPool& pool = CZTStringPool::Instance();
  const std::wstring literal = Fresh(L"Literal", 0);
  const std::wstring number = L"4711.0625";
  const struct {
    std::wstring text;
    std::wstring token;  // a token of the compiled form
  } cases[] = {
      {L"Qty * 2 + Rate", L"Qty"},
      {L"Rate + Qty", L"Rate"},
      {L"Qty + '" + literal + L"'", L"'" + literal + L"'"},
      {L"Qty + " + number, number},
      {L"'" + literal + L"2'", L"'" + literal + L"2'"},
  };
  for (const auto& c : cases) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.CompileText(c.text), 0) << std::string(c.text.begin(), c.text.end());
    const InternedString pooled = pool.Find(c.token.data(), c.token.size());
    ASSERT_NE(pooled, nullptr) << std::string(c.token.begin(), c.token.end());
    bool found = false;
    for (const ExpressionToken& token : form.m_tokens) {
      if (std::wstring(token.name) != c.token) continue;
      found = true;
      EXPECT_EQ(token.name, pooled);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(form.m_unpooledTexts, nullptr);
  }
  // A name refused before it was defined resolves once it is, to the
  // definition's pooled code.
  const std::wstring later = Fresh(L"Later", 0);
  CZTExpression_CompleteForm refused;
  ASSERT_NE(refused.CompileText(later + L" + 1"), 0);
  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, later.c_str(), 50003, kValueTypeInt4, false, false);
  CZTExpression_CompleteForm accepted;
  ASSERT_EQ(accepted.CompileText(later + L" + 1"), 0);
  EXPECT_EQ(accepted.m_tokens[accepted.m_sequence[0]].name, def->GetCode());
}

}  // namespace
