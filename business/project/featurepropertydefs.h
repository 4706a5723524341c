// The property definitions that features add to the business, command and
// GUI classes, registered in code: one routine per feature, each safe to run
// again, and the two sequences that run them (at the root's schema set-up,
// without a project, and after a project is created or read).
#pragma once

#include <cstdint>
#include <span>

class CZTBProject;
class CZTClassDef;
class CZTPropertyDef;
class CZTRootObject;

// How a routine finds the class definition that receives a row.
enum class FeatureClassLookup : uint8_t {
  kRootFindOrCreate,     // the root's (a project's of that number first)
  kProjectFindOrCreate,  // the project's, created in it when missing
  kFindOnly,             // an existing one (the project's first); the row is skipped without
  kProjectOwnClass,      // the project object's own class definition
  kNone,                 // under the root's property-definition container
};

// Follow-up steps of a new definition.
enum FeatureDefFlag : uint16_t {
  kFeatureDef_None = 0,
  kFeatureDef_MultiValued = 0x01,
  kFeatureDef_ReadOnly = 0x02,
  kFeatureDef_StoreObjectByID = 0x04,
  kFeatureDef_BooleanEnum = 0x08,   // 0 "0", 1 "1"
  kFeatureDef_OwnsObjects = 0x10,   // with the link record
  kFeatureDef_LinkRecord = 0x20,    // owns flag, inverse and code id in one step
};

// One registration: code, id and value type; the class definition that
// receives it; the follow-up steps applied when it is new.
struct FeatureDefRow {
  const wchar_t* code;
  uint16_t propertyID;
  uint8_t valueType;
  int32_t classNumber;        // -1 with kNone
  const wchar_t* classCode;   // for the find-or-create look-ups
  FeatureClassLookup lookup;
  uint16_t flags;             // FeatureDefFlag bits
  const wchar_t* enumText;    // "0,S;1,R", or null
  int32_t inverseID;          // -1 none
  int32_t codeID;             // code property of an object property, -1 none
  int32_t objectID;           // object property of a code property, -1 none
  int32_t controlID;          // -1 none
  const wchar_t* displayModifier;   // expression text, or null
  int32_t displayModifierMeClass;
};

// Registers the rows in order. A row whose definition exists anywhere the
// registration looks is left as it is; a new one is tracked, linked under
// its class definition and given its follow-up steps. The project may be
// null (schema set-up): project look-ups then skip their rows.
void RegisterFeatureRows(std::span<const FeatureDefRow> rows, CZTBProject* project);

// The follow-up steps of a row, applied to its definition.
void ApplyFeatureRowFollowUps(CZTPropertyDef* def, const FeatureDefRow& row);

// The class definition of a row, or null.
CZTClassDef* FindFeatureClassDef(const FeatureDefRow& row, CZTBProject* project);

// The routines, each taking the current project or null.
void RegisterPropertyDefs_ArrayIndexName(CZTBProject* project);
void RegisterPropertyDefs_BackColorMethod(CZTBProject* project);
void RegisterPropertyDefs_BomPrevNextProc(CZTBProject* project);
void RegisterPropertyDefs_CalendarValidPeriod(CZTBProject* project);
void RegisterPropertyDefs_ChangeRInstructionCode(CZTBProject* project);
void RegisterPropertyDefs_ChartScrollLink(CZTBProject* project);
void RegisterPropertyDefs_CommandColor(CZTBProject* project);
void RegisterPropertyDefs_CommandParameterType(CZTBProject* project);
void RegisterPropertyDefs_CommandSuspend(CZTBProject* project);
void RegisterPropertyDefs_ConstraintErrorHandling(CZTBProject* project);
void RegisterPropertyDefs_CostsAndPrices(CZTBProject* project);
void RegisterPropertyDefs_DeliveryCosts(CZTBProject* project);
void RegisterPropertyDefs_DispatchingView(CZTBProject* project);
void RegisterPropertyDefs_DisplayModifier(CZTBProject* project);
void RegisterPropertyDefs_EmphasisDisplay(CZTBProject* project);
void RegisterPropertyDefs_EventMasterItem(CZTBProject* project);
void RegisterPropertyDefs_ForecastPurchaseOrder(CZTBProject* project);
void RegisterPropertyDefs_GraphicalBOMView(CZTBProject* project);
void RegisterPropertyDefs_GroupAssignment(CZTBProject* project);
void RegisterPropertyDefs_HolidayCountry(CZTBProject* project);
void RegisterPropertyDefs_HolidayDate(CZTBProject* project);
void RegisterPropertyDefs_HtmlView(CZTBProject* project);
void RegisterPropertyDefs_IgnoreUnassignedPegged(CZTBProject* project);
void RegisterPropertyDefs_InventoryMin(CZTBProject* project);
void RegisterPropertyDefs_ItemLeadTimeMRP(CZTBProject* project);
void RegisterPropertyDefs_LoadGraphOutputFormat(CZTBProject* project);
void RegisterPropertyDefs_MaterialSwitch(CZTBProject* project);
void RegisterPropertyDefs_MaxResourceCandidate(CZTBProject* project);
void RegisterPropertyDefs_NationalHolidayDisplay(CZTBProject* project);
void RegisterPropertyDefs_OCalendar(CZTBProject* project);
void RegisterPropertyDefs_OrderCalendarRes(CZTBProject* project);
void RegisterPropertyDefs_Palette(CZTBProject* project);
void RegisterPropertyDefs_ParamComboFilter(CZTBProject* project);
void RegisterPropertyDefs_PhantomItem(CZTBProject* project);
void RegisterPropertyDefs_PlannedInventory(CZTBProject* project);
void RegisterPropertyDefs_ProcSelector(CZTBProject* project);
void RegisterPropertyDefs_ProcSelectorSort(CZTBProject* project);
void RegisterPropertyDefs_ProcValidCondition(CZTBProject* project);
void RegisterPropertyDefs_PropertyColor(CZTBProject* project);
void RegisterPropertyDefs_PropertyWindowDisplay(CZTBProject* project);
void RegisterPropertyDefs_PurchaseBom(CZTBProject* project);
void RegisterPropertyDefs_PurchaseIntegratedMaster(CZTBProject* project);
void RegisterPropertyDefs_Ration(CZTBProject* project);
void RegisterPropertyDefs_RefExecutor(CZTBProject* project);
void RegisterPropertyDefs_ReleasedOperAssignType(CZTBProject* project);
void RegisterPropertyDefs_ResLock(CZTBProject* project);
void RegisterPropertyDefs_ResLockBefore(CZTBProject* project);
void RegisterPropertyDefs_SalesPlan(CZTBProject* project);
void RegisterPropertyDefs_ScheduleSummary(CZTBProject* project);
void RegisterPropertyDefs_SearchScheduling(CZTBProject* project);
void RegisterPropertyDefs_SettingsExport(CZTBProject* project);
void RegisterPropertyDefs_ShiftColor(CZTBProject* project);
void RegisterPropertyDefs_SimpleRenderMode(CZTBProject* project);
void RegisterPropertyDefs_Skills(CZTBProject* project);
void RegisterPropertyDefs_SpecAlias(CZTBProject* project);
void RegisterPropertyDefs_SplitCondition(CZTBProject* project);
void RegisterPropertyDefs_SummaryLineText(CZTBProject* project);
void RegisterPropertyDefs_TabbedTables(CZTBProject* project);
void RegisterPropertyDefs_TableHierarchy(CZTBProject* project);
void RegisterPropertyDefs_TemplateItems(CZTBProject* project);
void RegisterPropertyDefs_TentAssignCandidate(CZTBProject* project);
void RegisterPropertyDefs_TentAssignResult(CZTBProject* project);
void RegisterPropertyDefs_TimeAdjustment(CZTBProject* project);
void RegisterPropertyDefs_TimeBuffer(CZTBProject* project);
void RegisterPropertyDefs_TimeChartCalendarUnits(CZTBProject* project);
void RegisterPropertyDefs_TimeConstraint(CZTBProject* project);
void RegisterPropertyDefs_UnitSetupTime(CZTBProject* project);
void RegisterPropertyDefs_User(CZTBProject* project);
void RegisterPropertyDefs_ValidPeriod(CZTBProject* project);
void RegisterPropertyDefs_WorkTimeConstraintMax(CZTBProject* project);

// The solver commands' properties (every project; the variants switched on
// get their objects quietly) and the mini-solver's.
void RegisterPropertyDefs_Solver(CZTBProject* project);
void RegisterPropertyDefs_MiniSolver(CZTBProject* project);
// What one solver variant adds. Asking: the user confirms first (anything
// but Yes resets the variant's display setting to 0), new definitions get
// the property table settings and one message lists them.
void CreateSolverObjects_Sequence(CZTBProject* project, bool ask);
void CreateSolverObjects_SplitByResQty(CZTBProject* project, bool ask);
void CreateSolverObjects_FirstInputAfterStartup(CZTBProject* project, bool ask);
void CreateSolverObjects_Jigs(CZTBProject* project, bool ask);
void CreateSolverObjects_EachResourceUEST(CZTBProject* project, bool ask);
void CreateSolverObjects_OvertimeShift(CZTBProject* project, bool ask);
void CreateSolverObjects_Dieset(CZTBProject* project, bool ask);
// The creating routine of the variant whose display setting has this id.
void CreateSolverObjectsForSetting(CZTBProject* project, uint32_t settingID, bool ask);

// The schema set-up's share, without a project: the basic feature routines
// (display modifier, back-colour method, window tabs, parameter filter,
// array index names, property colour) and, after the last basic
// definitions, the GUI settings classes.
void RunSchemaFeatureRoutines(CZTRootObject* root);
void RunGuiSettingsRoutines(CZTRootObject* root);
// The 59 routines run, in their fixed order, when a project has been
// created or read.
void RunProjectFeatureRoutines(CZTBProject* project);
// Installs the two schema steps into the root's set-up.
void InstallFeaturePropertyDefs();
