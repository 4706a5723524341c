#include "core/objmodel/values/sortkeylist.h"

#include <cwctype>
#include <string>

#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/exprtypes.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "platform/unicodeconv.h"

namespace {

constexpr std::size_t kPartMaxChars = 7999;
constexpr uint32_t kNoPropertyReference = 0xffff;

std::wstring Trim(const std::wstring& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && std::iswspace(text[first])) ++first;
  while (last > first && std::iswspace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool ReadingProjectFile() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr && root->GetEditMode() == kEditMode_Reading;
}

}  // namespace

SortKey::SortKey() { Expression.SetPropertyReference(kNoPropertyReference, 0); }

int32_t SortKeyList::ParseText(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop, int32_t meClass,
                               int32_t otherClass, int32_t holderClass) {
  m_keys.clear();
  if (cursor == nullptr || delimiters == nullptr) return -1;
  // ";" separates the keys themselves, so it cannot end the token.
  const wchar_t* tokenDelimiters = std::wstring_view(delimiters) == L";" ? L"" : delimiters;
  std::wstring token(kPartMaxChars + 1, L'\0');
  const wchar_t found = ReadToken(cursor, tokenDelimiters, token.data(), token.size());
  if (stop != nullptr) *stop = found;
  token.resize(std::wcslen(token.c_str()));
  if (token.empty()) return 1;

  std::size_t start = 0;
  while (start <= token.size()) {
    std::size_t end = token.find(L';', start);
    if (end == std::wstring::npos) end = token.size();
    std::wstring part = Trim(token.substr(start, end - start));
    if (part.size() > kPartMaxChars) part.resize(kPartMaxChars);
    start = end + 1;

    const std::size_t comma = part.rfind(L',');
    if (comma == std::wstring::npos) {
      m_keys.clear();
      return -2;
    }
    SortKey key;
    const int32_t compiled =
        key.Expression.Compile(part.substr(0, comma), meClass, otherClass, -1, holderClass);
    if (compiled < 0 && !ReadingProjectFile()) {
      m_keys.clear();
      return compiled;
    }
    std::wstring direction;
    for (wchar_t c : part.substr(comma + 1))
      if (!std::iswspace(c)) direction.push_back(c);
    if (direction == L"a") {
      key.Ascending = 1;
    } else if (direction == L"d") {
      key.Ascending = 0;
    } else {
      m_keys.clear();
      return -6;
    }
    m_keys.push_back(std::move(key));
  }
  return 0;
}

wchar_t* SortKeyList::FormatText(wchar_t* buffer, std::size_t bufferSize, int32_t textOption,
                                 bool useTextWriter) const {
  if (buffer == nullptr || bufferSize == 0) return buffer;
  buffer[0] = L'\0';
  const std::size_t limit = bufferSize - 1;
  std::wstring text;
  std::size_t used = 0;
  std::wstring scratch(kExprTextBufferChars, L'\0');
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    const SortKey& key = m_keys[i];
    scratch[0] = L'\0';
    const CZTExpression_CompleteForm* complete = key.Expression.GetCompleteForm();
    if (!useTextWriter && complete != nullptr)
      complete->WriteText(scratch.data(), kExprTextBufferChars, textOption, kNoClass, kNoClass, kNoClass);
    else
      key.Expression.WriteText(scratch.data(), kExprTextBufferChars, textOption, kNoClass, kNoClass, kNoClass);
    // A key is written whole or not at all: a cut key ("X," without its
    // direction, or a trailing ";") would not read back.
    std::wstring piece = i == 0 ? L"" : L";";
    piece += scratch.c_str();
    piece += key.Ascending ? L",a" : L",d";
    const std::size_t units = zt::Utf16Length(piece);
    if (used + units > limit) break;
    text += piece;
    used += units;
  }
  std::wcscpy(buffer, text.c_str());
  return buffer + text.size();
}

void SortKeyList::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<int32_t>(m_keys.size());
    for (SortKey& key : m_keys) {
      archive << static_cast<int32_t>(key.Ascending ? 1 : 0);
      key.Expression.Serialize(archive);
    }
    return;
  }
  int32_t count = 0;
  archive >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badSchema);
  // Keys are read one at a time, so a damaged count meets the end of the
  // data instead of making millions of keys first.
  m_keys.clear();
  for (int32_t i = 0; i < count; ++i) {
    int32_t direction = 0;
    archive >> direction;
    SortKey& key = m_keys.emplace_back();
    key.Ascending = direction != 0 ? 1 : 0;
    key.Expression.Serialize(archive);
  }
}

void SortKeyList::GetExpression(CZTExpression& out, int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_keys.size()) {
    out = CZTExpression();
    return;
  }
  out = m_keys[static_cast<std::size_t>(index)].Expression;
}

CZTExpression* SortKeyList::GetExpressionAt(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_keys.size()) return nullptr;
  return &m_keys[static_cast<std::size_t>(index)].Expression;
}

void SortKeyList::Resize(std::size_t count) { m_keys.resize(count); }
