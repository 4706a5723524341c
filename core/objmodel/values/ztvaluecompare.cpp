// The comparison operators of the expression language, filters and searches.
// Unlike the sorting predicates they compare texts by UTF-16 code units (not
// by the locale) and real numbers with a 1e-6 tolerance in every direction.
#include <cstdint>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr double kTolerance = 1e-6;

enum class Rel { kLess, kGreater, kLessOrEqual, kGreaterOrEqual };

// Orders two code points as their UTF-16 forms would order: a character
// beyond U+FFFF compares by its lead surrogate against the basic plane.
int CompareUtf16Char(uint32_t a, uint32_t b) {
  if (a == b) return 0;
  const uint32_t ka = a > 0xFFFF ? 0xD800 + ((a - 0x10000) >> 10) : a;
  const uint32_t kb = b > 0xFFFF ? 0xD800 + ((b - 0x10000) >> 10) : b;
  if (ka != kb) return ka < kb ? -1 : 1;
  return a < b ? -1 : 1;
}

// Code-unit order; a text that is a prefix of the other comes first; the
// same pooled string is equal without looking.
int CompareCodeUnits(InternedString a, InternedString b) {
  if (a == b) return 0;
  if (a == nullptr) a = CZTStringPool::Empty();
  if (b == nullptr) b = CZTStringPool::Empty();
  for (;; ++a, ++b) {
    if (*a == L'\0' || *b == L'\0') return *a == *b ? 0 : (*a == L'\0' ? -1 : 1);
    const int c = CompareUtf16Char(static_cast<uint32_t>(*a), static_cast<uint32_t>(*b));
    if (c != 0) return c;
  }
}

InternedString CodeOfValue(const CZTValue& v) {
  const CZTObject* object = v.GetObject();
  return object ? object->GetCode() : CZTStringPool::Empty();
}

template <class T>
bool Apply(Rel rel, T a, T b) {
  switch (rel) {
    case Rel::kLess: return a < b;
    case Rel::kGreater: return a > b;
    case Rel::kLessOrEqual: return a <= b;
    case Rel::kGreaterOrEqual: return a >= b;
  }
  return false;
}

bool ApplyCompare(Rel rel, int c) { return Apply(rel, c, 0); }

ZTRecordRelation ToRecordRelation(Rel rel) {
  switch (rel) {
    case Rel::kLess: return ZTRecordRelation::kLess;
    case Rel::kGreater: return ZTRecordRelation::kGreater;
    case Rel::kLessOrEqual: return ZTRecordRelation::kLessOrEqual;
    case Rel::kGreaterOrEqual: return ZTRecordRelation::kGreaterOrEqual;
  }
  return ZTRecordRelation::kLess;
}

// Records of the left kind: by their own ordering when both are present,
// else by pointer.
bool RecordOrder(Rel rel, const CZTValue& a, const CZTValue& b) {
  const CZTValueRecord* ra = a.GetRecord();
  const CZTValueRecord* rb = b.GetRecord();
  if (ra && rb) return ra->IsRelated(*rb, ToRecordRelation(rel));
  return Apply(rel, a.GetPayload(), b.GetPayload());
}

bool Order(Rel rel, const CZTValue& a, const CZTValue& b) {
  switch (a.GetType()) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeTimeOfDay:
      return Apply(rel, a.GetInt4(), b.GetInt4());
    case kValueTypeUint4: case kValueTypeColor:
      return Apply(rel, a.GetUint4(), b.GetUint4());
    case kValueTypeBool:
      return Apply(rel, a.GetByte(), b.GetByte());
    case kValueTypeFloat8: {
      const double x = a.GetFloat8();
      const double y = b.GetFloat8();
      switch (rel) {
        case Rel::kLess: return y - x >= kTolerance;
        case Rel::kGreater: return x - y >= kTolerance;
        case Rel::kLessOrEqual: return y - x > -kTolerance;
        case Rel::kGreaterOrEqual: return x - y > -kTolerance;
      }
      return false;
    }
    case kValueTypeVoid:
      return Apply(rel, static_cast<int64_t>(a.GetPayload()), static_cast<int64_t>(b.GetPayload()));
    case kValueTypeFont: case kValueTypeControlBarInfo:
      return Apply(rel, a.GetPayload(), b.GetPayload());
    case kValueTypeSymbol: case kValueTypeWBSKey: case kValueTypeWBSRef: case kValueTypeWBSRefAutoGenerate:
      return ApplyCompare(rel, CompareCodeUnits(a.GetSymbol(), b.GetSymbol()));
    case kValueTypeObject:
      return ApplyCompare(rel, CompareCodeUnits(CodeOfValue(a), CodeOfValue(b)));
    case kValueTypeExpression: case kValueTypeTimeSeries: case kValueTypeDateExpr:
      return RecordOrder(rel, a, b);
    default:
      return false;
  }
}

}  // namespace

bool CZTValue::IsEqualTo(const CZTValue& a, const CZTValue& b) {
  switch (a.GetType()) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeUint4: case kValueTypeTimeOfDay: case kValueTypeColor:
      return a.GetUint4() == b.GetUint4();
    case kValueTypeBool:
      return a.GetByte() == b.GetByte();
    case kValueTypeFloat8:
      return ApproxEqual(a.GetFloat8(), b.GetFloat8());
    case kValueTypeVoid: case kValueTypeFont: case kValueTypeControlBarInfo:
      return a.GetPayload() == b.GetPayload();
    case kValueTypeSymbol: case kValueTypeWBSKey: case kValueTypeWBSRef: case kValueTypeWBSRefAutoGenerate:
      return a.GetSymbol() == b.GetSymbol();
    case kValueTypeObject:
      return CodeOfValue(a) == CodeOfValue(b);
    case kValueTypeExpression: case kValueTypeDateExpr: case kValueTypeTimeSeries: {
      const CZTValueRecord* ra = a.GetRecord();
      const CZTValueRecord* rb = b.GetRecord();
      if (ra && rb) return ra == rb || ra->IsEqualRecord(*rb);
      return ra == rb;
    }
    default:
      return false;
  }
}

bool CZTValue::IsLessThan(const CZTValue& a, const CZTValue& b) { return Order(Rel::kLess, a, b); }
bool CZTValue::IsLessOrEqual(const CZTValue& a, const CZTValue& b) { return Order(Rel::kLessOrEqual, a, b); }
bool CZTValue::IsGreaterThan(const CZTValue& a, const CZTValue& b) { return Order(Rel::kGreater, a, b); }
bool CZTValue::IsGreaterOrEqual(const CZTValue& a, const CZTValue& b) { return Order(Rel::kGreaterOrEqual, a, b); }
