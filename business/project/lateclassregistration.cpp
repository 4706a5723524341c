#include "business/project/lateclassregistration.h"

#include "business/project/ztbgrouptype.h"
#include "business/work/ztbpurchaseusebominstruction.h"
#include "business/project/ztbresultobjects.h"
#include "business/order/ztbsalesplan.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/definitions/userexprrepository.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztexpressionrepository.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyrepository.h"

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
