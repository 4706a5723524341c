// Message ids are string-table ids. The block of an id gives its severity
// and bits 8-9 its area; stored projects and the message window depend on
// these numbers, so they never change.
#pragma once

#include <cstdint>

// Blocks of 256 ids (the type library's TMessageType).
enum TMessageType : int32_t {
  kSystemError = 0x3000,
  kLogicError = 0x3100,
  kIOError = 0x3200,
  kGUIError = 0x3300,
  kSystemWarning = 0x3400,
  kLogicWarning = 0x3500,
  kIOWarning = 0x3600,
  kGUIWarning = 0x3700,
  kSystemInfo = 0x3800,
  kLogicInfo = 0x3900,
  kIOInfo = 0x3A00,
  kGUIInfo = 0x3B00,
};

inline constexpr int32_t kMessageErrorFirst = 0x3000;
inline constexpr int32_t kMessageErrorLast = 0x33FF;
inline constexpr int32_t kMessageWarningFirst = 0x3400;
inline constexpr int32_t kMessageWarningLast = 0x37FF;
inline constexpr int32_t kMessageInfoFirst = 0x3800;
inline constexpr int32_t kMessageInfoLast = 0x3FFF;
// Bits 8-9: 0 System, 0x100 Logic, 0x200 I/O, 0x300 GUI.
inline constexpr int32_t kMessageAreaMask = 0x300;

enum TMsgSeverity : int32_t {
  kTMsgSeverity_Unidentified = 0,
  kTMsgSeverity_Info = 1,
  kTMsgSeverity_Warning = 2,
  kTMsgSeverity_Error = 4,
};

enum TMsgArea : int32_t {
  kTMsgArea_System = 1,
  kTMsgArea_Logic = 2,
  kTMsgArea_IO = 4,
  kTMsgArea_GUI = 8,
};

inline constexpr bool IsErrorMessageID(int32_t id) {
  return id >= kMessageErrorFirst && id <= kMessageErrorLast;
}
inline constexpr bool IsWarningMessageID(int32_t id) {
  return id >= kMessageWarningFirst && id <= kMessageWarningLast;
}
inline constexpr bool IsInfoMessageID(int32_t id) {
  return id >= kMessageInfoFirst && id <= kMessageInfoLast;
}

// Message ids the model itself uses.
enum : int32_t {
  kMsg_TooManyMessagesTrimmed = 13337,
  kMsg_ItemLoop = 13634,
  kMsg_ObjectsGeneratedAuto = 13639,
  kMsg_ObjectsGenerated = 13830,
  kMsg_Welcome = 14343,
  kMsg_MessageLimitReached = 14368,
  kMsg_AssignWorkGroup = 14600,
  kMsg_FailedResources = 14623,
  kMsg_TentativeResultsGroup = 14624,
  kMsg_AssignResultGroup = 14625,
  kMsg_CommandGroup = 14626,
  kMsg_CommandEnd = 14627,
  kMsg_LoopPassGroup = 14676,
  kMsg_ResearchedPositions1 = 14679,
  kMsg_ResearchedPositions2 = 14680,
  kMsg_ResearchedPositions3 = 14681,
  kMsg_ResearchedPositions4 = 14682,
  kMsg_EvaluationValueGroup = 14692,
  kMsg_ResearchedPositions5 = 14693,
  kMsg_RefExecGroup = 14701,
  kMsg_ObjectsDeleted = 14866,
  kMsg_ObjectsGeneratedMaster = 14886,
};
