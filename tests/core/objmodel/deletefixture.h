// A root with a project and the link definitions that deletion follows:
// Parent/Child, the two peg lists and the peg's ends, and a user link pair
// (50001 "Friend" <-> 50002 "FriendOf").
#pragma once

#include "business/project/ztbproject.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "tests/core/objmodel/rootfixture.h"

inline constexpr uint32_t kFriend = 50001;
inline constexpr uint32_t kFriendOf = 50002;

class DeleteFixture : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBPeg, pool.Intern(L"Peg"));
    Link(L"Parent", kZTOObject_Parent, false, kZTOObject_Child);
    Link(L"Child", kZTOObject_Child, true, kZTOObject_Parent);
    Link(L"RightPeg", kZTOObject_RightPeg, true, kZTBPeg_LeftInstruction);
    Link(L"LeftPeg", kZTOObject_LeftPeg, false, kZTBPeg_RightInstruction);
    Link(L"Peg_RightObject", kZTBPeg_RightInstruction, false, kZTOObject_LeftPeg);
    Link(L"Peg_LeftObject", kZTBPeg_LeftInstruction, false, kZTOObject_RightPeg);
    Link(L"Friend", kFriend, false, kFriendOf);
    Link(L"FriendOf", kFriendOf, false, kFriend);
    Plain(L"RestorablePointers", kRestorablePointers, kValueTypeRestorablePointers);
    Plain(L"AboutToPermanentlyDeletedFlag", kAboutToPermanentlyDeletedFlag, kValueTypeBool);
    Plain(L"Object_DeletedReferenceCount", kObject_DeletedReferenceCount, kValueTypeInt4);
    Plain(L"TempInt", kTempInt, kValueTypeInt4);
    Plain(L"ClassDef_ObjectOwningPropIDs", kZTOClassDef_ObjectOwningPropIDs, kValueTypeInt4);
    // Objects of class 0 own their children and right pegs.
    CZTClassDef* objectClass = root->GetClassDef(kZTOObject);
    objectClass->PutPropertyValue(kZTOClassDef_ObjectOwningPropIDs, CZTValue(int{kZTOObject_Child}), 0);
    objectClass->PutPropertyValue(kZTOClassDef_ObjectOwningPropIDs, CZTValue(int{kZTOObject_RightPeg}), 0);
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
  }

  void Link(const wchar_t* code, uint32_t id, bool owns, uint16_t inverse) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeObject, true, false);
    ASSERT_NE(def, nullptr);
    def->SetLinkInfo(owns, inverse, kNoPropertyID);
  }
  void Plain(const wchar_t* code, uint32_t id, int32_t type) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, true, false);
  }

  // A registered object with a new id, under parent when given.
  CZTObject* Make(const wchar_t* code, CZTObject* parent = nullptr) {
    CZTObject* object = root->CreateObject(code, kZTOObject, true, true);
    if (parent != nullptr) CZTObject::LinkChild(parent, object);
    return object;
  }
  // A peg from left to right, owned by left.
  CZTLinkObject* Peg(CZTObject* left, CZTObject* right) {
    auto* peg = new CZTLinkObject();
    peg->SetObjectID(static_cast<int32_t>(project->NewObjectID()));
    root->RegisterObjectID(peg);
    peg->SetLeftInstruction(left);
    peg->SetRightInstruction(right);
    left->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
    right->PutPropertyValue(kZTOObject_LeftPeg, CZTValue(peg), 0);
    return peg;
  }
  static void Befriend(CZTObject* a, CZTObject* b) {
    a->PutPropertyValue(kFriend, CZTValue(b), 0);
    b->PutPropertyValue(kFriendOf, CZTValue(a), 0);
  }
  bool Resolves(int32_t id) { return root->LookupObjectFromObjectID(id) != nullptr; }

  CZTBProject* project = nullptr;
};
