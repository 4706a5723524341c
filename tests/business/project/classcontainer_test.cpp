// Where the objects of a class live in a project, and the reference
// containers of object-valued properties that follow from it.
#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

class ClassContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    ASSERT_NE(project_, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    CZTObject* table = project_->CreateChildOfClass(code, 0, kZTOObject, true, true);
    EXPECT_NE(table, nullptr);
    if (table) table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

}  // namespace

TEST_F(ClassContainerTest, ClassesFindTheirHolders) {
  CZTObject* resources = Table(L"Resources", 108);
  CZTObject* orders = Table(L"Orders", 119);
  CZTObject* items = Table(L"Items", 107);
  struct Case {
    int32_t classID;
    bool directOnly;
    CZTObject* holder;
  } cases[] = {
      {14, false, resources}, {14, true, resources},
      {16, true, orders},     {15, false, orders},  {15, true, nullptr},
      {17, false, items},     {18, true, nullptr},  {18, false, items},
      {6, false, project_},   {1, false, root_},
      {13, false, nullptr},  // no calendar table
      {0, false, nullptr},    {134, false, nullptr},
      {129, false, nullptr},  // no expression repository: none is made here
      {45, true, nullptr},    // window settings: none when direct only
      {50001, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "class " << c.classID << " direct " << c.directOnly);
    EXPECT_EQ(project_->GetClassContainer(c.classID, c.directOnly), c.holder);
  }
  // Holders outside this build are answered null (and logged), not guessed.
  EXPECT_EQ(project_->GetClassContainer(45, false), nullptr);
  EXPECT_EQ(project_->GetClassContainer(77, false), nullptr);
  EXPECT_EQ(project_->GetClassContainer(35, false), nullptr);
  // An existing first-use container is found.
  CZTObject* series = Table(L"ResTimeSeries", 122);
  EXPECT_EQ(project_->GetClassContainer(35, false), series);
}

TEST_F(ClassContainerTest, ReferenceContainerFollowsTheTargetClass) {
  CZTObject* resources = Table(L"Resources", 108);
  CZTObject* named = project_->CreateChildOfClass(L"Named", 0, kZTOObject, true, true);
  ASSERT_NE(named, nullptr);
  auto& pool = CZTStringPool::Instance();
  CZTClassDef* resourceClass = root_->LookupOrCreateClassDef(14, pool.Intern(L"Resource"));
  CZTClassDef* calendarClass = root_->LookupOrCreateClassDef(13, pool.Intern(L"Calendar"));
  ASSERT_NE(resourceClass, nullptr);
  ASSERT_NE(calendarClass, nullptr);

  CZTPropertyDef* def = nullptr;
  root_->RegisterPropertyDef(def, L"ResRef", 40001, kValueTypeObject, false, false);
  ASSERT_NE(def, nullptr);
  def->SetWBSParent(L"Named");
  EXPECT_EQ(def->GetReferenceContainer(nullptr), named);
  def->PutPropertyValue(kTargetClassDef, CZTValue(static_cast<CZTObject*>(resourceClass)), 0);
  EXPECT_EQ(def->GetReferenceContainer(nullptr), resources);
  // A class without a holder in the project falls back to the WBS parent.
  def->ModifyPropertyValue(kTargetClassDef, CZTValue(static_cast<CZTObject*>(calendarClass)), 1);
  EXPECT_EQ(def->GetReferenceContainer(nullptr), named);

  // The window-style and integrated-master containers depend on a context of
  // their own kind (window settings, an integrated master row): none here.
  for (uint32_t id : {966u, 4191u, 1597u}) {
    CZTPropertyDef* other = root_->GetPropertyDef(id, false);
    if (!other) root_->RegisterPropertyDef(other, (L"R" + std::to_wstring(id)).c_str(), id, kValueTypeObject, false, false);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetReferenceContainer(named), nullptr) << id;
  }
}
