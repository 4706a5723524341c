#include "core/objmodel/definitions/propdefsettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"

namespace {

// One table line of 74 cells, the given ones filled.
std::wstring SettingsRow(const std::map<int, std::wstring>& cells) {
  std::wstring line;
  for (int c = 0; c < 74; ++c) {
    if (c) line += L',';
    auto it = cells.find(c);
    if (it != cells.end()) line += it->second;
  }
  return line + L"\r\n";
}

const std::wstring kHeader = L",Property Name,Tab\r\n";

class PropDefSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    ui = std::make_shared<RecordingUI>();
    previousUI = zt::SetUserInterface(ui);
  }
  void TearDown() override {
    zt::SetUserInterface(previousUI);
    zt::SetResourcesDirOverride({});
    DestroyRootObject();
  }

  CZTPropertyDef* Def(uint32_t id) { return root->GetPropertyDef(id, true, true); }
  static int32_t Int(CZTObject* o, uint32_t id) {
    CZTValue v;
    return o->GetPropertyValue(id, v, 1) ? v.GetInt4() : -12345;
  }
  static void Apply(const std::wstring& rows, const std::set<int>& columns = {},
                    int32_t mode = kOperationMode_Standard) {
    ApplyPropDefSettingsText(kHeader + rows, columns, {}, mode);
  }

  CZTRootObject* root = nullptr;
  std::shared_ptr<RecordingUI> ui;
  std::shared_ptr<zt::UserInterface> previousUI;
};

TEST_F(PropDefSettingsTest, FullPassWritesTheCellsOfARow) {
  Apply(SettingsRow({{0, L"1"}, {1, L"Comment"}, {2, L"Common"}, {3, L"10030"}, {5, L"1"}, {6, L"1"},
             {10, L"200"}, {11, L"260"}, {13, L"1"}, {15, L"NormalObject"}, {19, L"User"},
             {24, L"1"}, {25, L"1"}, {33, L"5"}, {36, L"1"}, {37, L"1;999;3"}}));
  CZTPropertyDef* def = Def(kZTOObject_Comment);
  EXPECT_EQ(Int(def, kZTOPropertyDef_TabID), 40);  // "Common"
  EXPECT_EQ(Int(def, kZTOPropertyDef_DisplayOrder), 10030);
  EXPECT_TRUE(def->IsMultiValued());
  EXPECT_FALSE(def->IsReadOnly());
  EXPECT_EQ(def->GetColWidth(), 200);
  EXPECT_EQ(Int(def, kPropertyDef_TabbedTableColWidth), 260);
  CZTValue v;
  ASSERT_TRUE(def->GetPropertyValue(kPropertyDef_DisplayInBasicMode, v, 1));
  EXPECT_FALSE(v.GetBool());
  ASSERT_TRUE(def->GetPropertyValue(kPropertyDef_DisplayInStandardMode, v, 1));
  EXPECT_TRUE(v.GetBool());
  ASSERT_TRUE(def->GetPropertyValue(kPropertyDef_WBSParent, v, 1));
  EXPECT_STREQ(v.GetSymbol(), L"User");
  EXPECT_EQ(Int(def, kZTOPropertyDef_ExportOnlyFlag), 1);
  EXPECT_EQ(Int(def, kZTOPropertyDef_DoSerialize), 0);
  EXPECT_EQ(Int(def, kPropertyDef_DoCopy), 1);
  EXPECT_TRUE(def->HasHelpClass());
  // Class numbers without a class definition are left out.
  ASSERT_EQ(def->HelpCommands().size(), 2u);
  EXPECT_EQ(def->HelpCommands()[1]->GetDefinedClassNumber(), kZTOPropertyDef);

  CZTClassDef* normal = root->GetClassDef(kZTOObject);
  ASSERT_EQ(def->OwningClasses().size(), 1u);
  EXPECT_EQ(def->OwningClasses()[0], normal);
  EXPECT_TRUE(normal->HasUsableProperty(kZTOObject_Comment));
  EXPECT_TRUE(normal->IsDisplayedProperty(kZTOObject_Comment));
  EXPECT_EQ(Int(def, kZTOPropertyDef_TargetClassIDForHOLDER), kZTOObject);
  // The finishing step hands the base class's properties to the others.
  EXPECT_TRUE(root->GetClassDef(kZTORootObject)->HasUsableProperty(kZTOObject_Comment));

  // Empty cells clear what they govern.
  Apply(SettingsRow({{1, L"Comment"}}));
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_TabID), 0);
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_DisplayOrder), 0);
  EXPECT_FALSE(def->IsMultiValued());
  EXPECT_EQ(def->GetColWidth(), 200);  // an empty width cell changes nothing
  EXPECT_EQ(def->GetValueCount(kZTOPropertyDef_ExportOnlyFlag), 0);
  EXPECT_EQ(Int(def, kZTOPropertyDef_DoSerialize), 1);
  EXPECT_FALSE(def->HasHelpClass());
}

TEST_F(PropDefSettingsTest, RowControlCommentsUnknownNamesAndEndMarker) {
  const int32_t before = Def(kDisplayOrder)->GetColWidth();
  Apply(SettingsRow({{0, L"//"}, {1, L"DisplayOrder"}, {10, L"11"}}) +
        SettingsRow({{1, L"NoSuchProperty"}, {10, L"12"}, {15, L"NormalObject"}}) +
        L"\"quoted, with comma\",Color,,,\"a,b\",,,,,,33\n" +  // lone LF ends a line too
        SettingsRow({{0, L"-1"}, {1, L"DisplayOrder"}, {10, L"13"}}) +
        SettingsRow({{1, L"DisplayOrder"}, {10, L"14"}}));
  EXPECT_EQ(Def(kDisplayOrder)->GetColWidth(), before);
  EXPECT_EQ(Def(55)->GetColWidth(), 33);  // "Color": the quoted commas stay inside their cells
}

TEST_F(PropDefSettingsTest, PassesChooseColumnsAndReadOnlyFollowsColumnNine) {
  CZTPropertyDef* def = Def(55);
  def->SetColWidth(50);
  // {30, 35} also applies 8 and 9: column 9 sets read-only, column 10 is out.
  Apply(SettingsRow({{1, L"Color"}, {7, L""}, {9, L"1"}, {10, L"99"}, {30, L"1"}, {35, L"1"}}),
        {kPropDefCol_FixedMember, kPropDefCol_SortedObjectByID});
  EXPECT_TRUE(def->IsReadOnly());
  EXPECT_EQ(def->GetColWidth(), 50);
  EXPECT_TRUE(def->IsFixedMember());
  EXPECT_TRUE(def->IsSortedByID());

  // In a full pass column 7 is overruled by the empty column 9.
  Apply(SettingsRow({{1, L"Color"}, {7, L"1"}, {8, L"1"}}));
  EXPECT_FALSE(def->IsReadOnly());
  EXPECT_FALSE(def->IsFixedMember());
  EXPECT_FALSE(def->IsSortedByID());

  // Excluded columns are skipped in a full pass.
  ApplyPropDefSettingsText(kHeader + SettingsRow({{1, L"Color"}, {10, L"77"}}), {}, {kPropDefCol_ColWidth},
                           kOperationMode_Standard);
  EXPECT_EQ(def->GetColWidth(), 50);
}

TEST_F(PropDefSettingsTest, HiddenRowsAreUsableButNotDisplayedExceptInCustomMode) {
  CZTClassDef* recycle = root->GetClassDef(11);
  Apply(SettingsRow({{1, L"Color"}, {12, L"1"}, {15, L"RecycleBin;NoSuchClass"}}));
  EXPECT_TRUE(recycle->HasUsableProperty(55));
  EXPECT_FALSE(recycle->IsDisplayedProperty(55));

  Apply(SettingsRow({{1, L"Color"}, {12, L"1"}, {15, L"RecycleBin"}}), {}, kOperationMode_Custom);
  EXPECT_TRUE(recycle->IsDisplayedProperty(55));
  // Visible again in Standard mode: displayed once, not twice.
  Apply(SettingsRow({{1, L"Color"}, {15, L"RecycleBin"}}));
  int shown = 0;
  for (int i = 1; i <= recycle->GetDisplayedPropertyCount(); ++i)
    if (recycle->GetDisplayedPropertyDef(i) == Def(55)) ++shown;
  EXPECT_EQ(shown, 1);
}

TEST_F(PropDefSettingsTest, ClassesExcludedFromBaseDisplayOnlyGetUsableProperties) {
  CZTClassDef* own = root->LookupOrCreateClassDef(41, CZTStringPool::Instance().Intern(L"Organiser"));
  CZTClassDef* other = root->LookupOrCreateClassDef(42, CZTStringPool::Instance().Intern(L"Other"));
  Apply(SettingsRow({{1, L"Comment"}, {15, L"NormalObject"}}));
  EXPECT_TRUE(own->HasUsableProperty(kZTOObject_Comment));
  EXPECT_FALSE(own->IsDisplayedProperty(kZTOObject_Comment));
  EXPECT_TRUE(other->IsDisplayedProperty(kZTOObject_Comment));
  EXPECT_FALSE(InheritsBaseDisplayedProperties(163));
  EXPECT_TRUE(InheritsBaseDisplayedProperties(164));
}

TEST_F(PropDefSettingsTest, WBSTripleLinksTheThreeDefinitions) {
  CZTPropertyDef* code = nullptr;
  CZTPropertyDef* pointer = nullptr;
  CZTPropertyDef* reverse = nullptr;
  root->RegisterPropertyDef(code, L"T_Code", 9001, kValueTypeSymbol, false, false);
  root->RegisterPropertyDef(pointer, L"T_Ptr", 9002, kValueTypeObject, false, false);
  root->RegisterPropertyDef(reverse, L"T_Rev", 9003, kValueTypeObject, false, false);
  // A 3 before any 1 and 2 is ignored.
  Apply(SettingsRow({{1, L"T_Rev"}, {20, L"3"}}) + SettingsRow({{1, L"T_Code"}, {20, L"1"}}) +
        SettingsRow({{1, L"T_Ptr"}, {20, L"2"}}) + SettingsRow({{1, L"T_Rev"}, {20, L"3"}}));
  EXPECT_EQ(code->GetValueType(), kValueTypeWBSRef);
  EXPECT_EQ(code->GetObjectPointerPropertyID(), 9002);
  EXPECT_EQ(pointer->GetCodePropertyID(), 9001);
  EXPECT_EQ(pointer->GetInversePropertyID(), 9003);
  EXPECT_EQ(reverse->GetInversePropertyID(), 9002);
}

TEST_F(PropDefSettingsTest, DefaultValueCells) {
  CZTPropertyDef* def = Def(55);
  ASSERT_TRUE(def->SetDefaultValue(CZTValue(7)));
  // A string-table reference naming 0 or lacking ")" changes nothing.
  Apply(SettingsRow({{1, L"Color"}, {17, L"LoadFromStringTable(0)"}}) +
        SettingsRow({{1, L"Color"}, {17, L"LoadFromStringTable(90001"}}));
  ASSERT_NE(def->GetDefaultValue(), nullptr);
  EXPECT_EQ(def->GetDefaultValue()->GetInt4(), 7);
  // An empty cell destroys the default.
  Apply(SettingsRow({{1, L"Color"}}));
  EXPECT_EQ(def->GetDefaultValue(), nullptr);

  std::wstring text;
  EXPECT_FALSE(ParseStringTableReference(L"LoadFromStringTable(12", text));
  EXPECT_FALSE(ParseStringTableReference(L"LoadFromStringTable(0)", text));
  EXPECT_FALSE(ParseStringTableReference(L" LoadFromStringTable(1)", text));
  EXPECT_TRUE(ParseStringTableReference(L"LoadFromStringTable(13342)", text));
  EXPECT_EQ(text, zt::LoadLangString(13342));
}

TEST_F(PropDefSettingsTest, MissingResourceWarnsAndChangesNothing) {
  zt::SetResourcesDirOverride(std::filesystem::path(::testing::TempDir()) / "no-such-resources");
  const int32_t width = Def(55)->GetColWidth();
  ApplyPropDefSettings({}, {});
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0], L"Could not load resource: PropDefSettings.csv");
  EXPECT_EQ(Def(55)->GetColWidth(), width);
}

TEST_F(PropDefSettingsTest, ResourceIsDecodedFromCodePage932) {
  zt::SetResourcesDirOverride(std::filesystem::path(ZT_TEST_DATA_DIR) / "objmodel");
  ApplyPropDefSettings({}, {});
  EXPECT_TRUE(ui->boxes.empty());
  CZTPropertyDef* comment = Def(kZTOObject_Comment);
  EXPECT_EQ(comment->GetColWidth(), 200);
  EXPECT_EQ(Int(comment, kZTOPropertyDef_DisplayOrder), 10030);
  EXPECT_EQ(Def(55)->GetColWidth(), 90);          // after a quoted Japanese comment cell
  EXPECT_NE(Def(kDisplayOrder)->GetColWidth(), 777);  // behind the end marker
}

TEST_F(PropDefSettingsTest, ShippedTableLoadsWithoutWarnings) {
  ApplyPropDefSettings({}, {});
  EXPECT_TRUE(ui->boxes.empty());
  CZTPropertyDef* code = Def(kZTOObject_Code);
  EXPECT_TRUE(code->IsFixedMember());
  EXPECT_EQ(code->GetColWidth(), 260);
  EXPECT_EQ(Int(code, kPropertyDef_IncludeInStyle), 0);
}

}  // namespace
