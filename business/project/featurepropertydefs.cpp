#include "business/project/featurepropertydefs.h"

#include "business/project/guisettingsfeaturedefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/schemasteps.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint16_t kNoFeatureLinkID = 0xFFFF;
constexpr int32_t kNoFeatureExpressionClass = 0xFFFF;

uint16_t FeatureLinkID(int32_t id) { return id < 0 ? kNoFeatureLinkID : static_cast<uint16_t>(id); }

}  // namespace

void ApplyFeatureRowFollowUps(CZTPropertyDef* def, const FeatureDefRow& row) {
  if (row.enumText) def->EnsureEnumDef(row.enumText);
  if (row.flags & kFeatureDef_BooleanEnum) def->MakeBooleanEnumDef();
  if (row.flags & kFeatureDef_LinkRecord) {
    def->SetLinkInfo((row.flags & kFeatureDef_OwnsObjects) != 0, FeatureLinkID(row.inverseID),
                     FeatureLinkID(row.codeID));
  } else {
    if (row.inverseID >= 0) def->SetInversePropertyID(FeatureLinkID(row.inverseID));
    if (row.codeID >= 0) def->SetCodePropertyID(FeatureLinkID(row.codeID));
  }
  if (row.objectID >= 0) def->SetObjectPointerPropertyID(FeatureLinkID(row.objectID));
  if (row.flags & kFeatureDef_MultiValued) def->SetMultiValued(true);
  if (row.flags & kFeatureDef_ReadOnly) def->SetReadOnly(true);
  if (row.flags & kFeatureDef_StoreObjectByID) def->SetFlag(kPropDefFlag_StoreObjectByID, true);
  if (row.controlID >= 0) def->SetControlID(row.controlID);
  if (row.displayModifier) {
    auto* expression = new CZTExpression(row.displayModifier, row.displayModifierMeClass,
                                         kNoFeatureExpressionClass, kNoFeatureExpressionClass);
    CZTValue value(kValueTypeExpression, expression);
    def->PutPropertyValueMove(kZTOPropertyDef_DisplayModifierExpression, value, 0);
  }
}

namespace {

void RunSchemaFeatureStep(CZTRootObject* root) { RunSchemaFeatureRoutines(root); }
void RunGuiSettingsStep(CZTRootObject* root) { RunGuiSettingsRoutines(root); }

}  // namespace

CZTClassDef* FindFeatureClassDef(const FeatureDefRow& row, CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  auto& pool = CZTStringPool::Instance();
  switch (row.lookup) {
    case FeatureClassLookup::kRootFindOrCreate:
      return root->LookupOrCreateClassDef(row.classNumber, pool.Intern(row.classCode ? row.classCode : L""));
    case FeatureClassLookup::kProjectFindOrCreate: {
      if (!project) return nullptr;
      CZTClassDef* created = project->RegisterClassDef(row.classNumber, pool.Intern(row.classCode ? row.classCode : L""), true);
      return created;
    }
    case FeatureClassLookup::kFindOnly:
      return root->GetClassDef(row.classNumber, true);
    case FeatureClassLookup::kProjectOwnClass:
      return project ? project->GetClassDef() : nullptr;
    case FeatureClassLookup::kNone:
      return nullptr;
  }
  return nullptr;
}

void RegisterFeatureRows(std::span<const FeatureDefRow> rows, CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  for (const FeatureDefRow& row : rows) {
    CZTObject* parent = nullptr;
    if (row.lookup == FeatureClassLookup::kNone) {
      parent = root->GetPropertyDefContainer();
    } else {
      parent = FindFeatureClassDef(row, project);
      // A class the routine cannot find skips its rows.
      if (!parent) continue;
    }
    CZTPropertyDef* def = nullptr;
    if (!root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, false, false)) continue;
    if (!def) continue;
    root->TrackChangedObject(def);
    if (parent) CZTObject::LinkChild(parent, def);
    ApplyFeatureRowFollowUps(def, row);
  }
}

void RunSchemaFeatureRoutines(CZTRootObject* root) {
  if (!root) return;
  RegisterPropertyDefs_DisplayModifier(nullptr);
  RegisterPropertyDefs_BackColorMethod(nullptr);
  RegisterPropertyDefs_TabbedTables(nullptr);
  RegisterPropertyDefs_ParamComboFilter(nullptr);
  RegisterPropertyDefs_ArrayIndexName(nullptr);
  RegisterPropertyDefs_PropertyColor(nullptr);
}

void RunGuiSettingsRoutines(CZTRootObject* root) {
  if (!root) return;
  RegisterPropertyDefs_GUISettings();
}

void RunProjectFeatureRoutines(CZTBProject* project) {
  if (!project) return;
  RegisterPropertyDefs_Skills(project);
  RegisterPropertyDefs_SalesPlan(project);
  RegisterPropertyDefs_ScheduleSummary(project);
  RegisterPropertyDefs_ConstraintErrorHandling(project);
  RegisterPropertyDefs_WorkTimeConstraintMax(project);
  RegisterPropertyDefs_ItemLeadTimeMRP(project);
  RegisterPropertyDefs_CostsAndPrices(project);
  RegisterPropertyDefs_EmphasisDisplay(project);
  RegisterPropertyDefs_LoadGraphOutputFormat(project);
  RegisterPropertyDefs_CommandSuspend(project);
  RegisterPropertyDefs_SpecAlias(project);
  RegisterPropertyDefs_ChartScrollLink(project);
  RegisterPropertyDefs_SimpleRenderMode(project);
  RegisterPropertyDefs_ValidPeriod(project);
  RegisterPropertyDefs_InventoryMin(project);
  RegisterPropertyDefs_CommandColor(project);
  RegisterPropertyDefs_MaterialSwitch(project);
  RegisterPropertyDefs_CommandParameterType(project);
  RegisterPropertyDefs_IgnoreUnassignedPegged(project);
  RegisterPropertyDefs_ShiftColor(project);
  RegisterPropertyDefs_GraphicalBOMView(project);
  RegisterPropertyDefs_DispatchingView(project);
  RegisterPropertyDefs_ProcValidCondition(project);
  RegisterPropertyDefs_UnitSetupTime(project);
  RegisterPropertyDefs_TimeAdjustment(project);
  RegisterPropertyDefs_SummaryLineText(project);
  RegisterPropertyDefs_HolidayDate(project);
  RegisterPropertyDefs_ResLockBefore(project);
  RegisterPropertyDefs_PurchaseBom(project);
  RegisterPropertyDefs_DeliveryCosts(project);
  RegisterPropertyDefs_MaxResourceCandidate(project);
  RegisterPropertyDefs_SplitCondition(project);
  RegisterPropertyDefs_EventMasterItem(project);
  RegisterPropertyDefs_TimeBuffer(project);
  RegisterPropertyDefs_ResLock(project);
  RegisterPropertyDefs_TentAssignCandidate(project);
  RegisterPropertyDefs_ProcSelector(project);
  RegisterPropertyDefs_ProcSelectorSort(project);
  RegisterPropertyDefs_PhantomItem(project);
  RegisterPropertyDefs_OrderCalendarRes(project);
  RegisterPropertyDefs_ForecastPurchaseOrder(project);
  RegisterPropertyDefs_PurchaseIntegratedMaster(project);
  RegisterPropertyDefs_PlannedInventory(project);
  RegisterPropertyDefs_BomPrevNextProc(project);
  RegisterPropertyDefs_GroupAssignment(project);
  RegisterPropertyDefs_OCalendar(project);
  RegisterPropertyDefs_User(project);
  RegisterPropertyDefs_HolidayCountry(project);
  RegisterPropertyDefs_TemplateItems(project);
  RegisterPropertyDefs_TimeConstraint(project);
  RegisterPropertyDefs_RefExecutor(project);
  RegisterPropertyDefs_ChangeRInstructionCode(project);
  RegisterPropertyDefs_TentAssignResult(project);
  RegisterPropertyDefs_SearchScheduling(project);
  RegisterPropertyDefs_SettingsExport(project);
  RegisterPropertyDefs_CalendarValidPeriod(project);
  RegisterPropertyDefs_ReleasedOperAssignType(project);
  RegisterPropertyDefs_Solver(project);
  RegisterPropertyDefs_MiniSolver(project);
}

void InstallFeaturePropertyDefs() {
  InstallSchemaStep(SchemaStep::kBasicFeatures, &RunSchemaFeatureStep);
  InstallSchemaStep(SchemaStep::kGuiSettings, &RunGuiSettingsStep);
}
