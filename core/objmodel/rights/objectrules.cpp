#include "core/objmodel/rights/objectrules.h"

#include <algorithm>
#include <iterator>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/classcategories.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/indexedspecnames.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/rights/propertytargets.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/userinterface.h"

namespace {

constexpr int32_t kRuleNoClass = 0xFFFF;
constexpr uint32_t kRuleNoProperty = 0xFFFF;
constexpr uint32_t kRuleFirstUserID = 50000;
constexpr uint32_t kRuleClassDeletionQuestion = 25033;
constexpr int32_t kRuleProjectClass = 6;
constexpr int32_t kRuleSpecClass = 30;
constexpr int32_t kRuleWindowStylesClass = 121;
constexpr int32_t kRuleReferenceExecutorClass = 236;

enum : uint32_t {
  kRuleSpecialObject = 79,
  kRuleResourceType = 1288,
  kRuleWorkType = 222,
  kRuleDBIOInUse = 843,
  kRuleObjectGroupKey = 2596,
  kRuleChildIndex = 3551,
  kRuleUserUsableProperty = 1620,
  kRuleUsablePropertyID = 25,
};

bool RuleHoldsValue(const CZTObject* object, uint32_t id) { return object != nullptr && object->GetValueCount(id) > 0; }

int32_t RuleIntOf(const CZTObject* object, uint32_t id, int32_t none) {
  CZTValue value;
  return object->GetPropertyValue(id, value, 1) ? value.GetInt4() : none;
}

bool IsSpecDefinition(const CZTPropertyDef* def) {
  int32_t number = 0;
  return ParseIndexedSpecPropertyName(def, number) != kIndexedSpec_None;
}

bool IsProjectObject(const CZTObject* object) {
  return object != nullptr && object->GetClassNumber() == kRuleProjectClass;
}

// Definitions of the task and spec families whose display text is composed.
bool IsComposedDisplayTextID(uint32_t id) {
  return (id >= 665 && id <= 667) || (id >= 685 && id <= 687) || (id >= 705 && id <= 707) ||
         (id >= 1123 && id <= 1126) || id == 1129 || id == 1130 || id == 1132 || id == 1133 ||
         id == 1135 || id == 1136 || id == 1138 || id == 1139 || (id >= 1197 && id <= 1200) ||
         id == 1206 || id == 1207 || id == 1209 || id == 1210 || id == 1212 || id == 1213 ||
         id == 1215 || id == 1216 || (id >= 1259 && id <= 1266) || id == 1275 || id == 1276 ||
         id == 1278 || id == 1279 || id == 1281 || id == 1282 || id == 1284 || id == 1285 ||
         (id >= 1878 && id <= 1880) || (id >= 2487 && id <= 2490);
}

bool DefinitionHasComputedText(const CZTPropertyDef* def) {
  if (IsComposedDisplayTextID(def->GetPropertyID())) return true;
  if (RuleHoldsValue(def, kDisplayAlias)) return false;
  int32_t number = 0;
  const int32_t kind = ParseIndexedSpecPropertyName(def, number);
  return kind >= kIndexedSpec_OrderSpecCode && kind <= kIndexedSpec_ResNumSpecMax &&
         kind != kIndexedSpec_OrderSpecRev && kind != kIndexedSpec_ItemSpecRev && kind != kIndexedSpec_ResSpecRev;
}

bool CoreClassDeletable(const CZTObject* object) {
  if (const auto* classDef = dynamic_cast<const CZTClassDef*>(object)) {
    const int32_t number = classDef->GetDefinedClassNumber();
    return number != CZTClassDef::kNoClassNumber && static_cast<uint32_t>(number) >= kRuleFirstUserID;
  }
  if (const auto* def = dynamic_cast<const CZTPropertyDef*>(object))
    return def->GetPropertyID() >= kRuleFirstUserID && !IsSpecDefinition(def);
  if (object->GetClassNumber() == kZTIDBIO) return !RuleHoldsValue(object, kRuleDBIOInUse);
  return true;
}

int32_t ContainedByRules(const CZTObject* container) {
  for (IZTPropertyEditRules* rules : GetPropertyEditRules()) {
    int32_t cls = kRuleNoClass;
    if (rules->JudgeContainedClass(container, cls)) return cls;
  }
  return kRuleWindowStylesClass;
}

bool IsOrganizerClass(int32_t cls) {
  switch (cls) {
    case 41: case 155: case 158: case 159: case 160: case 161: case 162: case 163: case 178: case 179:
    case 186: case 191: case 220:
      return true;
    default:
      return false;
  }
}

bool ClassConditionHolds(CZTObject* classDef) {
  CZTValue condition;
  if (!classDef->GetPropertyValue(kZTOClassDef_ValidConditionExpr, condition, 1) ||
      condition.GetType() != kValueTypeExpression || condition.GetRecord() == nullptr)
    return true;
  auto* expression = static_cast<CZTExpression*>(condition.GetRecord());
  CZTValue result;
  expression->Evaluate(classDef, nullptr, classDef, result, 1);
  const bool truth = result.ToBool();
  result.Reset();
  return truth;
}

void AppendCreatableUserClasses(std::vector<int32_t>& out) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return;
  std::vector<CZTObject*> definitions;
  root->CollectClassDefs(definitions);
  if (CZTProjectBase* project = root->GetActiveProject()) {
    if (CZTObject* container = project->GetClassDefContainer()) {
      for (int32_t i = 1; i <= container->GetChildCount(); ++i) definitions.push_back(container->GetChildAt(i));
    }
  }
  for (CZTObject* object : definitions) {
    auto* classDef = dynamic_cast<CZTClassDef*>(object);
    if (classDef != nullptr && ClassConditionHolds(classDef)) out.push_back(classDef->GetDefinedClassNumber());
  }
}

constexpr int32_t kCommandClassOrder[] = {
    95,  146, 147, 117, 138, 152, 83,  86,  139, 114, 87,  81,  116, 99,  80,  156, 111, 145, 96,  85,  118,
    122, 254, 255, 256, 166, 226, 100, 110, 112, 140, 78,  79,  88,  128, 142, 167, 77,  115, 150, 249, 84,
    123, 98,  82,  97,  171, 173, 176, 188, 215, 238, 248, 250, 279, 234, 222, 235, 223, 236, 217};

// The property of a container by its class; 0xFFFF where none.
uint32_t OwnerPropertyByContainerClass(int32_t container, int32_t cls) {
  switch (container) {
    case 3: return cls == 92 || cls == 134 ? 59 : kRuleNoProperty;
    case 15: return cls == 22 ? 200 : cls == 23 ? 201 : cls == 24 ? 202 : kRuleNoProperty;
    case 18: return cls == 18 ? 1 : cls == 19 ? 152 : cls == 20 ? 153 : cls == 21 ? 154 : kRuleNoProperty;
    case 23: return cls == 25 ? 5 : kRuleNoProperty;
    case 40: case 148: return 1909;
    case 42: return cls == 43 ? 311 : cls == 74 ? 1618 : cls == 121 ? 963 : cls == 189 ? 4054 : kRuleNoProperty;
    case 43: case 46: case 47:
      if (cls == 2) return 324;
      if (IsOrganizerClass(cls)) return 323;
      return cls == 44 ? 322 : cls == 119 ? 942 : kRuleNoProperty;
    case 45: return cls == 44 ? 397 : kRuleNoProperty;
    case 77: return cls == 89 ? 421 : cls == 137 ? 1588 : cls == 169 ? 2426 : kRuleNoProperty;
    case 98: return cls == 14 ? 1475 : kRuleNoProperty;
    case 100: return cls == 7 ? 548 : kRuleNoProperty;
    case 104: return cls == 104 || cls == 113 ? 1 : kRuleNoProperty;
    case 107: return 1;
    case 111: return cls == 7 ? 785 : kRuleNoProperty;
    case 121: return cls == 43 ? 962 : kRuleNoProperty;
    case 123: return cls == 7 ? 992 : kRuleNoProperty;
    case 136: return cls == 141 ? 1652 : kRuleNoProperty;
    case 137: return cls == 132 ? 1590 : kRuleNoProperty;
    case 151: return 2035;
    case 201: return cls == 201 ? 1 : cls == 202 ? 4013 : kRuleNoProperty;
    default: return kRuleNoProperty;
  }
}

bool InList(uint32_t id, std::initializer_list<uint32_t> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

bool IsObjectDeletable(const CZTObject* object) {
  if (object == nullptr || object->IsSystemObject()) return false;
  bool answer = true;
  bool decided = false;
  for (IZTPropertyEditRules* rules : GetPropertyEditRules()) {
    if (rules->JudgeDeletable(object, answer)) {
      decided = true;
      break;
    }
  }
  if (!decided) answer = CoreClassDeletable(object);
  if (!answer) return false;
  if (object->GetObjectID() == -1 && RuleHoldsValue(object, kRuleObjectGroupKey)) return false;
  if (object->GetOwner() != nullptr) return true;
  CZTValue special;
  return object->GetPropertyValue(kRuleSpecialObject, special, 1) && special.GetInt4() == 1;
}

bool HasComputedDisplayString(const CZTObject* object) {
  if (object == nullptr) return false;
  if (const auto* def = dynamic_cast<const CZTPropertyDef*>(object)) return DefinitionHasComputedText(def);
  for (IZTPropertyEditRules* rules : GetPropertyEditRules()) {
    bool answer = false;
    if (rules->JudgeComputedDisplayString(object, answer)) return answer;
  }
  const int32_t cls = object->GetClassNumber();
  switch (cls) {
    case kZTIDBIO:
      return object->IsSystemObject() && !IsProjectObject(object->GetParent());
    case kZTBResource: {
      const int32_t type = RuleIntOf(object, kRuleResourceType, -1);
      return type == 6 || type == 7 || type == 8;
    }
    case kRuleSpecClass:
      return IsProjectObject(object->GetParent());
    case kRuleReferenceExecutorClass:
      return true;
    case 76: case 77: case 104: case 105: case 106: case 107: case 108: case 109: case 113: case 173:
      return false;
    default:
      return IsCommandClassID(cls, true);
  }
}

namespace {

// The question before a class definition goes with its objects.
bool ConfirmClassDeletion(const CZTClassDef* classDef) {
  if (zt::IsSilentMode()) return false;
  int32_t count = 0;
  CZTRootObject* root = GetRootObject();
  if (CZTProjectBase* project = root != nullptr ? root->GetActiveProject() : nullptr) {
    std::vector<CZTObject*> all;
    project->CollectDescendants(all);
    for (const CZTObject* object : all)
      if (object->GetClassDef() == classDef) ++count;
  }
  const CZTValue name(GetObjectDisplayText(classDef, GetCurrentStringDisplayMethod()));
  const InternedString text = FormatLangMessage2(kRuleClassDeletionQuestion, name, CZTValue(count));
  return zt::GetUserInterface()->MessageBox(text != nullptr ? text : L"", L"", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

}  // namespace

bool PrepareObjectsForDeletion(std::vector<CZTObject*>& objects, std::vector<CZTPropertyDef*>& definitions) {
  std::vector<CZTObject*> kept;
  size_t at = 0;
  bool declined = false;
  for (; at < objects.size(); ++at) {
    CZTObject* object = objects[at];
    if (!IsObjectDeletable(object)) continue;
    if (const auto* classDef = dynamic_cast<const CZTClassDef*>(object)) {
      if (!ConfirmClassDeletion(classDef)) {
        declined = true;
        ++at;
        break;
      }
    } else if (auto* def = dynamic_cast<CZTPropertyDef*>(object)) {
      definitions.push_back(def);
      continue;
    }
    kept.push_back(object);
  }
  // What the walk did not reach stays as it was.
  kept.insert(kept.end(), objects.begin() + static_cast<std::ptrdiff_t>(at), objects.end());
  objects.swap(kept);
  return !declined;
}

bool IsFixedObject(const CZTObject* object) { return HasComputedDisplayString(object) || !IsObjectDeletable(object); }

bool IsSortableListOwner(const CZTObject* object) {
  if (object == nullptr) return false;
  const int32_t cls = object->GetClassNumber();
  switch (cls) {
    case kZTBWork: {
      const int32_t kind = RuleIntOf(object, kRuleWorkType, 0);
      return kind != 0 && kind != 1 && kind != 9;
    }
    case kZTBOrder:
    case kZTBItem:
      return object->GetParent() == nullptr || object->GetParent()->GetClassNumber() != cls;
    case 77: case 98: case 100: case 104: case 107: case 111: case 123: case 137: case 168:
      return false;
    default:
      return true;
  }
}

int32_t GetContainedClassID(const CZTObject* container) {
  if (container == nullptr) return kRuleNoClass;
  const int32_t cls = container->GetClassNumber();
  switch (cls) {
    case 76: return 77;
    case 89: case 92: case 132: case 134: case 137: case 141: return kRuleNoClass;
    case kRuleWindowStylesClass: return ContainedByRules(container);
    default: return cls;
  }
}

bool CanContainerTakeChildren(const CZTObject* container) {
  if (container == nullptr) return false;
  const int32_t contained = GetContainedClassID(container);
  switch (contained) {
    case 3: case 143: case 168: case 243: case 251: case kRuleNoClass: case 10: case 18: case 19: case 20: case 21:
      return false;
    case 15:
      if (!RuleHoldsValue(container, kTableID)) return false;
      break;
    default:
      if (contained != 76 && contained != 77 && IsCommandClassID(contained, false)) return false;
      break;
  }
  for (IZTPropertyEditRules* rules : GetPropertyEditRules()) {
    bool answer = true;
    if (rules->JudgeContainerTakesChildren(container, contained, answer) && !answer) return false;
  }
  const int32_t cls = container->GetClassNumber();
  const CZTObject* parent = container->GetParent();
  if (parent != nullptr && parent->GetClassNumber() != cls) return cls != 76;
  switch (cls) {
    case kZTGIntegratedMaster:
      return container->GetOwner() != nullptr && container->GetOwner()->GetClassNumber() == 42;
    case kClassNumberPurchaseEMObject:
      // Only the root row of the purchase easy master takes rows.
      return parent == nullptr;
    case 76: case 77: case 104: case kRuleWindowStylesClass:
      return true;
    default:
      return parent == nullptr || static_cast<uint32_t>(parent->GetClassNumber()) >= kRuleFirstUserID;
  }
}

bool CanAddChildOfClass(const CZTObject* container, int32_t classNumber) {
  if (!CanContainerTakeChildren(container)) return false;
  if (classNumber == GetContainedClassID(container)) return true;
  const int32_t cls = container->GetClassNumber();
  if (cls == 77 || cls == 104) return classNumber != 76 && IsCommandClassID(classNumber, true);
  return cls == kRuleWindowStylesClass;
}

void CollectCommandClassIDs(std::vector<int32_t>& out) {
  out.insert(out.end(), std::begin(kCommandClassOrder), std::end(kCommandClassOrder));
}

void CollectCreatableClassIDs(int32_t classNumber, std::vector<int32_t>& out) {
  switch (classNumber) {
    case 0: case 1: case 6:
      AppendCreatableUserClasses(out);
      return;
    case 2: out.push_back(3); break;
    case 16: out.insert(out.end(), {15, 22, 23, 24, 25}); break;
    case 15: out.insert(out.end(), {22, 23, 24, 25}); break;
    case 22: case 23: out.push_back(25); break;
    case 17: out.insert(out.end(), {18, 19, 20, 21}); break;
    case 18: out.insert(out.end(), {19, 20, 21}); break;
    case 40: out.insert(out.end(), {42, 148, 41}); break;
    case 42: out.push_back(41); break;
    case 76: case 77:
      CollectCommandClassIDs(out);
      out.insert(out.end(), {89, 169, 137, 132, 132, 136, 141});
      return;
    case 136: out.push_back(141); break;
    case 137: out.push_back(132); break;
    default: break;
  }
  out.push_back(classNumber);
}

uint32_t GetOwnerPropertyIDForClass(const CZTObject* container, int32_t classNumber) {
  if (container == nullptr) return kRuleNoProperty;
  if (CanAddChildOfClass(container, classNumber)) return kZTOObject_Child;
  return OwnerPropertyByContainerClass(container->GetClassNumber(), classNumber);
}

uint32_t GetCommonOwnerPropertyID(const std::vector<CZTObject*>& objects, const CZTObject* container) {
  if (objects.empty() || container == nullptr) return kRuleNoProperty;
  uint32_t common = kRuleNoProperty;
  for (size_t i = 0; i < objects.size(); ++i) {
    const uint32_t id = GetOwnerPropertyIDForClass(container, GetObjectClassID(objects[i]));
    if (i == 0)
      common = id;
    else if (id != common)
      return kRuleNoProperty;
  }
  return common;
}

bool IsClassAcceptedFor(int32_t expected, int32_t actual) {
  switch (expected) {
    case 0: case 1: case 6: return true;
    case 2: return actual == 2 || actual == 3;
    case 15: case 16: return actual == 15 || actual == 16 || actual == 22 || actual == 23 || actual == 24;
    case 17: case 18: return actual >= 17 && actual <= 21;
    case 29: case 201: return actual == 29 || actual == 201 || actual == 202 || actual == 203;
    case 40: case 42:
      return actual == 40 || actual == 42 || actual == 148 || IsOrganizerClass(actual);
    case 76: case 77:
      return actual == 89 || actual == 132 || actual == 136 || actual == 137 || actual == 141 || actual == 169 ||
             IsCommandClassID(actual, true);
    case 136: return actual == 136 || actual == 141;
    case 137: return actual == 132 || actual == 137;
    default: return expected == actual;
  }
}

bool IsClassAcceptableForProperty(int32_t classNumber, const CZTObject* container, uint32_t propertyID) {
  if (container == nullptr) return false;
  if (propertyID == 962) return false;
  if (propertyID == kZTOObject_Child) return CanAddChildOfClass(container, classNumber);
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (def == nullptr || !def->HasInverseProperty() || !def->OwnsObjects()) return false;
  return GetClassDefClassID(def->GetTargetClassDef()) == classNumber;
}

bool IsClassAcceptableForProperty(const CZTObject* object, const CZTObject* container, uint32_t propertyID) {
  if (object == nullptr) return false;
  return IsClassAcceptableForProperty(object->GetClassNumber(), container, propertyID);
}

bool IsResultClassID(int32_t classNumber) {
  return classNumber == 143 || classNumber == 154 || classNumber == 168 || classNumber == 251;
}

bool IsDataClassID(int32_t c) {
  if (c == 41 || (c >= 43 && c <= 48) || c == 50 || (c >= 54 && c <= 60) || c == 63 || (c >= 66 && c <= 71) ||
      c == 73 || c == 75 || (c >= 119 && c <= 121) || (c >= 124 && c <= 127) || c == 131 || c == 149 || c == 155 ||
      (c >= 157 && c <= 163) || (c >= 177 && c <= 180) || c == 183 || c == 184 || c == 186 || c == 190 || c == 191 ||
      c == 219 || c == 220)
    return false;
  return true;
}

bool IsDataObject(const CZTObject* object) { return object != nullptr && IsDataClassID(object->GetClassNumber()); }

uint32_t GetCodePropertyID(int32_t classNumber) {
  switch (classNumber) {
    case 10: case 13: case 31: case 32: case 33: case 181: case 231: case 271: case 272: case 273:
      return kRuleNoProperty;
    case 12: return 1316;
    case 14: return 1245;
    case 15: return 1354;
    case 16: return 1181;
    case 17: return 1107;
    case 28: return 1219;
    case 29: return 1084;
    case 30: return 1320;
    case 38: return 543;
    case 39: return 537;
    case 90: return 974;
    case 93: return 539;
    case 94: return 541;
    case 129: return 1855;
    case 154: return 2072;
    default: break;
  }
  if (classNumber >= static_cast<int32_t>(kRuleFirstUserID) && classNumber != 274) {
    CZTRootObject* root = GetRootObject();
    CZTClassDef* classDef = root != nullptr ? root->GetClassDef(classNumber) : nullptr;
    if (classDef != nullptr) {
      std::vector<CZTValue> usable;
      classDef->GetPropertyValues(kRuleUsablePropertyID, usable);
      for (const CZTValue& id : usable) {
        const uint32_t property = static_cast<uint32_t>(id.GetInt4());
        if (CZTObject::IsCodeAlias(property)) return property;
      }
    }
  }
  return kZTOObject_Code;
}

bool UsesPlainCodeProperty(int32_t classNumber) { return GetCodePropertyID(classNumber) == kZTOObject_Code; }

bool IsKeyPropertyID(uint32_t propertyID, int32_t classNumber) {
  if (propertyID == 11) return classNumber == 14 || classNumber == 17;
  if (InList(propertyID, {1020, 1034, 1048, 1080, 2072, 2748, 3775, 4439, 4452, 4466, 4066})) return true;
  return IsCodeOrAliasPropertyID(propertyID);
}

bool IsReverseLinkPropertyID(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  const CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID, true, true) : nullptr;
  if (def == nullptr) return false;
  static constexpr uint32_t kReverseLinks[] = {
      656,  903,  906,  989,  998,  1008, 1021, 1035, 1043, 1049, 1081, 1131, 1134, 1137, 1140, 1186, 1193,
      1208, 1211, 1214, 1217, 1258, 1277, 1280, 1283, 1286, 1304, 1339, 1345, 1637, 1651, 1662, 1668, 1770,
      1771, 2012, 2073, 2076, 2164, 2167, 2170, 2238, 2539, 2865, 4005, 4019, 4162, 4172, 4440, 4453};
  if (std::binary_search(std::begin(kReverseLinks), std::end(kReverseLinks), propertyID)) return true;
  int32_t number = 0;
  const int32_t kind = ParseIndexedSpecPropertyName(def, number);
  return kind == kIndexedSpec_OrderSpecRev || kind == kIndexedSpec_ItemSpecRev || kind == kIndexedSpec_ResSpecRev;
}

bool IsPropertyOfferedForClass(const CZTPropertyDef* definition, int32_t classNumber) {
  if (definition == nullptr) return false;
  const uint32_t id = definition->GetPropertyID();
  if (classNumber == kZTGIntegratedMaster) {
    if (InList(id, {157, 158, 180, 185, 186, 188, 189, 535, 726, 727, 751, 767, 1007, 1096, 1341, 1429}) ||
        (id >= 664 && id <= 668) || (id >= 685 && id <= 688) || (id >= 705 && id <= 708) ||
        (id >= 760 && id <= 764) || (id >= 1098 && id <= 1100) || (id >= 3829 && id <= 3832))
      return false;
  }
  if (definition->GetValueType() == 28 || id == kRuleChildIndex) return false;
  return const_cast<CZTPropertyDef*>(definition)->EvaluateCondition();
}

bool IsSharedMasterInstructionProperty(uint32_t propertyID) {
  if (GetPropertyOwnerClassID(propertyID) != 19) return false;
  CZTRootObject* root = GetRootObject();
  CZTClassDef* output = root != nullptr ? root->GetClassDef(20) : nullptr;
  if (output == nullptr) return false;
  std::vector<CZTValue> values;
  output->GetPropertyValues(kRuleUsablePropertyID, values);
  for (const CZTValue& value : values)
    if (static_cast<uint32_t>(value.GetInt4()) == propertyID) return true;
  values.clear();
  output->GetPropertyValues(kRuleUserUsableProperty, values);
  for (const CZTValue& value : values) {
    const auto* def = dynamic_cast<const CZTPropertyDef*>(value.GetObject());
    if (def != nullptr && def->GetPropertyID() == propertyID) return true;
    if (value.GetType() == kValueTypeSymbol && value.GetSymbol() != nullptr && root != nullptr) {
      const CZTPropertyDef* named = root->FindPropertyDefByName(CZTStringPool::Instance().Intern(value.GetSymbol()));
      if (named != nullptr && named->GetPropertyID() == propertyID) return true;
    }
  }
  return false;
}
