// Short names, within the work routines, for the property ids of the work
// result, fixing and user-bound properties (the numbers are the table's).
#pragma once

#include <cstdint>

#include "core/objmodel/definitions/ztpropertyids.h"

namespace zt_work {

inline constexpr uint32_t kStatus = kZTBWork_Status;
inline constexpr uint32_t kResultObtainTime = kZTBOperation_ResultObtainTime;
inline constexpr uint32_t kResultTimeSeries = kZTBOperation_ResultTimeSeries;
inline constexpr uint32_t kResultMainRes = kZTBOperation_ResultMainRes;
inline constexpr uint32_t kTotalUEST = kZTBOperation_TotalUEST;
inline constexpr uint32_t kTotalULET = kZTBOperation_TotalULET;
inline constexpr uint32_t kTimeFixedFlag = kZTBOperation_TimeFixedFlag;
inline constexpr uint32_t kTimeFixedLevel = kZTBOperation_TimeFixedLevel;
inline constexpr uint32_t kTimeFixedLevelUserSpecified = kZTBOperation_TimeFixedLevel_UserSpecified;
inline constexpr uint32_t kQtyFixedLevel = kZTBOperation_QtyFixedLevel;
inline constexpr uint32_t kQtyFixedLevelUserSpecified = kZTBOperation_QtyFixedLevel_UserSpecified;
inline constexpr uint32_t kResultRecursiveFlag = kZTBOperation_ResultRecursiveFlag;
inline constexpr uint32_t kResultProgress = kZTBOperation_ResultProgress;
inline constexpr uint32_t kUEST = kZTBOperation_UEST;
inline constexpr uint32_t kULET = kZTBOperation_ULET;
inline constexpr uint32_t kUProductionTime = kZTBOperation_UProductionTime;
inline constexpr uint32_t kTotalUProductionTime = kZTBOperation_TotalUProductionTime;
inline constexpr uint32_t kResultEndTime = kZTBOperation_ResultEndTime;
inline constexpr uint32_t kResultQty = kZTBOperation_ResultQty;
inline constexpr uint32_t kResultStartTime = kZTBOperation_ResultStartTime;
inline constexpr uint32_t kResultQtyAdditional = kZTBOperation_ResultQty_Additional;

inline constexpr uint32_t kItemResultRecursiveFlag = kZTBItem_ResultRecursiveFlag;
inline constexpr uint32_t kProjectResultRecursiveFlag = kProject_ResultRecursiveFlag;

inline bool IsValidTime(int32_t t) { return t >= 86400 && t <= 2147397247; }

}  // namespace zt_work
