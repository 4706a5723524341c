// The user interface's settings classes: what a new root holds after its
// set-up, the code-page enumeration in both language modes, the definitions
// without a class, and a second run that changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "business/project/guisettingsfeaturedefs.h"
#include "tests/business/featuredefsfixture.h"

namespace {

class GuiSettingsFeatureDefsTest : public FeatureDefsFixture {
 protected:
  // Id -> parent code, value type, link record and enumerators of every
  // definition the root holds.
  std::map<uint32_t, std::wstring> Snapshot() const {
    std::map<uint32_t, std::wstring> out;
    for (uint32_t id = 1; id < 50000; ++id) {
      CZTPropertyDef* def = Def(id);
      if (!def) continue;
      std::wstring text = def->GetParent() ? std::wstring(def->GetParent()->GetCode()) : L"<none>";
      text += L"|" + std::to_wstring(def->GetValueType()) + L"|" + std::to_wstring(def->OwnsObjects()) + L"|" +
              std::to_wstring(def->GetInversePropertyID()) + L"|" + Enumerators(id);
      out[id] = text;
    }
    return out;
  }
};

TEST_F(GuiSettingsFeatureDefsTest, ANewRootHoldsTheSettingsClassesAndTheirLinks) {
  for (int32_t style : {155, 158, 159, 160, 161, 162, 163, 179, 178, 186, 191}) {
    ASSERT_NE(root->GetClassDef(style, true), nullptr) << style;
    EXPECT_TRUE(Children(style).empty()) << style;
  }
  for (int32_t bare : {157, 144, 68, 58, 67, 69, 55, 75, 244}) EXPECT_NE(root->GetClassDef(bare, true), nullptr) << bare;
  ASSERT_FALSE(Children(41).empty());
  EXPECT_EQ(Children(41).front(), L"ZTGPropertyOrganizer_WindowProps");
  EXPECT_TRUE(Def(273)->IsStoreObjectByID());

  EXPECT_TRUE(Def(301)->OwnsObjects());
  EXPECT_TRUE(Def(302)->OwnsObjects());
  ASSERT_NE(Def(1822)->GetLinkInfo(), nullptr);
  EXPECT_FALSE(Def(1822)->OwnsObjects());
  // Reverse pairs.
  for (auto [a, b] : {std::pair{942u, 1689u}, {966u, 962u}, {4080u, 4083u}}) {
    EXPECT_EQ(Def(a)->GetInversePropertyID(), b) << a;
    EXPECT_EQ(Def(b)->GetInversePropertyID(), a) << b;
  }
  EXPECT_EQ(Def(354)->GetControlID(), 218);
  EXPECT_EQ(Def(1868)->GetControlID(), 218);
  EXPECT_EQ(Def(1686)->GetControlID(), 232);
  EXPECT_EQ(Def(2920)->GetControlID(), 240);
  EXPECT_EQ(Def(4107)->GetValueType(), kValueTypeNotSpecified);
  EXPECT_TRUE(Def(2035)->IsMultiValued());

  // Object-group rows belong to the table view settings; the last four
  // additions found their classes.
  EXPECT_EQ(Def(4223)->GetParent(), root->GetClassDef(66, true));
  EXPECT_EQ(Def(3890)->GetParent(), root->GetClassDef(40, true));
  EXPECT_EQ(Def(4220)->GetParent(), root->GetClassDef(71, true));

  EXPECT_EQ(Enumerators(1672).substr(0, 18), L"1028,cht;1029,ces;");
  EXPECT_EQ(Enumerators(361).substr(0, 33), L"1,DemarcationTime;90,10Minutes;95");
  EXPECT_NE(Enumerators(367).find(L"10,Emphasized;"), std::wstring::npos);
  EXPECT_EQ(Enumerators(303), L"0,InternalValues;1,StandardLocalizedStrings;2,LocalizedStringsWithUserAliases;");
}

TEST_F(GuiSettingsFeatureDefsTest, DefinitionsWithoutAClassLiveUnderTheDefinitionContainer) {
  CZTObject* container = root->GetPropertyDefContainer();
  ASSERT_NE(container, nullptr);
  for (uint32_t id : {1617u, 1619u, 838u, 840u, 841u, 843u, 272u, 1432u}) {
    ASSERT_NE(Def(id), nullptr) << id;
    EXPECT_EQ(Def(id)->GetParent(), container) << id;
  }
  EXPECT_TRUE(Def(840)->OwnsObjects());
  EXPECT_EQ(Def(840)->GetInversePropertyID(), 841);
  EXPECT_EQ(Def(838)->GetInversePropertyID(), 839);
  EXPECT_TRUE(Def(1619)->IsMultiValued());
  EXPECT_TRUE(Def(272)->IsMultiValued());
}

TEST_F(GuiSettingsFeatureDefsTest, ASecondRunChangesNoDefinition) {
  const auto before = Snapshot();
  std::vector<std::wstring> workspaceBefore = Children(40);
  RegisterPropertyDefs_GUISettings();
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(Children(40), workspaceBefore);
}

TEST_F(GuiSettingsFeatureDefsTest, CodePagesFollowTheLanguageMode) {
  EXPECT_EQ(Enumerators(1670),
            L"874,THAI;932,SHIFTJIS;936,GB2312;949,HANGUL;950,CHINESEBIG5;1250,EASTEUROPE;1251,SLAVIC;1252,ANSI;"
            L"1254,TURKISH;");
  struct Case {
    LanguageArchiveCodePagesSource source;
    const wchar_t* expected;
  } cases[] = {
      {[](std::vector<int32_t>& pages) {
         pages = {1252, 932, 1250, 1252};
         return true;
       },
       L"932,932;1250,1250;1252,1252;"},
      {[](std::vector<int32_t>& pages) {
         pages.clear();
         return true;
       },
       L"932,932;"},
  };
  for (const Case& c : cases) {
    DestroyRootObject();
    SetLanguageArchiveCodePagesSource(c.source);
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    SetLanguageArchiveCodePagesSource(nullptr);
    EXPECT_EQ(Enumerators(1670), c.expected);
  }
}

}  // namespace
