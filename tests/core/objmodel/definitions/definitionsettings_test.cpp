#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/root/documentdisplaysettings.h"
#include "core/objmodel/definitions/propdefsettings.h"
#include "core/objmodel/definitions/propertytableroutines.h"
#include "core/objmodel/archive/saveerrorfilename.h"
#include "core/objmodel/util/scopedcriticalsection.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

using DefinitionSettings = RootFixture;

CZTPropertyDef* Register(CZTRootObject* root, const wchar_t* code, uint32_t id, int32_t type) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, code, id, type, false, false);
  return def;
}

std::vector<uint32_t> Enumerate(const CZTPropertyDef* def) {
  std::vector<uint32_t> ids;
  for (int32_t i = 0; i < def->GetPropertyCount(); ++i) ids.push_back(def->GetPropertyIDAt(i));
  return ids;
}

TEST_F(DefinitionSettings, FreshDefinitionEnumeratesMemberSettingsFirst) {
  CZTPropertyDef* def = Register(root, L"Hundred", 100, kValueTypeInt4);
  std::vector<uint32_t> ids = Enumerate(def);
  const std::vector<uint32_t> head = {7, 22, 49, 13, 14, 15, 879, 3, 2, 8, 9, 78, 1333};
  ASSERT_GE(ids.size(), head.size() + 1);
  EXPECT_EQ(std::vector<uint32_t>(ids.begin(), ids.begin() + head.size()), head);
  EXPECT_NE(std::find(ids.begin() + head.size(), ids.end(), kZTOPropertyDef_ColWidth), ids.end());
  CZTValue v;
  ASSERT_TRUE(def->GetPropertyValue(kZTOPropertyDef_DoSerialize, v, 1));
  EXPECT_EQ(v.GetInt4(), 1);

  // Removing the merge rule leaves it without a value and out of the list.
  EXPECT_TRUE(def->RemovePropertyValueAt(49, 1, false));
  EXPECT_EQ(def->GetValueCount(49), 0);
  EXPECT_EQ(def->GetMergeRule(), 255);
  ids = Enumerate(def);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 49u), ids.end());
}

TEST_F(DefinitionSettings, WritesFollowTheTableAndRefuseLaterPositions) {
  CZTPropertyDef* def = Register(root, L"Hundred", 100, kValueTypeInt4);
  EXPECT_FALSE(def->ModifyPropertyValue(7, CZTValue(5), 2));
  EXPECT_EQ(def->GetPropertyID(), 100);
  EXPECT_FALSE(def->PutPropertyValue(3539, CZTValue(1), 0));
  EXPECT_TRUE(def->ModifyPropertyValue(3539, CZTValue(1), 1));
  EXPECT_FALSE(def->IsSortedByID());

  // Display modes are flag bits now: what the settings table writes is what
  // IsDisplayedInMode answers.
  CZTValue on;
  on.SetBool(true);
  EXPECT_TRUE(def->PutPropertyValue(kPropertyDef_DisplayInBasicMode, on, 1));
  EXPECT_TRUE(def->IsDisplayedInMode(kOperationMode_Basic));
  EXPECT_EQ(def->GetValueCount(kPropertyDef_DisplayInBasicMode), 1);
  EXPECT_TRUE(def->RemovePropertyValueAt(kPropertyDef_DisplayInBasicMode, 5, false));
  EXPECT_FALSE(def->IsDisplayedInMode(kOperationMode_Basic));
  CZTValue v;
  ASSERT_TRUE(def->GetPropertyValue(kPropertyDef_DisplayInBasicMode, v, 1));
  EXPECT_FALSE(v.GetBool());
  std::vector<CZTValue> all;
  def->GetPropertyValues(kPropertyDef_DisplayInStandardMode, all);
  EXPECT_EQ(all.size(), 1u);  // always one value, false here

  // 879 reads 0 once the definition is deleted and leaves the enumeration.
  def->SetStatusFlagDirect(kDeleted);
  ASSERT_TRUE(def->GetPropertyValue(kZTOPropertyDef_DoSerialize, v, 1));
  EXPECT_EQ(v.GetInt4(), 0);
  std::vector<uint32_t> ids = Enumerate(def);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 879u), ids.end());
}

TEST_F(DefinitionSettings, LinkAndTrioIdsReadAndRemoveByValue) {
  CZTPropertyDef* def = Register(root, L"Link", 101, kValueTypeObject);
  EXPECT_TRUE(def->PutPropertyValue(41, CZTValue(136), 0));
  EXPECT_EQ(def->GetInversePropertyID(), 136);
  EXPECT_EQ(def->GetValueCount(16), 1);
  EXPECT_TRUE(def->PutPropertyValue(16, CZTValue(1), 0));
  EXPECT_TRUE(def->OwnsObjects());
  EXPECT_FALSE(def->RemovePropertyValue(41, CZTValue(5), true));
  EXPECT_EQ(def->GetValueCount(41), 1);
  EXPECT_TRUE(def->RemovePropertyValue(41, CZTValue(136), true));
  EXPECT_EQ(def->GetValueCount(41), 0);

  EXPECT_TRUE(def->PutPropertyValue(87, CZTValue(6), 0));
  EXPECT_TRUE(def->PutPropertyValue(94, CZTValue(77), 0));  // IOType 6 has no result slot
  EXPECT_EQ(def->GetValueCount(94), 0);
  EXPECT_TRUE(def->PutPropertyValue(96, CZTValue(78), 0));
  CZTValue v;
  ASSERT_TRUE(def->GetPropertyValue(96, v, 1));
  EXPECT_EQ(v.GetInt4(), 78);
}

TEST_F(DefinitionSettings, EnumDefinitionIsCopiedOrTakenOver) {
  CZTPropertyDef* def = Register(root, L"Kind", 102, kValueTypeEnum);
  auto* source = new CZTEnumDefinition();
  source->AddEnumerator(1, L"One");
  CZTValue value;
  value.SetEnumDefinition(source);
  EXPECT_TRUE(def->PutPropertyValue(23, value, 0));
  ASSERT_NE(def->GetEnumDef(), nullptr);
  EXPECT_NE(def->GetEnumDef(), source);
  EXPECT_TRUE(def->PutPropertyValueMove(23, value, 0));
  EXPECT_EQ(def->GetEnumDef(), source);
  EXPECT_EQ(value.GetType(), 0);
  EXPECT_FALSE(def->RemovePropertyValueAt(23, 2, false));
  EXPECT_TRUE(def->RemovePropertyValueAt(23, 1, false));
  EXPECT_EQ(def->GetEnumDef(), nullptr);
}

class FixedDisplay : public DocumentDisplaySource {
 public:
  bool open = true;
  bool hasSettings = true;
  DocumentDisplaySettings settings;
  bool IsDocumentOpen() const override { return open; }
  bool GetDisplaySettings(DocumentDisplaySettings& out) const override {
    if (hasSettings) out = settings;
    return hasSettings;
  }
};

TEST_F(DefinitionSettings, DefaultFromTextKeepsTheOldDefaultOnFailure) {
  CZTPropertyDef* def = Register(root, L"Count", 103, kValueTypeInt4);
  EXPECT_TRUE(def->SetDefaultValueFromText(L"42"));
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 42);
  EXPECT_FALSE(def->SetDefaultValueFromText(L"not a number"));
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 42);

  // 45 reads the text back and writes through the same reader.
  CZTValue text;
  ASSERT_TRUE(def->GetPropertyValue(kZTOPropertyDef_DefaultValue, text, 1));
  EXPECT_STREQ(text.GetSymbol(), L"42");
  EXPECT_TRUE(def->PutPropertyValue(kZTOPropertyDef_DefaultValue,
                                    CZTValue(CZTStringPool::Instance().Intern(L"7")), 0));
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 7);

  EXPECT_TRUE(def->SetDefaultValueFromText(L""));
  EXPECT_EQ(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_DefaultValue), 0);
}

TEST_F(DefinitionSettings, TimeDefaultWaitsForDisplaySettingsAndUsesTheirForm) {
  CZTPropertyDef* def = Register(root, L"When", 104, kValueTypeTime);
  FixedDisplay display;
  display.hasSettings = false;
  SetDocumentDisplaySource(&display);
  EXPECT_FALSE(def->SetDefaultValueFromText(L"2020/01/02"));
  EXPECT_EQ(root->PendingDefaultTexts().at(104), L"2020/01/02");

  wchar_t buffer[8000];
  EXPECT_FALSE(def->FormatDefaultValueForDisplay(buffer));
  EXPECT_EQ(buffer[0], 0);

  display.hasSettings = true;
  display.settings.dateOrder = 0;  // YMD
  EXPECT_TRUE(def->SetDefaultValueFromText(L"2020/01/02"));
  EXPECT_TRUE(def->FormatDefaultValueForDisplay(buffer));
  std::wstring ymd = buffer;
  display.settings.dateOrder = 2;  // DMY: the same time reads back in the other order
  EXPECT_TRUE(def->FormatDefaultValueForDisplay(buffer));
  EXPECT_NE(std::wstring(buffer), ymd);
  EXPECT_NE(std::wstring(buffer).find(L"2020"), std::wstring::npos);
  SetDocumentDisplaySource(nullptr);
}

TEST_F(DefinitionSettings, ListRuleOfDescriptions) {
  CZTPropertyDef* def = Register(root, L"Described", 50001, kValueTypeInt4);
  auto add = [&](const wchar_t* text) {
    def->PutPropertyValue(kZTOPropertyDef_UserDescriptionString,
                          CZTValue(CZTStringPool::Instance().Intern(text)), 0);
  };
  add(L"a");
  EXPECT_EQ(def->GetUserDescription(0), L"");
  EXPECT_FALSE(def->HasUserDescription(0));
  add(L"b");
  add(L"c");
  EXPECT_EQ(def->GetUserDescription(0), L"c");
  EXPECT_EQ(def->GetUserDescription(1), L"b");
  EXPECT_EQ(def->GetUserDescription(2), L"c");
  EXPECT_EQ(def->GetUserDescription(3), L"");
  EXPECT_TRUE(def->HasUserDescription(2));
  EXPECT_FALSE(def->HasUserDescription(3));

  def->SetColumnID(5, 7);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ColumnID), 1);
  def->SetColumnID(5, -1);
  def->SetColumnID(6, 0);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ColumnID), 0);
  EXPECT_EQ(def->GetDisplayOrder(true), 2147483647);
}

TEST_F(DefinitionSettings, ReferenceContainerByWBSParent) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  ASSERT_NE(project, nullptr);
  CZTObject* items = project->CreateChildOfClass(L"Items", 0, kZTOObject, true, true);
  ASSERT_NE(items, nullptr);
  CZTPropertyDef* def = Register(root, L"ItemRef", 105, kValueTypeObject);
  def->SetWBSParent(L"Items");
  EXPECT_EQ(def->GetReferenceContainer(nullptr), items);
  def->SetWBSParent(L"Missing");
  EXPECT_EQ(def->GetReferenceContainer(nullptr), nullptr);
}

TEST_F(DefinitionSettings, RenameClashIsReportedAndDoesNotStopTheRename) {
  CZTPropertyDef* first = Register(root, L"Alpha", 110, kValueTypeInt4);
  CZTPropertyDef* second = Register(root, L"Beta", 111, kValueTypeInt4);
  InternedString beta = CZTStringPool::Instance().Intern(L"Beta");
  InternedString old = first->GetCode();
  first->SetInternedCode(beta);
  root->RenamePropertyDefKey(first, old);  // no project: no message, still re-keyed
  EXPECT_EQ(root->FindPropertyDefByName(beta), first);
  EXPECT_EQ(root->FindPropertyDefByName(old), nullptr);
  (void)second;

  // Undoable form without an entry: the old code is the empty text.
  CZTPropertyDef* lone = Register(root, L"Lone", 112, kValueTypeInt4);
  root->RenamePropertyDefKeyUndoable(lone, nullptr);
  EXPECT_EQ(root->FindPropertyDefByName(lone->GetCode()), lone);
}

TEST(PropertyTableRoutines, LoadFromStringTableRefusesMalformedCells) {
  const std::vector<std::wstring> refused = {L"LoadFromStringTable(0)", L"LoadFromStringTable(12",
                                             L"a)b", L"LoadFromString)Table(12)"};
  for (const std::wstring& cell : refused) {
    std::wstring out = L"unchanged";
    EXPECT_FALSE(ParseLoadFromStringTable(cell, out)) << std::string(cell.begin(), cell.end());
    EXPECT_EQ(out, L"unchanged");
  }
  std::wstring out;
  EXPECT_TRUE(ParseLoadFromStringTable(L"LoadFromStringTable(12302)", out));
  EXPECT_FALSE(out.empty());
}

TEST(PropertyTableRoutines, BothCellReadersShareOneNumberRule) {
  struct Case {
    const wchar_t* cell;
    int32_t number;
  };
  const Case cases[] = {
      {L"LoadFromStringTable(12302)", 12302}, {L"LoadFromStringTable( -5)", -5},
      {L"LoadFromStringTable(7x)", 7},        {L"LoadFromStringTable(12", 0},
      {L"LoadFromStringTable()", 0},          {L"LoadFromStringTable(99999999999)", INT32_MAX},
      {L"a)b", 0},
  };
  for (const Case& c : cases) {
    const std::wstring cell = c.cell;
    EXPECT_EQ(StringTableCellNumber(cell), c.number) << std::string(cell.begin(), cell.end());
    std::wstring a = L"unchanged", b = L"unchanged";
    EXPECT_EQ(ParseLoadFromStringTable(cell, a), c.number != 0);
    // The settings loader reads the same number, for cells with the prefix only.
    EXPECT_EQ(ParseStringTableReference(cell, b), c.number != 0 && cell.rfind(L"LoadFromStringTable(", 0) == 0);
  }
}

TEST(ScopedCriticalSectionTest, LeavesOnlyWhatItHolds) {
  zt::CCriticalSection section;
  {
    ScopedCriticalSection guard;
    guard.EnterIfAny(nullptr);
    EXPECT_FALSE(guard.IsHeld());
    guard.Enter(&section);
    EXPECT_TRUE(guard.IsHeld());
    guard.Leave();
    EXPECT_FALSE(guard.IsHeld());
    guard.Leave();  // a second leave does nothing
    guard.EnterObject(nullptr);
    EXPECT_FALSE(guard.IsHeld());
    guard.EnterIfAny(&section);
  }
  EXPECT_TRUE(section.TryLock());  // the destructor left it
  section.Unlock();
}

TEST(SaveErrorFileName, ProbesForAFreeNumberedName) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("zt_saveerror_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [](const fs::path& p, const char* text) { std::ofstream(p) << text; };
  std::wstring out = L"unchanged";
  EXPECT_FALSE(MakeSaveErrorFileName((dir / "missing.ztp").wstring(), out));
  write(dir / "empty.ztp", "");
  EXPECT_FALSE(MakeSaveErrorFileName((dir / "empty.ztp").wstring(), out));
  EXPECT_EQ(out, L"unchanged");

  write(dir / "plan.ztp", "x");
  ASSERT_TRUE(MakeSaveErrorFileName((dir / "plan.ztp").wstring(), out));
  EXPECT_EQ(out, (dir / "plan-SaveError-01.ztp").wstring());
  write(dir / "plan-SaveError-01.ztp", "x");
  write(dir / "plan-SaveError-03.ztp", "x");
  ASSERT_TRUE(MakeSaveErrorFileName((dir / "plan.ztp").wstring(), out));
  EXPECT_EQ(out, (dir / "plan-SaveError-04.ztp").wstring());
  // 99 taken and 100 too: the name handed out is still free.
  write(dir / "plan-SaveError-99.ztp", "x");
  write(dir / "plan-SaveError-100.ztp", "x");
  ASSERT_TRUE(MakeSaveErrorFileName((dir / "plan.ztp").wstring(), out));
  EXPECT_EQ(out, (dir / "plan-SaveError-101.ztp").wstring());

  write(dir / "noext", "x");
  ASSERT_TRUE(MakeSaveErrorFileName((dir / "noext").wstring(), out));
  EXPECT_EQ(out, (dir / "noext-SaveError-01.").wstring());
  fs::remove_all(dir);
}

}  // namespace
