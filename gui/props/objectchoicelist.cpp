#include "gui/props/objectchoicelist.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/rights/propertytargets.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

enum : uint32_t {
  kChoiceProcCode = 1012,
  kChoiceWorkMaster = 198,
  kChoiceEMProcCode = 804,
  kChoiceCurrentPalette = 2920,
  kChoiceResourceType = 1288,
  kChoiceResourceGroupRev = 1253,
  kChoiceCommandReschedule = 125,
};

bool IsOneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

const CZTGWorkspace* ChoiceWorkspace() {
  return dynamic_cast<const CZTGWorkspace*>(GetWorkspaceServices().GetWorkspace());
}

// The workspace's limit; the property table's 10000 without a workspace.
int32_t ChoiceLimit() {
  const CZTGWorkspace* workspace = ChoiceWorkspace();
  return workspace != nullptr ? workspace->GetMaxObjectsShownInComboBox() : 10000;
}

InternedString CurrentValueText(CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object == nullptr || !GetObjectPropertyValue(object, id, value, 1, true)) return CZTStringPool::Empty();
  if (value.GetType() == kValueTypeObject) {
    const CZTObject* target = value.GetObject();
    return target != nullptr ? GetObjectDisplayText(target, GetCurrentStringDisplayMethod()) : CZTStringPool::Empty();
  }
  if (value.GetType() == kValueTypeSymbol && value.GetSymbol() != nullptr) return value.GetSymbol();
  return CZTStringPool::Empty();
}

bool IsWorkValued(CZTPropertyDef* def) {
  return def->GetValueType() == kValueTypeObject && GetClassDefClassID(def->GetTargetClassDef()) == 15;
}

void AppendSymbols(uint32_t id, std::vector<InternedString>& texts, bool& byTable) {
  byTable = false;
  if (IsOneOf(id, {3775, 3929, 4001, 4037, 4439, 4452, 4466})) {
    texts.push_back(Intern(L"*"));
    return;
  }
  if (IsOneOf(id, {4433, 4436, 4446, 4449, 4460, 4463})) {
    for (const wchar_t* s : {L"*", L"=", L"!", L"!="}) texts.push_back(Intern(s));
    return;
  }
  byTable = true;
}

void AppendTableSymbols(uint32_t id, std::vector<InternedString>& texts) {
  if (IsOneOf(id, {910, 913, 1028, 1031, 1042, 1045})) {
    for (const wchar_t* s : {L"*", L"=", L"!", L"!="}) texts.push_back(Intern(s));
  } else if (IsOneOf(id, {1020, 1034, 1048, 1080})) {
    texts.push_back(Intern(L"*"));
  }
}

int32_t ResourceTypeOf(const CZTObject* object) {
  CZTValue type;
  return object->GetPropertyValue(kChoiceResourceType, type, 1) ? type.GetInt4() : -1;
}

// The operations of the project's orders, then (when asked) its operation
// groups; tasks and orders themselves are left out.
void CollectOperationChoices(bool withGroups, std::vector<CZTObject*>& out) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return;
  std::vector<CZTBWork*> works;
  project->GetOperationList(works, false, withGroups);
  for (CZTBWork* work : works)
    if (work != nullptr && !work->IsTask() && !work->IsOrder()) out.push_back(work);
}

// The candidates by property; false when their list does not exist yet.
bool CollectChoiceCandidates(uint32_t id, CZTObject* container, std::vector<CZTObject*>& out) {
  const wchar_t* waiting = nullptr;
  if (IsOneOf(id, {2591, 4338, 4340, 4342})) {
    // Waits for CZTPCommand_ShowWindow::CollectWindowStyles.
    waiting = L"CZTPCommand_ShowWindow::CollectWindowStyles";
  } else if (id == 2922) {
    // Waits for CZTGWorkspace::CollectLayouts.
    waiting = L"CZTGWorkspace::CollectLayouts";
  } else if (id == kChoiceCommandReschedule) {
    // Waits for CZTBProject::GetSchedulingCommand.
    waiting = L"CZTBProject::GetSchedulingCommand";
  } else if (id == 2123) {
    // Waits for IsIndependentSalesPlan.
    waiting = L"IsIndependentSalesPlan";
  } else if (id == 548 || id == 785) {
    // Waits for CZTBProject::CollectSpecTableNumbers.
    waiting = L"CZTBProject::CollectSpecTableNumbers";
  } else if (id == 2969) {
    // Waits for CZTBLabel.
    waiting = L"CZTBLabel";
  } else if (id == 2938 || container == nullptr) {
    CollectOperationChoices(id == 2938, out);
    return true;
  }
  if (waiting != nullptr) {
    Logger::Instance().Print(2, L"The choices of property %u wait for %ls", id, waiting);
    return false;
  }
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    if (id == 1636) {
      if (child->GetClassNumber() == 14) {
        const int32_t type = ResourceTypeOf(child);
        const bool group = child->GetValueCount(kChoiceResourceGroupRev) > 0;
        const bool plain = (type == 0 || type == 1 || type == 2 || type == 13) && !group;
        if (!plain && !(type == 13 && group)) continue;
      }
    } else if (IsOneOf(id, {393, 1257, 2835, 4043})) {
      if (child->GetClassNumber() == 14) {
        const int32_t type = ResourceTypeOf(child);
        if (type >= 3 && type <= 12) continue;
      }
    } else if (const auto* styles = dynamic_cast<const CZTGWindowStyles*>(child)) {
      if (styles->GetStyleCount() > 0) continue;
      if (child->GetCode() == Intern(L"TableWindowStyle")) continue;
    }
    out.push_back(child);
  }
  return true;
}

bool PassesComboFilter(CZTPropertyDef* def, CZTObject* candidate, CZTObject* object) {
  auto* filter = static_cast<CZTExpression*>(def->GetObjectComboBoxFilterExpr());
  if (filter == nullptr) return true;
  CZTValue result;
  filter->Evaluate(candidate, object, def, result, 1);
  const bool truth = result.ToBool();
  result.Reset();
  return truth;
}

bool DropsRepeatedCodes(uint32_t id) {
  return IsOneOf(id, {180, 385, 393, 1007, 1192, 2833, 2834, 2835, 4001, 4037, 4043});
}

}  // namespace

void BuildObjectChoiceList(CZTObject* object, uint32_t propertyID, std::vector<InternedString>& texts,
                           int32_t& currentIndex) {
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (def == nullptr) return;
  const InternedString current = CurrentValueText(object, propertyID);
  CZTProjectBase* project = root->GetActiveProject();

  CZTObject* container = GetPropertyTargetContainer(object, propertyID);
  const int32_t limit = ChoiceLimit();
  bool symbolsByTableOnly = false;
  // The size is compared before anything is collected.
  const bool small = container != nullptr && container->GetChildCount() <= limit;
  if (!small) {
    if (IsOneOf(propertyID, {2922, 2591, 2938, 2969, 4338, 4340, 4342})) {
      // Their candidates come from lists of their own.
    } else if (propertyID == kChoiceWorkMaster || propertyID == kChoiceEMProcCode ||
               (propertyID == kObject_CodeDisplayNameOrAlias && object != nullptr && object->GetClassNumber() == 17) ||
               propertyID == kChoiceCurrentPalette) {
      if (propertyID == kChoiceWorkMaster) {
        container = project != nullptr ? project->GetClassContainer(18, false) : nullptr;
      } else if (propertyID == kChoiceEMProcCode) {
        if (container == nullptr) container = GetPropertyTargetContainer(object, kChoiceProcCode);
      } else if (propertyID == kChoiceCurrentPalette) {
        // Waits for CZTGPalette.
        Logger::Instance().Print(2, L"The palette choices wait for CZTGPalette");
        return;
      } else {
        container = project != nullptr ? project->GetClassContainer(17, false) : nullptr;
      }
      symbolsByTableOnly = true;
    } else if (!IsWorkValued(def)) {
      return;
    } else {
      container = nullptr;
    }
  }
  if (symbolsByTableOnly) {
    AppendTableSymbols(propertyID, texts);
  } else {
    bool byTable = false;
    AppendSymbols(propertyID, texts, byTable);
    if (byTable) AppendTableSymbols(propertyID, texts);
  }

  std::vector<CZTObject*> candidates;
  if (!CollectChoiceCandidates(propertyID, container, candidates)) return;
  if (def != nullptr) {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](CZTObject* c) { return !PassesComboFilter(def, c, object); }),
                     candidates.end());
  }
  if (propertyID != kChoiceCommandReschedule) {
    std::stable_sort(candidates.begin(), candidates.end(), [](const CZTObject* a, const CZTObject* b) {
      return std::wcscmp(a->GetCode(), b->GetCode()) < 0;
    });
    if (DropsRepeatedCodes(propertyID)) {
      candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                   [](const CZTObject* a, const CZTObject* b) { return a->GetCode() == b->GetCode(); }),
                       candidates.end());
    }
  }
  bool found = false;
  for (size_t i = 0; i < texts.size() && !found; ++i) {
    if (texts[i] != nullptr && current != nullptr && std::wcscmp(texts[i], current) == 0) {
      currentIndex = static_cast<int32_t>(i);
      found = true;
    }
  }
  for (CZTObject* candidate : candidates) {
    InternedString text = GetObjectDisplayText(candidate, GetCurrentStringDisplayMethod());
    if (!found && text != nullptr && current != nullptr && std::wcscmp(text, current) == 0) {
      currentIndex = static_cast<int32_t>(texts.size());
      found = true;
    }
    texts.push_back(text != nullptr ? text : CZTStringPool::Empty());
  }
}
