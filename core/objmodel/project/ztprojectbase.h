// The part of the project that the object core works with: the project's
// own object-id table and id counter, its definition indexes and user
// definitions, its message output, the expression caches and the settings
// the core reads. CZTBProject (business/project/ztbproject.h) derives from it
// and answers the look-ups that need business objects.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/expr/handle/literaltable.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/objects/expressionresultcache.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

class CZTClassDef;
class CZTMessageManager;
class CZTPropertyDef;
class CZTSynchroChangeSet;

// Destroys the message collector where its type is complete.
struct MessageManagerDeleter {
  void operator()(CZTMessageManager* manager) const;
};

class CZTProjectBase : public CZTObject {
 public:
  static constexpr uint32_t kFirstObjectID = 1000000;

  ~CZTProjectBase() override;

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

  // --- User definitions (ztprojectbase_userdefs.cpp) ---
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

  // --- Messages (ztprojectbase_messages.cpp) ---
  // The message list: the first child of class 10.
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
  // 1: command messages gather under a head message per command; 0: flat.
  int32_t GetGroupCommandMessages() const { return groupCommandMessages_; }
  void SetGroupCommandMessages(int32_t on) { groupCommandMessages_ = on; }
  // Project_MessageForm, 1 when neither the project nor the definition
  // gives a value; what a command run starts with.
  int32_t ReadMessageForm() const;
  // Grouped: pushes a group whose head is a new message with the id and the
  // text; flat: adds the start line (14640) at once.
  void OpenMessageGroup(int32_t id, const std::wstring& text);
  // Grouped: pops the innermost group, turns its head into the summary and
  // files it in the enclosing group or the message list; flat: adds the end
  // line (14627). A negative time means none.
  void CloseMessageGroup(double seconds, const std::wstring& text);
  // Files the writer's head (with what is below it) in the innermost group,
  // which takes over its counts, else in the message list.
  void AttachMessageWriter(CZTMessageWriter& writer);
  void CountGroupAssignment();
  // Discards the groups left open; their heads are in no list and are
  // deleted with what they gathered.
  void ClearMessageGroups();

  // --- Table containers (ztprojectbase_tables.cpp) ---
  // The container of an import/export object kind (its TableID), or null:
  // the first child with that table id.
  CZTObject* FindTableContainer(int32_t tableID);
  // The first child of the class, or null.
  CZTObject* FindChildOfClass(int32_t classID);
  // Keeps the directory behind the two look-ups above in step.
  void ChildDirectoryChanged(CZTObject* child, int32_t change) override;
  // Appends the objects of the kind's container; returns their number.
  int32_t CollectObjectsOfClass(int32_t tableID, std::vector<CZTObject*>& out);
  // Project_ObjectExclusiveControl is 1 and the open document came from the
  // data server.
  bool IsObjectExclusiveControlActive() const;

  // --- Spec aliases (ztprojectbase_specalias.cpp) ---
  // The display names of spec n and of numeric spec n, kept in
  // Project_SpecAlias and Project_NumSpecAlias. Setting spec n of a shorter
  // list first fills the missing earlier numbers with their default names
  // ("spec k" from the string table); an empty text stores the default name
  // of n. Undoable edits with the caller's change set and recording flag;
  // the result is that of the last edit, false for n below 1.
  bool SetSpecAlias(InternedString text, int32_t n, CZTSynchroChangeSet* changeSet, bool record);
  bool SetNumSpecAlias(InternedString text, int32_t n, CZTSynchroChangeSet* changeSet,
                       bool record);

  // --- What the business project answers ---
  // Without the business layer a project holds no business objects: the
  // answers below are those of a project without them.
  //
  // The object that holds (or would hold) the objects of a class; with
  // directOnly, null for classes whose objects hang below other objects.
  virtual CZTObject* GetClassContainer(int32_t classID, bool directOnly);
  // The user with the code under the user root; with create, a missing one
  // is made. Null without a data-server session.
  virtual CZTObject* FindOrCreateUser(InternedString code, bool create);
  // The user whose code and site are those of the data-server login; null
  // when nobody is logged in.
  virtual CZTObject* GetLoginUser();
  // The event tree under the command root, or null.
  virtual CZTObject* GetEventCommand();
  // Evaluates the time settings and rebuilds what a read project file
  // leaves out; nothing to do for a project without business objects.
  virtual void PrepareAfterOpen(int32_t workingTimesSwitch);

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

  // --- Settings the core reads; the business project keeps them current ---
  // Stores the time and makes its calendar date the reference date that
  // completes date texts typed without year, month or day.
  void SetStartupTime(UTime time);
  void ResetStartupTimeToNow();
  UTime GetStartupTime() const { return m_startupTime; }
  UTime GetBasisTime() const { return m_basisTime; }
  UTime GetSchedulingStartTime() const { return m_schedulingStartTime; }
  UTime GetSchedulingEndTime() const { return m_schedulingEndTime; }
  UTime GetFrozenPeriodEndTime() const { return m_frozenPeriodEndTime; }
  UTime GetInstructionPeriodEndTime() const { return m_instructionPeriodEndTime; }
  UTime GetDetailedPeriodEndTime() const { return m_detailedPeriodEndTime; }
  UTime GetDisplayStartTime() const { return m_displayStartTime; }
  UTime GetDisplayEndTime() const { return m_displayEndTime; }
  UTime GetTheoreticalInventoryCalcTime() const { return m_theoreticalInventoryCalcTime; }
  TimeOfDay GetDayStartTime() const { return m_dayStartTime; }
  int32_t GetDayDemarcationTimeIsAppliedInInternalFunctions() const {
    return m_dayDemarcationTimeIsAppliedInInternalFunctions;
  }
  // Version parts of the program that wrote the file read last.
  void SetFileVersion(int32_t major, int32_t minor, int32_t revision, int32_t build);

 protected:
  CZTProjectBase();
  CZTProjectBase(const wchar_t* code, int32_t classID);
  CZTProjectBase(InternedString code, int32_t classID, InternedCodeTag);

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
  // The first child of each class and of each table id, so that look-ups
  // per message or per table need no scan of what may be a million
  // children. Kept up by ChildDirectoryChanged; built again by the next
  // look-up when a change could have moved it (or the child count no
  // longer matches, as after a load that filled the list directly).
  struct ChildDirectory {
    std::unordered_map<int32_t, CZTObject*> byClass;
    std::unordered_map<int32_t, CZTObject*> byTableID;
    int32_t childCount = -1;  // the children it describes; -1: to be built
  };
  ChildDirectory childDirectory_;
  void RebuildChildDirectory();
  std::map<int32_t, int32_t> messageCounts_;
  int32_t limitOfNumSameMessages_ = 0;
  bool directMessages_ = true;
  std::deque<CZTMessageWriter> messageGroups_;
  int32_t groupCommandMessages_ = 1;
  std::unique_ptr<CZTMessageManager, MessageManagerDeleter> messageManager_;
  ExpressionResultCache expressionResults_;
  ExpressionLiteralTable literalTable_;

  // Evaluated from the project's time settings by the business project.
  UTime m_basisTime = INT_MAX;
  UTime m_schedulingStartTime = INT_MAX;
  UTime m_schedulingEndTime = INT_MAX;
  UTime m_frozenPeriodEndTime = INT_MAX;
  UTime m_instructionPeriodEndTime = INT_MAX;
  UTime m_detailedPeriodEndTime = INT_MAX;
  UTime m_displayStartTime = INT_MAX;
  UTime m_displayEndTime = INT_MAX;
  UTime m_theoreticalInventoryCalcTime = INT_MAX;
  TimeOfDay m_dayStartTime = kTimeOfDayNotSet;
  int32_t m_dayDemarcationTimeIsAppliedInInternalFunctions = 1;
  UTime m_startupTime = INT_MAX;
  int32_t m_fileVersion[4] = {INT_MAX, INT_MAX, INT_MAX, INT_MAX};

 private:
  void InitializeBaseMembers();
};
