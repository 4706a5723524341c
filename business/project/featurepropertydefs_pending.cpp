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
