#include "core/objmodel/messages/messagemanager.h"

#include <gtest/gtest.h>

#include "core/objmodel/objects/expressionresultcache.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/messagefixture.h"

namespace {

std::wstring Text(InternedString s) { return s ? s : L""; }

CZTMessage* ChildMessage(CZTObject* list, int32_t position) {
  return dynamic_cast<CZTMessage*>(list->GetChildAt(position));
}

class ProjectMessages : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    root->LookupOrCreateClassDef(kZTBResource, CZTStringPool::Instance().Intern(L"Resource"));
    root->LookupOrCreateClassDef(kZTBItem, CZTStringPool::Instance().Intern(L"Item"));
  }
  // Objects of a class, held outside the message list.
  CZTObject* NewObject(int32_t classID, const wchar_t* code) {
    if (!holder) holder = project->CreateChildOfClass(L"Holder", 0, kZTOObject, true, true);
    auto* object = new CZTObject(code, classID);
    CZTObject::LinkChild(holder, object);
    return object;
  }
  CZTObject* holder = nullptr;
};

TEST_F(ProjectMessages, AddMessageStopsAnIdAtTheLimitWithOneReport) {
  project->SetLimitOfNumSameMessages(3);
  const InternedString text = CZTStringPool::Instance().Intern(L"x");
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(project->AddMessage(12288, text, nullptr, nullptr, nullptr, false), nullptr);
  EXPECT_EQ(project->AddMessage(12288, text, nullptr, nullptr, nullptr, false), nullptr);
  ASSERT_EQ(list->GetChildCount(), 4);
  CZTMessage* report = ChildMessage(list, 4);
  EXPECT_EQ(report->GetMsgID(), kMsg_MessageLimitReached);
  EXPECT_NE(Text(report->GetMsgString()).find(L"12288"), std::wstring::npos);
  EXPECT_EQ(project->AddMessage(12288, text, nullptr, nullptr, nullptr, false), nullptr);
  EXPECT_EQ(list->GetChildCount(), 4);
  // Uncounted ids pass however often they come.
  for (int i = 0; i < 5; ++i)
    EXPECT_NE(project->AddMessage(0, text, nullptr, nullptr, nullptr, false), nullptr);
  // Consecutive messages get consecutive time orders.
  EXPECT_EQ(ChildMessage(list, 2)->GetMsgTimeOrder(), ChildMessage(list, 1)->GetMsgTimeOrder() + 1);
}

TEST_F(ProjectMessages, EmptyTextComesFromTheStringTableWithTheRelatedObject) {
  CZTObject* item = NewObject(kZTBItem, L"ITEM-1");
  CZTMessage* m = project->AddMessage(99999, CZTStringPool::Empty(), nullptr, item, nullptr, false);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Text(m->GetMsgString()), L"[99999] ITEM-1");
  EXPECT_EQ(m->GetRelatedObject(1), item);
  EXPECT_EQ(m->GetMsgTime(), 1700000000 + 9 * 3600);
}

TEST_F(ProjectMessages, RootReportsThroughTheProjectAndNotWithoutOne) {
  CZTMessage* m = root->ReportMessage(99998, {L"a", L"b"}, nullptr, nullptr, false);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Text(m->GetMsgString()), L"[99998] a, b");
  std::vector<CZTValue> values;
  values.emplace_back(7);
  m = root->ReportMessageWithArgs(99997, {L"t"}, values, nullptr, false);
  EXPECT_EQ(Text(m->GetMsgString()), L"[99997] t, 7");
}

TEST_F(ProjectMessages, CollectedMessagesWaitForTheFlushWhileMessagesAreNotDirect) {
  CZTObject* r1 = NewObject(kZTBResource, L"R1");
  CZTObject* r2 = NewObject(kZTBResource, L"R2");
  CZTObject* i1 = NewObject(kZTBItem, L"I1");
  const int before = list->GetChildCount();
  project->SetDirectMessages(false);
  EXPECT_EQ(project->AddMessage(12571, CZTStringPool::Empty(), nullptr, r1, nullptr, false), nullptr);
  CZTMessageManager* manager = project->GetMessageManager();
  manager->AddMessage(12571, nullptr, r1);
  manager->AddMessage(12571, nullptr, r1);
  manager->AddMessage(12571, nullptr, r2);
  std::vector<CZTObject*> resources{r1, r2};
  manager->AddMessage(kMsg_ObjectsDeleted, &resources, i1);
  EXPECT_FALSE(project->FlushMessages());
  EXPECT_EQ(list->GetChildCount(), before);

  project->SetDirectMessages(true);
  EXPECT_TRUE(project->FlushMessages());
  ASSERT_EQ(list->GetChildCount(), before + 3);
  CZTMessage* counted = ChildMessage(list, before + 1);
  EXPECT_EQ(counted->GetMsgID(), 12571);
  EXPECT_EQ(counted->GetRelatedObjectCount(), 2);
  EXPECT_EQ(Text(counted->GetMsgString()), L"オーダ展開に失敗したオーダが2個見つかりました。");
  // One deleted-objects message per class, in class order, without objects.
  CZTMessage* resourcesGone = ChildMessage(list, before + 2);
  CZTMessage* itemsGone = ChildMessage(list, before + 3);
  EXPECT_EQ(Text(resourcesGone->GetMsgString()), L"2個のオブジェクトを削除しました。");
  EXPECT_EQ(Text(itemsGone->GetMsgString()), L"1個のオブジェクトを削除しました。");
  EXPECT_EQ(resourcesGone->GetRelatedObjectCount(), 0);
  EXPECT_EQ(itemsGone->GetMsgTimeOrder(), resourcesGone->GetMsgTimeOrder() + 1);
  EXPECT_EQ(manager->GetPendingCount(), 0u);
}

TEST_F(ProjectMessages, GeneratedObjectsGiveOneMessagePerClass) {
  CZTMessageManager* manager = project->GetMessageManager();
  std::vector<CZTObject*> made{NewObject(kZTBItem, L"I1"), NewObject(kZTBResource, L"R1"),
                               NewObject(kZTBItem, L"I2"), NewObject(kZTOObject, L"O1")};
  const int before = list->GetChildCount();
  manager->AddMessage(kMsg_ObjectsGenerated, &made, nullptr);
  manager->AddMessage(kMsg_ObjectsGeneratedAuto, nullptr, nullptr);  // nothing generated
  EXPECT_TRUE(manager->Flush());
  ASSERT_EQ(list->GetChildCount(), before + 3);
  EXPECT_EQ(ChildMessage(list, before + 1)->GetRelatedObjectCount(), 1);  // class 0
  EXPECT_EQ(ChildMessage(list, before + 2)->GetRelatedObjectCount(), 1);  // resources
  EXPECT_EQ(ChildMessage(list, before + 3)->GetRelatedObjectCount(), 2);  // items
}

TEST_F(ProjectMessages, ObjectMessagesAreOncePerObjectAndNoneIsLost) {
  CZTMessageManager* manager = project->GetMessageManager();
  CZTObject* item = NewObject(kZTBItem, L"A");
  std::vector<CZTObject*> path;
  for (int i = 0; i < 4000; ++i) path.push_back(item);
  path.push_back(nullptr);
  EXPECT_TRUE(manager->AddObjectMessage(kMsg_ItemLoop, item, path));
  EXPECT_FALSE(manager->AddObjectMessage(kMsg_ItemLoop, item, {}));
  EXPECT_TRUE(manager->AddObjectMessage(13000, item, {}));
  const int before = list->GetChildCount();
  EXPECT_TRUE(manager->Flush());
  ASSERT_EQ(list->GetChildCount(), before + 2);
  EXPECT_EQ(Text(ChildMessage(list, before + 1)->GetMsgString()), L"[13000] A");
  const std::wstring loop = Text(ChildMessage(list, before + 2)->GetMsgString());
  // "品目<A>はループしています。: " followed by the path cut to 7,900 characters.
  EXPECT_EQ(loop.size(), std::wstring(L"品目<A>はループしています。: ").size() + 7900);
}

TEST_F(ProjectMessages, UnflushedMessagesGoWithTheCollector) {
  // Runs under the leak checker in sanitizer builds.
  CZTMessageManager manager(project);
  manager.AddMessage(12571, nullptr, nullptr);
  manager.AddObjectMessage(kMsg_ItemLoop, nullptr, {});
  EXPECT_EQ(manager.GetPendingCount(), 2u);
}

TEST_F(ProjectMessages, SymbolObjectsHaveFixedIds) {
  EXPECT_EQ(root->GetSymbolObjectEqual(), nullptr);
  CZTObject* eq = root->CreateSymbolObjectEqual();
  CZTObject* ex = root->CreateSymbolObjectExclamation();
  CZTObject* ne = root->CreateSymbolObjectNotEqual();
  ASSERT_TRUE(eq && ex && ne);
  EXPECT_EQ(root->GetSymbolObjectEqual(), eq);
  EXPECT_EQ(root->LookupObjectFromObjectID(9), eq);
  EXPECT_EQ(root->LookupObjectFromObjectID(10), ex);
  EXPECT_EQ(root->LookupObjectFromObjectID(13), ne);
  EXPECT_EQ(Text(ne->GetCode()), L"!=");
  EXPECT_TRUE(root->GetLoadTableAutomatically());
  delete eq;
  delete ex;
  delete ne;
  root->RemovePropertyValueAt(kZTORootObject_EqualSymbolObject, -1, false);
  root->RemovePropertyValueAt(kZTORootObject_ExclamationSymbolObject, -1, false);
  root->RemovePropertyValueAt(kZTORootObject_NotEqualSymbolObject, -1, false);
}

TEST_F(ProjectMessages, OwningPropertyListsFollowTheClass) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"ClassDef_ObjectOwningPropIDs", kZTOClassDef_ObjectOwningPropIDs,
                            kValueTypeInt4, true, false);
  CZTClassDef* c44 = root->LookupOrCreateClassDef(44, CZTStringPool::Instance().Intern(L"C44"));
  CZTClassDef* c66 = root->LookupOrCreateClassDef(66, CZTStringPool::Instance().Intern(L"C66"));
  CZTObject* container = root->CreateChildOfClass(L"ClassDefs", 0, kZTOObject, false, false);
  root->SetClassDefContainer(container);
  CZTObject::LinkChild(container, c44);
  CZTObject::LinkChild(container, c66);
  root->SetClassOwningProperties();
  root->SetClassOwningProperties();  // rewrites, never appends
  auto ids = [](CZTClassDef* def) {
    std::vector<CZTValue> values;
    def->GetPropertyValues(kZTOClassDef_ObjectOwningPropIDs, values);
    std::vector<int32_t> out;
    for (auto& v : values) out.push_back(v.GetInt4());
    return out;
  };
  EXPECT_EQ(ids(c44), std::vector<int32_t>({1}));
  EXPECT_EQ(ids(c66), std::vector<int32_t>({1, 4080, 4081, 4082, 4183}));
}

TEST_F(ProjectMessages, ExpressionResultsAreKeptPerKeyText) {
  auto& pool = CZTStringPool::Instance();
  InternedString key = pool.Intern(L"ME.Qty*2");
  int32_t kind = -5;
  CZTValue out(11);
  EXPECT_FALSE(project->LookupExpressionResult(key, kind, out));
  EXPECT_EQ(kind, -5);
  EXPECT_EQ(out.GetInt4(), 11);

  project->StoreExpressionResult(key, 1, CZTValue(3));
  project->StoreExpressionResult(key, 2, CZTValue(4));
  EXPECT_EQ(project->GetExpressionResultCache().Size(), 1u);
  // Equal texts at another address find the same entry.
  std::wstring copy = L"ME.Qty*2";
  ASSERT_TRUE(project->LookupExpressionResult(copy.c_str(), kind, out));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(out.GetInt4(), 4);
  EXPECT_FALSE(project->LookupExpressionResult(pool.Intern(L"ME.Qty"), kind, out));
}

}  // namespace
