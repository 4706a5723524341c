// The step, assign-orders and solver commands the object factory builds.
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "scheduling/commands/ztpcommand_assign.h"
#include "scheduling/commands/ztpcommand_simple.h"
#include "scheduling/commands/ztpcommand_solver.h"

#define ZT_REGISTER_CODE_CLASS(ClassName, Number) \
  CZTObjectFactory::RegisterCodeClass<ClassName>(Number, #ClassName)

void RegisterStepCommandClasses() {
  ZT_REGISTER_CODE_CLASS(CZTPCommand_PrepareContextForAssignment, kZTPGatherOrders);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Beeper, kZTPBeeper);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_UnassignAll, kZTPUnassignAll);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_FilterOrder, kZTPFilterOrders);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_FilterOperation, kZTPFilterOperations);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_UploadOperation, kZTPGatherOperations);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Serialize, kZTPSerialize);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GenerateItemTimeSeries, kZTPGenerateItemTimeSeries);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GenerateResourceTimeSeries, kZTPGenerateResourceTimeSeries);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_UploadSelectedOperation, kZTPUploadSelectedOperation);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_UploadSelectedOrder, kZTPUploadSelectedOrder);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_SettingsExport, 248);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Sleep, kZTPSleep);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GenerateObjectFromResLoadGraph, 254);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GenerateObjectFromWorkingPatternGraph, 255);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GenerateObjectFromInventoryGraph, 256);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GroupOperation, kZTPGroupOperation);

  CZTObjectFactory::RegisterNumberedClass<CZTPCommand_AssignOrders>(kZTPAssignOrders,
                                                                    "CZTPCommand_AssignOrders");
  ZT_REGISTER_CODE_CLASS(CZTPCommand_AssignManufacturingOrders, kZTPAssignManufacturingOrders);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_AssignManufacturingOrders2, 237);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_AssignOrders2, 238);

  CZTObjectFactory::RegisterNumberedClass<CZTPCommand_ResAndSeqSearch>(
      kClassNumberResAndSeqSearch, "CZTPCommand_ResAndSeqSearch");
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Leveling1, 252);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Leveling2, 253);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Furnace1, 260);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET1, 261);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Furnace2, 262);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET2, 263);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Inventory1, 264);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET3, 266);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_LoopConveyor1, 267);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Furnace3, 268);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_CalendarOptimize1, 270);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Furnace4, 275);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_Maintenance1, 278);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET5, 282);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET6, 283);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_Solver_SetupAndLET7, 286);
  ZT_REGISTER_CODE_CLASS(CZTPCommand_GeneralSolver_SubResource1, 293);
}
