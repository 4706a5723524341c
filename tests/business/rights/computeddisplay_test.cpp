#include "core/objmodel/rights/computeddisplay.h"

#include <gtest/gtest.h>

#include <string>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

enum : uint32_t {
  kSpecAlias = 2601,
  kNumSpecAlias = 2602,
  kItemSpec2Code = 1132,
  kItemSpec2 = 1133,
  kResNumSpec1Min = 1260,
  kOrderNumSpec2 = 1198,
};

class ComputedDisplayTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    for (auto [number, name] : {std::pair{30, L"Spec"}, {14, L"Resource"}, {104, L"Menu"}, {236, L"RefExecutor"}})
      root->LookupOrCreateClassDef(number, pool.Intern(name));
    for (auto [id, code] : {std::pair{kSpecAlias, L"Project_SpecAlias"}, {kNumSpecAlias, L"Project_NumSpecAlias"},
                            {kItemSpec2Code, L"Item_Spec2Code"}, {kItemSpec2, L"Item_Spec2"},
                            {kResNumSpec1Min, L"Res_NumSpec1Min"}, {kOrderNumSpec2, L"Order_NumSpec2"}}) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, code, id, kValueTypeSymbol, id == kSpecAlias || id == kNumSpecAlias, false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
  }
  void Alias(uint32_t list, std::initializer_list<const wchar_t*> texts) {
    for (const wchar_t* text : texts)
      project->PutPropertyValue(list, CZTValue(CZTStringPool::Instance().Intern(text)), 0);
  }
  CZTObject* SpecRoot(int32_t number) {
    auto* spec = new CZTObject(L"Spec", 30);
    CZTObject::LinkChild(project, spec);
    spec->PutPropertyValue(kTableID, CZTValue(102 + number), 0);
    return spec;
  }
  std::wstring Of(uint32_t id) {
    InternedString text = GetComputedDisplayString(root->GetPropertyDef(id));
    return text != nullptr ? text : L"";
  }
  static std::wstring Lang(uint32_t id) {
    InternedString text = FormatLangMessage(id);
    return text != nullptr ? text : L"";
  }
  CZTBProject* project = nullptr;
};

TEST_F(ComputedDisplayTest, SpecNamesNeedTheirSpecRoot) {
  Alias(kSpecAlias, {L"Colour", L"Size"});
  Alias(kNumSpecAlias, {L"", L"Width"});
  // The alias list alone does not name spec 2.
  EXPECT_EQ(Of(kItemSpec2Code), L"");
  CZTObject* second = SpecRoot(2);
  EXPECT_EQ(Of(kItemSpec2Code), L"Size" + Lang(40105));
  EXPECT_EQ(Of(kItemSpec2), L"Size");
  second->SetDisplayAlias(CZTStringPool::Instance().Intern(L"Grade"));
  EXPECT_EQ(Of(kItemSpec2), L"Grade");
  // The spec root itself shows the project's alias.
  EXPECT_STREQ(GetComputedDisplayString(second), L"Size");
  // Number specs: an empty alias gives no text, not the suffix alone.
  EXPECT_EQ(Of(kResNumSpec1Min), L"");
  EXPECT_EQ(Of(kOrderNumSpec2), L"Width");
}

TEST_F(ComputedDisplayTest, ExecutorsMenusAndPlainObjects) {
  auto make = [this](const wchar_t* code, int32_t cls) {
    auto* object = new CZTObject(code, cls);
    CZTObject::LinkChild(project, object);
    return object;
  };
  CZTObject* executor = make(L"X", 236);
  EXPECT_EQ(std::wstring(GetComputedDisplayString(executor)), Lang(11655));
  CZTObject* plain = make(L"P", kZTOObject);
  executor->PutPropertyValue(3881, CZTValue(plain), 0);
  EXPECT_STREQ(GetComputedDisplayString(executor), L"");  // a parameter of another class
  CZTObject* menu = make(L"M", 104);
  menu->PutPropertyValue(846, CZTValue(CZTStringPool::Instance().Intern(L"Open")), 0);
  EXPECT_STREQ(GetComputedDisplayString(menu), L"Open");
  EXPECT_STREQ(GetComputedDisplayString(plain), L"");
  EXPECT_STREQ(GetComputedDisplayString(nullptr), L"");
}

}  // namespace
