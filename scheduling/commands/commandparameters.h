// Validity of inherited command parameters. The lookups themselves are
// static members of IZTPCommand (ztpcommand.h).
#pragma once

#include <cstdint>

#include "core/objmodel/values/zttypes.h"

class CZTBProject;
class CZTObject;
class IZTPCommand;
struct CZTMessageWriter;
class CZTPropertyDef;
class CZTValue;

// Command parameters with special rules in the lookup.
inline constexpr uint32_t kCommand_WorkSortExpressionParameter = 415;
inline constexpr uint32_t kCommand_AssignmentStartTime = 416;
inline constexpr uint32_t kCommand_AssignmentEndTime = 417;

// Messages of an assignment period that cannot be evaluated.
inline constexpr int32_t kMsgAssignmentStartTimeFailed = 12705;
inline constexpr int32_t kMsgAssignmentEndTimeFailed = 12706;

// Order and operation list values (412, 413) are valid only for objects the
// current user may edit, unless skipEditCheck; every other value is valid.
bool IsParameterValueValid(uint32_t propertyID, const CZTValue& value, bool skipEditCheck);

// The definition whose default answers an inherited lookup: the active
// project's when it has one, else the root's. Null when neither exists.
CZTPropertyDef* FindParameterDefinition(uint32_t propertyID);

// The assignment period of a command: its start and end expressions found
// through the command tree, else the project's scheduling period. An
// expression that fails or gives no time is reported (to the writer, else
// the project) and leaves that bound unset. True when both bounds are valid
// times.
bool ReadAssignmentPeriod(IZTPCommand* command, CZTMessageWriter* writer, CZTBProject* project,
                          UTime& start, UTime& end);
