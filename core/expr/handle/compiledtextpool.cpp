#include "core/expr/handle/compiledtextpool.h"

#include <atomic>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/root/threadmode.h"

CompiledTextSlot::CompiledTextSlot() = default;
CompiledTextSlot::~CompiledTextSlot() = default;
CompiledTextSlot::CompiledTextSlot(CompiledTextSlot&&) noexcept = default;
CompiledTextSlot& CompiledTextSlot::operator=(CompiledTextSlot&&) noexcept = default;

CompiledTextPool::CompiledTextPool() = default;
CompiledTextPool::~CompiledTextPool() = default;

void CompiledTextPool::Clear() { m_slots.clear(); }

CompiledTextSlot& AcquireCompiledText(CompiledTextPool& pool, const std::wstring& text,
                                      bool& found, int32_t& index) {
  found = false;
  index = -1;
  std::vector<CompiledTextSlot>& slots = pool.Slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    CompiledTextSlot& slot = slots[i];
    if (!slot.inUse && slot.text == text) {
      slot.inUse = true;
      found = true;
      index = static_cast<int32_t>(i);
      return slot;
    }
  }
  if (slots.size() >= kMaxKeptCompiledTexts) {
    // Taken round the pool, so no one idle slot is recompiled over and over.
    std::size_t& cursor = pool.RecycleCursor();
    for (std::size_t k = 0; k < slots.size(); ++k) {
      const std::size_t i = (cursor + k) % slots.size();
      CompiledTextSlot& idle = slots[i];
      if (idle.inUse) continue;
      cursor = i + 1;
      idle.expression = std::make_unique<CZTExpression>();
      idle.text.clear();
      idle.inUse = true;
      index = static_cast<int32_t>(i);
      return idle;
    }
  }
  CompiledTextSlot slot;
  slot.expression = std::make_unique<CZTExpression>();
  slot.inUse = true;
  slots.push_back(std::move(slot));
  index = static_cast<int32_t>(slots.size() - 1);
  return slots.back();
}

void ReleaseCompiledText(CompiledTextPool& pool, int32_t index) {
  if (index < 0 || index >= pool.GetSize()) return;
  pool.GetSlot(index).inUse = false;
}

void CompactCompiledTextPool(CompiledTextPool& pool) {
  std::vector<CompiledTextSlot>& slots = pool.Slots();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i].inUse) continue;
    if (kept != i) slots[kept] = std::move(slots[i]);
    ++kept;
  }
  // The free slots, now at the end, take their expressions with them.
  slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(kept), slots.end());
}

namespace {

struct CompiledTextPoolSet {
  CompiledTextPool pools[4];
};

// The application's set lives until the process ends; it is never torn down
// by static destruction, when the expressions' surroundings may be gone.
CompiledTextPoolSet& ApplicationPools() {
  static CompiledTextPoolSet* pools = new CompiledTextPoolSet;
  return *pools;
}

// Made at the thread's first use, destroyed with the thread.
thread_local std::unique_ptr<CompiledTextPoolSet> t_threadPools;

CompiledTextPoolSet& ThreadPools() {
  if (!t_threadPools) t_threadPools = std::make_unique<CompiledTextPoolSet>();
  return *t_threadPools;
}

bool IsPoolRole(int32_t role) { return role >= 1 && role <= 4; }

// Read and written only by the compaction pair, from the thread that runs
// the evaluations between them.
std::atomic<bool> g_compactingPools{false};

}  // namespace

CompiledTextPool& GetThreadListTextPool() { return ThreadPools().pools[0]; }
CompiledTextPool& GetThreadFirstTextPool() { return ThreadPools().pools[1]; }
CompiledTextPool& GetThreadSecondTextPool() { return ThreadPools().pools[2]; }
CompiledTextPool& GetThreadConditionPool() { return ThreadPools().pools[3]; }

CompiledTextPool* GetThreadCompiledTextPool(int32_t role) {
  return IsPoolRole(role) ? &ThreadPools().pools[role - 1] : nullptr;
}

CompiledTextPool& GetApplicationCompiledTextPool(int32_t role) {
  return ApplicationPools().pools[IsPoolRole(role) ? role - 1 : 0];
}

CompiledTextPool* SelectCompiledTextPool(int32_t role) {
  if (!IsPoolRole(role)) return nullptr;
  return IsMultiThreadMode() ? &ThreadPools().pools[role - 1]
                             : &ApplicationPools().pools[role - 1];
}

void ReleaseCompiledText(int32_t role, int32_t index) {
  if (CompiledTextPool* pool = SelectCompiledTextPool(role)) ReleaseCompiledText(*pool, index);
}

void ReleaseExpressionCacheEntry1(int32_t index) {
  ReleaseCompiledText(kCompiledTextRoleListText, index);
}
void ReleaseExpressionCacheEntry2(int32_t index) {
  ReleaseCompiledText(kCompiledTextRoleFirstText, index);
}
void ReleaseExpressionCacheEntry3(int32_t index) {
  ReleaseCompiledText(kCompiledTextRoleSecondText, index);
}
void ReleaseExpressionCacheEntry4(int32_t index) {
  ReleaseCompiledText(kCompiledTextRoleCondition, index);
}

void CompactAllExpressionPools() {
  CompiledTextPoolSet& thread = ThreadPools();
  for (CompiledTextPool& pool : thread.pools) CompactCompiledTextPool(pool);
  CompiledTextPoolSet& application = ApplicationPools();
  for (CompiledTextPool& pool : application.pools) CompactCompiledTextPool(pool);
}

void BeginCompactExpressionPools() {
  if (g_compactingPools.exchange(true, std::memory_order_relaxed)) return;
  CompactAllExpressionPools();
}

void EndCompactExpressionPools() {
  if (!g_compactingPools.exchange(false, std::memory_order_relaxed)) return;
  CompactAllExpressionPools();
}

void ClearThreadCompiledTextPools() {
  if (!t_threadPools) return;
  for (CompiledTextPool& pool : t_threadPools->pools) pool.Clear();
}
