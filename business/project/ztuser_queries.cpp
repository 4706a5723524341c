// What the style, menu and edit-right checks ask of users and groups.
#include <unordered_set>
#include <vector>

#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kUserProjectCheckOutID = 3657;
constexpr uint32_t kUserTypeID = 3895;
constexpr int32_t kUserTypeAdministrator = 1;

bool ContainsUserWalk(const CZTUser* group, const CZTUser* user,
                      std::unordered_set<const CZTUser*>& visited) {
  if (group == user || group->GetCode() == user->GetCode()) return true;
  if (!group->IsGroup() || !visited.insert(group).second) return false;
  const int32_t count = group->GetGroupMemberCount();
  for (int32_t i = 0; i < count; ++i) {
    const auto* member = dynamic_cast<const CZTUser*>(group->GetGroupMemberUser(i));
    if (member != nullptr && ContainsUserWalk(member, user, visited)) return true;
  }
  return false;
}

CZTUser* UserOfValue(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? dynamic_cast<CZTUser*>(value.GetObject()) : nullptr;
}

}  // namespace

bool CZTUser::ContainsUser(const CZTUser* user) const {
  if (user == nullptr) return false;
  std::unordered_set<const CZTUser*> visited;
  return ContainsUserWalk(this, user, visited);
}

int32_t CZTUser::GetUserType(const CZTUser* user) {
  CZTValue value;
  if (user == nullptr || !GetObjectPropertyValue(user, kUserTypeID, value, 1, true) ||
      value.GetType() != kValueTypeEnum)
    return 0;
  return value.GetInt4();
}

bool CZTUser::IsAdministrator(const CZTUser* user) {
  return GetUserType(user) == kUserTypeAdministrator;
}

CZTUser* CZTUser::FindUserByCodeAndSite(CZTObject* userRoot, InternedString code,
                                        InternedString site) {
  if (userRoot == nullptr) return nullptr;
  if (site == nullptr) site = CZTStringPool::Empty();
  std::vector<CZTObject*> children;
  userRoot->GetChildList(children);
  for (CZTObject* child : children) {
    auto* user = dynamic_cast<CZTUser*>(child);
    if (user != nullptr && user->GetCode() == code && user->GetSite() == site) return user;
  }
  return nullptr;
}

void CZTUser::RemoveFromAllGroups(bool bothSides) {
  if (bothSides) {
    std::vector<CZTValue> groups;
    GetPropertyValues(kUser_UserGroup, groups);
    for (const CZTValue& value : groups) {
      CZTUser* group = UserOfValue(value);
      if (group == nullptr) continue;
      CZTValue me;
      me.SetObject(this);
      group->RemovePropertyValue(kUser_UserGroup_Rev, me, true);
    }
  }
  while (GetValueCount(kUser_UserGroup) > 0) {
    if (!RemovePropertyValueAt(kUser_UserGroup, 1, false)) break;
  }
}

CZTUser* CZTBProject::FindCheckedOutUserAtSite(const wchar_t* site, bool excludeLoginUser) {
  CZTObject* root = GetUserRoot(false);
  if (root == nullptr) return nullptr;
  const std::wstring wanted = site != nullptr ? site : L"";
  CZTUser* login = excludeLoginUser ? GetLoginUser() : nullptr;
  std::vector<CZTObject*> children;
  root->GetChildList(children);
  for (CZTObject* child : children) {
    auto* user = dynamic_cast<CZTUser*>(child);
    if (user == nullptr || (excludeLoginUser && user == login)) continue;
    CZTValue checkedOut;
    if (!user->GetPropertyValue(kUserProjectCheckOutID, checkedOut, 1) ||
        checkedOut.GetType() != kValueTypeEnum || checkedOut.GetInt4() == 0)
      continue;
    if (wanted == user->GetSite()) return user;
  }
  return nullptr;
}

bool CZTBProject::CurrentUserHasUserType() {
  CZTUser* login = GetLoginUser();
  return login == nullptr || CZTUser::IsAdministrator(login);
}
