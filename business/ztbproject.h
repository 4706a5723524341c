// The project: the one object under the root that holds every business object
// of a document. So far it carries what the root needs of it: its own
// object-id table and id counter, and the project-level definition indexes.
#pragma once

#include <cstdint>
#include <map>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/objmodel/objectidtable.h"
#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztstringpool.h"

class CZTClassDef;
class CZTPropertyDef;

class CZTBProject : public CZTObject {
 public:
  static constexpr uint32_t kFirstObjectID = 1000000;

  CZTBProject();
  explicit CZTBProject(const wchar_t* code);
  CZTBProject(InternedString code, InternedCodeTag);
  ~CZTBProject() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // --- Object-id table (ids outside the root's range) ---
  void RegisterObjectID(CZTObject* object);
  bool UnregisterObjectID(CZTObject* object);
  // The list is sorted by id; ignored while the project is being destroyed.
  bool UnregisterObjects(const std::vector<CZTObject*>& sorted);
  CZTObject* LookupObjectFromObjectID(int32_t objectID);
  void RebuildObjectIDTable();
  void ClearObjectIDTable();
  void CollectRegisteredObjects(std::vector<CZTObject*>& out);
  size_t GetRegisteredObjectCount();
  zt::CCriticalSection& GetObjectIDLock() { return idTable_.Lock(); }
  // The next free id from the counter; skips ids in use and wraps to
  // 1,000,000 after 2,147,483,646.
  int32_t NewObjectID();
  uint32_t GetNextObjectID() const { return nextObjectID_; }
  void SetNextObjectID(uint32_t next) { nextObjectID_ = next; }

  // --- Project-level definitions ---
  CZTPropertyDef* FindPropertyDef(uint32_t propertyID) const;
  CZTPropertyDef* FindPropertyDefByName(InternedString code) const;
  void IndexPropertyDef(CZTPropertyDef* definition);
  void RekeyPropertyDefByName(CZTPropertyDef* definition, InternedString oldCode);
  CZTClassDef* FindUserClassDef(int32_t classID) const;
  CZTClassDef* FindClassDefByName(InternedString code) const;
  void IndexClassDef(CZTClassDef* definition);
  void RekeyClassDefByName(CZTClassDef* definition, InternedString oldCode);

 private:
  void InitializeMembers();

  std::unordered_map<InternedString, CZTPropertyDef*> propertyDefsByName_;
  std::vector<CZTPropertyDef*> propertyDefsById_;  // ids below 50000
  std::unordered_map<uint32_t, CZTPropertyDef*> userPropertyDefsById_;
  std::map<int32_t, CZTClassDef*> classDefsByNumber_;
  std::unordered_map<InternedString, CZTClassDef*> classDefsByName_;
  uint32_t nextObjectID_ = kFirstObjectID;
  int32_t objectIDOverflowedCount_ = 0;
  CZTObjectIDTable idTable_;
};
