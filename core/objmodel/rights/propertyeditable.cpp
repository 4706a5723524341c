#include "core/objmodel/rights/propertyeditable.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "core/objmodel/definitions/indexedspecnames.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/rights/enumvalues.h"
#include "core/objmodel/rights/objectrules.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kEditFirstUserID = 50000;
constexpr int32_t kEditDeletedStatus = 3;
constexpr int32_t kEditUnregisteredID = -1;

// Classes judged here.
constexpr int32_t kEasyMasterRowClass = 74;
constexpr int32_t kPurchaseEasyMasterRowClass = 189;
constexpr int32_t kMenuCommandClass = 104;
constexpr int32_t kMenuCommandClass2 = 113;
constexpr int32_t kHierarchySettingClass = 244;
constexpr int32_t kWorkspaceLayoutClass = 151;
constexpr int32_t kUserClass = 227;
constexpr int32_t kEditLocaleClass = 9;

// Properties judged here.
enum : uint32_t {
  kEditDefReadOnly = 14,
  kEditDefMultiData = 15,
  kEditDefEnumDef = 23,
  kEditDefIsAutoGenerate = 38,
  kEditDefTimeSpanUnit = 43,
  kEditDefDefaultValue = 45,
  kEditDescription = 271,
  kEditDefValidCondition = 995,
  kEditDefNotDelimitBySemicolon = 1415,
  kEditDefVirtualExpression = 1552,
  kEditDefComboFilter = 2004,
  kEditDefVirtualInverse = 2070,
  kEditDefDisplayModifier = 2462,
  kEditDefDisplayModifierInverse = 2463,
  kEditDefUserDescription = 2773,
  kEditDefArrayIndexName = 2776,
  kEditObjectGroupKey = 2596,
  kEditUserDuringChange = 3666,
  kEditSharedObject = 3667,
  kEditInheritRightToChange = 3668,
  kEditExclusiveControl = 3676,
  kEditOwnerUser = 3678,
  kEditPrimaryKey = 84,
  kEditDBIODataSource = 27,
  kEditDBIODateFormat = 85,
  kEditMarkDoubleQuotation = 92,
  kEditDBIOLocked = 1484,
  kEditDBIOPrimaryKeyString = 2536,
  kEditPrimaryKeyDef = 4365,
  kEditPrimaryKeyDefRev = 4366,
};

// Built-in properties whose virtual-property expression may be edited.
bool HasEditableBuiltInExpression(uint32_t id) {
  return (id >= 1823 && id <= 1836) || id == 1839 || id == 2140 || (id >= 2171 && id <= 2233) ||
         id == 2235 || (id >= 2302 && id <= 2305) || (id >= 2342 && id <= 2375) || id == 2424 ||
         id == 2439 || id == 2440;
}

bool IsExpressionRepositoryProperty(uint32_t id) {
  switch (id) {
    case 1482: case 1483: case 1492: case 1508: case 1509: case 1569: case 1851: case 1873:
    case 2067:
      return true;
    default:
      return false;
  }
}

struct RuleList {
  std::mutex lock;
  std::vector<IZTPropertyEditRules*> rules;
};

RuleList& EditRules() {
  static RuleList list;
  return list;
}

std::vector<IZTPropertyEditRules*> InstalledRules() {
  RuleList& list = EditRules();
  std::lock_guard<std::mutex> guard(list.lock);
  return list.rules;
}

const CZTPropertyDef* AsPropertyDef(const CZTObject* object) {
  if (object == nullptr) return nullptr;
  if (const auto* def = dynamic_cast<const CZTPropertyDef*>(object)) return def;
  return nullptr;
}

bool HoldsValue(const CZTObject* object, uint32_t propertyID) {
  return object != nullptr && object->GetValueCount(propertyID) > 0;
}

bool IsUserDef(const CZTPropertyDef* def) { return def->GetPropertyID() >= kEditFirstUserID; }

bool IsUserClassDef(const CZTClassDef* def) {
  return def->GetDefinedClassNumber() != CZTClassDef::kNoClassNumber &&
         static_cast<uint32_t>(def->GetDefinedClassNumber()) >= kEditFirstUserID;
}

bool IsSpecDef(const CZTPropertyDef* def) {
  int32_t number = 0;
  return ParseIndexedSpecPropertyName(def, number) != kIndexedSpec_None;
}

bool HasDisplayModifier(const CZTPropertyDef* def) { return HoldsValue(def, kEditDefDisplayModifier); }

bool IsMenuCommand(const CZTObject* object) {
  const int32_t cls = object->GetClassNumber();
  return cls == kMenuCommandClass || cls == kMenuCommandClass2;
}

// Connection settings of import/export definitions.
bool IsDBIOConnectionProperty(uint32_t id) {
  switch (id) {
    case 27: case 30: case 31: case 51: case 69: case 70: case 71: case 73: case 74: case 1408:
    case 1621: case 4227:
      return true;
    default:
      return false;
  }
}
bool IsDBIOTextFileProperty(uint32_t id) { return id == 29 || id == 46 || id == 86; }
bool IsDBIOOleDbProperty(uint32_t id) { return id == 752 || id == 1462 || id == 2809 || id == 2810; }

bool HoldsTrueValue(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (!object->GetPropertyValue(id, value, 1)) return false;
  switch (value.GetType()) {
    case kValueTypeBool: return value.GetBool();
    case kValueTypeFloat8: return value.GetFloat8() != 0.0;
    default: return value.GetInt4() != 0;
  }
}

int32_t DataSourceKind(const CZTObject* definition) {
  CZTValue kind;
  return definition->GetPropertyValue(kEditDBIODataSource, kind, 1) ? kind.GetInt4() : -1;
}

// The import/export rows; false when the id is none of them.
bool JudgeImportExportProperty(const CZTObject* object, uint32_t id, bool base, bool& answer) {
  const bool isDefinition = object->GetClassNumber() == kZTIDBIO;
  const bool unlocked = isDefinition && !HoldsTrueValue(object, kEditDBIOLocked);
  if (IsDBIOConnectionProperty(id)) {
    answer = unlocked;
    return true;
  }
  if (IsDBIOTextFileProperty(id) || IsDBIOOleDbProperty(id)) {
    answer = false;
    if (!unlocked) return true;
    // Which settings apply depends on the kind of the connection.
    // Waits for CZIOObject::IsOleDbSource.
    Logger::Instance().Print(2, L"Editing import/export setting %u waits for CZIOObject::IsOleDbSource", id);
    return true;
  }
  switch (id) {
    case kEditDBIODateFormat:
      answer = isDefinition ? unlocked : object->GetClassNumber() == kEditLocaleClass && base;
      return true;
    case kEditDBIOPrimaryKeyString:
      answer = isDefinition && DataSourceKind(object) == 3;
      return true;
    case kEditMarkDoubleQuotation: {
      if (object->GetClassNumber() != kZTOFieldDef) return false;
      const CZTObject* owner = object->GetOwner();
      if (owner == nullptr || owner->GetClassNumber() != kZTIDBIO) return false;
      const int32_t kind = DataSourceKind(owner);
      answer = kind == 0 || kind == 4;
      return true;
    }
    default:
      return false;
  }
}

// The rows for definitions and the core's own objects; false when none
// applies (the answer stays base).
bool JudgeCoreProperty(const CZTObject* object, uint32_t id, bool base, const CZTValue* newValue,
                       bool& answer) {
  const CZTPropertyDef* def = AsPropertyDef(object);
  switch (id) {
    case kEditDefReadOnly:
      if (def == nullptr || !IsUserDef(def) || IsSpecDef(def)) return false;
      answer = def->GetAccessor() == nullptr && !HasDisplayModifier(def);
      return true;
    case kEditDefMultiData:
      if (def == nullptr || !IsUserDef(def)) return false;
      answer = base && IsSpecDef(def);
      return true;
    case kEditDefEnumDef:
      answer = def != nullptr && def->GetValueType() == kValueTypeEnum && IsUserDef(def);
      return true;
    case kEditDefIsAutoGenerate:
      if (def == nullptr) return false;
      if (def->GetValueType() != kValueTypeObject) {
        answer = false;
      } else if (!IsUserDef(def) || IsSpecDef(def)) {
        answer = !def->IsReadOnly();
      } else {
        answer = def->GetAccessor() == nullptr && !HasDisplayModifier(def);
      }
      return true;
    case kEditDefTimeSpanUnit:
      answer = (def != nullptr && def->GetValueType() == kValueTypeTimeSpan) ||
               (object != nullptr && object->GetClassNumber() == kZTOFieldDef);
      return true;
    case kEditDefDefaultValue:
      if (def == nullptr) return false;
      answer = base && def->GetValueType() != kValueTypeObject;
      return true;
    case kDisplayString: {
      if (const auto* classDef = dynamic_cast<const CZTClassDef*>(object)) {
        answer = IsUserClassDef(classDef);
      } else if (def != nullptr) {
        answer = !IsSpecDef(def) && IsUserDef(def);
      } else if (IsMenuCommand(object) || object->GetClassNumber() == kHierarchySettingClass) {
        answer = false;
      } else {
        answer = !IsFixedObject(object) && HoldsValue(object, kDisplayString);
      }
      return true;
    }
    case kDisplayAlias: {
      const int32_t cls = object->GetClassNumber();
      if (IsMenuCommand(object)) return false;  // the menu rules decide
      answer = cls != kZTOPalette && cls != kWorkspaceLayoutClass;
      return true;
    }
    case kEditDescription:
      answer = def != nullptr ? IsUserDef(def) : IsObjectDeletable(object);
      return true;
    case kEditDefValidCondition:
      answer = def != nullptr && IsUserDef(def) && !IsSpecDef(def);
      return true;
    case kEditDefVirtualExpression:
      answer = def != nullptr && !IsSpecDef(def) &&
               (IsUserDef(def) || HasEditableBuiltInExpression(def->GetPropertyID()));
      return true;
    case kEditDefVirtualInverse:
      answer = def != nullptr && def->GetAccessor() != nullptr;
      return true;
    case kEditDefDisplayModifier:
      answer = def != nullptr;
      return true;
    case kEditDefDisplayModifierInverse:
      answer = def != nullptr && (HasDisplayModifier(def) || HoldsValue(def, kEditDefVirtualInverse)) &&
               !def->IsReadOnly();
      return true;
    case kEditDefUserDescription:
      answer = def != nullptr ? !IsUserDef(def) : IsObjectDeletable(object);
      return true;
    case kEditDefArrayIndexName:
      answer = def != nullptr && def->IsMultiValued();
      return true;
    case kEditDefNotDelimitBySemicolon:
      answer = def != nullptr && def->GetValueType() == kValueTypeSymbol;
      return true;
    case kEditDefComboFilter:
      answer = def != nullptr && def->GetValueType() == kValueTypeObject;
      return true;
    case kEditPrimaryKey:
    case kEditPrimaryKeyDef:
    case kEditPrimaryKeyDefRev:
      answer = false;
      return true;
    case kPropertyDef_IsSortedByID:
      // The flag comes from the property table; a write is refused, so the
      // property window must not offer one.
      if (def == nullptr) return false;
      answer = false;
      return true;
    case kEditSharedObject: {
      CZTValue shared;
      const bool sharedNow = object->GetPropertyValue(kEditSharedObject, shared, 1) &&
                             shared.GetType() == kValueTypeEnum && shared.GetInt4() > 0;
      answer = !(object->GetValueCount(kEditUserDuringChange) >= 2 && sharedNow);
      return true;
    }
    case kEditInheritRightToChange:
    case kEditExclusiveControl:
    case kEditOwnerUser:
      answer = true;
      return true;
    case kObject_CodeDisplayNameOrAlias:
      if (IsMenuCommand(object)) return false;  // the menu rules decide
      answer = IsPropertyEditable(object, kZTOObject_Code, newValue);
      return true;
    default:
      if (JudgeImportExportProperty(object, id, base, answer)) return true;
      if (IsExpressionRepositoryProperty(id)) {
        answer = !object->IsSystemObject();
        return true;
      }
      return false;
  }
}

bool JudgeCodeProperty(const CZTObject* object) {
  for (IZTPropertyEditRules* rules : InstalledRules()) {
    bool answer = false;
    if (rules->JudgeCode(object, answer)) return answer;
  }
  const int32_t cls = object->GetClassNumber();
  if (cls == kUserClass || cls == kHierarchySettingClass) return false;
  // A user property's definition is known by its code.
  if (const CZTPropertyDef* def = AsPropertyDef(object); def != nullptr && IsUserDef(def)) return false;
  return IsObjectDeletable(object) && !HasComputedDisplayString(object);
}

}  // namespace

bool IsCodeOrAliasPropertyID(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOObject_Code: case 537: case 539: case 541: case 543: case 974: case 1084: case 1107:
    case 1181: case 1219: case 1245: case 1316: case 1320: case 1354: case 1855:
      return true;
    default:
      return propertyID >= kEditFirstUserID && CZTObject::IsCodeAlias(propertyID);
  }
}

bool IsPropertyEditable(const CZTObject* object, uint32_t propertyID, const CZTValue* newValue) {
  if (object != nullptr) {
    const int32_t cls = object->GetClassNumber();
    if (cls == kEasyMasterRowClass || cls == kPurchaseEasyMasterRowClass) {
      // A row's column applies to some instruction kinds only.
      // Waits for CZTEMObject::IsColumnEditable.
      Logger::Instance().Print(2, L"Editing a column of an easy-master row waits for CZTEMObject::IsColumnEditable (%u)",
                               propertyID);
      return false;
    }
    if (static_cast<int32_t>(object->GetStatusFlag()) == kEditDeletedStatus) return false;
    if (object->GetObjectID() == kEditUnregisteredID && HoldsValue(object, kEditObjectGroupKey)) return false;
  }
  CZTRootObject* root = GetRootObject();
  const CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (def == nullptr) return false;
  if (object != nullptr && !CanEditObject(object)) return false;
  bool answer = !def->IsReadOnly();

  if (object != nullptr) {
    if (IsCodeOrAliasPropertyID(propertyID)) {
      answer = JudgeCodeProperty(object);
    } else {
      bool decided = false;
      for (IZTPropertyEditRules* rules : InstalledRules()) {
        if (rules->JudgeProperty(object, propertyID, answer, answer)) {
          decided = true;
          break;
        }
      }
      if (!decided) JudgeCoreProperty(object, propertyID, answer, newValue, answer);
    }
  }
  // Some properties offer only part of their enumeration.
  if (answer && newValue != nullptr && def->GetValueType() == kValueTypeEnum &&
      !IsEnumValueAllowed(object, def, newValue->GetInt4()))
    return false;
  if (!answer) return false;
  if (object != nullptr) {
    for (IZTPropertyEditRules* rules : InstalledRules())
      if (!rules->AllowsEdit(object, propertyID)) return false;
  }
  return true;
}

std::vector<IZTPropertyEditRules*> GetPropertyEditRules() { return InstalledRules(); }

void AddPropertyEditRules(IZTPropertyEditRules* rules) {
  if (rules == nullptr) return;
  RuleList& list = EditRules();
  std::lock_guard<std::mutex> guard(list.lock);
  if (std::find(list.rules.begin(), list.rules.end(), rules) == list.rules.end()) list.rules.push_back(rules);
}

void RemovePropertyEditRules(IZTPropertyEditRules* rules) {
  RuleList& list = EditRules();
  std::lock_guard<std::mutex> guard(list.lock);
  list.rules.erase(std::remove(list.rules.begin(), list.rules.end(), rules), list.rules.end());
}
