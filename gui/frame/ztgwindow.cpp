#include "gui/frame/ztgwindow.h"

#include <algorithm>
#include <vector>

#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "gui/frame/activeworkspace.h"
#include "gui/frame/ztgview.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgwindowprops.h"

namespace {

CZTGWindow* WindowOfEvent(void* argument) {
  return argument ? *static_cast<CZTGWindow**>(argument) : nullptr;
}

bool IsWindowCloseEvent(int32_t kind, int32_t subCode) { return kind == kSynchroKind_Window && subCode == 0; }

// Changes to these decide which styles the style tabs offer.
bool IsStyleTabProperty(int32_t id) {
  return id == static_cast<int32_t>(kZTGWindowStyles_Style) || id == kZTGWindowProps_ShowInMenu ||
         id == kZTGWindowProps_DisplayOrder || id == kZTGWindowProps_ShowInPropertyWindow ||
         id == kZTGWindowProps_Alias;
}

}  // namespace

CZTGWindow::CZTGWindow() : windowNode_(this), objectNode_(this) {
  RegisterConvention(kSynchroKind_Window, &windowNode_);
  RegisterConvention(kSynchroKind_Objects, &objectNode_);
}

CZTGWindow::~CZTGWindow() {
  // The collection and the workspace forget the window before it goes.
  CZTGWindow* self = this;
  NotifyLinked(nullptr, kSynchroKind_Window, 0, &self, false);
  if (view_) RemoveLink(view_);
  if (settings_ && ownsSettings_) {
    // A root that is going away takes the settings with its objects.
    CZTRootObject* root = GetRootObject();
    if (root && !root->IsBeingDestroyed()) {
      CZTSynchroBatch* batch = GetSynchroBatch();
      UndoableDeleteObjects({settings_}, batch ? batch->GetActiveChangeSet() : nullptr, true);
    }
  }
  settings_ = nullptr;
  CZTGView* view = view_;
  view_ = nullptr;
  if (view) view->DestroyView();
}

bool CZTGWindow::QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) {
  if (IsWindowCloseEvent(kind, subCode) && WindowOfEvent(argument) != this) return true;
  return CZTUSynchro_MultiConvention::QueryLinked(source, kind, subCode, argument);
}

bool CZTGWindow::OnNotify(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) {
  // Closed and waiting for its deletion: nothing reaches it any more.
  if (deferred_) return true;
  if (IsWindowCloseEvent(kind, subCode)) {
    if (WindowOfEvent(argument) != this) return true;
  } else if (!(kind == kSynchroKind_Objects && subCode == 0)) {
    return CZTUSynchro_MultiConvention::OnNotify(source, kind, subCode, argument, after);
  }
  // The view hears first. Handling a close deletes this window, so nothing
  // of it is touched afterwards.
  if (!NotifyLinked(source, kind, subCode, argument, after)) return false;
  return HandleSynchro(kind, subCode, argument);
}

bool CZTGWindow::CSynchro_Window::OnWindowSynchro(CZTGWindow* window) {
  if (window && window == window_) window_->DeleteWindow(true);
  return true;
}

bool CZTGWindow::CSynchro_Object::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  return static_cast<CZTGWindow*>(GetOwner())->OnObjectsChanged(changeSet);
}

void CZTGWindow::DeleteWindow(bool keepViews) {
  if (!keepViews) views_ = nullptr;
  // A running broadcast may still hold this window in a copy of some
  // node's links: the window leaves its partners now and is deleted when
  // the next broadcast starts.
  CZTGWorkspace* workspace = IsSynchroBatchBusy() ? GetActiveWorkspace() : nullptr;
  if (!workspace) {
    delete this;
    return;
  }
  if (deferred_) return;
  deferred_ = true;
  CZTGWindow* self = this;
  NotifyLinked(nullptr, kSynchroKind_Window, 0, &self, false);
  // Its partners forgot it; it forgets them, since they may go first.
  for (const Link& link : std::vector<Link>(GetLinks()))
    if (link.kind == kSynchroKind_Window) RemoveLink(link.partner);
  workspace->AddDeferredWindowDeletion(this);
}

void CZTGWindow::AttachView(CZTGView* view) {
  if (view_ == view) return;
  if (view_) RemoveLink(view_);
  SetView(view);
  if (view) AddLink(view, kSynchroKind_Objects);
}

bool CZTGWindow::IsAffectedByObject(const CZTObject* object) const {
  if (!object) return false;
  if (object == static_cast<const CZTObject*>(settings_)) return true;
  return object == static_cast<const CZTObject*>(GetActiveWorkspace());
}

bool CZTGWindow::IsTreeAffectedByObject(const CZTObject* object) const {
  if (IsAffectedByObject(object)) return true;
  if (object && object->GetClassNumber() == kZTOPalette) return true;
  return view_ ? view_->IsTreeAffectedByObject(object) : false;
}

bool CZTGWindow::AttachProps(CZTGWindowProps* settings, bool build) {
  if (!settings || settings->GetWindowKind() != GetWindowKind()) return false;
  if (settings_ && ownsSettings_ && settings_ != settings) {
    CZTSynchroBatch* batch = GetSynchroBatch();
    UndoableDeleteObjects({settings_}, batch ? batch->GetActiveChangeSet() : nullptr, true);
  }
  settings_ = settings;
  ownsSettings_ = true;
  if (build) EnsureInitialized();
  return true;
}

std::wstring CZTGWindow::BuildCaption() const {
  std::wstring caption;
  CZTValue value;
  if (settings_ && settings_->GetPropertyValue(kZTGWindowProps_Caption, value, 1) &&
      value.GetType() == kValueTypeSymbol && value.GetSymbol())
    caption = value.GetSymbol();
  return caption;
}

void CZTGWindow::UpdateCaption() {
  std::wstring caption = BuildCaption();
  if (caption != caption_) {
    caption_ = std::move(caption);
    UpdateTitle();
  }
}

bool CZTGWindow::EnsureInitialized() {
  UpdateCaption();
  if (!built_) {
    ApplyPlacement();
    built_ = true;
  }
  return true;
}

void CZTGWindow::PrepareToClose() {
  closing_ = true;
  if (view_) view_->InvalidateContent();
}

CZTGWindow::ChangeDecision CZTGWindow::DecideOnChanges(CZTSynchroChangeSet& changeSet) const {
  ChangeDecision decision;
  {
    zt::CriticalSectionGuard guard(changeSet.Lock());
    decision.structural = changeSet.IsMarkedChanged() || !changeSet.GetImportedClasses().empty() ||
                          !changeSet.GetDeletedClasses().empty() || !changeSet.GetAddedGroups().empty();
  }
  decision.repaint = decision.structural;
  if (changeSet.NeedsRebuild()) {
    decision.repaint = decision.rebuild = true;
    return decision;
  }
  CZTRootObject* root = GetRootObject();
  for (size_t i = 0; !(decision.rebuild && decision.repaint); ++i) {
    std::vector<int32_t> objectIDs;
    std::vector<int32_t> propertyIDs;
    {
      zt::CriticalSectionGuard guard(changeSet.Lock());
      const auto& records = changeSet.GetPropertyChanges();
      if (i >= records.size()) break;
      if (!records[i]) continue;
      objectIDs = records[i]->objectIDs;
      propertyIDs = records[i]->propertyIDs;
    }
    for (int32_t id : propertyIDs) {
      if (IsStyleTabProperty(id)) decision.styleTabs = true;
      if (id == kZTGWorkspace_DisplayLanguage) decision.rebuild = true;
    }
    // Remembering the last applied style, or the filter of the parameter
    // list, does not change what the window shows.
    const bool bookkeepingOnly =
        propertyIDs.size() == 1 && (propertyIDs[0] == kZTGWindowProps_LastStyle ||
                                    propertyIDs[0] == kZTGWorkspace_ParamComboFilterExpr);
    for (int32_t id : objectIDs) {
      CZTObject* object = (root && id != -1) ? root->LookupObjectFromObjectID(id) : nullptr;
      if (!object) continue;
      if (!bookkeepingOnly && IsAffectedByObject(object)) decision.rebuild = true;
      if (IsTreeAffectedByObject(object)) decision.repaint = true;
    }
  }
  return decision;
}

bool CZTGWindow::OnObjectsChanged(CZTSynchroChangeSet* changeSet) {
  if (!changeSet) return true;
  const ChangeDecision decision = DecideOnChanges(*changeSet);
  if (decision.rebuild)
    EnsureInitialized();
  else if (decision.structural && view_)
    view_->RedrawAll(false);
  return true;
}
