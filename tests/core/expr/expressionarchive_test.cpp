#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/expressionarchive.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

using Bytes = std::vector<uint8_t>;

class ExpressionArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    root_->SetUnicodeStrings(false);
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"X", 50001, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"Y", 50002, kValueTypeInt4, false, false);
  }
  void TearDown() override { DestroyRootObject(); }

  static Bytes Store(CZTExpression& e) {
    zt::CArchive ar(zt::CArchive::store);
    e.Serialize(ar);
    return ar.TakeBytes();
  }
  static void Load(CZTExpression& e, const Bytes& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    e.Serialize(ar);
  }
  // count, marks, then the text as an 8-bit framework string.
  static Bytes Record(int32_t count, const Bytes& marks, const std::string& text) {
    Bytes out;
    for (int shift = 0; shift < 32; shift += 8)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(count) >> shift));
    for (uint8_t mark : marks) out.push_back(mark);
    out.push_back(static_cast<uint8_t>(text.size()));
    for (char c : text) out.push_back(static_cast<uint8_t>(c));
    return out;
  }

  CZTRootObject* root_ = nullptr;
};

TEST_F(ExpressionArchiveTest, RecordsOfEachFormHaveTheirExactBytes) {
  CZTExpression empty;
  EXPECT_EQ(Store(empty), Record(0, {}, ""));
  CZTExpression simple(L"8H", kNoClass, kNoClass, kNoClass);
  ASSERT_NE(simple.GetSimplifiedForm(), nullptr);
  EXPECT_EQ(Store(simple), Record(1, {0}, "8H"));
  CZTExpression complete(L"X + Y", kNoClass, kNoClass, kNoClass);
  EXPECT_EQ(Store(complete), Record(3, {0, 0, 0}, "X + Y"));

  // The simplified-form record alone, and nothing from a loading archive.
  zt::CArchive out(zt::CArchive::store);
  WriteSimplifiedFormRecord(*simple.GetSimplifiedForm(), out);
  EXPECT_EQ(out.TakeBytes(), Record(1, {0}, "8H"));
  const Bytes data = {1, 2, 3};
  zt::CArchive in(zt::CArchive::load, data);
  WriteSimplifiedFormRecord(*simple.GetSimplifiedForm(), in);
  EXPECT_EQ(in.GetPosition(), 0u);
}

TEST_F(ExpressionArchiveTest, RoundTripKeepsFormAndTextAndMarksForRebuild) {
  const wchar_t* texts[] = {L"8H", L"X", L"X + Y /* note */", L"X\t+\nY",
                            L"If(X, 1, 2) * -Y", L"'b\u65E5\u672C' == X", L"1 +"};
  for (const wchar_t* text : texts) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(wcslen(text)));
    CZTExpression original(text, kNoClass, kNoClass, kNoClass);
    CZTExpression loaded;
    Load(loaded, Store(original));
    EXPECT_EQ(loaded.GetStorageText(), original.GetStorageText());
    EXPECT_EQ(loaded.GetSimplifiedForm() != nullptr, original.GetSimplifiedForm() != nullptr);
    EXPECT_EQ(loaded.GetErrorCode(), original.GetErrorCode());
    EXPECT_TRUE(loaded.GetHandleFlags() & kFormRebuild);
  }
  // A loaded expression evaluates after its rebuild.
  CZTExpression sum;
  Load(sum, Record(3, {0, 0, 0}, "2 * 3"));
  CZTValue result;
  EXPECT_EQ(sum.EvaluateEx(nullptr, nullptr, nullptr, nullptr, result, nullptr, 0, true), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 6.0);
  EXPECT_FALSE(sum.GetHandleFlags() & kFormRebuild);
}

TEST_F(ExpressionArchiveTest, WideStringsWhenTheRootAsksForThem) {
  root_->SetUnicodeStrings(true);
  CZTExpression e(L"X", kNoClass, kNoClass, kNoClass);
  const Bytes bytes = Store(e);
  const Bytes expected = {1, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 1, 'X', 0};
  EXPECT_EQ(bytes, expected);
  CZTExpression back;
  Load(back, bytes);
  EXPECT_EQ(back.GetStorageText(), L"X");
}

TEST_F(ExpressionArchiveTest, LongTextSurvivesWhole) {
  std::wstring text = L"X";
  while (text.size() < 20000) text += L" + X";
  CZTExpression e(text, kNoClass, kNoClass, kNoClass);
  ASSERT_EQ(e.GetErrorCode(), 0);
  CZTExpression back;
  Load(back, Store(e));
  EXPECT_EQ(back.GetStorageText(), text);
}

TEST_F(ExpressionArchiveTest, SavingMayLeaveTheLayoutOutWhenTheProjectAsks) {
  CZTPropertyDef* def = LookupPropertyDefinition(kProject_RemoveNewlinesWhenSaving);
  if (!def)
    root_->RegisterPropertyDef(def, L"Project_RemoveNewlinesWhenSaving",
                               kProject_RemoveNewlinesWhenSaving, kValueTypeInt4, false, false);
  ASSERT_NE(def, nullptr);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(1)));
  CZTExpression e(L"X\t+ Y /* c */", kNoClass, kNoClass, kNoClass);
  // Only while saving, exporting or writing XML.
  EXPECT_EQ(Store(e), Record(3, {0, 0, 0}, "X\\r+ Y /* c */"));
  root_->SetEditMode(kEditMode_Saving);
  EXPECT_EQ(Store(e), Record(3, {0, 0, 0}, "X+Y"));
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(0)));
  EXPECT_EQ(Store(e), Record(3, {0, 0, 0}, "X\\r+ Y /* c */"));
}

TEST_F(ExpressionArchiveTest, StoredMarksApplyOnlyWhenTheyMatchTheTokens) {
  struct Case {
    int32_t count;
    Bytes marks;
    uint8_t firstRootPrefixLess;  // expected kRootPrefixLess of X's token
    uint8_t firstPathAlternative;
  };
  const Case cases[] = {
      {3, {1, 0, 0}, kRootPrefixLess, 0},
      {3, {2, 0, 0}, 0, kPathAlternativeName},
      {3, {0, 0, 0}, 0, 0},
      {2, {3, 3}, kRootPrefixLess, 0},  // mismatch: names print as written
      {-1, {}, kRootPrefixLess, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    CZTExpression e;
    Load(e, Record(c.count, c.marks, "X+Y"));
    const CZTExpression_CompleteForm* form = e.GetCompleteForm();
    ASSERT_NE(form, nullptr);
    const ExpressionToken& x = form->m_tokens[form->m_sequence[0]];
    EXPECT_EQ(x.rootFlags & kRootPrefixLess, c.firstRootPrefixLess);
    EXPECT_EQ(x.pathFlags & kPathAlternativeName, c.firstPathAlternative);
    // The operator is no identifier and never gets the mark.
    EXPECT_FALSE(form->m_tokens[form->m_sequence[1]].rootFlags & kRootPrefixLess);
  }
}

TEST_F(ExpressionArchiveTest, EmptyRecordEmptiesAHandleThatHeldAForm) {
  CZTExpression e(L"X + Y", kNoClass, kNoClass, kNoClass);
  Load(e, Record(0, {}, ""));
  EXPECT_EQ(e.GetCompleteForm(), nullptr);
  EXPECT_EQ(e.GetSimplifiedForm(), nullptr);
  EXPECT_EQ(e.GetStorageText(), L"");
}

TEST_F(ExpressionArchiveTest, TruncatedOrMisdirectedRecordsRaiseArchiveErrors) {
  const Bytes full = Record(3, {0, 0, 0}, "X+Y");
  for (size_t n = 0; n < full.size(); ++n) {
    CZTExpression e;
    const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(Load(e, cut), zt::CArchiveException) << n;
  }
  // A damaged count meets the end of the data, not a huge allocation.
  CZTExpression huge;
  EXPECT_THROW(Load(huge, Record(0x7FFFFFFF, {0}, "")), zt::CArchiveException);
}

TEST_F(ExpressionArchiveTest, ValueOfKindExpressionRoundTrips) {
  CZTValue value;
  value.SetExpression(new CZTExpression(L"X * 2", kNoClass, kNoClass, kNoClass));
  zt::CArchive out(zt::CArchive::store);
  value.WriteToArchive(out, 0, nullptr);
  const Bytes bytes = out.TakeBytes();
  zt::CArchive in(zt::CArchive::load, bytes);
  CZTValue back;
  back.ReadFromArchive(in, 0, nullptr);
  ASSERT_EQ(back.GetType(), kValueTypeExpression);
  auto* expression = static_cast<CZTExpression*>(back.GetRecord());
  ASSERT_NE(expression, nullptr);
  EXPECT_EQ(expression->GetStorageText(), L"X * 2");
  EXPECT_EQ(in.GetPosition(), bytes.size());
}

class ExpressionSlimerTest : public ExpressionArchiveTest {
 protected:
  void SetUp() override {
    ExpressionArchiveTest::SetUp();
    root_->CreateArchiveVersionInfo(1);
    root_->SetEditMode(kEditMode_Reading);
  }
  CZTExpressionSlimer& Slimer() { return *root_->GetArchiveVersionInfo()->slimer; }
};

TEST_F(ExpressionSlimerTest, LoadedExpressionsAndTheirCopiesAreListedUntilDestroyed) {
  auto* loaded = new CZTExpression;
  Load(*loaded, Record(3, {0, 0, 0}, "X+Y"));
  EXPECT_EQ(Slimer().GetExpressions(), std::vector<CZTExpression*>{loaded});
  auto* copy = new CZTExpression(*loaded);
  // The copy takes the source's place.
  EXPECT_EQ(Slimer().GetExpressions(), std::vector<CZTExpression*>{copy});
  delete loaded;
  EXPECT_EQ(Slimer().GetExpressions(), std::vector<CZTExpression*>{copy});

  // A copy is listed whatever its flags; after its rebuild it still leaves
  // the list when destroyed.
  CZTValue result;
  copy->EvaluateEx(nullptr, nullptr, nullptr, nullptr, result, nullptr, 0, true);
  ASSERT_FALSE(copy->GetHandleFlags() & kFormRebuild);
  auto* rebuiltCopy = new CZTExpression(*copy);
  EXPECT_EQ(Slimer().GetExpressions().size(), 2u);
  delete copy;
  delete rebuiltCopy;
  EXPECT_TRUE(Slimer().GetExpressions().empty());

  // Outside a load nothing is listed.
  root_->SetEditMode(kEditMode_Idle);
  CZTExpression later;
  Load(later, Record(1, {0}, "X"));
  CZTExpression laterCopy(later);
  EXPECT_TRUE(Slimer().GetExpressions().empty());
}

TEST_F(ExpressionSlimerTest, FixUpsRewriteTokenTextsBeforeTheRebuild) {
  CZTExpression renamed;
  Load(renamed, Record(3, {0, 0, 0}, "OldName + OldName2"));
  CZTExpression months;
  Load(months, Record(3, {0, 0, 0}, "3M + 2M"));
  CZTExpression minutes;
  Load(minutes, Record(1, {0}, "5S"));
  root_->GetArchiveVersionInfo()->ReplaceTextInExpressions(L"OldName", L"X");
  root_->GetArchiveVersionInfo()->ConvertMonthUnits();

  EXPECT_EQ(renamed.GetStorageText(), L"X + X2");
  renamed.PrepareForUse();
  ASSERT_NE(renamed.GetCompleteForm(), nullptr);
  const auto* form = renamed.GetCompleteForm();
  EXPECT_EQ(form->m_tokens[form->m_sequence[0]].propertyId, 50001);

  EXPECT_EQ(months.GetStorageText(), L"3MONTH + 2MONTH");
  months.PrepareForUse();
  const auto* m = months.GetCompleteForm();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_tokens[m->m_sequence[0]].unit, kUnitMonths);
  EXPECT_EQ(minutes.GetStorageText(), L"5S");
}

TEST_F(ExpressionSlimerTest, RenamesReachOnlyUnresolvedDefinitionDefaults) {
  struct Case {
    uint32_t id;
    const wchar_t* text;
    const wchar_t* expected;
  };
  const Case cases[] = {{50010, L"OldName + 1", L"Y + 1"}, {50011, L"X + 1", L"X + 1"}};
  for (const Case& c : cases) {
    CZTPropertyDef* def = nullptr;
    ASSERT_TRUE(root_->RegisterPropertyDef(def, (L"Def" + std::to_wstring(c.id)).c_str(), c.id,
                                           kValueTypeExpression, false, false));
    CZTValue value;
    value.SetExpression(new CZTExpression(c.text, kNoClass, kNoClass, kNoClass));
    ASSERT_TRUE(def->SetDefaultValue(value));
    // Definitions read from a file are registered by their object ids.
    def->SetObjectID(static_cast<int32_t>(c.id));
    root_->RegisterObjectID(def);
  }
  ReplaceTextInDefinitionDefaults(L"OldName", L"Y");
  ReplaceTextInDefinitionDefaults(L"X", L"Y");
  for (const Case& c : cases) {
    const CZTValue* value = LookupPropertyDefinition(c.id)->GetDefaultValue();
    ASSERT_NE(value, nullptr);
    auto* expression = static_cast<CZTExpression*>(value->GetRecord());
    ASSERT_NE(expression, nullptr);
    EXPECT_EQ(expression->GetStorageText(), c.expected);
    EXPECT_TRUE(expression->AllPropertiesDefined());
  }
}

TEST_F(ExpressionSlimerTest, RemoveExpressionLooksOnlyForMarkedExpressions) {
  CZTExpression a;
  Load(a, Record(1, {0}, "X"));
  CZTExpression b(L"Y", kNoClass, kNoClass, kNoClass);
  CZTValue result;
  b.EvaluateEx(nullptr, nullptr, nullptr, nullptr, result, nullptr, 0, true);
  Slimer().Append(&b);
  Slimer().Append(&a);  // a was listed by its load already
  Slimer().RemoveExpression(&b);  // its mark is clear: stays
  Slimer().RemoveExpression(&a);  // the latest entry goes
  EXPECT_EQ(Slimer().GetExpressions(), (std::vector<CZTExpression*>{&a, &b}));
}

}  // namespace
