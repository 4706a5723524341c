#include "core/objmodel/archive/serialize2options.h"

#include <algorithm>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

namespace {

constexpr uint32_t kPeg_RightObject = 135;
constexpr uint32_t kPeg_LeftObject = 136;
constexpr uint32_t kObjectGroup_Parent = 488;
constexpr uint32_t kObjectGroup_Child = 489;
constexpr uint32_t kObjectGroup_ResObject = 2616;
constexpr uint32_t kObjectGroup_WorksUnderResGroup = 2617;
constexpr uint32_t kDiffData_OrderWithOperationToBeRefreshed = 3592;
constexpr uint32_t kDiffData_OperationToBeMerged = 3593;
constexpr uint32_t kDiffData_UnderOperationObjectToBeMerged = 3699;
constexpr int32_t kPegClassNumber = 25;

bool IsDiffDataProperty(uint32_t id) {
  return id == kDiffData_OrderWithOperationToBeRefreshed || id == kDiffData_OperationToBeMerged ||
         id == kDiffData_UnderOperationObjectToBeMerged;
}

bool IsOwning(const CZTPropertyDef* def) { return def && def->OwnsObjects(); }

// A peg travels with a transfer only when the work it leads to goes too.
// The work's operation is its nearest owner in the set (the work itself for
// an operation).
// Waits for CZTBWork::GetOperation.
bool PegTargetInSet(const CZTObject* peg, const std::set<CZTObject*>& objectSet) {
  if (!peg || peg->GetClassNumber() != kPegClassNumber) return false;
  CZTValue target;
  if (!peg->GetPropertyValue(kPeg_RightObject, target, 1) || target.GetType() != kValueTypeObject)
    return false;
  for (CZTObject* current = target.GetObject(); current; current = current->GetOwner())
    if (objectSet.count(current)) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------

Serialize2Options::Serialize2Options() : changeSet(RefreshSynchroChangeSet()) {}

Serialize2Options::~Serialize2Options() = default;

namespace {

void AddToSet(std::vector<int32_t>& single, std::vector<int32_t>& counted, std::vector<int32_t>& counts,
              int32_t key, int32_t count) {
  if (count == 1) {
    single.push_back(key);
  } else {
    counted.push_back(key);
    counts.push_back(count);
  }
}

}  // namespace

void PropertyListsRecord::AddToFirstSet(uint32_t propertyID, int32_t status, int32_t statusExt, int32_t count) {
  AddToSet(singleKeys, multiKeys, multiCounts, MakePropertyKey(propertyID, status, statusExt), count);
}

void PropertyListsRecord::AddToSecondSet(uint32_t propertyID, int32_t status, int32_t statusExt, int32_t count) {
  AddToSet(ownedSingleKeys, ownedMultiKeys, ownedMultiCounts, MakePropertyKey(propertyID, status, statusExt),
           count);
}

int32_t MakePropertyKey(uint32_t propertyID, int32_t status, int32_t statusExt) {
  const uint32_t s = static_cast<uint32_t>(std::max(status, 0)) & 3;
  const uint32_t e = static_cast<uint32_t>(std::max(statusExt, 0)) & 3;
  return static_cast<int32_t>((propertyID & 0xFFFF) | (s << 16) | (e << 18));
}

bool IsCopyProperty(const CZTPropertyDef* definition) {
  if (!definition) return false;
  CZTValue value;
  if (!GetObjectPropertyValue(definition, kPropertyDef_DoCopy, value, 1, false)) return true;
  return value.GetInt4() != 0 || (value.GetType() == kValueTypeBool && value.GetBool());
}

bool IsTransferredObject(const CZTObject* object, uint32_t propertyID,
                         const Serialize2Options& options) {
  if (!object || object->GetStatusFlag() == kDeleted) return false;
  if (options.objectSet.empty()) return true;
  if (!options.objectSet.count(const_cast<CZTObject*>(object))) return false;
  if (propertyID == kZTOObject_RightPeg) return PegTargetInSet(object, options.objectSet);
  return true;
}

int32_t CountTransferValues(const CZTObject* object, uint32_t propertyID,
                            const Serialize2Options& options) {
  if (!object) return 0;
  if (propertyID == kZTOObject_Child && options.skipChildren) return 0;
  if (object->GetValueCount(propertyID) <= 0) return 0;
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  int32_t count = 0;
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeObject) {
      // A RightPeg entry that is not a peg counts as absent.
      if (propertyID != kZTOObject_RightPeg) ++count;
      continue;
    }
    if (IsTransferredObject(value.GetObject(), propertyID, options)) ++count;
  }
  return count;
}

void PlanValuesPass(PropertyListsRecord& plan, const CZTObject* object,
                    const std::vector<uint16_t>* propertyIDs, const Serialize2Options& options,
                    bool includeChildren, bool includeObjectId) {
  if (!object) return;
  auto visit = [&](uint32_t id) {
    switch (id) {
      case kZTOObject_Parent:
      case kZTOObject_ClassDef:
        return;
      case kZTOObject_Child:
        if (includeChildren)
          if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToFirstSet(id, 0, 0, c);
        return;
      case kZTOObject_ObjectID:
        if (includeObjectId) plan.singleKeys.push_back(static_cast<int32_t>(id));
        return;
      case kZTOObject_Code:
        plan.singleKeys.push_back(static_cast<int32_t>(id));
        return;
      case kZTOObject_RightPeg:
        if (options.transferMode)
          if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToFirstSet(id, 0, 0, c);
        return;
      default:
        break;
    }
    if (IsDiffDataProperty(id)) {
      if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToFirstSet(id, 0, 0, c);
      return;
    }
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    if (!def) return;
    if (options.transferMode) {
      if (def->GetAccessor() || def->GetStatusFlag() == kDeleted || !def->IsSerialized()) return;
    } else if (!IsCopyProperty(def)) {
      return;
    }
    const int32_t c = CountTransferValues(object, id, options);
    const int32_t type = def->GetValueType();
    if (c > 0 && (IsOwning(def) || (type != kValueTypeObject && type != kValueTypeDailyCalendar)))
      plan.AddToFirstSet(id, 0, 0, c);
  };
  if (propertyIDs) {
    for (uint16_t id : *propertyIDs) visit(id);
  } else {
    for (int32_t i = 0, n = object->GetPropertyCount(); i < n; ++i) visit(object->GetPropertyIDAt(i));
  }
}

void PlanReferencesPass(PropertyListsRecord& plan, const CZTObject* object,
                        const std::vector<uint16_t>* propertyIDs,
                        const Serialize2Options& options) {
  if (!object) return;
  auto visit = [&](uint32_t id) {
    switch (id) {
      case kZTOObject_Parent:
      case kZTOObject_Child:
      case kPeg_LeftObject:
      case kObjectGroup_Parent:
      case kObjectGroup_Child:
      case kObjectGroup_ResObject:
      case kObjectGroup_WorksUnderResGroup:
      case kObject_UserDuringCheckOut:
      case kObject_UserDuringChange:
        return;
      default:
        break;
    }
    int32_t status = 0, statusExt = 0;
    if (!object->GetPropertyStatusFlags(id, status, statusExt)) status = statusExt = 0;
    const int32_t key = MakePropertyKey(id, status, statusExt);
    if (id == kZTOObject_RightPeg) {
      if (options.transferMode)
        if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToSecondSet(id, status, statusExt, c);
      return;
    }
    if (IsDiffDataProperty(id)) {
      if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToSecondSet(id, status, statusExt, c);
      return;
    }
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    if (!def) return;
    if (IsOwning(def)) {
      if (int32_t c = CountTransferValues(object, id, options); c >= 1) plan.AddToSecondSet(id, status, statusExt, c);
      return;
    }
    if (options.transferMode) {
      if (id == 919 || id == 987 || id == 1095) return;
    } else if (!IsCopyProperty(def)) {
      return;
    }
    const int32_t type = def->GetValueType();
    if (type == kValueTypeObject) {
      int32_t c = object->GetValueCount(id);
      const bool multi = def->GetAccessor() ? def->GetAccessor()->IsMultiValued() : def->IsMultiValued();
      if (c >= 2 && !multi) c = 1;
      if (c > 0) plan.AddToFirstSet(id, status, statusExt, c);
    } else if (type == kValueTypeDailyCalendar) {
      plan.calendarKeys.push_back(key);
    }
  };
  if (propertyIDs) {
    for (uint16_t id : *propertyIDs) visit(id);
  } else {
    for (int32_t i = 0, n = object->GetPropertyCount(); i < n; ++i) visit(object->GetPropertyIDAt(i));
  }
}

void RestoreWideStringArchiveFlag(uint8_t saved) {
  if (CZTRootObject* root = GetRootObject()) root->SetUnicodeStrings(saved != 0);
}

WideStringArchiveScope::WideStringArchiveScope() {
  if (CZTRootObject* root = GetRootObject()) {
    saved_ = root->IsUnicodeStrings() ? 1 : 0;
    root->SetUnicodeStrings(true);
  }
}

WideStringArchiveScope::~WideStringArchiveScope() { RestoreWideStringArchiveFlag(saved_); }
