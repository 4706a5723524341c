// Conversions between the in-memory wide text (32-bit wchar_t on Linux) and
// the forms text takes when it leaves the process: UTF-16 code units, raw
// UTF-16LE bytes, and UTF-8.
//
// Invalid input never throws: a lone surrogate, a value above U+10FFFF or a
// malformed UTF-8 sequence each becomes one U+FFFD replacement character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

inline constexpr wchar_t kReplacementChar = 0xFFFD;

// Number of UTF-16 code units the text takes: characters beyond U+FFFF count
// two. Limits a user or a file can see are counted this way.
std::size_t Utf16Length(std::wstring_view text);

// Wide text -> UTF-16 code units (surrogate pairs for characters beyond U+FFFF).
std::u16string WideToUtf16(std::wstring_view text);
// UTF-16 code units -> wide text; a well-formed surrogate pair gives one character.
std::wstring Utf16ToWide(std::u16string_view units);

// Wide text -> UTF-16LE bytes (two bytes per code unit, low byte first).
std::string WideToUtf16LEBytes(std::wstring_view text);
// Appends the UTF-16LE bytes of the text to out.
void AppendUtf16LEBytes(std::wstring_view text, std::string& out);
// UTF-16LE bytes -> wide text. An odd trailing byte becomes U+FFFD.
std::wstring Utf16LEBytesToWide(const void* bytes, std::size_t byteCount);
std::wstring Utf16LEBytesToWide(std::string_view bytes);

// Wide text -> UTF-8 / UTF-8 -> wide text.
std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view utf8);

}  // namespace zt
