#include "platform/userinterface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace zt;

namespace {

// Restores the process-wide settings every test here changes.
class UserInterfaceTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetSilentMode(false);
        SetUserInterfaceLogSink(nullptr);
        SetUserInterface(nullptr);
    }
    std::vector<std::pair<int32_t, std::wstring>> logged_;
    void InstallSink()
    {
        SetUserInterfaceLogSink([this](int32_t level, std::wstring_view text) { logged_.emplace_back(level, text); });
    }
};

class ScriptedUi : public UserInterface {
public:
    int MessageBox(std::wstring_view text, std::wstring_view, uint32_t) override
    {
        calls.push_back(L"box:" + std::wstring(text));
        return IDNO;
    }
    void BeginProgress(std::wstring_view text, int32_t total) override
    {
        calls.push_back(L"begin:" + std::wstring(text) + L"/" + std::to_wstring(total));
    }
    void StepProgress(int32_t done) override { calls.push_back(L"step:" + std::to_wstring(done)); }
    void EndProgress() override { calls.push_back(L"end"); }
    void SetStatusText(std::wstring_view text) override { calls.push_back(L"status:" + std::wstring(text)); }
    void WriteMessageWindow(std::wstring_view text) override { calls.push_back(L"msg:" + std::wstring(text)); }
    std::vector<std::wstring> calls;
};

}  // namespace

TEST(MessageBoxDefault, DefaultButtonOfEveryType)
{
    struct Case {
        uint32_t type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},     // no third button: the first
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_OK | 0xF00, IDOK},                 // unknown default button
        {0x9, IDOK},                           // unknown button set
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultButtonAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST_F(UserInterfaceTest, DefaultWritesToSinkAndStandardError)
{
    InstallSink();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetUserInterface()->MessageBox(L"保存しますか?", L"Zentrak", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2),
              IDNO);
    GetUserInterface()->MessageBox(L"failed", L"", MB_OK | MB_ICONHAND);
    GetUserInterface()->BeginProgress(L"Scheduling", 10);
    GetUserInterface()->StepProgress(5);
    GetUserInterface()->EndProgress();
    GetUserInterface()->SetStatusText(L"Ready");
    GetUserInterface()->WriteMessageWindow(L"one line");
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(err, "Zentrak: 保存しますか?\nfailed\nScheduling\nReady\none line\n");
    const std::vector<std::pair<int32_t, std::wstring>> expected = {
        {3, L"Zentrak: 保存しますか?"}, {2, L"failed"}, {4, L"Scheduling"}, {4, L"Ready"}, {4, L"one line"}};
    EXPECT_EQ(logged_, expected);
}

TEST_F(UserInterfaceTest, SilentModeShowsNothingButStillLogs)
{
    InstallSink();
    SetSilentMode(true);
    ASSERT_TRUE(IsSilentMode());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GetUserInterface()->MessageBox(L"Continue?", L"Zentrak", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    GetUserInterface()->WriteMessageWindow(L"quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(logged_.size(), 2u);
    EXPECT_EQ(logged_[1].second, L"quiet");
}

TEST_F(UserInterfaceTest, InstalledInterfaceReceivesEveryCallUntilRemoved)
{
    auto scripted = std::make_shared<ScriptedUi>();
    std::shared_ptr<UserInterface> previous = SetUserInterface(scripted);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(GetUserInterface()->MessageBox(L"q", L"c", MB_YESNO), IDNO);
    GetUserInterface()->BeginProgress(L"run", 3);
    GetUserInterface()->StepProgress(1);
    GetUserInterface()->EndProgress();
    GetUserInterface()->SetStatusText(L"s");
    GetUserInterface()->WriteMessageWindow(L"m");
    const std::vector<std::wstring> expected = {L"box:q", L"begin:run/3", L"step:1", L"end", L"status:s", L"msg:m"};
    EXPECT_EQ(scripted->calls, expected);

    // Installing null puts a default back; the scripted one is handed back.
    EXPECT_EQ(SetUserInterface(nullptr), scripted);
    SetSilentMode(true);
    EXPECT_EQ(GetUserInterface()->MessageBox(L"q", L"c", MB_YESNO), IDYES);
    EXPECT_EQ(scripted->calls.size(), expected.size());
}
