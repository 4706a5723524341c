// What the message window shows for a message's related objects.
#include "core/objmodel/messages/messageviews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/objmodel/messagefixture.h"

namespace {

class RecordingViewer : public IMessageObjectViewer {
 public:
  void OpenEasyMasterWindowForObjects(const std::vector<CZTObject*>& objects, bool) override {
    calls.push_back("easy-master");
    seen = objects;
  }
  void OpenWindowForObjects(const std::vector<CZTObject*>& objects, InternedString caption,
                            bool) override {
    calls.push_back("window");
    seen = objects;
    shownCaption = caption;
  }
  void ShowObjectPropertiesEx(CZTObject* object) override {
    calls.push_back("properties");
    shownObject = object;
  }
  std::vector<std::string> calls;
  std::vector<CZTObject*> seen;
  InternedString shownCaption = nullptr;
  CZTObject* shownObject = nullptr;
};

class MessageViewsTest : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    SetMessageObjectViewer(&viewer);
  }
  void TearDown() override {
    SetMessageObjectViewer(nullptr);
    MessageFixture::TearDown();
  }
  RecordingViewer viewer;
};

TEST_F(MessageViewsTest, TheIdChoosesTheWay) {
  struct Case {
    int32_t id;
    int32_t firstClass;  // -1: no related object
    MessageObjectsView view;
  } cases[] = {
      {12547, -1, MessageObjectsView::kEasyMaster},
      {12600, -1, MessageObjectsView::kEasyMaster},
      {12604, -1, MessageObjectsView::kEasyMaster},
      {12605, -1, MessageObjectsView::kObjectWindow},
      {13575, -1, MessageObjectsView::kEasyMaster},
      {13578, -1, MessageObjectsView::kObjectWindow},
      {14670, -1, MessageObjectsView::kEasyMaster},
      {14886, 21, MessageObjectsView::kEasyMaster},
      {14886, 15, MessageObjectsView::kObjectWindow},
      {14886, -1, MessageObjectsView::kObjectWindow},
      {14706, -1, MessageObjectsView::kMessageProperties},
      {100, -1, MessageObjectsView::kObjectWindow},
  };
  auto& pool = CZTStringPool::Instance();
  root->LookupOrCreateClassDef(21, pool.Intern(L"UseBomInstruction"));
  root->LookupOrCreateClassDef(15, pool.Intern(L"Work"));
  for (const Case& c : cases) {
    CZTObject* related =
        c.firstClass < 0 ? nullptr : project->CreateChildOfClass(L"x", 0, c.firstClass, true, true);
    if (c.firstClass >= 0) {
      ASSERT_NE(related, nullptr) << c.firstClass;
    }
    EXPECT_EQ(ChooseMessageObjectsView(c.id, related), c.view) << c.id;
  }
}

TEST_F(MessageViewsTest, RelatedObjectsOpenInTheWayTheIdAsks) {
  CZTObject* a = project->CreateChild(L"A");
  CZTObject* b = project->CreateChild(L"B");
  CZTMessage* master = Make(12611, list);
  master->AddRelatedObjects({a, b});
  EXPECT_TRUE(OpenMessageRelatedObjects(master));
  CZTMessage* plain = Make(100, list);
  plain->SetMsgString(CZTStringPool::Instance().Intern(L"Look here"));
  plain->AddRelatedObjects({b});
  EXPECT_TRUE(OpenMessageRelatedObjects(plain));
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"easy-master", "window"}));
  EXPECT_EQ(viewer.seen, (std::vector<CZTObject*>{b}));
  EXPECT_EQ(std::wstring(viewer.shownCaption), L"Look here");
}

TEST_F(MessageViewsTest, WithoutObjectsOnlyTheBreakdownShowsTheMessage) {
  CZTMessage* breakdown = Make(14706, list);
  EXPECT_TRUE(OpenMessageRelatedObjects(breakdown));
  EXPECT_EQ(viewer.shownObject, breakdown);
  EXPECT_FALSE(OpenMessageRelatedObjects(Make(100, list)));
  EXPECT_EQ(viewer.calls, (std::vector<std::string>{"properties"}));
  // No views open: nothing to show in.
  SetMessageObjectViewer(nullptr);
  CZTMessage* other = Make(12547, list);
  other->AddRelatedObjects({project});
  EXPECT_FALSE(OpenMessageRelatedObjects(other));
  EXPECT_FALSE(OpenMessageRelatedObjects(nullptr));
}

}  // namespace
