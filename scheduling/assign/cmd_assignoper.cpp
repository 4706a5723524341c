#include "scheduling/assign/cmd_assignoper.h"

#include "core/objmodel/undo/undoredolog.h"
#include "core/objmodel/undo/ztcommandmanager.h"

void CZTCmd_AssignOper::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"AssignOper"); }

void CZTCmd_UnassignOper::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"UnassignOper"); }

void CZTCmd_UpdateSetupAndTeardownOnly::WriteTrace(CZTCommandTrace& trace) {
  trace.WriteLine(L"UpdateSetupAndTeardownOnly");
}

void CZTCmd_CGXCommand::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"CGXCommand"); }

bool AddAssignUnassignPair(CZTCommandManager& manager, CZTCmd_AssignOper* assign,
                           CZTCmd_UnassignOper* unassign) {
  if (assign) assign->skipRights = true;
  if (unassign) unassign->skipRights = true;
  if (manager.AddCommand(assign)) return manager.AddCommand(unassign);
  delete unassign;
  return false;
}
