// Merging split operations and works: gathering the pieces' item
// instructions back into their root, folding one piece into a sibling,
// relinking a task's instructions up to its operation, and the quantity and
// split accessors these need.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

#include "business/project/storedvalues.h"
#include "business/work/ztbinstruction.h"
#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Short names of the shared property ids used here, and ids the shared
// table does not name yet.
constexpr uint32_t kOperationOutMainItemQty = kZTBOperation_OperationOutMainItemQty;
constexpr uint32_t kUOperationOutMainItemQty = kZTBOperation_UOperationOutMainItemQty;
constexpr uint32_t kNextSplitWork = kZTBWork_NextSplitWork;
constexpr uint32_t kUProductionFactor = kZTBOperation_UProductionFactor;
constexpr uint32_t kItemMaterialSwitchItem = 2683;
constexpr uint32_t kItemMaterialSwitchItemRev = 2684;
constexpr uint32_t kMasterInputItem = 1007;
constexpr uint32_t kMasterOutputItem = 180;

bool InRange(UTime t) { return t >= 86400 && t <= 2147397247; }



// UProductionFactor: the stored value, else the definition's default.
double UProductionFactor(const CZTObject* work) {
  const double stored = StoredDouble(work, kUProductionFactor);
  if (stored != DBL_MAX) return stored;
  CZTPropertyDef* def = LookupPropertyDefinition(kUProductionFactor);
  const CZTValue* standard = def != nullptr ? def->GetDefaultValue() : nullptr;
  return standard != nullptr && standard->GetType() == kValueTypeFloat8 ? standard->GetFloat8() : DBL_MAX;
}

void WriteDouble(CZTObject* object, uint32_t id, double x) {
  if (object->GetValueCount(id) > 0)
    object->ModifyPropertyValue(id, CZTValue(x), 1);
  else
    object->PutPropertyValue(id, CZTValue(x), 1);
}

// ---- Pegs ---------------------------------------------------------------------

CZTObject* Supplier(const CZTObject* peg) {
  if (const auto* link = dynamic_cast<const CZTLinkObject*>(peg)) return link->GetLeftInstruction();
  return StoredObject(peg, kZTBPeg_LeftInstruction);
}

CZTObject* Consumer(const CZTObject* peg) {
  if (const auto* link = dynamic_cast<const CZTLinkObject*>(peg)) return link->GetRightInstruction();
  return StoredObject(peg, kZTBPeg_RightInstruction);
}

void SetPegEnd(CZTObject* peg, bool left, CZTObject* instruction) {
  if (auto* link = dynamic_cast<CZTLinkObject*>(peg)) {
    if (left)
      link->SetLeftInstruction(instruction);
    else
      link->SetRightInstruction(instruction);
    return;
  }
  const uint32_t id = left ? kZTBPeg_LeftInstruction : kZTBPeg_RightInstruction;
  peg->RemovePropertyValueAt(id, -1, false);
  if (instruction != nullptr) peg->PutPropertyValue(id, CZTValue(instruction), 1);
}

double PegQty(const CZTObject* peg) {
  const double q = StoredDouble(peg, kZTBPeg_Qty);
  return q == DBL_MAX ? 0.0 : q;
}

void AddPegQty(CZTObject* peg, double add) { WriteDouble(peg, kZTBPeg_Qty, PegQty(peg) + add); }

bool PegFlag(const CZTObject* peg, uint32_t id) {
  if (id == kZTBPeg_LinkFixed)
    if (const auto* link = dynamic_cast<const CZTLinkObject*>(peg)) return link->GetLinkFixed();
  int32_t n = 0;
  return StoredInt(peg, id, n) && n != 0;
}

// An input lists its pegs in LeftPeg (their consumer end is the input), an
// output in RightPeg (their supplier end is the output).
bool IsInput(const CZTBItemWorkInstruction* instruction) {
  return instruction->GetClassNumber() == kZTBInputInstruction;
}

uint32_t PegListOf(const CZTBItemWorkInstruction* instruction) {
  return IsInput(instruction) ? kZTOObject_LeftPeg : kZTOObject_RightPeg;
}

// The instruction at the peg's other end.
CZTObject* OtherEnd(const CZTBItemWorkInstruction* instruction, const CZTObject* peg) {
  return IsInput(instruction) ? Supplier(peg) : Consumer(peg);
}

std::vector<CZTObject*> PegsOf(const CZTBItemWorkInstruction* instruction) {
  std::vector<CZTObject*> pegs;
  for (int32_t i = 0; i < instruction->GetPegCount(); ++i)
    if (CZTObject* peg = instruction->GetPeg(i)) pegs.push_back(peg);
  return pegs;
}

// Takes the pegs off the instruction: out of its peg list, their end that
// pointed here cleared. The other ends keep them.
std::vector<CZTObject*> TakePegsOff(CZTBItemWorkInstruction* instruction) {
  std::vector<CZTObject*> pegs = PegsOf(instruction);
  for (int32_t n = instruction->GetPegCount(); n > 0; --n)
    instruction->CZTObject::RemovePropertyValueAt(PegListOf(instruction), n, false);
  for (CZTObject* peg : pegs) SetPegEnd(peg, !IsInput(instruction), nullptr);
  return pegs;
}

// Appends the peg to the instruction's list and makes it its end.
void AttachPeg(CZTBItemWorkInstruction* instruction, CZTObject* peg) {
  SetPegEnd(peg, !IsInput(instruction), instruction);
  instruction->AddPeg(peg, 0);
}

// Cuts the peg from the instruction at its other end (out of that list, both
// ends cleared); the peg is then out of the plan.
void UnlinkFromOtherEnd(CZTBItemWorkInstruction* instruction, CZTObject* peg) {
  if (CZTObject* other = OtherEnd(instruction, peg))
    other->RemovePropertyValue(IsInput(instruction) ? kZTOObject_RightPeg : kZTOObject_LeftPeg, CZTValue(peg),
                               false);
  SetPegEnd(peg, true, nullptr);
  SetPegEnd(peg, false, nullptr);
}

void DisposeObject(CZTObject* object, std::vector<CZTObject*>* deletionList) {
  if (deletionList != nullptr) {
    object->SetStatusFlagDirect(kDeleted);
    object->UnlinkForDeletion(false, nullptr);
    deletionList->push_back(object);
    return;
  }
  object->UnlinkForDeletion(false, nullptr);
  delete object;
}

// ---- Instructions ---------------------------------------------------------------

int32_t PeggedWorkType(const CZTBItemWorkInstruction* instruction) {
  int32_t type = kPeggedWorkType_None;
  return StoredInt(instruction, kWorkInst_PeggedWorkType, type) ? type : kPeggedWorkType_None;
}

bool IsMergeable(const CZTBItemWorkInstruction* instruction) {
  return PeggedWorkType(instruction) != kPeggedWorkType_SplitPiece;
}

bool HasPeggedWorkType(const CZTBItemWorkInstruction* instruction) {
  return PeggedWorkType(instruction) != kPeggedWorkType_None;
}

std::vector<CZTBInputWorkInstruction*> InputsOf(const CZTBWork* work) {
  std::vector<CZTBInputWorkInstruction*> out;
  work->GetInputInstructions(out);
  return out;
}

std::vector<CZTBOutputWorkInstruction*> OutputsOf(const CZTBWork* work) {
  std::vector<CZTBOutputWorkInstruction*> out;
  work->GetOutputInstructions(out);
  return out;
}

void MoveInstructionTo(CZTBItemWorkInstruction* instruction, CZTBWork* target) {
  instruction->DetachFromOwner();
  if (auto* input = ToInputWorkInstruction(instruction))
    target->AddInputInstruction(input);
  else if (auto* output = ToOutputWorkInstruction(instruction))
    target->AddOutputInstruction(output);
}

// Removes every input (or output) instruction of the work, each with its
// pegs unlinked first; deleted at once, or flagged and handed to the list.
void RemoveAllItemInstructions(CZTBWork* work, bool inputs, std::vector<CZTObject*>* deletionList) {
  std::vector<CZTObject*> instructions;
  if (inputs) {
    for (CZTBInputWorkInstruction* input : InputsOf(work)) instructions.push_back(input);
  } else {
    for (CZTBOutputWorkInstruction* output : OutputsOf(work)) instructions.push_back(output);
  }
  for (CZTObject* object : instructions) {
    auto* instruction = static_cast<CZTBItemWorkInstruction*>(object);
    std::vector<CZTObject*> pegs;
    instruction->DetachPegs(pegs);
    for (CZTObject* peg : pegs) DisposeObject(peg, deletionList);
    instruction->DetachFromOwner();
    DisposeObject(instruction, deletionList);
  }
}

bool ItemHasMaterialSwitch(const CZTBItem* item) {
  if (item == nullptr) return false;
  if (item->GetValueCount(kItemMaterialSwitchItem) > 0 || item->GetValueCount(kItemMaterialSwitchItemRev) > 0)
    return true;
  std::set<CZTBItem*> groups;
  item->CollectGroupsRecursive(groups);
  for (CZTBItem* group : groups)
    if (group != nullptr && group->GetValueCount(kItemMaterialSwitchItemRev) > 0) return true;
  return false;
}

// Locks the operations at the other end of the pegs, in peg order, while one
// instruction is merged in multi-thread mode.
class PegEndLocks {
 public:
  PegEndLocks(const CZTBItemWorkInstruction* instruction, const std::vector<CZTObject*>& pegs) {
    if (!IsMultiThreadMode()) return;
    for (CZTObject* peg : pegs) {
      auto* other = dynamic_cast<CZTBItemWorkInstruction*>(OtherEnd(instruction, peg));
      CZTBWork* operation = other != nullptr ? other->GetOperation() : nullptr;
      if (operation == nullptr) continue;
      operation->GetLock().Lock();
      locked_.push_back(operation);
    }
  }
  ~PegEndLocks() {
    for (CZTBWork* operation : locked_) operation->GetLock().Unlock();
  }
  PegEndLocks(const PegEndLocks&) = delete;
  PegEndLocks& operator=(const PegEndLocks&) = delete;

 private:
  std::vector<CZTBWork*> locked_;
};

// Merges instruction I of an absorbed work into its counterpart C of the
// receiving work: quantity, pegs (one per other end), and duplicate other-end
// instructions of one work folded into their first sibling of that code.
void MergeIntoCounterpart(CZTBItemWorkInstruction* c, CZTBItemWorkInstruction* i,
                          std::vector<CZTObject*>* deletionList) {
  const bool input = IsInput(i);
  if (i->GetItem() == nullptr) {
    // The other ends forget their pegs to I; I goes with the caller's removal.
    for (CZTObject* peg : PegsOf(i)) {
      CZTObject* other = OtherEnd(i, peg);
      if (other == nullptr) continue;
      other->RemovePropertyValue(input ? kZTOObject_RightPeg : kZTOObject_LeftPeg, CZTValue(peg), false);
      SetPegEnd(peg, input, nullptr);
    }
    return;
  }
  int32_t pegCount = 0, unfixed = 0;
  const double qty = i->GetQty();
  const double unpegged = qty == DBL_MAX ? 0.0 : qty - i->SumPeggedQty(pegCount, unfixed);
  auto addToC = [c](double x) { c->SetQty((c->GetQty() == DBL_MAX ? 0.0 : c->GetQty()) + x); };
  if (unpegged >= 1e-6) addToC(unpegged);

  std::vector<CZTObject*> pegs = PegsOf(i);
  PegEndLocks locks(i, pegs);
  TakePegsOff(i);
  std::vector<CZTObject*> localDelete;
  std::vector<CZTBItemWorkInstruction*> folded;
  const uint32_t otherList = input ? kZTOObject_RightPeg : kZTOObject_LeftPeg;
  for (CZTObject* e : pegs) {
    auto* f = dynamic_cast<CZTBItemWorkInstruction*>(OtherEnd(i, e));
    if (f == nullptr) {
      e->SetStatusFlagDirect(kDeleted);
      localDelete.push_back(e);
      continue;
    }
    CZTObject* partner = nullptr;
    bool duplicate = false;
    for (int32_t n = 0; n < c->GetPegCount();) {
      CZTObject* candidate = c->GetPeg(n);
      auto* g = candidate != nullptr ? dynamic_cast<CZTBItemWorkInstruction*>(OtherEnd(c, candidate)) : nullptr;
      if (g == nullptr) {
        if (candidate != nullptr) {
          c->CZTObject::RemovePropertyValueAt(PegListOf(c), n + 1, false);
          candidate->SetStatusFlagDirect(kDeleted);
          localDelete.push_back(candidate);
          continue;
        }
        ++n;
        continue;
      }
      if (g == f) {
        partner = candidate;
        duplicate = false;
        break;
      }
      if (partner == nullptr && g->GetItem() == f->GetItem() && g->GetOwner() == f->GetOwner() &&
          g->GetCode() == f->GetCode()) {
        partner = candidate;
        duplicate = true;
      }
      ++n;
    }
    if (partner == nullptr) {
      AttachPeg(c, e);
      addToC(PegQty(e));
      continue;
    }
    AddPegQty(partner, PegQty(e));
    addToC(PegQty(e));
    if (duplicate) {
      // f duplicates the partner's other end: its pegs to I go, it leaves its
      // work and its quantity joins the first sibling of its code.
      // (I's pegs lost their end at I already; they are the ones to f.) Later
      // pegs of I to f then find no f and simply go.
      for (CZTObject* peg : pegs)
        if (OtherEnd(i, peg) == static_cast<CZTObject*>(f)) {
          f->RemovePropertyValue(otherList, CZTValue(peg), false);
          SetPegEnd(peg, input, nullptr);
        }
      CZTBWork* former = ToWork(f->GetOwner());
      f->DetachFromOwner();
      f->SetStatusFlagDirect(kDeleted);
      localDelete.push_back(f);
      folded.push_back(f);
      if (former != nullptr) {
        std::vector<CZTBItemWorkInstruction*> siblings;
        if (input) {
          for (CZTBOutputWorkInstruction* o : OutputsOf(former)) siblings.push_back(o);
        } else {
          for (CZTBInputWorkInstruction* in : InputsOf(former)) siblings.push_back(in);
        }
        for (CZTBItemWorkInstruction* s : siblings) {
          if (s == f || s->GetCode() != f->GetCode()) continue;
          if (f->GetQty() != DBL_MAX) s->SetQty((s->GetQty() == DBL_MAX ? 0.0 : s->GetQty()) + f->GetQty());
          break;
        }
      }
    } else {
      f->RemovePropertyValue(otherList, CZTValue(e), false);
      SetPegEnd(e, input, nullptr);
    }
    e->SetStatusFlagDirect(kDeleted);
    localDelete.push_back(e);
  }
  // A folded instruction's remaining pegs go with it.
  for (CZTBItemWorkInstruction* f : folded) {
    for (CZTObject* peg : TakePegsOff(f)) {
      UnlinkFromOtherEnd(f, peg);
      if (std::find(localDelete.begin(), localDelete.end(), peg) == localDelete.end()) {
        peg->SetStatusFlagDirect(kDeleted);
        localDelete.push_back(peg);
      }
    }
  }
  for (CZTObject* object : localDelete) {
    object->UnlinkForDeletion(false, nullptr);
    if (deletionList != nullptr)
      deletionList->push_back(object);
    else
      delete object;
  }
}

// The receiving work's quantity grows by the absorbed one's; an unset
// quantity adds nothing (and two unset ones stay unset).
void AddOutMainItemQty(CZTBWork* target, double added) {
  if (added == DBL_MAX) return;
  const double own = target->GetOperationOutMainItemQty();
  target->SetOperationOutMainItemQty((own == DBL_MAX ? 0.0 : own) + added);
}

template <class T>
T* FindByCode(const std::vector<T*>& list, InternedString code) {
  for (T* x : list)
    if (x->GetCode() == code) return x;
  return nullptr;
}

// ---- Merging split instructions into the root ------------------------------------

// Merges a piece's instruction I into the root's R: quantity (unless only
// the pegs move) and pegs, one peg per other end where they meet.
void MergeSplitInstructionIntoRoot(CZTBItemWorkInstruction* r, CZTBItemWorkInstruction* i, bool pegsOnly) {
  std::vector<CZTObject*> pegs = TakePegsOff(i);
  if (!pegsOnly) {
    const double a = r->GetQty(), b = i->GetQty();
    if (b != DBL_MAX) r->SetQty((a == DBL_MAX ? 0.0 : a) + b);
  }
  for (CZTObject* q : pegs) {
    if (r->GetPegCount() <= 0) {
      AttachPeg(r, q);
      continue;
    }
    if (pegsOnly) {
      UnlinkFromOtherEnd(i, q);
      delete q;
      continue;
    }
    CZTObject* qEnd = OtherEnd(i, q);
    auto* qEndInstruction = dynamic_cast<CZTBItemWorkInstruction*>(qEnd);
    CZTBWork* qOperation = qEndInstruction != nullptr ? qEndInstruction->GetOperation() : nullptr;
    CZTObject* partner = nullptr;
    for (CZTObject* candidate : PegsOf(r)) {
      CZTObject* end = OtherEnd(r, candidate);
      if (end != nullptr && end == qEnd) {
        partner = candidate;
        break;
      }
      auto* endInstruction = dynamic_cast<CZTBItemWorkInstruction*>(end);
      CZTBWork* operation = endInstruction != nullptr ? endInstruction->GetOperation() : nullptr;
      if (operation != nullptr && operation == qOperation && !operation->IsAssigned()) {
        partner = candidate;
        break;
      }
    }
    if (partner == nullptr) {
      AttachPeg(r, q);
      continue;
    }
    AddPegQty(partner, PegQty(q));
    UnlinkFromOtherEnd(i, q);
    delete q;
  }
}

struct RootMaps {
  std::map<CZTObject*, CZTBItemWorkInstruction*> byMaster;
  std::map<InternedString, CZTBItemWorkInstruction*> byCode;
};

}  // namespace

// ---------------------------------------------------------------------------
// Accessors

double CZTBWork::GetOperationOutMainItemQty() const { return StoredDouble(this, kOperationOutMainItemQty); }

void CZTBWork::SetOperationOutMainItemQty(double qty) {
  // Waits for RebalanceSplitOperationQty.
  if (IsSplitOperationRoot() && !IsOrder())
    throw std::logic_error("CZTBWork::SetOperationOutMainItemQty waits for RebalanceSplitOperationQty");
  if (qty == DBL_MAX) {
    RemoveAllPropertyValues(kOperationOutMainItemQty, false);
  } else {
    const double stored = StoredDouble(this, kOperationOutMainItemQty);
    if (stored == DBL_MAX || !(qty - stored > -1e-6 && qty - stored < 1e-6))
      WriteDouble(this, kOperationOutMainItemQty, qty);
  }
}

double CZTBWork::GetUOperationOutMainItemQty() const { return StoredDouble(this, kUOperationOutMainItemQty); }

CZTBWork* CZTBWork::GetNextSplitWork() const { return ToWork(StoredObject(this, kNextSplitWork)); }

void CZTBWork::SetNextSplitWork(CZTBWork* next) {
  if (next == nullptr) {
    RemoveAllPropertyValues(kNextSplitWork, false);
    return;
  }
  const CZTValue value(static_cast<CZTObject*>(next));
  if (GetValueCount(kNextSplitWork) > 0)
    ModifyPropertyValue(kNextSplitWork, value, 1);
  else
    PutPropertyValue(kNextSplitWork, value, 1);
}

bool CZTBWork::HasUserSettings() {
  if (IsOrder()) return true;
  if (GetStatus() >= kWorkStatus_Instructed) return true;
  int32_t n = 0;
  if (StoredInt(this, kZTBOperation_TimeFixedFlag, n) && n != 0) return true;
  if (StoredInt(this, kZTBWork_ResFixedFlag, n) && n != 0) return true;
  if (GetQtyFixedLevelUserSpecified() != INT_MAX) return true;
  if (StoredInt(this, kZTBOperation_UEST, n) && InRange(n)) return true;
  if (StoredInt(this, kZTBOperation_ULET, n) && InRange(n)) return true;
  if (UProductionFactor(this) != DBL_MAX) return true;
  if (GetUOperationOutMainItemQty() != DBL_MAX) return true;
  if (StoredInt(this, kZTBOperation_TimeFixedLevel_UserSpecified, n) && n != INT_MAX) return true;
  if (StoredInt(this, kZTBOperation_UProductionTime, n) && n != INT_MAX) return true;
  if (StoredObject(this, kZTBWork_ReservedMainRes) != nullptr) return true;
  return UsesPeggedWorkTypeC(this);
}

bool UsesPeggedWorkTypeC(const CZTBWork* work) {
  if (work == nullptr) return false;
  for (CZTBInputWorkInstruction* input : InputsOf(work))
    if (PeggedWorkType(input) == kPeggedWorkType_SplitPiece) return true;
  for (CZTBOutputWorkInstruction* output : OutputsOf(work))
    if (PeggedWorkType(output) == kPeggedWorkType_SplitPiece) return true;
  std::vector<CZTBWork*> children;
  work->GetChildWorks(children);
  for (CZTBWork* child : children)
    if (UsesPeggedWorkTypeC(child)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Merging a work into another

void CZTBWork::MergeIntoWork(CZTBWork* target, std::vector<CZTObject*>* deletionList) {
  if (target == nullptr || target == this) return;
  // Inputs: merged into a counterpart of the same code, else moved; not
  // mergeable ones stay; the rest are deleted.
  const std::vector<CZTBInputWorkInstruction*> targetInputs = InputsOf(target);
  std::vector<CZTBItemWorkInstruction*> toMove, toStay;
  for (CZTBInputWorkInstruction* input : InputsOf(this)) {
    if (!IsMergeable(input)) {
      toStay.push_back(input);
      continue;
    }
    if (CZTBInputWorkInstruction* c = FindByCode(targetInputs, input->GetCode()))
      MergeIntoCounterpart(c, input, deletionList);
    else
      toMove.push_back(input);
  }
  for (CZTBItemWorkInstruction* instruction : toMove) MoveInstructionTo(instruction, target);
  for (CZTBItemWorkInstruction* instruction : toStay) instruction->DetachFromOwner();
  RemoveAllItemInstructions(this, true, nullptr);
  for (CZTBItemWorkInstruction* instruction : toStay) AddInputInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));

  const std::vector<CZTBOutputWorkInstruction*> targetOutputs = OutputsOf(target);
  toStay.clear();
  for (CZTBOutputWorkInstruction* output : OutputsOf(this)) {
    if (!IsMergeable(output)) {
      toStay.push_back(output);
      continue;
    }
    if (CZTBOutputWorkInstruction* c = FindByCode(targetOutputs, output->GetCode()))
      MergeIntoCounterpart(c, output, deletionList);
  }
  for (CZTBItemWorkInstruction* instruction : toStay) instruction->DetachFromOwner();
  RemoveAllItemInstructions(this, false, nullptr);
  for (CZTBItemWorkInstruction* instruction : toStay)
    AddOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));

  AddOutMainItemQty(target, GetOperationOutMainItemQty());
}

void CZTBWork::MergeIntoWorkIfFree(CZTBWork* preceding, CZTBWork* target, std::vector<CZTObject*>* deletionList) {
  if (IsMarked(1) || target == this || preceding == nullptr || target == nullptr) return;
  int32_t flag = 0;
  if (GetStatus() > kWorkStatus_Scheduled) return;
  if (StoredInt(this, kZTBOperation_TimeFixedFlag, flag) && flag != 0) return;
  if (StoredInt(this, kZTBWork_ResFixedFlag, flag) && flag != 0) return;
  if (HasUserSettings()) return;

  const std::vector<CZTBInputWorkInstruction*> targetInputs = InputsOf(target);
  std::vector<CZTBItemWorkInstruction*> toMove;
  for (CZTBInputWorkInstruction* input : InputsOf(this)) {
    if (CZTBInputWorkInstruction* c = FindByCode(targetInputs, input->GetCode()))
      MergeIntoCounterpart(c, input, deletionList);
    else
      toMove.push_back(input);
  }
  for (CZTBItemWorkInstruction* instruction : toMove) MoveInstructionTo(instruction, target);
  RemoveAllItemInstructions(this, true, deletionList);

  const std::vector<CZTBOutputWorkInstruction*> targetOutputs = OutputsOf(target);
  for (CZTBOutputWorkInstruction* output : OutputsOf(this))
    if (CZTBOutputWorkInstruction* c = FindByCode(targetOutputs, output->GetCode()))
      MergeIntoCounterpart(c, output, deletionList);
  RemoveAllItemInstructions(this, false, deletionList);

  AddOutMainItemQty(target, GetOperationOutMainItemQty());
  SetMark(1, true);
}

// ---------------------------------------------------------------------------
// Merging split instructions into the root

bool CZTBWork::MergeSplitInstructionsIntoRoot(const std::set<CZTBWork*>* notModel) {
  if (!IsSplitOperationRoot() || IsOrder()) return false;
  std::vector<CZTBWork*> children;
  GetChildWorks(children);
  if (children.empty()) return false;
  size_t modelIndex = 0;
  if (notModel != nullptr) {
    while (modelIndex < children.size() && notModel->count(children[modelIndex]) != 0) ++modelIndex;
    if (modelIndex == children.size()) return false;
  }
  CZTBWork* model = children[modelIndex];

  RootMaps inputs, outputs;
  std::set<CZTObject*> materialGroups;
  {
    const bool own = !InputsOf(this).empty();
    for (CZTBInputWorkInstruction* input : own ? InputsOf(this) : InputsOf(model)) {
      if (!IsMergeable(input)) continue;
      CZTObject* master = input->GetMasterInputInstruction();
      if (HasPeggedWorkType(input))
        inputs.byCode[input->GetCode()] = input;
      else
        inputs.byMaster[master] = input;
      if (master != nullptr && ItemHasMaterialSwitch(input->GetItem()))
        materialGroups.insert(StoredObject(master, kZTBMasterInputInstruction_InputInstructionMaster));
      if (!own) MoveInstructionTo(input, this);
    }
  }
  {
    const bool own = !OutputsOf(this).empty();
    for (CZTBOutputWorkInstruction* output : own ? OutputsOf(this) : OutputsOf(model)) {
      if (!IsMergeable(output)) continue;
      if (HasPeggedWorkType(output))
        outputs.byCode[output->GetCode()] = output;
      else
        outputs.byMaster[output->GetMasterOutputInstruction()] = output;
      if (!own) MoveInstructionTo(output, this);
    }
  }

  std::vector<CZTBWork*> pieces;
  if (notModel != nullptr) {
    pieces.assign(children.begin() + static_cast<std::ptrdiff_t>(modelIndex) + 1, children.end());
  } else {
    pieces.push_back(children.back());
    pieces.insert(pieces.end(), children.begin(), children.end());
  }
  for (CZTBWork* piece : pieces) {
    std::vector<CZTBItemWorkInstruction*> asideInputs, asideOutputs;
    for (CZTBInputWorkInstruction* input : InputsOf(piece)) {
      if (!IsMergeable(input)) {
        asideInputs.push_back(input);
        continue;
      }
      if (HasPeggedWorkType(input)) {
        auto found = inputs.byCode.find(input->GetCode());
        if (found != inputs.byCode.end()) MergeSplitInstructionIntoRoot(found->second, input, true);
        continue;
      }
      CZTObject* master = input->GetMasterInputInstruction();
      if (master == nullptr) continue;
      auto found = inputs.byMaster.find(master);
      if (found != inputs.byMaster.end()) {
        MergeSplitInstructionIntoRoot(found->second, input, false);
      } else if (materialGroups.count(StoredObject(master, kZTBMasterInputInstruction_InputInstructionMaster)) !=
                 0) {
        MoveInstructionTo(input, this);
        inputs.byMaster[master] = input;
      }
    }
    for (CZTBOutputWorkInstruction* output : OutputsOf(piece)) {
      if (!IsMergeable(output)) {
        asideOutputs.push_back(output);
        continue;
      }
      if (HasPeggedWorkType(output)) {
        auto found = outputs.byCode.find(output->GetCode());
        if (found != outputs.byCode.end()) MergeSplitInstructionIntoRoot(found->second, output, true);
        continue;
      }
      CZTObject* master = output->GetMasterOutputInstruction();
      if (master == nullptr) continue;
      auto found = outputs.byMaster.find(master);
      if (found != outputs.byMaster.end()) MergeSplitInstructionIntoRoot(found->second, output, false);
    }
    for (CZTBItemWorkInstruction* instruction : asideInputs) instruction->DetachFromOwner();
    for (CZTBItemWorkInstruction* instruction : asideOutputs) instruction->DetachFromOwner();
    RemoveAllItemInstructions(piece, true, nullptr);
    RemoveAllItemInstructions(piece, false, nullptr);
    for (CZTBItemWorkInstruction* instruction : asideInputs)
      piece->AddInputInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));
    for (CZTBItemWorkInstruction* instruction : asideOutputs)
      piece->AddOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));
  }
  return true;
}

// ---------------------------------------------------------------------------
// Relinking a task's instructions up to its operation

namespace {

// Pegs of the instruction that lead to one other end become one peg;
// fixed pegs are left alone.
void ConsolidatePegs(CZTBItemWorkInstruction* instruction) {
  if (instruction->GetPegCount() <= 1) return;
  std::map<CZTObject*, CZTObject*> first;
  for (int32_t n = 0; n < instruction->GetPegCount();) {
    CZTObject* peg = instruction->GetPeg(n);
    if (peg == nullptr || PegFlag(peg, kZTBPeg_QtyFixed) || PegFlag(peg, kZTBPeg_LinkFixed)) {
      ++n;
      continue;
    }
    CZTObject* end = OtherEnd(instruction, peg);
    auto found = first.find(end);
    if (found == first.end()) {
      first.emplace(end, peg);
      ++n;
      continue;
    }
    AddPegQty(found->second, PegQty(peg));
    instruction->CZTObject::RemovePropertyValueAt(PegListOf(instruction), n + 1, false);
    UnlinkFromOtherEnd(instruction, peg);
    delete peg;
  }
}

// The item of a master input (Item 1007) or output (Item 180) instruction.
CZTObject* MasterItem(CZTObject* master, bool input) {
  if (auto* instruction = dynamic_cast<CZTBItemInstruction*>(master))
    return static_cast<CZTObject*>(instruction->GetItem());
  return StoredObject(master, input ? kMasterInputItem : kMasterOutputItem);
}

UTime TaskEndTime(const CZTBWork* task) {
  if (!task->IsTask() || task->GetWorkType() == kWorkTypeSeqDependentSetupTask) return INT_MAX;
  const CZTBUseInstruction* use = task->GetUseInstruction(0);
  return use != nullptr ? use->GetEndTime() : INT_MAX;
}

// The first instruction survives and takes the others' pegs and quantities;
// the others are deleted. The survivor moves to the operation.
void MergeGroupIntoFirst(const std::vector<CZTBItemWorkInstruction*>& group, CZTBWork* task, CZTBWork* operation) {
  CZTBItemWorkInstruction* survivor = group.front();
  if (survivor->GetQty() == DBL_MAX) survivor->SetQty(0.0);
  for (size_t n = 1; n < group.size(); ++n) {
    CZTBItemWorkInstruction* other = group[n];
    for (CZTObject* peg : TakePegsOff(other)) AttachPeg(survivor, peg);
    if (other->GetQty() != DBL_MAX) survivor->SetQty(survivor->GetQty() + other->GetQty());
    other->DetachFromOwner();
    other->UnlinkForDeletion(false, nullptr);
    delete other;
  }
  if (!IsInput(survivor)) {
    const UTime end = TaskEndTime(task);
    if (InRange(end) && end != survivor->GetTime()) survivor->SetTime(end);
  }
  ConsolidatePegs(survivor);
  MoveInstructionTo(survivor, operation);
}

}  // namespace

bool CZTBWork::RelinkInstructionsToOperation() {
  CZTBWork* operation = ToWork(GetParent());
  if (operation == nullptr || operation->IsOrder()) return true;
  if (!OutputsOf(this).empty()) {
    // Master groups by the master's address, code groups by code.
    std::map<CZTObject*, std::vector<CZTBItemWorkInstruction*>> byMaster;
    std::map<InternedString, std::vector<CZTBItemWorkInstruction*>> byCode;
    for (CZTBOutputWorkInstruction* output : OutputsOf(this)) {
      if (output->GetVirtualFlag())
        MoveInstructionTo(output, operation);
      else if (output->IsExcluded())
        byCode[output->GetCode()].push_back(output);
      else
        byMaster[output->GetMasterOutputInstruction()].push_back(output);
    }
    for (auto& [master, group] : byMaster) {
      if (master == nullptr || MasterItem(master, false) != nullptr) {
        MergeGroupIntoFirst(group, this, operation);
      } else {
        for (CZTBItemWorkInstruction* instruction : group) MoveInstructionTo(instruction, operation);
      }
    }
    for (auto& [code, group] : byCode) MergeGroupIntoFirst(group, this, operation);
    m_instructions.RemoveAllOutputInstructions();
  }
  if (!InputsOf(this).empty()) {
    std::map<CZTObject*, std::vector<CZTBItemWorkInstruction*>> byMaster;
    for (CZTBInputWorkInstruction* input : InputsOf(this)) {
      CZTObject* master = input->GetMasterInputInstruction();
      if (input->GetVirtualFlag() || input->IsExcluded() || master == nullptr)
        MoveInstructionTo(input, operation);
      else
        byMaster[master].push_back(input);
    }
    for (auto& [master, group] : byMaster) {
      if (MasterItem(master, true) != nullptr) {
        MergeGroupIntoFirst(group, this, operation);
      } else {
        for (CZTBItemWorkInstruction* instruction : group) MoveInstructionTo(instruction, operation);
      }
    }
    m_instructions.RemoveAllInputInstructions();
  }
  return true;
}
