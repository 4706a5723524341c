#include "business/useinstructionmasterlookup.h"

#include "core/objmodel/definitionaccess.h"
#include "core/objmodel/undoabledelete.h"
#include "core/objmodel/undoableedit.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztusynchro.h"
#include "core/objmodel/ztvalue.h"

namespace {

// Looked up at every call: a kept set would outlive its document.
CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

}  // namespace

CZTObject* FindOrCreateUseInstructionMaster(CZTObject* parent, InternedString code, bool create,
                                            bool record) {
  if (parent == nullptr || code == nullptr) return nullptr;
  CZTObject* found =
      parent->HasChildIndex() ? parent->FindChildInIndex(code) : parent->ScanChildrenForCode(code, false);
  if (found != nullptr && found->GetClassNumber() == kZTBUseInstructionMaster) return found;
  if (!create) return nullptr;
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  CZTObject* master =
      UndoableCreateObjectWithSymbol(code, kZTBUseInstructionMaster, changeSet, record);
  if (master == nullptr) return nullptr;
  if (!UndoableAddChild(parent, master, 0, changeSet, record)) {
    UndoableDeleteObject(master, changeSet, false);
    return nullptr;
  }
  return master;
}

int32_t GetUseInstructionMasterType(const CZTObject* master) {
  if (master == nullptr) return kUseInstructionMasterTypeUnset;
  CZTValue value;
  if (!GetObjectPropertyValue(master, kZTBUseInstructionMaster_Type, value, 1, true)) {
    // Without a definition the stored value still counts.
    if (!master->GetPropertyValue(kZTBUseInstructionMaster_Type, value, 1))
      return kUseInstructionMasterTypeUnset;
  }
  if (value.GetType() != kValueTypeEnum && value.GetType() != kValueTypeInt4)
    return kUseInstructionMasterTypeUnset;
  return value.GetInt4();
}
