#include "platform/localedata.h"

#include <gtest/gtest.h>

using namespace zt;

namespace {

struct LocaleCase {
    LCID lcid;
    int32_t dateOrder;
    const wchar_t* decimal;
    const wchar_t* thousands;
};

}  // namespace

TEST(LocaleData, DateOrderAndSeparatorsFollowTheLocale)
{
    const LocaleCase cases[] = {
        {0x0409, kLocaleDateOrderMDY, L".", L","},  // en-US
        {0x0809, kLocaleDateOrderDMY, L".", L","},  // en-GB
        {0x0411, kLocaleDateOrderYMD, L".", L","},  // ja-JP
        {0x0407, kLocaleDateOrderDMY, L",", L"."},  // de-DE
        {0xBEEF, kLocaleDateOrderMDY, L".", L","},  // unknown: en-US
    };
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.lcid);
        EXPECT_EQ(GetDateOrder(c.lcid), c.dateOrder);
        EXPECT_EQ(GetDecimalSeparator(c.lcid), c.decimal);
        EXPECT_EQ(GetThousandsSeparator(c.lcid), c.thousands);
    }
}

TEST(LocaleData, MonthAndDayNames)
{
    EXPECT_EQ(GetMonthName(kLocaleEnglishUS, 1, false), L"January");
    EXPECT_EQ(GetMonthName(kLocaleEnglishUS, 12, true), L"Dec");
    EXPECT_EQ(GetDayName(kLocaleEnglishUS, 0, false), L"Sunday");
    EXPECT_EQ(GetDayName(kLocaleEnglishUS, 6, true), L"Sat");
    EXPECT_EQ(GetMonthName(kLocaleJapanese, 3, false), L"3月");
    EXPECT_EQ(GetDayName(kLocaleJapanese, 1, false), L"月曜日");
    EXPECT_EQ(GetDayName(kLocaleJapanese, 1, true), L"月");
    EXPECT_EQ(GetMonthName(0x0407, 3, false), L"März");

    // Out of range gives the empty text, never a read past the table.
    EXPECT_EQ(GetMonthName(kLocaleEnglishUS, 0, false), L"");
    EXPECT_EQ(GetMonthName(kLocaleEnglishUS, 13, true), L"");
    EXPECT_EQ(GetDayName(kLocaleEnglishUS, -1, false), L"");
    EXPECT_EQ(GetDayName(kLocaleEnglishUS, 7, true), L"");

    // Every slot is filled for a known locale.
    const LocaleData& data = GetLocaleData(kLocaleJapanese);
    for (const std::wstring& name : data.abbrevMonthNames)
        EXPECT_FALSE(name.empty());
    for (const std::wstring& name : data.dayNames)
        EXPECT_FALSE(name.empty());
}

TEST(LocaleData, WindowsDateSettingMapsToModelOrder)
{
    EXPECT_EQ(DateOrderFromLocaleIDate(0), kLocaleDateOrderMDY);
    EXPECT_EQ(DateOrderFromLocaleIDate(1), kLocaleDateOrderDMY);
    EXPECT_EQ(DateOrderFromLocaleIDate(2), kLocaleDateOrderYMD);
    EXPECT_EQ(DateOrderFromLocaleIDate(7), kLocaleDateOrderMDY);
}

TEST(LocaleData, UserLocaleIsEnglishUntilSet)
{
    ASSERT_EQ(GetUserLocale(), kLocaleEnglishUS);
    EXPECT_EQ(GetUserDateOrder(), kLocaleDateOrderMDY);
    EXPECT_EQ(GetUserDecimalSeparator(), L".");
    SetUserLocale(0x0407);
    EXPECT_EQ(GetSystemDefaultLocale(), 0x0407u);
    EXPECT_EQ(GetUserDateOrder(), kLocaleDateOrderDMY);
    EXPECT_EQ(GetUserDecimalSeparator(), L",");
    SetUserLocale(kLocaleEnglishUS);
}
