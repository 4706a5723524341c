// Dividing the item instructions of a split-operation root over its split
// operations: each piece gets an instruction of its own for its part of the
// quantity, with the pegs that cover that part, handed out in split order.
#include <algorithm>
#include <cfloat>
#include <set>
#include <stdexcept>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/project/storedvalues.h"
#include "business/work/splitdistribution.h"
#include "business/work/splitportions.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kDistOperationSplitReduceExcessQty = 1817;
constexpr uint32_t kDistOperationOneToOneForward = 2680;
constexpr uint32_t kDistItemOneToOneForward = 2681;
constexpr uint32_t kDistDynamicSplitPeggingOrder = 2717;
constexpr uint32_t kDistMaterialSwitchItem = 2683;
constexpr uint32_t kDistMaterialSwitchItemRev = 2684;
constexpr uint32_t kDistTaskToRelinkDown = 3867;

bool DistAboutZero(double x) { return x > -1e-6 && x < 1e-6; }
double DistQty(double x) { return x == DBL_MAX ? 0.0 : x; }

int32_t DistStoredInt(const CZTObject* object, uint32_t id, int32_t fallback) {
  int32_t n = 0;
  return StoredInt(object, id, n) ? n : fallback;
}

// The stored value, else the definition's default, else the fallback.
int32_t DistSetting(const CZTObject* object, uint32_t id, int32_t fallback) {
  int32_t n = 0;
  if (StoredInt(object, id, n)) return n;
  const CZTPropertyDef* def = LookupPropertyDefinition(id);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  return standard != nullptr ? standard->GetInt4() : fallback;
}

bool DistHasMaterialSwitch(const CZTBItem* item) {
  if (item == nullptr) return false;
  if (item->GetValueCount(kDistMaterialSwitchItem) > 0 || item->GetValueCount(kDistMaterialSwitchItemRev) > 0)
    return true;
  std::set<CZTBItem*> groups;
  item->CollectGroupsRecursive(groups);
  for (CZTBItem* group : groups)
    if (group != nullptr && group->GetValueCount(kDistMaterialSwitchItemRev) > 0) return true;
  return false;
}

CZTObject* DistMaterialGroup(const CZTBInputWorkInstruction* instruction) {
  CZTObject* master = instruction->GetMasterInputInstruction();
  return master != nullptr ? StoredObject(master, kZTBMasterInputInstruction_InputInstructionMaster) : nullptr;
}

// The quantity the instruction needs for a production quantity at the
// ratio. Without a master instruction it is the quantity times the ratio;
// the master's formulas belong to the order explosion.
double DistInstructionQty(const CZTBItemWorkInstruction* instruction, double production, double ratio) {
  const CZTObject* master = instruction->GetClassNumber() == kZTBInputInstruction
                                ? static_cast<const CZTBInputWorkInstruction*>(instruction)->GetMasterInputInstruction()
                                : static_cast<const CZTBOutputWorkInstruction*>(instruction)->GetMasterOutputInstruction();
  if (master == nullptr) return DistQty(production) * ratio;
  // Waits for CalcInputInstructionQty.
  // Waits for CalcOutputInstructionQty.
  throw std::logic_error(
      "Dividing an instruction with a master instruction needs CalcInputInstructionQty and "
      "CalcOutputInstructionQty, which do not exist yet");
}

CZTBItemWorkInstruction* DistNewInstruction(const CZTBItemWorkInstruction* like, bool input) {
  CZTObject* made = UndoableCreateObjectWithSymbol(like->GetCode(), input ? kZTBInputInstruction : kZTBOutputInstruction,
                                                   nullptr, false);
  auto* instruction = dynamic_cast<CZTBItemWorkInstruction*>(made);
  if (instruction == nullptr) {
    delete made;
    throw std::runtime_error("A work instruction could not be created");
  }
  if (input)
    CopyInputInstructionSettings(static_cast<const CZTBInputWorkInstruction*>(like),
                                 static_cast<CZTBInputWorkInstruction*>(instruction));
  else
    CopyOutputInstructionSettings(static_cast<const CZTBOutputWorkInstruction*>(like),
                                  static_cast<CZTBOutputWorkInstruction*>(instruction));
  return instruction;
}

// The new instruction enters its item's list and the piece.
void DistGiveToPiece(CZTBItemWorkInstruction* instruction, CZTBWork* piece, bool input) {
  CZTBItem* item = instruction->GetItem();
  if (input) {
    if (item != nullptr) item->AddInputWorkInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));
    piece->AddInputInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));
  } else {
    if (item != nullptr) item->AddOutputWorkInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));
    piece->AddOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));
  }
}

void DistAttachPeg(CZTBItemWorkInstruction* instruction, CZTLinkObject* peg, bool input) {
  if (input) peg->SetRightInstruction(instruction);
  else peg->SetLeftInstruction(instruction);
  instruction->AddPeg(peg, 0);
}

// A new peg with the source peg's code and type from the source's other end
// to the instruction.
CZTLinkObject* DistCopyPeg(const CZTLinkObject* peg, CZTBItemWorkInstruction* instruction, bool input, double qty) {
  auto* made = dynamic_cast<CZTLinkObject*>(UndoableCreateObjectWithSymbol(peg->GetCode(), kZTBPeg, nullptr, false));
  if (made == nullptr) throw std::runtime_error("A peg could not be created");
  made->SetPegType(peg->GetPegType());
  made->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
  if (CZTObject* other = input ? peg->GetLeftInstruction() : peg->GetRightInstruction()) {
    other->PutPropertyValue(input ? kZTOObject_RightPeg : kZTOObject_LeftPeg, CZTValue(static_cast<CZTObject*>(made)),
                            0);
    if (input) made->SetLeftInstruction(other);
    else made->SetRightInstruction(other);
  }
  DistAttachPeg(instruction, made, input);
  return made;
}

std::vector<CZTLinkObject*> DistPegs(const CZTBItemWorkInstruction* instruction) {
  std::vector<CZTLinkObject*> pegs;
  for (int32_t i = 0; i < instruction->GetPegCount(); ++i)
    if (auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i))) pegs.push_back(peg);
  return pegs;
}

// The operation standing at the other end of a peg: a split-operation root
// for itself, any other work for its operation.
CZTBWork* DistOtherOperation(const CZTLinkObject* peg, bool input) {
  CZTObject* other = input ? peg->GetLeftInstruction() : peg->GetRightInstruction();
  CZTBWork* work = other != nullptr ? ToWork(other->GetOwner()) : nullptr;
  if (work == nullptr || work->IsSplitOperationRoot()) return work;
  return work->GetOperation();
}

// Holds the operations at the other end of the pegs in multi-thread mode.
// Taken in address order, each once, so that two dividers cannot wait on
// each other.
class DistPegEndLocks {
 public:
  DistPegEndLocks(const PegQueue& pegs, bool input, bool active) {
    if (!active || !IsMultiThreadMode()) return;
    std::set<CZTBWork*> operations;
    for (const CZTLinkObject* peg : pegs)
      if (CZTBWork* operation = DistOtherOperation(peg, input)) operations.insert(operation);
    for (CZTBWork* operation : operations) {
      operation->GetLock().Lock();
      locked_.push_back(operation);
    }
  }
  ~DistPegEndLocks() {
    for (CZTBWork* operation : locked_) operation->GetLock().Unlock();
  }
  DistPegEndLocks(const DistPegEndLocks&) = delete;
  DistPegEndLocks& operator=(const DistPegEndLocks&) = delete;

 private:
  std::vector<CZTBWork*> locked_;
};

// Pegs nobody received leave their other end and the plan.
void DistDropPegs(PegQueue& pegs, std::vector<CZTObject*>* deletionList) {
  std::vector<CZTObject*> dropped;
  for (CZTLinkObject* peg : pegs) {
    for (CZTObject* end : {peg->GetLeftInstruction(), peg->GetRightInstruction()})
      if (auto* instruction = ToItemWorkInstruction(end)) instruction->UnlinkPeg(peg);
    peg->SetLeftInstruction(nullptr);
    peg->SetRightInstruction(nullptr);
    dropped.push_back(peg);
  }
  pegs.clear();
  if (deletionList != nullptr) {
    for (CZTObject* peg : dropped) {
      peg->SetStatusFlagDirect(kDeleted);
      deletionList->push_back(peg);
    }
  } else {
    DestroyObjectTrees(dropped);
  }
}

bool DistHoldsCode(const CZTBWork* work, InternedString code, bool input) {
  if (input) {
    std::vector<CZTBInputWorkInstruction*> own;
    work->GetInputInstructions(own);
    return std::any_of(own.begin(), own.end(), [code](auto* x) { return x->GetCode() == code; });
  }
  std::vector<CZTBOutputWorkInstruction*> own;
  work->GetOutputInstructions(own);
  return std::any_of(own.begin(), own.end(), [code](auto* x) { return x->GetCode() == code; });
}

// Pieces that take part: unassigned ones, and assigned ones that hold no
// instruction of the code, neither themselves nor in a child.
std::vector<CZTBWork*> DistCandidates(const std::vector<CZTBWork*>& pieces, InternedString code, bool input) {
  std::vector<CZTBWork*> out;
  for (CZTBWork* piece : pieces) {
    if (!piece->IsAssigned()) {
      out.push_back(piece);
      continue;
    }
    bool holds = DistHoldsCode(piece, code, input);
    std::vector<CZTBWork*> children;
    piece->GetChildWorks(children);
    for (size_t i = 0; !holds && i < children.size(); ++i) holds = DistHoldsCode(children[i], code, input);
    if (!holds) out.push_back(piece);
  }
  return out;
}

bool DistHasFixedConstraintPeg(const CZTBItemWorkInstruction* instruction) {
  if (instruction->GetItem() != nullptr) return false;
  for (const CZTLinkObject* peg : DistPegs(instruction)) {
    if (peg->GetPegType() != kPegTypeNextOrderContraint) continue;
    if (peg->GetLinkFixed() || DistStoredInt(peg, kZTBPeg_QtyFixed, 0) != 0) return true;
  }
  return false;
}

// Each candidate gets a copy with the full quantity; the first keeps the
// instruction's pegs, the others are tied to the same other ends by fixed
// links of unset quantity.
void ReplicateConstraint(CZTBItemWorkInstruction* instruction, const std::vector<CZTBWork*>& candidates, bool input) {
  std::vector<CZTBItemWorkInstruction*> made;
  for (CZTBWork* piece : candidates) {
    CZTBItemWorkInstruction* copy = DistNewInstruction(instruction, input);
    if (input) piece->AddInputInstruction(static_cast<CZTBInputWorkInstruction*>(copy));
    else piece->AddOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(copy));
    made.push_back(copy);
  }
  if (made.empty()) return;
  const std::vector<CZTLinkObject*> pegs = DistPegs(instruction);
  for (size_t n = 1; n < made.size(); ++n)
    for (const CZTLinkObject* peg : pegs) DistCopyPeg(peg, made[n], input, DBL_MAX)->SetLinkFixed(true);
  instruction->ClearPegs();
  for (CZTLinkObject* peg : pegs) DistAttachPeg(made.front(), peg, input);
}

// Each candidate gets a copy with the full quantity; the first takes the
// pegs, the others copies of them.
void ReplicateWhole(CZTBItemWorkInstruction* instruction, const std::vector<CZTBWork*>& candidates, bool input) {
  std::vector<CZTBItemWorkInstruction*> made;
  for (CZTBWork* piece : candidates) {
    CZTBItemWorkInstruction* copy = DistNewInstruction(instruction, input);
    DistGiveToPiece(copy, piece, input);
    made.push_back(copy);
  }
  if (made.empty()) return;
  const std::vector<CZTLinkObject*> pegs = DistPegs(instruction);
  if (pegs.empty()) return;
  instruction->ClearPegs();
  for (CZTLinkObject* peg : pegs) DistAttachPeg(made.front(), peg, input);
  for (size_t n = 1; n < made.size(); ++n)
    for (const CZTLinkObject* peg : pegs) DistCopyPeg(peg, made[n], input, PortionPegQty(peg));
}

// The one-to-one flag of the root's split information: it can only be on
// when a recursive one-to-one split is asked for on the root or the item.
bool DistOneToOne(const CZTBWork* root, const CZTBItem* item) {
  const bool asked = DistStoredInt(root, kDistOperationOneToOneForward, 0) != 0 ||
                     (item != nullptr && DistStoredInt(item, kDistItemOneToOneForward, 0) != 0);
  if (!asked) return false;
  // Waits for BuildWorkSplitInfo.
  throw std::logic_error(
      "Dividing a split asked to be served one to one needs BuildWorkSplitInfo, which does not exist yet");
}

bool DistDividedByQty(const CZTBItemWorkInstruction* instruction) {
  return !DistHasFixedConstraintPeg(instruction) && !instruction->IsExcluded() && !instruction->GetVirtualFlag();
}

// Asks, before anything changes, for every routine the division will need,
// so that a missing one stops the call with the plan untouched.
void DistCheckRoutines(CZTBWork* root, const std::vector<CZTBItemWorkInstruction*>& instructions,
                       const std::vector<CZTBWork*>& pieces, bool keepOrder) {
  for (CZTBItemWorkInstruction* instruction : instructions) {
    if (!DistDividedByQty(instruction)) continue;
    const bool input = instruction->GetClassNumber() == kZTBInputInstruction;
    if (keepOrder && input && !pieces.empty() && DistHasMaterialSwitch(instruction->GetItem()) &&
        DistMaterialGroup(static_cast<CZTBInputWorkInstruction*>(instruction)) != nullptr) {
      // Waits for ConsolidateMaterialSwitchInputs.
      throw std::logic_error(
          "Keeping the split order of alternative materials needs ConsolidateMaterialSwitchInputs, "
          "which does not exist yet");
    }
    if (DistCandidates(pieces, instruction->GetCode(), input).empty()) continue;
    DistInstructionQty(instruction, 0.0, 1.0);
    DistOneToOne(root, instruction->GetItem());
  }
}

struct DistContext {
  CZTBWork* root;
  bool keepOrder;
  std::set<CZTObject*>* materialGroups;
  std::vector<CZTObject*>* deletionList;
};

void DistributeSplitItemInstruction(const DistContext& context, CZTBItemWorkInstruction* instruction,
                                    const std::vector<CZTBWork*>& pieces, bool input) {
  const std::vector<CZTBWork*> candidates = DistCandidates(pieces, instruction->GetCode(), input);
  if (DistHasFixedConstraintPeg(instruction)) {
    ReplicateConstraint(instruction, candidates, input);
    return;
  }
  if (!DistDividedByQty(instruction)) {
    ReplicateWhole(instruction, candidates, input);
    return;
  }
  CZTBItem* item = instruction->GetItem();
  const bool byCode = context.keepOrder || item == nullptr || DistStoredInt(item, kDistDynamicSplitPeggingOrder, 0) == 0;
  const int32_t itemReduce = item != nullptr ? item->GetSplitReduceExcessQty() : 0;
  const bool reduce = itemReduce != 0 || DistSetting(context.root, kDistOperationSplitReduceExcessQty, 3) != 0;
  const std::vector<CZTLinkObject*> ownPegs = DistPegs(instruction);
  bool oneToOne = DistOneToOne(context.root, item);
  if (!ownPegs.empty() && ownPegs.front()->GetPegType() == kPegTypeExternal) oneToOne = false;
  const double q = DistQty(instruction->GetQty());
  const double d = context.root->GetOperationOutMainItemQty();
  const double ratio = d == DBL_MAX || DistAboutZero(d) ? 1.0 : q / d;
  const bool materialSwitch = input && DistHasMaterialSwitch(item);
  auto* asInput = input ? static_cast<CZTBInputWorkInstruction*>(instruction) : nullptr;
  if (materialSwitch && context.materialGroups != nullptr)
    if (CZTObject* group = DistMaterialGroup(asInput)) context.materialGroups->insert(group);
  double e = q;
  const size_t n = candidates.size();

  // The reduce rule: the last piece takes exactly what is left (nothing
  // when that is negative); no piece takes anything once it is negative.
  const auto reduced = [&](double u, size_t k) {
    if (!reduce) return u;
    if (k + 1 == n) {
      if (!DistAboutZero(u - e)) u = e <= -1e-6 && e < u ? 0.0 : e;
    } else if (e <= -1e-6) {
      u = 0.0;
    }
    return u;
  };

  if (ownPegs.empty()) {
    for (size_t k = 0; k < n; ++k) {
      const double t = reduced(DistInstructionQty(instruction, candidates[k]->GetOperationOutMainItemQty(), ratio), k);
      CZTBItemWorkInstruction* made = DistNewInstruction(instruction, input);
      made->SetQty(t);
      e -= t;
      DistGiveToPiece(made, candidates[k], input);
    }
    return;
  }

  PegQueue source(ownPegs.begin(), ownPegs.end());
  DistPegEndLocks locks(source, input, !context.keepOrder);
  instruction->ClearPegs();
  instruction->SetQty(0.0);
  if (input) SortInputPegs(source, context.root->GetSplitDirection(), byCode);
  else SortOutputPegs(source, context.root->GetSplitDirection(), byCode);
  std::set<CZTBWork*> heldBack;
  for (size_t k = 0; k < n; ++k) {
    CZTBWork* piece = candidates[k];
    const double t = DistInstructionQty(instruction, piece->GetOperationOutMainItemQty(), ratio);
    double u = t;
    if (materialSwitch && e > -1e-6 && t - e >= 1e-6) u = e;
    // An output's piece takes what it needs: the rule binds inputs only.
    if (input) u = reduced(u, k);
    if (materialSwitch && DistAboutZero(u)) continue;
    double w = u;
    if (materialSwitch) {
      const double c = byCode || k + 1 < n ? SumMaterialGroupCoverage(asInput, piece, nullptr) : 0.0;
      w = (1.0 - c) * t;
      if (w < 1e-6) continue;
      if (u - w >= 1e-6) u = w;
    }
    PegQueue taken;
    if (input) TakeInputPegsForQty(source, taken, w, oneToOne, &heldBack);
    else TakeOutputPegsForQty(source, taken, w, oneToOne, &heldBack);
    CZTBItemWorkInstruction* made = DistNewInstruction(instruction, input);
    made->SetQty(u);
    e -= w;
    if (oneToOne && !taken.empty()) {
      CZTLinkObject* first = taken.front();
      taken.pop_front();
      source.insert(source.begin(), taken.begin(), taken.end());
      taken.assign(1, first);
      CZTBWork* other = DistOtherOperation(first, input);
      if (other != nullptr && !other->IsOrder() && other->IsSplitOperation()) heldBack.insert(other);
    }
    for (CZTLinkObject* peg : taken) DistAttachPeg(made, peg, input);
    DistGiveToPiece(made, piece, input);
  }
  DistDropPegs(source, context.deletionList);
}

// Takes every item instruction off the root, with the pegs they still hold.
void DistClearRoot(CZTBWork* root, std::vector<CZTObject*>* deletionList) {
  std::vector<CZTBInputWorkInstruction*> inputs;
  std::vector<CZTBOutputWorkInstruction*> outputs;
  root->GetInstructions().CollectItemInstructions(inputs, outputs, true);
  std::vector<CZTBItemWorkInstruction*> all(inputs.begin(), inputs.end());
  all.insert(all.end(), outputs.begin(), outputs.end());
  std::vector<CZTObject*> doomed;
  for (CZTBItemWorkInstruction* instruction : all) {
    std::vector<CZTObject*> pegs;
    instruction->DetachPegs(pegs);
    instruction->DetachFromOwner();
    // The item lists its instructions: a destroyed one must leave that list
    // (the tree destruction below skips the instructions' own clean-up).
    instruction->SetItem(nullptr, false);
    instruction->UnlinkForDeletion(false, nullptr);
    doomed.insert(doomed.end(), pegs.begin(), pegs.end());
    doomed.push_back(instruction);
  }
  if (deletionList != nullptr) {
    for (CZTObject* object : doomed) {
      object->SetStatusFlagDirect(kDeleted);
      deletionList->push_back(object);
    }
  } else {
    DestroyObjectTrees(doomed);
  }
}

}  // namespace

void CopyInputInstructionSettings(const CZTBInputWorkInstruction* from, CZTBInputWorkInstruction* to) {
  to->SetItem(from->GetItem(), false);
  to->SetQty(from->GetQty());
  to->SetMasterInputInstruction(from->GetMasterInputInstruction());
  to->SetOwnPeggingMethod(static_cast<uint8_t>(from->ReadPeggingMethod()));
  to->SetTime(from->GetTime());
  const int32_t pegged = DistStoredInt(from, kWorkInst_PeggedWorkType, kPeggedWorkType_None);
  if (pegged != kPeggedWorkType_None) to->SetPeggedWorkType(pegged);
  const int32_t relink = DistStoredInt(from, kDistTaskToRelinkDown, 7);
  if (relink != 7) to->SetTaskToRelinkDown(relink);
  for (int32_t n = 1; n <= from->GetValueCount(kInputWorkInst_PhantomInputBomInst); ++n) {
    CZTValue value;
    if (!from->GetPropertyValue(kInputWorkInst_PhantomInputBomInst, value, n)) continue;
    if (CZTObject* phantom = value.GetObject())
      UndoableAddObjectLink(to, kInputWorkInst_PhantomInputBomInst, phantom, 0, nullptr, false, false);
  }
}

void CopyOutputInstructionSettings(const CZTBOutputWorkInstruction* from, CZTBOutputWorkInstruction* to) {
  to->SetItem(from->GetItem(), false);
  to->SetQty(from->GetQty());
  to->SetMasterOutputInstruction(from->GetMasterOutputInstruction());
  to->SetOwnPeggingMethod(static_cast<uint8_t>(from->ReadPeggingMethod()));
  to->SetTime(from->GetTime());
  const int32_t pegged = DistStoredInt(from, kWorkInst_PeggedWorkType, kPeggedWorkType_None);
  if (pegged != kPeggedWorkType_None) to->SetPeggedWorkType(pegged);
  const int32_t relink = DistStoredInt(from, kDistTaskToRelinkDown, 7);
  if (relink != 7) to->SetTaskToRelinkDown(relink);
}

double SumMaterialGroupCoverage(const CZTBInputWorkInstruction* instruction, const CZTBWork* work,
                                const std::set<CZTObject*>* filter) {
  if (instruction == nullptr || work == nullptr) return 0.0;
  CZTObject* group = DistMaterialGroup(instruction);
  if (group == nullptr) return 0.0;
  std::vector<CZTBInputWorkInstruction*> inputs;
  work->CollectInputInstructionsRecursive(inputs, false);
  double sum = 0.0;
  for (CZTBInputWorkInstruction* other : inputs) {
    if (other == instruction || DistMaterialGroup(other) != group) continue;
    if (filter != nullptr && filter->count(other) == 0) continue;
    const double need = DistInstructionQty(other, work->GetOperationOutMainItemQty(), 1.0);
    if (!DistAboutZero(need)) sum += DistQty(other->GetQty()) / need;
  }
  return sum;
}

bool CZTBWork::DistributeSplitInstructions(bool keepOrder, std::vector<CZTObject*>* deletionList) {
  if (!IsSplitOperationRoot() || IsOrder()) return false;
  std::vector<CZTBWork*> pieces;
  GetChildWorks(pieces);
  if (!keepOrder) SortPieces(pieces, GetSplitDirection());
  std::vector<CZTBInputWorkInstruction*> inputs;
  std::vector<CZTBOutputWorkInstruction*> outputs;
  m_instructions.CollectItemInstructions(inputs, outputs, true);
  std::vector<CZTBItemWorkInstruction*> all(inputs.begin(), inputs.end());
  all.insert(all.end(), outputs.begin(), outputs.end());
  DistCheckRoutines(this, all, pieces, keepOrder);
  std::set<CZTObject*> materialGroups;
  for (CZTBInputWorkInstruction* input : inputs)
    DistributeSplitItemInstruction({this, keepOrder, &materialGroups, deletionList}, input, pieces, true);
  // Kept order with alternative materials met was refused before anything
  // changed: their consolidation per piece is not there yet.
  for (CZTBOutputWorkInstruction* output : outputs)
    DistributeSplitItemInstruction({this, keepOrder, nullptr, deletionList}, output, pieces, false);
  DistClearRoot(this, deletionList);
  return true;
}
