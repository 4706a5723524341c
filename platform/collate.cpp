#include "platform/collate.h"

#include "platform/unicodeconv.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

namespace zt {
namespace {

constexpr uint32_t kKnownFlags = kCompareIgnoreCaseKanaWidth;

icu::UnicodeString ToIcu(std::wstring_view text)
{
    const std::u16string units = WideToUtf16(text);
    return icu::UnicodeString(units.data(), static_cast<int32_t>(units.size()));
}

// One collator per (locale, flags), made on first use and kept for the life
// of the process. Compare is a const operation of an ICU collator and may
// run on many threads at once; only the map needs the lock.
class CollatorCache {
public:
    const icu::Collator* Get(LCID lcid, uint32_t flags)
    {
        const Key key{lcid & 0xFFFF, flags};
        {
            std::shared_lock lock(mutex_);
            auto it = collators_.find(key);
            if (it != collators_.end())
                return it->second.get();
        }
        std::unique_ptr<icu::Collator> made = Make(key.first, flags);
        std::unique_lock lock(mutex_);
        auto [it, inserted] = collators_.emplace(key, std::move(made));
        (void)inserted;
        return it->second.get();
    }

private:
    using Key = std::pair<LCID, uint32_t>;

    static std::unique_ptr<icu::Collator> Make(LCID lcid, uint32_t flags)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> coll(
            icu::Collator::createInstance(icu::Locale(IcuLocaleNameOfLcid(lcid).c_str()), status));
        if (U_FAILURE(status) || !coll) {
            status = U_ZERO_ERROR;
            coll.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        if (!coll)
            return nullptr;
        // Case is a third-level difference in ICU. Kana type is one too,
        // except in the Japanese ordering, which puts it on the fourth level
        // and width on none below the identical level. Ignoring all three is
        // the secondary strength; a partial set folds the ignored aspects
        // beforehand and keeps a strength deep enough for the others.
        UColAttributeValue strength = UCOL_QUATERNARY;
        if (flags == kCompareIgnoreCaseKanaWidth)
            strength = UCOL_SECONDARY;
        else if (!(flags & NORM_IGNOREWIDTH))
            strength = UCOL_IDENTICAL;
        status = U_ZERO_ERROR;
        coll->setAttribute(UCOL_STRENGTH, strength, status);
        status = U_ZERO_ERROR;
        coll->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
        return coll;
    }

    std::shared_mutex mutex_;
    std::map<Key, std::unique_ptr<icu::Collator>> collators_;
};

CollatorCache& Cache()
{
    static CollatorCache cache;
    return cache;
}

// Fullwidth and halfwidth forms become their ordinary form; a halfwidth
// katakana with a halfwidth sound mark becomes one composed katakana.
void FoldWidth(icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return;
    icu::UnicodeString out;
    bool changed = false;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        const int32_t type = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
        icu::UnicodeString decomposed;
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd->getDecomposition(c, decomposed)) {
            out.append(decomposed);
            changed = true;
        } else {
            out.append(c);
        }
    }
    if (!changed)
        return;
    icu::UnicodeString composed = nfc->normalize(out, status);
    text = U_SUCCESS(status) ? composed : out;
}

// Katakana become hiragana (the two blocks are 0x60 apart).
void FoldKana(icu::UnicodeString& text)
{
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t c = text.charAt(i);
        if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
            text.setCharAt(i, static_cast<char16_t>(c - 0x60));
    }
}

icu::UnicodeString Folded(std::wstring_view source, uint32_t flags)
{
    icu::UnicodeString text = ToIcu(source);
    if (flags & NORM_IGNOREWIDTH)
        FoldWidth(text);
    if (flags & NORM_IGNOREKANATYPE)
        FoldKana(text);
    if (flags & NORM_IGNORECASE)
        text.foldCase();
    return text;
}

}  // namespace

std::string IcuLocaleNameOfLcid(LCID lcid)
{
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getLocaleForLCID(lcid & 0xFFFF, name, static_cast<int32_t>(sizeof name) - 1, &status);
    if (U_FAILURE(status) || length <= 0 || status == U_USING_DEFAULT_WARNING)
        return "en_US";
    return std::string(name, static_cast<std::size_t>(length));
}

int CompareStringLocale(LCID lcid, uint32_t flags, std::wstring_view a, std::wstring_view b)
{
    flags &= kKnownFlags;
    const icu::Collator* coll = Cache().Get(lcid, flags);
    const bool fold = flags != 0 && flags != kCompareIgnoreCaseKanaWidth;
    const icu::UnicodeString left = fold ? Folded(a, flags) : ToIcu(a);
    const icu::UnicodeString right = fold ? Folded(b, flags) : ToIcu(b);
    if (!coll)
        return left.compareCodePointOrder(right);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = coll->compare(left, right, status);
    if (U_FAILURE(status))
        return left.compareCodePointOrder(right);
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

wchar_t ToUpperChar(wchar_t c)
{
    return static_cast<wchar_t>(u_toupper(static_cast<UChar32>(c)));
}

wchar_t ToLowerChar(wchar_t c)
{
    return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(c)));
}

void MakeUpperInPlace(std::wstring& text)
{
    for (wchar_t& c : text)
        c = ToUpperChar(c);
}

void MakeLowerInPlace(std::wstring& text)
{
    for (wchar_t& c : text)
        c = ToLowerChar(c);
}

std::wstring ToUpperText(std::wstring_view text)
{
    std::wstring out(text);
    MakeUpperInPlace(out);
    return out;
}

std::wstring ToLowerText(std::wstring_view text)
{
    std::wstring out(text);
    MakeLowerInPlace(out);
    return out;
}

bool IsAlphaChar(wchar_t c) { return u_isalpha(static_cast<UChar32>(c)); }
bool IsDigitChar(wchar_t c) { return u_isdigit(static_cast<UChar32>(c)); }
bool IsAlnumChar(wchar_t c) { return IsAlphaChar(c) || IsDigitChar(c); }
bool IsSpaceChar(wchar_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }
bool IsUpperChar(wchar_t c) { return u_isupper(static_cast<UChar32>(c)); }
bool IsLowerChar(wchar_t c) { return u_islower(static_cast<UChar32>(c)); }
bool IsPunctChar(wchar_t c) { return u_ispunct(static_cast<UChar32>(c)); }
bool IsControlChar(wchar_t c) { return u_iscntrl(static_cast<UChar32>(c)); }

}  // namespace zt
