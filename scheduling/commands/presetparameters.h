// The ready-made scheduling parameters: the QK presets (forward, backward,
// mixed, and three custom slots) and the sequencing parameter "Default QU
// Scheduling Parameter 1", which schedules the orders selected in a view
// with infinite capacity. Their steps are copies of the step templates
// ("ZTPCommand_" and the command's name) that the project's Scheduling
// command holds; a missing template leaves its step out.
#pragma once

#include <cstdint>

class CZTObject;
class CZTPCommand;

inline constexpr const wchar_t* kQUSchedulingParameterCode = L"Default QU Scheduling Parameter 1";
inline constexpr int32_t kTextQUSchedulingParameter = 11654;
inline constexpr int32_t kPresetParameterColor = 0xA2501E;

inline constexpr int32_t kTextDefaultResourceEvaluation = 11558;

// A new QK-tree parameter with the code, appended to the Scheduling command:
// the twelve standard steps, the default resource evaluation and the
// shared settings. Null without a Scheduling command.
CZTPCommand* BuildQKParameterTree(CZTObject* schedulingCommand, const wchar_t* code);
// QK preset 1 (forward), 2 (backward) or 3 (mixed), and custom slot n
// (1-3): the existing child with the preset's code unchanged, else a new
// one. Null without a Scheduling command or for another number.
CZTPCommand* CreateDefaultQKSchedulingParameter(CZTObject* schedulingCommand, int32_t preset);
CZTPCommand* CreateDefaultQKCustomSchedulingParameter(CZTObject* schedulingCommand, int32_t n);

// Builds the preset afresh under the Scheduling command. The new preset is
// made first; only when it exists is the previous one with that code
// deleted, so a failed creation leaves the old preset in place. Null when
// schedulingCommand is null or the object cannot be created.
CZTPCommand* BuildQUSchedulingParameter(CZTObject* schedulingCommand);
