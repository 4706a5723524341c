// CZTBTaskMaster (class 39): one kind of task an operation is split into
// (setup, production, teardown, resource lock). Its Type lives in the
// object's subclass byte; Order and Color live in the value store.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"

inline constexpr uint32_t kZTBTaskMaster_Type = 725;
inline constexpr uint32_t kZTBTaskMaster_Color = 538;

// TTaskMasterType.
enum TTaskMasterType : int32_t {
  kTaskMasterTypeSetupTask = 0,
  kTaskMasterTypeProductionTask = 1,
  kTaskMasterTypeTeardownTask = 2,
  kTaskMasterTypeResLockTask = 3,
};

class CZTBTaskMaster : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"TaskMaster";
  static constexpr uint8_t kTypeUnset = 255;

  CZTBTaskMaster();
  explicit CZTBTaskMaster(const wchar_t* code);
  CZTBTaskMaster(InternedString code, InternedCodeTag);

  static CZTBTaskMaster* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // The type byte; unset: the definition's default, else 255.
  int32_t GetType() const;
  bool IsTeardown() const { return GetType() == kTaskMasterTypeTeardownTask; }
  int32_t GetOrder() const;  // INT_MAX when unset
  void SetOrder(int32_t order);
  // The Order, else the 1-based position among the parent's children.
  int32_t GetOrderOrPosition() const;
  int32_t GetColor() const;  // INT_MAX when unset
  void SetColor(int32_t color);

 private:
  bool WriteType(const CZTValue& value, int32_t position);
};

// The parent's child with the code when it is a task master, else null.
CZTBTaskMaster* FindChildTaskMasterByCode(const CZTObject* parent, InternedString code);
