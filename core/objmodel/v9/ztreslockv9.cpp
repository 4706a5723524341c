#include "core/objmodel/v9/ztreslockv9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "platform/archive.h"

#include <cmath>
#include <new>

namespace {

bool IsLockTimeSet(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }
bool IsLockDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool FitsLockTime(int64_t t) { return t >= INT_MIN && t < INT_MAX; }

// The leading whole number of the text (0 when there is none); false when
// it leaves 32 bits.
bool ReadCount(const std::wstring& text, int32_t* out)
{
    const wchar_t* p = text.c_str();
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    int64_t n = 0;
    while (IsLockDigit(*p)) {
        n = n * 10 + (*p++ - L'0');
        if (n > static_cast<int64_t>(INT_MAX) + 1)
            return false;
    }
    n = negative ? -n : n;
    if (n > INT_MAX)
        return false;
    *out = static_cast<int32_t>(n);
    return true;
}

// Whole seconds of x, halves away from zero; false when x is no number or
// does not fit 32 bits.
bool RoundSeconds(double x, int64_t* out)
{
    if (!std::isfinite(x) || std::fabs(x) >= 2147483647.0)
        return false;
    *out = x > 0 ? static_cast<int64_t>(std::trunc(x + 0.5))
                 : x < 0 ? static_cast<int64_t>(std::trunc(x - 0.5)) : 0;
    return true;
}

}  // namespace

bool ParseTimeExprV9Element(TimeExprV9Term& element, const std::wstring& text, int32_t dateOrder)
{
    CZTTimeExpressionV9 expression;
    if (!expression.ParseList(text.c_str(), dateOrder) || expression.CFlag != 0 ||
        expression.Elements().size() != 1)
        return false;
    element = expression.Elements()[0];
    return true;
}

std::wstring FormatTimeExprV9Element(const TimeExprV9Term& element, int32_t dateOrder)
{
    CZTTimeExpressionV9 expression;
    expression.Elements().push_back(element);
    std::wstring text = expression.GetElementText(0, dateOrder);
    if (text.size() >= 2 && text[0] == L'[')
        text = text.substr(1, text.size() - 2);
    return text;
}

std::wstring ResLockStep::GetText(int32_t dateOrder) const
{
    const std::wstring n = std::to_wstring(Count);
    switch (Kind) {
    case kResLockPS: return L"PS";
    case kResLockPE: return L"PE";
    case kResLockCS: return L"CS";
    case kResLockCE: return L"CE";
    case kResLockPercentP: return n + L"%P";
    case kResLockCountP: return n + L"#P";
    case kResLockPercentC: return n + L"%C";
    case kResLockCountC: return n + L"#C";
    case kResLockPercentM: return n + L"%M";
    case kResLockCountM: return n + L"#M";
    case kResLockOffset: return FormatTimeExprV9Element(Offset, dateOrder);
    default: return {};
    }
}

int CZTResLockV9::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                            int32_t dateOrder, uint32_t propertyID)
{
    steps_.clear();
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const std::wstring text = TakeRestOfV9Text(cursor, stopDelimiter);
    if (text.empty())
        return 1;
    try {
        return ParseSteps(text.c_str(), dateOrder, propertyID) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool CZTResLockV9::ParseSteps(const wchar_t* text, int32_t dateOrder, uint32_t propertyID)
{
    steps_.clear();
    if (text == nullptr)
        return true;
    enum class State { kNone, kHash, kPercent };
    State state = State::kNone;
    ResLockStep step;  // the template: not cleared between steps
    std::wstring pending;
    bool hasPending = false;
    const bool refuseP = propertyID == kResLockBeforePropertyID;
    const wchar_t* cursor = text;
    while (true) {
        // Tokens end at ";", "#", "%" or the end of the text.
        const wchar_t* end = cursor;
        while (*end != 0 && *end != L';' && *end != L'#' && *end != L'%')
            ++end;
        const std::wstring token = TrimText(std::wstring(cursor, end));
        const wchar_t separator = *end;
        cursor = *end != 0 ? end + 1 : end;

        if (!token.empty()) {
            const wchar_t c = token[0];
            if (refuseP && c == L'P')
                return false;
            if (state == State::kHash || state == State::kPercent) {
                const bool hash = state == State::kHash;
                if (c == L'P')
                    step.Kind = hash ? kResLockCountP : kResLockPercentP;
                else if (c == L'M')
                    step.Kind = hash ? kResLockCountM : kResLockPercentM;
                else if (c == L'C')  // written for these kinds, so read too
                    step.Kind = hash ? kResLockCountC : kResLockPercentC;
                else
                    return false;
                int32_t count = 0;
                if (hasPending && !ReadCount(pending, &count))
                    return false;
                step.Count = count;
                pending.clear();
                hasPending = false;
            } else if (c == L'P' || c == L'C') {
                // A start or end of the P or C operation: the steps before it
                // have no effect on the result.
                const wchar_t second = token.size() > 1 ? token[1] : 0;
                if (second == L'S')
                    step.Kind = c == L'P' ? kResLockPS : kResLockCS;
                else if (second == L'E')
                    step.Kind = c == L'P' ? kResLockPE : kResLockCE;
                else
                    return false;
                steps_.clear();
            } else {
                pending = token;
                hasPending = true;
            }
        }

        if (separator == 0 || separator == L';') {
            if (state != State::kNone || !token.empty()) {
                if (hasPending) {
                    if (!(IsLockDigit(pending[0]) || (pending[0] == L'-' && pending.size() > 1 && IsLockDigit(pending[1]))))
                        return false;
                    step.Kind = kResLockOffset;
                    if (!ParseTimeExprV9Element(step.Offset, L"[" + pending + L"]", dateOrder))
                        return false;
                }
                steps_.push_back(step);
                state = State::kNone;
                pending.clear();
                hasPending = false;
            }
            if (separator == 0)
                return true;
        } else {
            if (state != State::kNone)
                return false;
            state = separator == L'#' ? State::kHash : State::kPercent;
        }
    }
}

std::wstring CZTResLockV9::GetText(int32_t dateOrder) const
{
    return JoinV9Items(V9EntryTexts(steps_, dateOrder));
}

wchar_t* CZTResLockV9::FormatText(wchar_t* buffer, int32_t dateOrder, std::size_t size) const
{
    return WriteV9Items(V9EntryTexts(steps_, dateOrder), buffer, size, false);
}

bool CZTResLockV9::EvaluateTime(UTime& t, const ResLockTimeContext& context) const
{
    for (const ResLockStep& s : steps_) {
        const double n = s.Count;
        double x = 0;
        switch (s.Kind) {
        case kResLockPS:
        case kResLockPE:
        case kResLockCS:
        case kResLockCE: {
            const UTime next = s.Kind == kResLockPS   ? context.PStart
                               : s.Kind == kResLockPE ? context.PEnd
                               : s.Kind == kResLockCS ? context.CStart
                                                      : context.CEnd;
            if (!IsLockTimeSet(next))
                return false;
            t = next;
            continue;
        }
        case kResLockOffset: {
            const int64_t moved = static_cast<int64_t>(t) + s.Offset.Term.OffsetSeconds();
            if (!FitsLockTime(moved))
                return false;
            t = static_cast<UTime>(moved);
            continue;
        }
        case kResLockPercentP:
            if (context.PDuration == INT_MAX)
                return false;
            x = n / 100.0 * context.PDuration;
            break;
        case kResLockCountP:
            // A quantity of 0 has no time per piece.
            if (context.PDuration == INT_MAX || context.PQty == DBL_MAX || context.PQty == 0)
                return false;
            x = n / context.PQty * context.PDuration;
            break;
        case kResLockPercentM:
        case kResLockPercentC:
            if (context.MDuration == INT_MAX)
                return false;
            x = n / 100.0 * context.MDuration;
            break;
        case kResLockCountM:
        case kResLockCountC:
            if (context.MDuration == INT_MAX || context.MQty == DBL_MAX || context.MQty == 0)
                return false;
            x = n / context.MQty * context.MDuration;
            break;
        default:
            return false;
        }
        int64_t seconds = 0;
        if (!RoundSeconds(x, &seconds))
            return false;
        const int64_t moved = static_cast<int64_t>(t) + seconds;
        if (!FitsLockTime(moved))
            return false;
        t = static_cast<UTime>(moved);
    }
    return true;
}

CZTResLockV9* CZTResLockV9::Clone() const { return CloneV9Record(*this); }

void CZTResLockV9::Serialize(zt::CArchive& ar) { Serialize(ar, IsWideArchiveStrings()); }

void CZTResLockV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    SerializeV9Text(
        ar, wideStrings, [this] { return GetText(0); },
        [this](const wchar_t** cursor, wchar_t* stop) { ParseText(cursor, L"", stop, 0, kNoPropertyID); });
}
