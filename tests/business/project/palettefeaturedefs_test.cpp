// Palette colour definitions: the workspace's owning link, the colour rows
// under the palette class, the current-palette reverse, and a second run.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/featurepropertydefs.h"
#include "core/objmodel/definitions/schemasteps.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class PaletteFeatureDefsTest : public ::testing::Test {
 protected:
  // The routines on their own: a root set up without the GUI settings
  // sequence, which would run them first.
  void SetUp() override {
    InstallSchemaStep(SchemaStep::kGuiSettings, nullptr);
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    InstallFeaturePropertyDefs();
  }
  void TearDown() override { DestroyRootObject(); }
  CZTRootObject* root = nullptr;
};

TEST_F(PaletteFeatureDefsTest, PaletteRowsAndLinks) {
  RegisterPropertyDefs_Palette(nullptr);
  CZTClassDef* palette = root->GetClassDef(148, true);
  CZTClassDef* workspace = root->GetClassDef(40, true);
  ASSERT_NE(palette, nullptr);
  ASSERT_NE(workspace, nullptr);

  CZTPropertyDef* owning = root->GetPropertyDef(1909);
  ASSERT_NE(owning, nullptr);
  EXPECT_EQ(owning->GetValueType(), kValueTypeObject);
  EXPECT_EQ(owning->GetParent(), workspace);
  EXPECT_TRUE(owning->OwnsObjects());
  EXPECT_EQ(owning->GetInversePropertyID(), 0xFFFF);
  EXPECT_EQ(owning->GetCodePropertyID(), 0xFFFF);

  std::vector<uint32_t> colours;
  for (uint32_t id = 1911; id <= 1982; ++id) colours.push_back(id);
  for (uint32_t id : {2610u, 2468u, 2478u, 2507u, 2508u, 2604u, 2519u, 2716u, 3683u}) colours.push_back(id);
  for (uint32_t id : colours) {
    CZTPropertyDef* def = root->GetPropertyDef(id);
    ASSERT_NE(def, nullptr) << id;
    EXPECT_EQ(def->GetValueType(), kValueTypeColor) << id;
    EXPECT_EQ(def->GetParent(), palette) << id;
  }
  EXPECT_EQ(std::wstring(root->GetPropertyDef(1942)->GetCode()), L"ZTGPalette_ColorRecord32");
  EXPECT_EQ(std::wstring(root->GetPropertyDef(1943)->GetCode()), L"ZTGPalette_ColorAvailableTime");

  CZTPropertyDef* reverse = root->GetPropertyDef(2921);
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(reverse->GetParent(), palette);
  EXPECT_EQ(reverse->GetInversePropertyID(), 2920);
  EXPECT_FALSE(reverse->OwnsObjects());

  // Children in registration order: the end-time line follows the start-time line.
  std::vector<CZTObject*> children;
  palette->GetChildList(children);
  ASSERT_EQ(children.size(), 91u);
  EXPECT_EQ(std::wstring(children[37]->GetCode()), L"ZTGPalette_ColorSchedulingStartTimeLine");
  EXPECT_EQ(std::wstring(children[38]->GetCode()), L"ZTGPalette_ColorSchedulingEndTimeLine");
  EXPECT_EQ(std::wstring(children.back()->GetCode()), L"ZTGWorkspace_CurrPalette_Rev");

  RegisterPropertyDefs_Palette(nullptr);
  std::vector<CZTObject*> again;
  palette->GetChildList(again);
  EXPECT_EQ(again, children);
}

}  // namespace
