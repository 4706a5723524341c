#include "business/lateclassregistration.h"

#include "business/ztbgrouptype.h"
#include "business/ztbpurchaseusebominstruction.h"
#include "business/ztbresultobjects.h"
#include "business/ztbsalesplan.h"
#include "business/ztbspec.h"
#include "business/ztbusebominstruction.h"
#include "core/objmodel/userexprrepository.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztexpressionrepository.h"
#include "core/objmodel/ztobjectfactory.h"
#include "core/objmodel/ztpropertyrepository.h"

void RegisterLateObjectClasses() {
  using F = CZTObjectFactory;
  F::RegisterCodeClass<CZTBCustomer>(kZTBCustomer, "CZTBCustomer");
  F::RegisterCodeClass<CZTBSpec>(kZTBSpec, "CZTBSpec");
  F::RegisterCodeClass<CZTBGroupType>(CZTBGroupType::kClassNumber, "CZTBGroupType");
  F::RegisterCodeClass<CZTUserExprRepository>(kZTOUserExpressionRepository,
                                              "CZTUserExprRepository");
  F::RegisterCodeClass<CZTExpressionRepository>(kZTOExpressionRepository,
                                                "CZTExpressionRepository");
  F::RegisterCodeClass<CZTPropertyRepository>(kZTOPropertyRepository, "CZTPropertyRepository");
  F::RegisterCodeClass<CZTBSchedEvalResult>(kZTBSchedEvalResult, "CZTBSchedEvalResult");
  F::RegisterNumberedClass<CZTBSalesPlan>(kZTOAggregateSalesPlan, "CZTBSalesPlan");
  F::RegisterNumberedClass<CZTBSalesPlan>(kZTODailySalesPlan, "CZTBSalesPlan");
  F::RegisterNumberedClass<CZTBScheduleSummary>(kZTOPurchaseScheduleSummary,
                                                "CZTBScheduleSummary");
  F::RegisterNumberedClass<CZTBScheduleSummary>(kZTOManufacturingScheduleSummary,
                                                "CZTBScheduleSummary");
  F::RegisterCodeClass<CZTBKPIEvalResult>(kZTOKPIEvalResult, "CZTBKPIEvalResult");
  F::RegisterCodeClass<CZTBSearchSchedulingResult>(243, "CZTBSearchSchedulingResult");
  F::RegisterCodeClass<CZTBOFV>(251, "CZTBOFV");
  F::RegisterCodeClass<CZTBResLoadGraph>(257, "CZTBResLoadGraph");
  F::RegisterCodeClass<CZTBWorkingPatternGraph>(258, "CZTBWorkingPatternGraph");
  F::RegisterCodeClass<CZTBInventoryGraph>(259, "CZTBInventoryGraph");
  F::RegisterCodeClass<CZTBBudget1>(265, "CZTBBudget1");
  F::RegisterCodeClass<CZTBOvertimeShift>(274, "CZTBOvertimeShift");
  F::RegisterCodeClass<CZTBUseBomInstruction>(kZTBMasterUseInstruction, "CZTBUseBomInstruction");
  F::RegisterCodeClass<CZTBPurchaseUseBomInstruction>(kZTBPurchaseUseBomInstruction,
                                                      "CZTBPurchaseUseBomInstruction");
}
