#include "platform/localedata.h"

#include "platform/unicodeconv.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace zt {
namespace {

std::wstring FromIcu(const icu::UnicodeString& text)
{
    return Utf16ToWide(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

void CopyNames(const icu::UnicodeString* names, int32_t count, int32_t first, std::wstring* out,
               int32_t outCount)
{
    for (int32_t i = 0; i < outCount; ++i) {
        if (names && first + i < count)
            out[i] = FromIcu(names[first + i]);
    }
}

// The order in which year, month and day first appear in the locale's short
// date pattern; quoted literal text is skipped.
int32_t DateOrderOfPattern(const icu::UnicodeString& pattern)
{
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == u'y' || c == u'Y' || c == u'u')
            return kLocaleDateOrderYMD;
        if (c == u'M' || c == u'L')
            return kLocaleDateOrderMDY;
        if (c == u'd')
            return kLocaleDateOrderDMY;
    }
    return kLocaleDateOrderMDY;
}

std::unique_ptr<LocaleData> MakeLocaleData(LCID lcid)
{
    auto data = std::make_unique<LocaleData>();
    data->lcid = lcid;
    const icu::Locale locale(IcuLocaleNameOfLcid(lcid).c_str());

    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        using Symbols = icu::DateFormatSymbols;
        int32_t count = 0;
        // Stand-alone forms: the nominative names, as a calendar heading shows them.
        const icu::UnicodeString* names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
        CopyNames(names, count, 0, data->monthNames, 12);
        names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        CopyNames(names, count, 0, data->abbrevMonthNames, 12);
        // ICU's weekday arrays start with an unused slot; Sunday is 1.
        names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
        CopyNames(names, count, 1, data->dayNames, 7);
        names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
        CopyNames(names, count, 1, data->abbrevDayNames, 7);
    }

    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols numbers(locale, status);
    if (U_SUCCESS(status)) {
        data->decimalSeparator = FromIcu(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        data->thousandsSeparator =
            FromIcu(numbers.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    }
    if (data->decimalSeparator.empty())
        data->decimalSeparator = L".";

    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) {
        icu::UnicodeString pattern;
        simple->toPattern(pattern);
        data->dateOrder = DateOrderOfPattern(pattern);
    }
    return data;
}

class LocaleDataCache {
public:
    const LocaleData& Get(LCID lcid)
    {
        lcid &= 0xFFFF;
        {
            std::shared_lock lock(mutex_);
            auto it = entries_.find(lcid);
            if (it != entries_.end())
                return *it->second;
        }
        std::unique_ptr<LocaleData> made = MakeLocaleData(lcid);
        std::unique_lock lock(mutex_);
        auto [it, inserted] = entries_.emplace(lcid, std::move(made));
        (void)inserted;
        return *it->second;
    }

private:
    std::shared_mutex mutex_;
    std::map<LCID, std::unique_ptr<LocaleData>> entries_;
};

LocaleDataCache& LocaleCache()
{
    static LocaleDataCache cache;
    return cache;
}

std::atomic<LCID> g_userLocale{kLocaleEnglishUS};

}  // namespace

const LocaleData& GetLocaleData(LCID lcid) { return LocaleCache().Get(lcid); }

std::wstring GetMonthName(LCID lcid, int month, bool abbreviated)
{
    if (month < 1 || month > 12)
        return {};
    const LocaleData& data = GetLocaleData(lcid);
    return abbreviated ? data.abbrevMonthNames[month - 1] : data.monthNames[month - 1];
}

std::wstring GetDayName(LCID lcid, int dayOfWeek, bool abbreviated)
{
    if (dayOfWeek < 0 || dayOfWeek > 6)
        return {};
    const LocaleData& data = GetLocaleData(lcid);
    return abbreviated ? data.abbrevDayNames[dayOfWeek] : data.dayNames[dayOfWeek];
}

std::wstring GetDecimalSeparator(LCID lcid) { return GetLocaleData(lcid).decimalSeparator; }
std::wstring GetThousandsSeparator(LCID lcid) { return GetLocaleData(lcid).thousandsSeparator; }
int32_t GetDateOrder(LCID lcid) { return GetLocaleData(lcid).dateOrder; }

int32_t DateOrderFromLocaleIDate(int32_t localeIDate)
{
    switch (localeIDate) {
    case 1: return kLocaleDateOrderDMY;
    case 2: return kLocaleDateOrderYMD;
    default: return kLocaleDateOrderMDY;
    }
}

LCID GetUserLocale() { return g_userLocale.load(std::memory_order_relaxed); }
void SetUserLocale(LCID lcid) { g_userLocale.store(lcid & 0xFFFF, std::memory_order_relaxed); }
LCID GetSystemDefaultLocale() { return GetUserLocale(); }
int32_t GetUserDateOrder() { return GetDateOrder(GetUserLocale()); }
std::wstring GetUserDecimalSeparator() { return GetDecimalSeparator(GetUserLocale()); }

}  // namespace zt
