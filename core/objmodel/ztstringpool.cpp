#include "core/objmodel/ztstringpool.h"

#include <cwchar>
#include <string_view>
#include <unordered_set>

#include "core/objmodel/lowfragmentationallocator.h"
#include "core/objmodel/textutil.h"
#include "core/objmodel/threadmode.h"
#include "platform/locks.h"

namespace {

constexpr std::size_t kInitialBuckets = 8;
constexpr std::size_t kReservedStrings = 2000003;
// The token reader's buffer: at most 7,999 characters and a terminator.
constexpr std::size_t kTokenBufferSize = 8000;

const wchar_t kEmptyString[1] = {L'\0'};

// 64-bit FNV-1a over the UTF-16 code units (low byte first), so the hash does
// not depend on the width of wchar_t.
struct Utf16Fnv1a {
  using is_transparent = void;
  static void Mix(uint64_t& h, uint32_t unit) {
    h ^= unit & 0xFFu;
    h *= 1099511628211ull;
    h ^= (unit >> 8) & 0xFFu;
    h *= 1099511628211ull;
  }
  std::size_t operator()(std::wstring_view text) const noexcept {
    uint64_t h = 14695981039346656037ull;
    for (wchar_t wc : text) {
      uint32_t c = static_cast<uint32_t>(wc);
      if (c > 0xFFFF && c <= 0x10FFFF) {
        c -= 0x10000;
        Mix(h, 0xD800 + (c >> 10));
        Mix(h, 0xDC00 + (c & 0x3FF));
      } else {
        Mix(h, c);
      }
    }
    return static_cast<std::size_t>(h);
  }
  std::size_t operator()(const std::wstring& text) const noexcept { return (*this)(std::wstring_view(text)); }
};

struct TextEqual {
  using is_transparent = void;
  bool operator()(std::wstring_view a, std::wstring_view b) const noexcept { return a == b; }
};

}  // namespace

struct CZTStringPool::Impl {
  // Node-based: a pooled string never moves, rehashing included.
  std::unordered_set<std::wstring, Utf16Fnv1a, TextEqual, LowFragmentationAllocator<std::wstring>> strings{
      kInitialBuckets};
  zt::SRWLock lock;
};

CZTStringPool::CZTStringPool() : m_impl(new Impl) { m_impl->strings.max_load_factor(1.0f); }

CZTStringPool::~CZTStringPool() { delete m_impl; }

CZTStringPool& CZTStringPool::Instance() {
  // Deliberately never destroyed: interned pointers must stay valid while
  // static objects of other modules are torn down.
  static CZTStringPool* pool = new CZTStringPool;
  return *pool;
}

InternedString CZTStringPool::Empty() { return kEmptyString; }

InternedString CZTStringPool::InternView(const wchar_t* text, std::size_t length, std::wstring* takeOver) {
  std::wstring_view view(text, length);
  auto& set = m_impl->strings;
  if (!IsMultiThreadMode()) {
    auto it = set.find(view);
    if (it == set.end()) it = takeOver ? set.insert(std::move(*takeOver)).first : set.emplace(view).first;
    return it->c_str();
  }
  {
    zt::SharedLockGuard shared(m_impl->lock);
    auto it = set.find(view);
    if (it != set.end()) return it->c_str();
  }
  zt::ExclusiveLockGuard exclusive(m_impl->lock);
  // Another thread may have inserted the text in between: emplace then
  // answers the existing node.
  auto it = set.find(view);
  if (it == set.end()) it = takeOver ? set.insert(std::move(*takeOver)).first : set.emplace(view).first;
  return it->c_str();
}

InternedString CZTStringPool::Intern(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return Empty();
  return InternView(text, std::wcslen(text), nullptr);
}

InternedString CZTStringPool::InternString(const wchar_t* text, std::size_t length) {
  if (text == nullptr || length == 0 || text[0] == L'\0') return Empty();
  return InternView(text, length, nullptr);
}

InternedString CZTStringPool::InternWString(std::wstring& text) {
  if (text.empty()) return Empty();
  // The text is looked up in place and moved into the pool only when new.
  return InternView(text.data(), text.size(), &text);
}

InternedString CZTStringPool::InternWString(std::wstring&& text) { return InternWString(text); }

void CZTStringPool::Reserve() {
  if (IsMultiThreadMode()) {
    zt::ExclusiveLockGuard exclusive(m_impl->lock);
    m_impl->strings.reserve(kReservedStrings);
  } else {
    m_impl->strings.reserve(kReservedStrings);
  }
}

std::size_t CZTStringPool::Size() const {
  if (IsMultiThreadMode()) {
    zt::SharedLockGuard shared(m_impl->lock);
    return m_impl->strings.size();
  }
  return m_impl->strings.size();
}

std::size_t CZTStringPool::BucketCount() const {
  if (IsMultiThreadMode()) {
    zt::SharedLockGuard shared(m_impl->lock);
    return m_impl->strings.bucket_count();
  }
  return m_impl->strings.bucket_count();
}

int CZTStringPool::ReadInternedToken(const wchar_t*& cursor, const wchar_t* delimiters, InternedString* token,
                                     wchar_t* delimiter) {
  if (delimiter) *delimiter = 0;
  if (cursor == nullptr || delimiters == nullptr) return 0;
  try {
    wchar_t buffer[kTokenBufferSize];
    wchar_t found = ReadToken(&cursor, delimiters, buffer, kTokenBufferSize);
    std::wstring normalized;
    NormalizeLineBreaks(buffer, kLineBreakCrLf, normalized);
    InternedString interned = InternWString(normalized);
    if (token) *token = interned;
    if (delimiter) *delimiter = found;
    return 0;
  } catch (...) {
    return -1;
  }
}

// --- "prefix(a,b,c)" texts ---------------------------------------------------

namespace {

// Decimal integer as the C library's atoi reads it: leading white space and
// a sign, stops at the first non-digit, no digits give 0. Saturates instead
// of overflowing.
int ReadLeadingInt(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r' ||
                             text[i] == L'\v' || text[i] == L'\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int>(value);
}

}  // namespace

bool ParseTextTriple(const wchar_t* text, int* a, int* b, int* c) {
  if (text == nullptr) return false;
  std::wstring_view s(text);
  std::size_t open = s.find(L'(');
  std::size_t close = s.find(L')');
  std::size_t first = s.find(L',');
  std::size_t last = s.rfind(L',');
  if (open == s.npos || close == s.npos || first == s.npos) return false;
  if (first == open + 1 || last == first + 1 || last + 1 == close) return false;
  // The numbers must lie between the parentheses in order.
  if (!(open < first && last < close)) return false;
  int va = ReadLeadingInt(s.substr(open + 1, first - open - 1));
  int vb = ReadLeadingInt(s.substr(first + 1, last > first ? last - first - 1 : 0));
  int vc = ReadLeadingInt(s.substr(last + 1, close - last - 1));
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  return true;
}

int CompareTextTriples(const wchar_t* first, const wchar_t* second) {
  int x[3];
  int y[3];
  if (!ParseTextTriple(first, &x[0], &x[1], &x[2]) || !ParseTextTriple(second, &y[0], &y[1], &y[2])) return -2;
  for (int i = 0; i < 3; ++i) {
    if (x[i] < y[i]) return 1;
    if (x[i] > y[i]) return -1;
  }
  return 0;
}
