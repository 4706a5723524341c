#include <gtest/gtest.h>

#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/objects/objectcollect.h"
#include "core/objmodel/archive/serialize2options.h"
#include "core/objmodel/values/valueentry.h"
#include "core/objmodel/messages/ztexception.h"
#include "core/objmodel/objects/ztobject.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr uint32_t kLinks = 600;
constexpr uint32_t kOne = 601;
constexpr int32_t kUnknownID = 777777;

CZTValue* PointerCell(CZTObject* object) {
  CZTValue* cell = NewValueCell();
  cell->SetObject(object);
  return cell;
}

CZTValue* IdCell(int32_t id) {
  CZTValue* cell = NewValueCell();
  cell->SetObjectID(id);
  return cell;
}

class CollectPropertyObjectsTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    project = CZTBProject::From(root->CreateProject(L"P"));
    project->SetObjectID(static_cast<int32_t>(project->NewObjectID()));
    root->RegisterObjectID(project);
  }
  CZTBProject* project = nullptr;
  CZTObject holder{0};
  CZTObject other{0};
};

TEST_F(CollectPropertyObjectsTest, PropertyWithoutValuesLeavesTheListAsItWas) {
  std::vector<CZTObject*> out{&other};
  holder.CollectPropertyObjects(kLinks, ResolveObjectValue, out);
  holder.FindOrAddValueEntry(kLinks, true);  // an entry that holds nothing
  holder.CollectPropertyObjects(kLinks, ResolveObjectValue, out);
  EXPECT_EQ(out, std::vector<CZTObject*>{&other});
}

TEST_F(CollectPropertyObjectsTest, ListValuesAreResolvedInOrderWithNullsKept) {
  ValueEntry* entry = holder.FindOrAddValueEntry(kLinks, true);
  ASSERT_NE(entry, nullptr);
  entry->Reserve(4, false);
  entry->GetList()->push_back(PointerCell(&other));
  entry->GetList()->push_back(IdCell(kUnknownID));  // an object deleted since
  entry->GetList()->push_back(IdCell(project->GetObjectID()));
  entry->GetList()->push_back(IdCell(-1));

  std::vector<CZTObject*> out{&holder};
  holder.CollectPropertyObjects(kLinks, ResolveObjectValue, out);
  EXPECT_EQ(out, (std::vector<CZTObject*>{&holder, &other, nullptr, project, nullptr}));
}

TEST_F(CollectPropertyObjectsTest, SingleValueGivesOneResultAndOtherKindsGiveNull) {
  ValueEntry* entry = holder.FindOrAddValueEntry(kOne, true);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->SetSingleValue(PointerCell(&other)));
  std::vector<CZTObject*> out;
  holder.CollectPropertyObjects(kOne, ResolveObjectValue, out);
  EXPECT_EQ(out, std::vector<CZTObject*>{&other});

  EXPECT_EQ(ResolveObjectValue(CZTValue(5)), nullptr);
}

TEST(PropertyListsRecordTest, WordCarriesIdAndFlagsAndCountChoosesTheList) {
  PropertyListsRecord record;
  record.AddToSecondSet(5, 1, 2, 3);
  const int32_t word = 5 + 1 * 0x10000 + 2 * 0x40000;
  EXPECT_EQ(record.ownedMultiKeys, std::vector<int32_t>{word});
  EXPECT_EQ(record.ownedMultiCounts, std::vector<int32_t>{3});
  EXPECT_TRUE(record.ownedSingleKeys.empty());

  record.AddToSecondSet(5, 1, 2, 1);
  EXPECT_EQ(record.ownedSingleKeys, std::vector<int32_t>{word});
  EXPECT_EQ(record.ownedMultiKeys.size(), 1u);

  // Negative flags are stored as 0, the id keeps its low 16 bits, and a
  // count other than 1 (0 included) goes to the counted list.
  record.AddToFirstSet(0x12345, -2, -1, 0);
  EXPECT_EQ(record.multiKeys, std::vector<int32_t>{0x2345});
  EXPECT_EQ(record.multiCounts, std::vector<int32_t>{0});
  EXPECT_TRUE(record.singleKeys.empty());
  EXPECT_EQ(record.ownedMultiCounts.size(), 1u);
}

TEST(CZTExceptionTest, CarriesItsCodeThroughThrowAndCopy) {
  try {
    throw CZTException(1);
  } catch (const CZTException& e) {
    CZTException copy(e);
    EXPECT_EQ(copy.GetCode(), 1);
  }
}

}  // namespace
