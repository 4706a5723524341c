// Which operations are planned on a resource around a time: the use
// instructions that start, end or overlap in a period (optionally filtered
// by a condition with the use instruction as TARGET), and the nearest ones
// of other works before or after a moment. The list functions of the
// expression language answer through them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTBWork;
class CZTObject;
struct EvaluationOptions;
struct OperatorContext;

enum UseInstructionQueryMode : int32_t {
  kQueryByStartTime = 1,   // start in [from, to), start order
  kQueryByEndTime = 2,     // end in (from, to], end order
  kQueryOverlapping = 3,   // the resource's overlap query, running ones first
};
// The answer of a query without a resource; the call fails on it.
inline constexpr int32_t kQueryNoResource = 3;

// The end of a period given by a span: from + span when from is a valid
// time (86401..2147397246) and the span is none of 2147483646, 2147483647,
// -2147483648, -2147483647; else from (an empty period). An end past the
// 32-bit range is 2147483647.
UTime QueryPeriodEnd(UTime from, UTimeSpan span);

// The selected use instructions are appended to out in the resource's
// order; the two times take part in the comparisons as they are. 0, or
// kQueryNoResource.
int32_t SelectUseInstructions(CZTBResource* resource, UTime from, UTime to, int32_t mode,
                              std::vector<CZTObject*>& out);
// The same, keeping those for which the condition evaluates without error
// to true (ME, OTHER and HOLDER from the context, null without one); a
// condition that does not compile keeps none.
int32_t SelectUseInstructionsIf(CZTBResource* resource, UTime from, UTime to,
                                const std::wstring& conditionText, const OperatorContext* context,
                                EvaluationOptions* options, int32_t mode,
                                std::vector<CZTObject*>& out);
// The use instructions of works other than `work` that end at the latest
// end not after `time` (toTheLeft, latest in order first), respectively
// start at the earliest start not before it; mode 0 all, any other value
// production tasks only. -1 (nothing appended) without a resource.
int32_t SelectNearestUseInstructionsOfOtherWorks(CZTBResource* resource, UTime time,
                                                 const CZTBWork* work, int32_t mode,
                                                 bool toTheLeft, std::vector<CZTObject*>& out);

// Installs the bodies of the use-instruction list functions and the
// interpreter's call routines of their ids; done by the business layer's
// start-up.
void InstallUseInstructionQueryFunctions();
