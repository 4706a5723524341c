#include "business/work/ztbiteminstruction.h"

#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

bool IsV9MasterFormat() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return false;
  CZTValue value;
  return project->GetValueCount(kZTBProject_MasterFormat) > 0 &&
         project->GetPropertyValue(kZTBProject_MasterFormat, value, 1) && value.GetInt4() == kMasterFormatV9;
}

}  // namespace

CZTBItemInstruction::CZTBItemInstruction(const wchar_t* code, int32_t classNumber)
    : CZTBInstruction(code, classNumber) {}

CZTBItemInstruction::CZTBItemInstruction(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTBInstruction(code, classNumber, kInternedCode) {}

CZTBItemInstruction::~CZTBItemInstruction() = default;

const std::type_info& CZTBItemInstruction::GetRuntimeClass() const { return typeid(CZTBItemInstruction); }

int32_t CZTBItemInstruction::GetClassID() const { return kZTBItemInstructionClassID; }

void CZTBItemInstruction::SetItem(CZTBItem* /*item*/, bool /*keepInverse*/) {}

CZTBItem* CZTBItemInstruction::FindFinalItem() const {
  for (CZTObject* owner = GetOwner(); owner != nullptr; owner = owner->GetOwner()) {
    if (owner->GetClassNumber() == kZTBItem) return ToItem(owner);
  }
  return nullptr;
}

bool CZTBItemInstruction::IsComputedFinalItem(uint32_t id) {
  if (id == kZTBItemInstruction_FinalItem) return true;
  return id == kInputBomInst_FinalItem && !IsV9MasterFormat();
}

int32_t CZTBItemInstruction::GetValueCount(uint32_t id) const {
  if (IsComputedFinalItem(id)) return FindFinalItem() != nullptr ? 1 : 0;
  return CZTBInstruction::GetValueCount(id);
}

bool CZTBItemInstruction::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (!IsComputedFinalItem(id)) return CZTBInstruction::GetPropertyValues(id, values);
  CZTBItem* item = FindFinalItem();
  if (item == nullptr) return false;
  values.emplace_back(static_cast<CZTObject*>(item));
  return true;
}

bool CZTBItemInstruction::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (!IsComputedFinalItem(id)) return CZTBInstruction::GetPropertyValue(id, value, position);
  if (position != 0 && position != 1) return false;
  CZTBItem* item = FindFinalItem();
  value = CZTValue(static_cast<CZTObject*>(item));
  return item != nullptr;
}

// FinalItem refuses every write; 1004 stays writable data (read only in the
// version-9 master format).
bool CZTBItemInstruction::PutPropertyValueResolving(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::PutPropertyValueResolving(id, value, position);
}

bool CZTBItemInstruction::PutPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::PutPropertyValue(id, value, position);
}

bool CZTBItemInstruction::PutPropertyValueMove(uint32_t id, CZTValue& value, int32_t position) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::PutPropertyValueMove(id, value, position);
}

bool CZTBItemInstruction::PutPropertyValueMoveResolving(uint32_t id, CZTValue& value, int32_t position) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::PutPropertyValueMoveResolving(id, value, position);
}

bool CZTBItemInstruction::RemovePropertyValue(uint32_t id, const CZTValue& value, bool firstOnly) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::RemovePropertyValue(id, value, firstOnly);
}

bool CZTBItemInstruction::RemovePropertyValueAt(uint32_t id, int32_t position, bool deleteObjects) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::RemovePropertyValueAt(id, position, deleteObjects);
}

bool CZTBItemInstruction::ModifyPropertyValue(uint32_t id, const CZTValue& value, int32_t position) {
  if (id == kZTBItemInstruction_FinalItem) return false;
  return CZTBInstruction::ModifyPropertyValue(id, value, position);
}
