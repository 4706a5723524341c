// The implementations of the built-in functions: one tag type per
// implementation class, with its static Invoke in the implementation's
// parameter types. One list, used for the declarations here and by the
// bodies' files.
//
// The status column says where a body lives:
//   PENDING  its body is still missing (functionbodies_pending.cpp): it
//            answers -1, the interpreter's "invalid value", and leaves the
//            result alone;
//   INTERP   the interpreter computes the value itself: Invoke only lets
//            its arguments go and answers 0;
//   LAYER    the body reads objects of a higher layer (resources, works,
//            the scheduling load sums): that layer installs it at start-up
//            (installedbody.h); until then a call answers -1 as PENDING.
// A family that builds its bodies changes their status to BUILT and defines
// them in its own file.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/functions/incodefunckinds.h"
#include "core/expr/functions/installedbody.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

class CZTBItem;
class CZTBResource;
class CZTBWork;
class CZTObject;

using InCodeText = std::wstring;

// X(status, tag, result type, parameter types...)
#define ZT_INCODE_FUNCTION_TAGS(X)                                                         \
  X(BUILT, Func_GetRootChildListString, CZTValue)                                          \
  X(LAYER, Func_GetNearestUseInstOfDiffWork_Left, InCodeObjectList, CZTBResource*, UTime,   \
    CZTBWork*, int)                                                                        \
  X(LAYER, Func_GetNearestUseInstOfDiffWork_Right, InCodeObjectList, CZTBResource*,        \
    UTime, CZTBWork*, int)                                                                 \
  X(BUILT, Func_Ln, CZTValue, double)                                                    \
  X(BUILT, Func_Sin, CZTValue, double)                                                   \
  X(BUILT, Func_Cos, CZTValue, double)                                                   \
  X(BUILT, Func_Tan, CZTValue, double)                                                   \
  X(BUILT, Func_Exp, CZTValue, double)                                                   \
  X(BUILT, Func_Log, CZTValue, double)                                                   \
  X(BUILT, Func_Sqrt, CZTValue, double)                                                  \
  X(BUILT, Func_Abs, CZTValue, double)                                                   \
  X(BUILT, Func_Power, CZTValue, double, double)                                         \
  X(BUILT, Func_NormalizeDescend, CZTValue, double)                                      \
  X(BUILT, Func_NormalizeAscend, CZTValue, double)                                       \
  X(LAYER, Func_ResourceLoad, CZTValue, CZTBResource*, UTime, UTime)                       \
  X(BUILT, Func_GenStrSerialNum, CZTValue, int, int)                                     \
  X(BUILT, Func_StartOfNextDay, CZTValue, UTime, int)                                      \
  X(BUILT, Func_EndOfNextDay, CZTValue, UTime, int)                                        \
  X(BUILT, Func_StartOfNextWeek, CZTValue, UTime, int)                                     \
  X(BUILT, Func_EndOfNextWeek, CZTValue, UTime, int)                                       \
  X(BUILT, Func_StartOfNextMonth, CZTValue, UTime, int)                                    \
  X(BUILT, Func_EndOfNextMonth, CZTValue, UTime, int)                                      \
  X(BUILT, Func_GetYearPart, CZTValue, UTime)                                              \
  X(BUILT, Func_GetMonthPart, CZTValue, UTime)                                             \
  X(BUILT, Func_GetDayPart, CZTValue, UTime)                                               \
  X(BUILT, Func_GetHourPart, CZTValue, UTime)                                              \
  X(BUILT, Func_GetMinutePart, CZTValue, UTime)                                            \
  X(BUILT, Func_GetSecondPart, CZTValue, UTime)                                            \
  X(LAYER, Func_GetNumCandidateResource, CZTValue, CZTBWork*)                             \
  X(LAYER, Func_GetNumProcessToGo, CZTValue, CZTBWork*)                                   \
  X(LAYER, Func_CalcRemainingProductionTime, CZTValue, CZTBWork*)                         \
  X(LAYER, Func_CalcRemainingTime, CZTValue, CZTBWork*)                                   \
  X(LAYER, Func_CalcOrderLeeway, CZTValue, CZTBWork*)                                     \
  X(LAYER, Func_GetApplicableSpec, CZTValue, int, CZTBWork*)                              \
  X(LAYER, Func_GetApplicableNumSpec, CZTValue, int, CZTBWork*)                           \
  X(LAYER, Func_GetProductionTime, CZTValue, CZTBWork*)                                   \
  X(LAYER, Func_AdvanceAlongResourceWorkingTime, CZTValue, const CZTBResource*, UTime,   \
    UTimeSpan)                                                                             \
  X(BUILT, Func_ValidProperty, CZTValue, bool)                                             \
  X(BUILT, Func_CheckAllContents_Or, CZTValue, int, InCodeText, CZTValue, CZTObject*)      \
  X(BUILT, Func_CheckAllContents_And, CZTValue, int, InCodeText, CZTValue, CZTObject*)     \
  X(BUILT, Func_Mid, CZTValue, InCodeText, int, int)                                     \
  X(BUILT, Func_Left, CZTValue, InCodeText, int)                                         \
  X(BUILT, Func_Right, CZTValue, InCodeText, int)                                        \
  X(BUILT, Func_Len, CZTValue, InCodeText)                                               \
  X(BUILT, Func_Round, CZTValue, double, int)                                            \
  X(BUILT, Func_Now, CZTValue)                                                             \
  X(BUILT, Func_StrStr, CZTValue, InCodeText, InCodeText)                                \
  X(BUILT, Func_Find, CZTValue, InCodeText, InCodeText)                                  \
  X(BUILT, Func_Equal, CZTValue, CZTValue)                                                 \
  X(BUILT, Func_RGB, CZTValue, int, int, int)                                            \
  X(BUILT, Func_Truncate, CZTValue, double, int)                                         \
  X(BUILT, Func_RoundUp, CZTValue, double, int)                                          \
  X(BUILT, Func_PropertyValueCount, CZTValue, unsigned, CZTObject*)                        \
  X(BUILT, Func_GetObjectName, CZTValue, CZTObject*)                                       \
  X(LAYER, Func_BatchCounter, CZTValue, CZTBWork*, CZTBWork*)                             \
  X(LAYER, Func_GetResourceByUseBomCode, CZTValue, CZTBWork*, InternedString)             \
  X(LAYER, Func_GetDispatchingEvalByUseBomCode, CZTValue, CZTBWork*, InternedString)      \
  X(BUILT, Func_FindNumberL, CZTValue, InCodeText, int)                                  \
  X(BUILT, Func_FindNumberR, CZTValue, InCodeText, int)                                  \
  X(BUILT, Func_DateS, CZTValue, int, int, int)                                            \
  X(BUILT, Func_DateF, CZTValue, int, int, int, int, int, int)                             \
  X(INTERP, Func_Sum, CZTValue, InCodeText, InCodeText)                                    \
  X(INTERP, Func_SumIF, CZTValue, InCodeText, InCodeText, InCodeText)                      \
  X(LAYER, Func_GetWorkingTime, CZTValue, UTime, UTime, CZTBResource*)                   \
  X(BUILT, Func_ConvertTime, CZTValue, UTimeSpan, InCodeText)                              \
  X(LAYER, Func_CalcInventory, CZTValue, CZTBItem*, UTime)                                \
  X(LAYER, Func_GetPeggedRate, CZTValue, CZTBWork*, CZTBWork*, CZTObject*)                \
  X(INTERP, Func_Min, CZTValue, InCodeText, InCodeText)                                    \
  X(INTERP, Func_MinIF, CZTValue, InCodeText, InCodeText, InCodeText)                      \
  X(INTERP, Func_MinValue, CZTValue, double, double)                                       \
  X(INTERP, Func_Max, CZTValue, InCodeText, InCodeText)                                    \
  X(INTERP, Func_MaxIF, CZTValue, InCodeText, InCodeText, InCodeText)                      \
  X(INTERP, Func_MaxValue, CZTValue, double, double)                                       \
  X(LAYER, Func_GetWorkingDays, CZTValue, UTime, UTime, CZTBResource*, UTimeSpan)        \
  X(BUILT, Func_DateT, CZTValue, int, int, int, UTimeSpan)                                 \
  X(BUILT, Func_GetTimePart, CZTValue, UTime)                                              \
  X(BUILT, Func_DisplayStr, CZTValue, unsigned, InCodeText, CZTObject*)                    \
  X(BUILT, Func_CurrencyFormat, CZTValue, double)                                        \
  X(LAYER, Func_CalcSetupTime, CZTValue, CZTBResource*, UTime, UTime, CZTObject*)          \
  X(LAYER, Func_CalcProductionTime, CZTValue, CZTBResource*, UTime, UTime, CZTObject*)     \
  X(LAYER, Func_CalcTeardownTime, CZTValue, CZTBResource*, UTime, UTime, CZTObject*)       \
  X(BUILT, Func_LeftB, CZTValue, InCodeText, int, int)                                   \
  X(BUILT, Func_RightB, CZTValue, InCodeText, int, int)                                  \
  X(BUILT, Func_LenB, CZTValue, InCodeText)                                              \
  X(BUILT, Func_GetEnumName, CZTValue, int, uint32_t, InCodeText)                          \
  X(BUILT, Func_ExpressionStr, CZTValue, unsigned, CZTObject*, int)                        \
  X(LAYER, Func_CalcDeliveryCost, CZTValue, CZTBWork*)                                    \
  X(LAYER, Func_GetResourceQtyTime, CZTValue, CZTBResource*, UTime, UTime)                 \
  X(LAYER, Func_ResourceLoadIF, CZTValue, CZTBResource*, UTime, UTime, InCodeText)         \
  X(LAYER, Func_ResourceLoadByResourceQtyTime, CZTValue, CZTBResource*, UTime, UTime,      \
    InCodeText)                                                                            \
  X(INTERP, Func_Product, CZTValue, InCodeText, InCodeText)                                \
  X(INTERP, Func_ProductIF, CZTValue, InCodeText, InCodeText, InCodeText)                  \
  X(BUILT, Func_StartOfNextHour, CZTValue, UTime, int)                                     \
  X(BUILT, Func_StartOfNextMinute, CZTValue, UTime, int)                                   \
  X(BUILT, Func_EndOfNextHour, CZTValue, UTime, int)                                       \
  X(BUILT, Func_EndOfNextMinute, CZTValue, UTime, int)                                     \
  X(INTERP, Func_SetProps1, CZTValue, InCodeText, InCodeText)                              \
  X(INTERP, Func_SetProps2, CZTValue, InCodeText, InCodeText, InCodeText)                  \
  X(BUILT, Func_StrProps1, CZTValue, int, InCodeText, CZTObject*, int, InCodeCallContext)  \
  X(INTERP, Func_StrProps2, CZTValue, InCodeText, InCodeText, InCodeText)                  \
  X(INTERP, Func_StrPropsIF, CZTValue, InCodeText, InCodeText, InCodeText, InCodeText)     \
  X(INTERP, Func_Exist1, CZTValue, unsigned)                                               \
  X(INTERP, Func_Exist2, CZTValue, unsigned, bool)                                         \
  X(INTERP, Func_ExistIF, CZTValue, InCodeText, InCodeText)                                \
  X(BUILT, Func_GetPropertyDef1, CZTValue, int)                                            \
  X(BUILT, Func_GetPropertyDef2, CZTValue, InCodeText)                                     \
  X(BUILT, Func_GetClassDef1, CZTValue, int)                                               \
  X(BUILT, Func_GetClassDef2, CZTValue, InCodeText)                                        \
  X(LAYER, Func_ResourceLoad2, CZTValue, CZTBResource*, UTime, UTimeSpan)                  \
  X(LAYER, Func_ResourceLoadIF2, CZTValue, CZTBResource*, UTime, UTimeSpan, InCodeText)    \
  X(LAYER, Func_GetUseInstListByStartTime, InCodeObjectList, CZTBResource*, UTime, UTime)   \
  X(LAYER, Func_GetUseInstListByStartTimeIF, InCodeObjectList, CZTBResource*, UTime,       \
    UTime, InCodeText)                                                                     \
  X(LAYER, Func_GetUseInstListByStartTime2, InCodeObjectList, CZTBResource*, UTime,        \
    UTimeSpan)                                                                             \
  X(LAYER, Func_GetUseInstListByStartTimeIF2, InCodeObjectList, CZTBResource*, UTime,      \
    UTimeSpan, InCodeText)                                                                 \
  X(LAYER, Func_GetUseInstListByEndTime, InCodeObjectList, CZTBResource*, UTime, UTime)    \
  X(LAYER, Func_GetUseInstListByEndTimeIF, InCodeObjectList, CZTBResource*, UTime, UTime,   \
    InCodeText)                                                                            \
  X(LAYER, Func_GetUseInstListByEndTime2, InCodeObjectList, CZTBResource*, UTime,          \
    UTimeSpan)                                                                             \
  X(LAYER, Func_GetUseInstListByEndTimeIF2, InCodeObjectList, CZTBResource*, UTime,        \
    UTimeSpan, InCodeText)                                                                 \
  X(LAYER, Func_GetUseInstListOverlappingPeriod, InCodeObjectList, CZTBResource*, UTime,   \
    UTime)                                                                                 \
  X(LAYER, Func_GetUseInstListOverlappingPeriodIF, InCodeObjectList, CZTBResource*,        \
    UTime, UTime, InCodeText)                                                              \
  X(LAYER, Func_GetUseInstListOverlappingPeriod2, InCodeObjectList, CZTBResource*, UTime,   \
    UTimeSpan)                                                                             \
  X(LAYER, Func_GetUseInstListOverlappingPeriodIF2, InCodeObjectList, CZTBResource*,       \
    UTime, UTimeSpan, InCodeText)                                                          \
  X(LAYER, Func_GetShiftList, InCodeObjectList, CZTBResource*, UTime, int, int)          \
  X(LAYER, Func_GetCalendar, CZTValue, CZTBResource*, UTime)                             \
  X(BUILT, Func_Substitute, CZTValue, InCodeText, InCodeText, InCodeText, int)           \
  X(BUILT, Func_Replace, CZTValue, InCodeText, int, int, InCodeText)                     \
  X(BUILT, Func_Upper, CZTValue, InCodeText)                                             \
  X(BUILT, Func_Lower, CZTValue, InCodeText)

#define ZT_DECLARE_OWN_TAG(tag, result, ...) \
  struct tag {                               \
    static int32_t Invoke(result& out __VA_OPT__(, ) __VA_ARGS__); \
  };
#define ZT_DECLARE_TAG_BUILT(tag, result, ...) ZT_DECLARE_OWN_TAG(tag, result, __VA_ARGS__)
#define ZT_DECLARE_TAG_PENDING(tag, result, ...) ZT_DECLARE_OWN_TAG(tag, result, __VA_ARGS__)
#define ZT_DECLARE_TAG_INTERP(tag, result, ...) ZT_DECLARE_OWN_TAG(tag, result, __VA_ARGS__)
#define ZT_DECLARE_TAG_LAYER(tag, result, ...) \
  struct tag : CZTInstalledInCodeBody<tag, result __VA_OPT__(, ) __VA_ARGS__> {};
#define ZT_DECLARE_INCODE_TAG(status, tag, result, ...) \
  ZT_DECLARE_TAG_##status(tag, result, __VA_ARGS__)
ZT_INCODE_FUNCTION_TAGS(ZT_DECLARE_INCODE_TAG)
#undef ZT_DECLARE_INCODE_TAG
#undef ZT_DECLARE_TAG_LAYER
#undef ZT_DECLARE_TAG_INTERP
#undef ZT_DECLARE_TAG_PENDING
#undef ZT_DECLARE_TAG_BUILT
#undef ZT_DECLARE_OWN_TAG
