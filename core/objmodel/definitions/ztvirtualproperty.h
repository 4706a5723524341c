// CZTVirtualProperty: the accessor a property definition holds for a
// property whose values are computed rather than stored. The reads, counts
// and edits that go through definitions hand such a property to the
// accessor instead of the object's value store. The concrete accessors
// (expression property, indirect property) derive from it.
#pragma once

#include <cstdint>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTPropertyDef;
class CZTSynchroChangeSet;
class CZTValue;

class CZTVirtualProperty : public CZTObject {
 public:
  CZTVirtualProperty(const wchar_t* code, int32_t classNumber) : CZTObject(code, classNumber) {}
  CZTVirtualProperty(InternedString code, int32_t classNumber, InternedCodeTag)
      : CZTObject(code, classNumber, kInternedCode) {}
  ~CZTVirtualProperty() override;

  using CZTObject::GetValueCount;

  // ---- Operations after those of CZTObject, in slot order ---------------
  // True when a value was produced for the 1-based index; the object may be
  // null.
  virtual bool GetValue(CZTObject* object, CZTValue& value, int32_t index) = 0;
  // 1 in the base.
  virtual int32_t GetValueCount(CZTObject* object);
  virtual bool PutValue(CZTObject* object, const CZTValue& value, int32_t index,
                        CZTSynchroChangeSet* changeSet, bool record) = 0;
  virtual bool ModifyValue(CZTObject* object, const CZTValue& value, int32_t index,
                           CZTSynchroChangeSet* changeSet, bool record) = 0;
  virtual bool RemoveAllValues(CZTObject* object, CZTSynchroChangeSet* changeSet,
                               bool record) = 0;
  virtual bool RemoveValueAt(CZTObject* object, int32_t index, CZTSynchroChangeSet* changeSet,
                             bool record) = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsMultiValued() const = 0;
  virtual bool IsAutoGenerate() const = 0;
  virtual bool IsDefined(CZTObject* object) const = 0;
  virtual int32_t Compare(const CZTVirtualProperty* other) const = 0;

  // The definition that holds this accessor (it gives the property id,
  // time-span unit and enumerators of the values); null while none does.
  CZTPropertyDef* GetDefinition() const { return definition_; }
  // Kept by CZTPropertyDef::SetAccessor and ReleaseAccessor.
  void SetDefinition(CZTPropertyDef* definition) { definition_ = definition; }

 private:
  CZTPropertyDef* definition_ = nullptr;  // not owned: the definition owns the accessor
};
