#include "core/objmodel/rights/propertytargets.h"

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kNoTargetClass = 0xFFFF;

// Classes the rules recognise.
constexpr int32_t kTargetIntegratedMaster = 26;
constexpr int32_t kTargetPurchaseIntegratedMaster = 216;
constexpr int32_t kTargetWindowProps = 43;
constexpr int32_t kTargetControlBarProps = 46;
constexpr int32_t kTargetDockingViewProps = 47;
constexpr int32_t kTargetTableViewProps = 66;
constexpr int32_t kTargetTableTimeChartProps = 69;
constexpr int32_t kTargetGroupingSettings = 206;
constexpr int32_t kTargetMasterClass = 18;
constexpr int32_t kTargetExpressionPropertyClass = 134;
constexpr int32_t kTargetTimeConstraintArgClass = 233;
constexpr int32_t kTargetOperationGroupTable = 156;

enum : uint32_t {
  kTgtBackColorExpr = 57,
  kTgtTextColorExpr = 58,
  kTgtTableGrouping = 342,
  kTgtTableSort = 344,
  kTgtTableFilter = 354,
  kTgtTableCodeColor = 960,
  kTgtTableTopRowCondition = 1843,
  kTgtResOrItem = 393,
  kTgtInstructionType = 597,
  kTgtInstructionValidCondition = 610,
  kTgtTaskExprFirst = 616,
  kTgtTaskExprLast = 635,
  kTgtChangeSpecPrev = 910,
  kTgtChangeSpecNext = 913,
  kTgtProcCode = 1012,
  kTgtRepositoryCategory = 1482,
  kTgtRepositorySelfClass = 1483,
  kTgtRepositoryExpression = 1492,
  kTgtRepositoryOtherClass = 1569,
  kTgtRepositoryHolderClass = 1873,
  kTgtVirtualExpression = 1552,
  kTgtComboFilter = 2004,
  kTgtVirtualInverse = 2070,
  kTgtKPIStepExpression = 2432,
  kTgtDisplayModifier = 2462,
  kTgtDisplayModifierInverse = 2463,
  kTgtDeleteObjectTableFilter = 2915,
  kTgtTimeConstraintMin = 3833,
  kTgtTimeConstraintMax = 3834,
  kTgtParentClassDef = 3501,
  kTgtOperationGroup = 3576,
  kTgtOperationUserGroup = 3606,
  kTgtPurchaseResOrItem = 4043,
  kTgtPurchaseInstructionType = 4042,
  kTgtGroupKeyExpression = 4091,
  kTgtPurchaseValidCondition = 4178,
  kTgtPurchaseUseKind = 4169,
  kTgtHierarchyProperties = 4184,
  kTgtHierarchySort = 4186,
  kTgtHierarchyFilter = 4187,
  kTgtTeardownNext = 4460,
  kTgtTeardownPrev = 4463,
};

CZTPropertyDef* TargetDefinition(uint32_t id) {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetPropertyDef(id, true, true) : nullptr;
}

int32_t TargetObjectClass(const CZTObject* object) { return object != nullptr ? object->GetClassNumber() : kNoTargetClass; }

bool IsEasyMasterRowObject(const CZTObject* object) {
  const int32_t cls = TargetObjectClass(object);
  return cls == kZTGIntegratedMaster || cls == kClassNumberPurchaseEMObject;
}

bool IsIntegratedMasterObject(const CZTObject* object) {
  const int32_t cls = TargetObjectClass(object);
  return cls == kTargetIntegratedMaster || cls == kTargetPurchaseIntegratedMaster;
}

int32_t InstructionTypeOf(const CZTObject* master) {
  CZTValue type;
  return master->GetPropertyValue(kTgtInstructionType, type, 1) ? type.GetInt4() : 0;
}

int32_t ClassOfClassDefValue(const CZTObject* object, uint32_t id) {
  CZTValue value;
  if (object == nullptr || !object->GetPropertyValue(id, value, 1)) return kNoTargetClass;
  const auto* classDef = dynamic_cast<const CZTClassDef*>(value.GetObject());
  return classDef != nullptr ? GetClassDefClassID(classDef) : kNoTargetClass;
}

// The class a definition belongs to: its parent class definition, else the
// class its ParentClassDef names; 0xFFFF for neither.
int32_t DefinitionOwningClass(const CZTObject* object) {
  const auto* def = dynamic_cast<const CZTPropertyDef*>(object);
  if (def == nullptr) return kNoTargetClass;
  if (const auto* parent = dynamic_cast<const CZTClassDef*>(def->GetParent())) {
    const int32_t number = GetClassDefClassID(parent);
    if (number != kNoTargetClass) return number;
  }
  CZTValue name;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || !def->GetPropertyValue(kTgtParentClassDef, name, 1) || name.GetSymbol() == nullptr)
    return kNoTargetClass;
  const CZTClassDef* named = root->FindClassDefByName(name.GetSymbol());
  return named != nullptr ? GetClassDefClassID(named) : kNoTargetClass;
}

int32_t TargetFieldOf(uint32_t id, int (*field)(CZTPropertyDef*)) {
  CZTPropertyDef* def = TargetDefinition(id);
  return def != nullptr ? field(def) : kNoTargetClass;
}
int TargetClassField(CZTPropertyDef* def) { return def->GetTargetClassID(); }
int OtherClassField(CZTPropertyDef* def) { return def->GetTargetClassIDForOTHER(); }
int HolderClassField(CZTPropertyDef* def) { return def->GetTargetClassIDForHOLDER(); }

// The id of an integrated master's task expression 616-635 in the
// instruction family of the master's type; 0 for other types.
uint32_t TaskExpressionFamilyID(const CZTObject* master, uint32_t id) {
  switch (InstructionTypeOf(master)) {
    case 1: return id + 69;
    case 2: return id + 49;
    case 3: return id + 89;
    default: return 0;
  }
}

CZTProjectBase* TargetProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetActiveProject() : nullptr;
}

bool IsChangeSpecLink(uint32_t id) {
  return id == kTgtChangeSpecPrev || id == kTgtChangeSpecNext || id == kTgtTeardownNext || id == kTgtTeardownPrev;
}

// The combo filter's ME class; answered = false falls back.
int32_t ComboFilterClass(const CZTObject* object, bool& answered) {
  answered = false;
  const auto* filtered = dynamic_cast<const CZTPropertyDef*>(object);
  if (filtered == nullptr) return kNoTargetClass;
  const uint32_t p = filtered->GetPropertyID();
  if (!IsChangeSpecLink(p)) {
    CZTPropertyDef* target = TargetDefinition(p);
    if (target == nullptr) return kNoTargetClass;
    CZTObject* container = target->GetReferenceContainer(nullptr);
    if (container == nullptr && (p == kTgtOperationGroup || p == kTgtOperationUserGroup)) {
      CZTProjectBase* project = TargetProject();
      container = project != nullptr ? project->FindTableContainer(kTargetOperationGroupTable) : nullptr;
    }
    if (container != nullptr) {
      if (container->GetClassDef() == nullptr) return kNoTargetClass;
      answered = true;
      return container->GetClassNumber();
    }
  }
  auto* def = const_cast<CZTPropertyDef*>(filtered);
  if (def->GetValueType() == kValueTypeObject && GetClassDefClassID(def->GetTargetClassDef()) == kZTBWork) {
    answered = true;
    return kZTBWork;
  }
  return kNoTargetClass;
}

// The KPI step's class by the owner property that holds a value.
int32_t KPIStepClass(const CZTObject* step, bool& answered) {
  static constexpr struct {
    uint32_t owner;
    int32_t cls;
  } kSteps[] = {{2427, kZTBWork}, {2429, kZTBOrder}, {2435, kZTBItem}, {2437, kZTBResource}, {2431, kZTOKPIEvalResult}};
  for (const auto& step2 : kSteps) {
    if (step->GetValueCount(step2.owner) > 0) {
      answered = true;
      return step2.cls;
    }
  }
  answered = false;
  return kNoTargetClass;
}

// Rules of the target class by id; answered = false falls back.
int32_t TargetClassByRule(const CZTObject* object, uint32_t id, int32_t index, bool& answered) {
  answered = true;
  const int32_t cls = TargetObjectClass(object);
  switch (id) {
    case kTgtBackColorExpr: case kTgtTextColorExpr: case kTgtVirtualExpression: case kTgtDisplayModifier: {
      const int32_t owning = DefinitionOwningClass(object);
      answered = owning != kNoTargetClass;
      return owning;
    }
    case kTgtTableGrouping: case kTgtTableSort: case kTgtTableFilter: case kTgtTableCodeColor:
    case kTgtTableTopRowCondition:
      if (cls == kTargetTableViewProps || cls == kTargetTableTimeChartProps || cls == kTargetWindowProps ||
          cls == kTargetControlBarProps || cls == kTargetDockingViewProps) {
        // The row class of the table the settings show.
        // Waits for CZTGTableViewProps::GetTopRowClassID.
        Logger::Instance().Print(2, L"The row class of table settings (property %u) waits for "
                                    L"CZTGTableViewProps::GetTopRowClassID", id);
        return kNoTargetClass;
      }
      break;
    case kTgtInstructionValidCondition:
      if (!IsIntegratedMasterObject(object)) break;
      switch (InstructionTypeOf(object)) {
        case 1: case 3: return kZTBOrder;
        case 2: return kZTBWork;
        default: return kNoTargetClass;
      }
    case kTgtVirtualInverse: case kTgtDisplayModifierInverse:
      return kNoTargetClass;
    case 822: case 823: case 835: case 836: case 2609: case 3745:
      if (cls != kZTIDBIO) break;
      // The class of the definition's table name.
      // Waits for GetClassIDOfTableName.
      Logger::Instance().Print(2, L"The class of an import/export expression (%u) waits for GetClassIDOfTableName", id);
      return kNoTargetClass;
    case kTgtRepositoryExpression:
      if (cls != kZTOExpressionRepository) break;
      return ClassOfClassDefValue(object, kTgtRepositorySelfClass);
    case kTgtComboFilter:
      return ComboFilterClass(object, answered);
    case kTgtKPIStepExpression:
      if (cls != kZTOKPIEvalStep) break;
      return KPIStepClass(object, answered);
    case kTgtDeleteObjectTableFilter: {
      if (index < 1 || cls != kZTPDeleteObject) return kNoTargetClass;
      if (object->GetValueCount(2914) < index) break;
      // The table id's class.
      // Waits for GetClassIDOfIOObjectKind.
      Logger::Instance().Print(2, L"The class of a delete command's table filter waits for GetClassIDOfIOObjectKind");
      return kNoTargetClass;
    }
    case kTgtTimeConstraintMin: case kTgtTimeConstraintMax:
      if (!IsIntegratedMasterObject(object)) break;
      return kTargetTimeConstraintArgClass;
    case kTgtGroupKeyExpression: {
      if (cls != kTargetGroupingSettings) break;
      const CZTObject* owner = object->GetOwner();
      if (TargetObjectClass(owner) != kTargetTableViewProps && TargetObjectClass(owner) != kTargetTableTimeChartProps) break;
      // The top-row class of the table settings that own the grouping.
      // Waits for CZTGTableViewProps::GetTopRowClassID.
      Logger::Instance().Print(2, L"The class of a group key expression waits for CZTGTableViewProps::GetTopRowClassID");
      return kNoTargetClass;
    }
    case kTgtHierarchySort: case kTgtHierarchyFilter: {
      if (object == nullptr) break;
      CZTValue value;
      if (!object->GetPropertyValue(kTgtHierarchyProperties, value, 1)) break;
      auto* def = dynamic_cast<CZTPropertyDef*>(value.GetObject());
      if (def == nullptr) break;
      const int32_t target = GetClassDefClassID(def->GetTargetClassDef());
      if (target == kNoTargetClass) break;
      return target;
    }
    default:
      if (id >= kTgtTaskExprFirst && id <= kTgtTaskExprLast && IsIntegratedMasterObject(object)) {
        const uint32_t family = TaskExpressionFamilyID(object, id);
        return family != 0 ? TargetFieldOf(family, TargetClassField) : kNoTargetClass;
      }
      break;
  }
  answered = false;
  return kNoTargetClass;
}

// An easy-master row's column stands for a master property; the rules of
// that property would answer.
bool EasyMasterRowWaits(const CZTObject* object, uint32_t id, const wchar_t* question) {
  if (!IsEasyMasterRowObject(object)) return false;
  // Waits for CZTEMObject::GetMasterPropertyID.
  Logger::Instance().Print(2, L"The %ls of an easy-master column (%u) waits for CZTEMObject::GetMasterPropertyID",
                           question, id);
  return true;
}

// The id a holder rule of an integrated master maps to; 0 answers 0xFFFF.
uint32_t HolderMappedID(const CZTObject* master, uint32_t id) {
  const int32_t type = InstructionTypeOf(master);
  switch (id) {
    case 592: return 658;
    case 2893: case 2894: case 2895: case 2896: return id - 4;
    case 596: return 659;
    case kTgtInstructionValidCondition: return type == 1 ? 726 : type == 2 ? 664 : type == 3 ? 727 : 0;
    case 2628: return type == 2 ? 2048 : 0;
    case 2634: return type == 1 ? 1425 : 0;
    case 2635: return type == 1 ? 1426 : 0;
    case 2636: return type == 3 ? 1427 : 0;
    case 2637: return type == 3 ? 1428 : 0;
    case 2700: return type == 2 ? 2656 : 0;
    case 2701: return type == 2 ? 2657 : 0;
    case 2702: return type == 2 ? 2487 : 0;
    case 2703: return type == 2 ? 2488 : 0;
    case 2704: return type == 2 ? 2489 : 0;
    case 2772: return type == 2 ? 2490 : 0;
    case 2705: return type == 0 ? 0 : 2697;
    case kTgtTimeConstraintMin: return type == 1 ? 3829 : type == 2 ? 3831 : 0;
    case kTgtTimeConstraintMax: return type == 1 ? 3830 : type == 2 ? 3832 : 0;
    default:
      if (id >= kTgtTaskExprFirst && id <= kTgtTaskExprLast) return TaskExpressionFamilyID(master, id);
      return 1;  // no rule: the caller goes on
  }
}

}  // namespace

int32_t GetPropertyTargetClassID(const CZTObject* object, uint32_t propertyID, int32_t index) {
  if (EasyMasterRowWaits(object, propertyID, L"target class")) return kNoTargetClass;
  bool answered = false;
  const int32_t byRule = TargetClassByRule(object, propertyID, index, answered);
  if (answered) return byRule;
  CZTPropertyDef* def = TargetDefinition(propertyID);
  return def != nullptr ? def->GetTargetClassID() : 0;
}

int32_t GetPropertyTargetClassIDForOther(const CZTObject* object, uint32_t propertyID) {
  if (EasyMasterRowWaits(object, propertyID, L"OTHER class")) return kNoTargetClass;
  const int32_t cls = TargetObjectClass(object);
  if (propertyID >= kTgtTaskExprFirst && propertyID <= kTgtTaskExprLast && IsIntegratedMasterObject(object)) {
    const uint32_t family = TaskExpressionFamilyID(object, propertyID);
    return family != 0 ? TargetFieldOf(family, OtherClassField) : kNoTargetClass;
  }
  if (propertyID == kTgtRepositoryExpression && cls == kZTOExpressionRepository)
    return ClassOfClassDefValue(object, kTgtRepositoryOtherClass);
  if (propertyID == kTgtComboFilter && dynamic_cast<const CZTPropertyDef*>(object) != nullptr) {
    const int32_t owning = DefinitionOwningClass(object);
    if (owning != kNoTargetClass) return owning;
  }
  if ((propertyID == 2702 || propertyID == 2703 || propertyID == 2704 || propertyID == 2772) &&
      IsIntegratedMasterObject(object)) {
    if (InstructionTypeOf(object) != 2) return kNoTargetClass;
    const uint32_t mapped = propertyID == 2772 ? 2490 : 2487 + (propertyID - 2702);
    return TargetFieldOf(mapped, OtherClassField);
  }
  CZTPropertyDef* def = TargetDefinition(propertyID);
  return def != nullptr ? def->GetTargetClassIDForOTHER() : 0;
}

CZTObject* GetPropertyHolderObject(CZTObject* object, uint32_t propertyID) {
  if (object == nullptr) return nullptr;
  if (TargetObjectClass(object) == kZTGIntegratedMaster) {
    // The object behind the row's column.
    // Waits for CZTEMObject::GetColumnObject.
    Logger::Instance().Print(2, L"The holder of an easy-master column (%u) waits for CZTEMObject::GetColumnObject",
                             propertyID);
    return nullptr;
  }
  if (propertyID == kTgtRepositoryExpression) return nullptr;
  if (propertyID == kTgtVirtualExpression) {
    auto* def = dynamic_cast<CZTPropertyDef*>(object);
    if (def == nullptr) return object;
    return def->HasExpressionAccessor() ? def->GetAccessor() : nullptr;
  }
  return object;
}

int32_t GetPropertyHolderClassID(const CZTObject* object, uint32_t propertyID) {
  if (object == nullptr) return 0;
  auto* self = const_cast<CZTObject*>(object);
  const int32_t cls = TargetObjectClass(object);
  if (cls == kZTGIntegratedMaster || cls == kClassNumberPurchaseEMObject) {
    const CZTObject* holder = GetPropertyHolderObject(self, propertyID);
    return holder != nullptr ? holder->GetClassNumber() : kNoTargetClass;
  }
  if (cls == kTargetIntegratedMaster) {
    const uint32_t mapped = HolderMappedID(object, propertyID);
    if (mapped == 0) return kNoTargetClass;
    if (mapped != 1) return TargetFieldOf(mapped, HolderClassField);
  }
  if (cls == kTargetPurchaseIntegratedMaster && propertyID == kTgtPurchaseValidCondition) {
    CZTValue use;
    const int32_t kind = object->GetPropertyValue(kTgtPurchaseUseKind, use, 1) ? use.GetInt4() : -1;
    return kind == 1 || kind == -1 ? TargetFieldOf(2877, HolderClassField) : kNoTargetClass;
  }
  if (propertyID == kTgtRepositoryExpression && cls == kZTOExpressionRepository)
    return ClassOfClassDefValue(object, kTgtRepositoryHolderClass);
  if (propertyID == kTgtVirtualExpression) return kTargetExpressionPropertyClass;
  if ((propertyID == kTgtVirtualInverse || propertyID == kTgtDisplayModifierInverse) &&
      dynamic_cast<const CZTPropertyDef*>(object) != nullptr) {
    const int32_t owning = DefinitionOwningClass(object);
    if (owning != kNoTargetClass) return owning;
  }
  const CZTObject* holder = GetPropertyHolderObject(self, propertyID);
  return holder != nullptr ? holder->GetClassNumber() : kNoTargetClass;
}

int32_t GetPropertyOwnerClassID(uint32_t propertyID) {
  switch (propertyID) {
    case 0: case 1: case 5: case 6: case 272: case 838: case 840: case 1617: case 1619: case 4051: case 4052:
      return 0;
    case 79: return kZTIDBIO;
    case 152: case 153: case 154: case 658: case 659: case 2697: case 2889: case 2890: case 2891: case 2892:
      return kTargetMasterClass;
    case 200: case 201: case 202: return kZTBWork;
    case 301: case 302: case 1909: return 40;
    case 310: return 42;
    case 391: case 393: case 396: case 552: case 554: case 556: case 558: case 837: case 869:
      return kZTGIntegratedMaster;
    case 421: return 77;
    case 535: case 685: case 2833: return 19;
    case 759: case 2835: return 21;
    case 2834: return 20;
    case 1588: return 99;
    case 1590: return 137;
    case 1652: return 136;
    case 4031: case 4033: case 4035: case 4037: case 4039: case 4042: case 4043:
      return kClassNumberPurchaseEMObject;
    default:
      break;
  }
  CZTRootObject* root = GetRootObject();
  const CZTPropertyDef* def = root != nullptr ? root->GetPropertyDef(propertyID) : nullptr;
  const auto* parent = def != nullptr ? dynamic_cast<const CZTClassDef*>(def->GetParent()) : nullptr;
  return parent != nullptr ? GetClassDefClassID(parent) : kNoTargetClass;
}

CZTObject* GetPropertyTargetContainer(CZTObject* object, uint32_t propertyID) {
  if (IsChangeSpecLink(propertyID)) {
    const CZTObject* owner = object != nullptr ? object->GetOwner() : nullptr;
    if (owner == nullptr || owner->GetValueCount(kTableID) == 0) return nullptr;
  }
  CZTPropertyDef* def = TargetDefinition(propertyID);
  if (def == nullptr) return nullptr;
  if (CZTObject* container = def->GetReferenceContainer(object)) return container;
  CZTProjectBase* project = TargetProject();
  if (project == nullptr) return nullptr;
  switch (propertyID) {
    case kTgtResOrItem:
    case kTgtPurchaseResOrItem: {
      const int32_t rowClass = propertyID == kTgtResOrItem ? kZTGIntegratedMaster : kClassNumberPurchaseEMObject;
      if (TargetObjectClass(object) != rowClass) return nullptr;
      CZTValue type;
      const uint32_t typeID = propertyID == kTgtResOrItem ? 390u : static_cast<uint32_t>(kTgtPurchaseInstructionType);
      const int32_t kind = object->GetPropertyValue(typeID, type, 1) ? type.GetInt4() : 0;
      if (kind == 1 || kind == 3) return project->GetClassContainer(kZTBItem, false);
      if (kind == 2) return project->GetClassContainer(kZTBResource, false);
      return nullptr;
    }
    case kTgtProcCode:
      return object != nullptr ? project->GetClassContainer(kTargetMasterClass, false) : nullptr;
    case kTgtOperationGroup:
    case kTgtOperationUserGroup:
      return project->FindTableContainer(kTargetOperationGroupTable);
    default:
      return nullptr;
  }
}

bool CollectPropertyTargetCandidates(CZTObject* object, uint32_t propertyID, std::vector<CZTObject*>& out) {
  out.clear();
  const int32_t cls = GetPropertyTargetClassID(object, propertyID, -1);
  CZTProjectBase* project = TargetProject();
  if (project == nullptr || cls == 0 || cls == kNoTargetClass) return false;
  CZTObject* container = project->GetClassContainer(cls, false);
  if (container == nullptr) return false;
  std::vector<CZTObject*> below;
  container->CollectDescendants(below);
  for (CZTObject* candidate : below)
    if (candidate != nullptr && candidate != container && candidate->GetClassNumber() == cls) out.push_back(candidate);
  return !out.empty();
}

int32_t GetTaskMasterNumberOfTaskProperty(uint32_t propertyID) {
  static constexpr uint32_t kFirsts[] = {665, 685, 705, 1878, 2487};
  for (uint32_t first : kFirsts)
    if (propertyID >= first && propertyID < first + 20) return static_cast<int32_t>(propertyID - first) + 1;
  return 0;
}

CZTObject* GetTaskMasterOfTaskProperty(uint32_t propertyID) {
  const int32_t number = GetTaskMasterNumberOfTaskProperty(propertyID);
  if (number == 0) return nullptr;
  // The project's task masters by their order.
  // Waits for CZTBProject::FindTaskMasterByOrder.
  Logger::Instance().Print(2, L"Task master %d of property %u waits for CZTBProject::FindTaskMasterByOrder", number,
                           propertyID);
  return nullptr;
}

int32_t GetPropertyExpressionCategory(const CZTObject* object, uint32_t propertyID) {
  if (propertyID == kTgtRepositoryExpression && TargetObjectClass(object) == kZTOExpressionRepository) {
    CZTValue category;
    return object->GetPropertyValue(kTgtRepositoryCategory, category, 1) && category.GetType() == kValueTypeEnum
               ? category.GetInt4()
               : 0;
  }
  CZTPropertyDef* def = TargetDefinition(propertyID);
  if (def == nullptr) return 0;
  const int32_t category = def->GetExpressionCategory();
  return category < 0 || category == kNoTargetClass ? 0 : category;
}
