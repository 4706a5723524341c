// The Format operator: a number, time or time span turned into text by a
// format pattern, in the conventions of the workspace's locale.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/eval/expressionoperand.h"

inline constexpr int32_t kFormatNotValue = 22;

// 0 with a Symbol text result, or 22 (the value is not a value operand or
// the pattern is not a text) with a no-value result.
int32_t EvaluateFormat(const ExpressionOperand& value, const ExpressionOperand& pattern,
                       ExpressionOperand& result);

// The pattern formatters. Numbers: 0 and # digit places, . the decimal
// point, , grouping (after the digits: division by 1000), % percent, text
// in double quotes or braces copied; the largest double gives "". Times:
// y M d h H m s t, text between apostrophes copied.
std::wstring FormatNumberWithPattern(double number, const std::wstring& pattern, uint32_t locale);
std::wstring FormatTimeWithPattern(int32_t time, uint32_t locale, const std::wstring& pattern);
