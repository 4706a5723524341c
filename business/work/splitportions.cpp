#include "business/work/splitportions.h"

#include <algorithm>
#include <cfloat>
#include <climits>

#include "business/order/ztbpeg.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"

namespace {

bool PortionAboutZero(double x) { return x > -1e-6 && x < 1e-6; }
bool PortionValidTime(UTime t) { return t >= 86400 && t <= INT_MAX - 86400; }

int32_t ReducedDirection(int32_t direction) {
  switch (direction) {
    case 0: return 0;
    case 2: case 5: return 2;
    default: return 1;
  }
}

bool PortionIsFixed(CZTBWork* work) {
  return work->IsAssigned() || work->GetTimeFixedFlag() != 0 || work->GetStatus() > kWorkStatus_Scheduled;
}

void PortionWritePegQty(CZTObject* peg, double qty) {
  if (peg->GetValueCount(kZTBPeg_Qty) > 0) peg->ModifyPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
  else peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
}

// The operation standing at one end of a peg: a split-operation root stands
// for itself, any other work for its operation.
CZTBWork* PortionEndOperation(const CZTLinkObject* peg, bool supplier) {
  auto* instruction = dynamic_cast<CZTBItemWorkInstruction*>(supplier ? peg->GetLeftInstruction()
                                                                      : peg->GetRightInstruction());
  CZTBWork* work = instruction != nullptr ? ToWork(instruction->GetOwner()) : nullptr;
  if (work == nullptr || work->IsSplitOperationRoot()) return work;
  return work->GetOperation();
}

bool PortionCodeLess(const CZTLinkObject* a, const CZTLinkObject* b, bool supplier) {
  CZTBWork* x = PortionEndOperation(a, supplier);
  if (x == nullptr) return false;
  CZTBWork* y = PortionEndOperation(b, supplier);
  if (y == nullptr) return true;
  // Codes compare by UTF-16 code unit; a prefix is the lesser.
  return zt::WideToUtf16(x->GetCode()) < zt::WideToUtf16(y->GetCode());
}

UTime PortionEndTime(const CZTLinkObject* peg, bool supplier) {
  auto* instruction = dynamic_cast<CZTBItemWorkInstruction*>(supplier ? peg->GetLeftInstruction()
                                                                      : peg->GetRightInstruction());
  CZTBWork* operation = instruction != nullptr ? instruction->GetOperation() : nullptr;
  if (operation == nullptr) return INT_MAX;
  if (operation->IsAssigned()) return instruction->GetTime();
  if (operation->GetTimeFixedFlag() != 0 || operation->GetStatus() > kWorkStatus_Scheduled) {
    const UTime t = supplier ? operation->GetLatestUseEndTime() : operation->GetEarliestUseStartTime();
    if (PortionValidTime(t)) return t;
  }
  return INT_MAX;
}

void SortPegs(PegQueue& pegs, int32_t direction, bool codeOnly, bool supplier) {
  std::stable_sort(pegs.begin(), pegs.end(), [supplier](const CZTLinkObject* a, const CZTLinkObject* b) {
    return PortionCodeLess(a, b, supplier);
  });
  if (codeOnly) return;
  std::vector<std::pair<UTime, CZTLinkObject*>> keyed;
  keyed.reserve(pegs.size());
  for (CZTLinkObject* peg : pegs) keyed.emplace_back(PortionEndTime(peg, supplier), peg);
  std::stable_sort(keyed.begin(), keyed.end(), [direction](const auto& a, const auto& b) {
    const bool va = PortionValidTime(a.first), vb = PortionValidTime(b.first);
    if (va != vb) return va;
    if (!va) return false;
    return direction == 1 ? a.first < b.first : a.first > b.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) pegs[i] = keyed[i].second;
}

void TakeRealPegs(PegQueue& source, PegQueue& target, double qty, bool oneToOne,
                  const std::set<CZTBWork*>* heldBack, bool input) {
  double need = qty;
  std::vector<CZTLinkObject*> side;
  while (!source.empty()) {
    CZTLinkObject* q = source.front();
    source.pop_front();
    if (oneToOne && heldBack != nullptr) {
      CZTBWork* other = q != nullptr ? PortionEndOperation(q, input) : nullptr;
      if (other != nullptr && heldBack->count(other) > 0) {
        side.push_back(q);
        continue;
      }
    }
    const double pegQty = PortionPegQty(q);
    need -= pegQty;
    if (need >= 1e-6) {
      if (PortionAboutZero(pegQty)) {
        CZTBPeg* twin = input ? CZTBPeg::SplitKeepingSupplier(q, pegQty, pegQty)
                              : CZTBPeg::SplitKeepingConsumer(q, pegQty, pegQty);
        if (twin != nullptr) source.push_front(twin);
        target.push_back(q);
        break;
      }
      target.push_back(q);
      if (oneToOne) break;
      continue;
    }
    if (PortionAboutZero(need)) {
      target.push_back(q);
      break;
    }
    const double before = need + pegQty;
    if (before < 1e-6) {
      source.push_front(q);
      break;
    }
    CZTBPeg* rest = input ? CZTBPeg::SplitKeepingSupplier(q, before, -need)
                          : CZTBPeg::SplitKeepingConsumer(q, before, -need);
    if (rest != nullptr) source.push_front(rest);
    target.push_back(q);
    break;
  }
  source.insert(source.begin(), side.begin(), side.end());
}

}  // namespace

double PortionPegQty(const CZTObject* peg) {
  CZTValue value;
  if (peg == nullptr || peg->GetValueCount(kZTBPeg_Qty) <= 0 || !peg->GetPropertyValue(kZTBPeg_Qty, value, 1))
    return 0.0;
  const double q = value.GetType() == kValueTypeFloat8 ? value.GetFloat8() : static_cast<double>(value.GetInt4());
  return q == DBL_MAX ? 0.0 : q;
}

int32_t CZTBWork::GetSplitDirection() const {
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  int32_t candidate = 0;
  bool agreed = true;
  for (CZTBWork* child : children) {
    const int32_t d = ReducedDirection(child->GetAssignmentDirection());
    if (candidate == 0) {
      candidate = d;
      continue;
    }
    if (d != candidate) {
      agreed = false;
      break;
    }
  }
  if (agreed && candidate != 0) return candidate;
  const int32_t own = GetAssignmentDirection();
  return own == kWorkAssignmentDirectionBackward || own == kWorkAssignmentDirectionForceBackward ? 2 : 1;
}

bool ForwardPieceLess(CZTBWork* a, CZTBWork* b) {
  const bool fa = PortionIsFixed(a), fb = PortionIsFixed(b);
  if (fa != fb) return fa;
  if (!fa) return false;
  return a->GetEarliestUseStartTime() < b->GetEarliestUseStartTime();
}

bool BackwardPieceLess(CZTBWork* a, CZTBWork* b) {
  const bool fa = PortionIsFixed(a), fb = PortionIsFixed(b);
  if (fa != fb) return fa;
  if (!fa) return false;
  return a->GetLatestUseEndTime() > b->GetLatestUseEndTime();
}

void SortPieces(std::vector<CZTBWork*>& pieces, int32_t direction) {
  // Keys are read once: a piece's times walk its whole tree.
  std::vector<std::pair<CZTBWork*, UTime>> keyed;
  keyed.reserve(pieces.size());
  for (CZTBWork* piece : pieces)
    keyed.emplace_back(piece, !PortionIsFixed(piece) ? INT_MAX
                              : direction == 1      ? piece->GetEarliestUseStartTime()
                                                    : piece->GetLatestUseEndTime());
  std::stable_sort(keyed.begin(), keyed.end(), [direction](const auto& a, const auto& b) {
    const bool fa = PortionIsFixed(a.first), fb = PortionIsFixed(b.first);
    if (fa != fb) return fa;
    if (!fa) return false;
    return direction == 1 ? a.second < b.second : a.second > b.second;
  });
  for (size_t i = 0; i < keyed.size(); ++i) pieces[i] = keyed[i].first;
}

UTime PegSupplierTime(const CZTLinkObject* peg) { return peg != nullptr ? PortionEndTime(peg, true) : INT_MAX; }

UTime PegConsumerTime(const CZTLinkObject* peg) { return peg != nullptr ? PortionEndTime(peg, false) : INT_MAX; }

bool PegSupplierOperationLess(const CZTLinkObject* a, const CZTLinkObject* b) { return PortionCodeLess(a, b, true); }

bool PegConsumerOperationLess(const CZTLinkObject* a, const CZTLinkObject* b) {
  return PortionCodeLess(a, b, false);
}

void SortInputPegs(PegQueue& pegs, int32_t direction, bool codeOnly) { SortPegs(pegs, direction, codeOnly, true); }

void SortOutputPegs(PegQueue& pegs, int32_t direction, bool codeOnly) { SortPegs(pegs, direction, codeOnly, false); }

void TakeInputPegsForQty(PegQueue& source, PegQueue& target, double qty, bool oneToOne,
                         const std::set<CZTBWork*>* heldBack) {
  TakeRealPegs(source, target, qty, oneToOne, heldBack, true);
}

void TakeOutputPegsForQty(PegQueue& source, PegQueue& target, double qty, bool oneToOne,
                          const std::set<CZTBWork*>* heldBack) {
  TakeRealPegs(source, target, qty, oneToOne, heldBack, false);
}

void TakePegsForQtyDummy(PegQueue& source, PegQueue& target, DummyPegVector& dummies, double qty) {
  double need = qty;
  while (!source.empty()) {
    CZTLinkObject* q = source.front();
    source.pop_front();
    const double pegQty = PortionPegQty(q);
    need -= pegQty;
    if (need >= 1e-6) {
      target.push_back(q);
      continue;
    }
    if (PortionAboutZero(need)) {
      target.push_back(q);
      break;
    }
    const double before = need + pegQty;
    if (before < 1e-6) {
      source.push_front(q);
      break;
    }
    CZTBPeg* rest = CreateDummyPeg(dummies);
    PortionWritePegQty(rest, -need);
    rest->SetLeftInstruction(q->GetLeftInstruction());
    rest->SetRightInstruction(q->GetRightInstruction());
    source.push_front(rest);
    target.push_back(q);
    break;
  }
}

CZTBPeg* CreateDummyPeg(DummyPegVector& dummies) {
  auto peg = std::make_unique<CZTBPeg>(L"DummyPeg");
  peg->SetPegType(255);
  PortionWritePegQty(peg.get(), 0.0);
  dummies.push_back(std::move(peg));
  return dummies.back().get();
}
