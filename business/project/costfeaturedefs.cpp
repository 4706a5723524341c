// Prices, cost types, period results and KPI results of resources, items,
// works and orders, the KPI evaluator's expressions, and the penalty and
// delivery costs. Money, ratio and quantity results carry a display modifier
// so that tables show them as currency, percentage or rounded values.
#include <iterator>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr const wchar_t* kCurrency = L"CurrencyFormat(INPUT)";
constexpr const wchar_t* kPercent = L"Format(INPUT,'0.0%')";
constexpr const wchar_t* kRoundUp = L"Roundup(INPUT,1)";
constexpr const wchar_t* kPlain = L"INPUT";
// Display modifiers are compiled without a ME class.
constexpr int32_t kCostModifierNoClass = 0xFFFF;

constexpr FeatureDefRow CostRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                const wchar_t* classCode, FeatureClassLookup lookup,
                                const wchar_t* modifier = nullptr, const wchar_t* enumText = nullptr,
                                uint16_t flags = kFeatureDef_None) {
  return FeatureDefRow{code, id, type, classNumber, classCode, lookup, flags, enumText, -1, -1, -1, -1,
                       modifier, kCostModifierNoClass};
}

constexpr FeatureClassLookup kFind = FeatureClassLookup::kFindOnly;
constexpr FeatureClassLookup kMake = FeatureClassLookup::kProjectFindOrCreate;
constexpr uint8_t kF8 = kValueTypeFloat8;
constexpr uint8_t kExpr = kValueTypeExpression;

constexpr FeatureDefRow Res(const wchar_t* code, uint16_t id, const wchar_t* modifier = nullptr) {
  return CostRow(code, id, kF8, 14, L"Resource", kFind, modifier);
}
constexpr FeatureDefRow ItemRow(const wchar_t* code, uint16_t id, const wchar_t* modifier = nullptr) {
  return CostRow(code, id, kF8, 17, L"Item", kMake, modifier);
}
constexpr FeatureDefRow Kpi(const wchar_t* code, uint16_t id, uint8_t type = kF8, const wchar_t* modifier = nullptr) {
  return CostRow(code, id, type, 168, L"KPIEvalResult", kFind, modifier);
}
constexpr FeatureDefRow Eval(const wchar_t* code, uint16_t id) {
  return CostRow(code, id, kExpr, 167, L"ZTPCommand_KPIEvaluator", kMake);
}
constexpr FeatureDefRow OrderRow(const wchar_t* code, uint16_t id, uint8_t type, const wchar_t* modifier = nullptr,
                                 uint16_t flags = kFeatureDef_None) {
  return CostRow(code, id, type, 16, L"Order", kFind, modifier, nullptr, flags);
}
constexpr FeatureDefRow WorkRow(const wchar_t* code, uint16_t id, const wchar_t* modifier) {
  return CostRow(code, id, kF8, 15, L"Work", kFind, modifier);
}

// Class by class: Resource, Item, the KPI evaluator, KPIEvalResult, Order,
// Work. A code met again under a later class is found and left as it is, so
// it stays under the first class that exists.
constexpr FeatureDefRow kCostsAndPricesRows[] = {
    CostRow(L"Res_PriceType", 2376, kValueTypeEnum, 14, L"Resource", kFind, nullptr,
            L"0,None;1,Outsource;3,Hourly"),
    Res(L"Res_OutSourcingPrice", 2150),
    Res(L"Res_HourlyPrice", 2251),
    Res(L"KPIEvalResult_OutsourcingCosts", 2285, kCurrency),
    Res(L"KPIEvalResult_HourlyCosts", 2287, kCurrency),
    Res(L"Res_PeriodSetupTime", 2255, kPlain),
    Res(L"Res_PeriodProductionTime", 2256, kPlain),
    Res(L"Res_PeriodTeardownTime", 2257, kPlain),
    Res(L"Res_PeriodActiveTime", 2258, kPlain),
    Res(L"Res_PeriodLoad", 2259, kPercent),
    Res(L"Res_PeriodLoadWithoutSetups", 2260, kPercent),

    ItemRow(L"Item_OutsourcingPrice", 2239),
    ItemRow(L"KPIEvalResult_TotalInventoryQty", 2301, kPlain),
    ItemRow(L"KPIEvalResult_TotalInventory", 2297, kCurrency),
    ItemRow(L"Item_PeriodConsumptionQty", 2242, kPlain),
    ItemRow(L"Item_PeriodConsumptionMonetaryValue", 2243, kCurrency),
    ItemRow(L"Item_PeriodProductionQty", 2244, kPlain),
    ItemRow(L"Item_PeriodProductionMonetaryValue", 2245, kCurrency),
    ItemRow(L"Item_PeriodDemandPerDay", 2246, kRoundUp),
    ItemRow(L"Item_PeriodInventoryTurnoverDays", 2247, kRoundUp),
    ItemRow(L"KPIEvalResult_Sales", 2283, kCurrency),
    ItemRow(L"KPIEvalResult_Purchases", 2284, kCurrency),

    Eval(L"Command_KPIEvaluator_PeriodKPIStartTime", 2261),
    Eval(L"Command_KPIEvaluator_PeriodKPITimespan", 2262),
    Eval(L"Command_KPIEvaluator_SalesExpr", 2264),
    Eval(L"Command_KPIEvaluator_PurchasesExpr", 2265),
    Eval(L"Command_KPIEvaluator_OutsourcingCostsExpr", 2266),
    Eval(L"Command_KPIEvaluator_HourlyCostsExpr", 2268),
    Eval(L"Command_KPIEvaluator_TotalCostsExpr", 2269),
    Eval(L"Command_KPIEvaluator_ProfitExpr", 2270),
    Eval(L"Command_KPIEvaluator_ProfitRatioExpr", 2271),
    Eval(L"Command_KPIEvaluator_ReturnOnAssetsExpr", 2272),
    Eval(L"Command_KPIEvaluator_SalesOrderLETAchievementExpr", 2273),
    Eval(L"Command_KPIEvaluator_PurchaseOrderLETAchievementExpr", 2274),
    Eval(L"Command_KPIEvaluator_FinalItemInventoryExpr", 2275),
    Eval(L"Command_KPIEvaluator_PartsInventoryExpr", 2276),
    Eval(L"Command_KPIEvaluator_PurchasedInventoryExpr", 2277),
    Eval(L"Command_KPIEvaluator_TotalInventoryExpr", 2278),
    Eval(L"Command_KPIEvaluator_FinalItemInventoryQtyExpr", 2279),
    Eval(L"Command_KPIEvaluator_PartsInventoryQtyExpr", 2280),
    Eval(L"Command_KPIEvaluator_PurchasedInventoryQtyExpr", 2281),
    Eval(L"Command_KPIEvaluator_TotalInventoryQtyExpr", 2282),
    Eval(L"Command_KPIEvaluator_OperationMaterialCostExpr", 2306),
    Eval(L"Command_KPIEvaluator_OperationOutsourcingCostExpr", 2307),
    Eval(L"Command_KPIEvaluator_OperationHourlyCostExpr", 2309),
    Eval(L"Command_KPIEvaluator_OperationTotalCostExpr", 2310),
    Eval(L"Command_KPIEvaluator_OperationCumulativeMaterialCostExpr", 2311),
    Eval(L"Command_KPIEvaluator_OperationCumulativeOutsourcingCostExpr", 2312),
    Eval(L"Command_KPIEvaluator_OperationCumulativeHourlyCostExpr", 2314),
    Eval(L"Command_KPIEvaluator_OperationCumulativeTotalCostExpr", 2315),
    Eval(L"Command_KPIEvaluator_OrderCumulativeMaterialCostExpr", 2316),
    Eval(L"Command_KPIEvaluator_OrderCumulativeOutsourcingCostExpr", 2317),
    Eval(L"Command_KPIEvaluator_OrderCumulativeHourlyCostExpr", 2319),
    Eval(L"Command_KPIEvaluator_OrderCumulativeTotalCostExpr", 2320),
    Eval(L"Command_KPIEvaluator_OrderSalesExpr", 2321),
    Eval(L"Command_KPIEvaluator_OrderProfitExpr", 2322),
    Eval(L"Command_KPIEvaluator_OrderProfitRatioExpr", 2323),

    Kpi(L"SchedEvalResult_Comments", 1714, kValueTypeSymbol),
    Kpi(L"SchedEvalResult_EvaluatedTime", 1715, kValueTypeTime),
    Kpi(L"SchedEvalResult_FileName", 1716, kValueTypeSymbol),
    // The results shared with resources and items, in id order.
    Kpi(L"KPIEvalResult_Sales", 2283, kF8, kCurrency),
    Kpi(L"KPIEvalResult_Purchases", 2284, kF8, kCurrency),
    Kpi(L"KPIEvalResult_OutsourcingCosts", 2285, kF8, kCurrency),
    Kpi(L"KPIEvalResult_HourlyCosts", 2287, kF8, kCurrency),
    Kpi(L"KPIEvalResult_TotalCosts", 2288, kF8, kCurrency),
    Kpi(L"KPIEvalResult_Profit", 2289, kF8, kCurrency),
    Kpi(L"KPIEvalResult_ProfitRatio", 2290, kF8, kPercent),
    Kpi(L"KPIEvalResult_ReturnOnAssets", 2291, kF8, kPercent),
    Kpi(L"KPIEvalResult_SalesOrderLETAchievement", 2292, kF8, kPercent),
    Kpi(L"KPIEvalResult_PurchaseOrderLETAchievement", 2293, kF8, kPercent),
    Kpi(L"KPIEvalResult_FinalItemInventory", 2294, kF8, kCurrency),
    Kpi(L"KPIEvalResult_PartsInventory", 2295, kF8, kCurrency),
    Kpi(L"KPIEvalResult_PurchasedInventory", 2296, kF8, kCurrency),
    Kpi(L"KPIEvalResult_TotalInventory", 2297, kF8, kCurrency),
    Kpi(L"KPIEvalResult_FinalItemInventoryQty", 2298, kF8, kPlain),
    Kpi(L"KPIEvalResult_PartsInventoryQty", 2299, kF8, kPlain),
    Kpi(L"KPIEvalResult_PurchasedInventoryQty", 2300, kF8, kPlain),
    Kpi(L"KPIEvalResult_TotalInventoryQty", 2301, kF8, kPlain),

    OrderRow(L"Work_CumulativeMaterialCost", 2329, kF8, kCurrency),
    OrderRow(L"Work_CumulativeOutsourcingCost", 2446, kF8, kCurrency),
    OrderRow(L"Work_CumulativeHourlyCost", 2331, kF8, kCurrency),
    OrderRow(L"Work_CumulativeTotalCost", 2332, kF8, kCurrency),
    OrderRow(L"KPIEvalResult_Profit", 2289, kF8, kCurrency),
    OrderRow(L"KPIEvalResult_ProfitRatio", 2290, kF8, kPercent),
    OrderRow(L"Order_FinalOperations", 2341, kValueTypeObject, nullptr,
             kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects | kFeatureDef_MultiValued),
    OrderRow(L"Order_FirstOperations", 2737, kValueTypeObject),
    OrderRow(L"Order_Operations", 3599, kValueTypeObject),

    WorkRow(L"KPIEvalResult_OutsourcingCosts", 2285, kCurrency),
    WorkRow(L"KPIEvalResult_HourlyCosts", 2287, kCurrency),
    WorkRow(L"KPIEvalResult_Purchases", 2284, kCurrency),
    WorkRow(L"KPIEvalResult_TotalCosts", 2288, kCurrency),
    WorkRow(L"Work_CumulativeMaterialCost", 2329, kCurrency),
    WorkRow(L"Work_CumulativeOutsourcingCost", 2446, kCurrency),
    WorkRow(L"Work_CumulativeHourlyCost", 2331, kCurrency),
    WorkRow(L"Work_CumulativeTotalCost", 2332, kCurrency),
};
static_assert(std::size(kCostsAndPricesRows) == 95);

constexpr FeatureDefRow kDeliveryCostsRows[] = {
    CostRow(L"Item_PenaltyRatio", 4155, kF8, 17, L"Item", kMake),
    CostRow(L"KPIEvalResult_Penalty", 4156, kF8, 168, L"KPIEvalResult", kMake, kCurrency),
    CostRow(L"KPIEvalResult_DeliveryCosts", 4157, kF8, 168, L"KPIEvalResult", kMake, kCurrency),
    CostRow(L"Work_CumulativeDeliveryCost", 4158, kF8, 15, L"Work", kMake, kCurrency),
    CostRow(L"Res_DeliveryUnitPrice", 4159, kF8, 14, L"Resource", kMake),
};

}  // namespace

void RegisterPropertyDefs_CostsAndPrices(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kCostsAndPricesRows, project);
}

void RegisterPropertyDefs_DeliveryCosts(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kDeliveryCostsRows, project);
}
