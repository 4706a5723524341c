#include "core/objmodel/values/ztvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

namespace {

constexpr ZTLocaleID kEnUs = 0x0409;
constexpr ZTLocaleID kJaJp = 0x0411;

InternedString S(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

// An owned record that counts its live instances, so leaks and double
// releases show.
class CountingRecord : public CZTValueRecord {
 public:
  static int live;
  explicit CountingRecord(int n) : n_(n) { ++live; }
  CountingRecord(const CountingRecord& other) : CZTValueRecord(other), n_(other.n_) { ++live; }
  ~CountingRecord() override { --live; }
  CZTValueRecord* Clone() const override { return new CountingRecord(*this); }
  bool IsEqualRecord(const CZTValueRecord& other) const override {
    return n_ == static_cast<const CountingRecord&>(other).n_;
  }
  bool IsRelated(const CZTValueRecord& other, ZTRecordRelation rel) const override {
    const int m = static_cast<const CountingRecord&>(other).n_;
    switch (rel) {
      case ZTRecordRelation::kLess: return n_ < m;
      case ZTRecordRelation::kGreater: return n_ > m;
      case ZTRecordRelation::kLessOrEqual: return n_ <= m;
      case ZTRecordRelation::kGreaterOrEqual: return n_ >= m;
    }
    return false;
  }
  int n() const { return n_; }

 private:
  int n_;
};
int CountingRecord::live = 0;

CZTValue Int4(int v) { return CZTValue(v); }
CZTValue Float8(double v) { return CZTValue(v); }
CZTValue Uint4(uint32_t v) { CZTValue x; x.SetUint4(v); return x; }
CZTValue Bool(bool v) { CZTValue x; x.SetBool(v); return x; }
CZTValue Color(int32_t v) { CZTValue x; x.SetColor(v); return x; }
CZTValue TimeOfDay(int32_t v) { CZTValue x; x.SetTimeOfDay(v); return x; }
CZTValue Kind(int kind) { CZTValue x; x.SetRaw(static_cast<uint32_t>(kind) << 5, 0); return x; }

TEST(Value, ConstructorsWriteTheDocumentedHeaders) {
  EXPECT_EQ(64u, CZTValue(5).GetHeader());
  EXPECT_EQ(96u, CZTValue::FromTime(100000).GetHeader());
  EXPECT_EQ(128u, CZTValue::FromTimeSpan(60).GetHeader());
  EXPECT_EQ(160u, CZTValue(CZTEnum(3)).GetHeader());
  EXPECT_EQ(256u, CZTValue(S(L"x")).GetHeader());
  EXPECT_EQ(224u, CZTValue(1.5).GetHeader());
  EXPECT_EQ(960u, CZTValue(static_cast<CZTObject*>(nullptr)).GetHeader());
  EXPECT_EQ(672u, CZTValue(kValueTypeSortExpression, new CountingRecord(1)).GetHeader());
  EXPECT_EQ(1280u, CZTValue(kValueTypeExpression, new CountingRecord(1)).GetHeader());
  CZTValue c(7);
  c.ReplaceWithColor(0x00FF00);
  EXPECT_EQ(1472u, c.GetHeader());
  EXPECT_EQ(0, CountingRecord::live);
  EXPECT_EQ(16u, sizeof(CZTValue));
}

TEST(Value, SettersKeepOtherHeaderBitsAndClearUnusedPayload) {
  CZTValue v(2.5);  // a full 8-byte payload
  v.SetIdForm(true);
  v.SetInt4(-1);
  EXPECT_EQ(kValueTypeInt4, v.GetType());
  EXPECT_TRUE(v.IsIdForm());
  EXPECT_EQ(0xFFFFFFFFull, v.GetPayload());
  v.SetBool(true);
  EXPECT_EQ(1ull, v.GetPayload());
  v.SetSymbol(nullptr);
  EXPECT_EQ(CZTStringPool::Empty(), v.GetSymbol());
}

TEST(Value, IsSetAndToBoolTable) {
  struct Case {
    const char* name;
    CZTValue value;
    bool set;
    bool truth;
  } cases[] = {
      {"empty", CZTValue(), false, false},
      {"int 0", Int4(0), true, false},
      {"int 5", Int4(5), true, true},
      {"int max", Int4(INT_MAX), false, false},
      {"span max", CZTValue::FromTimeSpan(INT_MAX), false, false},
      {"time-of-day max", TimeOfDay(INT_MAX), false, false},
      {"time 86400", CZTValue::FromTime(86400), true, true},
      {"time 86399", CZTValue::FromTime(86399), false, false},
      {"time 2147397247", CZTValue::FromTime(2147397247), true, true},
      {"time 2147397248", CZTValue::FromTime(2147397248), false, false},
      {"float max", Float8(DBL_MAX), false, false},
      {"float tiny", Float8(5e-7), true, false},
      {"float 1", Float8(1.0), true, true},
      {"uint all bits", Uint4(0xFFFFFFFFu), false, false},
      {"uint 0", Uint4(0), true, false},
      {"color -1", Color(-1), false, false},
      {"color 0", Color(0), true, true},
      {"symbol empty", CZTValue(CZTStringPool::Empty()), true, false},
      {"symbol", CZTValue(S(L"abc")), true, true},
      {"null object", CZTValue(static_cast<CZTObject*>(nullptr)), false, false},
      {"bool false", Bool(false), true, false},
      {"enum 0", CZTValue(CZTEnum(0)), true, false},
      {"kind 34", Kind(34), true, true},
      {"kind 19", Kind(19), true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.set, c.value.IsSet()) << c.name;
    EXPECT_EQ(c.truth, c.value.ToBool()) << c.name;
  }
}

TEST(Value, IsSetResolvingDiffersForColorAndIdForm) {
  EXPECT_FALSE(Color(-1).IsSet());
  EXPECT_TRUE(Color(-1).IsSetResolving());
  CZTValue none;
  none.SetObjectID(-1);
  EXPECT_TRUE(none.IsSet());  // the payload is not zero
  EXPECT_FALSE(none.IsSetResolving());
  EXPECT_EQ(nullptr, none.GetObject());
}

TEST(Value, EqualityFollowsHeadersAndTolerance) {
  EXPECT_TRUE(CZTValue::Equals(CZTValue(), CZTValue()));
  EXPECT_TRUE(CZTValue::Equals(Float8(1.0), Float8(1.0000005)));
  EXPECT_FALSE(CZTValue::Equals(Float8(1.0), Float8(1.0000011)));
  EXPECT_FALSE(CZTValue::Equals(Int4(5), Float8(5.0)));
  EXPECT_TRUE(CZTValue::Equals(CZTValue(S(L"abc")), CZTValue(S(L"abc"))));
  CZTValue a(kValueTypeExpression, new CountingRecord(4));
  CZTValue b(kValueTypeExpression, new CountingRecord(4));
  CZTValue c(kValueTypeSortExpression, new CountingRecord(4));
  CZTValue d(kValueTypeSortExpression, new CountingRecord(4));
  EXPECT_TRUE(CZTValue::Equals(a, b));   // expressions compare by content
  EXPECT_FALSE(CZTValue::Equals(c, d));  // sort expressions only by identity
  CZTValue nullExpr(kValueTypeExpression, nullptr);
  EXPECT_FALSE(CZTValue::Equals(a, nullExpr));
}

TEST(Value, OrderingsOfSingleComparisons) {
  EXPECT_FALSE(CZTValue::Less(CZTValue(), CZTValue(), kEnUs));
  EXPECT_FALSE(CZTValue::Greater(CZTValue(), CZTValue(), kEnUs));
  EXPECT_FALSE(CZTValue::Less(Float8(1.0), Float8(1.0000005), kEnUs));
  EXPECT_TRUE(CZTValue::Less(Float8(1.0), Float8(1.0000011), kEnUs));
  EXPECT_FALSE(CZTValue::Less(Int4(5), Float8(5.0), kEnUs));
  EXPECT_FALSE(CZTValue::Greater(Int4(5), Float8(5.0), kEnUs));
  EXPECT_TRUE(CZTValue::Less(Int4(-1), Uint4(0xFFFFFFFFu), kEnUs));  // signed against unsigned
  EXPECT_TRUE(CZTValue::Less(Bool(false), Int4(1), kEnUs));
  // Mixed non-numeric kinds order by kind code in both predicates.
  CZTValue t = CZTValue::FromTime(100000);
  EXPECT_TRUE(CZTValue::Less(Int4(2), t, kEnUs));
  EXPECT_TRUE(CZTValue::Greater(Int4(2), t, kEnUs));
  EXPECT_FALSE(CZTValue::Less(t, Int4(2), kEnUs));
  EXPECT_FALSE(CZTValue::Greater(t, Int4(2), kEnUs));
  // Void: Less signed, Greater unsigned.
  CZTValue minus;
  minus.SetRaw(kValueTypeVoid << 5, 0xFFFFFFFFFFFFFFFFull);
  CZTValue one;
  one.SetRaw(kValueTypeVoid << 5, 1);
  EXPECT_TRUE(CZTValue::Less(minus, one, kEnUs));
  EXPECT_TRUE(CZTValue::Greater(minus, one, kEnUs));
}

TEST(Value, TextOrderingIgnoresCaseWidthAndKanaType) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
  } same[] = {
      {L"abc", L"ABC"},
      {L"ABC", L"\xFF21\xFF22\xFF23"},  // full-width
      {L"\x3042", L"\x30A2"},            // hiragana a, katakana a
  };
  for (const Case& c : same) {
    CZTValue a(S(c.a));
    CZTValue b(S(c.b));
    EXPECT_FALSE(CZTValue::Less(a, b, kJaJp));
    EXPECT_FALSE(CZTValue::Greater(a, b, kJaJp));
  }
  EXPECT_TRUE(CZTValue::Less(CZTValue(S(L"abc")), CZTValue(S(L"ABD")), kEnUs));
}

TEST(Value, SymbolAndObjectCompareByCode) {
  CZTObject object(S(L"Machine1"), -1, kInternedCode);
  CZTValue sym(S(L"Machine1"));
  CZTValue obj(&object);
  EXPECT_FALSE(CZTValue::Less(sym, obj, kEnUs));
  EXPECT_FALSE(CZTValue::Less(obj, sym, kEnUs));
  EXPECT_TRUE(CZTValue::Less(CZTValue(S(L"A")), obj, kEnUs));
  EXPECT_TRUE(CZTValue::Greater(obj, CZTValue(S(L"A")), kEnUs));
}

TEST(Value, ShallowCopiesBorrowAndNeverReleaseTheRecord) {
  CountingRecord::live = 0;
  {
    CZTValue owner(kValueTypeSortExpression, new CountingRecord(1));
    {
      CZTValue reader(owner);  // a reader's shallow copy
      EXPECT_TRUE(reader.IsBorrowed());
      CZTValue another;
      CZTValue::CopyShallow(another, owner);
      EXPECT_EQ(owner.GetRecord(), another.GetRecord());
      std::vector<CZTValue> copies(3, owner);
    }
    EXPECT_EQ(1, CountingRecord::live);
    EXPECT_FALSE(owner.IsBorrowed());
  }
  EXPECT_EQ(0, CountingRecord::live);
}

TEST(Value, CloneIsDeepAndMoveTransfersOwnership) {
  CountingRecord::live = 0;
  {
    CZTValue a(kValueTypeTimeSeries, new CountingRecord(9));
    CZTValue b;
    EXPECT_TRUE(CZTValue::CloneFrom(b, a, false));
    EXPECT_EQ(2, CountingRecord::live);
    EXPECT_NE(a.GetRecord(), b.GetRecord());
    EXPECT_TRUE(CZTValue::Equals(a, b));

    CZTValue target(kValueTypeExpression, new CountingRecord(2));
    EXPECT_TRUE(CZTValue::MoveFrom(target, a));  // releases target's own record
    EXPECT_EQ(2, CountingRecord::live);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(kValueTypeTimeSeries, target.GetType());

    CZTValue moved(std::move(target));
    EXPECT_TRUE(target.IsEmpty());
    moved.Destroy(false);  // released once; the destructor must not again
    EXPECT_EQ(1, CountingRecord::live);
  }
  EXPECT_EQ(0, CountingRecord::live);
}

TEST(Value, ResetAndTakePointer) {
  CountingRecord::live = 0;
  CZTValue v(kValueTypeDateExpr, new CountingRecord(1));
  auto* taken = reinterpret_cast<CZTValueRecord*>(v.TakePointer());
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(1, CountingRecord::live);
  v.SetDateExpression(taken);
  v.Reset();
  EXPECT_EQ(0, CountingRecord::live);
  EXPECT_TRUE(v.IsEmpty());
  CZTValue i(42);
  EXPECT_EQ(42, i.TakeInt());
  EXPECT_TRUE(i.IsEmpty());
}

TEST(Value, CloneForms) {
  // An id-form clone of a scalar carries bit 11 and so differs.
  CZTValue i(7);
  CZTValue ic;
  CZTValue::CloneFrom(ic, i, true);
  EXPECT_TRUE(ic.IsIdForm());
  EXPECT_EQ(7, ic.GetInt4());
  EXPECT_FALSE(CZTValue::Equals(i, ic));
  // Texts drop every other header bit.
  CZTValue s(S(L"T"));
  CZTValue sc;
  CZTValue::CloneFrom(sc, s, true);
  EXPECT_EQ(256u, sc.GetHeader());
  // No object: INT_MAX in the id form, from either source form.
  CZTValue nullObject(static_cast<CZTObject*>(nullptr));
  CZTValue idNone;
  idNone.SetObjectID(-1);
  for (const CZTValue* src : {&nullObject, &idNone}) {
    CZTValue c;
    CZTValue::CloneFrom(c, *src, true);
    EXPECT_TRUE(c.IsIdForm());
    EXPECT_EQ(INT_MAX, c.GetInt4());
    CZTValue p;
    CZTValue::Clone(p, *src, false);
    EXPECT_FALSE(p.IsIdForm());
    EXPECT_EQ(nullptr, p.GetObjectPointer());
  }
  // An object clone in the id form names the object's id.
  CZTObject object(S(L"O"), -1, kInternedCode);
  object.SetObjectID(1234);
  CZTValue ov(&object);
  CZTValue oc;
  CZTValue::CloneFrom(oc, ov, true);
  EXPECT_EQ(1234, oc.GetInt4());
}

TEST(Value, MoveKeepsObjectFormOfTargetAndIgnoresUnhandledKinds) {
  CZTObject object(S(L"O"), -1, kInternedCode);
  object.SetObjectID(55);
  CZTValue target;
  target.SetObjectID(-1);
  CZTValue source(&object);
  CZTValue::MoveFrom(target, source);
  EXPECT_TRUE(target.IsIdForm());
  EXPECT_EQ(55, target.GetInt4());

  CZTValue keep(3);
  CZTValue k19 = Kind(19);
  CZTValue::MoveFrom(keep, k19);
  EXPECT_EQ(kValueTypeInt4, keep.GetType());
  EXPECT_EQ(3, keep.GetInt4());
}

TEST(Value, CopyShallowKeepsObjectPayloadForm) {
  CZTObject object(S(L"O"), -1, kInternedCode);
  CZTValue target;
  target.SetObjectID(77);  // an id-form target
  CZTValue::CopyShallow(target, CZTValue(&object));
  EXPECT_FALSE(target.IsIdForm());
  EXPECT_EQ(&object, target.GetObject());
}

TEST(Value, SortEntriesPlaceUnsetValuesAndFlaggedTies) {
  CZTValue v1(1), v2(2), unset(INT_MAX);
  std::vector<ZTSortEntry> entries = {{&unset, &unset, 0}, {&v2, &v2, 0}, {&v1, &v1, 0}};
  SortEntries(entries, kEnUs, false, 0);
  EXPECT_EQ(&v1, entries[0].compared);
  EXPECT_EQ(&v2, entries[1].compared);
  EXPECT_EQ(&unset, entries[2].compared);
  SortEntries(entries, kEnUs, true, 0);
  EXPECT_EQ(&unset, entries[0].compared);
  EXPECT_EQ(&v2, entries[1].compared);

  CZTValue e1(5), e2(5);
  ZTSortEntry plain{&e1, &e1, 0};
  ZTSortEntry flagged{&e2, &e2, 1};
  EXPECT_TRUE(CompareSortEntriesAscending(flagged, plain, kEnUs, 2));
  EXPECT_FALSE(CompareSortEntriesAscending(plain, flagged, kEnUs, 2));
  EXPECT_TRUE(CompareSortEntriesAscending(plain, flagged, kEnUs, 1));
  std::vector<ZTSortEntry> ties = {plain, flagged};
  SortEntries(ties, kEnUs, false, 2);
  EXPECT_EQ(1, ties[0].flag);
  EXPECT_TRUE(CompareSortEntriesAscending({&v1, &v1, 0}, {&unset, &unset, 0}, kEnUs, 0));
  EXPECT_TRUE(CompareSortEntriesDescending({&unset, &unset, 0}, {&v1, &v1, 0}, kEnUs, 0));
}

TEST(Value, SortLessIsAStrictWeakOrderOverMixedKinds) {
  // Less alone is cyclic here (Float8 1.5 < Int4 2 < Time < Float8 by kind).
  std::vector<CZTValue> values;
  values.emplace_back(1.5);
  values.emplace_back(2);
  values.push_back(CZTValue::FromTime(100000));
  values.emplace_back(S(L"b"));
  values.emplace_back(S(L"a"));
  values.push_back(Bool(true));
  values.emplace_back(1.0000001);
  values.push_back(Color(3));
  auto less = [](const CZTValue& a, const CZTValue& b) { return CZTValue::SortLess(a, b, kEnUs); };
  for (const auto& a : values) {
    EXPECT_FALSE(less(a, a));
    for (const auto& b : values) {
      for (const auto& c : values) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c));
        }
      }
    }
  }
  std::vector<CZTValue> sorted = values;
  std::sort(sorted.begin(), sorted.end(), less);
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
}

// --- Comparison operators of the expression language ---------------------------

TEST(ValueOperators, NumbersTextsAndObjects) {
  struct Case {
    const char* name;
    CZTValue a;
    CZTValue b;
    bool eq, lt, le, gt, ge;
  } cases[] = {
      {"float within tolerance", Float8(1.0), Float8(1.0000005), true, false, true, false, true},
      {"float apart", Float8(1.0), Float8(1.0000011), false, true, true, false, false},
      {"symbols", CZTValue(S(L"abc")), CZTValue(S(L"abd")), false, true, true, false, false},
      {"prefix first", CZTValue(S(L"ab")), CZTValue(S(L"abc")), false, true, true, false, false},
      {"code units, not locale", CZTValue(S(L"B")), CZTValue(S(L"a")), false, true, true, false, false},
      {"unsigned", Uint4(0xFFFFFFFFu), Uint4(1), false, false, false, true, true},
      {"signed", Int4(-1), Int4(1), false, true, true, false, false},
      {"empty values", CZTValue(), CZTValue(), false, false, false, false, false},
      {"shift expressions", CZTValue(kValueTypeShiftExpr, nullptr), CZTValue(kValueTypeShiftExpr, nullptr), false,
       false, false, false, false},
      {"surrogate pair before U+FF5E", CZTValue(S(L"\U0001F600")), CZTValue(S(L"\xFF5E")),
       false, true, true, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.eq, CZTValue::IsEqualTo(c.a, c.b)) << c.name;
    EXPECT_EQ(c.lt, CZTValue::IsLessThan(c.a, c.b)) << c.name;
    EXPECT_EQ(c.le, CZTValue::IsLessOrEqual(c.a, c.b)) << c.name;
    EXPECT_EQ(c.gt, CZTValue::IsGreaterThan(c.a, c.b)) << c.name;
    EXPECT_EQ(c.ge, CZTValue::IsGreaterOrEqual(c.a, c.b)) << c.name;
  }
}

TEST(ValueOperators, NullObjectEqualsObjectWithEmptyCode) {
  CZTObject noCode;
  CZTValue a(static_cast<CZTObject*>(nullptr));
  CZTValue b(static_cast<CZTObject*>(nullptr));
  CZTValue c(&noCode);
  EXPECT_TRUE(CZTValue::IsEqualTo(a, b));
  EXPECT_TRUE(CZTValue::IsEqualTo(a, c));
  EXPECT_TRUE(CZTValue::IsLessOrEqual(a, c));
}

TEST(ValueOperators, RecordsOrderByContentWhenBothPresent) {
  CZTValue one(kValueTypeDateExpr, new CountingRecord(1));
  CZTValue two(kValueTypeDateExpr, new CountingRecord(2));
  CZTValue none(kValueTypeDateExpr, nullptr);
  EXPECT_TRUE(CZTValue::IsLessThan(one, two));
  EXPECT_FALSE(CZTValue::IsEqualTo(one, two));
  EXPECT_FALSE(CZTValue::IsEqualTo(one, none));
  EXPECT_TRUE(CZTValue::IsGreaterThan(one, none));  // pointers when one is missing
}

TEST(ValueOperators, RealNumberHelpers) {
  EXPECT_TRUE(ApproxEqual(2.0, 2.0000009));
  EXPECT_FALSE(ApproxEqual(2.0, 2.000001));
  double d = 0;
  EXPECT_EQ(&d, StoreDouble(&d, 3.25));
  EXPECT_EQ(3.25, d);
}

}  // namespace
