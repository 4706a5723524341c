#include "business/project/storedvalues.h"

#include <cfloat>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

bool StoredValue(const CZTObject* object, uint32_t id, CZTValue& value) {
  return object != nullptr && object->GetValueCount(id) > 0 && object->GetPropertyValue(id, value, 1);
}

bool StoredInt(const CZTObject* object, uint32_t id, int32_t& out) {
  CZTValue value;
  if (!StoredValue(object, id, value)) return false;
  switch (value.GetType()) {
    case kValueTypeInt4:
    case kValueTypeEnum:
    case kValueTypeBool:
    case kValueTypeTime:
    case kValueTypeTimeSpan:
      out = value.GetInt4();
      return true;
    default:
      return false;
  }
}

double StoredDouble(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (!StoredValue(object, id, value)) return DBL_MAX;
  if (value.GetType() == kValueTypeFloat8) return value.GetFloat8();
  if (value.GetType() == kValueTypeInt4) return value.GetInt4();
  return DBL_MAX;
}

CZTObject* StoredObject(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (!StoredValue(object, id, value) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}
