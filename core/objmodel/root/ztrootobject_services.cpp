// Services the root offers to the rest of the model: numbered messages,
// the symbol objects, owning-property lists and small settings.
#include <string>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/addins/addinservices.h"
#include "core/objmodel/addins/hookkeys.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/appeventflag.h"
#include "core/objmodel/root/scheduleeventhook.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "platform/pluginhost.h"

namespace {


// A value's text as a message argument.
std::wstring ArgumentText(const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeInt4:
    case kValueTypeEnum:
      return std::to_wstring(value.GetInt4());
    case kValueTypeUint4:
      return std::to_wstring(value.GetUint4());
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
      return value.GetSymbol() ? value.GetSymbol() : L"";
    case kValueTypeFloat8: {
      wchar_t buffer[64];
      return FormatReal(buffer, 64, value.GetFloat8());
    }
    case kValueTypeObject: {
      CZTObject* object = value.GetObject();
      return object && object->GetCode() ? object->GetCode() : L"";
    }
    default:
      return L"";
  }
}

CZTObject* ObjectAt(const CZTObject& holder, uint32_t propertyID) {
  CZTValue value;
  if (!holder.GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  return value.GetObject();
}

// Further owning properties by class number (Child comes first for all).
std::vector<int32_t> FurtherOwningProperties(int32_t classNumber) {
  switch (classNumber) {
    case 3: return {59};
    case 40: return {301, 302};
    case 42: return {311, 963};
    case 43: case 46: case 47: return {322, 323, 324, 942};
    case 45: case 48: case 50: case 67: case 68: case 69: case 103: return {397};
    case 66: return {4080, 4081, 4082, 4183};
    case 121: return {962};
    default: return {};
  }
}

}  // namespace

CZTMessage* CZTRootObject::ReportMessage(int32_t number, const std::vector<std::wstring>& arguments,
                                         CZTObject* relatedObject, CZTSynchroChangeSet* changeSet,
                                         bool flag) {
  if (!activeProject_) return nullptr;
  std::wstring text = FormatLangMessage(static_cast<uint32_t>(number), arguments);
  InternedString interned = CZTStringPool::Instance().InternWString(std::move(text));
  return activeProject_->AddMessage(number, interned, nullptr, relatedObject, changeSet, flag);
}

CZTMessage* CZTRootObject::ReportMessageForObject(int32_t number, CZTObject* relatedObject,
                                                  CZTSynchroChangeSet* changeSet, bool flag) {
  return ReportMessage(number, {}, relatedObject, changeSet, flag);
}

CZTMessage* CZTRootObject::ReportMessageWithArgs(int32_t number,
                                                 const std::vector<std::wstring>& texts,
                                                 const std::vector<CZTValue>& values,
                                                 CZTSynchroChangeSet* changeSet, bool flag) {
  std::vector<std::wstring> arguments(texts);
  for (const CZTValue& value : values) arguments.push_back(ArgumentText(value));
  return ReportMessage(number, arguments, nullptr, changeSet, flag);
}

void CZTRootObject::AddMessageObject(CZTMessage* message) {
  if (!message) return;
  CZTObject* container = activeProject_ ? activeProject_->GetMessageContainer() : nullptr;
  if (!activeProject_) {
    if (!messageContainer_) messageContainer_ = FindChildByClassID(this, kZTOMessage);
    container = messageContainer_;
  }
  if (!container) return;
  message->SetMsgTimeOrder(static_cast<int32_t>(TakeNextMessageID()));
  if (activeProject_) {
    activeProject_->AddMessageObject(message);
    return;
  }
  container->PutPropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(message)), 0);
  if (message->GetValueCount(kZTOObject_Parent) > 0)
    message->ModifyPropertyValue(kZTOObject_Parent, CZTValue(container), 1);
  else
    message->PutPropertyValue(kZTOObject_Parent, CZTValue(container), 0);
}

// ---------------------------------------------------------------------------
// Symbol objects

namespace {
CZTObject* CreateSymbolObject(CZTRootObject& root, const wchar_t* code, int32_t objectID,
                              uint32_t propertyID) {
  CZTObjectFactory* factory = root.GetObjectFactory();
  if (!factory) return nullptr;
  CZTObject* symbol = factory->CreateObject(code, kZTOObject, true, objectID, true);
  if (!symbol) return nullptr;
  root.PutPropertyValue(propertyID, CZTValue(symbol), 0);
  return symbol;
}
}  // namespace

CZTObject* CZTRootObject::CreateSymbolObjectEqual() {
  return CreateSymbolObject(*this, L"=", kObjectID_SymbolEqual, kZTORootObject_EqualSymbolObject);
}
CZTObject* CZTRootObject::CreateSymbolObjectExclamation() {
  return CreateSymbolObject(*this, L"!", kObjectID_SymbolNot,
                            kZTORootObject_ExclamationSymbolObject);
}
CZTObject* CZTRootObject::CreateSymbolObjectNotEqual() {
  return CreateSymbolObject(*this, L"!=", kObjectID_SymbolNotEqual,
                            kZTORootObject_NotEqualSymbolObject);
}
CZTObject* CZTRootObject::GetSymbolObjectEqual() const {
  return ObjectAt(*this, kZTORootObject_EqualSymbolObject);
}
CZTObject* CZTRootObject::GetSymbolObjectExclamation() const {
  return ObjectAt(*this, kZTORootObject_ExclamationSymbolObject);
}
CZTObject* CZTRootObject::GetSymbolObjectNotEqual() const {
  return ObjectAt(*this, kZTORootObject_NotEqualSymbolObject);
}

// ---------------------------------------------------------------------------
// Owning properties and settings

void CZTRootObject::SetClassOwningProperties() {
  CZTObject* container = GetClassDefContainer();
  if (!container) return;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  for (CZTObject* child : children) {
    auto* classDef = dynamic_cast<CZTClassDef*>(child);
    if (!classDef) continue;
    classDef->RemovePropertyValueAt(kZTOClassDef_ObjectOwningPropIDs, -1, false);
    classDef->PutPropertyValue(kZTOClassDef_ObjectOwningPropIDs,
                               CZTValue(static_cast<int>(kZTOObject_Child)), 0);
    for (int32_t id : FurtherOwningProperties(classDef->GetDefinedClassNumber()))
      classDef->PutPropertyValue(kZTOClassDef_ObjectOwningPropIDs, CZTValue(id), 0);
  }
}

bool CZTRootObject::GetLoadTableAutomatically() const {
  CZTValue value;
  if (!GetPropertyValue(kZTORootObject_LoadTableAutomatically, value, 1)) return true;
  return value.GetType() == kValueTypeBool ? value.GetBool() : value.GetInt4() != 0;
}

void CZTRootObject::TrackChangedObject(CZTObject* object) {
  if (loadContext_ && object != nullptr) loadContext_->newPropertyDefs.insert(object);
}

void CZTRootObject::TrackNewClassDef(CZTObject* classDef) {
  if (loadContext_ && classDef != nullptr) loadContext_->newClassDefs.insert(classDef);
}

// ---------------------------------------------------------------------------
// Change reaction

namespace {

// Set while the reaction runs: the event's steps may broadcast their own
// changes, and the reaction to that must not run the event again.
bool g_reactingToChanges = false;

class ReactionGuard {
 public:
  ReactionGuard() { g_reactingToChanges = true; }
  ~ReactionGuard() { g_reactingToChanges = false; }
  ReactionGuard(const ReactionGuard&) = delete;
  ReactionGuard& operator=(const ReactionGuard&) = delete;
};

// Whether the set holds changes of the kind the schedule event reports:
// imported classes, bulk-deleted classes, refreshed objects, or the
// whole-change mark. Each field is read under the set's lock.
bool HasScheduleChanges(const CZTSynchroChangeSet& changeSet) {
  auto read = [&](auto field) {
    zt::CriticalSectionGuard guard(changeSet.Lock());
    return field();
  };
  if (read([&] { return changeSet.IsMarkedChanged(); })) return true;
  return read([&] { return !changeSet.GetImportedClasses().empty(); }) ||
         read([&] { return !changeSet.GetDeletedClasses().empty(); }) ||
         read([&] { return !changeSet.GetRefreshedObjects().empty(); });
}

// The application's add-in call flags for one hook call: the call flag set
// and the nested-event flag cleared; put back on every way out.
class PlugInCallFlags {
 public:
  PlugInCallFlags() : wasInCall_(IsInPlugInCall()), savedNested_(IsNestedPlugInEvent()) {
    SetInPlugInCall(true);
    SetNestedPlugInEvent(false);
  }
  ~PlugInCallFlags() {
    if (wasInCall_) {
      SetNestedPlugInEvent(savedNested_);
    } else {
      SetInPlugInCall(false);
      SetNestedPlugInEvent(false);
    }
  }
  PlugInCallFlags(const PlugInCallFlags&) = delete;
  PlugInCallFlags& operator=(const PlugInCallFlags&) = delete;

 private:
  bool wasInCall_;
  bool savedNested_;
};

// One undo transaction around the hook call, closed on every way out.
class HookTransaction {
 public:
  HookTransaction() : manager_(GetCommandManager()) {
    if (manager_) manager_->BeginTransaction();
  }
  ~HookTransaction() {
    if (manager_) manager_->EndTransaction();
  }
  HookTransaction(const HookTransaction&) = delete;
  HookTransaction& operator=(const HookTransaction&) = delete;

 private:
  CZTCommandManager* manager_;
};

// Hands the argument list back to the key at the end of the call, also when
// the call fails.
class HookCall {
 public:
  HookCall(zt::PlugInKey& key) : key_(key), arguments_(key.CreateArguments()) {}
  ~HookCall() {
    try {
      key_.EndCall(arguments_);
    } catch (const zt::PlugInError&) {
      // Nothing is left to release.
    }
  }
  HookCall(const HookCall&) = delete;
  HookCall& operator=(const HookCall&) = delete;
  zt::PlugInArgumentList& Arguments() { return *arguments_; }

 private:
  zt::PlugInKey& key_;
  zt::PlugInArgumentListPtr arguments_;
};

// Runs every enabled entry of an enabled plug-in under the key, in order.
void FireHook(zt::PlugInKey& key, zt::PlugInArgumentList& arguments) {
  const int32_t count = key.GetEntryCount();
  for (int32_t i = 1; i <= count; ++i) {
    zt::PlugInEntryPtr entry = key.GetEntry(i);
    if (!entry || !entry->IsEnabled()) continue;
    zt::PlugInPtr plugIn = entry->GetPlugIn();
    if (!plugIn || !plugIn->IsEnabled()) continue;
    bool failed = false;
    entry->Run(arguments, failed);
  }
}

}  // namespace

bool CZTRootObject::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  if (!changeSet || g_reactingToChanges) return true;
  if (!HasScheduleChanges(*changeSet)) return true;
  if (!GetAppEventFlag() || !activeProject_) return true;
  const ScheduleUpdatedEventRunner runEvent = GetScheduleUpdatedEventRunner();
  if (!runEvent) return true;
  ReactionGuard reacting;
  if (!runEvent(activeProject_)) return true;

  IZTAddInServices* services = GetAddInServices();
  zt::PlugInManager* manager = services ? services->GetPlugInManager() : nullptr;
  zt::PlugInKeyPtr key = manager ? manager->FindPlugInKey(kHookKeyScheduleHasBeenUpdated) : nullptr;
  if (!key || key->GetEntryCount() <= 0) return true;

  HookCall call(*key);
  HookTransaction transaction;
  // The change reaction has no event object: the standard context only.
  services->PutStandardPlugInArguments(call.Arguments());
  PlugInCallFlags flags;
  manager->ClearMissingEntries();
  manager->ClearErrors();
  FireHook(*key, call.Arguments());
  services->ReportPlugInErrors();
  services->ReportMissingPlugInEntries();
  return true;
}
