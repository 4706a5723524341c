// Pools of compiled expression texts. The list functions receive expression
// texts as arguments and evaluate them for every object of a list; a pool
// keeps each text compiled once and lends its slot out while a caller uses
// it, so nested and recursive uses of the same text never share a handle.
// In multi-thread mode every thread works on a set of pools of its own; the
// application's set serves the single-threaded case.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CZTExpression;

struct CompiledTextSlot {
  CompiledTextSlot();
  ~CompiledTextSlot();
  CompiledTextSlot(CompiledTextSlot&&) noexcept;
  CompiledTextSlot& operator=(CompiledTextSlot&&) noexcept;

  // Owned; a new slot holds an empty handle the caller compiles the text into.
  std::unique_ptr<CZTExpression> expression;
  // The text the expression was compiled from; empty in a new slot.
  std::wstring text;
  bool inUse = false;
};

class CompiledTextPool {
 public:
  CompiledTextPool();
  ~CompiledTextPool();
  CompiledTextPool(const CompiledTextPool&) = delete;
  CompiledTextPool& operator=(const CompiledTextPool&) = delete;

  int32_t GetSize() const { return static_cast<int32_t>(m_slots.size()); }
  CompiledTextSlot& GetSlot(int32_t index) { return m_slots[static_cast<std::size_t>(index)]; }
  const CompiledTextSlot& GetSlot(int32_t index) const {
    return m_slots[static_cast<std::size_t>(index)];
  }
  // Destroys every slot and its expression.
  void Clear();

  std::vector<CompiledTextSlot>& Slots() { return m_slots; }
  const std::vector<CompiledTextSlot>& Slots() const { return m_slots; }
  // Where the search for an idle slot to recompile starts next.
  std::size_t& RecycleCursor() { return m_recycleCursor; }

 private:
  std::vector<CompiledTextSlot> m_slots;
  std::size_t m_recycleCursor = 0;
};

// A pool keeps idle slots for their texts' next use up to this many slots;
// beyond it an idle slot is recompiled for a new text instead of the pool
// growing, so a long run of ever new texts (a fuzzer, a user typing) holds
// bounded memory. Slots in use are never taken, so nesting deeper than this
// still works.
inline constexpr std::size_t kMaxKeptCompiledTexts = 256;

// The roles of the four pools, numbered as the list functions use them.
enum CompiledTextRole : int32_t {
  kCompiledTextRoleListText = 1,    // the expression that yields a list's objects
  kCompiledTextRoleFirstText = 2,   // the first per-object text of a function
  kCompiledTextRoleSecondText = 3,  // the second per-object text of a function
  kCompiledTextRoleCondition = 4,   // resource-load and use-instruction conditions
};

// The slot to use for the text. An idle slot compiled from exactly the same
// text (letter case included) is lent again with found = true; otherwise a
// new slot with an empty handle is appended and lent with found = false, and
// the caller compiles the text into it and stores the text in the slot. A
// pool of kMaxKeptCompiledTexts slots or more lends an idle slot, emptied,
// instead of appending one; slots never change position meanwhile.
// index is the slot's position (-1 until a slot is chosen). The reference is
// valid until the pool next grows or is compacted; keep the index.
CompiledTextSlot& AcquireCompiledText(CompiledTextPool& pool, const std::wstring& text,
                                      bool& found, int32_t& index);
// Gives a lent slot back; an index below 0 or past the end is ignored.
void ReleaseCompiledText(CompiledTextPool& pool, int32_t index);
// Keeps the slots in use, in their order, and destroys all others.
void CompactCompiledTextPool(CompiledTextPool& pool);

// The calling thread's own pools 1 to 4, created empty on first use and
// destroyed when the thread ends.
CompiledTextPool& GetThreadListTextPool();
CompiledTextPool& GetThreadFirstTextPool();
CompiledTextPool& GetThreadSecondTextPool();
CompiledTextPool& GetThreadConditionPool();
// The calling thread's pool of a role (1 to 4); null for any other role.
CompiledTextPool* GetThreadCompiledTextPool(int32_t role);

// The application's pools 1 to 4, which live as long as the process; used
// only outside multi-thread mode.
CompiledTextPool& GetApplicationCompiledTextPool(int32_t role);

// The pool a list function uses for a role: the thread's own in multi-thread
// mode, the application's otherwise. Roles outside 1 to 4 answer null.
CompiledTextPool* SelectCompiledTextPool(int32_t role);

// The application's release of a slot of a role's pool: into the calling
// thread's pool in multi-thread mode, into the application's otherwise. An
// unknown role or an index outside the pool is ignored.
void ReleaseCompiledText(int32_t role, int32_t index);
void ReleaseExpressionCacheEntry1(int32_t index);
void ReleaseExpressionCacheEntry2(int32_t index);
void ReleaseExpressionCacheEntry3(int32_t index);
void ReleaseExpressionCacheEntry4(int32_t index);

// Empties the calling thread's four pools, destroying their expressions.
void ClearThreadCompiledTextPools();

// Compacts the calling thread's four pools and the application's four pools,
// once per pair around a run of evaluations: a second Begin before its End,
// and an End without a Begin, compact nothing.
void BeginCompactExpressionPools();
void EndCompactExpressionPools();
// Compacts the calling thread's four pools and the application's, unpaired
// (closing a project, the root's housekeeping).
void CompactAllExpressionPools();
