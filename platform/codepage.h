// Narrow code pages <-> wide text, through iconv. Code pages carry their
// Windows numbers (932, 1252, 20127, 65001, ...). The "ANSI code page" is a
// per-thread setting kept here; the process or thread locale is never touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Code page numbers the system passes around.
inline constexpr uint32_t CP_ACP = 0;         // resolves to the thread's ANSI code page
inline constexpr uint32_t CP_THREAD_ACP = 3;  // the thread's ANSI code page
inline constexpr uint32_t CP_SHIFT_JIS = 932;
inline constexpr uint32_t CP_WINDOWS_1252 = 1252;
inline constexpr uint32_t CP_US_ASCII = 20127;
inline constexpr uint32_t CP_UTF8 = 65001;

namespace zt {

// Outcome of a conversion.
enum class CodePageStatus {
  kOk,               // every character converted
  kSubstituted,      // some input could not convert and was replaced
  kUnknownCodePage,  // the code page is not supported; the output is empty
};

// The thread's ANSI code page; UTF-8 (65001) until the thread sets another.
uint32_t GetThreadAnsiCodePage();
// Sets the thread's ANSI code page; false (and no change) for a code page
// that is not supported, or for CP_ACP/CP_THREAD_ACP themselves.
bool SetThreadAnsiCodePage(uint32_t codePage);

// CP_ACP and CP_THREAD_ACP become the thread's ANSI code page; others stay.
uint32_t ResolveCodePage(uint32_t codePage);
// True when conversions for the code page are available.
bool IsCodePageSupported(uint32_t codePage);

// Bytes -> wide text. A byte sequence that does not decode becomes one U+FFFD
// per offending byte and the status is kSubstituted.
CodePageStatus MultiByteToWide(uint32_t codePage, std::string_view bytes, std::wstring& out);
// Wide text -> bytes. A character the code page lacks becomes defaultChar
// and the status is kSubstituted. Callers that must not lose text treat
// anything but kOk as failure.
CodePageStatus WideToMultiByte(uint32_t codePage, std::wstring_view text, std::string& out,
                               char defaultChar = '?');

// Shorthands for the thread's ANSI code page (substituting as above).
std::wstring AnsiToWide(std::string_view bytes);
std::string WideToAnsi(std::wstring_view text);

// True when the byte opens a two-byte character in a double-byte code page
// (932, 936, 949, 950); always false for other code pages.
bool IsLeadByte(uint32_t codePage, unsigned char byte);
// Byte length of the character that starts at pos (pos < bytes.size()):
// 1 or 2 in a double-byte code page, 1 to 4 in UTF-8, 1 otherwise. A lead
// byte at the very end, or a broken UTF-8 sequence, counts as one byte, so
// walking with this length never runs past the end. 0 when pos is at or
// beyond the end.
std::size_t CharByteLength(uint32_t codePage, std::string_view bytes, std::size_t pos);
// Byte length of each character, walking from the start; the sum is the size.
std::vector<std::size_t> CharByteLengths(uint32_t codePage, std::string_view bytes);

}  // namespace zt
