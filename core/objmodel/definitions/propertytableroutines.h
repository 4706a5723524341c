// Re-applying columns of the property settings table, and the reader of its
// "LoadFromStringTable(<id>)" cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CZTObject;

// Columns 30 (fixed member) and 35 (sorted by object id).
void ReapplyMemberAndSortColumns();
// Every column but the default-value ones (17, 27, 34), then those three;
// callers run the two in this order.
void ReapplyDefaultValueColumnsFlagged();
void ReapplyDefaultValueColumns();
// The full table.
void ApplyPropertyTable(CZTObject* target, bool flag);

// The number of a "LoadFromStringTable(<n>)" cell: the text from the end of
// that prefix up to the first ")" read as a decimal integer (leading white
// space and a sign allowed, saturated to 32 bits); 0 without ")" or when the
// first ")" comes before the number's place. The prefix itself is not checked.
int32_t StringTableCellNumber(std::wstring_view cell);

// The string-table text of the number in "LoadFromStringTable(<n>)"; false,
// with the out text untouched, without a ")" after the number's place or for
// the number 0.
bool ParseLoadFromStringTable(const std::wstring& cell, std::wstring& out);
