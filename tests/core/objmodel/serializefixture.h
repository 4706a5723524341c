// A root with the property definitions the archive tests save and read.
#pragma once

#include <cstdint>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "platform/archive.h"
#include "tests/core/objmodel/rootfixture.h"

namespace serialtest {

inline constexpr uint32_t kNumber = 600;     // Int4
inline constexpr uint32_t kText = 601;       // Symbol
inline constexpr uint32_t kFriends = 602;    // Object, multi, inverse kFriendOf
inline constexpr uint32_t kFriendOf = 603;   // Object, multi, inverse kFriends
inline constexpr uint32_t kBuddy = 604;      // Object, single, no inverse
inline constexpr uint32_t kReals = 605;      // Float8, multi
inline constexpr uint32_t kNotSaved = 606;   // Int4, not saved
inline constexpr uint32_t kPegLeft = 136;

inline void RegisterTestDefinitions(CZTRootObject* root) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"Parent", kZTOObject_Parent, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"Child", kZTOObject_Child, kValueTypeObject, true, false);
  def->SetLinkInfo(true, kZTOObject_Parent, kNoPropertyID);
  root->RegisterPropertyDef(def, L"ObjectID", kZTOObject_ObjectID, kValueTypeUint4, false, false);
  root->RegisterPropertyDef(def, L"Code", kZTOObject_Code, kValueTypeSymbol, false, false);
  root->RegisterPropertyDef(def, L"RightPeg", kZTOObject_RightPeg, kValueTypeObject, true, false);
  def->SetLinkInfo(true, kPegLeft, kNoPropertyID);
  root->RegisterPropertyDef(def, L"Peg_LeftObject", kPegLeft, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"Number", kNumber, kValueTypeInt4, false, false);
  root->RegisterPropertyDef(def, L"Text", kText, kValueTypeSymbol, false, false);
  root->RegisterPropertyDef(def, L"Friends", kFriends, kValueTypeObject, true, false);
  def->SetLinkInfo(false, kFriendOf, kNoPropertyID);
  root->RegisterPropertyDef(def, L"FriendOf", kFriendOf, kValueTypeObject, true, false);
  def->SetLinkInfo(false, kFriends, kNoPropertyID);
  root->RegisterPropertyDef(def, L"Buddy", kBuddy, kValueTypeObject, false, false);
  root->RegisterPropertyDef(def, L"Reals", kReals, kValueTypeFloat8, true, false);
  root->RegisterPropertyDef(def, L"NotSaved", kNotSaved, kValueTypeInt4, false, false);
  def->SetFlag(kPropDefFlag_Serialize, false);
}

inline std::vector<uint8_t> Bytes(zt::CArchive& ar) { return ar.GetBytes(); }

}  // namespace serialtest

class SerializeFixture : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    root->SetUnicodeStrings(true);
    serialtest::RegisterTestDefinitions(root);
  }
  // Drops the document and starts a fresh one with the same definitions.
  void Reopen() {
    DestroyRootObject();
    SetUp();
  }
};
