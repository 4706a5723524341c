// The project: the one object under the root that holds every business object
// of a document. So far it carries what the root needs of it: its own
// object-id table and id counter, and the project-level definition indexes.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "business/project/custominfo.h"
#include "core/expr/handle/literaltable.h"
#include "core/objmodel/objects/expressionresultcache.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"
#include "core/objmodel/root/ztusynchro.h"

class CZTBResource;
class CZTBWork;
class CZTClassDef;
class CZTExpression;
class CZTMessageManager;
class CZTPropertyDef;
class CZTRootObject;
class CZTSynchroChangeSet;
class CZTUser;
class IZTBTemporalMasterSources;

// Destroys the message collector where its type is complete.
struct MessageManagerDeleter {
  void operator()(CZTMessageManager* manager) const;
};
struct TemporalMasterManagerDeleter {
  void operator()(IZTBTemporalMasterSources* manager) const;
};

class CZTBProject : public CZTObject, public CZTCustomInfoHolder, public CZTUSynchro_MultiConvention {
 public:
  static constexpr uint32_t kFirstObjectID = 1000000;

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

  // --- Change broadcast (ztbproject_synchro.cpp) ---
  CSynchro_Object* GetSynchroObject() const { return synchroObject_.get(); }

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

  // --- User definitions (ztbproject_userdefs.cpp) ---
  // The project's class-definition container: its first child of class 2.
  CZTObject* GetClassDefContainer();
  // Makes a class definition (object id number + 994100 below 50000, none
  // for user classes), appends it to the container and indexes it; with
  // findExisting, the definition already held under the number is answered.
  CZTClassDef* RegisterClassDef(int32_t classNumber, InternedString code, bool findExisting);
  // Takes the definition out of the tables of user classes; false when the
  // tables do not hold it.
  bool UnregisterClassDef(CZTClassDef* definition, CZTSynchroChangeSet* changeSet, bool record);
  // Takes the definition out of the name and id tables; false when they do
  // not hold it.
  bool UnregisterPropertyDef(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
  // The next user property id (50000..0xFFFE) that neither the project nor
  // the root uses; 0xFFFF when the range is full.
  uint32_t GetNextUserPropertyID(bool search);
  // Standard tables the project maps to a fixed class (the fixed import and
  // export kinds).
  static bool IsStandardTableName(const wchar_t* name);
  // Definitions of user properties deleted but kept for undo.
  std::vector<CZTPropertyDef*>& GetRemovedPropertyDefs() { return removedPropertyDefs_; }

  // --- Messages (ztbproject_messages.cpp) ---
  // The message list: the first child of class 10, cached once found.
  CZTObject* GetMessageContainer();
  // Creates, numbers, stamps and files a message; null while messages go to
  // the collector, without a message list, while the document is written,
  // or when the id has reached its limit. An empty text means the string
  // table's text of the id with the first related object as argument.
  CZTMessage* AddMessage(int32_t id, InternedString text,
                         const std::vector<CZTObject*>* relatedObjects, CZTObject* relatedObject,
                         CZTSynchroChangeSet* changeSet, bool refresh);
  // Files an already made message in the innermost open group, else in the
  // message list; nothing without a list.
  void AddMessageObject(CZTMessage* message);
  CZTMessageManager* GetMessageManager();
  bool FlushMessages();
  // True: messages become message objects at once; false (while a file is
  // read): they are collected until the next flush.
  bool IsDirectMessages() const { return directMessages_; }
  void SetDirectMessages(bool on) { directMessages_ = on; }
  int32_t GetLimitOfNumSameMessages() const { return limitOfNumSameMessages_; }
  void SetLimitOfNumSameMessages(int32_t limit) { limitOfNumSameMessages_ = limit; }
  // Project_SerializeMessageObjects: the project's value, else the default.
  bool GetSerializeMessageObjects() const;
  // Open message groups, innermost last; each record's owner is its head.
  std::deque<CZTMessageWriter>& GetOpenMessageGroups() { return messageGroups_; }

  // --- Users and the data-server login (ztbproject_users.cpp) ---
  // The container of users (TableID 158); made when asked and missing.
  CZTObject* GetUserRoot(bool create);
  // The user with the code under the user root; with create, a missing one
  // is made. Null without a data-server session.
  CZTUser* FindOrCreateUser(InternedString code, bool create);
  // The user whose code and site are those of the data-server login; null
  // when nobody is logged in.
  CZTUser* GetLoginUser();
  // Project_ObjectExclusiveControl is 1 and the open document came from the
  // data server.
  bool IsObjectExclusiveControlActive() const;
  // The container of an import/export object kind (its TableID), or null.
  CZTObject* FindTableContainer(int32_t tableID);
  // The object that holds (or would hold) the objects of a class; with
  // directOnly, null for classes whose objects hang below other objects.
  // Holders this build cannot reach are logged and answered null.
  CZTObject* GetClassContainer(int32_t classID, bool directOnly);
  // Appends the objects of the kind's container; returns their number.
  int32_t CollectObjectsOfClass(int32_t tableID, std::vector<CZTObject*>& out);

  // --- Resources (ztbproject_resources.cpp) ---
  // The resource with the code under the resource root; type 15 means any.
  CZTBResource* FindResourceByCode(InternedString code, int32_t type);
  // Appends the resources with the code from the resource root's index.
  void CollectResourcesByCode(InternedString code, std::vector<CZTBResource*>& out);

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
  // The event tree "ZTPCommand_Event" under the command root, or null. The
  // command framework runs it as its event command class.
  CZTObject* GetEventCommand();

  // --- Expression result cache ---
  bool LookupExpressionResult(InternedString key, int32_t& kind, CZTValue& value) const {
    return expressionResults_.Lookup(key, kind, value);
  }
  void StoreExpressionResult(InternedString key, int32_t kind, const CZTValue& value) {
    expressionResults_.Store(key, kind, value);
  }
  ExpressionResultCache& GetExpressionResultCache() { return expressionResults_; }

  // --- Literal table of single-constant expressions ---
  ExpressionLiteralTable& GetLiteralTable() { return literalTable_; }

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
  // Stores the time and makes its calendar date the reference date that
  // completes date texts typed without year, month or day.
  void SetStartupTime(UTime time);
  void ResetStartupTimeToNow();
  UTime GetStartupTime() const { return m_startupTime; }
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
  TimeOfDay GetDayStartTime() const { return m_dayStartTime; }
  int32_t GetDayDemarcationTimeIsAppliedInInternalFunctions() const {
    return m_dayDemarcationTimeIsAppliedInInternalFunctions;
  }
  InternedString GetDefPurchaseTaskName() const { return m_defPurchaseTaskName; }
  // Version parts of the program that wrote the file read last.
  void SetFileVersion(int32_t major, int32_t minor, int32_t revision, int32_t build);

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
  UTime GetSchedulingStartTime() const { return m_schedulingStartTime; }
  UTime GetSchedulingEndTime() const { return m_schedulingEndTime; }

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
  UTime GetBasisTime() const { return m_basisTime; }
  UTime GetFrozenPeriodEndTime() const { return m_frozenPeriodEndTime; }
  UTime GetInstructionPeriodEndTime() const { return m_instructionPeriodEndTime; }
  UTime GetDetailedPeriodEndTime() const { return m_detailedPeriodEndTime; }
  UTime GetDisplayStartTime() const { return m_displayStartTime; }
  UTime GetDisplayEndTime() const { return m_displayEndTime; }
  UTime GetTheoreticalInventoryCalcTime() const { return m_theoreticalInventoryCalcTime; }

  // --- Calendar settings and demarcation times (ztbproject_timesettings.cpp) ---
  // False only when Project_CalendarEditMethod holds an enumerator other
  // than 0.
  bool UsesNewerCalendarEditMethod() const;
  static bool UsesNewerCalendarEditMethod(const CZTBProject* project);
  // Project_NextCalendarSerialNum follows the largest calendar sort order.
  void UpdateNextCalendarSerialNum();
  // The sorted, distinct day start and other demarcation times.
  void BuildDemarcationTimes();
  // Index of the interval holding the time of day; -1 without demarcation
  // times. Times before the first one belong to the last interval.
  int32_t FindDemarcationInterval(TimeOfDay time) const;
  const std::vector<TimeOfDay>& GetDemarcationTimes() const { return m_demarcationTimes; }

  // --- After a project file was read (ztbproject_timesettings.cpp) ---
  // Evaluates the time settings and, with switch 0, rebuilds the calendars'
  // shift links, the resources' use-instruction lists, daily calendars and
  // spare times. Steps whose subsystems are not built yet are logged.
  void PrepareAfterOpen(int32_t workingTimesSwitch);
  bool IsV9MasterFormat() const;
  bool IsNonV9MasterFormat() const;
  bool IsCreatedVersionAtLeast(int32_t version) const;
  bool IsFileVersionAtMost(int32_t major, int32_t minor, int32_t revision) const;
  bool IsFileVersionBefore(int32_t major, int32_t minor, int32_t revision, int32_t build) const;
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
  // Makes the observer node and links it below the current root's node
  // for object changes; the destructor takes the link away.
  void CreateSynchroObject();
  void UnlinkSynchroObject();

  std::unique_ptr<CSynchro_Object> synchroObject_;
  CZTRootObject* synchroRoot_ = nullptr;  // the root whose node links this project
  std::unique_ptr<IZTBTemporalMasterSources, TemporalMasterManagerDeleter>
      temporalIntegratedMasterManager_;

  std::unordered_map<InternedString, CZTPropertyDef*> propertyDefsByName_;
  std::vector<CZTPropertyDef*> propertyDefsById_;  // ids below 50000
  std::unordered_map<uint32_t, CZTPropertyDef*> userPropertyDefsById_;
  std::map<int32_t, CZTClassDef*> classDefsByNumber_;
  std::unordered_map<InternedString, CZTClassDef*> classDefsByName_;
  uint32_t nextUserPropertyID_ = 50000;
  std::vector<CZTPropertyDef*> removedPropertyDefs_;
  uint32_t nextObjectID_ = kFirstObjectID;
  int32_t objectIDOverflowedCount_ = 0;
  CZTObjectIDTable idTable_;
  CZTObject* messageContainer_ = nullptr;
  std::map<int32_t, int32_t> messageCounts_;
  int32_t limitOfNumSameMessages_ = 0;
  bool directMessages_ = true;
  std::deque<CZTMessageWriter> messageGroups_;
  std::unique_ptr<CZTMessageManager, MessageManagerDeleter> messageManager_;
  ExpressionResultCache expressionResults_;
  ExpressionLiteralTable literalTable_;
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
  bool GetBoolSetting(uint32_t propertyID, bool constant) const;
  CZTExpression* GetCodeExpressionSetting(uint32_t propertyID) const;
  InternedString GetOrderPropertyName(uint32_t propertyID, int32_t index) const;
  void WriteSetting(uint32_t propertyID, const CZTValue& value);
  bool EnsureCodeExpression(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                            int32_t otherClass);

  UTime m_basisTime = INT_MAX;
  UTime m_schedulingStartTime = INT_MAX;
  UTime m_schedulingEndTime = INT_MAX;
  UTime m_frozenPeriodEndTime = INT_MAX;
  UTime m_instructionPeriodEndTime = INT_MAX;
  UTime m_detailedPeriodEndTime = INT_MAX;
  UTime m_displayStartTime = INT_MAX;
  UTime m_displayEndTime = INT_MAX;
  UTime m_theoreticalInventoryCalcTime = INT_MAX;
  std::vector<TimeOfDay> m_demarcationTimes;
  TimeOfDay m_dayStartTime = kTimeOfDayNotSet;
  int32_t m_dayDemarcationTimeIsAppliedInInternalFunctions = 1;
  InternedString m_defSetupTaskName = CZTStringPool::Empty();
  InternedString m_defProductionTaskName = CZTStringPool::Empty();
  InternedString m_defTeardownTaskName = CZTStringPool::Empty();
  InternedString m_defResLockTaskName = CZTStringPool::Empty();
  InternedString m_defBeforeResLockTaskName = CZTStringPool::Empty();
  InternedString m_defPurchaseTaskName = CZTStringPool::Empty();
  InternedString m_assignmentDirectionNames[5] = {
      CZTStringPool::Empty(), CZTStringPool::Empty(), CZTStringPool::Empty(),
      CZTStringPool::Empty(), CZTStringPool::Empty()};
  UTime m_startupTime = INT_MAX;
  // Resources (class 14); anything else is stored as null.
  CZTObject* m_defaultSalesRes = nullptr;
  CZTObject* m_defaultPurchaseRes = nullptr;
  CZTObject* m_defaultInventoryRes = nullptr;
  CZTObject* m_dummyRes = nullptr;
  int32_t m_fileVersion[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};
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
