#include "gui/props/ztgwindowprops.h"

#include <vector>

#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "business/rights/currentusertype.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

constexpr uint32_t kStyleIDProperty = 1858;
constexpr uint32_t kEditableUserProperty = 3927;
constexpr uint32_t kFirstGroupStyleProperty = 2523;
constexpr uint32_t kLastGroupStyleProperty = 2524;
constexpr uint32_t kStyleUserTypeProperty = 3895;
constexpr int32_t kMessageTableSettingsClass = 54;

int32_t StyleIntOf(const CZTObject* object, uint32_t id, int32_t fallback) {
  CZTValue value;
  return object->GetPropertyValue(id, value, 1) ? value.GetInt4() : fallback;
}

CZTObject* StyleLoginUser() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  return project != nullptr ? project->GetLoginUser() : nullptr;
}

// The entry stands for the user: the user itself or a group holding it,
// directly or through nested groups.
bool EntryCoversUser(const CZTObject* entry, const CZTObject* user, int32_t depth) {
  if (entry == nullptr || user == nullptr) return false;
  if (entry == user) return true;
  const auto* group = dynamic_cast<const CZTUser*>(entry);
  if (group == nullptr || !group->IsGroup() || depth > 32) return false;
  for (int32_t i = 0; i < group->GetGroupMemberCount(); ++i)
    if (EntryCoversUser(group->GetGroupMemberUser(i), user, depth + 1)) return true;
  return false;
}

}  // namespace

CZTGWindowProps* CZTGWindowProps::GetLastStyle() const {
  return dynamic_cast<CZTGWindowProps*>(
      GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_LastStyle, 1));
}

int32_t CZTGWindowProps::GetStyleID(int32_t fallback) const { return StyleIntOf(this, kStyleIDProperty, fallback); }

bool CZTGWindowProps::IsMessageWindowStyle() const {
  const CZTObject* view = GetChildAt(1);
  return view != nullptr && view->GetClassNumber() == kMessageTableSettingsClass;
}

bool CZTGWindowProps::IsReservedStyle() const {
  const int32_t id = GetStyleID(0);
  // Without a main frame no style shows the frame's message table, so a
  // message style is reserved by its four standard ids.
  if (IsMessageWindowStyle()) return id >= 1 && id <= 4;
  return id > 0;
}

bool CZTGWindowProps::IsInStandardStyleRange() const {
  const CZTGWindowStyles* container = GetWindowStyles();
  if (container == nullptr) return false;
  const int32_t first = StyleIntOf(container, kFirstGroupStyleProperty, 0);
  const int32_t last = StyleIntOf(container, kLastGroupStyleProperty, 0);
  if (first == 0) return false;
  const int32_t id = GetStyleID(0);
  for (int32_t position = first; position < last; ++position) {
    const CZTGWindowProps* style = container->GetStyleAt(position - 1);
    if (style == nullptr) continue;
    if (style == this || style->GetStyleID(0) == id) return true;
  }
  return false;
}

bool CZTGWindowProps::IsEditableByCurrentUser() const {
  CZTObject* login = StyleLoginUser();
  if (login != nullptr && StyleIntOf(login, kStyleUserTypeProperty, 0) == 1) return true;
  std::vector<CZTValue> editors;
  GetPropertyValues(kEditableUserProperty, editors);
  if (editors.empty()) return !IsReservedStyle();
  if (login == nullptr) return false;
  for (const CZTValue& entry : editors)
    if (EntryCoversUser(entry.GetObject(), login, 0)) return true;
  return false;
}

bool CZTGWindowProps::CanCurrentUserManageStyles() {
  const auto* workspace = dynamic_cast<const CZTGWorkspace*>(GetWorkspaceServices().GetWorkspace());
  return workspace == nullptr || !workspace->IsStyleManagementOn() || CurrentUserHasUserType();
}
