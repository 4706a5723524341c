// A document with its workspace, the definitions and class definitions of
// the window settings, organisers and style containers, and a helper that
// hangs views objects with category containers on the workspace.
#pragma once

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "gui/props/ztgpropertyorganizer.h"
#include "gui/props/ztgviews.h"
#include "gui/props/ztgwindowprops.h"
#include "gui/props/ztgwindowstyles.h"
#include "tests/gui/frame/workspacefixture.h"

inline int32_t DefinedClass(const CZTObject* object) {
  CZTClassDef* def = object ? object->GetClassDef() : nullptr;
  return def ? def->GetDefinedClassNumber() : -1;
}

class WindowSettingsFixture : public WorkspaceFixture {
 protected:
  void SetUp() override {
    WorkspaceFixture::SetUp();
    struct Row {
      uint32_t id;
      const wchar_t* code;
      TValueType type;
      bool multi;
      bool owns;
    };
    const Row rows[] = {
        {kZTGPropertyOrganizer_WindowProps, L"ZTGPropertyOrganizer_WindowProps", kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_ControlBarProps, L"ZTGPropertyOrganizer_ControlBarProps", kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_DockingViewProps, L"ZTGPropertyOrganizer_DockingViewProps", kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_TableViewProps, L"ZTGPropertyOrganizer_TableViewProps", kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_GenericSplitterViewProps, L"ZTGPropertyOrganizer_GenericSplitterViewProps",
         kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_WorkInstructionsViewProps, L"ZTGPropertyOrganizer_WorkInstructionsViewProps",
         kValueTypeObject, false, false},
        {kZTGPropertyOrganizer_DispatchingViewProps, L"ZTGPropertyOrganizer_DispatchingViewProps",
         kValueTypeObject, false, false},
        {kZTGWindowProps_PropertyOrganizer, L"ZTGWindowProps_PropertyOrganizer", kValueTypeObject, false, true},
        {kZTGViews_Project, L"ZTGViews_Project", kValueTypeObject, false, false},
        {kZTGWindowStyles_Style, L"ZTGWindowStyles_Style", kValueTypeObject, true, true},
        {kZTGViews_WindowStyles, L"ZTGViews_WindowStyles", kValueTypeObject, false, true},
        {kZTGWindowStyles_DefaultStyle, L"ZTGWindowStyles_DefaultStyle", kValueTypeObject, false, false},
        {kZTGWindowProps_WindowStyles, L"ZTGWindowProps_WindowStyles", kValueTypeObject, false, false},
        {kZTGWindowStyles_CategoryID, L"ZTGWindowStyles_CategoryID", kValueTypeInt4, false, false},
        {kZTGWindowProps_GUID, L"ZTGWindowProps_GUID", kValueTypeSymbol, false, false},
        {kZTGTableViewProps_RowStyle, L"ZTGTableViewProps_RowStyle", kValueTypeObject, false, false},
    };
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
      if (row.owns) def->SetLinkInfo(true, kNoPropertyID, kNoPropertyID);
    }
    for (int32_t number : {41, 42, 43, 46, 47, 121, 155, 158, 159, 160, 161, 162, 163, 178, 179, 186, 191, 220})
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(GetStyleCategoryName(number)));
  }

  CZTGWindowStyles* AddCategory(CZTGViews* views, int32_t category) {
    return views->GetCategoryWindowStyles(category, true);
  }

  // A docking-view window whose organiser serves the organiser class.
  CZTGDockingViewProps* MakeWindow(int32_t organizerClass) {
    auto* props = dynamic_cast<CZTGDockingViewProps*>(
        project->CreateChildOfClass(L"Window", 0, CZTGDockingViewProps::kClassNumber, true, true));
    if (props) props->GetOrCreatePropertyOrganizer(organizerClass, false);
    return props;
  }
};
