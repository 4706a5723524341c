// Property ids of the workspace object (class 40) and the ids it reads on
// its locale definition. The numbers are stored in project files.
#pragma once

#include <cstdint>

enum TWorkspacePropertyID : uint32_t {
  kZTGWorkspace_ProjectPath = 299,
  kZTGWorkspace_Locale = 300,
  kZTGWorkspace_GlobalViews = 301,
  kZTGWorkspace_ProjectViews = 302,
  kZTGWorkspace_StringDisplayMethod = 303,
  kZTGWorkspace_IsPropertyWindowVisible = 305,
  kZTGWorkspace_IsNavigationWindowVisible = 306,
  kZTGWorkspace_IsMessageWindowVisible = 307,
  kZTGWorkspace_WorkbookMode = 485,
  kZTGWorkspace_IsCustomMenu = 862,
  kZTGWorkspace_NumBackupZr4Files = 946,
  kZTGWorkspace_BackupZr4FolderPath = 947,
  kZTGWorkspace_SaveModified = 1409,
  kZTGWorkspace_ProjectFileName = 1591,
  kZTGWorkspace_LocaleCodePage = 1669,
  kZTGWorkspace_CharEncoding = 1670,
  kZTGWorkspace_DefaultFont = 1671,
  kZTGWorkspace_DisplayLanguage = 1672,
  kZTGWorkspace_CurrentObject = 1822,
  kZTGWorkspace_LastSettingExpressionDialogTableTab = 1862,
  kZTGWorkspace_LastSettingExpressionDialogMore = 1867,
  // kZTGWorkspace_OperationMode (1903) and kZTGWorkspace_Country (3740) live in
  // core/objmodel/ztpropertyids.h.
  kZTGWorkspace_Palette = 1909,
  kZTGWorkspace_MaxObjectsShownInComboBox = 2005,
  kZTGWorkspace_LocaleNumberFormat = 2031,
  kZTGWorkspace_LocaleDateFormat = 2032,
  kZTGWorkspace_LocaleDaysOfWeekFormat = 2033,
  kZTGWorkspace_Layouts = 2035,
  kZTGWorkspace_UserName = 2068,
  kZTGWorkspace_LastSettingExpressionDialogRepName = 2069,
  kZTGWorkspace_LocaleCurrencyFormatExpression = 2464,
  kZTGWorkspace_DefaultWindowTabType = 2485,
  kZTGWorkspace_TableInstanceType = 2639,
  kZTGWorkspace_SimpleRenderMode = 2640,
  kZTGWorkspace_ParamComboFilterExpr = 2672,
  kZTGWorkspace_StyleXMLFolderPath = 2829,
  kZTGWorkspace_CurrPalette = 2920,
  kZTGWorkspace_IsObjectBrowserWindowVisible = 2991,
  kZTGWorkspace_User = 3757,
  kZTGWorkspace_DownloadNationalHoliday = 3866,
  kZTGWorkspace_MenuManagement = 3890,
  kZTGWorkspace_StyleManagement = 3891,
  kZTGWorkspace_ZoomMethod = 3935,
  kZTGWorkspace_ExpressionEditorFont = 4214,
  kZTGWorkspace_StandardStyleTabBackgroundColor = 4344,
  kZTGWorkspace_StandardStyleTabTextColor = 4345,
  kZTGWorkspace_StyleTabLocation = 4418,
  kZTGWorkspace_WorkbookTabLocation = 4419,
};

// Fixed properties of a locale definition (class 9) that the workspace
// serves as its own locale properties.
enum TLocaleDefPropertyID : uint32_t {
  kLocaleDef_DateFormat = 85,
  kLocaleDef_NumberFormat = 405,
  kLocaleDef_DaysOfWeekFormat = 406,
  kLocaleDef_CurrencyFormatExpression = 2547,
};

// The property-organiser properties, one per settings class, in the order
// the property organiser shows them.
enum TPropertyOrganizerPropertyID : uint32_t {
  kZTGPropertyOrganizer_ControlBarProps = 276,
  kZTGPropertyOrganizer_DockingViewProps = 277,
  kZTGPropertyOrganizer_MessageTableViewProps = 284,
  kZTGPropertyOrganizer_NavigationViewProps = 285,
  kZTGPropertyOrganizer_PropertyViewProps = 288,
  kZTGPropertyOrganizer_TableViewProps = 291,
  kZTGPropertyOrganizer_TimeChartProps = 296,
  kZTGPropertyOrganizer_WorkInstructionsViewProps = 298,
  kZTGPropertyOrganizer_HtmlViewProps = 1984,
  kZTGPropertyOrganizer_GraphicalBOMViewProps = 2692,
  kZTGPropertyOrganizer_DispatchingViewProps = 2783,
  kZTGPropertyOrganizer_ObjectBrowserViewProps = 2990,
};

// ZTGWorkspace_StringDisplayMethod.
enum TStringDisplayMethod : int32_t {
  kStringDisplay_InternalValues = 0,
  kStringDisplay_StandardLocalizedStrings = 1,
  kStringDisplay_LocalizedStringsWithUserAliases = 2,
};
