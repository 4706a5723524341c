// Use-instruction masters (class 38): the named kinds ("M", "S", ...) that
// master use instructions link to.
#pragma once

#include <cstdint>

#include "core/objmodel/ztstringpool.h"

class CZTObject;

inline constexpr uint32_t kZTBUseInstructionMaster_MasterUseInstruction = 162;
inline constexpr int32_t kUseInstructionMasterTypeUnset = 10000;

// The child of the parent with the code that is a use-instruction master;
// when there is none and create is set, a new one appended to the parent
// through the undoable edits (recorded with the flag). Null otherwise, and
// when the class cannot be made.
CZTObject* FindOrCreateUseInstructionMaster(CZTObject* parent, InternedString code, bool create,
                                            bool record);

// Type (160) of a use-instruction master, else its definition's default,
// else 10000; 0 is the main resource.
int32_t GetUseInstructionMasterType(const CZTObject* master);
