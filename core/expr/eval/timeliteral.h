// Time literals (#2024/05/01 08:30:00#, #8:00#): a date, a date with a clock
// time, or a clock time alone as a span.
#pragma once

#include <cstdint>

#include "core/expr/form/expressiontoken.h"

// Compile-time reading of a UTIME token: it becomes a NUM token holding a
// Time (3) or a TimeSpan (4). Returns 0, or 245 when the text is no time
// literal (the token then holds the latest time for a year of 2038 or later,
// the earliest for a date before 1970, otherwise no time).
int32_t ParseTimeLiteral(ExpressionToken& token, int32_t dateOrder);
