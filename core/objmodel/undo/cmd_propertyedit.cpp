#include "core/objmodel/undo/cmd_propertyedit.h"

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/undoredolog.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"

// Peg changes are reported to the data-server client when a record runs;
// there is no client in this build, so nothing is reported.

namespace {

CZTObject* LookupObject(int32_t objectID) { return LookupRecordedObject(objectID); }

// The object of the record when the current user may change this property
// of it; null otherwise (the record then fails and changes nothing).
CZTObject* EditableObject(int32_t objectID, int32_t propertyID) {
  CZTObject* object = LookupObject(objectID);
  if (object == nullptr) return nullptr;
  if (IsEditRightCheckedProperty(static_cast<uint32_t>(propertyID)) && !CanEditObject(object)) return nullptr;
  return object;
}

CZTValue DeepCopy(const CZTValue& value) {
  CZTValue copy;
  CZTValue::Clone(copy, value, false);
  return copy;
}

CZTValue Resolved(const CZTValue& value) {
  CZTValue copy;
  CZTValue::CopyShallowResolved(copy, value);
  return copy;
}

void TraceHead(CZTCommandTrace& trace, const wchar_t* name, int32_t objectID, int32_t propertyID) {
  trace.WriteLine(name);
  trace.IncreaseDepth();
  trace.WriteObject(LookupObject(objectID), objectID, true);
  trace.WriteProperty(propertyID);
}

}  // namespace

// ---------------------------------------------------------------------------

CZTCmd_RemoveProperty::CZTCmd_RemoveProperty(int32_t objectID, int32_t propertyID, int32_t position)
    : objectID_(objectID), propertyID_(propertyID), position_(position) {}

CZTCmd_RemoveProperty::~CZTCmd_RemoveProperty() = default;

bool CZTCmd_RemoveProperty::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = EditableObject(objectID_, propertyID_);
  if (object == nullptr) return false;
  return UndoableRemovePropertyValueAt(object, static_cast<uint32_t>(propertyID_), position_, changeSet, true);
}

void CZTCmd_RemoveProperty::WriteTrace(CZTCommandTrace& trace) {
  TraceHead(trace, L"RemoveProperty", objectID_, propertyID_);
  trace.WriteIndex(position_);
  CZTValue current;
  if (zt_edit::ReadValue(LookupObject(objectID_), static_cast<uint32_t>(propertyID_), current, 1, position_ != 0))
    trace.WriteValue(current);
  else
    trace.WriteLine(L"Value = NOT SPECIFIED");
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_RemovePropertyByValue::CZTCmd_RemovePropertyByValue(const CZTObject* object, int32_t propertyID,
                                                           const CZTValue& value)
    : objectID_(RecordedObjectID(object)), propertyID_(propertyID), value_(DeepCopy(value)) {}

CZTCmd_RemovePropertyByValue::~CZTCmd_RemovePropertyByValue() = default;

bool CZTCmd_RemovePropertyByValue::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = EditableObject(objectID_, propertyID_);
  if (object == nullptr) return false;
  const CZTValue wanted = Resolved(value_);
  const int32_t found = zt_edit::FindValueIndex(object, static_cast<uint32_t>(propertyID_), wanted, 1, false);
  if (found < 1) return false;
  return UndoableRemovePropertyValueAt(object, static_cast<uint32_t>(propertyID_), found, changeSet, true);
}

void CZTCmd_RemovePropertyByValue::WriteTrace(CZTCommandTrace& trace) {
  TraceHead(trace, L"RemovePropertyByValue", objectID_, propertyID_);
  trace.WriteStoredValue(value_);
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_PutProperty::CZTCmd_PutProperty(int32_t objectID, int32_t propertyID, const CZTValue& value,
                                       int32_t position)
    : objectID_(objectID), propertyID_(propertyID), value_(DeepCopy(value)), position_(position) {}

CZTCmd_PutProperty::~CZTCmd_PutProperty() = default;

bool CZTCmd_PutProperty::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = EditableObject(objectID_, propertyID_);
  if (object == nullptr) return false;
  return UndoablePutPropertyValueCopy(object, static_cast<uint32_t>(propertyID_), value_, position_, changeSet, true);
}

void CZTCmd_PutProperty::WriteTrace(CZTCommandTrace& trace) {
  TraceHead(trace, L"PutProperty", objectID_, propertyID_);
  trace.WriteIndex(position_);
  trace.WriteStoredValue(value_);
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_ModifyProperty::CZTCmd_ModifyProperty(int32_t objectID, int32_t propertyID, const CZTValue& oldValue,
                                             int32_t position)
    : objectID_(objectID), propertyID_(propertyID), value_(DeepCopy(oldValue)), position_(position) {}

CZTCmd_ModifyProperty::~CZTCmd_ModifyProperty() = default;

bool CZTCmd_ModifyProperty::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = EditableObject(objectID_, propertyID_);
  if (object == nullptr) return false;
  return UndoableModifyPropertyValue(object, static_cast<uint32_t>(propertyID_), Resolved(value_), position_,
                                     changeSet, true);
}

void CZTCmd_ModifyProperty::WriteTrace(CZTCommandTrace& trace) {
  TraceHead(trace, L"ModifyProperty", objectID_, propertyID_);
  trace.WriteIndex(position_);
  trace.WriteStoredValue(value_);
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_ModifyPropertyBulk::CZTCmd_ModifyPropertyBulk(int32_t objectID, int32_t propertyID)
    : objectID_(objectID), propertyID_(propertyID) {}

CZTCmd_ModifyPropertyBulk::~CZTCmd_ModifyPropertyBulk() = default;

void CZTCmd_ModifyPropertyBulk::AppendValue(const CZTValue& value) {
  CZTValue copy;
  CZTValue::CloneFrom(copy, value, value.IsIdForm());
  values_.push_back(std::move(copy));
}

bool CZTCmd_ModifyPropertyBulk::Execute(CZTSynchroChangeSet* changeSet) {
  CZTObject* object = EditableObject(objectID_, propertyID_);
  if (object == nullptr) return false;
  std::vector<CZTValue> values;
  values.reserve(values_.size());
  for (const CZTValue& value : values_) values.push_back(Resolved(value));
  return UndoableReplacePropertyValues(object, static_cast<uint32_t>(propertyID_), values, changeSet, true);
}

void CZTCmd_ModifyPropertyBulk::WriteTrace(CZTCommandTrace& trace) {
  TraceHead(trace, L"ModifyPropertyBulk", objectID_, propertyID_);
  trace.WriteLine(L"Values = ...");
  trace.DecreaseDepth();
}

// ---------------------------------------------------------------------------

CZTCmd_LookupUtil::CZTCmd_LookupUtil(int32_t definitionID, InternedString formerCode, bool project)
    : objectID_(definitionID), code_(formerCode), project_(project) {}

CZTCmd_LookupUtil::~CZTCmd_LookupUtil() = default;

bool CZTCmd_LookupUtil::Execute(CZTSynchroChangeSet* /*changeSet*/) {
  CZTRootObject* root = GetRootObject();
  CZTObject* object = LookupObject(objectID_);
  if (root == nullptr || object == nullptr) return false;
  CZTProjectBase* project = project_ ? root->GetActiveProject() : nullptr;
  if (project_ && project == nullptr) return false;
  const InternedString current = object->GetCode();
  if (auto* propertyDef = dynamic_cast<CZTPropertyDef*>(object)) {
    propertyDef->SetInternedCode(code_);
    if (project != nullptr) {
      project->RekeyPropertyDefByName(propertyDef, current);
      project->IndexPropertyDef(propertyDef);
    } else {
      root->RenamePropertyDefKey(propertyDef, current);
      root->SetPropertyDefAt(propertyDef->GetPropertyID(), propertyDef);
    }
    return true;
  }
  if (auto* classDef = dynamic_cast<CZTClassDef*>(object)) {
    classDef->SetInternedCode(code_);
    if (project != nullptr) {
      project->RekeyClassDefByName(classDef, current);
      project->IndexClassDef(classDef);
    } else {
      root->RekeyClassDefByName(classDef, current);
      root->IndexClassDef(classDef);
    }
    return true;
  }
  return false;
}

void CZTCmd_LookupUtil::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"LookupUtil"); }
