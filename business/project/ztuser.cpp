#include "business/project/ztuser.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

CZTUser::CZTUser() : CZTUser(kDefaultCode) {}

CZTUser::CZTUser(const wchar_t* code) : CZTObject(code, kClassNumberUser) {}

CZTUser::CZTUser(InternedString code, InternedCodeTag) : CZTObject(code, kClassNumberUser, kInternedCode) {}

CZTUser::~CZTUser() = default;

const std::type_info& CZTUser::GetRuntimeClass() const { return typeid(CZTUser); }

int32_t CZTUser::GetClassID() const { return kClassNumberUser; }

bool CZTUser::IsGroup() const { return GetValueCount(kUser_UserGroup_Rev) > 0; }

int32_t CZTUser::GetGroupMemberCount() const { return GetValueCount(kUser_UserGroupMember); }

CZTObject* CZTUser::GetGroupMemberUser(int32_t index) const {
  CZTValue value;
  if (index < 0 || !GetPropertyValue(kUser_UserGroupMember, value, index + 1)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

CZTBGroup* CZTUser::GetGroupMember(int32_t index) const {
  return dynamic_cast<CZTUser*>(GetGroupMemberUser(index));
}

bool CZTUser::IsDirectMember(const CZTObject* object) const {
  if (object == nullptr) return false;
  const int32_t count = GetValueCount(kUser_UserGroupMember);
  for (int32_t i = 0; i < count; ++i) {
    if (GetGroupMemberUser(i) == object) return true;
  }
  return false;
}

InternedString CZTUser::GetSite() const {
  CZTValue value;
  if (GetPropertyValue(kUser_UserSite, value, 1) && value.GetType() == kValueTypeSymbol &&
      value.GetSymbol() != nullptr)
    return value.GetSymbol();
  return CZTStringPool::Empty();
}

namespace {

struct UserPropertyRow {
  const wchar_t* code;
  uint16_t propertyID;
  int32_t valueType;
  bool multiValued;
  uint16_t inverseID;  // kNoPropertyID: none
};

constexpr UserPropertyRow kUserProperties[] = {
    {L"User_UserGroup", kUser_UserGroup, kValueTypeObject, true, kUser_UserGroup_Rev},
    {L"User_UserGroup_Rev", kUser_UserGroup_Rev, kValueTypeObject, true, kUser_UserGroup},
    {L"User_UserGroupMember", kUser_UserGroupMember, kValueTypeObject, true, kUser_UserGroupMember_Rev},
    {L"User_UserGroupMember_Rev", kUser_UserGroupMember_Rev, kValueTypeObject, true, kUser_UserGroupMember},
    {L"User_UserSite", kUser_UserSite, kValueTypeSymbol, false, kNoPropertyID},
    {L"User_GetRightToChangeOnLogIn", kUser_GetRightToChangeOnLogIn, kValueTypeEnum, false, kNoPropertyID},
    {L"Object_UserDuringCheckOut_Rev", kObject_UserDuringCheckOut_Rev, kValueTypeObject, true,
     kObject_UserDuringCheckOut},
    {L"Object_UserDuringChange_Rev", kObject_UserDuringChange_Rev, kValueTypeObject, true,
     kObject_UserDuringChange},
    {L"Object_OwnerUser_Rev", kObject_OwnerUser_Rev, kValueTypeObject, true, kObject_OwnerUser},
};

}  // namespace

void CZTUser::RegisterPropertyDefs(CZTRootObject* root) {
  if (root == nullptr) return;
  for (const UserPropertyRow& row : kUserProperties) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, row.multiValued, false);
    if (def == nullptr) continue;
    if (row.inverseID != kNoPropertyID && !def->HasInverseProperty()) def->SetInversePropertyID(row.inverseID);
  }
}
