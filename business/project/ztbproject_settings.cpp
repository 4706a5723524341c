// Typed accessors of the project's settings. Every getter follows one default
// chain (own value, the project's definition default, the root's definition
// default, a constant), so a project that never stored a setting behaves as
// the property table says; setters write without undo record.
#include <cfloat>
#include <climits>
#include <string>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

// A definition's default counts only when it names a value type.
const CZTValue* UsableDefault(const CZTPropertyDef* definition) {
  if (!definition) return nullptr;
  const CZTValue* fallback = definition->GetDefaultValue();
  if (!fallback || fallback->GetType() == kValueTypeNotSpecified) return nullptr;
  return fallback;
}

const CZTPropertyDef* RootDefinition(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  const std::vector<CZTPropertyDef*>& byID = root->PropertyDefsByID();
  return propertyID < byID.size() ? byID[propertyID] : nullptr;
}

}  // namespace

bool CZTBProject::GetSettingValue(uint32_t propertyID, CZTValue& value) const {
  if (GetPropertyValue(propertyID, value, 1)) return true;
  const CZTValue* fallback = UsableDefault(FindPropertyDef(propertyID));
  if (!fallback) fallback = UsableDefault(RootDefinition(propertyID));
  if (!fallback) return false;
  value.Reset();
  CZTValue::CopyShallow(value, *fallback);
  return true;
}

int32_t CZTBProject::GetInt4Setting(uint32_t propertyID, int32_t constant) const {
  CZTValue value;
  return GetSettingValue(propertyID, value) ? value.GetInt4() : constant;
}

bool CZTBProject::GetBoolSetting(uint32_t propertyID, bool constant) const {
  CZTValue value;
  return GetSettingValue(propertyID, value) ? value.GetBool() : constant;
}

CZTExpression* CZTBProject::GetCodeExpressionSetting(uint32_t propertyID) const {
  CZTValue value;
  if (!GetSettingValue(propertyID, value) || value.GetType() != kValueTypeExpression)
    return nullptr;
  return static_cast<CZTExpression*>(value.GetRecord());
}

InternedString CZTBProject::GetOperationCodeSeparatorV9() const {
  CZTValue value;
  if (!GetSettingValue(kProject_OperationCodeSepareterV9, value) ||
      value.GetType() != kValueTypeSymbol || !value.GetSymbol())
    return CZTStringPool::Empty();
  return value.GetSymbol();
}

int32_t CZTBProject::GetManufacturingOrderSerialNumber() const {
  return GetInt4Setting(kProject_ManufacturingOrderSerialNumber, INT_MAX);
}
int32_t CZTBProject::GetPurchaseOrderSerialNumber() const {
  return GetInt4Setting(kProject_PurchaceOrderSerialNumber, INT_MAX);
}
int32_t CZTBProject::GetQtyFixedLevelComplete() const {
  return GetInt4Setting(kProject_QtyFixedLevel_Complete, 50);
}
int32_t CZTBProject::GetQtyFixedLevelStarted() const {
  return GetInt4Setting(kProject_QtyFixedLevel_Started, 40);
}
int32_t CZTBProject::GetTimeFixedLevelNormal() const {
  return GetInt4Setting(kProject_TimeFixedLevel_Normal, 10);
}
int32_t CZTBProject::GetTimeFixedLevelForwardFirstOperation() const {
  return GetInt4Setting(kProject_TimeFixedLevel_ForwardFirstOperation, 0);
}
int32_t CZTBProject::GetTimeFixedLevelBackwardFinalOperation() const {
  return GetInt4Setting(kProject_TimeFixedLevel_BackwardFinalOperation, 0);
}

double CZTBProject::GetProductionFactor() const {
  CZTValue value;
  if (!GetSettingValue(kProject_ProductionFactor, value)) return 1.0;
  const double factor = value.GetFloat8();
  return factor != DBL_MAX && factor >= 1e-6 ? factor : 1.0;
}

bool CZTBProject::GetUseSimpleVersion() const {
  return GetBoolSetting(kProject_UseSimpleVersion, false);
}
bool CZTBProject::GetAutoDecision() const { return GetBoolSetting(kProject_AutoDecision, false); }
bool CZTBProject::GetUseResourceLock() const {
  return GetBoolSetting(kProject_UseResourceLock, false);
}
bool CZTBProject::GetUseOverlapMax() const {
  return GetBoolSetting(kZTBProject_UseTimeConstraintMax, false);
}
bool CZTBProject::GetUseGroupAssign() const {
  return GetBoolSetting(kProject_UseGroupAssign, false);
}
bool CZTBProject::GetFullFixExternalPegAutomatically() const {
  return GetBoolSetting(kProject_FullFixExternalPegAutomatically, false);
}
int32_t CZTBProject::GetSetupTimeCalculation() const {
  return GetInt4Setting(kProject_SetupTimeCalculation, 1);
}
int32_t CZTBProject::GetTeardownTimeCalculation() const {
  return GetInt4Setting(kProject_TeardownTimeCalculation, 1);
}
bool CZTBProject::GetZeroSetupTimeBetweenSameItems() const {
  return GetBoolSetting(kProject_ZeroSetupTimeBetweenSameItems, false);
}
bool CZTBProject::GetZeroSetupTimeBetweenSameSplitOperations() const {
  return GetBoolSetting(kProject_ZeroSetupTimeBetweenSameSplitOperations, false);
}
bool CZTBProject::GetOutputAllFiles() const {
  return GetBoolSetting(kProject_OutputAllFiles, false);
}

CZTExpression* CZTBProject::GetAutoGeneratedOneToOneOrderCodeExpr() const {
  return GetCodeExpressionSetting(kProject_AutoGeneratedOneToOneOrderCodeExpr);
}
CZTExpression* CZTBProject::GetAutoGeneratedItemCodeExpr() const {
  return GetCodeExpressionSetting(kProject_AutoGeneratedItemCodeExpr);
}
CZTExpression* CZTBProject::GetTheoreticalInventoryCodeExpr() const {
  return GetCodeExpressionSetting(kProject_TheoreticalInventoryCodeExpr);
}
CZTExpression* CZTBProject::GetOrderCodeExprGeneratedByUnofficialOrder() const {
  return GetCodeExpressionSetting(kProject_OrderCodeExpr_GeneratedByUnofficialOrder);
}

int32_t CZTBProject::GetTimeFixedLevelOfStatus(int32_t workStatus) const {
  switch (workStatus) {
    case 0:
    case 1:
      return INT_MAX;
    case 2:
      return GetInt4Setting(kProject_TimeFixedLevel_Scheduled, 0);
    case 3:
      return GetInt4Setting(kProject_TimeFixedLevel_Instructed, 20);
    case 4:
      return GetInt4Setting(kProject_TimeFixedLevel_Decided, 30);
    case 5:
      return GetInt4Setting(kProject_TimeFixedLevel_Started, 40);
    case 6:
      return GetInt4Setting(kProject_TimeFixedLevel_Complete, 50);
    default:
      return 0;
  }
}

int32_t CZTBProject::GetEvaluateOperIncludingOutOfSchedulingPeriod() const {
  if (m_evaluateOperIncludingOutOfSchedulingPeriod != -1)
    return m_evaluateOperIncludingOutOfSchedulingPeriod;
  // Only the project's own definition is consulted, not the root's.
  const CZTValue* fallback =
      UsableDefault(FindPropertyDef(kProject_EvaluateOperIncludingOutOfSchedulingPeriod));
  return fallback ? fallback->GetInt4() : -1;
}

int32_t CZTBProject::GetRemoveNewlinesWhenSaving(const CZTBProject* project) {
  if (!project) return -1;
  if (project->m_removeNewlinesWhenSaving != -1) return project->m_removeNewlinesWhenSaving;
  const CZTValue* fallback =
      UsableDefault(project->FindPropertyDef(kProject_RemoveNewlinesWhenSaving));
  return fallback ? fallback->GetInt4() : -1;
}

bool CZTBProject::SetRemoveNewlinesWhenSaving(CZTBProject* project, int32_t value) {
  if (!project) return true;
  CZTValue setting;
  setting.SetEnum(value);
  if (project->GetValueCount(kProject_RemoveNewlinesWhenSaving) > 0)
    return project->ModifyPropertyValue(kProject_RemoveNewlinesWhenSaving, setting, 1);
  return project->PutPropertyValue(kProject_RemoveNewlinesWhenSaving, setting, 0);
}

InternedString CZTBProject::GetOrderPropertyName(uint32_t propertyID, int32_t index) const {
  CZTValue value;
  if (index >= 0 && GetPropertyValue(propertyID, value, index + 1)) {
    return value.GetType() == kValueTypeSymbol && value.GetSymbol() ? value.GetSymbol()
                                                                    : CZTStringPool::Empty();
  }
  if (index != 0) return CZTStringPool::Empty();
  const CZTValue* fallback = UsableDefault(FindPropertyDef(propertyID));
  if (!fallback) fallback = UsableDefault(RootDefinition(propertyID));
  if (!fallback || fallback->GetType() != kValueTypeSymbol || !fallback->GetSymbol())
    return CZTStringPool::Empty();
  return fallback->GetSymbol();
}

int32_t CZTBProject::GetOrderPropertyNamesACount() const {
  return GetValueCount(kProject_OrderPropertyNamesA);
}
InternedString CZTBProject::GetOrderPropertyNameA(int32_t index) const {
  return GetOrderPropertyName(kProject_OrderPropertyNamesA, index);
}
int32_t CZTBProject::GetOrderPropertyNamesBCount() const {
  return GetValueCount(kProject_OrderPropertyNamesB);
}
InternedString CZTBProject::GetOrderPropertyNameB(int32_t index) const {
  return GetOrderPropertyName(kProject_OrderPropertyNamesB, index);
}
int32_t CZTBProject::GetOrderPropertyNamesCCount() const {
  return GetValueCount(kProject_OrderPropertyNamesC);
}
InternedString CZTBProject::GetOrderPropertyNameC(int32_t index) const {
  return GetOrderPropertyName(kProject_OrderPropertyNamesC, index);
}

bool CZTBProject::IsV9MasterFormat() const { return m_masterType == 1; }

bool CZTBProject::IsNonV9MasterFormat() const { return m_masterType == 0 || m_masterType == 2; }

bool CZTBProject::IsCreatedVersionAtLeast(int32_t version) const {
  CZTValue value;
  if (!GetPropertyValue(kProject_CreatedZentrakVersion, value, 1)) return false;
  const int32_t created = value.GetInt4();
  return created != INT_MAX && created >= version;
}

bool CZTBProject::IsFileVersionBefore(int32_t major, int32_t minor, int32_t revision,
                                      int32_t build) const {
  const int32_t target[4] = {major, minor, revision, build};
  for (int i = 0; i < 4; ++i) {
    if (target[i] == INT_MAX) continue;
    if (m_fileVersion[i] < target[i]) return true;
    if (m_fileVersion[i] > target[i]) return false;
  }
  return false;
}

bool CZTBProject::IsFileVersionAtMost(int32_t major, int32_t minor, int32_t revision) const {
  const int32_t target[4] = {major, minor, revision, 0};
  for (int i = 0; i < 4; ++i) {
    if (i == 2 && revision == INT_MAX) continue;
    if (m_fileVersion[i] < target[i]) return true;
    if (m_fileVersion[i] > target[i]) return false;
  }
  return true;
}

void CZTBProject::WriteSetting(uint32_t propertyID, const CZTValue& value) {
  if (GetValueCount(propertyID) > 0)
    CZTObject::ModifyPropertyValue(propertyID, value, 1);
  else
    CZTObject::PutPropertyValue(propertyID, value, 0);
}

void CZTBProject::SetManufacturingOrderSerialNumber(int32_t n) {
  WriteSetting(kProject_ManufacturingOrderSerialNumber, CZTValue(n));
}
void CZTBProject::SetPurchaseOrderSerialNumber(int32_t n) {
  WriteSetting(kProject_PurchaceOrderSerialNumber, CZTValue(n));
}
void CZTBProject::ResetUnofficialManufacturingOrderSerialNumber() {
  WriteSetting(kProject_UnofficialManufacturingOrderSerialNumber, CZTValue(0));
}
void CZTBProject::SetEventOrderSerialNumber(int32_t n) {
  WriteSetting(kProject_EventOrderSerialNumber, CZTValue(n));
}
bool CZTBProject::SetMaxLowLevelCode(int32_t n) {
  const CZTValue value(n);
  if (GetValueCount(kProject_MaxLowLevelCode) > 0)
    return CZTObject::ModifyPropertyValue(kProject_MaxLowLevelCode, value, 1);
  return CZTObject::PutPropertyValue(kProject_MaxLowLevelCode, value, 0);
}
void CZTBProject::SetZeroSetupTimeBetweenSameSplitOperations(bool on) {
  CZTValue value;
  value.SetBool(on);
  WriteSetting(kProject_ZeroSetupTimeBetweenSameSplitOperations, value);
}
void CZTBProject::ResetTimeFixedLevelComplete() {
  WriteSetting(kProject_TimeFixedLevel_Complete, CZTValue(50));
}
void CZTBProject::ResetTimeFixedLevelStarted() {
  WriteSetting(kProject_TimeFixedLevel_Started, CZTValue(40));
}
void CZTBProject::ResetTimeFixedLevelDecided() {
  WriteSetting(kProject_TimeFixedLevel_Decided, CZTValue(30));
}
void CZTBProject::ResetTimeFixedLevelInstructed() {
  WriteSetting(kProject_TimeFixedLevel_Instructed, CZTValue(20));
}
void CZTBProject::ResetTimeFixedLevelScheduled() {
  WriteSetting(kProject_TimeFixedLevel_Scheduled, CZTValue(0));
}
void CZTBProject::ResetTimeFixedLevelForwardFirstOperation() {
  WriteSetting(kProject_TimeFixedLevel_ForwardFirstOperation, CZTValue(0));
}
void CZTBProject::ResetTimeFixedLevelBackwardFinalOperation() {
  WriteSetting(kProject_TimeFixedLevel_BackwardFinalOperation, CZTValue(0));
}
void CZTBProject::ResetQtyFixedLevelComplete() {
  WriteSetting(kProject_QtyFixedLevel_Complete, CZTValue(50));
}
void CZTBProject::ResetQtyFixedLevelStarted() {
  WriteSetting(kProject_QtyFixedLevel_Started, CZTValue(40));
}
void CZTBProject::ResetQtyFixedLevelDecided() {
  WriteSetting(kProject_QtyFixedLevel_Decided, CZTValue(30));
}
void CZTBProject::ResetQtyFixedLevelInstructed() {
  WriteSetting(kProject_QtyFixedLevel_Instructed, CZTValue(20));
}
void CZTBProject::ResetQtyFixedLevelScheduled() {
  WriteSetting(kProject_QtyFixedLevel_Scheduled, CZTValue(0));
}
void CZTBProject::ResetQtyFixedLevelFirstOperation() {
  WriteSetting(kProject_QtyFixedLevel_FirstOperation, CZTValue(0));
}
void CZTBProject::ResetQtyFixedLevelOrder() {
  WriteSetting(kProject_QtyFixedLevel_Order, CZTValue(0));
}

void CZTBProject::GetSetupTimeCalculationChoices(std::vector<int32_t>& out) {
  out.push_back(2);  // kSetupTimeCalculationMaxAll
  out.push_back(3);  // kSetupTimeCalculationSumAll
  out.push_back(0);  // kSetupTimeCalculationMax
  out.push_back(1);  // kSetupTimeCalculationSum
}

void CZTBProject::CacheAssignmentDirectionNames() {
  CZTPropertyDef* definition = FindPropertyDef(kWork_AssignmentDirection);
  if (!definition) {
    CZTRootObject* root = GetRootObject();
    definition = root ? root->GetPropertyDef(kWork_AssignmentDirection, false) : nullptr;
  }
  CZTEnumDefinition* enumeration = definition ? definition->GetEnumDef(false) : nullptr;
  if (!enumeration) return;
  static constexpr int32_t kDirections[5] = {0, 1, 2, 4, 5};
  for (int i = 0; i < 5; ++i) {
    if (const ZTEnumerator* entry = enumeration->FindByNumberLinear(kDirections[i])) {
      m_assignmentDirectionNames[i] =
          entry->displayText != CZTStringPool::Empty() ? entry->displayText : entry->name;
    }
  }
}

InternedString CZTBProject::GetAssignmentDirectionName(int32_t direction) const {
  static constexpr int32_t kDirections[5] = {0, 1, 2, 4, 5};
  for (int i = 0; i < 5; ++i)
    if (kDirections[i] == direction) return m_assignmentDirectionNames[i];
  return CZTStringPool::Empty();
}

bool CZTBProject::EnsureCodeExpression(uint32_t propertyID, const wchar_t* text, int32_t meClass,
                                       int32_t otherClass) {
  auto* expression = new CZTExpression();
  // The compile result is not tested: the expression is kept in whatever
  // state compiling left it, and reports its error when evaluated.
  expression->Compile(text, meClass, otherClass, 0, kZTBProject);
  CZTValue value;
  value.SetExpression(expression);
  const bool stored = PutPropertyValueMove(propertyID, value, 0);
  return stored;
}

bool CZTBProject::EnsureAutoGeneratedOneToOneOrderCodeExpr() {
  if (GetAutoGeneratedOneToOneOrderCodeExpr()) return true;
  EnsureCodeExpression(kProject_AutoGeneratedOneToOneOrderCodeExpr,
                       L"ME.Order_OneToOnePeggingOrderSourceGeneric.Code+'-'+ME.Order_Item.Code",
                       kZTBOrder, kNoClass);
  return true;
}

bool CZTBProject::EnsureAutoGeneratedItemCodeExpr() {
  if (GetAutoGeneratedItemCodeExpr()) return true;
  EnsureCodeExpression(kProject_AutoGeneratedItemCodeExpr,
                       L"ME.Bom_FinalItem.Code+'-'+ME.Bom_ProcNo", kZTBMaster, kNoClass);
  return true;
}

bool CZTBProject::EnsureTheoreticalInventoryCodeExpr() {
  if (GetTheoreticalInventoryCodeExpr()) return true;
  const std::wstring text =
      L"'" + zt::LoadLangString(11611) + L"('+ME.Order_Item.Code+')'";
  return EnsureCodeExpression(kProject_TheoreticalInventoryCodeExpr, text.c_str(), kZTBOrder,
                              kNoClass);
}

bool CZTBProject::EnsureOrderCodeExprGeneratedByUnofficialOrder() {
  if (GetOrderCodeExprGeneratedByUnofficialOrder()) return true;
  EnsureCodeExpression(
      kProject_OrderCodeExpr_GeneratedByUnofficialOrder,
      L"ME.Order_UnofficialOrder.Code + ':' + Right(Func_GenStrSerialNum( "
      L"PROJECT.Project_UnofficialManufacturingOrderSerialNumber, 4 ),4)",
      kZTBOrder, kNoClass);
  return true;
}

bool CZTBProject::EnsureEtoItemCodeExpr() {
  if (GetValueCount(kProject_EtoItemCodeExpr) != 0) return false;
  EnsureCodeExpression(kProject_EtoItemCodeExpr, L"OTHER.Code+'-'+ME.Code", kZTBItem, kZTBOrder);
  return true;
}

bool CZTBProject::EnsureEtoOrderCodeExpr() {
  if (GetValueCount(kProject_EtoOrderCodeExpr) != 0) return false;
  EnsureCodeExpression(kProject_EtoOrderCodeExpr, L"ME.Order_Item.Code", kZTBOrder, kZTBOrder);
  return true;
}

bool CZTBProject::EnsureEtoResCodeExpr() {
  if (GetValueCount(kProject_EtoResCodeExpr) != 0) return false;
  EnsureCodeExpression(kProject_EtoResCodeExpr, L"OTHER.Code+'-'+ME.Code", kZTBResource,
                       kZTBOrder);
  return true;
}
