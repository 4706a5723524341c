// A project shared through a data-server session of the tests' own, with
// exclusive control on and the login user "alice" at site "S".
#pragma once

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "business/rights/editrightrules.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

class EditRightsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    CZTUser::RegisterPropertyDefs(root);
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBProject, L"Project"}, {kZTBResource, L"Resource"}, {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},     {kZTBItem, L"Item"},         {kZTBInputInstruction, L"InputInstruction"},
        {kZTBPeg, L"Peg"},         {kClassNumberUser, L"User"}, {kZTBUseInstruction, L"UseInstruction"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    SetDataServerSession(&session);
    session.SetLoggedIn(L"alice", L"S");
    session.SetDataServerDocument(true);
    project->PutPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(1)), 0);
    alice = MakeUser(L"alice");
    bob = MakeUser(L"bob");
  }
  void TearDown() override {
    SetDataServerSession(nullptr);
    SetEditRightChecksEnabled(true);
    DestroyRootObject();
  }

  CZTUser* MakeUser(const wchar_t* code) {
    CZTUser* user = project->FindOrCreateUser(CZTStringPool::Instance().Intern(code), true);
    user->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"S")), 0);
    return user;
  }
  // An object of the class under the project (or the given owner).
  CZTObject* Make(int32_t classNumber, const wchar_t* code, CZTObject* owner = nullptr) {
    auto* object = new CZTObject(code, classNumber);
    CZTObject::LinkChild(owner != nullptr ? owner : project, object);
    return object;
  }
  static void Put(CZTObject* object, uint32_t propertyID, CZTObject* target) {
    object->PutPropertyValue(propertyID, CZTValue(target), 0);
  }


 public:
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTNTransactionManager session;
  CZTUser* alice = nullptr;
  CZTUser* bob = nullptr;
};
