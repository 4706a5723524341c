#include "scheduling/commands/stepfeedback.h"

#include <cstdint>

#include "platform/userinterface.h"

StepStatusText::StepStatusText(const std::wstring& text) {
  if (auto ui = zt::GetUserInterface()) {
    ui->SetStatusText(text);
    shown_ = true;
  }
}

StepStatusText::~StepStatusText() { Pop(); }

void StepStatusText::Pop() {
  if (!shown_) return;
  shown_ = false;
  if (auto ui = zt::GetUserInterface()) ui->SetStatusText(L"");
}

void StepProgress::Begin(const std::wstring& text, int64_t total) {
  End();
  auto ui = zt::GetUserInterface();
  if (!ui) return;
  const int32_t clamped = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  ui->BeginProgress(text, clamped);
  open_ = true;
  done_ = 0;
}

void StepProgress::Step() {
  if (!open_) return;
  ++done_;
  if (auto ui = zt::GetUserInterface())
    ui->StepProgress(done_ > INT32_MAX ? INT32_MAX : static_cast<int32_t>(done_));
}

void StepProgress::End() {
  if (!open_) return;
  open_ = false;
  if (auto ui = zt::GetUserInterface()) ui->EndProgress();
}

std::wstring FormatGroupedNumber(int64_t value) {
  // The magnitude as unsigned, so the most negative value has one too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::wstring digits = std::to_wstring(magnitude);
  std::wstring out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += L',';
    out += digits[i];
  }
  return value < 0 ? L"-" + out : out;
}
