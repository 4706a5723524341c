// Locale data for a Windows locale id, from ICU: month and day names, the
// decimal and thousands separators and the date order. Plus the user's
// locale setting, one process-wide locale id that stands for the user's
// Windows locale (its date order and decimal mark).
#pragma once

#include "platform/collate.h"

#include <cstdint>
#include <string>

namespace zt {

// Date order, numbered as the model's TDateFormat: YMD 0, MDY 1, DMY 2.
inline constexpr int32_t kLocaleDateOrderYMD = 0;
inline constexpr int32_t kLocaleDateOrderMDY = 1;
inline constexpr int32_t kLocaleDateOrderDMY = 2;

// The data of one locale, made once per locale id and kept for the life of
// the process (references stay valid).
struct LocaleData {
    LCID lcid = kLocaleEnglishUS;
    std::wstring monthNames[12];        // January first
    std::wstring abbrevMonthNames[12];
    std::wstring dayNames[7];           // Sunday first (as tm_wday)
    std::wstring abbrevDayNames[7];
    std::wstring decimalSeparator;
    std::wstring thousandsSeparator;
    int32_t dateOrder = kLocaleDateOrderMDY;
};

// The data of a locale id; an id ICU does not know gives the data of en-US.
// Safe to call from any thread.
const LocaleData& GetLocaleData(LCID lcid);

// Month 1..12, day of week 0 (Sunday)..6 (Saturday); the empty text outside.
std::wstring GetMonthName(LCID lcid, int month, bool abbreviated);
std::wstring GetDayName(LCID lcid, int dayOfWeek, bool abbreviated);
std::wstring GetDecimalSeparator(LCID lcid);
std::wstring GetThousandsSeparator(LCID lcid);
int32_t GetDateOrder(LCID lcid);

// Windows' LOCALE_IDATE (0 MDY, 1 DMY, 2 YMD) in the TDateFormat numbering;
// MDY for any other value.
int32_t DateOrderFromLocaleIDate(int32_t localeIDate);

// The user's locale setting: en-US (0x0409) until set, so runs are
// repeatable whatever the machine's locale.
LCID GetUserLocale();
void SetUserLocale(LCID lcid);
// The system default locale (for orderings that name it); this stand-in
// keeps one setting for user and system, so it is GetUserLocale().
LCID GetSystemDefaultLocale();
// The date order and decimal mark of the user's locale.
int32_t GetUserDateOrder();
std::wstring GetUserDecimalSeparator();

}  // namespace zt
