// Which operations the entries of an order's halfway-process list address:
// by the process of the operation's master, else by the item of its main
// output instruction.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "core/objmodel/v9/zthalfwayprocessv9.h"
#include "tests/business/itemfixture.h"

namespace {

using HalfwayProcessMatchTest = ItemFixture;

HalfwayProcessEntry EntryOf(const wchar_t* text) {
  CZTHalfwayProcessV9 list;
  const wchar_t* cursor = text;
  wchar_t stop = 0;
  list.ParseText(&cursor, L"", &stop, 0);
  return list.Entries().empty() ? HalfwayProcessEntry() : list.Entries().front();
}

TEST_F(HalfwayProcessMatchTest, MatchesByMasterProcessThenByMainOutputItem) {
  auto* process = new CZTObject(L"P2", kZTBProcess);
  CZTObject::LinkChild(project, process);
  auto* master = new CZTObject(L"M", kZTBMaster);
  CZTObject::LinkChild(project, master);
  master->PutPropertyValue(1013, CZTValue(process), 0);  // Bom_Proc

  CZTBOrder* order = MakeOrder(L"O", 1);
  order->SetMaster(master);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  op->SetMaster(master);
  AddOutput(op, MakeItem(L"A1"));
  CZTBWork* bare = MakeWork(L"Bare", kWorkTypeOperation, MakeOrder(L"O2", 1));

  struct Case {
    const wchar_t* entry;
    CZTBWork* work;
    bool matches;
  };
  const Case cases[] = {
      {L"PROC=P2", op, true},
      {L"PROC=P9", op, false},
      {L"I=A1", op, true},
      {L"I=B1", op, false},
      {L"PROC=P9,I=A1", op, true},   // the item decides when the process does not
      {L"PROC=P2,I=B1", op, true},
      {L"Q=5", op, false},           // an entry without codes addresses nothing
      {L"PROC=P2", order, false},    // an order is never matched by its process
      {L"PROC=P2,I=A1", bare, false},
      {L"PROC=P2,I=A1", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry, c.entry + std::wcslen(c.entry)) + (c.work ? " on " : " on no work"));
    EXPECT_EQ(EntryOf(c.entry).MatchesWork(c.work), c.matches);
  }
}

}  // namespace
