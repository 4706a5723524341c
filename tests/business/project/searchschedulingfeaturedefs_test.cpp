// Search scheduling, resource evaluation and settings export definitions:
// rows under the project's classes, reverse pairs, the export enumerations,
// the optional sort expressions, and a second run.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/business/featuredefsfixture.h"

namespace {

class SearchSchedulingFeatureDefsTest : public FeatureDefsFixture {
 protected:
  void RunAll() {
    RegisterPropertyDefs_TentAssignCandidate(project);
    RegisterPropertyDefs_SearchScheduling(project);
    RegisterPropertyDefs_SettingsExport(project);
  }
  int32_t OwnerClass(uint32_t id) const {
    auto* owner = dynamic_cast<CZTClassDef*>(project->FindPropertyDef(id)->GetParent());
    return owner ? owner->GetDefinedClassNumber() : -1;
  }
};

TEST_F(SearchSchedulingFeatureDefsTest, RowsReversesAndEnumerations) {
  RunAll();
  struct Case {
    uint32_t id;
    int32_t type;
    int32_t classNumber;
    int32_t inverse;
  };
  const Case cases[] = {
      {3942, kValueTypeFloat8, 89, 0xFFFF},      {3986, kValueTypeObject, 89, 3985},
      {3967, kValueTypeObject, 242, 3968},       {3969, kValueTypeWBSRef, 242, 0xFFFF},
      {3979, kValueTypeExpression, 242, 0xFFFF}, {3985, kValueTypeObject, 243, 3986},
      {3982, kValueTypeObject, 243, 3983},       {4182, kValueTypeInt4, 243, 0xFFFF},
      {3968, kValueTypeObject, 77, 3967},        {3983, kValueTypeObject, 77, 3982},
      {2881, kValueTypeObject, 214, 0xFFFF},     {2886, kValueTypeInt4, 214, 0xFFFF},
      {3938, kValueTypeEnum, 248, 0xFFFF},       {4208, kValueTypeExpression, 248, 0xFFFF},
      {4213, kValueTypeEnum, 241, 0xFFFF},       {4221, kValueTypeEnum, 241, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CZTPropertyDef* def = project->FindPropertyDef(c.id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetValueType(), c.type);
    EXPECT_EQ(OwnerClass(c.id), c.classNumber);
    EXPECT_EQ(def->GetInversePropertyID(), c.inverse);
    EXPECT_FALSE(def->IsMultiValued());
  }
  CZTEnumDefinition* column = project->FindPropertyDef(3938)->GetEnumDef();
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetCount(), 13u);
  EXPECT_EQ(std::wstring(column->FindByNumber(800)->name), L"VC");
  EXPECT_EQ(column->FindByNumber(300), nullptr);
  CZTEnumDefinition* delimiters = project->FindPropertyDef(4221)->GetEnumDef();
  ASSERT_NE(delimiters, nullptr);
  EXPECT_EQ(delimiters->GetCount(), 3u);
  EXPECT_EQ(std::wstring(delimiters->FindByNumber(2)->name), L"2");

  // The scheduling-parameter class did not exist when the candidates ran.
  EXPECT_EQ(project->FindPropertyDef(2880), nullptr);
  EXPECT_EQ(project->FindPropertyDef(2885), nullptr);

  // A second run, now with that class, adds the sort expressions and
  // nothing else.
  std::vector<CZTObject*> before;
  project->FindUserClassDef(243)->GetChildList(before);
  RunAll();
  std::vector<CZTObject*> after;
  project->FindUserClassDef(243)->GetChildList(after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(project->FindPropertyDef(3938)->GetEnumDef()->GetCount(), 13u);
  ASSERT_NE(project->FindPropertyDef(2880), nullptr);
  EXPECT_EQ(OwnerClass(2885), 77);
}

TEST_F(SearchSchedulingFeatureDefsTest, WithoutAProjectNothingRegisters) {
  RegisterPropertyDefs_SearchScheduling(nullptr);
  RegisterPropertyDefs_TentAssignCandidate(nullptr);
  RegisterPropertyDefs_SettingsExport(nullptr);
  for (uint32_t id : {3942u, 2881u, 3937u}) EXPECT_EQ(root->GetPropertyDef(id), nullptr) << id;
}

}  // namespace
