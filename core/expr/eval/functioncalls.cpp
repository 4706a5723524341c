#include "core/expr/eval/functioncalls.h"

#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/listcomparisons.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/resourcecalls.h"
#include "core/expr/form/exprtypes.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/functions/addinfunctions.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunckinds.h"
#include "core/expr/functions/incodefunction.h"
#include "core/expr/functions/propertycheckfunctions.h"
#include "core/expr/lists/listfunctions.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

namespace {

// Functions whose argument forms need parts not linked in yet (works,
// resources and items, the list engines, add-ins, property-reading bodies)
// answer this, so that no made-up value is produced.
constexpr int32_t kNotLinked = kExprErrNoFunctionCalls;

CZTInCodeFunction* TypedRegistry() {
  if (CZTRootObject* root = GetRootObject())
    if (CZTInCodeFunction* registry = root->GetInCodeFunctionRegistry()) return registry;
  return dynamic_cast<CZTInCodeFunction*>(GetFunctionRegistry());
}

const IZTInCodeFunctionBase* FindDescriptor(const wchar_t* name, int arity) {
  const IZTFunctionRegistry* registry = TypedRegistry();
  if (!registry) registry = GetFunctionRegistry();
  if (!registry) return nullptr;
  return arity == 0 ? registry->FindFunctionByName(name)
                    : registry->FindFunctionWithArity(name, arity);
}

bool IsNum(const ExpressionOperand& a) { return a.kind == TokenKind::NUM; }
bool IsText(const ExpressionOperand& a) { return a.kind == TokenKind::STRING; }
bool NamesProperty(const ExpressionOperand& a) { return a.propertyId != kNoProperty; }
bool In(int32_t id, std::initializer_list<int32_t> ids) {
  for (int32_t i : ids)
    if (i == id) return true;
  return false;
}
bool InRange(int32_t id, int32_t low, int32_t high) { return id >= low && id <= high; }

// 0 when the rule holds, 22 when not, -17 for an id without a rule.
int32_t Rule(bool holds) { return holds ? 0 : kCallNoMatchingTypes; }

int32_t Check1(int32_t id, ExpressionOperand& a) {
  if (InRange(id, 1, 8) || InRange(id, 21, 24) || In(id, {58, 59, 85})) return Rule(IsNum(a));
  if (In(id, {11, 12})) return Rule(IsNum(a) || a.kind == TokenKind::UTIME);
  if (InRange(id, 25, 29) || In(id, {32, 42, 52, 91, 95, 137, 138})) return Rule(IsText(a));
  if (In(id, {34, 45, 134})) return 0;
  if (In(id, {50, 84})) return Rule(NamesProperty(a) || a.values);
  if (id == 83) return Rule(a.valueType == kValueTypeTime);
  if (id == 92) return Rule(a.valueType == kValueTypeEnum);
  if (id == kFunctionIdAddIn) return kCallNoMatchingTypes;
  return kCallNoFormForArity;
}

int32_t Check2(int32_t id, ExpressionOperand& a, ExpressionOperand& b) {
  if (In(id, {9, 43, 48, 49}) || InRange(id, 14, 20) || InRange(id, 103, 106))
    return Rule(IsNum(a) && IsNum(b));
  if (In(id, {30, 31})) return Rule(IsNum(a) && IsText(b));
  if (In(id, {40, 41, 60, 61})) {
    a.kind = TokenKind::STRING;
    return Rule(IsNum(b));
  }
  if (In(id, {44, 56, 57, 70})) return Rule(IsText(a) && IsText(b));
  if (In(id, {51, 55})) return Rule((IsText(a) || a.kind < 0) && (IsText(b) || b.kind < 0));
  if (In(id, {65, 71, 73, 75, 76, 78, 80, 99, 107, 136})) return 0;
  if (id == 68) return Rule(a.valueType == kValueTypeTimeSpan && IsText(b));
  if (id == 69) return Rule(IsText(a) && b.valueType == kValueTypeTime);
  if (id == 93) return Rule(NamesProperty(a) && IsNum(b));
  if (id == 109) return Rule(IsText(b));
  if (id == 127) return Rule(a.valueType == kValueTypeObject && b.valueType == kValueTypeTime);
  if (id == kFunctionIdAddIn) return kCallNoMatchingTypes;
  return kCallNoFormForArity;
}

int32_t Check3(const IZTInCodeFunctionBase& f, ExpressionOperand* const* x) {
  ExpressionOperand &a = *x[0], &b = *x[1], &c = *x[2];
  const int32_t id = f.functionId;
  if (In(id, {46, 62})) return Rule(IsNum(a) && IsNum(b) && IsNum(c));
  if (In(id, {33, 38, 96})) return Rule(IsText(a) && IsNum(b) && IsNum(c));
  if (In(id, {36, 37})) return Rule((NamesProperty(a) || a.values) && IsText(b));
  if (In(id, {66, 72, 74, 77, 79, 100, 108})) return 0;
  if (id == 67)
    return Rule(a.valueType == kValueTypeTime && b.valueType == kValueTypeTime && IsText(c));
  if (id == 110) return Rule(IsText(a) && IsText(c));
  if (InRange(id, 86, 88))
    return Rule(IsText(a) && b.valueType == kValueTypeTime && c.valueType == kValueTypeTime);
  if (In(id, {89, 90})) {
    a.kind = TokenKind::STRING;
    return Rule(IsNum(b));
  }
  if (id == kFunctionIdAddIn) {
    bool changed = false;
    for (int i = 0; i < 3; ++i)
      changed |= SetMissingArgumentDefault(f.argTypes[i], *x[i]) != 0;
    return changed ? kCallNoMatchingTypes : 0;
  }
  return kCallNoFormForArity;
}

int32_t Check4(int32_t id, ExpressionOperand* const* x, int count) {
  auto vt = [&](int i) { return x[i]->valueType; };
  if (id == 64) {
    bool all = count == 6;
    for (int i = 0; i < count && all; ++i) all = IsNum(*x[i]);
    return Rule(all);
  }
  if (count < 4) return kCallNoFormForArity;
  if (id == 81)
    return Rule(vt(0) == kValueTypeTime && vt(1) == kValueTypeTime && IsText(*x[2]) &&
                vt(3) == kValueTypeTimeSpan);
  if (id == 82)
    return Rule(IsNum(*x[0]) && IsNum(*x[1]) && IsNum(*x[2]) &&
                (vt(3) == kValueTypeTimeSpan || vt(3) == kValueTypeTimeOfDay));
  if (id == 98) return Rule(IsText(*x[0]) && IsNum(*x[1]) && IsNum(*x[2]));
  if (In(id, {101, 102})) return Rule(IsNum(*x[3]));
  if (id == 111) return Rule(IsText(*x[0]) && IsText(*x[3]));
  if (id == 126)
    return Rule(vt(0) == kValueTypeObject && vt(1) == kValueTypeTime && IsNum(*x[2]) &&
                IsNum(*x[3]));
  if (id == 128) return Rule(IsText(*x[0]) && IsText(*x[1]) && IsText(*x[2]) && IsNum(*x[3]));
  if (id == 129) return Rule(IsText(*x[0]) && IsNum(*x[1]) && IsNum(*x[2]) && IsText(*x[3]));
  return kCallNoFormForArity;
}

bool ValidityFlag(const ExpressionOperand& a);
bool ExistenceRule(const ExpressionOperand& a);

// --- Argument forms ---
double AsDouble(const ExpressionOperand& a) { return a.number; }
// Toward zero; outside the 32-bit range the unset marker instead of an
// undefined conversion.
int AsInt(const ExpressionOperand& a) { return TruncateToInt32OrMarker(a.number); }
UTime AsTime(const ExpressionOperand& a) { return TruncateToInt32OrMarker(a.number); }
UTimeSpan AsWholeSpan(const ExpressionOperand& a) { return TruncateDoubleToInt(a.number); }
InCodeText AsText(const ExpressionOperand& a) { return InCodeText(a.name ? a.name : L""); }
CZTObject* AsObject(const ExpressionOperand& a) { return a.object; }
CZTValue AsValue(const ExpressionOperand& a) {
  CZTValue converted;
  OperandToValue(a, converted, false);
  CZTValue copy;
  CZTValue::CloneFrom(copy, converted, false);
  return copy;
}

// Calls the descriptor as the function kind its id was registered with; an
// entry of another kind under that id (an add-in taking a built-in id) has
// no form here.
template <class Kind, class... A>
int32_t InvokeAs(const IZTInCodeFunctionBase* f, CZTValue& result, A&&... args) {
  const auto* kind = dynamic_cast<const Kind*>(f);
  if (!kind) return kCallNoFormForArity;
  return kind->Invoke(result, std::forward<A>(args)...) == 0 ? 0 : kCallFunctionFailed;
}

// A result of kNotLinked or kCallNoFormForArity passes through; 18 marks
// the function's own failure.
int32_t Dispatch0(const IZTInCodeFunctionBase* f, CZTValue& r) {
  switch (f->functionId) {
    case 10: return InvokeAs<CZTInCodeFunc_0<Func_GetRootChildListString>>(f, r);
    case 39: return InvokeAs<CZTInCodeFunc_0<Func_Now>>(f, r);
    case kFunctionIdAddIn: return kNotLinked;
    default: return kCallNoFormForArity;
  }
}

int32_t Dispatch1(const IZTInCodeFunctionBase* f, CZTValue& r, const ExpressionOperand& a) {
#define ZT_D1(id, tag, type, form) \
  case id: return InvokeAs<CZTInCodeFunc_1<tag, type>>(f, r, form(a));
  switch (f->functionId) {
    ZT_D1(1, Func_Ln, double, AsDouble)
    ZT_D1(2, Func_Log, double, AsDouble)
    ZT_D1(3, Func_Sin, double, AsDouble)
    ZT_D1(4, Func_Cos, double, AsDouble)
    ZT_D1(5, Func_Tan, double, AsDouble)
    ZT_D1(6, Func_Exp, double, AsDouble)
    ZT_D1(7, Func_Abs, double, AsDouble)
    ZT_D1(8, Func_Sqrt, double, AsDouble)
    ZT_D1(11, Func_NormalizeDescend, double, AsDouble)
    ZT_D1(12, Func_NormalizeAscend, double, AsDouble)
    ZT_D1(85, Func_CurrencyFormat, double, AsDouble)
    ZT_D1(21, Func_GetYearPart, UTime, AsTime)
    ZT_D1(22, Func_GetMonthPart, UTime, AsTime)
    ZT_D1(23, Func_GetDayPart, UTime, AsTime)
    ZT_D1(24, Func_GetHourPart, UTime, AsTime)
    ZT_D1(58, Func_GetMinutePart, UTime, AsTime)
    ZT_D1(59, Func_GetSecondPart, UTime, AsTime)
    ZT_D1(83, Func_GetTimePart, UTime, AsTime)
    ZT_D1(42, Func_Len, InCodeText, AsText)
    ZT_D1(91, Func_LenB, InCodeText, AsText)
    ZT_D1(137, Func_Upper, InCodeText, AsText)
    ZT_D1(138, Func_Lower, InCodeText, AsText)
    ZT_D1(131, Func_GetPropertyDef2, InCodeText, AsText)
    ZT_D1(133, Func_GetClassDef2, InCodeText, AsText)
    ZT_D1(130, Func_GetPropertyDef1, int, AsInt)
    ZT_D1(132, Func_GetClassDef1, int, AsInt)
    ZT_D1(45, Func_Equal, CZTValue, AsValue)
    ZT_D1(52, Func_GetObjectName, CZTObject*, AsObject)
    case 34: return InvokeAs<CZTInCodeFunc_1<Func_ValidProperty, bool>>(f, r, ValidityFlag(a));
    case 134:
      r.SetBool(ExistenceRule(a));
      return 0;
    case 50:
      // A value list is counted here; a property by its holder.
      if (!a.values)
        return InvokeAs<CZTInCodeFuncT<CZTValue, Func_PropertyValueCount, unsigned, CZTObject*>>(
            f, r, a.propertyId, a.owner);
      r.SetInt4(static_cast<int32_t>(a.values->size()));
      return 0;
    case 84:
      return InvokeAs<CZTInCodeFunc_1A<Func_DisplayStr, unsigned>>(f, r, a.propertyId, AsText(a),
                                                                   a.owner);
    case 92:
      return InvokeAs<CZTInCodeFunc_1B<Func_GetEnumName, int>>(f, r, AsInt(a), a.propertyId,
                                                               AsText(a));
    case kFunctionIdAddIn:
      return kNotLinked;
    default: return kCallNoFormForArity;
  }
#undef ZT_D1
}

int32_t Dispatch2(const IZTInCodeFunctionBase* f, CZTValue& r, const ExpressionOperand& a,
                  const ExpressionOperand& b) {
#define ZT_D2(id, tag, ta, fa, tb, fb) \
  case id: return InvokeAs<CZTInCodeFunc_2<tag, ta, tb>>(f, r, fa(a), fb(b));
  switch (f->functionId) {
    ZT_D2(9, Func_Power, double, AsDouble, double, AsDouble)
    ZT_D2(14, Func_GenStrSerialNum, int, AsInt, int, AsInt)
    ZT_D2(15, Func_StartOfNextDay, UTime, AsTime, int, AsInt)
    ZT_D2(16, Func_EndOfNextDay, UTime, AsTime, int, AsInt)
    ZT_D2(17, Func_StartOfNextWeek, UTime, AsTime, int, AsInt)
    ZT_D2(18, Func_EndOfNextWeek, UTime, AsTime, int, AsInt)
    ZT_D2(19, Func_StartOfNextMonth, UTime, AsTime, int, AsInt)
    ZT_D2(20, Func_EndOfNextMonth, UTime, AsTime, int, AsInt)
    ZT_D2(103, Func_StartOfNextHour, UTime, AsTime, int, AsInt)
    ZT_D2(104, Func_StartOfNextMinute, UTime, AsTime, int, AsInt)
    ZT_D2(105, Func_EndOfNextHour, UTime, AsTime, int, AsInt)
    ZT_D2(106, Func_EndOfNextMinute, UTime, AsTime, int, AsInt)
    ZT_D2(40, Func_Left, InCodeText, AsText, int, AsInt)
    ZT_D2(41, Func_Right, InCodeText, AsText, int, AsInt)
    ZT_D2(60, Func_FindNumberL, InCodeText, AsText, int, AsInt)
    ZT_D2(61, Func_FindNumberR, InCodeText, AsText, int, AsInt)
    ZT_D2(43, Func_Round, double, AsDouble, int, AsInt)
    ZT_D2(48, Func_Truncate, double, AsDouble, int, AsInt)
    ZT_D2(49, Func_RoundUp, double, AsDouble, int, AsInt)
    ZT_D2(44, Func_StrStr, InCodeText, AsText, InCodeText, AsText)
    ZT_D2(68, Func_ConvertTime, UTimeSpan, AsTime, InCodeText, AsText)
    case 93:
      return InvokeAs<CZTInCodeFunc_2A<Func_ExpressionStr, unsigned, CZTObject*, int>>(
          f, r, a.propertyId, a.owner, AsInt(b));
    case 75: case 80:
    case 135:
      // A NaN flag counts as true.
      return CallExist2(r, a, b.number != 0);
    // The list functions run their bodies before this dispatch; they need
    // the calling form.
    case 65: case 71: case 73: case 76: case 78: case 99: case 107: case 136:
    case 109: case kFunctionIdAddIn:
      return kNotLinked;
    default: return kCallNoFormForArity;
  }
#undef ZT_D2
}

int32_t Dispatch3(const IZTInCodeFunctionBase* f, CZTValue& r, ExpressionOperand* const* x) {
#define ZT_D3(id, tag, ta, fa, tb, fb, tc, fc) \
  case id: return InvokeAs<CZTInCodeFunc_3<tag, ta, tb, tc>>(f, r, fa(*x[0]), fb(*x[1]), fc(*x[2]));
  switch (f->functionId) {
    ZT_D3(38, Func_Mid, InCodeText, AsText, int, AsInt, int, AsInt)
    ZT_D3(89, Func_LeftB, InCodeText, AsText, int, AsInt, int, AsInt)
    ZT_D3(90, Func_RightB, InCodeText, AsText, int, AsInt, int, AsInt)
    ZT_D3(46, Func_RGB, int, AsInt, int, AsInt, int, AsInt)
    ZT_D3(62, Func_DateS, int, AsInt, int, AsInt, int, AsInt)
    case 33: case 67: case 36: case 37:
    case 66: case 72: case 74: case 77: case 79: case 100: case 108: case 110:
    case kFunctionIdAddIn:
      return kNotLinked;
    default: return kCallNoFormForArity;
  }
#undef ZT_D3
}

int32_t Dispatch4(const IZTInCodeFunctionBase* f, CZTValue& r, ExpressionOperand* const* x) {
  switch (f->functionId) {
    case 82:
      return InvokeAs<CZTInCodeFunc_4N<Func_DateT, int, int, int, UTimeSpan>>(
          f, r, AsInt(*x[0]), AsInt(*x[1]), AsInt(*x[2]), AsWholeSpan(*x[3]));
    case 128:
      return InvokeAs<CZTInCodeFunc_4N<Func_Substitute, InCodeText, InCodeText, InCodeText, int>>(
          f, r, AsText(*x[0]), AsText(*x[1]), AsText(*x[2]), AsInt(*x[3]));
    case 129:
      return InvokeAs<CZTInCodeFunc_4N<Func_Replace, InCodeText, int, int, InCodeText>>(
          f, r, AsText(*x[0]), AsInt(*x[1]), AsInt(*x[2]), AsText(*x[3]));
    case 81: case 126: case 111:
      return kNotLinked;
    default: return kCallNoFormForArity;
  }
}

int32_t Dispatch6(const IZTInCodeFunctionBase* f, CZTValue& r, ExpressionOperand* const* x) {
  if (f->functionId != 64) return kCallNoFormForArity;
  return InvokeAs<CZTInCodeFunc_6<Func_DateF, int, int, int, int, int, int>>(
      f, r, AsInt(*x[0]), AsInt(*x[1]), AsInt(*x[2]), AsInt(*x[3]), AsInt(*x[4]),
      AsInt(*x[5]));
}

// The value came from the definition's default rather than the object.
constexpr uint8_t kPathDefaultValue = 0x40;

// An expression-valued property answers whether its owner holds it itself.
bool IsOwnExpressionProperty(const ExpressionOperand& a) {
  return a.valueType == kValueTypeExpression && a.owner && a.propertyId != kNoProperty;
}
bool ContextObjectMissing(const ExpressionOperand& a) {
  return (a.rootFlags & (kRootME | kRootOTHER)) && !a.object;
}

bool ValidityFlag(const ExpressionOperand& a) {
  if (IsOwnExpressionProperty(a)) return a.owner->HasPropertyValue(a.propertyId, false);
  if (IsEmptyOperand(a) || ContextObjectMissing(a)) return false;
  return !(a.index != -1 && (a.pathFlags & kPathDefaultValue));
}

bool ExistenceRule(const ExpressionOperand& a) {
  if (IsOwnExpressionProperty(a)) return a.owner->HasPropertyValue(a.propertyId, false);
  if (IsEmptyOperand(a) || ContextObjectMissing(a)) return false;
  if (a.propertyId == kNoProperty && !a.object) return false;
  return !(a.pathFlags & kPathDefaultValue);
}

}  // namespace

int32_t CallExist2(CZTValue& result, const ExpressionOperand& a, bool checkDefault) {
  bool exists = true;
  if (IsOwnExpressionProperty(a)) {
    exists = a.owner->HasPropertyValue(a.propertyId, false);
  } else if (IsEmptyOperand(a) || ContextObjectMissing(a) ||
             (a.propertyId == kNoProperty && !a.object)) {
    exists = false;
  } else {
    const bool fromDefault = a.pathFlags & kPathDefaultValue;
    exists = checkDefault ? !(fromDefault && a.index != -1) : !fromDefault;
  }
  result.SetBool(exists);
  return 0;
}

namespace {

void MarkFailed(ExpressionOperand& result) {
  ResetOperand(result);
  SetOperandNoValue(result);
}

// Steps 1 and 2: the descriptor for these arguments, or a code.
int32_t ChooseDescriptor(const IZTInCodeFunctionBase*& f, const ExpressionOperand& result,
                         ExpressionOperand* const* x, int count) {
  if (!f) f = FindDescriptor(result.name, count);
  if (!f) return kExprErrUnknownFunction;
  if (count == 0) return 0;
  bool differs = false;
  for (int i = 0; i < count && !differs; ++i)
    differs = x[i]->valueType != static_cast<uint32_t>(f->argTypes[i]);
  if (!differs) return 0;
  CZTInCodeFunction* registry = TypedRegistry();
  if (registry) {
    std::vector<int32_t> types;
    for (int i = 0; i < count; ++i) types.push_back(static_cast<int32_t>(x[i]->valueType));
    if (const IZTInCodeFunctionBase* exact = registry->FindFunctionByTypes(result.name, types)) {
      f = exact;
      return 0;
    }
    std::vector<const IZTInCodeFunctionBase*> candidates;
    registry->CollectFunctionsByArity(result.name, count, candidates);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
      if (CheckArguments(**it, x, count) == 0) {
        f = *it;
        return 0;
      }
    }
  }
  x[0]->kind = TokenKind::NOVALUE;
  x[0]->name = CZTStringPool::Empty();
  x[0]->valueType = 0;
  return kCallNoMatchingTypes;
}

// Add-in functions take their arguments as values and give one value, or a
// list whose last value becomes the call's value.
int32_t CallAddIn(const IZTInCodeFunctionBase* f, ExpressionOperand* const* x, int count,
                  ExpressionOperand& result, int32_t formatFlags) {
  CZTValue values[3];
  const CZTValue* arguments[3] = {&values[0], &values[1], &values[2]};
  for (int i = 0; i < count; ++i) OperandToValueInPlace(*x[i], values[i]);
  CZTValue value;
  AddInValueList list;
  bool listForm = false;
  const int32_t code = InvokeAddInFunction(*f, arguments, count, value, list, listForm);
  if (code == kCallNoFormForArity) return code;
  if (code != 0 || (listForm && !list)) {
    MarkFailed(result);
    return kCallFunctionFailed;
  }
  if (!listForm) {
    result.valueType = value.GetType();
    LoadValueIntoOperand(result, value, formatFlags);
  } else if (list->empty()) {
    ResetOperand(result);
  } else {
    result.valueType = list->back().GetType();
    LoadValueIntoOperand(result, list->back(), formatFlags);
  }
  if (listForm) result.values = std::move(list);
  return 0;
}

int32_t Call(const IZTInCodeFunctionBase* f, ExpressionOperand* const* x, int count,
             ExpressionOperand& result, int32_t formatFlags) {
  int32_t code = ChooseDescriptor(f, result, x, count);
  if (code != 0) return code;
  if (f->functionId == kFunctionIdAddIn && count <= 3)
    return CallAddIn(f, x, count, result, formatFlags);
  CZTValue value;
  switch (count) {
    case 0: code = Dispatch0(f, value); break;
    case 1: code = Dispatch1(f, value, *x[0]); break;
    case 2: code = Dispatch2(f, value, *x[0], *x[1]); break;
    case 3: code = Dispatch3(f, value, x); break;
    case 4: code = Dispatch4(f, value, x); break;
    case 6: code = Dispatch6(f, value, x); break;
    default: code = kCallNoFormForArity; break;
  }
  if (code == kCallFunctionFailed) {
    MarkFailed(result);
    return code;
  }
  if (code != 0) return code;
  result.valueType = value.GetType();
  LoadValueIntoOperand(result, value, formatFlags);
  return 0;
}

// What a body answered becomes the call's operand: its value, or the failed
// mark; a missing form for the argument count is passed on as it is.
int32_t LoadBodyResult(int32_t code, const CZTValue& value, ExpressionOperand& result,
                       int32_t formatFlags) {
  if (code == kCallNoFormForArity) return code;
  if (code != 0) {
    MarkFailed(result);
    return kCallFunctionFailed;
  }
  result.valueType = value.GetType();
  LoadValueIntoOperand(result, value, formatFlags);
  return 0;
}

// The bodies that need more of the call than the argument values: MinValue
// and MaxValue order their operands with the language's "<", StrProps with
// two arguments joins a property's values, and CheckAllContents falls back
// on ME for a property read without owner. Any other id goes to Call.
int32_t CallWithContext(const IZTInCodeFunctionBase* f, CZTExpression_CompleteForm* form,
                        ExpressionOperand* const* x, int count, ExpressionOperand& result,
                        const OperatorContext& context, CZTObject* me) {
  int32_t code = ChooseDescriptor(f, result, x, count);
  if (code != 0) return code;
  const int32_t id = f->functionId;
  const ExpressionOperand& a = *x[0];
  CZTValue value;
  if (count == 2 && (id == 75 || id == 80)) {
    code = id == 75 ? CallMinValue(form, value, a, *x[1], context)
                    : CallMaxValue(form, value, a, *x[1], context);
  } else if (count == 2 && id == 51) {
    // Find searches all values of a whole multi-valued property at once.
    code = InvokeAs<CZTInCodeFunc_2<Func_Find, InCodeText, InCodeText>>(
        f, value, JoinOperandValueTexts(form, *x[0], *x[1], context), AsText(*x[1]));
  } else if (count == 2 && id == 109) {
    if (a.propertyId != kNoProperty) {
      code = InvokeAs<CZTInCodeFunc_2AI<Func_StrProps1, int, InCodeText, CZTObject*>>(
          f, value, static_cast<int>(a.propertyId), AsText(*x[1]), a.owner, a.index - 1,
          InCodeCallContext{context.tokenIndex, context.me, context.other, context.holder});
    } else if (a.values) {
      JoinValueListTexts(value, *a.values, AsText(*x[1]), context.formatFlags);
      code = 0;
    } else {
      code = kCallFunctionFailed;
    }
  } else if (count == 3 && (id == 36 || id == 37)) {
    if (a.values) {
      code = CheckAllContentsOfValues(value, id == 37, AsText(*x[1]), AsValue(*x[2]), *a.values);
    } else {
      CZTObject* holder = a.owner ? a.owner : me;
      code = id == 36
                 ? InvokeAs<CZTInCodeFunc_4<Func_CheckAllContents_Or, int, InCodeText, CZTValue,
                                            CZTObject*>>(f, value, static_cast<int>(a.propertyId),
                                                         AsText(*x[1]), AsValue(*x[2]), holder)
                 : InvokeAs<CZTInCodeFunc_4<Func_CheckAllContents_And, int, InCodeText, CZTValue,
                                            CZTObject*>>(f, value, static_cast<int>(a.propertyId),
                                                         AsText(*x[1]), AsValue(*x[2]), holder);
    }
  } else {
    return Call(f, x, count, result, context.formatFlags);
  }
  return LoadBodyResult(code, value, result, context.formatFlags);
}

// The list functions are told by the id of the entry the call names; their
// bodies read the call's texts from the form, so they need it.
bool IsListCall(const IZTInCodeFunctionBase* f, const CZTExpression_CompleteForm* form,
                const ExpressionOperand& result, int count) {
  if (!form) return false;
  if (!f) f = FindDescriptor(result.name, count);
  return f && IsListFunctionCall(f->functionId, count);
}

int32_t CallListBody(const IZTInCodeFunctionBase* f, const CZTExpression_CompleteForm& form,
                     ExpressionOperand* const* x, int count, ExpressionOperand& result,
                     const OperatorContext& context, EvaluationOptions* options) {
  int32_t code = ChooseDescriptor(f, result, x, count);
  if (code != 0) return code;
  CZTValue value;
  code = CallListFunction(f->functionId, form, x, count, value, context, options);
  return LoadBodyResult(code, value, result, context.formatFlags);
}

// The resource functions (use-instruction queries, resource loads, period
// sums) read their resource, times and condition texts from the call.
bool IsResourceCall(const IZTInCodeFunctionBase* f, const ExpressionOperand& result, int count) {
  if (!f) f = FindDescriptor(result.name, count);
  return f && IsResourceFunctionCall(f->functionId, count);
}

int32_t CallResourceBody(const IZTInCodeFunctionBase* f, const CZTExpression_CompleteForm* form,
                         ExpressionOperand* const* x, int count, ExpressionOperand& result,
                         const OperatorContext& context, EvaluationOptions* options) {
  const int32_t code = ChooseDescriptor(f, result, x, count);
  if (code != 0) return code;
  return CallResourceFunction(*f, form, x, count, result, context, options);
}

}  // namespace

bool IsArgumentCompatible(int kind, uint32_t valueType, int32_t declaredType) {
  if (declaredType == kValueTypeAnyExpression || valueType == kValueTypeAnyExpression ||
      valueType == static_cast<uint32_t>(declaredType))
    return true;
  switch (declaredType) {
    case kValueTypeInt4: case kValueTypeFloat8: case kValueTypeUint4:
      return kind == TokenKind::NUM;
    case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      if (valueType == kValueTypeTimeSpan || valueType == kValueTypeTimeOfDay) return true;
      [[fallthrough]];
    case kValueTypeTime: case kValueTypeColor:
      return valueType == kValueTypeInt4 || valueType == kValueTypeFloat8 ||
             valueType == kValueTypeUint4 || valueType == kValueTypeBool;
    case kValueTypeSymbol: case kValueTypeObject:
      return kind == TokenKind::STRING;
    case kValueTypeBool:
      return true;
    default:
      return false;
  }
}

int32_t SetMissingArgumentDefault(int32_t declaredType, ExpressionOperand& operand) {
  const bool wantsNumber = declaredType == kValueTypeInt4 || declaredType == kValueTypeTime ||
                           declaredType == kValueTypeTimeSpan ||
                           declaredType == kValueTypeTimeOfDay ||
                           declaredType == kValueTypeFloat8 || declaredType == kValueTypeUint4 ||
                           declaredType == kValueTypeBool;
  if (wantsNumber ? operand.kind == TokenKind::NUM : operand.kind == TokenKind::STRING) return 0;
  if (wantsNumber) {
    operand.kind = TokenKind::NUM;
    if (declaredType == kValueTypeFloat8) operand.number = DBL_MAX;
    else if (declaredType == kValueTypeUint4) operand.number = 4294967295.0;
    else if (declaredType != kValueTypeBool) operand.number = 2147483647.0;
  } else {
    operand.kind = TokenKind::STRING;
  }
  operand.valueType = static_cast<uint32_t>(declaredType);
  return kCallMissingArgumentSet;
}

int32_t CheckArguments(const IZTInCodeFunctionBase& f, ExpressionOperand* const* x, int count) {
  const int positions = count >= 4 ? f.arity : count;
  bool compatible = positions <= 6;
  for (int i = 0; i < positions && compatible; ++i)
    compatible = i < count && IsArgumentCompatible(x[i]->kind, x[i]->valueType, f.argTypes[i]);
  if (compatible) return 0;
  switch (count) {
    case 1: return Check1(f.functionId, *x[0]);
    case 2: return Check2(f.functionId, *x[0], *x[1]);
    case 3: return Check3(f, x);
    case 4: case 6: return Check4(f.functionId, x, count);
    default: return kCallNoFormForArity;
  }
}

int32_t CallFunction0(const IZTInCodeFunctionBase* descriptor, ExpressionOperand& result,
                      int32_t formatFlags) {
  return Call(descriptor, nullptr, 0, result, formatFlags);
}

int32_t CallFunction1(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm*,
                      ExpressionOperand& argument, ExpressionOperand& result, int32_t formatFlags) {
  ExpressionOperand* x[1] = {&argument};
  if (IsResourceCall(descriptor, result, 1)) {
    OperatorContext context;
    context.formatFlags = formatFlags;
    return CallResourceBody(descriptor, nullptr, x, 1, result, context, nullptr);
  }
  return Call(descriptor, x, 1, result, formatFlags);
}

int32_t CallFunction2(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand& first, ExpressionOperand& second,
                      ExpressionOperand& result, const OperatorContext& context,
                      EvaluationOptions* options) {
  ExpressionOperand* x[2] = {&first, &second};
  if (IsListCall(descriptor, form, result, 2))
    return CallListBody(descriptor, *form, x, 2, result, context, options);
  if (IsResourceCall(descriptor, result, 2))
    return CallResourceBody(descriptor, form, x, 2, result, context, options);
  return CallWithContext(descriptor, form, x, 2, result, context, context.me);
}

int32_t CallFunction3(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand& first, ExpressionOperand& second,
                      ExpressionOperand& third, ExpressionOperand& result, CZTObject* me,
                      const OperatorContext& context, EvaluationOptions* options) {
  ExpressionOperand* x[3] = {&first, &second, &third};
  if (IsListCall(descriptor, form, result, 3))
    return CallListBody(descriptor, *form, x, 3, result, context, options);
  if (IsResourceCall(descriptor, result, 3))
    return CallResourceBody(descriptor, form, x, 3, result, context, options);
  return CallWithContext(descriptor, form, x, 3, result, context, me);
}

int32_t CallFunction4(const IZTInCodeFunctionBase* descriptor, CZTExpression_CompleteForm* form,
                      ExpressionOperand* const* arguments, ExpressionOperand& result,
                      const OperatorContext& context, EvaluationOptions* options) {
  if (IsListCall(descriptor, form, result, 4))
    return CallListBody(descriptor, *form, arguments, 4, result, context, options);
  if (IsResourceCall(descriptor, result, 4))
    return CallResourceBody(descriptor, form, arguments, 4, result, context, options);
  return Call(descriptor, arguments, 4, result, context.formatFlags);
}

int32_t CallFunction6(const IZTInCodeFunctionBase* descriptor,
                      ExpressionOperand* const* arguments, ExpressionOperand& result,
                      int32_t formatFlags) {
  return Call(descriptor, arguments, 6, result, formatFlags);
}
