// The workspace's stack of status-bar texts: every long operation pushes a
// text at its start and pops it at its end; the top text is shown.
#include "gui/frame/ztgworkspace.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

void CZTGWorkspace::PushStatusText(const std::wstring& text) {
  m_statusTexts.push_back(text);
  ShowStatusText();
}

void CZTGWorkspace::PushStatusTextById(uint32_t stringID) { PushStatusText(zt::LoadLangString(stringID)); }

void CZTGWorkspace::PopStatusText(bool show) {
  if (m_statusTexts.empty()) return;
  m_statusTexts.pop_back();
  if (show) ShowStatusText();
}

void CZTGWorkspace::SetStatusText(const std::wstring& text) {
  m_statusTexts.clear();
  PushStatusText(text);
}

void CZTGWorkspace::ReplaceStatusText(const std::wstring& text) {
  if (m_statusTexts.empty())
    m_statusTexts.push_back(text);
  else
    m_statusTexts.back() = text;
  ShowStatusText();
}

void CZTGWorkspace::ClearStatusTexts() {
  m_statusTexts.clear();
  ShowStatusText();
}

void CZTGWorkspace::ShowStatusText() const {
  const std::shared_ptr<zt::UserInterface> ui = zt::GetUserInterface();
  if (!ui) return;
  ui->SetStatusText(m_statusTexts.empty() ? std::wstring_view() : std::wstring_view(m_statusTexts.back()));
}
