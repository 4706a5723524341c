// Workspace, view and property-window settings: the properties of the HTML
// view, the table hierarchy and its load values, the load-graph format, the
// parameter combo filter, the colour and index names of property
// definitions, and the remembered dialog positions.
#include <iterator>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using L = FeatureClassLookup;

// A root class found or created by its code, with no follow-up step.
constexpr FeatureDefRow SettingsRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                    const wchar_t* classCode, const wchar_t* enumText = nullptr) {
  return {code, id, type, classNumber, classCode, L::kRootFindOrCreate, kFeatureDef_None, enumText,
          -1, -1, -1, -1, nullptr, 0};
}

// A row of the table hierarchy, whose classes are only looked up.
constexpr FeatureDefRow HierarchyRow(const wchar_t* code, uint16_t id, uint8_t type, int32_t classNumber,
                                     uint16_t flags = kFeatureDef_None, int32_t inverseID = -1,
                                     int32_t controlID = -1, const wchar_t* enumText = nullptr) {
  return {code, id, type, classNumber, nullptr, L::kFindOnly, flags, enumText,
          inverseID, -1, -1, controlID, nullptr, 0};
}

constexpr int32_t kHtmlViewPropsClass = 149;
constexpr int32_t kTableViewPropsClass = 66;
constexpr int32_t kTimeChartPropsClass = 71;
constexpr int32_t kHierarchySettingClass = 244;
constexpr int32_t kLoadValueClass = 124;
constexpr int32_t kWorkspaceClass = 40;
constexpr int32_t kPropertyDefClass = 3;

constexpr uint16_t kOwningLink = kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects;

const FeatureDefRow kHtmlViewRows[] = {
    SettingsRow(L"ZTGHtmlViewProps_URL", 1985, kValueTypeSymbol, kHtmlViewPropsClass, L"HtmlViewProps"),
    SettingsRow(L"ZTGHtmlViewProps_Zoom", 4491, kValueTypeFloat8, kHtmlViewPropsClass, L"HtmlViewProps"),
    SettingsRow(L"ZTGHtmlViewProps_ID", 4525, kValueTypeInt4, kHtmlViewPropsClass, L"HtmlViewProps"),
    SettingsRow(L"ZTGHtmlViewProps_DisplayOrder", 4529, kValueTypeFloat8, kHtmlViewPropsClass, L"HtmlViewProps"),
};

const FeatureDefRow kTableHierarchyRows[] = {
    HierarchyRow(L"ZTGTableViewProps_HierarchySetting", 4183, kValueTypeObject, kTableViewPropsClass, kOwningLink,
                 4209, 232),
    HierarchyRow(L"ZTGTableViewProps_DrilldownOrderFilterExpression", 4188, kValueTypeExpression,
                 kTableViewPropsClass, kFeatureDef_None, -1, 218),
    HierarchyRow(L"ZTGTableViewProps_DrilldownOperFilterExpression", 4189, kValueTypeExpression,
                 kTableViewPropsClass, kFeatureDef_None, -1, 218),
    HierarchyRow(L"ZTGTableViewProps_ObjectListForRowStyle", 4190, kValueTypeObject, kTableViewPropsClass,
                 kFeatureDef_StoreObjectByID),
    HierarchyRow(L"ZTGTableViewProps_RowStyle", 4191, kValueTypeObject, kTableViewPropsClass,
                 kFeatureDef_StoreObjectByID),
    HierarchyRow(L"ZTGTimeChartProps_LoadAbsoluteGraphTextExpr", 4192, kValueTypeExpression, kTimeChartPropsClass),
    HierarchyRow(L"ZTGHierarchySetting_TableViewProps_Ref", 4209, kValueTypeObject, kHierarchySettingClass,
                 kFeatureDef_LinkRecord, 4183),
    // The reverse side (4206) is a property of property definitions.
    HierarchyRow(L"ZTGHierarchySetting_Properties", 4184, kValueTypeObject, kHierarchySettingClass,
                 kFeatureDef_LinkRecord | kFeatureDef_StoreObjectByID, 4206, 232),
    HierarchyRow(L"ZTGHierarchySetting_RowContent", 4185, kValueTypeEnum, kHierarchySettingClass,
                 kFeatureDef_None, -1, -1,
                 L"1,ResGanttAllOper;2,ResGanttAccurateResQty;3,ResLoadRatio;4,ResLoadAbsolute;"
                 L"5,ResGanttResWorkingPattern;6,OrderGantt;7,ItemInventory;8,ItemProduction;"
                 L"9,ItemConsumption;10,ItemShipping;11,ItemReceiving;12,ItemMfgOrderLETAchievement;"
                 L"13,ItemSalesOrderLETAchievement;14,ItemProductionLeadTime"),
    HierarchyRow(L"ZTGHierarchySetting_SortExpr", 4186, kValueTypeSortExpression, kHierarchySettingClass,
                 kFeatureDef_None, -1, 207),
    HierarchyRow(L"ZTGHierarchySetting_FilterExpr", 4187, kValueTypeExpression, kHierarchySettingClass,
                 kFeatureDef_None, -1, 218),
    // The load values come last: without their class the routine ends.
    HierarchyRow(L"ZTGLoadValue_Calendar", 4193, kValueTypeObject, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_Shift", 4194, kValueTypeObject, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResQtyTimeAvailable", 4195, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_WorkingTimeAvailable", 4196, kValueTypeTimeSpan, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResQtyTimeUsed", 4197, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResQtyTimeUnfilteredUsed", 4198, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_WorkingTimeUsed", 4199, kValueTypeTimeSpan, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResQtyUsedMax", 4200, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResQtyUsedMin", 4201, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResLoadRatioMax", 4202, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_ResLoadRatioMin", 4203, kValueTypeFloat8, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_SummaryUnitStartTime", 4204, kValueTypeTime, kLoadValueClass),
    HierarchyRow(L"ZTGLoadValue_SummaryUnitEndTime", 4205, kValueTypeTime, kLoadValueClass),
};

const FeatureDefRow kLoadGraphOutputFormatRows[] = {
    SettingsRow(L"ZTGTimeChartProps_LoadGraphRDBOutputFormat", 2529, kValueTypeEnum, kTimeChartPropsClass,
                L"TimeChartProps", L"0,Ratio;1,LoadTimeAndTotalTime"),
};

const FeatureDefRow kParamComboFilterRows[] = {
    SettingsRow(L"ZTGWorkspace_ParamComboFilterExpr", 2672, kValueTypeExpression, kWorkspaceClass, L"Workspace"),
};

const FeatureDefRow kBackColorMethodRows[] = {
    SettingsRow(L"PropertyDef_BackColorMethod", 2465, kValueTypeEnum, kPropertyDefClass, L"PropertyDef",
                L"1,Internal;2,Expression"),
};

const FeatureDefRow kPropertyColorRows[] = {
    SettingsRow(L"PropertyDef_Color", 2779, kValueTypeColor, kPropertyDefClass, L"PropertyDef"),
};

const FeatureDefRow kArrayIndexNameRows[] = {
    SettingsRow(L"UserDescriptionString", 2773, kValueTypeSymbol, kPropertyDefClass, L"PropertyDef"),
    SettingsRow(L"PropertyDef_ArrayIndexName", 2776, kValueTypeSymbol, kPropertyDefClass, L"PropertyDef"),
};

const FeatureDefRow kPropertyWindowDisplayRows[] = {
    SettingsRow(L"ZTGWorkspace_PropertyWindowDisplayMethod", 2016, kValueTypeEnum, kWorkspaceClass, L"Workspace",
                L"0,NeverModal;1,AlwaysModal;2,ModalWhenJumpingFromPropertyWindow"),
    SettingsRow(L"ZTGWorkspace_PropertyWindowDialogLeft", 2017, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_PropertyWindowDialogTop", 2018, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_PropertyWindowDialogWidth", 2019, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_PropertyWindowDialogHeight", 2020, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_ExpressionDialogLeft", 2652, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_ExpressionDialogTop", 2653, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_ExpressionDialogWidth", 2654, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_ExpressionDialogHeight", 2655, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_MessageDetailDialogLeft", 2661, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_MessageDetailDialogTop", 2662, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_MessageDetailDialogWidth", 2663, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_MessageDetailDialogHeight", 2664, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_CommandDialogLeft", 3808, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_CommandDialogTop", 3809, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_CommandDialogWidth", 3810, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_CommandDialogHeight", 3811, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_SelectCommandDialogLeft", 3896, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_SelectCommandDialogTop", 3897, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_SelectCommandDialogWidth", 3898, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    SettingsRow(L"ZTGWorkspace_SelectCommandDialogHeight", 3899, kValueTypeInt4, kWorkspaceClass, L"Workspace"),
    // Colour names as texts: the style sheet takes them as written.
    SettingsRow(L"ZTGWorkspace_StandardStyleTabBackgroundColor", 4344, kValueTypeSymbol, kWorkspaceClass,
                L"Workspace"),
    SettingsRow(L"ZTGWorkspace_StandardStyleTabTextColor", 4345, kValueTypeSymbol, kWorkspaceClass, L"Workspace"),
};

}  // namespace

void RegisterPropertyDefs_HtmlView(CZTBProject* project) {
  RegisterFeatureRows(kHtmlViewRows, project);
  // The view's property lists stay complete on every run, also for
  // definitions that existed before.
  CZTClassDef* classDef = FindFeatureClassDef(kHtmlViewRows[0], project);
  if (!classDef) return;
  for (const FeatureDefRow& row : kHtmlViewRows) {
    classDef->AddUsableProperty(row.propertyID, false);
    classDef->AddDisplayedProperty(row.propertyID);
  }
}

void RegisterPropertyDefs_TableHierarchy(CZTBProject* project) { RegisterFeatureRows(kTableHierarchyRows, project); }

void RegisterPropertyDefs_LoadGraphOutputFormat(CZTBProject* project) {
  RegisterFeatureRows(kLoadGraphOutputFormatRows, project);
}

void RegisterPropertyDefs_ParamComboFilter(CZTBProject* project) { RegisterFeatureRows(kParamComboFilterRows, project); }

void RegisterPropertyDefs_BackColorMethod(CZTBProject* project) { RegisterFeatureRows(kBackColorMethodRows, project); }

void RegisterPropertyDefs_PropertyColor(CZTBProject* project) { RegisterFeatureRows(kPropertyColorRows, project); }

void RegisterPropertyDefs_ArrayIndexName(CZTBProject* project) { RegisterFeatureRows(kArrayIndexNameRows, project); }

void RegisterPropertyDefs_PropertyWindowDisplay(CZTBProject* project) {
  RegisterFeatureRows(kPropertyWindowDisplayRows, project);
}
