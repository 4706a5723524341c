// Users of a shared project: log-in and check-out state, groups, client
// data and rights, the reverse links from the objects, menu entries and
// window styles that name a user, and the project's exclusive-control
// switch.
#include <iterator>
#include <span>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kUserClass = 227;
constexpr int32_t kUserNoClass = 0xFFFF;

constexpr FeatureDefRow UserRow(const wchar_t* code, uint16_t id, uint8_t type, uint16_t flags = kFeatureDef_None,
                                const wchar_t* enumText = nullptr, int32_t inverseID = -1) {
  return {code, id, type, kUserClass, L"User", FeatureClassLookup::kProjectFindOrCreate, flags, enumText,
          inverseID, -1, -1, -1, nullptr, kUserNoClass};
}

constexpr FeatureDefRow kUserRows[] = {
    UserRow(L"User_LogInStatus", 3653, kValueTypeEnum, kFeatureDef_BooleanEnum),
    UserRow(L"User_ProjectCheckOut", 3657, kValueTypeEnum, kFeatureDef_BooleanEnum),
    UserRow(L"User_UserGroupCode", 3654, kValueTypeWBSRef),
    UserRow(L"User_UserGroup", 3655, kValueTypeObject, kFeatureDef_None, nullptr, 3765),
    UserRow(L"User_UserGroup_Rev", 3765, kValueTypeObject, kFeatureDef_None, nullptr, 3655),
    UserRow(L"User_UserGroupMember", 3656, kValueTypeObject, kFeatureDef_None, nullptr, 3766),
    UserRow(L"User_UserGroupMember_Rev", 3766, kValueTypeObject, kFeatureDef_None, nullptr, 3656),
    UserRow(L"User_UserMessage", 3658, kValueTypeSymbol),
    UserRow(L"User_UserSite", 3660, kValueTypeSymbol),
    UserRow(L"User_UserIPAddress", 3661, kValueTypeSymbol),
    UserRow(L"User_UserHostName", 3662, kValueTypeSymbol),
    UserRow(L"User_UserFolderName", 3663, kValueTypeSymbol),
    UserRow(L"User_UserStandardSortKey", 3664, kValueTypeFloat8),
    UserRow(L"User_OriginalFlag", 3758, kValueTypeEnum, kFeatureDef_BooleanEnum),
    UserRow(L"Object_UserDuringCheckOut_Rev", 3673, kValueTypeObject),
    UserRow(L"Object_UserDuringChange_Rev", 3675, kValueTypeObject, kFeatureDef_None, nullptr, 3666),
    UserRow(L"Object_OwnerUser_Rev", 3679, kValueTypeObject, kFeatureDef_None, nullptr, 3678),
    UserRow(L"User_GetRightToChangeOnLogIn", 3759, kValueTypeEnum, kFeatureDef_None, L"0,0;1,1;2,2;3,3;4,4"),
    UserRow(L"User_UserType", 3895, kValueTypeEnum, kFeatureDef_None, L"0,User;1,Administrator"),
    UserRow(L"Command_Menu_User_Rev", 3934, kValueTypeObject, kFeatureDef_None, nullptr, 3892),
    UserRow(L"ZTGWindowProps_EditableUser_Rev", 3931, kValueTypeObject, kFeatureDef_None, nullptr, 3927),
    UserRow(L"ZTGWindowProps_UserDisplayStyleInMenu_Rev", 3932, kValueTypeObject, kFeatureDef_None, nullptr, 3928),
    UserRow(L"ZTGWindowProps_UserHideStyleInMenu_Rev", 3933, kValueTypeObject, kFeatureDef_None, nullptr, 3929),
};

// The switch sits on the project object's own class definition, which holds
// the project's built-in rows.
constexpr FeatureDefRow kUserProjectRows[] = {
    {L"Project_ObjectExclusiveControl", 3676, kValueTypeEnum, 6, nullptr, FeatureClassLookup::kProjectOwnClass,
     kFeatureDef_BooleanEnum, nullptr, -1, -1, -1, -1, nullptr, kUserNoClass},
};

// The status cells take their colour from the status number itself.
struct UserStatusColor {
  uint16_t id;
  const wchar_t* text;
};
constexpr UserStatusColor kUserStatusColors[] = {
    {3653, L"ME.User_LogInStatus+0"},
    {3657, L"ME.User_ProjectCheckOut+0"},
};

}  // namespace

void RegisterPropertyDefs_User(CZTBProject* project) {
  CZTRootObject* root = GetRootObject();
  if (!project || !root) return;
  bool existed[std::size(kUserStatusColors)];
  for (size_t i = 0; i < std::size(kUserStatusColors); ++i)
    existed[i] = root->GetPropertyDef(kUserStatusColors[i].id, true, true) != nullptr;
  RegisterFeatureRows(kUserRows, project);
  for (size_t i = 0; i < std::size(kUserStatusColors); ++i) {
    if (existed[i]) continue;  // an existing definition keeps its colour
    if (CZTPropertyDef* def = root->GetPropertyDef(kUserStatusColors[i].id, true, true))
      def->SetBackColorExpr(new CZTExpression(kUserStatusColors[i].text, kUserNoClass, kUserNoClass, kUserNoClass));
  }
  RegisterFeatureRows(kUserProjectRows, project);
}
