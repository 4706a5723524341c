#include "business/master/ztbbom.h"

#include <cfloat>

#include "business/item/lowlevelcodestale.h"
#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbiteminstruction.h"
#include "business/work/ztbusebominstruction.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/undo/undoableedit.h"

namespace {

// The fixed head of the property list, before the value-store entries.
constexpr uint32_t kBomFixedIDs[] = {kZTBBom_ProcNo,        kZTBMaster_Type,       kBom_GraphicBomX,
                                     kBom_GraphicBomY,      kZTOObject_Code,       kZTOObject_ObjectID,
                                     kZTOObject_ClassDef,   kZTOObject_InvalidFlag, kZTOObject_StatusFlag,
                                     kZTOObject_StatusFlagExt};
constexpr int32_t kBomFixedCount = 10;

// The item property of a master input (output) instruction.
constexpr uint32_t kInputBomInst_Item = 1007;
constexpr uint32_t kOutputBomInst_Item = 180;

constexpr int32_t kBomLogWarning = 2;

enum SpecialKind : int32_t {
  kKindNone = 0,
  kKindType,
  kKindProcNo,
  kKindGraphic,
  kKindOwnerItem,   // 803 (refuses writes), 1797 (writes reach the store)
  kKindEmptyItem,   // 1795, 1796, 1798
  kKindProcessSeq,  // 2986, 2987, 3536
};

// Looked up at every call: a kept set would outlive its document.
CZTSynchroChangeSet* CurrentBomChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

CZTBItem* ItemOfBomInstruction(CZTObject* instruction, uint32_t itemID) {
  if (instruction == nullptr) return nullptr;
  if (auto* typed = dynamic_cast<CZTBItemInstruction*>(instruction)) return typed->GetItem();
  CZTValue value;
  if (!instruction->GetPropertyValue(itemID, value, 1) || value.GetType() != kValueTypeObject) return nullptr;
  return ToItem(value.GetObject());
}

CZTExpression* BomExpressionSetting(const CZTObject* master, uint32_t propertyID, bool useDefault) {
  CZTValue value;
  if (!GetObjectPropertyValue(master, propertyID, value, 1, useDefault)) return nullptr;
  if (value.GetType() != kValueTypeExpression) return nullptr;
  return dynamic_cast<CZTExpression*>(value.GetRecord());
}

// Writes the value at position 1 (modify when there is one, else put).
bool PutOrModifyBomValue(CZTObject* master, uint32_t propertyID, const CZTValue& value) {
  if (master->GetValueCount(propertyID) > 0) return master->ModifyPropertyValue(propertyID, value, 1);
  return master->PutPropertyValue(propertyID, value, 0);
}

bool IsProjectObject(const CZTObject* object) {
  return object->GetClassNumber() == kZTBProject || dynamic_cast<const CZTBProject*>(object) != nullptr;
}

// The process-sequence lists need the previous masters of an input
// instruction, which are not available yet.
bool ProcessSequenceUnavailable(uint32_t propertyID) {
  // Waits for CZTBBom::CollectPrevMasters.
  Logger::Instance().Print(kBomLogWarning,
                           L"CZTBBom: the process-sequence property %u needs the previous masters of input "
                           L"instructions, not built",
                           static_cast<unsigned>(propertyID));
  return false;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------

CZTBBom::CZTBBom() : CZTBBom(kDefaultCode) {}
CZTBBom::CZTBBom(const wchar_t* code) : CZTObject(code, kZTBMaster) {}
CZTBBom::CZTBBom(InternedString code, InternedCodeTag) : CZTObject(code, kZTBMaster, kInternedCode) {}

CZTBBom::~CZTBBom() {
  // The master owns its instructions; their owner link goes with them.
  for (uint32_t listID : {kZTBBom_InputInstruction, kZTBBom_OutputInstruction, kZTBBom_UseInstruction}) {
    std::vector<CZTObject*> instructions;
    for (int32_t i = 0, n = CZTObject::GetValueCount(listID); i < n; ++i) instructions.push_back(ListAt(listID, i));
    CZTObject::RemovePropertyValueAt(listID, -1, false);
    for (CZTObject* instruction : instructions) {
      if (instruction == nullptr) continue;
      instruction->SetOwner(nullptr);
      delete instruction;
    }
  }
}

CZTBBom* CZTBBom::CreateObject() { return new CZTBBom(kDefaultCode); }

const std::type_info& CZTBBom::GetRuntimeClass() const { return typeid(CZTBBom); }

int32_t CZTBBom::GetClassID() const { return kZTBMaster; }

void CZTBBom::SetAllMarks(bool on) {
  for (uint32_t listID : {kZTBBom_InputInstruction, kZTBBom_OutputInstruction, kZTBBom_UseInstruction})
    for (int32_t i = 0, n = GetValueCount(listID); i < n; ++i)
      if (CZTObject* instruction = ListAt(listID, i)) instruction->SetAllMarks(on);
  CZTObject::SetAllMarks(on);
}

void CZTBBom::SetMarks(uint32_t mask, bool on) {
  for (uint32_t listID : {kZTBBom_InputInstruction, kZTBBom_OutputInstruction, kZTBBom_UseInstruction})
    for (int32_t i = 0, n = GetValueCount(listID); i < n; ++i)
      if (CZTObject* instruction = ListAt(listID, i)) instruction->SetMarks(mask, on);
  CZTObject::SetMarks(mask, on);
}

void CZTBBom::SetMark(int32_t mark, bool on) {
  for (uint32_t listID : {kZTBBom_InputInstruction, kZTBBom_OutputInstruction, kZTBBom_UseInstruction})
    for (int32_t i = 0, n = GetValueCount(listID); i < n; ++i)
      if (CZTObject* instruction = ListAt(listID, i)) instruction->SetMark(mark, on);
  CZTObject::SetMark(mark, on);
}

// ---- Property interface ---------------------------------------------------------

int32_t CZTBBom::SpecialKind(uint32_t propertyID) {
  switch (propertyID) {
    case kZTBMaster_Type: return kKindType;
    case kZTBBom_ProcNo: return kKindProcNo;
    case kBom_GraphicBomX:
    case kBom_GraphicBomY: return kKindGraphic;
    case kBom_FinalItem:
    case kBom_RightItem: return kKindOwnerItem;
    case kBom_LeftItem:
    case kBom_LeftmostItem:
    case kBom_RightmostItem: return kKindEmptyItem;
    case kBom_PrevProc:
    case kBom_NextProc:
    case kBom_NextInputInstructions: return kKindProcessSeq;
    default: return kKindNone;
  }
}

int32_t CZTBBom::GetPropertyCount() const {
  return static_cast<int32_t>(GetValueEntries().size()) + kBomFixedCount;
}

uint32_t CZTBBom::GetPropertyIDAt(int32_t index) const {
  if (index < 0) return kNoPropertyID;
  if (index < kBomFixedCount) return kBomFixedIDs[index];
  const ZTValueStore& store = GetValueEntries();
  const size_t at = static_cast<size_t>(index - kBomFixedCount);
  return at < store.size() ? store[at].GetPropertyID() : kNoPropertyID;
}

int32_t CZTBBom::GetValueCount(uint32_t propertyID) const {
  switch (SpecialKind(propertyID)) {
    case kKindType: return m_type != kTypeUnset ? 1 : 0;
    case kKindProcNo: return m_procNo != INT_MAX ? 1 : 0;
    case kKindGraphic:
      return (propertyID == kBom_GraphicBomX ? m_graphicX : m_graphicY) != DBL_MAX ? 1 : 0;
    case kKindOwnerItem: return GetOwnerItem() != nullptr ? 1 : 0;
    case kKindEmptyItem: return 0;
    case kKindProcessSeq: ProcessSequenceUnavailable(propertyID); return 0;
    default: return CZTObject::GetValueCount(propertyID);
  }
}

bool CZTBBom::HasPropertyValue(uint32_t propertyID, bool defaultCounts) const {
  if (propertyID == kBom_PrevProc || propertyID == kBom_NextProc) return ProcessSequenceUnavailable(propertyID);
  return CZTObject::HasPropertyValue(propertyID, defaultCounts);
}

bool CZTBBom::ReadSpecial(int32_t kind, uint32_t propertyID, CZTValue& value, int32_t position,
                          bool& handled) const {
  handled = true;
  switch (kind) {
    case kKindType:
      if (position != 0 && position != 1) return false;
      value.Reset();
      value.SetInt4(m_type);
      return true;
    case kKindProcNo:
      if (position != 0 && position != 1) return false;
      value.Reset();
      value.SetInt4(m_procNo);
      return true;
    case kKindGraphic:
      if (position != 0 && position != 1) return false;
      value.Reset();
      value.SetFloat8(propertyID == kBom_GraphicBomX ? m_graphicX : m_graphicY);
      return true;
    case kKindOwnerItem:
      if (position != 0 && position != 1) return false;
      value.Reset();
      value.SetObject(GetOwnerItem());
      return true;
    case kKindEmptyItem: return true;
    case kKindProcessSeq: return ProcessSequenceUnavailable(propertyID);
    default: handled = false; return false;
  }
}

bool CZTBBom::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  bool handled = false;
  const bool result = ReadSpecial(SpecialKind(propertyID), propertyID, value, position, handled);
  return handled ? result : CZTObject::GetPropertyValue(propertyID, value, position);
}

bool CZTBBom::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  switch (SpecialKind(propertyID)) {
    case kKindType:
      values.emplace_back(CZTEnum(m_type));
      return true;
    case kKindProcNo:
      values.emplace_back(static_cast<int>(m_procNo));
      return true;
    case kKindGraphic:
      values.emplace_back(propertyID == kBom_GraphicBomX ? m_graphicX : m_graphicY);
      return true;
    case kKindOwnerItem:
      if (CZTBItem* item = GetOwnerItem()) values.emplace_back(static_cast<CZTObject*>(item));
      return true;
    case kKindEmptyItem: return true;
    case kKindProcessSeq: return ProcessSequenceUnavailable(propertyID);
    default: return CZTObject::GetPropertyValues(propertyID, values);
  }
}

bool CZTBBom::AddInputFromItemValue(const CZTValue& value) {
  CZTBItem* item = value.GetType() == kValueTypeObject ? ToItem(value.GetObject()) : nullptr;
  // A value without an item adds nothing.
  if (item == nullptr) return false;
  if (item->IsGroup()) {
    CZTRootObject* root = GetRootObject();
    CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
    if (project != nullptr)
      project->AddMessage(kMsgGroupNotAllowedInField, nullptr, nullptr, this, nullptr, true);
    SetInvalidFlag(true);
    return true;
  }
  return CreateInputInstruction(item) != nullptr;
}

bool CZTBBom::WriteSpecial(uint32_t propertyID, const CZTValue& value, int32_t position, bool& handled) {
  handled = true;
  switch (SpecialKind(propertyID)) {
    case kKindType:
      if (position >= 2) return false;
      m_type = value.GetByte();
      return true;
    case kKindProcNo:
      if (position >= 2) return false;
      m_procNo = value.GetInt4();
      return true;
    case kKindGraphic:
      if (position >= 2) return false;
      (propertyID == kBom_GraphicBomX ? m_graphicX : m_graphicY) = value.GetFloat8();
      return true;
    case kKindOwnerItem:
      if (propertyID == kBom_FinalItem) return false;
      break;
    case kKindProcessSeq: return false;
    default: break;
  }
  handled = false;
  return false;
}

bool CZTBBom::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kZTBBom_InputItem) return AddInputFromItemValue(value);
  bool handled = false;
  const bool result = WriteSpecial(propertyID, value, position, handled);
  return handled ? result : CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTBBom::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  if (propertyID == kZTBBom_InputItem) return AddInputFromItemValue(value);
  bool handled = false;
  const bool result = WriteSpecial(propertyID, value, position, handled);
  return handled ? result : CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTBBom::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  bool handled = propertyID == kZTBBom_InputItem;
  const bool result = handled ? AddInputFromItemValue(value) : WriteSpecial(propertyID, value, position, handled);
  if (!handled) return CZTObject::PutPropertyValueMove(propertyID, value, position);
  if (result) value.Reset();
  return result;
}

bool CZTBBom::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  bool handled = propertyID == kZTBBom_InputItem;
  const bool result = handled ? AddInputFromItemValue(value) : WriteSpecial(propertyID, value, position, handled);
  if (!handled) return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
  if (result) value.Reset();
  return result;
}

bool CZTBBom::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  bool handled = false;
  const bool result = WriteSpecial(propertyID, value, position, handled);
  return handled ? result : CZTObject::ModifyPropertyValue(propertyID, value, position);
}

bool CZTBBom::RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  switch (SpecialKind(propertyID)) {
    case kKindType:
      if (m_type == kTypeUnset || value.GetInt4() != m_type) return false;
      m_type = kTypeUnset;
      return true;
    case kKindProcNo:
      if (m_procNo == INT_MAX || value.GetInt4() != m_procNo) return false;
      m_procNo = INT_MAX;
      return true;
    case kKindGraphic: return false;
    case kKindOwnerItem:
      if (propertyID == kBom_FinalItem) return false;
      break;
    case kKindProcessSeq: return false;
    default: break;
  }
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTBBom::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  MarkLowLevelCodesStaleOnChange(propertyID);
  switch (SpecialKind(propertyID)) {
    case kKindType: m_type = kTypeUnset; return true;
    case kKindProcNo: m_procNo = INT_MAX; return true;
    case kKindGraphic: return false;
    case kKindOwnerItem:
      if (propertyID == kBom_FinalItem) return false;
      break;
    case kKindProcessSeq: return false;
    default: break;
  }
  return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

// ---- Typed accessors ------------------------------------------------------------

int32_t CZTBBom::GetType() const {
  if (m_type != kTypeUnset) return m_type;
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBMaster_Type, value, 1, true)) {
    const TValueType kind = value.GetType();
    if ((kind == kValueTypeEnum || kind == kValueTypeInt4) && value.GetInt4() != kTypeUnset)
      return value.GetInt4();
  }
  return kTypeMasterOperation;
}

bool CZTBBom::SetType(int32_t type) {
  m_type = static_cast<uint8_t>(type);
  return true;
}

int32_t CZTBBom::GetProcNo() const {
  if (m_procNo != INT_MAX) return m_procNo;
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBBom_ProcNo, value, 1, true) && value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return INT_MAX;
}

int32_t CZTBBom::GetSortOrderForSelector() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBBom_SortOrderForSelector, value, 1, true) &&
      value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return INT_MAX;
}

CZTObject* CZTBBom::GetProcess() const {
  CZTValue value;
  if (!CZTObject::GetPropertyValue(kZTBBom_Proc, value, 1) || value.GetType() != kValueTypeObject)
    return nullptr;
  CZTObject* process = value.GetObject();
  return process != nullptr && process->GetClassNumber() == kZTBProcess ? process : nullptr;
}

bool CZTBBom::SetProcess(CZTObject* process) {
  CZTObject* current = GetProcess();
  if (process == nullptr) {
    if (current != nullptr) {
      CZTObject::RemovePropertyValueAt(kZTBBom_Proc, -1, false);
      current->RemovePropertyValue(kProc_BomList, CZTValue(static_cast<CZTObject*>(this)), true);
    }
    SetCode(L"Process Not Specified");
    return true;
  }
  if (process == current) return true;
  if (current != nullptr) {
    ModifyPropertyValue(kZTBBom_Proc, CZTValue(process), 1);
    current->RemovePropertyValue(kProc_BomList, CZTValue(static_cast<CZTObject*>(this)), true);
  } else {
    PutPropertyValue(kZTBBom_Proc, CZTValue(process), 0);
  }
  process->PutPropertyValue(kProc_BomList, CZTValue(static_cast<CZTObject*>(this)), 0);
  SetInternedCode(process->GetCode());
  return true;
}

CZTExpression* CZTBBom::GetProcSelectorExpr(bool useDefault) const {
  return BomExpressionSetting(this, kZTBBom_ProcSelectorExpr, useDefault);
}

CZTExpression* CZTBBom::GetTaskSelectorExpr(bool useDefault) const {
  return BomExpressionSetting(this, kZTBBom_TaskSelectorExpr, useDefault);
}

bool CZTBBom::SetProcSelectorExpr(CZTExpression* expression) {
  if (expression == nullptr) {
    if (CZTObject::GetValueCount(kZTBBom_ProcSelectorExpr) > 0)
      CZTObject::RemovePropertyValueAt(kZTBBom_ProcSelectorExpr, -1, true);
    return true;
  }
  return PutOrModifyBomValue(this, kZTBBom_ProcSelectorExpr, CZTValue(kValueTypeExpression, expression));
}

bool CZTBBom::SetTaskSelectorExpr(CZTExpression* expression) {
  if (expression == nullptr) {
    if (CZTObject::GetValueCount(kZTBBom_TaskSelectorExpr) > 0)
      CZTObject::RemovePropertyValueAt(kZTBBom_TaskSelectorExpr, -1, true);
    return true;
  }
  return PutOrModifyBomValue(this, kZTBBom_TaskSelectorExpr, CZTValue(kValueTypeExpression, expression));
}

bool CZTBBom::SetProcSelectorValidPeriodStartTime(UTime time) {
  return PutOrModifyBomValue(this, kBom_ProcSelectorValidPeriodStartTime, CZTValue::FromTime(time));
}

bool CZTBBom::SetProcSelectorValidPeriodEndTime(UTime time) {
  return PutOrModifyBomValue(this, kBom_ProcSelectorValidPeriodEndTime, CZTValue::FromTime(time));
}

bool CZTBBom::SetProcSelectorLotSizeMin(double value) {
  return PutOrModifyBomValue(this, kBom_ProcSelectorLotSizeMin, CZTValue(value));
}

bool CZTBBom::SetProcSelectorLotSizeMax(double value) {
  return PutOrModifyBomValue(this, kBom_ProcSelectorLotSizeMax, CZTValue(value));
}

bool CZTBBom::EvaluateProcSelector(CZTObject* context) const {
  CZTExpression* expression = GetProcSelectorExpr(true);
  if (expression == nullptr) return true;
  CZTValue result;
  expression->Evaluate(context, nullptr, const_cast<CZTBBom*>(this), result, 0);
  return result.ToBool();
}

CZTBItem* CZTBBom::FindOwnerItem(const CZTObject* object) {
  if (object == nullptr) return nullptr;
  for (CZTObject* current = object->GetParent(); current != nullptr;) {
    if (CZTBItem* item = ToItem(current)) return item;
    CZTObject* parent = current->GetParent();
    if (parent == nullptr || IsProjectObject(parent)) return nullptr;
    current = parent;
  }
  return nullptr;
}

CZTBItem* CZTBBom::GetOwnerItem() const { return FindOwnerItem(this); }

// ---- Instruction lists ----------------------------------------------------------

CZTObject* CZTBBom::ListAt(uint32_t listID, int32_t n) const {
  if (n < 0) return nullptr;
  CZTValue value;
  if (!CZTObject::GetPropertyValue(listID, value, n + 1) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

int32_t CZTBBom::GetInputInstructionCount() const { return GetValueCount(kZTBBom_InputInstruction); }
int32_t CZTBBom::GetOutputInstructionCount() const { return GetValueCount(kZTBBom_OutputInstruction); }
int32_t CZTBBom::GetUseInstructionCount() const { return GetValueCount(kZTBBom_UseInstruction); }

CZTBItemInstruction* CZTBBom::GetInputInstruction(int32_t n) const {
  CZTObject* object = ListAt(kZTBBom_InputInstruction, n);
  return object != nullptr && object->GetClassNumber() == kZTBMasterInputInstruction
             ? dynamic_cast<CZTBItemInstruction*>(object)
             : nullptr;
}

CZTBItemInstruction* CZTBBom::GetOutputInstruction(int32_t n) const {
  CZTObject* object = ListAt(kZTBBom_OutputInstruction, n);
  return object != nullptr && object->GetClassNumber() == kZTBMasterOutputInstruction
             ? dynamic_cast<CZTBItemInstruction*>(object)
             : nullptr;
}

CZTBUseBomInstruction* CZTBBom::GetUseInstruction(int32_t n) const {
  CZTObject* object = ListAt(kZTBBom_UseInstruction, n);
  return object != nullptr && object->GetClassNumber() == kZTBMasterUseInstruction
             ? dynamic_cast<CZTBUseBomInstruction*>(object)
             : nullptr;
}

CZTBItemInstruction* CZTBBom::FindInputInstructionByItem(const CZTBItem* item) const {
  for (int32_t i = 0, n = GetInputInstructionCount(); i < n; ++i) {
    CZTObject* object = ListAt(kZTBBom_InputInstruction, i);
    if (object == nullptr || object->GetClassNumber() != kZTBMasterInputInstruction) continue;
    if (ItemOfBomInstruction(object, kInputBomInst_Item) == item)
      return dynamic_cast<CZTBItemInstruction*>(object);
  }
  return nullptr;
}

CZTBItemInstruction* CZTBBom::FindOutputInstructionByItem(const CZTBItem* item) const {
  for (int32_t i = 0, n = GetOutputInstructionCount(); i < n; ++i) {
    CZTObject* object = ListAt(kZTBBom_OutputInstruction, i);
    if (object == nullptr || object->GetClassNumber() != kZTBMasterOutputInstruction) continue;
    if (ItemOfBomInstruction(object, kOutputBomInst_Item) == item)
      return dynamic_cast<CZTBItemInstruction*>(object);
  }
  return nullptr;
}

// The master owns the instructions of its three lists.
static bool AddOwnedInstruction(CZTBBom* master, uint32_t listID, CZTObject* instruction, int32_t position,
                                CZTSynchroChangeSet* changeSet, bool record) {
  if (instruction == nullptr) return false;
  instruction->SetOwner(master);
  return UndoablePutPropertyValue(master, listID, CZTValue(instruction), position, changeSet, record);
}

bool CZTBBom::AddInputInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                                  bool record) {
  return AddOwnedInstruction(this, kZTBBom_InputInstruction, instruction, position, changeSet, record);
}

bool CZTBBom::AddOutputInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                                   bool record) {
  return AddOwnedInstruction(this, kZTBBom_OutputInstruction, instruction, position, changeSet, record);
}

bool CZTBBom::AddUseInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                                bool record) {
  return AddOwnedInstruction(this, kZTBBom_UseInstruction, instruction, position, changeSet, record);
}

CZTBItemInstruction* CZTBBom::CreateItemInstruction(CZTBItem* item, int32_t classNumber, uint32_t listID) {
  CZTRootObject* root = GetRootObject();
  CZTObjectFactory* factory = root ? root->GetObjectFactory() : nullptr;
  CZTObject* created = factory ? factory->CreateObject(L"", classNumber, true, 0, true) : nullptr;
  auto* instruction = dynamic_cast<CZTBItemInstruction*>(created);
  if (instruction == nullptr) {
    delete created;
    // Waits for CZTBInputBomInstruction.
    Logger::Instance().Print(kBomLogWarning, L"CZTBBom: master input and output instructions cannot be made in "
                                          L"this build; no instruction added");
    return nullptr;
  }
  instruction->SetItem(item, true);
  instruction->SetOwner(this);
  UndoablePutPropertyValue(this, listID, CZTValue(static_cast<CZTObject*>(instruction)), 0,
                           CurrentBomChangeSet(), true);
  return instruction;
}

CZTBItemInstruction* CZTBBom::CreateInputInstruction(CZTBItem* item) {
  return CreateItemInstruction(item, kZTBMasterInputInstruction, kZTBBom_InputInstruction);
}

CZTBItemInstruction* CZTBBom::CreateOutputInstruction(CZTBItem* item) {
  return CreateItemInstruction(item, kZTBMasterOutputInstruction, kZTBBom_OutputInstruction);
}

bool CZTBBom::RemoveInputInstructionAt(int32_t n, bool deleteInstruction) {
  if (n < 0 || n + 1 > GetInputInstructionCount()) return false;
  CZTObject* instruction = ListAt(kZTBBom_InputInstruction, n);
  const bool removed = CZTObject::RemovePropertyValueAt(kZTBBom_InputInstruction, n + 1, false);
  if (deleteInstruction && instruction != nullptr) {
    instruction->DetachFromOwner();
    instruction->UnlinkForDeletion(false, nullptr);
    delete instruction;
  }
  return removed;
}

void CZTBBom::ClearInputInstructionX() {
  std::vector<CZTObject*> objects;
  for (int32_t i = 0, n = CZTObject::GetValueCount(kBom_InputInstructionX); i < n; ++i)
    objects.push_back(ListAt(kBom_InputInstructionX, i));
  CZTObject::RemovePropertyValueAt(kBom_InputInstructionX, -1, false);
  for (CZTObject* object : objects) {
    if (object == nullptr) continue;
    object->UnlinkForDeletion(false, nullptr);
    delete object;
  }
}

void CZTBBom::CollectUseInstructions(std::vector<CZTBUseBomInstruction*>& out, bool firstOnly) const {
  for (int32_t i = 0, n = GetUseInstructionCount(); i < n; ++i) {
    if (firstOnly && !out.empty()) return;
    if (CZTBUseBomInstruction* instruction = GetUseInstruction(i)) out.push_back(instruction);
  }
}

void CZTBBom::CollectUseInstructionsRecursive(std::vector<CZTBUseBomInstruction*>& out, bool firstOnly) const {
  CollectUseInstructions(out, firstOnly);
  for (int32_t i = 1, n = GetChildCount(); i <= n; ++i) {
    if (firstOnly && !out.empty()) return;
    if (const CZTBBom* child = ToBom(GetChildAt(i))) child->CollectUseInstructionsRecursive(out, firstOnly);
  }
}

CZTBBom* ToBom(CZTObject* object) { return dynamic_cast<CZTBBom*>(object); }
const CZTBBom* ToBom(const CZTObject* object) { return dynamic_cast<const CZTBBom*>(object); }
