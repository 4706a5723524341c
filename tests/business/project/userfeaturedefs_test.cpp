// User definitions: reverse pairs, enumerators, status colours, the
// project's exclusive-control switch, and a second run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class UserFeatureDefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    root->LookupOrCreateClassDef(kZTBProject, CZTStringPool::Instance().Intern(L"Project"));
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTPropertyDef* Def(uint32_t id) const { return project->FindPropertyDef(id); }
  std::wstring Enumerators(uint32_t id) const {
    CZTEnumDefinition* enumDef = Def(id)->GetEnumDef();
    if (!enumDef) return L"<none>";
    std::wstring out;
    for (ZTEnumerator* e : enumDef->Enumerators()) out += std::to_wstring(e->number) + L"," + e->name + L";";
    return out;
  }
  std::wstring BackColor(uint32_t id) const {
    auto* expression = static_cast<CZTExpression*>(Def(id)->GetBackColorExpr());
    return expression ? expression->GetText() : L"<none>";
  }
  size_t Children(CZTObject* parent) const {
    std::vector<CZTObject*> children;
    parent->GetChildList(children);
    return children.size();
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};

TEST_F(UserFeatureDefsTest, UserRowsGetTheirLinksEnumeratorsAndColours) {
  RegisterPropertyDefs_User(project);
  CZTClassDef* user = project->FindUserClassDef(227);
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(Children(user), 23u);

  struct Link {
    uint32_t id;
    uint16_t inverse;
  };
  for (const Link& l : std::vector<Link>{{3655, 3765}, {3765, 3655}, {3656, 3766}, {3766, 3656}, {3675, 3666},
                                         {3679, 3678}, {3934, 3892}, {3931, 3927}, {3932, 3928}, {3933, 3929},
                                         {3673, 0xFFFF}}) {
    SCOPED_TRACE(l.id);
    ASSERT_NE(Def(l.id), nullptr);
    EXPECT_EQ(Def(l.id)->GetParent(), user);
    EXPECT_EQ(Def(l.id)->GetValueType(), kValueTypeObject);
    EXPECT_EQ(Def(l.id)->GetInversePropertyID(), l.inverse);
  }
  EXPECT_EQ(Enumerators(3653), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(3657), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(3758), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(3759), L"0,0;1,1;2,2;3,3;4,4;");
  EXPECT_EQ(Enumerators(3895), L"0,User;1,Administrator;");
  EXPECT_EQ(BackColor(3653), L"ME.User_LogInStatus+0");
  EXPECT_EQ(BackColor(3657), L"ME.User_ProjectCheckOut+0");
  EXPECT_EQ(Def(3654)->GetValueType(), kValueTypeWBSRef);
  EXPECT_EQ(Def(3664)->GetValueType(), kValueTypeFloat8);

  // The switch joins the project's own class, not a second Project class.
  ASSERT_NE(Def(3676), nullptr);
  EXPECT_EQ(Def(3676)->GetParent(), project->GetClassDef());
  EXPECT_EQ(Enumerators(3676), L"0,0;1,1;");

  RegisterPropertyDefs_User(project);
  EXPECT_EQ(Children(user), 23u);
  EXPECT_EQ(Enumerators(3895), L"0,User;1,Administrator;");
}

TEST_F(UserFeatureDefsTest, ExistingStatusKeepsItsColour) {
  CZTPropertyDef* def = nullptr;
  ASSERT_TRUE(root->RegisterPropertyDef(def, L"User_LogInStatus", 3653, kValueTypeEnum, false, false));
  def->SetBackColorExpr(new CZTExpression(L"7", 0xFFFF, 0xFFFF, 0xFFFF));
  RegisterPropertyDefs_User(project);
  EXPECT_EQ(BackColor(3653), L"7");
  EXPECT_EQ(Def(3653)->GetEnumDef(), nullptr);
  EXPECT_EQ(BackColor(3657), L"ME.User_ProjectCheckOut+0");
}

TEST_F(UserFeatureDefsTest, WithoutProjectNothingHappens) {
  RegisterPropertyDefs_User(nullptr);
  EXPECT_EQ(root->GetPropertyDef(3653), nullptr);
}

}  // namespace
