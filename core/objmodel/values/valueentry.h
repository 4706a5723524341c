// ValueEntry: one entry of an object's value store, holding every value of
// one property: none, a single value, or a list of values. A single value is
// held in place, inside the entry (no cell of its own); a list holds cells.
// The entry owns its values, cells and list; an object's store is a vector
// of entries kept in ascending property id order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objmodel/util/lowfragmentationallocator.h"
#include "core/objmodel/values/ztvalue.h"

// Entry flags (16 bits).
enum : uint16_t {
  kValueEntry_List = 0x0001,          // values is a list in insertion order
  kValueEntry_ById = 0x0002,          // object values hold ids (CZTValue id form)
  kValueEntry_StatusMask = 0x000C,    // the property's TStatusFlag, bits 2-3
  kValueEntry_StatusExtMask = 0x0030, // the property's TStatusFlagExt, bits 4-5
  kValueEntry_SortedById = 0x0040,    // values is a list ordered by object id
};
inline constexpr int kValueEntry_StatusShift = 2;
inline constexpr int kValueEntry_StatusExtShift = 4;

// A list of value cells, position 1 first.
using ZTValueList = std::vector<CZTValue*, LowFragmentationAllocator<CZTValue*>>;

// Value cells come from the small-object allocator; a cell is released with
// FreeValueCell (which destroys the value without deleting its object).
CZTValue* NewValueCell();
void FreeValueCell(CZTValue* cell) noexcept;

class ValueEntry {
 public:
  ValueEntry() = default;
  explicit ValueEntry(uint16_t propertyId, uint16_t flags = 0) {
    m_value.m_hostWord = propertyId;
    m_value.m_hostByte = static_cast<uint8_t>(flags & kPublicFlags);
  }
  ValueEntry(ValueEntry&& other) noexcept;
  ValueEntry& operator=(ValueEntry&& other) noexcept;
  ValueEntry(const ValueEntry&) = delete;
  ValueEntry& operator=(const ValueEntry&) = delete;
  ~ValueEntry() { Destroy(); }

  uint16_t GetPropertyID() const { return m_value.m_hostWord; }
  uint16_t GetFlags() const { return static_cast<uint16_t>(m_value.m_hostByte & kPublicFlags); }
  void SetFlags(uint16_t flags) {
    m_value.m_hostByte = static_cast<uint8_t>((flags & kPublicFlags) | (m_value.m_hostByte & kHeldSingle));
  }
  bool IsById() const { return (m_value.m_hostByte & kValueEntry_ById) != 0; }
  bool IsPlainList() const { return (m_value.m_hostByte & kValueEntry_List) != 0; }
  bool IsSortedList() const { return (m_value.m_hostByte & kValueEntry_SortedById) != 0; }
  bool HoldsList() const { return (m_value.m_hostByte & (kValueEntry_List | kValueEntry_SortedById)) != 0; }
  bool HasValues() const { return HoldsList() ? m_value.m_payload != 0 : HoldsSingle(); }

  // The property's own status flags.
  int GetStatus() const { return (GetFlags() & kValueEntry_StatusMask) >> kValueEntry_StatusShift; }
  void SetStatus(int status);
  int GetStatusExt() const { return (GetFlags() & kValueEntry_StatusExtMask) >> kValueEntry_StatusExtShift; }
  void SetStatusExt(int status);

  // The list of a list entry (plain or sorted), else null.
  ZTValueList* GetList() const {
    return HoldsList() ? reinterpret_cast<ZTValueList*>(static_cast<uintptr_t>(m_value.m_payload)) : nullptr;
  }
  // The value of a single-value entry, else null. It lives inside the
  // entry: adding or removing another property of the object moves it.
  CZTValue* GetSingleValue() const { return HoldsSingle() ? &m_value : nullptr; }
  // Number of values held.
  std::size_t GetValueCount() const;
  // The value at a 1-based position (0: the last one), or null.
  CZTValue* GetValueAt(int position) const;

  // Makes an entry without values hold the given cell's value (the cell is
  // consumed). False, and nothing taken, when the entry already holds values.
  bool SetSingleValue(CZTValue* cell);
  // Makes an entry without values and without list hold an empty single
  // value, to be filled in place; null when the entry holds values or a list.
  CZTValue* EmplaceSingleValue();

  // Destroys every value (deleting referenced objects with the flag); a
  // list stays allocated and empty, a single value leaves the entry without
  // values. Always true.
  bool ClearValues(bool deleteObjects);
  // ClearValues without deleting objects, then frees the list.
  void Destroy();
  // A single value becomes a one-element plain list.
  void MakeList();
  // Removes the value at a 1-based position (0: the last); false when there
  // is nothing at the position.
  bool RemoveValueAt(int position, bool deleteObjects);
  // Makes sure the entry holds a list with room for count values (a sorted
  // one when asked and no list exists yet). Negative count: std::length_error.
  void Reserve(int count, bool sorted);

 private:
  // The flag bits callers see; the top bit says a single value is held.
  static constexpr uint8_t kPublicFlags = 0x7F;
  static constexpr uint8_t kHeldSingle = 0x80;

  bool HoldsSingle() const { return (m_value.m_hostByte & kHeldSingle) != 0; }
  void SetHoldsSingle(bool on) {
    m_value.m_hostByte = static_cast<uint8_t>(on ? (m_value.m_hostByte | kHeldSingle)
                                                 : (m_value.m_hostByte & ~kHeldSingle));
  }
  // Moves the held single value out (the entry is left without values).
  CZTValue TakeSingle();
  // Takes the other entry's contents raw; the other is left without values.
  void StealFrom(ValueEntry& other) noexcept;

  // The single value, or (header zero) the list pointer as payload; the
  // spare bytes hold the property id and the flags.
  mutable CZTValue m_value;
};
static_assert(sizeof(ValueEntry) == 16, "an entry is one value wide");

// An object's value store: entries in ascending property id order.
using ZTValueStore = std::vector<ValueEntry, LowFragmentationAllocator<ValueEntry>>;

// First entry whose property id is not below the given one (a scan up to 16
// entries, a binary search above).
ZTValueStore::iterator ValueStoreLowerBound(ZTValueStore& store, uint32_t propertyId);
ZTValueStore::const_iterator ValueStoreLowerBound(const ZTValueStore& store, uint32_t propertyId);
// Removes an entry (its values are destroyed), keeping the order.
ZTValueStore::iterator ValueStoreErase(ZTValueStore& store, ZTValueStore::iterator entry);

// The order of id-sorted lists: by ascending object id (unsigned), objects
// resolved from pointer or id form, values without object last. A strict
// weak order, safe for std::sort.
bool LessByObjectId(const CZTValue& a, const CZTValue& b);
// The same order with the comparator signature of the sorted-list code (the
// context argument is not read).
bool CompareObjectValuesById(const void* context, const CZTValue* a, const CZTValue* b);
