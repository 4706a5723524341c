// The works on either side of a work along its pegs: direct neighbours,
// whole chains upstream or downstream, and the instructions that pegs do not
// yet cover.
#include <algorithm>
#include <cfloat>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/work/workvectorpool.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/editsupport.h"
#include "core/objmodel/util/scopedcriticalsection.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kItemAutoGenerateFlag = 1116;

void RemoveAdjacentDuplicates(std::vector<CZTBWork*>& works) {
  works.erase(std::unique(works.begin(), works.end()), works.end());
}

// The work owning the instruction at one end of a peg; null when none.
CZTBWork* PegEndWork(CZTObject* peg, bool left) {
  const auto* link = dynamic_cast<const CZTLinkObject*>(peg);
  CZTObject* instruction = link == nullptr ? nullptr : left ? link->GetLeftInstruction() : link->GetRightInstruction();
  return instruction != nullptr ? ToWork(instruction->GetOwner()) : nullptr;
}

// A task replaced by its operation when asked; null when it has none.
CZTBWork* AsListedWork(CZTBWork* work, bool operations) {
  if (work == nullptr || !operations || work->IsOperationLike()) return work;
  return work->GetOperation();
}

void NeighbourWorks(CZTBWork* work, std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool unique,
                    bool firstOnly, bool left) {
  ScopedCriticalSection section;
  if (IsMultiThreadMode()) section.EnterObject(work);
  PooledVector<CZTObject> pegs;
  if (left) work->CollectInputLeftPegsRecursive(*pegs);
  else work->CollectOutputRightPegsRecursive(*pegs);
  for (CZTObject* peg : *pegs) {
    if (firstOnly && !out.empty()) break;
    CZTBWork* other = AsListedWork(PegEndWork(peg, left), operations);
    if (other == nullptr) continue;
    if (!allStatuses && other->GetStatus() >= kWorkStatus_Instructed) continue;
    out.push_back(other);
  }
  if (unique) RemoveAdjacentDuplicates(out);
}

void ChainWorks(CZTBWork* work, std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool lock,
                bool left) {
  CZTBWork* start = work->IsTask() ? work->GetOperation() : work;
  if (start == nullptr) return;
  PooledVector<CZTObject> pegs;
  {
    ScopedCriticalSection section;
    if (lock) section.EnterObject(start);
    if (left) start->CollectInputLeftPegsRecursive(*pegs);
    else start->CollectOutputRightPegsRecursive(*pegs);
  }
  for (CZTObject* peg : *pegs) {
    CZTBWork* other = AsListedWork(PegEndWork(peg, left), operations);
    if (other == nullptr) continue;
    if (!allStatuses && other->GetStatus() >= kWorkStatus_Instructed) continue;
    if (std::find(out.begin(), out.end(), other) != out.end()) continue;
    out.push_back(other);
    ChainWorks(other, out, allStatuses, operations, lock, left);
  }
  RemoveAdjacentDuplicates(out);
}

int32_t ItemAutoGenerateFlag(const CZTBItem* item) {
  CZTValue value;
  if (item->GetValueCount(kItemAutoGenerateFlag) > 0 && item->GetPropertyValue(kItemAutoGenerateFlag, value, 1))
    return value.GetInt4();
  if (const CZTPropertyDef* def = zt_edit::FindEditPropertyDef(kItemAutoGenerateFlag))
    if (const CZTValue* fallback = def->GetDefaultValue(); fallback && !fallback->IsEmpty()) return fallback->GetInt4();
  return 0;
}

void UpstreamOperations(CZTBWork* work, std::vector<CZTBWork*>& out) {
  CZTBWork* start = work->IsTask() ? work->GetOperation() : work;
  if (start == nullptr) return;
  PooledVector<CZTObject> pegs;
  start->CollectInputLeftPegsRecursive(*pegs);
  for (CZTObject* peg : *pegs) {
    const auto* link = dynamic_cast<const CZTLinkObject*>(peg);
    auto* left = link != nullptr ? dynamic_cast<CZTBItemWorkInstruction*>(link->GetLeftInstruction()) : nullptr;
    if (left == nullptr) continue;
    if (link->GetPegType() == kPegTypeExternal) {
      const CZTBItem* item = left->GetItem();
      const int32_t flag = item != nullptr ? ItemAutoGenerateFlag(item) : 0;
      if (flag != 2 && flag != 3) continue;
    }
    CZTBWork* other = ToWork(left->GetOwner());
    if (other != nullptr && other->IsTask()) other = other->GetOperation();
    if (other == nullptr || std::find(out.begin(), out.end(), other) != out.end()) continue;
    out.push_back(other);
    UpstreamOperations(other, out);
  }
  RemoveAdjacentDuplicates(out);
}

bool NotFullyPegged(const CZTBItemWorkInstruction* instruction) {
  const double qty = instruction->GetQty();
  if (qty == DBL_MAX) return true;
  int32_t pegs = 0, unfixed = 0;
  return qty - instruction->SumPeggedQty(pegs, unfixed) >= 1e-6;
}

}  // namespace

void CZTBWork::GetRightWorkList(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool unique,
                                bool firstOnly) {
  NeighbourWorks(this, out, allStatuses, operations, unique, firstOnly, false);
}

void CZTBWork::GetLeftWorkList(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool unique,
                               bool firstOnly) {
  NeighbourWorks(this, out, allStatuses, operations, unique, firstOnly, true);
}

void CZTBWork::GetNextOperations(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool lock) {
  ChainWorks(this, out, allStatuses, operations, lock, false);
}

void CZTBWork::GetPrevOperations(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool lock) {
  ChainWorks(this, out, allStatuses, operations, lock, true);
}

void CZTBWork::CollectUpstreamOperations(std::vector<CZTBWork*>& out) { UpstreamOperations(this, out); }

int32_t CZTBWork::CountNotFullPeggedOutputInstructions() const {
  if (GetValueCount(kTableID) > 0) return 0;
  PooledVector<CZTBOutputWorkInstruction> outputs;
  CollectOutputInstructionsRecursive(*outputs, true);
  return static_cast<int32_t>(std::count_if(outputs->begin(), outputs->end(), NotFullyPegged));
}

int32_t CZTBWork::CountNotFullPeggedInputInstructions() const {
  if (GetValueCount(kTableID) > 0) return 0;
  PooledVector<CZTBInputWorkInstruction> inputs;
  CollectAllInputInstructionsRecursive(*inputs);
  return static_cast<int32_t>(std::count_if(inputs->begin(), inputs->end(), NotFullyPegged));
}
