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
  for (auto& record : stack->slots) ReleaseOperand(std::move(record));
  stack->slots.clear();
  std::unique_ptr<ExpressionOperand> old = std::move(stack->spare);
  stack->spare = AcquireOperand();
  ReleaseOperand(std::move(old));
  stack->top = 0;
  stack->reserved = 0;
  Pools().idleStacks.emplace_back(stack);
}

ExpressionOperand& TakeSpare(EvaluationStack& stack) {
  ++stack.reserved;
  ResetOperand(*stack.spare);
  return *stack.spare;
}

ExpressionOperand& Push(EvaluationStack& stack) {
  --stack.reserved;
  ++stack.top;
  if (static_cast<int32_t>(stack.slots.size()) < stack.top) stack.slots.push_back(AcquireOperand());
  std::swap(stack.spare, stack.slots[static_cast<size_t>(stack.top - 1)]);
  return *stack.slots[static_cast<size_t>(stack.top - 1)];
}

void Pop(EvaluationStack& stack, int32_t n) {
  stack.top -= n;
  if (stack.top < 0) stack.top = 0;
}

ExpressionOperand& Top(EvaluationStack& stack, int32_t i) {
  return *stack.slots[static_cast<size_t>(stack.top - 1 - i)];
}

size_t IdleStackCount() { return Pools().idleStacks.size(); }
size_t FreeOperandCount() { return Pools().freeOperands.size(); }
