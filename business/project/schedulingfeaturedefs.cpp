// Master-data and command properties that scheduling features need:
// holidays and their countries, item lead time, material switching, phantom
// items, process selection of BOMs and integrated masters, and the settings
// of scheduling commands and parameters.
#include <algorithm>
#include <iterator>
#include <span>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kSchedNoClass = 0xFFFF;

// The country keys, numbered from 0 without gaps.
constexpr const wchar_t* kCountryKeys[] = {
    L"NotSpecified", L"is", L"irish", L"az", L"af", L"usa", L"ae", L"dz", L"ar", L"aw", L"al", L"am", L"ao", L"ad",
    L"ye", L"uk", L"jewish", L"italian", L"iq", L"ir", L"indian", L"indonesian", L"ug", L"ukrainian", L"uz", L"uy",
    L"ec", L"eg", L"ee", L"et", L"er", L"sv", L"om", L"dutch", L"australian", L"austrian", L"kz", L"qa",
    L"canadian", L"cm", L"kh", L"cv", L"ga", L"gm", L"gh", L"gg", L"cy", L"cw", L"cu", L"kg", L"gn", L"gw", L"greek",
    L"kw", L"croatian", L"gt", L"gu", L"gl", L"ge", L"gd", L"ky", L"ke", L"cr", L"km", L"co", L"cg", L"cd", L"ci",
    L"saudiarabian", L"st", L"sm", L"zm", L"sl", L"sy", L"singapore", L"dj", L"gi", L"jm", L"zw", L"ch", L"swedish",
    L"spain", L"sr", L"lk", L"slovak", L"slovenian", L"sz", L"sd", L"sn", L"rs", L"sh", L"sc", L"so", L"th", L"tz",
    L"czech", L"td", L"tn", L"cl", L"danish", L"tt", L"turkish", L"tg", L"german", L"do", L"ng", L"na", L"ni", L"ne",
    L"new_zealand", L"np", L"norwegian", L"ht", L"hungarian", L"bs", L"bm", L"bb", L"bd", L"bh", L"pk", L"pa",
    L"py", L"fj", L"philippines", L"finnish", L"fo", L"french", L"brazilian", L"bulgarian", L"bf", L"bi", L"pr",
    L"vietnamese", L"bj", L"ve", L"by", L"be", L"pe", L"hn", L"ba", L"bw", L"bo", L"portuguese", L"polish", L"yt",
    L"mo", L"mk", L"mg", L"mw", L"ml", L"mt", L"mq", L"malaysia", L"mm", L"mexican", L"mz", L"mc", L"md", L"ma",
    L"mn", L"me", L"mu", L"jo", L"latvian", L"lithuanian", L"li", L"ly", L"lr", L"lu", L"rw", L"romanian", L"ls",
    L"lb", L"re", L"russian", L"china", L"cf", L"kp", L"sa", L"ss", L"taiwan", L"va", L"japanese", L"vi", L"gq",
    L"south_korea", L"hong_kong", L"ai", L"ag", L"vg", L"sx", L"vu", L"wf", L"ki", L"gy", L"sb", L"nc", L"dm", L"tc",
    L"pg", L"bz", L"as", L"fk", L"bn", L"gf", L"pf", L"mf", L"mp", L"fm", L"mr", L"ms", L"tl", L"tv", L"kn", L"bl",
    L"pm", L"vc", L"lc", L"pw", L"ck", L"to", L"je", L"ws", L"im", L"mh",
};
static_assert(std::size(kCountryKeys) == 225);

constexpr FeatureClassLookup kSchedMake = FeatureClassLookup::kProjectFindOrCreate;
constexpr FeatureClassLookup kSchedFind = FeatureClassLookup::kFindOnly;
constexpr FeatureClassLookup kSchedRoot = FeatureClassLookup::kRootFindOrCreate;

constexpr FeatureDefRow SchedRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                 const wchar_t* classCode, FeatureClassLookup lookup,
                                 uint16_t flags = kFeatureDef_None, const wchar_t* enumText = nullptr,
                                 int32_t inverseID = -1) {
  return FeatureDefRow{code, id, type, classNumber, classCode, lookup, flags, enumText, inverseID, -1, -1, -1,
                       nullptr, kSchedNoClass};
}

constexpr uint8_t kSObj = kValueTypeObject;
constexpr uint8_t kSEnum = kValueTypeEnum;
constexpr uint8_t kSExpr = kValueTypeExpression;
constexpr uint8_t kSTime = kValueTypeTime;
constexpr uint8_t kSSpan = kValueTypeTimeSpan;
constexpr uint8_t kSF8 = kValueTypeFloat8;
constexpr uint16_t kBool = kFeatureDef_BooleanEnum;

constexpr FeatureDefRow kHolidayDateRows[] = {
    SchedRow(L"Holiday_Date", 2748, kValueTypeDateExpr, 181, L"Holiday", kSchedMake),
};

constexpr FeatureDefRow kItemLeadTimeMRPRows[] = {
    SchedRow(L"Item_ManufacturingLeadTimeMRP", 2236, kSExpr, 17, L"Item", kSchedMake),
    SchedRow(L"Item_ResourceCode", 2438, kValueTypeWBSRef, 17, L"Item", kSchedMake),
    SchedRow(L"Item_Resource", 2237, kSObj, 17, L"Item", kSchedMake),
    SchedRow(L"Item_Resource_Rev", 2238, kSObj, 14, L"Resource", kSchedMake),
};

constexpr FeatureDefRow kMaterialSwitchRows[] = {
    SchedRow(L"Item_MaterialSwitchItemCode", 2682, kValueTypeWBSRef, 17, nullptr, kSchedFind),
    SchedRow(L"Item_MaterialSwitchItem", 2683, kSObj, 17, nullptr, kSchedFind, kFeatureDef_None, nullptr, 2684),
    SchedRow(L"Item_MaterialSwitchItem_Rev", 2684, kSObj, 17, nullptr, kSchedFind, kFeatureDef_None, nullptr, 2683),
    SchedRow(L"Item_MaterialSwitchType", 2689, kSEnum, 17, nullptr, kSchedFind, kFeatureDef_None, L"0,M;1,O"),
};

// Rows whose enumeration is the country list get it after the driver.
constexpr FeatureDefRow kHolidayCountryRows[] = {
    SchedRow(L"Holiday_Country", 3743, kSEnum, 181, L"Holiday", kSchedRoot),
    SchedRow(L"Holiday_HolidayName", 3744, kValueTypeSymbol, 181, L"Holiday", kSchedRoot),
    SchedRow(L"Holiday_Disabled", 3798, kSEnum, 181, L"Holiday", kSchedRoot, kBool),
    SchedRow(L"Res_Country", 3791, kSEnum, 14, L"Resource", kSchedRoot),
};

constexpr FeatureDefRow kNationalHolidayDisplayRows[] = {
    SchedRow(L"ZTGWorkspace_Country", 3740, kSEnum, 40, L"Workspace", kSchedRoot),
    SchedRow(L"ZTGWorkspace_DownloadNationalHoliday", 3866, kSEnum, 40, L"Workspace", kSchedRoot, kBool),
    SchedRow(L"ZTGPalette_ColorChartTopHoliday", 3738, kValueTypeColor, 148, L"Palette", kSchedRoot),
    SchedRow(L"ZTGPalette_ColorChartTopTextHoliday", 3739, kValueTypeColor, 148, L"Palette", kSchedRoot),
    SchedRow(L"ZTGTimeChartProps_Country", 3742, kSEnum, 71, L"TimeChartProps", kSchedRoot),
};

constexpr uint16_t kCountryPropertyIDs[] = {3743, 3791, 3740, 3742};

constexpr FeatureDefRow kPhantomItemRows[] = {
    SchedRow(L"Item_IsPhantom", 2903, kSEnum, 17, nullptr, kSchedFind, kBool),
    SchedRow(L"InputWorkInst_PhantomInputBomInst", 2904, kSObj, 22, nullptr, kSchedFind, kFeatureDef_None, nullptr,
             2905),
    SchedRow(L"InputWorkInst_PhantomInputBomInst_Rev", 2905, kSObj, 22, nullptr, kSchedFind, kFeatureDef_None,
             nullptr, 2904),
};

constexpr FeatureDefRow kProcSelectorSortRows[] = {
    SchedRow(L"Command_ProcSelectorSortExpr", 2902, kValueTypeSortExpression, 77, nullptr, kSchedFind),
};

constexpr FeatureDefRow kProcValidConditionRows[] = {
    SchedRow(L"Bom_ProcValidConditionExpr", 2697, kSExpr, 18, nullptr, kSchedFind),
};

constexpr FeatureDefRow kProcSelectorRows[] = {
    SchedRow(L"Bom_ProcSelectorValidPeriodStartTime", 2889, kSTime, 18, nullptr, kSchedFind),
    SchedRow(L"Bom_ProcSelectorValidPeriodEndTime", 2890, kSTime, 18, nullptr, kSchedFind),
    SchedRow(L"Bom_ProcSelectorLotSizeMin", 2891, kSF8, 18, nullptr, kSchedFind),
    SchedRow(L"Bom_ProcSelectorLotSizeMax", 2892, kSF8, 18, nullptr, kSchedFind),
    SchedRow(L"IMaster_ProcSelectorValidPeriodStartTime", 2893, kSTime, 26, nullptr, kSchedFind),
    SchedRow(L"IMaster_ProcSelectorValidPeriodEndTime", 2894, kSTime, 26, nullptr, kSchedFind),
    SchedRow(L"IMaster_ProcSelectorLotSizeMin", 2895, kSF8, 26, nullptr, kSchedFind),
    SchedRow(L"IMaster_ProcSelectorLotSizeMax", 2896, kSF8, 26, nullptr, kSchedFind),
};

constexpr FeatureDefRow kIgnoreUnassignedPeggedRows[] = {
    SchedRow(L"Command_IgnoreUnassignedPeggedOperations", 2687, kSEnum, 77, L"DefaultSchedulingParameter",
             kSchedMake, kBool),
};

constexpr FeatureDefRow kMaxResourceCandidateRows[] = {
    SchedRow(L"Command_MaxResourceCandidateExpr", 2832, kSExpr, 77, L"DefaultSchedulingParameter", kSchedMake),
};

constexpr FeatureDefRow RefExec(const wchar_t* code, uint16_t id, uint8_t type, int32_t inverseID = -1) {
  return SchedRow(code, id, type, 236, L"ZTPCommand_RefExecutor", kSchedMake, kFeatureDef_None, nullptr, inverseID);
}

constexpr FeatureDefRow kRefExecutorRows[] = {
    RefExec(L"Command_RefExecutor_Param", 3881, kSObj, 3882),
    RefExec(L"Command_RefExecutor_Param_Rev", 3882, kSObj, 3881),
    RefExec(L"Command_RefExecutor_ParamCode", 3883, kValueTypeWBSRef),
    RefExec(L"Command_RefExecutor_PrePropEditExpr", 3886, kSExpr),
    RefExec(L"Command_RefExecutor_PostPropEditExpr", 3887, kSExpr),
    SchedRow(L"Command_ConditionExpr", 3885, kSExpr, 76, L"Command", kSchedMake),
};

constexpr FeatureDefRow kReleasedOperAssignTypeRows[] = {
    SchedRow(L"Command_AssignPrivilegedOperations_ReleasedOperAssignType", 4242, kSEnum, 86,
             L"ZTPCommand_AssignPrivilegedOperations", kSchedMake, kFeatureDef_None, L"0,0;1,1"),
};

constexpr FeatureDefRow TentArg(const wchar_t* code, uint16_t id, uint8_t type) {
  return SchedRow(code, id, type, 230, L"TentAssignResultArg", kSchedMake);
}
constexpr FeatureDefRow TentParam(const wchar_t* code, uint16_t id, uint8_t type) {
  return SchedRow(code, id, type, 77, nullptr, kSchedFind);
}

constexpr FeatureDefRow kTentAssignResultRows[] = {
    TentArg(L"TentAssignResultArg_count1", 3724, kValueTypeInt4),
    TentArg(L"TentAssignResultArg_count2", 3725, kValueTypeInt4),
    TentArg(L"TentAssignResultArg_OP", 3728, kSObj),
    TentArg(L"TentAssignResultArg_ST", 3735, kSTime),
    TentArg(L"TentAssignResultArg_ET", 3726, kSTime),
    TentArg(L"TentAssignResultArg_R", 3733, kSObj),
    TentArg(L"TentAssignResultArg_WT", 3737, kSSpan),
    TentArg(L"TentAssignResultArg_SUT", 3752, kSSpan),
    TentArg(L"TentAssignResultArg_PT", 3753, kSSpan),
    TentArg(L"TentAssignResultArg_TDT", 3754, kSSpan),
    TentArg(L"TentAssignResultArg_PST", 3755, kSTime),
    TentArg(L"TentAssignResultArg_PET", 3756, kSTime),
    TentArg(L"TentAssignResultArg_SPT", 3802, kSSpan),
    TentParam(L"Command_TentAssignOperCount", 3611, kValueTypeInt4),
    TentParam(L"Command_OperDecisionConditionExpr", 3746, kSExpr),
    TentParam(L"Command_OperPassConditionExpr", 3747, kSExpr),
    TentParam(L"Command_OperExitConditionExpr", 3749, kSExpr),
    TentParam(L"Command_TentAssignDecisionConditionExpr", 3701, kSExpr),
    TentParam(L"Command_TentAssignPassConditionExpr", 3702, kSExpr),
    TentParam(L"Command_TentAssignExitConditionExpr", 3703, kSExpr),
};

// The assignment commands whose class definitions must exist, without
// properties of their own.
constexpr FeatureDefRow kAssignCommandClasses[] = {
    SchedRow(L"", 0, kValueTypeNotSpecified, 237, L"ZTPCommand_AssignManufacturingOrders2", kSchedMake),
    SchedRow(L"", 0, kValueTypeNotSpecified, 238, L"ZTPCommand_AssignOrders2", kSchedMake),
};

void AddCountryEnumerators(CZTEnumDefinition* enumDef) {
  for (size_t number = 0; number < std::size(kCountryKeys); ++number)
    enumDef->AddEnumerator(static_cast<int32_t>(number), kCountryKeys[number]);
}

// Registers rows whose country enumeration the driver cannot give: a
// definition absent before the run and present after it is new.
void RegisterRowsWithCountries(std::span<const FeatureDefRow> rows, CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  for (const FeatureDefRow& row : rows) {
    const bool existed = root->GetPropertyDef(row.propertyID, true, true) != nullptr;
    RegisterFeatureRows(std::span<const FeatureDefRow>(&row, 1), project);
    if (existed || std::find(std::begin(kCountryPropertyIDs), std::end(kCountryPropertyIDs), row.propertyID) ==
                       std::end(kCountryPropertyIDs))
      continue;
    if (CZTPropertyDef* created = root->GetPropertyDef(row.propertyID, true, true))
      if (CZTEnumDefinition* enumDef = created->GetEnumDef(true)) AddCountryEnumerators(enumDef);
  }
}

}  // namespace

void RegisterPropertyDefs_HolidayDate(CZTBProject* project) {
  if (project) RegisterFeatureRows(kHolidayDateRows, project);
}

void RegisterPropertyDefs_ItemLeadTimeMRP(CZTBProject* project) {
  if (project) RegisterFeatureRows(kItemLeadTimeMRPRows, project);
}

void RegisterPropertyDefs_MaterialSwitch(CZTBProject* project) {
  if (project) RegisterFeatureRows(kMaterialSwitchRows, project);
}

// Works on the root's class definitions (the project's when it holds one).
void RegisterPropertyDefs_HolidayCountry(CZTBProject* project) {
  RegisterRowsWithCountries(kHolidayCountryRows, project);
}

void RegisterPropertyDefs_NationalHolidayDisplay(CZTBProject* project) {
  RegisterRowsWithCountries(kNationalHolidayDisplayRows, project);
}

void RegisterPropertyDefs_PhantomItem(CZTBProject* project) {
  if (project) RegisterFeatureRows(kPhantomItemRows, project);
}

void RegisterPropertyDefs_ProcSelectorSort(CZTBProject* project) {
  if (project) RegisterFeatureRows(kProcSelectorSortRows, project);
}

void RegisterPropertyDefs_ProcValidCondition(CZTBProject* project) {
  if (project) RegisterFeatureRows(kProcValidConditionRows, project);
}

void RegisterPropertyDefs_ProcSelector(CZTBProject* project) {
  if (project) RegisterFeatureRows(kProcSelectorRows, project);
}

void RegisterPropertyDefs_IgnoreUnassignedPegged(CZTBProject* project) {
  if (project) RegisterFeatureRows(kIgnoreUnassignedPeggedRows, project);
}

void RegisterPropertyDefs_MaxResourceCandidate(CZTBProject* project) {
  if (project) RegisterFeatureRows(kMaxResourceCandidateRows, project);
}

void RegisterPropertyDefs_RefExecutor(CZTBProject* project) {
  if (project) RegisterFeatureRows(kRefExecutorRows, project);
}

void RegisterPropertyDefs_ReleasedOperAssignType(CZTBProject* project) {
  if (project) RegisterFeatureRows(kReleasedOperAssignTypeRows, project);
}

void RegisterPropertyDefs_TentAssignResult(CZTBProject* project) {
  if (!project) return;
  CZTRootObject* root = GetRootObject();
  for (const FeatureDefRow& command : kAssignCommandClasses)
    if (CZTClassDef* created = FindFeatureClassDef(command, project); created && root) root->TrackChangedObject(created);
  RegisterFeatureRows(kTentAssignResultRows, project);
}
