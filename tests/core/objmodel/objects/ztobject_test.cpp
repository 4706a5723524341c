// Property access of the object base: fixed properties, value store order,
// positions, shallow copies, id-sorted lists, status and ownership on
// destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

// A property id nobody defines: plain store rules, entry flags 0.
constexpr uint32_t kFreeID = 40000;

std::vector<int32_t> Ints(const CZTObject& object, uint32_t id) {
  std::vector<int32_t> out;
  const int32_t n = object.GetValueCount(id);
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue value;
    EXPECT_TRUE(object.GetPropertyValue(id, value, i));
    out.push_back(value.GetInt4());
  }
  return out;
}

// Counts the destructors of objects that must (or must not) go with their holder.
struct CountedObject : CZTObject {
  explicit CountedObject(int* deaths) : deaths_(deaths) {}
  ~CountedObject() override { ++*deaths_; }
  int* deaths_;
};

// An owned payload that counts its live copies.
struct CountedRecord : CZTValueRecord {
  static int live;
  CountedRecord() { ++live; }
  CountedRecord(const CountedRecord&) : CZTValueRecord() { ++live; }
  ~CountedRecord() override { --live; }
  CZTValueRecord* Clone() const override { return new CountedRecord(*this); }
};
int CountedRecord::live = 0;

}  // namespace

TEST(ZTObjectTest, EachObjectHasItsOwnRecursiveLock) {
  CZTObject a(0);
  CZTObject b(0);
  zt::CCriticalSection& lockA = a.GetLock();
  EXPECT_EQ(&lockA, &a.GetLock());
  EXPECT_NE(&lockA, &b.GetLock());
  lockA.Lock();
  EXPECT_TRUE(lockA.TryLock());  // recursive on the holding thread
  lockA.Unlock();
  bool aFree = true;
  bool bFree = false;
  std::thread other([&] {
    aFree = a.GetLock().TryLock();
    if (aFree) a.GetLock().Unlock();
    bFree = b.GetLock().TryLock();
    if (bFree) b.GetLock().Unlock();
  });
  other.join();
  EXPECT_FALSE(aFree);
  EXPECT_TRUE(bFree);
  lockA.Unlock();
}

TEST(ZTObjectTest, NewObjectAnswersTheSixFixedPropertiesFromFields) {
  CZTObject object;
  EXPECT_EQ(object.GetPropertyCount(), 6);
  const uint32_t expected[] = {3, 2, 8, 9, 78, 1333};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(object.GetPropertyIDAt(i), expected[i]) << i;
  EXPECT_EQ(object.GetObjectID(), -1);
  EXPECT_EQ(object.GetCode(), CZTStringPool::Empty());
  EXPECT_EQ(object.GetValueCount(kZTOObject_Code), 0);
  EXPECT_EQ(object.GetValueCount(kZTOObject_ObjectID), 1);

  InternedString code = CZTStringPool::Instance().Intern(L"W-1");
  ASSERT_TRUE(object.PutPropertyValue(kZTOObject_Code, CZTValue(code), 1));
  CZTValue value;
  ASSERT_TRUE(object.GetPropertyValue(kZTOObject_Code, value, 5));  // any position reads the code
  EXPECT_EQ(value.GetSymbol(), code);
  ASSERT_TRUE(object.GetPropertyValue(kItem_Code, value, 1));  // an alias reads the same field
  EXPECT_EQ(value.GetSymbol(), code);
  EXPECT_FALSE(object.PutPropertyValue(kZTOObject_Code, CZTValue(CZTStringPool::Instance().Intern(L"X")), 2));
  EXPECT_EQ(object.GetCode(), code);
  EXPECT_EQ(object.GetPropertyCount(), 6);  // nothing went into the store

  CZTValue id;
  id.SetUint4(1234567);
  ASSERT_TRUE(object.PutPropertyValue(kZTOObject_ObjectID, id, 0));
  EXPECT_EQ(object.GetObjectID(), 1234567);
  ASSERT_TRUE(object.RemovePropertyValue(kZTOObject_ObjectID, id, false));
  EXPECT_EQ(object.GetObjectID(), 0);

  CZTValue flag;
  flag.SetBool(true);
  ASSERT_TRUE(object.PutPropertyValue(kZTOObject_InvalidFlag, flag, 1));
  EXPECT_TRUE(object.IsInvalid());
  ASSERT_TRUE(object.RemovePropertyValueAt(kZTOObject_InvalidFlag, 0, false));
  EXPECT_FALSE(object.IsInvalid());

  CZTValue status;
  status.SetEnum(kDeleted);
  ASSERT_TRUE(object.PutPropertyValue(kZTOObject_StatusFlag, status, 1));  // direct, no state machine
  EXPECT_EQ(object.GetStatusFlag(), kDeleted);
  int32_t s = 0, e = 0;
  object.GetPropertyStatusFlags(kZTOObject_ObjectID, s, e);
  EXPECT_EQ(s, -2);
  EXPECT_FALSE(object.SetPropertyStatusFlags(kZTOObject_StatusFlag, 1, 0));
}

// A field takes only its own kinds: a number or a record is no code, and a
// refused record stays with the value that owns it.
TEST(ZTObjectTest, FieldsRefuseValuesOfOtherKinds) {
  CZTObject object;
  InternedString code = CZTStringPool::Instance().Intern(L"W-1");
  ASSERT_TRUE(object.PutPropertyValue(kZTOObject_Code, CZTValue(code), 1));
  CountedRecord::live = 0;
  {
    CZTValue record(kValueTypeTimeSeries, new CountedRecord);
    CZTValue text(code);
    const struct {
      uint32_t id;
      const CZTValue* value;
    } refused[] = {{kZTOObject_Code, nullptr}, {kZTOObject_Code, &record},
                   {kZTOObject_ObjectID, &text}, {kZTOObject_InvalidFlag, &text},
                   {kZTOObject_StatusFlag, &record}};
    const CZTValue number(5);
    for (const auto& c : refused) {
      SCOPED_TRACE(c.id);
      const CZTValue& value = c.value ? *c.value : number;
      EXPECT_FALSE(object.PutPropertyValue(c.id, value, 1));
      CZTValue moved;
      CZTValue::CloneFrom(moved, value, false);
      EXPECT_FALSE(object.PutPropertyValueMove(c.id, moved, 1));
    }
  }
  EXPECT_EQ(CountedRecord::live, 0);
  EXPECT_EQ(object.GetCode(), code);
  EXPECT_EQ(object.GetObjectID(), -1);
  EXPECT_FALSE(object.IsInvalid());
}

TEST(ZTObjectTest, StoreStaysSortedAndBothSearchesFindEveryEntry) {
  for (int entries : {16, 17, 40}) {
    CZTObject object;
    std::vector<uint32_t> ids;
    for (int i = 0; i < entries; ++i) ids.push_back(static_cast<uint32_t>(30000 + (i * 7919) % 1000));
    for (uint32_t id : ids) ASSERT_TRUE(object.PutInt4Value(id, static_cast<int32_t>(id)));
    const ZTValueStore& store = object.GetValueEntries();
    ASSERT_EQ(store.size(), static_cast<size_t>(entries));
    EXPECT_TRUE(std::is_sorted(store.begin(), store.end(), [](const ValueEntry& a, const ValueEntry& b) {
      return a.GetPropertyID() < b.GetPropertyID();
    }));
    for (uint32_t id : ids) {
      ValueEntry* entry = object.FindValueEntry(id);
      ASSERT_NE(entry, nullptr) << entries << " " << id;
      EXPECT_EQ(entry->GetPropertyID(), id);
      EXPECT_EQ(entry->GetFlags() & kValueEntry_ById, 0);  // no definition: flags 0
    }
    EXPECT_EQ(object.GetPropertyIDAt(6), store.front().GetPropertyID());

    EXPECT_EQ(object.FindOrAddValueEntry(29999, false), nullptr);
    EXPECT_EQ(store.size(), static_cast<size_t>(entries));
    ASSERT_NE(object.FindOrAddValueEntry(29999, true), nullptr);
    EXPECT_EQ(store.size(), static_cast<size_t>(entries + 1));
    EXPECT_EQ(store.front().GetPropertyID(), 29999);
    EXPECT_FALSE(store.front().HasValues());
  }
}

TEST(ZTObjectTest, PositionRules) {
  enum Op { kAdd, kModify, kRemoveAt };
  struct Step {
    Op op;
    int32_t value;
    int32_t position;
    bool ok;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {"first add is a single value", {{kAdd, 1, 0, true}}, {1}},
      {"add at 1 goes first", {{kAdd, 1, 0, true}, {kAdd, 2, 1, true}}, {2, 1}},
      {"add at 0 appends", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}}, {1, 2}},
      {"add at 2 on a single value appends", {{kAdd, 1, 0, true}, {kAdd, 2, 2, true}}, {1, 2}},
      {"add past the end appends", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kAdd, 3, 7, true}}, {1, 2, 3}},
      {"add in the middle", {{kAdd, 1, 0, true}, {kAdd, 3, 0, true}, {kAdd, 2, 2, true}}, {1, 2, 3}},
      {"adding never replaces", {{kAdd, 1, 1, true}, {kAdd, 1, 1, true}}, {1, 1}},
      {"modify 0 is the last", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kModify, 9, 0, true}}, {1, 9}},
      {"modify past the end fails", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kModify, 9, 3, false}}, {1, 2}},
      {"modify a single value at 2 fails", {{kAdd, 1, 0, true}, {kModify, 9, 2, false}}, {1}},
      {"modify a negative position fails", {{kAdd, 1, 0, true}, {kModify, 9, -3, false}}, {1}},
      {"modify without entry fails", {{kModify, 9, 1, false}}, {}},
      {"remove 0 is the last", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kRemoveAt, 0, 0, true}}, {1}},
      {"remove -1 removes all", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kRemoveAt, 0, -1, true}}, {}},
      {"remove past the end fails", {{kAdd, 1, 0, true}, {kAdd, 2, 0, true}, {kRemoveAt, 0, 3, false}}, {1, 2}},
      {"remove -2 fails", {{kAdd, 1, 0, true}, {kRemoveAt, 0, -2, false}}, {1}},
      {"remove without entry succeeds", {{kRemoveAt, 0, 1, true}}, {}},
  };
  for (const Case& c : cases) {
    CZTObject object;
    for (const Step& step : c.steps) {
      bool ok = false;
      switch (step.op) {
        case kAdd: ok = object.PutPropertyValue(kFreeID, CZTValue(step.value), step.position); break;
        case kModify: ok = object.ModifyPropertyValue(kFreeID, CZTValue(step.value), step.position); break;
        case kRemoveAt: ok = object.RemovePropertyValueAt(kFreeID, step.position, false); break;
      }
      EXPECT_EQ(ok, step.ok) << c.name;
    }
    EXPECT_EQ(Ints(object, kFreeID), c.expected) << c.name;
  }
}

TEST(ZTObjectTest, ReadingPositionsAndEmptyLists) {
  CZTObject object;
  for (int v : {10, 20, 30}) object.PutInt4Value(kFreeID, v);
  CZTValue value;
  ASSERT_TRUE(object.GetPropertyValue(kFreeID, value, 0));
  EXPECT_EQ(value.GetInt4(), 30);
  EXPECT_FALSE(object.GetPropertyValue(kFreeID, value, 4));
  EXPECT_FALSE(object.GetPropertyValue(kFreeID, value, -1));

  ASSERT_TRUE(object.RemovePropertyValueAt(kFreeID, -1, false));
  EXPECT_EQ(object.GetValueCount(kFreeID), 0);
  EXPECT_FALSE(object.GetPropertyValue(kFreeID, value, 0));
  EXPECT_FALSE(object.RemovePropertyValueAt(kFreeID, 0, false));
  // The empty list takes new values again.
  ASSERT_TRUE(object.PutInt4Value(kFreeID, 5));
  EXPECT_EQ(Ints(object, kFreeID), std::vector<int32_t>({5}));

  CZTObject child;
  CZTObject holder;
  ASSERT_TRUE(holder.PutObjectValue(kZTOObject_Child, &child));
  EXPECT_TRUE(holder.FindValueEntry(kZTOObject_Child)->HoldsList());  // Child is always a list
  holder.RemovePropertyValueAt(kZTOObject_Child, -1, false);
}

TEST(ZTObjectTest, RemoveByValueScansFromTheEnd) {
  CZTObject object;
  for (int v : {1, 2, 1, 3}) object.PutInt4Value(kFreeID, v);
  ASSERT_TRUE(object.RemovePropertyValue(kFreeID, CZTValue(1), true));
  EXPECT_EQ(Ints(object, kFreeID), std::vector<int32_t>({1, 2, 3}));  // the later one went
  object.PutInt4Value(kFreeID, 1);
  ASSERT_TRUE(object.RemovePropertyValue(kFreeID, CZTValue(1), false));
  EXPECT_EQ(Ints(object, kFreeID), std::vector<int32_t>({2, 3}));
  EXPECT_FALSE(object.RemovePropertyValue(kFreeID, CZTValue(7), false));

  CZTObject single;
  single.PutInt4Value(kFreeID, 4);
  EXPECT_FALSE(single.RemovePropertyValue(kFreeID, CZTValue(5), false));
  EXPECT_TRUE(single.RemovePropertyValue(kFreeID, CZTValue(4), false));
  EXPECT_EQ(single.GetValueCount(kFreeID), 0);
}

TEST(ZTObjectTest, ReadValuesBorrowOwnedPayloadAndCopiesOwnTheirOwn) {
  CountedRecord::live = 0;
  {
    CZTObject object;
    {
      CZTValue original(kValueTypeExpression, new CountedRecord);
      ASSERT_TRUE(object.PutPropertyValue(kFreeID, original, 0));
      EXPECT_EQ(CountedRecord::live, 2);  // the store holds a clone
    }
    EXPECT_EQ(CountedRecord::live, 1);
    for (int round = 0; round < 3; ++round) {
      CZTValue read;
      ASSERT_TRUE(object.GetPropertyValue(kFreeID, read, 1));
      EXPECT_TRUE(read.IsBorrowed());
      std::vector<CZTValue> all;
      ASSERT_FALSE(object.GetPropertyValues(kFreeID, all));  // no root: refused, but nothing freed
    }
    EXPECT_EQ(CountedRecord::live, 1);  // readers never freed the stored record

    CZTValue moved(kValueTypeExpression, new CountedRecord);
    ASSERT_TRUE(object.PutPropertyValueMove(kFreeID, moved, 0));
    EXPECT_EQ(CountedRecord::live, 2);  // taken over, not cloned
    EXPECT_TRUE(moved.IsEmpty());

    CZTValue borrowed;
    ASSERT_TRUE(object.GetPropertyValue(kFreeID, borrowed, 1));
    ASSERT_TRUE(object.PutPropertyValueMove(kFreeID, borrowed, 0));  // a borrowed value is cloned
    EXPECT_EQ(CountedRecord::live, 3);
    ASSERT_TRUE(object.RemovePropertyValueAt(kFreeID, 1, false));
    EXPECT_EQ(CountedRecord::live, 2);
  }
  EXPECT_EQ(CountedRecord::live, 0);
}

TEST(ZTObjectTest, DestructorDeletesChildrenAndRightPegsOnly) {
  int deaths = 0;
  auto* leftPeg = new CountedObject(&deaths);
  auto* reference = new CountedObject(&deaths);
  {
    CZTObject holder;
    holder.PutObjectValue(kZTOObject_Child, new CountedObject(&deaths));
    holder.PutObjectValue(kZTOObject_Child, new CountedObject(&deaths));
    holder.PutObjectValue(kZTOObject_RightPeg, new CountedObject(&deaths));
    holder.PutObjectValue(kZTOObject_LeftPeg, leftPeg);
    holder.PutObjectValue(kFreeID, reference);
  }
  EXPECT_EQ(deaths, 3);
  delete leftPeg;
  delete reference;
  EXPECT_EQ(deaths, 5);
}

TEST(ZTObjectTest, InvalidReasonsAndPropertyStatus) {
  CZTObject object;
  EXPECT_TRUE(object.AddInvalidReason(7));
  EXPECT_FALSE(object.AddInvalidReason(7));
  EXPECT_EQ(object.GetValueCount(kZTBReasonToBeInvalidated), 1);
  EXPECT_TRUE(object.AddInvalidReason(8));
  EXPECT_TRUE(object.RemoveInvalidReason(7));
  EXPECT_TRUE(object.IsInvalid());
  EXPECT_TRUE(object.RemoveInvalidReason(8));
  EXPECT_FALSE(object.IsInvalid());
  EXPECT_FALSE(object.RemoveInvalidReason(8));

  int32_t status = 0, ext = 0;
  object.GetPropertyStatusFlags(kFreeID, status, ext);
  EXPECT_EQ(status, -1);
  ASSERT_TRUE(object.SetPropertyStatusFlags(kFreeID, kModified, 0));
  ASSERT_NE(object.FindValueEntry(kFreeID), nullptr);
  EXPECT_FALSE(object.FindValueEntry(kFreeID)->HasValues());
  object.GetPropertyStatusFlags(kFreeID, status, ext);
  EXPECT_EQ(status, kModified);
  EXPECT_EQ(ext, 0);
  ASSERT_TRUE(object.SetPropertyStatusFlags(kFreeID, kModified, kAddedExt));  // no root tracks status
  object.GetPropertyStatusFlags(kFreeID, status, ext);
  EXPECT_EQ(ext, 0);
}

TEST(ZTObjectTest, RemovingTheChildIndexDeletesIt) {
  int deaths = 0;
  struct CountedIndex : CZTChildIndex {
    explicit CountedIndex(int* d) : deaths(d) {}
    ~CountedIndex() override { ++*deaths; }
    int* deaths;
  };
  CZTObject owner;
  owner.PutObjectValue(kObject_ChildIndex, new CountedIndex(&deaths));
  ASSERT_NE(owner.GetChildIndex(), nullptr);
  EXPECT_TRUE(owner.RemovePropertyValueAt(kObject_ChildIndex, 1, false));
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(owner.GetChildIndex(), nullptr);

  auto* second = new CZTObject();
  second->PutObjectValue(kObject_ChildIndex, new CountedIndex(&deaths));
  delete second;  // the destructor drops the index as well
  EXPECT_EQ(deaths, 2);
}

// ---------------------------------------------------------------------------
// With a root: definitions, id-sorted lists and status tracking.

class ZTObjectWithRootTest : public ::testing::Test {
 protected:
  // Ids inside the root's definition table that no built-in property uses.
  static constexpr uint32_t kSortedID = 9101;
  static constexpr uint32_t kByIdID = 9102;

  void SetUp() override {
    root_ = CreateRootObject();
    ASSERT_NE(root_, nullptr);
    Define(kSortedID, kPropDefFlag_SortedByObjectID);
    Define(kByIdID, kPropDefFlag_StoreObjectByID);
  }
  void TearDown() override {
    objects_.clear();
    DestroyRootObject();
    defs_.clear();  // held outside the root's definition container
  }
  void Define(uint32_t id, uint32_t flag) {
    defs_.push_back(std::make_unique<CZTPropertyDef>());
    defs_.back()->SetPropertyID(static_cast<uint16_t>(id));
    defs_.back()->SetValueType(kValueTypeObject);
    defs_.back()->SetFlag(flag, true);
    ASSERT_TRUE(root_->SetPropertyDefAt(id, defs_.back().get()));
  }
  CZTObject* Registered(int32_t id) {
    objects_.push_back(std::make_unique<CZTObject>());
    objects_.back()->SetObjectID(id);
    root_->RegisterObjectID(objects_.back().get());
    return objects_.back().get();
  }
  std::vector<int32_t> Ids(const CZTObject& object, uint32_t property) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= object.GetValueCount(property); ++i) {
      CZTValue value;
      object.GetPropertyValue(property, value, i);
      out.push_back(value.GetObject() ? value.GetObject()->GetObjectID() : -1);
    }
    return out;
  }

  CZTRootObject* root_ = nullptr;
  std::vector<std::unique_ptr<CZTObject>> objects_;
  std::vector<std::unique_ptr<CZTPropertyDef>> defs_;
};

TEST_F(ZTObjectWithRootTest, SortedListsKeepObjectIdOrder) {
  CZTObject* o5 = Registered(900005);
  CZTObject* o3 = Registered(900003);
  CZTObject* o9 = Registered(900009);
  CZTObject holder;
  holder.PutObjectValue(kSortedID, o5);
  holder.PutObjectValue(kSortedID, nullptr);
  holder.PutPropertyValue(kSortedID, CZTValue(o3), 1);  // position ignored
  holder.PutObjectValue(kSortedID, o9);
  EXPECT_EQ(Ids(holder, kSortedID), std::vector<int32_t>({900003, 900005, 900009, -1}));
  EXPECT_FALSE(holder.ModifyPropertyValue(kSortedID, CZTValue(o3), 1));
  EXPECT_EQ(holder.FindObjectPosition(kSortedID, CZTValue(o9), false), 3);
  EXPECT_EQ(holder.FindObjectPosition(kSortedID, CZTValue(&holder), false), -1);
  EXPECT_TRUE(holder.RemovePropertyValue(kSortedID, CZTValue(o5), false));
  EXPECT_EQ(Ids(holder, kSortedID), std::vector<int32_t>({900003, 900009, -1}));

  // A bulk add onto a single value gives every value in order.
  CZTObject bulk;
  bulk.PutObjectValue(kSortedID, o9);
  std::vector<CZTValue> more{CZTValue(o5), CZTValue(static_cast<CZTObject*>(nullptr)), CZTValue(o3)};
  ASSERT_TRUE(bulk.PutPropertyValueList(kSortedID, more, 1));
  EXPECT_EQ(Ids(bulk, kSortedID), std::vector<int32_t>({900003, 900005, 900009, -1}));
  std::vector<CZTValue> all;
  ASSERT_TRUE(bulk.GetPropertyValues(kSortedID, all));
  EXPECT_EQ(all.size(), 4u);
}

TEST_F(ZTObjectWithRootTest, ByIdEntriesStoreIdsAndResolveOnRead) {
  CZTObject* target = Registered(900042);
  CZTObject holder;
  holder.PutObjectValue(kByIdID, target);
  const ValueEntry* entry = holder.FindValueEntry(kByIdID);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetFlags() & kValueEntry_ById, kValueEntry_ById);
  EXPECT_TRUE(entry->GetSingleValue()->IsIdForm());
  CZTValue read;
  ASSERT_TRUE(holder.GetPropertyValue(kByIdID, read, 1));
  EXPECT_FALSE(read.IsIdForm());
  EXPECT_EQ(read.GetObjectPointer(), target);
  // Removing by the pointer finds the stored id.
  EXPECT_TRUE(holder.RemovePropertyValue(kByIdID, CZTValue(target), false));
  EXPECT_EQ(holder.GetValueCount(kByIdID), 0);
}

TEST_F(ZTObjectWithRootTest, StatusMachineRunsOnlyWhileTracking) {
  struct Row {
    TStatusFlag current, next, expected;
  };
  const Row rows[] = {
      {kNone, kAdded, kAdded},       {kNone, kModified, kModified},     {kNone, kDeleted, kDeleted},
      {kAdded, kModified, kAdded},   {kAdded, kDeleted, kNone},         {kModified, kAdded, kAdded},
      {kModified, kDeleted, kDeleted}, {kDeleted, kAdded, kDeleted},    {kModified, kNone, kModified},
  };
  root_->SetTrackingStatus(true);
  for (const Row& row : rows) {
    CZTObject object;
    object.SetStatusFlagDirect(row.current);
    object.ChangeStatusFlag(row.next);
    EXPECT_EQ(object.GetStatusFlag(), row.expected) << row.current << "->" << row.next;
  }
  root_->SetTrackingStatus(false);
  CZTObject object;
  object.SetStatusFlagDirect(kAdded);
  object.ChangeStatusFlag(kDeleted);
  EXPECT_EQ(object.GetStatusFlag(), kAdded);
}

TEST_F(ZTObjectWithRootTest, DestroyingARegisteredObjectUnregistersIt) {
  auto* object = new CZTObject();
  object->SetObjectID(900077);
  root_->RegisterObjectID(object);
  ASSERT_EQ(root_->LookupObjectFromObjectID(900077), object);
  delete object;
  EXPECT_EQ(root_->LookupObjectFromObjectID(900077), nullptr);
}
