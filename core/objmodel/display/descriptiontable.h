// The tab-separated tables that give the object model its words in the
// active language, and the field reader they share.
#pragma once

#include <cstddef>
#include <string>

// Result of ReadTableField.
enum class TableFieldResult { kField, kLineEnd, kTextEnd };

// Reads one field at the cursor into `field`. A double quote is dropped and
// toggles quoting (a quoted field may hold TABs); the TAB after a field is
// consumed, a line end is left for the next call, which consumes it and
// answers kLineEnd. A field of 7,998 characters or more counts as a line end.
TableFieldResult ReadTableField(const wchar_t*& cursor, std::wstring& field);
// Moves past the next line end; false when the text ends first.
bool SkipTableLine(const wchar_t*& cursor);

// Applies a description table (kind, code, enumerator number, display text,
// description per line) to the root's definitions; unknown codes and
// enumerators are skipped.
void ParseDescriptionTable(const wchar_t* text);
