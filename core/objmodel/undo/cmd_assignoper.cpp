#include "core/objmodel/undo/cmd_assignoper.h"

#include "core/objmodel/undo/undoredolog.h"

void CZTCmd_AssignOper::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"AssignOper"); }

void CZTCmd_UnassignOper::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"UnassignOper"); }

void CZTCmd_UpdateSetupAndTeardownOnly::WriteTrace(CZTCommandTrace& trace) {
  trace.WriteLine(L"UpdateSetupAndTeardownOnly");
}

void CZTCmd_CGXCommand::WriteTrace(CZTCommandTrace& trace) { trace.WriteLine(L"CGXCommand"); }
