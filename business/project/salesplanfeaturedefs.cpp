// Demand planning: aggregate and daily sales plans with their links to
// items, customers, resources, orders and each other, the kanban properties
// of items, the project's production calendar resource, and the planned
// inventory of orders, items and the project.
#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kSalesPlanBackColorMethod = 2465;  // PropertyDef_BackColorMethod
constexpr int32_t kSalesPlanColorInternal = 1;
constexpr int32_t kSalesPlanNoClass = 0xFFFF;
constexpr uint32_t kFormatedMonthTextID = 26027;
constexpr const wchar_t* kFormatedMonthBuiltIn =
    L"IF(FValid(ME.SalesPlan_StartTime),GetMonthPart(ME.SalesPlan_StartTime)+'月','')";
constexpr const wchar_t* kKanbanDifference = L"ME.Item_KanbanCount-ME.Item_CurrentKanbanCount";

constexpr int32_t kAggregateSalesPlanClass = 153;
constexpr int32_t kDailySalesPlanClass = 154;
constexpr int32_t kSalesPlanItemClass = 17;

// Ids the link settings name.
constexpr int32_t kDailyToAggregate = 2127;
constexpr int32_t kDailyToAggregateCode = 2126;
constexpr int32_t kDailyToAggregateRev = 2528;
constexpr int32_t kOrderToAggregate = 2839;
constexpr int32_t kOrderToAggregateCode = 2838;
constexpr int32_t kOrderToAggregateRev = 2840;

// Row settings beyond what the row driver applies.
enum SalesPlanExtra : uint8_t {
  kSalesPlanExtra_None = 0,
  kSalesPlanExtra_ColorInternal = 0x1,
  kSalesPlanExtra_FormatedMonth = 0x2,
  kSalesPlanExtra_KanbanDifference = 0x4,
};

struct SalesPlanRow {
  FeatureDefRow row;
  uint8_t extra;
};

constexpr FeatureClassLookup kSpMake = FeatureClassLookup::kProjectFindOrCreate;
constexpr FeatureClassLookup kSpFind = FeatureClassLookup::kFindOnly;

constexpr SalesPlanRow SpRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                             const wchar_t* classCode, FeatureClassLookup lookup, uint8_t extra = kSalesPlanExtra_None,
                             const wchar_t* enumText = nullptr, uint16_t flags = kFeatureDef_None,
                             int32_t inverseID = -1, int32_t codeID = -1, int32_t objectID = -1) {
  return SalesPlanRow{FeatureDefRow{code, id, type, classNumber, classCode, lookup, flags, enumText, inverseID,
                                    codeID, objectID, -1, nullptr, kSalesPlanNoClass},
                      extra};
}

constexpr SalesPlanRow Agg(const wchar_t* code, uint16_t id, uint8_t type, uint8_t extra = kSalesPlanExtra_None,
                           const wchar_t* enumText = nullptr, uint16_t flags = kFeatureDef_None,
                           int32_t inverseID = -1) {
  return SpRow(code, id, type, kAggregateSalesPlanClass, L"AggregateSalesPlan", kSpMake, extra, enumText, flags,
               inverseID);
}
constexpr SalesPlanRow Daily(const wchar_t* code, uint16_t id, uint8_t type, uint8_t extra = kSalesPlanExtra_None,
                             const wchar_t* enumText = nullptr, uint16_t flags = kFeatureDef_None,
                             int32_t inverseID = -1, int32_t codeID = -1, int32_t objectID = -1) {
  return SpRow(code, id, type, kDailySalesPlanClass, L"DailySalesPlan", kSpMake, extra, enumText, flags, inverseID,
               codeID, objectID);
}
constexpr SalesPlanRow Day(const wchar_t* code, uint16_t id) {
  return Daily(code, id, kValueTypeFloat8, kSalesPlanExtra_ColorInternal);
}
constexpr SalesPlanRow Looked(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                              uint8_t extra = kSalesPlanExtra_None, const wchar_t* enumText = nullptr,
                              uint16_t flags = kFeatureDef_None, int32_t inverseID = -1, int32_t codeID = -1,
                              int32_t objectID = -1) {
  return SpRow(code, id, type, classNumber, nullptr, kSpFind, extra, enumText, flags, inverseID, codeID, objectID);
}

constexpr uint8_t kColor = kSalesPlanExtra_ColorInternal;
constexpr uint8_t kObj = kValueTypeObject;
constexpr uint8_t kRef = kValueTypeWBSRef;
constexpr uint8_t kEnum = kValueTypeEnum;

constexpr SalesPlanRow kSalesPlanRows[] = {
    Agg(L"SalesPlan_ItemCode", 2071, kRef),
    Agg(L"SalesPlan_Item", 2072, kObj, kColor),
    Agg(L"SalesPlan_CustomerCode", 2074, kRef),
    Agg(L"SalesPlan_Customer", 2075, kObj, kColor),
    Agg(L"SalesPlan_AssignmentResCode", 2077, kRef),
    Agg(L"SalesPlan_AssignmentRes", 2078, kObj, kColor),
    Agg(L"SalesPlan_CalendarResCode", 2080, kRef),
    Agg(L"SalesPlan_CalendarRes", 2081, kObj, kColor),
    Agg(L"SalesPlan_RecalcDailyQty", 2083, kEnum, kColor, L"0,O;1,E;2,N"),
    Agg(L"SalesPlan_Disabled", 2084, kEnum, kColor, nullptr, kFeatureDef_BooleanEnum),
    Agg(L"SalesPlan_Qty", 2085, kValueTypeFloat8, kColor),
    Agg(L"SalesPlan_StartTime", 2087, kValueTypeTime, kColor),
    Agg(L"SalesPlan_PeriodEnum", 2131, kEnum, kSalesPlanExtra_None,
        L"1,M1;2,M2;3,M3;4,M4;5,M5;6,M6;7,M7;8,M8;9,M9;10,M10;11,M11;12,M12;13,E;"
        L"100,W01;101,W02;102,W03;103,W04;104,W05;105,W06;106,W07;107,W08;108,W09;109,W10"),
    Agg(L"SalesPlan_PeriodExpr", 2088, kValueTypeExpression),
    Agg(L"DailySalesPlan_AggregateSalesPlan_Rev", 2528, kObj, kSalesPlanExtra_None, nullptr,
        kFeatureDef_StoreObjectByID, kDailyToAggregate),
    Agg(L"AggregateSalesPlan_RelationToForecastOrder", 2837, kEnum, kSalesPlanExtra_None, L"0,N;1,R"),
    Agg(L"Order_AggregateSalesPlan_Rev", 2840, kObj, kSalesPlanExtra_None, nullptr, kFeatureDef_StoreObjectByID,
        kOrderToAggregate),

    Daily(L"SalesPlan_Type", 2089, kEnum, kColor, L"10,F;20,S;30,U;40,I;50,R;60,P;70,Z"),
    Daily(L"SalesPlan_TimeStamp", 2525, kValueTypeTime, kColor),
    Day(L"DailySalesPlan_Day01", 2393), Day(L"DailySalesPlan_Day02", 2394), Day(L"DailySalesPlan_Day03", 2395),
    Day(L"DailySalesPlan_Day04", 2396), Day(L"DailySalesPlan_Day05", 2397), Day(L"DailySalesPlan_Day06", 2398),
    Day(L"DailySalesPlan_Day07", 2399), Day(L"DailySalesPlan_Day08", 2400), Day(L"DailySalesPlan_Day09", 2401),
    Day(L"DailySalesPlan_Day10", 2402), Day(L"DailySalesPlan_Day11", 2403), Day(L"DailySalesPlan_Day12", 2404),
    Day(L"DailySalesPlan_Day13", 2405), Day(L"DailySalesPlan_Day14", 2406), Day(L"DailySalesPlan_Day15", 2407),
    Day(L"DailySalesPlan_Day16", 2408), Day(L"DailySalesPlan_Day17", 2409), Day(L"DailySalesPlan_Day18", 2410),
    Day(L"DailySalesPlan_Day19", 2411), Day(L"DailySalesPlan_Day20", 2412), Day(L"DailySalesPlan_Day21", 2413),
    Day(L"DailySalesPlan_Day22", 2414), Day(L"DailySalesPlan_Day23", 2415), Day(L"DailySalesPlan_Day24", 2416),
    Day(L"DailySalesPlan_Day25", 2417), Day(L"DailySalesPlan_Day26", 2418), Day(L"DailySalesPlan_Day27", 2419),
    Day(L"DailySalesPlan_Day28", 2420), Day(L"DailySalesPlan_Day29", 2421), Day(L"DailySalesPlan_Day30", 2422),
    Day(L"DailySalesPlan_Day31", 2423),
    Daily(L"DailySalesPlan_SalesOrderCode", 2121, kRef),
    Daily(L"DailySalesPlan_SalesOrder", 2122, kObj),
    Daily(L"DailySalesPlan_AggregateSalesPlanCode", 2126, kRef, kSalesPlanExtra_None, nullptr, kFeatureDef_None, -1,
          -1, kDailyToAggregate),
    Daily(L"DailySalesPlan_AggregateSalesPlan", 2127, kObj, kSalesPlanExtra_None, nullptr,
          kFeatureDef_StoreObjectByID, kDailyToAggregateRev, kDailyToAggregateCode),
    Daily(L"DailySalesPlan_SumQty", 2128, kValueTypeFloat8, kColor),
    Daily(L"DailySalesPlan_FormatedMonth", 2424, kValueTypeSymbol, kColor | kSalesPlanExtra_FormatedMonth),
    Daily(L"DailySalesPlan_RelationToAggregateSalesPlan", 2527, kEnum, kColor, L"0,N;1,R"),

    Looked(L"SalesPlan_Item_Rev", 2073, kObj, kSalesPlanItemClass, kColor),
    Looked(L"Item_KanbanCount", 2138, kValueTypeFloat8, kSalesPlanItemClass),
    Looked(L"Item_CurrentKanbanCount", 2139, kValueTypeFloat8, kSalesPlanItemClass),
    Looked(L"Item_KanbanCountDifference", 2140, kValueTypeFloat8, kSalesPlanItemClass,
           kSalesPlanExtra_KanbanDifference),
    Looked(L"Item_KanbanFlag", 2141, kEnum, kSalesPlanItemClass, kSalesPlanExtra_None, nullptr,
           kFeatureDef_BooleanEnum),
    Looked(L"Item_KanbanLeadTime", 2142, kValueTypeTimeSpan, kSalesPlanItemClass),
    Looked(L"Item_ContainerCapacity", 2143, kValueTypeFloat8, kSalesPlanItemClass),
    Looked(L"Item_AverageQtyDemanded", 2144, kValueTypeFloat8, kSalesPlanItemClass),
    Looked(L"SalesPlan_Customer_Rev", 2076, kObj, 29),
    Looked(L"SalesPlan_AssignmentRes_Rev", 2079, kObj, 14),
    Looked(L"SalesPlan_CalendarRes_Rev", 2082, kObj, 14),
    Looked(L"Project_ProductionCalendarRes_Rev", 2443, kObj, 14),
    Looked(L"DailySalesPlan_SalesOrder_Rev", 2123, kObj, 16),
    Looked(L"Order_AggregateSalesPlanCode", 2838, kRef, 16, kSalesPlanExtra_None, nullptr, kFeatureDef_None, -1, -1,
           kOrderToAggregate),
    Looked(L"Order_AggregateSalesPlan", 2839, kObj, 16, kSalesPlanExtra_None, nullptr, kFeatureDef_StoreObjectByID,
           kOrderToAggregateRev, kOrderToAggregateCode),
    Looked(L"Project_ProductionCalendarResCode", 2442, kRef, 6),
    Looked(L"Project_ProductionCalendarRes", 2441, kObj, 6),
};
static_assert(std::size(kSalesPlanRows) == 74);

constexpr FeatureDefRow PlanRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                const wchar_t* classCode, FeatureClassLookup lookup) {
  return FeatureDefRow{code, id, type, classNumber, classCode, lookup, kFeatureDef_None, nullptr, -1, -1, -1, -1,
                       nullptr, kSalesPlanNoClass};
}

// Order comes from the project, Item from the root (which prefers the
// project's class of that number). Project is looked up the same way: a
// second class definition of number 6 in the project would hide the one
// that holds the project's built-in properties.
constexpr FeatureClassLookup kSpProject = FeatureClassLookup::kRootFindOrCreate;
constexpr FeatureDefRow kPlannedInventoryRows[] = {
    PlanRow(L"Order_RatioOfDemandToCalcPlannedInventory", 2930, kValueTypeFloat8, 16, L"Order", kSpMake),
    PlanRow(L"Order_PlannedInventoryGroupingConditionExpr", 2979, kValueTypeExpression, 16, L"Order", kSpMake),
    PlanRow(L"Order_AutoGeneratedPlannedInventoryOrderCode", 2982, kRef, 16, L"Order", kSpMake),
    PlanRow(L"Order_AutoGeneratedPlannedInventoryOrder", 2983, kObj, 16, L"Order", kSpMake),
    PlanRow(L"Order_AutoGeneratedPlannedInventoryOrder_Rev", 2984, kObj, 16, L"Order", kSpMake),
    PlanRow(L"Order_InventoryReplenishPeriodExpr", 3505, kValueTypeExpression, 16, L"Order", kSpMake),
    PlanRow(L"Item_PlannedInventoryQtyUnit", 3641, kValueTypeFloat8, 17, L"Item",
            FeatureClassLookup::kRootFindOrCreate),
    PlanRow(L"Project_PlannedInventoryPropertyAssignExpr", 2980, kValueTypeExpression, 6, L"Project", kSpProject),
    PlanRow(L"Project_AutoGeneratedPlannedInventoryOrderCodeExpr", 2981, kValueTypeExpression, 6, L"Project",
            kSpProject),
};

void PutSalesPlanExpression(CZTPropertyDef* def, uint32_t propertyID, const wchar_t* text, int32_t meClass) {
  // Compiled on a temporary whose value moves into the definition.
  CZTValue value(kValueTypeExpression, new CZTExpression(text, meClass, kSalesPlanNoClass, kSalesPlanNoClass));
  def->PutPropertyValueMove(propertyID, value, 0);
}

void ApplySalesPlanExtras(CZTPropertyDef* def, uint8_t extra) {
  if (extra & kSalesPlanExtra_ColorInternal) {
    CZTValue method{CZTEnum(kSalesPlanColorInternal)};
    def->PutPropertyValueMove(kSalesPlanBackColorMethod, method, 0);
  }
  if (extra & kSalesPlanExtra_FormatedMonth) {
    // A language resource may give its own text under the same number.
    // Without a text in the table the built-in one stands in, never the
    // "[26027]" placeholder, which would not compile.
    std::optional<std::wstring> found = zt::FindLangString(kFormatedMonthTextID, zt::GetCurrentLanguage());
    std::wstring text = found && !found->empty() ? *found : std::wstring(kFormatedMonthBuiltIn);
    PutSalesPlanExpression(def, kPropertyDef_VirtualPropertyExpression, text.c_str(), kDailySalesPlanClass);
  }
  if (extra & kSalesPlanExtra_KanbanDifference)
    PutSalesPlanExpression(def, kPropertyDef_VirtualPropertyExpression, kKanbanDifference, kSalesPlanItemClass);
}

}  // namespace

void RegisterPropertyDefs_SalesPlan(CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!project || !root) return;
  for (const SalesPlanRow& entry : kSalesPlanRows) {
    // The driver tells nothing about what it created: a definition absent
    // before and present after is new and gets the settings of its row.
    const bool existed = root->GetPropertyDef(entry.row.propertyID, true, true) != nullptr;
    RegisterFeatureRows(std::span<const FeatureDefRow>(&entry.row, 1), project);
    if (existed || entry.extra == kSalesPlanExtra_None) continue;
    if (CZTPropertyDef* created = root->GetPropertyDef(entry.row.propertyID, true, true))
      ApplySalesPlanExtras(created, entry.extra);
  }
}

void RegisterPropertyDefs_PlannedInventory(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kPlannedInventoryRows, project);
}
