// Business and command features added after the base model: resource locks
// before, calendar periods, override calendars, command settings, template
// items, work limits, constraint errors, event master items, BOM neighbours,
// order calendar resources and forecast purchases, group assignment.
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using CL = FeatureClassLookup;

#define CMD_ROW(code, id, type, cls, clsCode, lookup, flags, enumText, inverse, codeID, objectID) \
  FeatureDefRow{code, id, kValueType##type, cls, clsCode, lookup, flags, enumText, inverse, codeID, objectID, -1, nullptr, 0}
// Find or create in the project.
#define CMD_P(code, id, type, cls, clsCode, enumText, inverse) \
  CMD_ROW(code, id, type, cls, clsCode, CL::kProjectFindOrCreate, 0, enumText, inverse, -1, -1)
// An existing class only (callers check the project holds it first).
#define CMD_F(code, id, type, cls, enumText, inverse) \
  CMD_ROW(code, id, type, cls, nullptr, CL::kFindOnly, 0, enumText, inverse, -1, -1)
// The project object's own class.
#define CMD_OWN(code, id, type, enumText) \
  CMD_ROW(code, id, type, 6, nullptr, CL::kProjectOwnClass, 0, enumText, -1, -1, -1)

constexpr const wchar_t* kCmdBoolEnum = L"0,0;1,1";
constexpr const wchar_t* kCmdErrorEnum = L"0,Pile;1,Ignore;4,Dummy Resource";
constexpr const wchar_t* kSchedParam = L"DefaultSchedulingParameter";

constexpr int32_t kCmdCalendar = 13;
constexpr int32_t kCmdResource = 14;
constexpr int32_t kCmdWork = 15;
constexpr int32_t kCmdOrder = 16;
constexpr int32_t kCmdInputWorkInst = 22;
constexpr int32_t kCmdProcess = 28;
constexpr int32_t kCmdChangeR = 32;
constexpr int32_t kCmdProject = 6;

bool ProjectHasClass(CZTBProject* project, int32_t classNumber) {
  return project && project->FindUserClassDef(classNumber) != nullptr;
}

// Rows whose class is the project's when there is one, else the root's.
void RegisterProjectOrRootRows(std::span<const FeatureDefRow> rows, CZTBProject* project) {
  std::vector<FeatureDefRow> copy(rows.begin(), rows.end());
  for (FeatureDefRow& row : copy) row.lookup = project ? CL::kProjectFindOrCreate : CL::kRootFindOrCreate;
  RegisterFeatureRows(copy, project);
}

// Adds the enumerator to a definition the project's table holds, when it
// has an enumeration without that number.
void AddProjectEnumeratorIfMissing(CZTBProject* project, uint16_t propertyID, int32_t number, const wchar_t* text) {
  if (!project) return;
  CZTPropertyDef* def = project->FindPropertyDef(propertyID);
  if (!def) return;
  CZTEnumDefinition* enumDef = def->GetEnumDef();
  if (!enumDef || enumDef->FindByNumber(number)) return;
  enumDef->AddEnumerator(number, text);
}

const FeatureDefRow kResLockBeforeResourceRows[] = {
    CMD_P(L"Res_ResLockBefore", 2827, ResLockV9, kCmdResource, L"Resource", nullptr, -1),
};
const FeatureDefRow kResLockBeforeProjectRows[] = {
    CMD_F(L"Project_DefBeforeResLockTaskName", 2828, Symbol, kCmdProject, nullptr, -1),
};

const FeatureDefRow kCalendarValidPeriodRows[] = {
    CMD_F(L"Cal_ValidStartDate", 4225, DateExpr, kCmdCalendar, nullptr, -1),
    CMD_F(L"Cal_ValidEndDate", 4226, DateExpr, kCmdCalendar, nullptr, -1),
};

#define OCAL(code, id, type, enumText, inverse) CMD_P(L"OCal_" code, id, type, 231, L"OCalendar", enumText, inverse)
const FeatureDefRow kOCalendarHeadRows[] = {
    OCAL(L"Resource", 3775, Object, nullptr, 3777),
    OCAL(L"ResourceCode", 3776, WBSRef, nullptr, -1),
    OCAL(L"TimeSeries", 3778, Time, nullptr, -1),
    OCAL(L"ResQty", 3779, Float8, nullptr, -1),
    OCAL(L"SortOrder", 3780, Float8, nullptr, -1),
    OCAL(L"TimeStamp", 3781, Time, nullptr, -1),
    OCAL(L"Color", 3782, Color, nullptr, -1),
    OCAL(L"Disabled", 3783, Enum, kCmdBoolEnum, -1),
};
constexpr uint16_t kOCalDisplayTextID = 3784;
const FeatureDefRow kOCalendarDisplayTextRows[] = {
    OCAL(L"DisplayText", kOCalDisplayTextID, Symbol, nullptr, -1),
};
const FeatureDefRow kOCalendarTimeRows[] = {
    OCAL(L"StartTime", 3879, Time, nullptr, -1),
    OCAL(L"EndTime", 3880, Time, nullptr, -1),
};
#undef OCAL
const FeatureDefRow kOCalendarResourceRows[] = {
    CMD_F(L"Res_OCalendar", 3777, Object, kCmdResource, nullptr, 3775),
    CMD_F(L"Res_DefaultResQty", 3648, Float8, kCmdResource, nullptr, -1),
};
const FeatureDefRow kOCalendarProjectRows[] = {
    CMD_OWN(L"Project_CalendarEditMethod", 3785, Enum, kCmdBoolEnum),
};
const FeatureDefRow kOCalendarCalendarRows[] = {
    CMD_F(L"Cal_DailyCalendar", 3786, DailyCalendar, kCmdCalendar, nullptr, -1),
};

const FeatureDefRow kChangeRInstructionCodeRows[] = {
    CMD_F(L"ChangeR_InstructionCode", 3889, Symbol, kCmdChangeR, nullptr, -1),
};

const FeatureDefRow kCommandColorRows[] = {
    CMD_P(L"Command_Color", 2671, Color, 77, kSchedParam, nullptr, -1),
    CMD_P(L"Command_DisplayToComboBox", 2679, Enum, 77, kSchedParam, kCmdBoolEnum, -1),
};

const FeatureDefRow kCommandSuspendRows[] = {
    CMD_P(L"Command_SuspendExpr", 2600, Expression, 77, kSchedParam, nullptr, -1),
};

const FeatureDefRow kCommandParameterTypeRows[] = {
    CMD_P(L"Command_ParameterType", 2685, Enum, 77, kSchedParam, L"0,S;1,R", -1),
    CMD_P(L"Command_DisplayOrder", 2686, Float8, 77, kSchedParam, nullptr, -1),
};

#define GEN(code, id) CMD_P(L"Command_GenerateItem_" code, id, Expression, 235, L"ZTPCommand_GenerateItem", nullptr, -1)
const FeatureDefRow kTemplateItemRows[] = {
    CMD_P(L"Order_TemplateItem", 3813, Object, kCmdOrder, L"Order", nullptr, 3815),
    CMD_P(L"Order_TemplateItemCode", 3814, WBSRef, kCmdOrder, L"Order", nullptr, -1),
    CMD_P(L"Order_TemplateItem_Rev", 3815, Object, 17, L"Item", nullptr, 3813),
    CMD_P(L"Item_EtoItem", 3818, Object, 17, L"Item", nullptr, 3820),
    CMD_P(L"Item_EtoItemCode", 3819, WBSRef, 17, L"Item", nullptr, -1),
    CMD_P(L"Item_EtoItem_Rev", 3820, Object, 17, L"Item", nullptr, 3818),
    CMD_P(L"Item_IsTemplate", 3864, Enum, 17, L"Item", kCmdBoolEnum, -1),
    CMD_P(L"Res_EtoResCode", 3859, WBSRef, kCmdResource, L"Resource", nullptr, -1),
    CMD_P(L"Res_EtoRes", 3858, Object, kCmdResource, L"Resource", nullptr, 3860),
    CMD_P(L"Res_EtoRes_Rev", 3860, Object, kCmdResource, L"Resource", nullptr, 3858),
    CMD_P(L"Res_IsTemplate", 3865, Enum, kCmdResource, L"Resource", kCmdBoolEnum, -1),
    CMD_OWN(L"Project_EtoItemCodeExpr", 3817, Expression, nullptr),
    CMD_OWN(L"Project_EtoOrderCodeExpr", 3816, Expression, nullptr),
    CMD_OWN(L"Project_EtoResCodeExpr", 3857, Expression, nullptr),
    GEN(L"OrderPropertyAssignExpr", 3821),
    GEN(L"ItemPropertyAssignExpr", 3822),
    GEN(L"ResPropertyAssignExpr", 3861),
    GEN(L"InputBomInstructionPropertyAssignExpr", 3823),
    GEN(L"UseBomInstructionPropertyAssignExpr", 3824),
    GEN(L"OutputBomInstructionPropertyAssignExpr", 3825),
    GEN(L"ProcSelectorValidExpr", 3876),
    GEN(L"ProcValidExpr", 3878),
    GEN(L"TaskSelectorValidExpr", 3877),
    GEN(L"InputBomInstructionValidExpr", 3826),
    GEN(L"UseBomInstructionValidExpr", 3827),
    GEN(L"OutputBomInstructionValidExpr", 3828),
};
#undef GEN
const FeatureDefRow kTemplateWorkInstRows[] = {
    CMD_F(L"WorkInst_TaskToRelinkDown", 3867, Enum, kCmdInputWorkInst, L"3,S;2,P;5,A;4,T", -1),
    CMD_F(L"WorkInst_PeggedWorkType", 3787, Enum, kCmdInputWorkInst, L"10,O;20,P;30,S;40,C;50,G", -1),
};

const FeatureDefRow kWorkTimeConstraintMaxRows[] = {
    CMD_P(L"Work_Lateness_TimeConstraintMax", 2132, TimeSpan, kCmdWork, L"Work", nullptr, -1),
    CMD_P(L"Work_Earliness_TimeConstraintMax", 2133, TimeSpan, kCmdWork, L"Work", nullptr, -1),
};

const FeatureDefRow kConstraintErrorRows[] = {
    CMD_P(L"Command_ErrTimeConstraintMax", 2134, Enum, 77, kSchedParam, kCmdErrorEnum, -1),
    CMD_P(L"Command_ErrResLock", 2135, Enum, 77, kSchedParam, kCmdErrorEnum, -1),
    CMD_P(L"Work_ConstraintIgnoredResLock", 2147, Bool, kCmdWork, L"Work", nullptr, -1),
    CMD_P(L"Work_ConstraintIgnoredOverlapMax", 2148, Bool, kCmdWork, L"Work", nullptr, -1),
};

const FeatureDefRow kEventMasterItemRows[] = {
    CMD_ROW(L"Event_MasterItemCode", 2866, WBSRef, 136, L"Event", CL::kProjectFindOrCreate, 0, nullptr, -1, -1, 2864),
    CMD_ROW(L"Event_MasterItem", 2864, Object, 136, L"Event", CL::kProjectFindOrCreate, kFeatureDef_StoreObjectByID,
            nullptr, 2865, 2866, -1),
    CMD_P(L"Event_MasterItem_Rev", 2865, Object, 136, L"Event", nullptr, 2864),
    CMD_P(L"Event_PropertyAssignExpr", 2874, Expression, 136, L"Event", nullptr, -1),
};

const FeatureDefRow kBomPrevNextProcRows[] = {
    CMD_P(L"Bom_PrevProc", 2986, Object, 18, L"Bom", nullptr, -1),
    CMD_P(L"Bom_NextProc", 2987, Object, 18, L"Bom", nullptr, -1),
};

const FeatureDefRow kOrderCalendarResOrderRows[] = {
    CMD_F(L"Order_CalendarResCode", 2906, WBSRef, kCmdOrder, nullptr, -1),
    CMD_F(L"Order_CalendarRes", 2907, Object, kCmdOrder, nullptr, 2908),
};
const FeatureDefRow kOrderCalendarResResourceRows[] = {
    CMD_F(L"Order_CalendarRes_Rev", 2908, Object, kCmdResource, nullptr, 2907),
};

const FeatureDefRow kForecastPurchaseOrderRows[] = {
    CMD_F(L"Order_ForecastPurchaseOrderCode", 2910, WBSRef, kCmdOrder, nullptr, -1),
    CMD_F(L"Order_ForecastPurchaseOrder", 2911, Object, kCmdOrder, nullptr, 2912),
    CMD_F(L"Order_ForecastPurchaseOrder_Rev", 2912, Object, kCmdOrder, nullptr, 2911),
};

#define GT(code, id, type, enumText, inverse) CMD_P(code, id, type, 225, L"GroupType", enumText, inverse)
const FeatureDefRow kGroupTypeRows[] = {
    GT(L"Order_GroupType_Rev", 3563, Object, nullptr, 3562),
    GT(L"Proc_GroupType_Rev", 3566, Object, nullptr, 3565),
    GT(L"Work_GroupType_Rev", 3581, Object, nullptr, 3579),
    GT(L"Work_CurrGroupType_Rev", 3584, Object, nullptr, 3582),
    GT(L"Work_GroupTypeOfOperationGroup_Rev", 3587, Object, nullptr, 3586),
    GT(L"GroupType_AssignMethod", 3567, Enum, L"0,NO;1,S;2,SD;3,SS;4,SE;5,SSD;6,SSED;1000,P", -1),
    GT(L"GroupType_AssignToResGroup", 3568, Enum, kCmdBoolEnum, -1),
    GT(L"GroupType_SequenceSortExpr", 3696, SortExpression, nullptr, -1),
    GT(L"GroupType_TimeConstraintMax", 3697, TimeSpan, nullptr, -1),
};
#undef GT
const FeatureDefRow kGroupOrderRows[] = {
    CMD_F(L"Order_GroupCode", 3602, WBSRef, kCmdOrder, nullptr, -1),
    CMD_F(L"Order_Group", 3603, Object, kCmdOrder, nullptr, 3604),
    CMD_F(L"Order_Group_Rev", 3604, Object, kCmdOrder, nullptr, 3603),
    CMD_F(L"Order_GroupTypeCode", 3605, WBSRef, kCmdOrder, nullptr, -1),
    CMD_F(L"Order_GroupType", 3562, Object, kCmdOrder, nullptr, 3563),
    CMD_F(L"Order_OperationGroups", 3600, Object, kCmdOrder, nullptr, 3601),
};
const FeatureDefRow kGroupWorkRows[] = {
    CMD_F(L"Work_GroupCode", 3577, WBSRef, kCmdWork, nullptr, -1),
    CMD_F(L"Work_Group", 3576, Object, kCmdWork, nullptr, 3578),
    CMD_F(L"Work_GroupMember", 3578, Object, kCmdWork, nullptr, 3576),
    CMD_F(L"Work_UGroupCode", 3607, WBSRef, kCmdWork, nullptr, -1),
    CMD_F(L"Work_UGroup", 3606, Object, kCmdWork, nullptr, 3608),
    CMD_F(L"Work_UGroup_Rev", 3608, Object, kCmdWork, nullptr, 3606),
    CMD_F(L"Work_GroupTypeCode", 3580, WBSRef, kCmdWork, nullptr, -1),
    CMD_F(L"Work_GroupType", 3579, Object, kCmdWork, nullptr, 3581),
    CMD_F(L"Work_CurrGroupTypeCode", 3583, WBSRef, kCmdWork, nullptr, -1),
    CMD_F(L"Work_CurrGroupType", 3582, Object, kCmdWork, nullptr, 3584),
    CMD_F(L"Work_GroupTypeOfOperationGroupCode", 3585, WBSRef, kCmdWork, nullptr, -1),
    CMD_F(L"Work_GroupTypeOfOperationGroup", 3586, Object, kCmdWork, nullptr, 3587),
    CMD_F(L"Work_ConstraintIgnoredGroupAssign", 3589, Bool, kCmdWork, nullptr, -1),
    CMD_F(L"Work_OrderGroup", 3601, Object, kCmdWork, nullptr, 3600),
};
const FeatureDefRow kGroupProcessRows[] = {
    CMD_F(L"Proc_GroupTypeCode", 3564, WBSRef, kCmdProcess, nullptr, -1),
    CMD_F(L"Proc_GroupType", 3565, Object, kCmdProcess, nullptr, 3566),
};
const FeatureDefRow kGroupCalendarRows[] = {
    CMD_F(L"Cal_ResourceGroupQty", 3637, Float8, kCmdCalendar, nullptr, -1),
};
const FeatureDefRow kGroupInputWorkInstRows[] = {
    CMD_F(L"InputWorkInst_TimeConstraintMin", 3639, TimeExpr, kCmdInputWorkInst, nullptr, -1),
    CMD_F(L"InputWorkInst_TimeConstraintMax", 3640, TimeExpr, kCmdInputWorkInst, nullptr, -1),
};
const FeatureDefRow kGroupProjectRows[] = {
    CMD_F(L"Project_UseGroupAssign", 3588, Bool, kCmdProject, nullptr, -1),
};
const FeatureDefRow kGroupCommandRows[] = {
    CMD_P(L"Command_ErrGroupAssign", 476, Enum, 77, kSchedParam, kCmdErrorEnum, -1),
};

struct GroupEnumTopUp {
  uint16_t propertyID;
  int32_t number;
  const wchar_t* text;
};
const GroupEnumTopUp kGroupEnumTopUps[] = {
    {222, 9, L"G"},    {1288, 13, L"OG"}, {3567, 0, L"NO"}, {171, 9, L"G"},
    {1099, 8, L"GES"}, {760, 8, L"GES"},  {768, 8, L"GES"}, {601, 8, L"GES"},
    {2848, 8, L"GES"}, {4180, 8, L"GES"}, {2850, 8, L"GES"},
};

#undef CMD_OWN
#undef CMD_F
#undef CMD_P
#undef CMD_ROW

// Rows of a class the project must already hold; skipped without it.
void RegisterRowsIfProjectHasClass(std::span<const FeatureDefRow> rows, CZTBProject* project, int32_t classNumber) {
  if (ProjectHasClass(project, classNumber)) RegisterFeatureRows(rows, project);
}

}  // namespace

void RegisterPropertyDefs_ResLockBefore(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kResLockBeforeResourceRows, project);
  RegisterFeatureRows(kResLockBeforeProjectRows, project);  // skipped without class 6
}

void RegisterPropertyDefs_CalendarValidPeriod(CZTBProject* project) {
  RegisterRowsIfProjectHasClass(kCalendarValidPeriodRows, project, kCmdCalendar);
}

void RegisterPropertyDefs_OCalendar(CZTBProject* project) {
  if (!project) return;
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  RegisterFeatureRows(kOCalendarHeadRows, project);
  // A definition marked deleted counts: the user removed it on purpose.
  if (!root->GetPropertyDef(kOCalDisplayTextID, true, true)) RegisterFeatureRows(kOCalendarDisplayTextRows, project);
  RegisterFeatureRows(kOCalendarTimeRows, project);
  RegisterRowsIfProjectHasClass(kOCalendarResourceRows, project, kCmdResource);
  RegisterFeatureRows(kOCalendarProjectRows, project);
  RegisterRowsIfProjectHasClass(kOCalendarCalendarRows, project, kCmdCalendar);
}

void RegisterPropertyDefs_ChangeRInstructionCode(CZTBProject* project) {
  RegisterRowsIfProjectHasClass(kChangeRInstructionCodeRows, project, kCmdChangeR);
}

void RegisterPropertyDefs_CommandColor(CZTBProject* project) {
  RegisterProjectOrRootRows(kCommandColorRows, project);
}

void RegisterPropertyDefs_CommandSuspend(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kCommandSuspendRows, project);
}

void RegisterPropertyDefs_CommandParameterType(CZTBProject* project) {
  RegisterProjectOrRootRows(kCommandParameterTypeRows, project);
}

void RegisterPropertyDefs_TemplateItems(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kTemplateItemRows, project);
  RegisterRowsIfProjectHasClass(kTemplateWorkInstRows, project, kCmdInputWorkInst);
}

void RegisterPropertyDefs_WorkTimeConstraintMax(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kWorkTimeConstraintMaxRows, project);
}

void RegisterPropertyDefs_ConstraintErrorHandling(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kConstraintErrorRows, project);
}

void RegisterPropertyDefs_EventMasterItem(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kEventMasterItemRows, project);
}

void RegisterPropertyDefs_BomPrevNextProc(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kBomPrevNextProcRows, project);
}

void RegisterPropertyDefs_OrderCalendarRes(CZTBProject* project) {
  if (!project) return;
  RegisterRowsIfProjectHasClass(kOrderCalendarResOrderRows, project, kCmdOrder);
  RegisterRowsIfProjectHasClass(kOrderCalendarResResourceRows, project, kCmdResource);
}

void RegisterPropertyDefs_ForecastPurchaseOrder(CZTBProject* project) {
  RegisterRowsIfProjectHasClass(kForecastPurchaseOrderRows, project, kCmdOrder);
}

void RegisterPropertyDefs_GroupAssignment(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kGroupTypeRows, project);
  RegisterRowsIfProjectHasClass(kGroupOrderRows, project, kCmdOrder);
  RegisterRowsIfProjectHasClass(kGroupWorkRows, project, kCmdWork);
  RegisterRowsIfProjectHasClass(kGroupProcessRows, project, kCmdProcess);
  RegisterRowsIfProjectHasClass(kGroupCalendarRows, project, kCmdCalendar);
  RegisterRowsIfProjectHasClass(kGroupInputWorkInstRows, project, kCmdInputWorkInst);
  RegisterRowsIfProjectHasClass(kGroupProjectRows, project, kCmdProject);
  RegisterFeatureRows(kGroupCommandRows, project);
  // Older projects lack the group values in these lists; added on every
  // run until present.
  for (const GroupEnumTopUp& topUp : kGroupEnumTopUps)
    AddProjectEnumeratorIfMissing(project, topUp.propertyID, topUp.number, topUp.text);
}
