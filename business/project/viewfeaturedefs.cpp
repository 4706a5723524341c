// View features added to the GUI settings: chart scroll link, dispatching
// view, display modifiers of definitions, emphasis display, time adjustment
// records and the graphical bill-of-materials view.
#include "business/project/featurepropertydefs.h"

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using L = FeatureClassLookup;

constexpr int32_t kViewNoExpressionClass = 0xFFFF;

#define VIEW_ROW(code, id, type, cls, clsCode, lookup, flags, enumText) \
  FeatureDefRow{code, id, kValueType##type, cls, clsCode, lookup, flags, enumText, -1, -1, -1, -1, nullptr, 0}

constexpr const wchar_t* kViewBoolEnum = L"0,0;1,1";

const FeatureDefRow kChartScrollLinkRows[] = {
    VIEW_ROW(L"ZTGTimeChartProps_ChartScrollLinkID", 2612, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr),
};

const FeatureDefRow kDispatchingViewRows[] = {
    VIEW_ROW(L"ZTGPropertyOrganizer_DispatchingViewProps", 2783, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr),
#define DVP(code, id, type, flags, enumText) \
  VIEW_ROW(L"ZTGDispatchingViewProps_" code, id, type, 184, L"DispatchingViewProps", L::kRootFindOrCreate, flags, enumText)
    DVP(L"ResourceSortExpression", 2784, SortExpression, 0, nullptr),
    DVP(L"ResourceFilterExpression", 2785, Expression, 0, nullptr),
    DVP(L"UseInstructionFilterExpression", 2786, Expression, 0, nullptr),
    DVP(L"UnitTerm", 2787, Enum, 0,
        L"0,None;1,DemarcationTime;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;"
        L"106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month"),
    DVP(L"UseInstructionCellColorMethod", 2788, Enum, 0,
        L"1,Order;2,Item;3,Resource;4,Spec1;5,Spec2;6,Spec3;7,Spec4;8,Process;9,Customer;11,Expression;12,FinalItem"),
    DVP(L"UseInstructionCellColorExpr", 2789, Expression, 0, nullptr),
    DVP(L"UseInstructionTextColorExpr", 2790, Expression, 0, nullptr),
    DVP(L"UseInstructionCellTooltipExpr", 2791, Expression, 0, nullptr),
    DVP(L"UseInstructionCellStatusBarExpr", 2792, Expression, 0, nullptr),
    DVP(L"ShowAllTimePeriods", 2794, Enum, 0, kViewBoolEnum),
    DVP(L"DisplayStartTimeExpr", 2795, Expression, 0, nullptr),
    DVP(L"DisplayEndTimeExpr", 2796, Expression, 0, nullptr),
    DVP(L"LinkedChartPropsObjectID", 2793, Int4, 0, nullptr),
    DVP(L"VisibleTimesOfDay", 2797, ShiftExpr, 0, nullptr),
    DVP(L"LastEmphasisDisplaySeedObjectID", 2799, Int4, 0, nullptr),
    DVP(L"LastEmphasisDisplayFilterExpression", 2800, Expression, 0, nullptr),
    DVP(L"LastEmphasisPeggedOrderFilterExpression", 2801, Expression, 0, nullptr),
    DVP(L"NonEmphasisUseInstructionCellColorMethod", 2802, Int4, 0, nullptr),
    DVP(L"ResourceDisplayExpression", 2803, Expression, 0, nullptr),
    DVP(L"ResourcePartFont", 3529, Font, 0, nullptr),
    DVP(L"TopPartFont", 3530, Font, 0, nullptr),
    DVP(L"LeftPartFont", 3531, Font, 0, nullptr),
    DVP(L"BodyFont", 3532, Font, 0, nullptr),
    DVP(L"SecondRowHeight", 3554, Int4, 0, nullptr),
    DVP(L"DefaultRowHeight", 4228, Int4, 0, nullptr),
    DVP(L"WrapText", 4229, Enum, 0, kViewBoolEnum),
    DVP(L"UseInstructionMoveAssignRestriction", 2804, Enum, 0, L"0,Normal;1,IgnoreSpecAndNextRes"),
    DVP(L"ResourcesToHide", 2812, Int4, kFeatureDef_MultiValued, nullptr),
    DVP(L"GroupedOperationMoveMethod", 3807, Enum, 0, kViewBoolEnum),
    DVP(L"UseInstructionMoveAssignDirection", 4233, Enum, 0, L"0,Dynamic;1,Forward;2,Backward"),
#undef DVP
    // The row objects live in the project only: without one these two are skipped.
    FeatureDefRow{L"ZTGDispatchingViewRowObject_UnitTermStartTime", 2805, kValueTypeTime, 187,
                  L"DispatchingViewRowObject", L::kProjectFindOrCreate, 0, nullptr, -1, -1, -1, -1,
                  L"If((ME.ZTGDispatchingViewRowObject_UnitTermStartTime-StartOfNextDay(PROJECT.Project_BasisTime,0))"
                  L"%(24h)==0s,Format(INPUT,'MM/dd'),Format(INPUT,'MM/dd HH:mm'))",
                  187},
    VIEW_ROW(L"ZTGDispatchingViewRowObject_UnitTermEndTime", 2808, Time, 187, L"DispatchingViewRowObject", L::kProjectFindOrCreate, 0, nullptr),
};

const FeatureDefRow kDisplayModifierRows[] = {
    VIEW_ROW(L"PropertyDef_DisplayModifierExpression", 2462, Expression, 3, L"PropertyDef", L::kRootFindOrCreate, 0, nullptr),
    VIEW_ROW(L"PropertyDef_DisplayModifierInverseTransformExpression", 2463, Expression, 3, L"PropertyDef", L::kRootFindOrCreate, 0, nullptr),
};

const FeatureDefRow kEmphasisDisplayRows[] = {
    VIEW_ROW(L"UseInst_EmphasizedDisplayChart", 2517, Int4, 24, L"UseInstruction", L::kProjectFindOrCreate, kFeatureDef_MultiValued, nullptr),
    VIEW_ROW(L"ZTGTimeChartProps_LastEmphasisDisplaySeedObjectID", 2509, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr),
    VIEW_ROW(L"ZTGTimeChartProps_LastEmphasisDisplayFilterExpression", 2510, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr),
    VIEW_ROW(L"ZTGTimeChartProps_LastEmphasisPeggedOrderFilterExpression", 2511, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr),
};

const FeatureDefRow kNonEmphasisRows[] = {
    VIEW_ROW(L"ZTGTimeChartProps_NonEmphasisBarColorMethod", 2611, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr),
};

const FeatureDefRow kTimeAdjustmentRows[] = {
#define TAR(code, id, type) \
  VIEW_ROW(L"ZTGTimeAdjustment_" code, id, type, 180, L"TimeAdjustment", L::kProjectFindOrCreate, 0, nullptr)
    TAR(L"UseInst", 2724, Object),
    TAR(L"PreviousTimeSpan", 2725, TimeSpan),
    TAR(L"NewTimeSpan", 2726, TimeSpan),
    TAR(L"PreviousStartTime", 2727, Time),
    TAR(L"NewStartTime", 2728, Time),
    TAR(L"PreviousQty", 2729, Float8),
    TAR(L"NewQty", 2730, Float8),
    TAR(L"ChangeQty", 2731, Bool),
    TAR(L"FixOperation", 2732, Bool),
#undef TAR
};

constexpr uint16_t kZoomRatioID = 2696;

const FeatureDefRow kGraphicalBOMViewRows[] = {
    VIEW_ROW(L"ZTGPropertyOrganizer_GraphicalBOMViewProps", 2692, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr),
#define GBV(code, id, type, flags, enumText) \
  VIEW_ROW(L"ZTGGraphicalBOMViewProps_" code, id, type, 177, L"GraphicalBOMViewProps", L::kRootFindOrCreate, flags, enumText)
    GBV(L"SeedItem", 2693, Object, kFeatureDef_StoreObjectByID, nullptr),
    GBV(L"SpreadsheetFilterItem", 2709, Object, kFeatureDef_StoreObjectByID, nullptr),
    GBV(L"MarkedObjects", 2695, Object, kFeatureDef_StoreObjectByID | kFeatureDef_MultiValued, nullptr),
    GBV(L"ProcessTextExpression", 2694, Expression, 0, nullptr),
    FeatureDefRow{L"ZTGGraphicalBOMViewProps_ZoomRatio", kZoomRatioID, kValueTypeFloat8, 177, L"GraphicalBOMViewProps",
                  L::kRootFindOrCreate, 0, nullptr, -1, -1, -1, -1, L"Format(100*FindNumberL(INPUT,1),'0')", 177},
    GBV(L"ShowActionButtons", 2706, Enum, 0, kViewBoolEnum),
    GBV(L"DetailLevel", 2707, Enum, 0, L"2,Full;1,HideExtraInfo;0,ProcessAndItemOnly"),
    GBV(L"LinkedSpreadsheetPropsObjectID", 2710, Int4, 0, nullptr),
    GBV(L"DeleteRecsMode", 2711, Enum, 0, L"0,M;1,D;2,N"),
    GBV(L"ExpandInputsFilterExpression", 2712, Expression, 0, nullptr),
    GBV(L"ExpandOutputsFilterExpression", 2713, Expression, 0, nullptr),
    GBV(L"ExpandProcessesFilterExpression", 2918, Expression, 0, nullptr),
#undef GBV
};

#undef VIEW_ROW

constexpr uint16_t kBarColorMethodID = 367;

// The emphasis display adds the colour method 10; the list is replaced
// whole, so every run leaves the same twelve enumerators.
void ReplaceBarColorMethodEnum() {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  CZTPropertyDef* def = root->GetPropertyDef(kBarColorMethodID, true, true);
  if (!def) return;
  def->DeleteEnumDef();
  def->EnsureEnumDef(
      L"1,Order;2,Item;3,Resource;4,Spec1;5,Spec2;6,Spec3;7,Spec4;8,Process;9,Customer;10,Emphasized;"
      L"11,Expression;12,FinalItem");
}

}  // namespace

void RegisterPropertyDefs_ChartScrollLink(CZTBProject* project) {
  RegisterFeatureRows(kChartScrollLinkRows, project);
}

void RegisterPropertyDefs_DispatchingView(CZTBProject* project) {
  RegisterFeatureRows(kDispatchingViewRows, project);
}

void RegisterPropertyDefs_DisplayModifier(CZTBProject* project) {
  RegisterFeatureRows(kDisplayModifierRows, project);
}

void RegisterPropertyDefs_EmphasisDisplay(CZTBProject* project) {
  RegisterFeatureRows(kEmphasisDisplayRows, project);
  ReplaceBarColorMethodEnum();
  RegisterFeatureRows(kNonEmphasisRows, project);
}

void RegisterPropertyDefs_TimeAdjustment(CZTBProject* project) {
  RegisterFeatureRows(kTimeAdjustmentRows, project);
}

void RegisterPropertyDefs_GraphicalBOMView(CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  // The inverse transform goes only on a zoom ratio this run creates.
  const bool hadZoomRatio = root->GetPropertyDef(kZoomRatioID, true, true) != nullptr;
  RegisterFeatureRows(kGraphicalBOMViewRows, project);
  if (hadZoomRatio) return;
  CZTPropertyDef* zoom = root->GetPropertyDef(kZoomRatioID, true, true);
  if (!zoom) return;
  auto* expression = new CZTExpression(L"FindNumberL(INPUT,1)/100", kViewNoExpressionClass,
                                       kViewNoExpressionClass, kViewNoExpressionClass);
  CZTValue value(kValueTypeExpression, expression);
  zoom->PutPropertyValueMove(kZTOPropertyDef_DisplayModifierInverseTransformExpression, value, 0);
}
