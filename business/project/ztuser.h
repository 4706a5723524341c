// A user (or group of users) of a project shared through the multi-user
// data server. Users live under the project's user root; a group lists its
// member users in User_UserGroupMember. The edit rights of objects are
// object lists between objects and users (Object_UserDuringCheckOut and its
// reverse on the user, and so on).
#pragma once

#include <cstdint>
#include <typeinfo>

#include "business/project/ztbgroup.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTRootObject;

class CZTUser : public CZTObject, public CZTBGroup {
 public:
  // Code of the object that dynamic creation makes.
  static constexpr const wchar_t* kDefaultCode = L"User";

  CZTUser();
  explicit CZTUser(const wchar_t* code);
  CZTUser(InternedString code, InternedCodeTag);
  ~CZTUser() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // CZTBGroup: a user is a group when some user names it as its group.
  CZTObject* GetObject() override { return this; }
  bool IsGroup() const override;
  int32_t GetGroupMemberCount() const override;
  CZTBGroup* GetGroupMember(int32_t index) const override;

  // The member object at a 0-based index, null when none.
  CZTObject* GetGroupMemberUser(int32_t index) const;
  // Whether the object is among the group's direct members.
  bool IsDirectMember(const CZTObject* object) const;
  // The user's data-server site; the empty text when none.
  InternedString GetSite() const;

  // --- Queries (ztuser_queries.cpp) ---
  // True for the user itself or one of its code, and for a group holding
  // such a user at any depth. Each group is entered once, so a loop among
  // group links ends.
  bool ContainsUser(const CZTUser* user) const;
  // User_UserType (1 administrator) through its definition's default; 0
  // without an enumeration value.
  static int32_t GetUserType(const CZTUser* user);
  static bool IsAdministrator(const CZTUser* user);
  // Among the children of the user root, the first with the code and the
  // site (a user without a site has the empty site).
  static CZTUser* FindUserByCodeAndSite(CZTObject* userRoot, InternedString code,
                                        InternedString site);
  // Takes the user out of every group it names; with both sides the
  // groups' reverse lists lose it too.
  void RemoveFromAllGroups(bool bothSides);

  // Registers the definitions of the user class's properties that other
  // code links to (group links and the reverse sides of the edit-right
  // lists), finding existing definitions first.
  static void RegisterPropertyDefs(CZTRootObject* root);
};
