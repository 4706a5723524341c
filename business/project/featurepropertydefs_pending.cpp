// Feature routines whose rows are not registered yet: each fails loudly at
// warning level and registers nothing. A routine moves out of this file
// into its feature's own file when its rows are built.
#include "business/project/featurepropertydefs.h"

#include "core/objmodel/messages/logger.h"

namespace {
void FeatureRowsMissing(const wchar_t* routine) {
  Logger::Instance().Print(2, L"%s waits for its rows", routine);
}
}  // namespace

// ---- View, command and window-tab features; users ----

// Waits for RegisterPropertyDefs_ChartScrollLink.
void RegisterPropertyDefs_ChartScrollLink(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ChartScrollLink"); }

// Waits for RegisterPropertyDefs_DispatchingView.
void RegisterPropertyDefs_DispatchingView(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_DispatchingView"); }

// Waits for RegisterPropertyDefs_DisplayModifier.
void RegisterPropertyDefs_DisplayModifier(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_DisplayModifier"); }

// Waits for RegisterPropertyDefs_EmphasisDisplay.
void RegisterPropertyDefs_EmphasisDisplay(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_EmphasisDisplay"); }

// Waits for RegisterPropertyDefs_GraphicalBOMView.
void RegisterPropertyDefs_GraphicalBOMView(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_GraphicalBOMView"); }

// Waits for RegisterPropertyDefs_TimeAdjustment.
void RegisterPropertyDefs_TimeAdjustment(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TimeAdjustment"); }

// Waits for RegisterPropertyDefs_BomPrevNextProc.
void RegisterPropertyDefs_BomPrevNextProc(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_BomPrevNextProc"); }

// Waits for RegisterPropertyDefs_CalendarValidPeriod.
void RegisterPropertyDefs_CalendarValidPeriod(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_CalendarValidPeriod"); }

// Waits for RegisterPropertyDefs_ChangeRInstructionCode.
void RegisterPropertyDefs_ChangeRInstructionCode(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ChangeRInstructionCode"); }

// Waits for RegisterPropertyDefs_CommandColor.
void RegisterPropertyDefs_CommandColor(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_CommandColor"); }

// Waits for RegisterPropertyDefs_CommandParameterType.
void RegisterPropertyDefs_CommandParameterType(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_CommandParameterType"); }

// Waits for RegisterPropertyDefs_CommandSuspend.
void RegisterPropertyDefs_CommandSuspend(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_CommandSuspend"); }

// Waits for RegisterPropertyDefs_ConstraintErrorHandling.
void RegisterPropertyDefs_ConstraintErrorHandling(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ConstraintErrorHandling"); }

// Waits for RegisterPropertyDefs_EventMasterItem.
void RegisterPropertyDefs_EventMasterItem(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_EventMasterItem"); }

// Waits for RegisterPropertyDefs_ForecastPurchaseOrder.
void RegisterPropertyDefs_ForecastPurchaseOrder(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ForecastPurchaseOrder"); }

// Waits for RegisterPropertyDefs_GroupAssignment.
void RegisterPropertyDefs_GroupAssignment(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_GroupAssignment"); }

// Waits for RegisterPropertyDefs_OCalendar.
void RegisterPropertyDefs_OCalendar(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_OCalendar"); }

// Waits for RegisterPropertyDefs_OrderCalendarRes.
void RegisterPropertyDefs_OrderCalendarRes(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_OrderCalendarRes"); }

// Waits for RegisterPropertyDefs_ResLockBefore.
void RegisterPropertyDefs_ResLockBefore(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ResLockBefore"); }

// Waits for RegisterPropertyDefs_TemplateItems.
void RegisterPropertyDefs_TemplateItems(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TemplateItems"); }

// Waits for RegisterPropertyDefs_WorkTimeConstraintMax.
void RegisterPropertyDefs_WorkTimeConstraintMax(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_WorkTimeConstraintMax"); }

// Waits for RegisterPropertyDefs_SimpleRenderMode.
void RegisterPropertyDefs_SimpleRenderMode(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SimpleRenderMode"); }

// Waits for RegisterPropertyDefs_SummaryLineText.
void RegisterPropertyDefs_SummaryLineText(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SummaryLineText"); }

// Waits for RegisterPropertyDefs_TabbedTables.
void RegisterPropertyDefs_TabbedTables(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TabbedTables"); }

// Waits for RegisterPropertyDefs_TimeChartCalendarUnits.
void RegisterPropertyDefs_TimeChartCalendarUnits(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TimeChartCalendarUnits"); }

// Waits for RegisterPropertyDefs_User.
void RegisterPropertyDefs_User(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_User"); }

// ----

// ---- Costs, sales plans, purchase masters, item and resource scheduling, scheduling commands ----

// Waits for RegisterPropertyDefs_PurchaseBom.
void RegisterPropertyDefs_PurchaseBom(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PurchaseBom"); }

// Waits for RegisterPropertyDefs_PurchaseIntegratedMaster.
void RegisterPropertyDefs_PurchaseIntegratedMaster(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PurchaseIntegratedMaster"); }

// Waits for RegisterPropertyDefs_Ration.
void RegisterPropertyDefs_Ration(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Ration"); }

// ----

// ---- Workspace and property-window settings, palette, summaries, search scheduling, master-data constraints ----

// Waits for RegisterPropertyDefs_ArrayIndexName.
void RegisterPropertyDefs_ArrayIndexName(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ArrayIndexName"); }

// Waits for RegisterPropertyDefs_BackColorMethod.
void RegisterPropertyDefs_BackColorMethod(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_BackColorMethod"); }

// Waits for RegisterPropertyDefs_HtmlView.
void RegisterPropertyDefs_HtmlView(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_HtmlView"); }

// Waits for RegisterPropertyDefs_LoadGraphOutputFormat.
void RegisterPropertyDefs_LoadGraphOutputFormat(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_LoadGraphOutputFormat"); }

// Waits for RegisterPropertyDefs_ParamComboFilter.
void RegisterPropertyDefs_ParamComboFilter(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ParamComboFilter"); }

// Waits for RegisterPropertyDefs_PropertyColor.
void RegisterPropertyDefs_PropertyColor(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PropertyColor"); }

// Waits for RegisterPropertyDefs_PropertyWindowDisplay.
void RegisterPropertyDefs_PropertyWindowDisplay(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PropertyWindowDisplay"); }

// Waits for RegisterPropertyDefs_TableHierarchy.
void RegisterPropertyDefs_TableHierarchy(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TableHierarchy"); }

// Waits for RegisterPropertyDefs_Palette.
void RegisterPropertyDefs_Palette(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Palette"); }

// Waits for RegisterPropertyDefs_ScheduleSummary.
void RegisterPropertyDefs_ScheduleSummary(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ScheduleSummary"); }

// Waits for RegisterPropertyDefs_SearchScheduling.
void RegisterPropertyDefs_SearchScheduling(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SearchScheduling"); }

// Waits for RegisterPropertyDefs_SettingsExport.
void RegisterPropertyDefs_SettingsExport(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SettingsExport"); }

// Waits for RegisterPropertyDefs_TentAssignCandidate.
void RegisterPropertyDefs_TentAssignCandidate(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TentAssignCandidate"); }

// Waits for RegisterPropertyDefs_InventoryMin.
void RegisterPropertyDefs_InventoryMin(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_InventoryMin"); }

// Waits for RegisterPropertyDefs_ResLock.
void RegisterPropertyDefs_ResLock(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ResLock"); }

// Waits for RegisterPropertyDefs_ShiftColor.
void RegisterPropertyDefs_ShiftColor(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ShiftColor"); }

// Waits for RegisterPropertyDefs_Skills.
void RegisterPropertyDefs_Skills(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Skills"); }

// Waits for RegisterPropertyDefs_SpecAlias.
void RegisterPropertyDefs_SpecAlias(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SpecAlias"); }

// Waits for RegisterPropertyDefs_SplitCondition.
void RegisterPropertyDefs_SplitCondition(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SplitCondition"); }

// Waits for RegisterPropertyDefs_TimeBuffer.
void RegisterPropertyDefs_TimeBuffer(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TimeBuffer"); }

// Waits for RegisterPropertyDefs_TimeConstraint.
void RegisterPropertyDefs_TimeConstraint(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TimeConstraint"); }

// Waits for RegisterPropertyDefs_UnitSetupTime.
void RegisterPropertyDefs_UnitSetupTime(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_UnitSetupTime"); }

// Waits for RegisterPropertyDefs_ValidPeriod.
void RegisterPropertyDefs_ValidPeriod(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ValidPeriod"); }

// ----

// ---- Solver features and the GUI settings classes ----

// Waits for RegisterPropertyDefs_MiniSolver.
void RegisterPropertyDefs_MiniSolver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_MiniSolver"); }

// Waits for RegisterPropertyDefs_Solver.
void RegisterPropertyDefs_Solver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Solver"); }

// Waits for RegisterPropertyDefs_GUISettings.
void RegisterPropertyDefs_GUISettings(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_GUISettings"); }

// ----
