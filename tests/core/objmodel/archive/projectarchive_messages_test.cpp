// What a project file read or written tells the user in the project's
// messages: the welcome, the load report with time, file version and file
// name, and the warning about a file of a newer program.
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/application/ztapp.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/messages/ztmessage.h"
#include "platform/registry.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;
using Bytes = std::vector<uint8_t>;

std::wstring Text(InternedString s) { return s ? s : L""; }

class ProjectArchiveMessages : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    zt::SetSilentMode(true);  // the newer-file warning box answers itself
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
  }
  void TearDown() override {
    zt::SetSilentMode(false);
    SerializeFixture::TearDown();
  }

  // A project with a message list and one ordinary child.
  CZTBProject* BuildProject() {
    CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
    project->SetLimitOfNumSameMessages(50);
    project->CreateChildOfClass(L"Message", 0, kZTOMessage, true, true);
    CZTObject* a = project->CreateChildOfClass(L"A", 0, kZTOObject, true, true);
    a->PutPropertyValue(kNumber, CZTValue(7), 0);
    return project;
  }

  Bytes Save() {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    return ar.TakeBytes();
  }
  void Load(const Bytes& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
  }

  // The messages of the current project's list, in order.
  std::vector<CZTMessage*> Messages() {
    std::vector<CZTMessage*> out;
    CZTBProject* project = CZTBProject::From(root->GetActiveProject());
    CZTObject* list = project ? project->GetMessageContainer() : nullptr;
    if (!list) return out;
    for (int32_t i = 1; i <= list->GetChildCount(); ++i)
      out.push_back(dynamic_cast<CZTMessage*>(list->GetChildAt(i)));
    return out;
  }
  static std::vector<int32_t> Ids(const std::vector<CZTMessage*>& messages) {
    std::vector<int32_t> ids;
    for (CZTMessage* m : messages) ids.push_back(m ? m->GetMsgID() : -1);
    return ids;
  }
  // The load report's text up to the file text, with the time as a pattern.
  static std::wregex LoadReport(const std::wstring& version, const std::wstring& file) {
    return std::wregex(L"バイナリファイルをロードしました。 : [0-9]+\\.[0-9]{3} 秒 \\[Ver\\." +
                       version + L"\\] " + file);
  }
};

TEST_F(ProjectArchiveMessages, ReadAddsWelcomeThenLoadReportAsRealMessages) {
  BuildProject();
  const Bytes saved = Save();
  Reopen();
  Load(saved);

  const std::vector<CZTMessage*> messages = Messages();
  ASSERT_EQ(Ids(messages), (std::vector<int32_t>{0, 14343, 0, 14850}));
  for (CZTMessage* m : messages) {
    // Real, registered message objects below the list, not collected ids.
    EXPECT_EQ(root->LookupObjectFromObjectID(m->GetObjectID()), m);
    EXPECT_EQ(m->GetParent(), root->GetActiveProject()->GetMessageContainer());
  }
  EXPECT_EQ(Text(messages[0]->GetMsgString()), L"");
  EXPECT_EQ(Text(messages[2]->GetMsgString()), L"");
  EXPECT_EQ(Text(messages[1]->GetMsgString()).rfind(L"Welcome to ", 0), 0u);
  // A memory archive has no file name: the file text is empty.
  const std::wstring version = std::to_wstring(kProgramVersionMajor) + L"\\." +
                               std::to_wstring(kProgramVersionMinor) + L"\\." +
                               std::to_wstring(kProgramVersionRevision) + L"\\." +
                               std::to_wstring(kProgramVersionBuild);
  EXPECT_TRUE(std::regex_match(Text(messages[3]->GetMsgString()), LoadReport(version, L"")))
      << Text(messages[3]->GetMsgString());
  EXPECT_TRUE(root->GetActiveProject()->IsDirectMessages());
  // The project keeps its messages out of the file: saving what was read
  // writes the same bytes.
  EXPECT_EQ(Save(), saved);
}

TEST_F(ProjectArchiveMessages, LoadReportNamesTheFileInAngleBrackets) {
  BuildProject();
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  const std::wstring path = (dir / ("zt_archive_messages_" + std::to_string(::getpid()) + ".zr3")).wstring();
  {
    zt::CArchive ar(path, zt::CArchive::store);
    ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    ar.Close();
  }
  Reopen();
  {
    zt::CArchive ar(path, zt::CArchive::load);
    ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
  }
  std::filesystem::remove(path);
  const std::vector<CZTMessage*> messages = Messages();
  ASSERT_EQ(messages.size(), 4u);
  const std::wstring text = Text(messages[3]->GetMsgString());
  const std::wstring tail = L"] <" + path + L">";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The file's version as the header gives it: only a newer one ends the
// report with the warning, which names the file's four numbers.
TEST_F(ProjectArchiveMessages, OnlyANewerFileAddsTheWarningAfterTheLoadReport) {
  struct Case {
    int32_t version[4];
    const wchar_t* versionText;
    bool warns;
  };
  const Case cases[] = {
      {{kProgramVersionMajor, kProgramVersionMinor + 1, 0, 0}, nullptr, true},
      {{kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision, kProgramVersionBuild + 1},
       nullptr, true},
      {{kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision, kProgramVersionBuild},
       nullptr, false},
      {{1, 0, 2, 0}, L"1\\.0\\.2\\.0", false},
  };
  BuildProject();
  const Bytes saved = Save();
  for (const Case& c : cases) {
    const std::wstring numbers = std::to_wstring(c.version[0]) + L"." + std::to_wstring(c.version[1]) +
                                 L"." + std::to_wstring(c.version[2]) + L"." +
                                 std::to_wstring(c.version[3]);
    SCOPED_TRACE(numbers);
    Bytes bytes = saved;
    std::memcpy(bytes.data(), c.version, sizeof c.version);
    Reopen();
    Load(bytes);
    const std::vector<CZTMessage*> messages = Messages();
    if (c.warns) {
      ASSERT_EQ(Ids(messages), (std::vector<int32_t>{0, 14343, 0, 14850, 13331}));
      EXPECT_EQ(Text(messages[4]->GetMsgString()).rfind(L"このZentrakよりも上のバージョン(" + numbers + L")", 0),
                0u)
          << Text(messages[4]->GetMsgString());
    } else {
      ASSERT_EQ(Ids(messages), (std::vector<int32_t>{0, 14343, 0, 14850}));
    }
    if (c.versionText) {
      EXPECT_TRUE(std::regex_match(Text(messages[3]->GetMsgString()), LoadReport(c.versionText, L"")));
    }
  }
}

TEST_F(ProjectArchiveMessages, NewerFileWarningDecodesThePackedVersion) {
  CZTBProject* project = BuildProject();
  ArchiveLoadContext context(9, 2, 0, 0, 1);
  context.ReportNewerFileVersion();  // no file version yet: nothing
  context.SetFileVersion(9, 2, 0, 0);
  context.ReportNewerFileVersion();  // same version: nothing
  EXPECT_TRUE(Messages().empty());
  context.SetFileVersion(9, 3, 1, 5);
  context.ReportNewerFileVersion();
  ASSERT_EQ(Ids(Messages()), (std::vector<int32_t>{13331}));
  EXPECT_NE(Text(Messages()[0]->GetMsgString()).find(L"(9.3.1.5)"), std::wstring::npos);
  EXPECT_EQ(project->GetMessageContainer()->GetChildCount(), 1);
}

// The newer-file box stays away only while a developer reopens the current
// document: the reopening value and the developer-mode key both needed.
TEST_F(ProjectArchiveMessages, NewerFileBoxIsSkippedOnlyWhenADeveloperReopens) {
  // A store of this test's own, so parallel test processes never share it.
  char dir[] = "/tmp/zt-devmode-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("ZENTRAK_CONFIG_DIR", dir, 1);
  const std::wstring devKey = std::wstring(CZtApp::GetRegistryKey()) + L"\\DevMode";

  BuildProject();
  Bytes newer = Save();
  const int32_t version[4] = {kProgramVersionMajor, kProgramVersionMinor + 1, 0, 0};
  std::memcpy(newer.data(), version, sizeof version);

  auto ui = std::make_shared<RecordingUI>();
  auto previous = zt::SetUserInterface(ui);
  struct Case {
    bool reopening;
    bool devKey;
    bool boxShown;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                       Case{true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.reopening) + "/" + std::to_string(c.devKey));
    if (c.devKey)
      ASSERT_TRUE(zt::Registry::User().CreateKey(devKey));
    else
      zt::Registry::User().DeleteKey(devKey);
    ui->boxes.clear();
    Reopen();
    {
      CZtAppReopeningScope scope(c.reopening ? 1 : 0);
      Load(newer);
    }
    EXPECT_EQ(ui->boxes.size(), c.boxShown ? 1u : 0u);
    // The project's own warning message stays in every case.
    EXPECT_EQ(Ids(Messages()).back(), 13331);
  }
  EXPECT_EQ(CZtApp::Get().GetReopening(), 0);
  zt::SetUserInterface(previous);
  zt::Registry::User().DeleteKey(devKey);
  std::filesystem::remove_all(dir);
}

// The record of a read outlives the read; objects still holding
// expressions when the document closes must not reach it once it is gone.
TEST_F(ProjectArchiveMessages, ExpressionsHeldByTheDocumentAreFreedSafelyAfterARead) {
  BuildProject();
  const Bytes saved = Save();
  Reopen();
  Load(saved);
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Formula", 601, kValueTypeExpression, false, false);
  CZTObject* a = root->GetActiveProject()->FindChild(L"A", false);
  ASSERT_NE(a, nullptr);
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"1+1"), 0);
  CZTValue value;
  value.SetRecord(kValueTypeExpression, expression);
  ASSERT_TRUE(a->PutPropertyValue(601, value, 0));
  // The fixture's tear-down closes the document with the expression held.
}

TEST_F(ProjectArchiveMessages, CompletedWriteAddsTheWelcomeAndTakesMessagesDirectly) {
  CZTBProject* project = BuildProject();
  project->SetDirectMessages(false);
  const Bytes saved = Save();
  EXPECT_TRUE(project->IsDirectMessages());
  const std::vector<CZTMessage*> messages = Messages();
  ASSERT_EQ(Ids(messages), (std::vector<int32_t>{0, 14343, 0}));
  for (CZTMessage* m : messages) EXPECT_EQ(root->LookupObjectFromObjectID(m->GetObjectID()), m);
  // The welcome comes after the file: saving again writes the same bytes.
  EXPECT_EQ(Save(), saved);
  EXPECT_EQ(Ids(Messages()), (std::vector<int32_t>{0, 14343, 0, 0, 14343, 0}));
}

class FailingStream : public zt::CArchiveStream {
 public:
  std::size_t Read(void*, std::size_t) override { return 0; }
  void Write(const void*, std::size_t) override {
    throw zt::CFileException(zt::CFileException::diskFull, 28, L"full");
  }
};

TEST_F(ProjectArchiveMessages, FailedWriteAndFailedReadAddNoMessages) {
  BuildProject();
  const Bytes saved = Save();
  const size_t before = Messages().size();
  {
    FailingStream stream;
    zt::CArchive ar(stream, zt::CArchive::store, 16);
    EXPECT_FALSE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    ar.Abort();
  }
  EXPECT_EQ(Messages().size(), before);

  Reopen();
  zt::CArchive ar(zt::CArchive::load, Bytes(saved.begin(), saved.begin() + 40));
  EXPECT_THROW(root->SerializeDocument(ar, kArchiveMode_ProjectFile), std::runtime_error);
  EXPECT_EQ(root->GetActiveProject(), nullptr);
}

}  // namespace
