#include "core/expr/handle/privatecopies.h"

#include <new>

#include "core/expr/handle/compiledtextpool.h"
#include "core/expr/handle/ztexpression.h"

namespace {

// Made at the thread's first use. A plain pointer, so that expressions dying
// late in the thread's exit can still ask for it safely.
thread_local PrivateCopyMap* t_privateCopies = nullptr;
thread_local bool t_failCopies = false;

// Destroys the map with every copy when the thread ends. The pointer is
// cleared first: a dying copy must not look into the map that holds it.
struct PrivateCopyReaper {
  ~PrivateCopyReaper() {
    std::unique_ptr<PrivateCopyMap> doomed(t_privateCopies);
    t_privateCopies = nullptr;
  }
};
thread_local PrivateCopyReaper t_reaper;

}  // namespace

PrivateCopyMap& GetThreadPrivateCopies() {
  if (!t_privateCopies) {
    (void)&t_reaper;  // registers the thread's clean-up
    t_privateCopies = new PrivateCopyMap;
  }
  return *t_privateCopies;
}

CZTExpression* FindPrivateCopy(const CZTExpression* source) {
  if (!t_privateCopies) return nullptr;
  auto it = t_privateCopies->find(source);
  return it == t_privateCopies->end() ? nullptr : it->second.get();
}

CZTExpression* MakePrivateCopy(const CZTExpression* source) {
  if (!source || t_failCopies) return nullptr;
  try {
    auto copy = std::make_unique<CZTExpression>(*source);
    CZTExpression* made = copy.get();
    // Replacing the entry destroys an older copy of the same source.
    GetThreadPrivateCopies()[source] = std::move(copy);
    return made;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void ForgetPrivateCopy(const CZTExpression* source) {
  if (t_privateCopies && !t_privateCopies->empty()) t_privateCopies->erase(source);
}

void ClearThreadExpressionCaches() {
  if (t_privateCopies) {
    // Emptied before the copies die, for the same reason as at thread exit.
    PrivateCopyMap doomed;
    doomed.swap(*t_privateCopies);
  }
  ClearThreadCompiledTextPools();
}

void SetPrivateCopyFailureForTesting(bool fail) { t_failCopies = fail; }
