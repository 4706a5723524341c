#include "scheduling/commands/ztpcommand_table.h"

#include "scheduling/commands/commandutilities.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "platform/resources.h"
#include "scheduling/commands/commandrun.h"

namespace {

constexpr uint32_t kTextTableCommands = 11602;  // "テーブルフック"
constexpr uint32_t kCommand_Table_EntryName = 739;
constexpr uint32_t kCommand_Table_Method = 740;

constexpr const wchar_t* kTableKinds[] = {
    L"Order", L"IMaster", L"Resource", L"Item", L"Calendar", L"Shift", L"Process", L"Customer",
    L"SubResourceSetup", L"ItemSetup", L"SpecSetup", L"Spec", L"TaskMaster",
    L"UseInstructionMaster", L"InputInstructionMaster", L"OutputInstructionMaster"};
constexpr const wchar_t* kTableGestures[] = {
    L"PopupOnTableCell", L"LeftDblClickOnTableCell", L"PopupOnTableLeft",
    L"LeftDblClickOnTableLeft", L"PopupOnTableTop", L"LeftDblClickOnTableTop",
    L"PopupOnTableCorner", L"LeftDblClickOnTableCorner"};
constexpr const wchar_t* kDispatchingGestures[] = {
    L"PopupOnDispatchingViewCell", L"LeftDblClickOnDispatchingViewCell",
    L"PopupOnDispatchingViewTop", L"LeftDblClickOnDispatchingViewTop",
    L"PopupOnDispatchingViewResourceHeader", L"LeftDblClickOnDispatchingViewResourceHeader"};

// Closes the undo transaction on every way out.
class TableHookTransaction {
 public:
  TableHookTransaction() : manager_(GetCommandManager()) {
    if (manager_) manager_->BeginTransaction();
  }
  ~TableHookTransaction() {
    if (manager_) manager_->EndTransaction();
  }
  TableHookTransaction(const TableHookTransaction&) = delete;
  TableHookTransaction& operator=(const TableHookTransaction&) = delete;

 private:
  CZTCommandManager* manager_;
};

CZTObject* MakeTableNode(CZTObject* parent, const wchar_t* code) {
  return parent->CreateChildOfClass(code, 0, kClassNumberCommandTable, true, true);
}

bool HasChildCoded(CZTObject* node, const wchar_t* code) {
  return node->FindChildByCode(CZTStringPool::Instance().Intern(code), false) != nullptr;
}

void DropRetiredTableDefinitions() {
  DropRetiredClassProperties(kClassNumberCommandTable, kCommand_Table_EntryName, kCommand_Table_Method);
}

}  // namespace

CZTPCommand_Table::~CZTPCommand_Table() = default;

int32_t CZTPCommand_Table::Execute(IZTPCommand* caller) {
  const int32_t count = GetChildCount();
  if (count == 0) return kCommandResult_NoSteps;
  int32_t result = 0;
  TableHookTransaction transaction;
  for (int32_t i = 1; i <= count; ++i) {
    if (IsDocumentCommandPending()) break;
    IZTPCommand* child = AsCommand(GetChildAt(i));
    if (!child) continue;
    result = child->Execute(caller);
    if (result == kCommandResult_Break || result == kCommandResult_Error) break;
  }
  if (CZTSynchroBatch* batch = GetSynchroBatch(); batch && !batch->busy) batch->Broadcast();
  return result;
}

CZTPCommand_Table* GetProjectTableCommand(CZTBProject* project) {
  CZTObject* commandRoot = project ? project->GetCommandRoot() : nullptr;
  if (!commandRoot) return nullptr;
  return dynamic_cast<CZTPCommand_Table*>(
      commandRoot->FindChildByCode(CZTStringPool::Instance().Intern(kTableCommandRootCode), false));
}

CZTPCommand_Table* CreateDefaultTableCommands(CZTBProject* project) {
  CZTObject* commandRoot = project ? project->GetCommandRoot() : nullptr;
  if (!commandRoot) return nullptr;
  auto* tableRoot = dynamic_cast<CZTPCommand_Table*>(MakeTableNode(commandRoot, kTableCommandRootCode));
  if (!tableRoot) return nullptr;
  tableRoot->SetDisplayCode(
      CZTStringPool::Instance().InternWString(zt::LoadLangString(kTextTableCommands)));
  for (const wchar_t* kind : kTableKinds) {
    CZTObject* node = MakeTableNode(tableRoot, kind);
    if (!node) continue;
    for (const wchar_t* gesture : kTableGestures) MakeTableNode(node, gesture);
  }
  if (CZTObject* dispatching = MakeTableNode(tableRoot, L"DispatchingView"))
    for (const wchar_t* gesture : kDispatchingGestures) MakeTableNode(dispatching, gesture);
  return tableRoot;
}

void RemoveRetiredTableProperties(CZTObject* node) {
  if (!node) return;
  node->RemoveAllPropertyValues(kCommand_Table_EntryName, false);
  node->RemoveAllPropertyValues(kCommand_Table_Method, false);
  const int32_t count = node->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) RemoveRetiredTableProperties(node->GetChildAt(i));
}

void UpgradeTableCommands(CZTBProject* project) {
  DropRetiredTableDefinitions();
  CZTPCommand_Table* tableRoot = GetProjectTableCommand(project);
  if (!tableRoot) return;
  const bool outdated = HasChildCoded(tableRoot, L"Stock") || HasChildCoded(tableRoot, L"Result") ||
                        !HasChildCoded(tableRoot, L"UseInstructionMaster") ||
                        !HasChildCoded(tableRoot, L"InputInstructionMaster") ||
                        !HasChildCoded(tableRoot, L"OutputInstructionMaster");
  if (outdated) {
    // The user's steps under the old tree go with it.
    DeleteObjectList({tableRoot}, false, nullptr);
    tableRoot = CreateDefaultTableCommands(project);
  }
  RemoveRetiredTableProperties(tableRoot);
}
