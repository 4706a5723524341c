#include "gui/frame/activeworkspace.h"

#include "core/objmodel/root/ztrootobject.h"
#include "gui/frame/ztgworkspace.h"
#include "platform/localedata.h"

CZTGWorkspace* GetActiveWorkspace() {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  // Asked for on every text comparison: the code is interned once (pooled
  // texts are never freed).
  static const InternedString code = CZTStringPool::Instance().Intern(L"Workspace");
  return ToWorkspace(root->FindChildByCode(code, false));
}

int32_t GetActiveStringDisplayMethod(int32_t noWorkspace) {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetStringDisplayMethod() : noWorkspace;
}

bool GetActiveValueFormatOptions(int32_t& option1, int32_t& option2) {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  option1 = workspace ? workspace->GetValueFormatOption1() : 0;
  option2 = workspace ? workspace->GetValueFormatOption2() : 0;
  return workspace != nullptr;
}

uint32_t GetActiveLocaleID() {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetLocaleID() : zt::GetUserLocale();
}

void SetActiveTopStatusText(const std::wstring& text) {
  if (CZTGWorkspace* workspace = GetActiveWorkspace()) workspace->SetTopStatusText(text);
}

std::vector<int32_t> GetActiveOrganizerPropertyIds() {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetOrganizerPropertyIds() : std::vector<int32_t>();
}

int32_t GetActiveOperationMode(int32_t noWorkspace) {
  const CZTGWorkspace* workspace = GetActiveWorkspace();
  return workspace ? workspace->GetOperationMode() : noWorkspace;
}
