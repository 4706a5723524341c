// The enumerators that a property of kind Enum may take, kept sorted by
// number, with their one-line text form (also their form in project files).
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

namespace zt {
class CArchive;
}

// One enumerator. Every text is an interned string; the empty one means none.
struct ZTEnumerator {
  static constexpr int32_t kEmptyNumber = INT_MAX;  // an empty entry of the list

  int32_t number = kEmptyNumber;
  InternedString name = CZTStringPool::Empty();
  InternedString displayText = CZTStringPool::Empty();
  InternedString alias = CZTStringPool::Empty();
  InternedString description = CZTStringPool::Empty();  // kept in memory only, not in the text form
  InternedString longName = CZTStringPool::Empty();     // older long form of the name
};

// Sets number and name and empties the four other texts.
void InitEnumerator(ZTEnumerator& enumerator, int32_t number, InternedString name);

class CZTEnumDefinition {
 public:
  // Writers build one item in a buffer of this many characters (with the
  // terminating zero).
  static constexpr size_t kItemBufferSize = 8000;

  CZTEnumDefinition() = default;
  CZTEnumDefinition(const CZTEnumDefinition&) = delete;
  CZTEnumDefinition& operator=(const CZTEnumDefinition&) = delete;
  virtual ~CZTEnumDefinition();

  // Null when an enumerator with that number exists.
  ZTEnumerator* AddEnumerator(int32_t number, const wchar_t* name);
  ZTEnumerator* AddEnumerator(int32_t number, const wchar_t* name, const wchar_t* longName);
  // Deletes the first enumerator with that number, if any.
  void RemoveEnumerator(int32_t number);
  // Takes ownership; goes before the first enumerator whose number is not
  // below its own (equal numbers are kept).
  void InsertSorted(ZTEnumerator* enumerator);

  ZTEnumerator* FindByNumber(int32_t number) const;
  ZTEnumerator* FindByNumberLinear(int32_t number) const;
  ZTEnumerator* FindByName(const wchar_t* text, bool alsoLongName) const;
  ZTEnumerator* FindByInternedName(InternedString name) const;

  void Clear();
  // Of enumerators with equal numbers keeps the first in order.
  void RemoveDuplicateNumbers();

  // Reads the text form up to the first character of terminators (an empty
  // set reads the whole text); *cursor advances past what was read.
  // 0 read, 1 empty, -1 failed.
  int ParseText(const wchar_t** cursor, const wchar_t* terminators, wchar_t* terminatorOut);
  // Appends the text form; answers the string's length.
  size_t ToText(std::wstring& out) const;
  // Writes into a buffer of kItemBufferSize characters; answers a pointer to
  // the terminating zero, or null for a null buffer.
  static wchar_t* ToTextBuffer(const CZTEnumDefinition* definition, wchar_t* buffer);

  // A deep copy of every enumerator with all its texts; null when memory runs
  // out.
  CZTEnumDefinition* Clone() const;

  void Serialize(zt::CArchive& archive);

  size_t GetCount() const { return enumerators_.size(); }
  ZTEnumerator* GetAt(size_t index) const { return enumerators_[index]; }
  const std::vector<ZTEnumerator*>& Enumerators() const { return enumerators_; }

 private:
  std::vector<ZTEnumerator*> enumerators_;  // owned, ascending by number
};
