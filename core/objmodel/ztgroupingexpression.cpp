#include "core/objmodel/ztgroupingexpression.h"

#include "core/objmodel/archiveloadcontext.h"
#include "core/objmodel/structuredtext.h"
#include "core/objmodel/textutil.h"
#include "core/objmodel/v9recordtext.h"
#include "core/objmodel/ztrootobject.h"
#include "platform/archive.h"

#include <cwchar>
#include <new>

namespace {

const wchar_t* GroupTypeLetter(uint8_t v) { return v == 0 ? L"e" : v == 1 ? L"i" : L""; }
const wchar_t* SummaryTypeLetter(uint8_t v)
{
    static const wchar_t* const kLetters[] = {L"s", L"a", L"c", L"l", L"h", L"r"};
    return v <= 5 ? kLetters[v] : L"";
}
const wchar_t* SummaryPositionLetter(uint8_t v)
{
    static const wchar_t* const kLetters[] = {L"n", L"b", L"a"};
    return v <= 2 ? kLetters[v] : L"";
}

int LetterIndex(const std::wstring& text, const wchar_t* const* letters, int count)
{
    for (int i = 0; i < count; ++i) {
        if (text == letters[i])
            return i;
    }
    return -1;
}

std::wstring ElementText(const GroupingElement& e)
{
    return e.Expression + L"," + GroupTypeLetter(e.GroupType) + L"," + SummaryTypeLetter(e.SummaryType) + L"," +
           SummaryPositionLetter(e.SummaryPosition);
}

}  // namespace

GroupingElement::GroupingElement(const GroupingElement& other)
    : GroupType(other.GroupType),
      SummaryType(other.SummaryType),
      SummaryPosition(other.SummaryPosition),
      Expression(other.Expression)
{
    CZTValue::Clone(FirstValue, other.FirstValue, false);
    CZTValue::Clone(SecondValue, other.SecondValue, false);
}

GroupingElement& GroupingElement::operator=(const GroupingElement& other)
{
    if (this != &other) {
        GroupType = other.GroupType;
        SummaryType = other.SummaryType;
        SummaryPosition = other.SummaryPosition;
        Expression = other.Expression;
        FirstValue.Reset();
        SecondValue.Reset();
        CZTValue::Clone(FirstValue, other.FirstValue, false);
        CZTValue::Clone(SecondValue, other.SecondValue, false);
    }
    return *this;
}

CZTGroupingExpression::CZTGroupingExpression(const CZTGroupingExpression& other)
    : CZTValueRecord(other), elements_(other.elements_)
{
}

int CZTGroupingExpression::ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                                     uint16_t /*targetClass*/, uint16_t /*targetClassForOther*/,
                                     uint16_t /*targetClassForHolder*/)
{
    elements_.clear();
    if (stopDelimiter != nullptr)
        *stopDelimiter = 0;
    if (cursor == nullptr || *cursor == nullptr || separators == nullptr)
        return -1;
    // Sized to the text, so that a long grouping read from a file is not cut.
    std::vector<wchar_t> buffer(std::max<std::size_t>(std::wcslen(*cursor) + 1, 8000));
    const wchar_t found = ReadToken(cursor, std::wcscmp(separators, L";") == 0 ? L"" : separators, buffer.data(),
                                    buffer.size());
    if (stopDelimiter != nullptr)
        *stopDelimiter = found;
    const std::wstring token = buffer.data();
    if (token.empty())
        return 1;
    static const wchar_t* const kGroup[] = {L"e"};
    static const wchar_t* const kSummary[] = {L"s", L"a", L"c", L"l", L"h", L"r"};
    static const wchar_t* const kPosition[] = {L"n", L"b", L"a"};
    std::vector<std::wstring> pieces = SplitV9Pieces(token, L';');
    // A closing ";" ends the list; it is no element.
    if (pieces.size() > 1 && pieces.back().empty())
        pieces.pop_back();
    for (const std::wstring& t : pieces) {
        const std::size_t last = t.rfind(L',');
        const std::size_t second = last == std::wstring::npos || last == 0 ? std::wstring::npos : t.rfind(L',', last - 1);
        const std::size_t third =
            second == std::wstring::npos || second == 0 ? std::wstring::npos : t.rfind(L',', second - 1);
        if (third == std::wstring::npos || third == 0) {
            elements_.clear();
            return -2;
        }
        GroupingElement element;
        element.Expression = t.substr(0, third);
        if (LetterIndex(t.substr(third + 1, second - third - 1), kGroup, 1) < 0)
            return -3;
        const int summary = LetterIndex(t.substr(second + 1, last - second - 1), kSummary, 6);
        if (summary < 0)
            return -4;
        const int position = LetterIndex(t.substr(last + 1), kPosition, 3);
        if (position < 0)
            return -5;
        element.GroupType = kTGroupingExprGroupType_Each;
        element.SummaryType = static_cast<uint8_t>(summary);
        element.SummaryPosition = static_cast<uint8_t>(position);
        elements_.push_back(element);
    }
    return 0;
}

std::wstring CZTGroupingExpression::GetText() const
{
    std::vector<std::wstring> items;
    for (const GroupingElement& e : elements_)
        items.push_back(ElementText(e));
    return JoinV9Items(items);
}

wchar_t* CZTGroupingExpression::FormatText(wchar_t* buffer, int /*expressionMode*/, bool /*plain*/,
                                           std::size_t size) const
{
    std::vector<std::wstring> items;
    for (const GroupingElement& e : elements_)
        items.push_back(ElementText(e));
    return WriteV9Items(items, buffer, size, false);
}

wchar_t* CZTGroupingExpression::FormatPlainText(wchar_t* buffer, std::size_t size) const
{
    return FormatText(buffer, 0, true, size);
}

bool CZTGroupingExpression::Equals(const CZTGroupingExpression& other) const { return GetText() == other.GetText(); }

bool CZTGroupingExpression::IsEqualRecord(const CZTValueRecord& other) const
{
    const auto* grouping = dynamic_cast<const CZTGroupingExpression*>(&other);
    return grouping != nullptr && Equals(*grouping);
}

CZTGroupingExpression* CZTGroupingExpression::Clone() const
{
    try {
        return new CZTGroupingExpression(*this);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const std::wstring* CZTGroupingExpression::GetElementExpression(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        return nullptr;
    return &elements_[index].Expression;
}

void CZTGroupingExpression::Serialize(zt::CArchive& ar)
{
    const CZTRootObject* root = GetRootObject();
    const ArchiveLoadContext* context = root != nullptr ? root->GetArchiveVersionInfo() : nullptr;
    Serialize(ar, IsWideArchiveStrings(), context != nullptr ? context->fileVersion : -1);
}

void CZTGroupingExpression::Serialize(zt::CArchive& ar, bool wideStrings, int32_t fileVersion)
{
    if (ar.IsStoring()) {
        flag_ = 1;
        WriteStructuredText(ar, GetText(), wideStrings);
        return;
    }
    elements_.clear();
    const bool oldFile = fileVersion >= 0 && fileVersion <= kLastOldFormVersion;
    if (!oldFile)
        flag_ = 1;
    const std::wstring text = ReadStructuredText(ar);
    if (oldFile && text.empty())
        return;
    if (oldFile && text == L"0") {
        int32_t count = 0;
        ar >> count;
        // Each element holds an archived expression whose length only the
        // expression language knows: the stream cannot go on.
        if (count != 0)
            throw zt::CArchiveException(zt::CArchiveException::badSchema);
        return;
    }
    const wchar_t* cursor = text.c_str();
    wchar_t stop = 0;
    ParseText(&cursor, L"", &stop);
}
