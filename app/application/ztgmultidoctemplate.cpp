#include "app/application/ztgmultidoctemplate.h"

#include <cwctype>
#include <filesystem>

#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

namespace fs = std::filesystem;

namespace {

void WarnNoDocumentOpener() {
  // Waits for CZtDoc.
  zt::GetUserInterface()->WriteMessageWindow(L"Warning: no project document is installed; the file was not opened");
}

}  // namespace

CZTGMultiDocTemplate::CZTGMultiDocTemplate(std::shared_ptr<IZtDocumentOpener> opener) : opener_(std::move(opener)) {}

std::wstring CZTGMultiDocTemplate::GetLowerExtension(const std::wstring& path) {
  const size_t nameStart = path.find_last_of(L"\\/");
  const size_t dot = path.rfind(L'.');
  if (dot == std::wstring::npos || (nameStart != std::wstring::npos && dot < nameStart)) return std::wstring();
  std::wstring extension = path.substr(dot);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return extension;
}

CZtDoc* CZTGMultiDocTemplate::OpenDocumentFile(const std::wstring& path, bool /*makeVisible*/) {
  const std::wstring extension = GetLowerExtension(path);
  auto ui = zt::GetUserInterface();

  if (GetRootObject()) {
    if (extension == L".xml") {
      if (!opener_) {
        WarnNoDocumentOpener();
        return nullptr;
      }
      bool saved = false;
      SuspendCommandRecording(saved);
      struct Restore {
        bool saved;
        ~Restore() { RestoreCommandRecording(saved); }
      } restore{saved};
      if (opener_->ImportXmlFile(path)) FlushSynchroBatch();
      return nullptr;
    }
    // One process holds one project.
    ui->MessageBox(zt::LoadLangString(kMsgOneProjectPerProcess), L"Zentrak", MB_OK);
    return nullptr;
  }

  if (extension == L".zdw") {
    // There is no data-server client in this program: say so rather than
    // returning without a word.
    ui->MessageBox(L"The data-server workspace file cannot be opened: this program has no data-server client.\n" +
                       path,
                   L"Zentrak", MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  // A ".zru" working copy opens as the plain project file it is.

  std::error_code ec;
  const fs::path native(zt::WideToUtf8(path));
  if (!path.empty() && fs::is_regular_file(native, ec) && fs::file_size(native, ec) == 0 && !ec) return nullptr;

  if (!opener_) {
    WarnNoDocumentOpener();
    return nullptr;
  }
  return opener_->OpenProjectFile(path);
}
