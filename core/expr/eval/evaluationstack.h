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
  int32_t reserved = 0;                                    // spares taken, not yet pushed
};

// A reset record from the calling thread's free list (or a new one).
std::unique_ptr<ExpressionOperand> AcquireOperand();
void ReleaseOperand(std::unique_ptr<ExpressionOperand> record);

// A stack from the calling thread's pool; give it back with ReleaseStack at
// the end of every evaluation, in the reverse order of acquisition.
EvaluationStack* AcquireStack();
void ReleaseStack(EvaluationStack* stack);

// The spare, reset, for the caller to build the next result in.
ExpressionOperand& TakeSpare(EvaluationStack& stack);
// The spare becomes the new top; the record it displaces becomes the spare.
ExpressionOperand& Push(EvaluationStack& stack);
void Pop(EvaluationStack& stack, int32_t n);
// The record i places below the top (0: the top). i must be below `top`.
ExpressionOperand& Top(EvaluationStack& stack, int32_t i);

// Number of idle stacks and free records of the calling thread (for tests of
// the recycling).
size_t IdleStackCount();
size_t FreeOperandCount();
