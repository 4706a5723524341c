#include "gui/props/objectchoicelist.h"

#include <gtest/gtest.h>

#include <string>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

constexpr uint32_t kChoiceThing = 50020;

class ObjectChoiceListTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    if (root->GetPropertyDef(kZTGWorkspace_MaxObjectsShownInComboBox) == nullptr)
      root->RegisterPropertyDef(def, L"ZTGWorkspace_MaxObjectsShownInComboBox",
                                kZTGWorkspace_MaxObjectsShownInComboBox, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"Thing", kChoiceThing, kValueTypeObject, false, false);
    def->SetWBSParent(L"Things");
    things = Make(project, L"Things");
    for (const wchar_t* code : {L"b", L"a", L"a2"}) Make(things, code);
    holder = Make(project, L"Holder");
  }
  CZTObject* Make(CZTObject* parent, const wchar_t* code) {
    auto* object = new CZTObject(code, kZTOObject);
    CZTObject::LinkChild(parent, object);
    return object;
  }
  void SetLimit(int32_t limit) {
    workspace->RemovePropertyValueAt(kZTGWorkspace_MaxObjectsShownInComboBox, -1, false);
    workspace->PutPropertyValue(kZTGWorkspace_MaxObjectsShownInComboBox, CZTValue(limit), 0);
  }
  static std::wstring Joined(const std::vector<InternedString>& texts) {
    std::wstring all;
    for (InternedString t : texts) all += std::wstring(t ? t : L"") + L"|";
    return all;
  }
  CZTObject* things = nullptr;
  CZTObject* holder = nullptr;
};

TEST_F(ObjectChoiceListTest, SortedChoicesMarkTheCurrentValue) {
  SetLimit(10);
  holder->PutPropertyValue(kChoiceThing, CZTValue(things->FindChild(L"a2", false)), 0);
  std::vector<InternedString> texts{CZTStringPool::Instance().Intern(L"x")};
  int32_t current = -1;
  BuildObjectChoiceList(holder, kChoiceThing, texts, current);
  EXPECT_EQ(Joined(texts), L"x|a|a2|b|");
  EXPECT_EQ(current, 2);
}

TEST_F(ObjectChoiceListTest, ContainersAboveTheLimitAreNotListed) {
  for (auto [limit, listed] : {std::pair{3, true}, {2, false}, {0, false}, {-1, true}}) {
    SCOPED_TRACE(limit);
    SetLimit(limit);
    std::vector<InternedString> texts;
    int32_t current = -1;
    BuildObjectChoiceList(holder, kChoiceThing, texts, current);
    EXPECT_EQ(texts.size(), listed ? 3u : 0u);
    EXPECT_EQ(current, -1);
  }
  // No definition: nothing.
  std::vector<InternedString> texts;
  int32_t current = -1;
  BuildObjectChoiceList(holder, 59999, texts, current);
  EXPECT_TRUE(texts.empty());
}

}  // namespace
