// The project: the one object under the root that holds every business object
// of a document. What the object core needs of it (id table, definition
// indexes, messages, the settings the core reads) is its base,
// CZTProjectBase; this class adds the business side.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>
#include <vector>

#include "business/project/custominfo.h"
#include "business/project/ztuser.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"
#include "core/objmodel/root/ztusynchro.h"

class CZTBProject;
class CZTBHoliday;
class CZTBResource;
class CZTBWork;
class CZTExpression;
class CZTObject;
class CZTPropertyDef;
class CZTRootObject;
class CZTSynchroChangeSet;
class CZTUser;
class IZTBTemporalMasterSources;

// Process-wide names of the spec object properties ("Order_Spec%u" ...),
// kept for 0..999 and formatted on the fly beyond.
InternedString GetOrderSpecName(int32_t n);
InternedString GetItemSpecName(int32_t n);
InternedString GetResSpecName(int32_t n);
InternedString GetWorkChangeName(int32_t n);
// The spec family (0 none, 1-15) of a user-numbered definition and its number.
int32_t ClassifyNumberedSpecProperty(const CZTBProject* project, const CZTPropertyDef* definition,
                                     int32_t& number);

// Schedule-summary records: the item and resource they summarise, and the
// day values 1..31 (another day writes nothing and reads DBL_MAX).
CZTObject* GetScheduleSummaryItem(const CZTObject* record);
CZTObject* GetScheduleSummaryResource(const CZTObject* record);
// A value within 1e-6 of zero removes the day.
void SetScheduleSummaryDay(CZTObject* record, int32_t day, double value);
double GetScheduleSummaryDay(const CZTObject* record, int32_t day);
// The sum of the set days into the property; a sum about zero removes it.
void UpdateScheduleSummaryTotal(CZTObject* record, uint32_t totalPropertyID);

struct TemporalMasterManagerDeleter {
  void operator()(IZTBTemporalMasterSources* manager) const;
};

class CZTBProject : public CZTProjectBase, public CZTCustomInfoHolder, public CZTUSynchro_MultiConvention {
 public:
  // The project's reaction to the broadcast of object changes
  // (ztbproject_synchro.cpp).
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTBProject* project) : CZTGSynchro_Object(project) {}
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override;
  };

  CZTBProject();
  explicit CZTBProject(const wchar_t* code);
  CZTBProject(InternedString code, InternedCodeTag);
  ~CZTBProject() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // The business project behind the core's project pointer (the root and the
  // core hand out CZTProjectBase*); every project is made as a CZTBProject.
  static CZTBProject* From(CZTProjectBase* project) { return static_cast<CZTBProject*>(project); }
  static const CZTBProject* From(const CZTProjectBase* project) {
    return static_cast<const CZTBProject*>(project);
  }

  // --- Change broadcast (ztbproject_synchro.cpp) ---
  CSynchro_Object* GetSynchroObject() const { return synchroObject_.get(); }

  // --- Users and the data-server login (ztbproject_users.cpp) ---
  // The container of users (TableID 158); made when asked and missing.
  CZTObject* GetUserRoot(bool create);
  CZTUser* FindOrCreateUser(InternedString code, bool create) override;
  CZTUser* GetLoginUser() override;
  // The first user at the site (compared exactly) who has the project
  // checked out, the login user left out when asked (ztuser_queries.cpp).
  CZTUser* FindCheckedOutUserAtSite(const wchar_t* site, bool excludeLoginUser);
  // True without a login user, else when the login user is an administrator.
  bool CurrentUserHasUserType();
  // Holders this build cannot reach are logged and answered null.
  CZTObject* GetClassContainer(int32_t classID, bool directOnly) override;

  // --- Resources (ztbproject_resources.cpp) ---
  // The resource with the code under the resource root; type 15 means any.
  CZTBResource* FindResourceByCode(InternedString code, int32_t type);
  // Appends the resources with the code from the resource root's index.
  void CollectResourcesByCode(InternedString code, std::vector<CZTBResource*>& out);
  // Appends the resource root's resources (groups only when asked; without
  // allTypes only main, sub, outsource and operation-group resources) and
  // returns the list's count.
  int32_t GetResources(std::vector<CZTObject*>& out, bool withGroups, bool allTypes);

  // --- Resources with combination-dependent times (ztbproject_changesets.cpp) ---
  // Built on the first question after a change-table edit; safe to ask
  // from worker threads.
  void CollectResourcesWithSetupChanges();
  void CollectResourcesWithTeardownChanges();
  // What the change-table edits call so the next question rebuilds.
  void InvalidateResourcesWithSetupChanges();
  void InvalidateResourcesWithTeardownChanges();
  bool ResourceMayHaveSetup(const CZTBResource* resource);
  bool ResourceMayHaveTeardown(const CZTBResource* resource);
  // Some resource has combination setup (teardown) times, or for setups a
  // zero-setup switch is on.
  bool HasCombinationSetup();
  bool HasCombinationTeardown();

  // --- Numbered spec properties (ztbproject_specproperties.cpp) ---
  // The id of the definition named for spec n (the built-in ids for 1 to
  // 4); kNoPropertyID when there is none.
  uint32_t GetOrderSpecCodePropertyID(int32_t n) const;
  uint32_t GetOrderSpecPropertyID(int32_t n) const;
  uint32_t GetOrderSpecRevPropertyID(int32_t n) const;
  uint32_t GetItemSpecCodePropertyID(int32_t n) const;
  uint32_t GetItemSpecPropertyID(int32_t n) const;
  uint32_t GetItemSpecRevPropertyID(int32_t n) const;
  uint32_t GetResSpecCodePropertyID(int32_t n) const;
  uint32_t GetResSpecPropertyID(int32_t n) const;
  uint32_t GetResSpecRevPropertyID(int32_t n) const;
  uint32_t GetOrderNumSpecPropertyID(int32_t n) const;
  uint32_t GetItemNumSpecPropertyID(int32_t n) const;
  uint32_t GetResNumSpecMinPropertyID(int32_t n) const;
  uint32_t GetResNumSpecMaxPropertyID(int32_t n) const;
  uint32_t GetWorkChangePropertyID(int32_t n) const;
  uint32_t GetWorkChangeRevPropertyID(int32_t n) const;
  uint32_t GetWorkTeardownPropertyID(int32_t n) const;
  // The numbers 5..999 listed in Project_ExtendedSpecIndexes,
  // Project_ExtendedNumSpecIndexes and Project_ExtendedSpecSetupIndexes,
  // ascending and distinct.
  std::vector<int32_t> GetExtendedSpecIndexes() const;
  std::vector<int32_t> GetExtendedNumSpecIndexes() const;
  std::vector<int32_t> GetExtendedSpecSetupIndexes() const;
  // Appends the numbers of spec definitions no longer listed, ascending.
  void CollectRetiredSpecNumbers(std::vector<int32_t>* out) const;
  // A new numeric-spec definition for n; null when one of the name exists
  // or the owner class is missing.
  CZTPropertyDef* CreateOrderNumSpecDefinition(int32_t n);
  CZTPropertyDef* CreateItemNumSpecDefinition(int32_t n);
  CZTPropertyDef* CreateResNumSpecMinDefinition(int32_t n);
  CZTPropertyDef* CreateResNumSpecMaxDefinition(int32_t n);
  // Makes the numeric-spec definitions of every listed number and marks
  // those of unlisted numbers invalid (valid again when listed again).
  void SyncExtendedNumSpecDefinitions();
  // The skill numbers 5..999 listed in Project_ExtendedSkillIndexes,
  // ascending and distinct; answers their count.
  int32_t GetExtendedSkillIndexes(std::vector<int>& out) const;
  // The id of "Res_ExtendedSkill<n>"; 0xFFFF when the project has none.
  uint32_t GetExtendedSkillPropertyID(int32_t n) const;
  // A new resource skill definition for n; null when one exists or it
  // cannot be made.
  CZTPropertyDef* CreateExtendedSkillProperty(int32_t n);
  // Makes the definitions of listed skills, shows them and hides the rest.
  void UpdateExtendedSkillProperties();
  // The summary message of new spec numbers ("5 6 "); nothing when nothing
  // was made.
  void ReportNewSpecIndexes(const std::set<int32_t>& numbers,
                            const std::vector<CZTObject*>& newObjects, int32_t messageID);

  // --- A new project (ztbproject_newdefaults.cpp) ---
  // The message root (table 135), made when missing.
  CZTObject* EnsureMessageRoot();
  // The event root (table 150): an existing one is adopted, with recreate
  // replaced by a new one.
  CZTObject* EnsureEventRoot(bool recreate);
  // Task names, code expressions, serial numbers, fixed levels, time
  // settings and the day start of a project made from nothing.
  void InitializeNewProjectDefaults();

  // --- Calendar settings (ztbproject_calendarsettings.cpp) ---
  double GetCalendarDefaultSortOrderAllDays() const;
  double GetCalendarDefaultSortOrderDayOfWeek() const;
  double GetCalendarDefaultSortOrderDates() const;
  double GetCalendarDefaultSortOrderDate() const;
  double GetCalendarDefaultSortOrderAllResources() const;
  double GetCalendarDefaultSortOrderResourceGroup() const;
  double GetCalendarDefaultSortOrderResource() const;
  // The project's value, its own definition's default, else 1.
  int32_t GetAssignmentMessageLevel() const;
  void ResetAutoCalcTheoreticalInventory();
  void SetSolverInitialized(int32_t value) { m_solverInitialized = value; }

  // --- Custom view profile (customviewprofile.cpp) ---
  // Brings the open workspace's HTML-view styles into line with the
  // installation's profile file; a missing or broken file changes nothing.
  void LoadCustomViewProfile();
  void ApplyCustomViewProfile(const std::filesystem::path& path);

  // --- Dummy and default resources (ztbproject_defaultresources.cpp) ---
  // The dummy resource; made on first demand with create. Worker threads of
  // a multi-threaded run may ask at the same time: exactly one is made.
  CZTBResource* GetDummyResource(bool create);
  // The default sales and inventory resources are always ensured; the
  // purchase one only with create. An existing resource of the type is
  // adopted; each gets its back link to the project.
  CZTBResource* GetDefaultSalesResource();
  CZTBResource* GetDefaultPurchaseResource(bool create);
  CZTBResource* GetDefaultInventoryResource();
  // Links the first resource of the dummy type as the dummy resource unless
  // one is linked already; the linked one, or null.
  CZTBResource* LinkDummyResource();

  // --- Orders and operations (ztbproject_operations.cpp); looked up each call ---
  // Empties out and fills it with the orders of the order container (table
  // 119); returns their number, 0 without the container.
  int32_t CollectOrders(std::vector<CZTObject*>& out);
  // Appends every order's operations (split-operation roots when asked),
  // then, when asked, the operation groups of table 156. Not cleared first.
  void GetOperationList(std::vector<CZTBWork*>& out, bool withSplitRoots, bool withOperationGroups);

  // --- Command trees (ztbproject_commands.cpp); looked up on every call ---
  // The command root: the first child of class 76; null without one.
  CZTObject* GetCommandRoot();
  // The event tree "ZTPCommand_Event" under the command root, or null; the
  // object is a CZTPCommand_Event.
  CZTObject* GetEventCommand() override;

  // --- Command messages (commandmessages.cpp) ---
  // A command's (14626, or the given id for a reference executor or while
  // flat) or a loop pass's (14676) group opens; nothing without a command or
  // when a partial run leaves the command out.
  void BeginCommandMessages(CZTObject* command, int32_t id, const std::wstring& text);
  // Closes the group with the command's display text; seconds < 0: no time.
  void EndCommandMessages(CZTObject* command, double seconds);

  // --- Per-object property caches (propertycache.cpp) ---
  // Ids of the objects that own a cache; ids, not pointers, so dropping the
  // caches never touches an object deleted meanwhile.
  std::deque<int32_t>& GetCustomInfoObjectIDs() { return customInfoObjectIDs_; }
  zt::CCriticalSection& GetCustomInfoListLock() { return customInfoListLock_; }

  // --- Property access of the member-held settings (ztbproject_properties.cpp) ---
  // 36 settings live in members; every other id goes to the value store.
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                 int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                     int32_t position) override;
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) override;
  bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) override;
  // Whether the id is one of the settings kept in members.
  static bool IsMemberHeldProperty(uint32_t propertyID);
  bool GetCalcLLC() const { return m_calcLLC; }
  // Set when masters changed, so the next run recomputes low-level codes.
  void SetCalcLLC(bool on) { m_calcLLC = on; }
  int32_t GetMasterType() const { return m_masterType; }
  // Project_MultiSite (2919) is 1 or 2.
  bool IsMultiSite() const { return m_multiSite == 1 || m_multiSite == 2; }
  int32_t GetMultiSite() const { return m_multiSite; }
  // The completion of masters for assignment runs; made with the project
  // (null while no assignment engine is installed).
  IZTBTemporalMasterSources* GetTemporalIntegratedMasterManager() const {
    return temporalIntegratedMasterManager_.get();
  }
  InternedString GetDefPurchaseTaskName() const { return m_defPurchaseTaskName; }

  // --- Typed settings accessors (ztbproject_settings.cpp) ---
  InternedString GetOperationCodeSeparatorV9() const;
  int32_t GetManufacturingOrderSerialNumber() const;
  int32_t GetPurchaseOrderSerialNumber() const;
  int32_t GetQtyFixedLevelComplete() const;
  int32_t GetQtyFixedLevelStarted() const;
  int32_t GetTimeFixedLevelNormal() const;
  int32_t GetTimeFixedLevelForwardFirstOperation() const;
  int32_t GetTimeFixedLevelBackwardFinalOperation() const;
  double GetProductionFactor() const;
  bool GetUseSimpleVersion() const;
  bool GetAutoDecision() const;
  bool GetUseResourceLock() const;
  bool GetUseOverlapMax() const;
  bool GetUseGroupAssign() const;
  bool GetFullFixExternalPegAutomatically() const;
  int32_t GetSetupTimeCalculation() const;
  int32_t GetTeardownTimeCalculation() const;
  bool GetZeroSetupTimeBetweenSameItems() const;
  bool GetZeroSetupTimeBetweenSameSplitOperations() const;
  bool GetOutputAllFiles() const;
  CZTExpression* GetAutoGeneratedOneToOneOrderCodeExpr() const;
  CZTExpression* GetAutoGeneratedItemCodeExpr() const;
  CZTExpression* GetTheoreticalInventoryCodeExpr() const;
  CZTExpression* GetOrderCodeExprGeneratedByUnofficialOrder() const;
  // INT_MAX for the statuses 0 and 1, 0 for an unknown status.
  int32_t GetTimeFixedLevelOfStatus(int32_t workStatus) const;
  int32_t GetEvaluateOperIncludingOutOfSchedulingPeriod() const;
  static int32_t GetRemoveNewlinesWhenSaving(const CZTBProject* project);
  static bool SetRemoveNewlinesWhenSaving(CZTBProject* project, int32_t value);
  int32_t GetOrderPropertyNamesACount() const;
  InternedString GetOrderPropertyNameA(int32_t index) const;
  int32_t GetOrderPropertyNamesBCount() const;
  InternedString GetOrderPropertyNameB(int32_t index) const;
  int32_t GetOrderPropertyNamesCCount() const;
  InternedString GetOrderPropertyNameC(int32_t index) const;

  // --- Time settings (ztbproject_timesettings.cpp) ---
  // Evaluates the nine time-setting expressions into the members below;
  // a setting that is missing or does not evaluate gets its default.
  // Nothing changes while the application is in state 3.
  void EvaluateTimeSettings();
  // The project's expression for the property, else its definition's
  // default expression (project definition first, then the root's); null
  // when there is none.
  CZTExpression* GetExpressionSetting(uint32_t propertyID) const;
  // True with the time when the expression evaluates (ME = the project) to
  // a valid time; false leaves out unchanged.
  bool EvaluateTimeExpression(CZTExpression* expression, UTime& out);
  void ReportTimeSettingError(int32_t messageID, CZTExpression* expression);
  // Local midnight of the current day as a wall-clock UTime.
  static UTime GetStartOfToday();

  // --- Calendar settings and demarcation times (ztbproject_timesettings.cpp) ---
  // False only when Project_CalendarEditMethod holds an enumerator other
  // than 0.
  bool UsesNewerCalendarEditMethod() const;
  static bool UsesNewerCalendarEditMethod(const CZTBProject* project);
  // Project_NextCalendarSerialNum follows the largest calendar sort order.
  void UpdateNextCalendarSerialNum();
  // --- Upkeep (ztbproject_upkeep.cpp) ---
  // Project_NextCalendarSerialNum through the default chain; 0 when none.
  double GetNextCalendarSerialNum() const;
  void SetNextCalendarSerialNum(double serial);
  // Adds Project_CalendarSerialNumIncrement (0.00001 without one), stores
  // and returns the new number.
  double AdvanceCalendarSerialNum();
  // The quantity fixed levels of every manufacturing order and its works.
  void UpdateManufacturingOrderFixedLevels();
  // Without a resource the frozen-period end; else the resource's
  // Res_DecisionTermEnd (or its definition default) evaluated against the
  // project; INT_MAX when neither gives a valid time.
  UTime GetDecisionTermEnd(CZTObject* resource);
  // --- Maintenance (ztbproject_upkeep.cpp) ---
  // Date -> country -> holiday of the enabled, plainly dated holidays; the
  // first holiday in child order wins a (date, country) pair.
  using HolidayIndex = std::map<UTime, std::map<int32_t, CZTBHoliday*>>;
  void RebuildHolidayIndex();
  const HolidayIndex& GetHolidayIndex() const { return m_holidayIndex; }
  // Project_SaveV9MaterialTable with the definition default; false unset.
  bool GetSaveV9MaterialTable() const;
  // The sorted, distinct day start and other demarcation times.
  void BuildDemarcationTimes();
  // Index of the interval holding the time of day; -1 without demarcation
  // times. Times before the first one belong to the last interval.
  int32_t FindDemarcationInterval(TimeOfDay time) const;
  const std::vector<TimeOfDay>& GetDemarcationTimes() const { return m_demarcationTimes; }

  // --- After a project file was read (ztbproject_timesettings.cpp) ---
  // Evaluates the time settings and, with switch 0, rebuilds the calendars'
  // shift links, the resources' use-instruction lists, daily calendars and
  // spare times. Steps that cannot run yet are logged.
  void PrepareAfterOpen(int32_t workingTimesSwitch) override;
  bool IsV9MasterFormat() const;
  bool IsNonV9MasterFormat() const;
  bool IsCreatedVersionAtLeast(int32_t version) const;
  bool IsFileVersionAtMost(int32_t major, int32_t minor, int32_t revision) const;
  bool IsFileVersionBefore(int32_t major, int32_t minor, int32_t revision, int32_t build) const;
  // The further spec numbers the project lists (968, 969, 970): valid ones
  // (5..999) only, ascending, each once; the vector is emptied first.
  int32_t GetExtendedSpecIndexes(std::vector<int32_t>& out) const;
  int32_t GetExtendedNumSpecIndexes(std::vector<int32_t>& out) const;
  int32_t GetExtendedSpecSetupIndexes(std::vector<int32_t>& out) const;
  // Appends 1..4 and the extended spec numbers; the vector's new size.
  int32_t GetAllSpecIndexes(std::vector<int32_t>& out) const;
  // Adds the property definitions that version-9 data was written with and
  // the project lacks, under the class definitions that carry the data.
  void RegisterV9PropertyDefs();
  void SetManufacturingOrderSerialNumber(int32_t n);
  void SetPurchaseOrderSerialNumber(int32_t n);
  void ResetUnofficialManufacturingOrderSerialNumber();
  void SetEventOrderSerialNumber(int32_t n);
  bool SetMaxLowLevelCode(int32_t n);
  void SetZeroSetupTimeBetweenSameSplitOperations(bool on);
  void ResetTimeFixedLevelComplete();
  void ResetTimeFixedLevelStarted();
  void ResetTimeFixedLevelDecided();
  void ResetTimeFixedLevelInstructed();
  void ResetTimeFixedLevelScheduled();
  void ResetTimeFixedLevelForwardFirstOperation();
  void ResetTimeFixedLevelBackwardFinalOperation();
  void ResetQtyFixedLevelComplete();
  void ResetQtyFixedLevelStarted();
  void ResetQtyFixedLevelDecided();
  void ResetQtyFixedLevelInstructed();
  void ResetQtyFixedLevelScheduled();
  void ResetQtyFixedLevelFirstOperation();
  void ResetQtyFixedLevelOrder();
  static void GetSetupTimeCalculationChoices(std::vector<int32_t>& out);
  void CacheAssignmentDirectionNames();
  // Display name of an assignment direction (0, 1, 2, 4, 5); empty otherwise.
  InternedString GetAssignmentDirectionName(int32_t direction) const;
  // Default code expressions; they need the expression compiler.
  bool EnsureAutoGeneratedOneToOneOrderCodeExpr();
  bool EnsureAutoGeneratedItemCodeExpr();
  bool EnsureTheoreticalInventoryCodeExpr();
  bool EnsureOrderCodeExprGeneratedByUnofficialOrder();
  bool EnsureEtoItemCodeExpr();
  bool EnsureEtoOrderCodeExpr();
  bool EnsureEtoResCodeExpr();

 private:
  void InitializeMembers();
  void BuildWorkingTimesAfterOpen();
  // Makes the observer node and links it below the current root's node
  // for object changes; the destructor takes the link away.
  void CreateSynchroObject();
  void UnlinkSynchroObject();

  // Object ids of the resources named by change entries; the resource
  // root's id alone means every resource.
  struct ResourceChangeSet {
    std::set<int32_t> ids;
    std::atomic<bool> valid{false};
  };
  uint32_t SpecPropertyIDByName(InternedString name) const;
  CZTPropertyDef* CreateNumSpecDefinition(InternedString name, int32_t ownerClass,
                                          uint32_t displayTextID, uint32_t descriptionTextID,
                                          int32_t n);
  void BuildResourceChangeSet(ResourceChangeSet& set, const int32_t (&tableIDs)[2]);
  bool SetMayHold(const ResourceChangeSet& set, const CZTObject* resource) const;
  ResourceChangeSet resourcesWithSetupChanges_;
  ResourceChangeSet resourcesWithTeardownChanges_;
  zt::CCriticalSection resourceChangeSetLock_;

  std::unique_ptr<CSynchro_Object> synchroObject_;
  CZTRootObject* synchroRoot_ = nullptr;  // the root whose node links this project
  std::unique_ptr<IZTBTemporalMasterSources, TemporalMasterManagerDeleter>
      temporalIntegratedMasterManager_;

  std::deque<int32_t> customInfoObjectIDs_;
  zt::CCriticalSection customInfoListLock_;

  // Settings read through the property interface (ztbproject_properties.cpp);
  // -1 marks an unset switch.
  bool StoreMember(uint32_t propertyID, const CZTValue& value, int32_t position, bool resolve);
  bool ResetMember(uint32_t propertyID);
  // The default chain of a setting: own value, project definition, root
  // definition; false when none gives a value.
  bool GetSettingValue(uint32_t propertyID, CZTValue& value) const;
  int32_t GetInt4Setting(uint32_t propertyID, int32_t constant) const;
  double GetFloat8Setting(uint32_t propertyID, double constant) const;
  void RemoveAllSettingValues(uint32_t propertyID);
  void AppendExpressionSetting(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                               int32_t otherClass);
  void SetExpressionSetting(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                            int32_t otherClass);
  bool GetBoolSetting(uint32_t propertyID, bool constant) const;
  CZTExpression* GetCodeExpressionSetting(uint32_t propertyID) const;
  InternedString GetOrderPropertyName(uint32_t propertyID, int32_t index) const;
  void WriteSetting(uint32_t propertyID, const CZTValue& value);
  bool EnsureCodeExpression(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                            int32_t otherClass);

  std::vector<TimeOfDay> m_demarcationTimes;
  HolidayIndex m_holidayIndex;
  InternedString m_defSetupTaskName = CZTStringPool::Empty();
  InternedString m_defProductionTaskName = CZTStringPool::Empty();
  InternedString m_defTeardownTaskName = CZTStringPool::Empty();
  InternedString m_defResLockTaskName = CZTStringPool::Empty();
  InternedString m_defBeforeResLockTaskName = CZTStringPool::Empty();
  InternedString m_defPurchaseTaskName = CZTStringPool::Empty();
  InternedString m_assignmentDirectionNames[5] = {
      CZTStringPool::Empty(), CZTStringPool::Empty(), CZTStringPool::Empty(),
      CZTStringPool::Empty(), CZTStringPool::Empty()};
  // Resources (class 14); anything else is stored as null.
  CZTObject* m_defaultSalesRes = nullptr;
  CZTObject* m_defaultPurchaseRes = nullptr;
  CZTObject* m_defaultInventoryRes = nullptr;
  // Read without the lock by worker threads (check, lock, check again).
  std::atomic<CZTObject*> m_dummyRes{nullptr};
  zt::CCriticalSection m_dummyResourceLock;
  int32_t m_objectExclusiveControl = 0;
  bool m_calcLLC = true;
  int32_t m_multiSite = 0;
  uint8_t m_includeNextLotV9InLeftAndRightOrders = 0;
  int32_t m_callEIILotSizingIfPeggingConditionExprExist = -1;
  int32_t m_combiSetupTimeWithOperOutsideWorkingTimeBuildingPeriod = -1;
  int32_t m_resultRecursiveFlagHandling = -1;
  int32_t m_searchInsertPositionStrictly = 1;
  int32_t m_solverInitialized = 0;
  int32_t m_masterType = 0;
  int32_t m_bomLoop = -1;
  int32_t m_evaluateOperIncludingOutOfSchedulingPeriod = -1;
  int32_t m_overlapMaxRange = -1;
  int32_t m_removeNewlinesWhenSaving = -1;
  int32_t m_displaySolverLeveling1Settings = -1;
  int32_t m_displaySolverFurnace2Settings = -1;
  int32_t m_displaySolverFurnace3Settings = -1;
  int32_t m_displaySolverFurnace4Settings = -1;
  int32_t m_displaySolverSetupAndLET2Settings = -1;
  int32_t m_displaySolverCalendarOptimize1Settings = -1;
  int32_t m_displaySolverMaintenance1Settings = -1;
};
