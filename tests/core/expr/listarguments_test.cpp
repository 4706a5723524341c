#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/lists/listarguments.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/support/narrowtext.h"

namespace {

using test_text::Narrow;

constexpr int32_t kGadgetClass = 50010;

class ListArgumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    // Before the project, whose creation loads the function descriptions.
    root_->LookupOrCreateClassDef(kZTBUseInstruction,
                                  CZTStringPool::Instance().Intern(L"UseInstruction"));
    root_->CreateProject(L"P");
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Qty", 50001, kValueTypeFloat8, false, false);
    root_->RegisterPropertyDef(def, L"Gadgets", 50002, kValueTypeObject, true, false);
    gadget_ = root_->LookupOrCreateClassDef(kGadgetClass,
                                            CZTStringPool::Instance().Intern(L"Gadget"));
    def->PutPropertyValue(kTargetClassDef, CZTValue(static_cast<CZTObject*>(gadget_)), 0);
  }
  void TearDown() override { DestroyRootObject(); }

  // Parses the text; the compile code does not matter here (names after a
  // TARGET of a known class may be undefined in it).
  void Parse(const wchar_t* text) { form_.Parse(text, kNoClass, kNoClass, -1, kNoClass); }

  // The class recorded in each TARGET token, in text order.
  std::vector<uint16_t> TargetClasses(const wchar_t* text) {
    Parse(text);
    std::vector<uint16_t> classes;
    for (uint16_t index : form_.m_sequence)
      if (form_.m_tokens[index].pathFlags & kPathTARGET)
        classes.push_back(form_.m_tokens[index].propertyId);
    return classes;
  }

  // The call context of the first call of the named function.
  OperatorContext CallOf(const wchar_t* name) {
    OperatorContext context;
    for (size_t i = 0; i < form_.m_tokens.size(); ++i)
      if (form_.m_tokens[i].kind == TokenKind::FUNC &&
          std::wstring(form_.m_tokens[i].name) == name) {
        context.tokenIndex = static_cast<int32_t>(i);
        break;
      }
    return context;
  }

  CZTRootObject* root_ = nullptr;
  CZTClassDef* gadget_ = nullptr;
  CZTExpression_CompleteForm form_;
};

using Texts = std::vector<std::wstring>;

TEST_F(ListArgumentTest, ArgumentTextsComeFromTheTokensWithoutLayout) {
  Parse(L"SumIF(ME.Child, TARGET.Qty > 50 /* big */, TARGET.Qty)");
  OperatorContext call = CallOf(L"SumIF");
  Texts texts;
  ASSERT_TRUE(GetCallArgumentTexts(form_, texts, 3, call));
  EXPECT_EQ(texts, (Texts{L"ME.Child", L"TARGET.Qty>50", L"TARGET.Qty"}));
  ASSERT_TRUE(GetInlineCallArgumentTexts(form_, texts, 3, call));
  EXPECT_EQ(texts, (Texts{L"ME.Child", L"TARGET.Qty>50", L"TARGET.Qty"}));
  ASSERT_TRUE(GetCallArgumentTexts3(form_, texts, call));
  EXPECT_EQ(texts.size(), 3u);

  // A last argument that never meets its ")" is not read; the fixed-count
  // forms pad with empty texts.
  Parse(L"Min(ME.Child, TARGET.Qty");
  ASSERT_TRUE(GetCallArgumentTexts2(form_, texts, CallOf(L"Min")));
  EXPECT_EQ(texts, (Texts{L"ME.Child", L""}));
  ASSERT_TRUE(GetCallArgumentTexts(form_, texts, 2, CallOf(L"Min")));
  EXPECT_EQ(texts, (Texts{L"ME.Child"}));

  // Without a call token nothing is read.
  OperatorContext none;
  texts = {L"stale"};
  EXPECT_FALSE(GetCallArgumentTexts(form_, texts, 3, none));
  EXPECT_TRUE(texts.empty());
  EXPECT_FALSE(GetCallArgumentTexts2(form_, texts, none));
  EXPECT_FALSE(GetInlineCallArgumentTexts(form_, texts, 2, none));
  EXPECT_FALSE(GetSelectedCallArgumentTexts(form_, texts, {1}, none));
}

TEST_F(ListArgumentTest, NestedCallsKeepTheirCommas) {
  Parse(L"StrProps(ME.Child, Mid(TARGET.Code, 1, 2) + ME.Items[2], ';')");
  OperatorContext call = CallOf(L"StrProps");
  Texts texts;
  ASSERT_TRUE(GetCallArgumentTexts(form_, texts, 3, call));
  EXPECT_EQ(texts, (Texts{L"ME.Child", L"Mid(TARGET.Code,1,2)+ME.Items[2]", L"';'"}));
  // The inner call is read alike.
  ASSERT_TRUE(GetCallArgumentTexts(form_, texts, 3, CallOf(L"Mid")));
  EXPECT_EQ(texts, (Texts{L"TARGET.Code", L"1", L"2"}));
}

TEST_F(ListArgumentTest, SelectedArgumentsAreReadInRisingOrder) {
  Parse(L"GetUseInstListByStartTimeIF(ME.Resource, MinValue(1, 2), 3, TARGET.Qty == 1)");
  OperatorContext call = CallOf(L"GetUseInstListByStartTimeIF");
  Texts texts;
  EXPECT_TRUE(GetSelectedCallArgumentTexts(form_, texts, {4}, call));
  EXPECT_EQ(texts, (Texts{L"TARGET.Qty==1"}));
  EXPECT_TRUE(GetSelectedCallArgumentTexts(form_, texts, {4, 2}, call));
  EXPECT_EQ(texts, (Texts{L"MinValue(1,2)", L"TARGET.Qty==1"}));
  EXPECT_FALSE(GetSelectedCallArgumentTexts(form_, texts, {5}, call));
  EXPECT_TRUE(texts.empty());
}

TEST_F(ListArgumentTest, TimesAndRenamedPropertiesAreHandedOverInTheirCurrentForm) {
  Parse(L"ExistIF(ME.Child, Qty < 3 && TARGET.Due < #2024/05/01 06:30:00#)");
  CZTPropertyDef* qty = root_->GetPropertyDef(50001);
  ASSERT_NE(qty, nullptr);
  qty->SetCode(L"Quantity");
  Texts texts;
  ASSERT_TRUE(GetInlineCallArgumentTexts(form_, texts, 2, CallOf(L"ExistIF")));
  EXPECT_EQ(texts[1], L"Quantity<3&&TARGET.Due<#2024/05/01 06:30:00#");
}

TEST_F(ListArgumentTest, TargetTakesTheClassOfTheEnclosingListFunction) {
  struct Case {
    const wchar_t* text;
    std::vector<uint16_t> classes;
  };
  const Case cases[] = {
      // The list property's target class.
      {L"Sum(ME.Gadgets, TARGET.Qty)", {kGadgetClass}},
      {L"SumIF(ME.Gadgets, TARGET.Qty > 1, Abs(TARGET.Qty))", {kGadgetClass, kGadgetClass}},
      // A class named by a text.
      {L"Sum('Gadget', TARGET.Qty)", {kGadgetClass}},
      {L"Sum('Operation', TARGET.Qty)", {kTargetClassWork}},
      // TARGET in a list argument names the enclosing function's objects;
      // outside every list function it cannot be told.
      {L"Sum(TARGET.Gadgets, TARGET.Qty)", {kTargetClassUnknown, kGadgetClass}},
      {L"Sum(ME.Gadgets, Sum(TARGET.Gadgets, TARGET.Qty))", {kGadgetClass, kGadgetClass}},
      {L"TARGET.Qty + Abs(TARGET.Qty)", {kTargetClassUnknown, kTargetClassUnknown}},
      // A list whose class cannot be told.
      {L"Sum('Nothing', TARGET.Qty)", {kTargetClassUnknown}},
      // The condition of a use-instruction query is read per use instruction.
      {L"GetUseInstListByStartTimeIF(ME.Resource, 1, TARGET.Qty, TARGET.Qty)",
       {kTargetClassUnknown, kTargetClassUseInstruction}},
      {L"GetUseInstListByStartTimeIF(ME.Resource, MinValue(1, 2), TARGET.Qty, 1)",
       {kTargetClassUseInstruction}},
      {L"ResourceLoadIF(ME.Resource, 1, 2, TARGET.Qty > 0)", {kTargetClassUseInstruction}},
  };
  for (const Case& c : cases) EXPECT_EQ(TargetClasses(c.text), c.classes) << Narrow(c.text);
}

TEST_F(ListArgumentTest, AFunctionInTheListGivesTheClassItsDescriptionNames) {
  const struct {
    const wchar_t* text;
    uint16_t targetClass;
  } cases[] = {
      {L"Sum(GetPropertyDef(7), TARGET.Qty)", kZTOPropertyDef},
      {L"Sum(getpropertydef('Qty'), TARGET.Qty)", kZTOPropertyDef},
      {L"MaxIF(GetClassDef('Gadget'), TARGET.Qty > 1, 1)", kZTOClassDef},
      {L"Sum(GetUseInstListByStartTime(ME, 1, 2), TARGET.Qty)", kZTBUseInstruction},
      // Objects whose class the description does not name, or names a class
      // this root lacks: any class.
      {L"Sum(MinObject(ME.Gadgets, 1), TARGET.Qty)", 0},
      {L"Sum(GetCalendar(ME, 1), TARGET.Qty)", 0},
      // No objects at all.
      {L"Sum(Abs(1), TARGET.Qty)", kTargetClassUnknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TargetClasses(c.text), std::vector<uint16_t>{c.targetClass}) << Narrow(c.text);
}

TEST_F(ListArgumentTest, DefinedListPropertiesWithoutTargetClassLeaveItOpen) {
  // Qty has a definition but no target class: the scan goes on and finds
  // nothing more.
  EXPECT_EQ(TargetClasses(L"Sum(ME.Qty, TARGET.Qty)"), (std::vector<uint16_t>{kTargetClassUnknown}));
}

TEST(ListArgumentsWithoutProject, TargetClassCannotBeTold) {
  CZTRootObject* root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  CZTExpression_CompleteForm form;
  form.Parse(L"Sum(Child, TARGET.X)", kNoClass, kNoClass, -1, kNoClass);
  size_t target = 0;
  while (target < form.m_sequence.size() &&
         !(form.m_tokens[form.m_sequence[target]].pathFlags & kPathTARGET))
    ++target;
  ASSERT_LT(target, form.m_sequence.size());
  EXPECT_EQ(ResolveTargetClass(form, target), kTargetClassUnknown);
  // Any position past the end is read from the last token back.
  EXPECT_EQ(ResolveTargetClass(form, 1000), kTargetClassUnknown);
  DestroyRootObject();
}

}  // namespace
