// Elapsed times as the command log and the timing messages show them:
// "(1 時間 2 分 5.50 秒)", with the unit words of the string table.
#pragma once

#include <string>

#include "core/objmodel/values/ztstringpool.h"

// "(" days, hours and minutes (each only when it or a larger unit is not 0),
// the remaining seconds with two decimals, ")".
std::wstring FormatElapsedDuration(double seconds);
// The text, three blanks and the duration.
InternedString AppendElapsedDuration(const std::wstring& text, double seconds);
// The label, two blanks and the duration.
InternedString FormatElapsedLabel(const std::wstring& label, double seconds);
