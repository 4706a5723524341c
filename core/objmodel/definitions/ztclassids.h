// Class numbers of the built-in classes. Stored project files and clip
// streams carry these numbers, so they never change. TClassID holds the
// enumerators the automation type library exposes; classes without one get
// a named constant below. Numbers of kFirstUserClassID and above are
// user-defined classes.
#pragma once

#include <cstdint>

enum TClassID : int32_t {
  kZTOObject = 0,
  kZTORootObject = 1,
  kZTOClassDef = 2,
  kZTOPropertyDef = 3,
  kZTBProject = 6,
  kZTIDBIO = 7,
  kZTOMessage = 10,
  kZTBShift = 12,
  kZTBCalendar = 13,
  kZTBResource = 14,
  kZTBWork = 15,
  kZTBOrder = 16,
  kZTBItem = 17,
  kZTBMaster = 18,
  kZTBMasterInputInstruction = 19,
  kZTBMasterOutputInstruction = 20,
  kZTBMasterUseInstruction = 21,
  kZTBInputInstruction = 22,
  kZTBOutputInstruction = 23,
  kZTBUseInstruction = 24,
  kZTBPeg = 25,
  kZTBProcess = 28,
  kZTBCustomer = 29,
  kZTBSpec = 30,
  kZTBChangeItem = 31,
  kZTBChangeResource = 32,
  kZTBChangeSpec = 33,
  kZTBResourceTime = 35,
  kZTBItemTime = 37,
  kZTBUseInstructionMaster = 38,
  kZTBTaskMaster = 39,
  kZTOWorkspace = 40,
  kZTGIntegratedMaster = 74,
  kZTPCommandObject = 76,
  kZTPDefaultSchedulingParameter = 77,
  kZTPGatherOrders = 78,
  kZTPExplodeOrders = 80,
  kZTPBeeper = 81,
  kZTPUnassignAll = 82,
  kZTPAssignOrders = 83,
  kZTPFilterOrders = 85,
  kZTPAssignPrivilegedOperations = 86,
  kZTPAssignTimeFixedOperations = 87,
  kZTPReporter = 88,
  kZTLResourceEval = 89,
  kZTOInCodeFunction = 90,
  kZTOUserExpressionRepository = 91,
  kZTBInputInstructionMaster = 93,
  kZTBOutputInstructionMaster = 94,
  kZTPAdjustment = 95,
  kZTPFilterOperations = 96,
  kZTPGatherOperations = 97,
  kZTPTimeWiseLoadLeveling = 98,
  kZTPDispatchOrderDirector = 99,
  kZTPImport = 100,
  kZTOFieldDef = 102,
  kZTPManageUnofficialOrders = 110,  // no class of its own
  kZTPExport = 111,
  kZTPAssignSalesOrders = 114,
  kZTPSerialize = 115,
  kZTPGenerateItemTimeSeries = 118,
  kZTPGenerateResourceTimeSeries = 122,
  kZTPSynchronize = 123,
  kZTPResourceWiseLoadLeveling = 128,
  kZTOExpressionRepository = 129,
  kZTOOptDispatchingKey = 132,
  kZTODispatchingEval = 133,
  kZTOEvent = 136,
  kZTOOptDispatchingRule = 137,
  kZTPAssignManufacturingOrders = 138,
  kZTPAssignPurchaseOrders = 139,
  kZTPPeg = 140,
  kZTOEvalCounter = 141,
  kZTPScheduleEvaluator = 142,
  kZTBSchedEvalResult = 143,
  kZTPExpressionExecutor = 145,
  kZTPAssignConstrainedToPrivilege = 146,
  kZTPAssignConstrainedToTimeFixed = 147,
  kZTOPalette = 148,
  kZTPShellExec = 150,
  kZTOAssignMRP = 152,
  kZTOAggregateSalesPlan = 153,
  kZTODailySalesPlan = 154,
  kZTOExplodeSalesPlan = 156,
  kZTOPurchaseScheduleSummary = 164,
  kZTOManufacturingScheduleSummary = 165,
  kZTPGenerateScheduleSummary = 166,
  kZTPKPIEvaluator = 167,
  kZTOKPIEvalResult = 168,
  kZTOKPIEvalStep = 169,
  kZTPShowWindow = 171,
  kZTPUploadSelectedOperation = 176,
  kZTBHoliday = 181,
  kZTPUploadSelectedOrder = 188,
  kZTBPurchaseBom = 201,
  kZTBPurchaseUseBomInstruction = 202,
  kZTGSupplyDemand = 211,  // no class of its own
  kZTPDeleteObject = 215,
  kZTPSelectLayout = 217,
  kZTPExportXML = 222,
  kZTPImportXML = 223,
  kZTPGroupOperation = 226,
  kZTPDownloadNationalHoliday = 234,
  kZTPGenerateItem = 235,
  kZTPRefExecutor = 236,
  kZTPSleep = 249,
};

// First number of user-defined classes.
inline constexpr int32_t kFirstUserClassID = 50000;
// Answered where an object has no class definition.
inline constexpr int32_t kNoClassID = 0xFFFF;

// Built-in classes without a type-library enumerator that the model itself
// tests for.
inline constexpr int32_t kClassNumberTimeChartProps = 71;          // CZTGTimeChartProps
inline constexpr int32_t kClassNumberPropertyOrganizer = 41;       // CZTGPropertyOrganizer
inline constexpr int32_t kClassNumberTableWindowPropsOrganizer = 155;
inline constexpr int32_t kClassNumberTimeChartWindowPropsOrganizer = 158;
inline constexpr int32_t kClassNumberEasyMasterWindowPropsOrganizer = 159;
inline constexpr int32_t kClassNumberWorkInstructionsWindowPropsOrganizer = 160;
inline constexpr int32_t kClassNumberObjectWindowPropsOrganizer = 161;
inline constexpr int32_t kClassNumberPropertiesWindowPropsOrganizer = 162;
inline constexpr int32_t kClassNumberMessageWindowPropsOrganizer = 163;
inline constexpr int32_t kClassNumberGraphicalBOMViewPropsOrganizer = 178;
inline constexpr int32_t kClassNumberHtmlViewPropsOrganizer = 179;
inline constexpr int32_t kClassNumberDispatchingViewPropsOrganizer = 186;
inline constexpr int32_t kClassNumberPurchaseEMObject = 189;       // CZTPurchaseEMObject
inline constexpr int32_t kClassNumberPurchaseEasyMasterWindowPropsOrganizer = 191;
inline constexpr int32_t kClassNumberObjectBrowserWindowPropsOrganizer = 220;
inline constexpr int32_t kClassNumberChildIndex = 224;             // CZTChildIndex
inline constexpr int32_t kClassNumberUser = 227;                   // CZTUser
