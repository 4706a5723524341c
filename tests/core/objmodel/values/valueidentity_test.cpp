// The identity test of two values: the first value's kind chooses the rule.
#include <gtest/gtest.h>

#include <cmath>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

InternedString IdCode(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

CZTValue IdInt(int32_t n) {
  CZTValue v;
  v.SetInt4(n);
  return v;
}
CZTValue IdReal(double d) {
  CZTValue v;
  v.SetFloat8(d);
  return v;
}
CZTValue IdText(const wchar_t* text) {
  CZTValue v;
  v.SetSymbol(IdCode(text));
  return v;
}

TEST(ValueIdentity, ScalarsFollowTheFirstValuesKind) {
  struct Case {
    const char* what;
    CZTValue a, b;
    bool same;
  };
  const double sum = 0.1 + 0.2;
  const Case cases[] = {
      {"equal ints", IdInt(5), IdInt(5), true},
      {"int against a double of the same number", IdInt(5), IdReal(5.0), false},
      {"doubles compare exactly", IdReal(sum), IdReal(0.3), false},
      {"equal doubles", IdReal(0.25), IdReal(0.25), true},
      {"NaN is never the same", IdReal(std::nan("")), IdReal(std::nan("")), false},
      {"texts by interned pointer", IdText(L"ab"), IdText(L"ab"), true},
      {"different texts", IdText(L"ab"), IdText(L"ac"), false},
      {"two unset values", CZTValue(), CZTValue(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CZTValue::IsSameValue(c.a, c.b), c.same) << c.what;
}

TEST(ValueIdentity, ObjectsCompareByCode) {
  CZTObject item1(IdCode(L"A"), -1, kInternedCode);
  CZTObject item2(IdCode(L"B"), -1, kInternedCode);
  CZTObject orderA(IdCode(L"A"), -1, kInternedCode);
  CZTObject unnamed(IdCode(L""), -1, kInternedCode);
  EXPECT_FALSE(CZTValue::IsSameValue(CZTValue(&item1), CZTValue(&item2)));
  EXPECT_TRUE(CZTValue::IsSameValue(CZTValue(&item1), CZTValue(&orderA)));
  CZTValue none;
  none.SetObjectID(-1);
  EXPECT_TRUE(CZTValue::IsSameValue(none, CZTValue(&unnamed)));
  EXPECT_TRUE(CZTValue::IsSameValue(CZTValue(&unnamed), none));
  // A non-object second value is not followed as a pointer.
  EXPECT_FALSE(CZTValue::IsSameValue(CZTValue(&item1), IdInt(12345)));
  EXPECT_FALSE(CZTValue::IsSameValue(none, IdReal(1.5)));
}

}  // namespace
