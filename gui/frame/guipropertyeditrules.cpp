#include "gui/frame/guipropertyeditrules.h"

#include <cwchar>

#include "business/project/ztbproject.h"
#include "business/rights/currentusertype.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/objectrules.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgpropertyorganizer.h"
#include "gui/props/ztgviews.h"
#include "gui/props/ztgwindowprops.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

constexpr int32_t kWorkspaceClass = 40;
constexpr int32_t kPrintSettingsClass = 119;
constexpr int32_t kMenuCommandClass = 104;
constexpr int32_t kMenuCommandClass2 = 113;
constexpr int32_t kTableSettingsClass = 66;
constexpr int32_t kTimeChartSettingsClass = 71;
constexpr int32_t kTimeAdjustmentClass = 180;
constexpr int32_t kGroupingSettingsClass = 206;
constexpr int32_t kHierarchySettingClass = 244;
constexpr int32_t kGraphicalBOMCategory = 9;

enum : uint32_t {
  kRuleMenuManagement = 3890,
  kRuleStyleManagement = 3891,
  kRuleStyleFolderPath = 2829,
  kRuleWindowStyles = 966,
  kRuleShowInMenu = 2145,
  kRuleDisplayOrder = 2146,
  kRuleShared = 2263,
  kRuleDefaultStyleFlag = 1860,
  kRuleShowInPropertyWindow = 2774,
  kRuleAlias = 2775,
  kRuleEditableUser = 3927,
  kRuleUserDisplayStyle = 3928,
  kRuleUserHideStyle = 3929,
  kRuleStyleUserName = 2151,
  kRuleTabBackground = 4316,
  kRuleTabText = 4317,
  kRuleZoom = 468,
  kRuleMenuCaption = 846,
  kRuleMenuUser = 3892,
  kRuleMenuSortOrder = 3894,
  kRuleMenuLocked = 1484,
  kRulePrintedWindow = 1689,
  kRuleEliminateOverlap = 2740,
  kRuleFloatingBars = 2741,
};

// Window, view and style settings.
bool IsStyledSettingsClass(int32_t cls) {
  switch (cls) {
    case 46: case 47: case 54: case 56: case 60: case 66: case 71: case 75: case 149: case 155:
    case 157: case 158: case 159: case 160: case 161: case 162: case 163: case 177: case 178:
    case 179: case 184: case 186: case 190: case 191: case 219: case 220:
      return true;
    default:
      return false;
  }
}

const CZTGWorkspace* OpenWorkspace() {
  return dynamic_cast<const CZTGWorkspace*>(GetWorkspaceServices().GetWorkspace());
}

bool StyleManagementOn() {
  const CZTGWorkspace* workspace = OpenWorkspace();
  return workspace != nullptr && workspace->IsStyleManagementOn();
}

bool MenuManagementOn() {
  const CZTGWorkspace* workspace = OpenWorkspace();
  return workspace != nullptr && workspace->IsMenuManagementOn();
}

// Menu management is not enabled while the workspace holds 0 or nothing.
bool MenuManagementNotEnabled() {
  const CZTGWorkspace* workspace = OpenWorkspace();
  if (workspace == nullptr) return true;
  CZTValue value;
  return !workspace->GetPropertyValue(kRuleMenuManagement, value, 1) || value.GetInt4() == 0;
}

bool StyleManagementNotEnabled() {
  const CZTGWorkspace* workspace = OpenWorkspace();
  if (workspace == nullptr) return true;
  CZTValue value;
  return !workspace->GetPropertyValue(kRuleStyleManagement, value, 1) || value.GetInt4() == 0;
}

bool HoldsTrue(const CZTObject* object, uint32_t id) {
  CZTValue value;
  return object->GetPropertyValue(id, value, 1) && value.GetInt4() != 0;
}

CZTObject* LoginUser() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  return project != nullptr ? project->GetLoginUser() : nullptr;
}

// The custom menu's child named after the workspace's user, else (when
// asked) its "Default" child.
CZTObject* UserMenuFolder(bool orDefault) {
  CZTObject* customMenu = GetProjectCustomMenu();
  const CZTGWorkspace* workspace = OpenWorkspace();
  if (customMenu == nullptr) return nullptr;
  InternedString user = workspace != nullptr ? workspace->GetUserName() : nullptr;
  if (user != nullptr && user[0] != 0) {
    if (CZTObject* folder = customMenu->FindChildByCode(user, false)) return folder;
  }
  return orDefault ? customMenu->FindChildByCode(CZTStringPool::Instance().Intern(L"Default"), false) : nullptr;
}

// The menu directly under the custom menu that holds the command.
const CZTObject* TopMenuOf(const CZTObject* command) {
  const CZTObject* customMenu = GetProjectCustomMenu();
  if (customMenu == nullptr) return nullptr;
  for (const CZTObject* at = command; at != nullptr; at = at->GetParent())
    if (at->GetParent() == customMenu) return at;
  return nullptr;
}

bool IsBelow(const CZTObject* object, const CZTObject* ancestor) {
  for (const CZTObject* at = object; at != nullptr; at = at->GetParent())
    if (at == ancestor) return true;
  return false;
}

bool IsMenuCommandObject(const CZTObject* object) {
  const int32_t cls = GetObjectClassID(object);
  return cls == kMenuCommandClass || cls == kMenuCommandClass2;
}

bool ParentIsCustomMenu(const CZTObject* command) {
  const CZTObject* customMenu = GetProjectCustomMenu();
  return customMenu != nullptr && command->GetParent() == customMenu;
}

// Whether the current user may edit the menu command at all.
bool PassesMenuGate(const CZTObject* command) {
  const bool administrator = CurrentUserHasUserType();
  if (MenuManagementOn() && !administrator) return false;
  if (const CZTObject* top = TopMenuOf(command)) {
    if (top->GetCode() == CZTStringPool::Instance().Intern(L"SystemDefault")) return false;
  }
  if (MenuManagementNotEnabled() && !administrator) {
    // Only the current custom menu: the user's folder, else its default.
    const CZTObject* folder = UserMenuFolder(LoginUser() == nullptr);
    if (folder != nullptr && !IsBelow(command, folder)) return false;
  }
  return true;
}

bool JudgeMenuProperty(const CZTObject* command, uint32_t id, bool base, bool& answer) {
  if (!PassesMenuGate(command)) {
    answer = false;
    return true;
  }
  switch (id) {
    case kDisplayAlias:
      answer = !ParentIsCustomMenu(command);
      return true;
    case kRuleMenuCaption:
      answer = base && !ParentIsCustomMenu(command);
      return true;
    case kRuleMenuUser:
      answer = MenuManagementOn() && LoginUser() != nullptr && ParentIsCustomMenu(command);
      return true;
    case kRuleMenuSortOrder: {
      const bool allowed = CurrentUserHasUserType() || MenuManagementOn() ||
                           (MenuManagementNotEnabled() && LoginUser() == nullptr);
      answer = allowed && ParentIsCustomMenu(command);
      return true;
    }
    case kObject_CodeDisplayNameOrAlias:
      if (HoldsTrue(command, kRuleMenuLocked) || !ParentIsCustomMenu(command) ||
          command->GetValueCount(kRuleMenuCaption) > 0) {
        answer = false;
      } else if (MenuManagementNotEnabled() && LoginUser() != nullptr && TopMenuOf(command) != nullptr &&
                 TopMenuOf(command) == UserMenuFolder(false)) {
        answer = false;
      } else {
        answer = base;
      }
      return true;
    default:
      // Other properties keep their rules once the gate is passed.
      return false;
  }
}

// The category (1-12) of a window-styles container of the open workspace's
// views objects; 0 when it is in none.
int32_t CategoryOfContainer(const CZTObject* container) {
  const CZTGWorkspace* workspace = OpenWorkspace();
  if (workspace == nullptr || container == nullptr) return 0;
  CZTGViews* views[] = {workspace->GetCurrentViews(), workspace->GetGlobalViews()};
  for (CZTGViews* each : views) {
    if (each == nullptr) continue;
    for (int32_t category = 1; category <= 12; ++category) {
      const CZTGWindowStyles* top = each->GetCategoryWindowStyles(category, false);
      if (top != nullptr && IsBelow(container, top)) return category;
    }
  }
  return 0;
}

// The window settings an object belongs to: itself, the window settings
// above its view settings, or its organiser's.
CZTGWindowProps* WindowSettingsOf(const CZTObject* object) {
  if (const auto* organizer = dynamic_cast<const CZTGPropertyOrganizer*>(object))
    return organizer->GetMainWindowProps();
  for (const CZTObject* at = object; at != nullptr; at = at->GetParent())
    if (auto* window = dynamic_cast<CZTGWindowProps*>(const_cast<CZTObject*>(at))) return window;
  return nullptr;
}

int32_t CategoryOfWindow(const CZTGWindowProps* window) {
  return window != nullptr ? CategoryOfContainer(window->GetWindowStyles()) : 0;
}

bool WaitingRule(uint32_t id, const wchar_t* routine, bool& answer) {
  Logger::Instance().Print(2, L"Editing property %u waits for %ls", id, routine);
  answer = false;
  return true;
}

bool JudgePrintProperty(const CZTObject* print, uint32_t id, bool base, bool& answer) {
  const bool layout = (id >= 924 && id <= 935) || id == 1615 || id == 1657 || id == 1658;
  const bool viewBound = (id >= 920 && id <= 923) || id == 2744 || id == 936 || id == 937 || id == 2806 || id == 2807;
  if (!layout && !viewBound) return false;
  CZTValue printed;
  const auto* window = print->GetPropertyValue(kRulePrintedWindow, printed, 1)
                           ? dynamic_cast<const CZTGWindowProps*>(printed.GetObject())
                           : nullptr;
  if (CategoryOfWindow(window) == kGraphicalBOMCategory) {
    answer = false;
    return true;
  }
  if (layout) {
    answer = base;
    return true;
  }
  // Which of these apply follows the kind of the printed view.
  // Waits for CZTGViewProps.
  return WaitingRule(id, L"CZTGViewProps", answer);
}

bool JudgeSettingsProperty(const CZTObject* object, int32_t cls, uint32_t id, bool base, bool& answer) {
  switch (cls) {
    case kTableSettingsClass:
      if (id == 342 || id == 3812 || id == 344 || id == 1686) {
        // Pivot tables and sortable rows decide these.
        // Waits for CZTGTableViewProps::IsPivotTable.
        return WaitingRule(id, L"CZTGTableViewProps::IsPivotTable", answer);
      }
      return false;
    case kPrintSettingsClass:
      return JudgePrintProperty(object, id, base, answer);
    case kHierarchySettingClass:
      if (id == 4185) {
        // Row contents apply to one view kind only.
        // Waits for CZTGViewProps.
        return WaitingRule(id, L"CZTGViewProps", answer);
      }
      if (id == 4184 || id == 4186 || id == 4187) {
        answer = base && CategoryOfWindow(WindowSettingsOf(object->GetOwner())) != kGraphicalBOMCategory;
        return true;
      }
      return false;
    case kGroupingSettingsClass:
      if (id == 4093 || id == 4124 || id == 4125 || id == 4153 || id == 4154) {
        // These follow the period grouping of the settings.
        // Waits for CZTGGroupingSettings.
        return WaitingRule(id, L"CZTGGroupingSettings", answer);
      }
      return false;
    case kTimeAdjustmentClass:
      if (id == 2730 || id == 2731) {
        // The adjustment's quantity and operation decide.
        // Waits for CZTGTimeAdjustment.
        return WaitingRule(id, L"CZTGTimeAdjustment", answer);
      }
      return false;
    case kTimeChartSettingsClass:
      if (id != kRuleFloatingBars) return false;
      answer = base && HoldsTrue(object, kRuleEliminateOverlap);
      return true;
    default:
      return false;
  }
}

// The window-style rules of settings objects; false refuses.
bool WindowStyleRulesAllow(const CZTObject* object, int32_t cls, uint32_t id) {
  const bool manageable = !StyleManagementOn() || CurrentUserHasUserType();
  const CZTGWindowProps* window = WindowSettingsOf(object);
  const auto* self = dynamic_cast<const CZTGWindowProps*>(object);
  switch (id) {
    case kRuleWindowStyles: case kRuleShowInMenu: case kRuleShared:
      return false;
    case kRuleDefaultStyleFlag:
      return manageable;
    case kRuleDisplayOrder:
      return manageable && !(self != nullptr && CategoryOfWindow(self) == kGraphicalBOMCategory);
    case kRuleShowInPropertyWindow:
      return window != nullptr && window->IsInStandardStyleRange() && manageable;
    case kRuleAlias:
      return window != nullptr && window->IsReservedStyle() && manageable;
    case kRuleEditableUser: case kRuleUserDisplayStyle: case kRuleUserHideStyle: {
      if (self == nullptr || (id == kRuleEditableUser && self->IsReservedStyle())) return false;
      if (!manageable) return false;
      if (StyleManagementNotEnabled() && !CurrentUserHasUserType()) {
        CZTValue name;
        const CZTGWorkspace* workspace = OpenWorkspace();
        InternedString user = workspace != nullptr ? workspace->GetUserName() : nullptr;
        if (self->GetPropertyValue(kRuleStyleUserName, name, 1) && name.GetSymbol() != nullptr &&
            name.GetSymbol()[0] != 0 && (user == nullptr || std::wcscmp(name.GetSymbol(), user) != 0))
          return false;
      }
      return CategoryOfWindow(self) != kGraphicalBOMCategory;
    }
    case kRuleTabBackground: case kRuleTabText:
      return CZTGWindowProps::CanCurrentUserManageStyles();
    default:
      break;
  }
  if (window == nullptr) return true;
  if (window->GetLastStyle() == nullptr) {
    if (StyleManagementOn() && !CurrentUserHasUserType()) return false;
    if (window->IsReservedStyle()) return false;
  }
  if (id == kRuleZoom && (cls == 56 || cls == 71 || cls == 158)) {
    const CZTGWorkspace* workspace = OpenWorkspace();
    if (workspace != nullptr && workspace->GetZoomMethod() == 1) return false;
  }
  return true;
}

// The class a window-styles container holds by its place among the
// category containers.
int32_t ContainedClassOfStyles(const CZTObject* container) {
  const CZTGWorkspace* workspace = OpenWorkspace();
  if (workspace == nullptr) return 121;
  CZTGViews* views[] = {workspace->GetCurrentViews(), workspace->GetGlobalViews()};
  for (CZTGViews* each : views) {
    if (each == nullptr) continue;
    auto is = [&](int32_t category) { return container == each->GetCategoryWindowStyles(category, false); };
    auto childOf = [&](int32_t category) {
      const CZTObject* top = each->GetCategoryWindowStyles(category, false);
      return top != nullptr && container->GetParent() == top;
    };
    if (childOf(1) || childOf(2) || is(3) || is(4) || is(9) || is(10)) return 47;
    if (childOf(5) || childOf(6) || is(7) || is(12)) return 46;
  }
  return 121;
}

bool MenuCommandDeletable(const CZTObject* command) {
  if (MenuManagementOn()) return CurrentUserHasUserType();
  const CZTObject* folder = UserMenuFolder(true);
  if (folder != nullptr && command == folder->GetParent()) return false;
  if (MenuManagementNotEnabled() && LoginUser() != nullptr) {
    const CZTObject* own = UserMenuFolder(false);
    if (own != nullptr && command == own) return false;
    if (!CurrentUserHasUserType() && (own == nullptr || !IsBelow(command, own))) return false;
  }
  return true;
}

class GuiPropertyEditRules : public IZTPropertyEditRules {
 public:
  bool JudgeProperty(const CZTObject* object, uint32_t id, bool base, bool& answer) const override {
    const int32_t cls = GetObjectClassID(object);
    if (cls == kMenuCommandClass || cls == kMenuCommandClass2) return JudgeMenuProperty(object, id, base, answer);
    if (cls != kWorkspaceClass) return JudgeSettingsProperty(object, cls, id, base, answer);
    const auto* workspace = dynamic_cast<const CZTGWorkspace*>(object);
    if (workspace == nullptr) return false;
    switch (id) {
      case kRuleMenuManagement:
      case kRuleStyleManagement:
        // Only an administrating user switches the management on or off.
        answer = base && CurrentUserHasUserType();
        return true;
      case kRuleStyleFolderPath:
        answer = workspace->IsStyleManagementOn() ? base && !workspace->IsMenuManagementOn() : base;
        return true;
      default:
        return false;
    }
  }

  bool JudgeCode(const CZTObject*, bool&) const override { return false; }

  bool JudgeDeletable(const CZTObject* object, bool& answer) const override {
    if (const auto* organizer = dynamic_cast<const CZTGPropertyOrganizer*>(object)) {
      const CZTGWindowProps* main = organizer->GetMainWindowProps();
      answer = main != nullptr && IsObjectDeletable(main);
      return true;
    }
    if (const auto* window = dynamic_cast<const CZTGWindowProps*>(object)) {
      answer = window->IsEditableByCurrentUser();
      return true;
    }
    if (IsMenuCommandObject(object)) {
      answer = MenuCommandDeletable(object);
      return true;
    }
    return false;
  }

  bool JudgeContainedClass(const CZTObject* container, int32_t& classNumber) const override {
    if (dynamic_cast<const CZTGWindowStyles*>(container) == nullptr) return false;
    classNumber = ContainedClassOfStyles(container);
    return true;
  }

  bool AllowsEdit(const CZTObject* object, uint32_t id) const override {
    const int32_t cls = GetObjectClassID(object);
    if (IsStyledSettingsClass(cls)) return WindowStyleRulesAllow(object, cls, id);
    // Under style management only an administrating user changes print settings.
    if (cls == kPrintSettingsClass) return !StyleManagementOn() || CurrentUserHasUserType();
    return true;
  }
};

}  // namespace

void InstallGuiPropertyEditRules() {
  static GuiPropertyEditRules rules;
  AddPropertyEditRules(&rules);
}
