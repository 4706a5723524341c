// Schedule summaries: the generation settings on the scheduling parameter,
// the columns of the purchase and manufacturing summary rows, their two
// computed sum texts, and the reverse links from items, customers and
// resources to the summaries that name them.
#include <span>
#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kSummaryParameterClass = 77;
constexpr int32_t kManufacturingSummaryClass = 165;
constexpr int32_t kPurchaseSummaryClass = 164;
constexpr int32_t kSummaryNoClass = 0xFFFF;
constexpr uint16_t kManufacturingFormatedSumQty = 2439;
constexpr uint16_t kPurchaseFormatedSumQty = 2440;

constexpr const wchar_t* kSummaryPeriods = L"1,M1;2,M2;3,M3;4,M4;5,M5;6,M6;7,M7;8,M8;9,M9;10,M10;11,M11;12,M12;13,E";
constexpr const wchar_t* kSummaryQtyCalc = L"0,S;1,E;2,P";

FeatureDefRow SummaryRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                         const wchar_t* classCode, FeatureClassLookup lookup = FeatureClassLookup::kProjectFindOrCreate,
                         const wchar_t* enumText = nullptr) {
  return {code, id, type, classNumber, classCode, lookup, kFeatureDef_None, enumText, -1, -1, -1, -1, nullptr,
          kSummaryNoClass};
}

// Numbered columns need codes that outlive the table; they are made once.
struct SummaryTables {
  std::vector<std::wstring> codes;
  std::vector<FeatureDefRow> parameter, manufacturing, purchase, reverse;
};

void AddNumbered(SummaryTables& t, std::vector<FeatureDefRow>& rows, const wchar_t* prefix, uint16_t firstID,
                 uint8_t type, int32_t classNumber, const wchar_t* classCode) {
  for (int n = 1; n <= 31; ++n) {
    const wchar_t* code = t.codes.emplace_back(std::wstring(prefix) + (n < 10 ? L"0" : L"") + std::to_wstring(n)).c_str();
    rows.push_back(SummaryRow(code, static_cast<uint16_t>(firstID + n - 1), type, classNumber, classCode));
  }
}

const SummaryTables& GetSummaryTables() {
  static const SummaryTables tables = [] {
    SummaryTables t;
    t.codes.reserve(4 * 31);  // the rows keep pointers into these texts
    const wchar_t* p = L"DefaultSchedulingParameter";
    const int32_t pc = kSummaryParameterClass;
    const auto lk = FeatureClassLookup::kProjectFindOrCreate;
    t.parameter = {
        SummaryRow(L"Command_GenerateScheduleSummary_PurchaseStartTime", 2153, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_ManufacturingStartTime", 2154, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_PurchasePeriodEnum", 2155, kValueTypeEnum, pc, p, lk,
                   kSummaryPeriods),
        SummaryRow(L"Command_GenerateScheduleSummary_ManufacturingPeriodEnum", 2156, kValueTypeEnum, pc, p, lk,
                   kSummaryPeriods),
        SummaryRow(L"Command_GenerateScheduleSummary_PurchasePeriodExpr", 2157, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_ManufacturingPeriodExpr", 2158, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_PurchaseResFilterExpr", 2159, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_ManufacturingResFilterExpr", 2160, kValueTypeExpression, pc, p),
        SummaryRow(L"Command_GenerateScheduleSummary_PurchaseQtyCalcType", 2391, kValueTypeEnum, pc, p, lk,
                   kSummaryQtyCalc),
        SummaryRow(L"Command_GenerateScheduleSummary_ManufacturingQtyCalcType", 2392, kValueTypeEnum, pc, p, lk,
                   kSummaryQtyCalc),
    };

    const wchar_t* m = L"ManufacturingScheduleSummary";
    const int32_t mc = kManufacturingSummaryClass;
    AddNumbered(t, t.manufacturing, L"ManufacturingScheduleSummary_FormatedDay", 2202, kValueTypeSymbol, mc, m);
    t.manufacturing.push_back(SummaryRow(L"ManufacturingScheduleSummary_SumQty", 2234, kValueTypeFloat8, mc, m));
    t.manufacturing.push_back(SummaryRow(L"ManufacturingScheduleSummary_FormatedSumQty", kManufacturingFormatedSumQty,
                                         kValueTypeSymbol, mc, m));
    t.manufacturing.push_back(SummaryRow(L"ManufacturingScheduleSummary_FormatedMonth", 2235, kValueTypeSymbol, mc, m));
    AddNumbered(t, t.manufacturing, L"ScheduleSummary_Day", 2090, kValueTypeFloat8, mc, m);

    const wchar_t* s = L"PurchaseScheduleSummary";
    const int32_t sc = kPurchaseSummaryClass;
    t.purchase = {
        SummaryRow(L"ScheduleSummary_ResourceCode", 2162, kValueTypeWBSRef, sc, s),
        SummaryRow(L"ScheduleSummary_Resource", 2163, kValueTypeObject, sc, s),
        SummaryRow(L"ScheduleSummary_StartTime", 2086, kValueTypeTime, sc, s),
        SummaryRow(L"ScheduleSummary_ItemCode", 2165, kValueTypeWBSRef, sc, s),
        SummaryRow(L"ScheduleSummary_Item", 2166, kValueTypeObject, sc, s),
        SummaryRow(L"PurchaseScheduleSummary_CustomerCode", 2168, kValueTypeWBSRef, sc, s),
        SummaryRow(L"PurchaseScheduleSummary_Customer", 2169, kValueTypeObject, sc, s),
    };
    AddNumbered(t, t.purchase, L"PurchaseScheduleSummary_FormatedDay", 2171, kValueTypeSymbol, sc, s);
    t.purchase.push_back(SummaryRow(L"PurchaseScheduleSummary_SumQty", 2161, kValueTypeFloat8, sc, s));
    t.purchase.push_back(
        SummaryRow(L"PurchaseScheduleSummary_FormatedSumQty", kPurchaseFormatedSumQty, kValueTypeSymbol, sc, s));
    t.purchase.push_back(SummaryRow(L"PurchaseScheduleSummary_FormatedMonth", 2233, kValueTypeSymbol, sc, s));

    const auto find = FeatureClassLookup::kFindOnly;
    t.reverse = {
        SummaryRow(L"ScheduleSummary_Item_Rev", 2167, kValueTypeObject, 17, nullptr, find),
        SummaryRow(L"PurchaseScheduleSummary_Customer_Rev", 2170, kValueTypeObject, 29, nullptr, find),
        SummaryRow(L"ScheduleSummary_Resource_Rev", 2164, kValueTypeObject, 14, nullptr, find),
    };
    return t;
  }();
  return tables;
}

// Registers the rows and, on a sum text created by this run, its computed
// value; one that existed keeps whatever expression it has.
void RegisterSummaryRows(std::span<const FeatureDefRow> rows, CZTBProject* project, CZTRootObject* root) {
  for (const FeatureDefRow& row : rows) {
    const bool computed = row.propertyID == kManufacturingFormatedSumQty || row.propertyID == kPurchaseFormatedSumQty;
    const bool existed = computed && root->GetPropertyDef(row.propertyID, true, true) != nullptr;
    RegisterFeatureRows(std::span<const FeatureDefRow>(&row, 1), project);
    if (!computed || existed) continue;
    CZTPropertyDef* def = root->GetPropertyDef(row.propertyID, true, true);
    if (!def) continue;
    const wchar_t* text = row.classNumber == kManufacturingSummaryClass
                              ? L"IF(FValid(ME.ManufacturingScheduleSummary_SumQty),"
                                L"Roundup(ME.ManufacturingScheduleSummary_SumQty,1),'')"
                              : L"IF(FValid(ME.PurchaseScheduleSummary_SumQty),"
                                L"Roundup(ME.PurchaseScheduleSummary_SumQty,1),'')";
    CZTValue value(kValueTypeExpression, new CZTExpression(text, row.classNumber, kSummaryNoClass, kSummaryNoClass));
    def->PutPropertyValueMove(kPropertyDef_VirtualPropertyExpression, value, 0);
  }
}

}  // namespace

void RegisterPropertyDefs_ScheduleSummary(CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!project || !root) return;
  const SummaryTables& t = GetSummaryTables();
  RegisterSummaryRows(t.parameter, project, root);
  RegisterSummaryRows(t.manufacturing, project, root);
  RegisterSummaryRows(t.purchase, project, root);
  // The reverse links go only on classes the project itself holds.
  for (const FeatureDefRow& row : t.reverse)
    if (project->FindUserClassDef(row.classNumber))
      RegisterFeatureRows(std::span<const FeatureDefRow>(&row, 1), project);
}
