// Small free functions on wide texts: the token reader behind every text
// reader of values, field readers for delimited records (table files, CSV,
// clipboard texts), splitting, trimming, joining, replacing, and taking paths
// apart. They hold no state.
//
// "White space" is zt::IsSpaceChar (Unicode white space, the ideographic
// space included); lower case is zt::ToLowerChar (one character to one, so a
// text keeps its length).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Reads one token at *cursor up to the first character of `delimiters`:
// leading and trailing white space removed, at most size - 1 characters
// copied and zero-terminated. Returns the delimiter found and moves the cursor
// just past it; at the end of the text returns 0 and sets *cursor to null
// (callers test that to know the text is used up). An empty delimiter set
// takes the whole rest of the text. A null cursor or delimiter set gives ""
// and 0.
wchar_t ReadToken(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* out, std::size_t size);
// The same reader under its second entry point.
wchar_t ReadTokenAlias(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* out,
                       std::size_t size);

// Holds the position of a field reader inside a record text.
struct TextFieldReader {
  const wchar_t* cursor = nullptr;
};

// Results of ReadCsvField.
inline constexpr int kCsvFieldRead = 0;
inline constexpr int kCsvFieldEndOfRecord = 1;  // end of text or at a line feed; cursor unmoved
inline constexpr int kCsvFieldTooLong = 2;      // the field did not fit; output incomplete
inline constexpr int kCsvFieldBadQuote = 3;     // a second closing quote

// Reads one CSV field (quotes, doubled quotes, optional trimming of spaces).
// `unused` is accepted for callers that pass it and is not read.
int ReadCsvField(TextFieldReader& reader, wchar_t* out, std::size_t size, const wchar_t* delimiters,
                 int unused, bool trim);
// True when ReadCsvField returns kCsvFieldRead.
bool ReadCsvFieldOk(TextFieldReader& reader, wchar_t* out, std::size_t size,
                    const wchar_t* delimiters, int unused, bool trim);
// Reads one field up to `delimiter` (outside quotes), CR, LF or the end; quotes
// toggle quoting and are dropped. False at the end of a record (the line break
// is consumed) or when the field does not fit.
bool ReadSimpleField(TextFieldReader& reader, wchar_t* out, std::size_t size, wchar_t delimiter);
// Moves the cursor past the next line break. False when fewer than two
// characters remain, or when no line break follows (cursor at the end).
bool SkipLineBreak(const wchar_t** cursor);

// Copy without leading and trailing white space.
std::wstring TrimText(const std::wstring& text);
// Every character mapped to lower case; returns the text it took.
std::wstring ToLowerText(std::wstring text);
// Splits at the first occurrence of `separator` into trimmed left and right.
// True only when the separator was found (see the .cpp for the other cases).
bool SplitOnce(const std::wstring& text, const std::wstring& separator, std::wstring& left,
               std::wstring& right);
// Appends the parts between occurrences of `separator` (trimmed when `trim`);
// the text after the last one is always a part. False for an empty text.
bool SplitText(const std::wstring& text, const std::wstring& separator,
               std::vector<std::wstring>& parts, bool trim);
// Splits at every character of `delimiters`; adjacent delimiters give empty
// tokens, a trailing delimiter gives an empty last token.
std::vector<std::wstring> SplitAnyOf(const std::wstring& text, const std::wstring& delimiters);
// Replaces every non-overlapping occurrence of `search`, left to right.
std::wstring ReplaceAll(const std::wstring& text, const std::wstring& search,
                        const std::wstring& replacement, bool caseSensitive);
std::wstring JoinStrings(const std::vector<std::wstring>& texts, const std::wstring& separator);
// Rows joined by rowSeparator; each row is prefix + cells joined by
// cellSeparator + suffix.
std::wstring JoinTable(const std::vector<std::vector<std::wstring>>& rows,
                       const std::wstring& cellSeparator,
                       const std::pair<std::wstring, std::wstring>& prefixSuffix,
                       const std::wstring& rowSeparator);
// Copies source into out with `width` spaces per tab, always zero-terminated
// within `size`. Returns out.
wchar_t* ExpandTabs(const wchar_t* source, wchar_t* out, std::size_t size, int width);

// Line-break kinds of NormalizeLineBreaks; any other kind writes the two
// characters backslash and "n".
inline constexpr int kLineBreakCrLf = 0;
inline constexpr int kLineBreakCr = 1;
inline constexpr int kLineBreakLf = 2;
void NormalizeLineBreaks(const std::wstring& text, int kind, std::wstring& out);

// The first maximum - 3 characters and "..." when the text is longer than
// maximum (and maximum > 3); otherwise the text.
std::wstring TruncateWithEllipsis(const std::wstring& text, int maximum);
bool IsNumericText(const std::wstring& text, bool allowSignAndPoint);
bool IsIPv4Address(const std::wstring& text);
// "DOMAIN\user" or "user@domain" when `parse`; otherwise all of it is the user.
void SplitAccountName(const std::wstring& text, std::wstring& domain, std::wstring& user,
                      bool parse);

// Paths. Stored paths come from Windows and use the backslash; paths of this
// machine use the slash. Both count as separators when a path is taken
// apart; JoinPath adds the slash.
std::wstring GetModuleFolder();
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
std::wstring GetFolderOfPath(const std::wstring& path, bool keepSeparator);
void SplitPathAndExtension(const std::wstring& path, std::wstring& folder, std::wstring& name,
                           std::wstring& extension);
