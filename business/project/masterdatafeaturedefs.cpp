// Master-data constraint and expression properties: shift colours, skills,
// spec aliases, split conditions, time buffers, time constraints, inventory
// minimums, resource locks, validity periods and unit setup times, with the
// argument classes through which scheduling expressions see their context.
#include <span>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using ML = FeatureClassLookup;

constexpr FeatureDefRow MasterRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                  const wchar_t* classCode, ML lookup, const wchar_t* enumText = nullptr) {
  return {code, id, type, classNumber, classCode, lookup, kFeatureDef_None, enumText, -1, -1, -1, -1, nullptr, 0};
}

// A row whose class the project must already hold.
constexpr FeatureDefRow PresentRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                   const wchar_t* enumText = nullptr) {
  return MasterRow(code, id, type, classNumber, nullptr, ML::kFindOnly, enumText);
}

// A row whose class the project creates when missing.
constexpr FeatureDefRow ProjectRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                   const wchar_t* classCode, const wchar_t* enumText = nullptr) {
  return MasterRow(code, id, type, classNumber, classCode, ML::kProjectFindOrCreate, enumText);
}

constexpr int32_t kProjectClass = 6;
constexpr int32_t kShiftClass = 12;
constexpr int32_t kResourceClass = 14;
constexpr int32_t kWorkClass = 15;
constexpr int32_t kItemClass = 17;
constexpr int32_t kInputBomInstructionClass = 19;
constexpr int32_t kUseBomInstructionClass = 21;
constexpr int32_t kIntegratedMasterClass = 26;

// Registers rows of a class only when the project itself holds that class
// definition; a class the root alone knows does not count. Without a
// project nothing happens.
void RegisterRowsOfPresentClass(std::span<const FeatureDefRow> rows, CZTBProject* project) {
  if (!project || rows.empty()) return;
  if (!project->FindUserClassDef(rows.front().classNumber)) return;
  RegisterFeatureRows(rows, project);
}

const FeatureDefRow kShiftColorRows[] = {
    PresentRow(L"Shift_Color", 2690, kValueTypeColor, kShiftClass),
};

const FeatureDefRow kSkillsResourceRows[] = {
    ProjectRow(L"Res_Skill1", 2049, kValueTypeFloat8, kResourceClass, L"Resource"),
    ProjectRow(L"Res_Skill2", 2050, kValueTypeFloat8, kResourceClass, L"Resource"),
    ProjectRow(L"Res_Skill3", 2051, kValueTypeFloat8, kResourceClass, L"Resource"),
    ProjectRow(L"Res_Skill4", 2052, kValueTypeFloat8, kResourceClass, L"Resource"),
    ProjectRow(L"Res_SkillTotal", 2053, kValueTypeFloat8, kResourceClass, L"Resource"),
    ProjectRow(L"Res_SkillComments", 2054, kValueTypeSymbol, kResourceClass, L"Resource"),
    ProjectRow(L"UseBomInst_ResValidConditionExpr", 2048, kValueTypeExpression, kUseBomInstructionClass,
               L"UseBomInstruction"),
};
// Project rows go under the project object's own class definition, which
// every project has; a second Project class in the project would hide the
// one that holds the built-in rows.
const FeatureDefRow kSkillsProjectRows[] = {
    MasterRow(L"Project_ExtendedSkillIndexes", 2047, kValueTypeInt4, kProjectClass, nullptr, ML::kProjectOwnClass),
};

// The class the root answers for Project, user classes first.
const FeatureDefRow kSpecAliasRows[] = {
    MasterRow(L"Project_SpecAlias", 2601, kValueTypeSymbol, kProjectClass, nullptr, ML::kFindOnly),
    MasterRow(L"Project_NumSpecAlias", 2602, kValueTypeSymbol, kProjectClass, nullptr, ML::kFindOnly),
};

const FeatureDefRow kSplitConditionRows[] = {
    ProjectRow(L"Res_SplitConditionExpr", 2855, kValueTypeExpression, kResourceClass, L"Resource"),
    ProjectRow(L"Res_SplitOperSuspendTimeMax", 2872, kValueTypeTimeSpan, kResourceClass, L"Resource"),
    ProjectRow(L"SplitConditionInfo_SuspendStartTime", 2856, kValueTypeTime, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_SuspendEndTime", 2857, kValueTypeTime, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_ProductionStartTime", 2858, kValueTypeTime, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_ProductionEndTime", 2859, kValueTypeTime, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_Resource", 2860, kValueTypeObject, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_UseBomInstruction", 2861, kValueTypeObject, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_Operation", 2862, kValueTypeObject, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_SplitRootOperation", 2863, kValueTypeObject, 213, L"SplitConditionInfo"),
    ProjectRow(L"SplitConditionInfo_AssignedQty", 2871, kValueTypeFloat8, 213, L"SplitConditionInfo"),
    MasterRow(L"Project_ZeroSetupTimeBetweenSameSplitOperations", 2873, kValueTypeBool, kProjectClass, nullptr,
              ML::kProjectOwnClass),
};

const FeatureDefRow kTimeBufferRows[] = {
    ProjectRow(L"Item_TimeBuffer", 2875, kValueTypeTimeSpan, kItemClass, L"Item"),
};

const FeatureDefRow kTimeConstraintInputRows[] = {
    PresentRow(L"InputBomInst_TimeConstraintMinExpr", 3829, kValueTypeExpression, kInputBomInstructionClass),
    PresentRow(L"InputBomInst_TimeConstraintMaxExpr", 3830, kValueTypeExpression, kInputBomInstructionClass),
};
const FeatureDefRow kTimeConstraintUseRows[] = {
    PresentRow(L"UseBomInst_TimeConstraintMinExpr", 3831, kValueTypeExpression, kUseBomInstructionClass),
    PresentRow(L"UseBomInst_TimeConstraintMaxExpr", 3832, kValueTypeExpression, kUseBomInstructionClass),
};
const FeatureDefRow kTimeConstraintResourceRows[] = {
    PresentRow(L"Res_ResBufferTimeAfterExpr", 3835, kValueTypeExpression, kResourceClass),
    PresentRow(L"Res_ResBufferTimeBeforeExpr", 3836, kValueTypeExpression, kResourceClass),
};
const FeatureDefRow kTimeConstraintMasterRows[] = {
    PresentRow(L"IMaster_TimeConstraintMinExpr", 3833, kValueTypeExpression, kIntegratedMasterClass),
    PresentRow(L"IMaster_TimeConstraintMaxExpr", 3834, kValueTypeExpression, kIntegratedMasterClass),
};
const FeatureDefRow kTimeConstraintArgRows[] = {
    ProjectRow(L"TCExprArg_Peg", 3839, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_PrevOP", 3840, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_NextOP", 3841, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_PrevOrder", 3842, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_NextOrder", 3843, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_Dir", 3844, kValueTypeEnum, 233, L"TCExprArg", L"1,F;2,B"),
    ProjectRow(L"TCExprArg_ST", 3845, kValueTypeTime, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_ET", 3846, kValueTypeTime, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_PrevMainR", 3847, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_NextMainR", 3848, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_PrevTaskR", 3849, kValueTypeObject, 233, L"TCExprArg"),
    ProjectRow(L"TCExprArg_NextTaskR", 3850, kValueTypeObject, 233, L"TCExprArg"),
};

// Item rows: the project's Item class when there is a project, else the
// root's.
constexpr FeatureDefRow InventoryRow(const wchar_t* code, uint16_t id, uint8_t type, ML lookup) {
  return MasterRow(code, id, type, kItemClass, L"Item", lookup);
}
#define ZT_INVENTORY_MIN_ROWS(lookup)                                                  \
  {                                                                                    \
    InventoryRow(L"Item_InventoryMinTimeExpr", 2665, kValueTypeExpression, lookup),     \
        InventoryRow(L"Item_InventoryMin2", 2666, kValueTypeFloat8, lookup),            \
        InventoryRow(L"Item_InventoryMin2TimeExpr", 2667, kValueTypeExpression, lookup), \
        InventoryRow(L"Item_InventoryMin2Time", 2673, kValueTypeTime, lookup),          \
        InventoryRow(L"Item_InventoryMin3", 2668, kValueTypeFloat8, lookup),            \
        InventoryRow(L"Item_InventoryMin3TimeExpr", 2669, kValueTypeExpression, lookup), \
        InventoryRow(L"Item_InventoryMin3Time", 2674, kValueTypeTime, lookup),          \
        InventoryRow(L"Item_TargetInventoryMinTimeExpr", 2670, kValueTypeExpression, lookup), \
        InventoryRow(L"Item_TargetInventoryMinTime", 2675, kValueTypeTime, lookup),     \
  }
const FeatureDefRow kInventoryMinProjectRows[] = ZT_INVENTORY_MIN_ROWS(ML::kProjectFindOrCreate);
const FeatureDefRow kInventoryMinRootRows[] = ZT_INVENTORY_MIN_ROWS(ML::kRootFindOrCreate);
#undef ZT_INVENTORY_MIN_ROWS

const FeatureDefRow kResLockUseRows[] = {
    PresentRow(L"UseBomInst_ResLockV9", 2014, kValueTypeResLockV9, kUseBomInstructionClass),
    PresentRow(L"UseBomInst_ResLockDisallowSameParentSameRes", 2015, kValueTypeEnum, kUseBomInstructionClass,
               L"0,No;1,Yes"),
};
const FeatureDefRow kResLockMasterRows[] = {
    PresentRow(L"IMaster_ResLockV9", 2878, kValueTypeResLockV9, kIntegratedMasterClass),
    PresentRow(L"IMaster_ResLockDisallowSameParentSameRes", 2879, kValueTypeEnum, kIntegratedMasterClass,
               L"0,No;1,Yes"),
};

const FeatureDefRow kValidPeriodRows[] = {
    ProjectRow(L"UseBomInstValidPeriodExprArg_Resource", 2658, kValueTypeObject, 175,
               L"UseBomInstValidPeriodExprArg"),
    ProjectRow(L"UseBomInstValidPeriodExprArg_Operation", 2659, kValueTypeObject, 175,
               L"UseBomInstValidPeriodExprArg"),
    ProjectRow(L"UseBomInst_ValidPeriodStartTimeExpr", 2656, kValueTypeExpression, kUseBomInstructionClass,
               L"UseBomInstruction"),
    ProjectRow(L"UseBomInst_ValidPeriodEndTimeExpr", 2657, kValueTypeExpression, kUseBomInstructionClass,
               L"UseBomInstruction"),
};

const FeatureDefRow kUnitSetupTimeRows[] = {
    PresentRow(L"Work_USetupTime", 2722, kValueTypeTimeSpan, kWorkClass),
    PresentRow(L"Work_UTeardownTime", 2723, kValueTypeTimeSpan, kWorkClass),
};

}  // namespace

// Shift, Work and Project are expected in every project; a project without
// one skips that class's rows rather than leave definitions unlinked.
void RegisterPropertyDefs_ShiftColor(CZTBProject* project) { RegisterRowsOfPresentClass(kShiftColorRows, project); }

void RegisterPropertyDefs_Skills(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kSkillsResourceRows, project);
  RegisterFeatureRows(kSkillsProjectRows, project);
}

void RegisterPropertyDefs_SpecAlias(CZTBProject*) { RegisterFeatureRows(kSpecAliasRows, nullptr); }

void RegisterPropertyDefs_SplitCondition(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kSplitConditionRows, project);
}

void RegisterPropertyDefs_TimeBuffer(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kTimeBufferRows, project);
}

void RegisterPropertyDefs_TimeConstraint(CZTBProject* project) {
  if (!project) return;
  RegisterRowsOfPresentClass(kTimeConstraintInputRows, project);
  RegisterRowsOfPresentClass(kTimeConstraintUseRows, project);
  RegisterRowsOfPresentClass(kTimeConstraintResourceRows, project);
  RegisterRowsOfPresentClass(kTimeConstraintMasterRows, project);
  RegisterFeatureRows(kTimeConstraintArgRows, project);
}

void RegisterPropertyDefs_InventoryMin(CZTBProject* project) {
  if (project)
    RegisterFeatureRows(kInventoryMinProjectRows, project);
  else
    RegisterFeatureRows(kInventoryMinRootRows, nullptr);
}

void RegisterPropertyDefs_ResLock(CZTBProject* project) {
  RegisterRowsOfPresentClass(kResLockUseRows, project);
  RegisterRowsOfPresentClass(kResLockMasterRows, project);
}

void RegisterPropertyDefs_ValidPeriod(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kValidPeriodRows, project);
}

void RegisterPropertyDefs_UnitSetupTime(CZTBProject* project) { RegisterRowsOfPresentClass(kUnitSetupTimeRows, project); }
