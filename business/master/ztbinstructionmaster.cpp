#include "business/master/ztbinstructionmaster.h"

#include <climits>

#include "business/project/ztbproject.h"
#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// An Int4 or enumeration value of the property with the definition default;
// without a definition the stored value still counts. INT_MAX otherwise.
int32_t ReadNumber(const CZTObject* object, uint32_t propertyID, bool int4Only) {
  CZTValue value;
  if (!GetObjectPropertyValue(object, propertyID, value, 1, true) &&
      !object->GetPropertyValue(propertyID, value, 1))
    return INT_MAX;
  if (value.GetType() == kValueTypeInt4) return value.GetInt4();
  if (!int4Only && value.GetType() == kValueTypeEnum) return value.GetInt4();
  return INT_MAX;
}

// Modifies the first value when there is one, else adds it; not undoable.
bool WriteFirst(CZTObject* object, uint32_t propertyID, const CZTValue& value) {
  if (object->GetValueCount(propertyID) > 0) return object->ModifyPropertyValue(propertyID, value, 1);
  return object->PutPropertyValue(propertyID, value, 0);
}

// The 1-based position among the parent's children, INT_MAX when absent.
// The project keeps no order cache of the instruction-master tables, so the
// position is always counted.
int32_t PositionAmongSiblings(const CZTObject* master) {
  const int32_t position = master->GetIndexInParent();
  return position == kNotInParent ? INT_MAX : position;
}

int32_t CollectInstructions(const CZTObject* master, uint32_t listID, int32_t classNumber,
                            std::vector<CZTObject*>& out) {
  std::vector<CZTValue> values;
  master->GetPropertyValues(listID, values);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeObject) continue;
    CZTObject* instruction = value.GetObject();
    if (instruction == nullptr) continue;
    // The purchase use instruction is a use instruction too.
    const bool fits = instruction->GetClassNumber() == classNumber ||
                      (classNumber == kZTBMasterUseInstruction &&
                       ToUseBomInstruction(instruction) != nullptr);
    if (fits) out.push_back(instruction);
  }
  return static_cast<int32_t>(out.size());
}

// The instructions of the record's masters take their master's code, as
// long as the record's property list starts with Code.
template <class Master>
void PropagateCode(const PropertyChangeRecord& record, Master* (*toMaster)(CZTObject*),
                   int32_t (Master::*collect)(std::vector<CZTObject*>&) const) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return;
  for (int32_t propertyID : record.propertyIDs) {
    if (propertyID != static_cast<int32_t>(kZTOObject_Code)) break;
    for (int32_t objectID : record.objectIDs) {
      Master* master = toMaster(root->LookupObjectFromObjectID(objectID));
      if (master == nullptr) continue;
      std::vector<CZTObject*> instructions;
      (master->*collect)(instructions);
      for (CZTObject* instruction : instructions) {
        instruction->SetInternedCode(master->GetCode());
        if (root->IsTrackingStatus() && instruction->GetStatusFlag() == kNone)
          instruction->ChangeStatusFlag(kModified);
      }
    }
  }
}

// Looked up at every call: a kept set would outlive its document.
CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

template <class Master>
Master* FindOrCreate(CZTObject* parent, InternedString code, bool create, bool record,
                     int32_t classNumber) {
  if (parent == nullptr || code == nullptr) return nullptr;
  CZTObject* found = parent->HasChildIndex() ? parent->FindChildInIndex(code)
                                             : parent->ScanChildrenForCode(code, false);
  if (auto* master = dynamic_cast<Master*>(found)) return master;
  if (!create) return nullptr;
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  CZTObject* created = UndoableCreateObjectWithSymbol(code, classNumber, changeSet, record);
  auto* master = dynamic_cast<Master*>(created);
  if (master == nullptr) {
    // A class the factory does not make: nothing of it may stay.
    if (created != nullptr) UndoableDeleteObject(created, changeSet, false);
    return nullptr;
  }
  if (!UndoableAddChild(parent, master, 0, changeSet, record)) {
    UndoableDeleteObject(master, changeSet, false);
    return nullptr;
  }
  return master;
}

CZTObject* PointedMaster(const CZTObject* instruction, uint32_t pointerID) {
  CZTValue value;
  if (!instruction->GetPropertyValue(pointerID, value, 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

}  // namespace

// ---- CZTBInputInstructionMaster ---------------------------------------------

CZTBInputInstructionMaster::CZTBInputInstructionMaster()
    : CZTBInputInstructionMaster(kDefaultCode) {}
CZTBInputInstructionMaster::CZTBInputInstructionMaster(const wchar_t* code)
    : CZTObject(code, kZTBInputInstructionMaster) {}
CZTBInputInstructionMaster::CZTBInputInstructionMaster(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTBInputInstructionMaster, kInternedCode) {}
CZTBInputInstructionMaster::~CZTBInputInstructionMaster() = default;

const std::type_info& CZTBInputInstructionMaster::GetRuntimeClass() const {
  return typeid(CZTBInputInstructionMaster);
}
int32_t CZTBInputInstructionMaster::GetClassID() const { return kZTBInputInstructionMaster; }

bool CZTBInputInstructionMaster::SetOrder(int32_t order) {
  return WriteFirst(this, kZTBInputInstructionMaster_Order, CZTValue(order));
}

int32_t CZTBInputInstructionMaster::GetStoredOrder() const {
  return ReadNumber(this, kZTBInputInstructionMaster_Order, false);
}

int32_t CZTBInputInstructionMaster::GetOrder() const {
  const int32_t order = GetStoredOrder();
  return order != INT_MAX ? order : PositionAmongSiblings(this);
}

int32_t CZTBInputInstructionMaster::GetColor() const {
  return ReadNumber(this, kZTBInputInstructionMaster_Color, true);
}

int32_t CZTBInputInstructionMaster::CollectMasterInputInstructions(
    std::vector<CZTObject*>& out) const {
  return CollectInstructions(this, kZTBInputInstructionMaster_MasterInputInstruction,
                             kZTBMasterInputInstruction, out);
}

bool CZTBInputInstructionMaster::PropagateCodeChange(const PropertyChangeRecord& record) {
  PropagateCode<CZTBInputInstructionMaster>(
      record, &ToInputInstructionMaster, &CZTBInputInstructionMaster::CollectMasterInputInstructions);
  return true;
}

// ---- CZTBOutputInstructionMaster --------------------------------------------

CZTBOutputInstructionMaster::CZTBOutputInstructionMaster()
    : CZTBOutputInstructionMaster(kDefaultCode) {}
CZTBOutputInstructionMaster::CZTBOutputInstructionMaster(const wchar_t* code)
    : CZTObject(code, kZTBOutputInstructionMaster) {}
CZTBOutputInstructionMaster::CZTBOutputInstructionMaster(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTBOutputInstructionMaster, kInternedCode) {}
CZTBOutputInstructionMaster::~CZTBOutputInstructionMaster() = default;

const std::type_info& CZTBOutputInstructionMaster::GetRuntimeClass() const {
  return typeid(CZTBOutputInstructionMaster);
}
int32_t CZTBOutputInstructionMaster::GetClassID() const { return kZTBOutputInstructionMaster; }

bool CZTBOutputInstructionMaster::SetOrder(int32_t order) {
  return WriteFirst(this, kZTBOutputInstructionMaster_Order, CZTValue(order));
}

int32_t CZTBOutputInstructionMaster::GetOrder() const {
  const int32_t order = ReadNumber(this, kZTBOutputInstructionMaster_Order, false);
  return order != INT_MAX ? order : PositionAmongSiblings(this);
}

int32_t CZTBOutputInstructionMaster::GetColor() const {
  return ReadNumber(this, kZTBOutputInstructionMaster_Color, true);
}

int32_t CZTBOutputInstructionMaster::CollectMasterOutputInstructions(
    std::vector<CZTObject*>& out) const {
  return CollectInstructions(this, kZTBOutputInstructionMaster_MasterOutputInstruction,
                             kZTBMasterOutputInstruction, out);
}

bool CZTBOutputInstructionMaster::PropagateCodeChange(const PropertyChangeRecord& record) {
  PropagateCode<CZTBOutputInstructionMaster>(
      record, &ToOutputInstructionMaster,
      &CZTBOutputInstructionMaster::CollectMasterOutputInstructions);
  return true;
}

// ---- CZTBUseInstructionMaster -----------------------------------------------

CZTBUseInstructionMaster::CZTBUseInstructionMaster() : CZTBUseInstructionMaster(kDefaultCode) {}
CZTBUseInstructionMaster::CZTBUseInstructionMaster(const wchar_t* code)
    : CZTObject(code, kZTBUseInstructionMaster) {}
CZTBUseInstructionMaster::CZTBUseInstructionMaster(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTBUseInstructionMaster, kInternedCode) {}
CZTBUseInstructionMaster::~CZTBUseInstructionMaster() = default;

const std::type_info& CZTBUseInstructionMaster::GetRuntimeClass() const {
  return typeid(CZTBUseInstructionMaster);
}
int32_t CZTBUseInstructionMaster::GetClassID() const { return kZTBUseInstructionMaster; }

bool CZTBUseInstructionMaster::SetType(int32_t type) {
  CZTValue value;
  value.SetEnum(type);
  return WriteFirst(this, kZTBUseInstructionMaster_Type, value);
}

int32_t CZTBUseInstructionMaster::GetType() const {
  const int32_t type = ReadNumber(this, kZTBUseInstructionMaster_Type, false);
  return type == INT_MAX ? kUseInstMasterTypeUnset : type;
}

void CZTBUseInstructionMaster::GetTypeValues(std::vector<int32_t>& out) const {
  out.push_back(kUseInstMasterTypeMainResource);
  out.push_back(kUseInstMasterTypeSubResource);
  auto* project = dynamic_cast<CZTBProject*>(FindProjectAncestor());
  if (project == nullptr)
    if (CZTRootObject* root = GetRootObject()) project = CZTBProject::From(root->GetActiveProject());
  if (project != nullptr && project->IsV9MasterFormat())
    out.push_back(kUseInstMasterTypeSetupSubResource);
}

bool CZTBUseInstructionMaster::SetColor(int32_t color) {
  return WriteFirst(this, kZTBUseInstructionMaster_Color, CZTValue(color));
}

int32_t CZTBUseInstructionMaster::GetColor() const {
  return ReadNumber(this, kZTBUseInstructionMaster_Color, true);
}

int32_t CZTBUseInstructionMaster::GetOrder() const { return PositionAmongSiblings(this); }

int32_t CZTBUseInstructionMaster::CollectMasterUseInstructions(std::vector<CZTObject*>& out) const {
  return CollectInstructions(this, kZTBUseInstructionMaster_MasterUseInstruction,
                             kZTBMasterUseInstruction, out);
}

bool CZTBUseInstructionMaster::PropagateCodeChange(const PropertyChangeRecord& record) {
  PropagateCode<CZTBUseInstructionMaster>(
      record, &ToUseInstructionMaster, &CZTBUseInstructionMaster::CollectMasterUseInstructions);
  return true;
}

// ---- Conversions ----------------------------------------------------------------

CZTBInputInstructionMaster* ToInputInstructionMaster(CZTObject* object) {
  return dynamic_cast<CZTBInputInstructionMaster*>(object);
}
CZTBOutputInstructionMaster* ToOutputInstructionMaster(CZTObject* object) {
  return dynamic_cast<CZTBOutputInstructionMaster*>(object);
}
CZTBUseInstructionMaster* ToUseInstructionMaster(CZTObject* object) {
  return dynamic_cast<CZTBUseInstructionMaster*>(object);
}
const CZTBUseInstructionMaster* ToUseInstructionMaster(const CZTObject* object) {
  return dynamic_cast<const CZTBUseInstructionMaster*>(object);
}

// ---- Links -----------------------------------------------------------------------

bool LinkInstructionToMaster(CZTObject* instruction, uint32_t pointerID, uint32_t listID,
                             CZTObject* master, bool addToMaster) {
  if (instruction == nullptr || master == nullptr) return false;
  // The code is retaken even when the link stays.
  instruction->SetInternedCode(master->GetCode());
  const CZTValue self(instruction);
  const CZTValue target(master);
  if (CZTObject* old = PointedMaster(instruction, pointerID)) {
    if (old == master) return true;
    old->RemovePropertyValue(listID, self, true);
    if (addToMaster) master->PutPropertyValue(listID, self, 0);
    return instruction->ModifyPropertyValue(pointerID, target, 1);
  }
  if (addToMaster) master->PutPropertyValue(listID, self, 0);
  return instruction->PutPropertyValue(pointerID, target, 1);
}

bool UndoableLinkInstructionToMaster(CZTObject* instruction, uint32_t pointerID, uint32_t listID,
                                     CZTObject* master, bool addToMaster,
                                     CZTSynchroChangeSet* changeSet, bool record) {
  if (instruction == nullptr || master == nullptr) return false;
  UndoableSetName(instruction, master->GetCode(), changeSet, record);
  const CZTValue self(instruction);
  const CZTValue target(master);
  if (CZTObject* old = PointedMaster(instruction, pointerID)) {
    if (old == master) return true;
    const int32_t position = FindObjectPropertyValueIndex(old, listID, self, 1, false);
    if (position > 0) UndoableRemovePropertyValueAt(old, listID, position, changeSet, record);
    if (addToMaster) UndoablePutPropertyValue(master, listID, self, 0, changeSet, record);
    return UndoableModifyPropertyValue(instruction, pointerID, target, 1, changeSet, record);
  }
  if (addToMaster) UndoablePutPropertyValue(master, listID, self, 0, changeSet, record);
  return UndoablePutPropertyValue(instruction, pointerID, target, 1, changeSet, record);
}

bool UndoableSetInputInstructionMaster(CZTObject* instruction, CZTObject* master, bool addToMaster,
                                       CZTSynchroChangeSet* changeSet, bool record) {
  return UndoableLinkInstructionToMaster(instruction,
                                         kZTBMasterInputInstruction_InputInstructionMaster,
                                         kZTBInputInstructionMaster_MasterInputInstruction, master,
                                         addToMaster, changeSet, record);
}

// ---- Find-or-create ----------------------------------------------------------------

CZTBInputInstructionMaster* FindOrCreateInputInstructionMaster(CZTObject* parent,
                                                               InternedString code, bool create,
                                                               bool record) {
  return FindOrCreate<CZTBInputInstructionMaster>(parent, code, create, record,
                                                  kZTBInputInstructionMaster);
}

CZTBOutputInstructionMaster* FindOrCreateOutputInstructionMaster(CZTObject* parent,
                                                                 InternedString code, bool create,
                                                                 bool record) {
  return FindOrCreate<CZTBOutputInstructionMaster>(parent, code, create, record,
                                                   kZTBOutputInstructionMaster);
}

CZTBUseInstructionMaster* FindOrCreateUseInstructionMaster(CZTObject* parent, InternedString code,
                                                           bool create, bool record) {
  return FindOrCreate<CZTBUseInstructionMaster>(parent, code, create, record,
                                                kZTBUseInstructionMaster);
}
