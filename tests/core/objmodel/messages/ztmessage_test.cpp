#include "core/objmodel/messages/ztmessage.h"

#include <gtest/gtest.h>

#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/messagefixture.h"
#include "platform/archive.h"

namespace {

std::wstring SymbolText(InternedString s) { return s ? s : L""; }

TEST_F(MessageFixture, NewMessageHasDefaultFieldsAndSystemArea) {
  CZTMessage* m = Make(0);
  m->SetMsgID(0);
  CZTValue v;
  ASSERT_TRUE(m->GetPropertyValue(kZTOMessage_MsgID, v, 1));
  EXPECT_EQ(v.GetInt4(), 0);
  ASSERT_TRUE(m->GetPropertyValue(kZTOMessage_MsgString, v, 0));
  EXPECT_EQ(v.GetSymbol(), CZTStringPool::Empty());
  ASSERT_TRUE(m->GetPropertyValue(kZTOMessage_MsgTime, v, 1));
  EXPECT_EQ(v.GetInt4(), kTimeNotSet);
  EXPECT_EQ(SymbolText(m->GetArea()), L"System");
}

TEST_F(MessageFixture, SeverityAndAreaFollowTheIdBlock) {
  struct Case {
    int32_t id;
    bool hasSeverity;
    int32_t severity;
    const wchar_t* area;
  };
  const Case cases[] = {{12288, true, 4, L"System"}, {13568, true, 2, L"Logic"},
                        {14850, true, 1, L"I/O"},    {13056, true, 4, L"GUI"},
                        {100, false, 0, L"System"},  {14623, true, 4, L"Logic"}};
  for (const Case& c : cases) {
    CZTMessage* m = Make(c.id);
    CZTValue v;
    EXPECT_EQ(m->GetPropertyValue(kZTOMessage_Severity, v, 1), c.hasSeverity) << c.id;
    if (c.hasSeverity) {
      EXPECT_EQ(v.GetInt4(), c.severity) << c.id;
    }
    ASSERT_TRUE(m->GetPropertyValue(kZTOMessage_Area, v, 1));
    EXPECT_EQ(SymbolText(v.GetSymbol()), c.area) << c.id;
  }
}

TEST_F(MessageFixture, GroupsTakeTheirSeverityFromTheMessagesBelow) {
  CZTMessage* warnGroup = Make(kMsg_AssignResultGroup);
  Make(13312, warnGroup);
  EXPECT_TRUE(warnGroup->IsWarning());
  EXPECT_FALSE(warnGroup->IsError());
  EXPECT_EQ(warnGroup->GetSeverity(), kTMsgSeverity_Warning);

  CZTMessage* deepGroup = Make(kMsg_AssignResultGroup);
  CZTMessage* info = Make(14336, deepGroup);
  Make(12288, info);
  EXPECT_TRUE(deepGroup->IsError());

  CZTMessage* work = Make(kMsg_AssignWorkGroup);
  CZTMessage* result = Make(kMsg_AssignResultGroup, work);
  Make(12288, result);
  EXPECT_TRUE(work->IsError());

  CZTMessage* workWarn = Make(kMsg_AssignWorkGroup);
  Make(13312, Make(kMsg_AssignResultGroup, workWarn));
  EXPECT_TRUE(workWarn->IsWarning());
  EXPECT_FALSE(workWarn->IsError());

  // A 14600 group looks only at its 14625 children.
  CZTMessage* otherChild = Make(kMsg_AssignWorkGroup);
  Make(12288, otherChild);
  EXPECT_FALSE(otherChild->IsError());

  CZTMessage* failed = Make(kMsg_FailedResources);
  EXPECT_TRUE(failed->IsError());
  EXPECT_FALSE(failed->IsWarning());
  EXPECT_TRUE(Make(14679)->IsNoteworthy());
  EXPECT_FALSE(Make(14336)->IsNoteworthy());
}

TEST_F(MessageFixture, ComputedPropertiesAreReadOnlyAndFieldsCheckPositionAndKind) {
  CZTMessage* m = Make(14336);
  EXPECT_FALSE(m->PutPropertyValue(kZTOMessage_Severity, CZTValue(CZTEnum(4)), 0));
  EXPECT_FALSE(m->PutPropertyValue(kZTOMessage_MsgID, CZTValue(5), 2));
  EXPECT_TRUE(m->PutPropertyValue(kZTOMessage_MsgID, CZTValue(12288), 1));
  EXPECT_EQ(m->GetMsgID(), 12288);
  // A number is never taken as the text's pointer.
  EXPECT_FALSE(m->PutPropertyValue(kZTOMessage_MsgString, CZTValue(42), 0));
  EXPECT_EQ(m->GetMsgString(), CZTStringPool::Empty());

  EXPECT_TRUE(m->RemovePropertyValueAt(kZTOMessage_MsgID, -1, false));
  EXPECT_EQ(m->GetMsgID(), INT_MAX);
  EXPECT_FALSE(m->RemovePropertyValueAt(kZTOMessage_MsgTime, 2, false));

  CZTMessage* info = Make(14336);
  EXPECT_EQ(info->GetValueCount(kZTOMessage_PossibleSolution), 0);
  CZTValue v;
  EXPECT_TRUE(info->GetPropertyValue(kZTOMessage_PossibleSolution, v, 0));
  EXPECT_EQ(Make(12288)->GetValueCount(kZTOMessage_PossibleSolution), 1);

  const uint32_t order[] = {61, 63, 62, 66, 67, 2543};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m->GetPropertyIDAt(i), order[i]);
  EXPECT_EQ(m->GetPropertyIDAt(6), m->CZTObject::GetPropertyIDAt(0));
}

TEST_F(MessageFixture, ArchiveFormIsTaggedAndSkipsUnknownTags) {
  CZTMessage* m = Make(12288);
  m->SetMsgString(CZTStringPool::Instance().Intern(L"ab"));
  m->SetMsgTime(123456);
  zt::CArchive out(zt::CArchive::store);
  m->Serialize(out);
  std::vector<uint8_t> bytes = out.TakeBytes();

  zt::CArchive expected(zt::CArchive::store);
  expected << int32_t{10} << int32_t{1} << int32_t{12288} << int32_t{2};
  expected.WriteString(std::wstring_view(L"ab"));
  expected << int32_t{3} << int32_t{123456} << int32_t{-1} << int32_t{-1};
  EXPECT_EQ(bytes, expected.TakeBytes());

  // A leading unknown tag 11 is skipped.
  zt::CArchive withTag(zt::CArchive::store);
  withTag << int32_t{11};
  withTag.Write(bytes.data(), bytes.size());
  zt::CArchive in(zt::CArchive::load, withTag.TakeBytes());
  CZTMessage* read = Make(0);
  read->Serialize(in);
  EXPECT_EQ(read->GetMsgID(), 12288);
  EXPECT_EQ(SymbolText(read->GetMsgString()), L"ab");
  EXPECT_EQ(read->GetMsgTime(), 123456);

  zt::CArchive truncated(zt::CArchive::load, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));
  EXPECT_THROW(Make(0)->Serialize(truncated), zt::CArchiveException);
}

TEST_F(MessageFixture, WriterNumbersStampsAndFilesInTheProjectList) {
  CZTMessageWriter writer;
  writer.Init();
  CZTMessage* a = writer.CreateMessage(14336, 0);
  CZTMessage* b = writer.CreateMessage(14336, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetMsgTimeOrder(), 1);
  EXPECT_EQ(b->GetMsgTimeOrder(), 2);
  EXPECT_EQ(writer.CreateMessage(14336, 7)->GetMsgTimeOrder(), 7);
  EXPECT_EQ(writer.CreateMessage(14336, 0)->GetMsgTimeOrder(), 4);
  EXPECT_EQ(a->GetMsgTime(), 1700000000 + 9 * 3600);
  EXPECT_EQ(SymbolText(a->GetCode()), L"14336");
  EXPECT_EQ(a->GetParent(), list);
  EXPECT_EQ(list->GetChildCount(), 4);

  CZTMessage* c = writer.AddMessage(12288, CZTStringPool::Instance().Intern(L"t"), list);
  EXPECT_EQ(c->GetRelatedObject(1), list);
  EXPECT_EQ(SymbolText(c->GetMsgString()), L"t");
  EXPECT_EQ(writer.errorCount, 0);  // the writer leaves counting to callers

  CZTMessageWriter group;
  group.Init();
  group.owner = a;
  group.AddToGroup(Make(12288));
  group.AddToGroup(Make(13312));
  group.AddToGroup(nullptr);
  EXPECT_EQ(group.errorCount, 1);
  EXPECT_EQ(group.warningCount, 1);
  EXPECT_EQ(a->GetChildCount(), 2);
  owned.clear();  // those two now belong to a
}

TEST_F(MessageFixture, TrimLeadingMessagesDeletesAtMostTheFirstFifty) {
  for (int n : {30, 200}) {
    for (int i = 0; i < n; ++i) {
      CZTMessage* m = Make(14336, list);
      m->SetMsgTimeOrder(i);
    }
    TrimLeadingMessages(project);
    const int left = n - std::min(n, 50);
    ASSERT_EQ(list->GetChildCount(), left);
    if (left) {
      EXPECT_EQ(static_cast<CZTMessage*>(list->GetChildAt(1))->GetMsgTimeOrder(), 50);
    }
    list->RemovePropertyValueAt(kZTOObject_Child, -1, true);
  }
}

TEST_F(MessageFixture, OpenGroupsAreAttachedAndDetachedAgain) {
  project->PutPropertyValue(kZTBProject_SerializeMessageObjects, CZTValue(1), 0);
  CZTMessage* outer = Make(kMsg_CommandGroup);
  CZTMessage* inner = Make(kMsg_LoopPassGroup);
  CZTMessageWriter w1, w2;
  w1.Init();
  w2.Init();
  w1.owner = outer;
  w2.owner = inner;
  project->GetOpenMessageGroups().push_back(w1);
  project->GetOpenMessageGroups().push_back(w2);

  AttachOpenMessageGroups(project);
  EXPECT_EQ(inner->GetParent(), outer);
  EXPECT_EQ(outer->GetParent(), list);
  EXPECT_EQ(list->GetChildCount(), 1);

  DetachOpenMessageGroups(project);
  EXPECT_EQ(outer->GetParent(), nullptr);
  EXPECT_EQ(inner->GetParent(), nullptr);
  EXPECT_EQ(list->GetChildCount(), 0);
  EXPECT_EQ(outer->GetChildCount(), 0);
  project->GetOpenMessageGroups().clear();
}

}  // namespace
