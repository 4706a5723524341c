#include "scheduling/commands/ztpcommand_selectlayout.h"

#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

IZTWorkspaceLayoutApplier* g_layoutApplier = nullptr;

}  // namespace

IZTWorkspaceLayoutApplier* SetWorkspaceLayoutApplier(IZTWorkspaceLayoutApplier* applier) {
  IZTWorkspaceLayoutApplier* previous = g_layoutApplier;
  g_layoutApplier = applier;
  return previous;
}

CZTPCommand_SelectLayout::~CZTPCommand_SelectLayout() = default;

int32_t CZTPCommand_SelectLayout::Execute(IZTPCommand* /*caller*/) {
  CZTValue value;
  if (!GetPropertyValue(kCommand_SelectLayout_Layout, value, 1) ||
      value.GetType() != kValueTypeObject)
    return 0;
  CZTObject* layout = value.GetObject();
  if (!layout || layout->GetClassNumber() != kClassNumberWorkspaceLayout) return 0;
  if (!g_layoutApplier) {
    // Waits for CZTGWorkspace::ApplyLayout.
    Logger::Instance().Print(3, L"Layout %ls not applied: no workspace can apply layouts",
                             layout->GetCode() ? layout->GetCode() : L"");
    return 0;
  }
  g_layoutApplier->ApplyLayout(layout);
  return 0;
}
