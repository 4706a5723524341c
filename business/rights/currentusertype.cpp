#include "business/rights/currentusertype.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTBProject* CurrentUserProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

}  // namespace

bool CurrentUserHasUserType() {
  // The project decides; without an open project nobody is logged in.
  CZTBProject* project = CurrentUserProject();
  return project == nullptr || project->CurrentUserHasUserType();
}

CZTObject* GetProjectCustomMenu() {
  CZTBProject* project = CurrentUserProject();
  return project != nullptr ? project->FindChildByCode(CZTStringPool::Instance().Intern(L"CustomMenu"), false)
                            : nullptr;
}
