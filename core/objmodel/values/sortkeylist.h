// SortKeyList: the payload of a sort-order value (value type 21): keys in
// order, each an expression of the expression language with a direction.
// Text form: "expression,a;expression,d" — the last "," of a key separates
// its direction, so an expression may hold commas of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/valuerecord.h"

namespace zt {
class CArchive;
}

struct SortKey {
  // Descending, with an empty expression.
  SortKey();

  uint8_t Ascending = 0;
  CZTExpression Expression;
};

class SortKeyList : public CZTValueRecord {
 public:
  SortKeyList() = default;
  SortKeyList(const SortKeyList&) = default;
  SortKeyList& operator=(const SortKeyList&) = default;

  CZTValueRecord* Clone() const override { return new SortKeyList(*this); }

  // Replaces the keys by those of the next token. 0 read, 1 empty text,
  // -1 no cursor or delimiter set, -2 a key without ",", -6 a direction
  // other than "a" or "d", or the negative compile result of a key; after a
  // negative result the list is empty (while a project file is read, a key
  // that does not compile is kept as it compiled).
  int32_t ParseText(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop, int32_t meClass,
                    int32_t otherClass, int32_t holderClass);
  // Writes whole keys only, within bufferSize - 1 characters, so every text
  // written reads back; returns the end of the text. With useTextWriter off,
  // complete forms are printed by their plain printer.
  wchar_t* FormatText(wchar_t* buffer, std::size_t bufferSize, int32_t textOption, bool useTextWriter) const;

  // Archive form: int32 count, then per key int32 direction and the
  // expression's archive form.
  void Serialize(zt::CArchive& archive);

  // A copy of the key's expression; an empty one out of range.
  void GetExpression(CZTExpression& out, int32_t index) const;
  CZTExpression* GetExpressionAt(int32_t index);
  // Shrinks (destroying the keys dropped) or grows with new keys.
  void Resize(std::size_t count);

  std::size_t GetCount() const { return m_keys.size(); }
  SortKey& At(std::size_t index) { return m_keys[index]; }
  const SortKey& At(std::size_t index) const { return m_keys[index]; }
  void Append(const SortKey& key) { m_keys.push_back(key); }
  void Clear() { m_keys.clear(); }

 private:
  std::vector<SortKey> m_keys;
};
