// Process-wide pool of immutable texts. Every code, property name, class
// name, symbol and enumerator name is held as an InternedString: a pointer to
// the one pooled copy of its text, so equal texts compare (and hash) by
// pointer. Pooled texts are stored inline in append-only arena blocks and are
// never moved or freed, so a pointer stays valid for the life of the process
// and may be read from any thread without a lock.
#pragma once

#include <cstddef>
#include <string>

// Zero-terminated pooled text. Never null: the empty text is the pool's one
// shared empty string (see CZTStringPool::Empty).
using InternedString = const wchar_t*;

class CZTStringPool {
 public:
  // The process-wide pool; created on first use and never destroyed, so that
  // interned pointers outlive every static object that holds one.
  static CZTStringPool& Instance();

  // The shared empty string; not stored in the pool.
  static InternedString Empty();

  // Null or empty text gives the shared empty string.
  InternedString Intern(const wchar_t* text);
  // A length of 0, or a text whose first unit is 0, gives the shared empty string.
  InternedString InternString(const wchar_t* text, std::size_t length);
  // A fixed literal, its length known without measuring it.
  template <std::size_t N>
  InternedString InternLiteral(const wchar_t (&text)[N]) {
    return InternString(text, N - 1);
  }
  // When the text is new the pool keeps it and the caller's string is left
  // empty (its storage released); a text already pooled leaves it as it is.
  InternedString InternWString(std::wstring& text);
  InternedString InternWString(std::wstring&& text);

  // The pooled copy of a text, or null when the pool does not hold it; adds
  // nothing. An empty text gives the shared empty string.
  InternedString Find(const wchar_t* text, std::size_t length) const;

  // Pre-sizes the pool for 2,000,003 strings; called once at start-up.
  void Reserve();

  // Reads one token up to a delimiter from the cursor (advanced past it, or
  // null at the end of the text), normalises its line breaks to CR LF and
  // interns it. Result 0, or -1 on failure; *delimiter receives the
  // delimiter found (0 at the end of the text or when nothing was read).
  int ReadInternedToken(const wchar_t*& cursor, const wchar_t* delimiters, InternedString* token,
                        wchar_t* delimiter);

  // Number of pooled texts (the shared empty string is not counted).
  std::size_t Size() const;
  // Number of slots of the underlying table (at most half of them used).
  std::size_t BucketCount() const;

  CZTStringPool(const CZTStringPool&) = delete;
  CZTStringPool& operator=(const CZTStringPool&) = delete;

 private:
  CZTStringPool();
  ~CZTStringPool();

  InternedString InternView(const wchar_t* text, std::size_t length, std::wstring* takeOver);

  struct Impl;
  Impl* m_impl;
};

struct ExpressionToken;
// The expression language's constant tokens TRUE and FALSE: interned text,
// value 1.0 or 0.0, a number token of value type Bool. Built on first use
// and then shared by every thread.
const ExpressionToken& GetTrueToken();
const ExpressionToken& GetFalseToken();

// Parses "prefix(a,b,c)" into three integers; false when the text does not
// have that form.
bool ParseTextTriple(const wchar_t* text, int* a, int* b, int* c);
// Compares two "prefix(a,b,c)" texts number by number: 1 when the first
// text's first differing number is smaller, -1 when larger, 0 when all three
// are equal, -2 when either text does not parse.
int CompareTextTriples(const wchar_t* first, const wchar_t* second);
