// Recursive collectors over a work tree. Child works are walked through
// pooled vectors so that repeated walks stop allocating once warm.
#include <climits>
#include <vector>

#include "business/work/workvectorpool.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/objects/linkobject.h"

namespace {

template <class F>
void ForEachChildWork(const CZTBWork* work, F f) {
  PooledVector<CZTBWork> children;
  work->GetChildWorks(*children);
  for (CZTBWork* child : *children) f(child);
}

bool FirstPegIsNextOrderConstraint(const CZTBItemWorkInstruction* instruction) {
  const auto* peg = dynamic_cast<const CZTLinkObject*>(instruction->GetPeg(0));
  return peg != nullptr && peg->GetPegType() == kPegTypeNextOrderContraint;
}

void AppendPegs(const CZTBItemWorkInstruction* instruction, std::vector<CZTObject*>& out) {
  const int32_t n = instruction->GetPegCount();
  for (int32_t i = 0; i < n; ++i)
    if (CZTObject* peg = instruction->GetPeg(i)) out.push_back(peg);
}

}  // namespace

void CZTBWork::CollectUseInstructionsRecursive(std::vector<CZTBUseInstruction*>& out) const {
  GetUseInstructions(out);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectUseInstructionsRecursive(out); });
}

int32_t CZTBWork::CollectAllInputInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& out) const {
  const size_t before = out.size();
  m_instructions.CollectInputInstructions(out, true);
  int32_t count = static_cast<int32_t>(out.size() - before);
  ForEachChildWork(this, [&](CZTBWork* child) { count += child->CollectAllInputInstructionsRecursive(out); });
  return count;
}

int32_t CZTBWork::CollectInputInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& out,
                                                    bool includeExcluded) const {
  m_instructions.CollectInputInstructions(out, includeExcluded);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectInputInstructionsRecursive(out, includeExcluded); });
  return static_cast<int32_t>(out.size());
}

int32_t CZTBWork::CollectOutputInstructionsRecursive(std::vector<CZTBOutputWorkInstruction*>& out,
                                                     bool includeExcluded) const {
  m_instructions.CollectOutputInstructions(out, includeExcluded);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectOutputInstructionsRecursive(out, includeExcluded); });
  return static_cast<int32_t>(out.size());
}

void CZTBWork::CollectItemInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& inputs,
                                                std::vector<CZTBOutputWorkInstruction*>& outputs,
                                                bool includeExcluded) const {
  m_instructions.CollectItemInstructions(inputs, outputs, includeExcluded);
  ForEachChildWork(this, [&](CZTBWork* child) {
    child->CollectItemInstructionsRecursive(inputs, outputs, includeExcluded);
  });
}

void CZTBWork::CollectAllInstructions(std::vector<CZTObject*>& out) const {
  if (const auto* uses = m_instructions.GetUseVector())
    for (CZTBUseInstruction* use : *uses) out.push_back(use);
  if (const auto* items = m_instructions.GetItemVector())
    for (CZTObject* item : *items)
      if (item != nullptr) out.push_back(item);
}

void CZTBWork::CollectAllInstructionsRecursive(std::vector<CZTObject*>& out) const {
  CollectAllInstructions(out);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectAllInstructionsRecursive(out); });
}

void CZTBWork::CollectSubtreeRecursive(std::vector<CZTObject*>& out) const {
  CollectAllInstructions(out);
  PooledVector<CZTObject> children;
  GetChildList(*children);
  out.insert(out.end(), children->begin(), children->end());
  for (CZTObject* child : *children)
    if (CZTBWork* work = ToWork(child)) work->CollectSubtreeRecursive(out);
}

void CZTBWork::CollectNextOrderConstraintOutputs(std::vector<CZTBOutputWorkInstruction*>& out) const {
  PooledVector<CZTBOutputWorkInstruction> own;
  m_instructions.CollectOutputInstructions(*own, true);
  for (CZTBOutputWorkInstruction* output : *own)
    if (FirstPegIsNextOrderConstraint(output)) out.push_back(output);
  ForEachChildWork(this, [&](CZTBWork* child) {
    if (!child->IsInvalid()) child->CollectNextOrderConstraintOutputs(out);
  });
}

void CZTBWork::CollectNextOrderConstraintInputs(std::vector<CZTBInputWorkInstruction*>& out) const {
  PooledVector<CZTBInputWorkInstruction> own;
  m_instructions.CollectInputInstructions(*own, true);
  for (CZTBInputWorkInstruction* input : *own)
    if (FirstPegIsNextOrderConstraint(input)) out.push_back(input);
  ForEachChildWork(this, [&](CZTBWork* child) {
    if (!child->IsInvalid()) child->CollectNextOrderConstraintInputs(out);
  });
}

int32_t CZTBWork::CollectMainItemOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out) {
  CZTBWork* level = IsOperationLike() ? this : ToWork(GetParent());
  CZTBOutputWorkInstruction* main = level != nullptr ? level->GetMainOutputInstruction() : nullptr;
  CZTBItem* item = main != nullptr ? main->GetItem() : nullptr;
  if (item == nullptr) return static_cast<int32_t>(out.size());
  PooledVector<CZTBOutputWorkInstruction> all;
  CollectOutputInstructionsRecursive(*all, true);
  for (CZTBOutputWorkInstruction* output : *all)
    if (output->GetItem() == item) out.push_back(output);
  return static_cast<int32_t>(out.size());
}

int32_t CZTBWork::CollectOperationsRecursive(std::vector<CZTBWork*>& out, bool includeSplitRoots) {
  if (!IsOrder()) {
    const int32_t type = GetWorkType();
    if (type == kWorkTypeOperation || type == kWorkTypeOperationGroup) {
      out.push_back(this);
      return 1;
    }
  }
  int32_t count = 0;
  if (!IsOrder() && IsSplitOperationRoot() && includeSplitRoots) {
    out.push_back(this);
    ++count;
  }
  ForEachChildWork(this, [&](CZTBWork* child) { count += child->CollectOperationsRecursive(out, includeSplitRoots); });
  return count;
}

void CZTBWork::CollectPegsRecursive(std::vector<CZTObject*>& leftPegs, std::vector<CZTObject*>& rightPegs) const {
  PooledVector<CZTBInputWorkInstruction> inputs;
  PooledVector<CZTBOutputWorkInstruction> outputs;
  m_instructions.CollectItemInstructions(*inputs, *outputs, true);
  for (CZTBInputWorkInstruction* input : *inputs) AppendPegs(input, leftPegs);
  for (CZTBOutputWorkInstruction* output : *outputs) AppendPegs(output, rightPegs);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectPegsRecursive(leftPegs, rightPegs); });
}

void CZTBWork::CollectInputLeftPegsRecursive(std::vector<CZTObject*>& out) const {
  CollectInputLeftPegsForItemRecursive(nullptr, out);
}

void CZTBWork::CollectOutputRightPegsRecursive(std::vector<CZTObject*>& out) const {
  CollectOutputRightPegsForItemRecursive(nullptr, out);
}

// A null item stands for every item.
void CZTBWork::CollectInputLeftPegsForItemRecursive(const CZTBItem* item, std::vector<CZTObject*>& out) const {
  PooledVector<CZTBInputWorkInstruction> own;
  m_instructions.CollectInputInstructions(*own, true);
  for (CZTBInputWorkInstruction* input : *own)
    if (item == nullptr || input->GetItem() == item) AppendPegs(input, out);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectInputLeftPegsForItemRecursive(item, out); });
}

void CZTBWork::CollectOutputRightPegsForItemRecursive(const CZTBItem* item, std::vector<CZTObject*>& out) const {
  PooledVector<CZTBOutputWorkInstruction> own;
  m_instructions.CollectOutputInstructions(*own, true);
  for (CZTBOutputWorkInstruction* output : *own)
    if (item == nullptr || output->GetItem() == item) AppendPegs(output, out);
  ForEachChildWork(this, [&](CZTBWork* child) { child->CollectOutputRightPegsForItemRecursive(item, out); });
}
