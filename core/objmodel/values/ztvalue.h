// CZTValue: the tagged value every property holds, expressions return, undo
// records keep and files store.
//
// Layout: a 32-bit header (kind in bits 5-10, object-id form in bit 11, all
// other bits zero) and an 8-byte payload whose unused bytes are zero. The
// archive stores the header word as it stands, so its bits never change
// meaning. Scalars live in the payload, texts are pooled InternedStrings,
// objects are referenced (never owned), structured kinds own a record
// derived from CZTValueRecord (see valuerecord.h).
//
// Borrowing: a shallow copy shares the source's owned record. Such a copy is
// marked as borrowing (outside the header, so no stored byte changes) and
// never releases the record, so a reader's copy going out of scope cannot
// free the record its owner still holds.
//
// Text forms and the archive form of values live in their own modules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

class CZTEnumDefinition;
class CZTFont;
class CZTObject;
class CZTValueRecord;
struct Serialize2Options;
namespace zt {
class CArchive;
}

// Value kinds. The numbers are stored in files: never renumber.
enum TValueType : int {
  kValueTypeNotSpecified = 0,
  kValueTypeVoid = 1,
  kValueTypeInt4 = 2,
  kValueTypeTime = 3,
  kValueTypeTimeSpan = 4,
  kValueTypeEnum = 5,
  kValueTypeEnumDef = 6,
  kValueTypeFloat8 = 7,
  kValueTypeSymbol = 8,
  kValueTypeDateExpr = 9,
  kValueTypeQtyExpr = 10,
  kValueTypeDurationExpr = 11,
  kValueTypeTimeExpr = 12,
  kValueTypeResLockV9 = 13,
  kValueTypeResBufferTime = 14,
  kValueTypeOrderRel = 15,
  kValueTypeHalfwayProcess = 16,
  kValueTypeOrderResultV9 = 17,
  kValueTypeShiftExpr = 18,
  kValueTypeConditionalExpr = 19,
  kValueTypeFilterExpr = 20,
  kValueTypeSortExpression = 21,
  kValueTypeGroupingExpression = 22,
  kValueTypeEnumSpec = 23,
  kValueTypeConditionedValue = 24,
  kValueTypeTimedValue = 25,
  kValueTypeFunctionTable = 26,
  kValueTypeWBSKey = 27,
  kValueTypeWBSRef = 28,
  kValueTypeWBSRefAutoGenerate = 29,
  kValueTypeObject = 30,
  kValueTypeUint4 = 31,
  kValueTypeTimeSeries = 32,
  kValueTypeDailyCalendar = 33,
  kValueTypeDailyOvertimeList = 34,
  kValueTypeSpareTimeList = 35,
  kValueTypeSpareTimeInt4List = 36,
  kValueTypeSpareTimeFloat8List = 37,
  kValueTypeChartRowInfoList = 38,
  kValueTypeBool = 39,
  kValueTypeExpression = 40,
  kValueTypeFont = 41,
  kValueTypeTimeExprTime = 42,
  kValueTypeTimeOfDay = 43,
  kValueTypeRestorablePointers = 44,
  kValueTypeControlBarInfo = 45,
  kValueTypeColor = 46,
};

// Header layout.
inline constexpr uint32_t kValueKindShift = 5;
inline constexpr uint32_t kValueKindMask = 0x3F;
inline constexpr uint32_t kValueIdFormBit = 0x800;

// Unset markers.
inline constexpr int32_t kInt4NotSet = INT32_MAX;
inline constexpr uint32_t kUint4NotSet = 0xFFFFFFFFu;
inline constexpr int32_t kColorNotSet = -1;
// An id-form Object value without object.
inline constexpr int32_t kNoObjectID = -1;

// Locale id used by the text orderings (Windows LCID).
using ZTLocaleID = uint32_t;

// An enumerator number passing through the API.
class CZTEnum {
 public:
  CZTEnum() = default;
  explicit CZTEnum(int32_t number) : m_number(number) {}
  virtual ~CZTEnum() = default;
  int32_t GetNumber() const { return m_number; }
  void SetNumber(int32_t number) { m_number = number; }

 private:
  int32_t m_number = 0;
};

class CZTValue {
 public:
  CZTValue() noexcept = default;
  // Shallow copy: an owned record is borrowed, not cloned.
  CZTValue(const CZTValue& other);
  // Takes the payload over; the source is left empty.
  CZTValue(CZTValue&& other) noexcept;
  // Releases what this value owned, then copies shallowly.
  CZTValue& operator=(const CZTValue& other);
  // Releases what this value owned, then takes the payload over.
  CZTValue& operator=(CZTValue&& other) noexcept;
  // Releases an owned record (never a referenced object).
  ~CZTValue();

  explicit CZTValue(int value);                 // Int4
  explicit CZTValue(const CZTEnum& value);      // Enum
  explicit CZTValue(InternedString text);       // Symbol; the text must be interned
  explicit CZTValue(double value);              // Float8
  explicit CZTValue(CZTObject* object);         // Object, pointer form
  explicit CZTValue(std::nullptr_t) : CZTValue(static_cast<CZTObject*>(nullptr)) {}  // no object
  // An owned structured kind (sort expression 21, expression 40, ...):
  // ownership of the record passes to the value.
  CZTValue(TValueType kind, CZTValueRecord* record);
  static CZTValue FromTime(UTime time);
  static CZTValue FromTimeSpan(UTimeSpan span);

  // --- Header -------------------------------------------------------------
  TValueType GetType() const { return static_cast<TValueType>((m_header >> kValueKindShift) & kValueKindMask); }
  uint32_t GetHeader() const { return m_header; }
  bool IsIdForm() const { return (m_header & kValueIdFormBit) != 0; }
  bool IsEmpty() const { return m_header == 0 && m_payload == 0; }
  // True for a shallow copy that shares another value's owned record.
  bool IsBorrowed() const { return m_borrowed; }
  // Whether values of the kind own their payload.
  static bool IsOwnedKind(int kind);

  // Raw header and payload, for the archive and text readers that build a
  // value exactly as stored.
  void SetRaw(uint32_t header, uint64_t payload);

  // --- Setters: write the kind, keep the other header bits, do not release.
  void SetInt4(int32_t value);
  void SetUint4(uint32_t value);
  void SetBool(bool value);
  void SetTime(UTime value);
  void SetTimeSpan(UTimeSpan value);
  void SetTimeOfDay(int32_t secondsSinceMidnight);
  void SetEnum(int32_t number);
  void SetEnum(const CZTEnum& value);
  void SetColor(int32_t color);
  void SetSymbol(InternedString text);
  void SetFloat8(double value);
  void SetObject(CZTObject* object);
  // Object value in the id form (bit 11 set); -1 is no object.
  void SetObjectID(int32_t objectId);
  void SetDateExpression(CZTValueRecord* record);
  void SetSortExpression(CZTValueRecord* record);
  void SetGroupingExpression(CZTValueRecord* record);
  void SetFont(CZTValueRecord* record);
  void SetExpression(CZTValueRecord* record);
  void SetControlBarInfo(CZTValueRecord* record);
  // Enumeration definition (kind 6); ownership passes to the value.
  void SetEnumDefinition(CZTEnumDefinition* definition);
  // Any other owned kind (12-17, 20, 32, 33, 35, 42, 44).
  void SetRecord(TValueType kind, CZTValueRecord* record);
  // Sets or clears the id-form bit alone.
  void SetIdForm(bool idForm);

  // Replacing setters release the old payload first.
  void ReplaceWithExpression(CZTValueRecord* record);
  void ReplaceWithColor(int32_t color);

  // --- Getters (none checks the kind) -------------------------------------
  int32_t GetInt4() const { return static_cast<int32_t>(static_cast<uint32_t>(m_payload)); }
  uint32_t GetUint4() const { return static_cast<uint32_t>(m_payload); }
  bool GetBool() const { return (m_payload & 0xFF) != 0; }
  uint8_t GetByte() const { return static_cast<uint8_t>(m_payload & 0xFF); }
  double GetFloat8() const;
  InternedString GetSymbol() const { return reinterpret_cast<InternedString>(static_cast<uintptr_t>(m_payload)); }
  CZTEnumDefinition* GetEnumDefinition() const { return reinterpret_cast<CZTEnumDefinition*>(static_cast<uintptr_t>(m_payload)); }
  CZTValueRecord* GetRecord() const { return reinterpret_cast<CZTValueRecord*>(static_cast<uintptr_t>(m_payload)); }
  // A new font made from the description of a Font value's font, owned by
  // the caller (never the cache's shared font); null for other kinds.
  CZTFont* CloneFont() const;
  // The payload of a pointer-form Object value as stored.
  CZTObject* GetObjectPointer() const { return reinterpret_cast<CZTObject*>(static_cast<uintptr_t>(m_payload)); }
  CZTEnum GetAsEnum() const { return CZTEnum(GetInt4()); }
  uint64_t GetPayload() const { return m_payload; }
  // The object of an Object value: the pointer, or in the id form the root's
  // look-up of the id (null for -1 or an unknown id).
  CZTObject* GetObject() const;

  // Taking getters: return the payload and leave the value empty without
  // releasing anything; ownership passes to the caller.
  int32_t TakeInt();
  bool TakeBool();
  CZTEnum TakeEnum();
  uint64_t TakePointer();
  CZTObject* TakeObject();

  // --- Lifetime -----------------------------------------------------------
  // Releases what the value owns; with deleteReferencedObject an Object value
  // also deletes its object. Header and payload are left as they were.
  void Destroy(bool deleteReferencedObject);
  // Header 0, payload 0, nothing released. Always true.
  bool Clear();
  // Destroy (no referenced object deleted), then Clear.
  void Reset();
  bool ResetDeleting(bool deleteReferencedObject);

  // --- Copies and moves ---------------------------------------------------
  // Old target payload is not released; the id-form bit of the target stays.
  static void CopyShallow(CZTValue& target, const CZTValue& source);
  // As CopyShallow; an id-form Object source is resolved to a pointer.
  static void CopyShallowResolved(CZTValue& target, const CZTValue& source);
  // Deep copy into an empty target; idForm sets bit 11 of the copy.
  static bool CloneFrom(CZTValue& target, const CZTValue& source, bool idForm);
  // As CloneFrom, but an Object source is taken in the pointer form.
  static bool Clone(CZTValue& target, const CZTValue& source, bool idForm);
  // The target takes the source's payload over and the source is left
  // empty (a kind without payload handling leaves both unchanged).
  static bool MoveFrom(CZTValue& target, CZTValue& source);
  static bool MoveFromResolving(CZTValue& target, CZTValue& source);

  // --- Equality, orderings, truth (sorting forms) -------------------------
  static bool Equals(const CZTValue& a, const CZTValue& b);
  // Whether b holds the same value as a, by a's kind alone: doubles exactly,
  // texts by interned pointer, objects by code (a missing object has the
  // empty code). An Object a is never the same as a b of another kind.
  static bool IsSameValue(const CZTValue& a, const CZTValue& b);
  // Single-comparison predicates; not a strict weak order across kinds or
  // with the Float8 tolerance. Sort with SortLess / SortValues instead.
  static bool Less(const CZTValue& a, const CZTValue& b, ZTLocaleID locale);
  static bool Greater(const CZTValue& a, const CZTValue& b, ZTLocaleID locale);
  // A strict weak order that follows Less: numbers (Int4, Uint4, Float8,
  // Bool) in one group by exact value, texts (symbols, WBS texts, object
  // codes) in one group by the locale, every other kind by kind code.
  static bool SortLess(const CZTValue& a, const CZTValue& b, ZTLocaleID locale);
  bool ToBool() const;
  bool IsSet() const;
  bool IsSetResolving() const;

  // --- Comparison operators of the expression language --------------------
  // Texts by code units, real numbers with a 1e-6 tolerance in every
  // direction; the left value's kind selects the rule.
  static bool IsEqualTo(const CZTValue& a, const CZTValue& b);
  static bool IsLessThan(const CZTValue& a, const CZTValue& b);
  static bool IsLessOrEqual(const CZTValue& a, const CZTValue& b);
  static bool IsGreaterThan(const CZTValue& a, const CZTValue& b);
  static bool IsGreaterOrEqual(const CZTValue& a, const CZTValue& b);

  // --- Archive form (valuearchive.cpp) -------------------------------------
  // One value record: the header word, then the payload by kind; an Object
  // value embeds its whole object. A write on a loading archive, or a read
  // on a storing one, does nothing. Archive exceptions pass through.
  void WriteToArchive(zt::CArchive& archive, uint32_t propertyID, CZTObject* owner) const;
  void WriteToArchiveForm2(zt::CArchive& archive, uint32_t propertyID,
                           Serialize2Options& options) const;
  // options: the second-form stream's options, or null for the first form.
  void ReadFromArchive(zt::CArchive& archive, uint32_t propertyID, Serialize2Options* options);

 private:
  void SetKind(int kind) { m_header = (m_header & ~(kValueKindMask << kValueKindShift)) | (static_cast<uint32_t>(kind) << kValueKindShift); }
  void SetPointerPayload(int kind, const void* pointer);
  void Set32(int kind, uint32_t bits);

  // The value store keeps single values in place, inside its entries, and
  // keeps an entry's flags and property id in the spare bytes below.
  friend class ValueEntry;

  uint32_t m_header = 0;
  bool m_borrowed = false;  // in the padding; not part of the stored header
  // Padding lent to a container that holds the value in place; a value
  // never reads, copies or clears these bytes.
  uint8_t m_hostByte = 0;
  uint16_t m_hostWord = 0;
  uint64_t m_payload = 0;
};

// One entry of a sort: the value tested for presence, the value compared,
// and a flag that decides among equal values in the tie modes.
struct ZTSortEntry {
  const CZTValue* presence = nullptr;
  const CZTValue* compared = nullptr;
  uint8_t flag = 0;
};

// Whether entry a goes before entry b (single comparison; tieMode 0 none,
// 1 flagged entries last among equals, 2 flagged entries first).
bool CompareSortEntriesAscending(const ZTSortEntry& a, const ZTSortEntry& b, ZTLocaleID locale, int tieMode);
bool CompareSortEntriesDescending(const ZTSortEntry& a, const ZTSortEntry& b, ZTLocaleID locale, int tieMode);
// Sorts entries stably by a strict weak order with the same intent: set
// before unset (ascending) or unset before set (descending), then by
// CZTValue::SortLess, then by flag in the tie modes.
void SortEntries(std::vector<ZTSortEntry>& entries, ZTLocaleID locale, bool descending, int tieMode);

// True when the difference lies strictly between -1e-6 and 1e-6.
bool ApproxEqual(double a, double b);
// Stores the double in the target and returns the target.
double* StoreDouble(double* target, double value);
