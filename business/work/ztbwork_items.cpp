// The item instructions of a work: their place in the work's instruction
// list and the work-level look-ups built on them.
#include <climits>

#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTObject* StoredLink(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object == nullptr || object->GetValueCount(id) <= 0 || !object->GetPropertyValue(id, value, 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

// Positions of the input instructions (the leading class-22 entries) and
// of the output instructions (the class-23 entries right after them);
// entries without class definition are passed over.
struct ItemRanges {
  std::vector<size_t> inputs;
  std::vector<size_t> outputs;
  bool otherAfterInputs = false;  // an entry of another class ends the inputs
};

// The walk of RangesOf without building the index vectors: the collectors
// run on every tree walk and must not allocate.
template <class In, class Out>
void VisitItemRanges(const std::vector<CZTObject*>* items, In onInput, Out onOutput) {
  if (items == nullptr) return;
  size_t i = 0;
  for (; i < items->size(); ++i) {
    CZTObject* entry = (*items)[i];
    if (entry->GetClassDef() == nullptr) continue;
    if (entry->GetClassNumber() != kZTBInputInstruction) break;
    onInput(entry);
  }
  for (; i < items->size(); ++i) {
    CZTObject* entry = (*items)[i];
    if (entry->GetClassDef() == nullptr) continue;
    if (entry->GetClassNumber() != kZTBOutputInstruction) break;
    onOutput(entry);
  }
}

ItemRanges RangesOf(const std::vector<CZTObject*>* items) {
  ItemRanges ranges;
  if (items == nullptr) return ranges;
  size_t i = 0;
  for (; i < items->size(); ++i) {
    CZTObject* entry = (*items)[i];
    if (entry->GetClassDef() == nullptr) continue;
    if (entry->GetClassNumber() != kZTBInputInstruction) break;
    ranges.inputs.push_back(i);
  }
  ranges.otherAfterInputs = i < items->size();
  for (; i < items->size(); ++i) {
    CZTObject* entry = (*items)[i];
    if (entry->GetClassDef() == nullptr) continue;
    if (entry->GetClassNumber() != kZTBOutputInstruction) break;
    ranges.outputs.push_back(i);
  }
  return ranges;
}

// The Order of an output instruction master: its stored value, else the
// definition's default; INT_MAX when neither is a number.
int32_t InstructionMasterOrder(const CZTObject* instructionMaster) {
  CZTValue value;
  const CZTValue* found = nullptr;
  if (instructionMaster->GetValueCount(kZTBOutputInstructionMaster_Order) > 0 &&
      instructionMaster->GetPropertyValue(kZTBOutputInstructionMaster_Order, value, 1)) {
    found = &value;
  } else if (CZTPropertyDef* def = LookupPropertyDefinition(kZTBOutputInstructionMaster_Order)) {
    found = def->GetDefaultValue();
  }
  if (found == nullptr || (found->GetType() != kValueTypeInt4 && found->GetType() != kValueTypeEnum)) return INT_MAX;
  return found->GetInt4();
}

}  // namespace

// ---------------------------------------------------------------------------
// CZTBWorkInstructionList: item instructions

int32_t CZTBWorkInstructionList::InputInstructionKey(const CZTBInputWorkInstruction* instruction) {
  CZTObject* master = instruction->GetMasterInputInstruction();
  CZTObject* instructionMaster = StoredLink(master, kZTBMasterInputInstruction_InputInstructionMaster);
  if (instructionMaster == nullptr) return INT_MAX;
  // GetIndexInParent is 1-based and answers kNotInParent (INT_MAX) when the
  // master is not in its owner's list.
  return instructionMaster->GetIndexInParent();
}

int32_t CZTBWorkInstructionList::OutputInstructionKey(const CZTBOutputWorkInstruction* instruction) {
  CZTObject* master = instruction->GetMasterOutputInstruction();
  CZTObject* instructionMaster = StoredLink(master, kZTBMasterOutputInstruction_OutputInstructionMaster);
  return instructionMaster != nullptr ? InstructionMasterOrder(instructionMaster) : INT_MAX;
}

void CZTBWorkInstructionList::InsertInputInstruction(CZTBInputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  if (m_items == nullptr) {
    m_items = new std::vector<CZTObject*>{instruction};
    return;
  }
  const int32_t key = InputInstructionKey(instruction);
  for (size_t i = 0; i < m_items->size(); ++i) {
    CZTObject* entry = (*m_items)[i];
    if (entry->GetClassDef() == nullptr) continue;
    CZTBInputWorkInstruction* input =
        entry->GetClassNumber() == kZTBInputInstruction ? ToInputWorkInstruction(entry) : nullptr;
    // Equal keys keep their arrival order; the first entry of another
    // class ends the input instructions.
    if (input == nullptr || InputInstructionKey(input) > key) {
      m_items->insert(m_items->begin() + static_cast<std::ptrdiff_t>(i), instruction);
      return;
    }
  }
  m_items->push_back(instruction);
}

void CZTBWorkInstructionList::InsertOutputInstruction(CZTBOutputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  if (m_items == nullptr) {
    m_items = new std::vector<CZTObject*>{instruction};
    return;
  }
  const int32_t key = OutputInstructionKey(instruction);
  for (size_t i = 0; i < m_items->size(); ++i) {
    CZTObject* entry = (*m_items)[i];
    if (entry->GetClassDef() == nullptr || entry->GetClassNumber() != kZTBOutputInstruction) continue;
    CZTBOutputWorkInstruction* output = ToOutputWorkInstruction(entry);
    if (output != nullptr && OutputInstructionKey(output) > key) {
      m_items->insert(m_items->begin() + static_cast<std::ptrdiff_t>(i), instruction);
      return;
    }
  }
  m_items->push_back(instruction);
}

CZTBOutputWorkInstruction* CZTBWorkInstructionList::GetOutputInstruction(int32_t n) const {
  const ItemRanges ranges = RangesOf(m_items);
  if (n < 0 || static_cast<size_t>(n) >= ranges.outputs.size()) return nullptr;
  return ToOutputWorkInstruction((*m_items)[ranges.outputs[static_cast<size_t>(n)]]);
}

CZTBInputWorkInstruction* CZTBWorkInstructionList::GetInputInstruction(int32_t n) const {
  const ItemRanges ranges = RangesOf(m_items);
  if (n < 0 || static_cast<size_t>(n) >= ranges.inputs.size()) return nullptr;
  return ToInputWorkInstruction((*m_items)[ranges.inputs[static_cast<size_t>(n)]]);
}

int32_t CZTBWorkInstructionList::CountInputInstructions() const {
  return static_cast<int32_t>(RangesOf(m_items).inputs.size());
}

int32_t CZTBWorkInstructionList::CountOutputInstructions() const {
  return static_cast<int32_t>(RangesOf(m_items).outputs.size());
}

void CZTBWorkInstructionList::CollectItemInstructions(std::vector<CZTBInputWorkInstruction*>& inputs,
                                                      std::vector<CZTBOutputWorkInstruction*>& outputs,
                                                      bool includeExcluded) const {
  VisitItemRanges(
      m_items,
      [&](CZTObject* entry) {
        if (CZTBInputWorkInstruction* input = ToInputWorkInstruction(entry))
          if (includeExcluded || !input->IsExcluded()) inputs.push_back(input);
      },
      [&](CZTObject* entry) {
        if (CZTBOutputWorkInstruction* output = ToOutputWorkInstruction(entry))
          if (includeExcluded || !output->IsExcluded()) outputs.push_back(output);
      });
}

void CZTBWorkInstructionList::CollectInputInstructions(std::vector<CZTBInputWorkInstruction*>& out,
                                                       bool includeExcluded) const {
  VisitItemRanges(
      m_items,
      [&](CZTObject* entry) {
        if (CZTBInputWorkInstruction* input = ToInputWorkInstruction(entry))
          if (includeExcluded || !input->IsExcluded()) out.push_back(input);
      },
      [](CZTObject*) {});
}

void CZTBWorkInstructionList::CollectOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out,
                                                        bool includeExcluded) const {
  VisitItemRanges(m_items, [](CZTObject*) {}, [&](CZTObject* entry) {
    if (CZTBOutputWorkInstruction* output = ToOutputWorkInstruction(entry))
      if (includeExcluded || !output->IsExcluded()) out.push_back(output);
  });
}

namespace {

// Removes entry i; an emptied vector is freed.
void EraseItemAt(std::vector<CZTObject*>*& items, size_t i) {
  items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
  if (items->empty()) {
    delete items;
    items = nullptr;
  }
}

}  // namespace

bool CZTBWorkInstructionList::RemoveInputInstruction(CZTBInputWorkInstruction* instruction) {
  const ItemRanges ranges = RangesOf(m_items);
  for (size_t i : ranges.inputs) {
    if ((*m_items)[i] == static_cast<CZTObject*>(instruction)) {
      EraseItemAt(m_items, i);
      return true;
    }
  }
  return false;
}

bool CZTBWorkInstructionList::RemoveOutputInstruction(CZTBOutputWorkInstruction* instruction) {
  const ItemRanges ranges = RangesOf(m_items);
  for (size_t i : ranges.outputs) {
    if ((*m_items)[i] == static_cast<CZTObject*>(instruction)) {
      EraseItemAt(m_items, i);
      return true;
    }
  }
  return false;
}

bool CZTBWorkInstructionList::RemoveInputInstructionAt(int32_t n) {
  const ItemRanges ranges = RangesOf(m_items);
  if (n >= 0 && static_cast<size_t>(n) < ranges.inputs.size()) {
    EraseItemAt(m_items, ranges.inputs[static_cast<size_t>(n)]);
    return true;
  }
  // Past the input instructions: false when another class follows them.
  return !ranges.otherAfterInputs;
}

bool CZTBWorkInstructionList::RemoveOutputInstructionAt(int32_t n) {
  const ItemRanges ranges = RangesOf(m_items);
  if (n < 0 || static_cast<size_t>(n) >= ranges.outputs.size()) return false;
  EraseItemAt(m_items, ranges.outputs[static_cast<size_t>(n)]);
  return true;
}

bool CZTBWorkInstructionList::RemoveLastInputInstruction() {
  const ItemRanges ranges = RangesOf(m_items);
  if (ranges.inputs.empty()) return false;
  EraseItemAt(m_items, ranges.inputs.back());
  return true;
}

bool CZTBWorkInstructionList::RemoveLastOutputInstruction() {
  const ItemRanges ranges = RangesOf(m_items);
  if (ranges.outputs.empty()) return false;
  EraseItemAt(m_items, ranges.outputs.back());
  return true;
}

bool CZTBWorkInstructionList::RemoveAllInputInstructions() {
  if (m_items == nullptr) return false;
  for (size_t i = m_items->size(); i-- > 0 && m_items != nullptr;)
    if ((*m_items)[i]->GetClassNumber() == kZTBInputInstruction) EraseItemAt(m_items, i);
  return true;
}

bool CZTBWorkInstructionList::RemoveAllOutputInstructions() {
  if (m_items == nullptr) return false;
  for (size_t i = m_items->size(); i-- > 0 && m_items != nullptr;) {
    const int32_t number = (*m_items)[i]->GetClassNumber();
    if (number == kZTBInputInstruction) break;
    if (number == kZTBOutputInstruction) EraseItemAt(m_items, i);
  }
  return true;
}

bool CZTBWorkInstructionList::ReplaceItemInstruction(int32_t classNumber, int32_t n, CZTObject* instruction) {
  const ItemRanges ranges = RangesOf(m_items);
  const std::vector<size_t>& group = classNumber == kZTBInputInstruction ? ranges.inputs : ranges.outputs;
  if (n < 0 || static_cast<size_t>(n) >= group.size() || instruction == nullptr) return false;
  (*m_items)[group[static_cast<size_t>(n)]] = instruction;
  return true;
}

// ---------------------------------------------------------------------------
// CZTBWork: item instructions

void CZTBWork::AddInputInstruction(CZTBInputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  instruction->SetOwner(this);
  m_instructions.InsertInputInstruction(instruction);
}

void CZTBWork::AddOutputInstruction(CZTBOutputWorkInstruction* instruction) {
  if (instruction == nullptr) return;
  instruction->SetOwner(this);
  m_instructions.InsertOutputInstruction(instruction);
}

void CZTBWork::GetInputInstructions(std::vector<CZTBInputWorkInstruction*>& out) const {
  m_instructions.CollectInputInstructions(out, true);
}

void CZTBWork::GetOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out) const {
  m_instructions.CollectOutputInstructions(out, true);
}

CZTBOutputWorkInstruction* CZTBWork::GetMainOutputInstruction() {
  if (IsTask()) return nullptr;
  CZTBOutputWorkInstruction* best = nullptr;
  {
    OptionalGuard guard(GetLock());
    std::vector<CZTBOutputWorkInstruction*> outputs;
    CollectOutputInstructionsRecursive(outputs);
    int32_t bestOrder = INT_MAX;
    for (CZTBOutputWorkInstruction* output : outputs) {
      if (output->IsExcluded() || output->GetVirtualFlag() || output->GetItem() == nullptr) continue;
      CZTObject* master = output->GetMasterOutputInstruction();
      if (master == nullptr) return output;
      CZTObject* instructionMaster = StoredLink(master, kZTBMasterOutputInstruction_OutputInstructionMaster);
      if (instructionMaster == nullptr) continue;
      const int32_t order = InstructionMasterOrder(instructionMaster);
      // A candidate replaces the best while no best has a set order, or
      // when its own order is set and smaller.
      if (bestOrder == INT_MAX || (order != INT_MAX && order < bestOrder)) {
        best = output;
        bestOrder = order;
      }
    }
  }
  if (best == nullptr && !IsOrder() && IsSplitOperation())
    if (CZTBWork* parent = ToWork(GetParent())) return parent->GetMainOutputInstruction();
  return best;
}

CZTBItem* CZTBWork::GetMainOutputItem() {
  CZTBOutputWorkInstruction* main = GetMainOutputInstruction();
  return main != nullptr ? main->GetItem() : nullptr;
}
