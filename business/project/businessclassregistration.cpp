// The business classes the object factory builds. Each class is added here
// as it arrives.
#include "business/project/businessclassregistration.h"

#include "business/project/lateclassregistration.h"
#include "business/project/propertycacheservices.h"
#include "business/work/workfollowup.h"
#include "business/calendar/ztbcalendar.h"
#include "business/work/ztbinstruction.h"
#include "business/master/ztbbom.h"
#include "business/master/ztbinstructionmaster.h"
#include "business/master/ztbtaskmaster.h"
#include "business/master/ztbintegratedmaster.h"
#include "business/master/ztbprocess.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/calendar/ztbocalendar.h"
#include "business/order/ztborder.h"
#include "business/order/ztbpeg.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/calendar/ztbshift.h"
#include "business/work/ztbwork.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"

void RegisterBusinessObjectClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTBProject>(kZTBProject, "CZTBProject");
  CZTObjectFactory::RegisterCodeClass<CZTUser>(kClassNumberUser, "CZTUser");
  CZTObjectFactory::RegisterCodeClass<CZTBResource>(kZTBResource, "CZTBResource");
  CZTObjectFactory::RegisterCodeClass<CZTBWork>(kZTBWork, "CZTBWork");
  CZTObjectFactory::RegisterCodeClass<CZTBOrder>(kZTBOrder, "CZTBOrder");
  CZTObjectFactory::RegisterCodeClass<CZTBPeg>(kZTBPeg, "CZTBPeg");
  CZTObjectFactory::RegisterCodeClass<CZTBUseInstruction>(kZTBUseInstruction, "CZTBUseInstruction");
  CZTObjectFactory::RegisterCodeClass<CZTBItem>(kZTBItem, "CZTBItem");
  CZTObjectFactory::RegisterCodeClass<CZTBBom>(kZTBMaster, "CZTBBom");
  CZTObjectFactory::RegisterCodeClass<CZTBTaskMaster>(kZTBTaskMaster, "CZTBTaskMaster");
  CZTObjectFactory::RegisterCodeClass<CZTBProcess>(kZTBProcess, "CZTBProcess");
  CZTObjectFactory::RegisterCodeClass<CZTBInputWorkInstruction>(kZTBInputInstruction, "CZTBInputWorkInstruction");
  CZTObjectFactory::RegisterCodeClass<CZTBOutputWorkInstruction>(kZTBOutputInstruction, "CZTBOutputWorkInstruction");
  CZTObjectFactory::RegisterCodeClass<CZTBShift>(kZTBShift, "CZTBShift");
  CZTObjectFactory::RegisterCodeClass<CZTBStock>(34, "CZTBStock");
  CZTObjectFactory::RegisterCodeClass<CZTBCalendar>(kZTBCalendar, "CZTBCalendar");
  CZTObjectFactory::RegisterCodeClass<CZTBHoliday>(kZTBHoliday, "CZTBHoliday");
  CZTObjectFactory::RegisterCodeClass<CZTBOCalendar>(CZTBOCalendar::kClassID, "CZTBOCalendar");
  CZTObjectFactory::RegisterCodeClass<CZTBIntegratedMaster>(CZTBIntegratedMaster::kClassID,
                                                       "CZTBIntegratedMaster");
  CZTObjectFactory::RegisterCodeClass<CZTBInputInstructionMaster>(kZTBInputInstructionMaster, "CZTBInputInstructionMaster");
  CZTObjectFactory::RegisterCodeClass<CZTBOutputInstructionMaster>(kZTBOutputInstructionMaster, "CZTBOutputInstructionMaster");
  CZTObjectFactory::RegisterCodeClass<CZTBUseInstructionMaster>(kZTBUseInstructionMaster, "CZTBUseInstructionMaster");
  RegisterLateObjectClasses();
  InstallPropertyFollowUps();
  InstallBusinessPropertyCacheServices();
}
