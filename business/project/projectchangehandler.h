// The project's reaction to one broadcast of object changes. A scan reads
// the change set and only sorts what changed into flags and object sets
// (with a few repairs of single objects on the way); the reactions then run
// in a fixed order, driven by those flags. Nothing is kept between two
// broadcasts.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CZTBCalendar;
class CZTBProject;
class CZTBResource;
class CZTNTransactionManager;
class CZTObject;
class CZTRootObject;
class CZTSynchroChangeSet;

class CZTBProjectChangeHandler {
 public:
  // What the scan found; each flag is named by the reaction it triggers.
  struct Flags {
    bool allCalendars = false;
    bool noCalendarFilter = false;
    bool shiftCodes = false;
    bool allSpareTimes = false;
    bool holidays = false;
    bool timeSettings = false;
    bool demarcationTimes = false;
    bool qtyFixedLevelsSeen = false;  // a fixed-level property was examined
    bool qtyFixedLevels = false;      // the value the last one left
    bool resultRoot = false;
    bool integratedMasters = false;
    bool itemGroups = false;
    bool resourceGroups = false;
    bool userGroups = false;
    bool extendedSpecIndexes = false;
    bool extendedNumSpecIndexes = false;
    bool extendedSpecSetupIndexes = false;
    bool extendedSkillIndexes = false;
    bool specAlias = false;
    bool materialTableDefinition = false;
    bool customDisplayMode = false;
    bool salesPlanType = false;
    bool exportDateFormat = false;
    bool exclusiveControl = false;
    bool mastersChanged = false;
    bool calendarSerialNumber = false;
    bool solverSettings[7] = {};
    bool projectChanged = false;
    bool bulkRefresh = false;
    bool worksTouched = false;
    bool masterDeleted = false;
    bool purchaseBomDeleted = false;
    bool documentModified = false;
  };

  CZTBProjectChangeHandler(CZTBProject* project, CZTSynchroChangeSet* changeSet);

  // Scan and reactions; what the broadcast asks of the project.
  void Run();
  void Scan();
  void React();

  const Flags& GetFlags() const { return flags_; }
  const std::set<CZTBResource*>& GetResourcesToRefresh() const { return resourcesToRefresh_; }
  const std::set<CZTBCalendar*>& GetCalendarsToArrange() const { return calendarsToArrange_; }
  const std::set<CZTBResource*>& GetResourcesWithChangedOverrides() const { return overrideResources_; }
  const std::set<CZTObject*>& GetSpecsToArrange() const { return specsToArrange_; }
  const std::vector<CZTBResource*>& GetCreatedResources() const { return createdResources_; }
  // Reactions whose routines this build does not have, in the order first
  // met; logged once per broadcast.
  const std::vector<std::wstring>& GetUnavailableReactions() const { return unavailable_; }

  // Whether the id is in the first group of created objects.
  static bool IsCreatedInChangeSet(const CZTSynchroChangeSet* changeSet, int32_t objectID);
  // The user-link ids that a check-out or edit lock moves; they are not
  // changes of the data.
  static bool IsUserDuringProperty(uint32_t propertyID);
  // The code and the properties that serve as codes of some class, and user
  // properties holding object codes.
  static bool IsCodeOrAliasProperty(uint32_t propertyID);

 private:
  struct PropertyRecord {
    std::vector<CZTObject*> objects;  // resolved, in record order
    std::vector<int32_t> propertyIDs;
    bool report = false;
  };

  void ScanBulkLists();
  void ScanCreatedObjects();
  void ScanDestroyedRecords();
  void ScanDeletedGroups();
  void ScanPropertyChanges();
  void ExamineProperty(const PropertyRecord& record, uint32_t propertyID, bool& orderCheck);
  void ApplyInstructionMasterCodeChanges(const std::vector<CZTObject*>& objects);
  void CalendarFollowUp(const PropertyRecord& record, uint32_t propertyID);
  void RecordFollowUp(const PropertyRecord& record, bool orderCheck);
  void ReregisterChangedDefinitions(const PropertyRecord& record);
  void RegenerateDerivedCodes(const PropertyRecord& record);

  // The resource and what it stands for go to the resources to refresh:
  // the resource root means every calendar, an operation group brings its
  // members along.
  void AddResourceToRefresh(CZTBResource* resource);
  void AddResourceWithChangedOverrides(CZTBResource* resource);
  void CreatedResource(CZTBResource* resource);
  bool IsResourceRoot(const CZTObject* object) const;
  bool IsCreated(const CZTObject* object) const;
  bool CanRewriteCodes() const;
  void MarkModified(CZTObject* object) const;
  void MarkTableModified(int32_t tableID) const;
  CZTObject* Lookup(int32_t objectID) const;

  void ArrangeCalendarsAndSpareTimes();
  // The one place that notes a reaction this build cannot carry out yet.
  void Unavailable(const wchar_t* reaction);
  void LogUnavailable() const;

  CZTBProject* project_;
  CZTSynchroChangeSet* changeSet_;
  CZTRootObject* root_;
  CZTNTransactionManager* session_;
  Flags flags_;
  std::set<CZTBResource*> resourcesToRefresh_;
  std::set<CZTBCalendar*> calendarsToArrange_;
  std::set<CZTBResource*> overrideResources_;
  std::set<CZTObject*> specsToArrange_;
  std::vector<CZTBResource*> createdResources_;
  std::vector<std::wstring> unavailable_;
};
