#include "gui/props/ztgviews.h"

#include <algorithm>

#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztusynchro.h"
#include "gui/frame/ztgwindow.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

constexpr const wchar_t* kCategoryNames[] = {
    L"TableView",       L"TimeChart",       L"IntegratedMaster",         L"WorkInstructionsView",
    L"ObjectView",      L"PropertiesView",  L"MessageView",              L"HtmlView",
    L"GraphicalBOMView", L"DispatchingView", L"PurchaseIntegratedMaster", L"ObjectBrowserView",
};

CZTSynchroChangeSet* ActiveChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

}  // namespace

const wchar_t* GetWindowStyleCategoryName(int32_t category) {
  if (category < 1 || category > 12) return nullptr;
  return kCategoryNames[category - 1];
}

CZTGViews::CZTGViews(const wchar_t* code) : CZTObject(code, kClassNumber) { Construct(); }

CZTGViews::CZTGViews(InternedString code, InternedCodeTag) : CZTObject(code, kClassNumber, kInternedCode) {
  Construct();
}

void CZTGViews::Construct() {
  RegisterConvention(kSynchroKind_Window, &windowNode_);
  RegisterConvention(kSynchroKind_Objects, &objectNode_);
}

// Nothing links a project's node to the hub (the workspace does), so there
// is no project link to take away.
CZTGViews::~CZTGViews() {
  CloseWindows();
  // A window that refused to close outlives the hub: it must not keep a
  // link to it.
  for (CZTGWindow* window : std::vector<CZTGWindow*>(windows_)) {
    UnlinkWindow(window);
    if (window->GetViews() == this) window->SetViews(nullptr);
  }
  windows_.clear();
  for (int32_t count = CZTObject::GetValueCount(kZTGViews_WindowStyles); count > 0; --count)
    if (!CZTObject::RemovePropertyValueAt(kZTGViews_WindowStyles, count, true)) break;
}

const std::type_info& CZTGViews::GetRuntimeClass() const { return typeid(CZTGViews); }

int32_t CZTGViews::GetClassID() const { return kClassNumber; }

CZTObject* CZTGViews::GetProject() const {
  return GetLinkedObject(const_cast<CZTGViews*>(this), kZTGViews_Project, 1);
}

CZTGWindowStyles* CZTGViews::GetWindowStylesRoot() {
  if (auto* root = dynamic_cast<CZTGWindowStyles*>(GetLinkedObject(this, kZTGViews_WindowStyles, 1)))
    return root;
  CZTSynchroChangeSet* changeSet = ActiveChangeSet();
  CZTObject* made = UndoableCreateObject(L"WindowStyles", CZTGWindowStyles::kClassNumber, changeSet, true);
  auto* root = dynamic_cast<CZTGWindowStyles*>(made);
  if (!root) return nullptr;
  if (!SetAsObject(this, kZTGViews_WindowStyles, root, 1, changeSet, true)) return nullptr;
  return root;
}

CZTGWindowStyles* CZTGViews::GetCategoryWindowStyles(int32_t category, bool create) {
  const wchar_t* name = GetWindowStyleCategoryName(category);
  if (!name) return nullptr;
  CZTGWindowStyles* root = create ? GetWindowStylesRoot()
                                  : dynamic_cast<CZTGWindowStyles*>(GetLinkedObject(this, kZTGViews_WindowStyles, 1));
  if (!root) return nullptr;
  InternedString code = CZTStringPool::Instance().Intern(name);
  if (auto* found = dynamic_cast<CZTGWindowStyles*>(root->FindChildByCode(code, false))) return found;
  if (!create) return nullptr;
  CZTObject* made = UndoableCreateChildObjectWithSymbol(root, code, 0, CZTGWindowStyles::kClassNumber,
                                                        ActiveChangeSet(), true);
  return dynamic_cast<CZTGWindowStyles*>(made);
}

// ---------------------------------------------------------------------------
// Windows

void CZTGViews::AddWindow(CZTGWindow* window) {
  if (window) windows_.push_back(window);
}

CZTGWindow* CZTGViews::GetWindowAt(int32_t index) const {
  if (index < 0 || index >= GetWindowCount()) return nullptr;
  return windows_[static_cast<size_t>(index)];
}

void CZTGViews::RemoveWindow(CZTGWindow* window) {
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) windows_.erase(it);
}

void CZTGViews::DetachWindow(CZTGWindow* window) { RemoveWindow(window); }

void CZTGViews::LinkWindow(CZTGWindow* window) {
  if (!window) return;
  AddLink(window, kSynchroKind_Window);
  AddLink(window, kSynchroKind_Objects);
  window->AddLink(this, kSynchroKind_Window);
  window->SetViews(this);
  AddWindow(window);
}

void CZTGViews::UnlinkWindow(CZTGWindow* window) {
  while (RemoveLink(window)) {
  }
  while (window->RemoveLink(this)) {
  }
}

bool CZTGViews::CloseWindows() {
  const std::vector<CZTGWindow*> windows = windows_;
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    // An earlier close may have taken this one with it.
    if (std::find(windows_.begin(), windows_.end(), *it) == windows_.end()) continue;
    CZTGWindow* window = *it;
    Synchronize(kSynchroKind_Window, 0, &window, true);
  }
  return windows_.empty();
}

bool CZTGViews::CSynchro_Window::OnWindowSynchro(CZTGWindow* window) {
  if (!window) return true;
  views_->RemoveWindow(window);
  // Its links for window events and for object changes; the window itself
  // may already be gone, so only its address is used.
  views_->RemoveLink(window);
  views_->RemoveLink(window);
  return true;
}
