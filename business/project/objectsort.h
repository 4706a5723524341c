// Ordering objects by several key expressions, and the small predicates the
// assignment hands around as filters.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/ztvalue.h"

class CZTExpression;
class CZTObject;

struct SortKey {
  uint8_t ascending = 1;  // 1 ascending, anything else descending
  CZTExpression* expression = nullptr;
};

// Sorts in place by the first key, ties by the next and so on; equal objects
// keep their order. An object whose key cannot be evaluated goes behind the
// others of that key.
void SortObjectsByKeys(std::vector<CZTObject*>& objects, const std::vector<SortKey>& keys,
                       ZTLocaleID context);

// Mark 1 of the object is set.
bool IsFirstMarkSet(const CZTObject* object);
