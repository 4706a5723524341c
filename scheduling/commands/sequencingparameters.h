// The project's sequencing parameters (scheduling parameters whose
// Command_ParameterType is 'R'): listing them in display order and running
// one as a single undoable action on what the view selected.
#pragma once

#include <cstdint>
#include <vector>

#include "scheduling/commands/commandutilities.h"

class CZTObject;
class IZTPCommand;

inline constexpr uint32_t kObject_SystemObjectFlag = 1484;

// Whether a comes before b by Command_DisplayOrder (Float8; none sorts last).
bool CompareCommandsByDisplayOrder(const IZTPCommand* a, const IZTPCommand* b);
// The children of parent that are sequencing parameters, in child order or,
// when sort, stable-sorted by display order. The number of entries.
int32_t GetReassignParameters(CZTObject* parent, std::vector<IZTPCommand*>& list, bool sort);
// One entry per child of parent (null for a child that is not a command);
// when sort, by display order, then the user's own commands before the
// built-in ones. The number of entries.
int32_t GetChildCommands(CZTObject* parent, std::vector<IZTPCommand*>& list, bool sort);
// Runs a sequencing parameter in a run bracket inside one transaction of
// the command manager. Exceptions never leave it: every one is reported and
// the run is closed normally. Returns Execute's result, 0 when nothing ran
// or the run failed.
int32_t ExecuteReassignParameter(IZTPCommand* parameter, IZTPCommand* caller);
// The parameter being run by ExecuteReassignParameter, else null.
IZTPCommand* GetActiveSequencingCommand();
