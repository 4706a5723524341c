// The business classes the object factory builds. Each class is added here
// as it arrives.
#include "business/lateclassregistration.h"
#include "business/propertycacheservices.h"
#include "business/workfollowup.h"
#include "business/ztbcalendar.h"
#include "business/ztbinstruction.h"
#include "business/ztbinstructionmaster.h"
#include "business/ztbintegratedmaster.h"
#include "business/ztbitem.h"
#include "business/ztbitemworkinstruction.h"
#include "business/ztbocalendar.h"
#include "business/ztborder.h"
#include "business/ztbpeg.h"
#include "business/ztbproject.h"
#include "business/ztbresource.h"
#include "business/ztbshift.h"
#include "business/ztbwork.h"
#include "business/ztuser.h"
#include "core/objmodel/objectclassregistration.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztobjectfactory.h"

void RegisterBusinessObjectClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTBProject>(kZTBProject, "CZTBProject");
  CZTObjectFactory::RegisterCodeClass<CZTUser>(kClassNumberUser, "CZTUser");
  CZTObjectFactory::RegisterCodeClass<CZTBResource>(kZTBResource, "CZTBResource");
  CZTObjectFactory::RegisterCodeClass<CZTBWork>(kZTBWork, "CZTBWork");
  CZTObjectFactory::RegisterCodeClass<CZTBOrder>(kZTBOrder, "CZTBOrder");
  CZTObjectFactory::RegisterCodeClass<CZTBPeg>(kZTBPeg, "CZTBPeg");
  CZTObjectFactory::RegisterCodeClass<CZTBUseInstruction>(kZTBUseInstruction, "CZTBUseInstruction");
  CZTObjectFactory::RegisterCodeClass<CZTBItem>(kZTBItem, "CZTBItem");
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
