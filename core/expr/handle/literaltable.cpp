#include "core/expr/handle/literaltable.h"

#include <mutex>
#include <string_view>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"

bool ExpressionLiteralTable::KeyLess::operator()(InternedString a, InternedString b) const {
  if (a == b) return false;
  return std::wstring_view(a ? a : L"") < std::wstring_view(b ? b : L"");
}

bool ExpressionLiteralTable::FindLiteral(InternedString text, int32_t& mode,
                                         CZTValue& value) const {
  if (!text) return false;
  std::shared_lock<std::shared_mutex> guard(lock_);
  const auto it = entries_.find(text);
  if (it == entries_.end()) return false;
  value.Reset();
  CZTValue::Clone(value, it->second.value, false);
  mode = it->second.mode;
  return true;
}

bool ExpressionLiteralTable::AddLiteral(InternedString text, int32_t mode, const CZTValue& value) {
  if (!text) return false;
  std::unique_lock<std::shared_mutex> guard(lock_);
  if (entries_.find(text) != entries_.end()) return false;
  Entry& entry = entries_[text];
  entry.mode = mode;
  CZTValue::Clone(entry.value, value, false);
  return true;
}

void ExpressionLiteralTable::Clear() {
  std::unique_lock<std::shared_mutex> guard(lock_);
  entries_.clear();
}

size_t ExpressionLiteralTable::Size() const {
  std::shared_lock<std::shared_mutex> guard(lock_);
  return entries_.size();
}

ExpressionLiteralTable* GetCurrentLiteralTable() {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  return project ? &project->GetLiteralTable() : nullptr;
}
