// Typed accessors: reads of one value type through the definitions, and
// writes that modify an existing position or put a new value.
#include <climits>

#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"

using namespace zt_edit;

namespace {

// The value at the position when it has the type.
bool ReadTyped(CZTObject* object, uint32_t propertyID, int32_t position, TValueType type, CZTValue& value) {
  return ReadValue(object, propertyID, value, position, true) && value.GetType() == type;
}

bool SetValue(CZTObject* object, uint32_t propertyID, const CZTValue& value, int32_t position,
              CZTSynchroChangeSet* changeSet, bool record) {
  if (position >= 1 && position <= CountValues(object, propertyID))
    return UndoableModifyPropertyValue(object, propertyID, value, position, changeSet, record);
  return UndoablePutPropertyValue(object, propertyID, value, position, changeSet, record);
}

}  // namespace

CZTObject* GetAsObject(CZTObject* object, uint32_t propertyID, int32_t position, CZTObject* defaultObject) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeObject, value) ? value.GetObject() : defaultObject;
}

bool SetAsObject(CZTObject* object, uint32_t propertyID, CZTObject* target, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record) {
  if (target == nullptr) return UndoableRemovePropertyValueAt(object, propertyID, position, changeSet, record);
  return SetValue(object, propertyID, CZTValue(target), position, changeSet, record);
}

int32_t GetAsInteger(CZTObject* object, uint32_t propertyID, int32_t position, int32_t defaultValue) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeInt4, value) ? value.GetInt4() : defaultValue;
}

bool SetAsInteger(CZTObject* object, uint32_t propertyID, int32_t value, int32_t position,
                  CZTSynchroChangeSet* changeSet, bool record) {
  if (value == INT_MAX) return UndoableRemovePropertyValueAt(object, propertyID, position, changeSet, record);
  return SetValue(object, propertyID, CZTValue(value), position, changeSet, record);
}

double GetAsDouble(CZTObject* object, uint32_t propertyID, int32_t position, double defaultValue) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeFloat8, value) ? value.GetFloat8() : defaultValue;
}

bool SetAsDouble(CZTObject* object, uint32_t propertyID, double value, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record) {
  CZTCommandManager* manager = GetCommandManager();
  if (manager != nullptr) manager->BeginTransaction();
  const bool done = SetValue(object, propertyID, CZTValue(value), position, changeSet, record);
  if (manager != nullptr) manager->EndTransaction();
  return done;
}

void GetAsSymbol(CZTObject* object, uint32_t propertyID, int32_t position, InternedString& out,
                 InternedString defaultValue) {
  CZTValue value;
  out = ReadTyped(object, propertyID, position, kValueTypeSymbol, value) ? value.GetSymbol() : defaultValue;
}

bool SetAsSymbol(CZTObject* object, uint32_t propertyID, InternedString text, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record) {
  return SetValue(object, propertyID, CZTValue(text), position, changeSet, record);
}

void GetAsWBSRef(CZTObject* object, uint32_t propertyID, uint64_t& out, uint64_t defaultValue) {
  CZTValue value;
  out = ReadTyped(object, propertyID, 1, kValueTypeWBSRef, value) ? value.GetPayload() : defaultValue;
}

bool SetAsWBSRef(CZTObject* object, uint32_t propertyID, const CZTValue& value, CZTSynchroChangeSet* changeSet,
                 bool record) {
  if (CountValues(object, propertyID) == 0)
    return UndoablePutPropertyValue(object, propertyID, value, 1, changeSet, record);
  return UndoableModifyPropertyValue(object, propertyID, value, 1, changeSet, record);
}

bool GetAsBool(CZTObject* object, uint32_t propertyID, int32_t position, bool defaultValue) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeBool, value) ? value.GetBool() : defaultValue;
}

bool SetAsBool(CZTObject* object, uint32_t propertyID, bool value, int32_t position, CZTSynchroChangeSet* changeSet,
               bool record) {
  CZTValue stored;
  stored.SetBool(value);
  return SetValue(object, propertyID, stored, position, changeSet, record);
}

int32_t GetAsEnum(CZTObject* object, uint32_t propertyID, int32_t position, int32_t defaultValue) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeEnum, value) ? value.GetInt4() : defaultValue;
}

bool SetAsEnum(CZTObject* object, uint32_t propertyID, int32_t value, int32_t position,
               CZTSynchroChangeSet* changeSet, bool record) {
  if (value == INT_MAX) return UndoableRemovePropertyValueAt(object, propertyID, position, changeSet, record);
  return SetValue(object, propertyID, CZTValue(CZTEnum(value)), position, changeSet, record);
}

void GetAsTime(CZTObject* object, uint32_t propertyID, int32_t position, UTime& out, UTime defaultValue) {
  CZTValue value;
  out = ReadTyped(object, propertyID, position, kValueTypeTime, value) ? value.GetInt4() : defaultValue;
}

bool SetAsTime(CZTObject* object, uint32_t propertyID, const UTime& value, int32_t position,
               CZTSynchroChangeSet* changeSet, bool record) {
  return SetValue(object, propertyID, CZTValue::FromTime(value), position, changeSet, record);
}

void GetAsTimeSpan(CZTObject* object, uint32_t propertyID, UTimeSpan& out, UTimeSpan defaultValue) {
  CZTValue value;
  out = ReadTyped(object, propertyID, 1, kValueTypeTimeSpan, value) ? value.GetInt4() : defaultValue;
}

bool SetAsTimeSpan(CZTObject* object, uint32_t propertyID, const UTimeSpan& value, int32_t position,
                   CZTSynchroChangeSet* changeSet, bool record) {
  return SetValue(object, propertyID, CZTValue::FromTimeSpan(value), position, changeSet, record);
}

CZTValueRecord* GetAsExpression(CZTObject* object, uint32_t propertyID, int32_t position, bool useDefault) {
  CZTValue value;
  if (!ReadValue(object, propertyID, value, position, useDefault) || value.GetType() != kValueTypeExpression)
    return nullptr;
  return value.GetRecord();
}

bool SetAsExpression(CZTObject* object, uint32_t propertyID, CZTValueRecord* expression, int32_t position,
                     CZTSynchroChangeSet* changeSet, bool record) {
  // Borrowed: the store keeps its own copy and the caller keeps the record.
  CZTValue borrowed;
  borrowed.SetRaw(static_cast<uint32_t>(kValueTypeExpression) << kValueKindShift,
                  static_cast<uint64_t>(reinterpret_cast<uintptr_t>(expression)));
  CZTValue shallow(borrowed);
  borrowed.Clear();
  const bool done = SetValue(object, propertyID, shallow, position, changeSet, record);
  return done;
}

CZTValueRecord* GetAsFont(CZTObject* object, uint32_t propertyID, int32_t position, CZTValueRecord* defaultFont) {
  CZTValue value;
  return ReadTyped(object, propertyID, position, kValueTypeFont, value) ? value.GetRecord() : defaultFont;
}

void GetAsColor(CZTObject* object, uint32_t propertyID, int32_t position, int32_t& out, int32_t defaultValue) {
  CZTValue value;
  out = ReadTyped(object, propertyID, position, kValueTypeColor, value) ? value.GetInt4() : defaultValue;
}

bool SetAsColor(CZTObject* object, uint32_t propertyID, const int32_t& color, int32_t position,
                CZTSynchroChangeSet* changeSet, bool record) {
  CZTValue value;
  value.SetColor(color);
  return SetValue(object, propertyID, value, position, changeSet, record);
}

void GetObjects(CZTObject* object, uint32_t propertyID, std::vector<CZTObject*>& out, bool useDefault) {
  if (object == nullptr) return;
  std::vector<CZTValue> values;
  object->GetPropertyValues(propertyID, values);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeObject) continue;
    if (CZTObject* linked = value.GetObject()) out.push_back(linked);
  }
  if (!values.empty() || !useDefault) return;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root != nullptr ? root->GetActiveProject() : nullptr;
  CZTPropertyDef* def = project != nullptr ? project->FindPropertyDef(propertyID) : nullptr;
  const CZTValue* fallback = def != nullptr ? def->GetDefaultValue() : nullptr;
  if (fallback != nullptr && fallback->GetType() == kValueTypeObject) out.push_back(fallback->GetObject());
}

void GetExpressions(CZTObject* object, uint32_t propertyID, std::vector<CZTValueRecord*>& out, bool useDefault) {
  if (object != nullptr) {
    std::vector<CZTValue> values;
    object->GetPropertyValues(propertyID, values);
    for (const CZTValue& value : values)
      if (value.GetType() == kValueTypeExpression) out.push_back(value.GetRecord());
  }
  if (!out.empty() || !useDefault) return;
  CZTPropertyDef* def = FindEditPropertyDef(propertyID);
  const CZTValue* fallback = def != nullptr ? def->GetDefaultValue() : nullptr;
  if (fallback != nullptr && fallback->GetType() == kValueTypeExpression) out.push_back(fallback->GetRecord());
}
