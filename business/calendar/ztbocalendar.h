// Override calendars: working time that replaces, for some resources and a
// stretch of time, what the calendar entries give them.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/zttypes.h"

class CZTSynchroChangeSet;

class CZTBOCalendar : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"OCalendar";
  static constexpr int32_t kClassID = 231;
  static constexpr int32_t kDefaultColor = 15790320;

  // Stamps the current local time (no undo record).
  CZTBOCalendar();
  explicit CZTBOCalendar(const wchar_t* code);
  CZTBOCalendar(InternedString code, InternedCodeTag);
  ~CZTBOCalendar() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // ---- Resources (setters go through the undoable edits of the manager;
  // none: not recorded) ------------------------------------------------------
  int32_t GetResourceCount() const;
  CZTObject* GetResource(int32_t position) const;  // 1-based
  void CollectResources(std::vector<CZTObject*>& out) const;
  int32_t FindResourceIndex(const CZTObject* resource) const;  // 1-based, -1
  bool SetResourceAt(CZTObject* resource, int32_t position, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  bool AddResourceIfMissing(CZTObject* resource, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  bool RemoveAllResources(CZTSynchroChangeSet* changeSet = nullptr, bool record = false);

  // ---- Time points and quantities ------------------------------------------------
  int32_t GetTimePointCount() const;
  bool SetTimePoint(UTime time, int32_t position, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  void CollectTimePoints(std::vector<UTime>& out) const;       // INT_MAX for a non-time
  void CollectValidTimePoints(std::vector<UTime>& out) const;  // valid times only
  UTime GetStartTime() const;  // INT_MAX when absent
  UTime GetEndTime() const;    // INT_MAX when absent
  void SetStartTime(UTime time, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  void SetEndTime(UTime time, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  void SetLastTimePoint(UTime time, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  // Stored quantities; without any, 1 when the property has a default.
  int32_t GetResQtyCount() const;
  bool SetResQty(double quantity, int32_t position, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  // The quantity of segment i (1-based) by the default chain; DBL_MAX when none.
  double GetResQty(int32_t position) const;

  // ---- Priority and display ---------------------------------------------------------
  double GetSortOrder() const;  // 0.0 when unset
  bool HasSortOrder() const;
  bool SetSortOrder(double sortOrder, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  UTime GetTimeStamp() const;  // INT_MAX when unset
  bool SetTimeStamp(UTime time, CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  bool TouchTimeStamp(CZTSynchroChangeSet* changeSet = nullptr, bool record = false);
  int32_t GetColor() const;
  void GetDisplayTexts(std::vector<std::wstring>& out) const;
  CZTObject* GetLabel(int32_t position) const;
  void CollectLabels(std::vector<CZTObject*>& out) const;  // by identity, no duplicates
  bool IsDisabled() const;
  // Enabled, with a resource, two time points and a quantity.
  bool IsEffective() const;
};

CZTBOCalendar* ToOCalendar(CZTObject* object);
// Lower priority first: stamp (missing first, older first), then sort order
// (missing first, ascending), then object id. The last one prevails.
bool IsOCalendarBefore(const CZTBOCalendar* a, const CZTBOCalendar* b);
