#include "business/rights/currentusertype.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kCurrentUserType = 3895;

CZTBProject* CurrentUserProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

}  // namespace

bool CurrentUserHasUserType() {
  CZTBProject* project = CurrentUserProject();
  CZTObject* login = project != nullptr ? project->GetLoginUser() : nullptr;
  if (login == nullptr) return true;
  CZTValue type;
  return login->GetPropertyValue(kCurrentUserType, type, 1) && type.GetInt4() == 1;
}

CZTObject* GetProjectCustomMenu() {
  CZTBProject* project = CurrentUserProject();
  return project != nullptr ? project->FindChildByCode(CZTStringPool::Instance().Intern(L"CustomMenu"), false)
                            : nullptr;
}
