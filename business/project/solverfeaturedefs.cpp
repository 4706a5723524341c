// The solver commands' properties for every project, and the objects each
// solver variant adds once the project asks for it (a display setting of 1).
#include <span>
#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/descriptionresources.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

namespace {

using L = FeatureClassLookup;

#define SOLVER_ROW(code, id, type, cls, clsCode, lookup, enumText, inverse, codeID, objectID)                   \
  FeatureDefRow{code, id, kValueType##type, cls, clsCode, lookup, 0, enumText, inverse, codeID, objectID, -1, \
                nullptr, 0}
#define SOLVER_P(code, id, type, cls, clsCode) SOLVER_ROW(code, id, type, cls, clsCode, L::kProjectFindOrCreate, nullptr, -1, -1, -1)
#define SOLVER_B(code, id, cls, clsCode) SOLVER_ROW(code, id, Enum, cls, clsCode, L::kProjectFindOrCreate, kSolverBool, -1, -1, -1)

constexpr const wchar_t* kSolverBool = L"0,0;1,1";
constexpr const wchar_t* kSolverPenaltyDialog = L"0,No;1,Yes;2,Delayed";

constexpr uint32_t kSolverTestTypeID = 4243;
constexpr uint32_t kSolverInitializedID = 4388;
constexpr uint32_t kMsg_SolverQuestion = 25767;
constexpr uint32_t kMsg_SolverObjectsAdded = 14370;

const FeatureDefRow kSolverDisplayRows[] = {
#define SOLVER_D(code, id) SOLVER_ROW(code, id, Enum, 6, L"Project", L::kFindOnly, kSolverBool, -1, -1, -1)
    SOLVER_D(L"Project_DisplaySolverLeveling1Settings", 4398),
    SOLVER_D(L"Project_DisplaySolverFurnace2Settings", 4399),
    SOLVER_D(L"Project_DisplaySolverFurnace3Settings", 4425),
    SOLVER_D(L"Project_DisplaySolverFurnace4Settings", 4562),
    SOLVER_D(L"Project_DisplaySolverSetupAndLET2Settings", 4400),
    SOLVER_D(L"Project_DisplaySolverCalendarOptimize1Settings", 4490),
    SOLVER_D(L"Project_DisplaySolverMaintenance1Settings", 4583),
#undef SOLVER_D
};

#define L1(code, id, type) SOLVER_P(code, id, type, 252, L"ZTPCommand_Solver_Leveling1")
const FeatureDefRow kLeveling1Rows[] = {
    L1(L"Command_Solver_Leveling1_SequenceGroupingWeight", 4374, Float8),
    L1(L"Command_Solver_MiniSolver", 4346, Int4),
    L1(L"Command_Solver_Penalty_Formula", 4387, Symbol),
    L1(L"Command_Solver_Seed", 4380, Int4),
    L1(L"Command_Solver_Option", 4415, Symbol),
    L1(L"Command_Solver_OperationPropertyMap", 4426, Expression),
    L1(L"Command_Solver_ResourcePropertyMap", 4639, Expression),
};
const FeatureDefRow kMiniSolverRows[] = {
    L1(L"Command_Solver_MiniSolver", 4346, Int4),
    L1(L"Command_Solver_Penalty_Formula", 4387, Symbol),
    L1(L"Command_Solver_Seed", 4380, Int4),
    L1(L"Command_Solver_OperationPropertyMap", 4426, Expression),
    L1(L"Command_Solver_ResourcePropertyMap", 4639, Expression),
    SOLVER_B(L"Command_Solver_DisableEIIFilterCalcCombinationSetupDuration", 4576, 252, L"ZTPCommand_Solver_Leveling1"),
};
#undef L1
const FeatureDefRow kLeveling2Rows[] = {
    SOLVER_ROW(L"Command_Solver_Leveling2_Spec", 4319, Enum, 253, L"ZTPCommand_Solver_Leveling2", L::kProjectFindOrCreate,
               L"1,1;2,2;3,3;4,4", -1, -1, -1),
};
const FeatureDefRow kFurnace2Rows[] = {
    SOLVER_P(L"Command_Solver_Furnace2_Spec", 4384, Int4, 262, L"ZTPCommand_Solver_Furnace2"),
    SOLVER_B(L"Command_Solver_Furnace2_AdjustOrderQty", 4385, 262, L"ZTPCommand_Solver_Furnace2"),
};
const FeatureDefRow kFurnace3Rows[] = {
    SOLVER_P(L"Command_Solver_Furnace2_MaintenancePeriodSpecifyingFirstInputItem", 4423, TimeSpan, 268,
             L"ZTPCommand_Solver_Furnace3"),
};
#define LET2(code, id) SOLVER_P(code, id, Float8, 263, L"ZTPCommand_Solver_SetupAndLET2")
const FeatureDefRow kSetupAndLET2Rows[] = {
    LET2(L"Command_Solver_SetupAndLET2_DelayPenaltyWeight", 4389),
    LET2(L"Command_Solver_SetupAndLET2_SetupPenaltyWeight", 4390),
    LET2(L"Command_Solver_SetupAndLET2_BudgetShortagePenaltyWeight", 4391),
};
#undef LET2
#define CAL1(code, id, type) SOLVER_P(code, id, type, 270, L"ZTPCommand_Solver_CalendarOptimize1")
const FeatureDefRow kCalendarOptimize1Rows[] = {
    CAL1(L"Command_Solver_CalendarOptimize1_MaxWorkTime", 4485, TimeSpan),
    CAL1(L"Command_Solver_CalendarOptimize1_AdditionalTimeUnit", 4486, TimeSpan),
    CAL1(L"Command_Solver_SetupAndLET3_DelayPenaltyWeight", 4408, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_SetupPenaltyWeight", 4409, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_ItemSwitchPenaltyWeight", 4410, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_Spec1SwitchPenaltyWeight", 4411, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_Spec2SwitchPenaltyWeight", 4412, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_Spec3SwitchPenaltyWeight", 4413, Float8),
    CAL1(L"Command_Solver_SetupAndLET3_ValidPeriodPenaltyWeight", 4414, Float8),
};
#undef CAL1
#define SEARCH(code, id, type) SOLVER_P(code, id, type, 250, L"ZTPCommand_ResAndSeqSearch")
const FeatureDefRow kTestTypeRows[] = {
    SOLVER_ROW(L"Command_ResAndSeqSearch_TestType", 4243, Enum, 250, L"ZTPCommand_ResAndSeqSearch", L::kProjectFindOrCreate,
               L"0,0;1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;9,9", -1, -1, -1),
};
const FeatureDefRow kSearchRows[] = {
    SEARCH(L"Command_ResAndSeqSearch_RepetitionCount", 4260, Int4),
    SEARCH(L"Command_ResAndSeqSearch_Duration", 4261, Expression),
    SOLVER_ROW(L"Command_ResAndSeqSearch_ShowPenaltyDialog", 4386, Enum, 250, L"ZTPCommand_ResAndSeqSearch",
               L::kProjectFindOrCreate, kSolverPenaltyDialog, -1, -1, -1),
    SEARCH(L"Command_ResAndSeqSearch_ThreadCount", 4297, Int4),
};
#undef SEARCH

// The variants' own objects.
const FeatureDefRow kSequenceRows[] = {
    SOLVER_P(L"Order_SequenceMin", 4347, Int4, 16, L"Order"),
    SOLVER_P(L"Order_SequenceMax", 4348, Int4, 16, L"Order"),
    SOLVER_P(L"Order_SequenceGroupingNo", 4364, Symbol, 16, L"Order"),
    SOLVER_P(L"Spec_ConsecutiveMin", 4349, Int4, 30, L"Spec"),
    SOLVER_P(L"Spec_ConsecutiveMax", 4350, Int4, 30, L"Spec"),
    SOLVER_P(L"Spec_IntervalMin", 4351, Int4, 30, L"Spec"),
    SOLVER_B(L"Spec_Leveling", 4353, 30, L"Spec"),
    SOLVER_P(L"Spec_Weight", 4354, Float8, 30, L"Spec"),
    SOLVER_P(L"Spec_GroupCode", 4368, WBSRef, 30, L"Spec"),
    SOLVER_P(L"Spec_Group", 4369, Object, 30, L"Spec"),
    SOLVER_P(L"Spec_Group_Rev", 4370, Object, 30, L"Spec"),
    SOLVER_ROW(L"Spec_GroupContents", 4371, Object, 30, L"Spec", L::kProjectFindOrCreate, nullptr, 4372, -1, -1),
    SOLVER_ROW(L"Spec_GroupContents_Rev", 4372, Object, 30, L"Spec", L::kProjectFindOrCreate, nullptr, 4371, -1, -1),
    SOLVER_B(L"ChangeN_AbsoluteCombination", 4373, 33, L"ChangeN"),
    SOLVER_P(L"ChangeN_IntervalMin", 4377, Int4, 33, L"ChangeN"),
    SOLVER_P(L"ChangeN_Weight", 4378, Float8, 33, L"ChangeN"),
    SOLVER_B(L"TeardownN_AbsoluteCombination", 4482, 273, L"TeardownN"),
    SOLVER_P(L"TeardownN_IntervalMin", 4483, Int4, 273, L"TeardownN"),
    SOLVER_P(L"TeardownN_Weight", 4484, Float8, 273, L"TeardownN"),
    SOLVER_P(L"Res_LoadInterval", 4379, TimeSpan, 14, L"Resource"),
};
const FeatureDefRow kSplitByResQtyRows[] = {
    SOLVER_B(L"Item_SplitByResQty", 4381, 17, L"Item"),
    SOLVER_B(L"Item_FillInResQtyVacancy", 4383, 17, L"Item"),
    SOLVER_P(L"Order_OriginalQty", 4367, Float8, 16, L"Order"),
};
const FeatureDefRow kFirstInputAfterStartupRows[] = {
    SOLVER_B(L"Item_FirstInputAfterStartup", 4424, 17, L"Item"),
};
const FeatureDefRow kJigsRows[] = {
    SOLVER_P(L"Item_MaxQtyPerJig", 4557, Float8, 17, L"Item"),
    SOLVER_P(L"Item_MaxRowsOfJigsPerPalette", 4558, Int4, 17, L"Item"),
    SOLVER_P(L"Item_MaxStackOfJigsPerPalette", 4559, Int4, 17, L"Item"),
    SOLVER_P(L"Item_MaxJigsPerBatch", 4560, Int4, 17, L"Item"),
    SOLVER_P(L"Res_NumPalettePerBatch", 4561, Int4, 14, L"Resource"),
};
const FeatureDefRow kEachResourceUESTRows[] = {
    SOLVER_P(L"Work_EachResourceUESTResource", 4392, Object, 15, L"Work"),
    SOLVER_P(L"Work_EachResourceUEST", 4393, Time, 15, L"Work"),
    SOLVER_P(L"Work_DelayPenaltyWeight", 4394, Float8, 15, L"Work"),
    SOLVER_P(L"Order_EachItemStartSequence", 4395, Float8, 16, L"Order"),
    SOLVER_P(L"UseBomInst_PrioritySequence", 4396, Float8, 21, L"UseBomInstruction"),
    SOLVER_P(L"UseBomInst_UnitPrice", 4397, Float8, 21, L"UseBomInstruction"),
    SOLVER_B(L"Work_SplitByResQty", 4382, 15, L"Work"),
};
const FeatureDefRow kBudgetRows[] = {
    SOLVER_P(L"Budget1_ResourceCode", 4401, WBSRef, 265, L"Budget1"),
    SOLVER_ROW(L"Budget1_Resource", 4402, Object, 265, L"Budget1", L::kProjectFindOrCreate, nullptr, 4403, -1, -1),
    SOLVER_P(L"Budget1_PeriodStart", 4404, Time, 265, L"Budget1"),
    SOLVER_P(L"Budget1_PeriodEnd", 4405, Time, 265, L"Budget1"),
    SOLVER_P(L"Budget1_UpperBound", 4406, Float8, 265, L"Budget1"),
    SOLVER_P(L"Budget1_LowerBound", 4407, Float8, 265, L"Budget1"),
    SOLVER_ROW(L"Budget1_Resource_Rev", 4403, Object, 14, L"Resource", L::kProjectFindOrCreate, nullptr, 4402, -1, -1),
};
const FeatureDefRow kOvertimeShiftRows[] = {
    SOLVER_P(L"OvertimeShift_PeriodStart", 4487, Time, 274, L"OvertimeShift"),
    SOLVER_P(L"OvertimeShift_PeriodEnd", 4488, Time, 274, L"OvertimeShift"),
    SOLVER_B(L"OvertimeShift_Disabled", 4489, 274, L"OvertimeShift"),
};
const FeatureDefRow kDiesetRows[] = {
    SOLVER_P(L"Item_Dieset", 4578, Symbol, 17, L"Item"),
    SOLVER_ROW(L"Item_MoldCode", 4598, WBSRef, 17, L"Item", L::kProjectFindOrCreate, nullptr, -1, -1, 4580),
    SOLVER_ROW(L"Item_Mold", 4580, Object, 17, L"Item", L::kProjectFindOrCreate, nullptr, 4597, 4598, -1),
    SOLVER_ROW(L"Item_Mold_Rev", 4597, Object, 14, L"Resource", L::kProjectFindOrCreate, nullptr, 4580, -1, -1),
    SOLVER_P(L"Res_MoldMaintenanceCount", 4579, Float8, 14, L"Resource"),
    SOLVER_P(L"Res_MoldCount", 4581, Int4, 14, L"Resource"),
    SOLVER_B(L"Res_DiesetConsider", 4582, 14, L"Resource"),
    SOLVER_P(L"Order_EachItemStartSequence", 4395, Float8, 16, L"Order"),
};

#undef SOLVER_B
#undef SOLVER_P
#undef SOLVER_ROW

// What a variant's creating routine adds, and the class it takes first.
struct SolverVariant {
  uint32_t settingID;
  int32_t commandClass;
  std::span<const FeatureDefRow> rows;
  int32_t ownClass;  // created before its rows and listed when new; 0 none
  const wchar_t* ownClassCode;
  std::span<const FeatureDefRow> ownClassRows;
  bool overtimeShiftTable;
  bool budgetTable;
};

const SolverVariant kSequenceVariant{4398, 252, kSequenceRows, 0, nullptr, {}, false, false};
const SolverVariant kSplitByResQtyVariant{4399, 262, kSplitByResQtyRows, 0, nullptr, {}, false, false};
const SolverVariant kFirstInputVariant{4425, 268, kFirstInputAfterStartupRows, 0, nullptr, {}, false, false};
const SolverVariant kJigsVariant{4562, 275, kJigsRows, 0, nullptr, {}, false, false};
const SolverVariant kEachResourceUESTVariant{4400, 263, kEachResourceUESTRows, 265, L"Budget1", kBudgetRows, false, true};
const SolverVariant kOvertimeShiftVariant{4490, 270, {}, 274, L"OvertimeShift", kOvertimeShiftRows, true, false};
const SolverVariant kDiesetVariant{4583, 278, kDiesetRows, 0, nullptr, {}, false, false};

// Registers the rows: a new definition is tracked, linked under its class
// and given its follow-ups (and listed when a list is given); an existing
// one is left alone.
void RegisterSolverRows(CZTBProject* project, std::span<const FeatureDefRow> rows, std::vector<CZTObject*>* created) {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  for (const FeatureDefRow& row : rows) {
    CZTClassDef* classDef = FindFeatureClassDef(row, project);
    // Only the project class is looked up without creating it; without it
    // its settings are still registered, just not linked.
    if (!classDef && row.lookup != L::kFindOnly) continue;
    CZTPropertyDef* def = nullptr;
    if (!root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, false, false) || !def) continue;
    root->TrackChangedObject(def);
    if (classDef) CZTObject::LinkChild(classDef, def);
    ApplyFeatureRowFollowUps(def, row);
    if (created) created->push_back(def);
  }
}

CZTClassDef* EnsureSolverClass(CZTBProject* project, int32_t number, const wchar_t* code) {
  return project->RegisterClassDef(number, CZTStringPool::Instance().Intern(code), true);
}

// Written into the project object itself: no undoable edit, no notice.
void PutProjectSetting(CZTBProject* project, uint32_t propertyID, int32_t value) {
  project->PutPropertyValue(propertyID, CZTValue(CZTEnum(value)), 0);
}

void CreateSolverVariantObjects(CZTBProject* project, bool ask, const SolverVariant& variant) {
  if (!project) return;
  std::wstring commandName;
  if (ask) {
    if (CZTClassDef* command = project->FindUserClassDef(variant.commandClass)) {
      InternedString name = GetObjectDisplayText(command, 2);
      commandName = name ? name : L"";
      InternedString question = FormatLangMessage1(kMsg_SolverQuestion, CZTValue(CZTStringPool::Instance().Intern(commandName.c_str())));
      const int answer = zt::GetUserInterface()->MessageBox(question ? question : L"", L"Solver",
                                                            MB_YESNO | MB_ICONINFORMATION);
      if (answer != IDYES) {
        PutProjectSetting(project, variant.settingID, 0);
        return;
      }
    }
  }
  IZTWorkspaceServices& workspace = GetWorkspaceServices();
  workspace.SetTopStatusText(L"Creating Objects");
  std::vector<CZTObject*> created;
  std::vector<CZTObject*>* list = ask ? &created : nullptr;
  RegisterSolverRows(project, variant.rows, list);
  if (variant.ownClass) {
    const bool existed = project->FindUserClassDef(variant.ownClass) != nullptr;
    CZTClassDef* own = EnsureSolverClass(project, variant.ownClass, variant.ownClassCode);
    if (own && !existed && list) list->push_back(own);
    RegisterSolverRows(project, variant.ownClassRows, list);
  }
  if (variant.overtimeShiftTable || variant.budgetTable) {
    // Waits for CreateOvertimeShiftTableDef.
    // Waits for CreateBudgetTableDef.
    Logger::Instance().Print(2, L"%s: the default import/export definition is not created",
                             variant.overtimeShiftTable ? L"CreateOvertimeShiftTableDef" : L"CreateBudgetTableDef");
  }
  if (ask && !created.empty()) {
    LoadDescriptionResource(zt::GetCurrentLanguage());
    if (CZTRootObject* root = GetRootObject()) {
      // The message text is string 14370 with the command name; the new
      // objects follow as its related values.
      std::vector<CZTValue> related;
      for (CZTObject* object : created) related.emplace_back(object);
      root->ReportMessageWithArgs(kMsg_SolverObjectsAdded, {commandName}, related, nullptr, false);
    }
  }
  workspace.SetTopStatusText(L"");
}

}  // namespace

void CreateSolverObjects_Sequence(CZTBProject* project, bool ask) { CreateSolverVariantObjects(project, ask, kSequenceVariant); }
void CreateSolverObjects_SplitByResQty(CZTBProject* project, bool ask) {
  CreateSolverVariantObjects(project, ask, kSplitByResQtyVariant);
}
void CreateSolverObjects_FirstInputAfterStartup(CZTBProject* project, bool ask) {
  CreateSolverVariantObjects(project, ask, kFirstInputVariant);
}
void CreateSolverObjects_Jigs(CZTBProject* project, bool ask) { CreateSolverVariantObjects(project, ask, kJigsVariant); }
void CreateSolverObjects_EachResourceUEST(CZTBProject* project, bool ask) {
  CreateSolverVariantObjects(project, ask, kEachResourceUESTVariant);
}
void CreateSolverObjects_OvertimeShift(CZTBProject* project, bool ask) {
  CreateSolverVariantObjects(project, ask, kOvertimeShiftVariant);
}
void CreateSolverObjects_Dieset(CZTBProject* project, bool ask) { CreateSolverVariantObjects(project, ask, kDiesetVariant); }

void CreateSolverObjectsForSetting(CZTBProject* project, uint32_t settingID, bool ask) {
  for (const SolverVariant* variant : {&kSequenceVariant, &kSplitByResQtyVariant, &kFirstInputVariant, &kJigsVariant,
                                       &kEachResourceUESTVariant, &kOvertimeShiftVariant, &kDiesetVariant}) {
    if (variant->settingID == settingID) {
      CreateSolverVariantObjects(project, ask, *variant);
      return;
    }
  }
}

void RegisterPropertyDefs_Solver(CZTBProject* project) {
  if (!project) return;
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  RegisterSolverRows(project, kSolverDisplayRows, nullptr);
  RegisterSolverRows(project, kLeveling1Rows, nullptr);
  RegisterSolverRows(project, kLeveling2Rows, nullptr);
  EnsureSolverClass(project, 260, L"ZTPCommand_Solver_Furnace1");
  RegisterSolverRows(project, kFurnace2Rows, nullptr);
  RegisterSolverRows(project, kFurnace3Rows, nullptr);
  EnsureSolverClass(project, 275, L"ZTPCommand_Solver_Furnace4");
  EnsureSolverClass(project, 261, L"ZTPCommand_Solver_SetupAndLET1");
  RegisterSolverRows(project, kSetupAndLET2Rows, nullptr);
  EnsureSolverClass(project, 264, L"ZTPCommand_Solver_Inventory1");
  EnsureSolverClass(project, 267, L"ZTPCommand_Solver_LoopConveyor1");
  EnsureSolverClass(project, 266, L"ZTPCommand_Solver_SetupAndLET3");
  RegisterSolverRows(project, kCalendarOptimize1Rows, nullptr);
  EnsureSolverClass(project, 282, L"ZTPCommand_Solver_SetupAndLET5");
  EnsureSolverClass(project, 283, L"ZTPCommand_Solver_SetupAndLET6");
  EnsureSolverClass(project, 286, L"ZTPCommand_Solver_SetupAndLET7");
  EnsureSolverClass(project, 293, L"ZTPCommand_GeneralSolver_SubResource1");
  EnsureSolverClass(project, 278, L"ZTPCommand_Solver_Maintenance1");
  EnsureSolverClass(project, 250, L"ZTPCommand_ResAndSeqSearch");
  // An existing test type keeps its names and gains the numbers it lacks.
  const bool testTypeExisted = root->GetPropertyDef(kSolverTestTypeID) != nullptr;
  RegisterSolverRows(project, kTestTypeRows, nullptr);
  if (CZTPropertyDef* testType = root->GetPropertyDef(kSolverTestTypeID); testType && testTypeExisted) {
    if (CZTEnumDefinition* enumDef = testType->GetEnumDef()) {
      for (int32_t number = 2; number <= 9; ++number)
        if (!enumDef->FindByNumber(number)) enumDef->AddEnumerator(number, std::to_wstring(number).c_str());
    }
  }
  RegisterSolverRows(project, kSearchRows, nullptr);
  for (const SolverVariant* variant : {&kSequenceVariant, &kSplitByResQtyVariant, &kFirstInputVariant, &kJigsVariant,
                                       &kEachResourceUESTVariant, &kOvertimeShiftVariant, &kDiesetVariant}) {
    CZTValue value;
    if (project->GetPropertyValue(variant->settingID, value, 1) && value.GetInt4() == 1)
      CreateSolverVariantObjects(project, false, *variant);
  }
  PutProjectSetting(project, kSolverInitializedID, 1);
}

void RegisterPropertyDefs_MiniSolver(CZTBProject* project) {
  if (!project) return;
  RegisterSolverRows(project, kMiniSolverRows, nullptr);
  EnsureSolverClass(project, 261, L"ZTPCommand_Solver_SetupAndLET1");
  RegisterSolverRows(project, kSearchRows, nullptr);
}
