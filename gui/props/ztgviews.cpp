#include "gui/props/ztgviews.h"

#include "core/objmodel/undoableedit.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztusynchro.h"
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

CZTGViews::CZTGViews(const wchar_t* code) : CZTObject(code, kClassNumber) {}

CZTGViews::CZTGViews(InternedString code, InternedCodeTag)
    : CZTObject(code, kClassNumber, kInternedCode) {}

CZTGViews::~CZTGViews() {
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
