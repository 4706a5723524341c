// A project with a few property definitions for the text setters.
#pragma once

#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

class FromTextFixture : public RootFixture {
 protected:
  enum : uint32_t {
    kInts = 100, kText = 101, kLink = 102, kBack = 103, kOwned = 104, kOwner = 105, kOne = 106,
    kSpan = 107, kAuto = 108,
  };
  void SetUp() override {
    RootFixture::SetUp();
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    Define(kZTOObject_Parent, L"Parent", kValueTypeObject, false)->SetLinkInfo(false, kZTOObject_Child, kNoPropertyID);
    Define(kZTOObject_Child, L"Child", kValueTypeObject, true)->SetLinkInfo(true, kZTOObject_Parent, kNoPropertyID);
    Define(kZTOObject_Code, L"Code", kValueTypeSymbol, false);
    Define(kDisplayString, L"DisplayString", kValueTypeSymbol, false);
    Define(kObject_Site, L"Object_Site", kValueTypeSymbol, false);
    Define(kRestorablePointers, L"RestorablePointers", kValueTypeRestorablePointers, false);
    Define(64, L"MsgRelatedObject", kValueTypeObject, true);
    Define(kInts, L"Ints", kValueTypeInt4, true);
    Define(kText, L"Text", kValueTypeSymbol, true);
    Define(kOne, L"One", kValueTypeInt4, false);
    Define(kSpan, L"Span", kValueTypeTimeSpan, false);
    Define(kLink, L"Link", kValueTypeObject, true)->SetLinkInfo(false, kBack, kNoPropertyID);
    Define(kBack, L"Back", kValueTypeObject, true)->SetLinkInfo(false, kLink, kNoPropertyID);
    Define(kOwned, L"Owned", kValueTypeObject, true)->SetLinkInfo(true, kOwner, kNoPropertyID);
    Define(kOwner, L"Owner", kValueTypeObject, false)->SetLinkInfo(false, kOwned, kNoPropertyID);
    project = CZTBProject::From(root->CreateProject(L"P"));
    project->SetLimitOfNumSameMessages(100);
    project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
    container = project->CreateChildOfClass(L"Pool", 0, kZTOObject, true, true);
    // Owned and auto-created objects are plain objects.
    const CZTValue objectClass(static_cast<CZTObject*>(root->GetClassDef(kZTOObject)));
    root->GetPropertyDef(kOwned)->PutPropertyValue(kTargetClassDef, objectClass, 0);
    CZTPropertyDef* autoDef = Define(kAuto, L"Auto", kValueTypeObject, false);
    autoDef->SetAutoGenerate(true);
    // Both reference properties find their objects in the container "Pool".
    const CZTValue pool(CZTStringPool::Instance().Intern(L"Pool"));
    autoDef->PutPropertyValue(kPropertyDef_WBSParent, pool, 0);
    root->GetPropertyDef(kLink)->PutPropertyValue(kPropertyDef_WBSParent, pool, 0);
    SetCommandManager(&manager);
    a = container->CreateChildOfClass(L"A", 0, kZTOObject, true, true);
    b = container->CreateChildOfClass(L"B", 0, kZTOObject, true, true);
    holder = project->CreateChildOfClass(L"H", 0, kZTOObject, true, true);
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    RootFixture::TearDown();
  }
  CZTPropertyDef* Define(uint32_t id, const wchar_t* code, TValueType type, bool multi) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, multi, false);
    return def;
  }
  // Every value of the property as its text, for before/after comparisons.
  static std::vector<std::wstring> Texts(CZTObject* object, uint32_t id) {
    std::vector<std::wstring> out;
    for (int32_t i = 1; i <= object->GetValueCount(id); ++i) {
      CZTValue v;
      object->GetPropertyValue(id, v, i);
      if (v.GetType() == kValueTypeSymbol) out.push_back(v.GetSymbol());
      else if (v.GetType() == kValueTypeObject) out.push_back(v.GetObject() ? v.GetObject()->GetCode() : L"<null>");
      else out.push_back(std::to_wstring(v.GetInt4()));
    }
    return out;
  }
  std::vector<int32_t> MessageIDs() {
    std::vector<int32_t> out;
    std::vector<CZTObject*> children;
    project->GetMessageContainer()->GetChildList(children);
    for (CZTObject* c : children)
      if (auto* m = dynamic_cast<CZTMessage*>(c)) out.push_back(m->GetMsgID());
    return out;
  }
  void PutInts(std::initializer_list<int> values) {
    for (int v : values) ASSERT_TRUE(UndoablePutPropertyValue(holder, kInts, CZTValue(v), 0, nullptr, false));
  }

  CZTCommandManager manager;
  CZTBProject* project = nullptr;
  CZTObject* container = nullptr;
  CZTObject* a = nullptr;
  CZTObject* b = nullptr;
  CZTObject* holder = nullptr;
  PropertyTextSettings locale;
};
