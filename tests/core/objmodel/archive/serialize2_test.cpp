#include "core/objmodel/archive/serialize2options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/objmodel/undo/undoableedit.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;

class Serialize2Test : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    project = CZTBProject::From(root->CreateProject(L"P"));
    GetClipContext()->Reset();
  }
  CZTObject* NewObject(const wchar_t* code) {
    return UndoableCreateObject(code, kZTOObject, nullptr, false);
  }
  // A source with values, two children and a reference to a third object.
  CZTObject* MakeSource() {
    CZTObject* a = NewObject(L"A");
    a->PutPropertyValue(kNumber, CZTValue(int32_t{42}), 0);
    a->PutPropertyValue(kText, CZTValue(CZTStringPool::Instance().Intern(L"hello")), 0);
    a->PutPropertyValue(kReals, CZTValue(1.5), 0);
    a->PutPropertyValue(kReals, CZTValue(2.5), 0);
    a->PutPropertyValue(kNotSaved, CZTValue(int32_t{7}), 0);
    a->CreateChildOfClass(L"C1", 0, kZTOObject, true, true);
    a->CreateChildOfClass(L"C2", 0, kZTOObject, true, true);
    return a;
  }
  std::vector<uint8_t> Write(CZTObject* object, Serialize2Options& options) {
    zt::CArchive out(zt::CArchive::store);
    object->Serialize2_Type2(out, nullptr, options);
    object->Serialize2_Type2_ForClip(out, nullptr, options);
    return out.TakeBytes();
  }
  CZTObject* Read(const std::vector<uint8_t>& bytes, Serialize2Options& options) {
    CZTObject* target = NewObject(L"");
    zt::CArchive in(zt::CArchive::load, bytes);
    target->Serialize2_Type2(in, nullptr, options);
    target->Serialize2_Type2_ForClip(in, nullptr, options);
    return target;
  }
  static Serialize2Options TransferOptions() {
    Serialize2Options options;
    options.includeChildren = 1;
    options.mapObjectIds = 1;
    options.transferMode = 1;
    options.changeSet = nullptr;
    return options;
  }

  CZTBProject* project = nullptr;
};

TEST_F(Serialize2Test, ObjectWithChildrenAndReferencesRoundTrips) {
  CZTObject* a = MakeSource();
  CZTObject* buddy = NewObject(L"B");
  CZTObject::LinkChild(project, buddy);
  a->PutPropertyValue(kBuddy, CZTValue(buddy), 0);

  Serialize2Options writeOptions;
  writeOptions.includeChildren = 1;
  writeOptions.changeSet = nullptr;
  const std::vector<uint8_t> bytes = Write(a, writeOptions);

  Serialize2Options readOptions = writeOptions;
  readOptions.mapObjectIds = 1;
  CZTObject* copy = Read(bytes, readOptions);

  EXPECT_STREQ(copy->GetCode(), L"A");
  EXPECT_NE(copy->GetObjectID(), a->GetObjectID());
  EXPECT_EQ(GetClipContext()->MapObjectId(a->GetObjectID()), copy->GetObjectID());
  CZTValue v;
  ASSERT_TRUE(copy->GetPropertyValue(kNumber, v, 1));
  EXPECT_EQ(v.GetInt4(), 42);
  ASSERT_TRUE(copy->GetPropertyValue(kText, v, 1));
  EXPECT_STREQ(v.GetSymbol(), L"hello");
  EXPECT_EQ(copy->GetValueCount(kReals), 2);
  // Clipboard mode copies what the definitions allow to be copied.
  EXPECT_EQ(copy->GetValueCount(kNotSaved), 1);
  ASSERT_EQ(copy->GetChildCount(), 2);
  EXPECT_STREQ(copy->GetChildAt(1)->GetCode(), L"C1");
  EXPECT_EQ(copy->GetChildAt(2)->GetParent(), copy);
  ASSERT_TRUE(copy->GetPropertyValue(kBuddy, v, 1));
  EXPECT_EQ(v.GetObject(), buddy);
  // The flag is put back after both passes.
  EXPECT_TRUE(root->IsUnicodeStrings());
}

TEST_F(Serialize2Test, PlansFollowModeChildrenAndObjectSet) {
  CZTObject* a = MakeSource();
  Serialize2Options options;
  options.changeSet = nullptr;

  PropertyListsRecord plan;
  PlanValuesPass(plan, a, nullptr, options, false, true);
  auto has = [](const std::vector<int32_t>& keys, uint32_t id) {
    return std::find(keys.begin(), keys.end(), static_cast<int32_t>(id)) != keys.end();
  };
  EXPECT_FALSE(has(plan.multiKeys, kZTOObject_Child));
  EXPECT_TRUE(has(plan.singleKeys, kZTOObject_ObjectID));
  EXPECT_TRUE(has(plan.singleKeys, kNotSaved));  // clipboard: copyable
  ASSERT_TRUE(has(plan.multiKeys, kReals));

  options.transferMode = 1;
  options.skipChildren = 1;
  plan = PropertyListsRecord();
  PlanValuesPass(plan, a, nullptr, options, true, false);
  EXPECT_FALSE(has(plan.multiKeys, kZTOObject_Child));
  EXPECT_FALSE(has(plan.singleKeys, kZTOObject_ObjectID));
  EXPECT_FALSE(has(plan.singleKeys, kNotSaved));  // transfer: not saved

  // Only members of the object set count, and never deleted ones.
  CZTObject* x = NewObject(L"X");
  CZTObject* y = NewObject(L"Y");
  CZTObject* z = NewObject(L"Z");
  z->SetStatusFlagDirect(kDeleted);
  a->PutPropertyValue(kFriends, CZTValue(x), 0);
  a->PutPropertyValue(kFriends, CZTValue(y), 0);
  a->PutPropertyValue(kFriends, CZTValue(z), 0);
  options.objectSet = {x, a};
  EXPECT_EQ(CountTransferValues(a, kFriends, options), 1);
  options.objectSet.clear();
  EXPECT_EQ(CountTransferValues(a, kFriends, options), 2);
}

TEST_F(Serialize2Test, ReferenceKeysCarryStatusFlags) {
  CZTObject* a = NewObject(L"A");
  CZTObject* b = NewObject(L"B");
  a->PutPropertyValue(kBuddy, CZTValue(b), 0);
  root->SetTrackingStatus(true);  // the extended status is kept only then
  a->SetPropertyStatusFlags(kBuddy, 2, 1);
  root->SetTrackingStatus(false);
  Serialize2Options options;
  options.changeSet = nullptr;
  PropertyListsRecord plan;
  PlanReferencesPass(plan, a, nullptr, options);
  ASSERT_EQ(plan.singleKeys.size(), 1u);
  EXPECT_EQ(plan.singleKeys[0], static_cast<int32_t>(kBuddy + 0x20000 + 0x40000));
}

// Every cut of a valid stream and a stream of garbage end in an exception,
// never in a crash or a silent half-read.
TEST_F(Serialize2Test, TruncatedOrGarbageInputGivesAClearError) {
  CZTObject* a = MakeSource();
  Serialize2Options options = TransferOptions();
  const std::vector<uint8_t> bytes = Write(a, options);
  ASSERT_GT(bytes.size(), 16u);
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    Serialize2Options readOptions = TransferOptions();
    EXPECT_THROW(Read(part, readOptions), std::exception);
  }
  std::vector<uint8_t> garbage(64, 0xEE);
  Serialize2Options readOptions = TransferOptions();
  EXPECT_THROW(Read(garbage, readOptions), std::exception);
}

TEST_F(Serialize2Test, ChildThatCannotBeFoundStopsTheRead) {
  CZTObject* a = MakeSource();
  Serialize2Options options = TransferOptions();
  zt::CArchive out(zt::CArchive::store);
  a->Serialize2_Type2_ForClip(out, nullptr, options);  // references pass alone
  // Without the values pass no child exists to read its block into.
  GetClipContext()->Reset();
  CZTObject* target = NewObject(L"T");
  a->RemovePropertyValueAt(kZTOObject_Child, -1, true);  // the ids now resolve nowhere
  zt::CArchive in(zt::CArchive::load, out.TakeBytes());
  Serialize2Options readOptions = TransferOptions();
  try {
    target->Serialize2_Type2_ForClip(in, nullptr, readOptions);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "CZTObject::Serialize2_Type2_ForClip():Failed to deserialize child object");
  }
}

}  // namespace
