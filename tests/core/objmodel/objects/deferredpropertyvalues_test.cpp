#include "core/objmodel/objects/deferredpropertyvalues.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr uint32_t kNumbers = 700;

class DeferredPropertyValuesTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Numbers", kNumbers, kValueTypeInt4, true, false);
  }
};

std::vector<int32_t> Numbers(const CZTObject& object) {
  std::vector<CZTValue> values;
  object.GetPropertyValues(kNumbers, values);
  std::vector<int32_t> out;
  for (const CZTValue& v : values) out.push_back(v.GetInt4());
  return out;
}

TEST_F(DeferredPropertyValuesTest, ApplyReplacesEachCollectedPropertyOnceAndEmptiesTheMap) {
  CZTObject a(L"a", kZTOObject), b(L"b", kZTOObject);
  a.PutPropertyValue(kNumbers, CZTValue(1), 0);
  a.PutPropertyValue(kNumbers, CZTValue(2), 0);
  b.PutPropertyValue(kNumbers, CZTValue(9), 0);
  DeferredPropertyValueMap map;
  map.Insert(&a, kNumbers).push_back(CZTValue(5));
  map.Insert(&a, kNumbers).push_back(CZTValue(6));  // the same key: the same list
  map.Insert(&b, kNumbers);                         // an empty list clears
  EXPECT_EQ(map.Size(), 2u);
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{1, 2}));  // nothing written yet
  map.Apply();
  EXPECT_TRUE(map.Empty());
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{5, 6}));
  EXPECT_TRUE(Numbers(b).empty());
  map.Apply();  // an empty map writes nothing
  EXPECT_EQ(Numbers(a), (std::vector<int32_t>{5, 6}));
}

TEST_F(DeferredPropertyValuesTest, KeysDifferByObjectAndByProperty) {
  DeferredPropertyValueMap::KeyHash hash;
  CZTObject a, b;
  EXPECT_EQ(hash({&a, 1}), hash({&a, 1}));
  EXPECT_NE(hash({&a, 1}), hash({&a, 2}));
  EXPECT_NE(hash({&a, 1}), hash({&b, 1}));
}

}  // namespace
