// A user interface for tests: answers every message box with OK and keeps
// the texts and types it was shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/userinterface.h"

class RecordingUI : public zt::UserInterface {
 public:
  int MessageBox(std::wstring_view text, std::wstring_view, uint32_t type) override {
    boxes.emplace_back(text);
    types.push_back(type);
    lastType = type;
    return IDOK;
  }
  void BeginProgress(std::wstring_view, int32_t) override {}
  void StepProgress(int32_t) override {}
  void EndProgress() override {}
  void SetStatusText(std::wstring_view) override {}
  void WriteMessageWindow(std::wstring_view) override {}

  std::vector<std::wstring> boxes;
  std::vector<uint32_t> types;
  uint32_t lastType = 0;
};
