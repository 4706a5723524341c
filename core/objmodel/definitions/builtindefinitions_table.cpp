#include "core/objmodel/definitions/builtindefinitions.h"

#include <iterator>

#include "core/objmodel/definitions/propdefsettings.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Owner value of the row at which the GUI's window-tab registration group
// runs (it has no definition of its own in this table).
constexpr int32_t kTabbedTableGroupsMarker = -1;

constexpr BuiltInEnumerator kTabIDs[] = {
    {1, L"Basic", nullptr}, {2, L"Term", nullptr}, {3, L"Spec", nullptr}, {4, L"Settings", nullptr},
    {5, L"Inventory", nullptr}, {6, L"Lot", nullptr}, {7, L"WorkDivision", nullptr}, {8, L"CodeGeneration", nullptr},
    {9, L"FixedLevel", nullptr}, {10, L"Task", nullptr}, {11, L"AssignInfo", nullptr}, {12, L"Result", nullptr},
    {14, L"Filter", nullptr}, {15, L"Calendar", nullptr}, {16, L"Evaluation", nullptr}, {17, L"Import", nullptr},
    {18, L"Export", nullptr}, {19, L"GUI", nullptr}, {20, L"Locale", nullptr}, {21, L"WorkLink", nullptr},
    {22, L"Order", nullptr}, {23, L"Operation", nullptr}, {24, L"Peg", nullptr}, {25, L"Skill", nullptr},
    {26, L"Kanban", nullptr}, {27, L"Summary", nullptr}, {28, L"MRP", nullptr}, {29, L"TaskResQty", nullptr},
    {30, L"Log", nullptr}, {31, L"Message", nullptr}, {32, L"SpecChange", nullptr}, {33, L"Solver", nullptr},
    {37, L"Right", nullptr}, {39, L"User", nullptr}, {40, L"Common", nullptr}, {41, L"Internal", nullptr},
    {50, L"TableView", nullptr}, {51, L"TimeAxis", nullptr}, {52, L"Bar", nullptr}, {53, L"Label", nullptr},
    {54, L"ChartContent", nullptr}, {55, L"ResGantt", nullptr}, {56, L"OrderGantt", nullptr}, {57, L"InventoryGraph", nullptr},
    {58, L"LoadGraph", nullptr}, {59, L"LETAchievementGraph", nullptr}, {60, L"LeadTimeGraph", nullptr}, {65, L"View", nullptr},
    {66, L"Style", nullptr}, {70, L"PrintZoom", nullptr}, {71, L"PrintMargin", nullptr}, {72, L"PrintHeaderFooter", nullptr},
    {73, L"PrintPeriod", nullptr}, {74, L"Loop", nullptr}, {75, L"Event", nullptr}, {76, L"PageSize", nullptr},
    {77, L"OptLogic", nullptr}, {80, L"DispColors", nullptr}, {81, L"HtmlView", nullptr}, {82, L"PeriodKPI", nullptr},
    {83, L"OrderKPI", nullptr}, {84, L"KPI", nullptr}, {85, L"Chart", nullptr}, {86, L"GraphicalBOMView", nullptr},
    {87, L"DispatchingView", nullptr}, {100, L"OB_Order", nullptr}, {101, L"OB_Operation", nullptr}, {102, L"OB_OperationGroupType", nullptr},
    {103, L"OB_UseInstruction", nullptr}, {104, L"OB_InputInstruction", nullptr}, {105, L"OB_OutputInstruction", nullptr}, {106, L"OB_Peg", nullptr},
    {107, L"OB_Item", nullptr}, {108, L"OB_MasterOperation", nullptr}, {109, L"OB_MasterUseInstruction", nullptr}, {110, L"OB_MasterPurchaseUseInstruction", nullptr},
    {111, L"OB_MasterInputInstruction", nullptr}, {112, L"OB_MasterOutputInstruction", nullptr}, {113, L"OB_Resource", nullptr}, {114, L"OB_Message", nullptr},
    {115, L"OB_PivotData", nullptr}, {116, L"OB_Other", nullptr}, {117, L"ParamOpt", nullptr}, {10001, L"AllProperties", nullptr},
};
constexpr BuiltInEnumerator kValueTypeNames[] = {
    {0, L"Undetermined", nullptr}, {1, L"Void", nullptr}, {2, L"Int4", nullptr}, {3, L"Time", nullptr},
    {4, L"TimeSpan", nullptr}, {5, L"Enum", nullptr}, {6, L"EnumDef", nullptr}, {7, L"Float8", nullptr},
    {8, L"Symbol", nullptr}, {9, L"DateExpr", nullptr}, {10, L"QtyExpr", nullptr}, {11, L"DurationExpr", nullptr},
    {12, L"TimeExprV9", nullptr}, {13, L"ResLockV9", nullptr}, {14, L"ResBufferTimeV9", nullptr}, {15, L"LotRelV9", nullptr},
    {16, L"HalfwayProcessV9", nullptr}, {17, L"ResultV9", nullptr}, {18, L"ShiftExpr", nullptr}, {19, L"ConditionalExpr", nullptr},
    {20, L"FilterExpr", nullptr}, {21, L"SortExpression", nullptr}, {22, L"GroupingExpression", nullptr}, {23, L"EnumSpec", nullptr},
    {24, L"ConditionedValue", nullptr}, {25, L"TimedValue", nullptr}, {26, L"FunctionTable", nullptr}, {27, L"WBSKey", nullptr},
    {28, L"WBSRef", nullptr}, {29, L"WBSRefAutoGenerate", nullptr}, {30, L"Object", nullptr}, {31, L"Uint4", nullptr},
    {32, L"TimeSeries", nullptr}, {33, L"DailyCalendar", nullptr}, {34, L"DailyOvertimeList", nullptr}, {35, L"SpareTimeList", nullptr},
    {36, L"SpareTimeInt4List", nullptr}, {37, L"SpareTimeFloat8List", nullptr}, {38, L"ChartRowInfoList", nullptr}, {39, L"Bool", nullptr},
    {40, L"Expression", nullptr}, {41, L"Font", nullptr}, {42, L"TimeExprV9Time", nullptr}, {43, L"TimeOfDay", nullptr},
    {44, L"RestorablePointers", nullptr}, {45, L"ControlBarInfo", nullptr}, {46, L"Color", nullptr},
};
constexpr BuiltInEnumerator kExpressionCategories[] = {
    {1, L"DispatchingKey", nullptr}, {2, L"SortKey", nullptr}, {3, L"Filter", nullptr}, {4, L"Condition", nullptr},
    {5, L"ComparisonCondition", nullptr}, {6, L"FurnaceCondition", nullptr}, {7, L"ResEval", nullptr}, {8, L"Number", nullptr},
    {9, L"Quantity", nullptr}, {10, L"Text", nullptr}, {11, L"SingleLineText", nullptr}, {12, L"CodeGeneration", nullptr},
    {13, L"Time", nullptr}, {14, L"TimeSpan", nullptr}, {15, L"Color", nullptr}, {16, L"SetProperty", nullptr},
    {17, L"FileName", nullptr}, {18, L"Threshold", nullptr}, {19, L"EmphasisFilter", nullptr}, {20, L"EmphasisPeggedOrderFilter", nullptr},
    {21, L"MasterTask", nullptr}, {22, L"EmphasisFilter_Work", nullptr}, {23, L"EmphasisPeggedOrderFilter_Work", nullptr}, {24, L"EmphasisFilter_Order", nullptr},
    {25, L"EmphasisPeggedOrderFilter_Order", nullptr}, {26, L"GroupingKey", nullptr}, {27, L"PageBreak", nullptr}, {28, L"PivotGrouping", nullptr},
    {29, L"VirtualProperty", nullptr}, {30, L"ObjectBrowserFilter", nullptr}, {31, L"ObjectBrowserReplace", nullptr}, {32, L"ObjectBrowserClassLabel", nullptr},
    {33, L"ObjectBrowserText", nullptr}, {34, L"ObjectBrowserColor", nullptr}, {35, L"TimeExpr", nullptr},
};

constexpr BuiltInEnumerator kStatusFlags[] = {
    {0, L"", nullptr}, {1, L"A", nullptr}, {2, L"M", nullptr}, {3, L"D", nullptr},
};
constexpr BuiltInEnumerator kInheritRightToChange[] = {
    {0, L"0", nullptr}, {1, L"1", nullptr}, {2, L"2", nullptr},
};
// Numbered by the message that reports the reason.
constexpr BuiltInEnumerator kReasonToBeInvalidated[] = {
    {12570, L"LI", L"Master Loop (Item)"},
    {12547, L"LN", L"Master Loop (InputInstruction)"},
    {12546, L"LB", L"Master Loop (Master)"},
    {12545, L"N", L"Good Master For This Order Not Found"},
    {13576, L"D", L"Master Duplication"},
    {12571, L"F", L"Explode Failed"},
    {13616, L"R", nullptr},
    {12720, L"L", nullptr},
    {12722, L"G", nullptr},
    {12723, L"GL", nullptr},
};
constexpr BuiltInEnumerator kBackColorMethods[] = {
    {1, L"Internal", nullptr}, {2, L"Expression", nullptr},
};

// clang-format off
constexpr BuiltInPropertyDefRow kRows[] = {
    {3, L"PropertyID", 7, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"Description", 52, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"Object_SystemObject", 1484, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"DisplayOrder", 54, 7, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"Color", 55, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TargetClassID", 56, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TargetClassIDForOTHER", 1511, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TargetClassIDForHOLDER", 1772, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_BackColorExpr", 57, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TextColorExpr", 58, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ColWidth", 60, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayOrder", 510, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_UserDisplayOrder", 1812, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TabID", 511, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kTabIDs, static_cast<int32_t>(std::size(kTabIDs)), nullptr},
    {3, L"PropertyDef_UserTabID", 1490, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kTabIDs, static_cast<int32_t>(std::size(kTabIDs)), nullptr},
    {3, L"IsAutoGenerate", 38, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_Attribute", 13, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ReadOnly", 14, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_MultiData", 15, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_VirtualProperty", 59, 30, kBuiltInDef_ReadOnly | kBuiltInDef_OwnsObjects, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_VirtualPropertyExpression", 1552, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_VirtualPropertyInverseTransformExpression", 2070, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_WBSCodePropID", 39, 2, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_WBSObjectPtrPropID", 40, 2, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_WBSReversePtrPropID", 41, 2, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_WBSParent", 24, 8, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_IsOwnsObject", 16, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_EnumDef", 23, 6, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ValueType", 22, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kValueTypeNames, static_cast<int32_t>(std::size(kValueTypeNames)), nullptr},
    {3, L"PropertyDef_ChangeObjectStatusFlag", 655, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ValidatePropertyStatusFlag", 164, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ExportOnlyFlag", 816, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_DoSerialize", 879, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_DoCopy", 1809, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_StoreObjectByID", 915, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_IsSortedByID", 3539, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_IncludeInStyle", 964, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PropertyDef_ValidConditionExpr", 995, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_NotDelimitBySemicolon", 1415, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"TimeSpanUnit", 43, 5, kBuiltInDef_None, -1, kBuiltInEnum_Text, nullptr, 0, L"0,S,Second;1,M,Minute;2,H,Hour;3,D,Day"},
    {3, L"PropertyDef_ExpressionCategory", 1550, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kExpressionCategories, static_cast<int32_t>(std::size(kExpressionCategories)), nullptr},
    {3, L"PropertyDef_ZTGTableViewProps_HierarchyPropertiesRef", 1699, 30, kBuiltInDef_ReadOnly | kBuiltInDef_MultiValued, 1686, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ZTGTableViewProps_HierarchySetting_PropertyRef", 4206, 30, kBuiltInDef_ReadOnly | kBuiltInDef_MultiValued, 4184, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"FieldsMapping_ProperDef_Rev", 839, 30, kBuiltInDef_None, 838, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayInBasicMode", 1875, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayInStandardMode", 1876, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayInCustomMode", 1877, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayInDeveloperMode", 1904, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ParentClassDef", 3501, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_TargetClassDef", 4429, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_WrapText", 4224, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {3, L"PrimaryKeyPropDef_Rev", 4366, 30, kBuiltInDef_None, 4365, kBuiltInEnum_None, nullptr, 0, nullptr},
    // Definitions of the GUI's registration groups that the meta-model
    // itself lists under "PropertyDef".
    {3, L"PropertyDef_DisplayModifierExpression", 2462, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_DisplayModifierInverseTransformExpression", 2463, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_BackColorMethod", 2465, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kBackColorMethods, static_cast<int32_t>(std::size(kBackColorMethods)), nullptr},
    {kTabbedTableGroupsMarker, nullptr, 0, 0, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"UserDescriptionString", 2773, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ArrayIndexName", 2776, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_Color", 2779, 46, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_COMInterface", 547, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_ObjectOwningPropIDs", 895, 2, kBuiltInDef_MultiValued, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"RegisterType", 33, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"UsablePropertyID", 25, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_UserUsableProperty", 1620, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"DisplayedProperties", 53, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_ValidConditionExpr", 1865, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_UserSpecifiedTableName", 3504, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_UserSpecifiedTableDisplayString", 3512, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ClassDef_UserSpecifiedTableDisplayAlias", 3513, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    // A definition's own settings that nothing above registers (several are
    // shared with the import/export definitions): without a definition the
    // archive would drop them from every saved user property.
    {3, L"ControlID", 26, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"DefaultValue", 45, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropMergeRule", 49, 5, kBuiltInDef_None, -1, kBuiltInEnum_Text, nullptr, 0, L"0,Internal;1,Internally;2,External;3,Externally"},
    {3, L"TargetClassDef", 72, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"IOType", 87, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"ColumnID", 91, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropDefResult", 94, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"UserOverridden", 95, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"OverridableCalc", 96, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"DescriptionString", 271, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_ObjectComboBoxFilterExpr", 2004, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_SummaryLineDisplayModifierExpression", 2749, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {3, L"PropertyDef_SummaryLineBackColorExpr", 2750, 40, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"NextObjectID", 18, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"NextLocaleID", 19, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"NextMessageID", 20, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"Root_LoadTableAutomatically", 652, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"Root_EqualSymbolObject", 806, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"Root_ExclamationSymbolObject", 945, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {1, L"Root_NotEqualSymbolObject", 2909, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"ObjectID", 2, 31, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"ClassID", 4, 2, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Parent", 0, 30, kBuiltInDef_None, 1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Child", 1, 30, kBuiltInDef_OwnsObjects, 0, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Code", 3, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_CodeDisplayNameOrAlias", 1633, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"LeftPeg", 6, 30, kBuiltInDef_MultiValued, 135, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"RightPeg", 5, 30, kBuiltInDef_MultiValued | kBuiltInDef_OwnsObjects, 136, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Peg_LeftObject", 136, 30, kBuiltInDef_None, 5, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Peg_RightObject", 135, 30, kBuiltInDef_None, 6, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Comment", 21, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_ClassDef", 8, 30, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_InvalidFlag", 9, 39, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_ImportedObjectID", 10, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_DefaultHierarchy", 1698, 30, kBuiltInDef_ReadOnly | kBuiltInDef_MultiValued, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_StatusFlag", 78, 5, kBuiltInDef_ReadOnly, -1, kBuiltInEnum_List, kStatusFlags, static_cast<int32_t>(std::size(kStatusFlags)), nullptr},
    {0, L"Object_StatusFlagExt", 1333, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kStatusFlags, static_cast<int32_t>(std::size(kStatusFlags)), nullptr},
    {0, L"FlagDate", 1089, 3, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_Site", 11, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_ChildIndex", 3551, 30, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"ReasonToBeInvalidated", 268, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kReasonToBeInvalidated, static_cast<int32_t>(std::size(kReasonToBeInvalidated)), nullptr},
    {0, L"OwnedObjectID", 512, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"ChildObjectID", 513, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"RightObjectID", 514, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"LeftObjectID", 515, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"RightPegObjectID", 516, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"LeftPegObjectID", 517, 31, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_WBSPath", 3700, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_UserDuringCheckOutCode", 3672, 28, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_UserDuringCheckOut", 3665, 30, kBuiltInDef_None, 3673, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_UserDuringChangeCode", 3674, 28, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_UserDuringChange", 3666, 30, kBuiltInDef_None, 3675, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_SharedObject", 3667, 5, kBuiltInDef_None, -1, kBuiltInEnum_Bool, nullptr, 0, nullptr},
    {0, L"Object_InheritRightToChange", 3668, 5, kBuiltInDef_None, -1, kBuiltInEnum_List, kInheritRightToChange, static_cast<int32_t>(std::size(kInheritRightToChange)), nullptr},
    {0, L"CheckOutInfoWBS", 3669, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoCancelWBS", 3670, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoOtherUsersCancelWBS", 3692, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoTableName", 3760, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoCancelTableName", 3761, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoOtherUsersCancelTableName", 3762, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"CheckOutInfoUserCode", 3671, 8, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_OwnerUserCode", 3677, 28, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {0, L"Object_OwnerUser", 3678, 30, kBuiltInDef_None, 3679, kBuiltInEnum_None, nullptr, 0, nullptr},
    {11, L"RecycleBin_MaxSize", 888, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {11, L"RestorablePointers", 17, 44, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {11, L"AboutToPermanentlyDeletedFlag", 797, 39, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},
    {11, L"Object_DeletedReferenceCount", 1844, 2, kBuiltInDef_None, -1, kBuiltInEnum_None, nullptr, 0, nullptr},

};
// clang-format on

}  // namespace

const BuiltInPropertyDefRow* GetBuiltInPropertyDefRows(int32_t& count) {
  count = static_cast<int32_t>(std::size(kRows));
  return kRows;
}
