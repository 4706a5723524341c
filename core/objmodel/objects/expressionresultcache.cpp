#include "core/objmodel/objects/expressionresultcache.h"

#include "core/objmodel/root/ztrootobject.h"

bool ExpressionResultCache::KeyLess::operator()(InternedString a, InternedString b) const {
  return InternedCodeLess()(a, b);
}

bool ExpressionResultCache::Lookup(InternedString key, int32_t& kind, CZTValue& value) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  kind = it->second.kind;
  const bool idForm = value.IsIdForm();
  value.Reset();
  CZTValue::CloneFrom(value, it->second.value, idForm);
  return true;
}

void ExpressionResultCache::Store(InternedString key, int32_t kind, const CZTValue& value) {
  Entry& entry = entries_[key];
  entry.kind = kind;
  const bool idForm = entry.value.IsIdForm();
  entry.value.Reset();
  CZTValue::CloneFrom(entry.value, value, idForm);
}
