#include "core/objmodel/definitions/ztgroupingexpression.h"

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/v9/v9recordtext.h"
#include "core/objmodel/root/ztrootobject.h"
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

std::wstring ElementText(const GroupingElement& e, int expressionMode, bool plain)
{
    std::wstring text(kExprTextBufferChars, L'\0');
    const CZTExpression_CompleteForm* complete = e.Expression.GetCompleteForm();
    if (!plain && complete != nullptr)
        complete->WriteText(text.data(), kExprTextBufferChars, expressionMode, kNoClass, kNoClass, kNoClass);
    else
        e.Expression.WriteText(text.data(), kExprTextBufferChars, expressionMode, kNoClass, kNoClass, kNoClass);
    text.resize(std::wcslen(text.c_str()));
    return text + L"," + GroupTypeLetter(e.GroupType) + L"," + SummaryTypeLetter(e.SummaryType) + L"," +
           SummaryPositionLetter(e.SummaryPosition);
}

std::vector<std::wstring> ElementTexts(const std::vector<GroupingElement>& elements, int expressionMode, bool plain)
{
    std::vector<std::wstring> items;
    items.reserve(elements.size());
    for (const GroupingElement& e : elements)
        items.push_back(ElementText(e, expressionMode, plain));
    return items;
}

bool ReadingProjectFile()
{
    const CZTRootObject* root = GetRootObject();
    return root != nullptr && root->GetEditMode() == kEditMode_Reading;
}

int32_t ClassOrNone(uint16_t classId) { return classId == 0xFFFF ? kNoClass : static_cast<int32_t>(classId); }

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
                                     uint16_t targetClass, uint16_t targetClassForOther,
                                     uint16_t targetClassForHolder)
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
        // Compiled in place, so that no copy of the expression is left over
        // in the list of expressions waiting for the upgrade steps.
        elements_.emplace_back();
        GroupingElement& element = elements_.back();
        const std::wstring expression = t.substr(0, third);
        if (ReadingProjectFile()) {
            // A file keeps what it holds; the error shows where it is used.
            element.Expression.Compile(expression, ClassOrNone(targetClass), ClassOrNone(targetClassForOther), -1,
                                       ClassOrNone(targetClassForHolder));
        } else {
            const wchar_t* rest = expression.c_str();
            wchar_t delimiter = 0;
            const int32_t compiled =
                element.Expression.CompileNextFromText(rest, L"", delimiter, ClassOrNone(targetClass),
                                                       ClassOrNone(targetClassForOther), ClassOrNone(targetClassForHolder));
            if (compiled < 0) {
                elements_.pop_back();
                return compiled;
            }
        }
        int failure = 0;
        const int summary = LetterIndex(t.substr(second + 1, last - second - 1), kSummary, 6);
        const int position = LetterIndex(t.substr(last + 1), kPosition, 3);
        if (LetterIndex(t.substr(third + 1, second - third - 1), kGroup, 1) < 0)
            failure = -3;
        else if (summary < 0)
            failure = -4;
        else if (position < 0)
            failure = -5;
        if (failure != 0) {
            elements_.pop_back();
            return failure;
        }
        element.GroupType = kTGroupingExprGroupType_Each;
        element.SummaryType = static_cast<uint8_t>(summary);
        element.SummaryPosition = static_cast<uint8_t>(position);
    }
    return 0;
}

std::wstring CZTGroupingExpression::GetText() const { return JoinV9Items(ElementTexts(elements_, 0, true)); }

wchar_t* CZTGroupingExpression::FormatText(wchar_t* buffer, int expressionMode, bool plain, std::size_t size) const
{
    return WriteV9Items(ElementTexts(elements_, expressionMode, plain), buffer, size, false);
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

const CZTExpression* CZTGroupingExpression::GetElementExpression(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        return nullptr;
    return &elements_[static_cast<std::size_t>(index)].Expression;
}

CZTExpression* CZTGroupingExpression::GetElementExpression(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
        return nullptr;
    return &elements_[static_cast<std::size_t>(index)].Expression;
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
        if (count < 0)
            throw zt::CArchiveException(zt::CArchiveException::badSchema);
        // One element at a time, so a damaged count meets the end of the data
        // instead of making millions of elements first.
        for (int32_t i = 0; i < count; ++i) {
            uint8_t groupType = 0;
            ar >> groupType;
            GroupingElement& element = elements_.emplace_back();
            element.GroupType = groupType;
            element.Expression.Serialize(ar);
        }
    } else {
        const wchar_t* cursor = text.c_str();
        wchar_t stop = 0;
        ParseText(&cursor, L"", &stop);
    }
    // Listed (while a project loads) for the upgrade steps after the load;
    // an element moved by a later append stays listed through its copy.
    for (GroupingElement& element : elements_)
        CZTExpressionSlimer::RegisterLoaded(&element.Expression);
}
