// ValueEntry: one entry of an object's value store, holding every value of
// one property: none, a single value, or a list of values. The entry owns
// its value cells and its list; an object's store is a vector of entries
// kept in ascending property id order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objmodel/util/lowfragmentationallocator.h"

class CZTValue;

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
  explicit ValueEntry(uint16_t propertyId, uint16_t flags = 0) : m_propertyId(propertyId), m_flags(flags) {}
  ValueEntry(ValueEntry&& other) noexcept;
  ValueEntry& operator=(ValueEntry&& other) noexcept;
  ValueEntry(const ValueEntry&) = delete;
  ValueEntry& operator=(const ValueEntry&) = delete;
  ~ValueEntry() { Destroy(); }

  uint16_t GetPropertyID() const { return m_propertyId; }
  uint16_t GetFlags() const { return m_flags; }
  void SetFlags(uint16_t flags) { m_flags = flags; }
  bool IsById() const { return (m_flags & kValueEntry_ById) != 0; }
  bool IsPlainList() const { return (m_flags & kValueEntry_List) != 0; }
  bool IsSortedList() const { return (m_flags & kValueEntry_SortedById) != 0; }
  bool HoldsList() const { return (m_flags & (kValueEntry_List | kValueEntry_SortedById)) != 0; }
  bool HasValues() const { return m_values != nullptr; }

  // The property's own status flags.
  int GetStatus() const { return (m_flags & kValueEntry_StatusMask) >> kValueEntry_StatusShift; }
  void SetStatus(int status);
  int GetStatusExt() const { return (m_flags & kValueEntry_StatusExtMask) >> kValueEntry_StatusExtShift; }
  void SetStatusExt(int status);

  // The list of a list entry (plain or sorted), else null.
  ZTValueList* GetList() const { return HoldsList() ? static_cast<ZTValueList*>(m_values) : nullptr; }
  // The value of a single-value entry, else null.
  CZTValue* GetSingleValue() const { return HoldsList() ? nullptr : static_cast<CZTValue*>(m_values); }
  // Number of values held.
  std::size_t GetValueCount() const;
  // The value at a 1-based position (0: the last one), or null.
  CZTValue* GetValueAt(int position) const;

  // Makes an entry without values hold the given cell (ownership passes).
  // False, and nothing taken, when the entry already holds values.
  bool SetSingleValue(CZTValue* cell);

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
  void* m_values = nullptr;
  uint16_t m_propertyId = 0;
  uint16_t m_flags = 0;
};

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
