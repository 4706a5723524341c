// Sharing the item instructions of a split operation with a new sibling:
// each instruction is divided in the ratio of the two quantities, the
// staying part keeps the first pegs in hand-out order and the moving part
// takes the rest to a new instruction of the sibling.
#include <cfloat>
#include <set>
#include <stdexcept>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztbpeg.h"
#include "business/work/splitdistribution.h"
#include "business/work/splitportions.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kShareDynamicSplitPeggingOrder = 2717;
constexpr uint32_t kShareMaterialSwitchItemCode = 2682;
constexpr uint32_t kShareMaterialSwitchItem = 2683;
constexpr uint32_t kSharePeggedWorkType = 3787;
constexpr uint32_t kShareTaskToRelinkDown = 3867;
constexpr int32_t kSharePeggedWorkTypeC = 40;

bool ShareAboutZero(double x) { return x > -1e-6 && x < 1e-6; }

int32_t ShareStoredInt(const CZTObject* object, uint32_t id, int32_t fallback) {
  CZTValue value;
  if (object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return fallback;
  return value.GetInt4();
}

bool ShareHasMaterialSwitch(const CZTBItem* item) {
  return item != nullptr &&
         (item->GetValueCount(kShareMaterialSwitchItem) > 0 || item->GetValueCount(kShareMaterialSwitchItemCode) > 0);
}

// The part of the instruction's quantity a production quantity at the ratio
// needs. Without a master instruction it is the quantity times the ratio;
// the master's formulas belong to the order explosion.
double ShareInstructionQty(const CZTBItemWorkInstruction* instruction, double qty, double ratio, bool input) {
  const CZTObject* master = input ? static_cast<const CZTBInputWorkInstruction*>(instruction)->GetMasterInputInstruction()
                                  : static_cast<const CZTBOutputWorkInstruction*>(instruction)->GetMasterOutputInstruction();
  if (master == nullptr) return qty * ratio;
  // Waits for CalcInputInstructionQty.
  throw std::logic_error(input ? "Dividing an input instruction with a master instruction needs CalcInputInstructionQty, "
                                 "which does not exist yet"
                               : "Dividing an output instruction with a master instruction needs "
                                 "CalcOutputInstructionQty, which does not exist yet");
}

// A new instruction of the same kind with the source's code and settings;
// the item's own list is entered when the instruction gets its owner.
CZTBItemWorkInstruction* ShareNewInstructionLike(CZTBItemWorkInstruction* source, bool input) {
  CZTObject* made = UndoableCreateObjectWithSymbol(source->GetCode(), input ? kZTBInputInstruction : kZTBOutputInstruction,
                                                   nullptr, false);
  auto* copy = dynamic_cast<CZTBItemWorkInstruction*>(made);
  if (copy == nullptr) {
    delete made;
    throw std::runtime_error("A work instruction could not be created");
  }
  copy->SetQty(source->GetQty());
  if (input) {
    static_cast<CZTBInputWorkInstruction*>(copy)->SetMasterInputInstruction(
        static_cast<CZTBInputWorkInstruction*>(source)->GetMasterInputInstruction());
    copy->SetOwnPeggingMethod(source->GetOwnPeggingMethod() != 0 ? source->GetOwnPeggingMethod()
                                                                 : static_cast<uint8_t>(source->ReadPeggingMethod()));
  } else {
    static_cast<CZTBOutputWorkInstruction*>(copy)->SetMasterOutputInstruction(
        static_cast<CZTBOutputWorkInstruction*>(source)->GetMasterOutputInstruction());
    copy->SetOwnPeggingMethod(static_cast<uint8_t>(source->ReadPeggingMethod()));
  }
  copy->SetTime(source->GetTime());
  const int32_t peggedType = ShareStoredInt(source, kSharePeggedWorkType, -1);
  if (peggedType != -1) copy->SetPeggedWorkType(peggedType);
  const int32_t relink = ShareStoredInt(source, kShareTaskToRelinkDown, 7);
  if (relink != 7) copy->SetTaskToRelinkDown(relink);
  return copy;
}

void ShareAttach(CZTBItemWorkInstruction* instruction, CZTLinkObject* peg, bool input) {
  if (input) peg->SetRightInstruction(instruction);
  else peg->SetLeftInstruction(instruction);
  instruction->AddPeg(peg, 0);
}

// A new instruction (item given) also enters its item's list.
void ShareGiveToSibling(CZTBItemWorkInstruction* instruction, CZTBWork* sibling, bool input, CZTBItem* newItem) {
  if (input) sibling->AddInputInstruction(static_cast<CZTBInputWorkInstruction*>(instruction));
  else sibling->AddOutputInstruction(static_cast<CZTBOutputWorkInstruction*>(instruction));
  if (newItem != nullptr) instruction->SetItem(newItem, true);
}

// A new peg with the source peg's code and type from the other end of the
// source to the instruction.
CZTLinkObject* ShareCopyPeg(const CZTLinkObject* peg, CZTBItemWorkInstruction* instruction, bool input, double qty) {
  auto* made = dynamic_cast<CZTLinkObject*>(UndoableCreateObjectWithSymbol(peg->GetCode(), kZTBPeg, nullptr, false));
  if (made == nullptr) throw std::runtime_error("A peg could not be created");
  made->SetPegType(peg->GetPegType());
  made->PutPropertyValue(kZTBPeg_Qty, CZTValue(qty), 1);
  CZTObject* other = input ? peg->GetLeftInstruction() : peg->GetRightInstruction();
  if (other != nullptr) {
    other->PutPropertyValue(input ? kZTOObject_RightPeg : kZTOObject_LeftPeg, CZTValue(static_cast<CZTObject*>(made)), 0);
    if (input) made->SetLeftInstruction(other);
    else made->SetRightInstruction(other);
  }
  ShareAttach(instruction, made, input);
  return made;
}

void CopyWholeToSibling(CZTBItemWorkInstruction* instruction, CZTBWork* sibling, bool input) {
  const int32_t peggedType = ShareStoredInt(instruction, kSharePeggedWorkType, -1);
  if (peggedType == kSharePeggedWorkTypeC) return;
  CZTBItemWorkInstruction* copy = ShareNewInstructionLike(instruction, input);
  ShareGiveToSibling(copy, sibling, input, instruction->GetItem());
  for (int32_t i = 0; i < instruction->GetPegCount(); ++i) {
    auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i));
    if (peg == nullptr) continue;
    const bool keepUnset = peggedType != -1 && peg->GetLinkFixed();
    CZTLinkObject* made = ShareCopyPeg(peg, copy, input, keepUnset ? DBL_MAX : 0.0);
    if (keepUnset) made->SetLinkFixed(true);
  }
}

// Pegs left over when nothing moves: they leave their other end and go.
void ShareDropPegs(PegQueue& pegs, bool input) {
  for (CZTLinkObject* peg : pegs) {
    if (auto* other = dynamic_cast<CZTBItemWorkInstruction*>(input ? peg->GetLeftInstruction() : peg->GetRightInstruction()))
      other->UnlinkPeg(peg);
  }
  // Destroyed through the id tables: a peg may be registered there.
  DestroyObjectTrees(std::vector<CZTObject*>(pegs.begin(), pegs.end()));
  pegs.clear();
}

// groups gathers the material groups met; shared holds the inputs already
// shared, whose parts count as covering the group's requirement.
void ShareWithSibling(CZTBWork* work, CZTBItemWorkInstruction* instruction, CZTBWork* sibling, bool input,
                      std::set<CZTObject*>* groups, const std::set<CZTObject*>* shared) {
  if (instruction->IsExcluded() || instruction->GetVirtualFlag()) {
    CopyWholeToSibling(instruction, sibling, input);
    return;
  }
  const double own = work->GetOperationOutMainItemQty();
  const double theirs = sibling->GetOperationOutMainItemQty();
  const double total = (own == DBL_MAX ? 0.0 : own) + (theirs == DBL_MAX ? 0.0 : theirs);
  const double r = ShareAboutZero(total) || theirs == DBL_MAX ? 0.0 : theirs / total;
  const double q = instruction->GetQty() == DBL_MAX ? 0.0 : instruction->GetQty();
  CZTBItem* item = instruction->GetItem();
  double g = ShareInstructionQty(instruction, q, 1.0 - r, input);
  double h = q - g;
  const bool materialSwitch = input && ShareHasMaterialSwitch(item);
  if (materialSwitch && groups != nullptr) {
    auto* asInput = static_cast<CZTBInputWorkInstruction*>(instruction);
    if (CZTObject* master = asInput->GetMasterInputInstruction()) {
      CZTValue group;
      if (master->GetValueCount(kZTBMasterInputInstruction_InputInstructionMaster) > 0 &&
          master->GetPropertyValue(kZTBMasterInputInstruction_InputInstructionMaster, group, 1) &&
          group.GetObject() != nullptr)
        groups->insert(group.GetObject());
    }
    const double t = ShareInstructionQty(instruction, own == DBL_MAX ? 0.0 : own, r, input);
    const double c = SumMaterialGroupCoverage(asInput, work, shared);
    g = (t - q >= 1e-6 ? q : t) * (1.0 - c);
    h = q - g;
  }

  if (instruction->GetPegCount() > 0 && item != nullptr) {
    PegQueue pegs;
    for (int32_t i = 0; i < instruction->GetPegCount(); ++i)
      if (auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i))) pegs.push_back(peg);
    const bool byTime = ShareStoredInt(item, kShareDynamicSplitPeggingOrder, 0) == 1;
    if (input) SortInputPegs(pegs, work->GetSplitDirection(), !byTime);
    else SortOutputPegs(pegs, work->GetSplitDirection(), !byTime);
    instruction->ClearPegs();
    PegQueue staying;
    if (input) TakeInputPegsForQty(pegs, staying, g, false, nullptr);
    else TakeOutputPegsForQty(pegs, staying, g, false, nullptr);
    for (CZTLinkObject* peg : staying) ShareAttach(instruction, peg, input);
    if (h < 1e-6) {
      ShareDropPegs(pegs, input);
      return;
    }
    CZTBItemWorkInstruction* moving = instruction;
    CZTBItem* newItem = nullptr;
    if (ShareAboutZero(g)) {
      instruction->SetQty(h);
      instruction->DetachFromOwner();
    } else {
      moving = ShareNewInstructionLike(instruction, input);
      newItem = item;
      instruction->SetQty(g);
      moving->SetQty(h);
    }
    for (CZTLinkObject* peg : pegs) ShareAttach(moving, peg, input);
    ShareGiveToSibling(moving, sibling, input, newItem);
    return;
  }

  instruction->SetQty(g);
  if (materialSwitch && h < 1e-6) return;
  CZTBItemWorkInstruction* copy = ShareNewInstructionLike(instruction, input);
  copy->SetQty(h);
  ShareGiveToSibling(copy, sibling, input, item);
  for (int32_t i = 0; i < instruction->GetPegCount(); ++i)
    if (auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i))) ShareCopyPeg(peg, copy, input, 0.0);
}

// The works at the other end of the pegs the first piece would receive.
void DummySplitInstruction(CZTBWork* work, CZTBItemWorkInstruction* instruction, CZTBWork* firstPiece,
                           std::set<CZTBWork*>& works, bool input) {
  if (instruction->GetVirtualFlag()) return;
  const auto otherEnd = [input](const CZTLinkObject* peg) {
    CZTObject* other = input ? peg->GetLeftInstruction() : peg->GetRightInstruction();
    return other != nullptr ? ToWork(other->GetOwner()) : nullptr;
  };
  PegQueue pegs;
  for (int32_t i = 0; i < instruction->GetPegCount(); ++i)
    if (auto* peg = dynamic_cast<CZTLinkObject*>(instruction->GetPeg(i))) pegs.push_back(peg);
  if (instruction->IsExcluded()) {
    for (CZTLinkObject* peg : pegs)
      if (CZTBWork* other = otherEnd(peg)) works.insert(other);
    return;
  }
  if (pegs.empty() || firstPiece == nullptr) return;
  CZTBItem* item = instruction->GetItem();
  const bool byCode = item == nullptr || ShareStoredInt(item, kShareDynamicSplitPeggingOrder, 0) == 0;
  if (input) SortInputPegs(pegs, work->GetSplitDirection(), byCode);
  else SortOutputPegs(pegs, work->GetSplitDirection(), byCode);
  const double q = instruction->GetQty() == DBL_MAX ? 0.0 : instruction->GetQty();
  const double own = work->GetOperationOutMainItemQty();
  // A work without a quantity of its own divides in the ratio 1.
  const double ratio = own == DBL_MAX || ShareAboutZero(own) ? 1.0 : q / own;
  const double pieceQty = firstPiece->GetOperationOutMainItemQty();
  // A negative need hands out nothing, as the reduce rule's need of 0 does.
  const double need = ShareInstructionQty(instruction, pieceQty == DBL_MAX ? 0.0 : pieceQty, ratio, input);
  DummyPegVector dummies;
  PegQueue taken;
  TakePegsForQtyDummy(pegs, taken, dummies, need);
  for (CZTLinkObject* peg : taken)
    if (CZTBWork* other = otherEnd(peg)) works.insert(other);
}

}  // namespace

bool CZTBWork::EvaluateDummySplit(double firstQty, double secondQty, std::set<CZTBWork*>& suppliers,
                                  std::set<CZTBWork*>& consumers) {
  CZTBWork first(L"dummySplit1");
  CZTBWork second(L"dummySplit2");
  first.SetOperationOutMainItemQty(firstQty);
  second.SetOperationOutMainItemQty(secondQty);
  std::vector<CZTBWork*> pieces;
  if (IsSplitOperationRoot()) GetChildWorks(pieces);
  pieces.push_back(&first);
  pieces.push_back(&second);
  SortPieces(pieces, GetSplitDirection());
  std::vector<CZTBInputWorkInstruction*> inputs;
  std::vector<CZTBOutputWorkInstruction*> outputs;
  m_instructions.CollectItemInstructions(inputs, outputs, true);
  for (CZTBInputWorkInstruction* input : inputs) DummySplitInstruction(this, input, pieces.front(), suppliers, true);
  for (CZTBOutputWorkInstruction* output : outputs)
    DummySplitInstruction(this, output, pieces.front(), consumers, false);
  return true;
}

bool CZTBWork::ShareInstructionsWithSibling(CZTBWork* sibling) {
  if (sibling == nullptr || sibling == this) return false;
  std::vector<CZTBInputWorkInstruction*> inputs;
  std::vector<CZTBOutputWorkInstruction*> outputs;
  m_instructions.CollectItemInstructions(inputs, outputs, true);
  std::set<CZTObject*> groups, shared;
  for (CZTBInputWorkInstruction* input : inputs) {
    ShareWithSibling(this, input, sibling, true, &groups, &shared);
    shared.insert(input);
  }
  for (CZTBOutputWorkInstruction* output : outputs) ShareWithSibling(this, output, sibling, false, nullptr, nullptr);
  return true;
}
