// DeferredPropertyValueMap: property values collected per object and
// property, written all at once later (each property's values replaced by
// its collected list).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objmodel/values/ztvalue.h"

class CZTObject;

class DeferredPropertyValueMap {
 public:
  using Key = std::pair<CZTObject*, int32_t>;  // object, property id
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  // The key's list, made empty when the key is new; callers append to it.
  std::vector<CZTValue>& Insert(CZTObject* object, int32_t propertyID);
  // For every entry in the map's order: the object's values of the property
  // become the collected list (plain store, no undo record, no change
  // report; results ignored). The map is empty afterwards.
  void Apply();

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  std::unordered_map<Key, std::vector<CZTValue>, KeyHash> entries_;
};
