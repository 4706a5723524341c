// Font values, filter-expression values and version-9 term values: their
// texts through the value reader and writers, their archive forms, copies,
// and the font cache that label fonts are shared through.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "core/objmodel/values/filterexprvalue.h"
#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "platform/archive.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

LOGFONTW Face(const wchar_t* face, int32_t height) {
  LOGFONTW lf;
  std::wcsncpy(lf.lfFaceName, face, kLogFontFaceSize - 1);
  lf.lfHeight = height;
  return lf;
}

class FontValueTest : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    ResetFontCache();
  }
  void TearDown() override {
    SerializeFixture::TearDown();
    DestroyFontCache();
  }
  int Parse(CZTValue& value, const wchar_t* text, int kind, uint32_t propertyID = 0) {
    const wchar_t* cursor = text;
    wchar_t stop = 0;
    return ParseValueText(value, &cursor, kind, &stop, 0, 0, L";", propertyID, 0);
  }
  std::wstring Edit(const CZTValue& value) {
    std::wstring buffer(kValueTextBufferSize, L'\0');
    FormatValueText(value, buffer.data(), 0, 0, 0, 0, 1, 0, 0);
    return buffer.c_str();
  }
  std::wstring Display(const CZTValue& value) {
    std::wstring buffer(kValueTextBufferSize, L'\0');
    AppendValueDisplayText(value, buffer.data(), 0, 0, 0, 0, 1, 0, 0, 0);
    return buffer.c_str();
  }
  Bytes Write(const CZTValue& value) {
    zt::CArchive ar(zt::CArchive::store);
    value.WriteToArchive(ar, serialtest::kNumber, nullptr);
    return ar.TakeBytes();
  }
  CZTValue Read(const Bytes& bytes, uint32_t propertyID = serialtest::kNumber) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    CZTValue value;
    value.ReadFromArchive(ar, propertyID, nullptr);
    return value;
  }
  static const CZTFont* FontOf(const CZTValue& value) {
    return static_cast<const CZTFont*>(value.GetRecord());
  }
};

}  // namespace

TEST_F(FontValueTest, FontTextsReadAndWriteBack) {
  struct Case {
    const wchar_t* text;
    int status;
    const wchar_t* written;  // "" when the value is left empty
  } cases[] = {
      {L"Arial : 10,b,i {128}", 0, L"Arial : 10,b,i {128}"},
      {L"  Arial:10  ", 0, L"Arial : 10"},
      {L"MS Gothic : 9,u,k", 0, L"MS Gothic : 9,u,k"},
      {L"Arial : 10 {1}", 0, L"Arial : 10"},
      {L": 10", -1, L""},     // no face
      {L"Arial 10", -1, L""},  // no colon
      {L"Arial : ten", -1, L""},
      {L"Arial : -3", -1, L""},
      {L"Arial : 10,x", -1, L""},
      {L"Arial : 10,bi", -1, L""},
      {L"Arial : 10 {300}", -1, L""},
      {L"Arial : 10 {12", -1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    CZTValue value;
    EXPECT_EQ(Parse(value, c.text, kValueTypeFont), c.status);
    if (c.status < 0) {
      EXPECT_TRUE(value.IsEmpty());
      continue;
    }
    ASSERT_EQ(value.GetType(), kValueTypeFont);
    EXPECT_EQ(Edit(value), c.written);
    EXPECT_EQ(Display(value), c.written);
  }
}

TEST_F(FontValueTest, ParsedFontHasTheDescription) {
  CZTFont font;
  const wchar_t* cursor = L"Arial : 10,b,i {128};next";
  wchar_t stop = 0;
  ASSERT_EQ(ParseFontText(font, &cursor, L";", &stop), 0);
  EXPECT_EQ(stop, L';');
  EXPECT_STREQ(cursor, L"next");
  const LOGFONTW& lf = font.GetLogFont();
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfCharSet, 128);

  // A face longer than 31 characters is cut; an empty field leaves the
  // system default font with status 1.
  const std::wstring longFace = std::wstring(40, L'F') + L" : 9";
  cursor = longFace.c_str();
  ASSERT_EQ(ParseFontText(font, &cursor, L";", &stop), 0);
  EXPECT_EQ(std::wcslen(font.GetLogFont().lfFaceName), 31u);
  cursor = L"";
  EXPECT_EQ(ParseFontText(font, &cursor, L";", &stop), 1);
  EXPECT_EQ(font.GetLogFont().lfHeight, 0);
  EXPECT_EQ(font.GetLogFont().lfFaceName[0], 0);
  EXPECT_EQ(ParseFontText(font, nullptr, L";", &stop), -1);
}

TEST_F(FontValueTest, SizesUseWholePointsAt96Dpi) {
  EXPECT_EQ(PointsToHeight(10), -13);
  EXPECT_EQ(PointsToHeight(9), -12);
  EXPECT_EQ(PixelsToPoints(-13), 10);
  EXPECT_EQ(PixelsToPoints(-16), 12);
}

TEST_F(FontValueTest, CacheSharesEqualFontsOnly) {
  CZTGFontCache& cache = GetFontCache();
  CZTFont* arial = cache.FindFont(Face(L"Arial", -13), true);
  EXPECT_EQ(cache.FindFont(Face(L"Arial", -13), true), arial);
  EXPECT_NE(cache.FindFont(Face(L"arial", -13), true), arial);  // case counts
  EXPECT_NE(cache.FindFont(Face(L"Arial", -16), true), arial);
  EXPECT_EQ(cache.FindFont(Face(L"Verdana", -13), false), nullptr);
  EXPECT_TRUE(cache.Contains(arial));
  CZTFont outside(Face(L"Arial", -13));
  EXPECT_FALSE(cache.Contains(&outside));

  CZTGFontCache& fresh = ResetFontCache();
  CZTFont* again = fresh.FindFont(Face(L"Arial", -13), true);
  EXPECT_TRUE(fresh.Contains(again));
}

TEST_F(FontValueTest, LabelFontsAreTheCachedFontAndOthersArePrivate) {
  CZTValue label;
  ASSERT_EQ(Parse(label, L"Arial : 10", kValueTypeFont, kLabel_Font), 0);
  CZTValue label2;
  ASSERT_EQ(Parse(label2, L"Arial : 10", kValueTypeFont, kLabel_Font), 0);
  EXPECT_EQ(label.GetRecord(), label2.GetRecord());
  EXPECT_TRUE(GetFontCache().Contains(FontOf(label)));
  EXPECT_TRUE(CZTValue::Equals(label, label2));

  CZTValue plain;
  ASSERT_EQ(Parse(plain, L"Arial : 10", kValueTypeFont), 0);
  EXPECT_FALSE(GetFontCache().Contains(FontOf(plain)));
  EXPECT_FALSE(CZTValue::Equals(label, plain));

  // A clone of a cached font is the same font, of another a new one;
  // destroying the cached one's values keeps the cached font alive.
  CZTValue labelCopy;
  CZTValue::CloneFrom(labelCopy, label, false);
  EXPECT_EQ(labelCopy.GetRecord(), label.GetRecord());
  CZTValue plainCopy;
  CZTValue::CloneFrom(plainCopy, plain, false);
  EXPECT_NE(plainCopy.GetRecord(), plain.GetRecord());
  EXPECT_EQ(Edit(plainCopy), L"Arial : 10");
  labelCopy.Reset();
  label2.Reset();
  EXPECT_EQ(GetFontCache().FindFont(FontOf(label)->GetLogFont(), false), FontOf(label));

  // CloneFont always makes a private font.
  CZTFont* own = label.CloneFont();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, FontOf(label));
  EXPECT_FALSE(GetFontCache().Contains(own));
  EXPECT_STREQ(own->GetLogFont().lfFaceName, L"Arial");
  delete own;
  EXPECT_EQ(CZTValue(3).CloneFont(), nullptr);
}

TEST_F(FontValueTest, FontArchiveFormRoundTrips) {
  CZTValue value;
  ASSERT_EQ(Parse(value, L"Ab : 10,b,u {128}", kValueTypeFont), 0);
  const Bytes bytes = Write(value);
  // Header 41 << 5, five 32-bit numbers, eight bytes, then the face.
  ASSERT_GE(bytes.size(), 4u + 20u + 8u);
  EXPECT_EQ(bytes[0], 0x20);
  EXPECT_EQ(bytes[1], 0x05);
  EXPECT_EQ(bytes[4], 0xF3);    // lfHeight -13, low byte
  EXPECT_EQ(bytes[20], 0xBC);   // lfWeight 700, low byte
  EXPECT_EQ(bytes[24 + 1], 1);  // lfUnderline
  EXPECT_EQ(bytes[24 + 3], 128);
  CZTValue back = Read(bytes);
  ASSERT_EQ(back.GetType(), kValueTypeFont);
  EXPECT_EQ(Edit(back), L"Ab : 10,b,u {128}");
  EXPECT_FALSE(GetFontCache().Contains(FontOf(back)));

  // Read for Label_Font: the shared font, twice the same.
  CZTValue label1 = Read(bytes, kLabel_Font);
  CZTValue label2 = Read(bytes, kLabel_Font);
  EXPECT_EQ(label1.GetRecord(), label2.GetRecord());
  EXPECT_TRUE(GetFontCache().Contains(FontOf(label1)));
}

TEST_F(FontValueTest, TermValuesReadWriteAndArchive) {
  struct Case {
    const wchar_t* text;
    int status;
    const wchar_t* written;
  } cases[] = {
      {L"B[1D-2H]", 0, L"B[1D-2H]"},
      {L"2024/01/05 08:00", 0, L"2024/01/05 08:00:00"},
      {L"", 1, L""},
      {L"Q[zz", -1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    CZTValue value;
    EXPECT_EQ(Parse(value, c.text, kValueTypeTimeExprTime), c.status);
    if (c.status < 0) {
      EXPECT_TRUE(value.IsEmpty());
      continue;
    }
    ASSERT_EQ(value.GetType(), kValueTypeTimeExprTime);
    EXPECT_EQ(Edit(value), c.written);
    CZTValue back = Read(Write(value));
    ASSERT_EQ(back.GetType(), kValueTypeTimeExprTime);
    EXPECT_EQ(Edit(back), c.written);
    EXPECT_TRUE(back.GetRecord()->IsEqualRecord(*value.GetRecord()));
  }
  // Appended after text already in the buffer.
  CZTValue value;
  ASSERT_EQ(Parse(value, L"B[1D-2H]", kValueTypeTimeExprTime), 0);
  std::wstring buffer(kValueTextBufferSize, L'\0');
  buffer[0] = L'x';
  FormatValueText(value, buffer.data(), 0, 0, 0, 0, 1, 0, 0);
  EXPECT_STREQ(buffer.c_str(), L"xB[1D-2H]");
}

TEST_F(FontValueTest, FilterValuesWriteTheirPropertyValueAndNumber) {
  auto* record = new FilterExprValue();
  record->propertyID = serialtest::kText;
  record->number = 3;
  record->value = CZTValue(CZTStringPool::Instance().Intern(L"abc"));
  record->working1 = CZTValue(9);
  record->field1 = 11;
  record->field2 = 12;
  CZTValue value(kValueTypeFilterExpr, record);
  EXPECT_EQ(Edit(value), L"Text,abc,3");
  EXPECT_EQ(Display(value), L"Text,abc,3");

  // A copy takes everything but the working values.
  CZTValue copy;
  CZTValue::CloneFrom(copy, value, false);
  const auto* cloned = static_cast<const FilterExprValue*>(copy.GetRecord());
  ASSERT_NE(cloned, record);
  EXPECT_EQ(cloned->number, 3);
  EXPECT_EQ(cloned->propertyID, serialtest::kText);
  EXPECT_EQ(cloned->field1, 11u);
  EXPECT_EQ(cloned->field2, 12u);
  EXPECT_EQ(cloned->value.GetSymbol(), record->value.GetSymbol());
  EXPECT_TRUE(cloned->working1.IsEmpty());
  EXPECT_EQ(Edit(copy), L"Text,abc,3");

  // Never read from text; stored as the header alone and read back empty.
  CZTValue parsed;
  EXPECT_EQ(Parse(parsed, L"Text,abc,3", kValueTypeFilterExpr), -1);
  EXPECT_TRUE(parsed.IsEmpty());
  const Bytes bytes = Write(value);
  EXPECT_EQ(bytes, (Bytes{0x80, 0x02, 0, 0}));
  CZTValue back = Read(bytes);
  ASSERT_EQ(back.GetType(), kValueTypeFilterExpr);
  const auto* empty = static_cast<const FilterExprValue*>(back.GetRecord());
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->value.IsEmpty());
  EXPECT_TRUE(empty->working1.IsEmpty());
  EXPECT_TRUE(empty->working2.IsEmpty());
  // Property id 0 names the Parent definition.
  EXPECT_EQ(Edit(back), L"Parent,,0");
}
