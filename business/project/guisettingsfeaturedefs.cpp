// The user interface's settings classes and their definitions, in the fixed
// order of the schema set-up, with the feature routines that run between
// the last additions.
#include "business/project/guisettingsfeaturedefs.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using L = FeatureClassLookup;

#define GUI_ROW(code, id, type, cls, clsCode, lookup, flags, enumText, inverse, control) \
  FeatureDefRow{code, id, kValueType##type, cls, clsCode, lookup, static_cast<uint16_t>(flags), enumText, inverse, -1, -1, control, nullptr, 0}

LanguageArchiveCodePagesSource gArchiveCodePagesSource = nullptr;

constexpr uint32_t kGuiCharEncodingID = 1670;

const FeatureDefRow kOrganizerRows[] = {
    GUI_ROW(L"ZTGPropertyOrganizer_WindowProps", 273, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_ViewProps", 274, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_CompositeViewProps", 275, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_ControlBarProps", 276, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_DockingViewProps", 277, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_DynamicSplitterViewProps", 278, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_GenericSplitterViewProps", 280, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_MessageTableViewProps", 284, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_NavigationViewProps", 285, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_PropertyViewProps", 288, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_ObjectBrowserViewProps", 2990, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_TableViewProps", 291, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_StaticSplitterViewProps", 292, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_TabbedViewProps", 293, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_TableTimeChartProps", 294, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_GridViewProps", 295, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_TimeChartProps", 296, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_WorkInstructionsViewProps", 298, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_HtmlViewProps", 1984, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_GraphicalBOMViewProps", 2692, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyOrganizer_DispatchingViewProps", 2783, Object, 41, L"PropertyOrganizer", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
};

const FeatureDefRow kWorkspaceRows[] = {
    GUI_ROW(L"ZTGWorkspace_ProjectPath", 299, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_ProjectFileName", 1591, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_DefaultFont", 1671, Font, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_ExpressionEditorFont", 4214, Font, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_DisplayLanguage", 1672, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"1033,enu;1041,jpn;2052,chs;1028,cht;1042,kor;1034,esp;2070,ptg;1031,deu;1036,fra;1054,tha;1029,ces;1045,pol;1055,tur;1049,rus;1038,hun;1035,fin", -1, -1),
    GUI_ROW(L"ZTGWorkspace_CharEncoding", 1670, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_LocaleCodePage", 1669, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_Locale", 300, Object, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_LocaleNumberFormat", 2031, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,DOT;1,COMMA", -1, -1),
    GUI_ROW(L"ZTGWorkspace_LocaleDateFormat", 2032, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,YMD;1,MDY;2,DMY", -1, -1),
    GUI_ROW(L"ZTGWorkspace_LocaleDaysOfWeekFormat", 2033, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_LocaleCurrencyFormatExpression", 2464, Expression, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_GlobalViews", 301, Object, 40, L"Workspace", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_ProjectViews", 302, Object, 40, L"Workspace", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_CurrentObject", 1822, Object, 40, L"Workspace", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_StringDisplayMethod", 303, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,InternalValues;1,StandardLocalizedStrings;2,LocalizedStringsWithUserAliases", -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsPropertyWindowVisible", 305, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsNavigationWindowVisible", 306, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsMessageWindowVisible", 307, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsObjectBrowserWindowVisible", 2991, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_WorkbookMode", 485, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_StyleTabLocation", 4418, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,NoTabs;1,Bottom;2,Top", -1, -1),
    GUI_ROW(L"ZTGWorkspace_WorkbookTabLocation", 4419, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,NoTabs;1,Bottom;2,Top", -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsCustomMenu", 862, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_IsAutoRegistrationActive", 943, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_PlugInStatus", 944, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_PlugInStatus_Key", 1872, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_EIIStatus", 967, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_NumBackupZr4Files", 946, Int4, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_BackupZr4FolderPath", 947, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_SaveModified", 1409, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,Serialize;1,Export;2,SerializeAndExport", -1, -1),
    GUI_ROW(L"ZTGWorkspace_MainFrameState", 4416, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_MainFrameStateJson", 4584, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_SaveStateInProject", 4417, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGWorkspace_LastSettingExpressionDialogTableTab", 1862, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,StandardExpression;1,UserExpression;2,Function", -1, -1),
    GUI_ROW(L"ZTGWorkspace_LastSettingExpressionDialogMore", 1867, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_LastSettingExpressionDialogRepName", 2069, Bool, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_Layouts", 2035, Object, 40, L"Workspace", L::kRootFindOrCreate, kFeatureDef_MultiValued | kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_UserName", 2068, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_User", 3757, Object, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_StyleXMLFolderPath", 2829, Symbol, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspace_ZoomMethod", 3935, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
};

const FeatureDefRow kViewsRows[] = {
    GUI_ROW(L"ZTGViews_Project", 309, Object, 42, L"Views", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGViews_Window", 310, Object, 42, L"Views", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGViews_WindowProps", 311, Object, 42, L"Views", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGViews_WindowStyles", 963, Object, 42, L"Views", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGViews_EasyMasterViewTopLevelObjects", 1618, Object, 42, L"Views", L::kRootFindOrCreate, kFeatureDef_MultiValued | kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 1617, -1),
};

const FeatureDefRow kWindowPropsRows[] = {
    GUI_ROW(L"ZTGWindowProps_Caption", 312, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DockBarId", 313, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DockCol", 314, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DockRow", 315, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DockPctWidth", 316, Float8, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DockHeight", 317, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_FloatLeft", 318, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_FloatTop", 319, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_FloatWidth", 320, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_FloatHeight", 321, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_OuterViewLeft", 3594, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_OuterViewTop", 3595, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_OuterViewWidth", 3596, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_OuterViewHeight", 3597, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_ViewProps", 322, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_PropertyOrganizer", 323, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_PropertyOrganizerClassDef", 324, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_ControlBarInfo", 506, ControlBarInfo, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_CurrentState", 507, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_ZOrder", 508, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_Views", 509, Object, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_PrintProps", 942, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 1689, -1),
    GUI_ROW(L"ZTGWindowProps_WindowStyles", 966, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 962, -1),
    GUI_ROW(L"ZTGWindowProps_LastStyle", 973, Object, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_StyleID", 1858, Int4, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_StandardStyleFlag", 1859, Bool, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DefaultStyleFlag", 1860, Bool, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_ShowInMenu", 2145, Bool, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_DisplayOrder", 2146, Float8, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_UserName", 2151, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_GUID", 3540, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_UserDefaultStyle", 2152, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_UserShowStyleInMenu", 2449, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_Shared", 2263, Enum, 43, L"WindowProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGWindowProps_EditableUser", 3927, Object, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, 3931, -1),
    GUI_ROW(L"ZTGWindowProps_UserDisplayStyleInMenu", 3928, Object, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, 3932, -1),
    GUI_ROW(L"ZTGWindowProps_UserHideStyleInMenu", 3929, Object, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, 3933, -1),
};

const FeatureDefRow kViewKindRows[] = {
    GUI_ROW(L"ZTGViewProps_Monochrome", 325, Bool, 44, L"ViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_ControlBarState", 326, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_MDIChildState", 327, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_MDIChildLeft", 328, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_MDIChildTop", 329, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_MDIChildWidth", 330, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDockingViewProps_MDIChildHeight", 331, Int4, 47, L"DockingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGControlBarProps_IsAutoHide", 3545, Bool, 46, L"ControlBarProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGControlBarProps_AutoHideAlignedArea", 3546, Enum, 46, L"ControlBarProps", L::kRootFindOrCreate, 0, L"0,AllignedAreaNone;1,AllignedAreaTop;2,AllignedAreaBottom;3,AllignedAreaLeft;4,AllignedAreaRight", -1, -1),
    GUI_ROW(L"ZTGGridViewProps_AutoSizeCols", 333, Bool, 70, L"GridViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGridViewProps_ColToAutoSize", 334, Int4, 70, L"GridViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGridViewProps_Zoom", 468, Int4, 70, L"GridViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kTableViewRows[] = {
    GUI_ROW(L"ZTGTableViewProps_ClassID", 335, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopRowClassID", 1451, Object, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopLevelObjects", 336, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_JumpFilter", 2660, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_DefaultColWidth", 337, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ColWidths", 338, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_CustomColWidthKeys", 2852, Symbol, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_CustomColWidthVals", 2853, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ColSummaryTypes", 2605, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ColVisible", 339, Bool, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ColPropIDs", 340, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_DefaultRowHeight", 341, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_GroupingExpression", 342, GroupingExpression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RowGroupingSettings", 4080, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 4083, -1),
    GUI_ROW(L"ZTGTableViewProps_ColGroupingSettings", 4081, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 4084, -1),
    GUI_ROW(L"ZTGTableViewProps_PivotContentDisplay", 4082, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 4086, -1),
    GUI_ROW(L"ZTGTableViewProps_SortAutomatically", 343, Bool, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_SortExpression", 344, SortExpression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ShowNameColInObjectColor", 345, Bool, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RowNumColWidth", 346, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_NameColWidth", 347, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_FirstRowHeight", 348, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_BodyFont", 351, Font, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopPartFont", 352, Font, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_LeftPartFont", 353, Font, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopPartCopyExpr", 3812, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RowResizeMethod", 349, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,INDIVIDUAL;1,ALL", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ColResizeMethod", 350, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,INDIVIDUAL;1,ALL", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_FilterExpression", 354, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, 218),
    GUI_ROW(L"ZTGTableViewProps_SecondaryFilterExpression", 2699, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ShowBlankRowForInput", 355, Bool, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_LeftPartContent", 356, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,RowNumbersAndName;1,ResizableName;2,NonResizableName;3,Empty", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_MinLevelToDisplay", 891, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_MaxLevelToDisplay", 892, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_CodeColor", 960, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_ObjIDs", 954, Uint4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_LevelIDs", 955, Uint4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_LevelValues", 956, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_HeightIDs", 957, Uint4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_HeightValues", 958, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_Serial_InvisibleIDs", 959, Uint4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopRowGatherMethod", 1455, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,GatherFromSelf;1,GatherFromChildren;2,GatherFromSpecifiedDescendant", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_TopRowCondition", 1843, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_HierarchyProperties", 1686, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID | kFeatureDef_LinkRecord, nullptr, 1699, 232),
    GUI_ROW(L"ZTGTableViewProps_HierarchyMethod", 1570, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,Children;1,OwnedObjects;2,SpecifiedProperties", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_NoRightToChangeDisplayMethod", 3763, Enum, 66, L"TableViewProps", L::kRootFindOrCreate, 0, L"0,Normal;1,Palette", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_HierarchyFilterExpr", 1868, Expression, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, 218),
    GUI_ROW(L"ZTGTableViewProps_FrozenCols", 972, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RightmostPropertyToMergeCells", 1685, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ScrollRow", 3720, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_ScrollColumn", 3721, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_Child", 489, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_Parent", 488, Object, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_ChildObjectId", 2607, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_Level", 2606, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_PropertyKey", 2596, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_PropertyIndex", 2597, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_SummaryType", 2599, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_SummaryPosition", 2598, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_ResObject", 2616, Object, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ObjectGroup_WorksUnderResGroup", 2617, Object, 66, L"TableViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableView_PlaceholderColumn_PivotContentLabel", 4060, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableView_PlaceholderColumn_InitialValue", 4061, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableView_PlaceholderColumn_PivotBodyColumn", 4062, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableView_PlaceholderColumn_RowGroupingHeader", 4059, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_DisplaySummaryRowsOnly", 2608, Bool, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kMessageAndChartTableRows[] = {
    GUI_ROW(L"ZTGMessageTableViewProps_DisplaySeverityLevel", 505, Enum, 54, L"MessageTableViewProps", L::kRootFindOrCreate, 0, L"1,kMsgInformation;2,kMsgWarning;4,kMsgError", -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_ItemLeftPartTextExpr", 1493, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_ResourceLeftPartTextExpr", 1494, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OrderLeftPartTextExpr", 1495, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OperationLeftPartTextExpr", 1496, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_TaskLeftPartTextExpr", 1497, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_InputInstructionLeftPartTextExpr", 2760, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OutputInstructionLeftPartTextExpr", 2761, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_UseInstructionLeftPartTextExpr", 2762, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_PegLeftPartTextExpr", 2763, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_PeggedOrderLeftPartTextExpr", 2767, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_ItemLeftPartColorExpr", 2816, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_ResourceLeftPartColorExpr", 2817, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OrderLeftPartColorExpr", 2818, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OperationLeftPartColorExpr", 2819, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_TaskLeftPartColorExpr", 2820, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_InputInstructionLeftPartColorExpr", 2823, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_OutputInstructionLeftPartColorExpr", 2824, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_UseInstructionLeftPartColorExpr", 2825, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_PegLeftPartColorExpr", 2826, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_PeggedOrderLeftPartColorExpr", 2822, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_SummaryLineLeftPartColorExpr", 2821, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_TopLeftCellTextExpr", 4563, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kTimeChartRows[] = {
    GUI_ROW(L"ZTGTimeChartProps_ShowLabel", 2963, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LabelFilterExpr", 2964, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LabelBackColorExpr", 2965, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LabelBorderColorExpr", 2966, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LabelTextColorExpr", 2967, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderRowContent", 357, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,OrderGantt", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ResourceRowContent", 358, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"2,ResGantt;4,ResLoadRatio;256,ResLoadAbsolute", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ItemRowContent", 359, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"8,ItemInventory;16,ItemProduction;32,ItemConsumption;64,ItemShipping;128,ItemReceiving;512,ItemMfgOrderLETAchievement;1024,ItemSalesOrderLETAchievement;2048,RowItemProductionLeadTime", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationRowContent", 2603, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,OperationGantt;2,ResGantt", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DefaultColWidth", 360, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTerm", 361, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DemarcationTime;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShowMonth", 362, Bool, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShowDayOfWeek", 363, Bool, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShowDayStartTime", 364, Bool, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayStartTime", 365, Time, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayEndTime", 366, Time, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarColorMethod", 367, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Order;2,Item;3,Resource;4,Spec1;5,Spec2;6,Spec3;7,Spec4;8,Process;9,Customer;10,Emphasized;11,Expression;12,FinalItem", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarColorExpr", 368, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarFlagColorExpr", 1529, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarFont", 369, Font, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarDisplayOrderExpr", 2854, SortExpression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TimeAxisFont", 370, Font, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UseInstructionBarTextExpr", 373, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UseInstructionBarTextColorExpr", 1522, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UseInstructionDataTipTextExpr", 374, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UseInstructionStatusBarTextExpr", 375, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationBarInsideTextExpr", 376, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationBarInsideTextColorExpr", 1523, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationBarRightTextExpr", 377, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationBarRightTextColorExpr", 1524, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationDataTipTextExpr", 378, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationStatusBarTextExpr", 379, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderBarInsideTextExpr", 1498, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderBarInsideTextColorExpr", 1525, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderBarRightTextExpr", 1499, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderBarRightTextColorExpr", 1526, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderDataTipTextExpr", 1500, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OrderStatusBarTextExpr", 1501, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskBarInsideTextExpr", 1502, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskBarInsideTextColorExpr", 1527, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskBarRightTextExpr", 1503, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskBarRightTextColorExpr", 1528, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskDataTipTextExpr", 1504, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TaskStatusBarTextExpr", 1505, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ScrollTime", 3722, Time, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShiftDataTipFormatString", 380, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShiftStatusBarFormatString", 381, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_NonWorkingTimeDataTipFormatString", 382, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_NonWorkingTimeStatusBarFormatString", 383, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTimeSpanForKeyboardOperationMovement", 384, TimeSpan, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTimeSpanForKeyboardOperationMovementALT", 948, TimeSpan, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_HierarchyBarSelectAndMoveMethod", 3884, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,No;1,Operation;2,All", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationMoveMethodForMouse", 949, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Infinite;2,Finite;3,InsertPushRight;4,InsertPushLeft", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationMoveMethodForMouseCtrl", 950, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Infinite;2,Finite;3,InsertPushRight;4,InsertPushLeft", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationMoveMethodForKeyboard", 951, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Infinite;2,Finite;5,SwapPlaces", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationMoveMethodForKeyboardShift", 952, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Infinite;2,Finite;5,SwapPlaces", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OperationMoveAssignRestriction", 2046, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Normal;1,IgnoreSpecAndNextRes", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_AutoFixMovedOperations", 1549, Bool, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_PiledOperationDisplayMethod", 961, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DisplayAccurateResQty;2,DisplayAll", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ObjectsForWhichToShowConnectionLines", 890, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,NoObjects;1,CurrentlyPointedObject;2,LastSelectedObject;3,SelectedObjects", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ConnectionLineStyle", 1849, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DiagonalReversed;2,3D", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_EliminateBarTextOverlap", 2740, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,No;1,Yes;2,OptimizeRowHeights", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_FloatingDisplayForUseInstructionBars", 2741, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,No;1,Yes", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_GroupedOperationMoveMethod", 3698, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DayOfWeekVisible", 371, Float8, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_HolidayWidthRatio", 2765, Float8, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_VisibleTimesOfDay", 372, ShiftExpr, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayMode", 486, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,Operations;2,WorkingPattern", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_InventoryGraphSummaryMethod", 773, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,None;1,Start;2,End;3,Min;4,Max;5,Average;6,Difference", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_InventoryGraphSummaryUnitTerm", 774, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DemarcationTime;2,TimeAxisUnitTerm;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_InventoryGraphTextExpr", 1433, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_InventoryGraphIncludeDummyResourceOperations", 2021, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Exclude;1,Include", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphSummaryMethod", 775, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,None;5,Average", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphSummaryUnitTerm", 776, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DemarcationTime;2,TimeAxisUnitTerm;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphIncludeSetup", 1419, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,ExcludeSetup;1,IncludeSetup", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphTextExpr", 1434, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LETAchievementGraphSummaryUnitTerm", 1435, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DemarcationTime;2,TimeAxisUnitTerm;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LETAchievementGraphTextExpr", 1436, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LeadTimeGraphSummaryMethod", 1438, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"3,Min;4,Max;5,Average", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LeadTimeGraphSummaryUnitTerm", 1437, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"1,DemarcationTime;2,TimeAxisUnitTerm;90,10Minutes;95,30Minutes;101,1Hour;102,2Hours;103,3Hours;104,4Hours;106,6Hours;108,8Hours;112,12Hours;201,1Day;301,1Week;302,2Weeks;303,3Weeks;304,4Weeks;501,1Month", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LeadTimeGraphTextExpr", 1439, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_SuspendTimeDisplayMethod", 2739, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Bottom;1,Thin;2,Thick;3,Full", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphResGroupLoad", 3609, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,SumOfResourceGroupMemberLoad;1,ResourceGroupLoad", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShowDialogAfterTimeAdjustment", 2733, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1;2,2", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_AutoFixTimeAdjustedTasks", 2734, Bool, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TimeAdjustmentTooltipExpression", 2735, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTimeSpanForTimeAdjustment", 2736, TimeSpan, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_AllowTimeAdjustmentOfBars", 2766, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ShowWorkingTimeAboveUseInstructionBars", 2780, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_SetupBarDisplayMethodExpr", 2813, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TeardownBarDisplayMethodExpr", 2814, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_NoRightToChangeBarDisplayMethod", 3764, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Normal;1,Palette", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTermAfterJump", 3862, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Auto;1,StyleUnitTerm", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_BarColorAfterJump", 3863, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Emphasize;1,StyleBarColor", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_UnitTimeSpanForOCalendarMove", 3806, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_TimeSpanListForOCalendarAdd", 4565, TimeSpan, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayStringListForOCalendarAdd", 4566, Symbol, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_EnableEditPeg", 3868, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_OCalendarDataTipTextExpr", 3872, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_CurrentShownChartTime", 4577, Time, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kCompositeViewRows[] = {
    GUI_ROW(L"ZTGCompositeViewProps_ViewProps", 397, Object, 45, L"CompositeViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGGenericSplitterViewProps_RowCount", 398, Int4, 50, L"GenericSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGenericSplitterViewProps_ColCount", 399, Int4, 50, L"GenericSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGenericSplitterViewProps_ArrRowHeights", 400, Int4, 50, L"GenericSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGenericSplitterViewProps_ArrColWidths", 401, Int4, 50, L"GenericSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDynamicSplitterViewProps_MaxRowCount", 402, Int4, 48, L"DynamicSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGDynamicSplitterViewProps_MaxColCount", 403, Int4, 48, L"DynamicSplitterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyViewProps_PropertiesToShow", 407, Enum, 63, L"PropertyViewProps", L::kRootFindOrCreate, 0, L"0,UsableProperties;1,CurrentlySetProperties;2,UsablePropertiesAndCurrentlySetProperties;3,DisplayedProperties", -1, -1),
    GUI_ROW(L"ZTGPropertyViewProps_DisplayOrder", 408, Enum, 63, L"PropertyViewProps", L::kRootFindOrCreate, 0, L"0,DisplayedProperties;1,Alphabetical", -1, -1),
    GUI_ROW(L"ZTGPropertyViewProps_TopPartFont", 410, Font, 63, L"PropertyViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPropertyViewProps_BodyFont", 409, Font, 63, L"PropertyViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTabbedPropertyViewProps_TopLevelObject", 589, Object, 103, L"TabbedPropertyViewProps", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
};

const FeatureDefRow kPrintRows[] = {
    GUI_ROW(L"ZTGPrintProps_WindowProps", 1689, Object, 119, L"PrintProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 942, -1),
    GUI_ROW(L"ZTGPrintProps_ZoomMethod", 920, Enum, 119, L"PrintProps", L::kRootFindOrCreate, 0, L"1,PrintZoomPercent;2,PrintZoomRowsAndColsPerPage", -1, -1),
    GUI_ROW(L"ZTGPrintProps_ZoomPercent", 921, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_ZoomRowsPerPage", 922, Int4, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_ZoomColsPerPage", 923, Int4, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_MarginLeft", 924, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_MarginRight", 925, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_MarginTop", 926, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_MarginBottom", 927, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_HeaderFooterFont", 1615, Font, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_HeaderHeight", 928, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_FooterHeight", 929, Float8, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_HeaderExprLeft", 930, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_HeaderExprCenter", 931, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_HeaderExprRight", 932, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_FooterExprLeft", 933, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_FooterExprCenter", 934, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_FooterExprRight", 935, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_PrintPeriodStartTime", 936, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_PrintPeriodEndTime", 937, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_Orientation", 1657, Enum, 119, L"PrintProps", L::kRootFindOrCreate, 0, L"1,Portrait;2,Landscape", -1, -1),
    GUI_ROW(L"ZTGPrintProps_PaperSize", 1658, Int4, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_GBOMPagesHorizontal", 2806, Int4, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_GBOMPagesVertical", 2807, Int4, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintPage_Caption", 938, Symbol, 120, L"PrintPage", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintPage_Time", 939, Time, 120, L"PrintPage", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintPage_Page", 940, Int4, 120, L"PrintPage", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintPage_Pages", 941, Int4, 120, L"PrintPage", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGRowObjectPair_ThisRowObject", 2745, Object, 183, L"RowObjectPair", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGRowObjectPair_NextRowObject", 2746, Object, 183, L"RowObjectPair", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGRowObjectPair_RowCount", 2747, Int4, 183, L"RowObjectPair", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
};

const FeatureDefRow kGroupingRows[] = {
    GUI_ROW(L"ZTGRowGroupingSettings_Owner", 4083, Object, 206, L"GroupingSettings", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 4080, -1),
    GUI_ROW(L"ZTGColGroupingSettings_Owner", 4084, Object, 206, L"GroupingSettings", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 4081, -1),
    GUI_ROW(L"ZTGGroupingSettings_SummaryContentDisplay", 4085, Object, 206, L"GroupingSettings", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 4087, -1),
    GUI_ROW(L"ZTGGroupingSettings_LabelExpression", 4089, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_ValueDisplayExpression", 4098, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_GroupKeyExpression", 4091, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_GroupKeyPeriodType", 4152, Enum, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, L"0,None;1,OneDay;2,OneWeek;3,OneMonth;4,OneYear;5,Expression", -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_GroupKeyPeriodStart", 4153, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_GroupKeyPeriodLength", 4154, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_SortExpression", 4096, SortExpression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_FilterExpression", 4097, FilterExpr, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_SummaryPosition", 4092, Enum, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, L"0,Before;1,After", -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_ShowEmptyData", 4093, Enum, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_DisplayStartTimeExpression", 4124, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingSettings_DisplayEndTimeExpression", 4125, Expression, 206, L"GroupingSettings", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewPropsPivotContentDisplay_Owner", 4086, Object, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 4082, -1),
    GUI_ROW(L"ZTGGroupingSettingsSummaryContentDisplay_Owner", 4087, Object, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 4085, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_LabelExpression", 4090, Expression, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_ValueCalculationExpression", 4099, Expression, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_InitialValueExpression", 4100, Expression, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_TextColorExpression", 4101, Expression, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_CellColorExpression", 4102, Expression, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_ShowZeroValues", 4126, Enum, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGGroupingContentDisplay_CanAcceptInput", 4149, Enum, 207, L"GroupingContentDisplay", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"PivotNodeRow_Parent", 4103, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"PivotNodeCol_Parent", 4104, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_Child", 4105, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_LeftNode", 4116, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_MemberObject", 4114, Object, 208, L"PivotNode", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_PivotContent", 4113, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_GroupingSettings", 4106, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_EvaluatedValue", 4107, NotSpecified, 208, L"PivotNode", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_Label", 4108, Symbol, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_DisplayedValue", 4109, Symbol, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_Item", 4121, Object, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_StartTime", 4127, Time, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotNode_EndTime", 4128, Time, 208, L"PivotNode", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotContent_GroupingContentDisplay", 4115, Object, 209, L"PivotContent", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotContent_PivotNode", 4110, Object, 209, L"PivotContent", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_MemberObject", 4117, Object, 210, L"PivotData", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_Item", 4118, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_Value", 4119, Float8, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_LeftData", 4120, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_LastWeekData", 4129, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_LastMonthData", 4130, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_LastYearData", 4131, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_StartTime", 4122, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPivotData_EndTime", 4123, Object, 210, L"PivotData", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kStyleAndLayoutRows[] = {
    GUI_ROW(L"ZTGWindowStyles_Style", 962, Object, 121, L"WindowStyles", L::kRootFindOrCreate, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 966, -1),
    GUI_ROW(L"ZTGWindowStyles_DefaultStyle", 965, Object, 121, L"WindowStyles", L::kRootFindOrCreate, kFeatureDef_StoreObjectByID, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowStyles_CategoryID", 1857, Int4, 121, L"WindowStyles", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowStyles_FirstPropertyGroupStyleID", 2523, Int4, 121, L"WindowStyles", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowStyles_LastPropertyGroupStyleID", 2524, Int4, 121, L"WindowStyles", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_Windows", 2041, Object, 151, L"WorkspaceLayout", L::kRootFindOrCreate, kFeatureDef_MultiValued | kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsPropertyWindowVisible", 2036, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsNavigationWindowVisible", 2037, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsMessageWindowVisible", 2038, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsObjectBrowserWindowVisible", 2992, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_WorkbookMode", 2039, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_WorkbookTabLocation", 4420, Enum, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, L"0,NoTabs;1,Bottom;2,Top", -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_StyleTabLocation", 4422, Enum, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, L"0,NoTabs;1,Bottom;2,Top", -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsCustomMenu", 2040, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWorkspaceLayout_IsStatusBarVisible", 2042, Bool, 151, L"WorkspaceLayout", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"Command_SelectLayout_Layout_Rev", 2923, Object, 151, L"WorkspaceLayout", L::kRootFindOrCreate, kFeatureDef_MultiValued, nullptr, 2922, -1),
};

const FeatureDefRow kChartValueRows[] = {
    GUI_ROW(L"ZTGLoadValue_Value", 1440, Float8, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLoadValue_Resource", 1441, Object, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLoadValue_ResQtyUsed", 1457, Float8, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLoadValue_ResQtyAvailable", 1458, Float8, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGInventoryValue_Value", 1442, Float8, 125, L"InventoryValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGInventoryValue_Item", 1443, Object, 125, L"InventoryValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLeadTimeValue_Value", 1444, TimeSpan, 126, L"LeadTimeValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLeadTimeValue_Item", 1445, Object, 126, L"LeadTimeValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLeadTimeValue_CountTotal", 1459, Int4, 126, L"LeadTimeValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLETAchievementValue_Value", 1446, Float8, 127, L"LETAchievementValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLETAchievementValue_Item", 1447, Object, 127, L"LETAchievementValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLETAchievementValue_CountTotal", 1460, Int4, 127, L"LETAchievementValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLETAchievementValue_CountAchieved", 1461, Int4, 127, L"LETAchievementValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_UseInstruction", 1512, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Work", 1513, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Task", 1514, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Operation", 1515, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Order", 1516, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Resource", 1517, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Item", 1518, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Process", 1521, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_Customer", 1519, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGGanttChartBar_SpecN", 1520, Object, 131, L"GanttChartBar", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kMasterViewRows[] = {
    GUI_ROW(L"ZTGEasyMasterViewProps_MarkedInst", 1507, Uint4, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_InstTypeColumnNo", 308, Int4, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_StyleDecideMode", 304, Enum, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, L"0,A;1,U", -1, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_DeleteRecsMode", 1629, Enum, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, L"0,M;1,D;2,N", -1, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_SortRecCountMax", 1630, Int4, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_TopLevelObject", 789, Object, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 1619, -1),
    GUI_ROW(L"ZTGEasyMasterViewProps_AllItemMode", 1456, Int4, 60, L"ZTGEasyMasterViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGMappingTableViewProps_MappedValue", 844, Int4, 57, L"ZTGMappingTableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGMappingTableViewProps_LeftOrRight", 1506, Int4, 57, L"ZTGMappingTableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGFieldsMappingViewProps_DBIO", 842, Object, 59, L"ZTGFieldsMappingViewProps", L::kRootFindOrCreate, 0, nullptr, 843, -1),
    GUI_ROW(L"ZTGFieldsMappingViewProps_PrimaryKeys", 845, Int4, 59, L"ZTGFieldsMappingViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kClasslessRows[] = {
    GUI_ROW(L"ZTEMObject_OwnerObject", 1617, Object, -1, nullptr, L::kNone, kFeatureDef_LinkRecord, nullptr, 1618, -1),
    GUI_ROW(L"ZTEMObject_ViewProps", 1619, Object, -1, nullptr, L::kNone, kFeatureDef_MultiValued | kFeatureDef_LinkRecord, nullptr, 789, -1),
    GUI_ROW(L"FieldsMapping_ProperDef", 838, Object, -1, nullptr, L::kNone, 0, nullptr, 839, -1),
    GUI_ROW(L"FieldsMapping_FieldDef", 840, Object, -1, nullptr, L::kNone, kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 841, -1),
    GUI_ROW(L"FieldsMapping_FieldDef_Rev", 841, Object, -1, nullptr, L::kNone, kFeatureDef_LinkRecord, nullptr, 840, -1),
    GUI_ROW(L"ZTGFieldsMappingViewProps_DBIO_Rev", 843, Object, -1, nullptr, L::kNone, 0, nullptr, 842, -1),
    GUI_ROW(L"TempInt", 272, Int4, -1, nullptr, L::kNone, kFeatureDef_MultiValued, nullptr, -1, -1),
    GUI_ROW(L"TempFloat", 1432, Float8, -1, nullptr, L::kNone, 0, nullptr, -1, -1),
};

const FeatureDefRow kFeatureAdditionRows1[] = {
    GUI_ROW(L"ZTGWorkspace_OperationMode", 1903, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,Basic;1,Standard;2,Custom;3,Developer", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphUseInstructionFilterExpr", 1905, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kFeatureAdditionRows2[] = {
    GUI_ROW(L"ZTGWorkspace_MaxObjectsShownInComboBox", 2005, Int4, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"PropertyDef_ObjectComboBoxFilterExpr", 2004, Expression, 3, L"PropertyDef", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kFeatureAdditionRows3[] = {
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphRDBOutputFormat", 2529, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,Ratio;1,LoadTimeAndTotalTime", -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ChartScrollLinkID", 2612, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_SimpleRenderMode", 2613, Enum, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, L"0,No;1,Yes", -1, -1),
    GUI_ROW(L"ZTGWorkspace_SimpleRenderMode", 2640, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,No;1,Yes", -1, -1),
    GUI_ROW(L"ZTGWorkspace_TableInstanceType", 2639, Enum, 40, L"Workspace", L::kRootFindOrCreate, 0, L"0,No;1,Yes", -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RowObjectIDs", 2647, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_RowHeights", 2648, Int4, 66, L"TableViewProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_LoadGraphDisplayColorExpr", 2691, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayStartTimeExpr", 2714, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_DisplayEndTimeExpr", 2715, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
};

const FeatureDefRow kFeatureAdditionRows4[] = {
    GUI_ROW(L"ZTGTimeChartProps_ConnectionLineDataTipTextExpr", 2720, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ConnectionLineStatusBarTextExpr", 2721, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_ConnectionLineNestCount", 2738, Int4, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"PropertyDef_SummaryLineDisplayModifierExpression", 2749, Expression, 3, L"PropertyDef", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"PropertyDef_SummaryLineBackColorExpr", 2750, Expression, 3, L"PropertyDef", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewForTimeChartProps_SummaryLineLeftPartTextExpr", 2751, Expression, 56, L"TableViewForTimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLoadValue_UnfilteredValue", 2718, Float8, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGLoadValue_ResQtyUnfilteredUsed", 2719, Float8, 124, L"LoadValue", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPrintProps_PageBreakExpression", 2744, Expression, 119, L"PrintProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTimeChartProps_FindingFilterExpr", 2771, Expression, 71, L"TimeChartProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGWindowProps_ShowInPropertyWindow", 2774, Enum, 43, L"WindowProps", L::kRootFindOrCreate, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGWindowProps_Alias", 2775, Symbol, 43, L"WindowProps", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPalette_ColorPropertyViewBodyExpr", 2777, Expression, 148, L"Palette", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGPalette_ColorPropertyViewArrayElementRowExpr", 2778, Expression, 148, L"Palette", L::kRootFindOrCreate, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGViews_PurchaseEasyMasterViewPropsTopLevelObjects", 4054, Object, 42, L"Views", L::kRootFindOrCreate, kFeatureDef_MultiValued | kFeatureDef_LinkRecord | kFeatureDef_OwnsObjects, nullptr, 4052, -1),
    GUI_ROW(L"ZTGPurchaseEasyMasterViewProps_TopLevelObject", 4053, Object, 190, L"ZTGPurchaseEasyMasterViewProps", L::kRootFindOrCreate, kFeatureDef_LinkRecord, nullptr, 4051, -1),
    GUI_ROW(L"PurchaseEM_OwnerObject", 4052, Object, 190, L"ZTGPurchaseEasyMasterViewProps", L::kRootFindOrCreate, kFeatureDef_MultiValued | kFeatureDef_LinkRecord, nullptr, 4053, -1),
    GUI_ROW(L"ZTGWorkspace_CurrPalette", 2920, Object, 40, L"Workspace", L::kRootFindOrCreate, 0, nullptr, 2921, 240),
    GUI_ROW(L"ZTGWorkspace_MenuManagement", 3890, Enum, 40, L"Workspace", L::kFindOnly, 0, L"0,0;1,1", -1, -1),
    GUI_ROW(L"ZTGWorkspace_StyleManagement", 3891, Enum, 40, L"Workspace", L::kFindOnly, 0, L"0,0;1,1", -1, -1),
};

const FeatureDefRow kFeatureAdditionRows5[] = {
    GUI_ROW(L"ZTGTimeChartProps_InitialDisplayStartTimeExpr", 4220, Expression, 71, L"TimeChartProps", L::kFindOnly, 0, nullptr, -1, -1),
    GUI_ROW(L"ZTGTableViewProps_WrapText", 4223, Enum, 66, L"TableViewProps", L::kFindOnly, 0, L"0,0;1,1", -1, -1),
};

#undef GUI_ROW

struct GuiClass {
  int32_t number;
  const wchar_t* code;
};

void EnsureGuiClasses(CZTRootObject* root, std::initializer_list<GuiClass> classes) {
  auto& pool = CZTStringPool::Instance();
  for (const GuiClass& c : classes) root->LookupOrCreateClassDef(c.number, pool.Intern(c.code));
}

// Module languages offer the named code pages; an archive language offers
// 932 and the code page of every listed archive, each once.
void FillCharEncodingEnumerators(CZTPropertyDef* def) {
  CZTEnumDefinition* enumDef = def->GetEnumDef();
  if (!enumDef) {
    def->EnsureEnumDef(L"");
    enumDef = def->GetEnumDef();
  }
  if (!enumDef) return;
  std::vector<int32_t> codePages;
  if (gArchiveCodePagesSource && gArchiveCodePagesSource(codePages)) {
    std::vector<int32_t> added{932};
    enumDef->AddEnumerator(932, L"932");
    for (int32_t codePage : codePages) {
      if (std::find(added.begin(), added.end(), codePage) != added.end()) continue;
      added.push_back(codePage);
      enumDef->AddEnumerator(codePage, std::to_wstring(codePage).c_str());
    }
    return;
  }
  static constexpr struct {
    int32_t number;
    const wchar_t* name;
  } kNamed[] = {{932, L"SHIFTJIS"}, {936, L"GB2312"},     {949, L"HANGUL"},
                {950, L"CHINESEBIG5"}, {874, L"THAI"},   {1252, L"ANSI"},
                {1250, L"EASTEUROPE"}, {1254, L"TURKISH"}, {1251, L"SLAVIC"}};
  for (const auto& named : kNamed) enumDef->AddEnumerator(named.number, named.name);
}

// Definitions without a class: a new one goes under the definition
// container; the link record, reverse property and multi-valued mark are set
// whether or not it was new.
void RegisterClasslessGuiRows(CZTRootObject* root) {
  CZTObject* container = root->GetPropertyDefContainer();
  for (const FeatureDefRow& row : kClasslessRows) {
    CZTPropertyDef* def = nullptr;
    const bool created = root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, false, false);
    if (!def) continue;
    if (created) {
      root->TrackChangedObject(def);
      if (container) CZTObject::LinkChild(container, def);
    }
    ApplyFeatureRowFollowUps(def, row);
  }
}

}  // namespace

void SetLanguageArchiveCodePagesSource(LanguageArchiveCodePagesSource source) { gArchiveCodePagesSource = source; }

void RegisterPropertyDefs_GUISettings() {
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  RegisterFeatureRows(kOrganizerRows, nullptr);
  EnsureGuiClasses(root, {{155, L"TableWindowStyle"},
                          {158, L"ChartWindowStyle"},
                          {159, L"IntegratedMasterWindowStyle"},
                          {160, L"WorkInstructionsWindowStyle"},
                          {161, L"ObjectWindowStyle"},
                          {162, L"PropertiesWindowStyle"},
                          {163, L"MessageWindowStyle"},
                          {179, L"HtmlViewStyle"},
                          {178, L"GraphicalBOMViewStyle"},
                          {186, L"DispatchingViewStyle"},
                          {191, L"PurchaseIntegratedMasterWindowStyle"}});
  const bool charEncodingIsNew = root->GetPropertyDef(kGuiCharEncodingID) == nullptr;
  RegisterFeatureRows(kWorkspaceRows, nullptr);
  if (CZTPropertyDef* charEncoding = root->GetPropertyDef(kGuiCharEncodingID); charEncoding && charEncodingIsNew)
    FillCharEncodingEnumerators(charEncoding);
  RegisterFeatureRows(kViewsRows, nullptr);
  EnsureGuiClasses(root, {{148, L"Palette"}});
  RegisterFeatureRows(kWindowPropsRows, nullptr);
  EnsureGuiClasses(root, {{44, L"ViewProps"}, {47, L"DockingViewProps"}, {46, L"ControlBarProps"}, {70, L"GridViewProps"}});
  RegisterFeatureRows(kViewKindRows, nullptr);
  RegisterFeatureRows(kTableViewRows, nullptr);
  EnsureGuiClasses(root, {{54, L"MessageTableViewProps"}, {56, L"TableViewForTimeChartProps"}});
  RegisterFeatureRows(kMessageAndChartTableRows, nullptr);

  RegisterFeatureRows(kTimeChartRows, nullptr);
  EnsureGuiClasses(root, {{45, L"CompositeViewProps"},
                          {50, L"GenericSplitterViewProps"},
                          {48, L"DynamicSplitterViewProps"},
                          {63, L"PropertyViewProps"},
                          {103, L"TabbedPropertyViewProps"}});
  RegisterFeatureRows(kCompositeViewRows, nullptr);
  EnsureGuiClasses(root, {{119, L"PrintProps"}, {157, L"StyleViewProps"}, {120, L"PrintPage"}, {183, L"RowObjectPair"}});
  RegisterFeatureRows(kPrintRows, nullptr);
  EnsureGuiClasses(root, {{206, L"GroupingSettings"},
                          {207, L"GroupingContentDisplay"},
                          {208, L"PivotNode"},
                          {209, L"PivotContent"},
                          {210, L"PivotData"}});
  RegisterFeatureRows(kGroupingRows, nullptr);
  EnsureGuiClasses(root, {{121, L"WindowStyles"}, {151, L"WorkspaceLayout"}});
  RegisterFeatureRows(kStyleAndLayoutRows, nullptr);
  EnsureGuiClasses(root, {{124, L"LoadValue"},
                          {125, L"InventoryValue"},
                          {126, L"LeadTimeValue"},
                          {127, L"LETAchievementValue"},
                          {131, L"GanttChartBar"}});
  RegisterFeatureRows(kChartValueRows, nullptr);
  EnsureGuiClasses(root, {{60, L"ZTGEasyMasterViewProps"}, {57, L"ZTGMappingTableViewProps"}, {59, L"ZTGFieldsMappingViewProps"}});
  RegisterFeatureRows(kMasterViewRows, nullptr);
  RegisterClasslessGuiRows(root);
  EnsureGuiClasses(root, {{144, L"Environment"},
                          {68, L"TabbedViewProps"},
                          {58, L"ZTGMappingViewProps"},
                          {67, L"StaticSplitterViewProps"},
                          {69, L"TableTimeChartProps"},
                          {55, L"NavigationViewProps"},
                          {75, L"WorkInstructionsViewProps"},
                          {244, L"ZTGHierarchySetting"}});

  RegisterFeatureRows(kFeatureAdditionRows1, nullptr);
  RegisterPropertyDefs_Palette(nullptr);
  RegisterPropertyDefs_HtmlView(nullptr);
  RegisterPropertyDefs_GraphicalBOMView(nullptr);
  RegisterPropertyDefs_DispatchingView(nullptr);
  RegisterFeatureRows(kFeatureAdditionRows2, nullptr);
  RegisterPropertyDefs_PropertyWindowDisplay(nullptr);
  RegisterPropertyDefs_EmphasisDisplay(nullptr);
  RegisterFeatureRows(kFeatureAdditionRows3, nullptr);
  RegisterPropertyDefs_NationalHolidayDisplay(nullptr);
  RegisterPropertyDefs_TimeChartCalendarUnits(nullptr);
  RegisterFeatureRows(kFeatureAdditionRows4, nullptr);
  RegisterPropertyDefs_TableHierarchy(nullptr);
  RegisterFeatureRows(kFeatureAdditionRows5, nullptr);
}
