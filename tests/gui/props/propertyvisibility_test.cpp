#include "gui/props/propertyvisibility.h"

#include <gtest/gtest.h>

#include "core/objmodel/values/ztvalue.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

class PropertyVisibilityTest : public WorkspaceFixture {};

TEST_F(PropertyVisibilityTest, BasicModeAndHelperObjectsShowNoProperties) {
  root->LookupOrCreateClassDef(180, CZTStringPool::Instance().Intern(L"TimeAdjustment"));
  CZTObject plain(L"P", kZTOObject);
  CZTObject adjustment(L"A", 180);
  auto setMode = [this](int32_t mode) {
    workspace->RemovePropertyValueAt(kZTGWorkspace_OperationMode, -1, false);
    workspace->PutPropertyValue(kZTGWorkspace_OperationMode, CZTValue(CZTEnum(mode)), 0);
  };
  setMode(2);
  EXPECT_TRUE(CanShowPropertiesOf(&plain));
  EXPECT_FALSE(CanShowPropertiesOf(&adjustment));
  EXPECT_TRUE(CanShowPropertiesOf(nullptr));
  setMode(0);
  EXPECT_FALSE(CanShowPropertiesOf(&plain));
  EXPECT_TRUE(CanShowPropertiesOf(nullptr));
}

}  // namespace
