#include "business/project/businessinstall.h"

#include <mutex>

#include "business/project/businessclassregistration.h"
#include "business/project/featurepropertydefs.h"
#include "business/calendar/calendarvaluearchivers.h"
#include "business/master/ztbintegratedmaster.h"
#include "business/order/ztbpeg.h"
#include "business/project/listkeywordcollection.h"
#include "business/resource/v9resourcelookup.h"
#include "business/resource/workingtimefunctions.h"
#include "business/rights/editrightrules.h"
#include "business/rights/propertyeditrules.h"
#include "business/work/useinstructionqueries.h"

void InstallBusinessLayer() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterBusinessObjectClasses();
    InstallUseInstructionQueryFunctions();
    InstallWorkingTimeFunctions();
    InstallV9ResourceLookup();
    InstallCalendarValueArchivers();
    InstallIntegratedMasterCodeRoot();
    InstallEditRightRules();
    InstallBusinessPropertyEditRules();
    InstallPegTransferRule();
    InstallListKeywordCollection();
    InstallFeaturePropertyDefs();
  });
}
