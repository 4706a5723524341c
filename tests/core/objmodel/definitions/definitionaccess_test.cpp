#include "core/objmodel/definitions/definitionaccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr uint32_t kRootOnly = 4100;
constexpr uint32_t kShadowed = 4101;   // root and project both define it
constexpr uint32_t kWithDefault = 4102;
constexpr uint32_t kVirtual = 4103;
constexpr uint32_t kObjects = 4104;
constexpr uint32_t kUndefined = 4199;

// Answers 10, 20, 30 for an object, and one value 99 for no object.
class TensAccessor : public CZTVirtualProperty {
 public:
  TensAccessor() : CZTVirtualProperty(L"Tens", kZTOObject) {}
  bool GetValue(CZTObject* object, CZTValue& value, int32_t index) override {
    if (!object) {
      value = CZTValue(99);
      return index <= 1;
    }
    if (index < 1 || index > 3) return false;
    value = CZTValue(10 * index);
    return true;
  }
  int32_t GetValueCount(CZTObject* object) override { return object ? 3 : 1; }
  bool PutValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool ModifyValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool RemoveAllValues(CZTObject*, CZTSynchroChangeSet*, bool) override { return false; }
  bool RemoveValueAt(CZTObject*, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool IsReadOnly() const override { return true; }
  bool IsMultiValued() const override { return true; }
  bool IsAutoGenerate() const override { return false; }
  bool IsDefined(CZTObject*) const override { return true; }
  int32_t Compare(const CZTVirtualProperty*) const override { return 0; }
};

class DefinitionAccess : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    rootOnly = Define(L"RootOnly", kRootOnly, kValueTypeInt4, true);
    rootShadowed = Define(L"ShadowedRoot", kShadowed, kValueTypeInt4, false);
    withDefault = Define(L"WithDefault", kWithDefault, kValueTypeInt4, false);
    withDefault->SetDefaultValue(CZTValue(5));
    virtualDef = Define(L"Virtual", kVirtual, kValueTypeInt4, true);
    virtualDef->SetAccessor(&accessor);
    Define(L"Objects", kObjects, kValueTypeObject, true);
    project = CZTBProject::From(root->CreateProject(L"P"));
    CZTPropertyDef* own = nullptr;
    root->RegisterPropertyDef(own, L"ShadowedProject", kShadowed, kValueTypeInt4, false, false,
                              kZTOPropertyDef, false);
    projectShadowed = own;
    object.reset(root->CreateObject(L"O", kZTOObject, false, false));
  }
  void TearDown() override {
    virtualDef->SetAccessor(nullptr);
    object.reset();
    RootFixture::TearDown();
  }
  CZTPropertyDef* Define(const wchar_t* code, uint32_t id, int32_t type, bool multi) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, multi, false);
    return def;
  }
  void Put(uint32_t id, int value) { object->PutPropertyValue(id, CZTValue(value), 0); }

  TensAccessor accessor;
  CZTPropertyDef* rootOnly = nullptr;
  CZTPropertyDef* rootShadowed = nullptr;
  CZTPropertyDef* projectShadowed = nullptr;
  CZTPropertyDef* withDefault = nullptr;
  CZTPropertyDef* virtualDef = nullptr;
  CZTBProject* project = nullptr;
  std::unique_ptr<CZTObject> object;
};

TEST_F(DefinitionAccess, PropertiesWithoutLiveDefinitionHaveNoValues) {
  Put(kUndefined, 1);
  Put(kShadowed, 2);
  Put(kRootOnly, 3);
  CZTValue value;
  std::vector<CZTValue> values;
  EXPECT_FALSE(GetObjectPropertyValue(object.get(), kUndefined, value, 1, true));
  EXPECT_EQ(GetObjectValueCount(object.get(), kUndefined), 0);
  EXPECT_FALSE(HasObjectPropertyValue(object.get(), kUndefined, true));

  ASSERT_NE(projectShadowed, nullptr);
  EXPECT_TRUE(GetObjectPropertyValue(object.get(), kShadowed, value, 1, false));
  // A deleted project definition hides the root's, default included.
  rootShadowed->SetDefaultValue(CZTValue(7));
  projectShadowed->SetStatusFlagDirect(kDeleted);
  EXPECT_FALSE(GetObjectPropertyValue(object.get(), kShadowed, value, 1, true));
  EXPECT_FALSE(GetObjectPropertyValues(object.get(), kShadowed, values, true));
  EXPECT_EQ(GetObjectValueCount(object.get(), kShadowed), 0);
  EXPECT_FALSE(HasObjectPropertyValue(object.get(), kShadowed, true));

  rootOnly->SetStatusFlagDirect(kDeleted);
  EXPECT_EQ(GetObjectValueCount(object.get(), kRootOnly), 0);
  rootOnly->SetStatusFlagDirect(kNone);
  EXPECT_EQ(GetObjectValueCount(object.get(), kRootOnly), 1);
  EXPECT_TRUE(values.empty());
}

TEST_F(DefinitionAccess, DefaultStandsInOnlyWhenAskedFor) {
  CZTValue value;
  EXPECT_FALSE(GetObjectPropertyValue(object.get(), kWithDefault, value, 1, false));
  ASSERT_TRUE(GetObjectPropertyValue(object.get(), kWithDefault, value, 1, true));
  EXPECT_EQ(value.GetInt4(), 5);
  std::vector<CZTValue> values{CZTValue(1)};  // appended to, not replaced
  EXPECT_FALSE(GetObjectPropertyValues(object.get(), kWithDefault, values, false));
  ASSERT_TRUE(GetObjectPropertyValues(object.get(), kWithDefault, values, true));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1].GetInt4(), 5);
  EXPECT_FALSE(HasObjectPropertyValue(object.get(), kWithDefault, false));
  EXPECT_TRUE(HasObjectPropertyValue(object.get(), kWithDefault, true));
  EXPECT_EQ(GetObjectValueCount(object.get(), kWithDefault), 0);

  Put(kWithDefault, 8);
  ASSERT_TRUE(GetObjectPropertyValue(object.get(), kWithDefault, value, 1, true));
  EXPECT_EQ(value.GetInt4(), 8);
  // No object: a stored property has nothing, not even its default.
  EXPECT_FALSE(GetObjectPropertyValue(nullptr, kWithDefault, value, 1, true));
  EXPECT_FALSE(HasObjectPropertyValue(nullptr, kWithDefault, true));
}

TEST_F(DefinitionAccess, VirtualPropertiesAnswerThroughTheAccessor) {
  Put(kVirtual, 1);  // a stored value is not what a virtual property shows
  EXPECT_EQ(GetObjectValueCount(object.get(), kVirtual), 3);
  std::vector<CZTValue> values;
  ASSERT_TRUE(GetObjectPropertyValues(object.get(), kVirtual, values, false));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[2].GetInt4(), 30);
  CZTValue value;
  ASSERT_TRUE(GetObjectPropertyValue(object.get(), kVirtual, value, 2, false));
  EXPECT_EQ(value.GetInt4(), 20);
  // Without an object the count is 0, but the accessor still answers reads.
  EXPECT_EQ(GetObjectValueCount(nullptr, kVirtual), 0);
  ASSERT_TRUE(GetObjectPropertyValue(nullptr, kVirtual, value, 1, false));
  EXPECT_EQ(value.GetInt4(), 99);
}

TEST_F(DefinitionAccess, ClassIdsOfObjectsAndDefinitions) {
  EXPECT_EQ(GetObjectClassID(nullptr), 0xFFFF);
  EXPECT_EQ(GetObjectClassID(object.get()), kZTOObject);
  CZTObject bare;
  EXPECT_EQ(GetObjectClassID(&bare), 0xFFFF);
  EXPECT_EQ(GetObjectClassID(project), kZTBProject);
  EXPECT_EQ(GetClassDefClassID(nullptr), 0xFFFF);
  EXPECT_EQ(GetClassDefClassID(root->GetClassDef(kZTOPropertyDef)), kZTOPropertyDef);
}

TEST_F(DefinitionAccess, FindsValuePositionsInBothDirections) {
  for (int v : {1, 2, 1}) Put(kRootOnly, v);
  const CZTValue a(1);
  struct Case {
    int32_t start;
    bool fromEnd;
    int32_t expected;
  };
  for (const Case& c : {Case{1, true, 3}, Case{1, false, 1}, Case{2, false, 3}, Case{4, false, -1},
                        Case{0, false, 1}}) {
    EXPECT_EQ(FindObjectPropertyValueIndex(object.get(), kRootOnly, a, c.start, c.fromEnd), c.expected)
        << c.start << " " << c.fromEnd;
  }
  EXPECT_EQ(FindObjectPropertyValueIndex(object.get(), kRootOnly, CZTValue(9), 1, false), -1);
  EXPECT_EQ(FindObjectPropertyValueIndex(nullptr, kRootOnly, a, 1, false), -1);
}

TEST_F(DefinitionAccess, ObjectListsLeaveOutNullAndIdZeroObjects) {
  CZTObject kept(0);
  kept.SetObjectID(5000);
  CZTObject zero(0);
  zero.SetObjectID(0);
  object->PutPropertyValue(kObjects, CZTValue(&kept), 0);
  object->PutPropertyValue(kObjects, CZTValue(nullptr), 0);
  object->PutPropertyValue(kObjects, CZTValue(&zero), 0);
  std::vector<CZTObject*> out;
  GetPropertyObjectList(object.get(), out, kObjects);
  EXPECT_EQ(out, std::vector<CZTObject*>{&kept});
  EXPECT_EQ(SumObjectValueCounts(object.get(), {kObjects, kVirtual, kUndefined}), 6);
  object->RemovePropertyValueAt(kObjects, -1, false);
}

TEST_F(DefinitionAccess, TextJoinsValuesAndFallsBackToTheDefault) {
  for (int v : {1, 2, 3}) Put(kRootOnly, v);
  std::wstring text;
  PropertyTextSettings settings;
  EXPECT_EQ(GetObjectPropertyText(object.get(), kRootOnly, text, settings, L";", -1, 0, true, -1, 0, 0), 3);
  EXPECT_EQ(text, L"1;2;3");

  text = L"x=";
  EXPECT_EQ(GetObjectPropertyText(object.get(), kWithDefault, text, settings, L";", -1, 0, true, -1, 0, 0), 0);
  EXPECT_EQ(text, L"x=5");
  text.clear();
  EXPECT_EQ(GetObjectPropertyText(object.get(), kWithDefault, text, settings, L";", -1, 0, false, -1, 0, 0), 0);
  EXPECT_EQ(text, L"");
  EXPECT_EQ(GetObjectPropertyText(object.get(), kUndefined, text, settings, L";", -1, 0, true, -1, 0, 0), 0);
  EXPECT_EQ(text, L"");
}

TEST_F(DefinitionAccess, ValuesIntoABufferAreCutAtItsCapacityAndStopPastTheLimit) {
  PropertyTextSettings settings;
  for (int v : {1, 2, 3}) Put(kRootOnly, v);
  wchar_t buffer[16];
  wchar_t* end = FormatObjectPropertyValues(object.get(), kRootOnly, 16, buffer, settings, L';', -1, 0, true, -1,
                                            0, 0, -1);
  EXPECT_EQ(std::wstring(buffer), L"1;2;3");
  EXPECT_EQ(end, buffer + 5);
  end = FormatObjectPropertyValues(object.get(), kRootOnly, 4, buffer, settings, L';', -1, 0, true, -1, 0, 0, -1);
  EXPECT_EQ(std::wstring(buffer), L"1;2");  // three characters and the zero
  EXPECT_EQ(end, buffer + 3);
  end = FormatObjectPropertyValues(object.get(), kWithDefault, 16, buffer, settings, L';', -1, 0, true, -1, 0, 0,
                                   -1);
  EXPECT_EQ(std::wstring(buffer), L"5");
  FormatObjectPropertyValues(object.get(), kWithDefault, 16, buffer, settings, L';', -1, 0, false, -1, 0, 0, -1);
  EXPECT_EQ(std::wstring(buffer), L"");

  // 2,000 values of four characters and a separator: values stop once the
  // text is past 7488 characters.
  for (int i = 0; i < 1997; ++i) Put(kRootOnly, 1000 + i);
  std::vector<wchar_t> big(16000);
  end = FormatObjectPropertyValues(object.get(), kRootOnly, big.size(), big.data(), settings, L';', -1, 0, true,
                                   -1, 0, 0, -1);
  const auto length = static_cast<size_t>(end - big.data());
  EXPECT_GT(length, 7488u);
  EXPECT_LE(length, 7488u + 5u);
}

}  // namespace
