#include "app/application/versiontext.h"

#include <gtest/gtest.h>

#include "app/application/silentmode.h"
#include "core/objmodel/root/programversion.h"
#include "platform/userinterface.h"

namespace {

class VersionText : public ::testing::Test {
 protected:
  void SetUp() override { zt::SetSilentMode(false); }
  void TearDown() override { zt::SetSilentMode(false); }

  static std::wstring Plain() {
    return L"Zentrak " + std::to_wstring(kProgramVersionMajor) + L"." + std::to_wstring(kProgramVersionMinor) +
           L"." + std::to_wstring(kProgramVersionRevision) + L"." + std::to_wstring(kProgramVersionBuild) + L" ";
  }
};

TEST_F(VersionText, NameAndVersionInFileVersionOrderWithTrailingSpace) {
  EXPECT_STREQ(GetProductName(), L"Zentrak");
  int32_t parts[4] = {};
  GetProgramVersion(parts);
  EXPECT_EQ(parts[0], kProgramVersionMajor);
  EXPECT_EQ(parts[1], kProgramVersionMinor);
  EXPECT_EQ(parts[2], kProgramVersionRevision);
  EXPECT_EQ(parts[3], kProgramVersionBuild);
  EXPECT_EQ(GetSilentModeMarker(), L"");
  EXPECT_EQ(GetProgramNameAndVersionText(), Plain());
}

TEST_F(VersionText, SilentProgramEndsWithTheMarker) {
  zt::SetSilentMode(true);
  EXPECT_EQ(GetSilentModeMarker(), L"- サイレントモード -");
  EXPECT_EQ(GetProgramNameAndVersionText(), Plain() + L"- サイレントモード -");
}

TEST_F(VersionText, SilentOperationHidesTheMarkerAndRestoresBothFlags) {
  for (const bool startSilent : {false, true}) {
    SCOPED_TRACE(startSilent);
    zt::SetSilentMode(startSilent);
    SilentModeRecord outer;
    EnterSilentMode(outer);
    EXPECT_TRUE(zt::IsSilentMode());
    EXPECT_FALSE(IsSilentMarkerShown());
    EXPECT_EQ(GetProgramNameAndVersionText(), Plain());
    // A nested operation gives back the outer operation's state, not the start.
    SilentModeRecord inner;
    EnterSilentMode(inner);
    RestoreSilentMode(inner);
    EXPECT_TRUE(zt::IsSilentMode());
    EXPECT_FALSE(IsSilentMarkerShown());
    RestoreSilentMode(outer);
    EXPECT_EQ(zt::IsSilentMode(), startSilent);
    EXPECT_TRUE(IsSilentMarkerShown());
  }
}

}  // namespace
