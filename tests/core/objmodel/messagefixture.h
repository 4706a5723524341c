// A root with a project and its message list, under a fixed clock.
#pragma once

#include "business/project/ztbproject.h"
#include "core/objmodel/messages/ztmessage.h"
#include "platform/clock.h"
#include "tests/core/objmodel/rootfixture.h"

class MessageFixture : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
    // The multi-valued message properties, as the bootstrap defines them.
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"MsgRelatedObject", 64, kValueTypeObject, true, false);
    root->RegisterPropertyDef(def, L"MsgRelatedObject2", 2544, kValueTypeObject, true, false);
    project = CZTBProject::From(root->CreateProject(L"P"));
    list = project->CreateChildOfClass(L"Message", 0, kZTOMessage, true, true);
  }

  // A message below the parent (null: unattached) with the id.
  CZTMessage* Make(int32_t id, CZTObject* parent = nullptr) {
    auto* m = new CZTMessage(std::to_wstring(id).c_str());
    m->SetMsgID(id);
    if (parent) CZTObject::LinkChild(parent, m);
    owned.push_back(parent ? nullptr : m);
    return m;
  }
  void TearDown() override {
    for (CZTMessage* m : owned) delete m;
    RootFixture::TearDown();
  }

  zt::FixedClock clock{1700000000, 9 * 3600};
  zt::ScopedClock clockScope{clock};
  CZTBProject* project = nullptr;
  CZTObject* list = nullptr;
  std::vector<CZTMessage*> owned;
};
