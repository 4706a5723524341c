// Property ids of the view and window settings that the change reactions of
// windows and views look at. The numbers are stored in project files.
#pragma once

#include <cstdint>

enum TViewSettingsPropertyID : uint32_t {
  kZTGWindowProps_Caption = 312,
  kZTGTableViewProps_ClassID = 335,
  kZTGTableViewProps_DefaultColWidth = 337,
  kZTGTableViewProps_ColWidths = 338,
  kZTGTableViewProps_ColVisible = 339,
  kZTGTableViewProps_ColPropIDs = 340,
  kZTGTableViewProps_DefaultRowHeight = 341,
  kZTGTableViewProps_SortExpression = 344,
  kZTGTableViewProps_NameColWidth = 347,
  kZTGTableViewProps_FirstRowHeight = 348,
  kZTGTableViewProps_ColResizeMethod = 350,
  kZTGTableViewProps_BodyFont = 351,
  kZTGTableViewProps_TopPartFont = 352,
  kZTGTableViewProps_LeftPartFont = 353,
  kZTGGridViewProps_Zoom = 468,
  kZTGTableViewProps_CodeColor = 960,
  kZTGTableViewProps_FrozenCols = 972,
  kZTGWindowProps_LastStyle = 973,
  kZTGTableViewProps_RightmostPropertyToMergeCells = 1685,
  kZTGWindowProps_ShowInMenu = 2145,
  kZTGWindowProps_DisplayOrder = 2146,
  kZTGTableViewProps_ColSummaryTypes = 2605,
  kZTGTableViewProps_RowHeights = 2648,
  kZTGWindowProps_ShowInPropertyWindow = 2774,
  kZTGWindowProps_Alias = 2775,
  kZTGHtmlViewProps_Zoom = 4491,
};
