// Copying the planning properties of one work onto another, and the
// follow-ups that the copied ids start.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/objmodel/objects/objectcopy.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/workfixture.h"

namespace {

std::vector<std::pair<char, uint32_t>> g_calls;  // 'w' work, 'o' order follow-up
CZTObject* g_nestedTarget = nullptr;
CZTObject* g_nestedSource = nullptr;

void RecordWork(const std::vector<CZTObject*>& objects, uint32_t id) {
  ASSERT_EQ(objects.size(), 1u);
  g_calls.emplace_back('w', id);
  // A follow-up that copies works itself starts no further follow-up.
  if (g_nestedTarget) CopyWorkProperties(g_nestedTarget, g_nestedSource);
}
void RecordOrder(const std::vector<CZTObject*>& objects, uint32_t id) {
  ASSERT_EQ(objects.size(), 1u);
  g_calls.emplace_back('o', id);
}

constexpr uint32_t kListedReadOnly = 1176;   // always copied, starts the work follow-up
constexpr uint32_t kListedObject = 208;      // always copied although object-valued
constexpr uint32_t kOrderFollowUp = 1188;    // copied, starts the order follow-up
constexpr uint32_t kPlain = 61001;           // user property
constexpr uint32_t kUserObject = 61002;      // user property, object-valued: copied
constexpr uint32_t kReadOnly = 4601;         // not listed, read-only: skipped
constexpr uint32_t kObject = 4602;           // not listed, object-valued: skipped
constexpr uint32_t kWritable = 4603;         // not listed, writable scalar: copied

class WorkCopyTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    Define(L"ListedReadOnly", kListedReadOnly, kValueTypeTime, true);
    Define(L"ListedObject", kListedObject, kValueTypeObject, false);
    Define(L"OrderFollowUp", kOrderFollowUp, kValueTypeTime, false);
    Define(L"Plain", kPlain, kValueTypeInt4, false);
    Define(L"UserObject", kUserObject, kValueTypeObject, false);
    Define(L"ReadOnly", kReadOnly, kValueTypeInt4, true);
    Define(L"Object", kObject, kValueTypeObject, false);
    Define(L"Writable", kWritable, kValueTypeInt4, false);
    SetWorkPropertyChangeHandler(&RecordWork);
    SetOrderPropertyChangeHandler(&RecordOrder);
    g_calls.clear();
    g_nestedTarget = g_nestedSource = nullptr;
  }
  void TearDown() override {
    SetWorkPropertyChangeHandler(nullptr);
    SetOrderPropertyChangeHandler(nullptr);
    WorkFixture::TearDown();
  }
  void Define(const wchar_t* code, uint32_t id, int32_t type, bool readOnly) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, false, false);
    ASSERT_NE(def, nullptr) << id;
    def->SetReadOnly(readOnly);
  }
  std::vector<std::pair<char, uint32_t>> CallsFor(std::initializer_list<uint32_t> ids) {
    std::vector<std::pair<char, uint32_t>> out;
    for (const auto& call : g_calls)
      if (std::find(ids.begin(), ids.end(), call.second) != ids.end()) out.push_back(call);
    return out;
  }
  int32_t Int(CZTObject* object, uint32_t id) {
    CZTValue value;
    return object->GetPropertyValue(id, value, 1) ? value.GetInt4() : -1;
  }
};

TEST_F(WorkCopyTest, CopiesListedUserAndWritableScalarProperties) {
  CZTBWork source(L"Source");
  CZTBWork target(L"Target");
  CZTBResource* resource = MakeResource(L"R");
  const std::pair<uint32_t, CZTValue> values[] = {
      {kListedReadOnly, CZTValue::FromTime(100000)}, {kListedObject, CZTValue(resource)},
      {kOrderFollowUp, CZTValue::FromTime(200000)},  {kPlain, CZTValue(7)},
      {kUserObject, CZTValue(resource)},              {kReadOnly, CZTValue(8)},
      {kObject, CZTValue(resource)},                  {kWritable, CZTValue(9)}};
  for (const auto& [id, value] : values) ASSERT_TRUE(source.PutPropertyValue(id, value, 0)) << id;

  CopyWorkProperties(&target, &source);

  EXPECT_EQ(Int(&target, kListedReadOnly), 100000);
  CZTValue object;
  ASSERT_TRUE(target.GetPropertyValue(kListedObject, object, 1));
  EXPECT_EQ(object.GetObject(), resource);
  EXPECT_EQ(Int(&target, kOrderFollowUp), 200000);
  EXPECT_EQ(Int(&target, kPlain), 7);
  EXPECT_EQ(target.GetValueCount(kUserObject), 1);
  EXPECT_EQ(target.GetValueCount(kReadOnly), 0);
  EXPECT_EQ(target.GetValueCount(kObject), 0);
  EXPECT_EQ(Int(&target, kWritable), 9);
  // A work target keeps its own code.
  EXPECT_STREQ(target.GetCode(), L"Target");

  EXPECT_EQ(CallsFor({kListedReadOnly, kListedObject, kOrderFollowUp, kPlain, kWritable}),
            (std::vector<std::pair<char, uint32_t>>{
                {'w', kListedObject}, {'w', kListedReadOnly}, {'o', kOrderFollowUp}}));
  target.RemovePropertyValueAt(kListedObject, -1, false);
  source.RemovePropertyValueAt(kListedObject, -1, false);
}

TEST_F(WorkCopyTest, FollowUpsDoNotStartInsideAFollowUp) {
  CZTBWork source(L"S");
  CZTBWork target(L"T");
  CZTBWork innerSource(L"IS");
  CZTBWork innerTarget(L"IT");
  ASSERT_TRUE(source.PutPropertyValue(kListedReadOnly, CZTValue::FromTime(100000), 0));
  ASSERT_TRUE(innerSource.PutPropertyValue(kOrderFollowUp, CZTValue::FromTime(300000), 0));
  g_nestedTarget = &innerTarget;
  g_nestedSource = &innerSource;

  CopyWorkProperties(&target, &source);

  // The nested copy happened, its follow-up did not.
  EXPECT_EQ(Int(&innerTarget, kOrderFollowUp), 300000);
  EXPECT_EQ(CallsFor({kListedReadOnly, kOrderFollowUp}),
            (std::vector<std::pair<char, uint32_t>>{{'w', kListedReadOnly}}));
  // The flag is down again afterwards.
  g_nestedTarget = nullptr;
  g_calls.clear();
  CopyWorkProperties(&innerTarget, &innerSource);
  EXPECT_EQ(CallsFor({kOrderFollowUp}), (std::vector<std::pair<char, uint32_t>>{{'o', kOrderFollowUp}}));
}

TEST_F(WorkCopyTest, NullObjectsCopyNothing) {
  CZTBWork work(L"W");
  CopyWorkProperties(nullptr, &work);
  CopyWorkProperties(&work, nullptr);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
