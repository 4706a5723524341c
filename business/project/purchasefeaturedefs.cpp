// Purchasing properties: the purchase bill of materials with its use and
// input instructions, the supplier and period of orders, the purchase
// integrated master, and the ration of purchase use instructions.
#include <span>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr FeatureDefRow PurchaseRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                    const wchar_t* classCode, const wchar_t* enumText = nullptr) {
  return {code, id, type, classNumber, classCode, FeatureClassLookup::kProjectFindOrCreate,
          kFeatureDef_None, enumText, -1, -1, -1, -1, nullptr, 0};
}

// An instruction list the purchase BOM owns, naming its owner property back.
constexpr FeatureDefRow OwnedListRow(const wchar_t* code, uint16_t id, int32_t ownerID) {
  return {code, id, kValueTypeObject, 201, L"PurchaseBom", FeatureClassLookup::kProjectFindOrCreate,
          kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, ownerID, -1, -1, -1, nullptr, 0};
}

constexpr FeatureDefRow OwnerRow(const wchar_t* code, uint16_t id, int32_t classNumber, const wchar_t* classCode,
                                 int32_t listID) {
  return {code, id, kValueTypeObject, classNumber, classCode, FeatureClassLookup::kProjectFindOrCreate,
          kFeatureDef_None, nullptr, listID, -1, -1, -1, nullptr, 0};
}

constexpr const wchar_t* kTimeConstraintMethods = L"0,ES;1,SS;2,SSEE;8,GES";
constexpr const wchar_t* kOrderPeriods =
    L"100,W1;101,W2;102,W3;103,W4;104,W5;105,W6;106,W7;107,W8;108,W9;109,W10;"
    L"1,M1;2,M2;3,M3;4,M4;5,M5;6,M6;7,M7;8,M8;9,M9;10,M10;11,M11;12,M12;13,E";

constexpr const wchar_t* kPBom = L"PurchaseBom";
constexpr const wchar_t* kPUse = L"PurchaseUseBomInstruction";
constexpr const wchar_t* kPInput = L"PurchaseInputBomInstruction";
constexpr const wchar_t* kPIMaster = L"PurchaseIntegratedMaster";

const FeatureDefRow kPurchaseBomRows[] = {
    PurchaseRow(L"PBom_FinalItemCode", 4000, kValueTypeWBSRef, 201, kPBom),
    PurchaseRow(L"PBom_FinalItem", 4001, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_FinalItem_Rev", 4002, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_CustomerCode", 4003, kValueTypeWBSRef, 201, kPBom),
    PurchaseRow(L"PBom_Customer", 4004, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_Customer_Rev", 4005, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_SupplierCode", 4006, kValueTypeWBSRef, 201, kPBom),
    PurchaseRow(L"PBom_Supplier", 4007, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_Supplier_Rev", 4008, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_ProcNo", 4009, kValueTypeFloat8, 201, kPBom),
    PurchaseRow(L"PBom_ProcCode", 4010, kValueTypeWBSRef, 201, kPBom),
    PurchaseRow(L"PBom_Proc", 4011, kValueTypeObject, 201, kPBom),
    PurchaseRow(L"PBom_Proc_Rev", 4012, kValueTypeObject, 201, kPBom),
    OwnedListRow(L"PBom_PurchaseUseBomInstruction", 4013, 4015),
    OwnedListRow(L"PBom_PurchaseInputBomInstruction", 4014, 4025),
    OwnerRow(L"PurchaseUseBomInst_Owner", 4015, 202, kPUse, 4013),
    PurchaseRow(L"PurchaseUseBomInst_Master", 4016, kValueTypeObject, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_ResourceCode", 4017, kValueTypeWBSRef, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_Resource", 4018, kValueTypeObject, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_Resource_Rev", 4019, kValueTypeObject, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_Dates", 4020, kValueTypeDateExpr, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_StartTime", 4021, kValueTypeTimeOfDay, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_LeadTime", 4022, kValueTypeExpression, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_ResourcePriority", 4023, kValueTypeFloat8, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_Cost", 4024, kValueTypeExpression, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_TimeConstraintMethod", 2848, kValueTypeEnum, 202, kPUse,
                kTimeConstraintMethods),
    PurchaseRow(L"PurchaseUseBomInst_TimeConstraintMin", 2849, kValueTypeTimeExpr, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_ValidConditionExpr", 2877, kValueTypeExpression, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_CalendarResForAllowedStartCode", 3555, kValueTypeWBSRef, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_CalendarResForAllowedStart", 3556, kValueTypeObject, 202, kPUse),
    PurchaseRow(L"PurchaseUseBomInst_CalendarResForAllowedStart_Rev", 3557, kValueTypeObject, 202, kPUse),
    OwnerRow(L"PurchaseInputBomInst_Owner", 4025, 203, kPInput, 4014),
    PurchaseRow(L"Order_SupplierCode", 4026, kValueTypeWBSRef, 16, L"Order"),
    PurchaseRow(L"Order_Supplier", 4027, kValueTypeObject, 16, L"Order"),
    PurchaseRow(L"Order_TimeStamp", 4063, kValueTypeTime, 16, L"Order"),
    PurchaseRow(L"Order_PeriodEnum", 4064, kValueTypeEnum, 16, L"Order", kOrderPeriods),
    PurchaseRow(L"Order_PeriodExpr", 4065, kValueTypeExpression, 16, L"Order"),
    // The supplier is a customer record, so the way back lives there.
    PurchaseRow(L"Order_Supplier_Rev", 4028, kValueTypeObject, 29, L"Customer"),
};

const FeatureDefRow kPurchaseIntegratedMasterRows[] = {
    PurchaseRow(L"PurchaseIMaster_Customer", 4160, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_CustomerCode", 4161, kValueTypeWBSRef, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Customer_Rev", 4162, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Supplier", 4163, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_SupplierCode", 4164, kValueTypeWBSRef, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Supplier_Rev", 4165, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_FinalItem", 4166, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_FinalItemCode", 4167, kValueTypeWBSRef, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_FinalItem_Rev", 4168, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Resource", 4170, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_ResourceCode", 4171, kValueTypeWBSRef, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Resource_Rev", 4172, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Dates", 4173, kValueTypeDateExpr, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_StartTime", 4174, kValueTypeTimeOfDay, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_LeadTime", 4175, kValueTypeExpression, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_ResourcePriority", 4176, kValueTypeFloat8, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_Cost", 4177, kValueTypeExpression, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_ValidConditionExpr", 4178, kValueTypeExpression, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_CalendarResForAllowedStartCode", 3559, kValueTypeWBSRef, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_CalendarResForAllowedStart", 3560, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_CalendarResForAllowedStart_Rev", 3561, kValueTypeObject, 216, kPIMaster),
    PurchaseRow(L"PurchaseIMaster_TimeConstraintMethod", 4180, kValueTypeEnum, 216, kPIMaster,
                kTimeConstraintMethods),
    PurchaseRow(L"PurchaseIMaster_TimeConstraintMin", 4181, kValueTypeTimeExpr, 216, kPIMaster),
};

const FeatureDefRow kRationUseRows[] = {
    PurchaseRow(L"PurchaseUseBomInst_Ration", 2830, kValueTypeExpression, 202, kPUse),
};
// Resource evaluation is a project class that is only looked for.
const FeatureDefRow kRationEvalRows[] = {
    {L"ResEval_WeightResRation", 2831, kValueTypeFloat8, 89, nullptr, FeatureClassLookup::kFindOnly,
     kFeatureDef_None, nullptr, -1, -1, -1, -1, nullptr, 0},
};

constexpr int32_t kResourceEvalClass = 89;

}  // namespace

void RegisterPropertyDefs_PurchaseBom(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kPurchaseBomRows, project);
  // The instruction masters are needed even though no property is added.
  auto& pool = CZTStringPool::Instance();
  project->RegisterClassDef(204, pool.Intern(L"PurchaseUseInstructionMaster"), true);
  project->RegisterClassDef(205, pool.Intern(L"PurchaseInputInstructionMaster"), true);
}

void RegisterPropertyDefs_PurchaseIntegratedMaster(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kPurchaseIntegratedMasterRows, project);
}

void RegisterPropertyDefs_Ration(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kRationUseRows, project);
  // A class the root alone knows does not count.
  if (project->FindUserClassDef(kResourceEvalClass)) RegisterFeatureRows(kRationEvalRows, project);
}
