// Property ids of the work result, fixing and user-bound properties that
// the status, result and fixed-level routines read and write.
#pragma once

#include <cstdint>

namespace zt_work {

inline constexpr uint32_t kStatus = 203;
inline constexpr uint32_t kResultObtainTime = 204;
inline constexpr uint32_t kResultTimeSeries = 205;
inline constexpr uint32_t kResultMainRes = 208;
inline constexpr uint32_t kTotalUEST = 219;
inline constexpr uint32_t kTotalULET = 220;
inline constexpr uint32_t kTimeFixedFlag = 229;
inline constexpr uint32_t kTimeFixedLevel = 230;
inline constexpr uint32_t kTimeFixedLevelUserSpecified = 231;
inline constexpr uint32_t kQtyFixedLevel = 183;
inline constexpr uint32_t kQtyFixedLevelUserSpecified = 469;
inline constexpr uint32_t kResultRecursiveFlag = 477;
inline constexpr uint32_t kResultProgress = 478;
inline constexpr uint32_t kUEST = 1176;
inline constexpr uint32_t kULET = 1177;
inline constexpr uint32_t kUProductionTime = 1178;
inline constexpr uint32_t kTotalUProductionTime = 221;
inline constexpr uint32_t kResultEndTime = 1357;
inline constexpr uint32_t kResultQty = 1358;
inline constexpr uint32_t kResultStartTime = 1359;
inline constexpr uint32_t kResultQtyAdditional = 1431;

inline constexpr uint32_t kItemResultRecursiveFlag = 518;
inline constexpr uint32_t kProjectResultRecursiveFlag = 584;

inline bool IsValidTime(int32_t t) { return t >= 86400 && t <= 2147397247; }

}  // namespace zt_work
