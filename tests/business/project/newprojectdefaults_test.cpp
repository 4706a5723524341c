// What a project made from nothing starts with.
#include <gtest/gtest.h>

#include <string>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

class NewProjectDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root_->LookupOrCreateClassDef(kZTOMessage, pool.Intern(L"Message"));
    root_->LookupOrCreateClassDef(136, pool.Intern(L"Event"));
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
  }
  void TearDown() override { DestroyRootObject(); }
  std::wstring ExpressionText(uint32_t id) {
    CZTValue v;
    if (!project_->GetPropertyValue(id, v, 1) || v.GetType() != kValueTypeExpression) return L"";
    return static_cast<CZTExpression*>(v.GetRecord())->GetText();
  }
  int32_t Int(uint32_t id) {
    CZTValue v;
    return project_->GetPropertyValue(id, v, 1) ? v.GetInt4() : -99;
  }
  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

TEST_F(NewProjectDefaultsTest, SettingsTimesAndTaskNames) {
  project_->PutPropertyValue(111, CZTValue(17), 0);  // kept: written only when unset
  project_->PutPropertyValue(255, CZTValue(3), 0);   // overwritten
  project_->InitializeNewProjectDefaults();

  CZTValue name;
  ASSERT_TRUE(project_->GetPropertyValue(kProject_DefProductionTaskName, name, 1));
  EXPECT_EQ(std::wstring(name.GetSymbol()), zt::LoadLangString(11551));
  EXPECT_EQ(Int(111), 17);
  EXPECT_EQ(Int(810), 0);
  EXPECT_EQ(Int(255), 50);
  EXPECT_EQ(Int(265), 0);
  EXPECT_EQ(project_->GetLimitOfNumSameMessages(), 50);
  // Without a separator the operation code joins with a colon; not a
  // version-9 project, so the process number form.
  const std::wstring operation = ExpressionText(465);
  EXPECT_NE(operation.find(L":"), std::wstring::npos) << operation;
  EXPECT_NE(operation.find(L"Bom_ProcNo"), std::wstring::npos) << operation;
  EXPECT_EQ(project_->GetValueCount(1623), 6);
  EXPECT_EQ(project_->GetValueCount(1624), 5);

  EXPECT_EQ(project_->GetDayStartTime(), 0);
  EXPECT_EQ(project_->GetBasisTime(), CZTBProject::GetStartOfToday());
  EXPECT_EQ(project_->GetSchedulingEndTime() - project_->GetBasisTime(), 30 * 86400);
  EXPECT_EQ(project_->GetDisplayStartTime(), project_->GetBasisTime() - 5 * 86400);
}

TEST_F(NewProjectDefaultsTest, MessageRootIsMadeOnceAndAnExistingEventRootIsAdopted) {
  CZTObject* messages = project_->EnsureMessageRoot();
  ASSERT_NE(messages, nullptr);
  EXPECT_EQ(project_->EnsureMessageRoot(), messages);
  EXPECT_EQ(messages->GetTableID(), 135);

  auto* adopted = new CZTObject(L"Event", 0);
  CZTObject::LinkChild(project_, adopted);
  EXPECT_EQ(project_->EnsureEventRoot(false), adopted);
  EXPECT_EQ(project_->EnsureEventRoot(false), adopted);
  // Recreating takes the old root away first.
  project_->EnsureEventRoot(true);
  EXPECT_EQ(project_->FindChildByCode(CZTStringPool::Instance().Intern(L"Event"), false) == adopted,
            false);
}

}  // namespace
