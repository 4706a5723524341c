#include "business/master/ztbtaskmaster.h"

#include <climits>

#include "business/master/ztbbom.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kTaskMasterFixedIDs[] = {kZTBTaskMaster_Type,   kZTOObject_Code,       kZTOObject_ObjectID,
                                            kZTOObject_ClassDef,   kZTOObject_InvalidFlag, kZTOObject_StatusFlag,
                                            kZTOObject_StatusFlagExt};
constexpr int32_t kTaskMasterFixedCount = 7;

int32_t StoredIntOr(const CZTObject* object, uint32_t propertyID, int32_t unset) {
  CZTValue value;
  if (object->GetPropertyValue(propertyID, value, 1) && value.GetType() == kValueTypeInt4) return value.GetInt4();
  return unset;
}

void StoreInt(CZTObject* object, uint32_t propertyID, int32_t number) {
  if (object->GetValueCount(propertyID) > 0)
    object->ModifyPropertyValue(propertyID, CZTValue(number), 1);
  else
    object->PutPropertyValue(propertyID, CZTValue(number), 0);
}

}  // namespace

CZTBTaskMaster::CZTBTaskMaster() : CZTBTaskMaster(kDefaultCode) {}
CZTBTaskMaster::CZTBTaskMaster(const wchar_t* code) : CZTObject(code, kZTBTaskMaster) { SetSubclassByte(kTypeUnset); }
CZTBTaskMaster::CZTBTaskMaster(InternedString code, InternedCodeTag) : CZTObject(code, kZTBTaskMaster, kInternedCode) {
  SetSubclassByte(kTypeUnset);
}

CZTBTaskMaster* CZTBTaskMaster::CreateObject() { return new CZTBTaskMaster(kDefaultCode); }

const std::type_info& CZTBTaskMaster::GetRuntimeClass() const { return typeid(CZTBTaskMaster); }

int32_t CZTBTaskMaster::GetClassID() const { return kZTBTaskMaster; }

int32_t CZTBTaskMaster::GetPropertyCount() const {
  return static_cast<int32_t>(GetValueEntries().size()) + kTaskMasterFixedCount;
}

uint32_t CZTBTaskMaster::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kTaskMasterFixedCount) return kTaskMasterFixedIDs[index];
  const ZTValueStore& store = GetValueEntries();
  const size_t at = static_cast<size_t>(index - kTaskMasterFixedCount);
  return at < store.size() ? store[at].GetPropertyID() : kNoPropertyID;
}

int32_t CZTBTaskMaster::GetValueCount(uint32_t propertyID) const {
  if (propertyID == kZTBTaskMaster_Type) return GetSubclassByte() != kTypeUnset ? 1 : 0;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTBTaskMaster::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (propertyID != kZTBTaskMaster_Type) return CZTObject::GetPropertyValues(propertyID, values);
  values.emplace_back(CZTEnum(GetSubclassByte()));
  return true;
}

bool CZTBTaskMaster::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (propertyID != kZTBTaskMaster_Type) return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position > 1) return false;
  value = CZTValue(CZTEnum(GetSubclassByte()));
  return true;
}

bool CZTBTaskMaster::WriteType(const CZTValue& value, int32_t position) {
  if (position > 1) return false;
  SetSubclassByte(static_cast<uint8_t>(value.GetInt4() & 0xFF));
  return true;
}

bool CZTBTaskMaster::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBTaskMaster_Type) return WriteType(value, position);
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBTaskMaster::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBTaskMaster_Type) return WriteType(value, position);
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBTaskMaster::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID != kZTBTaskMaster_Type) return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (!WriteType(value, position)) return false;
  value.Reset();
  return true;
}

bool CZTBTaskMaster::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID != kZTBTaskMaster_Type) return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (!WriteType(value, position)) return false;
  value.Reset();
  return true;
}

bool CZTBTaskMaster::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID == kZTBTaskMaster_Type) return WriteType(value, position);
  return CZTObject::ModifyPropertyValue(propertyID, value, position);
}

bool CZTBTaskMaster::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  if (propertyID == kZTBTaskMaster_Type) return false;
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBTaskMaster::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  if (propertyID == kZTBTaskMaster_Type) return false;
  return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

int32_t CZTBTaskMaster::GetType() const {
  if (GetSubclassByte() != kTypeUnset) return GetSubclassByte();
  // The byte answers every read, so the default comes from the definition.
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return kTypeUnset;
  CZTProjectBase* project = root->GetActiveProject();
  const CZTPropertyDef* def = project ? project->FindPropertyDef(kZTBTaskMaster_Type) : nullptr;
  if (def == nullptr) def = root->GetPropertyDef(kZTBTaskMaster_Type);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (fallback != nullptr && (fallback->GetType() == kValueTypeEnum || fallback->GetType() == kValueTypeInt4))
    return fallback->GetInt4();
  return kTypeUnset;
}

int32_t CZTBTaskMaster::GetOrder() const { return StoredIntOr(this, kZTBTaskMaster_Order, INT_MAX); }

void CZTBTaskMaster::SetOrder(int32_t order) { StoreInt(this, kZTBTaskMaster_Order, order); }

int32_t CZTBTaskMaster::GetOrderOrPosition() const {
  const int32_t order = GetOrder();
  return order != INT_MAX ? order : GetIndexInParent();
}

int32_t CZTBTaskMaster::GetColor() const { return StoredIntOr(this, kZTBTaskMaster_Color, INT_MAX); }

void CZTBTaskMaster::SetColor(int32_t color) { StoreInt(this, kZTBTaskMaster_Color, color); }

CZTBTaskMaster* FindChildTaskMasterByCode(const CZTObject* parent, InternedString code) {
  if (parent == nullptr || code == nullptr) return nullptr;
  CZTObject* found = parent->HasChildIndex() ? parent->FindChildInIndex(code) : parent->ScanChildrenForCode(code, false);
  return dynamic_cast<CZTBTaskMaster*>(found);
}

CZTBTaskMaster* CZTBBom::FindTaskMasterByType(const CZTObject* parent, int32_t type) {
  if (parent == nullptr) return nullptr;
  for (int32_t i = 1, n = parent->GetChildCount(); i <= n; ++i)
    if (auto* taskMaster = dynamic_cast<CZTBTaskMaster*>(parent->GetChildAt(i)))
      if (taskMaster->GetType() == type) return taskMaster;
  return nullptr;
}
