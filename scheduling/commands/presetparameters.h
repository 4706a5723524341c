// The ready-made sequencing parameter "Default QU Scheduling Parameter 1":
// schedules the orders selected in a view with infinite capacity. Its steps
// are copies of the step templates ("ZTPCommand_" and the command's name)
// that the project's Scheduling command holds.
#pragma once

#include <cstdint>

class CZTObject;
class CZTPCommand;

inline constexpr const wchar_t* kQUSchedulingParameterCode = L"Default QU Scheduling Parameter 1";
inline constexpr int32_t kTextQUSchedulingParameter = 11654;
inline constexpr int32_t kPresetParameterColor = 0xA2501E;

// Builds the preset afresh under the Scheduling command. The new preset is
// made first; only when it exists is the previous one with that code
// deleted, so a failed creation leaves the old preset in place. Null when
// schedulingCommand is null or the object cannot be created.
CZTPCommand* BuildQUSchedulingParameter(CZTObject* schedulingCommand);
