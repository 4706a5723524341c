// Run-time description of one class of objects: its class number, code, the
// properties its objects use and those the views display. Class definitions
// are objects of class 2, so their lists are ordinary multi-valued properties.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTPropertyDef;

class CZTClassDef : public CZTObject {
 public:
  static constexpr int32_t kNoClassNumber = 0xFFFF;

  CZTClassDef();
  explicit CZTClassDef(const wchar_t* code);
  CZTClassDef(InternedString code, InternedCodeTag);
  ~CZTClassDef() override;

  // Dynamic creation: a definition without class number.
  static CZTClassDef* CreateObject() { return new CZTClassDef(); }

  int32_t GetClassID() const override;
  // ClassID (4) is answered from the class number; other ids go to CZTObject.
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  int32_t GetDefinedClassNumber() const { return classNumber_; }
  void SetDefinedClassNumber(int32_t number) { classNumber_ = number; }

  int GetUsablePropertyCount();
  CZTPropertyDef* GetUsablePropertyDef(int index);
  bool AddUsableProperty(uint32_t propertyID, bool display);
  void RemoveAllUsableProperties();
  bool HasUsableProperty(uint32_t propertyID);

  int GetDisplayedPropertyCount();
  CZTPropertyDef* GetDisplayedPropertyDef(int index);
  bool AddDisplayedProperty(uint32_t propertyID);
  void RemoveAllDisplayedProperties();
  bool RemoveDuplicateDisplayedProperties();
  bool IsDisplayedProperty(uint32_t propertyID);

  uint16_t GetOwningPropertyID(int index);
  void SetName(const wchar_t* text);

  // How many store entries the objects of this class have been seen to
  // need: a new object's store is made that large at once instead of
  // growing step by step. Learned from the objects, capped (see .cpp).
  std::size_t GetStoreSizeHint() const { return storeSizeHint_.load(std::memory_order_relaxed); }
  void NoteStoreSize(std::size_t entries);

 private:
  CZTPropertyDef* ResolveUserProperty(int index);

  int32_t classNumber_ = kNoClassNumber;
  // Objects of any thread report here: relaxed atomics, a hint only.
  std::atomic<uint16_t> storeSizeHint_{0};
};
