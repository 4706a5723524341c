// A resource: a machine, line, worker, partner, furnace or the dummy
// resource. Most properties live in the value store; the use instructions
// that name the resource live in members, the placed ones in time order so
// that schedulers, charts and expressions find them by binary search.
//
// Orders of the time lists: start order (start, end, object id as unsigned),
// end order (end, start, object id). A search for time T uses the key
// (T, T, 0xFFFFFFFF), so it lands on the first instruction whose pair is
// greater than (T, T).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <typeinfo>
#include <vector>

#include "business/project/custominfo.h"
#include "business/calendar/ztbdailycalendar.h"
#include "business/project/ztbgroup.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/zttypes.h"

class CZTBCalendar;
class CZTBProject;
class CZTBSpec;
class CZTBUseInstruction;
class CZTExpression;
class CZTDateExpression;
class CZTExpression;
class CZTResBufferTimeV9;
class CZTResLockV9;
class CZTShiftExpression;
class CZTTimeExpressionV9;

enum TResourceType : int32_t {
  kResourceTypeMain = 0,
  kResourceTypeSub = 1,
  kResourceTypeOutsource = 2,
  kResourceTypeDummy = 3,
  kResourceTypeCustomer = 4,
  kResourceTypeInventory = 5,
  kResourceTypeDefaultSales = 6,
  kResourceTypeDefaultPurchase = 7,
  kResourceTypeDefaultInventory = 8,
  kResourceTypeSupplier = 9,
  kResourceTypeFactory = 10,
  kResourceTypeShipping = 11,
  kResourceTypeDistributionCenter = 12,
  kResourceTypeOperationGroup = 13,
  kResourceTypeAny = 15,  // look-ups only: any type
};

class CZTBResource : public CZTBGroup, public CZTObject, public CZTCustomInfoHolder {
 public:
  using UseList = std::deque<CZTBUseInstruction*>;
  using UseVector = std::vector<CZTBUseInstruction*>;
  // Answers true for an instruction to pass over.
  using UseFilter = std::function<bool(const CZTBUseInstruction*)>;

  static constexpr const wchar_t* kDefaultCode = L"Resource";

  CZTBResource();
  explicit CZTBResource(const wchar_t* code);
  CZTBResource(InternedString code, InternedCodeTag);
  ~CZTBResource() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // A child resource with the code under this resource.
  CZTObject* CreateChild(const wchar_t* code) override;
  // Daily records, start list, original and current spare times, end list
  // and use-instruction set; the production lists are rebuilt, not stored.
  void SerializeExtra(zt::CArchive& archive) override;

  // Property interface: UseInstruction (144) and the start-sorted list
  // (2887) come from the registry; every other id goes to the value store.
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // CZTBGroup.
  CZTObject* GetObject() override { return this; }
  bool IsGroup() const override;
  int32_t GetGroupMemberCount() const override;
  CZTBGroup* GetGroupMember(int32_t index) const override;
  // Adds the resources whose Group names this one (Res_Group_Rev) and,
  // below each that is a group itself, its own such resources. A resource
  // already in the set is not descended into again, so cycles end.
  void CollectGroupMembersRecursive(std::set<CZTBResource*>& out) const;

  // Group membership through Group (1252) and its inverse Res_Group_Rev
  // (1253), contents through GroupContent (812) and Res_GroupContents_Rev
  // (813). Indexes are 0-based; with alsoBackReference the other side's
  // inverse value is removed too.
  bool AddGroup(CZTBResource* group);
  bool RemoveGroupAt(int32_t index, bool alsoBackReference);
  bool RemoveGroup(CZTBResource* group, bool alsoBackReference);
  // A member already listed (or already in the caller's visited set) is
  // not added again; answers true then.
  bool AddGroupMember(CZTBResource* member, std::set<CZTObject*>* visited);
  bool RemoveGroupMemberAt(int32_t index, bool alsoBackReference);
  bool RemoveGroupMember(CZTBResource* member, bool alsoBackReference);
  void RemoveFromAllGroups(bool alsoBackReferences);
  int32_t GetGroupCount() const;
  CZTBResource* GetGroup(int32_t index) const;
  // Appends the GroupContent members; returns the vector's new size.
  int32_t GetGroupContent(std::vector<CZTBGroup*>& out) const;
  // Appends the child resources not marked invalid; returns how many.
  int32_t CollectChildResources(std::vector<CZTBResource*>& out) const;
  // The types the resource may be given (property window, automation).
  void GetAllowedResourceTypes(std::vector<int32_t>& out) const;

  // ---- Typed accessors -------------------------------------------------------
  // Each reads value 1, else the definition's default (project, then root),
  // else the fallback named.
  int32_t GetResourceType() const;
  void SetResourceType(int32_t type);
  bool IsDummyType() const { return GetResourceType() == kResourceTypeDummy; }
  bool IsNonSchedulingType() const;
  bool IsOperationGroupType() const { return GetResourceType() == kResourceTypeOperationGroup; }
  int32_t GetResQtyConstraintMethod() const;                               // 0
  bool IsAccordingToResQty() const { return GetResQtyConstraintMethod() == 2; }
  void SetResQtyConstraintMethod(int32_t method);
  int32_t GetResClass() const;                                             // 0
  int32_t GetColor() const;                                                // |value|; INT_MAX
  void SetColor(int32_t color);
  void SetDisplayOrder(double order);
  double GetProductionFactor() const;    // 1.0 when unset, DBL_MAX or below 1e-6
  double GetSetupTimeFactor() const;     // 1.0 when unset, DBL_MAX or about 0
  // INT_MAX (no limit) when unset, 0 or INT_MAX.
  UTimeSpan GetProductionSuspendTimeMax() const;
  UTimeSpan GetSetupSuspendTimeMax() const;
  UTimeSpan GetTeardownSuspendTimeMax() const;
  CZTTimeExpressionV9* GetStartEndTimeRoundUnit() const;
  CZTTimeExpressionV9* GetProductionTimeRoundUnit() const;
  CZTBResource* GetNextResource(int32_t index) const;
  bool IsNextResourceAbsolute() const;
  bool IsAssignQtyFlagOne() const;
  // Without a stored value: true only when asked and the current user may
  // not edit the resource.
  bool IsDisabled(bool considerEditRights) const;

  // ---- Eligibility (ztbresource_eligibility.cpp) -------------------------------
  // Whether the resource may serve the operation: its valid conditions (when
  // asked) and its spec restrictions.
  bool IsEligibleFor(CZTObject* operation, bool useCachedSpecs, bool checkValidCondition) const;
  // False as soon as one valid-condition expression evaluates to false for
  // the operation; evaluation errors pass.
  bool CheckValidCondition(CZTObject* operation) const;
  // Whether the operation's named and numeric specs (1-4 and the project's
  // extended indexes) fall within what the resource accepts.
  bool CheckSpecs(CZTObject* operation, bool useCachedSpecs) const;
  // Whether two works may share a furnace batch, setup or teardown here.
  bool CanShareFurnaceBatch(CZTObject* work, CZTObject* other) const;
  bool CanShareFurnaceSetup(CZTObject* work, CZTObject* other) const;
  bool CanShareFurnaceTeardown(CZTObject* work, CZTObject* other) const;
  bool GetResultsEntryFlag() const;
  CZTResLockV9* GetResLockV9() const;
  CZTResLockV9* GetResLockBefore() const;
  CZTResBufferTimeV9* GetResBufferTimeBefore() const;
  CZTResBufferTimeV9* GetResBufferTimeAfter() const;
  CZTShiftExpression* GetAllowedStartTimeProdTask() const;
  CZTDateExpression* GetAllowedStartDayProdTask() const;
  double GetOperationQtyMax() const;                                       // DBL_MAX
  double GetMinResQty() const;                                             // DBL_MAX
  double GetDefaultResQty() const;                                         // 1.0
  bool HasDefaultResQty() const;
  double GetLoadRatioGraphMax() const;                                     // DBL_MAX
  double GetLoadAmountGraphMax() const;                                    // DBL_MAX
  int32_t GetKeepLastAssigmentOrderOnEventObject() const;                  // 0
  // Task01CapacityExpr + n (n = 0 .. 19).
  CZTExpression* GetTaskCapacityExpr(int32_t n) const;
  // Specs, numeric specs and skills 1 to 4 have fixed ids; from 5 on the
  // project's property named after the number.
  double GetNumSpecMin(int32_t n) const;
  double GetNumSpecMax(int32_t n) const;
  CZTBSpec* GetSpec(int32_t n, int32_t index) const;
  int32_t GetSpecCount(int32_t n) const;
  double GetSkill(int32_t n) const;
  // Sum of the set skills over the project's extended skill indexes and
  // 1 to 4; DBL_MAX when none is set.
  double GetSkillTotal() const;
  // The expression values of the property, else the definition default's.
  void GetExpressionList(uint32_t propertyID, std::vector<CZTExpression*>& out) const;
  bool HasValueOrDefault(uint32_t propertyID) const;
  void GetIntValues(uint32_t propertyID, std::vector<int32_t>& out) const;

  // ---- Daily calendars (business/dailycalendarbuild.cpp) -----------------------
  // One record per consecutive day, ascending; each names the calendar
  // entry that governs the day, or none.
  const CZTBDailyCalendarRun& GetDailyCalendars() const { return m_dailyCalendars; }
  // Drops every record, then ExtendDailyCalendar.
  void ResetDailyCalendar(UTime start, UTime end);
  // Adds records without entry for the missing days from start's day on,
  // keeping existing ones, until a record's day reaches end.
  void ExtendDailyCalendar(UTime start, UTime end);
  // Gives each listed day inside the records to the entry when the day has
  // none or the entry's sort order is strictly greater (unset counts as -1);
  // each record taken joins the entry's daily list.
  void ApplyCalendarDays(CZTBCalendar* entry, const std::vector<UTime>& days);

  // ---- Spare times (business/ztbresource_sparetimes.cpp) -----------------------
  // The capacity from the calendars (original), the capacity less every
  // registered use instruction, and less the production tasks' only.
  SpareTimeList& GetOriginalSpareTimeList() { return m_originalSpareTimes; }
  const SpareTimeList& GetOriginalSpareTimeList() const { return m_originalSpareTimes; }
  SpareTimeList& GetSpareTimeList() { return m_spareTimes; }
  const SpareTimeList& GetSpareTimeList() const { return m_spareTimes; }
  SpareTimeList& GetProductionSpareTimeList() { return m_productionSpareTimes; }
  const SpareTimeList& GetProductionSpareTimeList() const { return m_productionSpareTimes; }
  bool GetAllowTaskOverlap() const;
  // The record of the day holding t (days counted from the project's day
  // start); null outside the records or without a project.
  CZTBDailyCalendar* FindDailyCalendarRecord(UTime t) const;
  // Appends copies of the records of [from, to]; built for the occasion
  // when the resource's records do not cover the period.
  void CollectCalendarEntries(UTime from, UTime to, std::vector<CZTBDailyCalendar>& out);
  // Has the calendar table rebuild this resource's records.
  void RefreshDailyCalendars();
  // Appends the shifts on at t (yesterday's reaching past midnight first),
  // each group ordered by its earliest pattern start; shifts that start or
  // end exactly at t only when asked for.
  void GetShiftsAt(UTime t, bool includeStartingAt, bool includeEndingAt,
                   std::vector<CZTObject*>& out) const;
  // The override calendars of the resource (with its groups' and its
  // parent's when asked), by address without duplicates.
  void CollectOverrideCalendars(std::vector<CZTObject*>& out, bool includeGroups,
                                bool includeParent) const;
  // Rebuilds the three lists over the period; the dummy resource gets only
  // guards around the scheduling period.
  void BuildSpareTimes(UTime from, UTime to);
  void BuildDummySpareTimes();
  void RebuildSpareTimes();
  // Res_MaxResQty / Res_MinResQty from the original list.
  void UpdateResQtyRange();
  void CompactSpareTimes();

  // ---- Registry ----------------------------------------------------------------
  // Registers a placed instruction in the time lists and points it at this
  // resource; true when its resource changed to this one.
  bool AddUseInstruction(CZTBUseInstruction* instruction);
  // Takes a registered instruction out of the time lists; false when it was
  // not registered or has no valid start time.
  bool RemoveUseInstruction(CZTBUseInstruction* instruction);
  // Takes the instruction out of the set and the time lists.
  bool DetachUseInstruction(CZTBUseInstruction* instruction);
  void FlushPendingUseInstructions();
  // Appended by CZTBUseInstruction::SetResource.
  void AppendPendingUseInstruction(CZTBUseInstruction* instruction);
  // After loading: the set and the lists from the pending instructions.
  void RebuildUseInstructionLists();
  void RebuildSecondaryTimeLists();

  // The use-instruction set (pending ones merged first), by address.
  const UseList& GetUseInstructionSet();
  const UseList& GetStartList() const { return m_startList; }
  const UseList& GetEndList() const { return m_endList; }
  const UseList& GetProductionStartList() const { return m_productionStartList; }
  const UseList& GetProductionEndList() const { return m_productionEndList; }

  // ---- Queries (no lock; out is emptied first unless said otherwise) ----------
  // Start in the period, start order; from == to: those starting at from
  // with a positive length. Reversed period: out untouched.
  void GetUseInstructionsInTimeRange(UTime from, UTime to, UseVector& out) const;
  // As above, with the ones running at from first when asked.
  void GetUseInstructionListOverlappingPeriod(UTime from, UTime to, UseVector& out,
                                              bool includeRunning) const;
  // Start in the period, the period extended back to the start of the first
  // instruction (in end order) that ends after it.
  void GetUseInstructionListByStartTime(UTime from, UTime to, UseVector& out) const;
  // End in (from, to], end order; from == to: those starting at from.
  void GetUseInstructionListByEndTime(UTime from, UTime to, UseVector& out) const;
  // End after from and start before to, end order.
  void GetUseInstructionsOverlapping(UTime from, UTime to, UseVector& out) const;
  // The same for a caller walking ascending periods of one row; the caller
  // calls ResetSweep before the walk. The result is SweepResult().
  static void ResetSweep();
  static const UseVector& SweepResult();
  void SweepUseInstructionsOverlapping(UTime from, UTime to) const;
  bool HasUseInstructionEndingBy(UTime from, UTime to, UTime limit) const;
  int32_t FindStartIndex(UTime t, int32_t& index) const;
  int32_t FindProductionStartIndex(UTime t, int32_t& index) const;
  CZTBUseInstruction* FindLastStartingAtOrBefore(UTime t, bool useFilter,
                                                 const UseFilter& filter) const;
  CZTBUseInstruction* FindFirstEndingAfter(UTime t, bool useFilter, const UseFilter& filter) const;
  static int32_t FindEndIndex(const UseList& endOrdered, UTime t, int32_t& index);

  // Position P(T) of the search key in a start- or end-ordered list.
  static size_t StartPosition(const UseList& list, UTime t);
  static size_t EndPosition(const UseList& list, UTime t);
  static bool StartLess(const CZTBUseInstruction* a, const CZTBUseInstruction* b);
  static bool EndLess(const CZTBUseInstruction* a, const CZTBUseInstruction* b);

 private:
  // Res_OriginalSpareTimeList (149) and Res_SpareTimeList (150): read as a
  // borrowed view, written as a copy.
  static bool IsSpareTimeListProperty(uint32_t propertyID);
  bool GetSpareTimeListValue(uint32_t propertyID, CZTValue& value, int32_t position) const;
  bool PutSpareTimeListValue(uint32_t propertyID, const CZTValue& value, int32_t position);
  // DailyCalendar (457): records read as borrowed views, appended only
  // while a file is read.
  bool GetDailyCalendarValue(CZTValue& value, int32_t position) const;
  bool PutDailyCalendarValue(const CZTValue& value);
  bool RemoveDailyCalendarAt(int32_t position);
  bool RemoveUseInstructionLocked(CZTBUseInstruction* instruction);
  static bool EraseFrom(UseList& list, CZTBUseInstruction* instruction, bool endOrder);

  CZTBDailyCalendarRun m_dailyCalendars;
  UseVector m_pending;
  UseList m_startList;
  UseList m_endList;
  UseList m_useInstructionSet;
  UseList m_productionStartList;
  UseList m_productionEndList;
  SpareTimeList m_originalSpareTimes{this};
  SpareTimeList m_spareTimes{this};
  SpareTimeList m_productionSpareTimes{this};
};

// The object as a resource (class 14 or derived), or null.
CZTBResource* ToResource(CZTObject* object);

// The project's resource root (the container of table 108), or null.
CZTObject* GetResourceRoot(CZTBProject* project);
// The resource with the code under the resource root. Type 15 (any)
// searches the root's children (its child index when it has one); any
// other type takes the first resource with the code whose type matches,
// customer (4) and default sales (6) alike, default purchase (7) and
// shipping (11) alike, and needs the root's child index.
CZTBResource* FindResourceByCode(CZTBProject* project, InternedString code, int32_t type);
// Appends the resources with the code from the root's child index.
void CollectResourcesByCode(CZTBProject* project, InternedString code,
                            std::vector<CZTBResource*>& out);

// One furnace condition for two works on the resource: without a reference
// to OTHER both works must give the same value; with one, the condition's
// truth for the pair. A failed evaluation never allows sharing.
bool EvaluateFurnaceCondition(CZTExpression* expression, CZTObject* resource, CZTObject* work, CZTObject* other);
