#include "core/objmodel/objects/objectcodes.h"

#include <gtest/gtest.h>

#include "tests/core/objmodel/fromtextfixture.h"

namespace {

TEST(CheckObjectCodeTest, RefusesForbiddenCharactersByClass) {
  struct Case {
    int32_t classID;
    const wchar_t* code;
    bool accepted;
    bool leading;
    const wchar_t* forbidden;
  } cases[] = {
      {0, L"ABC", true, true, L""},       {0, L"A,B", true, true, L""},
      {0, L"!A", false, true, L"!"},      {0, L"=A", false, true, L"="},
      {0, L"*A", false, true, L"*"},      {13, L"*A", true, true, L""},
      {31, L"*", true, true, L""},        {273, L"*X", true, true, L""},
      {274, L"*X", false, true, L"*"},    {0, L"A;B'C", false, false, L";"},
      {0, L"A\"B", false, false, L"\""},  {13, L"O'Neil", false, false, L"'"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.classID << " " << testing::PrintToString(std::wstring(k.code)));
    bool leading = true;
    std::wstring forbidden;
    EXPECT_EQ(CheckObjectCode(k.classID, k.code, leading, forbidden), k.accepted);
    EXPECT_EQ(leading, k.leading);
    EXPECT_EQ(forbidden, k.forbidden);
  }
  bool leading = false;
  std::wstring forbidden = L"x";
  EXPECT_FALSE(CheckObjectCode(0, nullptr, leading, forbidden));
  EXPECT_FALSE(leading);
  EXPECT_EQ(forbidden, L"x");
}

TEST(SymbolCodePropertyTest, MembershipOfTheList) {
  for (uint32_t id : {548u, 1020u, 1028u, 4037u, 4466u}) EXPECT_TRUE(IsSymbolCodeProperty(id)) << id;
  for (uint32_t id : {0u, 3u, 549u, 4467u, 65535u}) EXPECT_FALSE(IsSymbolCodeProperty(id)) << id;
}

class ObjectCodesTest : public FromTextFixture {};

TEST_F(ObjectCodesTest, SetCodeWithCheckReportsTheRightMessage) {
  EXPECT_FALSE(SetCodeWithCheck(L"!X", a));
  EXPECT_FALSE(SetCodeWithCheck(L"X;Y", a));
  EXPECT_TRUE(SetCodeWithCheck(L"X,Y", a));  // discouraged only: warned
  EXPECT_TRUE(SetCodeWithCheck(L"Fine", a));
  EXPECT_EQ(MessageIDs(), (std::vector<int32_t>{13851, 13852, 14087}));
  EXPECT_EQ(a->GetCode(), CZTStringPool::Instance().Intern(L"A"));  // never stored
}

TEST_F(ObjectCodesTest, MessageNamesTheCodeAndTheCharacter) {
  SetCodeWithCheck(L"!X", a);
  std::vector<CZTObject*> children;
  project->GetMessageContainer()->GetChildList(children);
  ASSERT_EQ(children.size(), 1u);
  auto* m = dynamic_cast<CZTMessage*>(children[0]);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(std::wstring(m->GetMsgString()), L"このコード<!X>は先頭に使用禁止文字列<!>を用いています。");
}

TEST_F(ObjectCodesTest, FindByCodeResolvesSymbolsOnlyForListedProperties) {
  CZTObject* star = container->CreateChildOfClass(L"*", 0, kZTOObject, true, true);
  auto& pool = CZTStringPool::Instance();
  // ChangeI_NextItem takes "*" for the holder.
  EXPECT_EQ(FindObjectByCodeForProperty(container, 0, 1028, pool.Intern(L"*"), nullptr), container);
  // Any other property searches "*" as an ordinary code.
  EXPECT_EQ(FindObjectByCodeForProperty(container, 0, kLink, pool.Intern(L"*"), nullptr), star);
  EXPECT_EQ(FindObjectByCodeForProperty(container, 0, kLink, pool.Intern(L"B"), nullptr), b);
  EXPECT_EQ(FindObjectByCodeForProperty(container, 0, kLink, pool.Intern(L"Z"), nullptr), nullptr);
  EXPECT_EQ(FindObjectByCodeForProperty(nullptr, 0, kLink, pool.Intern(L"B"), nullptr), nullptr);
  EXPECT_EQ(FindObjectByCodeForProperty(nullptr, kZTOPropertyDef, kLink, pool.Intern(L"Ints"), nullptr),
            root->GetPropertyDef(kInts));
}

TEST_F(ObjectCodesTest, FindInPropertyAndDistinctParents) {
  ASSERT_TRUE(UndoablePutPropertyValue(holder, kLink, CZTValue(a), 0, nullptr, false));
  ASSERT_TRUE(UndoablePutPropertyValue(holder, kLink, CZTValue(b), 0, nullptr, false));
  EXPECT_EQ(FindObjectInPropertyByCode(holder, kLink, L"B"), b);
  EXPECT_EQ(FindObjectInPropertyByCode(holder, kLink, L"C"), nullptr);
  EXPECT_EQ(FindObjectInPropertyByCode(holder, kInts, L"B"), nullptr);  // not object-valued
  std::vector<CZTObject*> parents;
  EXPECT_EQ(CollectDistinctParents({a, b, holder, nullptr}, parents), 2);
  EXPECT_EQ(parents, (std::vector<CZTObject*>{container, project}));
}

}  // namespace
