#include "core/objmodel/root/ztrootobject.h"

#include <algorithm>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/functions/incodedescriptions.h"
#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/privatecopies.h"
#include "core/objmodel/undo/cmd_propertyedit.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTRootObject* g_currentRoot = nullptr;
CZTRootObject::ProjectCreatedHook g_projectCreatedHook = nullptr;

constexpr uint32_t kUnset32 = 0xFFFFFFFFu;
constexpr uint16_t kUnset16 = 0xFFFF;
constexpr uint32_t kUserPropertyIDStart = 50000;
constexpr int32_t kClassLocaleDef = 9;
// Symbol objects held by the root.
constexpr uint16_t kSymbolPropertyIDs[] = {806, 945, 2909};


// Sort key that orders wide characters as their UTF-16 code units would:
// characters beyond U+FFFF (surrogate pairs) sort below U+E000..U+FFFF.
uint32_t Utf16OrderKey(wchar_t c) {
  uint32_t u = static_cast<uint32_t>(c);
  if (u < 0xE000) return u;
  if (u <= 0xFFFF) return u + 0x200000;
  return u - 0x10000 + 0xE000;
}

bool IsRemoved(const CZTObject* object) { return object && object->GetStatusFlag() == kDeleted; }

}  // namespace

bool InternedCodeLess::operator()(InternedString a, InternedString b) const {
  if (a == b) return false;
  if (!a) return b != nullptr;
  if (!b) return false;
  for (;; ++a, ++b) {
    if (*a != *b) return Utf16OrderKey(*a) < Utf16OrderKey(*b);
    if (*a == 0) return false;
  }
}

// ---------------------------------------------------------------------------
// Construction and teardown

CZTRootObject::CZTRootObject() : propertyDefsByID_(kPropertyDefTableSize, nullptr) {}

void CZTRootObject::InitializeFull() {
  SetInternedCode(CZTStringPool::Instance().Intern(L"root"));
  SetObjectID(kObjectID_Root);
  nextObjectID_ = kObjectID_FirstOrdinary;
  nextLocaleID_ = 0;
  textBuffer_ = std::make_unique<char[]>(kTextBufferBytes);
  shortTextBuffer_ = std::make_unique<wchar_t[]>(kShortTextBufferChars);
  synchroObject_ = std::make_unique<CSynchro_Object>(this);
  RegisterConvention(kSynchroKind_Objects, synchroObject_.get());
  factory_ = std::make_unique<CZTObjectFactory>();
  editMode_ = kEditMode_SetUp;
  nextMessageID_ = 0;
  wildcardCode_ = CZTStringPool::Instance().Intern(L"*");
}

CZTRootObject* CreateRootObject() {
  auto* root = new CZTRootObject();
  root->InitializeFull();
  g_currentRoot = root;
  root->RegisterObjectID(root);
  root->SetUnicodeStrings(true);
  return root;
}

void DestroyRootObject() {
  CZTRootObject* root = g_currentRoot;
  if (!root) return;
  root->SetEditMode(kEditMode_Closing);
  // Idle compiled texts and this thread's private copies were compiled
  // against this root's definitions and functions: a later root must not
  // reuse them.
  ClearThreadExpressionCaches();
  CompactAllExpressionPools();
  delete root;
}

CZTRootObject* GetRootObject() { return g_currentRoot; }

CZTRootObject::~CZTRootObject() {
  // The workspace goes first, while the document is whole: its undo history
  // finally frees the deleted objects it keeps, which needs the id tables,
  // the definitions and the objects those are linked to.
  {
    std::vector<CZTObject*> children;
    GetChildList(children);
    for (int32_t i = static_cast<int32_t>(children.size()); i >= 1; --i) {
      if (children[i - 1] != nullptr && children[i - 1]->GetClassID() == kZTOWorkspace) {
        RemovePropertyValueAt(kZTOObject_Child, i, true);
        break;
      }
    }
  }
  // The record of the last read goes before any object: expressions freed
  // from here on must not reach its expression list once it is gone.
  DeleteArchiveVersionInfo();
  // Before the id tables and definitions go: the deletion needs both.
  DeleteQueuedObjectsOnDestruction();
  {
    OptionalGuard guard(idTable_.Lock());
    idTable_.Clear();
    for (CZTProjectBase* project : projects_) project->ClearObjectIDTable();
  }
  beingDestroyed_ = 1;

  if (GetPropertyDefContainer()) {
    // Definitions go last, so they outlive every object that uses them.
    auto removeLastOfClass = [this](auto matches, bool all) {
      for (;;) {
        std::vector<CZTObject*> children;
        GetChildList(children);
        int32_t position = 0;
        for (int32_t i = static_cast<int32_t>(children.size()); i >= 1; --i) {
          if (matches(children[i - 1])) {
            position = i;
            break;
          }
        }
        if (position == 0) return;
        RemovePropertyValueAt(kZTOObject_Child, position, true);
        if (!all) return;
      }
    };
    auto ofClass = [](int32_t number) {
      return [number](CZTObject* child) {
        return child && child->GetClassDef() && child->GetClassNumber() == number;
      };
    };
    removeLastOfClass(ofClass(kZTOWorkspace), false);
    removeLastOfClass(
        [](CZTObject* child) {
          if (!child || !child->GetClassDef()) return true;
          int32_t n = child->GetClassNumber();
          return n != kZTOClassDef && n != kZTOPropertyDef && n != kClassLocaleDef;
        },
        true);
    removeLastOfClass(ofClass(kZTOPropertyDef), false);
    removeLastOfClass(ofClass(kZTOClassDef), false);
  }
  // Whatever children are left (all of them in a root without definitions,
  // its projects among them) go while the root is whole: their destructors
  // call back into it, which the base destructor could not allow.
  RemovePropertyValueAt(kZTOObject_Child, -1, true);
  for (uint16_t id : kSymbolPropertyIDs) RemovePropertyValueAt(id, -1, false);
  // Nothing of the root is gone yet; from here on no one may reach it.
  if (g_currentRoot == this) g_currentRoot = nullptr;

  textBuffer_.reset();
  shortTextBuffer_.reset();
  synchroObject_.reset();
  factory_.reset();
  projects_.clear();
  activeProject_ = nullptr;
  NotePropertyDefinitionsChanged();
}

const std::type_info& CZTRootObject::GetRuntimeClass() const { return typeid(CZTRootObject); }

int32_t CZTRootObject::GetClassID() const { return kZTORootObject; }

// ---------------------------------------------------------------------------
// Object creation

CZTObject* CZTRootObject::CreateObject(const wchar_t* code, int32_t classID, bool assignID,
                                       bool registerID) {
  if (!factory_) return nullptr;
  return factory_->CreateObject(code, classID, assignID, kObjectID_None, registerID);
}

CZTObject* CZTRootObject::CreateObjectWithID(const wchar_t* code, int32_t objectID,
                                             int32_t classID, bool registerID) {
  if (!factory_) return nullptr;
  return factory_->CreateObject(code, classID, true, objectID, registerID);
}

CZTObject* CZTRootObject::CreateObjectWithSymbol(InternedString code, int32_t classID,
                                                 bool assignID, bool registerID) {
  if (!factory_) return nullptr;
  return factory_->CreateObjectInterned(code, classID, assignID, kObjectID_None, registerID);
}

// ---------------------------------------------------------------------------
// Object-id table

void CZTRootObject::RegisterObjectID(CZTObject* object) {
  if (!object) return;
  int32_t id = object->GetObjectID();
  if (!IsRootObjectID(id)) {
    if (activeProject_) activeProject_->RegisterObjectID(object);
    return;
  }
  OptionalGuard guard(idTable_.Lock());
  idTable_.Insert(id, object);
}

bool CZTRootObject::UnregisterObjectID(CZTObject* object) {
  if (!object) return false;
  int32_t id = object->GetObjectID();
  if (static_cast<uint32_t>(id) < static_cast<uint32_t>(kObjectID_FirstOrdinary)) {
    OptionalGuard guard(idTable_.Lock());
    if (idTable_.EraseIfMapped(id, object)) return true;
  }
  if (activeProject_ && activeProject_->UnregisterObjectID(object)) return true;
  if (projects_.size() == 2 && projects_[0] != activeProject_ &&
      projects_[0]->UnregisterObjectID(object))
    return true;
  return false;
}

bool CZTRootObject::UnregisterObjects(const std::vector<CZTObject*>& objects) {
  if (objects.empty()) return true;
  std::vector<CZTObject*> sorted;
  sorted.reserve(objects.size());
  for (CZTObject* object : objects)
    if (object) sorted.push_back(object);
  if (sorted.empty()) return true;
  std::sort(sorted.begin(), sorted.end(), [](const CZTObject* a, const CZTObject* b) {
    return a->GetObjectID() < b->GetObjectID();
  });
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());

  // The project always sees the list, also when the root's own table is
  // empty, so that no project entry outlives its object.
  bool projectAnswer = activeProject_ ? activeProject_->UnregisterObjects(sorted) : true;
  if (sorted.front()->GetObjectID() >= kObjectID_FirstOrdinary) return projectAnswer;

  auto end = std::upper_bound(sorted.begin(), sorted.end(), kObjectID_FirstOrdinary - 1,
                              [](int32_t id, const CZTObject* object) {
                                return id < object->GetObjectID();
                              });
  OptionalGuard guard(idTable_.Lock());
  if (idTable_.Empty()) return true;
  for (auto it = sorted.begin(); it != end; ++it) idTable_.EraseIfMapped((*it)->GetObjectID(), *it);
  return true;
}

CZTObject* CZTRootObject::LookupObjectFromObjectID(int32_t objectID) {
  if (objectID == 0) return nullptr;
  // Registration puts only root-range ids in the root's table, so the
  // project's ids need not pay for a search there.
  if (IsRootObjectID(objectID)) {
    OptionalGuard guard(idTable_.Lock());
    if (CZTObject* found = idTable_.Find(objectID)) return found;
  }
  return activeProject_ ? activeProject_->LookupObjectFromObjectID(objectID) : nullptr;
}

void CZTRootObject::CollectRegisteredObjects(std::vector<CZTObject*>& out) {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Collect(out);
}

void CZTRootObject::RebuildObjectIDTable(bool alsoProject) {
  {
    OptionalGuard guard(idTable_.Lock());
    idTable_.Rebuild();
  }
  if (alsoProject && activeProject_) activeProject_->RebuildObjectIDTable();
}

void CZTRootObject::SyncObjectIDTable() {
  OptionalGuard guard(idTable_.Lock());
}

void CZTRootObject::PresizeObjectIDTable(uint32_t expectedCount) {
  OptionalGuard guard(idTable_.Lock());
  idTable_.Presize(expectedCount);
}

// ---------------------------------------------------------------------------
// Containers and class definitions

CZTObject* FindChildByClassID(CZTObject* object, int32_t classID) {
  if (!object) return nullptr;
  // A project keeps a directory of its children.
  if (auto* project = dynamic_cast<CZTProjectBase*>(object)) return project->FindChildOfClass(classID);
  // Read in place: a project may hold a great many direct children.
  for (int32_t i = 1, count = object->GetChildCount(); i <= count; ++i) {
    CZTObject* child = object->GetChildAt(i);
    if (child && child->GetClassDef() && child->GetClassNumber() == classID) return child;
  }
  return nullptr;
}

CZTObject* CZTRootObject::GetPropertyDefContainer() {
  if (!propertyDefContainer_) propertyDefContainer_ = FindChildByClassID(this, kZTOPropertyDef);
  return propertyDefContainer_;
}

CZTObject* CZTRootObject::GetClassDefContainer() {
  if (!classDefContainer_) classDefContainer_ = FindChildByClassID(this, kZTOClassDef);
  return classDefContainer_;
}

CZTObject* CZTRootObject::GetLocaleDefContainer() {
  if (!localeDefContainer_ && activeProject_)
    localeDefContainer_ = FindChildByClassID(activeProject_, kClassLocaleDef);
  return localeDefContainer_;
}

CZTClassDef* CZTRootObject::LookupOrCreateClassDef(int32_t classID, InternedString code) {
  if (CZTClassDef* existing = GetClassDef(classID, true)) return existing;
  if (!code) code = CZTStringPool::Empty();
  CZTObject* container = GetClassDefContainer();
  CZTClassDef* definition = nullptr;
  if (container) {
    CZTObject* child = container->FindChildByCode(code, false);
    definition = dynamic_cast<CZTClassDef*>(child);
  }
  if (!definition) {
    CZTObject* created = CreateObjectWithID(code, kObjectIDBase_ClassDef + classID, kZTOClassDef,
                                            true);
    definition = dynamic_cast<CZTClassDef*>(created);
    if (!definition) {
      delete created;
      return nullptr;
    }
    if (container) CZTObject::LinkChild(container, definition);
    TrackNewClassDef(definition);
  }
  definition->SetDefinedClassNumber(classID);
  IndexClassDef(definition);
  return definition;
}

size_t CZTRootObject::GetClassDefs(std::vector<CZTClassDef*>& out) {
  if (CZTObject* container = GetClassDefContainer()) {
    std::vector<CZTObject*> children;
    container->GetChildList(children);
    for (CZTObject* child : children)
      if (auto* definition = dynamic_cast<CZTClassDef*>(child)) out.push_back(definition);
  }
  return out.size();
}

void CZTRootObject::IndexClassDef(CZTClassDef* definition) {
  if (!definition) return;
  classDefsByNumber_[definition->GetDefinedClassNumber()] = definition;
  classDefsByName_[definition->GetCode()] = definition;
}

// ---------------------------------------------------------------------------
// Definition look-ups

CZTPropertyDef* CZTRootObject::GetPropertyDef(uint32_t propertyID, bool useProject,
                                              bool includeRemoved) const {
  if (useProject && activeProject_) {
    if (CZTPropertyDef* def = activeProject_->FindPropertyDef(propertyID))
      return (IsRemoved(def) && !includeRemoved) ? nullptr : def;
  }
  if (propertyID == kNoPropertyID || propertyID >= propertyDefsByID_.size()) return nullptr;
  CZTPropertyDef* def = propertyDefsByID_[propertyID];
  return (IsRemoved(def) && !includeRemoved) ? nullptr : def;
}

CZTPropertyDef* CZTRootObject::FindPropertyDefByName(InternedString code, bool useProject,
                                                     bool includeRemoved) const {
  CZTPropertyDef* candidate = nullptr;
  if (useProject && activeProject_) candidate = activeProject_->FindPropertyDefByName(code);
  if (!candidate) {
    auto it = propertyDefsByName_.find(code);
    if (it == propertyDefsByName_.end()) return nullptr;
    candidate = it->second;
  }
  return (IsRemoved(candidate) && !includeRemoved) ? nullptr : candidate;
}

CZTClassDef* CZTRootObject::GetClassDef(int32_t classID, bool userClassesFirst) const {
  if (userClassesFirst && activeProject_) {
    if (CZTClassDef* def = activeProject_->FindUserClassDef(classID)) return def;
  }
  auto it = classDefsByNumber_.find(classID);
  return it == classDefsByNumber_.end() ? nullptr : it->second;
}

CZTClassDef* CZTRootObject::FindClassDefByName(InternedString code, bool useProject) const {
  if (useProject && activeProject_) {
    if (CZTClassDef* def = activeProject_->FindClassDefByName(code)) return def;
  }
  auto it = classDefsByName_.find(code);
  return it == classDefsByName_.end() ? nullptr : it->second;
}

int32_t CZTRootObject::GetPropertyValueType(uint32_t propertyID) const {
  if (activeProject_) {
    if (CZTPropertyDef* def = activeProject_->FindPropertyDef(propertyID))
      return def->GetValueType();
  }
  if (propertyID == kNoPropertyID || propertyID >= propertyDefsByID_.size() ||
      !propertyDefsByID_[propertyID])
    return kValueTypeNoDefinition;
  return propertyDefsByID_[propertyID]->GetValueType();
}

uint16_t CZTRootObject::GetPropertyIDByName(InternedString code, bool anyState) const {
  if (!anyState) {
    if (activeProject_) {
      if (CZTPropertyDef* def = activeProject_->FindPropertyDefByName(code))
        return IsRemoved(def) ? kNoPropertyID : def->GetPropertyID();
    }
    auto it = propertyDefsByName_.find(code);
    if (it == propertyDefsByName_.end() || !it->second || IsRemoved(it->second))
      return kNoPropertyID;
    return it->second->GetPropertyID();
  }
  if (activeProject_) {
    CZTPropertyDef* def = activeProject_->FindPropertyDefByName(code);
    if (def && def->GetPropertyID() != kNoPropertyID) return def->GetPropertyID();
  }
  auto it = propertyDefsByName_.find(code);
  if (it == propertyDefsByName_.end() || !it->second) return kNoPropertyID;
  return it->second->GetPropertyID();
}

// ---------------------------------------------------------------------------
// Definition tables

void CZTRootObject::RebuildPropertyDefNameIndex() {
  propertyDefsByName_.clear();
  for (CZTPropertyDef* def : propertyDefsByID_)
    if (def) propertyDefsByName_[def->GetCode()] = def;
}

void CZTRootObject::IndexPropertyDefByName(InternedString code, CZTPropertyDef* definition) {
  if (!definition) return;
  propertyDefsByName_[code] = definition;
}

bool CZTRootObject::SetPropertyDefAt(uint32_t propertyID, CZTPropertyDef* definition) {
  if (!definition || propertyID >= propertyDefsByID_.size()) return false;
  propertyDefsByID_[propertyID] = definition;
  NotePropertyDefinitionsChanged();
  return true;
}

namespace {

constexpr int32_t kMsg_PropertyDefNameClash = 12302;
constexpr int32_t kMsg_ClassDefNameClash = 12303;

void ReportNameClash(CZTProjectBase* project, int32_t messageID, CZTObject* definition,
                     CZTObject* other) {
  if (!project || !other || other == definition) return;
  std::vector<CZTObject*> related{definition, other};
  CZTSynchroBatch* batch = GetSynchroBatch();
  project->AddMessage(messageID, nullptr, &related, definition,
                      batch ? batch->GetActiveChangeSet() : nullptr, true);
}

void RecordRekey(CZTObject* definition, InternedString oldCode) {
  CZTCommandManager* manager = GetCommandManager();
  if (!manager) return;
  manager->AddCommand(new CZTCmd_LookupUtil(definition->GetObjectID(), oldCode, false));
}

}  // namespace

void CZTRootObject::RenamePropertyDefKey(CZTPropertyDef* definition, InternedString oldCode) {
  auto it = propertyDefsByName_.find(oldCode);
  if (it == propertyDefsByName_.end() || !definition) return;
  InternedString code = definition->GetCode();
  CZTPropertyDef* other = activeProject_ ? activeProject_->FindPropertyDefByName(code) : nullptr;
  if (!other) {
    auto clash = propertyDefsByName_.find(code);
    if (clash != propertyDefsByName_.end()) other = clash->second;
  }
  ReportNameClash(activeProject_, kMsg_PropertyDefNameClash, definition, other);
  propertyDefsByName_.erase(it);
  propertyDefsByName_[code] = definition;
}

void CZTRootObject::RenamePropertyDefKeyUndoable(CZTPropertyDef* definition, void* recordUndo) {
  if (!definition) return;
  InternedString oldCode = CZTStringPool::Empty();
  for (auto it = propertyDefsByName_.begin(); it != propertyDefsByName_.end(); ++it) {
    if (it->second != definition) continue;
    oldCode = it->first;
    propertyDefsByName_.erase(it);
    break;
  }
  InternedString code = definition->GetCode();
  CZTPropertyDef* other = activeProject_ ? activeProject_->FindPropertyDefByName(code) : nullptr;
  if (!other) {
    auto clash = propertyDefsByName_.find(code);
    if (clash != propertyDefsByName_.end()) other = clash->second;
  }
  ReportNameClash(activeProject_, kMsg_PropertyDefNameClash, definition, other);
  propertyDefsByName_[code] = definition;
  if (recordUndo) RecordRekey(definition, oldCode);
}

void CZTRootObject::RenameClassDefKey(CZTClassDef* definition, InternedString oldCode) {
  if (!definition) return;
  auto it = classDefsByName_.find(oldCode);
  if (it != classDefsByName_.end()) classDefsByName_.erase(it);
  InternedString code = definition->GetCode();
  ReportNameClash(activeProject_, kMsg_ClassDefNameClash, definition,
                  FindClassDefByName(code, true));
  classDefsByName_[code] = definition;
}

void CZTRootObject::RenameClassDefKeyUndoable(CZTClassDef* definition, void* recordUndo) {
  if (!definition) return;
  bool found = false;
  InternedString oldCode = CZTStringPool::Empty();
  for (auto it = classDefsByName_.begin(); it != classDefsByName_.end(); ++it) {
    if (it->second != definition) continue;
    oldCode = it->first;
    classDefsByName_.erase(it);
    found = true;
    break;
  }
  InternedString code = definition->GetCode();
  ReportNameClash(activeProject_, kMsg_ClassDefNameClash, definition,
                  FindClassDefByName(code, true));
  classDefsByName_[code] = definition;
  if (found && recordUndo) RecordRekey(definition, oldCode);
}

void CZTRootObject::StorePendingDefaultText(uint32_t propertyID, const wchar_t* text) {
  pendingDefaults_[propertyID] = text ? text : L"";
}

void StorePendingDefaultText(uint32_t propertyID, const wchar_t* text) {
  if (CZTRootObject* root = GetRootObject()) root->StorePendingDefaultText(propertyID, text);
}

namespace {

int32_t ColumnWidthFor(int32_t valueType, bool multiValued) {
  switch (valueType) {
    case 2: case 4: case 5: case 6: case 7: case 12: case 13: case 31: case 39: case 43:
      return 120;
    case 46: return 150;
    case 3: case 32: return 180;
    case 8: return 200;
    case 14: case 15: case 16: case 17: case 20: case 21: case 22: case 33: case 40: case 42:
      return 220;
    case 9: return 300;
    case 41: return 308;
    case 27: case 28: case 30: return multiValued ? 330 : 220;
    case 18: return 450;
    default: return 125;
  }
}

bool IsNarrowRateProperty(uint32_t id) {
  return id == 11 || id == 552 || id == 554 || (id >= 665 && id <= 724) ||
         (id >= 1878 && id <= 1897);
}

}  // namespace

bool CZTRootObject::RegisterPropertyDef(CZTPropertyDef*& out, const wchar_t* code,
                                        uint32_t propertyID, int32_t valueType,
                                        bool multiValued, bool readOnly, int32_t classID,
                                        bool searchRoot) {
  out = nullptr;
  if (activeProject_) out = activeProject_->FindPropertyDef(propertyID);
  if (!out && searchRoot && propertyID != kNoPropertyID && propertyID < propertyDefsByID_.size())
    out = propertyDefsByID_[propertyID];
  if (out) return false;
  if (propertyID > 0xFFFF) return false;  // ids are 16-bit everywhere they are stored

  CZTObject* created = CreateObjectWithID(
      code, kObjectIDBase_PropertyDef + static_cast<int32_t>(propertyID), classID, true);
  auto* def = dynamic_cast<CZTPropertyDef*>(created);
  if (!def) {
    if (created) {
      UnregisterObjectID(created);
      delete created;
    }
    return false;
  }

  TrackChangedObject(def);
  def->PutPropertyValue(kZTOPropertyDef_PropertyID, CZTValue(static_cast<int>(propertyID)), 0);
  def->PutPropertyValue(kPropertyDef_ValueType, CZTValue(static_cast<int>(valueType)), 0);
  if (activeProject_) {
    activeProject_->IndexPropertyDef(def);
  } else {
    propertyDefsByName_[def->GetCode()] = def;
    if (propertyID >= propertyDefsByID_.size()) propertyDefsByID_.resize(propertyID + 1, nullptr);
    propertyDefsByID_[propertyID] = def;
  }
  NotePropertyDefinitionsChanged();
  def->SetFlag(kPropDefFlag_ReadOnlySet | kPropDefFlag_MultiValuedSet, true);
  def->SetAttribute(static_cast<uint8_t>((multiValued ? kPropDefAttr_MultiValued : 0) |
                                         (readOnly ? kPropDefAttr_ReadOnly : 0)));
  out = def;
  if (propertyID == kZTOMessage_Severity) {
    def->SetColWidth(15);
    return true;
  }
  def->SetColWidth(IsNarrowRateProperty(propertyID) ? 120 : ColumnWidthFor(valueType, multiValued));
  if (propertyID > kUserPropertyIDStart) def->SetFlag(kPropDefFlag_DisplayAllModes, true);
  return true;
}

// ---------------------------------------------------------------------------
// Projects

CZTProjectBase* CZTRootObject::CreateProject(const wchar_t* code) {
  bool reading = editMode_ == kEditMode_Reading;
  CZTObject* child = CreateChildOfClass(code, 0, kZTBProject, !reading, true);
  auto* project = dynamic_cast<CZTProjectBase*>(child);
  if (!project) return nullptr;
  if (!reading) project->PutPropertyValue(kDisplayOrder, CZTValue(0.0), 0);
  bool hadActive = activeProject_ != nullptr;
  projects_.push_back(project);
  if (hadActive) {
    // Each project gets a code of its own: "Project2", "Project3", ...
    for (int n = 2;; ++n) {
      InternedString candidate =
          CZTStringPool::Instance().Intern((L"Project" + std::to_wstring(n)).c_str());
      bool taken = std::any_of(projects_.begin(), projects_.end(), [&](CZTProjectBase* p) {
        return p != project && p->GetCode() == candidate;
      });
      if (!taken) {
        project->SetInternedCode(candidate);
        break;
      }
    }
  }
  activeProject_ = project;
  NotePropertyDefinitionsChanged();
  // A new project's contents include the function descriptions; a project
  // being read gets them once the file is in.
  if (!reading) LoadRootInCodeDescriptions(this);
  if (g_projectCreatedHook) g_projectCreatedHook(project);
  return project;
}

void CZTRootObject::SetProjectCreatedHook(ProjectCreatedHook hook) { g_projectCreatedHook = hook; }

// The root's reaction to broadcast changes belongs to its services
// (ztrootobject_services.cpp).
bool CZTRootObject::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  auto* root = static_cast<CZTRootObject*>(GetOwner());
  return root ? root->OnObjectsChanged(changeSet) : true;
}

CZTProjectBase* CZTRootObject::GetProject(int index) const {
  if (index < 0 || index >= static_cast<int>(projects_.size())) return nullptr;
  return projects_[index];
}

void CZTRootObject::ForgetProject(CZTProjectBase* project) {
  projects_.erase(std::remove(projects_.begin(), projects_.end(), project), projects_.end());
  if (activeProject_ == project) activeProject_ = projects_.empty() ? nullptr : projects_.back();
  NotePropertyDefinitionsChanged();
  if (localeDefContainer_ && localeDefContainer_->GetParent() == project)
    localeDefContainer_ = nullptr;
}

// ---------------------------------------------------------------------------
// Fixed properties 18, 19, 20

bool CZTRootObject::GetFixedField(uint32_t propertyID, uint32_t& value) const {
  switch (propertyID) {
    case kNextObjectID: value = nextObjectID_; return true;
    case kNextLocaleID: value = nextLocaleID_; return true;
    case kNextMessageID: value = nextMessageID_; return true;
    default: return false;
  }
}

bool CZTRootObject::StoreFixedField(uint32_t propertyID, uint32_t value) {
  switch (propertyID) {
    case kNextObjectID: nextObjectID_ = value; return true;
    case kNextLocaleID: nextLocaleID_ = static_cast<uint16_t>(value); return true;
    case kNextMessageID: nextMessageID_ = value; return true;
    default: return false;
  }
}

bool CZTRootObject::ClearFixedField(uint32_t propertyID) {
  switch (propertyID) {
    case kNextObjectID: nextObjectID_ = kUnset32; return true;
    case kNextLocaleID: nextLocaleID_ = kUnset16; return true;
    case kNextMessageID: nextMessageID_ = kUnset32; return true;
    default: return false;
  }
}

int32_t CZTRootObject::GetPropertyCount() const { return CZTObject::GetPropertyCount() + 3; }

uint32_t CZTRootObject::GetPropertyIDAt(int32_t index) const {
  static constexpr uint32_t kFixed[] = {kNextObjectID, kNextLocaleID, kNextMessageID};
  if (index >= 0 && index < 3) return kFixed[index];
  return CZTObject::GetPropertyIDAt(index - 3);
}

int32_t CZTRootObject::GetValueCount(uint32_t propertyID) const {
  switch (propertyID) {
    case kNextObjectID: return nextObjectID_ == kUnset32 ? 0 : 1;
    case kNextLocaleID: return nextLocaleID_ == kUnset16 ? 0 : 1;
    case kNextMessageID: return nextMessageID_ == kUnset32 ? 0 : 1;
    default: return CZTObject::GetValueCount(propertyID);
  }
}

bool CZTRootObject::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field)) return CZTObject::GetPropertyValues(propertyID, values);
  CZTValue value;
  value.SetUint4(field);
  values.push_back(value);
  return true;
}

bool CZTRootObject::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                     int32_t position) const {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::GetPropertyValue(propertyID, value, position);
  if (position >= 2) return false;
  value.SetUint4(field);
  return true;
}

bool CZTRootObject::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                              int32_t position) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::PutPropertyValueResolving(propertyID, value, position);
  return position < 2 && StoreFixedField(propertyID, value.GetUint4());
}

bool CZTRootObject::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                     int32_t position) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::PutPropertyValue(propertyID, value, position);
  return position < 2 && StoreFixedField(propertyID, value.GetUint4());
}

bool CZTRootObject::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (position >= 2) return false;
  StoreFixedField(propertyID, value.GetUint4());
  value = CZTValue();
  return true;
}

bool CZTRootObject::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                  int32_t position) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (position >= 2) return false;
  StoreFixedField(propertyID, value.GetUint4());
  value = CZTValue();
  return true;
}

bool CZTRootObject::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                        bool firstOnly) {
  if (ClearFixedField(propertyID)) return true;
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTRootObject::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                          bool deleteObjects) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
  return position < 2 && ClearFixedField(propertyID);
}

bool CZTRootObject::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                        int32_t position) {
  uint32_t field = 0;
  if (!GetFixedField(propertyID, field))
    return CZTObject::ModifyPropertyValue(propertyID, value, position);
  return position < 2 && StoreFixedField(propertyID, value.GetUint4());
}
