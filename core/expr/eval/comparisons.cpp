#include "core/expr/eval/comparisons.h"

#include <cmath>
#include <cwchar>

#include "core/expr/eval/listcomparisons.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/operators.h"
#include "core/expr/form/contextroots.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "platform/collate.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/localedata.h"

namespace {

constexpr double kEpsilon = 1e-6;
// The string display method used while no workspace is open.
constexpr int32_t kDefaultStringDisplayMethod = 2;

bool IsMulti(const CZTPropertyDef* def) {
  if (!def) return false;
  if (const CZTVirtualProperty* accessor = def->GetAccessor()) return accessor->IsMultiValued();
  return def->IsMultiValued();
}

bool IsPlainEnum(const CZTPropertyDef* def) {
  return def && def->GetValueType() == kValueTypeEnum && def->GetAccessor() == nullptr;
}

CZTPropertyDef* DefOf(const ExpressionOperand& operand) {
  return operand.propertyId == kNoProperty ? nullptr : FindExprPropertyDef(operand.propertyId);
}

// The locale of text orderings: the workspace's, else the user's setting.
uint32_t OrderingLocale() { return GetWorkspaceServices().GetLocaleID(); }

}  // namespace

void MapEnumText(const CZTPropertyDef* definition, ExpressionOperand& operand) {
  if (!IsPlainEnum(definition)) return;
  if (operand.valueType != kValueTypeSymbol && operand.valueType != kValueTypeObject) return;
  const CZTEnumDefinition* enumeration =
      const_cast<CZTPropertyDef*>(definition)->GetEnumDef(false);
  if (!enumeration) return;
  if (const ZTEnumerator* e = enumeration->FindByInternedName(operand.name)) {
    operand.number = e->number;
    return;
  }
  const uint16_t id = static_cast<uint16_t>(definition->GetPropertyID());
  const int32_t displayMethod = GetWorkspaceServices().GetStringDisplayMethod(kDefaultStringDisplayMethod);
  for (const ZTEnumerator* e : enumeration->Enumerators()) {
    if (EnumValueText(id, e->number, displayMethod) == operand.name) {
      operand.number = e->number;
      return;
    }
  }
  operand.number = -1;
}

void MapEnumTexts(ExpressionOperand& left, ExpressionOperand& right) {
  const CZTPropertyDef* l = DefOf(left);
  const CZTPropertyDef* r = DefOf(right);
  if (!l || !r) return;
  if (IsPlainEnum(l) && r->GetValueType() != kValueTypeEnum) MapEnumText(l, right);
  else if (IsPlainEnum(r) && l->GetValueType() != kValueTypeEnum) MapEnumText(r, left);
}

int32_t ClassifyComparison(const CZTExpression_CompleteForm*, ExpressionOperand& left,
                           ExpressionOperand& right) {
  const bool lWhole = left.index == -1, rWhole = right.index == -1;
  const bool lProp = left.propertyId != kNoProperty, rProp = right.propertyId != kNoProperty;
  const CZTPropertyDef* lDef = DefOf(left);
  const CZTPropertyDef* rDef = DefOf(right);
  if (lWhole && !lProp) {
    if (!rWhole) {
      if (!rProp) return -1;
      MapEnumText(rDef, left);
      return 3;
    }
    if (!rProp || !rDef) return 3;
    MapEnumText(rDef, left);
    return IsMulti(rDef) ? 4 : 3;
  }
  if (lWhole) {
    if (!rWhole) {
      if (!rProp) return -1;
      MapEnumTexts(left, right);
      return IsMulti(lDef) ? 1 : 3;
    }
    if (!rProp) {
      MapEnumText(lDef, right);
      return IsMulti(lDef) ? 1 : 3;
    }
    MapEnumTexts(left, right);
    if (IsMulti(lDef)) return IsMulti(rDef) ? 2 : 1;
    if (!rDef) return 3;
    return IsMulti(rDef) ? 4 : 3;
  }
  if (!rWhole) {
    if (!rProp) return -1;
    MapEnumTexts(left, right);
    return 3;
  }
  if (!rProp) {
    MapEnumText(lDef, right);
    return 3;
  }
  MapEnumTexts(left, right);
  if (!rDef) return 3;
  return IsMulti(rDef) ? 4 : 3;
}

namespace {

bool OrderingClassPair(int32_t pair) {
  switch (pair) {
    case 1010: case 1020: case 2010: case 2020: case 2040: case 3030: case 4020: case 4040:
      return true;
    default:
      return false;
  }
}

int32_t Order(CompareOp op, const ExpressionOperand& right, const ExpressionOperand& left,
              ExpressionOperand& result) {
  const int32_t kinds = KindPair(right, left);
  if (kinds == 606) {
    const int32_t pair = ClassifyTypePair(right, left);
    const double d = left.number - right.number;
    bool truth = false;
    if (OrderingClassPair(pair)) {
      switch (op) {
        case CompareOp::kGT: truth = d >= kEpsilon; break;
        case CompareOp::kGE: truth = d > -kEpsilon; break;
        case CompareOp::kLT: truth = -d >= kEpsilon; break;
        default: truth = -d > -kEpsilon; break;
      }
    } else if (pair == 5050) {
      const int c = CompareTextTriples(left.name, right.name);
      switch (op) {
        case CompareOp::kGT: truth = c == -1; break;
        case CompareOp::kGE: truth = c == -1 || c == 0; break;
        case CompareOp::kLT: truth = c == 1; break;
        default: truth = c == 1 || c == 0; break;
      }
    } else {
      return SetErrorResult(result);
    }
    SetBoolResult(result, truth);
    return 0;
  }
  if (kinds == 1616) {
    const int c = zt::CompareStringLocale(OrderingLocale(), 0, left.name.Text(), right.name.Text());
    bool truth = false;
    switch (op) {
      case CompareOp::kGT: truth = c > 0; break;
      case CompareOp::kGE: truth = c >= 0; break;
      case CompareOp::kLT: truth = c < 0; break;
      default: truth = c <= 0; break;
    }
    SetBoolResult(result, truth);
    return 0;
  }
  return SetErrorResult(result);
}

bool IsEmptyText(InternedString text) { return !text || !*text; }

bool IsWildcard(InternedString text) { return text && text[0] == L'*' && text[1] == 0; }

// "*" stands for every candidate of an object property: it matches a value
// that is the object standing for the property's whole domain.
bool WildcardHolds(const ExpressionOperand& right, const ExpressionOperand& left) {
  const ExpressionOperand* side = IsWildcard(left.name)    ? &right
                                  : IsWildcard(right.name) ? &left
                                                           : nullptr;
  if (!side) return false;
  CZTPropertyDef* def = DefOf(*side);
  CZTObject* domain = def ? def->GetValueDomainObject(side->owner) : nullptr;
  return domain && domain == side->object;
}

// 1 TRUE, 0 FALSE, -1 error result.
int Equality(const ExpressionOperand& right, const ExpressionOperand& left) {
  const int32_t kinds = KindPair(right, left);
  if (kinds == 606) {
    switch (ClassifyTypePair(right, left)) {
      case 1010: case 1020: case 2010: case 2020: case 2040: case 3030: case 4020: case 4040:
      case 5050: {
        const double d = left.number - right.number;
        return d > -kEpsilon && d < kEpsilon;
      }
      default:
        return -1;
    }
  }
  const bool enumMark = (left.rootFlags | right.rootFlags) & kRootEnumStored;
  if (kinds == 616 || kinds == 1606) {
    if (enumMark) return left.number == right.number;
    const ExpressionOperand& text = kinds == 616 ? right : left;
    if (IsEmptyText(text.name)) return 0;
    return -1;
  }
  if (kinds == 1616) {
    if (WildcardHolds(right, left)) return 1;
    if (enumMark) return left.number == right.number;
    return left.name == right.name;
  }
  if (left.kind == TokenKind::DELETE) return IsEmptyOperand(right);
  if (right.kind == TokenKind::DELETE) return IsEmptyOperand(left);
  const bool lEmpty = IsEmptyOperand(left), rEmpty = IsEmptyOperand(right);
  if ((lEmpty && right.kind == TokenKind::STRING && IsEmptyText(right.name)) ||
      (rEmpty && left.kind == TokenKind::STRING && IsEmptyText(left.name)))
    return 1;
  if (lEmpty && rEmpty) return 1;
  if (lEmpty || rEmpty) return 0;
  return -1;
}

}  // namespace

int32_t CompareScalars(CompareOp op, const ExpressionOperand& right, const ExpressionOperand& left,
                       ExpressionOperand& result) {
  if (op == CompareOp::kEQ || op == CompareOp::kNE) {
    const int truth = Equality(right, left);
    if (truth < 0) return SetErrorResult(result);
    SetBoolResult(result, op == CompareOp::kEQ ? truth == 1 : truth == 0);
    return 0;
  }
  return Order(op, right, left, result);
}

namespace {

// The rule for "value <rule> single" when the list stands on the right:
// S > T holds when every value is below S.
CompareOp Mirrored(CompareOp op) {
  switch (op) {
    case CompareOp::kGT: return CompareOp::kLT;
    case CompareOp::kLT: return CompareOp::kGT;
    case CompareOp::kGE: return CompareOp::kLE;
    case CompareOp::kLE: return CompareOp::kGE;
    default: return op;
  }
}

}  // namespace

int32_t CompareOperands(CompareOp op, const CZTExpression_CompleteForm* form,
                        ExpressionOperand& right, ExpressionOperand& left,
                        ExpressionOperand& result, const OperatorContext& context) {
  if (!IsValueOperandKind(right.kind) || !IsValueOperandKind(left.kind))
    return kExprErrMissingOperand;
  const int32_t c = ClassifyComparison(form, left, right);
  auto* mutableForm = const_cast<CZTExpression_CompleteForm*>(form);
  switch (c) {
    case 3: return CompareScalars(op, right, left, result);
    case 1: return CompareValueListWithOperand(op, mutableForm, right, left, result, context);
    case 4:
      return CompareValueListWithOperand(Mirrored(op), mutableForm, left, right, result, context);
    case 2: return CompareValueLists(op, left, right, result);
    default: return kOperatorTypeMismatch;
  }
}

int32_t PowerOperands(ExpressionOperand& right, ExpressionOperand& left,
                      ExpressionOperand& result) {
  if (!IsValueOperandKind(right.kind) || !IsValueOperandKind(left.kind))
    return kExprErrMissingOperand;
  if (KindPair(right, left) == 606 && ClassifyTypePair(right, left) == 2020) {
    result.kind = TokenKind::NUM;
    result.number = std::pow(left.number, right.number);
    result.name = RealText(result.number);
    result.valueType = kValueTypeFloat8;
    return 0;
  }
  return SetErrorResult(result);
}
