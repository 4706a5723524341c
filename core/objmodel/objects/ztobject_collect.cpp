#include "core/objmodel/objects/objectcollect.h"

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

void CZTObject::CollectPropertyObjects(uint32_t propertyID, CZTObject* (*resolver)(const CZTValue&),
                                       std::vector<CZTObject*>& out) {
  if (resolver == nullptr) return;
  ValueEntry* entry = FindValueEntry(propertyID);
  if (entry == nullptr || !entry->HasValues()) return;
  if (const ZTValueList* list = entry->GetList()) {
    for (const CZTValue* value : *list) out.push_back(value != nullptr ? resolver(*value) : nullptr);
    return;
  }
  out.push_back(resolver(*entry->GetSingleValue()));
}

CZTObject* ResolveObjectValue(const CZTValue& value) {
  if (value.GetType() != kValueTypeObject) return nullptr;
  // GetObject looks an id up in the root; the id -1 is no object.
  return value.GetObject();
}
