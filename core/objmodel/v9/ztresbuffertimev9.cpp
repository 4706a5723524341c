#include "core/objmodel/v9/ztresbuffertimev9.h"

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "core/objmodel/v9/v9resourcelookup.h"
#include "core/objmodel/v9/ztreslockv9.h"
#include "platform/archive.h"

#include <cmath>
#include <new>

namespace {

bool IsBufferTimeCode(InternedString code) { return code != nullptr && *code != 0; }
bool IsBufferTimeDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
InternedString InternBufferTime(std::wstring text) { return CZTStringPool::Instance().InternWString(std::move(text)); }

// A count or percentage: a number that is not negative and not infinite.
bool ReadAmount(const std::wstring& text, double* out)
{
    const wchar_t* end = nullptr;
    const double value = ReadLeadingReal(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value) || value < 0)
        return false;
    *out = value;
    return true;
}

// "m", "M", or "s", "S", "i", "I" with one digit; 0 for anything else.
int32_t ReadRole(const std::wstring& token)
{
    const wchar_t c = token[0];
    const bool upper = c == L'M' || c == L'S' || c == L'I';
    uint32_t number = 0;
    if ((c == L'm' || c == L'M') && token.size() == 1)
        number = 1;
    else if ((c == L's' || c == L'S') && token.size() == 2 && IsBufferTimeDigit(token[1]))
        number = 3 + (token[1] - L'0');
    else if ((c == L'i' || c == L'I') && token.size() == 2 && IsBufferTimeDigit(token[1]))
        number = 14 + (token[1] - L'0');
    else
        return 0;
    return static_cast<int32_t>(ResBufferTimeEntry::kRoleGiven | (upper ? ResBufferTimeEntry::kRoleUpper : 0) |
                                number);
}

// The text after "/"; "" for a role the text form cannot carry.
std::wstring RoleText(int32_t role)
{
    const uint32_t bits = static_cast<uint32_t>(role);
    const bool upper = (bits & ResBufferTimeEntry::kRoleUpper) != 0;
    const uint32_t number = bits & ResBufferTimeEntry::kRoleEnumMask;
    if (number == 1)
        return upper ? L"M" : L"m";
    if (number >= 3 && number <= 12)
        return std::wstring(1, upper ? L'S' : L's') + static_cast<wchar_t>(L'0' + number - 3);
    if (number >= 14 && number <= 23)
        return std::wstring(1, upper ? L'I' : L'i') + static_cast<wchar_t>(L'0' + number - 14);
    return {};
}

}  // namespace

std::wstring ResBufferTimeEntry::GetText(int32_t dateOrder) const
{
    std::wstring text;
    if (PieceCount != DBL_MAX) {
        text = L"#" + FormatExactReal(PieceCount);
    } else if (Percent != DBL_MAX) {
        text = L"%" + FormatExactReal(Percent);
    } else {
        text = FormatTimeExprV9Element(Duration, dateOrder);
        const std::wstring role = UseRole != 0 ? RoleText(UseRole) : std::wstring();
        if (!role.empty())
            text += L"/" + role;
        else if (IsBufferTimeCode(ResourceCode))
            text += L"@" + std::wstring(ResourceCode);
    }
    if (IsBufferTimeCode(ConditionCode))
        text += L"$" + std::wstring(ConditionCode);
    return text;
}

bool ResBufferTimeEntry::AppliesToResource(
    const CZTObject* resource, const std::function<const CZTObject*(InternedString)>& findResource,
    const std::function<bool(const CZTObject*, const CZTObject*)>& isGroupMember) const
{
    if (!IsBufferTimeCode(ConditionCode))
        return true;
    const CZTObject* named = findResource ? findResource(ConditionCode) : nullptr;
    if (named == nullptr)
        return false;
    return named == resource || (isGroupMember && isGroupMember(named, resource));
}

bool ResBufferTimeEntry::AppliesToResource(const CZTObject* resource) const
{
    const IZTV9ResourceLookup* lookup = GetV9ResourceLookup();
    auto find = [lookup](InternedString code) -> const CZTObject* {
        return lookup != nullptr && IsBufferTimeCode(code) ? lookup->FindResourceObjectByCode(code) : nullptr;
    };
    auto isMember = [lookup](const CZTObject* group, const CZTObject* member) {
        return lookup != nullptr && lookup->IsResourceGroupMember(group, member);
    };
    return AppliesToResource(resource, find, isMember);
}

CZTBResource* ResBufferTimeEntry::ResolveResource(CZTBWork* firstWork, CZTBWork* secondWork,
                                                  const UseTypeResourceMap* map) const
{
    if (IsBufferTimeCode(ResourceCode)) {
        if (CZTBResource* resource = FindProjectResourceByCode(ResourceCode))
            return resource;
    }
    if (UseRole == 0)
        return nullptr;
    const uint32_t bits = static_cast<uint32_t>(UseRole);
    const int32_t number = static_cast<int32_t>(bits & kRoleEnumMask);
    const InternedString name = GetUseTypeV9Name(number);
    if (name == nullptr)
        return nullptr;
    CZTBWork* work = (bits & kRoleUpper) != 0 ? secondWork : firstWork;
    // An assigned work answers from the use instructions of its operation.
    if (const IZTV9ResourceLookup* lookup = GetV9ResourceLookup()) {
        CZTBResource* resource = nullptr;
        if (lookup->FindBufferUseResource(work, number, resource))
            return resource;
    }
    if (map == nullptr)
        return nullptr;
    const auto found = map->find(name);
    return found != map->end() ? found->second : nullptr;
}

int CZTResBufferTimeV9::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                                  int32_t dateOrder)
{
    entries_.clear();
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return 0;
    const std::wstring text = TakeRestOfV9Text(cursor, stopDelimiter);
    if (text.empty())
        return 1;
    try {
        return ParseEntries(text.c_str(), dateOrder) ? 0 : -1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

bool CZTResBufferTimeV9::ParseEntries(const wchar_t* text, int32_t dateOrder)
{
    entries_.clear();
    if (text == nullptr)
        return true;
    enum class State { kMain, kRole, kResource, kCondition };
    State state = State::kMain;
    ResBufferTimeEntry entry;
    const wchar_t* cursor = text;
    while (true) {
        const wchar_t* end = cursor;
        while (*end != 0 && *end != L';' && *end != L'/' && *end != L'@' && *end != L'$')
            ++end;
        const std::wstring token = TrimText(std::wstring(cursor, end));
        const wchar_t separator = *end;
        cursor = *end != 0 ? end + 1 : end;

        if (!token.empty()) {
            switch (state) {
            case State::kMain:
                if (token[0] == L'#') {
                    if (!ReadAmount(token.substr(1), &entry.PieceCount))
                        return false;
                } else if (token[0] == L'%') {
                    if (!ReadAmount(token.substr(1), &entry.Percent))
                        return false;
                } else if (!ParseTimeExprV9Element(entry.Duration, token[0] == L'[' ? token : L"[" + token + L"]",
                                                   dateOrder)) {
                    return false;
                }
                break;
            case State::kRole:
                entry.UseRole = ReadRole(token);
                if (entry.UseRole == 0)
                    return false;
                break;
            case State::kResource:
                entry.ResourceCode = InternBufferTime(token);
                break;
            case State::kCondition:
                entry.ConditionCode = InternBufferTime(token);
                break;
            }
        }

        if (separator == 0 || separator == L';') {
            if (state != State::kMain || !token.empty()) {
                entries_.push_back(entry);
                entry = ResBufferTimeEntry();
            }
            state = State::kMain;
            if (separator == 0)
                return true;
        } else if (separator == L'$') {
            state = State::kCondition;
        } else {
            if (state != State::kMain)
                return false;
            state = separator == L'/' ? State::kRole : State::kResource;
        }
    }
}

std::wstring CZTResBufferTimeV9::GetText(int32_t dateOrder) const
{
    return JoinV9Items(V9EntryTexts(entries_, dateOrder));
}

wchar_t* CZTResBufferTimeV9::FormatText(wchar_t* buffer, int32_t dateOrder, std::size_t size) const
{
    return WriteV9Items(V9EntryTexts(entries_, dateOrder), buffer, size, false);
}

CZTResBufferTimeV9* CZTResBufferTimeV9::Clone() const { return CloneV9Record(*this); }

void CZTResBufferTimeV9::Serialize(zt::CArchive& ar) { Serialize(ar, IsWideArchiveStrings()); }

void CZTResBufferTimeV9::Serialize(zt::CArchive& ar, bool wideStrings)
{
    SerializeV9Text(
        ar, wideStrings, [this] { return GetText(0); },
        [this](const wchar_t** cursor, wchar_t* stop) { ParseText(cursor, L"", stop, 0); });
}
