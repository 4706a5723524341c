#include "scheduling/commands/ztpcommand_assign.h"

#include "business/project/ztbproject.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/commandparameters.h"
#include "scheduling/commands/ztpcommand_simple.h"

namespace {

// TableID of the project's order container.
constexpr int32_t kOrderRootTableID = 119;

// An expression parameter of the command tree and the command holding it.
CZTExpression* ReadInheritedExpression(IZTPCommand* command, uint16_t propertyID,
                                       IZTPCommand*& holder) {
  CZTValue value;
  holder = IZTPCommand::GetInheritedProperty(command, propertyID, value, true);
  if (!holder || value.GetType() != kValueTypeExpression || !value.GetRecord()) {
    holder = nullptr;
    return nullptr;
  }
  // The value borrows the holder's (or the definition's) record.
  return static_cast<CZTExpression*>(value.GetRecord());
}

// Whether some work may carry an expansion rate: the project's value, else
// its definition's default; without either, assume one does.
bool ExpansionRateMayExist(CZTBProject* project) {
  CZTValue value;
  if (project->GetPropertyValue(kProject_ExpansionRateSpecifiedWorkExists, value, 1) &&
      value.GetType() == kValueTypeInt4)
    return value.GetInt4() != 0;
  if (CZTPropertyDef* def = FindParameterDefinition(kProject_ExpansionRateSpecifiedWorkExists)) {
    const CZTValue* fallback = def->GetDefaultValue();
    if (fallback && fallback->GetType() == kValueTypeInt4) return fallback->GetInt4() != 0;
  }
  return true;
}

// Direct writes, no undo: the rates are scratch data of earlier runs.
void RemoveExpansionRates(CZTObject* object) {
  if (!object) return;
  object->RemoveAllPropertyValues(kZTBWork_ExpansionRate, false);
  const int32_t count = object->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) RemoveExpansionRates(object->GetChildAt(i));
}

void ClearExpansionRatesOfRun() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (!project || !ExpansionRateMayExist(project)) return;
  RemoveExpansionRates(project->FindTableContainer(kOrderRootTableID));
  const int32_t position =
      project->GetValueCount(kProject_ExpansionRateSpecifiedWorkExists) > 0 ? 1 : 0;
  project->PutPropertyValue(kProject_ExpansionRateSpecifiedWorkExists, CZTValue(0), position);
}

}  // namespace

bool CZTPCommand_ICommonAssigner::ReadParameters(IZTPCommand* /*parentCommand*/) { return true; }

bool CZTPCommand_ICommonAssigner::ReadPeggingFilters(IZTPCommand* /*parentCommand*/) { return true; }

CZTPCommand_ICommonAssigner* AsCommonAssigner(CZTObject* object) {
  return dynamic_cast<CZTPCommand_ICommonAssigner*>(object);
}

// ---------------------------------------------------------------------------
// CZTPCommand_AssignOrders

CZTPCommand_AssignOrders::CZTPCommand_AssignOrders()
    : CZTPCommand_AssignOrders(L"", kZTPAssignOrders) {}

CZTPCommand_AssignOrders::CZTPCommand_AssignOrders(const wchar_t* code, int32_t classNumber)
    : IZTPCommand(code, classNumber) {}

CZTPCommand_AssignOrders::CZTPCommand_AssignOrders(InternedString code, int32_t classNumber,
                                                   InternedCodeTag)
    : IZTPCommand(code, classNumber, kInternedCode) {}

CZTPCommand_AssignOrders::~CZTPCommand_AssignOrders() = default;

const std::type_info& CZTPCommand_AssignOrders::GetRuntimeClass() const {
  return typeid(CZTPCommand_AssignOrders);
}

int32_t CZTPCommand_AssignOrders::GetClassID() const { return kZTPAssignOrders; }

int32_t CZTPCommand_AssignOrders::Execute(IZTPCommand* caller) {
  if (!caller) return 0;
  // Waits for CZTLAssigner::AssignWork.
  ThrowStepNotAvailable(this, L"it waits for CZTLAssigner::AssignWork");
}

bool CZTPCommand_AssignOrders::ReadParameters(IZTPCommand* parentCommand) {
  SetWorkSortExpression(nullptr, nullptr);
  CZTValue value;
  IZTPCommand* holder =
      GetInheritedProperty(this, kCommand_WorkSortExpression, value, true);
  if (holder && value.GetType() == kValueTypeSortExpression && value.GetRecord())
    SetWorkSortExpression(static_cast<const SortKeyList*>(value.GetRecord()), holder);
  ReadPeggingFilters(parentCommand);
  ClearExpansionRatesOfRun();
  return true;
}

bool CZTPCommand_AssignOrders::ReadPeggingFilters(IZTPCommand* /*parentCommand*/) {
  peggingToKeepFilter_ =
      ReadInheritedExpression(this, kCommand_PeggingToKeepFilterExpr, peggingToKeepFilterHolder_);
  peggingItemFilter_ =
      ReadInheritedExpression(this, kCommand_PeggingItemFilterExpr, peggingItemFilterHolder_);
  return true;
}

std::wstring CZTPCommand_AssignOrders::GetCommandName() const {
  CZTValue value;
  if (GetPropertyValue(kDisplayAlias, value, 1) && value.GetType() == kValueTypeSymbol &&
      value.GetSymbol() && value.GetSymbol()[0] != L'\0')
    return value.GetSymbol();
  InternedString name = GetDisplayCode(true);
  return name ? std::wstring(name) : std::wstring();
}

void CZTPCommand_AssignOrders::SetWorkSortExpression(const SortKeyList* list,
                                                     IZTPCommand* holder) {
  workSortList_ = list;
  workSortListHolder_ = list ? holder : nullptr;
}

// ---------------------------------------------------------------------------
// The variants: the same construction under their own class numbers.

#define ZT_ASSIGN_VARIANT(ClassName, Number)                                                  \
  ClassName::ClassName() : ClassName(L"") {}                                                  \
  ClassName::ClassName(const wchar_t* code) : CZTPCommand_AssignOrders(code, Number) {}       \
  ClassName::ClassName(InternedString code, InternedCodeTag)                                  \
      : CZTPCommand_AssignOrders(code, Number, kInternedCode) {}                              \
  ClassName::~ClassName() = default;                                                          \
  const std::type_info& ClassName::GetRuntimeClass() const { return typeid(ClassName); }     \
  int32_t ClassName::GetClassID() const { return Number; }

ZT_ASSIGN_VARIANT(CZTPCommand_AssignManufacturingOrders, kZTPAssignManufacturingOrders)
ZT_ASSIGN_VARIANT(CZTPCommand_AssignManufacturingOrders2, 237)
ZT_ASSIGN_VARIANT(CZTPCommand_AssignOrders2, 238)

#undef ZT_ASSIGN_VARIANT
