#include "core/objmodel/definitions/ztclassdef.h"

#include <algorithm>
#include <set>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTPropertyDef* DefinitionByID(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  if (!root || propertyID == kNoPropertyID) return nullptr;
  return root->GetPropertyDef(propertyID, true, true);
}

CZTPropertyDef* DefinitionByCode(InternedString code) {
  CZTRootObject* root = GetRootObject();
  return root ? root->FindPropertyDefByName(code, true, true) : nullptr;
}

}  // namespace

CZTClassDef::CZTClassDef() { SetClassDefByNumber(kZTOClassDef); }

CZTClassDef::CZTClassDef(const wchar_t* code) : CZTObject(code, kZTOClassDef) {}

CZTClassDef::CZTClassDef(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOClassDef, kInternedCode) {}

CZTClassDef::~CZTClassDef() = default;

void CZTClassDef::NoteStoreSize(std::size_t entries) {
  // Beyond this an object's store grows as it needs: one object with many
  // properties must not make every object of its class large.
  constexpr std::size_t kLargestHint = 32;
  const auto wanted = static_cast<uint16_t>(std::min(entries, kLargestHint));
  uint16_t seen = storeSizeHint_.load(std::memory_order_relaxed);
  while (seen < wanted &&
         !storeSizeHint_.compare_exchange_weak(seen, wanted, std::memory_order_relaxed)) {
  }
}

const std::type_info& CZTClassDef::GetRuntimeClass() const { return typeid(CZTClassDef); }

int32_t CZTClassDef::GetClassID() const { return kZTOClassDef; }

// ---------------------------------------------------------------------------
// Usable and displayed properties

int CZTClassDef::GetUsablePropertyCount() {
  return GetValueCount(kZTOClassDef_UserUsableProperty) + GetValueCount(kZTOClassDef_UsablePropertyID);
}

CZTPropertyDef* CZTClassDef::ResolveUserProperty(int index) {
  CZTValue value;
  if (!GetPropertyValue(kZTOClassDef_UserUsableProperty, value, index)) return nullptr;
  return DefinitionByCode(value.GetSymbol());
}

CZTPropertyDef* CZTClassDef::GetUsablePropertyDef(int index) {
  if (index < 1) return nullptr;
  int usable = GetValueCount(kZTOClassDef_UsablePropertyID);
  if (index <= usable) {
    CZTValue value;
    if (!GetPropertyValue(kZTOClassDef_UsablePropertyID, value, index)) return nullptr;
    return DefinitionByID(static_cast<uint16_t>(value.GetInt4()));
  }
  return ResolveUserProperty(index - usable);
}

bool CZTClassDef::AddUsableProperty(uint32_t propertyID, bool display) {
  uint16_t id = static_cast<uint16_t>(propertyID);
  bool present = false;
  int count = GetValueCount(kZTOClassDef_UsablePropertyID);
  for (int i = 1; i <= count && !present; ++i) {
    CZTValue value;
    present = GetPropertyValue(kZTOClassDef_UsablePropertyID, value, i) &&
              static_cast<uint16_t>(value.GetInt4()) == id;
  }
  if (!present) PutPropertyValue(kZTOClassDef_UsablePropertyID, CZTValue(static_cast<int>(id)), 0);
  if (display) AddDisplayedProperty(id);
  return true;
}

void CZTClassDef::RemoveAllUsableProperties() {
  RemovePropertyValueAt(kZTOClassDef_UsablePropertyID, -1, false);
}

bool CZTClassDef::HasUsableProperty(uint32_t propertyID) {
  int count = GetUsablePropertyCount();
  for (int i = 1; i <= count; ++i) {
    CZTPropertyDef* def = GetUsablePropertyDef(i);
    if (def && def->GetPropertyID() == propertyID) return true;
  }
  return false;
}

int CZTClassDef::GetDisplayedPropertyCount() {
  return GetValueCount(kZTOClassDef_UserUsableProperty) +
         GetValueCount(kZTOClassDef_DisplayedProperties);
}

CZTPropertyDef* CZTClassDef::GetDisplayedPropertyDef(int index) {
  if (index < 1) return nullptr;
  int displayed = GetValueCount(kZTOClassDef_DisplayedProperties);
  if (index <= displayed) {
    CZTValue value;
    if (!GetPropertyValue(kZTOClassDef_DisplayedProperties, value, index)) return nullptr;
    return dynamic_cast<CZTPropertyDef*>(value.GetObject());
  }
  return ResolveUserProperty(index - displayed);
}

bool CZTClassDef::AddDisplayedProperty(uint32_t propertyID) {
  if (propertyID == kNoPropertyID) return false;
  CZTPropertyDef* def = DefinitionByID(propertyID);
  if (!def) return false;
  if (IsDisplayedProperty(propertyID)) return false;
  return PutPropertyValue(kZTOClassDef_DisplayedProperties, CZTValue(static_cast<CZTObject*>(def)), 0);
}

void CZTClassDef::RemoveAllDisplayedProperties() {
  RemovePropertyValueAt(kZTOClassDef_DisplayedProperties, -1, false);
}

bool CZTClassDef::RemoveDuplicateDisplayedProperties() {
  std::vector<CZTPropertyDef*> defs;
  int count = GetValueCount(kZTOClassDef_DisplayedProperties);
  for (int i = 1; i <= count; ++i) {
    CZTValue value;
    if (GetPropertyValue(kZTOClassDef_DisplayedProperties, value, i))
      defs.push_back(dynamic_cast<CZTPropertyDef*>(value.GetObject()));
  }
  RemoveAllDisplayedProperties();
  std::set<uint16_t> seen;
  for (CZTPropertyDef* def : defs) {
    if (!def || !seen.insert(def->GetPropertyID()).second) continue;
    PutPropertyValue(kZTOClassDef_DisplayedProperties, CZTValue(static_cast<CZTObject*>(def)), 0);
  }
  return true;
}

bool CZTClassDef::IsDisplayedProperty(uint32_t propertyID) {
  int count = GetDisplayedPropertyCount();
  for (int i = 1; i <= count; ++i) {
    CZTPropertyDef* def = GetDisplayedPropertyDef(i);
    if (def && def->GetPropertyID() == propertyID) return true;
  }
  return false;
}

uint16_t CZTClassDef::GetOwningPropertyID(int index) {
  CZTValue value;
  if (index >= 0 && GetPropertyValue(kZTOClassDef_ObjectOwningPropIDs, value, index + 1))
    return static_cast<uint16_t>(value.GetInt4());
  CZTPropertyDef* def = DefinitionByID(kZTOClassDef_ObjectOwningPropIDs);
  if (def && def->GetDefaultValue()) return static_cast<uint16_t>(def->GetDefaultValue()->GetInt4());
  return kNoPropertyID;
}

void CZTClassDef::SetName(const wchar_t* text) {
  InternedString code = CZTStringPool::Instance().Intern(text);
  if (code == GetCode()) return;
  CZTRootObject* root = GetRootObject();
  if (!root || !root->GetClassDef(classNumber_, true)) return;
  InternedString old = GetCode();
  SetInternedCode(code);
  CZTProjectBase* project = root->GetActiveProject();
  if (project && project->FindUserClassDef(classNumber_) == this)
    project->RekeyClassDefByName(this, old);
  else
    root->RekeyClassDefByName(this, old);
}

// ---------------------------------------------------------------------------
// ClassID (4) answered from the class number

int32_t CZTClassDef::GetPropertyCount() const { return CZTObject::GetPropertyCount() + 1; }

uint32_t CZTClassDef::GetPropertyIDAt(int32_t index) const {
  if (index == 0) return kZTOClassDef_ClassID;
  return CZTObject::GetPropertyIDAt(index - 1);
}

int32_t CZTClassDef::GetValueCount(uint32_t propertyID) const {
  if (propertyID != kZTOClassDef_ClassID) return CZTObject::GetValueCount(propertyID);
  return classNumber_ != kNoClassNumber ? 1 : 0;
}

bool CZTClassDef::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (propertyID != kZTOClassDef_ClassID) return CZTObject::GetPropertyValues(propertyID, values);
  values.emplace_back(static_cast<int>(classNumber_));
  return true;
}

bool CZTClassDef::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position >= 2) return false;
  value.SetInt4(classNumber_);
  return true;
}

bool CZTClassDef::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                            int32_t position) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  if (position >= 2) return false;
  classNumber_ = value.GetInt4();
  return true;
}

bool CZTClassDef::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::PutPropertyValue(propertyID, value, position);
  if (position >= 2) return false;
  classNumber_ = value.GetInt4();
  return true;
}

bool CZTClassDef::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (position >= 2) return false;
  classNumber_ = value.GetInt4();
  value = CZTValue();
  return true;
}

bool CZTClassDef::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                int32_t position) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (position >= 2) return false;
  classNumber_ = value.GetInt4();
  value = CZTValue();
  return true;
}

bool CZTClassDef::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                      bool firstOnly) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
  classNumber_ = kNoClassNumber;
  return false;
}

bool CZTClassDef::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                        bool deleteObjects) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  if (position >= 2) return false;
  classNumber_ = kNoClassNumber;
  return true;
}

bool CZTClassDef::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                      int32_t position) {
  if (propertyID != kZTOClassDef_ClassID)
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  if (position >= 2) return false;
  classNumber_ = value.GetInt4();
  return true;
}
