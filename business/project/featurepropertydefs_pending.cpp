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

// Waits for RegisterPropertyDefs_CostsAndPrices.
void RegisterPropertyDefs_CostsAndPrices(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_CostsAndPrices"); }

// Waits for RegisterPropertyDefs_DeliveryCosts.
void RegisterPropertyDefs_DeliveryCosts(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_DeliveryCosts"); }

// Waits for RegisterPropertyDefs_PlannedInventory.
void RegisterPropertyDefs_PlannedInventory(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PlannedInventory"); }

// Waits for RegisterPropertyDefs_SalesPlan.
void RegisterPropertyDefs_SalesPlan(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_SalesPlan"); }

// Waits for RegisterPropertyDefs_PurchaseBom.
void RegisterPropertyDefs_PurchaseBom(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PurchaseBom"); }

// Waits for RegisterPropertyDefs_PurchaseIntegratedMaster.
void RegisterPropertyDefs_PurchaseIntegratedMaster(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PurchaseIntegratedMaster"); }

// Waits for RegisterPropertyDefs_Ration.
void RegisterPropertyDefs_Ration(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Ration"); }

// Waits for RegisterPropertyDefs_HolidayCountry.
void RegisterPropertyDefs_HolidayCountry(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_HolidayCountry"); }

// Waits for RegisterPropertyDefs_HolidayDate.
void RegisterPropertyDefs_HolidayDate(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_HolidayDate"); }

// Waits for RegisterPropertyDefs_ItemLeadTimeMRP.
void RegisterPropertyDefs_ItemLeadTimeMRP(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ItemLeadTimeMRP"); }

// Waits for RegisterPropertyDefs_MaterialSwitch.
void RegisterPropertyDefs_MaterialSwitch(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_MaterialSwitch"); }

// Waits for RegisterPropertyDefs_NationalHolidayDisplay.
void RegisterPropertyDefs_NationalHolidayDisplay(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_NationalHolidayDisplay"); }

// Waits for RegisterPropertyDefs_PhantomItem.
void RegisterPropertyDefs_PhantomItem(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_PhantomItem"); }

// Waits for RegisterPropertyDefs_ProcSelector.
void RegisterPropertyDefs_ProcSelector(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ProcSelector"); }

// Waits for RegisterPropertyDefs_ProcSelectorSort.
void RegisterPropertyDefs_ProcSelectorSort(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ProcSelectorSort"); }

// Waits for RegisterPropertyDefs_ProcValidCondition.
void RegisterPropertyDefs_ProcValidCondition(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ProcValidCondition"); }

// Waits for RegisterPropertyDefs_IgnoreUnassignedPegged.
void RegisterPropertyDefs_IgnoreUnassignedPegged(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_IgnoreUnassignedPegged"); }

// Waits for RegisterPropertyDefs_MaxResourceCandidate.
void RegisterPropertyDefs_MaxResourceCandidate(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_MaxResourceCandidate"); }

// Waits for RegisterPropertyDefs_RefExecutor.
void RegisterPropertyDefs_RefExecutor(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_RefExecutor"); }

// Waits for RegisterPropertyDefs_ReleasedOperAssignType.
void RegisterPropertyDefs_ReleasedOperAssignType(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ReleasedOperAssignType"); }

// Waits for RegisterPropertyDefs_TentAssignResult.
void RegisterPropertyDefs_TentAssignResult(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_TentAssignResult"); }

// ----

// ---- Workspace and property-window settings, palette, summaries, search scheduling, master-data constraints ----

// Waits for RegisterPropertyDefs_ScheduleSummary.
void RegisterPropertyDefs_ScheduleSummary(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_ScheduleSummary"); }

// ----

// ---- Solver features and the GUI settings classes ----

// Waits for RegisterPropertyDefs_MiniSolver.
void RegisterPropertyDefs_MiniSolver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_MiniSolver"); }

// Waits for RegisterPropertyDefs_Solver.
void RegisterPropertyDefs_Solver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Solver"); }

// Waits for RegisterPropertyDefs_GUISettings.
void RegisterPropertyDefs_GUISettings(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_GUISettings"); }

// ----
