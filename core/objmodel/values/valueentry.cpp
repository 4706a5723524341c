#include "core/objmodel/values/valueentry.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

CZTValue* NewValueCell() {
  void* block = LowFragmentationAllocator<CZTValue>::allocate(1);
  return new (block) CZTValue();
}

void FreeValueCell(CZTValue* cell) noexcept {
  if (cell == nullptr) return;
  cell->~CZTValue();
  LowFragmentationAllocator<CZTValue>::deallocate(cell, 1);
}

namespace {

ZTValueList* NewList() {
  void* block = LowFragmentationAllocator<ZTValueList>::allocate(1);
  return new (block) ZTValueList();
}

void FreeList(ZTValueList* list) noexcept {
  list->~ZTValueList();
  LowFragmentationAllocator<ZTValueList>::deallocate(list, 1);
}

void DestroyCell(CZTValue* cell, bool deleteObjects) {
  if (cell == nullptr) return;
  cell->ResetDeleting(deleteObjects);
  FreeValueCell(cell);
}

}  // namespace

ValueEntry::ValueEntry(ValueEntry&& other) noexcept
    : m_values(other.m_values), m_propertyId(other.m_propertyId), m_flags(other.m_flags) {
  other.m_values = nullptr;
}

ValueEntry& ValueEntry::operator=(ValueEntry&& other) noexcept {
  if (this != &other) {
    Destroy();
    m_values = other.m_values;
    m_propertyId = other.m_propertyId;
    m_flags = other.m_flags;
    other.m_values = nullptr;
  }
  return *this;
}

void ValueEntry::SetStatus(int status) {
  m_flags = static_cast<uint16_t>((m_flags & ~kValueEntry_StatusMask) |
                                  ((status << kValueEntry_StatusShift) & kValueEntry_StatusMask));
}

void ValueEntry::SetStatusExt(int status) {
  m_flags = static_cast<uint16_t>((m_flags & ~kValueEntry_StatusExtMask) |
                                  ((status << kValueEntry_StatusExtShift) & kValueEntry_StatusExtMask));
}

std::size_t ValueEntry::GetValueCount() const {
  if (m_values == nullptr) return 0;
  if (ZTValueList* list = GetList()) return list->size();
  return 1;
}

CZTValue* ValueEntry::GetValueAt(int position) const {
  if (position < 0 || m_values == nullptr) return nullptr;
  if (ZTValueList* list = GetList()) {
    if (list->empty() || static_cast<std::size_t>(position) > list->size()) return nullptr;
    return position == 0 ? list->back() : (*list)[position - 1];
  }
  return position <= 1 ? static_cast<CZTValue*>(m_values) : nullptr;
}

bool ValueEntry::SetSingleValue(CZTValue* cell) {
  if (m_values != nullptr || HoldsList()) return false;
  m_values = cell;
  return true;
}

bool ValueEntry::ClearValues(bool deleteObjects) {
  if (m_values == nullptr) return true;
  if (ZTValueList* list = GetList()) {
    for (CZTValue* cell : *list) DestroyCell(cell, deleteObjects);
    list->clear();
    return true;
  }
  CZTValue* cell = static_cast<CZTValue*>(m_values);
  m_values = nullptr;
  DestroyCell(cell, deleteObjects);
  return true;
}

void ValueEntry::Destroy() {
  ClearValues(false);
  if (ZTValueList* list = GetList()) {
    m_values = nullptr;
    FreeList(list);
  }
}

void ValueEntry::MakeList() {
  if (m_values == nullptr || HoldsList()) return;
  ZTValueList* list = NewList();
  try {
    list->push_back(static_cast<CZTValue*>(m_values));
  } catch (...) {
    FreeList(list);
    throw;
  }
  m_values = list;
  m_flags = static_cast<uint16_t>((m_flags | kValueEntry_List) & ~kValueEntry_SortedById);
}

bool ValueEntry::RemoveValueAt(int position, bool deleteObjects) {
  if (position < 0 || m_values == nullptr) return false;
  if (ZTValueList* list = GetList()) {
    if (list->empty() || static_cast<std::size_t>(position) > list->size()) return false;
    const std::size_t index = position == 0 ? list->size() - 1 : static_cast<std::size_t>(position - 1);
    CZTValue* cell = (*list)[index];
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    DestroyCell(cell, deleteObjects);
    return true;
  }
  if (position > 1) return false;
  CZTValue* cell = static_cast<CZTValue*>(m_values);
  m_values = nullptr;
  DestroyCell(cell, deleteObjects);
  return true;
}

void ValueEntry::Reserve(int count, bool sorted) {
  if (count < 0) throw std::length_error("ValueEntry::Reserve: negative count");
  if (ZTValueList* list = GetList()) {
    list->reserve(static_cast<std::size_t>(count));
    return;
  }
  // A list entry whose list was freed (m_values null with a list flag) is
  // not possible: Destroy clears m_values only together with freeing.
  ZTValueList* list = NewList();
  try {
    list->reserve(static_cast<std::size_t>(count) > 0 ? static_cast<std::size_t>(count) : 1);
    // A single value held before becomes the first element (a one-element
    // list is in order, sorted or not).
    if (m_values != nullptr) list->push_back(static_cast<CZTValue*>(m_values));
  } catch (...) {
    FreeList(list);
    throw;
  }
  m_values = list;
  m_flags = static_cast<uint16_t>(m_flags & ~(kValueEntry_List | kValueEntry_SortedById));
  m_flags = static_cast<uint16_t>(m_flags | (sorted ? kValueEntry_SortedById : kValueEntry_List));
}

// --- Value store ------------------------------------------------------------------

namespace {

constexpr std::size_t kLinearSearchLimit = 16;

template <class It>
It LowerBound(It first, It last, uint32_t propertyId) {
  if (static_cast<std::size_t>(last - first) <= kLinearSearchLimit) {
    while (first != last && first->GetPropertyID() < propertyId) ++first;
    return first;
  }
  return std::lower_bound(first, last, propertyId,
                          [](const ValueEntry& e, uint32_t id) { return e.GetPropertyID() < id; });
}

}  // namespace

ZTValueStore::iterator ValueStoreLowerBound(ZTValueStore& store, uint32_t propertyId) {
  return LowerBound(store.begin(), store.end(), propertyId);
}

ZTValueStore::const_iterator ValueStoreLowerBound(const ZTValueStore& store, uint32_t propertyId) {
  return LowerBound(store.begin(), store.end(), propertyId);
}

ZTValueStore::iterator ValueStoreErase(ZTValueStore& store, ZTValueStore::iterator entry) {
  if (entry == store.end()) return entry;
  return store.erase(entry);
}

// --- Order by object id -----------------------------------------------------------

namespace {

// A value that is not an Object value has no object (its payload is no
// pointer).
const CZTObject* ObjectOf(const CZTValue& v) {
  return v.GetType() == kValueTypeObject ? v.GetObject() : nullptr;
}

}  // namespace

bool LessByObjectId(const CZTValue& a, const CZTValue& b) {
  const CZTObject* first = ObjectOf(a);
  if (first == nullptr) return false;
  const CZTObject* second = ObjectOf(b);
  if (second == nullptr) return true;
  return static_cast<uint32_t>(first->GetObjectID()) < static_cast<uint32_t>(second->GetObjectID());
}

bool CompareObjectValuesById(const void* /*context*/, const CZTValue* a, const CZTValue* b) {
  static const CZTValue kEmpty;
  return LessByObjectId(a ? *a : kEmpty, b ? *b : kEmpty);
}
