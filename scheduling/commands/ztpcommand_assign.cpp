#include "scheduling/commands/ztpcommand_assign.h"

#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztvalue.h"
#include "scheduling/commands/ztpcommand_simple.h"

bool CZTPCommand_ICommonAssigner::ReadParameters(IZTPCommand* /*parentCommand*/) { return true; }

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
  ThrowStepNotAvailable(this, L"the assignment engine is not part of this build");
}

bool CZTPCommand_AssignOrders::ReadParameters(IZTPCommand* /*parentCommand*/) {
  // The sort keys may come from an enclosing scheduling parameter; reading
  // only this command's own value would silently sort differently.
  ThrowStepNotAvailable(this, L"the inherited parameter lookup of the command tree is not part of this "
                        L"build");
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
