#include "core/objmodel/definitions/userdefinitions.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

bool IsPlainCodeText(int32_t classID, const wchar_t* text, bool& atStart, wchar_t& character) {
  if (text == nullptr) return false;
  const wchar_t first = text[0];
  // Calendars and setup-change and teardown tables name their defaults "*".
  const bool starAllowed = classID == 13 || classID == 31 || classID == 32 || classID == 33 || classID == 271 ||
                           classID == 272 || classID == 273;
  if (first == L'!' || first == L'=' || (first == L'*' && !starAllowed)) {
    atStart = true;
    character = first;
    return false;
  }
  if (const wchar_t* found = std::wcspbrk(text, L";\"'")) {
    atStart = false;
    character = *found;
    return false;
  }
  return true;
}

bool IsUserPropertyDef(const CZTPropertyDef* definition) {
  return definition != nullptr && definition->GetPropertyID() >= kFirstUserPropertyID;
}

bool IsUserWBSKeyPropertyDef(const CZTPropertyDef* definition) {
  return IsUserPropertyDef(definition) && definition->GetValueType() == kValueTypeWBSKey;
}

bool IsCodeAliasProperty(uint32_t propertyID) {
  if (propertyID < kFirstUserPropertyID) return false;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return false;
  CZTPropertyDef* definition = nullptr;
  if (CZTProjectBase* project = root->GetActiveProject()) definition = project->FindPropertyDef(propertyID);
  if (definition == nullptr && propertyID != kNoPropertyID) definition = root->GetPropertyDef(propertyID, false);
  return IsUserWBSKeyPropertyDef(definition);
}

bool RemoveUsablePropertyID(CZTClassDef* classDef, uint32_t propertyID, CZTSynchroChangeSet* changeSet,
                            bool record) {
  if (classDef == nullptr) return false;
  const CZTValue id(static_cast<int>(propertyID));
  bool removed = false;
  for (;;) {
    const int32_t at = FindObjectPropertyValueIndex(classDef, kZTOClassDef_UsablePropertyID, id, 1, false);
    if (at < 1) break;
    if (!UndoableRemovePropertyValueAt(classDef, kZTOClassDef_UsablePropertyID, at, changeSet, record)) break;
    removed = true;
  }
  return removed;
}

bool IsPropertyDisplayed(const CZTClassDef* classDef, uint32_t propertyID) {
  if (classDef == nullptr) return false;
  std::vector<CZTValue> values;
  classDef->GetPropertyValues(kZTOClassDef_DisplayedProperties, values);
  for (const CZTValue& value : values) {
    auto* definition = value.GetType() == kValueTypeObject ? dynamic_cast<CZTPropertyDef*>(value.GetObject()) : nullptr;
    if (definition != nullptr && definition->GetPropertyID() == propertyID) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Calls into the workspace, views, document and main frame. Those layers do
// not exist yet; each call site below is named for what it will call and
// does nothing until then.

namespace {

// CZTGWorkspace::GetCurrentViews: add the property to the class's styles.
void ViewsAddPropertyToStyles(CZTClassDef*, CZTPropertyDef*) {}
// The views' property group of tab 39 in the class's styles.
void ViewsAddPropertyToTabGroup(CZTClassDef*, CZTPropertyDef*) {}
// A table-view settings object shows the property as a column.
void TableViewShowColumn(CZTObject*, CZTPropertyDef*) {}
// CZTGWorkspace::RemovePropertyFromStyles.
void WorkspaceRemovePropertyFromStyles(CZTPropertyDef*, CZTSynchroChangeSet*, bool) {}
// The views containers forget a user class.
void WorkspaceForgetClass(CZTClassDef*, CZTSynchroChangeSet*, bool) {}
// Objects of a class held by the workspace and by the project's routines.
bool WorkspaceCollectObjectsOfClass(CZTClassDef*, std::vector<CZTObject*>&) { return false; }
bool ProjectCollectObjectsOfClass(CZTProjectBase*, CZTClassDef*, std::vector<CZTObject*>&) { return false; }
// Main frame refresh and the window-type and delete-table enumerations.
void MainFrameAddUserClass(CZTClassDef*) {}
// The import/export side makes the field definitions of a new table.
void IOCreateTableFieldDefinitions(CZTObject*, int32_t, const wchar_t*) {}
// CZtDoc::HoldsProjectLock. Until the document exists a shared project is
// treated as not locked by us, so nothing is added to it behind the server.
bool DocumentHoldsProjectLock() { return false; }
// CZTGWorkspace::GetOperationMode; no workspace: basic.
int32_t WorkspaceOperationMode() { return GetWorkspaceServices().GetOperationMode(kOperationMode_Basic); }
// The active change set of the workspace's synchronisation batch.
CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetWorkspaceServices().GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

constexpr int32_t kProjectClassDefContainerID = 995001;
constexpr int32_t kUserTabID = 39;
constexpr int32_t kFirstUserTableID = 3000006;

CZTProjectBase* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetActiveProject() : nullptr;
}

bool IsClassDefObject(const CZTObject* object) {
  return object != nullptr && (object->GetClassID() == kZTOClassDef || dynamic_cast<const CZTClassDef*>(object));
}

bool IsRemoved(const CZTObject* object) { return object != nullptr && object->GetStatusFlag() == kDeleted; }

CZTPropertyDef* DefinitionByID(uint32_t propertyID, bool includeRemoved) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || propertyID == kNoPropertyID) return nullptr;
  return root->GetPropertyDef(propertyID, true, includeRemoved);
}

CZTPropertyDef* ProjectDefinitionByID(uint32_t propertyID) {
  CZTProjectBase* project = ActiveProject();
  if (project == nullptr || propertyID == kNoPropertyID) return nullptr;
  return project->FindPropertyDef(propertyID);
}

InternedString Intern(const std::wstring& text) { return CZTStringPool::Instance().Intern(text.c_str()); }

// The class definitions of the root and of the project.
std::vector<CZTClassDef*> AllClassDefs() {
  std::vector<CZTClassDef*> out;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return out;
  root->GetClassDefs(out);
  if (CZTProjectBase* project = root->GetActiveProject()) {
    if (CZTObject* container = project->GetClassDefContainer()) {
      std::vector<CZTObject*> children;
      container->GetChildList(children);
      for (CZTObject* child : children)
        if (auto* classDef = dynamic_cast<CZTClassDef*>(child)) out.push_back(classDef);
    }
  }
  return out;
}

// Removes every occurrence of the value, one at a time from the first found.
bool RemoveEveryValue(CZTObject* object, uint32_t propertyID, const CZTValue& value, CZTSynchroChangeSet* changeSet,
                      bool record) {
  bool removed = false;
  for (;;) {
    const int32_t at = FindObjectPropertyValueIndex(object, propertyID, value, 1, false);
    if (at < 1) break;
    if (!UndoableRemovePropertyValueAt(object, propertyID, at, changeSet, record)) break;
    removed = true;
  }
  return removed;
}

void AppendUserUsable(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out) {
  std::vector<CZTValue> codes;
  classDef->GetPropertyValues(kZTOClassDef_UserUsableProperty, codes);
  CZTRootObject* root = GetRootObject();
  for (const CZTValue& value : codes) {
    if (value.GetType() != kValueTypeSymbol) continue;
    InternedString code = value.GetSymbol();
    CZTPropertyDef* definition = nullptr;
    if (CZTProjectBase* project = ActiveProject()) definition = project->FindPropertyDefByName(code);
    if (definition == nullptr && root != nullptr) definition = root->FindPropertyDefByName(code, false, true);
    if (definition == nullptr) {
      if (root != nullptr) {
        root->ReportMessage(12296, {classDef->GetCode() ? classDef->GetCode() : L"", code ? code : L""}, classDef,
                            ActiveChangeSet(), true);
      }
      continue;
    }
    if (definition->GetValueType() == kValueTypeObject) {
      if (CZTPropertyDef* codeDef = DefinitionByID(definition->GetCodePropertyID(), true)) out.push_back(codeDef);
    }
    out.push_back(definition);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Root collections

size_t CZTRootObject::CollectClassDefs(std::vector<CZTObject*>& out) {
  if (CZTObject* container = GetClassDefContainer()) {
    std::vector<CZTObject*> children;
    container->GetChildList(children);
    out.insert(out.end(), children.begin(), children.end());
  }
  return out.size();
}

size_t CZTRootObject::CollectAllPropertyDefs(std::vector<CZTPropertyDef*>& out) {
  size_t found = 0;
  auto take = [&](CZTObject* container) {
    if (container == nullptr) return;
    std::vector<CZTObject*> children;
    container->GetChildList(children);
    for (CZTObject* child : children) {
      if (auto* definition = dynamic_cast<CZTPropertyDef*>(child)) {
        out.push_back(definition);
        ++found;
      }
    }
  };
  take(GetPropertyDefContainer());
  std::vector<CZTClassDef*> classDefs;
  GetClassDefs(classDefs);
  for (CZTClassDef* classDef : classDefs) take(classDef);
  return found;
}

// ---------------------------------------------------------------------------
// Codes

void WarnForbiddenCodeCharacters(CZTObject* object, const wchar_t* code) {
  if (object == nullptr || code == nullptr) return;
  const int32_t classNumber = object->GetClassDef() != nullptr ? object->GetClassNumber() : object->GetClassID();
  const wchar_t* forbidden = classNumber == kZTBShift ? L",=" : classNumber == kZTBResource ? L"$@/," : L",";
  const wchar_t* found = std::wcspbrk(code, forbidden);
  if (found == nullptr) return;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return;
  root->ReportMessage(14087, {std::wstring(1, *found), code}, classNumber == 0 ? nullptr : object,
                      ActiveChangeSet(), !IsMultiThreadMode());
}

// ---------------------------------------------------------------------------
// Property lists

int32_t GetUserUsablePropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out) {
  if (classDef != nullptr) AppendUserUsable(classDef, out);
  return static_cast<int32_t>(out.size());
}

int32_t GetUsablePropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out) {
  if (classDef == nullptr) return static_cast<int32_t>(out.size());
  std::vector<CZTValue> ids;
  classDef->GetPropertyValues(kZTOClassDef_UsablePropertyID, ids);
  for (const CZTValue& id : ids) {
    if (id.GetType() != kValueTypeInt4 || id.GetInt4() < 0) continue;
    if (CZTPropertyDef* definition = DefinitionByID(static_cast<uint32_t>(id.GetInt4()), true))
      out.push_back(definition);
  }
  AppendUserUsable(classDef, out);
  return static_cast<int32_t>(out.size());
}

int32_t GetDisplayedPropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out) {
  if (classDef == nullptr) return static_cast<int32_t>(out.size());
  std::vector<CZTValue> shown;
  classDef->GetPropertyValues(kZTOClassDef_DisplayedProperties, shown);
  for (const CZTValue& value : shown) {
    if (value.GetType() != kValueTypeObject) continue;
    if (auto* definition = dynamic_cast<CZTPropertyDef*>(value.GetObject())) out.push_back(definition);
  }
  AppendUserUsable(classDef, out);
  return static_cast<int32_t>(out.size());
}

bool RemoveDisplayedProperty(CZTClassDef* classDef, CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet,
                             bool record) {
  if (classDef == nullptr || definition == nullptr) return false;
  return RemoveEveryValue(classDef, kZTOClassDef_DisplayedProperties, CZTValue(static_cast<CZTObject*>(definition)),
                          changeSet, record);
}

bool RemoveDisplayedPropertyByID(CZTClassDef* classDef, uint32_t propertyID, CZTSynchroChangeSet* changeSet,
                                 bool record) {
  CZTPropertyDef* definition = DefinitionByID(propertyID, true);
  if (definition == nullptr) return false;
  return RemoveDisplayedProperty(classDef, definition, changeSet, record);
}

void RebuildDisplayedProperties(int32_t operationMode) {
  const std::vector<CZTClassDef*> classDefs = AllClassDefs();
  for (CZTClassDef* classDef : classDefs) classDef->RemoveAllDisplayedProperties();
  uint32_t bit = 0;
  switch (operationMode) {
    case kOperationMode_Basic: bit = kPropDefFlag_DisplayBasic; break;
    case kOperationMode_Standard: bit = kPropDefFlag_DisplayStandard; break;
    case kOperationMode_Custom: bit = kPropDefFlag_DisplayCustom; break;
    case kOperationMode_Developer: bit = kPropDefFlag_DisplayDeveloper; break;
    default: return;
  }
  for (CZTClassDef* classDef : classDefs) {
    std::vector<CZTPropertyDef*> usable;
    GetUsablePropertyDefs(classDef, usable);
    for (CZTPropertyDef* definition : usable) {
      const bool always = operationMode == kOperationMode_Custom &&
                          definition->GetPropertyID() == kZTGWorkspace_OperationMode;
      if (always || definition->HasFlag(bit)) classDef->AddDisplayedProperty(definition->GetPropertyID());
    }
  }
}

void RebuildDisplayedProperties() { RebuildDisplayedProperties(WorkspaceOperationMode()); }

// ---------------------------------------------------------------------------
// User classes

namespace {

// Reads a counter property; out of range or unset gives the start, stored.
int32_t TakeCounter(CZTProjectBase* project, uint32_t propertyID, int32_t low, int32_t start) {
  CZTValue value;
  int32_t n = start;
  if (project->GetPropertyValue(propertyID, value, 1) && value.GetType() == kValueTypeInt4 &&
      value.GetInt4() >= low && value.GetInt4() <= 2147483646) {
    n = value.GetInt4();
  } else {
    project->RemovePropertyValueAt(propertyID, -1, false);
    project->PutPropertyValue(propertyID, CZTValue(start), 0);
  }
  return n;
}

void StoreCounter(CZTProjectBase* project, uint32_t propertyID, int32_t n) {
  project->RemovePropertyValueAt(propertyID, -1, false);
  project->PutPropertyValue(propertyID, CZTValue(n), 0);
}

}  // namespace

CZTClassDef* CreateUserClassDef(CZTProjectBase* project, const wchar_t* classCode, const wchar_t* tableName,
                                bool makeImportDefinition) {
  CZTRootObject* root = GetRootObject();
  if (project == nullptr || root == nullptr || classCode == nullptr || tableName == nullptr || *classCode == 0 ||
      *tableName == 0)
    return nullptr;
  bool atStart = false;
  wchar_t character = 0;
  if (!IsPlainCodeText(kZTOClassDef, classCode, atStart, character) ||
      !IsPlainCodeText(0, tableName, atStart, character))
    return nullptr;
  InternedString code = CZTStringPool::Instance().Intern(classCode);
  if (root->FindClassDefByName(code, true) != nullptr) return nullptr;
  if (CZTProjectBase::IsStandardTableName(tableName)) return nullptr;

  int32_t number = TakeCounter(project, kZTBProject_NextUserClassID, 50000, 50001);
  for (int32_t steps = 0; steps < 65535 && project->FindUserClassDef(number) != nullptr; ++steps)
    number = number >= 65534 ? 50000 : number + 1;
  if (project->FindUserClassDef(number) != nullptr) return nullptr;  // every number taken
  StoreCounter(project, kZTBProject_NextUserClassID, number + 1);

  CZTClassDef* classDef = project->RegisterClassDef(number, code, false);
  if (classDef == nullptr) return nullptr;
  // The property-table loader with two empty column sets would run here; it
  // applies nothing to a class that the table does not name.

  if (FindChildByClassID(project, number) == nullptr) {
    CZTObject* container = project->CreateChildOfClass(tableName, 0, number, true, true);
    if (container != nullptr) {
      const int32_t tableID = TakeCounter(project, kZTBProject_NextUserTableID, 3000005, kFirstUserTableID);
      StoreCounter(project, kZTBProject_NextUserTableID, tableID + 1);
      container->PutPropertyValue(kTableID, CZTValue(tableID), 0);
      container->CreateChildIndex();
      CZTObject* ioContainer = FindChildByClassID(project, kZTIDBIO);
      if (makeImportDefinition && ioContainer != nullptr && root->GetObjectFactory() != nullptr) {
        CZTObject* io = root->GetObjectFactory()->CreateObject(tableName, kZTIDBIO, false, kObjectID_None, false);
        if (io != nullptr) {
          io->PutPropertyValue(kZIOObject_TableName, CZTValue(CZTStringPool::Instance().Intern(tableName)), 0);
          io->PutPropertyValue(kZIOObject_FileName, CZTValue(Intern(std::wstring(tableName) + L".tbl")), 0);
          io->PutPropertyValue(kZIOObject_IsLoadTable, CZTValue(0), 0);
          io->PutPropertyValue(kZIOObject_IsSaveTable, CZTValue(0), 0);
          io->PutPropertyValue(kDBIO_Synchronize, CZTValue(0), 0);
          CZTObject::LinkChild(ioContainer, io);
          IOCreateTableFieldDefinitions(io, tableID, tableName);
        }
      }
    }
  }

  const std::wstring keyBase = std::wstring(classCode) + L"_Code";
  CZTPropertyDef* key = nullptr;
  for (int attempt = 0; attempt < 9999 && key == nullptr; ++attempt) {
    const std::wstring keyCode = attempt == 0 ? keyBase : keyBase + std::to_wstring(attempt);
    key = CreateUserPropertyDefSimple(project, classDef, keyCode.c_str(), kValueTypeWBSKey, false, false);
  }
  if (key != nullptr) {
    key->SetFlag(kPropDefFlag_FixedMember, true);
    std::wstring display = std::wstring(classCode) + L" ";
    if (CZTPropertyDef* codeDef = DefinitionByID(kZTOObject_Code, false)) {
      CZTValue text;
      if (codeDef->GetPropertyValue(kDisplayString, text, 1) && text.GetType() == kValueTypeSymbol && text.GetSymbol())
        display += text.GetSymbol();
    }
    key->SetDisplayCode(Intern(display));
  }
  MainFrameAddUserClass(classDef);
  return classDef;
}

bool RenameClassDef(CZTClassDef* classDef, const wchar_t* code) {
  CZTRootObject* root = GetRootObject();
  if (classDef == nullptr || code == nullptr || root == nullptr) return false;
  const int32_t number = classDef->GetDefinedClassNumber();
  InternedString oldCode = classDef->GetCode();
  CZTProjectBase* project = root->GetActiveProject();
  if (project != nullptr && project->FindUserClassDef(number) != nullptr) {
    if (project->FindUserClassDef(number) != classDef) return false;
    classDef->SetCode(code);
    project->RekeyClassDefByName(classDef, oldCode);
    return true;
  }
  if (root->GetClassDef(number, false) != classDef) return false;
  classDef->SetCode(code);
  root->RekeyClassDefByName(classDef, oldCode);
  return true;
}

void UnregisterUserClassDef(CZTClassDef* classDef, CZTSynchroChangeSet* changeSet, bool flag) {
  CZTProjectBase* project = ActiveProject();
  if (classDef == nullptr || project == nullptr || classDef->GetDefinedClassNumber() < kFirstUserClassID) return;
  WorkspaceForgetClass(classDef, changeSet, flag);
  project->UnregisterClassDef(classDef, changeSet, flag);
}

bool CollectObjectsOfClassDef(CZTClassDef* classDef, std::vector<CZTObject*>& out) {
  if (classDef == nullptr) return false;
  const bool fromProject = ProjectCollectObjectsOfClass(ActiveProject(), classDef, out);
  const bool fromWorkspace = WorkspaceCollectObjectsOfClass(classDef, out);
  return fromProject || fromWorkspace;
}

void ForgetDeletedDefinitions(const std::vector<int32_t>& objectIDs) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return;
  CZTProjectBase* project = root->GetActiveProject();
  for (int32_t id : objectIDs) {
    if (id == kObjectID_None) continue;
    CZTObject* object = root->LookupObjectFromObjectID(id);
    if (auto* classDef = dynamic_cast<CZTClassDef*>(object)) {
      if (project != nullptr && project->FindUserClassDef(classDef->GetDefinedClassNumber()) == classDef)
        project->UnregisterClassDef(classDef, ActiveChangeSet(), true);
    } else if (auto* definition = dynamic_cast<CZTPropertyDef*>(object)) {
      if (project != nullptr && project->FindPropertyDef(definition->GetPropertyID()) == definition) {
        project->UnregisterPropertyDef(definition, ActiveChangeSet(), true);
      } else if (root->GetPropertyDef(definition->GetPropertyID(), false, true) == definition) {
        root->RenamePropertyDefKeyUndoable(definition, ActiveChangeSet());
      }
    }
  }
}

bool InvalidateClassDef(int32_t classNumber) {
  CZTRootObject* root = GetRootObject();
  CZTClassDef* classDef = root != nullptr ? root->GetClassDef(classNumber, true) : nullptr;
  if (classDef == nullptr) return false;
  CZTValue condition(kValueTypeExpression, new CZTExpression(L"FALSE", classNumber, 0xFFFF, 0xFFFF));
  classDef->RemovePropertyValueAt(kZTOClassDef_ValidConditionExpr, -1, false);
  return classDef->PutPropertyValueMove(kZTOClassDef_ValidConditionExpr, condition, 0);
}

bool IsClassDefValid(CZTClassDef* classDef) {
  if (classDef == nullptr) return true;
  CZTValue stored;
  if (!classDef->GetPropertyValue(kZTOClassDef_ValidConditionExpr, stored, 1) ||
      stored.GetType() != kValueTypeExpression || stored.GetRecord() == nullptr)
    return true;
  auto* expression = static_cast<CZTExpression*>(stored.GetRecord());
  CZTValue result;
  expression->Evaluate(classDef, nullptr, classDef, result, 1);
  return result.ToBool();
}

// ---------------------------------------------------------------------------
// User properties

namespace {

// GetClassIDOfIOObjectKind: the class of an import/export object kind; the
// kind table of the import/export layer does not exist yet.
int32_t ClassIDOfIOObjectKind(CZTProjectBase*, int32_t) { return -1; }

}  // namespace

CZTPropertyDef* CreateUserPropertyDef(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                                      int32_t valueType, bool multiValued, bool addToStyles, bool* changed,
                                      const wchar_t* tableName, CZTObject* tableViewSettings,
                                      bool addToDisplayed) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || project == nullptr || classDef == nullptr || code == nullptr || *code == 0) return nullptr;
  bool atStart = false;
  wchar_t character = 0;
  if (!IsPlainCodeText(kZTOPropertyDef, code, atStart, character)) return nullptr;
  CZTObject* parent = classDef->GetParent();
  if (!IsClassDefObject(parent) || parent->GetObjectID() != kProjectClassDefContainerID) return nullptr;
  if (root->FindPropertyDefByName(CZTStringPool::Instance().Intern(code), true) != nullptr) return nullptr;
  if (CZTNTransactionManager* session = GetDataServerSession()) {
    if (session->IsDataServerDocument() && !DocumentHoldsProjectLock() && !session->IsDownloadOnlyCopy())
      return nullptr;
  }
  const uint32_t id = project->GetNextUserPropertyID(true);
  if (id < kFirstUserPropertyID || id > 0xFFFE) return nullptr;
  CZTPropertyDef* definition = nullptr;
  if (!root->RegisterPropertyDef(definition, code, id, valueType, false, false, kZTOPropertyDef, true) ||
      definition == nullptr)
    return nullptr;

  const int32_t classNumber = classDef->GetDefinedClassNumber();
  if (classNumber == kZTGIntegratedMaster) {
    CZTClassDef* input = root->GetClassDef(kZTBMasterInputInstruction, true);
    if (input != nullptr) CZTObject::LinkChild(input, definition);
    const int32_t sharing[] = {kZTBMasterInputInstruction, kZTBMasterUseInstruction, kZTBMasterOutputInstruction, 26,
                               kZTGIntegratedMaster};
    for (int32_t n : sharing) {
      if (CZTClassDef* target = root->GetClassDef(n, true)) target->AddUsableProperty(id, addToDisplayed);
    }
  } else {
    CZTObject::LinkChild(classDef, definition);
    classDef->AddUsableProperty(id, addToDisplayed);
    int32_t also = -1;
    if (classNumber >= kZTBMasterInputInstruction && classNumber <= kZTBMasterUseInstruction) also = kZTGIntegratedMaster;
    if (classNumber == kZTBPurchaseUseBomInstruction) also = kClassNumberPurchaseEMObject;
    if (also != -1) {
      if (CZTClassDef* target = root->GetClassDef(also, true)) target->AddUsableProperty(id, true);
    }
  }
  definition->SetMultiValued(multiValued);
  definition->SetDisplayOrder(0);
  definition->SetTabID(kUserTabID);

  if (addToStyles) {
    ViewsAddPropertyToStyles(classDef, definition);
  } else if (id >= kFirstUserPropertyID && id <= 65534) {
    ViewsAddPropertyToTabGroup(classDef, definition);
    if (tableName != nullptr && std::wcscmp(tableName, L"User") != 0 && tableViewSettings != nullptr) {
      TableViewShowColumn(tableViewSettings, definition);
      if (changed != nullptr) *changed = true;
    }
  }
  ReportExpressionsUsingProperty(kNoPropertyID);
  return definition;
}

CZTPropertyDef* CreateUserPropertyDefSimple(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                                            int32_t valueType, bool multiValued, bool addToStyles) {
  return CreateUserPropertyDef(project, classDef, code, valueType, multiValued, addToStyles, nullptr, nullptr,
                               nullptr, true);
}

bool CreateUserObjectProperty(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                              const wchar_t* reverseCode, int32_t objectKind, bool multiValued, bool addToStyles,
                              bool addReverseToStyles, const wchar_t*, CZTObject*, CZTPropertyDef** objectProperty,
                              CZTPropertyDef** reverseProperty, CZTPropertyDef** codeProperty) {
  if (objectProperty == nullptr || reverseProperty == nullptr || codeProperty == nullptr) return false;
  *objectProperty = *reverseProperty = *codeProperty = nullptr;
  if (project == nullptr || classDef == nullptr || code == nullptr || reverseCode == nullptr) return false;
  const int32_t targetClass = ClassIDOfIOObjectKind(project, objectKind);
  CZTRootObject* root = GetRootObject();
  CZTClassDef* target = targetClass >= 0 && root != nullptr ? root->GetClassDef(targetClass, true) : nullptr;
  if (target == nullptr) return false;
  std::wstring codeOfCode(code);
  if (CZTPropertyDef* codeDef = DefinitionByID(kZTOObject_Code, false); codeDef && codeDef->GetCode())
    codeOfCode += codeDef->GetCode();
  CZTPropertyDef* c = CreateUserPropertyDef(project, classDef, codeOfCode.c_str(), kValueTypeWBSRef, multiValued,
                                            false, nullptr, nullptr, nullptr, false);
  CZTPropertyDef* r = CreateUserPropertyDefSimple(project, target, reverseCode, kValueTypeObject, true,
                                                  addReverseToStyles);
  CZTPropertyDef* o = CreateUserPropertyDefSimple(project, classDef, code, kValueTypeObject, multiValued, addToStyles);
  if (c == nullptr || r == nullptr || o == nullptr) {
    for (CZTPropertyDef* made : {c, r, o}) DeleteUserPropertyDef(made, nullptr, false);
    return false;
  }
  // The kind name (PropertyDef_WBSParent) and the links of the trio wait for
  // the import/export kind table; only reached once it exists.
  o->SetTargetClassDef(target);
  o->SetTargetClassID(target->GetDefinedClassNumber());
  o->SetTargetClassIDForHOLDER(classDef->GetDefinedClassNumber());
  r->SetTargetClassDef(classDef->GetDefinedClassNumber() == kZTGIntegratedMaster ? nullptr : classDef);
  r->SetTargetClassID(classDef->GetDefinedClassNumber() == kZTGIntegratedMaster ? 0 : classDef->GetDefinedClassNumber());
  r->SetTargetClassIDForHOLDER(target->GetDefinedClassNumber());
  r->SetFlag(kPropDefFlag_SortedByObjectID, true);
  c->SetReadOnly(true);
  c->SetFlag(kPropDefFlag_Serialize, false);
  c->SetTargetClassIDForHOLDER(classDef->GetDefinedClassNumber());
  c->SetAutoGenerate(true);
  c->SetFlag(kPropDefFlag_DisplayAllModes, false);
  c->LinkWBSDefinitions(o, r);
  *objectProperty = o;
  *reverseProperty = r;
  *codeProperty = c;
  return true;
}

int32_t RenamePropertyDef(CZTPropertyDef* definition, const wchar_t* code, bool) {
  CZTRootObject* root = GetRootObject();
  if (definition == nullptr || code == nullptr || root == nullptr) return 0;
  CZTProjectBase* project = root->GetActiveProject();
  const uint32_t id = definition->GetPropertyID();
  const bool inProject = project != nullptr && project->FindPropertyDef(id) == definition;
  if (!inProject && root->GetPropertyDef(id, false, true) != definition) return 0;
  InternedString oldCode = definition->GetCode();
  definition->SetInternedCode(CZTStringPool::Instance().Intern(code));
  if (inProject)
    project->RekeyPropertyDefByName(definition, oldCode);
  else
    root->RenamePropertyDefKey(definition, oldCode);
  // Renaming inside the root's expressions waits for the expression list.
  return 1;
}

void RemovePropertyFromClassDefs(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record) {
  if (definition == nullptr) return;
  for (CZTClassDef* classDef : AllClassDefs()) {
    RemoveUsablePropertyID(classDef, definition->GetPropertyID(), changeSet, record);
    RemoveDisplayedProperty(classDef, definition, changeSet, record);
  }
}

void RemovePropertyFromIODefinitions(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record) {
  CZTProjectBase* project = ActiveProject();
  if (definition == nullptr || project == nullptr) return;
  CZTObject* container = FindChildByClassID(project, kZTIDBIO);
  if (container == nullptr) return;
  std::vector<CZTObject*> ioDefs;
  container->GetChildList(ioDefs);
  const CZTValue mine(static_cast<CZTObject*>(definition));
  CZTPropertyDef* dummy = DefinitionByID(kZIOObject_DummyField, true);
  for (CZTObject* io : ioDefs) {
    if (io == nullptr) continue;
    RemoveEveryValue(io, kZIOObject_Fields, mine, changeSet, record);
    if (dummy == nullptr) continue;
    const CZTValue replacement(static_cast<CZTObject*>(dummy));
    for (int32_t at = FindObjectPropertyValueIndex(io, kZIOObject_FieldsOption, mine, 1, false); at >= 1;
         at = FindObjectPropertyValueIndex(io, kZIOObject_FieldsOption, mine, at + 1, false)) {
      if (!UndoableModifyPropertyValue(io, kZIOObject_FieldsOption, replacement, at, changeSet, record)) break;
    }
  }
}

void RemovePropertyDefReferences(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record) {
  if (definition == nullptr) return;
  WorkspaceRemovePropertyFromStyles(definition, changeSet, record);
  RemovePropertyFromIODefinitions(definition, changeSet, record);
  RemovePropertyFromClassDefs(definition, changeSet, record);
  if (CZTProjectBase* project = ActiveProject()) project->UnregisterPropertyDef(definition, changeSet, record);
}

void MarkUserPropertyDefDeleted(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record) {
  if (definition == nullptr) return;
  // The status is the definition's own setting: written directly.
  definition->SetStatusFlagDirect(kDeleted);
  WorkspaceRemovePropertyFromStyles(definition, changeSet, record);
  RemovePropertyFromClassDefs(definition, changeSet, record);
  RemovePropertyFromIODefinitions(definition, changeSet, record);
  UndoableUnlinkFromParent(definition, true, nullptr, changeSet, record);
  if (CZTProjectBase* project = ActiveProject()) {
    auto& removed = project->GetRemovedPropertyDefs();
    if (std::find(removed.begin(), removed.end(), definition) == removed.end()) removed.push_back(definition);
  }
}

void DeleteUserPropertyDef(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record) {
  if (definition == nullptr || IsRemoved(definition)) return;
  const uint32_t id = definition->GetPropertyID();
  if (IsUserPropertyDef(definition) && definition->GetValueType() == kValueTypeObject) {
    CZTPropertyDef* inverse = ProjectDefinitionByID(definition->GetInversePropertyID());
    CZTPropertyDef* codeDef = ProjectDefinitionByID(definition->GetCodePropertyID());
    if (codeDef == nullptr && inverse != nullptr) codeDef = ProjectDefinitionByID(inverse->GetCodePropertyID());
    MarkUserPropertyDefDeleted(definition, changeSet, record);
    for (CZTPropertyDef* partner : {inverse, codeDef})
      if (partner != nullptr && !IsRemoved(partner)) MarkUserPropertyDefDeleted(partner, changeSet, record);
    ReportExpressionsUsingProperty(id);
    return;
  }
  if (IsUserPropertyDef(definition) && definition->GetValueType() == kValueTypeWBSRef) {
    CZTPropertyDef* objectDef = definition->HasObjectPointerPropertyID()
                                    ? ProjectDefinitionByID(definition->GetObjectPointerPropertyID())
                                    : nullptr;
    if (objectDef != nullptr)
      DeleteUserPropertyDef(objectDef, changeSet, record);
    ReportExpressionsUsingProperty(id);
    return;
  }
  RemovePropertyDefReferences(definition, changeSet, record);
  UndoableDeleteObject(definition, changeSet, record);
  ReportExpressionsUsingProperty(id);
}

void DeleteUserPropertyDefs(std::vector<CZTObject*>& objects, CZTSynchroChangeSet* changeSet, bool record) {
  std::vector<CZTObject*> kept;
  for (CZTObject* object : objects) {
    auto* definition = dynamic_cast<CZTPropertyDef*>(object);
    if (definition != nullptr && IsUserPropertyDef(definition) &&
        (definition->GetValueType() == kValueTypeWBSRef || definition->GetValueType() == kValueTypeObject)) {
      DeleteUserPropertyDef(definition, changeSet, record);
    } else {
      kept.push_back(object);
    }
  }
  objects.swap(kept);
}

void ReportExpressionsUsingProperty(uint32_t) {
  // Finding the expressions that refer to a property needs the expressions'
  // reference lists and the evaluation caches of the expression language;
  // until they can be asked, nothing is reported here.
}
