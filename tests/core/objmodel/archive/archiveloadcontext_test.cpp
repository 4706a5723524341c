// Reading fields that a newer writer's class layout describes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

class NewerFieldsTest : public RootFixture {
 protected:
  NewerFieldsTest() : context(9, 2, 0, 0, 1) {
    layout.version = 93105;
    layout.fields = {
        {1, 12, false, 0xFFFF, 0},  // 12 bytes skipped
        {2, 0, true, 700, 2},       // a list of Int4 for property 700
        {4, 0, false, 0xFFFF, 7},   // Float8 read and dropped
        {6, 0, true, 701, 99},      // unknown type code
        {8, 0, false, 702, 8},      // Symbol
    };
  }
  // Reads the field from the bytes; returns the bytes consumed.
  uint64_t ReadField(int32_t fieldId, const std::vector<uint8_t>& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    context.ReadNewerFieldValues(layout, nullptr, fieldId, ar);
    return ar.GetPosition();
  }

  ArchiveLoadContext context;
  NewerClassLayout layout;
};

TEST_F(NewerFieldsTest, ReadsEachFieldByItsDescriptor) {
  const std::vector<uint8_t> bytes(20, 0xAB);
  EXPECT_EQ(ReadField(1, bytes), 12u);
  EXPECT_EQ(ReadField(3, bytes), 0u);  // no descriptor
  EXPECT_EQ(ReadField(4, bytes), 8u);
  EXPECT_TRUE(context.deferredValues.empty());

  EXPECT_EQ(ReadField(2, {2, 0, 0, 0, 5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}), 12u);
  ASSERT_EQ(context.deferredValues.size(), 2u);
  EXPECT_EQ(context.deferredValues[0].propertyId, 700);
  EXPECT_EQ(context.deferredValues[0].value.GetInt4(), 5);
  EXPECT_EQ(context.deferredValues[1].value.GetInt4(), -1);

  // An unknown type code ends the field after its count.
  EXPECT_EQ(ReadField(6, {3, 0, 0, 0, 1, 2}), 4u);
  // A list count below 1 reads nothing more.
  EXPECT_EQ(ReadField(2, {0xFF, 0xFF, 0xFF, 0xFF, 1}), 4u);
  EXPECT_EQ(ReadField(8, {2, 'a', 'b'}), 3u);
  ASSERT_EQ(context.deferredValues.size(), 3u);
  EXPECT_STREQ(context.deferredValues[2].value.GetSymbol(), L"ab");
}

TEST_F(NewerFieldsTest, TruncatedFieldsRaiseArchiveErrors) {
  EXPECT_THROW(ReadField(1, std::vector<uint8_t>(11, 0)), zt::CArchiveException);
  EXPECT_THROW(ReadField(2, {2, 0, 0, 0, 5, 0, 0, 0}), zt::CArchiveException);
}

class DefinitionTrackingTest : public RootFixture {};

TEST_F(DefinitionTrackingTest, RegistrationsNoteNewDefinitionsWhileTheVersionRecordExists) {
  CZTPropertyDef* before = nullptr;
  root->RegisterPropertyDef(before, L"Before", 701, kValueTypeInt4, false, false);
  root->TrackChangedObject(before);  // no record: nothing to note, nothing breaks
  ArchiveLoadContext* record = root->CreateArchiveVersionInfo(0);
  ASSERT_NE(record, nullptr);
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"During", 702, kValueTypeInt4, false, false);
  ASSERT_NE(def, nullptr);
  root->TrackChangedObject(def);  // twice keeps one entry
  EXPECT_EQ(record->newPropertyDefs.size(), 1u);
  EXPECT_EQ(record->newPropertyDefs.count(def), 1u);
  CZTClassDef* made = root->LookupOrCreateClassDef(703, CZTStringPool::Instance().Intern(L"Tracked"));
  ASSERT_NE(made, nullptr);
  root->LookupOrCreateClassDef(kZTOObject, CZTStringPool::Instance().Intern(L"Object"));  // found, not made
  EXPECT_EQ(record->newClassDefs.size(), 1u);
  EXPECT_EQ(record->newClassDefs.count(made), 1u);
  root->DeleteArchiveVersionInfo();
}

}  // namespace
