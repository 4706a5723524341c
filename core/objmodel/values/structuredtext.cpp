#include "core/objmodel/values/structuredtext.h"

#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "platform/codepage.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

bool IsWideArchiveStrings()
{
    const CZTRootObject* root = GetRootObject();
    return root != nullptr && root->IsUnicodeStrings();
}

void WriteStructuredText(zt::CArchive& ar, std::wstring_view text, bool wide)
{
    if (!wide) {
        std::string bytes;
        if (zt::WideToMultiByte(CP_THREAD_ACP, text, bytes) == zt::CodePageStatus::kOk) {
            ar.WriteString(std::string_view(bytes));
            return;
        }
    }
    ar.WriteString(text);
}

std::wstring ReadStructuredText(zt::CArchive& ar)
{
    std::wstring text;
    ar.ReadStringEx(text);
    return text;
}

std::wstring FormatExactReal(double x)
{
    if (!std::isfinite(x))
        return {};
    wchar_t buffer[kRealTextBufferSize];
    FormatReal(buffer, kRealTextBufferSize, x);
    if (ReadLeadingReal(buffer, nullptr) == x)
        return buffer;
    // FormatReal keeps eight decimals; this value needs more to read back.
    char narrow[64];
    const auto result = std::to_chars(narrow, narrow + sizeof narrow, x);
    return std::wstring(narrow, result.ptr);
}

double ReadLeadingReal(const wchar_t* text, const wchar_t** end)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    wchar_t* stop = nullptr;
    const double value = wcstod_l(text, &stop, cLocale);
    if (end != nullptr)
        *end = stop;
    return value;
}
