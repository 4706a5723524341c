// How a failure that ends a command, a document operation or an automation
// call reaches the user: a warning box and message 12342 against the
// failing object, with what the command threads were working on.
#pragma once

#include <cstdint>
#include <string>

class CZTBProject;

inline constexpr int32_t kMsgErrorReport = 12342;
inline constexpr int32_t kMsgMessagesTrimmed = 13337;

// The text shown and filed for a failure: "Unknown Error:[ text ]", the
// processing context when one was recorded, then the advice texts.
std::wstring BuildErrorReportText(const std::wstring& text);
// Shows the report (unless silent), files it as message 12342 related to the
// object of the id and forgets the processing context. ownerWindow is not
// used: the box belongs to the default dialog parent.
void ReportErrorMessage(const std::wstring& text, int32_t objectID, void* ownerWindow = nullptr);
// Deletes the oldest messages so that a report still fits; true when trimmed
// or a trim is already running, false when the trim failed.
bool TrimMessageListOnOverflow(CZTBProject* project);
