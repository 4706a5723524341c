#include "core/objmodel/definitions/builtindefaults.h"

#include <iterator>
#include <set>

#include "core/expr/functions/functioncatalogue.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/functions/incodedescriptions.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kLogWarning = 3;

struct AttributeRow {
  uint16_t propertyID;
  bool readOnly;
  bool multiValued;
  int32_t targetClass;  // 0: none
};

// Applied in this order.
constexpr AttributeRow kAttributes[] = {
    {26, false, false, 0},   {28, false, false, 0},   {29, false, false, 0},
    {34, false, false, 0},   {35, false, false, 0},   {36, false, false, 0},
    {37, false, false, 0},   {46, false, false, 0},   {47, true, false, 0},
    {48, true, false, 0},    {68, true, false, 0},    {69, false, true, kZTOPropertyDef},
    {90, false, true, 0},    {75, false, false, 0},   {76, false, false, 0},
    {77, false, true, 0},    {kZTOObject_StatusFlagExt, true, false, 0},
    {79, false, false, 0},   {kZTOObject_FlagDate, false, false, 0},
    {82, false, false, 0},   {83, false, false, 0},   {91, true, true, 0},
    {85, false, false, 0},   {87, false, false, 0},   {88, false, false, 0},
    {89, false, false, 0},   {17, true, false, 0},
};

struct WidthRow {
  int32_t width;
  uint16_t first;
  uint16_t last;
};

constexpr WidthRow kColumnWidths[] = {
    {-1, 47, 47},
    {-1, 147, 147},
    {-1, 148, 148},
    {-1, 163, 163},
    {-1, 165, 165},
    {-1, 167, 172},
    {-1, 204, 204},
    {-1, 205, 205},
    {-1, 208, 208},
    {-1, 209, 209},
    {-1, 211, 213},
    {-1, 215, 217},
    {-1, 219, 219},
    {-1, 220, 220},
    {-1, 223, 223},
    {-1, 224, 224},
    {-1, 231, 234},
    {-1, 236, 241},
    {-1, 245, 251},
    {-1, 254, 254},
    {-1, 272, 272},
    {-1, 478, 478},
    {-1, 479, 479},
    {-1, 481, 481},
    {-1, 483, 483},
    {-1, 484, 484},
    {-1, 501, 501},
    {-1, 519, 524},
    {-1, 1016, 1016},
    {-1, 1018, 1018},
    {-1, 1021, 1021},
    {-1, 1024, 1024},
    {-1, 1025, 1025},
    {-1, 1029, 1029},
    {-1, 1032, 1032},
    {-1, 1035, 1035},
    {-1, 1038, 1038},
    {-1, 1039, 1039},
    {-1, 1043, 1043},
    {-1, 1046, 1046},
    {-1, 1049, 1049},
    {-1, 1052, 1052},
    {-1, 1053, 1053},
    {-1, 1057, 1057},
    {-1, 1069, 1069},
    {-1, 1081, 1081},
    {-1, 1086, 1086},
    {-1, 1087, 1087},
    {-1, 1089, 1089},
    {-1, 1109, 1109},
    {-1, 1111, 1111},
    {-1, 1115, 1115},
    {-1, 1123, 1127},
    {-1, 1130, 1130},
    {-1, 1131, 1131},
    {-1, 1133, 1133},
    {-1, 1134, 1134},
    {-1, 1136, 1136},
    {-1, 1137, 1137},
    {-1, 1139, 1145},
    {-1, 1149, 1149},
    {-1, 1152, 1155},
    {-1, 1158, 1165},
    {-1, 1170, 1170},
    {-1, 1174, 1174},
    {-1, 1176, 1180},
    {-1, 1183, 1183},
    {-1, 1188, 1190},
    {-1, 1195, 1200},
    {-1, 1204, 1204},
    {-1, 1205, 1205},
    {-1, 1207, 1207},
    {-1, 1208, 1208},
    {-1, 1210, 1210},
    {-1, 1211, 1211},
    {-1, 1213, 1213},
    {-1, 1214, 1214},
    {-1, 1216, 1218},
    {-1, 1221, 1221},
    {-1, 1222, 1222},
    {-1, 1244, 1244},
    {-1, 1248, 1250},
    {-1, 1255, 1255},
    {-1, 1257, 1266},
    {-1, 1272, 1272},
    {-1, 1276, 1276},
    {-1, 1277, 1277},
    {-1, 1279, 1279},
    {-1, 1280, 1280},
    {-1, 1282, 1282},
    {-1, 1283, 1283},
    {-1, 1285, 1285},
    {-1, 1286, 1286},
    {-1, 1288, 1292},
    {-1, 1294, 1294},
    {-1, 1296, 1296},
    {-1, 1300, 1300},
    {-1, 1301, 1301},
    {-1, 1304, 1304},
    {-1, 1317, 1317},
    {-1, 1318, 1318},
    {-1, 1322, 1322},
    {-1, 1323, 1323},
    {-1, 1325, 1325},
    {-1, 1326, 1326},
    {-1, 1333, 1333},
    {-1, 1355, 1359},
    {-1, 1366, 1377},
    {-1, 1381, 1390},
    {-1, 1393, 1398},
    {20, 9, 9},
    {20, 78, 78},
    {40, 1108, 1108},
    {40, 1110, 1110},
    {40, 1128, 1128},
    {40, 1246, 1246},
    {40, 1267, 1267},
    {40, 1293, 1293},
    {50, 1120, 1120},
    {50, 1148, 1148},
    {50, 1353, 1353},
    {60, 456, 456},
    {60, 1023, 1023},
    {60, 1037, 1037},
    {60, 1051, 1051},
    {60, 1083, 1083},
    {60, 1085, 1085},
    {60, 1182, 1182},
    {60, 1201, 1201},
    {60, 1220, 1220},
    {60, 1224, 1224},
    {60, 1321, 1321},
    {60, 1330, 1330},
    {60, 1332, 1332},
    {70, 2, 2},
    {70, 142, 142},
    {70, 200, 202},
    {70, 229, 229},
    {70, 230, 230},
    {70, 1117, 1117},
    {70, 1118, 1118},
    {70, 1168, 1168},
    {70, 1173, 1173},
    {70, 1202, 1202},
    {70, 1269, 1269},
    {70, 1274, 1274},
    {70, 1287, 1287},
    {85, 210, 210},
    {90, 0, 0},
    {90, 1, 1},
    {90, 3, 3},
    {90, 8, 8},
    {90, 144, 144},
    {90, 145, 145},
    {90, 198, 198},
    {90, 199, 199},
    {90, 243, 243},
    {90, 244, 244},
    {90, 503, 503},
    {90, 1005, 1005},
    {90, 1008, 1008},
    {90, 1011, 1011},
    {90, 1014, 1014},
    {90, 1017, 1017},
    {90, 1020, 1020},
    {90, 1022, 1022},
    {90, 1028, 1028},
    {90, 1031, 1031},
    {90, 1034, 1034},
    {90, 1036, 1036},
    {90, 1042, 1042},
    {90, 1045, 1045},
    {90, 1048, 1048},
    {90, 1050, 1050},
    {90, 1056, 1056},
    {90, 1068, 1068},
    {90, 1080, 1080},
    {90, 1082, 1082},
    {90, 1107, 1107},
    {90, 1114, 1114},
    {90, 1121, 1121},
    {90, 1122, 1122},
    {90, 1181, 1181},
    {90, 1185, 1185},
    {90, 1186, 1186},
    {90, 1192, 1192},
    {90, 1193, 1193},
    {90, 1219, 1219},
    {90, 1223, 1223},
    {90, 1245, 1245},
    {90, 1247, 1247},
    {90, 1253, 1253},
    {90, 1254, 1254},
    {90, 1268, 1268},
    {90, 1270, 1270},
    {90, 1271, 1271},
    {90, 1273, 1273},
    {90, 1299, 1299},
    {90, 1303, 1303},
    {90, 1307, 1307},
    {90, 1316, 1316},
    {90, 1320, 1320},
    {90, 1324, 1324},
    {90, 1327, 1327},
    {90, 1339, 1339},
    {90, 1345, 1345},
    {90, 1354, 1354},
    {95, 1026, 1026},
    {95, 1040, 1040},
    {95, 1054, 1054},
    {100, 190, 190},
    {100, 191, 191},
    {100, 457, 457},
    {100, 1112, 1112},
    {100, 1169, 1169},
    {100, 1187, 1187},
    {100, 1203, 1203},
    {100, 1252, 1252},
    {120, 194, 194},
    {120, 203, 203},
    {120, 222, 222},
    {120, 492, 492},
    {120, 1084, 1084},
    {120, 1088, 1088},
    {125, 1116, 1116},
    {125, 1119, 1119},
    {130, 218, 218},
    {130, 454, 454},
    {150, 1166, 1166},
    {150, 1167, 1167},
    {150, 1171, 1171},
    {150, 1172, 1172},
    {150, 1295, 1295},
    {150, 1297, 1297},
    {150, 1305, 1305},
    {150, 1331, 1331},
    {160, 196, 196},
    {160, 455, 455},
    {180, 1194, 1194},
    {180, 1319, 1319},
    {200, 268, 268},
    {300, 502, 502},
    {300, 4059, 4059},
};

struct ColorExprRow {
  uint16_t propertyID;
  const wchar_t* text;
};

constexpr ColorExprRow kBackColorExprs[] = {
    {1182, L"Order_Color"}, {1108, L"Item_Color"}, {1085, L"Cust_Color"},
    {1220, L"Proc_Color"},  {1246, L"Res_Color"},  {1321, L"Spec_Color"},
    {1635, L"Event_Color"}, {171, L"Order+1"},
};

// How a listed property joins its class.
enum ListMode : uint8_t {
  kShown,       // usable and displayed
  kUsableOnly,  // usable, not displayed
  kPlain,       // shown; attributes cleared
  kReadOnly,    // shown; read-only
  kMulti,       // shown; multi-valued
};

struct ListEntry {
  uint16_t propertyID;
  ListMode mode;
};

struct ClassListRow {
  int32_t classNumber;
  const ListEntry* entries;
  size_t count;
};

constexpr ListEntry kRootList[] = {{3, kShown}, {2, kShown}, {21, kShown}, {1, kShown}, {8, kShown}};
constexpr ListEntry kClassDefList[] = {
    {3, kShown}, {4, kShown}, {53, kShown}, {25, kShown}, {269, kShown}, {270, kShown},
    {271, kShown}, {78, kShown}, {9, kShown}, {2, kShown}, {0, kShown}, {1, kShown}, {8, kShown}};
constexpr ListEntry kPropertyDefList[] = {
    {3, kShown},    {7, kShown},    {22, kShown},   {269, kShown},  {270, kShown},
    {271, kShown},  {2773, kShown}, {2776, kShown}, {2779, kShown}, {57, kShown},
    {58, kShown},   {60, kShown},   {511, kShown},  {510, kShown},  {87, kShown},
    {23, kShown},   {24, kShown},   {39, kShown},   {40, kShown},   {41, kShown},
    {94, kShown},   {95, kShown},   {96, kShown},   {13, kShown},   {45, kShown},
    {38, kShown},   {43, kShown},   {14, kShown},   {15, kShown},   {59, kShown},
    {91, kShown},   {56, kShown},   {1511, kShown}, {1772, kShown}, {78, kShown},
    {9, kShown},    {2, kShown},    {0, kShown},    {1, kShown},    {8, kShown}};
constexpr ListEntry kClass9List[] = {
    {404, kShown}, {85, kShown}, {405, kShown}, {406, kShown}, {78, kShown}, {9, kShown},
    {2, kShown},   {3, kUsableOnly}, {0, kShown}, {1, kShown}, {8, kShown}};
constexpr ListEntry kClass104List[] = {
    {3, kPlain},      {846, kPlain},    {847, kReadOnly},  {848, kReadOnly},  {849, kPlain},
    {850, kReadOnly}, {851, kReadOnly}, {3892, kReadOnly}, {3893, kReadOnly}, {3894, kReadOnly}};
constexpr ListEntry kClass108List[] = {
    {771, kReadOnly}, {854, kPlain}, {855, kReadOnly}, {860, kReadOnly}, {861, kReadOnly}};
constexpr ListEntry kClass113List[] = {{870, kReadOnly}};
constexpr ListEntry kClass109List[] = {{781, kMulti}, {782, kShown}};
constexpr ListEntry kSchedulingParameterList[] = {
    {3, kShown},    {412, kShown},  {413, kShown},  {414, kShown},  {415, kShown},
    {416, kShown},  {417, kShown},  {418, kShown},  {419, kShown},  {420, kShown},
    {421, kShown},  {422, kShown},  {423, kShown},  {424, kShown},  {425, kShown},
    {426, kShown},  {467, kShown},  {471, kShown},  {472, kShown},  {473, kShown},
    {474, kShown},  {475, kShown},  {1544, kShown}, {1632, kShown}, {1678, kShown},
    {1650, kShown}, {1869, kShown}, {78, kShown},   {9, kShown},    {2, kShown},
    {3, kUsableOnly}, {0, kShown},  {1, kShown},    {8, kShown}};
constexpr ListEntry kEventList[] = {
    {1559, kPlain},    {1562, kPlain},    {1563, kPlain}, {1602, kReadOnly}, {1688, kReadOnly},
    {1603, kReadOnly}, {1634, kPlain},    {1635, kPlain}, {1636, kPlain},    {1652, kMulti},
    {1663, kPlain},    {1664, kPlain},    {1677, kReadOnly}};
constexpr ListEntry kEvalCounterList[] = {
    {1638, kReadOnly}, {1639, kReadOnly}, {1640, kPlain}, {1641, kReadOnly}, {1642, kReadOnly},
    {1643, kPlain},    {1659, kPlain},    {1665, kPlain}, {1861, kPlain},    {2045, kPlain}};
constexpr ListEntry kShellExecList[] = {{1995, kPlain}, {1997, kPlain}, {4217, kPlain}};
constexpr ListEntry kSleepList[] = {{4238, kPlain}};
constexpr ListEntry kShowWindowList[] = {{2590, kPlain}, {2591, kPlain}, {2593, kPlain}};
constexpr ListEntry kResLoadGraphList[] = {{4338, kPlain}};
constexpr ListEntry kWorkingPatternGraphList[] = {{4340, kPlain}};
constexpr ListEntry kInventoryGraphList[] = {{4342, kPlain}};
constexpr ListEntry kSelectLayoutList[] = {{2922, kPlain}};
constexpr ListEntry kExportXMLList[] = {
    {3452, kPlain}, {3453, kPlain}, {3454, kPlain}, {3455, kPlain}, {3456, kPlain},
    {3457, kPlain}, {3458, kPlain}, {3459, kPlain}, {3460, kPlain}, {3461, kPlain},
    {3462, kPlain}, {3463, kPlain}, {3464, kPlain}, {3465, kPlain}, {3466, kPlain},
    {3500, kPlain}, {3467, kPlain}, {3468, kPlain}, {3469, kPlain}, {3470, kPlain},
    {3499, kPlain}, {3472, kPlain}, {3473, kPlain}, {3474, kPlain}, {3475, kPlain},
    {3476, kPlain}, {3477, kPlain}, {3479, kPlain}, {3481, kPlain}, {3482, kPlain},
    {3483, kPlain}, {3502, kPlain}, {3503, kPlain}, {3506, kPlain}};
constexpr ListEntry kImportXMLList[] = {{3478, kPlain}};
constexpr ListEntry kReleaseEditRightsList[] = {{4570, kPlain}};
constexpr ListEntry kToolbarList[] = {{2614, kPlain}, {4427, kPlain}, {2615, kPlain}, {4428, kPlain}};
constexpr ListEntry kFieldDefList[] = {
    {3, kShown}, {22, kShown}, {49, kShown}, {92, kShown}, {43, kShown}, {91, kShown}, {8, kShown}};
constexpr ListEntry kUserExpressionRepositoryList[] = {{1, kShown}, {450, kShown}};

#define ZT_CLASS_LIST(number, list) {number, list, std::size(list)}
// Classes without a type-library number: 104, 108, 109, 113 (data-server
// settings), 173 "ZTPCommand_Toolbar", 254-256 graph-to-object commands,
// 279 "ZTPCommand_ReleaseEditRights".
constexpr ClassListRow kClassLists[] = {
    ZT_CLASS_LIST(kZTORootObject, kRootList),
    ZT_CLASS_LIST(kZTOClassDef, kClassDefList),
    ZT_CLASS_LIST(kZTOPropertyDef, kPropertyDefList),
    ZT_CLASS_LIST(9, kClass9List),
    ZT_CLASS_LIST(104, kClass104List),
    ZT_CLASS_LIST(108, kClass108List),
    ZT_CLASS_LIST(113, kClass113List),
    ZT_CLASS_LIST(109, kClass109List),
    ZT_CLASS_LIST(kZTPDefaultSchedulingParameter, kSchedulingParameterList),
    ZT_CLASS_LIST(kZTOEvent, kEventList),
    ZT_CLASS_LIST(kZTOEvalCounter, kEvalCounterList),
    ZT_CLASS_LIST(kZTPShellExec, kShellExecList),
    ZT_CLASS_LIST(kZTPSleep, kSleepList),
    ZT_CLASS_LIST(kZTPShowWindow, kShowWindowList),
    ZT_CLASS_LIST(254, kResLoadGraphList),
    ZT_CLASS_LIST(255, kWorkingPatternGraphList),
    ZT_CLASS_LIST(256, kInventoryGraphList),
    ZT_CLASS_LIST(kZTPSelectLayout, kSelectLayoutList),
    ZT_CLASS_LIST(kZTPExportXML, kExportXMLList),
    ZT_CLASS_LIST(kZTPImportXML, kImportXMLList),
    ZT_CLASS_LIST(279, kReleaseEditRightsList),
    ZT_CLASS_LIST(173, kToolbarList),
    ZT_CLASS_LIST(kZTOFieldDef, kFieldDefList),
    ZT_CLASS_LIST(kZTOUserExpressionRepository, kUserExpressionRepositoryList),
};
#undef ZT_CLASS_LIST

// Definitions by id: the active project's first, deleted ones included.
CZTPropertyDef* FindDefinition(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetPropertyDef(propertyID, true, true) : nullptr;
}

// The built-in function class with its properties and the root's registry,
// then the catalogue into it.
bool RegisterInCodeFunctionDefinitions() {
  CZTInCodeFunction* registry = SetUpInCodeFunctionSchema(GetRootObject());
  if (!registry) return false;
  RegisterBuiltInFunctions(registry);
  return true;
}

}  // namespace

bool SetBuiltinPropertyAttributes(uint32_t propertyID, bool readOnly, bool multiValued,
                                  int32_t targetClass) {
  CZTPropertyDef* def = FindDefinition(propertyID);
  if (!def) return false;
  def->SetFlag(kPropDefFlag_ReadOnlySet | kPropDefFlag_MultiValuedSet, true);
  def->SetReadOnly(readOnly);
  def->SetMultiValued(multiValued);
  if (targetClass == 0) return true;
  CZTRootObject* root = GetRootObject();
  CZTClassDef* classDef = root->GetClassDef(targetClass, true);
  if (!classDef || def->GetValueCount(kTargetClassDef) > 0) return true;
  def->PutPropertyValue(kTargetClassDef, CZTValue(static_cast<CZTObject*>(classDef)), 0);
  int32_t type = def->GetValueType();
  if (type == kValueTypeWBSRef || type == kValueTypeWBSRefAutoGenerate || type == kValueTypeObject) {
    CZTValue code(classDef->GetCode());
    if (def->GetValueCount(kPropertyDef_WBSParent) > 0)
      def->ModifyPropertyValue(kPropertyDef_WBSParent, code, 1);
    else
      def->PutPropertyValue(kPropertyDef_WBSParent, code, 0);
  }
  return true;
}

void ApplyBuiltinPropertyAttributes() {
  for (const AttributeRow& row : kAttributes)
    SetBuiltinPropertyAttributes(row.propertyID, row.readOnly, row.multiValued, row.targetClass);
}

bool SetColumnWidthByID(uint32_t propertyID, int32_t width) {
  CZTPropertyDef* def = FindDefinition(propertyID);
  if (!def) return false;
  def->SetColWidth(width);
  return true;
}

void SetBackColorExprIfMissing(uint32_t propertyID, const wchar_t* text) {
  CZTPropertyDef* def = FindDefinition(propertyID);
  if (!def || def->GetValueCount(kZTOPropertyDef_BackColorExpr) > 0) return;
  auto* expression = new CZTExpression();
  if (expression->CompileText(text ? text : L"") == 0) {
    def->SetBackColorExpr(expression);
    return;
  }
  // A text that does not compile leaves the colour unset; the log says so.
  delete expression;
  Logger::Instance().Print(kLogWarning, L"Background colour expression \"%ls\" of property %u not compiled",
                           text ? text : L"", propertyID);
}

void ApplyDefaultColumnWidths() {
  for (const WidthRow& row : kColumnWidths)
    for (uint32_t id = row.first; id <= row.last; ++id) SetColumnWidthByID(id, row.width);
  for (const ColorExprRow& row : kBackColorExprs) SetBackColorExprIfMissing(row.propertyID, row.text);
}

bool RegisterBuiltinClassPropertyLists() {
  CZTRootObject* root = GetRootObject();
  if (!root) return true;
  for (const ClassListRow& row : kClassLists) {
    // Every listed class is registered before this step; one that is not
    // (its subsystem absent) is passed over.
    CZTClassDef* classDef = root->GetClassDef(row.classNumber, true);
    if (!classDef) continue;
    for (size_t i = 0; i < row.count; ++i) {
      const ListEntry& e = row.entries[i];
      classDef->AddUsableProperty(e.propertyID, e.mode != kUsableOnly);
      switch (e.mode) {
        case kPlain: SetBuiltinPropertyAttributes(e.propertyID, false, false, 0); break;
        case kReadOnly: SetBuiltinPropertyAttributes(e.propertyID, true, false, 0); break;
        case kMulti: SetBuiltinPropertyAttributes(e.propertyID, false, true, 0); break;
        default: break;
      }
    }
  }
  return true;
}

bool ApplyBuiltinPresentationDefaults() {
  ApplyDefaultColumnWidths();
  RegisterBuiltinClassPropertyLists();
  return true;
}

bool RegisterBuiltinFunctionDefinitions() { return RegisterInCodeFunctionDefinitions(); }
