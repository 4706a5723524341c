#include "business/project/objectsort.h"

#include <algorithm>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/objects/ztobject.h"

namespace {

struct KeyedObject {
  CZTObject* object = nullptr;
  CZTValue value;
};

}  // namespace

void SortObjectsByKeys(std::vector<CZTObject*>& objects, const std::vector<SortKey>& keys,
                       ZTLocaleID context) {
  if (objects.size() < 2) return;
  std::vector<KeyedObject> order(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) order[i].object = objects[i];
  // Stable passes from the least significant key to the most significant.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
    std::vector<KeyedObject> evaluated, failed;
    for (KeyedObject& record : order) {
      record.value = CZTValue();
      const bool ok = key->expression &&
                      key->expression->EvaluateWithValues(record.object, nullptr, nullptr, record.value,
                                                          false, 0, false) == 0;
      (ok ? evaluated : failed).push_back(std::move(record));
    }
    if (key->ascending == 1)
      std::stable_sort(evaluated.begin(), evaluated.end(), [context](const KeyedObject& a, const KeyedObject& b) {
        return CZTValue::Less(a.value, b.value, context);
      });
    else
      std::stable_sort(evaluated.begin(), evaluated.end(), [context](const KeyedObject& a, const KeyedObject& b) {
        return CZTValue::Greater(a.value, b.value, context);
      });
    order = std::move(evaluated);
    for (KeyedObject& record : failed) order.push_back(std::move(record));
  }
  for (size_t i = 0; i < order.size(); ++i) objects[i] = order[i].object;
}

bool IsFirstMarkSet(const CZTObject* object) { return object && object->IsMarked(1); }
