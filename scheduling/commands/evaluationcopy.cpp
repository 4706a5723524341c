#include "scheduling/commands/evaluationcopy.h"

#include <string>

#include "core/objmodel/messages/logger.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

// Puts the value at the 1-based position: replaces when the list is that
// long, else appends.
void StoreAt(CZTObject* object, uint32_t propertyID, int32_t position, const CZTValue& value,
             CZTSynchroChangeSet* changeSet, bool undoable) {
  if (object->GetValueCount(propertyID) >= position)
    UndoableModifyPropertyValue(object, propertyID, value, position, changeSet, undoable);
  else
    UndoablePutPropertyValue(object, propertyID, value, 0, changeSet, undoable);
}

void SetOwner(CZTObject* copy, uint32_t ownerID, CZTObject* owner, CZTSynchroChangeSet* changeSet,
              bool undoable) {
  const CZTValue value(owner);
  if (copy->GetValueCount(ownerID) > 0)
    UndoableModifyPropertyValue(copy, ownerID, value, 1, changeSet, undoable);
  else
    UndoablePutPropertyValue(copy, ownerID, value, 0, changeSet, undoable);
}

// A copy of the object at position i of the owner's list, stored at the
// same position of the new owner's list and owned by it; null when the
// source position holds no object or the class cannot be created.
CZTObject* CopyListEntry(CZTObject* source, CZTObject* target, uint32_t listID, int32_t position,
                         int32_t classNumber, uint32_t ownerID, CZTSynchroChangeSet* changeSet,
                         bool undoable) {
  CZTValue value;
  if (!source->GetPropertyValue(listID, value, position) || value.GetType() != kValueTypeObject)
    return nullptr;
  CZTObject* original = value.GetObject();
  if (original == nullptr) return nullptr;
  CZTObject* copy = UndoableCreateObject(original->GetCode(), classNumber, changeSet, undoable);
  if (copy == nullptr) {
    // Waits for CZTLResEval.
    // The evaluation classes are built with the evaluation engine; until
    // then the two commands keep sharing the object, and the log says so.
    const std::wstring text = L"Copying a command's evaluation object of class " +
                              std::to_wstring(classNumber) +
                              L": the class cannot be created; the object stays shared";
    Logger::Instance().Print(2, text.c_str());
    return nullptr;
  }
  copy->CopyTreeFrom(original, undoable);
  StoreAt(target, listID, position, CZTValue(copy), changeSet, undoable);
  SetOwner(copy, ownerID, target, changeSet, undoable);
  return copy;
}

}  // namespace

void CopyResourceEvaluations(IZTPCommand* source, IZTPCommand* target,
                             CZTSynchroChangeSet* changeSet, bool undoable) {
  if (source == nullptr || target == nullptr) return;
  const int32_t count = source->GetValueCount(kCommand_ResEval);
  for (int32_t i = 1; i <= count; ++i)
    CopyListEntry(source, target, kCommand_ResEval, i, kClassNumberResEval, kResEval_Owner,
                  changeSet, undoable);
}

void CopyDispatchingRules(IZTPCommand* source, IZTPCommand* target,
                          CZTSynchroChangeSet* changeSet, bool undoable) {
  if (source == nullptr || target == nullptr) return;
  const int32_t count = source->GetValueCount(kCommand_DispatchOrderDirector_DispRule);
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (!source->GetPropertyValue(kCommand_DispatchOrderDirector_DispRule, value, i) ||
        value.GetType() != kValueTypeObject || value.GetObject() == nullptr)
      continue;
    CZTObject* sourceRule = value.GetObject();
    CZTObject* rule = CopyListEntry(source, target, kCommand_DispatchOrderDirector_DispRule, i,
                                    kClassNumberOptDispatchingRule, kOptDispatchingRule_Owner,
                                    changeSet, undoable);
    if (rule == nullptr) continue;
    const int32_t keys = sourceRule->GetValueCount(kOptDispatchingRule_DispKey);
    for (int32_t j = 1; j <= keys; ++j)
      CopyListEntry(sourceRule, rule, kOptDispatchingRule_DispKey, j, kClassNumberOptDispatchingKey,
                    kOptDispatchingKey_Owner, changeSet, undoable);
  }
}
