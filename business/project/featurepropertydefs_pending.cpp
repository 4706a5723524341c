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


// ----

// ---- Costs, sales plans, purchase masters, item and resource scheduling, scheduling commands ----

// ----

// ---- Workspace and property-window settings, palette, summaries, search scheduling, master-data constraints ----


// ----

// ---- Solver features and the GUI settings classes ----

// Waits for RegisterPropertyDefs_MiniSolver.
void RegisterPropertyDefs_MiniSolver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_MiniSolver"); }

// Waits for RegisterPropertyDefs_Solver.
void RegisterPropertyDefs_Solver(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_Solver"); }

// Waits for RegisterPropertyDefs_GUISettings.
void RegisterPropertyDefs_GUISettings(CZTBProject*) { FeatureRowsMissing(L"RegisterPropertyDefs_GUISettings"); }

// ----
