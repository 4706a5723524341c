#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/archive/valuerecordarchivers.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using ValueBytes = std::vector<uint8_t>;

ValueBytes Write(const CZTValue& value) {
  zt::CArchive ar(zt::CArchive::store);
  value.WriteToArchive(ar, serialtest::kNumber, nullptr);
  return ar.TakeBytes();
}

CZTValue Read(const ValueBytes& bytes) {
  zt::CArchive ar(zt::CArchive::load, bytes);
  CZTValue value;
  value.ReadFromArchive(ar, serialtest::kNumber, nullptr);
  return value;
}

class ValueArchiveTest : public SerializeFixture {};

TEST_F(ValueArchiveTest, ScalarKindsWriteExactBytesAndReadBack) {
  struct Case {
    CZTValue value;
    ValueBytes bytes;
  };
  CZTValue boolSeven;
  boolSeven.SetRaw(static_cast<uint32_t>(kValueTypeBool) << kValueKindShift, 7);
  CZTValue uint4;
  uint4.SetUint4(0xA1B2C3D4u);
  CZTValue color;
  color.SetColor(-1);
  CZTValue tod;
  tod.SetTimeOfDay(3600);
  CZTValue void_;
  void_.SetRaw(static_cast<uint32_t>(kValueTypeVoid) << kValueKindShift, 0);
  const Case cases[] = {
      {CZTValue(-5), {0x40, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF}},
      {std::move(boolSeven), {0xE0, 0x04, 0, 0, 0x01}},
      {std::move(uint4), {0xE0, 0x03, 0, 0, 0xD4, 0xC3, 0xB2, 0xA1}},
      {std::move(color), {0xC0, 0x05, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
      {std::move(tod), {0x60, 0x05, 0, 0, 0x10, 0x0E, 0, 0}},
      {CZTValue::FromTime(86400), {0x60, 0, 0, 0, 0x80, 0x51, 0x01, 0}},
      {CZTValue::FromTimeSpan(-60), {0x80, 0, 0, 0, 0xC4, 0xFF, 0xFF, 0xFF}},
      {CZTValue(CZTEnum(3)), {0xA0, 0, 0, 0, 3, 0, 0, 0}},
      {CZTValue(1.5), {0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
      {std::move(void_), {0x20, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.GetType());
    EXPECT_EQ(Write(c.value), c.bytes);
    CZTValue back = Read(c.bytes);
    EXPECT_EQ(back.GetType(), c.value.GetType());
    if (c.value.GetType() == kValueTypeBool)
      EXPECT_EQ(back.GetByte(), 1);
    else if (c.value.GetType() == kValueTypeFloat8)
      EXPECT_EQ(back.GetFloat8(), 1.5);
    else
      EXPECT_EQ(back.GetInt4(), c.value.GetInt4());
  }
}

TEST_F(ValueArchiveTest, TextKindsRoundTripAndDropStrayHeaderBits) {
  InternedString text = CZTStringPool::Instance().Intern(L"A\x65E5-\\x");
  for (TValueType kind : {kValueTypeSymbol, kValueTypeWBSKey, kValueTypeWBSRef,
                          kValueTypeWBSRefAutoGenerate}) {
    CZTValue value(text);
    value.SetRaw((static_cast<uint32_t>(kind) << kValueKindShift) | 0x1000 | 0x3, value.GetPayload());
    ValueBytes bytes = Write(value);
    CZTValue back = Read(bytes);
    EXPECT_EQ(back.GetHeader(), static_cast<uint32_t>(kind) << kValueKindShift);
    EXPECT_EQ(back.GetSymbol(), text);  // interned: same pointer
  }
  // Symbol with the header bits exactly as written: the wide string form.
  CZTValue plain(CZTStringPool::Instance().Intern(L"ab"));
  EXPECT_EQ(Write(plain), (ValueBytes{0x00, 0x01, 0, 0, 0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b', 0}));
}

TEST_F(ValueArchiveTest, FilterExpressionIsItsHeaderAlone) {
  CZTValue filter;
  filter.SetRaw(static_cast<uint32_t>(kValueTypeFilterExpr) << kValueKindShift, 0);
  ValueBytes bytes = Write(filter);
  EXPECT_EQ(bytes, (ValueBytes{0x80, 0x02, 0, 0}));
  EXPECT_EQ(Read(bytes).GetType(), kValueTypeFilterExpr);
}

TEST_F(ValueArchiveTest, WrongDirectionDoesNothing) {
  zt::CArchive loading(zt::CArchive::load, ValueBytes{1, 2, 3, 4});
  CZTValue(7).WriteToArchive(loading, 0, nullptr);
  zt::CArchive storing(zt::CArchive::store);
  CZTValue value(9);
  value.ReadFromArchive(storing, 0, nullptr);
  EXPECT_EQ(value.GetInt4(), 9);
  EXPECT_TRUE(storing.GetBytes().empty());
}

TEST_F(ValueArchiveTest, TruncatedRecordsRaiseArchiveErrors) {
  CZTValue symbol(CZTStringPool::Instance().Intern(L"truncate me"));
  for (const ValueBytes& full : {Write(CZTValue(-5)), Write(CZTValue(2.25)), Write(symbol)}) {
    for (size_t cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE(cut);
      ValueBytes part(full.begin(), full.begin() + static_cast<long>(cut));
      EXPECT_THROW(Read(part), zt::CArchiveException);
    }
  }
}

TEST_F(ValueArchiveTest, EmbeddedObjectOfUnknownClassIsAClearError) {
  zt::CArchive ar(zt::CArchive::store);
  ar << (static_cast<uint32_t>(kValueTypeObject) << kValueKindShift) << int32_t{9999};
  EXPECT_THROW(Read(ar.TakeBytes()), zt::CArchiveException);
}

TEST_F(ValueArchiveTest, EmbeddedObjectRoundTripsWithItsValues) {
  root->CreateProject(L"P");
  CZTObject* object = root->CreateObject(L"Inner", kZTOObject, true, true);
  ASSERT_NE(object, nullptr);
  object->PutPropertyValue(serialtest::kNumber, CZTValue(42), 0);
  ValueBytes bytes = Write(CZTValue(object));
  CZTValue back = Read(bytes);
  CZTObject* copy = back.GetObject();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, object);
  EXPECT_STREQ(copy->GetCode(), L"Inner");
  EXPECT_EQ(copy->GetObjectID(), object->GetObjectID());
  CZTValue number;
  ASSERT_TRUE(copy->GetPropertyValue(serialtest::kNumber, number, 1));
  EXPECT_EQ(number.GetInt4(), 42);
  root->UnregisterObjectID(copy);
  copy->SetObjectID(-1);
  delete copy;
  delete object;
}

// Outside a document read, an object read under an id a live object holds
// stays out of the table: look-ups, rebuilds and the copy's end leave the
// live object as it was; a copy whose id is free is entered as usual. Inside
// a document read the same value is refused.
TEST_F(ValueArchiveTest, ObjectReadUnderATakenIdStaysOutOfTheTable) {
  root->CreateProject(L"P");
  CZTObject* object = root->CreateObject(L"Live", kZTOObject, true, true);
  ASSERT_NE(object, nullptr);
  CZTObject* child = object->CreateChildOfClass(L"Kid", 0, kZTOObject, true, true);
  ASSERT_NE(child, nullptr);
  const int32_t id = object->GetObjectID();
  const int32_t childId = child->GetObjectID();
  const ValueBytes bytes = Write(CZTValue(object));

  for (int round = 0; round < 2; ++round) {
    CZTValue back = Read(bytes);
    CZTObject* copy = back.GetObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetObjectID(), id);
    EXPECT_EQ(root->LookupObjectFromObjectID(id), object);
    EXPECT_EQ(root->LookupObjectFromObjectID(childId), child);
    EXPECT_TRUE(root->GetDuplicateIDObjects().empty());
    std::vector<CZTObject*> registered;
    root->GetActiveProject()->CollectRegisteredObjects(registered);
    EXPECT_EQ(registered.size(), root->GetActiveProject()->GetRegisteredObjectCount());
    delete copy;
    root->RebuildObjectIDTable(true);
    EXPECT_EQ(root->LookupObjectFromObjectID(id), object);
    EXPECT_EQ(root->LookupObjectFromObjectID(childId), child);
  }

  root->SetEditMode(kEditMode_Reading);
  try {
    Read(bytes);
    ADD_FAILURE() << "read under a taken id in a document";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("used twice"), std::string::npos) << e.what();
  }
  root->SetEditMode(kEditMode_Idle);
  EXPECT_EQ(root->LookupObjectFromObjectID(id), object);

  delete object;
  EXPECT_EQ(root->LookupObjectFromObjectID(id), nullptr);
  CZTValue again = Read(bytes);
  CZTObject* restored = again.GetObject();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(root->LookupObjectFromObjectID(id), restored);
  ASSERT_EQ(restored->GetChildCount(), 1);
  EXPECT_EQ(root->LookupObjectFromObjectID(childId), restored->GetChildAt(1));
  delete restored;
  EXPECT_EQ(root->LookupObjectFromObjectID(id), nullptr);
  EXPECT_EQ(root->LookupObjectFromObjectID(childId), nullptr);
}

// Values a newer writer stored but this program is told to skip are still
// read, so the next record starts where it should.
TEST_F(ValueArchiveTest, SkippedValuesKeepTheStreamAligned) {
  zt::CArchive out(zt::CArchive::store);
  CZTValue(CZTStringPool::Instance().Intern(L"skip me")).WriteToArchive(out, 0, nullptr);
  CZTValue(77).WriteToArchive(out, 0, nullptr);
  ArchiveLoadContext* context = root->CreateArchiveVersionInfo(1);
  context->fileVersion = kProgramVersionPacked + 1;
  context->newerLayouts[ArchiveLoadContext::kFeatureValues].version = kProgramVersionPacked + 1;

  zt::CArchive in(zt::CArchive::load, out.TakeBytes());
  CZTValue first, second;
  first.ReadFromArchive(in, 0, nullptr);
  second.ReadFromArchive(in, 0, nullptr);
  EXPECT_TRUE(first.IsEmpty());
  EXPECT_TRUE(second.IsEmpty());  // skipped as well, but read
  EXPECT_THROW(in.ReadExact(&context->fileVersion, 1), zt::CArchiveException);
}

}  // namespace

namespace {

std::wstring EditText(const CZTValue& value) {
  std::wstring buffer(kValueTextBufferSize, L'\0');
  FormatValueText(value, buffer.data(), 0, 0, 0, 0, 1, 0, 0);
  return buffer.c_str();
}

}  // namespace

TEST_F(ValueArchiveTest, DateTimeAndSeriesRecordsRoundTripWithTheStreamAligned) {
  struct Case {
    int kind;
    const wchar_t* text;
  } cases[] = {
      {kValueTypeDateExpr, L"Mon-Fri;2024/04/29"},
      {kValueTypeTimeExpr, L"B[1D];C"},
      {kValueTypeTimeSeries, L"2024/01/05 08:00:00;2024/01/06 09:30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    CZTValue value;
    const wchar_t* cursor = c.text;
    ASSERT_EQ(ParseValueText(value, &cursor, c.kind, nullptr, 0, 0, L";", 0, 0), 0);
    ASSERT_EQ(EditText(value), c.text);
    zt::CArchive out(zt::CArchive::store);
    value.WriteToArchive(out, 0, nullptr);
    CZTValue(5).WriteToArchive(out, 0, nullptr);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTValue back, next;
    back.ReadFromArchive(in, 0, nullptr);
    next.ReadFromArchive(in, 0, nullptr);
    EXPECT_EQ(back.GetType(), c.kind);
    EXPECT_EQ(EditText(back), c.text);
    EXPECT_EQ(next.GetInt4(), 5);
  }
}

TEST_F(ValueArchiveTest, RestorablePointersRoundTripAndDamageIsAnArchiveError) {
  auto* pointers = new CZTRestorablePointers();
  const int32_t entry = pointers->AddOwnLinkEntry(700);
  pointers->AppendOwnLinkId(entry, 12);
  pointers->AppendOwnLinkId(entry, -1);
  CZTValue value;
  value.SetRecord(kValueTypeRestorablePointers, pointers);
  ValueBytes bytes = Write(value);
  CZTValue back = Read(bytes);
  ASSERT_EQ(back.GetType(), kValueTypeRestorablePointers);
  const auto* copy = dynamic_cast<const CZTRestorablePointers*>(back.GetRecord());
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetOwnLinkEntries().size(), 1u);
  EXPECT_EQ(copy->GetOwnLinkEntries()[0].propertyID, 700);
  EXPECT_EQ(copy->GetOwnLinkEntries()[0].objectIDs, (std::vector<int32_t>{12, -1}));

  zt::CArchive damaged(zt::CArchive::store);
  damaged << (static_cast<uint32_t>(kValueTypeRestorablePointers) << kValueKindShift) << int32_t{-3};
  EXPECT_THROW(Read(damaged.TakeBytes()), zt::CArchiveException);
}

// Calendars and spare-time lists have no record in this build: their values
// are refused loudly, never written or read as something else.
TEST_F(ValueArchiveTest, TruncatedCalendarRecordsAreAClearError) {
  // A header with no record after it: the record's length is unknown.
  for (int kind : {kValueTypeDailyCalendar, kValueTypeSpareTimeList}) {
    SCOPED_TRACE(kind);
    zt::CArchive ar(zt::CArchive::store);
    ar << (static_cast<uint32_t>(kind) << kValueKindShift);
    EXPECT_THROW(Read(ar.TakeBytes()), zt::CArchiveException);
  }
}

// Calendar kinds carry a record of the business layer: the value archive
// writes their header and hands the payload to the kind's registered
// archiver; without one the value is refused, never written half.
TEST_F(ValueArchiveTest, CalendarKindsGoThroughTheRegisteredArchiver) {
  struct Payload : CZTValueRecord {
    int32_t n = 0;
    Payload* Clone() const override { return new Payload(*this); }
  };
  const ValueRecordArchiver* installed = FindValueRecordArchiver(kValueTypeSpareTimeList);
  const ValueRecordArchiver saved = installed ? *installed : ValueRecordArchiver{};
  CZTValue value;
  auto* payload = new Payload;
  payload->n = 42;
  value.SetRecord(kValueTypeSpareTimeList, payload);

  RegisterValueRecordArchiver(kValueTypeSpareTimeList, {});
  EXPECT_THROW(Write(value), zt::CArchiveException);
  const ValueBytes bytes = {0x60, 0x04, 0, 0, 42, 0, 0, 0};
  EXPECT_THROW(Read(bytes), zt::CArchiveException);

  RegisterValueRecordArchiver(
      kValueTypeSpareTimeList,
      {+[](CZTValueRecord* record, zt::CArchive& archive) {
         archive << dynamic_cast<Payload*>(record)->n;
       },
       +[](zt::CArchive& archive) -> CZTValueRecord* {
         auto* read = new Payload;
         archive >> read->n;
         return read;
       }});
  EXPECT_EQ(Write(value), bytes);
  const CZTValue loaded = Read(bytes);
  EXPECT_EQ(loaded.GetType(), kValueTypeSpareTimeList);
  const auto* back = dynamic_cast<const Payload*>(loaded.GetRecord());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->n, 42);
  RegisterValueRecordArchiver(kValueTypeSpareTimeList, saved);
}

TEST_F(ValueArchiveTest, SortDefaultTextIsSavedAsTheKeysPrint) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  ASSERT_EQ(root->GetActiveProject(), project);
  project->PutPropertyValue(4218, CZTValue(1), 0);  // remove line breaks when saving
  CZTPropertyDef* sort = nullptr;
  root->RegisterPropertyDef(sort, L"SortDefault", 40121, kValueTypeSortExpression, false, false);
  ASSERT_NE(sort, nullptr);
  constexpr uint32_t kDefaultValue = 45;
  const CZTValue typed(CZTStringPool::Instance().Intern(L"1, a ;\r\n2,d"));
  zt::CArchive out(zt::CArchive::store);
  typed.WriteToArchive(out, kDefaultValue, sort);
  zt::CArchive in(zt::CArchive::load, out.TakeBytes());
  CZTValue loaded;
  loaded.ReadFromArchive(in, kDefaultValue, nullptr);
  EXPECT_STREQ(loaded.GetSymbol(), L"1,a;2,d");
}

TEST_F(ValueArchiveTest, ExpressionDefaultTextIsSavedAsItPrintsUnlessItDoesNotCompile) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  project->PutPropertyValue(4218, CZTValue(1), 0);  // remove line breaks when saving
  CZTPropertyDef* formula = nullptr;
  root->RegisterPropertyDef(formula, L"FormulaDefault", 40122, kValueTypeExpression, false, false);
  ASSERT_NE(formula, nullptr);
  constexpr uint32_t kDefaultValue = 45;
  const struct {
    const wchar_t* typed;
    const wchar_t* saved;
  } cases[] = {
      {L"2 * (1 + 3)", L"2 * (1 + 3)"},
      {L"1 +\r\n", L"1 +"},  // does not compile: kept, line breaks removed
  };
  for (const auto& c : cases) {
    const CZTValue typed(CZTStringPool::Instance().Intern(c.typed));
    zt::CArchive out(zt::CArchive::store);
    typed.WriteToArchive(out, kDefaultValue, formula);
    zt::CArchive in(zt::CArchive::load, out.TakeBytes());
    CZTValue loaded;
    loaded.ReadFromArchive(in, kDefaultValue, nullptr);
    EXPECT_STREQ(loaded.GetSymbol(), c.saved);
  }
}
