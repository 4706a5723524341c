#include "core/objmodel/objects/deferredpropertyvalues.h"

#include "core/objmodel/objects/ztobject.h"

namespace {

uint64_t Fnv1a64(const unsigned char* bytes, std::size_t count) {
  uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < count; ++i) {
    h ^= bytes[i];
    h *= 1099511628211ull;
  }
  return h;
}

void Combine(std::size_t& seed, std::size_t h) { seed ^= h + 0x9E3779B9 + (seed << 6) + (seed >> 2); }

}  // namespace

std::size_t DeferredPropertyValueMap::KeyHash::operator()(const Key& key) const noexcept {
  unsigned char pointer[8] = {};
  const auto address = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(key.first));
  for (int i = 0; i < 8; ++i) pointer[i] = static_cast<unsigned char>(address >> (8 * i));
  unsigned char id[4];
  const auto property = static_cast<uint32_t>(key.second);
  for (int i = 0; i < 4; ++i) id[i] = static_cast<unsigned char>(property >> (8 * i));
  std::size_t seed = 0;
  Combine(seed, static_cast<std::size_t>(Fnv1a64(pointer, 8)));
  Combine(seed, static_cast<std::size_t>(Fnv1a64(id, 4)));
  return seed;
}

std::vector<CZTValue>& DeferredPropertyValueMap::Insert(CZTObject* object, int32_t propertyID) {
  return entries_.try_emplace(Key{object, propertyID}).first->second;
}

void DeferredPropertyValueMap::Apply() {
  for (auto& [key, values] : entries_) {
    CZTObject* object = key.first;
    if (object == nullptr) continue;
    const auto propertyID = static_cast<uint32_t>(key.second);
    object->RemovePropertyValueAt(propertyID, -1, false);
    if (!values.empty()) object->PutPropertyValueListMove(propertyID, values, 0);
  }
  entries_.clear();
}
