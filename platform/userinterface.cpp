#include "platform/userinterface.h"

#include "platform/unicodeconv.h"

#include <atomic>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>

namespace zt {
namespace {

constexpr int32_t kLevelError = 2;
constexpr int32_t kLevelWarning = 3;
constexpr int32_t kLevelInfo = 4;

std::atomic<bool> g_silent{false};

std::mutex& StateMutex()
{
    static std::mutex mutex;
    return mutex;
}

UserInterfaceLogSink& Sink()
{
    static UserInterfaceLogSink sink;
    return sink;
}

std::shared_ptr<UserInterface>& CurrentUi()
{
    static std::shared_ptr<UserInterface> current = std::make_shared<ConsoleUserInterface>();
    return current;
}

// One line to the sink and, unless silent, to standard error (as UTF-8, so
// the stream keeps its byte orientation).
void Emit(int32_t level, std::wstring_view text)
{
    UserInterfaceLogSink sink;
    {
        std::lock_guard lock(StateMutex());
        sink = Sink();
    }
    if (sink)
        sink(level, text);
    if (!IsSilentMode()) {
        std::string line = WideToUtf8(text);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }
}

int32_t LevelOfIcon(uint32_t type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return kLevelError;
    case MB_ICONEXCLAMATION: return kLevelWarning;
    default: return kLevelInfo;
    }
}

}  // namespace

int DefaultButtonAnswer(uint32_t type)
{
    static const int kButtons[][3] = {
        {IDOK, IDOK, IDOK},              // MB_OK
        {IDOK, IDCANCEL, IDOK},          // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},    // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},         // MB_YESNOCANCEL
        {IDYES, IDNO, IDYES},            // MB_YESNO
        {IDRETRY, IDCANCEL, IDRETRY},    // MB_RETRYCANCEL
    };
    const uint32_t buttons = type & MB_TYPEMASK;
    if (buttons >= std::size(kButtons))
        return IDOK;
    const uint32_t which = (type & MB_DEFMASK) >> 8;
    return kButtons[buttons][which < 3 ? which : 0];
}

bool IsSilentMode() { return g_silent.load(std::memory_order_relaxed); }
void SetSilentMode(bool silent) { g_silent.store(silent, std::memory_order_relaxed); }

void SetUserInterfaceLogSink(UserInterfaceLogSink sink)
{
    std::lock_guard lock(StateMutex());
    Sink() = std::move(sink);
}

std::shared_ptr<UserInterface> GetUserInterface()
{
    std::lock_guard lock(StateMutex());
    return CurrentUi();
}

std::shared_ptr<UserInterface> SetUserInterface(std::shared_ptr<UserInterface> ui)
{
    if (!ui)
        ui = std::make_shared<ConsoleUserInterface>();
    std::lock_guard lock(StateMutex());
    std::swap(CurrentUi(), ui);
    return ui;
}

int ConsoleUserInterface::MessageBox(std::wstring_view text, std::wstring_view caption, uint32_t type)
{
    std::wstring line;
    if (!caption.empty()) {
        line.append(caption);
        line += L": ";
    }
    line.append(text);
    Emit(LevelOfIcon(type), line);
    return DefaultButtonAnswer(type);
}

void ConsoleUserInterface::BeginProgress(std::wstring_view text, int32_t total)
{
    (void)total;
    if (!text.empty())
        Emit(kLevelInfo, text);
}

// Steps are not written: a line per step would bury everything else.
void ConsoleUserInterface::StepProgress(int32_t done) { (void)done; }

void ConsoleUserInterface::EndProgress() {}

void ConsoleUserInterface::SetStatusText(std::wstring_view text)
{
    if (!text.empty())
        Emit(kLevelInfo, text);
}

void ConsoleUserInterface::WriteMessageWindow(std::wstring_view text) { Emit(kLevelInfo, text); }

void ConsoleUserInterface::MessageBeep(uint32_t /*type*/)
{
    // A terminal has one sound for every icon.
    if (IsSilentMode())
        return;
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

}  // namespace zt
