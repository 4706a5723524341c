// The object that stands for all candidates of an object property, and the
// wildcard "*" that compares equal to it.
#include <gtest/gtest.h>

#include <string>

#include "business/project/ztbproject.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/operators.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "tests/core/expr/formularesulttext.h"

namespace {

constexpr uint32_t kResRef = 50101;    // target class Resource
constexpr uint32_t kNamedRef = 50102;  // WBS parent "Named"
constexpr uint32_t kCalRef = 50103;    // target class Calendar (no holder), WBS parent "Named"
constexpr uint32_t kBareRef = 50104;   // names no container

class ValueDomainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    project_ = CZTBProject::From(root_->CreateProject(L"P"));
    ASSERT_NE(project_, nullptr);
    resources_ = project_->CreateChildOfClass(L"Resources", 0, kZTOObject, true, true);
    ASSERT_NE(resources_, nullptr);
    resources_->PutPropertyValue(kTableID, CZTValue(108), 0);
    named_ = project_->CreateChildOfClass(L"Named", 0, kZTOObject, true, true);
    ASSERT_NE(named_, nullptr);
    r1_ = resources_->CreateChild(L"R1");
    ASSERT_NE(r1_, nullptr);

    auto& pool = CZTStringPool::Instance();
    CZTClassDef* resourceClass = root_->LookupOrCreateClassDef(14, pool.Intern(L"Resource"));
    CZTClassDef* calendarClass = root_->LookupOrCreateClassDef(13, pool.Intern(L"Calendar"));
    ASSERT_NE(resourceClass, nullptr);
    ASSERT_NE(calendarClass, nullptr);
    resRef_ = Register(L"ResRef", kResRef);
    resRef_->SetTargetClassDef(resourceClass);
    namedRef_ = Register(L"NamedRef", kNamedRef);
    namedRef_->SetWBSParent(L"Named");
    calRef_ = Register(L"CalRef", kCalRef);
    calRef_->SetTargetClassDef(calendarClass);
    calRef_->SetWBSParent(L"Named");
    bareRef_ = Register(L"BareRef", kBareRef);

    me_ = root_->CreateObject(L"me", 0, true, true);
    Link(kResRef, resources_);
    Link(kNamedRef, r1_);
    Link(kCalRef, named_);
    Link(kBareRef, named_);
  }
  void TearDown() override { DestroyRootObject(); }

  CZTPropertyDef* Register(const wchar_t* code, uint32_t id) {
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, code, id, kValueTypeObject, false, false);
    EXPECT_NE(def, nullptr);
    return def;
  }
  void Link(uint32_t id, CZTObject* object) { me_->PutPropertyValue(id, CZTValue(object), 0); }

  CZTRootObject* root_ = nullptr;
  CZTBProject* project_ = nullptr;
  CZTObject* resources_ = nullptr;
  CZTObject* named_ = nullptr;
  CZTObject* r1_ = nullptr;
  CZTObject* me_ = nullptr;
  CZTPropertyDef* resRef_ = nullptr;
  CZTPropertyDef* namedRef_ = nullptr;
  CZTPropertyDef* calRef_ = nullptr;
  CZTPropertyDef* bareRef_ = nullptr;
};

}  // namespace

TEST_F(ValueDomainTest, DomainIsTheContainerTheDefinitionNames) {
  struct Case {
    CZTPropertyDef* def;
    CZTObject* domain;
  } cases[] = {
      {resRef_, resources_},
      {namedRef_, named_},
      // A target class without a holder in the project: the WBS parent.
      {calRef_, named_},
      {bareRef_, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(zt::WideToUtf8(c.def->GetCode()));
    EXPECT_EQ(c.def->GetValueDomainObject(me_), c.domain);
    EXPECT_EQ(c.def->GetValueDomainObject(nullptr), c.domain);
    // An ordinary property's reference container is the same object.
    EXPECT_EQ(c.def->GetReferenceContainer(me_), c.domain);
  }
}

TEST_F(ValueDomainTest, WildcardMatchesAValueThatIsTheDomain) {
  struct Case {
    const wchar_t* formula;
    const char* result;
  } cases[] = {
      {L"ME.ResRef == '*'", "true"},
      {L"'*' == ME.ResRef", "true"},
      {L"ME.ResRef != '*'", "false"},
      {L"'*' != ME.ResRef", "false"},
      // The rule only adds a match: the text comparison still applies.
      {L"ME.ResRef == 'Resources'", "true"},
      // An ordinary object of the domain is not the wildcard.
      {L"ME.NamedRef == '*'", "false"},
      {L"ME.NamedRef != '*'", "true"},
      {L"ME.NamedRef == 'R1'", "true"},
      {L"ME.CalRef == '*'", "true"},
      // No domain: the value is only compared as text.
      {L"ME.BareRef == '*'", "false"},
      {L"ME.BareRef == 'Named'", "true"},
      // Only the exact one-character text is the wildcard.
      {L"ME.ResRef == '**'", "false"},
      {L"ME.ResRef == ' *'", "false"},
      // Without a property on either side the texts decide.
      {L"'*' == '*'", "true"},
      {L"'*' == 'Resources'", "false"},
      {L"ME.ResRef == ME.NamedRef", "false"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EvaluateFormulaText(c.formula, me_), c.result) << zt::WideToUtf8(c.formula);
}

TEST_F(ValueDomainTest, NoProjectNoDomain) {
  DestroyRootObject();
  root_ = CreateRootObject();
  root_->CreateBuiltInDefinitions();
  CZTPropertyDef* def = Register(L"NamedRef", kNamedRef);
  def->SetWBSParent(L"Named");
  EXPECT_EQ(def->GetValueDomainObject(nullptr), nullptr);
}

TEST_F(ValueDomainTest, AssignedObjectsMustBeOfTheTargetOrDomainClass) {
  CZTObject* inside = named_->CreateChildOfClass(L"N1", 0, kZTOObject, true, true);
  ASSERT_NE(inside, nullptr);
  // Whether the target takes the value's object as it is (else only its text).
  auto takes = [&](uint32_t targetId, uint32_t valueId, CZTObject* object) {
    ExpressionOperand value;
    value.kind = TokenKind::STRING;
    value.name = CZTStringPool::Instance().Intern(L"N1");
    value.valueType = kValueTypeObject;
    value.object = object;
    value.propertyId = static_cast<uint16_t>(valueId);
    value.owner = me_;
    ExpressionOperand target;
    target.propertyId = static_cast<uint16_t>(targetId);
    target.owner = me_;
    EXPECT_EQ(ConvertForAssignment(value, target), 0);
    return target.object == object;
  };
  // No target class: an object of the domain container's class.
  EXPECT_TRUE(takes(kNamedRef, kBareRef, inside));
  // A target class decides, whatever the domain's class.
  EXPECT_FALSE(takes(kResRef, kBareRef, inside));
  CZTObject* resource = resources_->CreateChildOfClass(L"R2", 0, 14, true, true);
  ASSERT_NE(resource, nullptr);
  EXPECT_TRUE(takes(kResRef, kBareRef, resource));
  // Neither a target class nor a domain: no object fits.
  EXPECT_FALSE(takes(kBareRef, kNamedRef, inside));
}
