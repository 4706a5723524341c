// The orders pegged to an order, directly or through chains of orders.
#include <unordered_set>
#include <vector>

#include "business/order/ztborder.h"
#include "business/order/ztbpeg.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// The orders met so far, in the order first met; membership by identity.
struct MetOrders {
  std::unordered_set<CZTObject*> seen;
  std::vector<CZTObject*> list;
  bool Add(CZTObject* order) {
    if (!seen.insert(order).second) return false;
    list.push_back(order);
    return true;
  }
};

void CollectInputsRecursive(CZTBWork* work, std::vector<CZTBInputWorkInstruction*>& out) {
  work->GetInstructions().CollectInputInstructions(out, true);
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children) CollectInputsRecursive(child, out);
}

// The pegs of the order's and its descendants' input (left) or output
// (right) instructions, in instruction and peg order.
std::vector<CZTBPeg*> PegsOf(CZTObject* order, bool left) {
  std::vector<CZTBPeg*> pegs;
  CZTBWork* work = ToWork(order);
  if (work == nullptr) return pegs;
  std::vector<CZTBItemWorkInstruction*> instructions;
  if (left) {
    std::vector<CZTBInputWorkInstruction*> inputs;
    CollectInputsRecursive(work, inputs);
    instructions.assign(inputs.begin(), inputs.end());
  } else {
    std::vector<CZTBOutputWorkInstruction*> outputs;
    work->CollectOutputInstructionsRecursive(outputs);
    instructions.assign(outputs.begin(), outputs.end());
  }
  for (CZTBItemWorkInstruction* instruction : instructions)
    for (int32_t n = 0, count = instruction->GetPegCount(); n < count; ++n)
      if (auto* peg = dynamic_cast<CZTBPeg*>(instruction->GetPeg(n))) pegs.push_back(peg);
  return pegs;
}

// The order at the peg's far end; null without an instruction or an owner.
CZTObject* FarOrder(const CZTBPeg* peg, bool left) {
  CZTObject* instruction = left ? peg->GetLeftInstruction() : peg->GetRightInstruction();
  if (instruction == nullptr) return nullptr;
  CZTBWork* work = left ? peg->GetLeftWork() : peg->GetRightWork();
  return work ? work->GetOrder() : nullptr;
}

int32_t CollectDirect(CZTObject* order, std::vector<CZTObject*>& out, int32_t filter, bool stopAfterFirst,
                      bool left) {
  MetOrders met;
  for (CZTBPeg* peg : PegsOf(order, left)) {
    const uint8_t type = peg->GetPegType();
    if (type == kPegTypeInternal) continue;
    if (filter != -1 && type != filter) continue;
    if (CZTObject* far = FarOrder(peg, left)) met.Add(far);
    if (stopAfterFirst && !met.list.empty()) break;
  }
  out.insert(out.end(), met.list.begin(), met.list.end());
  return static_cast<int32_t>(met.list.size());
}

void VisitRecursive(CZTObject* order, MetOrders& met, bool left, bool stopAfterFirst) {
  for (CZTBPeg* peg : PegsOf(order, left)) {
    if (stopAfterFirst && !met.list.empty()) return;
    const uint8_t type = peg->GetPegType();
    if (type != kPegTypeExternal && type != kPegTypeNextOrderContraint) continue;
    CZTObject* far = FarOrder(peg, left);
    if (far != nullptr && met.Add(far)) VisitRecursive(far, met, left, stopAfterFirst);
  }
}

}  // namespace

int32_t CZTBOrder::CollectLeftOrders(CZTObject* order, std::vector<CZTObject*>& out, int32_t pegTypeFilter,
                                     bool stopAfterFirst) {
  return CollectDirect(order, out, pegTypeFilter, stopAfterFirst, true);
}

int32_t CZTBOrder::CollectRightOrders(CZTObject* order, std::vector<CZTObject*>& out, int32_t pegTypeFilter,
                                      bool stopAfterFirst) {
  return CollectDirect(order, out, pegTypeFilter, stopAfterFirst, false);
}

void CZTBOrder::CollectLeftRecursiveOrders(CZTObject* order, std::vector<CZTObject*>& out, bool stopAfterFirst) {
  MetOrders met;
  if (order != nullptr) VisitRecursive(order, met, true, stopAfterFirst);
  for (CZTObject* found : met.list) {
    if (stopAfterFirst && !out.empty()) break;
    out.push_back(found);
  }
}

void CZTBOrder::CollectRightRecursiveOrders(CZTObject* order, std::vector<CZTObject*>& out) {
  MetOrders met;
  if (order != nullptr) VisitRecursive(order, met, false, false);
  out.insert(out.end(), met.list.begin(), met.list.end());
}

namespace {

constexpr uint32_t kLinksAbsoluteInventoryFromAutoCalc = 873;

bool IsTableOrder(CZTObject* object) {
  return object != nullptr && (object->GetClassNumber() == kZTBOrder || ToOrder(object) != nullptr);
}

}  // namespace

int32_t CollectValidOrders(CZTObject* container, std::vector<CZTObject*>& out) {
  if (container == nullptr) return 0;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  out.reserve(out.size() + children.size());
  int32_t added = 0;
  for (CZTObject* child : children) {
    if (!IsTableOrder(child) || child->IsInvalid()) continue;
    out.push_back(child);
    ++added;
  }
  return added;
}

CZTObject* FindAutoCalcAbsoluteInventoryOrder(CZTObject* container, CZTObject* item) {
  if (container == nullptr) return nullptr;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  for (CZTObject* child : children) {
    CZTBOrder* order = ToOrder(child);
    if (order == nullptr || order->GetItem() != item) continue;
    CZTValue flag;
    if (order->GetValueCount(kLinksAbsoluteInventoryFromAutoCalc) > 0 &&
        order->GetPropertyValue(kLinksAbsoluteInventoryFromAutoCalc, flag, 1) && flag.GetInt4() != 0)
      return order;
  }
  return nullptr;
}
