#include <gtest/gtest.h>

#include <climits>

#include "core/expr/functions/objectmodelfunctions.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/root/documentdisplaysettings.h"
#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "gui/frame/activeworkspace.h"
#include "gui/props/ztgviews.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

using WorkspaceTest = WorkspaceFixture;

TEST_F(WorkspaceTest, TheDocumentsWorkspaceIsARootChildThatInstallsItsServices) {
  ASSERT_NE(workspace, nullptr);
  EXPECT_EQ(workspace->GetObjectID(), CZTGWorkspace::kObjectID);
  EXPECT_EQ(workspace->GetParent(), root);
  EXPECT_EQ(GetActiveWorkspace(), workspace);
  EXPECT_EQ(GetCommandManager(), workspace->GetOwnCommandManager());
  EXPECT_EQ(GetSynchroBatch(), workspace->GetOwnSynchroBatch());
  CZTValue order;
  ASSERT_TRUE(workspace->GetPropertyValue(kDisplayOrder, order, 1));
  EXPECT_EQ(order.GetFloat8(), 1.0);

  // The factory builds the class for number 40 (as a reader of a file does),
  // and deleting the document's workspace takes its services away with it.
  CZTObject* made = root->CreateObject(L"Other", kZTOWorkspace, false, false);
  EXPECT_NE(ToWorkspace(made), nullptr);
  delete made;
  EXPECT_EQ(GetCommandManager(), workspace->GetOwnCommandManager());
  DropWorkspace();
  EXPECT_EQ(GetCommandManager(), nullptr);
  EXPECT_EQ(GetSynchroBatch(), nullptr);
  EXPECT_EQ(GetActiveWorkspace(), nullptr);
}

TEST_F(WorkspaceTest, APlainWorkspaceChildIsNoActiveWorkspace) {
  DropWorkspace();
  root->CreateChildOfClass(L"Workspace", 0, kZTOObject, true, true);
  EXPECT_EQ(GetActiveWorkspace(), nullptr);
  EXPECT_EQ(GetActiveStringDisplayMethod(7), 7);
  int32_t option1 = -1, option2 = -1;
  EXPECT_FALSE(GetActiveValueFormatOptions(option1, option2));
  EXPECT_EQ(option1, 0);
  EXPECT_EQ(option2, 0);
}

// The model below the desktop reads the workspace only through the
// installed services: they must find the document's workspace, and without
// one answer exactly as when nothing is installed.
TEST_F(WorkspaceTest, TheInstalledServicesAnswerForTheDocumentsWorkspace) {
  IZTWorkspaceServices& services = GetWorkspaceServices();
  EXPECT_EQ(services.GetWorkspace(), static_cast<CZTObject*>(workspace));
  EXPECT_EQ(services.GetSynchroBatch(), workspace->GetOwnSynchroBatch());
  EXPECT_EQ(services.GetExpressionCategoryTable(), workspace->GetExpressionCategoryTable());
  EXPECT_NE(services.GetExpressionCategoryTable(), nullptr);

  DropWorkspace();
  root->CreateChildOfClass(L"Workspace", 0, kZTOObject, true, true);
  CZTNoWorkspaceServices none;
  EXPECT_EQ(services.GetWorkspace(), nullptr);
  EXPECT_EQ(services.GetStringDisplayMethod(7), none.GetStringDisplayMethod(7));
  int32_t option1 = -1, option2 = -1;
  EXPECT_FALSE(services.GetValueFormatOptions(option1, option2));
  EXPECT_EQ(option1, 0);
  EXPECT_EQ(option2, 0);
  EXPECT_EQ(services.GetLocaleID(), none.GetLocaleID());
  EXPECT_TRUE(services.GetOrganizerPropertyIds().empty());
  EXPECT_EQ(services.GetOperationMode(5), 5);
  EXPECT_EQ(services.GetCountry(), 0);
  EXPECT_EQ(services.GetExpressionCategoryTable(), nullptr);
  EXPECT_EQ(services.GetSynchroBatch(), nullptr);
  EXPECT_EQ(services.GetClipContext(), nullptr);
  services.SetTopStatusText(L"ignored");
  services.PrepareBroadcast();
}

// A paste's id mapping belongs to the document it was pasted into.
TEST_F(WorkspaceTest, TheClipContextIsTheOpenWorkspaces) {
  ClipContext* own = workspace->GetClipContext();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(GetClipContext(), own);
  GetClipContext()->RecordObjectMapping(70, 71);
  EXPECT_EQ(own->MapObjectId(70), 71);
  DropWorkspace();
  ClipContext* process = GetClipContext();
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->MapObjectId(70), -1);
}

TEST_F(WorkspaceTest, PropertyListStartsWithTheComputedIdsThenTheBaseListWithoutCodeAndId) {
  const uint32_t first[] = {1670, 1669, 299, 300, 301, 302, 305, 306, 307, 862,
                            1671, 1672, 1822, 1909, 2031, 2032, 2033, 2991, 3757, 4214};
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(workspace->GetPropertyIDAt(i), first[i]) << i;
  EXPECT_EQ(workspace->GetPropertyIDAt(20), static_cast<uint32_t>(kZTOObject_ClassDef));
  EXPECT_EQ(workspace->GetPropertyIDAt(-1), kNoPropertyID);

  const int32_t stored = static_cast<int32_t>(workspace->GetValueEntries().size());
  EXPECT_EQ(workspace->GetPropertyCount(), stored + 24);
  // The last index names the last stored property, and one more names none.
  const uint32_t last = workspace->GetPropertyIDAt(workspace->GetPropertyCount() - 1);
  EXPECT_EQ(last, workspace->GetValueEntries().back().GetPropertyID());
  EXPECT_EQ(workspace->GetPropertyIDAt(workspace->GetPropertyCount()), kNoPropertyID);
}

TEST_F(WorkspaceTest, CurrentObjectIsKeptAsAnIdAndRemovedToNone) {
  CZTObject* shown = project->CreateChildOfClass(L"Shown", 0, kZTOObject, true, true);
  EXPECT_EQ(workspace->GetValueCount(kZTGWorkspace_CurrentObject), 0);
  EXPECT_FALSE(workspace->PutPropertyValue(kZTGWorkspace_CurrentObject, CZTValue(shown), 2));
  ASSERT_TRUE(workspace->PutPropertyValue(kZTGWorkspace_CurrentObject, CZTValue(shown), 1));
  EXPECT_EQ(workspace->GetCurrentObjectID(), shown->GetObjectID());
  EXPECT_EQ(workspace->GetPropertyWindowObject(), shown);
  // Nothing is kept in the value store: the field is the property.
  EXPECT_EQ(workspace->FindValueEntryConst(kZTGWorkspace_CurrentObject), nullptr);

  EXPECT_TRUE(workspace->RemovePropertyValueAt(kZTGWorkspace_CurrentObject, 1, false));
  EXPECT_EQ(workspace->GetCurrentObjectID(), -1);
  CZTValue read;
  ASSERT_TRUE(workspace->GetPropertyValue(kZTGWorkspace_CurrentObject, read, 1));
  EXPECT_EQ(read.GetObject(), nullptr);
}

TEST_F(WorkspaceTest, ComputedPropertiesRefuseWhatTheyCannotTake) {
  workspace->SetProjectPath(CZTStringPool::Instance().Intern(L"/nonexistent/zt-workspace"));
  CZTObject* locale = AddLocale(1, 0);
  CZTObject* other = project->CreateChildOfClass(L"Other", 0, kZTOObject, true, true);
  const CZTValue otherPath(CZTStringPool::Instance().Intern(L"/elsewhere"));

  // Removing by a value that is not the current one changes nothing.
  EXPECT_FALSE(workspace->RemovePropertyValue(kZTGWorkspace_ProjectPath, otherPath, true));
  EXPECT_STREQ(workspace->GetProjectPath(), L"/nonexistent/zt-workspace");
  EXPECT_FALSE(workspace->RemovePropertyValue(kZTGWorkspace_Locale, CZTValue(other), true));
  EXPECT_EQ(workspace->GetLocale(), locale);
  // The display language and the login user are read-only; positions above
  // 1 of single values are refused.
  EXPECT_FALSE(workspace->PutPropertyValue(kZTGWorkspace_DisplayLanguage, CZTValue(CZTEnum(1)), 1));
  EXPECT_FALSE(workspace->PutPropertyValue(kZTGWorkspace_User, CZTValue(other), 1));
  EXPECT_FALSE(workspace->PutPropertyValue(kZTGWorkspace_LocaleDateFormat, CZTValue(CZTEnum(2)), 2));
  EXPECT_FALSE(workspace->RemovePropertyValueAt(kZTGWorkspace_IsPropertyWindowVisible, 1, false));
  CZTValue none;
  EXPECT_FALSE(workspace->GetPropertyValue(kZTGWorkspace_ProjectPath, none, 2));

  // The matching value is removed: the path empties, the locale goes back to
  // the project's "System Locale" (none here).
  EXPECT_TRUE(workspace->RemovePropertyValue(
      kZTGWorkspace_ProjectPath, CZTValue(workspace->GetProjectPath()), true));
  EXPECT_STREQ(workspace->GetProjectPath(), L"");
  EXPECT_TRUE(workspace->RemovePropertyValue(kZTGWorkspace_Locale, CZTValue(locale), true));
  EXPECT_EQ(workspace->GetLocale(), nullptr);
}

TEST_F(WorkspaceTest, LocaleFormatsLiveOnTheLocaleDefinition) {
  EXPECT_EQ(workspace->GetValueFormatOption1(), 0);
  EXPECT_EQ(workspace->GetValueFormatOption2(), 0);
  EXPECT_FALSE(workspace->PutPropertyValue(kZTGWorkspace_LocaleDateFormat, CZTValue(CZTEnum(2)), 1));

  CZTObject* locale = AddLocale(1, 1);
  EXPECT_EQ(workspace->GetValueFormatOption1(), 1);
  EXPECT_EQ(workspace->GetValueFormatOption2(), 1);
  int32_t option1 = 0, option2 = 0;
  EXPECT_TRUE(GetActiveValueFormatOptions(option1, option2));
  EXPECT_EQ(option1, 1);
  EXPECT_EQ(option2, 1);

  // The undoable setter goes through the workspace to the locale, and undo
  // puts the old order back.
  ASSERT_TRUE(workspace->SetLocaleDateFormat(2));
  CZTValue stored;
  ASSERT_TRUE(locale->GetPropertyValue(kLocaleDef_DateFormat, stored, 1));
  EXPECT_EQ(stored.GetInt4(), 2);
  EXPECT_EQ(workspace->GetValueFormatOption1(), 2);
  GetCommandManager()->Undo();
  EXPECT_EQ(workspace->GetValueFormatOption1(), 1);

  EXPECT_TRUE(workspace->RemovePropertyValueAt(kZTGWorkspace_LocaleNumberFormat, 1, false));
  EXPECT_EQ(locale->GetValueCount(kLocaleDef_NumberFormat), 0);
  EXPECT_EQ(workspace->GetValueFormatOption2(), 0);
}

// The value texts of the expression functions follow the workspace's locale
// once a workspace is open, whatever the document's stand-in settings say.
TEST_F(WorkspaceTest, ValueTextsTakeTheWorkspacesFormats) {
  struct Source : DocumentDisplaySource {
    bool IsDocumentOpen() const override { return true; }
    bool GetDisplaySettings(DocumentDisplaySettings& out) const override {
      out.dateOrder = 1;
      out.decimalMode = 1;
      return true;
    }
  } source;
  SetDocumentDisplaySource(&source);
  AddLocale(2, 0);
  const PropertyTextSettings settings = WorkspaceValueFormatOptions();
  EXPECT_EQ(settings.dateOrder, 2);
  EXPECT_EQ(settings.decimalMode, 0);
  SetDocumentDisplaySource(nullptr);
}

TEST_F(WorkspaceTest, SettingsDefaultsWhenNothingIsStored) {
  EXPECT_EQ(workspace->GetStringDisplayMethod(), 2);
  EXPECT_EQ(workspace->GetStyleTabLocation(), 1);
  EXPECT_EQ(workspace->GetWorkbookTabLocation(), 2);
  EXPECT_EQ(workspace->GetZoomMethod(), 1);
  EXPECT_TRUE(workspace->GetWorkbookMode());
  EXPECT_EQ(workspace->GetOperationMode(), 1);
  EXPECT_EQ(workspace->GetSaveModified(), 0);
  EXPECT_EQ(workspace->GetNumBackupFiles(), INT32_MAX);
  EXPECT_STREQ(workspace->GetUserName(), L"");
  EXPECT_TRUE(workspace->IsMenuManagementOff());
  EXPECT_FALSE(workspace->IsMenuManagementOn());
  EXPECT_EQ(CZTGWorkspace::GetObjectPathSeparator(), L':');
}

TEST_F(WorkspaceTest, SettersStoreAndFollowUp) {
  ASSERT_TRUE(workspace->SetStyleTabLocation(0));
  EXPECT_EQ(workspace->GetStyleTabLocation(), 0);
  EXPECT_EQ(workspace->GetDefaultWindowTabType(), 0);
  ASSERT_TRUE(workspace->SetStyleTabLocation(2));
  EXPECT_EQ(workspace->GetDefaultWindowTabType(), 1);

  ASSERT_TRUE(workspace->SetWorkbookTabLocation(0));
  EXPECT_FALSE(workspace->GetWorkbookMode());
  ASSERT_TRUE(workspace->SetWorkbookTabLocation(1));
  EXPECT_TRUE(workspace->GetWorkbookMode());

  workspace->PutPropertyValue(kZTGWorkspace_MaxObjectsShownInComboBox, CZTValue(-1), 1);
  EXPECT_EQ(workspace->GetMaxObjectsShownInComboBox(), INT32_MAX);

  workspace->PutPropertyValue(kZTGWorkspace_MenuManagement, CZTValue(CZTEnum(1)), 1);
  EXPECT_TRUE(workspace->IsMenuManagementOn());
  EXPECT_FALSE(workspace->IsMenuManagementOff());

  // Undoable settings come back with undo.
  ASSERT_TRUE(workspace->SetStringDisplayMethod(0));
  EXPECT_EQ(workspace->GetStringDisplayMethod(), 0);
  EXPECT_EQ(GetActiveStringDisplayMethod(2), 0);
  GetCommandManager()->Undo();
  EXPECT_EQ(workspace->GetStringDisplayMethod(), 2);
}

TEST_F(WorkspaceTest, OperationModeReachesTheUserDefinitions) {
  EXPECT_EQ(GetActiveOperationMode(0), 1);
  ASSERT_TRUE(workspace->SetOperationMode(3));
  EXPECT_EQ(GetActiveOperationMode(0), 3);
}

TEST_F(WorkspaceTest, StatusTextStackShowsItsTop) {
  workspace->PushStatusText(L"A");
  workspace->PushStatusText(L"B");
  workspace->PopStatusText(true);
  EXPECT_EQ(ui->shown.back(), L"A");
  workspace->PopStatusText(false);
  EXPECT_EQ(ui->shown.back(), L"A");  // not shown again
  workspace->PopStatusText(true);     // empty: nothing happens
  EXPECT_TRUE(workspace->GetStatusTexts().empty());

  workspace->SetTopStatusText(L"Loading ...");  // an empty stack gets it pushed
  EXPECT_EQ(workspace->GetStatusTexts(), std::vector<std::wstring>{L"Loading ..."});
  workspace->PushStatusText(L"X");
  SetActiveTopStatusText(L"Y");
  EXPECT_EQ(workspace->GetStatusTexts(), (std::vector<std::wstring>{L"Loading ...", L"Y"}));
  EXPECT_EQ(ui->shown.back(), L"Y");

  workspace->PushStatusText(L"Z");
  workspace->SetStatusText(L"only");
  EXPECT_EQ(workspace->GetStatusTexts(), std::vector<std::wstring>{L"only"});
  workspace->ClearStatusTexts();
  EXPECT_EQ(ui->shown.back(), L"");
}

TEST_F(WorkspaceTest, StyleTabColoursAreReadSkippingDamagedValuesAndWrittenBack) {
  auto& pool = CZTStringPool::Instance();
  for (const wchar_t* text : {L"1:Std:3=255", L"no equals sign", L"=12", L"2:Chart:1=", L"2:Chart:1=12x",
                              L"12:Browser:7=-5"})
    workspace->PutPropertyValue(kZTGWorkspace_StandardStyleTabBackgroundColor, CZTValue(pool.Intern(text)), 0);
  workspace->LoadStandardStyleTabColors();
  const std::map<std::wstring, int32_t> expected{{L"1:Std:3", 255}, {L"12:Browser:7", -5}};
  EXPECT_EQ(workspace->GetStyleTabBackgroundColors(), expected);

  workspace->SetStandardStyleTabBackgroundColor(0, pool.Intern(L"Std"), 1, 9);  // no category
  workspace->SetStandardStyleTabBackgroundColor(1, pool.Intern(L""), 1, 9);     // no container
  workspace->SetStandardStyleTabTextColor(2, pool.Intern(L"Chart"), 4, 65280);
  workspace->SaveStandardStyleTabColors();

  std::vector<CZTValue> saved;
  workspace->GetPropertyValues(kZTGWorkspace_StandardStyleTabBackgroundColor, saved);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_STREQ(saved[0].GetSymbol(), L"12:Browser:7=-5");
  EXPECT_STREQ(saved[1].GetSymbol(), L"1:Std:3=255");
  saved.clear();
  workspace->GetPropertyValues(kZTGWorkspace_StandardStyleTabTextColor, saved);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_STREQ(saved[0].GetSymbol(), L"2:Chart:4=65280");
}

TEST_F(WorkspaceTest, FontsAreLentToReadersAndRecreatedFromWrites) {
  CZTValue read;
  ASSERT_TRUE(workspace->GetPropertyValue(kZTGWorkspace_DefaultFont, read, 1));
  ASSERT_EQ(read.GetType(), kValueTypeFont);
  EXPECT_TRUE(read.IsBorrowed());
  EXPECT_EQ(workspace->GetDefaultFont().lfHeight, -15);  // 11 points at 96 dpi
  EXPECT_STREQ(workspace->GetDefaultFont().lfFaceName, L"BIZ UDゴシック");
  EXPECT_STREQ(workspace->GetListFont().lfFaceName, L"BIZ UDPゴシック");

  LOGFONTW wanted;
  wanted.lfHeight = -20;
  std::wcscpy(wanted.lfFaceName, L"Mono");
  CZTValue written(kValueTypeFont, new CZTFont(wanted));
  ASSERT_TRUE(workspace->PutPropertyValue(kZTGWorkspace_ExpressionEditorFont, written, 1));
  EXPECT_STREQ(workspace->GetExpressionEditorFont().lfFaceName, L"Mono");
  EXPECT_FALSE(workspace->RemovePropertyValueAt(kZTGWorkspace_ExpressionEditorFont, 1, false));

  CZTFont target;
  workspace->MakeFontFromDefault(target, 9);
  EXPECT_EQ(target.GetLogFont().lfHeight, PointsToHeight(9));
  EXPECT_STREQ(target.GetLogFont().lfFaceName, workspace->GetDefaultFont().lfFaceName);
}

// Names in an expression about a property organiser (class 41) are the
// organiser properties the workspace lists.
TEST_F(WorkspaceTest, ClassFortyOneNamesResolveToTheOrganiserProperties) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"ZTGPropertyOrganizer_TimeChartProps", kZTGPropertyOrganizer_TimeChartProps,
                            kValueTypeObject, true, false);
  EXPECT_EQ(GetActiveOrganizerPropertyIds().size(), 12u);
  CZTExpression found;
  EXPECT_EQ(found.CompileWithMeClass(L"TimeChartProps", 41), 0);

  DropWorkspace();
  CZTExpression missing;
  EXPECT_NE(missing.CompileWithMeClass(L"TimeChartProps", 41), 0);
}

// A saved document keeps the workspace's stored settings; the workspace
// that reads them keeps its own id, which its section does not carry.
TEST_F(WorkspaceTest, SettingsTravelWithTheDocument) {
  ASSERT_TRUE(workspace->SetStringDisplayMethod(1));
  root->UnregisterObjectID(workspace);
  workspace->SetObjectID(77);
  root->RegisterObjectID(workspace);
  zt::CArchive out(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(out, kArchiveMode_ProjectFile));
  const std::vector<uint8_t> bytes = out.GetBytes();

  makeProject = false;  // reading makes the project
  Reopen();
  ASSERT_NE(workspace, nullptr);
  zt::CArchive in(zt::CArchive::load, bytes);
  ASSERT_TRUE(root->SerializeDocument(in, kArchiveMode_ProjectFile));
  EXPECT_EQ(workspace->GetStringDisplayMethod(), 1);
  EXPECT_STREQ(workspace->GetCode(), L"Workspace");
  EXPECT_EQ(workspace->GetObjectID(), CZTGWorkspace::kObjectID);
  EXPECT_EQ(GetActiveWorkspace(), workspace);
}

// The global views object is taken once; project views objects go to their
// positions; neither property gives an object up through a removal.
TEST_F(WorkspaceTest, ViewsObjectsAreServedAsTheirProperties) {
  root->LookupOrCreateClassDef(CZTGViews::kClassNumber, CZTStringPool::Instance().Intern(L"ZTGViews"));
  const auto views = [&](const wchar_t* code) {
    return CZTValue(root->CreateObject(code, CZTGViews::kClassNumber, false, false));
  };
  const auto put = [&](uint32_t id, const CZTValue& value, int32_t position) {
    return workspace->PutPropertyValue(id, value, position);
  };
  const auto code = [&](uint32_t id, int32_t position) -> std::wstring {
    CZTValue value;
    if (!workspace->GetPropertyValue(id, value, position) || !value.GetObject()) return L"-";
    return value.GetObject()->GetCode();
  };
  const CZTValue global = views(L"Global"), other = views(L"Other");
  EXPECT_EQ(workspace->GetValueCount(kZTGWorkspace_GlobalViews), 0);
  EXPECT_EQ(code(kZTGWorkspace_GlobalViews, 1), L"-");
  ASSERT_TRUE(put(kZTGWorkspace_GlobalViews, global, 1));
  EXPECT_FALSE(put(kZTGWorkspace_GlobalViews, other, 1));  // the first one stays
  EXPECT_EQ(code(kZTGWorkspace_GlobalViews, 1), L"Global");

  const CZTValue a = views(L"A"), b = views(L"B"), c = views(L"C");
  ASSERT_TRUE(put(kZTGWorkspace_ProjectViews, c, 0));
  ASSERT_TRUE(put(kZTGWorkspace_ProjectViews, a, 1));
  ASSERT_TRUE(put(kZTGWorkspace_ProjectViews, b, 2));
  EXPECT_FALSE(put(kZTGWorkspace_ProjectViews, other, 5));   // beyond count + 1
  EXPECT_FALSE(put(kZTGWorkspace_ProjectViews, a, 0));       // held already
  EXPECT_FALSE(put(kZTGWorkspace_ProjectViews, global, 0));  // held as the global one
  EXPECT_FALSE(put(kZTGWorkspace_ProjectViews, CZTValue(static_cast<CZTObject*>(project)), 0));
  EXPECT_EQ(workspace->GetValueCount(kZTGWorkspace_ProjectViews), 3);
  EXPECT_EQ(code(kZTGWorkspace_ProjectViews, 1) + code(kZTGWorkspace_ProjectViews, 2) +
                code(kZTGWorkspace_ProjectViews, 3),
            L"ABC");
  EXPECT_EQ(code(kZTGWorkspace_ProjectViews, 0), L"C");
  EXPECT_EQ(code(kZTGWorkspace_ProjectViews, 4), L"-");
  std::vector<CZTValue> all;
  ASSERT_TRUE(workspace->GetPropertyValues(kZTGWorkspace_ProjectViews, all));
  EXPECT_EQ(all.size(), 3u);

  EXPECT_FALSE(workspace->RemovePropertyValueAt(kZTGWorkspace_ProjectViews, 1, false));
  EXPECT_FALSE(workspace->RemovePropertyValue(kZTGWorkspace_GlobalViews, global, true));
  EXPECT_EQ(workspace->GetValueCount(kZTGWorkspace_ProjectViews), 3);
  EXPECT_EQ(workspace->GetGlobalViews(), global.GetObject());
  delete other.GetObject();
}

// A saved document brings its views objects back into the reading
// workspace, which owns them from then on.
TEST_F(WorkspaceTest, ViewsObjectsTravelWithTheDocument) {
  const auto defineViewsProperties = [&] {
    root->LookupOrCreateClassDef(CZTGViews::kClassNumber, CZTStringPool::Instance().Intern(L"ZTGViews"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"ZTGWorkspace_GlobalViews", kZTGWorkspace_GlobalViews, kValueTypeObject,
                              false, false);
    def->SetLinkInfo(true, kNoPropertyID, kNoPropertyID);
    root->RegisterPropertyDef(def, L"ZTGWorkspace_ProjectViews", kZTGWorkspace_ProjectViews, kValueTypeObject,
                              true, false);
    def->SetLinkInfo(true, kNoPropertyID, kNoPropertyID);
  };
  const auto views = [&](const wchar_t* code) {
    return dynamic_cast<CZTGViews*>(root->CreateObject(code, CZTGViews::kClassNumber, true, true));
  };
  defineViewsProperties();
  ASSERT_TRUE(workspace->SetGlobalViews(views(L"Global")));
  workspace->AddProjectViews(views(L"V1"));
  workspace->AddProjectViews(views(L"V2"));
  zt::CArchive out(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(out, kArchiveMode_ProjectFile));
  const std::vector<uint8_t> bytes = out.GetBytes();

  makeProject = false;
  Reopen();
  defineViewsProperties();
  zt::CArchive in(zt::CArchive::load, bytes);
  ASSERT_TRUE(root->SerializeDocument(in, kArchiveMode_ProjectFile));
  ASSERT_NE(workspace->GetGlobalViews(), nullptr);
  EXPECT_STREQ(workspace->GetGlobalViews()->GetCode(), L"Global");
  EXPECT_EQ(workspace->GetGlobalViews()->GetWorkspace(), workspace);
  ASSERT_EQ(workspace->GetValueCount(kZTGWorkspace_ProjectViews), 2);
  std::vector<std::wstring> codes;
  for (int32_t i = 1; i <= 2; ++i) {
    CZTValue value;
    ASSERT_TRUE(workspace->GetPropertyValue(kZTGWorkspace_ProjectViews, value, i));
    auto* held = dynamic_cast<CZTGViews*>(value.GetObject());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetWorkspace(), workspace);
    codes.emplace_back(held->GetCode());
  }
  EXPECT_EQ(codes, (std::vector<std::wstring>{L"V1", L"V2"}));
}

}  // namespace
