#include <gtest/gtest.h>

#include <string>

#include "app/application/versiontext.h"
#include "core/objmodel/definitions/definitionutil.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztusynchro.h"
#include "tests/core/objmodel/messagefixture.h"
#include "platform/userinterface.h"

namespace {

std::wstring Text(InternedString s) { return s ? s : L""; }

class WelcomeMessage : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    SetSynchroBatch(&batch);
  }
  void TearDown() override {
    SetSynchroBatch(nullptr);
    zt::SetSilentMode(false);
    MessageFixture::TearDown();
  }
  CZTMessage* At(int32_t position) { return dynamic_cast<CZTMessage*>(list->GetChildAt(position)); }

  CZTSynchroBatch batch;
};

TEST_F(WelcomeMessage, WelcomeBetweenTwoBlankMessagesAndOnlyItReported) {
  AddWelcomeMessage();
  ASSERT_EQ(list->GetChildCount(), 3);
  for (int32_t position : {1, 3}) {
    SCOPED_TRACE(position);
    ASSERT_NE(At(position), nullptr);
    EXPECT_EQ(At(position)->GetMsgID(), 0);
    EXPECT_EQ(Text(At(position)->GetMsgString()), L"");
  }
  CZTMessage* welcome = At(2);
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome->GetMsgID(), 14343);
  EXPECT_EQ(Text(welcome->GetMsgString()), L"Welcome to " + GetProgramNameAndVersionText() +
                                               L"    (Built date time " + Text(GetBuildDateText()) + L")");

  const auto& added = batch.GetChangeSet()->GetAddedGroups();
  ASSERT_EQ(added.size(), 1u);
  ASSERT_EQ(added[0]->objectIDs.size(), 1u);
  EXPECT_EQ(added[0]->objectIDs[0], welcome->GetObjectID());
}

TEST_F(WelcomeMessage, SilentProgramNamesItsModeInTheWelcome) {
  zt::SetSilentMode(true);
  AddWelcomeMessage();
  ASSERT_EQ(list->GetChildCount(), 3);
  EXPECT_NE(Text(At(2)->GetMsgString()).find(L"- サイレントモード -    (Built date time "), std::wstring::npos);
}

TEST(WelcomeMessageWithoutProject, DoesNothing) {
  // No root at all, then a root without a project.
  AddWelcomeMessage();
  CreateRootObject();
  AddWelcomeMessage();
  DestroyRootObject();
}

}  // namespace
