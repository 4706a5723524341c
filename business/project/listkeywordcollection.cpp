#include "business/project/listkeywordcollection.h"

#include <cwchar>
#include <string>
#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/propertycacheservices.h"
#include "business/project/ztbproject.h"
#include "business/project/ztbspec.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbinstruction.h"
#include "business/work/ztbwork.h"
#include "core/expr/lists/classkeywords.h"
#include "core/objmodel/definitions/speccollection.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Table kinds of root specs 1 to 4 and of the project's item container.
constexpr int32_t kFirstRootSpecKind = 103;
constexpr int32_t kItemContainerKind = 107;

CZTObject* ChildWithTableKind(CZTObject* parent, int32_t kind) {
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  for (CZTObject* child : children) {
    CZTValue value;
    if (child != nullptr && child->GetPropertyValue(kTableID, value, 1) && value.GetInt4() == kind)
      return child;
  }
  return nullptr;
}

// Looks the tables up only: the list keywords never add a table to the
// project.
class CZTBSpecRootLookup : public CZTSpecRootLookup {
 public:
  CZTObject* GetRootSpec(CZTProjectBase* base, int32_t index) override {
    CZTBProject* project = CZTBProject::From(base);
    if (project == nullptr) return nullptr;
    if (index >= 1 && index <= 4) return ChildWithTableKind(project, kFirstRootSpecKind + index - 1);
    wchar_t code[32];
    std::swprintf(code, 32, L"Spec%d", index);
    CZTObject* child = project->FindChildByCode(CZTStringPool::Instance().Intern(code), false);
    if (child == nullptr) return nullptr;
    if (child->GetClassNumber() == kZTBSpec || dynamic_cast<CZTBSpec*>(child) != nullptr) return child;
    return nullptr;
  }
  CZTObject* GetRootChangeSpec(CZTProjectBase* base, int32_t index) override {
    CZTBProject* project = CZTBProject::From(base);
    return project != nullptr ? services_.GetRootChangeSpec(project, index, false) : nullptr;
  }

 private:
  CZTBPropertyCacheServices services_;
};

void AppendPegs(CZTBWork* operation, std::vector<CZTObject*>& objects) {
  std::vector<CZTBOutputWorkInstruction*> outputs;
  operation->CollectOutputInstructionsRecursive(outputs);
  for (CZTBOutputWorkInstruction* output : outputs) {
    if (output == nullptr) continue;
    const int32_t count = output->GetPegCount();
    for (int32_t n = 0; n < count; ++n)
      if (CZTObject* peg = output->GetPeg(n)) objects.push_back(peg);
  }
}

void AppendItemInstructions(CZTBProject* project, bool inputs, std::vector<CZTObject*>& objects) {
  CZTObject* container = ChildWithTableKind(project, kItemContainerKind);
  if (container == nullptr) return;
  std::vector<CZTObject*> children;
  container->GetChildList(children);
  for (CZTObject* child : children) {
    CZTBItem* item = ToItem(child);
    if (item == nullptr) continue;
    if (inputs) {
      std::vector<CZTBInputWorkInstruction*> found;
      item->GetInputWorkInstructions(found);
      objects.insert(objects.end(), found.begin(), found.end());
    } else {
      std::vector<CZTBOutputWorkInstruction*> found;
      item->GetOutputWorkInstructions(found);
      objects.insert(objects.end(), found.begin(), found.end());
    }
  }
}

void CollectBusinessKeyword(CZTProjectBase* base, const std::wstring& keyword,
                            std::vector<CZTObject*>& objects) {
  CZTBProject* project = CZTBProject::From(base);
  if (project == nullptr) return;
  std::vector<CZTBWork*> operations;
  if (keyword == L"Operation") {
    project->GetOperationList(operations, true, true);
    objects.insert(objects.end(), operations.begin(), operations.end());
  } else if (keyword == L"Peg") {
    std::vector<CZTObject*> orders;
    project->CollectOrders(orders);
    for (CZTObject* order : orders) {
      operations.clear();
      CZTBOrder::CollectOperations(order, operations, true);
      for (CZTBWork* operation : operations)
        if (operation != nullptr) AppendPegs(operation, objects);
    }
  } else if (keyword == L"InputWorkInstruction" || keyword == L"OutputWorkInstruction") {
    AppendItemInstructions(project, keyword == L"InputWorkInstruction", objects);
  } else if (keyword == L"UseInstruction") {
    project->GetOperationList(operations, false, true);
    std::vector<CZTBUseInstruction*> uses;
    for (CZTBWork* operation : operations)
      if (operation != nullptr) operation->CollectUseInstructionsRecursive(uses);
    objects.insert(objects.end(), uses.begin(), uses.end());
  }
}

}  // namespace

void InstallListKeywordCollection() {
  // Never destroyed: expressions may be evaluated while statics go away.
  static auto* lookup = new CZTBSpecRootLookup();
  SetSpecRootLookup(lookup);
  SetBusinessListKeywordCollector(&CollectBusinessKeyword);
}
