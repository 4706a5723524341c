#include "business/project/ztbgrouptype.h"

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// The stored number, else the project's or the root's default for the id.
int32_t NumberOrDefault(const CZTObject* object, uint32_t propertyID, int32_t fallback) {
  CZTValue value;
  if (object->GetValueCount(propertyID) > 0 && object->GetPropertyValue(propertyID, value, 1)) return value.GetInt4();
  if (CZTPropertyDef* definition = LookupPropertyDefinition(propertyID)) {
    const CZTValue* byDefault = definition->GetDefaultValue();
    if (byDefault != nullptr && !byDefault->IsEmpty()) return byDefault->GetInt4();
  }
  return fallback;
}

bool IsPlugInMethod(int32_t method) { return method >= 1000 && method <= 1050; }

}  // namespace

CZTBGroupType::CZTBGroupType(const wchar_t* code) : CZTObject(code, kClassNumber) {}

CZTBGroupType::CZTBGroupType(InternedString code, InternedCodeTag tag) : CZTObject(code, kClassNumber, tag) {}

CZTBGroupType::~CZTBGroupType() = default;

const std::type_info& CZTBGroupType::GetRuntimeClass() const { return typeid(CZTBGroupType); }

int32_t CZTBGroupType::GetClassID() const { return kClassNumber; }

int32_t CZTBGroupType::GetAssignMethod() const {
  return NumberOrDefault(this, kZTBGroupType_AssignMethod, kAssignMethodUnset);
}

bool CZTBGroupType::GetAssignToResGroup() const {
  return NumberOrDefault(this, kZTBGroupType_AssignToResGroup, 0) != 0;
}

bool CZTBGroupType::IsMethodS_SD_P() const {
  const int32_t method = GetAssignMethod();
  return method == 1 || method == 2 || IsPlugInMethod(method);
}

bool CZTBGroupType::IsGroupAssignMethod() const {
  const int32_t method = GetAssignMethod();
  return (method >= 1 && method <= 6) || IsPlugInMethod(method);
}

bool CZTBGroupType::IsMethodS_SS_SE() const {
  const int32_t method = GetAssignMethod();
  return method == 1 || method == 3 || method == 4;
}

bool CZTBGroupType::IsMethodSS_SE_SSD() const {
  const int32_t method = GetAssignMethod();
  return method >= 3 && method <= 5;
}

bool CZTBGroupType::IsMethodSE_SSED() const {
  const int32_t method = GetAssignMethod();
  return method == 4 || method == 6;
}

CZTBGroupType* ToGroupType(CZTObject* object) { return dynamic_cast<CZTBGroupType*>(object); }
