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
