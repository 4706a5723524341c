#include "business/rights/checkoutinfo.h"

#include <string>
#include <vector>

#include "core/objmodel/project/ioobjectkind.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "business/project/ztuser.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/objects/objectpathref.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

std::vector<std::wstring> Texts(const CZTObject* info, uint32_t propertyID) {
  std::vector<std::wstring> out;
  std::vector<CZTValue> values;
  GetObjectPropertyValues(info, propertyID, values, true);
  for (const CZTValue& value : values)
    if (value.GetType() == kValueTypeSymbol && value.GetSymbol() != nullptr) out.emplace_back(value.GetSymbol());
  return out;
}

// The objects of every named table that has a kind.
template <class Apply>
void ForEachTableObject(CZTProjectBase* project, const CZTObject* info, uint32_t propertyID, Apply apply) {
  for (const std::wstring& name : Texts(info, propertyID)) {
    const int32_t kind = GetIOObjectKindFromName(project, name.c_str());
    if (kind == -1) continue;
    std::vector<CZTObject*> objects;
    project->CollectObjectsOfClass(kind, objects);
    for (CZTObject* object : objects) apply(object);
  }
}

template <class Apply>
void ForEachPathObject(const CZTObject* info, uint32_t propertyID, Apply apply) {
  for (const std::wstring& path : Texts(info, propertyID)) {
    PathContext context;
    if (CZTObject* object = ResolvePathText(path, &context)) apply(object);
  }
}

}  // namespace

void ApplyCheckOutInfo(CZTObject* info) {
  if (info == nullptr) return;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root != nullptr ? root->GetActiveProject() : nullptr;
  if (project == nullptr) return;
  CZTValue code;
  if (!GetObjectPropertyValue(info, kCheckOutInfoUserCode, code, 1, true) || code.GetType() != kValueTypeSymbol ||
      code.GetSymbol() == nullptr || *code.GetSymbol() == L'\0')
    return;
  CZTObject* user = project->FindOrCreateUser(code.GetSymbol(), true);
  if (user == nullptr) return;

  CZTObject* login = project->GetLoginUser();
  // What the logged-in user is changing stays with the logged-in user.
  ForEachTableObject(project, info, kCheckOutInfoTableName, [&](CZTObject* object) {
    if (user == login || !IsInChangeList(object, login)) CheckOutObject(object, user);
  });
  ForEachPathObject(info, kCheckOutInfoWBS, [&](CZTObject* object) { CheckOutObject(object, user); });
  ForEachTableObject(project, info, kCheckOutInfoCancelTableName,
                     [&](CZTObject* object) { UndoCheckOut(object, user, false); });
  ForEachPathObject(info, kCheckOutInfoCancelWBS, [&](CZTObject* object) { UndoCheckOut(object, user, false); });
  ForEachTableObject(project, info, kCheckOutInfoOtherUsersCancelTableName,
                     [&](CZTObject* object) { UndoCheckOut(object, user, true); });
  ForEachPathObject(info, kCheckOutInfoOtherUsersCancelWBS,
                    [&](CZTObject* object) { UndoCheckOut(object, user, true); });
}
