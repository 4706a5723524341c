#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/objmodel/values/ztvalue.h"
#include "tests/gui/props/windowsettingsfixture.h"

namespace {

// A settings object of some kind the organiser links to.
class TestSettings : public CZTGProperties {
 public:
  explicit TestSettings(const wchar_t* code) : CZTGProperties(code, 0) {}
};

enum : uint32_t {
  kTableProperty = 60001,
  kGridProperty = 60002,
  kSplitterProperty = 60003,
  kCaptionProperty = 60004,
  kBusinessProperty = 60005,
};

class OrganizerRoutingTest : public WindowSettingsFixture {
 protected:
  void SetUp() override {
    WindowSettingsFixture::SetUp();
    const struct {
      uint32_t id;
      const wchar_t* name;
    } rows[] = {
        {kTableProperty, L"ZTGTableViewProps_Test"},
        {kGridProperty, L"ZTGGridViewProps_Test"},
        {kSplitterProperty, L"ZTGGenericSplitterViewProps_Test"},
        {kCaptionProperty, L"ZTGWindowProps_Test"},
        {kBusinessProperty, L"Work_Test"},
    };
    for (const auto& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.name, row.id, kValueTypeInt4, false, false);
    }
  }
  void TearDown() override {
    for (CZTObject* object : made) {
      root->UnregisterObjectID(object);
      delete object;
    }
    WindowSettingsFixture::TearDown();
  }

  CZTGPropertyOrganizer* MakeOrganizer(int32_t classNumber) {
    CZTObject* object = root->CreateObject(L"Organizer", classNumber, true, true);
    made.push_back(object);
    return AsPropertyOrganizer(object);
  }
  CZTGProperties* Link(CZTGPropertyOrganizer* organizer, uint32_t link, CZTGProperties* settings = nullptr) {
    if (!settings) {
      settings = new TestSettings(L"Settings");
      made.insert(made.begin(), settings);
    }
    EXPECT_TRUE(organizer->SetSettingsLink(link, settings, true));
    return settings;
  }

  std::vector<CZTObject*> made;
};

TEST_F(OrganizerRoutingTest, IdsGoToTheSettingsTheirNamePrefixChooses) {
  CZTGDockingViewProps* window = MakeWindow(155);
  ASSERT_NE(window, nullptr);
  CZTGPropertyOrganizer* table = window->GetPropertyOrganizer();
  CZTGProperties* tableSettings = Link(table, kZTGPropertyOrganizer_TableViewProps);

  CZTGPropertyOrganizer* dispatching = MakeOrganizer(186);
  CZTGProperties* dispatchingSettings = Link(dispatching, kZTGPropertyOrganizer_DispatchingViewProps);
  CZTGPropertyOrganizer* instructions = MakeOrganizer(160);
  CZTGProperties* instructionSettings = Link(instructions, kZTGPropertyOrganizer_WorkInstructionsViewProps);
  CZTGPropertyOrganizer* message = MakeOrganizer(163);
  CZTGProperties* bar = Link(message, kZTGPropertyOrganizer_ControlBarProps, window);
  CZTGProperties* docking = Link(message, kZTGPropertyOrganizer_DockingViewProps);

  struct Case {
    CZTGPropertyOrganizer* organizer;
    uint32_t id;
    CZTGProperties* expected;
  };
  const Case cases[] = {
      {table, kZTOObject_Code, window},
      {table, kCaptionProperty, window},
      {table, kTableProperty, tableSettings},
      {table, kGridProperty, tableSettings},
      {table, kSplitterProperty, tableSettings},  // no splitter settings: the table rule
      {table, kZTGWindowProps_PropertyOrganizer, nullptr},
      {table, kBusinessProperty, nullptr},
      {table, kZTGPropertyOrganizer_TableViewProps, nullptr},
      {table, 65000, nullptr},  // no definition
      {dispatching, kGridProperty, dispatchingSettings},
      {dispatching, kTableProperty, dispatchingSettings},
      {instructions, kGridProperty, instructionSettings},
      {message, kZTOObject_Code, bar},  // panes take the control bar's settings
      {message, kCaptionProperty, bar},
      {message, kZTGPropertyOrganizer_DockingViewProps, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << DefinedClass(c.organizer) << " id " << c.id);
    EXPECT_EQ(c.organizer->GetSettingsForProperty(c.id), c.expected);
  }
  (void)docking;
}

TEST_F(OrganizerRoutingTest, ReadsAndWritesLandInTheRoutedSettings) {
  CZTGDockingViewProps* window = MakeWindow(155);
  ASSERT_NE(window, nullptr);
  CZTGPropertyOrganizer* organizer = window->GetPropertyOrganizer();
  CZTGProperties* settings = Link(organizer, kZTGPropertyOrganizer_TableViewProps);

  ASSERT_TRUE(organizer->PutPropertyValue(kTableProperty, CZTValue(int32_t{7}), 0));
  EXPECT_EQ(settings->GetValueCount(kTableProperty), 1);
  EXPECT_EQ(organizer->CZTObject::GetValueCount(kTableProperty), 0);
  ASSERT_TRUE(organizer->ModifyPropertyValue(kTableProperty, CZTValue(int32_t{9}), 1));
  CZTValue value;
  ASSERT_TRUE(organizer->GetPropertyValue(kTableProperty, value, 1));
  EXPECT_EQ(value.GetInt4(), 9);
  std::vector<CZTValue> values;
  EXPECT_TRUE(organizer->GetPropertyValues(kTableProperty, values));
  EXPECT_EQ(values.size(), 1u);
  EXPECT_TRUE(organizer->RemoveFirstValue(kTableProperty, false));
  EXPECT_EQ(settings->GetValueCount(kTableProperty), 0);

  // The identity of the style is the window's.
  ASSERT_TRUE(organizer->GetPropertyValue(kZTOObject_Code, value, 1));
  EXPECT_STREQ(value.GetSymbol(), L"Window");
  // A business property stays with the organiser.
  ASSERT_TRUE(organizer->PutPropertyValue(kBusinessProperty, CZTValue(int32_t{3}), 0));
  EXPECT_EQ(organizer->CZTObject::GetValueCount(kBusinessProperty), 1);
  EXPECT_EQ(settings->GetValueCount(kBusinessProperty), 0);
}

TEST_F(OrganizerRoutingTest, SuppressionKeepsIdsWithTheOrganiserAndNests) {
  CZTGDockingViewProps* window = MakeWindow(155);
  ASSERT_NE(window, nullptr);
  CZTGPropertyOrganizer* organizer = window->GetPropertyOrganizer();
  CZTGProperties* settings = Link(organizer, kZTGPropertyOrganizer_TableViewProps);
  {
    OrganizerRoutingSuppressor outer;
    EXPECT_EQ(organizer->GetSettingsForProperty(kTableProperty), nullptr);
    // Code routes only for a window that is a style.
    EXPECT_EQ(organizer->GetSettingsForProperty(kZTOObject_Code), nullptr);
    auto* styles = dynamic_cast<CZTGWindowStyles*>(root->CreateObject(L"Styles", 121, true, true));
    ASSERT_NE(styles, nullptr);
    made.push_back(styles);
    ASSERT_TRUE(window->SetWindowStyles(styles));
    EXPECT_EQ(organizer->GetSettingsForProperty(kZTOObject_Code), window);
    EXPECT_EQ(window->GetOwner(), styles);
    EXPECT_EQ(organizer->GetOwner(), styles);
    {
      OrganizerRoutingSuppressor inner;
      EXPECT_TRUE(OrganizerRoutingSuppressor::IsActive());
    }
    EXPECT_TRUE(OrganizerRoutingSuppressor::IsActive());
    ASSERT_TRUE(window->RemovePropertyValueAt(kZTGWindowProps_WindowStyles, 1, false));
  }
  EXPECT_FALSE(OrganizerRoutingSuppressor::IsActive());
  EXPECT_EQ(organizer->GetSettingsForProperty(kTableProperty), settings);
}

}  // namespace
