// A document with its workspace and the definitions of the workspace
// properties the tests store.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/objmodel/definitions/ztpropertyids.h"
#include "gui/frame/ztgworkspace.h"
#include "platform/userinterface.h"
#include "tests/core/objmodel/serializefixture.h"
#include "tests/support/recordingui.h"

// Keeps every status text shown.
class StatusRecordingUI : public RecordingUI {
 public:
  void SetStatusText(std::wstring_view text) override { shown.emplace_back(text); }
  std::vector<std::wstring> shown;
};

class WorkspaceFixture : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    root->LookupOrCreateClassDef(kZTOWorkspace, CZTStringPool::Instance().Intern(L"Workspace"));
    struct Row {
      uint32_t id;
      const wchar_t* code;
      TValueType type;
      bool multi;
    };
    const Row rows[] = {
        {kZTGWorkspace_StringDisplayMethod, L"ZTGWorkspace_StringDisplayMethod", kValueTypeEnum, false},
        {kZTGWorkspace_OperationMode, L"ZTGWorkspace_OperationMode", kValueTypeEnum, false},
        {kZTGWorkspace_StyleTabLocation, L"ZTGWorkspace_StyleTabLocation", kValueTypeEnum, false},
        {kZTGWorkspace_WorkbookTabLocation, L"ZTGWorkspace_WorkbookTabLocation", kValueTypeEnum, false},
        {kZTGWorkspace_WorkbookMode, L"ZTGWorkspace_WorkbookMode", kValueTypeBool, false},
        {kZTGWorkspace_DefaultWindowTabType, L"ZTGWorkspace_DefaultWindowTabType", kValueTypeEnum, false},
        {kZTGWorkspace_MenuManagement, L"ZTGWorkspace_MenuManagement", kValueTypeEnum, false},
        {kZTGWorkspace_MaxObjectsShownInComboBox, L"ZTGWorkspace_MaxObjectsShownInComboBox", kValueTypeInt4, false},
        {kZTGWorkspace_UserName, L"ZTGWorkspace_UserName", kValueTypeSymbol, false},
        {kZTGWorkspace_ProjectPath, L"ZTGWorkspace_ProjectPath", kValueTypeSymbol, false},
        {kZTGWorkspace_CurrentObject, L"ZTGWorkspace_CurrentObject", kValueTypeObject, false},
        {kZTGWorkspace_LocaleDateFormat, L"ZTGWorkspace_LocaleDateFormat", kValueTypeEnum, false},
        {kZTGWorkspace_LocaleNumberFormat, L"ZTGWorkspace_LocaleNumberFormat", kValueTypeEnum, false},
        {kZTGWorkspace_StandardStyleTabBackgroundColor, L"ZTGWorkspace_StandardStyleTabBackgroundColor",
         kValueTypeSymbol, true},
        {kZTGWorkspace_StandardStyleTabTextColor, L"ZTGWorkspace_StandardStyleTabTextColor",
         kValueTypeSymbol, true},
        {kLocaleDef_DateFormat, L"DateFormat", kValueTypeEnum, false},
        {kLocaleDef_NumberFormat, L"NumberFormat", kValueTypeEnum, false},
    };
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
    }
    if (makeProject) project = CZTBProject::From(root->CreateProject(L"Project"));
    workspace = CZTGWorkspace::CreateForDocument(L"Workspace");
    if (!ui) {
      ui = std::make_shared<StatusRecordingUI>();
      previousUI = zt::SetUserInterface(ui);
    }
  }
  void TearDown() override {
    zt::SetUserInterface(previousUI);
    SerializeFixture::TearDown();
  }

  // Closes the document's workspace the way the root's tear-down would.
  void DropWorkspace() {
    root->RemovePropertyValue(kZTOObject_Child, CZTValue(static_cast<CZTObject*>(workspace)), true);
    root->UnregisterObjectID(workspace);
    delete workspace;
    workspace = nullptr;
  }

  // A locale definition the workspace can use (its class is not built, so
  // a plain object carries the format properties).
  CZTObject* AddLocale(int32_t dateFormat, int32_t numberFormat) {
    CZTObject* locale = project->CreateChildOfClass(L"System Locale", 0, kZTOObject, true, true);
    locale->PutPropertyValue(kLocaleDef_DateFormat, CZTValue(CZTEnum(dateFormat)), 1);
    locale->PutPropertyValue(kLocaleDef_NumberFormat, CZTValue(CZTEnum(numberFormat)), 1);
    workspace->SetLocale(locale);
    return locale;
  }

  // Cleared before Reopen for a document that a file is read into.
  bool makeProject = true;
  CZTBProject* project = nullptr;
  CZTGWorkspace* workspace = nullptr;
  std::shared_ptr<StatusRecordingUI> ui;
  std::shared_ptr<zt::UserInterface> previousUI;
};
