// What the structured values (shift, date and version-9 time expressions)
// share for their texts: the size of the buffers their texts are built in,
// and their archive form, the text in one framework string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zt {
class CArchive;
}

// Text buffers of value texts: at most 7,999 characters and the terminating zero.
inline constexpr std::size_t kStructuredTextBufferSize = 8000;

// True when the current root writes archive strings in UTF-16; false while
// no document is open.
bool IsWideArchiveStrings();

// Writes the text as one framework string: UTF-16 when `wide`, else in the
// thread's ANSI code page. A text that code page cannot carry exactly is
// written in UTF-16 instead (every reader takes either form), so no
// character is lost or replaced.
void WriteStructuredText(zt::CArchive& ar, std::wstring_view text, bool wide);
// Reads one framework string of either form.
std::wstring ReadStructuredText(zt::CArchive& ar);

// The shortest decimal text of x that the value texts use (FormatReal), or,
// when that text would not read back to x exactly, the shortest text that
// does. Non-finite values give "".
std::wstring FormatExactReal(double x);

// The C run-time's reading of a decimal number at the start of text, in the C
// convention whatever the process locale: leading white space skipped,
// characters after the number left; *end (when given) points after the
// number, or at text when there is none (the result is then 0).
double ReadLeadingReal(const wchar_t* text, const wchar_t** end);
