#include "business/resource/v9resourcelookup.h"

#include <cwchar>

#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/v9/v9resourcelookup.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

bool SameText(InternedString a, InternedString b) {
  return a == b || (a != nullptr && b != nullptr && std::wcscmp(a, b) == 0);
}

// The use type (1350) the use instruction holds; -1 when none.
int32_t UseTypeOf(const CZTBUseInstruction* use) {
  constexpr uint32_t kUseTypeV9 = 1350;  // UseBomInst_TypeV9
  CZTValue value;
  if (use->GetValueCount(kUseTypeV9) <= 0 || !use->GetPropertyValue(kUseTypeV9, value, 1))
    return -1;
  return value.GetType() == kValueTypeEnum || value.GetType() == kValueTypeInt4 ? value.GetInt4()
                                                                                : -1;
}

class ProjectV9ResourceLookup : public IZTV9ResourceLookup {
 public:
  CZTBResource* FindResourceByCode(InternedString code) const override {
    CZTRootObject* root = GetRootObject();
    CZTBProject* project = root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
    if (project == nullptr || code == nullptr || *code == 0) return nullptr;
    return project->FindResourceByCode(code, kResourceTypeAny);
  }

  const CZTObject* FindResourceObjectByCode(InternedString code) const override {
    return FindResourceByCode(code);
  }

  bool IsResourceGroupMember(const CZTObject* group, const CZTObject* member) const override {
    const auto* groupResource = dynamic_cast<const CZTBResource*>(group);
    if (groupResource == nullptr || member == nullptr) return false;
    const int32_t count = groupResource->GetGroupMemberCount();
    for (int32_t i = 0; i < count; ++i) {
      CZTBGroup* listed = groupResource->GetGroupMember(i);
      if (listed != nullptr && listed->GetObject() == member) return true;
    }
    return false;
  }

  bool FindTermUseResource(CZTBWork* operation, InternedString useTypeName,
                           CZTBResource*& resource) const override {
    resource = nullptr;
    if (operation == nullptr || !operation->IsAssigned()) return false;
    if (operation->IsTask()) operation = ToWork(operation->GetParent());
    if (operation == nullptr) return true;
    resource = operation->FindTaskUseResource([useTypeName](CZTBUseInstruction* use) {
      CZTObject* master = use->GetMasterUseInstruction();
      return SameText(master != nullptr ? master->GetCode() : use->GetCode(), useTypeName);
    });
    return true;
  }

  bool FindBufferUseResource(CZTBWork* work, int32_t useTypeNumber,
                             CZTBResource*& resource) const override {
    resource = nullptr;
    if (work == nullptr || !work->IsAssigned()) return false;
    CZTBWork* operation = work->GetOperation();
    if (operation == nullptr) return true;
    resource = operation->FindTaskUseResource(
        [useTypeNumber](CZTBUseInstruction* use) { return UseTypeOf(use) == useTypeNumber; });
    return true;
  }

  bool IsOrderWork(CZTBWork* work) const override { return work != nullptr && work->IsOrder(); }

  InternedString GetMasterProcessCode(CZTBWork* work) const override {
    constexpr uint32_t kMasterProcess = 1013;  // Bom_Proc
    CZTObject* master = work != nullptr ? work->GetMaster() : nullptr;
    CZTValue value;
    if (master == nullptr || master->GetValueCount(kMasterProcess) <= 0 ||
        !master->GetPropertyValue(kMasterProcess, value, 1) || value.GetType() != kValueTypeObject)
      return nullptr;
    CZTObject* process = value.GetObject();
    return process != nullptr ? process->GetCode() : nullptr;
  }

  InternedString GetMainOutputItemCode(CZTBWork* work) const override {
    CZTBItem* item = work != nullptr ? work->GetMainOutputItem() : nullptr;
    return item != nullptr ? static_cast<CZTObject*>(item)->GetCode() : nullptr;
  }
};

}  // namespace

void InstallV9ResourceLookup() {
  static ProjectV9ResourceLookup lookup;
  SetV9ResourceLookup(&lookup);
}
