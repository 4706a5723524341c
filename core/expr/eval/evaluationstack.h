// The operand stack of one evaluation, and the per-thread pools of idle
// stacks and free operand records that make an evaluation allocation-free
// once warm. Stacks and records never move between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/expr/eval/expressionoperand.h"

struct EvaluationStack {
  std::vector<std::unique_ptr<ExpressionOperand>> slots;  // bottom first
  std::unique_ptr<ExpressionOperand> spare;                // the next result is built here
  int32_t top = 0;                                         // live entries in slots
};

// A reset record from the calling thread's free list (or a new one).
std::unique_ptr<ExpressionOperand> AcquireOperand();
void ReleaseOperand(std::unique_ptr<ExpressionOperand> record);

// A stack from the calling thread's pool; give it back with ReleaseStack at
// the end of every evaluation, in the reverse order of acquisition.
EvaluationStack* AcquireStack();
void ReleaseStack(EvaluationStack* stack);

// Appends records until `slots` holds `top` of them.
void GrowSlots(EvaluationStack& stack);

// The stack operations run a few times per operator: inline.

// The spare, reset, for the caller to build the next result in.
inline ExpressionOperand& TakeSpare(EvaluationStack& stack) {
  ResetOperand(*stack.spare);
  return *stack.spare;
}
// The spare, not reset: for a caller that sets every field of it (a load
// from a token).
inline ExpressionOperand& TakeSpareToLoad(EvaluationStack& stack) {
  return *stack.spare;
}
// The spare becomes the new top; the record it displaces becomes the spare.
// Always inline: left to itself the compiler made it a call per instruction.
[[gnu::always_inline]] inline ExpressionOperand& Push(EvaluationStack& stack) {
  const size_t index = static_cast<size_t>(stack.top++);
  if (index >= stack.slots.size()) GrowSlots(stack);
  std::unique_ptr<ExpressionOperand>& slot = stack.slots[index];
  stack.spare.swap(slot);
  return *slot;
}
inline void Pop(EvaluationStack& stack, int32_t n) {
  stack.top -= n;
  if (stack.top < 0) stack.top = 0;
}
// The record i places below the top (0: the top). i must be below `top`.
inline ExpressionOperand& Top(EvaluationStack& stack, int32_t i) {
  return *stack.slots[static_cast<size_t>(stack.top - 1 - i)];
}

// Number of idle stacks and free records of the calling thread (for tests of
// the recycling).
size_t IdleStackCount();
size_t FreeOperandCount();
