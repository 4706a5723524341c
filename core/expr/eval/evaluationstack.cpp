#include "core/expr/eval/evaluationstack.h"

#include <utility>

namespace {

struct ThreadPools {
  std::vector<std::unique_ptr<EvaluationStack>> idleStacks;
  std::vector<std::unique_ptr<ExpressionOperand>> freeOperands;
};

// Per thread, destroyed with everything in it when the thread ends.
ThreadPools& Pools() {
  thread_local ThreadPools pools;
  return pools;
}

}  // namespace

std::unique_ptr<ExpressionOperand> AcquireOperand() {
  auto& free = Pools().freeOperands;
  std::unique_ptr<ExpressionOperand> record;
  if (free.empty()) {
    record = std::make_unique<ExpressionOperand>();
  } else {
    record = std::move(free.back());
    free.pop_back();
  }
  ResetOperand(*record);
  return record;
}

void ReleaseOperand(std::unique_ptr<ExpressionOperand> record) {
  if (record) Pools().freeOperands.push_back(std::move(record));
}

EvaluationStack* AcquireStack() {
  auto& idle = Pools().idleStacks;
  if (!idle.empty()) {
    EvaluationStack* stack = idle.back().release();
    idle.pop_back();
    return stack;
  }
  auto* stack = new EvaluationStack();
  stack->slots.reserve(8);
  stack->spare = AcquireOperand();
  return stack;
}

void ReleaseStack(EvaluationStack* stack) {
  if (!stack) return;
  // An idle stack keeps its records: handing them to the free list and back
  // on every evaluation cost more than a short formula's arithmetic. Only
  // their arrays are freed; TakeSpare resets a record before it is filled,
  // so a record reaches the stack's entries only in the reset-and-loaded
  // state.
  for (auto& record : stack->slots)
    if (record->values || record->operands) FreeOperandArrays(*record);
  if (stack->spare->values || stack->spare->operands) FreeOperandArrays(*stack->spare);
  stack->top = 0;
  Pools().idleStacks.emplace_back(stack);
}

void GrowSlots(EvaluationStack& stack) {
  while (static_cast<int32_t>(stack.slots.size()) < stack.top)
    stack.slots.push_back(AcquireOperand());
}

size_t IdleStackCount() { return Pools().idleStacks.size(); }
size_t FreeOperandCount() { return Pools().freeOperands.size(); }
