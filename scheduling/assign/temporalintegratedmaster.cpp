#include "scheduling/assign/temporalintegratedmaster.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "business/work/expressionduration.h"
#include "business/project/propertycache.h"
#include "business/resource/resourcecreation.h"
#include "business/calendar/ztbcalendar.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbusebominstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kProject_DefaultManufacturingLeadTimeExpr = 2844;
constexpr uint32_t kProject_DefaultResQtyExpr = 2845;
constexpr uint32_t kTaskMaster_Type = 725;
constexpr uint32_t kTask01CapacityExpr = 665;
constexpr uint32_t kTask01ResQtyExpr = 2487;
constexpr int32_t kResQtyConstraintMethodNoConstraint = 1;
constexpr int32_t kTaskMasterTypeProduction = 1;
constexpr int32_t kUseInstructionMasterTable = 130;
constexpr int32_t kCalendarTable = 111;
constexpr int32_t kOrderTypeManufacturingOrder = 1;
constexpr int32_t kTextBufferSize = 8000;
constexpr double kEpsilon = 1e-6;
constexpr const wchar_t* kExpansionRateResQtyText =
    L"IF(FValid(ME.ExpansionRate),1/ME.ExpansionRate,HOLDER.UseBomInst_ResourceQty)";

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

// The stored value, else the definition's default; without a definition the
// stored value alone.
bool ReadSetting(const CZTObject* object, uint32_t propertyID, CZTValue& value) {
  return GetObjectPropertyValue(object, propertyID, value, 1, true) ||
         object->GetPropertyValue(propertyID, value, 1);
}

// OrderType 1, by the definition's default when unset; true without either.
bool IsManufacturingOrder(const CZTObject* order) {
  CZTValue value;
  if (!ReadSetting(order, kZTBOrder_OrderType, value)) return true;
  if (value.GetType() != kValueTypeEnum && value.GetType() != kValueTypeInt4) return true;
  return value.GetInt4() == kOrderTypeManufacturingOrder;
}

int32_t TaskMasterType(const CZTObject* taskMaster) {
  CZTValue value;
  if (taskMaster == nullptr || !ReadSetting(taskMaster, kTaskMaster_Type, value)) return 255;
  if (value.GetType() != kValueTypeEnum && value.GetType() != kValueTypeInt4) return 255;
  return value.GetInt4();
}

// A compiled form, or a simplified form (which always holds one token).
bool HasContent(const CZTExpression* expression) {
  return expression != nullptr &&
         (expression->GetCompleteForm() != nullptr || expression->GetSimplifiedForm() != nullptr);
}

std::wstring ExpressionText(const CZTExpression& expression) {
  std::wstring buffer(kTextBufferSize, L'\0');
  expression.WriteText(buffer.data(), kTextBufferSize, 3, kZTBWork, kZTBResource,
                       kZTBMasterUseInstruction);
  buffer.resize(std::wcslen(buffer.c_str()));
  return buffer;
}

std::unique_ptr<CZTExpression> CompileForInstruction(const std::wstring& text) {
  return std::make_unique<CZTExpression>(text, kZTBWork, kZTBResource, kZTBMasterUseInstruction);
}

// "(" + first + ")/(" + second + ")".
std::unique_ptr<CZTExpression> CompileQuotient(const CZTExpression& numerator,
                                               const CZTExpression& denominator) {
  return CompileForInstruction(L"(" + ExpressionText(numerator) + L")/(" +
                               ExpressionText(denominator) + L")");
}

CZTObject* FindChildByCode(CZTObject* table, InternedString code) {
  if (table == nullptr) return nullptr;
  return table->HasChildIndex() ? table->FindChildInIndex(code) : table->ScanChildrenForCode(code, false);
}

InternedString SymbolSetting(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (object == nullptr || !object->GetPropertyValue(propertyID, value, 1) ||
      value.GetType() != kValueTypeSymbol)
    return nullptr;
  return value.GetSymbol();
}

bool IsEmptyText(InternedString text) { return text == nullptr || text[0] == L'\0'; }

void RemoveAllValuesDirectly(CZTObject* object, uint32_t propertyID) {
  for (int32_t position = object->GetValueCount(propertyID); position >= 1; --position)
    object->RemovePropertyValueAt(propertyID, position, false);
}

// Gives the resource a calendar entry for every day with the shift code,
// links its shifts and rebuilds the resource's calendar and spare times.
void GiveAllDayCalendar(CZTBProject* project, CZTBResource* resource, const wchar_t* shiftCode) {
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  auto* dates = new CZTDateExpression;
  const wchar_t* cursor = L"*";
  wchar_t stop = 0;
  dates->ParseText(&cursor, L";", &stop, 0);
  CZTBCalendar* entry = AddCalendarEntry(project->FindTableContainer(kCalendarTable), resource,
                                         dates, 10000.0, changeSet, false);
  if (entry != nullptr) {
    UndoablePutPropertyValue(entry, kCal_ShiftCode,
                             CZTValue(CZTStringPool::Instance().Intern(shiftCode)), 0, changeSet,
                             false);
    LinkCalendarShifts({entry});
  }
  resource->RefreshDailyCalendars();
  resource->BuildSpareTimes(project->GetDisplayStartTime(), project->GetDisplayEndTime());
}

void SetSite(CZTObject* object, InternedString site) {
  if (SymbolSetting(object, kObject_Site) == site) return;
  const CZTValue value(site);
  if (object->GetValueCount(kObject_Site) > 0)
    object->ModifyPropertyValue(kObject_Site, value, 1);
  else
    object->PutPropertyValue(kObject_Site, value, 0);
}

void WriteExpansionRate(CZTBWork* work, double capacityOverLeadTime) {
  // The rate is the inverse of the ratio; a ratio of about zero is kept.
  const double rate = std::fabs(capacityOverLeadTime) < kEpsilon ? capacityOverLeadTime
                                                                 : 1.0 / capacityOverLeadTime;
  const CZTValue value(rate);
  if (work->GetValueCount(kZTBWork_ExpansionRate) > 0)
    work->ModifyPropertyValue(kZTBWork_ExpansionRate, value, 1);
  else
    work->PutPropertyValue(kZTBWork_ExpansionRate, value, 0);
}

}  // namespace

CZTLTemporalIntegratedMasterManager::CZTLTemporalIntegratedMasterManager(CZTBProject* project)
    : project_(project) {}

CZTLTemporalIntegratedMasterManager::~CZTLTemporalIntegratedMasterManager() = default;

std::unique_ptr<IZTBTemporalMasterSources> CZTLTemporalIntegratedMasterManager::Create(
    CZTBProject* project) {
  return std::make_unique<CZTLTemporalIntegratedMasterManager>(project);
}

CZTExpression* CZTLTemporalIntegratedMasterManager::GetDefaultLeadTime() {
  if (!defaultLeadTime_)
    defaultLeadTime_ = std::make_unique<CZTExpression>(L"1d", kZTBWork, kZTBResource,
                                                       kZTBMasterUseInstruction);
  return defaultLeadTime_.get();
}

bool CZTLTemporalIntegratedMasterManager::HasRecordedChanges() const {
  return !createdInstructions_.empty() || !resourcedInstructions_.empty() ||
         !capacityExprSources_.empty() || !resQtyExprSources_.empty();
}

int32_t CZTLTemporalIntegratedMasterManager::GetProductionTaskNumber(CZTBProject* project) {
  auto* info = GetProjectCustomInfo(project);
  if (info == nullptr) return 2;
  for (const auto& [taskMaster, order] : info->m_taskMasters)
    if (TaskMasterType(taskMaster) == kTaskMasterTypeProduction) return order;
  return 2;
}

CZTObject* CZTLTemporalIntegratedMasterManager::FindCapacityExprSource(
    const CZTBUseBomInstruction* instruction) const {
  auto it = capacityExprSources_.find(instruction);
  return it == capacityExprSources_.end() ? nullptr : it->second;
}

CZTObject* CZTLTemporalIntegratedMasterManager::FindResQtyExprSource(
    const CZTBUseBomInstruction* instruction) const {
  auto it = resQtyExprSources_.find(instruction);
  return it == resQtyExprSources_.end() ? nullptr : it->second;
}

bool CZTLTemporalIntegratedMasterManager::IsLive(const CZTObject* object, int32_t objectID) const {
  if (object == nullptr) return false;
  // An object that never had an id cannot be checked; it is taken as it is.
  if (objectID == kObjectID_None) return true;
  CZTObject* found = project_ ? project_->LookupObjectFromObjectID(objectID) : nullptr;
  if (found == nullptr)
    if (CZTRootObject* root = GetRootObject()) found = root->LookupObjectFromObjectID(objectID);
  return found == object && found->GetStatusFlag() != kDeleted;
}

// ---------------------------------------------------------------------------
// Apply

void CZTLTemporalIntegratedMasterManager::Apply(const std::vector<CZTBWork*>& queue) {
  if (project_ == nullptr) return;
  if (HasRecordedChanges()) Restore();
  // First, so that a project that cannot tell it has nothing changed yet.
  const int32_t t = GetProductionTaskNumber(project_) - 1;
  const bool multiSite = project_->IsMultiSite();
  const bool keepExisting = project_->GetMultiSite() == 2;
  CZTObject* useInstructionMaster = FindOrCreateUseInstructionMaster(
      project_->FindTableContainer(kUseInstructionMasterTable),
      CZTStringPool::Instance().Intern(L"M"), true, false);
  CZTExpression* defaultLeadTime =
      multiSite ? project_->GetExpressionSetting(kProject_DefaultManufacturingLeadTimeExpr) : nullptr;
  CZTExpression* defaultResQty =
      multiSite ? project_->GetExpressionSetting(kProject_DefaultResQtyExpr) : nullptr;

  for (CZTBWork* work : queue) {
    if (work == nullptr) continue;
    if (multiSite) {
      CZTObject* order = work->GetOrder();
      if (order == nullptr || !IsManufacturingOrder(order)) continue;
    }
    CZTBOutputWorkInstruction* output = work->GetMainOutputInstruction();
    CZTBItem* item = output ? output->GetItem() : nullptr;
    if (item == nullptr) continue;
    std::vector<CZTObject*> masters;
    if (!work->IsOrder() && work->GetMaster() != nullptr) {
      CZTObject* master = work->GetMaster();
      for (int32_t i = 1; i <= master->GetChildCount(); ++i)
        if (CZTObject* child = master->GetChildAt(i); child && child->GetClassNumber() == kZTBMaster)
          masters.push_back(child);
      if (masters.empty()) masters.push_back(master);
    }
    for (CZTObject* master : masters) {
      std::vector<CZTBUseBomInstruction*> instructions;
      std::vector<CZTValue> values;
      master->GetPropertyValues(kZTBBom_UseInstruction, values);
      for (const CZTValue& value : values)
        if (value.GetType() == kValueTypeObject)
          if (CZTBUseBomInstruction* instruction = ToUseBomInstruction(value.GetObject()))
            instructions.push_back(instruction);
      if (instructions.empty()) {
        CZTBUseBomInstruction* created = CreateUseInstruction(master, useInstructionMaster);
        if (created == nullptr) continue;
        instructions.push_back(created);
      }
      for (CZTBUseBomInstruction* instruction : instructions)
        CompleteInstruction(work, item, instruction, multiSite, keepExisting, t, defaultLeadTime,
                            defaultResQty);
    }
  }
  NZTPropertyCache::ResetSchedulingCaches(project_);
}

CZTBUseBomInstruction* CZTLTemporalIntegratedMasterManager::CreateUseInstruction(
    CZTObject* master, CZTObject* useInstructionMaster) {
  CZTRootObject* root = GetRootObject();
  CZTObjectFactory* factory = root ? root->GetObjectFactory() : nullptr;
  CZTBUseBomInstruction* instruction =
      factory ? ToUseBomInstruction(factory->CreateObject(L"", kZTBMasterUseInstruction, true,
                                                          kObjectID_None, true))
              : nullptr;
  if (instruction == nullptr) {
    Logger::Instance().Print(2,
                             L"temporary master completion: no master use instruction could be "
                             L"made for master %ls",
                             master->GetCode() ? master->GetCode() : L"");
    return nullptr;
  }
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  if (changeSet != nullptr) changeSet->AddObjects({instruction});
  instruction->PutPropertyValue(kZTBUseBomInstruction_Master, CZTValue(master), 0);
  if (master->FindMemberValuePosition(kZTBBom_UseInstruction, instruction) <= 0 &&
      !UndoablePutPropertyValue(master, kZTBBom_UseInstruction, CZTValue(instruction), 0,
                                changeSet, false))
    master->PutPropertyValue(kZTBBom_UseInstruction, CZTValue(instruction), 0);
  createdInstructions_.push_back(instruction);
  recordedIDs_[instruction] = instruction->GetObjectID();
  if (CZTBUseInstructionMaster* kind = ToUseInstructionMaster(useInstructionMaster))
    instruction->SetUseInstructionMaster(kind, true);
  return instruction;
}

void CZTLTemporalIntegratedMasterManager::CompleteInstruction(
    CZTBWork* work, CZTBItem* item, CZTBUseBomInstruction* instruction, bool multiSite,
    bool keepExisting, int32_t t, CZTExpression* defaultLeadTime, CZTExpression* defaultResQty) {
  std::vector<CZTBResource*> resources;
  if (instruction->CollectResources(resources, true) == 0) {
    CZTBResource* resource = multiSite ? GetSiteResource(work) : GetMrpResource(item);
    if (resource != nullptr) {
      instruction->AddResource(resource, false, true);
      resourcedInstructions_.push_back(instruction);
      recordedIDs_[instruction] = instruction->GetObjectID();
    }
  }
  if (multiSite)
    CompleteMultiSite(work, item, instruction, keepExisting, t, defaultLeadTime, defaultResQty);
  else
    CompleteSingleSite(item, instruction, t);
}

void CZTLTemporalIntegratedMasterManager::CompleteSingleSite(CZTBItem* item,
                                                             CZTBUseBomInstruction* instruction,
                                                             int32_t t) {
  if (HasContent(instruction->GetTaskExpression(t, true))) return;
  if (!instruction->IsMainResource()) return;
  CZTExpression* leadTime = item ? item->GetManufacturingLeadTimeMRP() : nullptr;
  SetCapacityExpr(instruction, t, leadTime ? leadTime : GetDefaultLeadTime(), item);
}

void CZTLTemporalIntegratedMasterManager::CompleteMultiSite(
    CZTBWork* work, CZTBItem* item, CZTBUseBomInstruction* instruction, bool keepExisting,
    int32_t t, CZTExpression* defaultLeadTime, CZTExpression* defaultResQty) {
  const bool hasCapacity = instruction->GetTaskExpression(t, true) != nullptr;
  if (keepExisting && hasCapacity) return;
  if (!instruction->IsMainResource()) return;
  CZTExpression* leadTime = item->GetManufacturingLeadTimeMRP();
  CZTExpression* capacity = item->GetCapacityExpr();
  CZTExpression* resQty = item->GetResQtyExpression();
  const bool hasResQty = instruction->GetTaskResQtyExpr(t) != nullptr;

  if (leadTime != nullptr && resQty != nullptr) {
    if (!hasCapacity) SetCapacityExpr(instruction, t, leadTime, item);
    if (!hasResQty) SetTaskResQtyExpr(instruction, t, resQty, item);
  } else if (leadTime != nullptr && capacity != nullptr) {
    if (!hasCapacity) SetCapacityExpr(instruction, t, leadTime, item);
    if (!hasResQty) {
      std::unique_ptr<CZTExpression> byRate = CompileForInstruction(kExpansionRateResQtyText);
      SetTaskResQtyExpr(instruction, t, byRate.get(), nullptr);
    }
    const UTimeSpan leadSeconds = EvaluateExpressionAsDuration(leadTime, work, nullptr, instruction);
    const UTimeSpan capacitySeconds = EvaluateExpressionAsDuration(capacity, work, nullptr, instruction);
    if (leadSeconds != INT_MAX && capacitySeconds != INT_MAX && leadSeconds != 0)
      WriteExpansionRate(work, static_cast<double>(capacitySeconds) / static_cast<double>(leadSeconds));
  } else if (leadTime != nullptr) {
    if (!hasCapacity) SetCapacityExpr(instruction, t, leadTime, item);
    if (!hasResQty && defaultResQty != nullptr)
      SetTaskResQtyExpr(instruction, t, defaultResQty, project_);
  } else if (capacity != nullptr && resQty != nullptr) {
    if (!hasResQty) SetTaskResQtyExpr(instruction, t, resQty, item);
    if (!hasCapacity) {
      std::unique_ptr<CZTExpression> quotient = CompileQuotient(*capacity, *resQty);
      SetCapacityExpr(instruction, t, quotient.get(), item);
    }
  } else if (capacity != nullptr) {
    if (!hasCapacity && !hasResQty && defaultResQty != nullptr) {
      std::unique_ptr<CZTExpression> quotient = CompileQuotient(*capacity, *defaultResQty);
      SetCapacityExpr(instruction, t, quotient.get(), project_);
    }
  } else {
    if (!hasCapacity && defaultLeadTime != nullptr)
      SetCapacityExpr(instruction, t, defaultLeadTime, project_);
    if (!hasResQty) {
      if (resQty != nullptr)
        SetTaskResQtyExpr(instruction, t, resQty, item);
      else if (defaultResQty != nullptr)
        SetTaskResQtyExpr(instruction, t, defaultResQty, project_);
    }
  }
}

void CZTLTemporalIntegratedMasterManager::SetCapacityExpr(CZTBUseBomInstruction* instruction,
                                                          int32_t t,
                                                          const CZTExpression* expression,
                                                          CZTObject* source) {
  instruction->SetTaskExpression(t, expression);
  capacityExprSources_[instruction] = source;
  recordedIDs_[instruction] = instruction->GetObjectID();
}

void CZTLTemporalIntegratedMasterManager::SetTaskResQtyExpr(CZTBUseBomInstruction* instruction,
                                                            int32_t t,
                                                            const CZTExpression* expression,
                                                            CZTObject* source) {
  if (instruction == nullptr || t < 0) return;
  const uint32_t id = kTask01ResQtyExpr + static_cast<uint32_t>(t);
  if (expression != nullptr) {
    CZTValue value(kValueTypeExpression, expression->Clone());
    if (instruction->GetValueCount(id) > 0)
      instruction->ModifyPropertyValue(id, value, 1);
    else
      instruction->PutPropertyValueMove(id, value, 0);
  } else {
    RemoveAllValuesDirectly(instruction, id);
  }
  resQtyExprSources_[instruction] = source;
  recordedIDs_[instruction] = instruction->GetObjectID();
}

// ---------------------------------------------------------------------------
// Restore

void CZTLTemporalIntegratedMasterManager::Restore() {
  const int32_t n = GetProductionTaskNumber(project_);
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  auto live = [this](const CZTBUseBomInstruction* instruction) {
    auto it = recordedIDs_.find(instruction);
    return IsLive(instruction, it == recordedIDs_.end() ? kObjectID_None : it->second);
  };
  for (CZTBUseBomInstruction* instruction : resourcedInstructions_) {
    if (!live(instruction)) continue;
    std::vector<CZTBResource*> listed;
    for (int32_t n = 0, count = instruction->GetResourceCount(); n < count; ++n)
      if (CZTBResource* resource = instruction->GetResource(n)) listed.push_back(resource);
    UndoableRemoveAllObjectLinks(instruction, kZTBUseBomInstruction_Resource, changeSet, false, false);
    // Apply added the inverse entries itself; they go even where no
    // definition links the two lists.
    const CZTValue self(static_cast<CZTObject*>(instruction));
    for (CZTBResource* resource : listed)
      resource->RemovePropertyValue(kUseBomInst_Resource_Rev, self, false);
  }
  resourcedInstructions_.clear();
  for (const auto& [instruction, source] : capacityExprSources_)
    if (live(instruction))
      RemoveAllValuesDirectly(const_cast<CZTBUseBomInstruction*>(instruction),
                              kTask01CapacityExpr - 1 + static_cast<uint32_t>(n));
  capacityExprSources_.clear();
  for (const auto& [instruction, source] : resQtyExprSources_)
    if (live(instruction))
      RemoveAllValuesDirectly(const_cast<CZTBUseBomInstruction*>(instruction),
                              kTask01ResQtyExpr - 1 + static_cast<uint32_t>(n));
  resQtyExprSources_.clear();
  for (CZTBUseBomInstruction* instruction : createdInstructions_) {
    if (!live(instruction)) continue;
    // Neither the master's list nor the use-instruction master's may keep
    // the instruction, whatever the definitions say about the links.
    const CZTValue self(static_cast<CZTObject*>(instruction));
    if (CZTObject* kind = instruction->GetUseInstructionMaster())
      kind->RemovePropertyValue(kZTBUseInstructionMaster_MasterUseInstruction, self, false);
    if (CZTObject* master = instruction->GetOwner())
      if (!UndoableRemovePropertyValue(master, kZTBBom_UseInstruction, self, true, changeSet, false))
        master->RemovePropertyValue(kZTBBom_UseInstruction, self, false);
    UndoableDeleteObject(instruction, changeSet, false);
  }
  createdInstructions_.clear();
  recordedIDs_.clear();
}

// ---------------------------------------------------------------------------
// Resources

CZTBResource* CZTLTemporalIntegratedMasterManager::GetSiteResource(CZTBWork* work) {
  CZTObject* order = work ? work->GetOrder() : nullptr;
  if (order == nullptr || project_ == nullptr) return nullptr;
  InternedString site = SymbolSetting(order, kObject_Site);
  if (IsEmptyText(site)) {
    CZTValue itemValue;
    CZTObject* item = order->GetPropertyValue(kOrderProp_Item, itemValue, 1) &&
                              itemValue.GetType() == kValueTypeObject
                          ? itemValue.GetObject()
                          : nullptr;
    site = item ? SymbolSetting(item, kObject_Site) : nullptr;
    if (site == nullptr) site = CZTStringPool::Empty();
  }
  if (CZTBResource* found = ToResource(FindChildByCode(GetResourceRoot(project_), site))) return found;
  CZTBResource* resource = CreateResourceOfType(project_, site, kResourceTypeFactory);
  if (resource == nullptr) return nullptr;
  resource->SetResQtyConstraintMethod(kResQtyConstraintMethodNoConstraint);
  SetSite(resource, site);
  GiveAllDayCalendar(project_, resource, L"[0:00-0:00]");
  return resource;
}

CZTBResource* CZTLTemporalIntegratedMasterManager::GetMrpResource(CZTBItem* item) {
  if (item != nullptr)
    if (CZTBResource* own = ToResource(item->GetResource())) return own;
  if (project_ == nullptr) return nullptr;
  if (mrpResourceId_ != 0) {
    CZTBResource* kept = ToResource(project_->LookupObjectFromObjectID(mrpResourceId_));
    if (kept != nullptr && kept->GetStatusFlag() != kDeleted) return kept;
    mrpResourceId_ = 0;
  }
  const InternedString code = CZTStringPool::Instance().Intern(L"MRP");
  if (CZTBResource* found = ToResource(FindChildByCode(GetResourceRoot(project_), code))) {
    mrpResourceId_ = found->GetObjectID();
    return found;
  }
  CZTBResource* resource = CreateResourceOfType(project_, code, kResourceTypeMain);
  if (resource == nullptr) return nullptr;
  resource->SetResQtyConstraintMethod(kResQtyConstraintMethodNoConstraint);
  GiveAllDayCalendar(project_, resource, L"[0:00 - 0:00]");
  mrpResourceId_ = resource->GetObjectID();
  return resource;
}
