// CZTVIndirectProperty: a virtual property whose value is a property of
// another object, reached from the object through a path of object-valued
// properties. Key k of the path is position k of IndirectKeys (the property
// definition followed) and of IndirectNs (the 1-based value index taken;
// -1 means the index the caller asked for).
#pragma once

#include "core/objmodel/definitions/ztvirtualproperty.h"

class CZTVIndirectProperty : public CZTVirtualProperty {
 public:
  static constexpr int32_t kClassNumber = 92;

  explicit CZTVIndirectProperty(const wchar_t* code);
  CZTVIndirectProperty(InternedString code, InternedCodeTag);

  int32_t GetClassID() const override;

  bool GetValue(CZTObject* object, CZTValue& value, int32_t index) override;
  int32_t GetValueCount(CZTObject* object) override;
  bool PutValue(CZTObject* object, const CZTValue& value, int32_t index,
                CZTSynchroChangeSet* changeSet, bool record) override;
  bool ModifyValue(CZTObject* object, const CZTValue& value, int32_t index,
                   CZTSynchroChangeSet* changeSet, bool record) override;
  bool RemoveAllValues(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record) override;
  bool RemoveValueAt(CZTObject* object, int32_t index, CZTSynchroChangeSet* changeSet,
                     bool record) override;
  bool IsReadOnly() const override;
  bool IsMultiValued() const override;
  bool IsAutoGenerate() const override;
  bool IsDefined(CZTObject* object) const override;
  int32_t Compare(const CZTVirtualProperty* other) const override;

  // Key editing, written directly (no undo records).
  void ClearKeys();
  void AppendKey(uint32_t propertyID, int32_t index);
  void SetKeyAt(int32_t position, uint32_t propertyID, int32_t index);

  struct Key {
    uint32_t propertyID = 0xFFFF;  // 0xFFFF: invalid key
    int32_t index = 1;
  };
  int32_t GetKeyCount() const;
  Key GetKey(int32_t position) const;  // 1-based

 private:
  // Walks to the holder of the final property; false on a broken path.
  bool Resolve(CZTObject* object, int32_t index, CZTObject*& holder, Key& last) const;
  bool Count(CZTObject* object, int32_t depth, int32_t& count) const;
};
