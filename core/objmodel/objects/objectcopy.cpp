// Direct copies of property values and single two-way links.
#include "core/objmodel/objects/objectcopy.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"

namespace {

CZTObject* ObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// Identity and status belong to the object, never to a copy.
bool IsNeverCopied(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOObject_ObjectID:
    case kZTOObject_ClassDef:
    case kZTOObject_InvalidFlag:
    case kZTOObject_StatusFlag:
    case kZTOObject_StatusFlagExt:
    case kObject_SystemObject:
      return true;
    default:
      return false;
  }
}

// False when an object-valued property may not be copied: it owns its
// objects, or its reverse does (a pointer to the owner).
bool MayCopyLinks(const CZTPropertyDef* def) {
  if (def->GetValueType() != kValueTypeObject) return true;
  if (def->OwnsObjects()) return false;
  const CZTPropertyDef* reverseDef = zt_edit::FindEditPropertyDef(def->GetInversePropertyID());
  return reverseDef == nullptr || !reverseDef->OwnsObjects();
}

}  // namespace

bool CopyPropertyValues(CZTObject* target, uint32_t targetPropertyID, CZTObject* source,
                        uint32_t sourcePropertyID, bool force) {
  if (target == nullptr || source == nullptr) return false;
  CZTPropertyDef* def = zt_edit::FindEditPropertyDef(targetPropertyID);
  if (def == nullptr) return false;
  if (!force && def->IsReadOnly()) return false;
  uint32_t reverse = kNoPropertyID;
  if (def->GetValueType() == kValueTypeObject) {
    if (!MayCopyLinks(def)) return false;
    if (sourcePropertyID != targetPropertyID) {
      CZTPropertyDef* sourceDef = zt_edit::FindEditPropertyDef(sourcePropertyID);
      if (sourceDef == nullptr || !MayCopyLinks(sourceDef)) return false;
    }
    // The back links follow the property the target holds them through; the
    // source property's reverse would leave them where the target's own
    // unlinking never looks.
    reverse = def->GetInversePropertyID();
  }
  // A property copied onto itself keeps its values; removing them first
  // would lose them.
  if (target == source && targetPropertyID == sourcePropertyID) return true;
  std::vector<CZTValue> values;
  for (int32_t i = 1, n = source->GetValueCount(sourcePropertyID); i <= n; ++i) {
    CZTValue value;
    if (source->GetPropertyValue(sourcePropertyID, value, i)) values.push_back(value);
  }
  if (reverse != kNoPropertyID) {
    std::vector<CZTValue> old;
    target->GetPropertyValues(targetPropertyID, old);
    for (const CZTValue& value : old)
      if (CZTObject* object = ObjectOf(value)) object->RemovePropertyValue(reverse, CZTValue(target), false);
  }
  target->RemovePropertyValueAt(targetPropertyID, -1, false);
  for (const CZTValue& value : values) {
    target->PutPropertyValue(targetPropertyID, value, 0);
    if (reverse == kNoPropertyID) continue;
    if (CZTObject* object = ObjectOf(value)) object->PutPropertyValue(reverse, CZTValue(target), 0);
  }
  return true;
}

bool CopyPropertyValue(CZTObject* target, uint32_t propertyID, CZTObject* source, bool force) {
  return CopyPropertyValues(target, propertyID, source, propertyID, force);
}

bool CopyProperties(CZTObject* target, CZTObject* source, const std::vector<uint32_t>* excluded,
                    bool force) {
  if (target == nullptr || source == nullptr) return false;
  const bool targetIsWork = target->GetClassNumber() == kZTBWork;
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = source->GetPropertyCount(); i < n; ++i) ids.push_back(source->GetPropertyIDAt(i));
  for (uint32_t id : ids) {
    if (IsNeverCopied(id)) continue;
    if (targetIsWork && id == kZTOObject_Code) continue;
    if (excluded != nullptr && std::find(excluded->begin(), excluded->end(), id) != excluded->end()) continue;
    CopyPropertyValues(target, id, source, id, force);
  }
  return true;
}

bool SetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target,
                   uint32_t reversePropertyID) {
  if (object == nullptr) return false;
  // The link is written through its definition; without one only the
  // reverse half would be made.
  if (zt_edit::FindEditPropertyDef(propertyID) == nullptr) return false;
  if (target != nullptr) return SetSingleObjectLinkDirect(object, propertyID, target, reversePropertyID);
  CZTValue first;
  if (object->GetValueCount(propertyID) == 0 || !object->GetPropertyValue(propertyID, first, 1)) return true;
  if (CZTObject* old = ObjectOf(first)) old->RemovePropertyValue(reversePropertyID, CZTValue(object), true);
  object->RemovePropertyValueAt(propertyID, 1, false);
  return true;
}

// ---------------------------------------------------------------------------
// Work copies

namespace {

void LogWorkHandlerMissing(const std::vector<CZTObject*>& /*objects*/, uint32_t propertyID) {
  Logger::Instance().Print(3, L"Work property change follow-up for property %u is not installed",
                           static_cast<unsigned>(propertyID));
}

void LogOrderHandlerMissing(const std::vector<CZTObject*>& /*objects*/, uint32_t propertyID) {
  Logger::Instance().Print(3, L"Order property change follow-up for property %u is not installed",
                           static_cast<unsigned>(propertyID));
}

std::atomic<WorkChangeHandler> g_workChangeHandler{&LogWorkHandlerMissing};
std::atomic<WorkChangeHandler> g_orderChangeHandler{&LogOrderHandlerMissing};
// Set while a follow-up runs on this thread: a follow-up that copies works
// itself must not start another one. Per thread, so that a follow-up on one
// thread never swallows the follow-up of an unrelated edit on another.
thread_local bool t_changeHandlerRunning = false;

constexpr uint32_t kAlwaysCopiedWorkIDs[] = {
    195,  208,  209,  211,  212,  213,  215,  216,  217,  229,  231,  469,  470,
    579,  581,  583,  662,  1143, 1160, 1164, 1170, 1174, 1176, 1177, 1178, 1179,
    1355, 1356, 1614, 1817, 2006, 2007, 2680, 2722, 2723, 2781, 2782, 3579, 3606};

bool IsAlwaysCopiedWorkID(uint32_t id) {
  return std::find(std::begin(kAlwaysCopiedWorkIDs), std::end(kAlwaysCopiedWorkIDs), id) !=
         std::end(kAlwaysCopiedWorkIDs);
}

bool NeedsWorkFollowUp(uint32_t id) {
  switch (id) {
    case 203: case 204: case 205: case 208: case 229: case 231: case 469: case 477:
    case 478: case 1176: case 1177: case 1178: case 1357: case 1358: case 1359: case 1431:
      return true;
    default:
      return false;
  }
}

bool NeedsOrderFollowUp(uint32_t id) {
  return id == 1188 || id == 1194 || id == 1402 || id == 1405 || id == 1450;
}

}  // namespace

void RunPropertyFollowUp(const std::vector<CZTObject*>& objects, uint32_t propertyID) {
  WorkChangeHandler handler = NeedsWorkFollowUp(propertyID)    ? g_workChangeHandler.load()
                              : NeedsOrderFollowUp(propertyID) ? g_orderChangeHandler.load()
                                                               : nullptr;
  if (handler == nullptr) return;
  if (t_changeHandlerRunning) return;
  t_changeHandlerRunning = true;
  struct Reset {
    ~Reset() { t_changeHandlerRunning = false; }
  } reset;
  handler(objects, propertyID);
}

void SetWorkPropertyChangeHandler(WorkChangeHandler handler) {
  g_workChangeHandler.store(handler ? handler : &LogWorkHandlerMissing);
}

void SetOrderPropertyChangeHandler(WorkChangeHandler handler) {
  g_orderChangeHandler.store(handler ? handler : &LogOrderHandlerMissing);
}

void CopyWorkProperties(CZTObject* target, CZTObject* source) {
  if (target == nullptr || source == nullptr) return;
  const bool targetIsWork = target->GetClassNumber() == kZTBWork;
  std::vector<uint32_t> ids;
  for (int32_t i = 0, n = source->GetPropertyCount(); i < n; ++i) ids.push_back(source->GetPropertyIDAt(i));
  for (uint32_t id : ids) {
    if (IsNeverCopied(id)) continue;
    if (targetIsWork && id == kZTOObject_Code) continue;
    const CZTPropertyDef* def = zt_edit::FindEditPropertyDef(id);
    if (def == nullptr) continue;
    if (!IsAlwaysCopiedWorkID(id)) {
      if (def->IsReadOnly()) continue;
      if (def->GetPropertyID() < kFirstUserPropertyID && def->GetValueType() == kValueTypeObject)
        continue;
    }
    // The listed ids are copied whatever their definition says.
    if (!CopyPropertyValues(target, id, source, id, true)) continue;
    if (NeedsWorkFollowUp(id) || NeedsOrderFollowUp(id)) RunPropertyFollowUp({target}, id);
  }
}
