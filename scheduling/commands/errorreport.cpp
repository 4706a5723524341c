#include "scheduling/commands/errorreport.h"

#include <exception>

#include "business/project/ztbproject.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztstringpool.h"
#include "platform/resources.h"
#include "platform/userinterface.h"
#include "scheduling/commands/processingcontext.h"

namespace {

constexpr uint32_t kTextErrorAdvice = 13314;
constexpr uint32_t kTextContactVendor = 13315;
constexpr uint32_t kTextSuspectObjects = 13316;
constexpr uint32_t kMessageBoxWarning = 48;  // exclamation icon, OK button

bool g_trimming = false;

CZTMessage* FileReport(CZTBProject* project, InternedString text, CZTObject* related) {
  return project->AddMessage(kMsgErrorReport, text, nullptr, related, RefreshSynchroChangeSet(),
                             false);
}

}  // namespace

std::wstring BuildErrorReportText(const std::wstring& text) {
  std::wstring report = L"Unknown Error:[ " + text + L" ]";
  const std::wstring context = BuildExceptionReportText();
  if (!context.empty())
    report += L"\n" + zt::LoadLangString(kTextSuspectObjects) + context + L"\n";
  report += L"\n" + zt::LoadLangString(kTextErrorAdvice) + zt::LoadLangString(kTextContactVendor);
  return report;
}

void ReportErrorMessage(const std::wstring& text, int32_t objectID, void* /*ownerWindow*/) {
  const std::wstring report = BuildErrorReportText(text);
  if (!zt::IsSilentMode()) {
    if (auto ui = zt::GetUserInterface()) ui->MessageBox(report, L"", kMessageBoxWarning);
  }
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project) {
    CZTObject* related = objectID != 0 ? project->LookupObjectFromObjectID(objectID) : nullptr;
    InternedString interned = CZTStringPool::Instance().InternWString(std::wstring(report));
    try {
      FileReport(project, interned, related);
    } catch (const std::exception&) {
      // A full message list: make room once and file the report again.
      if (TrimMessageListOnOverflow(project)) FileReport(project, interned, related);
    }
  }
  ClearProcessingContext();
}

bool TrimMessageListOnOverflow(CZTBProject* project) {
  if (g_trimming) return true;
  g_trimming = true;
  try {
    TrimLeadingMessages(project);
    if (project)
      project->AddMessage(kMsgMessagesTrimmed, CZTStringPool::Instance().InternWString(L""),
                          nullptr, nullptr, nullptr, false);
  } catch (const std::exception&) {
    g_trimming = false;
    return false;
  }
  g_trimming = false;
  return true;
}
