#include "business/project/projectchangehandler.h"

#include <algorithm>

#include "business/calendar/dailycalendarbuild.h"
#include "business/project/commandrunhooks.h"
#include "business/project/featurepropertydefs.h"
#include "business/project/propertycache.h"
#include "business/calendar/sparetimebuild.h"
#include "business/calendar/ztbcalendar.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/master/ztbprocess.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/rights/editrightrules.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/zttypes.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/clock.h"
#include "platform/locks.h"

namespace {

// Property ids the handler examines. They are the registry's numbers; the
// ones without a constant elsewhere are named here.
enum : uint32_t {
  kPid_Child = 1,
  kPid_Code = 3,
  kPid_RightPeg = 5,
  kPid_LeftPeg = 6,
  kPid_Site = 11,
  kPid_DataSource = 27,
  kPid_FileName = 30,
  kPid_TableID = 32,
  kPid_DefaultValue = 45,
  kPid_ConnectString = 73,
  kPid_BasisTime = 97,
  kPid_SchedulingStartTime = 98,
  kPid_FrozenPeriodEndTime = 99,
  kPid_InstructionPeriodEndTime = 100,
  kPid_DetailedPeriodEndTime = 101,
  kPid_SchedulingEndTime = 102,
  kPid_DisplayStartTime = 103,
  kPid_DisplayEndTime = 104,
  kPid_DayStartTime = 105,
  kPid_SaveV9MaterialTable = 118,
  kPid_PegRightObject = 135,
  kPid_PegLeftObject = 136,
  kPid_CalDefaultQty = 142,
  kPid_CalShifts = 143,
  kPid_ResUseInstructions = 144,
  kPid_OrderType = 171,
  kPid_WorkInputInstructions = 200,
  kPid_WorkOutputInstructions = 201,
  kPid_WorkStatus = 203,
  kPid_WorkResultObtainTime = 204,
  kPid_WorkResultTimeSeries = 205,
  kPid_DisplayString = 269,
  kPid_DisplayAlias = 270,
  kPid_WorkResultRecursiveFlag = 477,
  kPid_WorkResultProgress = 478,
  kPid_ProjectTheoreticalInventoryCalcTime = 872,
  kPid_ProjectExtendedSpecIndexes = 968,
  kPid_ProjectExtendedNumSpecIndexes = 969,
  kPid_ProjectExtendedSpecSetupIndexes = 970,
  kPid_BomProc = 1013,
  kPid_CalDates = 1017,
  kPid_CalResource = 1020,
  kPid_CalResourceRev = 1021,
  kPid_CalShiftCode = 1022,
  kPid_CalSortOrder = 1023,
  kPid_ChangeIResource = 1034,
  kPid_ChangeRResource = 1048,
  kPid_ChangeNResource = 1080,
  kPid_ItemGroup = 1114,
  kPid_OrderHalfwayProcessV9 = 1190,
  kPid_OrderLotResultV9 = 1204,
  kPid_ResGroup = 1252,
  kPid_ResType = 1288,
  kPid_ShiftCode = 1316,
  kPid_ShiftPatterns = 1319,
  kPid_WorkResultEndTime = 1357,
  kPid_WorkResultQty = 1358,
  kPid_WorkResultStartTime = 1359,
  kPid_OrderResultStartTime = 1403,
  kPid_OrderResultEndTime = 1404,
  kPid_WorkResultQtyAdditional = 1431,
  kPid_DisplayInCustomMode = 1877,
  kPid_OtherDemarcationTimes = 1996,
  kPid_ExtendedSkillIndexes = 2047,
  kPid_SalesPlanItem = 2072,
  kPid_DailySalesPlanDay01 = 2393,
  kPid_DailySalesPlanDay31 = 2423,
  kPid_SalesPlanType = 2522,
  kPid_SalesPlanTimeStamp = 2525,
  kPid_ShowWindowWindowType = 2590,
  kPid_SpecAlias = 2601,
  kPid_HolidayDate = 2748,
  kPid_ExportDateFormatType = 2815,
  kPid_DeleteObjectTableID = 2914,
  kPid_ResGroupQty = 3637,
  kPid_UserUserGroup = 3655,
  kPid_UserDuringCheckOut = 3665,
  kPid_UserDuringChange = 3666,
  kPid_InheritRightToChange = 3668,
  kPid_UserDuringCheckOutRev = 3673,
  kPid_UserDuringChangeRev = 3675,
  kPid_ObjectExclusiveControl = 3676,
  kPid_HolidayCountry = 3743,
  kPid_HolidayName = 3744,
  kPid_OCalResource = 3775,
  kPid_ResOCalendar = 3777,
  kPid_OCalTimeSeries = 3778,
  kPid_OCalResQty = 3779,
  kPid_OCalSortOrder = 3780,
  kPid_OCalTimeStamp = 3781,
  kPid_OCalDisabled = 3783,
  kPid_CalendarEditMethod = 3785,
  kPid_ResCountry = 3791,
  kPid_HolidayDisabled = 3798,
  kPid_OCalStartTime = 3879,
  kPid_OCalEndTime = 3880,
  kPid_ProjectBomLoop = 3888,
  kPid_PBomCustomer = 4004,
  kPid_PBomCustomerRev = 4005,
  kPid_PBomSupplier = 4007,
  kPid_PurchaseUseBomInstResourceRev = 4019,
  kPid_OrderResultProgress = 4074,
  kPid_OrderResultObtainTime = 4075,
  kPid_CalValidStartDate = 4225,
  kPid_CalValidEndDate = 4226,
  kPid_CalUnnamed4231 = 4231,
  kPid_SpecGroup = 4369,
  kPid_TeardownIResource = 4439,
  kPid_TeardownRResource = 4452,
  kPid_TeardownNResource = 4466,
  kPid_InputBomInstMaster = 459,
  kPid_OutputBomInstMaster = 461,
  kPid_UseBomInstMaster = 161,
};

// Display settings of the solvers, in the order their reactions run.
constexpr uint32_t kSolverDisplayIDs[7] = {4398, 4399, 4425, 4562, 4400, 4490, 4583};

// Root containers by their table id.
enum : int32_t {
  kTable_Resources = 108,
  kTable_BomV9 = 109,
  kTable_RescapaV9 = 110,
  kTable_Calendars = 111,
  kTable_Orders = 119,
  kTable_Results = 126,
  kTable_InputInstructionMasters = 128,
  kTable_OutputInstructionMasters = 129,
  kTable_UseInstructionMasters = 130,
  kTable_IntegratedMasters = 140,
};

constexpr int32_t kClass_OCalendar = 231;
// The third class of the purchase-BOM family (after 201 and 202).
constexpr int32_t kClass_PurchaseBomPart203 = 203;

// The code and the fixed properties that stand for it in some class.
constexpr uint32_t kCodeAliasIDs[] = {3,    537,  539,  541,  543,  974,  1084, 1107,
                                      1181, 1219, 1245, 1316, 1320, 1354, 1855};

// The object's own first text value of the property, or null.
InternedString StoredSymbol(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (!object->GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeSymbol) return nullptr;
  return value.GetSymbol();
}

// The object of the property's first value, or null.
CZTObject* StoredObject(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (!object->GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

bool SettingIsOne(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  return object->GetPropertyValue(propertyID, value, 1) && value.GetInt4() == 1;
}

bool HasTableID(const CZTObject* object) { return object && object->GetValueCount(kPid_TableID) > 0; }

bool ContainsClass(const std::vector<CZTObject*>& objects, std::initializer_list<int32_t> classes) {
  for (const CZTObject* object : objects)
    if (std::find(classes.begin(), classes.end(), object->GetClassNumber()) != classes.end()) return true;
  return false;
}

// The objects of an object-list property, in list order.
std::vector<CZTObject*> LinkedObjects(const CZTObject* object, uint32_t propertyID) {
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  std::vector<CZTObject*> out;
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeObject && value.GetObject()) out.push_back(value.GetObject());
  return out;
}

// The id groups of one list of the change set with their report flags,
// copied under the set's lock so the scan can run without it.
using IdGroups = std::vector<std::pair<std::vector<int32_t>, bool>>;
IdGroups CopyIdGroups(CZTSynchroChangeSet* changeSet,
                      const std::vector<ObjectIDArray*>& (CZTSynchroChangeSet::*list)() const) {
  IdGroups groups;
  zt::CriticalSectionGuard guard(changeSet->Lock());
  for (const ObjectIDArray* group : (changeSet->*list)())
    if (group) groups.emplace_back(group->objectIDs, group->kind != 0);
  return groups;
}

}  // namespace

CZTBProjectChangeHandler::CZTBProjectChangeHandler(CZTBProject* project, CZTSynchroChangeSet* changeSet)
    : project_(project), changeSet_(changeSet), root_(GetRootObject()), session_(GetDataServerSession()) {}

void CZTBProjectChangeHandler::Run() {
  Scan();
  React();
}

void CZTBProjectChangeHandler::Scan() {
  if (!project_ || !changeSet_) return;
  ScanBulkLists();
  ScanCreatedObjects();
  ScanDestroyedRecords();
  ScanDeletedGroups();
  ScanPropertyChanges();
}

// ---------------------------------------------------------------------------
// Helpers

bool CZTBProjectChangeHandler::IsCreatedInChangeSet(const CZTSynchroChangeSet* changeSet, int32_t objectID) {
  if (!changeSet) return false;
  zt::CriticalSectionGuard guard(changeSet->Lock());
  const auto& groups = changeSet->GetAddedGroups();
  if (groups.empty() || !groups.front()) return false;
  const std::vector<int32_t>& ids = groups.front()->objectIDs;
  if (groups.front()->sorted) return std::binary_search(ids.begin(), ids.end(), objectID);
  return std::find(ids.begin(), ids.end(), objectID) != ids.end();
}

bool CZTBProjectChangeHandler::IsUserDuringProperty(uint32_t propertyID) {
  return propertyID == kPid_UserDuringCheckOut || propertyID == kPid_UserDuringChange ||
         propertyID == kPid_UserDuringCheckOutRev || propertyID == kPid_UserDuringChangeRev;
}

bool CZTBProjectChangeHandler::IsCodeOrAliasProperty(uint32_t propertyID) {
  if (std::find(std::begin(kCodeAliasIDs), std::end(kCodeAliasIDs), propertyID) != std::end(kCodeAliasIDs))
    return true;
  return IsCodeAliasProperty(propertyID);
}

CZTObject* CZTBProjectChangeHandler::Lookup(int32_t objectID) const {
  if (objectID == -1 || !root_) return nullptr;
  return root_->LookupObjectFromObjectID(objectID);
}

bool CZTBProjectChangeHandler::IsCreated(const CZTObject* object) const {
  return object && IsCreatedInChangeSet(changeSet_, object->GetObjectID());
}

bool CZTBProjectChangeHandler::IsResourceRoot(const CZTObject* object) const {
  return object && (object == project_->FindTableContainer(kTable_Resources) || HasTableID(object));
}

// Codes are rewritten only for the user's own edits: undo and redo bring
// back the codes they recorded.
bool CZTBProjectChangeHandler::CanRewriteCodes() const {
  const CZTCommandManager* manager = GetCommandManager();
  return manager && manager->mode != kCommandMode_Undoing && manager->mode != kCommandMode_Redoing;
}

void CZTBProjectChangeHandler::MarkModified(CZTObject* object) const {
  if (object) object->ChangeStatusFlag(kModified);
}

void CZTBProjectChangeHandler::MarkTableModified(int32_t tableID) const {
  MarkModified(project_->FindTableContainer(tableID));
}

void CZTBProjectChangeHandler::AddResourceToRefresh(CZTBResource* resource) {
  if (!resource || resourcesToRefresh_.count(resource)) return;
  if (IsResourceRoot(resource)) {
    flags_.allCalendars = true;
    return;
  }
  resourcesToRefresh_.insert(resource);
  if (resource->IsOperationGroupType()) {
    std::set<CZTBResource*> members;
    resource->CollectGroupMembersRecursive(members);
    resourcesToRefresh_.insert(members.begin(), members.end());
  }
}

void CZTBProjectChangeHandler::AddResourceWithChangedOverrides(CZTBResource* resource) {
  if (!resource || overrideResources_.count(resource)) return;
  if (IsResourceRoot(resource)) {
    flags_.allSpareTimes = true;
    return;
  }
  overrideResources_.insert(resource);
  if (resource->IsOperationGroupType()) {
    std::set<CZTBResource*> members;
    resource->CollectGroupMembersRecursive(members);
    overrideResources_.insert(members.begin(), members.end());
  }
}

void CZTBProjectChangeHandler::Unavailable(const wchar_t* reaction) {
  if (std::find(unavailable_.begin(), unavailable_.end(), reaction) == unavailable_.end())
    unavailable_.emplace_back(reaction);
}

void CZTBProjectChangeHandler::LogUnavailable() const {
  if (unavailable_.empty()) return;
  std::wstring text;
  for (const std::wstring& name : unavailable_) {
    if (!text.empty()) text += L", ";
    text += name;
  }
  Logger::Instance().Print(2, L"Project change handler: reactions not available yet: %s", text.c_str());
}

// ---------------------------------------------------------------------------
// Phase 1: bulk lists

void CZTBProjectChangeHandler::ScanBulkLists() {
  std::vector<int32_t> deletedClassHolders, refreshed;
  bool imported = false, everything = false;
  {
    zt::CriticalSectionGuard guard(changeSet_->Lock());
    imported = !changeSet_->GetImportedClasses().empty();
    everything = changeSet_->IsMarkedChanged();
    for (const ClassChangeRecord* record : changeSet_->GetDeletedClasses())
      if (record) deletedClassHolders.push_back(record->objectID);
    for (const ObjectRefreshRecord* record : changeSet_->GetRefreshedObjects())
      if (record) refreshed.push_back(record->objectID);
  }
  flags_.bulkRefresh = imported || everything;
  flags_.projectChanged = everything;
  const auto namesProject = [this](const std::vector<int32_t>& ids) {
    // A project need not be in the id tables: its own id counts as well.
    for (int32_t id : ids)
      if (id != -1 && (id == project_->GetObjectID() || Lookup(id) == project_)) return true;
    return false;
  };
  if (!deletedClassHolders.empty()) {
    flags_.bulkRefresh = true;
    if (!flags_.projectChanged) flags_.projectChanged = namesProject(deletedClassHolders);
  }
  if (!refreshed.empty()) {
    flags_.bulkRefresh = true;
    if (!flags_.projectChanged) flags_.projectChanged = namesProject(refreshed);
  }
}

// ---------------------------------------------------------------------------
// Phase 2: created objects

void CZTBProjectChangeHandler::CreatedResource(CZTBResource* resource) {
  // A resource made for a purchase use-BOM instruction takes the supplier of
  // its purchase BOM as its site.
  if (CZTObject* instruction = StoredObject(resource, kPid_PurchaseUseBomInstResourceRev)) {
    CZTObject* bom = instruction->GetOwner();
    while (bom && bom->GetClassNumber() != kZTBPurchaseBom) bom = bom->GetOwner();
    CZTObject* supplier = bom ? StoredObject(bom, kPid_PBomSupplier) : nullptr;
    InternedString code = supplier ? supplier->GetCode() : nullptr;
    if (code && *code) SetAsSymbol(resource, kPid_Site, code, 1, nullptr, true);
  }
  resourcesToRefresh_.insert(resource);
  createdResources_.push_back(resource);
  if (CZTObject* calendars = project_->FindTableContainer(kTable_Calendars)) {
    std::vector<CZTObject*> children;
    calendars->GetChildList(children);
    for (CZTObject* child : children)
      if (CZTBCalendar* calendar = ToCalendar(child); calendar && calendar->AppliesToAllResources())
        calendarsToArrange_.insert(calendar);
  }
}

void CZTBProjectChangeHandler::ScanCreatedObjects() {
  const IdGroups groups = CopyIdGroups(changeSet_, &CZTSynchroChangeSet::GetAddedGroups);
  for (const auto& [ids, report] : groups) {
    for (int32_t id : ids) {
      CZTObject* object = Lookup(id);
      if (!object) continue;
      switch (object->GetClassNumber()) {
        case kZTBCalendar: {
          const CZTPropertyDef* definition = LookupPropertyDefinition(kPid_CalShiftCode);
          const CZTValue* fallback = definition ? definition->GetDefaultValue() : nullptr;
          if (fallback && fallback->IsSet()) flags_.shiftCodes = true;
          break;
        }
        case kZTBResource:
          if (CZTBResource* resource = ToResource(object)) CreatedResource(resource);
          break;
        case kZTBItem:
        case kZTBMaster:
        case kZTBMasterInputInstruction:
        case kZTBMasterOutputInstruction:
        case kZTBPurchaseBom:
        case kZTBPurchaseUseBomInstruction:
        case kClass_PurchaseBomPart203:
          flags_.mastersChanged = true;
          break;
        case kZTPDefaultSchedulingParameter:
          if (CanRewriteCodes()) {
            // The name typed in the creation dialog becomes the code.
            InternedString alias = StoredSymbol(object, kPid_DisplayAlias);
            InternedString display = StoredSymbol(object, kPid_DisplayString);
            const bool useAlias = alias && *alias;
            InternedString code = useAlias ? alias : display;
            if (code && *code) UndoableSetName(object, code, nullptr, true);
            if (useAlias) UndoableRemoveAllPropertyValues(object, kPid_DisplayAlias, nullptr, true);
            if (object->GetValueCount(kPid_DisplayString) > 0)
              UndoableRemoveAllPropertyValues(object, kPid_DisplayString, nullptr, true);
          }
          break;
        case kZTOAggregateSalesPlan:
        case kZTODailySalesPlan: {
          if (CZTObject* item = StoredObject(object, kPid_SalesPlanItem))
            if (item->GetCode()) UndoableSetName(object, item->GetCode(), nullptr, true);
          const int64_t now = zt::LocalNowSeconds();
          const UTime stamp = static_cast<UTime>(std::clamp<int64_t>(now, INT32_MIN, INT32_MAX));
          if (object->GetValueCount(kPid_SalesPlanTimeStamp) > 0)
            UndoableModifyPropertyValue(object, kPid_SalesPlanTimeStamp, CZTValue::FromTime(stamp), 1, nullptr, true);
          else
            UndoablePutPropertyValue(object, kPid_SalesPlanTimeStamp, CZTValue::FromTime(stamp), 0, nullptr, true);
          break;
        }
        case kZTBHoliday: {
          flags_.holidays = true;
          const CZTBHoliday* holiday = ToHoliday(object);
          if (holiday && !holiday->IsDisabled() && holiday->GetDate() >= kTimeSetMin &&
              holiday->GetDate() <= kTimeSetMax && holiday->GetCountry() != 0)
            flags_.allCalendars = true;
          break;
        }
        default:
          break;
      }
      if (report && session_) session_->RecordObjectChange(object, CZTNTransactionManager::kChange_Added);
    }
  }
}

// ---------------------------------------------------------------------------
// Phase 3: records of destroyed objects

void CZTBProjectChangeHandler::ScanDestroyedRecords() {
  std::vector<int32_t> classes;
  {
    zt::CriticalSectionGuard guard(changeSet_->Lock());
    for (const DestroyedObjectRecord& record : changeSet_->GetDestroyedObjects().records)
      classes.push_back(record.classID);
  }
  const bool connected = session_ && session_->IsSessionOpen();
  bool pendingMapsNoted = false;
  for (int32_t classID : classes) {
    if (classID == kZTBShift || classID == kZTBCalendar || classID == kZTBHoliday) {
      flags_.allCalendars = true;
      if (classID == kZTBHoliday)
        flags_.holidays = true;
      else
        flags_.shiftCodes = true;
    } else if (classID == kZTBWork) {
      flags_.worksTouched = true;
      if (!connected) break;
    }
    // The session keeps no deletion records of its own yet.
    if (connected && !pendingMapsNoted) {
      const bool tracked = (classID >= 12 && classID <= 21) || classID == 28 || (classID >= 30 && classID <= 33) ||
                           classID == 181 || classID == 201 || classID == 202 || classID == 218 ||
                           classID == 225 || classID == 227 || classID == 231 ||
                           (classID >= 271 && classID <= 273) || (classID > 50000 && classID != 65535);
      if (tracked) {
        Unavailable(L"data-server deletion records");
        pendingMapsNoted = true;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Phase 4: deleted groups

void CZTBProjectChangeHandler::ScanDeletedGroups() {
  const IdGroups groups = CopyIdGroups(changeSet_, &CZTSynchroChangeSet::GetDeletedGroups);
  for (const auto& [ids, report] : groups) {
    for (int32_t id : ids) {
      CZTObject* object = Lookup(id);
      if (!object) continue;
      switch (object->GetClassNumber()) {
        case kZTBShift:
        case kZTBCalendar:
        case kZTBResource:
          flags_.shiftCodes = true;
          flags_.allCalendars = true;
          break;
        case kZTBWork:
          if (const CZTBWork* work = ToWork(object)) {
            const int32_t type = work->GetWorkType();
            if (type == kWorkTypeOperation || type == kWorkTypeSplitOperationRoot || type == kWorkTypeOperationGroup)
              flags_.worksTouched = true;
          }
          break;
        case kZTBMaster:
          flags_.masterDeleted = true;
          flags_.mastersChanged = true;
          flags_.integratedMasters = true;
          break;
        case kZTBMasterInputInstruction:
        case kZTBMasterOutputInstruction:
          flags_.mastersChanged = true;
          flags_.integratedMasters = true;
          break;
        case kZTBMasterUseInstruction:
          flags_.integratedMasters = true;
          break;
        case kZTBHoliday:
          flags_.holidays = true;
          flags_.allCalendars = true;
          break;
        case kZTBPurchaseBom:
          flags_.purchaseBomDeleted = true;
          flags_.mastersChanged = true;
          break;
        case kZTBItem:
        case kZTBPurchaseUseBomInstruction:
        case kClass_PurchaseBomPart203:
          flags_.mastersChanged = true;
          break;
        default:
          break;
      }
      if (report && session_) session_->RecordObjectChange(object, CZTNTransactionManager::kChange_Deleted);
      // The container the object left now differs from the stored one.
      CZTObject* parent = object->GetParent();
      if (HasTableID(parent) && parent->GetStatusFlag() == kNone) MarkModified(parent);
    }
  }
}

// ---------------------------------------------------------------------------
// Phase 5: property changes

void CZTBProjectChangeHandler::ScanPropertyChanges() {
  // Copied under the lock; the objects are resolved and examined after it
  // is released, since the reactions of a record call out. The copy is
  // flat (two id buffers and one span per record) and one record is reused,
  // so a broadcast of a million records allocates a handful of times.
  struct Span {
    size_t firstObject, objectCount, firstProperty, propertyCount;
    bool report;
  };
  std::vector<int32_t> objectIDs, propertyIDs;
  std::vector<Span> spans;
  {
    zt::CriticalSectionGuard guard(changeSet_->Lock());
    const std::vector<PropertyChangeRecord*>& changes = changeSet_->GetPropertyChanges();
    size_t objectTotal = 0, propertyTotal = 0;
    for (const PropertyChangeRecord* change : changes) {
      if (!change) continue;
      objectTotal += change->objectIDs.size();
      propertyTotal += change->propertyIDs.size();
    }
    objectIDs.reserve(objectTotal);
    propertyIDs.reserve(propertyTotal);
    spans.reserve(changes.size());
    for (const PropertyChangeRecord* change : changes) {
      if (!change) continue;
      spans.push_back({objectIDs.size(), change->objectIDs.size(), propertyIDs.size(),
                       change->propertyIDs.size(), change->flag != 0});
      objectIDs.insert(objectIDs.end(), change->objectIDs.begin(), change->objectIDs.end());
      propertyIDs.insert(propertyIDs.end(), change->propertyIDs.begin(), change->propertyIDs.end());
    }
  }
  PropertyRecord record;
  for (const Span& span : spans) {
    record.objects.clear();
    record.propertyIDs.assign(propertyIDs.begin() + static_cast<std::ptrdiff_t>(span.firstProperty),
                              propertyIDs.begin() +
                                  static_cast<std::ptrdiff_t>(span.firstProperty + span.propertyCount));
    record.report = span.report;
    for (size_t i = 0; i < span.objectCount; ++i)
      if (CZTObject* object = Lookup(objectIDs[span.firstObject + i])) record.objects.push_back(object);
    bool realChange = false, orderCheck = false;
    for (int32_t id : record.propertyIDs) {
      const auto propertyID = static_cast<uint32_t>(id);
      if (IsUserDuringProperty(propertyID)) continue;
      realChange = true;
      if (CanRewriteCodes() && IsCodeOrAliasProperty(propertyID)) ReregisterChangedDefinitions(record);
      ExamineProperty(record, propertyID, orderCheck);
    }
    if (realChange) RecordFollowUp(record, orderCheck);
  }
}

// The instructions of the renamed instruction masters take their new code,
// each kind through its own master class.
void CZTBProjectChangeHandler::ApplyInstructionMasterCodeChanges(const std::vector<CZTObject*>& objects) {
  const std::vector<uint16_t> ids{static_cast<uint16_t>(kPid_Code)};
  const PropertyChangeRecord change(&objects, &ids, 0);
  if (ContainsClass(objects, {kZTBInputInstructionMaster})) CZTBInputInstructionMaster::PropagateCodeChange(change);
  if (ContainsClass(objects, {kZTBOutputInstructionMaster})) CZTBOutputInstructionMaster::PropagateCodeChange(change);
  if (ContainsClass(objects, {kZTBUseInstructionMaster})) CZTBUseInstructionMaster::PropagateCodeChange(change);
}

void CZTBProjectChangeHandler::ExamineProperty(const PropertyRecord& record, uint32_t id, bool& orderCheck) {
  const std::vector<CZTObject*>& objects = record.objects;
  const auto forClass = [&objects](int32_t classID, auto&& action) {
    for (CZTObject* object : objects)
      if (object->GetClassNumber() == classID) action(object);
  };

  if (id >= 255 && id <= 260) id = 255;          // Project_TimeFixedLevel_*
  else if (id >= 261 && id <= 266) id = 261;     // Project_QtyFixedLevel_*
  else if (id >= 519 && id <= 530) id = 519;     // Item_*FixedLevel_*
  else if (id >= 2393 && id <= 2423) id = 2393;  // DailySalesPlan_Day01..31

  switch (id) {
    case kPid_Child:
      if (flags_.worksTouched) {
        for (CZTObject* object : objects)
          if (object->GetClassNumber() == kZTBOrder && !HasTableID(object)) Unavailable(L"order status from children");
      }
      if (flags_.masterDeleted && ContainsClass(objects, {kZTBItem})) Unavailable(L"data-server changed items");
      if (flags_.purchaseBomDeleted && ContainsClass(objects, {kZTBPurchaseBom}))
        Unavailable(L"data-server changed customers");
      if (!flags_.worksTouched && !flags_.masterDeleted && !flags_.purchaseBomDeleted) orderCheck = true;
      break;
    case kPid_Code:
      if (ContainsClass(objects, {kZTBShift})) {
        flags_.shiftCodes = true;
        flags_.allCalendars = true;
      }
      if (ContainsClass(objects, {kZTBOrder})) Unavailable(L"order change propagation");
      if (ContainsClass(objects, {kZTBProcess})) {
        const std::vector<uint16_t> codeID{static_cast<uint16_t>(kPid_Code)};
        OnProcessCodeChanged(PropertyChangeRecord(&objects, &codeID, 0));
      }
      if (ContainsClass(objects, {kZTBInputInstructionMaster, kZTBOutputInstructionMaster, kZTBUseInstructionMaster}))
        ApplyInstructionMasterCodeChanges(objects);
      Unavailable(L"code references");
      break;
    case kPid_RightPeg:
    case kPid_LeftPeg:
    case kPid_PegRightObject:
    case kPid_PegLeftObject:
    case kPid_WorkInputInstructions:
    case kPid_WorkOutputInstructions:
      flags_.projectChanged = true;
      break;
    case kPid_DataSource:
    case kPid_FileName:
    case kPid_ConnectString:
      Unavailable(L"data-source connection changes");
      break;
    case kPid_DefaultValue:
      for (CZTObject* object : objects) {
        if (object->GetClassNumber() != kZTOPropertyDef) continue;
        const auto* definition = dynamic_cast<const CZTPropertyDef*>(object);
        const uint32_t defined = definition ? definition->GetPropertyID() : 0;
        if (defined == kPid_CalDates || defined == kPid_ResCountry) {
          flags_.allCalendars = true;
        } else if (defined == kPid_CalShiftCode || defined == kPid_ShiftPatterns) {
          flags_.shiftCodes = true;
          flags_.allCalendars = true;
        } else if (defined == kPid_OCalResQty || defined == kPid_OCalDisabled) {
          flags_.allSpareTimes = true;
        } else if (defined == kPid_ProjectBomLoop) {
          flags_.mastersChanged = true;
        }
        break;  // only the first definition counts
      }
      break;
    case kPid_BasisTime:
    case kPid_SchedulingStartTime:
    case kPid_SchedulingEndTime:
    case kPid_DisplayStartTime:
    case kPid_DisplayEndTime:
      flags_.shiftCodes = true;
      flags_.allCalendars = true;
      flags_.timeSettings = true;
      break;
    case kPid_FrozenPeriodEndTime:
    case kPid_InstructionPeriodEndTime:
    case kPid_DetailedPeriodEndTime:
    case kPid_ProjectTheoreticalInventoryCalcTime:
      flags_.timeSettings = true;
      break;
    case kPid_DayStartTime:
      flags_.timeSettings = true;
      flags_.demarcationTimes = true;
      flags_.allCalendars = true;
      break;
    case kPid_SaveV9MaterialTable:
      flags_.materialTableDefinition = true;
      break;
    case kPid_CalDefaultQty:
    case kPid_ResGroupQty:
    case kPid_CalDates:
    case kPid_CalValidStartDate:
    case kPid_CalValidEndDate:
    case kPid_CalUnnamed4231:
      CalendarFollowUp(record, id);
      break;
    case kPid_CalShifts:
    case kPid_CalShiftCode:
      flags_.shiftCodes = true;
      CalendarFollowUp(record, id);
      break;
    case kPid_CalSortOrder:
      flags_.calendarSerialNumber = true;
      CalendarFollowUp(record, id);
      break;
    case kPid_ResUseInstructions:
      forClass(kZTBResource, [this](CZTObject* object) {
        if (CZTBResource* resource = ToResource(object)) createdResources_.push_back(resource);
      });
      break;
    case kPid_OrderType:
    case kPid_OrderHalfwayProcessV9:
    case kPid_OrderLotResultV9:
    case kPid_OrderResultStartTime:
    case kPid_OrderResultEndTime:
    case kPid_OrderResultProgress:
    case kPid_OrderResultObtainTime:
      Unavailable(L"order change propagation");
      break;
    case kPid_WorkStatus:
    case kPid_WorkResultObtainTime:
    case kPid_WorkResultTimeSeries:
    case kPid_WorkResultRecursiveFlag:
    case kPid_WorkResultProgress:
    case kPid_WorkResultEndTime:
    case kPid_WorkResultQty:
    case kPid_WorkResultStartTime:
    case kPid_WorkResultQtyAdditional:
      flags_.resultRoot = true;
      break;
    case 255:
    case 794:
    case 795:
      flags_.qtyFixedLevelsSeen = true;
      flags_.qtyFixedLevels = false;
      break;
    case 261:
    case 790:
    case 791:
      flags_.qtyFixedLevelsSeen = true;
      flags_.qtyFixedLevels = true;
      break;
    case 519:
      Unavailable(L"item fixed-level changes");
      break;
    case 654:
    case 658:
    case 659:
    case kPid_BomProc:
      if (ContainsClass(objects, {kZTBMaster})) Unavailable(L"BOM process structure");
      break;
    case kPid_ProjectExtendedSpecIndexes:
      flags_.extendedSpecIndexes = true;
      break;
    case kPid_ProjectExtendedNumSpecIndexes:
      flags_.extendedNumSpecIndexes = true;
      break;
    case kPid_ProjectExtendedSpecSetupIndexes:
      flags_.extendedSpecSetupIndexes = true;
      break;
    case kPid_ExtendedSkillIndexes:
      flags_.extendedSkillIndexes = true;
      break;
    case kPid_SpecAlias:
      flags_.specAlias = true;
      break;
    case kPid_CalResource:
      RegenerateDerivedCodes(record);
      forClass(kZTBCalendar, [this](CZTObject* object) {
        if (IsCreated(object)) return;
        flags_.noCalendarFilter = true;
        if (CZTBCalendar* calendar = ToCalendar(object)) calendarsToArrange_.insert(calendar);
      });
      break;
    case kPid_CalResourceRev:
      forClass(kZTBResource, [this](CZTObject* object) {
        CZTBResource* resource = ToResource(object);
        if (!resource || resourcesToRefresh_.count(resource)) return;
        AddResourceToRefresh(resource);
        for (CZTObject* linked : LinkedObjects(resource, kPid_CalResourceRev))
          if (CZTBCalendar* calendar = ToCalendar(linked); calendar && IsCreated(calendar))
            calendarsToArrange_.insert(calendar);
      });
      break;
    case kPid_ChangeIResource:
    case kPid_ChangeRResource:
    case kPid_ChangeNResource:
    case kPid_SalesPlanItem:
    case kPid_OCalResource:
    case kPid_TeardownIResource:
    case kPid_TeardownRResource:
    case kPid_TeardownNResource:
      RegenerateDerivedCodes(record);
      break;
    case kPid_ItemGroup:
      flags_.itemGroups = true;
      break;
    case kPid_ResGroup:
      flags_.resourceGroups = true;
      flags_.allCalendars = true;
      break;
    case kPid_ResType:
      forClass(kZTBResource, [this](CZTObject* object) {
        CZTBResource* resource = ToResource(object);
        if (!resource || IsResourceRoot(resource) || resourcesToRefresh_.count(resource)) return;
        flags_.allCalendars = true;
        resourcesToRefresh_.insert(resource);
        std::set<CZTBResource*> members;
        resource->CollectGroupMembersRecursive(members);
        resourcesToRefresh_.insert(members.begin(), members.end());
      });
      break;
    case kPid_ShiftCode:
    case kPid_ShiftPatterns:
      flags_.shiftCodes = true;
      flags_.allCalendars = true;
      break;
    case kPid_DisplayInCustomMode:
      flags_.customDisplayMode = true;
      break;
    case kPid_OtherDemarcationTimes:
      flags_.demarcationTimes = true;
      break;
    case 2393:
      if (ContainsClass(objects, {kZTOAggregateSalesPlan, kZTODailySalesPlan}))
        Unavailable(L"daily sales-plan sums");
      break;
    case kPid_SalesPlanType:
      flags_.salesPlanType = true;
      break;
    case kPid_ShowWindowWindowType:
      if (!objects.empty()) Unavailable(L"show-window and delete-object command settings");
      break;
    case kPid_DeleteObjectTableID:
      if (!objects.empty()) Unavailable(L"delete-object command settings");
      break;
    case kPid_HolidayDate:
    case kPid_HolidayCountry:
    case kPid_HolidayName:
    case kPid_HolidayDisabled:
      flags_.holidays = true;
      RegenerateDerivedCodes(record);
      flags_.allCalendars = true;
      break;
    case kPid_ExportDateFormatType:
      flags_.exportDateFormat = true;
      break;
    case kPid_UserUserGroup:
      flags_.userGroups = true;
      break;
    case kPid_InheritRightToChange:
      for (CZTObject* object : objects) UpdateRightsAfterInheritChange(object, true);
      break;
    case kPid_ObjectExclusiveControl:
      flags_.exclusiveControl = true;
      break;
    case kPid_ResOCalendar:
      forClass(kZTBResource, [this](CZTObject* object) { AddResourceWithChangedOverrides(ToResource(object)); });
      break;
    case kPid_OCalTimeSeries:
    case kPid_OCalResQty:
    case kPid_OCalSortOrder:
    case kPid_OCalTimeStamp:
    case kPid_OCalDisabled:
    case kPid_OCalStartTime:
    case kPid_OCalEndTime:
      forClass(kClass_OCalendar, [this](CZTObject* object) {
        if (IsCreated(object)) return;
        for (CZTObject* linked : LinkedObjects(object, kPid_OCalResource))
          AddResourceWithChangedOverrides(ToResource(linked));
      });
      break;
    case kPid_CalendarEditMethod:
      if (project_->UsesNewerCalendarEditMethod()) flags_.calendarSerialNumber = true;
      break;
    case kPid_ResCountry:
      flags_.allCalendars = true;
      break;
    case kPid_PBomCustomerRev:
      if (flags_.purchaseBomDeleted && ContainsClass(objects, {kZTBCustomer}))
        Unavailable(L"data-server changed customers");
      break;
    case kPid_SpecGroup:
      for (CZTObject* object : objects)
        if (CZTObject* parent = object->GetParent(); parent && parent->GetClassNumber() == kZTBSpec)
          specsToArrange_.insert(parent);
      break;
    default:
      for (int i = 0; i < 7; ++i)
        if (id == kSolverDisplayIDs[i]) flags_.solverSettings[i] = true;
      break;
  }
}

void CZTBProjectChangeHandler::CalendarFollowUp(const PropertyRecord& record, uint32_t propertyID) {
  const bool filterBreaking = propertyID == kPid_CalDates || propertyID == kPid_CalSortOrder ||
                              propertyID == kPid_CalValidStartDate || propertyID == kPid_CalValidEndDate ||
                              propertyID == kPid_CalUnnamed4231;
  for (CZTObject* object : record.objects) {
    if (object->GetClassNumber() != kZTBCalendar) continue;
    CZTBCalendar* calendar = ToCalendar(object);
    if (!calendar) continue;
    // A changed day set can take days from calendars of other resources:
    // those must be arranged again as well.
    if (filterBreaking && !IsCreated(calendar)) flags_.noCalendarFilter = true;
    calendarsToArrange_.insert(calendar);
    if (const std::vector<CZTObject*>* resources = calendar->GetResourceList())
      for (CZTObject* linked : *resources) AddResourceToRefresh(ToResource(linked));
  }
}

void CZTBProjectChangeHandler::RecordFollowUp(const PropertyRecord& record, bool orderCheck) {
  const std::vector<CZTObject*>& objects = record.objects;
  if (!objects.empty()) flags_.documentModified = true;
  for (CZTObject* object : objects) {
    MarkModified(object);
    if (record.report && session_) session_->RecordObjectChange(object, CZTNTransactionManager::kChange_Modified);
    if (object->GetClassNumber() == kZTIDBIO) Unavailable(L"import/export table containers");
  }
  if (project_->IsV9MasterFormat()) {
    if (ContainsClass(objects, {kZTBMaster, kZTBMasterInputInstruction, kZTBMasterOutputInstruction}))
      MarkTableModified(kTable_BomV9);
    else if (ContainsClass(objects, {kZTBMasterUseInstruction}))
      MarkTableModified(kTable_RescapaV9);
  } else if (ContainsClass(objects, {kZTBMaster, kZTBMasterInputInstruction, kZTBMasterOutputInstruction,
                                     kZTBMasterUseInstruction})) {
    MarkTableModified(kTable_IntegratedMasters);
  }
  if (orderCheck && !flags_.projectChanged) {
    const CZTObject* orderRoot = project_->FindTableContainer(kTable_Orders);
    for (const CZTObject* object : objects) {
      const int32_t classID = object->GetClassNumber();
      if ((classID == kZTBWork || classID == kZTBOrder) && object != orderRoot) {
        flags_.projectChanged = true;
        break;
      }
    }
  }
}

void CZTBProjectChangeHandler::ReregisterChangedDefinitions(const PropertyRecord& record) {
  for (CZTObject* object : record.objects) {
    switch (object->GetClassNumber()) {
      case kZTOClassDef:
        if (auto* definition = dynamic_cast<CZTClassDef*>(object); definition && object->FindProjectAncestor() == project_)
          project_->IndexClassDef(definition);
        break;
      case kZTOPropertyDef:
        if (auto* definition = dynamic_cast<CZTPropertyDef*>(object); definition && object->FindProjectAncestor() == project_)
          project_->IndexPropertyDef(definition);
        break;
      case kZTBMasterInputInstruction:
      case kZTBMasterOutputInstruction:
      case kZTBMasterUseInstruction: {
        const int32_t classID = object->GetClassNumber();
        const uint32_t link = classID == kZTBMasterInputInstruction    ? kPid_InputBomInstMaster
                              : classID == kZTBMasterOutputInstruction ? kPid_OutputBomInstMaster
                                                                       : kPid_UseBomInstMaster;
        const int32_t table = classID == kZTBMasterInputInstruction    ? kTable_InputInstructionMasters
                              : classID == kZTBMasterOutputInstruction ? kTable_OutputInstructionMasters
                                                                       : kTable_UseInstructionMasters;
        InternedString code = object->GetCode();
        const CZTObject* current = StoredObject(object, link);
        if (!code || (current && current->GetCode() == code)) break;
        CZTObject* masters = project_->FindTableContainer(table);
        if (!masters) break;
        std::vector<CZTObject*> children;
        masters->GetChildList(children);
        for (CZTObject* master : children)
          if (master->GetCode() == code) {
            UndoableSetOrAddObjectLink(object, link, master, 1, nullptr, true, false);
            break;
          }
        break;
      }
      default:
        break;
    }
  }
}

void CZTBProjectChangeHandler::RegenerateDerivedCodes(const PropertyRecord& record) {
  for (CZTObject* object : record.objects) {
    if (object->GetClassNumber() == kZTBHoliday) {
      if (CZTBHoliday* holiday = ToHoliday(object)) holiday->UpdateCode();
    } else {
      Unavailable(L"derived codes");
    }
  }
}

// ---------------------------------------------------------------------------
// Phase 6: reactions

void CZTBProjectChangeHandler::ArrangeCalendarsAndSpareTimes() {
  CZTObject* calendars = project_->FindTableContainer(kTable_Calendars);
  // The application's thread setting does not exist yet; one thread is what
  // it answers when nothing is stored, as after a read.
  constexpr int32_t threads = 1;
  if (flags_.allCalendars) {
    if (calendars) BuildResourceDailyCalendars(calendars, nullptr, nullptr);
    BuildAllSpareTimes(project_, threads);
  } else if (!resourcesToRefresh_.empty()) {
    const std::vector<CZTBResource*> resources(resourcesToRefresh_.begin(), resourcesToRefresh_.end());
    const std::vector<CZTBCalendar*> entries(calendarsToArrange_.begin(), calendarsToArrange_.end());
    if (calendars) BuildResourceDailyCalendars(calendars, &resources, flags_.noCalendarFilter ? nullptr : &entries);
    for (CZTBResource* resource : resources) resource->RebuildSpareTimes();
  } else if (flags_.allSpareTimes) {
    BuildAllSpareTimes(project_, threads);
  } else {
    for (CZTBResource* resource : overrideResources_) resource->RebuildSpareTimes();
  }
}

void CZTBProjectChangeHandler::React() {
  if (!project_) return;
  if (flags_.documentModified) Unavailable(L"document modified flag");
  if (flags_.customDisplayMode && GetWorkspaceServices().GetOperationMode(kOperationMode_Basic) == kOperationMode_Custom)
    Unavailable(L"custom-mode display");
  if (flags_.demarcationTimes) project_->BuildDemarcationTimes();
  if (flags_.timeSettings) project_->EvaluateTimeSettings();
  if (flags_.materialTableDefinition && !project_->IsV9MasterFormat() &&
      GetAsBool(project_, kPid_SaveV9MaterialTable, 1, false))
    Unavailable(L"material table data IO");
  if (flags_.extendedSpecIndexes) Unavailable(L"extended spec definitions");
  if (flags_.extendedNumSpecIndexes) project_->SyncExtendedNumSpecDefinitions();
  if (flags_.extendedSpecSetupIndexes) Unavailable(L"extended spec-setup definitions");
  if (flags_.extendedSkillIndexes) project_->UpdateExtendedSkillProperties();
  if (flags_.extendedSpecIndexes || flags_.extendedSpecSetupIndexes || flags_.specAlias)
    Unavailable(L"main frame menu");
  if (flags_.integratedMasters) MarkTableModified(kTable_IntegratedMasters);
  if (flags_.resultRoot) MarkTableModified(kTable_Results);
  if (flags_.qtyFixedLevels) project_->UpdateManufacturingOrderFixedLevels();
  if (flags_.itemGroups || flags_.resourceGroups) Unavailable(L"item and resource groups");
  if (flags_.userGroups) Unavailable(L"user groups");
  if (!specsToArrange_.empty()) Unavailable(L"spec groups");
  if (flags_.resourceGroups) Unavailable(L"change tables");
  if (flags_.calendarSerialNumber) project_->UpdateNextCalendarSerialNum();
  if (flags_.holidays) project_->RebuildHolidayIndex();
  if (flags_.shiftCodes)
    if (CZTObject* calendars = project_->FindTableContainer(kTable_Calendars)) RelinkAllCalendars(calendars);
  ArrangeCalendarsAndSpareTimes();
  if (!createdResources_.empty()) {
    std::sort(createdResources_.begin(), createdResources_.end());
    createdResources_.erase(std::unique(createdResources_.begin(), createdResources_.end()), createdResources_.end());
    // The resource has no re-sort of its own yet; rebuilding its lists from
    // the instruction set would also list instructions that are not placed.
    Unavailable(L"use-instruction re-sort");
  }
  for (int i = 0; i < 7; ++i)
    if (flags_.solverSettings[i] && SettingIsOne(project_, kSolverDisplayIDs[i]))
      CreateSolverObjectsForSetting(project_, kSolverDisplayIDs[i], true);
  if (flags_.salesPlanType) Unavailable(L"sales-plan type");
  if (flags_.exportDateFormat) Unavailable(L"export date format confirmation");
  if (flags_.exclusiveControl) RebuildAllOperationRights();
  if (flags_.mastersChanged) project_->SetCalcLLC(true);
  if (flags_.projectChanged) Unavailable(L"order Gantt positions");
  ClearRunningCommands();
  project_->FlushMessages();
  NZTPropertyCache::ResetSchedulingCaches(project_);
  if (flags_.bulkRefresh) Unavailable(L"resource cached time lists");
  Unavailable(L"view property caches");
  LogUnavailable();
}
