// Locale-aware text: ordering by a Windows locale id, case mapping and
// character classes. All of it comes from ICU, never from the process locale
// (towupper and friends map only ASCII in the C locale).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Windows locale ids the system passes around (LCID, 16 bits used).
using LCID = uint32_t;
inline constexpr LCID kLocaleEnglishUS = 0x0409;
inline constexpr LCID kLocaleJapanese = 0x0411;

// Comparison flags, with the numbers CompareStringW gives them.
inline constexpr uint32_t NORM_IGNORECASE = 0x00000001;
inline constexpr uint32_t NORM_IGNOREKANATYPE = 0x00010000;
inline constexpr uint32_t NORM_IGNOREWIDTH = 0x00020000;
// The ordering of model texts: case, kana type and width ignored.
inline constexpr uint32_t kCompareIgnoreCaseKanaWidth =
    NORM_IGNORECASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH;

namespace zt {

// The ICU locale name for a locale id ("ja_JP" for 0x0411); "en_US" for an
// id ICU does not know, so a stray id still gives a usable ordering.
std::string IcuLocaleNameOfLcid(LCID lcid);

// Compares two texts in the ordering of the locale: <0, 0 or >0. Flags other
// than the three above are ignored. The collator for each (locale, flags) is
// made once and shared; safe to call from any thread.
int CompareStringLocale(LCID lcid, uint32_t flags, std::wstring_view a, std::wstring_view b);

// Simple (one character to one character) case mapping, so a text keeps its
// length: "ß" stays "ß" in upper case.
wchar_t ToUpperChar(wchar_t c);
wchar_t ToLowerChar(wchar_t c);
std::wstring ToUpperText(std::wstring_view text);
std::wstring ToLowerText(std::wstring_view text);
void MakeUpperInPlace(std::wstring& text);
void MakeLowerInPlace(std::wstring& text);

// Character classes by Unicode properties. Fullwidth digits are digits, the
// ideographic space is a space, kana and kanji are alphabetic.
bool IsAlphaChar(wchar_t c);
bool IsDigitChar(wchar_t c);   // decimal digit of any script
bool IsAlnumChar(wchar_t c);
bool IsSpaceChar(wchar_t c);   // white space, line ends included
bool IsUpperChar(wchar_t c);
bool IsLowerChar(wchar_t c);
bool IsPunctChar(wchar_t c);
bool IsControlChar(wchar_t c);

}  // namespace zt
