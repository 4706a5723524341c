// Re-applying columns of the property settings table, and the reader of its
// "LoadFromStringTable(<id>)" cells.
#pragma once

#include <string>

class CZTObject;

// Columns 30 (fixed member) and 35 (sorted by object id).
void ReapplyMemberAndSortColumns();
// Every column but the default-value ones (17, 27, 34), then those three;
// callers run the two in this order.
void ReapplyDefaultValueColumnsFlagged();
void ReapplyDefaultValueColumns();
// The full table.
void ApplyPropertyTable(CZTObject* target, bool flag);

// The string-table text of the number in "LoadFromStringTable(<n>)"; false,
// with the out text untouched, without a ")" after the number's place or for
// the number 0.
bool ParseLoadFromStringTable(const std::wstring& cell, std::wstring& out);
