// Per-thread private copies of shared expressions. A compiled expression
// writes busy flags and caches while it is evaluated, so in multi-thread mode
// every thread evaluates a copy of its own, made at the thread's first use of
// the expression and kept until the thread ends or its caches are cleared.
#pragma once

#include <memory>
#include <unordered_map>

class CZTExpression;

// Source expression (by address) -> the thread's copy of it, owned.
using PrivateCopyMap = std::unordered_map<const CZTExpression*, std::unique_ptr<CZTExpression>>;

// The calling thread's map, created on first use.
PrivateCopyMap& GetThreadPrivateCopies();
// The calling thread's copy of the source, or null.
CZTExpression* FindPrivateCopy(const CZTExpression* source);
// A new copy of the source for the calling thread; an older copy of the same
// source is destroyed. Null when no copy could be made.
CZTExpression* MakePrivateCopy(const CZTExpression* source);

// Drops the calling thread's copy of an expression that is going away, so
// that a new expression at the same address never finds a stale copy.
void ForgetPrivateCopy(const CZTExpression* source);

// Destroys the calling thread's private copies and empties its four
// compiled-text pools. Called where a thread's cached handles may no longer
// match the shared expressions: before and after a multi-threaded run.
void ClearThreadExpressionCaches();

// Tests only: while set on a thread, MakePrivateCopy on that thread fails as
// when memory runs out.
void SetPrivateCopyFailureForTesting(bool fail);
