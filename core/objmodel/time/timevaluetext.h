// Texts of a point in time (value kind Time) and of a time of day (kind
// TimeOfDay): token readers and writers. Dates are read and written in the
// date order the caller passes (TDateFormat), clock times as "HH:MM:SS".
#pragma once

#include <cstdint>

#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/values/zttypes.h"

// Tokens of a time or a time of day hold at most 254 characters.
inline constexpr std::size_t kTimeTokenBufferSize = 255;

// Reads a date and an optional clock time; accepted only inside
// kTimeShowMin..kTimeShowMax. Status 0, 1 (empty, INT_MAX) or -1 (INT_MAX,
// or the time read when text follows it). A null cursor or delimiter set
// gives {0, INT_MAX}.
void ReadTimeToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                   int32_t dateOrder);
// Appends the date and clock time in the date order; nothing outside the
// shown range. Returns the end; null for a null buffer.
wchar_t* AppendTimeText(UTime time, wchar_t* buffer, int32_t dateOrder);

// Reads a clock time as seconds from midnight (hours may pass 23).
void ReadTimeOfDayToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop);
// Appends "HH:MM:SS" of the seconds of the day (modulo 86400); nothing for
// INT_MAX.
wchar_t* AppendTimeOfDayText(int32_t timeOfDay, wchar_t* buffer);

// The time-span texts by display kind (kTimeSpanText*); nothing for INT_MAX.
wchar_t* AppendTimeSpanText(UTimeSpan value, wchar_t* buffer, int32_t unit, int32_t displayKind);
