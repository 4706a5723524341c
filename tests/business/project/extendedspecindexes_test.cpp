// The project's further spec numbers: valid, sorted, each once.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

using Indexes = std::vector<int32_t>;

class ExtendedSpecIndexesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTBProject, CZTStringPool::Instance().Intern(L"Project"));
    const struct {
      const wchar_t* code;
      uint32_t id;
    } rows[] = {{L"Project_ExtendedSpecIndexes", 968},
                {L"Project_ExtendedNumSpecIndexes", 969},
                {L"Project_ExtendedSpecSetupIndexes", 970}};
    for (const auto& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, kValueTypeInt4, true, false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }
  void Put(uint32_t id, Indexes values) {
    for (int32_t v : values) ASSERT_TRUE(project->PutPropertyValue(id, CZTValue(v), 0));
  }
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(ExtendedSpecIndexesTest, ListsAreCleanedAndTheFullListStartsWithTheFirstFour) {
  Indexes out{42};
  EXPECT_EQ(project->GetExtendedSpecIndexes(out), 0);
  EXPECT_TRUE(out.empty());

  Put(969, {7, 5, 7, 1000, 4, 999});
  EXPECT_EQ(project->GetExtendedNumSpecIndexes(out), 3);
  EXPECT_EQ(out, (Indexes{5, 7, 999}));
  Put(970, {6});
  EXPECT_EQ(project->GetExtendedSpecSetupIndexes(out), 1);
  EXPECT_EQ(out, (Indexes{6}));

  Put(968, {12, 6});
  Indexes all{0};
  EXPECT_EQ(project->GetAllSpecIndexes(all), 7);
  EXPECT_EQ(all, (Indexes{0, 1, 2, 3, 4, 6, 12}));
}

}  // namespace
