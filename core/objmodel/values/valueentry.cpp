#include "core/objmodel/values/valueentry.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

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

void ValueEntry::StealFrom(ValueEntry& other) noexcept {
  m_value.m_header = other.m_value.m_header;
  m_value.m_borrowed = other.m_value.m_borrowed;
  m_value.m_payload = other.m_value.m_payload;
  m_value.m_hostByte = other.m_value.m_hostByte;
  m_value.m_hostWord = other.m_value.m_hostWord;
  other.m_value.Clear();
  other.SetHoldsSingle(false);
}

ValueEntry::ValueEntry(ValueEntry&& other) noexcept { StealFrom(other); }

ValueEntry& ValueEntry::operator=(ValueEntry&& other) noexcept {
  if (this != &other) {
    Destroy();
    StealFrom(other);
  }
  return *this;
}

void ValueEntry::SetStatus(int status) {
  SetFlags(static_cast<uint16_t>((GetFlags() & ~kValueEntry_StatusMask) |
                                 ((status << kValueEntry_StatusShift) & kValueEntry_StatusMask)));
}

void ValueEntry::SetStatusExt(int status) {
  SetFlags(static_cast<uint16_t>((GetFlags() & ~kValueEntry_StatusExtMask) |
                                 ((status << kValueEntry_StatusExtShift) & kValueEntry_StatusExtMask)));
}

std::size_t ValueEntry::GetValueCount() const {
  if (ZTValueList* list = GetList()) return list->size();
  return HoldsSingle() ? 1 : 0;
}

CZTValue* ValueEntry::GetValueAt(int position) const {
  if (position < 0) return nullptr;
  if (HoldsList()) {
    ZTValueList* list = GetList();
    if (list == nullptr || list->empty() || static_cast<std::size_t>(position) > list->size()) return nullptr;
    return position == 0 ? list->back() : (*list)[position - 1];
  }
  return position <= 1 ? GetSingleValue() : nullptr;
}

CZTValue* ValueEntry::EmplaceSingleValue() {
  if (HoldsSingle() || HoldsList()) return nullptr;
  m_value.Clear();
  SetHoldsSingle(true);
  return &m_value;
}

bool ValueEntry::SetSingleValue(CZTValue* cell) {
  if (HoldsSingle() || HoldsList()) return false;
  CZTValue* slot = EmplaceSingleValue();
  if (cell != nullptr) {
    // The raw move keeps a borrowed cell borrowed, as the cell itself was.
    *slot = std::move(*cell);
    FreeValueCell(cell);
  }
  return true;
}

CZTValue ValueEntry::TakeSingle() {
  CZTValue taken(std::move(m_value));
  SetHoldsSingle(false);
  return taken;
}

bool ValueEntry::ClearValues(bool deleteObjects) {
  if (HoldsList()) {
    if (ZTValueList* list = GetList()) {
      for (CZTValue* cell : *list) DestroyCell(cell, deleteObjects);
      list->clear();
    }
    return true;
  }
  if (!HoldsSingle()) return true;
  // Out of the entry first: deleting an object may come back to this store.
  CZTValue taken = TakeSingle();
  taken.ResetDeleting(deleteObjects);
  return true;
}

void ValueEntry::Destroy() {
  ClearValues(false);
  if (ZTValueList* list = GetList()) {
    m_value.m_payload = 0;
    FreeList(list);
  }
}

void ValueEntry::MakeList() {
  if (!HoldsSingle() || HoldsList()) return;
  ZTValueList* list = NewList();
  CZTValue* cell = nullptr;
  try {
    cell = NewValueCell();
    list->push_back(cell);
  } catch (...) {
    FreeValueCell(cell);
    FreeList(list);
    throw;
  }
  *cell = TakeSingle();
  m_value.m_payload = reinterpret_cast<uintptr_t>(list);
  SetFlags(static_cast<uint16_t>((GetFlags() | kValueEntry_List) & ~kValueEntry_SortedById));
}

bool ValueEntry::RemoveValueAt(int position, bool deleteObjects) {
  if (position < 0) return false;
  if (HoldsList()) {
    ZTValueList* list = GetList();
    if (list == nullptr || list->empty() || static_cast<std::size_t>(position) > list->size()) return false;
    const std::size_t index = position == 0 ? list->size() - 1 : static_cast<std::size_t>(position - 1);
    CZTValue* cell = (*list)[index];
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    DestroyCell(cell, deleteObjects);
    return true;
  }
  if (!HoldsSingle() || position > 1) return false;
  CZTValue taken = TakeSingle();
  taken.ResetDeleting(deleteObjects);
  return true;
}

void ValueEntry::Reserve(int count, bool sorted) {
  if (count < 0) throw std::length_error("ValueEntry::Reserve: negative count");
  if (ZTValueList* list = GetList()) {
    list->reserve(static_cast<std::size_t>(count));
    return;
  }
  // A list entry whose list was freed (payload zero with a list flag) is
  // not possible: Destroy clears the payload only together with freeing.
  ZTValueList* list = NewList();
  CZTValue* cell = nullptr;
  try {
    list->reserve(static_cast<std::size_t>(count) > 0 ? static_cast<std::size_t>(count) : 1);
    // A single value held before becomes the first element (a one-element
    // list is in order, sorted or not).
    if (HoldsSingle()) {
      cell = NewValueCell();
      list->push_back(cell);
    }
  } catch (...) {
    FreeValueCell(cell);
    FreeList(list);
    throw;
  }
  if (cell != nullptr) *cell = TakeSingle();
  m_value.m_payload = reinterpret_cast<uintptr_t>(list);
  uint16_t flags = static_cast<uint16_t>(GetFlags() & ~(kValueEntry_List | kValueEntry_SortedById));
  SetFlags(static_cast<uint16_t>(flags | (sorted ? kValueEntry_SortedById : kValueEntry_List)));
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
