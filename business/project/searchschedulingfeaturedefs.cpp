// Search scheduling, resource evaluation and settings export: the
// properties of their command and argument classes and of the search's
// result objects.
#include <span>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr FeatureDefRow FeatureRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                   const wchar_t* classCode, const wchar_t* enumText, int32_t inverseID,
                                   FeatureClassLookup lookup = FeatureClassLookup::kProjectFindOrCreate) {
  return {code, id, type, classNumber, classCode, lookup, kFeatureDef_None, enumText,
          inverseID, -1, -1, -1, nullptr, 0};
}

// Reverse sides stay single-valued here; the property table may mark them.
const FeatureDefRow kSearchSchedulingRows[] = {
    FeatureRow(L"ResEval_WeightExpression", 3942, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightLoadLevelingMax", 3943, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightLoadLevelingMin", 3944, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSetupTimeMinimizationMax", 3945, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSetupTimeMinimizationMin", 3946, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightResPriorityMax", 3947, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightResPriorityMin", 3948, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightOutsourceMinimizationMax", 3949, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightOutsourceMinimizationMin", 3950, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightWaitTimeMinimizationMax", 3951, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightWaitTimeMinimizationMin", 3952, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightTardinessMinimizationMax", 3953, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightTardinessMinimizationMin", 3954, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightProdTimeMinimizationMax", 3955, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightProdTimeMinimizationMin", 3956, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSameOrderMax", 3957, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSameOrderMin", 3958, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSameItemMax", 3959, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightSameItemMin", 3960, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightParentChildOperMax", 3961, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightParentChildOperMin", 3962, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightNextResConstraintsMax", 3963, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightNextResConstraintsMin", 3964, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightExpressionMax", 3965, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"ResEval_WeightExpressionMin", 3966, kValueTypeFloat8, 89, L"Resource_Eval", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_ResEval_Rev", 3986, kValueTypeObject, 89, L"Resource_Eval", nullptr, 3985),
    FeatureRow(L"Command_SearchScheduling_Param", 3967, kValueTypeObject, 242, L"ZTPCommand_SearchScheduling", nullptr, 3968),
    FeatureRow(L"Command_SearchScheduling_ParamCode", 3969, kValueTypeWBSRef, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_GenerationNumber", 3970, kValueTypeInt4, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_Time", 3971, kValueTypeTimeSpan, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_EndTime", 3972, kValueTypeExpression, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_ZentrakParallelNumber", 3973, kValueTypeInt4, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_EvaluationFunction", 3974, kValueTypeExpression, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_Population", 3975, kValueTypeInt4, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_EliteNumber", 3976, kValueTypeInt4, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_MutationProbability", 3977, kValueTypeFloat8, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_BackupParamCodeExpr", 3978, kValueTypeExpression, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_MaxResultNum", 3979, kValueTypeExpression, 242, L"ZTPCommand_SearchScheduling", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_TimeStamp", 3980, kValueTypeTime, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_Evaluation", 3981, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_MaxEvaluationResult", 3982, kValueTypeObject, 243, L"SearchSchedulingResult", nullptr, 3983),
    FeatureRow(L"SearchSchedulingResult_MaxEvaluationResultCode", 3984, kValueTypeWBSRef, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_ResEval", 3985, kValueTypeObject, 243, L"SearchSchedulingResult", nullptr, 3986),
    FeatureRow(L"SearchSchedulingResult_ResEvalCode", 3987, kValueTypeWBSRef, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightLoadLeveling", 3988, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightSetupTimeMinimization", 3989, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightResPriority", 3990, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightOutsourceMinimization", 3991, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightWaitTimeMinimization", 3992, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightTardinessMinimization", 3993, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightProdTimeMinimization", 3994, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightSameOrder", 3995, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightSameItem", 3996, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightParentChildOper", 3997, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightNextResConstraints", 3998, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_WeightExpression", 3999, kValueTypeFloat8, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"SearchSchedulingResult_ChildLayerNumber", 4182, kValueTypeInt4, 243, L"SearchSchedulingResult", nullptr, -1),
    FeatureRow(L"Command_SearchScheduling_Param_Rev", 3968, kValueTypeObject, 77, L"DefaultSchedulingParameter", nullptr, 3967),
    FeatureRow(L"SearchSchedulingResult_MaxEvaluationResult_Rev", 3983, kValueTypeObject, 77, L"DefaultSchedulingParameter", nullptr, 3982),
};

// Only for a project that holds its scheduling-parameter class.
const FeatureDefRow kCandidateSortRows[] = {
    FeatureRow(L"Command_ResourceCandidateSortExpr1", 2880, kValueTypeSortExpression, 77, nullptr, nullptr, -1, FeatureClassLookup::kFindOnly),
    FeatureRow(L"Command_ResourceCandidateSortExpr2", 2885, kValueTypeSortExpression, 77, nullptr, nullptr, -1, FeatureClassLookup::kFindOnly),
};

const FeatureDefRow kTentAssignCandidateRows[] = {
    FeatureRow(L"TentAssignCandidate_Resource", 2881, kValueTypeObject, 214, L"TentAssignCandidate", nullptr, -1),
    FeatureRow(L"TentAssignCandidate_UseBomInstruction", 2882, kValueTypeObject, 214, L"TentAssignCandidate", nullptr, -1),
    FeatureRow(L"TentAssignCandidate_Operation", 2883, kValueTypeObject, 214, L"TentAssignCandidate", nullptr, -1),
    FeatureRow(L"TentAssignCandidate_Index", 2884, kValueTypeInt4, 214, L"TentAssignCandidate", nullptr, -1),
    FeatureRow(L"TentAssignCandidate_TotalCount", 2886, kValueTypeInt4, 214, L"TentAssignCandidate", nullptr, -1),
};

// The stored values are the enumerator numbers, gaps included.
const FeatureDefRow kSettingsExportRows[] = {
    FeatureRow(L"Command_SettingsExport_FileNameExpr", 3937, kValueTypeExpression, 248, L"ZTPCommand_SettingsExport", nullptr, -1),
    FeatureRow(L"Command_SettingsExport_Column", 3938, kValueTypeEnum, 248, L"ZTPCommand_SettingsExport", L"100,DE;120,OPC;130,OPN;200,CC;210,CN;400,OC;410,ON;500,PC;510,PN;600,VT;700,VI;800,VC;810,VN", -1),
    FeatureRow(L"Command_SettingsExport_ObjectFilterExpr", 4208, kValueTypeExpression, 248, L"ZTPCommand_SettingsExport", nullptr, -1),
    FeatureRow(L"Command_SettingsExport_PropertyFilterExpr", 3939, kValueTypeExpression, 248, L"ZTPCommand_SettingsExport", nullptr, -1),
    FeatureRow(L"SettingsExportExprArg_Object", 3940, kValueTypeObject, 241, L"SettingsExportExprArg", nullptr, -1),
    FeatureRow(L"SettingsExportExprArg_PropDef", 3941, kValueTypeObject, 241, L"SettingsExportExprArg", nullptr, -1),
    FeatureRow(L"Command_SettingsExport_DefaultValue", 4213, kValueTypeEnum, 241, L"SettingsExportExprArg", L"0,0;1,1", -1),
    FeatureRow(L"Command_SettingsExport_FieldAndDecimalDelimiters", 4221, kValueTypeEnum, 241, L"SettingsExportExprArg", L"0,0;1,1;2,2", -1),
};

}  // namespace

void RegisterPropertyDefs_SearchScheduling(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kSearchSchedulingRows, project);
}

void RegisterPropertyDefs_TentAssignCandidate(CZTBProject* project) {
  if (!project) return;
  if (project->FindUserClassDef(77)) RegisterFeatureRows(kCandidateSortRows, project);
  RegisterFeatureRows(kTentAssignCandidateRows, project);
}

void RegisterPropertyDefs_SettingsExport(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kSettingsExportRows, project);
}
