// The one interface through which model code reaches the user: message
// boxes, progress, the status text and the message window. The default
// writes to standard error and to an optional log sink, and shows nothing in
// silent mode; the desktop layer, or a test, installs its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// Message-box types, with the numbers the system passes (buttons, icon and
// default button combine by OR).
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_OKCANCEL = 0x1;
inline constexpr uint32_t MB_ABORTRETRYIGNORE = 0x2;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_RETRYCANCEL = 0x5;
inline constexpr uint32_t MB_TYPEMASK = 0xF;
inline constexpr uint32_t MB_ICONHAND = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr uint32_t MB_ICONASTERISK = 0x40;
inline constexpr uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr uint32_t MB_ICONMASK = 0xF0;
inline constexpr uint32_t MB_DEFBUTTON1 = 0x000;
inline constexpr uint32_t MB_DEFBUTTON2 = 0x100;
inline constexpr uint32_t MB_DEFBUTTON3 = 0x200;
inline constexpr uint32_t MB_DEFMASK = 0xF00;

// Answers of a message box.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

namespace zt {

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // Shows text under caption with the buttons and icon of type; returns
    // the answer (IDOK, IDYES, ...).
    virtual int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type) = 0;
    // A long task: total steps (0 when unknown), then the count done so far.
    virtual void BeginProgress(std::wstring_view text, int32_t total) = 0;
    virtual void StepProgress(int32_t done) = 0;
    virtual void EndProgress() = 0;
    virtual void SetStatusText(std::wstring_view text) = 0;
    // One line in the message window.
    virtual void WriteMessageWindow(std::wstring_view text) = 0;
    // The system sound of a message-box icon (MB_ICONINFORMATION, ...).
    // Interfaces without sound ignore it.
    virtual void MessageBeep(uint32_t type) { (void)type; }
    // Whether the Shift key is held now; a console has no keyboard state.
    virtual bool IsShiftKeyDown() const { return false; }
};

// The answer of the default button of a message-box type (MB_DEFBUTTON2 of
// MB_YESNO is IDNO; a default button the type lacks counts as the first).
int DefaultButtonAnswer(uint32_t type);

// Silent mode: the application runs hidden or from the command line without
// a user to answer. Process-wide; off until set.
bool IsSilentMode();
void SetSilentMode(bool silent);

// Where the default interface sends its lines besides standard error: a
// level as the log numbers them (2 error, 3 warning, 4 info) and the text.
using UserInterfaceLogSink = std::function<void(int32_t level, std::wstring_view text)>;
void SetUserInterfaceLogSink(UserInterfaceLogSink sink);

// The interface in force (the default one until another is installed).
// Installing null puts the default back. Returns the one replaced; a caller
// that is still using it keeps it alive through its own pointer.
std::shared_ptr<UserInterface> GetUserInterface();
std::shared_ptr<UserInterface> SetUserInterface(std::shared_ptr<UserInterface> ui);

// The default: every call becomes one line for the log sink and, unless
// silent, one line on standard error; a message box is answered with its
// default button, since no one can be asked.
class ConsoleUserInterface : public UserInterface {
public:
    int MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type) override;
    void BeginProgress(std::wstring_view text, int32_t total) override;
    void StepProgress(int32_t done) override;
    void EndProgress() override;
    void SetStatusText(std::wstring_view text) override;
    void WriteMessageWindow(std::wstring_view text) override;
    // The terminal bell on standard error, unless silent.
    void MessageBeep(uint32_t type) override;
};

}  // namespace zt
