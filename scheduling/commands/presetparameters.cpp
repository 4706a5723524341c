#include "scheduling/commands/presetparameters.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"
#include "scheduling/commands/sequencingparameters.h"
#include "scheduling/commands/ztpcommand.h"

namespace {

constexpr uint32_t kPreset_WorkFilterExpression = 414;
constexpr uint32_t kPreset_WorkSortExpression = 415;
constexpr uint32_t kPreset_AssignmentType = 418;
constexpr uint32_t kPreset_AssignmentDirection = 419;
constexpr uint32_t kPreset_ResSelectionType = 420;
constexpr uint32_t kPreset_UserEST = 1544;
constexpr uint32_t kPreset_PegAndUpdateReplenishmentOrder = 2010;
constexpr uint32_t kPreset_Color = 2671;
constexpr uint32_t kPreset_DisplayToComboBox = 2679;

InternedString Interned(const std::wstring& text) {
  return CZTStringPool::Instance().InternWString(std::wstring(text));
}

// The first value, replaced when there is one, without undo.
void WriteFirst(CZTObject* object, uint32_t propertyID, const CZTValue& value) {
  if (object->GetValueCount(propertyID) > 0)
    UndoableModifyPropertyValue(object, propertyID, value, 1, nullptr, false);
  else
    UndoablePutPropertyValue(object, propertyID, value, 1, nullptr, false);
}

void WriteExpression(CZTObject* object, uint32_t propertyID, const wchar_t* text) {
  auto* expression = new CZTExpression();
  expression->Compile(text, 0, 0, 0, 0);
  WriteFirst(object, propertyID, CZTValue(kValueTypeExpression, expression));
}

// A copy of the template as the parameter's last step; nothing when the
// Scheduling command has no such template.
bool AppendTemplateCopy(CZTObject* schedulingCommand, CZTObject* parameter, const wchar_t* code) {
  CZTObject* stepTemplate = schedulingCommand->FindChildByCode(Interned(code), false);
  if (stepTemplate == nullptr) return false;
  CZTObject* step = parameter->CreateChildOfClass(code, 0, stepTemplate->GetClassNumber(), true, true);
  if (step == nullptr) return false;
  step->CopyTreeFrom(stepTemplate, false);
  return true;
}

// Deletes the object for good, without undo.
void DeleteOldPreset(CZTObject* schedulingCommand, CZTObject* old) {
  RemoveChildrenInSet(schedulingCommand, std::unordered_set<CZTObject*>{old});
  old->UnlinkForDeletion(true, nullptr);
  DeleteObjectList({old}, false, nullptr);
}

// The default resource evaluation of a QK tree, owned by the parameter.
void AttachDefaultResourceEvaluation(CZTRootObject* root, CZTPCommand* parameter) {
  const std::wstring code = zt::LoadLangString(kTextDefaultResourceEvaluation);
  CZTObject* evaluation = root->CreateObject(code.c_str(), kZTLResourceEval, true, true);
  if (evaluation == nullptr) {
    // Waits for CZTLResEval.
    Logger::Instance().Print(2, L"QK scheduling parameter built without its default resource "
                                L"evaluation: the class cannot be created");
    return;
  }
  for (uint32_t weight : {438u, 439u, 442u, 443u, 444u, 440u})
    evaluation->PutPropertyValue(weight, CZTValue(1.0), 0);
  WriteFirst(parameter, kCommand_ResEval, CZTValue(evaluation));
  evaluation->SetOwner(parameter);
}

struct QKPreset {
  const wchar_t* code;
  int32_t textID;
  int32_t direction;
  bool ascending;
};

CZTPCommand* FindPreset(CZTObject* schedulingCommand, const std::wstring& code) {
  return dynamic_cast<CZTPCommand*>(schedulingCommand->FindChildByCode(Interned(code), false));
}

CZTPCommand* CreateQKPreset(CZTObject* schedulingCommand, const std::wstring& code,
                            const std::wstring& display, int32_t direction, bool ascending) {
  if (schedulingCommand == nullptr) return nullptr;
  if (CZTPCommand* existing = FindPreset(schedulingCommand, code)) return existing;
  CZTPCommand* parameter = BuildQKParameterTree(schedulingCommand, code.c_str());
  if (parameter == nullptr) return nullptr;
  parameter->SetDisplayCode(Interned(display));
  WriteFirst(parameter, kPreset_AssignmentDirection, CZTValue(CZTEnum(direction)));
  auto* keys = new SortKeyList();
  for (const wchar_t* text : {L"ME.Work_Order.Order_LET", L"GetApplicableSpec(1,ME)",
                              L"GetApplicableSpec(2,ME)", L"GetApplicableSpec(3,ME)",
                              L"GetApplicableSpec(4,ME)"}) {
    SortKey key;
    key.Ascending = ascending ? 1 : 0;
    key.Expression.CompileText(text);
    keys->Append(key);
  }
  WriteFirst(parameter, kPreset_WorkSortExpression, CZTValue(kValueTypeSortExpression, keys));
  return parameter;
}

}  // namespace

CZTPCommand* BuildQKParameterTree(CZTObject* schedulingCommand, const wchar_t* code) {
  CZTRootObject* root = GetRootObject();
  if (schedulingCommand == nullptr || root == nullptr) return nullptr;
  auto* parameter = dynamic_cast<CZTPCommand*>(
      schedulingCommand->CreateChildOfClass(code, 0, kZTPDefaultSchedulingParameter, true, true));
  if (parameter == nullptr) return nullptr;
  WriteFirst(parameter, kObject_SystemObjectFlag, CZTValue(true));
  const bool hasEvaluator =
      schedulingCommand->FindChildByCode(Interned(L"ZTPCommand_ScheduleEvaluator"), false) != nullptr;
  const wchar_t* const steps[] = {
      L"ZTPCommand_PrepareContextForAssignment",
      L"ZTPCommand_FilterOrder",
      L"ZTPCommand_UnassignAll",
      L"ZTPCommand_ExplodeOrders",
      L"ZTPCommand_AssignPrivilegedOperations",
      L"ZTPCommand_AssignTimeFixedOperations",
      L"ZTPCommand_AssignConstrainedToPrivilege",
      L"ZTPCommand_AssignConstrainedToTimeFixed",
      L"ZTPCommand_AssignOrders",
      L"ZTPCommand_Adjustment",
      hasEvaluator ? L"ZTPCommand_ScheduleEvaluator" : L"ZTPCommand_Reporter",
      L"ZTPCommand_Beeper",
  };
  for (const wchar_t* step : steps) AppendTemplateCopy(schedulingCommand, parameter, step);
  AttachDefaultResourceEvaluation(root, parameter);
  const std::pair<uint32_t, int32_t> settings[] = {
      {kPreset_AssignmentType, 0}, {kPreset_AssignmentDirection, 1}, {kPreset_ResSelectionType, 0},
      {424, 3}, {425, 0}, {467, 0}, {kPreset_PegAndUpdateReplenishmentOrder, 1},
      {472, 2}, {473, 1}, {474, 2}, {475, 1}};
  for (const auto& [id, value] : settings) WriteFirst(parameter, id, CZTValue(CZTEnum(value)));
  CZTValue color;
  color.SetColor(kPresetParameterColor);
  WriteFirst(parameter, kPreset_Color, color);
  return parameter;
}

CZTPCommand* CreateDefaultQKSchedulingParameter(CZTObject* schedulingCommand, int32_t preset) {
  static const QKPreset kPresets[] = {
      {L"Default QK Scheduling Parameter 1", 11626, 1, true},
      {L"Default QK Scheduling Parameter 2", 11627, 2, false},
      {L"Default QK Scheduling Parameter 3", 11628, 3, true}};
  if (preset < 1 || preset > 3) return nullptr;
  const QKPreset& p = kPresets[preset - 1];
  return CreateQKPreset(schedulingCommand, p.code, zt::LoadLangString(static_cast<uint32_t>(p.textID)),
                        p.direction, p.ascending);
}

CZTPCommand* CreateDefaultQKCustomSchedulingParameter(CZTObject* schedulingCommand, int32_t n) {
  if (n < 1 || n > 3) return nullptr;
  const std::wstring number = std::to_wstring(n);
  return CreateQKPreset(schedulingCommand, L"Default QK Scheduling Parameter C" + number,
                        zt::LoadLangString(11648) + number, 1, true);
}

CZTPCommand* BuildQUSchedulingParameter(CZTObject* schedulingCommand) {
  CZTRootObject* root = GetRootObject();
  if (schedulingCommand == nullptr || root == nullptr) return nullptr;
  CZTObject* old = schedulingCommand->FindChildByCode(Interned(kQUSchedulingParameterCode), false);
  auto* parameter = dynamic_cast<CZTPCommand*>(
      root->CreateObject(kQUSchedulingParameterCode, kZTPDefaultSchedulingParameter, true, true));
  if (parameter == nullptr) return nullptr;  // the old preset stays

  WriteFirst(parameter, kCommand_ParameterType, CZTValue(CZTEnum(1)));
  WriteFirst(parameter, kPreset_DisplayToComboBox, CZTValue(CZTEnum(0)));
  parameter->SetDisplayCode(Interned(zt::LoadLangString(kTextQUSchedulingParameter)));
  WriteFirst(parameter, kObject_SystemObjectFlag, CZTValue(true));

  const bool hasEvaluator =
      schedulingCommand->FindChildByCode(Interned(L"ZTPCommand_ScheduleEvaluator"), false) != nullptr;
  const wchar_t* const steps[] = {
      L"ZTPCommand_UploadSelectedOrder",
      L"ZTPCommand_FilterOrder",
      L"ZTPCommand_UnassignAll",
      L"ZTPCommand_GenerateItem",
      L"ZTPCommand_ExplodeOrders",
      L"ZTPCommand_GroupOperation",
      L"ZTPCommand_AssignPrivilegedOperations",
      L"ZTPCommand_AssignTimeFixedOperations",
      L"ZTPCommand_AssignConstrainedToPrivilege",
      L"ZTPCommand_AssignConstrainedToTimeFixed",
      L"ZTPCommand_AssignManufacturingOrders",
      L"ZTPCommand_GenerateItemTimeSeries",
      hasEvaluator ? L"ZTPCommand_ScheduleEvaluator" : L"ZTPCommand_Reporter",
      L"ZTPCommand_GenerateScheduleSummary",
  };
  for (const wchar_t* code : steps) AppendTemplateCopy(schedulingCommand, parameter, code);

  WriteFirst(parameter, kPreset_AssignmentType, CZTValue(CZTEnum(1)));
  WriteFirst(parameter, kPreset_AssignmentDirection, CZTValue(CZTEnum(5)));
  WriteFirst(parameter, kPreset_ResSelectionType, CZTValue(CZTEnum(2)));
  WriteFirst(parameter, kPreset_PegAndUpdateReplenishmentOrder, CZTValue(CZTEnum(0)));
  WriteExpression(parameter, kPreset_WorkFilterExpression,
                  L"ME.Work_Order.Order_Type=='M'||ME.Work_Order.Order_Type=='G'");
  WriteExpression(parameter, kPreset_UserEST, L"ME.Work_OperationProductionStartTime");
  CZTValue color;
  color.SetColor(kPresetParameterColor);
  WriteFirst(parameter, kPreset_Color, color);

  // Only now that the new preset is complete does the old one go.
  if (old != nullptr) DeleteOldPreset(schedulingCommand, old);
  schedulingCommand->AddChild(parameter, 0, true);
  return parameter;
}
