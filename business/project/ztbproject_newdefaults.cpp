// What a project made from nothing starts with: its message and event roots
// and the default values of its settings.
#include <string>
#include <utility>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kEventClassID = 136;
constexpr int32_t kMessageRootTableID = 135;
constexpr int32_t kEventRootTableID = 150;
constexpr double kMessageRootDisplayOrder = 59.0;
constexpr uint32_t kDisplayOrderID = 54;

// Order code expressions: property, text, OTHER class.
struct CodeExpressionRow {
  uint32_t propertyID;
  const wchar_t* text;
  int32_t otherClass;
};
constexpr CodeExpressionRow kOrderCodeExpressions[] = {
    {463, L"\"M\" + Right(Func_GenStrSerialNum( PROJECT.Project_ManufacturingOrderSerialNumber, 6 ),6)",
     kNoClass},
    {464, L"'P' + Right(Func_GenStrSerialNum( PROJECT.Project_PurchaceOrderSerialNumber, 6 ),6)",
     kNoClass},
    {2136, L"'S' + Right(Func_GenStrSerialNum( PROJECT.Project_SalesOrderSerialNumber, 6 ),6)", 154},
    {1666, L"'E' + Right(Func_GenStrSerialNum( PROJECT.Project_EventOrderSerialNumber, 4 ),4)",
     kNoClass},
};

constexpr uint32_t kSerialNumberIDs[] = {111, 810, 811, 1667};

// Fixed levels in their writing order: time levels, then quantity levels.
constexpr std::pair<uint32_t, int32_t> kFixedLevels[] = {
    {255, 50}, {256, 40}, {257, 30}, {258, 20}, {259, 10}, {260, 0}, {794, 0}, {795, 0},
    {261, 50}, {262, 40}, {263, 30}, {264, 20}, {265, 0},  {266, 0}, {790, 0}, {791, 0},
    {1842, 0}};

constexpr const wchar_t* kPeggedOrderAssignments[] = {
    L"ME.Order_Color=OTHER.Order_Color", L"ME.Order_LET=OTHER.Order_LET",
    L"ME.Order_Spec1=OTHER.Order_Spec1", L"ME.Order_Spec2=OTHER.Order_Spec2",
    L"ME.Order_Spec3=OTHER.Order_Spec3", L"ME.Order_Spec4=OTHER.Order_Spec4"};

constexpr std::pair<uint32_t, const wchar_t*> kTimeSettingTexts[] = {
    {97, L"StartOfNextDay(PROJECT.Project_StartupTime,1)-1d"},
    {98, L"PROJECT.Project_BasisTime"},
    {102, L"PROJECT.Project_SchedulingStartTime+30d"},
    {99, L"PROJECT.Project_BasisTime"},
    {100, L"PROJECT.Project_SchedulingStartTime+7d"},
    {101, L"PROJECT.Project_SchedulingEndTime"},
    {103, L"PROJECT.Project_BasisTime-5d"},
    {104, L"PROJECT.Project_SchedulingEndTime+3d"},
    {872, L"PROJECT.Project_BasisTime-2d"},
};

InternedString InternedText(uint32_t id) {
  return CZTStringPool::Instance().InternWString(zt::LoadLangString(id));
}

}  // namespace

void CZTBProject::RemoveAllSettingValues(uint32_t propertyID) {
  while (GetValueCount(propertyID) > 0)
    if (!CZTObject::RemovePropertyValueAt(propertyID, 1, false)) break;
}

void CZTBProject::AppendExpressionSetting(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                                          int32_t otherClass) {
  auto* expression = new CZTExpression();
  // Kept in whatever state compiling left it; it reports when evaluated.
  expression->Compile(text, meClass, otherClass, 0, kZTBProject);
  CZTValue value;
  value.SetExpression(expression);
  CZTObject::PutPropertyValueMove(propertyID, value, 0);
}

void CZTBProject::SetExpressionSetting(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                                       int32_t otherClass) {
  RemoveAllSettingValues(propertyID);
  AppendExpressionSetting(propertyID, text, meClass, otherClass);
}

CZTObject* CZTBProject::EnsureMessageRoot() {
  if (CZTObject* existing = GetMessageContainer()) return existing;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  CZTObject* messages = root->CreateObject(L"Message", kZTOMessage, true, true);
  if (messages == nullptr) return nullptr;
  messages->PutPropertyValue(kDisplayOrderID, CZTValue(kMessageRootDisplayOrder), 0);
  messages->PutPropertyValue(kTableID, CZTValue(kMessageRootTableID), 0);
  CZTObject::LinkChild(this, messages);
  return messages;
}

CZTObject* CZTBProject::EnsureEventRoot(bool recreate) {
  auto& pool = CZTStringPool::Instance();
  const InternedString eventObjectCode = pool.Intern(L"ZTPEventObject");
  const InternedString eventCode = pool.Intern(L"Event");
  if (recreate) {
    std::vector<CZTObject*> children;
    GetChildList(children);
    for (CZTObject* child : children) {
      if (child == nullptr) continue;
      if (child->GetClassNumber() == kEventClassID || child->GetCode() == eventObjectCode ||
          child->GetCode() == eventCode) {
        // Unlinked from everything and taken out of the project's children.
        UndoableDeleteObject(child, nullptr, false);
        break;
      }
    }
  }
  if (CZTObject* existing = FindChildOfClass(kEventClassID)) return existing;
  if (CZTObject* found = FindChildByCode(eventObjectCode, false)) return found;
  if (CZTObject* found = FindChildByCode(eventCode, false)) return found;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  CZTObject* events = root->CreateObject(L"Event", kEventClassID, true, true);
  if (events == nullptr) {
    // Waits for CZTOEvent.
    Logger::Instance().Print(3, L"The event root cannot be made: its class is not registered");
    return nullptr;
  }
  if (const CZTClassDef* classDef = FindUserClassDef(kEventClassID)) {
    CZTValue display;
    if (classDef->GetPropertyValue(kDisplayString, display, 1))
      events->PutPropertyValue(kDisplayString, display, 0);
  }
  CZTObject::LinkChild(this, events);
  events->PutPropertyValue(kTableID, CZTValue(kEventRootTableID), 0);
  return events;
}

void CZTBProject::InitializeNewProjectDefaults() {
  m_defSetupTaskName = InternedText(11550);
  m_defProductionTaskName = InternedText(11551);
  m_defTeardownTaskName = InternedText(11552);
  m_defResLockTaskName = InternedText(11553);
  CacheAssignmentDirectionNames();

  std::wstring separator = GetOperationCodeSeparatorV9();
  if (separator.empty()) separator = L":";
  const wchar_t* processPart =
      m_masterType == 1
          ? L"' + ME.Work_Bom.Bom_Proc.Proc_Code + IF( PROJECT.Project_UseExtendedOperationCodeV9, "
            L"':' + ME.Work_UniqueIDForExtendedOperationCode, '') "
          : L"' + ME.Work_Bom.Bom_ProcNo + IF( PROJECT.Project_UseExtendedOperationCodeV9, ':' + "
            L"ME.Work_UniqueIDForExtendedOperationCode, '') ";
  const std::wstring operationCode = L"ME.Work_Order.Order_Code + '" + separator + processPart;
  SetExpressionSetting(465, operationCode.c_str(), kZTBWork, kNoClass);
  for (const CodeExpressionRow& row : kOrderCodeExpressions)
    SetExpressionSetting(row.propertyID, row.text, kZTBOrder, row.otherClass);

  EnsureAutoGeneratedOneToOneOrderCodeExpr();
  EnsureAutoGeneratedItemCodeExpr();
  EnsureTheoreticalInventoryCodeExpr();
  EnsureOrderCodeExprGeneratedByUnofficialOrder();
  EnsureEtoItemCodeExpr();
  EnsureEtoOrderCodeExpr();
  EnsureEtoResCodeExpr();

  for (uint32_t id : kSerialNumberIDs)
    if (GetValueCount(id) == 0) CZTObject::PutPropertyValue(id, CZTValue(0), 0);
  CZTValue off;
  off.SetBool(false);
  WriteSetting(106, off);
  WriteSetting(112, CZTValue(4));

  RemoveAllSettingValues(1623);
  for (const wchar_t* text : kPeggedOrderAssignments)
    AppendExpressionSetting(1623, text, kZTBOrder, kZTBOrder);
  for (uint32_t id : {1625u, 1624u}) {
    RemoveAllSettingValues(id);
    for (const wchar_t* text : kPeggedOrderAssignments)
      if (std::wstring(text).find(L"Order_LET") == std::wstring::npos)
        AppendExpressionSetting(id, text, kZTBOrder, kZTBOrder);
  }

  for (const auto& [id, level] : kFixedLevels) WriteSetting(id, CZTValue(level));
  limitOfNumSameMessages_ = 50;

  for (const auto& [id, text] : kTimeSettingTexts) SetExpressionSetting(id, text, kNoClass, kNoClass);
  CZTValue manual;
  manual.SetEnum(0);
  WriteSetting(871, manual);

  m_dayStartTime = 0;
  BuildDemarcationTimes();
  EvaluateTimeSettings();
}
