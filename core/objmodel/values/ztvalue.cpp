#include "core/objmodel/values/ztvalue.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/objmodel/values/valuehelpers.h"
#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/collate.h"

namespace {

constexpr double kFloatTolerance = 1e-6;

using value_helpers::KindHeader;

// Kinds whose number is the low 32 bits of the payload.
bool Is32BitKind(int kind) {
  switch (kind) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeUint4: case kValueTypeTimeOfDay: case kValueTypeColor:
      return true;
    default:
      return false;
  }
}

// Kinds copied as their whole 8-byte payload.
bool IsEightByteKind(int kind) {
  switch (kind) {
    case kValueTypeVoid: case kValueTypeEnumDef: case kValueTypeFloat8: case kValueTypeSymbol:
    case kValueTypeDateExpr: case kValueTypeTimeExpr: case kValueTypeResLockV9: case kValueTypeResBufferTime:
    case kValueTypeOrderRel: case kValueTypeHalfwayProcess: case kValueTypeOrderResultV9:
    case kValueTypeShiftExpr: case kValueTypeFilterExpr: case kValueTypeSortExpression:
    case kValueTypeGroupingExpression: case kValueTypeWBSKey: case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate: case kValueTypeObject: case kValueTypeTimeSeries:
    case kValueTypeDailyCalendar: case kValueTypeSpareTimeList: case kValueTypeExpression:
    case kValueTypeFont: case kValueTypeTimeExprTime: case kValueTypeRestorablePointers:
    case kValueTypeControlBarInfo:
      return true;
    default:
      return false;
  }
}

bool IsTextKind(int kind) {
  return kind == kValueTypeSymbol || kind == kValueTypeWBSKey || kind == kValueTypeWBSRef ||
         kind == kValueTypeWBSRefAutoGenerate;
}

bool IsTimeSet(int32_t t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

CZTObject* LookupObjectID(int32_t id) {
  if (id == kNoObjectID) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->LookupObjectFromObjectID(id) : nullptr;
}

InternedString CodeOf(const CZTObject* object) { return object ? object->GetCode() : CZTStringPool::Empty(); }

// Locale order of two texts as the model compares them: case, kana type and
// width ignored.
int CompareLocale(ZTLocaleID locale, InternedString a, InternedString b) {
  if (a == b) return 0;
  return zt::CompareStringLocale(locale, kCompareIgnoreCaseKanaWidth, a ? a : L"", b ? b : L"");
}

// The text an ordering sees: a text kind's string, an Object value's code.
InternedString TextOf(const CZTValue& v) {
  if (v.GetType() == kValueTypeObject) return CodeOf(v.GetObject());
  InternedString s = v.GetSymbol();
  return s ? s : CZTStringPool::Empty();
}

bool IsNumericKind(int kind) {
  return kind == kValueTypeInt4 || kind == kValueTypeUint4 || kind == kValueTypeFloat8;
}

double NumericOf(const CZTValue& v) {
  switch (v.GetType()) {
    case kValueTypeInt4: return v.GetInt4();
    case kValueTypeUint4: return v.GetUint4();
    case kValueTypeFloat8: return v.GetFloat8();
    case kValueTypeBool: return v.GetByte();
    default: return 0.0;
  }
}

// Whether the ordering of two values of different kinds is numeric.
bool IsNumericPair(int ka, int kb) {
  return (IsNumericKind(ka) || ka == kValueTypeBool) && (IsNumericKind(kb) || kb == kValueTypeBool) &&
         !(ka == kValueTypeBool && kb == kValueTypeBool);
}

bool IsTextPair(int ka, int kb) {
  return (ka == kValueTypeSymbol && kb == kValueTypeObject) || (ka == kValueTypeObject && kb == kValueTypeSymbol);
}

// Equality of two owned records by content; one missing record is unequal.
bool RecordsEqual(const CZTValueRecord* a, const CZTValueRecord* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a == b || a->IsEqualRecord(*b);
}

bool EnumDefinitionsEqual(const CZTEnumDefinition* a, const CZTEnumDefinition* b) {
  if (a == nullptr || b == nullptr) return a == b;
  std::wstring ta;
  std::wstring tb;
  a->ToText(ta);
  b->ToText(tb);
  return ta == tb;
}

}  // namespace

// --- Construction --------------------------------------------------------------

CZTValue::CZTValue(const CZTValue& other) { CopyShallow(*this, other); }

CZTValue::CZTValue(CZTValue&& other) noexcept
    : m_header(other.m_header), m_borrowed(other.m_borrowed), m_payload(other.m_payload) {
  other.Clear();
}

CZTValue& CZTValue::operator=(const CZTValue& other) {
  if (this != &other) {
    Reset();
    CopyShallow(*this, other);
  }
  return *this;
}

CZTValue& CZTValue::operator=(CZTValue&& other) noexcept {
  if (this != &other) {
    Reset();
    m_header = other.m_header;
    m_borrowed = other.m_borrowed;
    m_payload = other.m_payload;
    other.Clear();
  }
  return *this;
}

CZTValue::~CZTValue() { Destroy(false); }

CZTValue::CZTValue(int value) { Set32(kValueTypeInt4, static_cast<uint32_t>(value)); }
CZTValue::CZTValue(const CZTEnum& value) { Set32(kValueTypeEnum, static_cast<uint32_t>(value.GetNumber())); }
CZTValue::CZTValue(InternedString text) { SetSymbol(text); }
CZTValue::CZTValue(double value) { SetFloat8(value); }
CZTValue::CZTValue(CZTObject* object) { SetObject(object); }
CZTValue::CZTValue(TValueType kind, CZTValueRecord* record) { SetRecord(kind, record); }

CZTValue CZTValue::FromTime(UTime time) {
  CZTValue v;
  v.SetTime(time);
  return v;
}

CZTValue CZTValue::FromTimeSpan(UTimeSpan span) {
  CZTValue v;
  v.SetTimeSpan(span);
  return v;
}

bool CZTValue::IsOwnedKind(int kind) {
  switch (kind) {
    case kValueTypeEnumDef: case kValueTypeDateExpr: case kValueTypeTimeExpr: case kValueTypeResLockV9:
    case kValueTypeResBufferTime: case kValueTypeOrderRel: case kValueTypeHalfwayProcess:
    case kValueTypeOrderResultV9: case kValueTypeShiftExpr: case kValueTypeFilterExpr:
    case kValueTypeSortExpression: case kValueTypeGroupingExpression: case kValueTypeTimeSeries:
    case kValueTypeDailyCalendar: case kValueTypeSpareTimeList: case kValueTypeExpression:
    case kValueTypeFont: case kValueTypeTimeExprTime: case kValueTypeRestorablePointers:
    case kValueTypeControlBarInfo:
      return true;
    default:
      return false;
  }
}

void CZTValue::SetRaw(uint32_t header, uint64_t payload) {
  m_header = header;
  m_payload = payload;
  m_borrowed = false;
}

// --- Setters ---------------------------------------------------------------------

void CZTValue::Set32(int kind, uint32_t bits) {
  SetKind(kind);
  m_payload = bits;
  m_borrowed = false;
}

void CZTValue::SetPointerPayload(int kind, const void* pointer) {
  SetKind(kind);
  m_payload = reinterpret_cast<uintptr_t>(pointer);
  m_borrowed = false;
}

void CZTValue::SetInt4(int32_t value) { Set32(kValueTypeInt4, static_cast<uint32_t>(value)); }
void CZTValue::SetUint4(uint32_t value) { Set32(kValueTypeUint4, value); }
void CZTValue::SetBool(bool value) { Set32(kValueTypeBool, value ? 1u : 0u); }
void CZTValue::SetTime(UTime value) { Set32(kValueTypeTime, static_cast<uint32_t>(value)); }
void CZTValue::SetTimeSpan(UTimeSpan value) { Set32(kValueTypeTimeSpan, static_cast<uint32_t>(value)); }
void CZTValue::SetTimeOfDay(int32_t seconds) { Set32(kValueTypeTimeOfDay, static_cast<uint32_t>(seconds)); }
void CZTValue::SetEnum(int32_t number) { Set32(kValueTypeEnum, static_cast<uint32_t>(number)); }
void CZTValue::SetEnum(const CZTEnum& value) { SetEnum(value.GetNumber()); }
void CZTValue::SetColor(int32_t color) { Set32(kValueTypeColor, static_cast<uint32_t>(color)); }

void CZTValue::SetSymbol(InternedString text) {
  // A null text would break the pointer comparisons; it means the empty text.
  SetPointerPayload(kValueTypeSymbol, text ? text : CZTStringPool::Empty());
}

void CZTValue::SetFloat8(double value) {
  SetKind(kValueTypeFloat8);
  m_payload = std::bit_cast<uint64_t>(value);
  m_borrowed = false;
}

double CZTValue::GetFloat8() const { return std::bit_cast<double>(m_payload); }

void CZTValue::SetObject(CZTObject* object) { SetPointerPayload(kValueTypeObject, object); }

void CZTValue::SetObjectID(int32_t objectId) {
  Set32(kValueTypeObject, static_cast<uint32_t>(objectId));
  m_header |= kValueIdFormBit;
}

void CZTValue::SetDateExpression(CZTValueRecord* record) { SetPointerPayload(kValueTypeDateExpr, record); }
void CZTValue::SetSortExpression(CZTValueRecord* record) { SetPointerPayload(kValueTypeSortExpression, record); }
void CZTValue::SetGroupingExpression(CZTValueRecord* record) { SetPointerPayload(kValueTypeGroupingExpression, record); }
void CZTValue::SetFont(CZTValueRecord* record) { SetPointerPayload(kValueTypeFont, record); }
void CZTValue::SetExpression(CZTValueRecord* record) { SetPointerPayload(kValueTypeExpression, record); }
void CZTValue::SetControlBarInfo(CZTValueRecord* record) { SetPointerPayload(kValueTypeControlBarInfo, record); }
void CZTValue::SetEnumDefinition(CZTEnumDefinition* definition) { SetPointerPayload(kValueTypeEnumDef, definition); }
void CZTValue::SetRecord(TValueType kind, CZTValueRecord* record) { SetPointerPayload(kind, record); }

void CZTValue::SetIdForm(bool idForm) {
  if (idForm)
    m_header |= kValueIdFormBit;
  else
    m_header &= ~kValueIdFormBit;
}

void CZTValue::ReplaceWithExpression(CZTValueRecord* record) {
  Destroy(false);
  m_header = KindHeader(kValueTypeExpression);
  m_payload = reinterpret_cast<uintptr_t>(record);
  m_borrowed = false;
}

void CZTValue::ReplaceWithColor(int32_t color) {
  Destroy(false);
  m_header = KindHeader(kValueTypeColor);
  m_payload = static_cast<uint32_t>(color);
  m_borrowed = false;
}

// --- Getters ---------------------------------------------------------------------

CZTObject* CZTValue::GetObject() const {
  if (IsIdForm()) return LookupObjectID(GetInt4());
  return GetObjectPointer();
}

int32_t CZTValue::TakeInt() {
  int32_t v = GetInt4();
  Clear();
  return v;
}

bool CZTValue::TakeBool() {
  bool v = GetBool();
  Clear();
  return v;
}

CZTEnum CZTValue::TakeEnum() {
  CZTEnum v = GetAsEnum();
  Clear();
  return v;
}

uint64_t CZTValue::TakePointer() {
  uint64_t v = m_payload;
  Clear();
  return v;
}

CZTObject* CZTValue::TakeObject() {
  CZTObject* object = GetType() == kValueTypeObject ? GetObject() : nullptr;
  Clear();
  return object;
}

// --- Lifetime --------------------------------------------------------------------

void CZTValue::Destroy(bool deleteReferencedObject) {
  const int kind = GetType();
  if (kind == kValueTypeObject) {
    if (deleteReferencedObject) {
      CZTObject* object = GetObject();
      delete object;
      // The pointer now dangles; an id-form value still names the id.
      if (!IsIdForm()) m_payload = 0;
    }
    return;
  }
  if (!IsOwnedKind(kind) || m_borrowed || m_payload == 0) return;
  if (kind == kValueTypeEnumDef)
    delete GetEnumDefinition();
  else
    GetRecord()->Release();
  // Header and payload stay as they were, but the record is gone: a later
  // Destroy (the destructor) must not release it again.
  m_borrowed = true;
}

bool CZTValue::Clear() {
  m_header = 0;
  m_payload = 0;
  m_borrowed = false;
  return true;
}

void CZTValue::Reset() {
  Destroy(false);
  Clear();
}

bool CZTValue::ResetDeleting(bool deleteReferencedObject) {
  Destroy(deleteReferencedObject);
  Clear();
  return true;
}

// --- Copies and moves ------------------------------------------------------------

void CZTValue::CopyShallow(CZTValue& target, const CZTValue& source) {
  if (&target == &source) return;
  const int kind = source.GetType();
  target.m_payload = 0;
  target.m_borrowed = false;
  if (kind == kValueTypeNotSpecified) {
    target.m_header = 0;
    return;
  }
  if (Is32BitKind(kind))
    target.m_payload = static_cast<uint32_t>(source.m_payload);
  else if (kind == kValueTypeBool)
    target.m_payload = source.m_payload & 0xFF;
  else if (IsEightByteKind(kind))
    target.m_payload = source.m_payload;
  target.SetKind(kind);
  // An object payload is copied as stored, so it keeps the form it is
  // stored in; a pointer read as an id (or the reverse) would name the
  // wrong object.
  if (kind == kValueTypeObject) target.SetIdForm(source.IsIdForm());
  target.m_borrowed = IsOwnedKind(kind) && target.m_payload != 0;
}

void CZTValue::CopyShallowResolved(CZTValue& target, const CZTValue& source) {
  if (&target == &source) return;
  if (source.GetType() == kValueTypeObject && source.IsIdForm()) {
    CZTObject* object = source.GetObject();
    target.m_payload = reinterpret_cast<uintptr_t>(object);
    target.m_borrowed = false;
    target.SetKind(kValueTypeObject);
    target.SetIdForm(false);
    return;
  }
  CopyShallow(target, source);
}

namespace {

// The object of an Object source, in whichever form it is stored.
CZTObject* SourceObject(const CZTValue& source) { return source.GetObject(); }

uint64_t IdPayload(const CZTObject* object) {
  return static_cast<uint32_t>(object ? object->GetObjectID() : INT32_MAX);
}

}  // namespace

bool CZTValue::CloneFrom(CZTValue& target, const CZTValue& source, bool idForm) {
  if (&target == &source) return true;
  const int kind = source.GetType();
  target.m_borrowed = false;
  target.m_payload = 0;
  target.m_header = idForm ? (source.m_header | kValueIdFormBit) : (source.m_header & ~kValueIdFormBit);
  if (Is32BitKind(kind) || kind == kValueTypeVoid) {
    target.m_payload = static_cast<uint32_t>(source.m_payload);
  } else if (kind == kValueTypeFloat8) {
    target.m_payload = source.m_payload;
  } else if (kind == kValueTypeBool) {
    target.m_payload = source.m_payload & 0xFF;
  } else if (IsTextKind(kind)) {
    target.m_header = KindHeader(kind);
    target.m_payload = source.m_payload;
  } else if (kind == kValueTypeEnumDef) {
    const CZTEnumDefinition* def = source.GetEnumDefinition();
    target.m_payload = reinterpret_cast<uintptr_t>(def ? def->Clone() : nullptr);
  } else if (kind == kValueTypeObject) {
    CZTObject* object = SourceObject(source);
    if (idForm) {
      target.m_payload = IdPayload(object);
    } else {
      target.m_header = KindHeader(kValueTypeObject);
      target.m_payload = reinterpret_cast<uintptr_t>(object);
    }
  } else if (IsOwnedKind(kind)) {
    const CZTValueRecord* record = source.GetRecord();
    target.m_payload = reinterpret_cast<uintptr_t>(record ? record->Clone() : nullptr);
  }
  return true;
}

bool CZTValue::Clone(CZTValue& target, const CZTValue& source, bool idForm) {
  // An id-form source is looked up as in CloneFrom: its payload is an id,
  // and reading it as a pointer would name no valid object.
  return CloneFrom(target, source, idForm);
}

bool CZTValue::MoveFrom(CZTValue& target, CZTValue& source) {
  if (&target == &source) return true;
  const int kind = source.GetType();
  if (kind == kValueTypeNotSpecified) {
    target.Reset();
    source.Clear();
    return true;
  }
  if (kind == kValueTypeObject) {
    // An id-form source already names its object by id: an id-form target
    // takes the id as it is, a pointer-form target the looked-up object.
    const bool targetIdForm = target.IsIdForm();
    uint64_t payload;
    if (targetIdForm)
      payload = source.IsIdForm() ? static_cast<uint32_t>(source.m_payload) : IdPayload(source.GetObjectPointer());
    else
      payload = reinterpret_cast<uintptr_t>(source.GetObject());
    target.Destroy(false);
    target.m_header = KindHeader(kValueTypeObject) | (targetIdForm ? kValueIdFormBit : 0);
    target.m_payload = payload;
    target.m_borrowed = false;
    source.Clear();
    return true;
  }
  if (IsEightByteKind(kind)) {
    const uint64_t payload = source.m_payload;
    const bool borrowed = source.m_borrowed;
    target.Destroy(false);
    target.m_header = KindHeader(kind);
    target.m_payload = payload;
    target.m_borrowed = borrowed;
    source.Clear();
    return true;
  }
  if (Is32BitKind(kind) || kind == kValueTypeBool) {
    const uint64_t payload = kind == kValueTypeBool ? (source.m_payload & 0xFF) : static_cast<uint32_t>(source.m_payload);
    target.Destroy(false);
    target.m_header = KindHeader(kind);
    target.m_payload = payload;
    target.m_borrowed = false;
    source.Clear();
    return true;
  }
  // A kind without payload handling leaves both values as they are.
  return true;
}

bool CZTValue::MoveFromResolving(CZTValue& target, CZTValue& source) {
  // MoveFrom already resolves an id-form source for a pointer-form target.
  return MoveFrom(target, source);
}

// --- Equality, orderings, truth -----------------------------------------------------

bool CZTValue::Equals(const CZTValue& a, const CZTValue& b) {
  if (a.m_header != b.m_header) return false;
  switch (a.GetType()) {
    case kValueTypeFloat8: {
      const double d = a.GetFloat8() - b.GetFloat8();
      return d > -kFloatTolerance && d < kFloatTolerance;
    }
    case kValueTypeTimeSeries:
    case kValueTypeExpression:
    case kValueTypeDateExpr:
    case kValueTypeShiftExpr:
    case kValueTypeGroupingExpression:
    case kValueTypeTimeExpr:
      return RecordsEqual(a.GetRecord(), b.GetRecord());
    case kValueTypeEnumDef:
      return EnumDefinitionsEqual(a.GetEnumDefinition(), b.GetEnumDefinition());
    default:
      return a.m_payload == b.m_payload;
  }
}

namespace {

// The orderings of two values of different kinds; the last row is the same in
// both directions (kind code ascending).
bool MixedOrder(const CZTValue& a, const CZTValue& b, ZTLocaleID locale, bool greater) {
  const int ka = a.GetType();
  const int kb = b.GetType();
  if (IsTextPair(ka, kb)) {
    const int c = CompareLocale(locale, TextOf(a), TextOf(b));
    return greater ? c > 0 : c < 0;
  }
  if (IsNumericPair(ka, kb)) {
    const double x = NumericOf(a);
    const double y = NumericOf(b);
    return greater ? x > y : x < y;
  }
  return ka < kb;
}

bool SameKindOrder(const CZTValue& a, const CZTValue& b, ZTLocaleID locale, bool greater) {
  const int kind = a.GetType();
  switch (kind) {
    case kValueTypeSymbol: case kValueTypeWBSKey: case kValueTypeWBSRef: case kValueTypeWBSRefAutoGenerate:
    case kValueTypeObject: {
      const int c = CompareLocale(locale, TextOf(a), TextOf(b));
      return greater ? c > 0 : c < 0;
    }
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeTimeOfDay:
      return greater ? a.GetInt4() > b.GetInt4() : a.GetInt4() < b.GetInt4();
    case kValueTypeUint4: case kValueTypeColor:
      return greater ? a.GetUint4() > b.GetUint4() : a.GetUint4() < b.GetUint4();
    case kValueTypeBool:
      return greater ? a.GetByte() > b.GetByte() : a.GetByte() < b.GetByte();
    case kValueTypeFloat8:
      return greater ? a.GetFloat8() - b.GetFloat8() >= kFloatTolerance
                     : b.GetFloat8() - a.GetFloat8() >= kFloatTolerance;
    case kValueTypeVoid:
      // Less reads the payload signed, Greater unsigned.
      return greater ? a.GetPayload() > b.GetPayload()
                     : static_cast<int64_t>(a.GetPayload()) < static_cast<int64_t>(b.GetPayload());
    case kValueTypeExpression: case kValueTypeFont: case kValueTypeControlBarInfo:
      return greater ? a.GetPayload() > b.GetPayload() : a.GetPayload() < b.GetPayload();
    default:
      return false;
  }
}

}  // namespace

bool CZTValue::Less(const CZTValue& a, const CZTValue& b, ZTLocaleID locale) {
  return a.GetType() == b.GetType() ? SameKindOrder(a, b, locale, false) : MixedOrder(a, b, locale, false);
}

bool CZTValue::Greater(const CZTValue& a, const CZTValue& b, ZTLocaleID locale) {
  return a.GetType() == b.GetType() ? SameKindOrder(a, b, locale, true) : MixedOrder(a, b, locale, true);
}

namespace {

enum SortGroup { kGroupNumber = kValueTypeInt4, kGroupText = kValueTypeSymbol };

int SortRank(int kind) {
  if (IsNumericKind(kind) || kind == kValueTypeBool) return kGroupNumber;
  if (kind == kValueTypeObject) return kGroupText;
  return kind;
}

// -1, 0 or 1 in the strict weak order used for sorting.
int SortCompare(const CZTValue& a, const CZTValue& b, ZTLocaleID locale) {
  const int ra = SortRank(a.GetType());
  const int rb = SortRank(b.GetType());
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == kGroupNumber) {
    const double x = NumericOf(a);
    const double y = NumericOf(b);
    const bool nx = std::isnan(x);
    const bool ny = std::isnan(y);
    if (nx || ny) return nx == ny ? 0 : (nx ? 1 : -1);
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (ra == kGroupText || IsTextKind(ra)) {
    const int c = CompareLocale(locale, TextOf(a), TextOf(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  switch (ra) {
    case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum: case kValueTypeTimeOfDay:
      return a.GetInt4() < b.GetInt4() ? -1 : (b.GetInt4() < a.GetInt4() ? 1 : 0);
    case kValueTypeColor:
      return a.GetUint4() < b.GetUint4() ? -1 : (b.GetUint4() < a.GetUint4() ? 1 : 0);
    case kValueTypeVoid: {
      const int64_t x = static_cast<int64_t>(a.GetPayload());
      const int64_t y = static_cast<int64_t>(b.GetPayload());
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case kValueTypeExpression: case kValueTypeFont: case kValueTypeControlBarInfo:
      return a.GetPayload() < b.GetPayload() ? -1 : (b.GetPayload() < a.GetPayload() ? 1 : 0);
    default:
      return 0;
  }
}

}  // namespace

bool CZTValue::SortLess(const CZTValue& a, const CZTValue& b, ZTLocaleID locale) {
  return SortCompare(a, b, locale) < 0;
}

bool CZTValue::ToBool() const {
  const int kind = GetType();
  switch (kind) {
    case kValueTypeNotSpecified: case kValueTypeVoid:
      return false;
    case kValueTypeInt4: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      return GetInt4() != 0 && GetInt4() != INT32_MAX;
    case kValueTypeTime:
      return IsTimeSet(GetInt4());
    case kValueTypeFloat8: {
      const double d = GetFloat8();
      return d != DBL_MAX && !(d > -kFloatTolerance && d < kFloatTolerance);
    }
    case kValueTypeSymbol: case kValueTypeWBSKey: case kValueTypeWBSRef: case kValueTypeWBSRefAutoGenerate: {
      InternedString s = GetSymbol();
      return s != CZTStringPool::Empty() && s != nullptr && s[0] != L'\0';
    }
    case kValueTypeUint4:
      return GetUint4() != 0 && GetUint4() != kUint4NotSet;
    case kValueTypeBool:
      return GetByte() != 0;
    case kValueTypeColor:
      return GetInt4() != kColorNotSet;
    case kValueTypeDailyOvertimeList: case kValueTypeSpareTimeInt4List: case kValueTypeSpareTimeFloat8List:
    case kValueTypeChartRowInfoList: case 47:
      return true;
    default:
      // 48 and the payload kinds: true when the payload is not all zero;
      // 49-63 always.
      if (kind >= 49) return true;
      return m_payload != 0;
  }
}

bool CZTValue::IsSet() const {
  switch (GetType()) {
    case kValueTypeNotSpecified:
      return false;
    case kValueTypeInt4: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      return GetInt4() != INT32_MAX;
    case kValueTypeUint4: case kValueTypeColor:
      return GetUint4() != kUint4NotSet;
    case kValueTypeTime:
      return IsTimeSet(GetInt4());
    case kValueTypeEnumDef: case kValueTypeObject:
      return m_payload != 0;
    case kValueTypeFloat8:
      return GetFloat8() != DBL_MAX;
    default:
      return true;
  }
}

bool CZTValue::IsSetResolving() const {
  const int kind = GetType();
  if (kind == kValueTypeColor) return true;
  if (kind == kValueTypeObject && IsIdForm()) return GetInt4() != kNoObjectID && GetObject() != nullptr;
  return IsSet();
}

// --- Sort entries ----------------------------------------------------------------------

namespace {

bool CompareEntries(const ZTSortEntry& a, const ZTSortEntry& b, ZTLocaleID locale, int tieMode, bool descending) {
  static const CZTValue kEmpty;
  const CZTValue& pa_v = a.presence ? *a.presence : kEmpty;
  const CZTValue& pb_v = b.presence ? *b.presence : kEmpty;
  const CZTValue& ca = a.compared ? *a.compared : kEmpty;
  const CZTValue& cb = b.compared ? *b.compared : kEmpty;
  const bool pa = pa_v.IsSet();
  const bool pb = pb_v.IsSet();
  if (tieMode != 0 && a.flag != b.flag && ((!pa && !pb) || ((pa || pb) && CZTValue::Equals(ca, cb))))
    return tieMode == 2 ? a.flag != 0 : b.flag != 0;
  if (pa && pb) return descending ? CZTValue::Greater(ca, cb, locale) : CZTValue::Less(ca, cb, locale);
  return descending ? pb : pa;
}

}  // namespace

bool CompareSortEntriesAscending(const ZTSortEntry& a, const ZTSortEntry& b, ZTLocaleID locale, int tieMode) {
  return CompareEntries(a, b, locale, tieMode, false);
}

bool CompareSortEntriesDescending(const ZTSortEntry& a, const ZTSortEntry& b, ZTLocaleID locale, int tieMode) {
  return CompareEntries(a, b, locale, tieMode, true);
}

void SortEntries(std::vector<ZTSortEntry>& entries, ZTLocaleID locale, bool descending, int tieMode) {
  static const CZTValue kEmpty;
  // Compare keys in turn; each key is a strict weak order, so the whole is.
  auto before = [&](const ZTSortEntry& a, const ZTSortEntry& b) {
    const bool pa = (a.presence ? *a.presence : kEmpty).IsSet();
    const bool pb = (b.presence ? *b.presence : kEmpty).IsSet();
    if (pa != pb) return descending ? pb : pa;
    if (pa) {
      const CZTValue& ca = a.compared ? *a.compared : kEmpty;
      const CZTValue& cb = b.compared ? *b.compared : kEmpty;
      const int c = descending ? SortCompare(cb, ca, locale) : SortCompare(ca, cb, locale);
      if (c != 0) return c < 0;
    }
    if (tieMode != 0 && (a.flag != 0) != (b.flag != 0)) return tieMode == 2 ? a.flag != 0 : b.flag != 0;
    return false;
  };
  std::stable_sort(entries.begin(), entries.end(), before);
}

// --- Real numbers ----------------------------------------------------------------------

bool ApproxEqual(double a, double b) {
  const double d = a - b;
  return d > -kFloatTolerance && d < kFloatTolerance;
}

double* StoreDouble(double* target, double value) {
  if (target) *target = value;
  return target;
}
