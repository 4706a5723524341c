#include "business/master/ztbintegratedmaster.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/referencecontainers.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"

namespace {

// Ids a row computes instead of storing.
constexpr uint32_t kEM_InstObject = 392;
constexpr uint32_t kEM_Operation = 1814;
constexpr uint32_t kEM_TaskSelector = 1815;
constexpr uint32_t kEM_InputItem = 2833;
constexpr uint32_t kEM_OutputItem = 2834;
constexpr uint32_t kProc_Bom = 1014;
constexpr int32_t kItemTableID = 107;

// Ids that belong to the master instruction and are read from it alone.
bool IsInstructionProperty(uint32_t id) {
  switch (id) {
    case 161:   // UseBomInst_Master
    case 178:   // InputBomInst_Bom
    case 180:   // OutputBomInst_Item
    case 459:   // InputBomInst_Master
    case 461:   // OutputBomInst_Master
    case 491:   // OutputBomInst_Bom
    case 495:   // UseBomInst_Bom
    case 754:   // InputWorkInst_InputBomInst_Rev
    case 756:   // OutputWorkInst_OutputBomInst_Rev
    case 757:   // UseInst_UseBomInst_Rev
    case 1007:  // InputBomInst_Item
    case 1344:  // the use instruction's resources
    case 2011:  // UseBomInst_NextResource
    case 2905:  // InputWorkInst_PhantomInputBomInst_Rev
    case 3535:  // OutputBomInst_NextInputInstructions
      return true;
    default:
      return false;
  }
}

bool IsComputedProperty(uint32_t id) {
  return id == kEM_InstObject || id == kEM_Operation || id == kEM_TaskSelector;
}

// An object of a class this build may only know by number.
bool IsOfClass(const CZTObject* object, int32_t classNumber) {
  return object != nullptr &&
         (object->GetClassID() == classNumber || object->GetClassNumber() == classNumber);
}

CZTObject* FirstObject(const CZTObject& holder, uint32_t id) {
  CZTValue value;
  if (!holder.GetPropertyValue(id, value, 1) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

// A missing code compares as the empty text; texts by UTF-16 code units.
bool CodeLess(const CZTObject& a, const CZTObject& b, uint32_t id, bool& equal) {
  auto text = [id](const CZTObject& row) -> const wchar_t* {
    CZTValue value;
    if (row.GetPropertyValue(id, value, 1) && value.GetType() == kValueTypeSymbol &&
        value.GetSymbol())
      return value.GetSymbol();
    return L"";
  };
  const wchar_t* ta = text(a);
  const wchar_t* tb = text(b);
  if (ta == tb || std::wstring_view(ta) == std::wstring_view(tb)) {
    equal = true;
    return false;
  }
  equal = false;
  return zt::WideToUtf16(ta) < zt::WideToUtf16(tb);
}

int32_t NumberOr(const CZTObject& row, uint32_t id, int32_t none) {
  CZTValue value;
  return row.GetPropertyValue(id, value, 1) ? value.GetInt4() : none;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

CZTBIntegratedMaster::CZTBIntegratedMaster() : CZTBIntegratedMaster(kDefaultCode) {}

CZTBIntegratedMaster::CZTBIntegratedMaster(const wchar_t* code) : CZTObject(code, kClassID) {}

CZTBIntegratedMaster::CZTBIntegratedMaster(InternedString code, InternedCodeTag)
    : CZTObject(code, kClassID, kInternedCode) {}

CZTBIntegratedMaster::~CZTBIntegratedMaster() = default;

CZTBIntegratedMaster* CZTBIntegratedMaster::CreateObject() { return new CZTBIntegratedMaster(); }

const std::type_info& CZTBIntegratedMaster::GetRuntimeClass() const {
  return typeid(CZTBIntegratedMaster);
}

int32_t CZTBIntegratedMaster::GetClassID() const { return kClassID; }

void CZTBIntegratedMaster::ClearStatusFlag() {
  if (m_instruction) m_instruction->ClearStatusFlag();
  CZTObject::ClearStatusFlag();
}

CZTBIntegratedMaster* ToIntegratedMaster(CZTObject* object) {
  return dynamic_cast<CZTBIntegratedMaster*>(object);
}

// ---------------------------------------------------------------------------
// Column translation

uint32_t CZTBIntegratedMaster::MapToIntegratedMasterPropertyID(uint32_t id) {
  // EasyMaster and master-instruction ids answered from a column of the row.
  struct Range {
    uint16_t first, last, column;  // column of `first`; the range maps in step
  };
  static constexpr Range kRanges[] = {
      {385, 385, kIMaster_FinalItem},        // EM_FinalItem
      {386, 386, kIMaster_Item},             // EM_Item
      {387, 387, kIMaster_Proc},             // EM_Process
      {390, 390, kIMaster_InstructionType},  // EM_InstructionType
      {391, 391, kIMaster_InstructionCode},  // EM_Instruction
      {393, 393, kIMaster_ItemOrResource},   // EM_ResOrItem
      {395, 395, kIMaster_Comments},         // EM_Comment
      {487, 487, kIMaster_Version},          // EM_Version
      {499, 499, kIMaster_FinalItem_Rev},
      {552, 552, kIMaster_ProcSelectorCode},                // EM_ProcSel
      {553, 553, kIMaster_ProcSelectorValidConditionExpr},  // EM_ProcSelEnableCondition
      {554, 554, kIMaster_TaskSelectorCode},                // EM_TaskSel
      {555, 555, kIMaster_TaskSelectorValidConditionExpr},  // EM_TaskSelEnableCondition
      {556, 556, kIMaster_PrevProcNo},                      // EM_ProcRelation
      {557, 557, kIMaster_InstructionValidConditionExpr},   // EM_InstEnableCondition
      {558, 577, kIMaster_Task1Expr},                       // EM_Task1 .. EM_Task20
      {730, 732, kIMaster_OperationQtyMin},                 // EM_OperationQtyMin/Max/Unit
      {733, 733, kIMaster_Scrap},                           // EM_InOutScrap
      {734, 734, kIMaster_Yield},                           // EM_InOutYield
      {768, 770, kIMaster_TimeConstraintMethod},            // EM_TimeConstraintMethod/Min/Max
      {777, 777, kIMaster_ExplodeStopFlag},                 // EM_ExplodeStopFlag
      {796, 796, kIMaster_ProcNo},                          // EM_ProcessOrderInt4
      {804, 804, kIMaster_ProcCode},                        // EM_ProcCode
      {1340, 1340, kIMaster_ProductionFactor},
      {1342, 1342, kIMaster_ResourceQty},
      {1346, 1346, kIMaster_Priority},
      {1425, 1428, kIMaster_FormulaForProductionQtyFromInputQty},  // the four quantity formulas
      {1452, 1454, kIMaster_SetupSuspendTimeMax},  // setup, production, teardown
      {1813, 1813, kIMaster_ProcSelectorCode},     // EM_ProcSelector
      {2011, 2011, kIMaster_NextResource},         // UseBomInst_NextResource
      {2013, 2013, kIMaster_NextResourceAbsolute},
      {2014, 2014, kIMaster_ResLockV9},
      {2015, 2015, kIMaster_ResLockDisallowSameParentSameRes},
      {2048, 2048, kIMaster_ResValidConditionExpr},
      {2487, 2489, kIMaster_Task01ResQtyExpr},  // Task01-03ResQtyExpr
      {2490, 2490, kIMaster_Task04ResQtyExpr},
      {2515, 2516, kIMaster_ProdAndSetupSuspendTimeMax},
      {2656, 2657, kIMaster_ValidPeriodStartTimeExpr},
      {2698, 2698, kIMaster_ProcValidConditionExpr},  // EM_ProcValidConditionExpr
      {2835, 2835, kIMaster_Resource},                // EM_Resource
      {2897, 2900, kIMaster_ProcSelectorValidPeriodStartTime},
      {3837, 3838, kIMaster_TimeConstraintMinExpr},  // EM_TimeConstraintMin/MaxExpr
  };
  if (id > 0xFFFF) return id;
  const auto* it = std::upper_bound(std::begin(kRanges), std::end(kRanges), id,
                                    [](uint32_t key, const Range& r) { return key < r.first; });
  if (it == std::begin(kRanges)) return id;
  --it;
  if (id > it->last) return id;
  return it->column + (id - it->first);
}

// ---------------------------------------------------------------------------
// Reading

CZTObject* CZTBIntegratedMaster::ComputedObject(uint32_t id) const {
  switch (id) {
    case kEM_InstObject:
      return m_instruction;
    case kEM_Operation:
      return GetProcessMaster();
    case kEM_TaskSelector:
      return GetTaskSelector();
    default:
      return nullptr;
  }
}

// A row without an instruction has nothing to answer for the instruction's
// ids: they read as unset.
int32_t CZTBIntegratedMaster::GetValueCount(uint32_t id) const {
  if (IsInstructionProperty(id)) return m_instruction ? m_instruction->GetValueCount(id) : 0;
  if (IsComputedProperty(id)) return ComputedObject(id) ? 1 : 0;
  if (id == kEM_InputItem || id == kEM_OutputItem) id = kIMaster_Item;
  return CZTObject::GetValueCount(MapToIntegratedMasterPropertyID(id));
}

bool CZTBIntegratedMaster::HasPropertyValue(uint32_t id, bool defaultCounts) const {
  if (IsInstructionProperty(id))
    return m_instruction && m_instruction->HasPropertyValue(id, defaultCounts);
  if (IsComputedProperty(id)) return ComputedObject(id) != nullptr;
  if (id == kEM_InputItem || id == kEM_OutputItem) id = kIMaster_Item;
  return CZTObject::HasPropertyValue(MapToIntegratedMasterPropertyID(id), defaultCounts);
}

bool CZTBIntegratedMaster::GetPropertyValues(uint32_t id, std::vector<CZTValue>& values) const {
  if (IsInstructionProperty(id)) {
    if (m_instruction) return m_instruction->GetPropertyValues(id, values);
    values.clear();
    return false;
  }
  if (IsComputedProperty(id)) {
    values.clear();
    CZTObject* object = ComputedObject(id);
    if (!object) return false;
    values.emplace_back(object);
    return true;
  }
  if (id == kEM_InputItem || id == kEM_OutputItem) id = kIMaster_Item;
  return CZTObject::GetPropertyValues(MapToIntegratedMasterPropertyID(id), values);
}

bool CZTBIntegratedMaster::GetPropertyValue(uint32_t id, CZTValue& value, int32_t position) const {
  if (IsInstructionProperty(id))
    return m_instruction && m_instruction->GetPropertyValue(id, value, position);
  if (IsComputedProperty(id)) {
    CZTObject* object = ComputedObject(id);
    // One value: both the first (1) and the last (0) position name it.
    if (!object || position < 0 || position > 1) return false;
    value = CZTValue(object);
    return true;
  }
  if (id == kEM_InputItem || id == kEM_OutputItem) id = kIMaster_Item;
  return CZTObject::GetPropertyValue(MapToIntegratedMasterPropertyID(id), value, position);
}

// ---------------------------------------------------------------------------
// Typed reads

CZTBItem* CZTBIntegratedMaster::GetFinalItem() const {
  return ToItem(FirstObject(*this, kIMaster_FinalItem));
}

CZTObject* CZTBIntegratedMaster::GetProcess() const {
  CZTObject* process = FirstObject(*this, kIMaster_Proc);
  return IsOfClass(process, kZTBProcess) ? process : nullptr;
}

CZTObject* CZTBIntegratedMaster::GetProcessMaster() const {
  CZTObject* process = GetProcess();
  if (!process) return nullptr;
  CZTObject* master = FirstObject(*process, kProc_Bom);
  return IsOfClass(master, kZTBMaster) ? master : nullptr;
}

CZTObject* CZTBIntegratedMaster::GetTaskSelector() const {
  CZTValue code;
  if (!CZTObject::GetPropertyValue(kIMaster_TaskSelectorCode, code, 1) ||
      code.GetType() != kValueTypeSymbol || code.GetSymbol() == nullptr || code.GetSymbol()[0] == 0)
    return nullptr;
  CZTObject* master = GetProcessMaster();
  return master ? master->FindChildByCode(code.GetSymbol(), false) : nullptr;
}

int32_t CZTBIntegratedMaster::GetInstructionType() const {
  CZTValue value;
  return CZTObject::GetPropertyValue(kIMaster_InstructionType, value, 1) ? value.GetInt4() : 0;
}

// ---------------------------------------------------------------------------
// Writes

bool CZTBIntegratedMaster::SetSingleValue(uint32_t id, const CZTValue& value) {
  if (CZTObject::GetValueCount(id) > 0) return ModifyPropertyValue(id, value, 1);
  return PutPropertyValue(id, value, 0);
}

bool CZTBIntegratedMaster::SetInstructionType(int32_t type) {
  return SetSingleValue(kIMaster_InstructionType, CZTValue(CZTEnum(type)));
}

bool CZTBIntegratedMaster::SetInstructionCode(InternedString code) {
  if (code == nullptr) return false;
  return SetSingleValue(kIMaster_InstructionCode, CZTValue(code));
}

bool CZTBIntegratedMaster::SetPrevProcNo(int32_t processNumber) {
  return SetSingleValue(kIMaster_PrevProcNo, CZTValue(static_cast<int>(processNumber)));
}

namespace {

// Stores a copy of the record: the temporary value only borrows it.
template <class Store>
bool WithBorrowedRecord(TValueType kind, const CZTValueRecord* record, Store store) {
  if (record == nullptr) return false;
  CZTValue value;
  value.SetRecord(kind, const_cast<CZTValueRecord*>(record));
  const bool ok = store(value);
  value.Clear();  // the caller keeps the record
  return ok;
}

}  // namespace

bool CZTBIntegratedMaster::SetTimeConstraintMin(const CZTTimeExpressionV9* expression) {
  return WithBorrowedRecord(kValueTypeTimeExpr, expression, [&](const CZTValue& v) {
    return SetSingleValue(kIMaster_TimeConstraintMin, v);
  });
}

bool CZTBIntegratedMaster::SetTimeConstraintMax(const CZTTimeExpressionV9* expression) {
  return WithBorrowedRecord(kValueTypeTimeExpr, expression, [&](const CZTValue& v) {
    return SetSingleValue(kIMaster_TimeConstraintMax, v);
  });
}

bool CZTBIntegratedMaster::SetScrap(double scrap) {
  return SetSingleValue(kIMaster_Scrap, CZTValue(scrap));
}

bool CZTBIntegratedMaster::SetYield(double yield) {
  return SetSingleValue(kIMaster_Yield, CZTValue(yield));
}

bool CZTBIntegratedMaster::ReplaceExpressions(uint32_t id, const ExpressionList& expressions) {
  RemoveAllPropertyValues(id, false);
  for (const CZTValueRecord* expression : expressions) {
    const bool ok = WithBorrowedRecord(kValueTypeExpression, expression, [&](const CZTValue& v) {
      return PutPropertyValue(id, v, 0);
    });
    if (!ok) return false;
  }
  return true;
}

bool CZTBIntegratedMaster::SetTimeConstraintMinExprs(const ExpressionList& expressions) {
  return ReplaceExpressions(kIMaster_TimeConstraintMinExpr, expressions);
}

bool CZTBIntegratedMaster::SetTimeConstraintMaxExprs(const ExpressionList& expressions) {
  return ReplaceExpressions(kIMaster_TimeConstraintMaxExpr, expressions);
}

bool CZTBIntegratedMaster::SetItemOrResource(CZTObject* itemOrResource) {
  if (itemOrResource == nullptr) return false;
  itemOrResource->PutPropertyValue(kIMaster_ItemOrResource_Rev,
                                   CZTValue(static_cast<CZTObject*>(this)), 0);
  return PutPropertyValue(kIMaster_ItemOrResource, CZTValue(itemOrResource), 0);
}

bool CZTBIntegratedMaster::SetItem(CZTObject* item) {
  if (item == nullptr) return false;
  PutPropertyValue(kIMaster_Item, CZTValue(item), 0);
  return item->PutPropertyValue(kIMaster_Item_Rev, CZTValue(static_cast<CZTObject*>(this)), 0);
}

// ---------------------------------------------------------------------------
// Ordering and look-ups

bool IntegratedMasterLess(const CZTBIntegratedMaster* a, const CZTBIntegratedMaster* b) {
  // Only the grouping of final items matters, so identity order is enough.
  const CZTBItem* itemA = a->GetFinalItem();
  const CZTBItem* itemB = b->GetFinalItem();
  if (itemA != itemB) return std::less<const CZTBItem*>()(itemA, itemB);
  bool equal = false;
  bool less = CodeLess(*a, *b, kIMaster_ProcSelectorCode, equal);
  if (!equal) return less;
  const int32_t procA = NumberOr(*a, kIMaster_ProcNo, INT_MAX);
  const int32_t procB = NumberOr(*b, kIMaster_ProcNo, INT_MAX);
  if (procA != procB) return procA < procB;
  less = CodeLess(*a, *b, kIMaster_TaskSelectorCode, equal);
  if (!equal) return less;
  const int32_t typeA = a->GetInstructionType();
  const int32_t typeB = b->GetInstructionType();
  if (typeA != typeB) return typeA < typeB;
  // An unset sequence (INT_MAX) sorts after every set one.
  const int32_t seqA = a->GetSequence();
  const int32_t seqB = b->GetSequence();
  if (seqA == INT_MAX) return false;
  return seqB == INT_MAX || seqA < seqB;
}

CZTObject* GetIntegratedMasterCodeRoot(CZTObject* row) {
  const CZTBIntegratedMaster* master = ToIntegratedMaster(row);
  if (master == nullptr) return nullptr;
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return nullptr;
  switch (master->GetInstructionType()) {
    case kIMasterInstruction_Input:
    case kIMasterInstruction_Output:
      return project->FindTableContainer(kItemTableID);
    case kIMasterInstruction_Use:
      return GetResourceRoot(project);
    default:
      return nullptr;
  }
}

void InstallIntegratedMasterCodeRoot() {
  RegisterReferenceContainerFinder(1597, &GetIntegratedMasterCodeRoot);
}
