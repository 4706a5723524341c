#include "core/objmodel/values/valueentry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTValue* Cell(int v) {
  CZTValue* c = NewValueCell();
  c->SetInt4(v);
  return c;
}

// A list entry holding 10, 20, 30.
ValueEntry ListOf3() {
  ValueEntry e(100);
  e.SetSingleValue(Cell(10));
  e.MakeList();
  e.GetList()->push_back(Cell(20));
  e.GetList()->push_back(Cell(30));
  return e;
}

std::vector<int> Ints(const ValueEntry& e) {
  std::vector<int> out;
  for (std::size_t i = 1; i <= e.GetValueCount(); ++i) out.push_back(e.GetValueAt(static_cast<int>(i))->GetInt4());
  return out;
}

TEST(ValueEntry, RemoveValueAtPositions) {
  struct Case {
    int position;
    bool removed;
    std::vector<int> left;
  } cases[] = {
      {0, true, {10, 20}},
      {2, true, {10, 30}},
      {3, true, {10, 20}},
      {4, false, {10, 20, 30}},
      {-1, false, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    ValueEntry e = ListOf3();
    EXPECT_EQ(c.removed, e.RemoveValueAt(c.position, false)) << c.position;
    EXPECT_EQ(c.left, Ints(e)) << c.position;
  }
}

TEST(ValueEntry, SingleValueAndEmptyList) {
  ValueEntry single(7);
  single.SetSingleValue(Cell(1));
  EXPECT_FALSE(single.RemoveValueAt(2, false));
  EXPECT_EQ(1u, single.GetValueCount());
  EXPECT_TRUE(single.RemoveValueAt(1, false));
  EXPECT_FALSE(single.HasValues());
  EXPECT_FALSE(single.RemoveValueAt(0, false));

  ValueEntry list = ListOf3();
  EXPECT_TRUE(list.ClearValues(false));
  EXPECT_TRUE(list.IsPlainList());  // later additions append to the same list
  EXPECT_EQ(0u, list.GetValueCount());
  EXPECT_FALSE(list.RemoveValueAt(1, false));
}

TEST(ValueEntry, MakeListAndReserve) {
  ValueEntry e(5, kValueEntry_ById);
  e.MakeList();  // nothing to turn into a list
  EXPECT_FALSE(e.HoldsList());
  e.SetSingleValue(Cell(4));
  e.Reserve(8, true);
  EXPECT_TRUE(e.IsSortedList());
  EXPECT_FALSE(e.IsPlainList());
  EXPECT_TRUE(e.IsById());
  EXPECT_GE(e.GetList()->capacity(), 8u);
  EXPECT_EQ(std::vector<int>{4}, Ints(e));
  e.Reserve(2, false);  // an existing list keeps its kind and room
  EXPECT_TRUE(e.IsSortedList());
  EXPECT_GE(e.GetList()->capacity(), 8u);
  EXPECT_THROW(e.Reserve(-1, false), std::length_error);
}

TEST(ValueEntry, StatusBitsStayWithinTheirField) {
  ValueEntry e(1, kValueEntry_List | kValueEntry_SortedById);
  e.SetStatus(3);
  e.SetStatusExt(2);
  EXPECT_EQ(3, e.GetStatus());
  EXPECT_EQ(2, e.GetStatusExt());
  EXPECT_EQ(kValueEntry_List | kValueEntry_SortedById | 0x0C | 0x20, e.GetFlags());
}

TEST(ValueEntry, DeleteObjectsFlagDeletesReferencedObjects) {
  // An object that notes its own deletion.
  struct Probe : CZTObject {
    bool* deleted;
    explicit Probe(bool* d) : deleted(d) {}
    ~Probe() override { *deleted = true; }
  };
  bool kept = false;
  bool gone = false;
  auto* keptObject = new Probe(&kept);
  {
    ValueEntry e(9);
    CZTValue* c1 = NewValueCell();
    c1->SetObject(keptObject);
    e.SetSingleValue(c1);
    e.MakeList();
    CZTValue* c2 = NewValueCell();
    c2->SetObject(new Probe(&gone));
    e.GetList()->push_back(c2);
    EXPECT_TRUE(e.RemoveValueAt(2, true));
    EXPECT_TRUE(gone);
  }  // destroying the entry never deletes objects
  EXPECT_FALSE(kept);
  delete keptObject;
}

// A record that counts its live copies.
class TallyRecord : public CZTValueRecord {
 public:
  static int live;
  TallyRecord() { ++live; }
  TallyRecord(const TallyRecord& other) : CZTValueRecord(other) { ++live; }
  ~TallyRecord() override { --live; }
  CZTValueRecord* Clone() const override { return new TallyRecord(*this); }
};
int TallyRecord::live = 0;

TEST(ValueStore, SingleValuesMoveWithTheirEntriesAndKeepTheirRecords) {
  auto* record = new TallyRecord;
  {
    ZTValueStore store;
    store.emplace_back(500);
    CZTValue* cell = NewValueCell();
    cell->SetRecord(kValueTypeTimeSeries, record);
    ASSERT_TRUE(store.back().SetSingleValue(cell));
    const CZTValue reader(*store.back().GetSingleValue());  // a reader's borrowing copy
    // Entries placed in front move the held value, and the store grows
    // several times on the way.
    for (uint16_t id = 1; id <= 40; ++id) {
      store.emplace(store.begin() + (id - 1), id);
      store[id - 1].SetSingleValue(Cell(id));
    }
    ValueEntry& moved = store.back();
    EXPECT_EQ(500, moved.GetPropertyID());
    EXPECT_EQ(0, moved.GetFlags());
    EXPECT_EQ(record, moved.GetSingleValue()->GetRecord());
    EXPECT_EQ(record, reader.GetRecord());
    EXPECT_EQ(40, store[39].GetSingleValue()->GetInt4());
    EXPECT_EQ(1, TallyRecord::live);
    // A list made from the held value keeps the same record, once.
    moved.MakeList();
    EXPECT_TRUE(moved.IsPlainList());
    EXPECT_EQ(nullptr, moved.GetSingleValue());
    ASSERT_EQ(1u, moved.GetValueCount());
    EXPECT_EQ(record, moved.GetValueAt(1)->GetRecord());
    EXPECT_EQ(1, TallyRecord::live);
    // A moved-from entry holds nothing.
    ValueEntry taken(std::move(store[0]));
    EXPECT_FALSE(store[0].HasValues());
    EXPECT_EQ(1, taken.GetSingleValue()->GetInt4());
  }
  EXPECT_EQ(0, TallyRecord::live);
}

TEST(ValueStore, LowerBoundScanAndBinarySearchAgree) {
  for (int size : {16, 17}) {
    ZTValueStore store;
    for (int i = 0; i < size; ++i) store.emplace_back(static_cast<uint16_t>(i * 3));
    for (uint32_t id = 0; id <= static_cast<uint32_t>(size * 3); ++id) {
      auto it = ValueStoreLowerBound(store, id);
      auto expected = std::find_if(store.begin(), store.end(), [&](const ValueEntry& e) { return e.GetPropertyID() >= id; });
      EXPECT_EQ(expected, it) << size << " " << id;
    }
    EXPECT_EQ(store.end(), ValueStoreLowerBound(store, 60000));
  }
}

TEST(ValueStore, EraseKeepsOrderAndReleasesValues) {
  ZTValueStore store;
  for (uint16_t id : {1, 5, 9}) store.emplace_back(id);
  store[1].SetSingleValue(Cell(3));
  ValueStoreErase(store, store.begin() + 1);
  ASSERT_EQ(2u, store.size());
  EXPECT_EQ(1, store[0].GetPropertyID());
  EXPECT_EQ(9, store[1].GetPropertyID());
}

TEST(ValueStore, ObjectsSortByIdWithMissingObjectsLast) {
  CZTObject seven;
  seven.SetObjectID(7);
  CZTObject three;
  three.SetObjectID(3);
  CZTValue a(&seven);
  CZTValue none(static_cast<CZTObject*>(nullptr));
  CZTValue c(&three);
  CZTValue idNone;
  idNone.SetObjectID(-1);
  std::vector<CZTValue*> values = {&a, &none, &c, &idNone};
  std::sort(values.begin(), values.end(),
            [](const CZTValue* x, const CZTValue* y) { return CompareObjectValuesById(nullptr, x, y); });
  EXPECT_EQ(&c, values[0]);
  EXPECT_EQ(&a, values[1]);
  EXPECT_EQ(nullptr, values[2]->GetObject());
  EXPECT_EQ(nullptr, values[3]->GetObject());
}

}  // namespace
