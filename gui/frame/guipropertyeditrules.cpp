#include "gui/frame/guipropertyeditrules.h"

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/ztgworkspace.h"

namespace {

constexpr int32_t kWorkspaceClass = 40;
constexpr int32_t kPrintSettingsClass = 119;

enum : uint32_t {
  kRuleMenuManagement = 3890,
  kRuleStyleManagement = 3891,
  kRuleStyleFolderPath = 2829,
  kRuleWindowStyles = 966,
  kRuleShowInMenu = 2145,
  kRuleShared = 2263,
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

class GuiPropertyEditRules : public IZTPropertyEditRules {
 public:
  bool JudgeProperty(const CZTObject* object, uint32_t id, bool base, bool& answer) const override {
    if (GetObjectClassID(object) != kWorkspaceClass) return false;
    const auto* workspace = dynamic_cast<const CZTGWorkspace*>(object);
    if (workspace == nullptr) return false;
    switch (id) {
      case kRuleMenuManagement:
      case kRuleStyleManagement:
        // Only an administrating user switches the management on or off.
        // Waits for CurrentUserHasUserType.
        Logger::Instance().Print(2, L"Editing workspace property %u waits for CurrentUserHasUserType", id);
        answer = false;
        return true;
      case kRuleStyleFolderPath:
        answer = workspace->IsStyleManagementOn() ? base && !workspace->IsMenuManagementOn() : base;
        return true;
      default:
        return false;
    }
  }

  bool JudgeCode(const CZTObject*, bool&) const override { return false; }
  bool JudgeDeletable(const CZTObject*, bool&) const override { return false; }

  bool AllowsEdit(const CZTObject* object, uint32_t id) const override {
    const int32_t cls = GetObjectClassID(object);
    if (IsStyledSettingsClass(cls))
      return id != kRuleWindowStyles && id != kRuleShowInMenu && id != kRuleShared;
    if (cls == kPrintSettingsClass) {
      const CZTGWorkspace* workspace = OpenWorkspace();
      if (workspace == nullptr || !workspace->IsStyleManagementOn()) return true;
      // Under style management only an administrating user changes them.
      // Waits for CurrentUserHasUserType.
      Logger::Instance().Print(2, L"Editing print settings under style management waits for CurrentUserHasUserType");
      return false;
    }
    return true;
  }
};

}  // namespace

void InstallGuiPropertyEditRules() {
  static GuiPropertyEditRules rules;
  AddPropertyEditRules(&rules);
}
