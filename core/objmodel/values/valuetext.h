// Text forms of property values, by kind: the reader every import, table
// cell, automation setter and dialog uses, and the writers for editing and
// for display. Locale settings and the property's settings travel as
// arguments; nothing here reads the process locale.
//
// Readers answer the status of valuetokens.h (0 read, 1 empty, 2 integer
// then ".", -1 not readable); after -1 the value is left empty.
// Writers append to an 8,000-character buffer (at most 7,999 UTF-16 units);
// Int4 and Bool write from the buffer's start.
#pragma once

#include <cstddef>
#include <cstdint>

class CZTValue;

// "Take the class from the property's definition" for the target classes.
inline constexpr uint16_t kTargetClassFromDefinition = 0xFFFF;

// Parses the next token at *cursor into a value of `kind`.
int ParseValueText(CZTValue& value, const wchar_t** cursor, int kind, wchar_t* stop, int32_t dateOrder,
                   int decimalMode, const wchar_t* separators, uint32_t propertyID, int32_t timeSpanUnit,
                   uint16_t targetClass = kTargetClassFromDefinition,
                   uint16_t targetClassForOther = kTargetClassFromDefinition,
                   uint16_t targetClassForHolder = kTargetClassFromDefinition);

// The text of a value for editing, export and automation. Returns the new
// end of the text; null for a null buffer.
wchar_t* FormatValueText(const CZTValue& value, wchar_t* buffer, int32_t dateOrder, int decimalMode,
                         uint32_t propertyID, int32_t timeSpanUnit, int32_t timeSpanTextKind, int expressionMode,
                         int objectDisplayMode);
// The text shown in tables and the property window; enumOption set shows
// enumerators by long name.
wchar_t* AppendValueDisplayText(const CZTValue& value, wchar_t* buffer, int32_t dateOrder, int decimalMode,
                                uint32_t propertyID, int32_t timeSpanUnit, int32_t timeSpanTextKind,
                                int expressionMode, int enumOption, int objectDisplayMode);

// As AppendValueDisplayText / FormatValueText, but the list kinds (time
// series; the halfway-process list and expressions once they exist) are
// written within `capacity` characters of the buffer.
wchar_t* FormatStructuredDisplayText(const CZTValue& value, wchar_t* buffer, std::size_t capacity,
                                     int32_t dateOrder, int decimalMode, uint32_t propertyID,
                                     int32_t timeSpanUnit, int32_t timeSpanTextKind, int expressionMode,
                                     int enumOption, int objectDisplayMode);
wchar_t* FormatStructuredEditText(const CZTValue& value, wchar_t* buffer, std::size_t capacity,
                                  int32_t dateOrder, int decimalMode, uint32_t propertyID, int32_t timeSpanUnit,
                                  int32_t timeSpanTextKind, int expressionMode, int objectDisplayMode);
