// Token readers and small writers of the scalar value kinds: integers,
// unsigned integers, booleans, time spans, enumerators and colours, plus the
// shared rules of value text buffers.
//
// Readers take a cursor into a zero-terminated text and a delimiter set,
// consume one token (ReadToken) and report a status: 0 read, 1 empty (the
// kind's no-value), 2 integer stopped at ".", -1 not readable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/objmodel/values/zttypes.h"

class CZTEnum;
class CZTEnumDefinition;

// Status of a value text reader.
inline constexpr int32_t kValueTextRead = 0;
inline constexpr int32_t kValueTextEmpty = 1;
inline constexpr int32_t kValueTextIntegerThenPoint = 2;
inline constexpr int32_t kValueTextInvalid = -1;

// Value texts are written into buffers of 8,000 characters: at most 7,999
// characters, counted in UTF-16 units, and the terminating zero.
inline constexpr std::size_t kValueTextBufferSize = 8000;
inline constexpr std::size_t kValueTextMaxUnits = kValueTextBufferSize - 1;
// Buffer of one scalar token (510 characters and the zero).
inline constexpr std::size_t kValueTokenBufferSize = 511;

// Units of a time span (a property definition's TimeSpanUnit).
inline constexpr int32_t kSpanUnitSeconds = 0;
inline constexpr int32_t kSpanUnitMinutes = 1;
inline constexpr int32_t kSpanUnitHours = 2;
inline constexpr int32_t kSpanUnitDays = 3;

// Time-span text kinds of the value writers.
inline constexpr int32_t kTimeSpanTextUnitCount = 0;  // whole units as a number
inline constexpr int32_t kTimeSpanTextStandard = 1;   // FormatTimeSpan
inline constexpr int32_t kTimeSpanTextUnits = 2;      // FormatTimeSpanUnits

// No colour.
inline constexpr int32_t kNoColor = -1;

// The answer of a token reader: a status and 32 value bits (a Uint4 value is
// kept as its bit pattern).
struct TokenReadResult {
  int32_t status = 0;
  int32_t value = 0;
  uint32_t GetUint() const { return static_cast<uint32_t>(value); }
};

// Appends text to the zero-terminated text in an 8,000-character buffer,
// clipped so that the whole stays within 7,999 UTF-16 units (a character
// beyond U+FFFF is never split). Returns the new end; null for a null buffer.
wchar_t* AppendValueTextClipped(wchar_t* buffer, std::wstring_view text);

// --- Readers ---------------------------------------------------------------
// Each: out result, cursor, delimiters, out delimiter found (may be null).
// A null cursor (or *cursor) or delimiter set gives {0, 0} and reads nothing.
void ReadInt4Token(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop);
void ReadUint4Token(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop);
void ReadBoolToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop);
void ReadTimeSpanToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                       int32_t unit);
void ReadEnumToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                   const CZTEnumDefinition* definition);
// The enumeration is the one of the property's definition (project first).
void ReadEnumTokenForProperty(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters,
                              wchar_t* stop, uint32_t propertyID);
// Reads "RGB(r,g,b)" from the whole text; the empty text is no colour.
void ParseColorText(TokenReadResult& out, const wchar_t* text);

// --- Writers ---------------------------------------------------------------
// "%d" at buffer; returns the end, null for a null buffer.
wchar_t* AppendInt4Text(int32_t value, wchar_t* buffer);
// Decimal digits appended; nothing for the unset value. Null for a null buffer.
wchar_t* AppendUint4Text(uint32_t value, wchar_t* buffer);
// "1D2h30m4s" with `largestUnit` the largest component; "" for INT_MAX.
std::wstring FormatTimeSpanUnits(UTimeSpan value, int32_t largestUnit);
// Appends the enumerator's name (or its long name when asked and present);
// nothing when unset or unknown. Null for a null buffer.
wchar_t* AppendEnumText(const CZTEnum& enumerator, wchar_t* buffer, const CZTEnumDefinition* definition,
                        bool longName);
wchar_t* AppendEnumTextForProperty(const CZTEnum& enumerator, wchar_t* buffer, uint32_t propertyID,
                                   bool longName);
// "RGB(r,g,b)" at buffer. No colour (-1) writes the empty text, which
// ParseColorText reads back as no colour.
wchar_t* AppendColorText(int32_t color, wchar_t* buffer);

// --- Colours ---------------------------------------------------------------
void MakeNoColor(int32_t& color);
void MakeColor(int32_t& color, int32_t value);
bool IsSameColor(int32_t a, int32_t b);
