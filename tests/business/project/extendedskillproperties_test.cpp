// Resource skill definitions kept in step with the project's skill list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/projectchangehandler.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kSkillList = 2047;
constexpr int32_t kNewSkillsMessage = 14351;

class ExtendedSkillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    root_->LookupOrCreateClassDef(kZTBResource, CZTStringPool::Instance().Intern(L"Resource"));
    root_->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"Project_ExtendedSkillIndexes", kSkillList, kValueTypeInt4,
                               true, false);
    root_->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    project_->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
  }
  void TearDown() override { DestroyRootObject(); }

  void List(std::vector<int32_t> numbers) {
    while (project_->GetValueCount(kSkillList) > 0)
      project_->RemovePropertyValueAt(kSkillList, 1, false);
    for (int32_t n : numbers) project_->PutPropertyValue(kSkillList, CZTValue(n), 0);
  }

  std::vector<CZTMessage*> NewSkillMessages() {
    std::vector<CZTMessage*> out;
    CZTObject* container = project_->GetMessageContainer();
    if (container == nullptr) return out;
    std::vector<CZTObject*> children;
    container->GetChildList(children);
    for (CZTObject* child : children)
      if (auto* m = dynamic_cast<CZTMessage*>(child); m && m->GetMsgID() == kNewSkillsMessage)
        out.push_back(m);
    return out;
  }

  CZTPropertyDef* Skill(int32_t n) {
    const uint32_t id = project_->GetExtendedSkillPropertyID(n);
    return id == 0xFFFF ? nullptr : root_->GetPropertyDef(id);
  }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
};

TEST_F(ExtendedSkillTest, UpdateMakesListedSkillsOnceAndReportsThem) {
  List({7, 5, 7, 1000, 4});
  std::vector<int> numbers{99};
  EXPECT_EQ(project_->GetExtendedSkillIndexes(numbers), 2);
  EXPECT_EQ(numbers, (std::vector<int>{5, 7}));
  EXPECT_EQ(project_->GetExtendedSkillPropertyID(5), 0xFFFFu);

  project_->UpdateExtendedSkillProperties();
  CZTPropertyDef* five = Skill(5);
  CZTPropertyDef* seven = Skill(7);
  ASSERT_NE(five, nullptr);
  ASSERT_NE(seven, nullptr);
  EXPECT_GE(five->GetPropertyID(), 50000u);
  EXPECT_LT(five->GetPropertyID(), seven->GetPropertyID());  // made in ascending order
  EXPECT_EQ(five->GetValueType(), kValueTypeFloat8);
  EXPECT_EQ(five->GetParent(), root_->GetClassDef(kZTBResource));
  EXPECT_TRUE(five->EvaluateCondition());

  std::vector<CZTMessage*> messages = NewSkillMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(std::wstring(messages[0]->GetMsgString()).find(L"5 7 "), std::wstring::npos);
  ASSERT_EQ(messages[0]->GetRelatedObjectCount(), 2);
  EXPECT_EQ(messages[0]->GetRelatedObject(1), five);
  EXPECT_EQ(messages[0]->GetRelatedObject(2), seven);

  // The same list again makes and reports nothing.
  project_->UpdateExtendedSkillProperties();
  EXPECT_EQ(Skill(5), five);
  EXPECT_EQ(project_->CreateExtendedSkillProperty(5), nullptr);
  EXPECT_EQ(NewSkillMessages().size(), 1u);
}

TEST_F(ExtendedSkillTest, UnlistedSkillsAreHiddenAndShownAgainWithoutLookAlikes) {
  List({6});
  project_->UpdateExtendedSkillProperties();
  CZTPropertyDef* six = Skill(6);
  ASSERT_NE(six, nullptr);
  // Look-alikes: wrong type, id below the user range, bare prefix, number 0.
  struct LookAlike { const wchar_t* name; uint32_t id; int32_t type; };
  std::vector<CZTPropertyDef*> others;
  for (const LookAlike& l : {LookAlike{L"Res_ExtendedSkill8", 0, kValueTypeInt4},
                             LookAlike{L"Res_ExtendedSkill9", 4000, kValueTypeFloat8},
                             LookAlike{L"Res_ExtendedSkill", 0, kValueTypeFloat8},
                             LookAlike{L"Res_ExtendedSkill0", 0, kValueTypeFloat8}}) {
    CZTPropertyDef* def = nullptr;
    const uint32_t id = l.id != 0 ? l.id : project_->GetNextUserPropertyID(true);
    ASSERT_TRUE(root_->RegisterPropertyDef(def, l.name, id, l.type, false, false)) << l.name;
    ASSERT_NE(def, nullptr);
    others.push_back(def);
  }

  List({});
  project_->UpdateExtendedSkillProperties();
  EXPECT_FALSE(six->EvaluateCondition());
  for (CZTPropertyDef* def : others) EXPECT_EQ(def->GetValueCount(995), 0) << def->GetCode();

  List({6});
  project_->UpdateExtendedSkillProperties();
  EXPECT_EQ(Skill(6), six);
  EXPECT_EQ(six->GetValueCount(995), 0);
  EXPECT_TRUE(six->EvaluateCondition());
}

TEST_F(ExtendedSkillTest, ChangedSkillListIsFollowedByTheChangeHandler) {
  List({12});
  CZTSynchroChangeSet changes;
  changes.AddObjectAction(project_, kSkillList);
  CZTBProjectChangeHandler handler(project_, &changes);
  handler.Run();
  EXPECT_NE(Skill(12), nullptr);
}

TEST(ExtendedSkillNoResourceClass, NothingIsMadeWithoutTheResourceClass) {
  CZTRootObject* root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Project_ExtendedSkillIndexes", kSkillList, kValueTypeInt4,
                            true, false);
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  EXPECT_EQ(root->GetClassDef(kZTBResource), nullptr);
  project->PutPropertyValue(kSkillList, CZTValue(int32_t{5}), 0);
  project->UpdateExtendedSkillProperties();
  EXPECT_EQ(project->GetExtendedSkillPropertyID(5), 0xFFFFu);
  DestroyRootObject();
}

}  // namespace
