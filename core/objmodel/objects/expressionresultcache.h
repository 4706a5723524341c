// The project's cache of expression results: for an expression's key text it
// keeps a kind code and a value worked out before, so the next evaluation of
// the same expression can use them. The kind codes belong to the expression
// evaluation that writes and reads them.
#pragma once

#include <cstdint>
#include <map>

#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

class CZTExpression;

class ExpressionResultCache {
 public:
  ExpressionResultCache() = default;
  ExpressionResultCache(const ExpressionResultCache&) = delete;
  ExpressionResultCache& operator=(const ExpressionResultCache&) = delete;

  // True when the key is cached: kind is copied out and value becomes a deep
  // copy of the cached value (an object value keeps value's former form, by
  // id or by pointer). False leaves both outputs untouched.
  bool Lookup(InternedString key, int32_t& kind, CZTValue& value) const;
  // Enters or replaces the key's kind and value; the cache keeps its own
  // deep copy, never the caller's payload.
  void Store(InternedString key, int32_t kind, const CZTValue& value);
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  // Texts in UTF-16 code-unit order, a prefix first; one pointer is equal.
  struct KeyLess {
    bool operator()(InternedString a, InternedString b) const;
  };
  struct Entry {
    int32_t kind = 0;
    CZTValue value;
  };
  std::map<InternedString, Entry, KeyLess> entries_;
};
