// The command classes the object factory builds. Each class is added here as
// it arrives.
#include "scheduling/commands/commandclassregistration.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "scheduling/commands/ztpcommand.h"
#include "scheduling/commands/ztpcommand_event.h"
#include "scheduling/commands/ztpcommand_expressionexecutor.h"
#include "scheduling/commands/ztpcommand_refexecutor.h"
#include "scheduling/commands/ztpcommand_selectlayout.h"
#include "scheduling/commands/ztpcommand_table.h"
#include "scheduling/commands/ztpcommand_simple.h"

void RegisterSchedulingCommandClasses() {
  // A scheduling parameter (77) is a container command under its own class
  // definition.
  CZTObjectFactory::RegisterNumberedClass<CZTPCommand>(kZTPCommandObject, "CZTPCommand");
  CZTObjectFactory::RegisterNumberedClass<CZTPCommand>(kZTPDefaultSchedulingParameter,
                                                       "CZTPCommand");
  CZTObjectFactory::RegisterCodeClass<CZTPCommand_Event>(kClassNumberCommandEvent,
                                                         "CZTPCommand_Event");
  CZTObjectFactory::RegisterCodeClass<CZTPCommand_RefExecutor>(kZTPRefExecutor,
                                                               "CZTPCommand_RefExecutor");
  CZTObjectFactory::RegisterCodeClass<CZTPCommand_SelectLayout>(kZTPSelectLayout,
                                                                "CZTPCommand_SelectLayout");
  CZTObjectFactory::RegisterCodeClass<CZTPCommand_Table>(kClassNumberCommandTable,
                                                         "CZTPCommand_Table");
  CZTObjectFactory::RegisterCodeClass<CZTPCommand_ExpressionExecutor>(
      kZTPExpressionExecutor, "CZTPCommand_ExpressionExecutor");
  RegisterStepCommandClasses();
}
