// Expression comparison helpers and the collection of specs.
#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/expressioncomparison.h"
#include "core/objmodel/definitions/speccollection.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class ExpressionComparisonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Y", 50002, kValueTypeInt4, false, false);
    // The tests install their own lookup in place of the start-up one.
    installedLookup_ = GetSpecRootLookup();
    SetSpecRootLookup(nullptr);
  }
  void TearDown() override {
    SetSpecRootLookup(installedLookup_);
    DestroyRootObject();
  }
  CZTRootObject* root_ = nullptr;
  CZTSpecRootLookup* installedLookup_ = nullptr;
};

TEST_F(ExpressionComparisonTest, ParenthesesOnlyWhereALooserOperatorIsJoined) {
  struct Case {
    const wchar_t* text;
    int32_t joiningKind;
    bool needs;
  };
  const Case cases[] = {
      {L"X + Y", TokenKind::MUL, true},     {L"X * Y", TokenKind::PLUS, false},
      {L"X", TokenKind::MUL, false},        {L"X || Y", TokenKind::AND, true},
      {L"X && Y", TokenKind::OR, false},    {L"X & Y", TokenKind::EQ, true},
      {L"X + Y", TokenKind::LPAREN, false}, {L"(X + Y) * 2", TokenKind::MUL, true},
  };
  for (const Case& c : cases) {
    CZTExpression e(c.text, kNoClass, kNoClass, kNoClass);
    EXPECT_EQ(NeedsParentheses(&e, c.joiningKind), c.needs) << c.text;
  }
  CZTExpression empty;
  EXPECT_FALSE(NeedsParentheses(&empty, TokenKind::MUL));
  EXPECT_FALSE(NeedsParentheses(nullptr, TokenKind::MUL));
  EXPECT_EQ(OperatorPrecedence(TokenKind::DOT), 70);
  EXPECT_EQ(OperatorPrecedence(TokenKind::LPAREN), -1);
}

TEST_F(ExpressionComparisonTest, TextsCompareExactly) {
  CZTExpression a(L"X + 'a'", kNoClass, kNoClass, kNoClass);
  CZTExpression b(L"X + 'a'", kNoClass, kNoClass, kNoClass);
  CZTExpression upper(L"X + 'A'", kNoClass, kNoClass, kNoClass);
  EXPECT_TRUE(ExpressionTextsEqual(nullptr, nullptr));
  EXPECT_FALSE(ExpressionTextsEqual(&a, nullptr));
  EXPECT_FALSE(ExpressionTextsEqual(nullptr, &a));
  EXPECT_TRUE(ExpressionTextsEqual(&a, &b));
  EXPECT_FALSE(ExpressionTextsEqual(&a, &upper));
  EXPECT_TRUE(ExpressionTextEquals(&a, L"X + 'a'"));
  EXPECT_FALSE(ExpressionTextEquals(&a, L"X + 'A'"));
  EXPECT_FALSE(ExpressionTextEquals(nullptr, L""));
}

TEST(ParseNumberedNameTest, ReadsOneTo999AfterTheExactPrefix) {
  const std::pair<const wchar_t*, int32_t> cases[] = {
      {L"Spec12", 12}, {L"Spec999", 999}, {L"Spec0", -1},  {L"Spec1000", -1},
      {L"Spec", -1},   {L"spec3", -1},    {L"Spec 7", 7},  {L"Spec5x", 5},
      {L"Spec-4", -1}, {L"Spe", -1},      {L"Specx", -1},
  };
  for (const auto& [text, number] : cases) EXPECT_EQ(ParseNumberedName(text, L"Spec"), number) << text;
  EXPECT_EQ(ParseNumberedName(nullptr, L"Spec"), -1);
}

// Spec roots by number, each with one child; records the numbers asked for.
class FakeSpecRoots : public CZTSpecRootLookup {
 public:
  FakeSpecRoots() {
    for (int32_t n : {1, 3, 5, 7}) {
      auto root = std::make_unique<CZTObject>();
      auto* child = new CZTObject();
      root->AddChild(child, 0, false);
      children[n] = child;
      roots[n] = std::move(root);
    }
  }
  CZTObject* GetRootSpec(CZTProjectBase*, int32_t index) override { return Find(index, asked); }
  CZTObject* GetRootChangeSpec(CZTProjectBase*, int32_t index) override {
    return Find(index, askedChange);
  }
  CZTObject* Find(int32_t index, std::vector<int32_t>& log) {
    log.push_back(index);
    auto it = roots.find(index);
    return it == roots.end() ? nullptr : it->second.get();
  }
  std::map<int32_t, std::unique_ptr<CZTObject>> roots;
  std::map<int32_t, CZTObject*> children;
  std::vector<int32_t> asked;
  std::vector<int32_t> askedChange;
};

TEST_F(ExpressionComparisonTest, CollectsSpecsOfRootsOneToFourThenExtendedNumbers) {
  std::vector<CZTObject*> objects{nullptr};
  FakeSpecRoots roots;
  EXPECT_FALSE(CollectAllSpecs(objects));  // no project
  EXPECT_TRUE(objects.empty());

  CZTBProject* project = CZTBProject::From(root_->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);
  CZTPropertyDef* def = nullptr;
  if (!root_->GetPropertyDef(kZTBProject_ExtendedSpecIndexes))
    root_->RegisterPropertyDef(def, L"Project_ExtendedSpecIndexes",
                               kZTBProject_ExtendedSpecIndexes, kValueTypeInt4, true, false);
  std::vector<CZTValue> numbers(4);
  numbers[0].SetInt4(7);
  numbers[1].SetInt4(5);
  numbers[2].SetInt4(7);
  numbers[3].SetInt4(1000);
  ASSERT_TRUE(project->AddPropertyValues(kZTBProject_ExtendedSpecIndexes, numbers, -1));
  EXPECT_EQ(GetExtendedIndexes(project, kZTBProject_ExtendedSpecIndexes),
            (std::vector<int32_t>{5, 7}));

  // Without the spec classes' lookup the collection fails instead of
  // answering an empty list.
  EXPECT_FALSE(CollectAllSpecs(objects));

  SetSpecRootLookup(&roots);
  ASSERT_TRUE(CollectAllSpecs(objects));
  EXPECT_EQ(roots.asked, (std::vector<int32_t>{1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(objects, (std::vector<CZTObject*>{roots.children[1], roots.children[3],
                                              roots.children[5], roots.children[7]}));

  ASSERT_TRUE(CollectAllChangeSpecs(objects));
  EXPECT_EQ(roots.askedChange, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(objects.size(), 2u);
}

}  // namespace
