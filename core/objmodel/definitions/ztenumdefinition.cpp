#include "core/objmodel/definitions/ztenumdefinition.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <new>

#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"

namespace {

constexpr size_t kMaxItemLength = CZTEnumDefinition::kItemBufferSize - 1;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

std::wstring_view Trim(std::wstring_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

InternedString InternView(std::wstring_view text) {
  return CZTStringPool::Instance().InternString(text.data(), text.size());
}

// Decimal number as the C run time reads it (sign, digits up to the first
// other character, 0 when there are none), saturated to 32 bits.
int32_t ParseNumber(std::wstring_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

ZTEnumerator* ParseItem(std::wstring_view item) {
  auto* e = new ZTEnumerator();
  if (item.empty()) return e;  // an empty entry keeps the empty number
  std::wstring_view fields[5];
  size_t count = 0;
  size_t start = 0;
  while (count < 5) {
    size_t comma = item.find(L',', start);
    if (comma == std::wstring_view::npos || count == 4) {
      fields[count++] = item.substr(start);
      break;
    }
    fields[count++] = item.substr(start, comma - start);
    start = comma + 1;
  }
  e->number = ParseNumber(Trim(fields[0]));
  e->name = InternView(Trim(fields[1]));
  e->displayText = InternView(Trim(fields[2]));
  e->alias = InternView(Trim(fields[3]));
  e->longName = InternView(Trim(fields[4]));
  return e;
}

void AppendItem(std::wstring& out, const ZTEnumerator& e) {
  if (e.number == ZTEnumerator::kEmptyNumber) return;
  out += std::to_wstring(e.number);
  for (InternedString text : {e.name, e.displayText, e.alias, e.longName}) {
    out += L',';
    out += text;
  }
}

}  // namespace

void InitEnumerator(ZTEnumerator& enumerator, int32_t number, InternedString name) {
  InternedString empty = CZTStringPool::Empty();
  enumerator.number = number;
  enumerator.name = name ? name : empty;
  enumerator.displayText = empty;
  enumerator.alias = empty;
  enumerator.description = empty;
  enumerator.longName = empty;
}

CZTEnumDefinition::~CZTEnumDefinition() { Clear(); }

ZTEnumerator* CZTEnumDefinition::AddEnumerator(int32_t number, const wchar_t* name) {
  return AddEnumerator(number, name, nullptr);
}

ZTEnumerator* CZTEnumDefinition::AddEnumerator(int32_t number, const wchar_t* name,
                                               const wchar_t* longName) {
  if (FindByNumber(number)) return nullptr;
  auto* e = new ZTEnumerator();
  InitEnumerator(*e, number, CZTStringPool::Instance().Intern(name));
  if (longName) e->longName = CZTStringPool::Instance().Intern(longName);
  InsertSorted(e);
  return e;
}

void CZTEnumDefinition::RemoveEnumerator(int32_t number) {
  auto it = std::find_if(enumerators_.begin(), enumerators_.end(),
                         [number](const ZTEnumerator* e) { return e->number == number; });
  if (it == enumerators_.end()) return;
  delete *it;
  enumerators_.erase(it);
}

void CZTEnumDefinition::InsertSorted(ZTEnumerator* enumerator) {
  if (!enumerator) return;
  auto it = std::lower_bound(
      enumerators_.begin(), enumerators_.end(), enumerator->number,
      [](const ZTEnumerator* e, int32_t number) { return e->number < number; });
  enumerators_.insert(it, enumerator);
}

ZTEnumerator* CZTEnumDefinition::FindByNumber(int32_t number) const {
  auto it = std::lower_bound(
      enumerators_.begin(), enumerators_.end(), number,
      [](const ZTEnumerator* e, int32_t n) { return e->number < n; });
  return (it != enumerators_.end() && (*it)->number == number) ? *it : nullptr;
}

ZTEnumerator* CZTEnumDefinition::FindByNumberLinear(int32_t number) const {
  for (ZTEnumerator* e : enumerators_)
    if (e->number == number) return e;
  return nullptr;
}

ZTEnumerator* CZTEnumDefinition::FindByName(const wchar_t* text, bool alsoLongName) const {
  if (!text) return nullptr;
  for (ZTEnumerator* e : enumerators_)
    if (std::wcscmp(e->name, text) == 0) return e;
  if (alsoLongName)
    for (ZTEnumerator* e : enumerators_)
      if (std::wcscmp(e->longName, text) == 0) return e;
  return nullptr;
}

ZTEnumerator* CZTEnumDefinition::FindByInternedName(InternedString name) const {
  for (ZTEnumerator* e : enumerators_)
    if (e->name == name) return e;
  for (ZTEnumerator* e : enumerators_)
    if (e->longName == name) return e;
  return nullptr;
}

void CZTEnumDefinition::Clear() {
  for (ZTEnumerator* e : enumerators_) delete e;
  enumerators_.clear();
}

void CZTEnumDefinition::RemoveDuplicateNumbers() {
  std::vector<ZTEnumerator*> kept;
  kept.reserve(enumerators_.size());
  for (ZTEnumerator* e : enumerators_) {
    if (!kept.empty() && kept.back()->number == e->number)
      delete e;
    else
      kept.push_back(e);
  }
  enumerators_.swap(kept);
}

int CZTEnumDefinition::ParseText(const wchar_t** cursor, const wchar_t* terminators,
                                 wchar_t* terminatorOut) {
  Clear();
  if (!cursor || !*cursor || !terminators) {
    if (terminatorOut) *terminatorOut = 0;
    return 0;
  }
  const wchar_t* start = *cursor;
  const wchar_t* end = start + std::wcscspn(start, terminators);
  if (terminatorOut) *terminatorOut = *end;
  *cursor = *end ? end + 1 : end;
  std::wstring_view read = Trim(std::wstring_view(start, end - start));
  if (read.empty()) return 1;
  try {
    size_t pos = 0;
    while (true) {
      size_t semi = read.find(L';', pos);
      std::wstring_view item =
          read.substr(pos, semi == std::wstring_view::npos ? std::wstring_view::npos : semi - pos);
      InsertSorted(ParseItem(item.substr(0, kMaxItemLength)));
      if (semi == std::wstring_view::npos) break;
      pos = semi + 1;
    }
  } catch (const std::exception&) {
    return -1;  // the enumerators read so far stay
  }
  return 0;
}

size_t CZTEnumDefinition::ToText(std::wstring& out) const {
  try {
    for (size_t i = 0; i < enumerators_.size(); ++i) {
      AppendItem(out, *enumerators_[i]);
      if (i + 1 < enumerators_.size()) out += L';';
    }
  } catch (const std::exception&) {
    return 0;
  }
  return out.size();
}

wchar_t* CZTEnumDefinition::ToTextBuffer(const CZTEnumDefinition* definition, wchar_t* buffer) {
  if (!buffer) return nullptr;
  std::wstring text;
  if (definition) definition->ToText(text);
  size_t length = std::min(text.size(), kMaxItemLength);
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = 0;
  return buffer + length;
}

CZTEnumDefinition* CZTEnumDefinition::Clone() const {
  auto* copy = new (std::nothrow) CZTEnumDefinition();
  if (!copy) return nullptr;
  try {
    copy->enumerators_.reserve(enumerators_.size());
    // Number, name, display text and alias; long names and descriptions stay
    // with the original.
    for (const ZTEnumerator* e : enumerators_) {
      auto* made = new ZTEnumerator;
      InitEnumerator(*made, e->number, e->name);
      made->displayText = e->displayText;
      made->alias = e->alias;
      copy->enumerators_.push_back(made);
    }
  } catch (const std::bad_alloc&) {
    delete copy;
    return nullptr;
  }
  return copy;
}

void CZTEnumDefinition::Serialize(zt::CArchive& archive) {
  if (archive.IsLoading()) {
    std::wstring text;
    archive.ReadStringEx(text);
    const wchar_t* cursor = text.c_str();
    wchar_t terminator = 0;
    ParseText(&cursor, L"", &terminator);
    return;
  }
  std::wstring text;
  ToText(text);
  CZTRootObject* root = GetRootObject();
  if (!root || root->IsUnicodeStrings())
    archive.WriteString(std::wstring_view(text));
  else
    archive.WriteStringAnsi(text);
}
