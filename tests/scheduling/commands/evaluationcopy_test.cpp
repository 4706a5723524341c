// Copying a command's evaluation objects: after a plain copy of the values
// the target holds the source's objects; the copies replace them by fresh
// objects owned by the target, keys included, recorded for undo on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "scheduling/commands/evaluationcopy.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

constexpr uint32_t kWeight = 50201;

// Stand in for the evaluation classes, which come with the evaluation
// engine, so that the factory can create them.
template <int32_t kNumber>
class TestEvaluationObject : public CZTObject {
 public:
  explicit TestEvaluationObject(const wchar_t* code) : CZTObject(code, kNumber) {}
  TestEvaluationObject(InternedString code, InternedCodeTag) : CZTObject(code, kNumber, kInternedCode) {}
  int32_t GetClassID() const override { return kNumber; }
};

template <int32_t kNumber>
void MakeCreatable(const char* className) {
  if (!CZTObjectFactory::IsClassAvailable(kNumber))
    CZTObjectFactory::RegisterCodeClass<TestEvaluationObject<kNumber>>(kNumber, className);
}

class EvaluationCopyTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    MakeCreatable<kClassNumberResEval>("CZTLResEval");
    MakeCreatable<kClassNumberOptDispatchingRule>("CZTLOptDispatchingRule");
    MakeCreatable<kClassNumberOptDispatchingKey>("CZTLOptDispatchingKey");
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kClassNumberResEval, pool.Intern(L"ResEval"));
    root->LookupOrCreateClassDef(kClassNumberOptDispatchingRule, pool.Intern(L"Rule"));
    root->LookupOrCreateClassDef(kClassNumberOptDispatchingKey, pool.Intern(L"Key"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Weight", kWeight, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Command_ResEval", kCommand_ResEval, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"Command_DispatchOrderDirector_DispRule",
                              kCommand_DispatchOrderDirector_DispRule, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"OptDispatchingRule_DispKey", kOptDispatchingRule_DispKey,
                              kValueTypeObject, true, false);
    for (uint32_t owner : {kResEval_Owner, kOptDispatchingRule_Owner, kOptDispatchingKey_Owner})
      root->RegisterPropertyDef(def, (L"Owner" + std::to_wstring(owner)).c_str(), owner,
                                kValueTypeObject, false, false);
    root->SetEditMode(kEditMode_Idle);
    source = new CZTPCommand(L"Source", kZTPDefaultSchedulingParameter);
    target = new CZTPCommand(L"Target", kZTPDefaultSchedulingParameter);
    CZTObject::LinkChild(project, source);
    CZTObject::LinkChild(project, target);
  }
  // An owned object in the owner's list, with a weight.
  CZTObject* Own(CZTObject* owner, uint32_t listID, uint32_t ownerID, int32_t classNumber,
                 const wchar_t* code, int32_t weight) {
    auto* object = new CZTObject(code, classNumber);
    object->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(object);
    object->PutPropertyValue(kWeight, CZTValue(weight), 0);
    object->PutPropertyValue(ownerID, CZTValue(owner), 0);
    owner->PutPropertyValue(listID, CZTValue(object), 0);
    return object;
  }
  // The plain copy of the list: the same references.
  static void ShareList(CZTObject* from, CZTObject* to, uint32_t listID) {
    for (CZTObject* object : Entries(from, listID)) to->PutPropertyValue(listID, CZTValue(object), 0);
  }
  static std::vector<CZTObject*> Entries(CZTObject* object, uint32_t listID) {
    std::vector<CZTObject*> out;
    for (int32_t i = 1; i <= object->GetValueCount(listID); ++i) {
      CZTValue value;
      object->GetPropertyValue(listID, value, i);
      out.push_back(value.GetObject());
    }
    return out;
  }
  static CZTObject* Owner(CZTObject* object, uint32_t ownerID) {
    CZTValue value;
    return object->GetPropertyValue(ownerID, value, 1) ? value.GetObject() : nullptr;
  }
  static int32_t Weight(CZTObject* object) {
    CZTValue value;
    object->GetPropertyValue(kWeight, value, 1);
    return value.GetInt4();
  }
  CZTPCommand* source = nullptr;
  CZTPCommand* target = nullptr;
};

TEST_F(EvaluationCopyTest, ResourceEvaluationsBecomeTheTargetsOwn) {
  CZTObject* first = Own(source, kCommand_ResEval, kResEval_Owner, kClassNumberResEval, L"E1", 1);
  CZTObject* second = Own(source, kCommand_ResEval, kResEval_Owner, kClassNumberResEval, L"E2", 2);
  ShareList(source, target, kCommand_ResEval);
  CopyResourceEvaluations(source, target, nullptr, false);
  const std::vector<CZTObject*> copies = Entries(target, kCommand_ResEval);
  ASSERT_EQ(copies.size(), 2u);
  const CZTObject* originals[] = {first, second};
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_NE(copies[i], nullptr);
    EXPECT_NE(copies[i], originals[i]);
    EXPECT_STREQ(copies[i]->GetCode(), originals[i]->GetCode());
    EXPECT_EQ(copies[i]->GetClassNumber(), kClassNumberResEval);
    EXPECT_EQ(Owner(copies[i], kResEval_Owner), target);
    EXPECT_EQ(Weight(copies[i]), Weight(const_cast<CZTObject*>(originals[i])));
  }
  copies[0]->ModifyPropertyValue(kWeight, CZTValue(9), 1);
  EXPECT_EQ(Weight(first), 1);
  EXPECT_EQ(Entries(source, kCommand_ResEval), (std::vector<CZTObject*>{first, second}));
  EXPECT_EQ(Owner(first, kResEval_Owner), source);
}

TEST_F(EvaluationCopyTest, RulesAreCopiedWithTheirKeysInOrder) {
  CZTObject* rule = Own(source, kCommand_DispatchOrderDirector_DispRule, kOptDispatchingRule_Owner,
                        kClassNumberOptDispatchingRule, L"R", 0);
  std::vector<CZTObject*> keys;
  for (int32_t k = 1; k <= 3; ++k)
    keys.push_back(Own(rule, kOptDispatchingRule_DispKey, kOptDispatchingKey_Owner,
                       kClassNumberOptDispatchingKey, L"K", k));
  CopyDispatchingRules(source, target, nullptr, false);  // the target had no list: appended
  const std::vector<CZTObject*> rules = Entries(target, kCommand_DispatchOrderDirector_DispRule);
  ASSERT_EQ(rules.size(), 1u);
  ASSERT_NE(rules[0], rule);
  EXPECT_EQ(Owner(rules[0], kOptDispatchingRule_Owner), target);
  const std::vector<CZTObject*> copied = Entries(rules[0], kOptDispatchingRule_DispKey);
  ASSERT_EQ(copied.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NE(copied[k], keys[k]);
    EXPECT_EQ(Weight(copied[k]), static_cast<int32_t>(k + 1));
    EXPECT_EQ(Owner(copied[k], kOptDispatchingKey_Owner), rules[0]);
  }
  EXPECT_EQ(Entries(rule, kOptDispatchingRule_DispKey), keys);
}

TEST_F(EvaluationCopyTest, UndoIsRecordedOnlyWhenAsked) {
  Own(source, kCommand_ResEval, kResEval_Owner, kClassNumberResEval, L"E", 1);
  CopyResourceEvaluations(source, target, nullptr, false);
  EXPECT_FALSE(manager.CanUndo());
  CopyResourceEvaluations(source, target, nullptr, true);
  EXPECT_TRUE(manager.CanUndo());
  // Null ends change nothing.
  CopyResourceEvaluations(nullptr, target, nullptr, true);
  CopyDispatchingRules(source, nullptr, nullptr, true);
  EXPECT_EQ(target->GetValueCount(kCommand_ResEval), 1);
}

// Copying a whole command gives it its own evaluations, never the source's.
TEST_F(EvaluationCopyTest, ACopiedCommandOwnsItsOwnEvaluations) {
  CZTObject* evaluation = Own(source, kCommand_ResEval, kResEval_Owner, kClassNumberResEval, L"E", 4);
  EXPECT_TRUE(target->CopyPropertiesFrom(source, false, false));
  const std::vector<CZTObject*> copies = Entries(target, kCommand_ResEval);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(copies[0], evaluation);
  EXPECT_EQ(Owner(copies[0], kResEval_Owner), target);
  EXPECT_EQ(Weight(copies[0]), 4);
  EXPECT_EQ(Entries(source, kCommand_ResEval), std::vector<CZTObject*>{evaluation});
}

}  // namespace
