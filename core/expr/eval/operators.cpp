#include "core/expr/eval/operators.h"

#include <climits>
#include <cmath>
#include <string>

#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/contextroots.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

namespace {

enum class TextRule { kFmt, kFixed, kTime };

constexpr int32_t kNN = 606;  // both NUM

bool IsValidTime(int32_t t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

void SetNumber(ExpressionOperand& result, double number, uint32_t valueType, TextRule rule) {
  result.kind = TokenKind::NUM;
  result.number = number;
  result.valueType = valueType;
  switch (rule) {
    case TextRule::kFmt: result.name.SetPendingReal(number); break;
    case TextRule::kFixed: result.name.SetPendingFixedReal(number); break;
    case TextRule::kTime: SetOperandTimeText(result); break;
  }
}

void SetText(ExpressionOperand& result, const ExpressionOperand& left,
             const ExpressionOperand& right) {
  std::wstring text = IsEmptyOperand(left) ? L"" : left.name.Text();
  if (!IsEmptyOperand(right)) text += right.name.Text();
  result.kind = TokenKind::STRING;
  result.valueType = kValueTypeSymbol;
  result.name = InternText(text);
}

void CopyValueOf(ExpressionOperand& result, const ExpressionOperand& source) {
  result.kind = source.kind;
  result.number = source.number;
  result.name = source.name;
  result.valueType = source.valueType;
}

double AsZeroOne(double x) { return (x > -1e-6 && x < 1e-6) ? 0.0 : 1.0; }

// Time +/- span in 64 bits; a sum outside the 32-bit range is no time.
double TimeSum(int64_t time, int64_t span) {
  const int64_t sum = time + span;
  return (sum < INT32_MIN || sum > INT32_MAX) ? static_cast<double>(INT32_MAX)
                                              : static_cast<double>(sum);
}

bool BothValues(const ExpressionOperand& right, const ExpressionOperand& left) {
  return IsValueOperandKind(right.kind) && IsValueOperandKind(left.kind);
}

bool IsStringKind(int kind) { return kind == TokenKind::STRING; }

}  // namespace

void SetBoolResult(ExpressionOperand& result, bool value) {
  result.kind = TokenKind::NUM;
  result.number = value ? 1.0 : 0.0;
  // Pooled once: the pool keeps its texts for the life of the process.
  static const InternedString kTrueText = CZTStringPool::Instance().Intern(L"TRUE");
  static const InternedString kFalseText = CZTStringPool::Instance().Intern(L"FALSE");
  result.name = value ? kTrueText : kFalseText;
  result.valueType = kValueTypeBool;
}

int32_t SetErrorResult(ExpressionOperand& result) {
  SetOperandNoValue(result);
  return kOperatorTypeMismatch;
}

int32_t AddOperands(ExpressionOperand& right, ExpressionOperand& left, ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if (lNum && IsEmptyOperand(right)) { CopyValueOf(result, left); return 0; }
  if (IsEmptyOperand(left) && rNum) { CopyValueOf(result, right); return 0; }
  if (lNum && rNum) {
    const double l = left.number, r = right.number;
    switch (ClassifyTypePair(right, left)) {
      case 1020: SetNumber(result, AsZeroOne(l) + r, kValueTypeFloat8, TextRule::kFixed); return 0;
      case 2010: SetNumber(result, l + AsZeroOne(r), kValueTypeFloat8, TextRule::kFixed); return 0;
      case 2020: case 2040: SetNumber(result, l + r, kValueTypeFloat8, TextRule::kFmt); return 0;
      case 3040: {
        const int32_t t = TruncateDoubleToInt(l), s = TruncateDoubleToInt(r);
        if (IsValidTime(t) && s != INT32_MAX)
          SetNumber(result, TimeSum(t, s), kValueTypeTime, TextRule::kTime);
        return 0;
      }
      case 4020: case 4040: SetNumber(result, l + r, kValueTypeTimeSpan, TextRule::kTime); return 0;
      default: return SetErrorResult(result);
    }
  }
  if (IsStringKind(left.kind) && rNum) {
    if (left.rootFlags & kRootEnumStored) {
      SetNumber(result, left.number + right.number, kValueTypeFloat8, TextRule::kFmt);
    } else {
      SetText(result, left, right);
    }
    return 0;
  }
  const bool textPair = (lNum && IsStringKind(right.kind)) ||
                        (IsStringKind(left.kind) && IsStringKind(right.kind)) ||
                        (IsStringKind(left.kind) && IsEmptyOperand(right)) ||
                        (IsEmptyOperand(left) && IsStringKind(right.kind));
  if (textPair) { SetText(result, left, right); return 0; }
  return SetErrorResult(result);
}

int32_t SubtractOperands(ExpressionOperand& right, ExpressionOperand& left,
                         ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if (lNum && IsEmptyOperand(right)) { CopyValueOf(result, left); return 0; }
  if (IsEmptyOperand(left) && rNum) {
    SetNumber(result, right.number == 0.0 ? 0.0 : -right.number, right.valueType, TextRule::kFmt);
    return 0;
  }
  if (!(lNum && rNum)) return SetErrorResult(result);
  const double l = left.number, r = right.number;
  switch (ClassifyTypePair(right, left)) {
    case 1020: SetNumber(result, AsZeroOne(l) - r, kValueTypeFloat8, TextRule::kFixed); return 0;
    case 2010: SetNumber(result, l - AsZeroOne(r), kValueTypeFloat8, TextRule::kFixed); return 0;
    case 2020: case 2040: SetNumber(result, l - r, kValueTypeFloat8, TextRule::kFmt); return 0;
    case 3030: {
      const int32_t a = TruncateDoubleToInt(l), b = TruncateDoubleToInt(r);
      if (IsValidTime(a) && IsValidTime(b))
        SetNumber(result, static_cast<double>(static_cast<int64_t>(a) - b), kValueTypeTimeSpan,
                  TextRule::kTime);
      return 0;
    }
    case 3040: {
      const int32_t t = TruncateDoubleToInt(l), s = TruncateDoubleToInt(r);
      if (IsValidTime(t) && s != INT32_MAX)
        SetNumber(result, TimeSum(t, -static_cast<int64_t>(s)), kValueTypeTime, TextRule::kTime);
      return 0;
    }
    case 4020: case 4040: SetNumber(result, l - r, kValueTypeTimeSpan, TextRule::kTime); return 0;
    default: return SetErrorResult(result);
  }
}

int32_t MultiplyOperands(ExpressionOperand& right, ExpressionOperand& left,
                         ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if ((lNum && IsEmptyOperand(right)) || (IsEmptyOperand(left) && rNum)) {
    SetNumber(result, 0.0, kValueTypeFloat8, TextRule::kFmt);
    return 0;
  }
  if (!(lNum && rNum)) return SetErrorResult(result);
  const double l = left.number, r = right.number;
  switch (ClassifyTypePair(right, left)) {
    case 1020: SetNumber(result, AsZeroOne(l) * r, kValueTypeFloat8, TextRule::kFixed); return 0;
    case 2010: SetNumber(result, l * AsZeroOne(r), kValueTypeFloat8, TextRule::kFixed); return 0;
    case 2020: SetNumber(result, l * r, kValueTypeFloat8, TextRule::kFmt); return 0;
    case 2040: {
      // A number times a span is a span, as a span times a number is.
      const int32_t s = TruncateDoubleToInt(r);
      if (s != INT32_MAX) SetNumber(result, l * s, kValueTypeTimeSpan, TextRule::kTime);
      return 0;
    }
    case 4020: SetNumber(result, l * r, kValueTypeTimeSpan, TextRule::kTime); return 0;
    default: return SetErrorResult(result);
  }
}

int32_t DivideOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if (IsEmptyOperand(left) && rNum) {
    SetNumber(result, 0.0, kValueTypeFloat8, TextRule::kFmt);
    return 0;
  }
  if (!(lNum && rNum)) return SetErrorResult(result);
  const double l = left.number, r = right.number;
  if (r == 0.0) return kOperatorDivisionByZero;
  switch (ClassifyTypePair(right, left)) {
    case 1020: SetNumber(result, AsZeroOne(l) / r, kValueTypeFloat8, TextRule::kFixed); return 0;
    case 2010: {
      const double d = AsZeroOne(r);
      if (d == 0.0) return kOperatorDivisionByZero;
      SetNumber(result, l / d, kValueTypeFloat8, TextRule::kFixed);
      return 0;
    }
    case 2020: case 2040: case 3020:
      SetNumber(result, l / r, kValueTypeFloat8, TextRule::kFmt);
      return 0;
    case 4020: SetNumber(result, l / r, kValueTypeTimeSpan, TextRule::kTime); return 0;
    case 4040: {
      const int32_t a = TruncateDoubleToInt(l), b = TruncateDoubleToInt(r);
      if (a == INT32_MAX || b == INT32_MAX) return 0;
      if (b == 0) return kOperatorDivisionByZero;
      SetNumber(result, static_cast<double>(a) / b, kValueTypeFloat8, TextRule::kFmt);
      return 0;
    }
    default: return SetErrorResult(result);
  }
}

int32_t ModuloOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  if (KindPair(right, left) != kNN) return SetErrorResult(result);
  const double l = left.number, r = right.number;
  if (r == 0.0) return kOperatorDivisionByZero;
  switch (ClassifyTypePair(right, left)) {
    case 2020: case 3020: SetNumber(result, std::fmod(l, r), kValueTypeFloat8, TextRule::kFmt); return 0;
    case 4020: {
      const int32_t e = TruncateDoubleToInt(std::fmod(l, r));
      if (e != INT32_MAX) SetNumber(result, e, kValueTypeTimeSpan, TextRule::kTime);
      return 0;
    }
    case 4040: {
      const int32_t a = TruncateDoubleToInt(l), b = TruncateDoubleToInt(r);
      if (a == INT32_MAX || b == INT32_MAX) return 0;
      if (b == 0) return kOperatorDivisionByZero;
      const int32_t m = (a == INT32_MIN && b == -1) ? 0 : a % b;
      SetNumber(result, m, kValueTypeTimeSpan, TextRule::kFmt);
      return 0;
    }
    default: return SetErrorResult(result);
  }
}

int32_t AndOperands(const ExpressionOperand& right, const ExpressionOperand& left,
                    ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if (IsEmptyOperand(left) && rNum) {
    if (right.number != 0.0) return SetErrorResult(result);
    SetBoolResult(result, false);
    return 0;
  }
  if (lNum && IsEmptyOperand(right)) {
    if (left.number != 0.0) return SetErrorResult(result);
    SetBoolResult(result, false);
    return 0;
  }
  if (!(lNum && rNum)) return SetErrorResult(result);
  switch (ClassifyTypePair(right, left)) {
    case 1010: case 1020: case 2010: case 2020:
      SetBoolResult(result, left.number != 0.0 && right.number != 0.0);
      return 0;
    default:
      SetBoolResult(result, false);
      return 0;
  }
}

int32_t OrOperands(const ExpressionOperand& right, const ExpressionOperand& left,
                   ExpressionOperand& result) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  const bool lNum = left.kind == TokenKind::NUM, rNum = right.kind == TokenKind::NUM;
  if (IsEmptyOperand(left) && rNum) { SetBoolResult(result, right.number != 0.0); return 0; }
  if (lNum && IsEmptyOperand(right)) { SetBoolResult(result, left.number != 0.0); return 0; }
  if (!(lNum && rNum)) return SetErrorResult(result);
  switch (ClassifyTypePair(right, left)) {
    case 1010: case 1020: case 2010: case 2020:
      SetBoolResult(result, left.number != 0.0 || right.number != 0.0);
      return 0;
    case 1030: case 1040: case 1050: case 2030: case 2040: case 2050:
      SetBoolResult(result, left.number != 0.0);
      return 0;
    case 3010: case 3020: case 4010: case 4020: case 5010: case 5020:
      SetBoolResult(result, right.number != 0.0);
      return 0;
    default:
      return SetErrorResult(result);
  }
}

namespace {

int32_t BitOperands(ExpressionOperand& right, ExpressionOperand& left, ExpressionOperand& result,
                    bool isAnd) {
  if (!BothValues(right, left)) return kExprErrMissingOperand;
  if (KindPair(right, left) != kNN) return SetErrorResult(result);
  switch (ClassifyTypePair(right, left)) {
    case 1010: case 1020: case 2010: case 2020: {
      // Beyond 32 bits a number is the unset marker rather than undefined.
      const int32_t a = TruncateToInt32OrMarker(left.number);
      const int32_t b = TruncateToInt32OrMarker(right.number);
      SetNumber(result, isAnd ? (a & b) : (a | b), kValueTypeInt4, TextRule::kFmt);
      return 0;
    }
    default:
      return SetErrorResult(result);
  }
}

}  // namespace

int32_t BitAndOperands(ExpressionOperand& right, ExpressionOperand& left,
                       ExpressionOperand& result) {
  return BitOperands(right, left, result, true);
}

int32_t BitOrOperands(ExpressionOperand& right, ExpressionOperand& left,
                      ExpressionOperand& result) {
  return BitOperands(right, left, result, false);
}

int32_t NegateOperand(ExpressionOperand& operand, ExpressionOperand& result) {
  if (operand.kind != TokenKind::NUM) {
    SetOperandNoValue(result);
    return kOperatorNotNumber;
  }
  const double negated = operand.number == 0.0 ? 0.0 : -operand.number;
  switch (operand.valueType) {
    case kValueTypeInt4: case kValueTypeFloat8:
      SetNumber(result, negated, operand.valueType, TextRule::kFmt);
      return 0;
    case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      SetNumber(result, negated, operand.valueType, TextRule::kTime);
      return 0;
    case kValueTypeTime: case kValueTypeBool:
      return kOperandNotNumber;
    default:
      return SetErrorResult(result);
  }
}

int32_t NotOperand(ExpressionOperand& operand, ExpressionOperand& result) {
  if (operand.kind != TokenKind::NUM) {
    SetOperandNoValue(result);
    return kOperatorNotNumber;
  }
  switch (operand.valueType) {
    case kValueTypeInt4: case kValueTypeFloat8: case kValueTypeBool:
      SetBoolResult(result, operand.number == 0.0);
      return 0;
    default:
      return SetErrorResult(result);
  }
}

namespace {

bool IsNumericKindType(int32_t type) {
  switch (type) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeFloat8: case kValueTypeUint4: case kValueTypeBool: case kValueTypeTimeOfDay:
    case kValueTypeColor:
      return true;
    default:
      return false;
  }
}

void CopyForAssignment(ExpressionOperand& target, const ExpressionOperand& value, bool withObject) {
  target.kind = value.kind;
  target.name = value.name;
  target.number = value.number;
  target.precedence = value.precedence;
  target.unit = value.unit;
  target.rootFlags = static_cast<uint8_t>((target.rootFlags & ~kRootIdentifier) |
                                          (value.rootFlags & kRootIdentifier));
  if (withObject) target.object = value.object;
}

int32_t AskForDeletion(ExpressionOperand& target, ExpressionOperand& value) {
  target.name = CZTStringPool::Empty();
  target.number = 0.0;
  value.kind = TokenKind::DELETE;
  return kOperatorDeleteValue;
}

}  // namespace

int32_t ConvertForAssignment(ExpressionOperand& value, ExpressionOperand& target) {
  if (!IsValueOperandKind(value.kind) || !IsValueOperandKind(target.kind))
    return kExprErrMissingOperand;
  target.kind = TokenKind::VALUE;
  CZTPropertyDef* def = nullptr;
  if (target.propertyId != kNoProperty) {
    def = FindExprPropertyDef(target.propertyId);
    if (!def) {
      SetOperandNoValue(target);
      return kOperandNoValue;
    }
    const int32_t type = def->GetValueType();
    target.valueType = static_cast<uint32_t>(type);
    target.kind = type == 0                   ? TokenKind::VALUE
                  : IsNumericKindType(type) ? TokenKind::NUM
                                            : TokenKind::STRING;
  }
  // Whether an Object target takes the value's object: of the definition's
  // target class (else of its value domain's class), and for specs and works
  // also from the same value domain as the property the value came from.
  bool objectAccepted = true;
  if (def && def->GetValueType() == kValueTypeObject && value.valueType == kValueTypeObject &&
      value.object) {
    const int32_t e = GetObjectClassID(value.object);
    CZTPropertyDef* valueDef =
        value.propertyId != kNoProperty ? FindExprPropertyDef(value.propertyId) : nullptr;
    if ((e == kZTBSpec || e == kZTBWork) && valueDef &&
        def->GetValueDomainObject(target.owner) != valueDef->GetValueDomainObject(value.object)) {
      objectAccepted = false;
    } else {
      CZTClassDef* targetClass = def->GetTargetClassDef();
      int32_t wanted = targetClass ? GetClassDefClassID(targetClass) : 0xFFFF;
      if (!targetClass) {
        CZTObject* domain = def->GetValueDomainObject(target.owner);
        wanted = domain ? GetObjectClassID(domain) : 0xFFFF;
      }
      objectAccepted = e == wanted;
    }
  }
  const bool vNum = value.kind == TokenKind::NUM, vStr = value.kind == TokenKind::STRING;
  const bool tNum = target.kind == TokenKind::NUM, tStr = target.kind == TokenKind::STRING;
  if (vNum && tNum) {
    const int32_t pair = 1000 * TypeClassOf(target.valueType) + 10 * TypeClassOf(value.valueType);
    switch (pair) {
      case 1020: case 2010:
        target.number = AsZeroOne(value.number);
        target.name = RealText(target.number);
        target.precedence = value.precedence;
        target.unit = value.unit;
        target.object = value.object;
        return 0;
      case 2020:
        if (target.valueType == kValueTypeEnum && def && def->GetEnumDef(false)) {
          const int32_t n = TruncateToInt32OrMarker(value.number);
          if (!def->GetEnumDef(false)->FindByNumber(n)) return SetErrorResult(target);
        }
        CopyForAssignment(target, value, true);
        return 0;
      case 1010: case 3030: case 4040: case 5050:
        CopyForAssignment(target, value, true);
        return 0;
      case 2040:
        target.number = value.number;
        target.name = RealText(value.number);
        return 0;
      case 4020: case 5020:
        target.number = value.number;
        target.object = value.object;
        SetOperandTimeText(target);
        return 0;
      default:
        return SetErrorResult(target);
    }
  }
  if (vStr && tNum) {
    if (!value.name || !*value.name) return AskForDeletion(target, value);
    if (target.valueType == kValueTypeEnum && def && def->GetEnumDef(false)) {
      std::wstring text = value.name.Text();
      text = text.substr(0, text.find(L';'));
      if (text.size() > static_cast<size_t>(kExprTextBufferChars)) text.resize(kExprTextBufferChars);
      if (const ZTEnumerator* e = def->GetEnumDef(false)->FindByName(text.c_str(), true)) {
        target.number = e->number;
        target.name = value.name;
        return 0;
      }
    }
    return SetErrorResult(target);
  }
  if (value.kind == TokenKind::DELETE && (tNum || tStr)) return AskForDeletion(target, value);
  if (vStr && tStr) {
    if (!value.name || !*value.name) return AskForDeletion(target, value);
    CopyForAssignment(target, value, objectAccepted);
    return 0;
  }
  if (tNum || tStr) {
    target.name = CZTStringPool::Empty();
    target.number = 0.0;
    return kOperandNoValue;
  }
  return SetErrorResult(target);
}
