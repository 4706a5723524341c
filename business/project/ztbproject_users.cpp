// The project's users and what it knows of the data-server login.
#include "business/project/ztbproject.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kTableID_User = 158;
constexpr double kUserRootDisplayOrder = 63.0;

}  // namespace

CZTObject* CZTBProject::GetUserRoot(bool create) {
  if (CZTObject* root = FindTableContainer(kTableID_User)) return root;
  if (!create) return nullptr;
  CZTObject* root = CreateChildOfClass(CZTUser::kDefaultCode, 0, kClassNumberUser, true, true);
  if (root == nullptr) return nullptr;
  root->PutPropertyValue(kTableID, CZTValue(kTableID_User), 0);
  root->PutPropertyValue(kDisplayOrder, CZTValue(kUserRootDisplayOrder), 0);
  root->CreateChildIndex();
  return root;
}

CZTUser* CZTBProject::FindOrCreateUser(InternedString code, bool create) {
  if (GetDataServerSession() == nullptr || code == nullptr || *code == L'\0') return nullptr;
  CZTObject* root = GetUserRoot(create);
  if (root == nullptr) return nullptr;
  std::vector<CZTObject*> children;
  root->GetChildList(children);
  for (CZTObject* child : children) {
    if (child != nullptr && child->GetCode() == code) {
      if (auto* user = dynamic_cast<CZTUser*>(child)) return user;
    }
  }
  if (!create) return nullptr;
  return dynamic_cast<CZTUser*>(root->CreateChildOfClassInterned(code, 0, kClassNumberUser, true, true));
}

CZTUser* CZTBProject::GetLoginUser() {
  // Not cached: the login and the users change under the project's feet,
  // and a stale pointer would give rights to the wrong user.
  CZTNTransactionManager* session = GetDataServerSession();
  if (session == nullptr || !session->IsLoggedIn() || session->GetUserName().empty()) return nullptr;
  CZTObject* root = GetUserRoot(false);
  if (root == nullptr) return nullptr;
  auto& pool = CZTStringPool::Instance();
  InternedString code = pool.Intern(session->GetUserName().c_str());
  InternedString site = pool.Intern(session->GetSiteName().c_str());
  std::vector<CZTObject*> children;
  root->GetChildList(children);
  for (CZTObject* child : children) {
    auto* user = dynamic_cast<CZTUser*>(child);
    if (user != nullptr && user->GetCode() == code && user->GetSite() == site) return user;
  }
  return nullptr;
}

