// Window tabs, time-chart switches and calendar units, and the argument
// class of summary-line texts.
#include "business/project/featurepropertydefs.h"

#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using TL = FeatureClassLookup;

#define TAB_ROW(code, id, type, cls, clsCode, lookup, flags, enumText, inverse) \
  FeatureDefRow{code, id, kValueType##type, cls, clsCode, lookup, flags, enumText, inverse, -1, -1, -1, nullptr, 0}

constexpr const wchar_t* kTabTypeEnum = L"0,NoTabs;1,StyleTabs";
constexpr const wchar_t* kWeekDayEnum = L"1,Mon;2,Tue;3,Wed;4,Thu;5,Fri;6,Sat;7,Sun";
// Days past 28 do not exist in every month.
constexpr const wchar_t* kMonthDayEnum =
    L"1,1;2,2;3,3;4,4;5,5;6,6;7,7;8,8;9,9;10,10;11,11;12,12;13,13;14,14;15,15;16,16;17,17;18,18;19,19;"
    L"20,20;21,21;22,22;23,23;24,24;25,25;26,26;27,27;28,28";
constexpr const wchar_t* kNoYesEnum = L"0,No;1,Yes";

const FeatureDefRow kTabbedTableRows[] = {
    TAB_ROW(L"ZTGWorkspace_DefaultWindowTabType", 2485, Enum, 40, L"Workspace", TL::kRootFindOrCreate, 0, kTabTypeEnum, -1),
#define WP(code, id, type, flags, enumText, inverse) \
  TAB_ROW(code, id, type, 43, L"WindowProps", TL::kRootFindOrCreate, flags, enumText, inverse)
    WP(L"ZTGWindowProps_WindowTabType", 2483, Enum, 0, kTabTypeEnum, -1),
    WP(L"ZTGWindowProps_StyleTabLocation", 4421, Enum, 0, L"0,NoTabs;1,Bottom;2,Top", -1),
    WP(L"ZTGWindowProps_StyleTabBackgroundColor", 4316, Color, 0, nullptr, -1),
    WP(L"ZTGWindowProps_StyleTabTextColor", 4317, Color, 0, nullptr, -1),
    WP(L"ZTGWindowProps_TempTabStyles", 2541, Symbol, kFeatureDef_MultiValued, nullptr, -1),
    WP(L"ZTGWindowProps_RelativeStyle", 3484, Object, kFeatureDef_StoreObjectByID, nullptr, -1),
    WP(L"ZTGWindowProps_Flag", 2764, Int4, 0, nullptr, -1),
    // A window style lists the commands whose forward property names it.
    WP(L"Command_GenerateObjectFromResLoadGraph_WindowStyle_Rev", 4339, Object, kFeatureDef_MultiValued, nullptr, 4338),
    WP(L"Command_GenerateObjectFromWorkingPatternGraph_WindowStyle_Rev", 4341, Object, kFeatureDef_MultiValued, nullptr, 4340),
    WP(L"Command_GenerateObjectFromInventoryGraph_WindowStyle_Rev", 4343, Object, kFeatureDef_MultiValued, nullptr, 4342),
    WP(L"Command_ShowWindow_WindowStyle_Rev", 2592, Object, kFeatureDef_MultiValued, nullptr, 2591),
#undef WP
};

const FeatureDefRow kSimpleRenderModeRows[] = {
    TAB_ROW(L"ZTGTimeChartProps_SimpleRenderMode", 2613, Enum, 71, L"TimeChartProps", TL::kRootFindOrCreate, 0, kNoYesEnum, -1),
    TAB_ROW(L"ZTGWorkspace_SimpleRenderMode", 2640, Enum, 40, L"Workspace", TL::kRootFindOrCreate, 0, kNoYesEnum, -1),
};

const FeatureDefRow kCalendarUnitRows[] = {
#define TCP(code, id, enumText) \
  TAB_ROW(L"ZTGTimeChartProps_" code, id, Enum, 71, L"TimeChartProps", TL::kRootFindOrCreate, 0, enumText, -1)
    TCP(L"StartDayOfWeek", 3570, kWeekDayEnum),
    TCP(L"StartDayOfMonth", 3571, kMonthDayEnum),
    TCP(L"LoadGraphSummaryUnitTermStartDayOfWeek", 3572, kWeekDayEnum),
    TCP(L"LoadGraphSummaryUnitTermStartDayOfMonth", 3573, kMonthDayEnum),
    TCP(L"InventoryGraphSummaryUnitTermStartDayOfWeek", 3574, kWeekDayEnum),
    TCP(L"InventoryGraphSummaryUnitTermStartDayOfMonth", 3575, kMonthDayEnum),
#undef TCP
};

const FeatureDefRow kSummaryLineTextRows[] = {
#define SLA(code, id)                                                                                  \
  TAB_ROW(L"SummaryLineLeftPartTextExprArg_" code, id, Object, 182, L"SummaryLineLeftPartTextExprArg", \
          TL::kProjectFindOrCreate, 0, nullptr, -1)
    SLA(L"Order", 2752),
    SLA(L"Operation", 2753),
    SLA(L"Item", 2754),
    SLA(L"Resource", 2755),
#undef SLA
};

#undef TAB_ROW

}  // namespace

void RegisterPropertyDefs_TabbedTables(CZTBProject* project) {
  LogScope scope(5, L"ZTG::RegisterPropertyDefs_TabbedTables");
  RegisterFeatureRows(kTabbedTableRows, project);
}

void RegisterPropertyDefs_SimpleRenderMode(CZTBProject* project) {
  RegisterFeatureRows(kSimpleRenderModeRows, project);
}

void RegisterPropertyDefs_TimeChartCalendarUnits(CZTBProject* project) {
  RegisterFeatureRows(kCalendarUnitRows, project);
}

void RegisterPropertyDefs_SummaryLineText(CZTBProject* project) {
  if (!project) return;
  RegisterFeatureRows(kSummaryLineTextRows, project);
}
