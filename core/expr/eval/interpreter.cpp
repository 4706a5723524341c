#include "core/expr/eval/interpreter.h"

#include <cfloat>
#include <climits>
#include <vector>

#include "core/expr/eval/comparisons.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/evaluationstack.h"
#include "core/expr/eval/formatoperator.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/operators.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/expr/eval/propertywrite.h"
#include "core/expr/eval/shortcircuit.h"
#include "core/expr/eval/valueexchange.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

namespace {

const ExpressionOperand& TrueConstant() {
  static const ExpressionOperand constant = [] {
    ExpressionOperand o;
    o.kind = TokenKind::NUM;
    o.number = 1.0;
    o.name = CZTStringPool::Instance().Intern(L"TRUE");
    o.valueType = kValueTypeBool;
    return o;
  }();
  return constant;
}

const ExpressionOperand& FalseConstant() {
  static const ExpressionOperand constant = [] {
    ExpressionOperand o;
    o.kind = TokenKind::NUM;
    o.number = 0.0;
    o.name = CZTStringPool::Instance().Intern(L"FALSE");
    o.valueType = kValueTypeBool;
    return o;
  }();
  return constant;
}

int32_t MarkerValue(const ExpressionToken& token) { return TruncateToInt32OrMarker(token.value); }

// Gives the stack back to the thread's pool whatever way the evaluation ends.
class StackLease {
 public:
  StackLease() : m_stack(AcquireStack()) {}
  ~StackLease() { ReleaseStack(m_stack); }
  StackLease(const StackLease&) = delete;
  StackLease& operator=(const StackLease&) = delete;
  EvaluationStack& operator*() { return *m_stack; }

 private:
  EvaluationStack* m_stack;
};

// The less frequent instructions are kept out of the loop
// (gnu::noinline): inlined, they left the loop short of registers.
struct Machine {
  CZTExpression_CompleteForm& form;
  CZTObject* me;
  CZTObject* other;
  CZTObject* holder;
  CZTObject* target;
  EvaluationOptions* options;
  int32_t mode;
  int32_t formatFlags;
  InputContext input;
  EvaluationStack& stack;
  // The evaluation with values: no INPUT, member codes 2 and 3 not looked
  // at, assignments only to plain names of ME.
  bool withValues = false;
  std::vector<uint8_t> branchTaken;

  const ExpressionToken& TokenAtCode(size_t pc) const {
    return form.m_tokens[form.m_code[pc]];
  }
  const ExpressionToken& TokenAtCode(size_t pc, const uint16_t* code,
                                     const ExpressionToken* tokens) const {
    return tokens[code[pc]];
  }
  void Resolve(ExpressionOperand& operand) {
    // Only names are resolved; numbers and texts are most operands, and
    // most names are plain names of ME.
    if (operand.kind != TokenKind::PROP) return;
    if (IsPlainNameOperand(operand)) {
      ResolvePlainName(&form, operand, me, mode, formatFlags);
      return;
    }
    ResolveOperand(&form, operand, me, other, holder, target, mode, formatFlags,
                   withValues ? nullptr : &input);
  }
  int32_t Depth() const { return stack.top; }

  // Binary routines: resolve right then left, call, pop two, push.
  template <typename F>
  int32_t Binary(F routine) {
    if (Depth() < 2) return kExprErrMissingOperand;
    ExpressionOperand& spare = TakeSpare(stack);
    ExpressionOperand& right = Top(stack, 0);
    ExpressionOperand& left = Top(stack, 1);
    Resolve(right);
    Resolve(left);
    const int32_t code = routine(right, left, spare);
    Pop(stack, 2);
    if (code < 0) return code;
    Push(stack);
    return 0;
  }

  // The same with the routine fixed at compile time, so that each operator
  // calls its routine directly.
  template <int32_t (*Routine)(ExpressionOperand&, ExpressionOperand&, ExpressionOperand&)>
  int32_t BinaryOf() {
    return Binary([](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
      return Routine(r, l, s);
    });
  }

  int32_t Unary(int32_t (*routine)(ExpressionOperand&, ExpressionOperand&)) {
    ExpressionOperand& spare = TakeSpare(stack);
    ExpressionOperand& operand = Top(stack, 0);
    Resolve(operand);
    const int32_t code = routine(operand, spare);
    Pop(stack, 1);
    if (code < 0) return code;
    Push(stack);
    return 0;
  }

  [[gnu::noinline]] int32_t Literal(const ExpressionToken& token) {
    // The load sets every field: no reset before it.
    ExpressionOperand& spare = TakeSpareToLoad(stack);
    LoadOperandFromToken(spare, token);
    int32_t code = 0;
    switch (token.kind) {
      case TokenKind::UTIME: code = PrepareTimeOperand(spare); break;
      case TokenKind::STRING: code = PrepareStringOperand(&form, spare); break;
      case TokenKind::NOVALUE: SetOperandNoValue(spare); break;
      case TokenKind::VALUE:
        spare.valueType = 0;
        spare.name = CZTStringPool::Empty();
        break;
      default: break;
    }
    if (code < 0) return code;
    Push(stack);
    return 0;
  }
  // The two most frequent loads, without a second dispatch on the kind.
  int32_t NumberLiteral(const ExpressionToken& token) {
    ExpressionOperand& spare = TakeSpareToLoad(stack);
    LoadOperandFromToken(spare, token);
    const int32_t code = PrepareNumberOperand(me, spare);
    if (code < 0) return code;
    Push(stack);
    return 0;
  }
  void Name(const ExpressionToken& token) {
    LoadOperandFromToken(TakeSpareToLoad(stack), token);
    Push(stack);
  }

  [[gnu::noinline]] int32_t Call(const ExpressionToken& token, uint16_t tokenIndex) {
    const IZTInCodeFunctionBase* function = token.function;
    if (!function) {
      const IZTFunctionRegistry* registry = GetFunctionRegistry();
      function = registry ? registry->FindFunctionByName(token.name) : nullptr;
    }
    const int32_t arity = function ? function->arity : 255;
    if (arity == 5 || arity > 6) return kExprErrArgumentCount;
    if (Depth() < arity) return kExprErrArgumentCount;
    ExpressionOperand& result = TakeSpare(stack);
    LoadOperandFromToken(result, token);
    // Deepest first: the first argument lies deepest.
    ExpressionOperand* arguments[6] = {};
    for (int32_t i = 0; i < arity; ++i) {
      arguments[i] = &Top(stack, arity - 1 - i);
      Resolve(*arguments[i]);
    }
    const OperatorContext context{mode, formatFlags, tokenIndex, me, other, holder};
    int32_t code = 0;
    switch (arity) {
      case 0: code = CallFunction0(token.function, result, formatFlags); break;
      case 1:
        code = CallFunction1(token.function, &form, *arguments[0], result, formatFlags);
        break;
      case 2:
        code = CallFunction2(token.function, &form, *arguments[0], *arguments[1], result,
                             context, options);
        break;
      case 3:
        code = CallFunction3(token.function, &form, *arguments[0], *arguments[1], *arguments[2],
                             result, me, context, options);
        break;
      case 4:
        code = CallFunction4(token.function, &form, arguments, result, context, options);
        break;
      default: code = CallFunction6(token.function, arguments, result, formatFlags); break;
    }
    Pop(stack, arity);
    if (code < 0) {
      if (code == kExprErrUnknownFunction && (arity == 1 || arity == 2) &&
          form.m_errorToken == kNoToken) {
        form.m_errorToken = tokenIndex;
        form.m_errorCode = static_cast<int8_t>(code);
      }
      return code;
    }
    // A function that failed or refused its arguments leaves an empty value.
    if (code > 0) ResetOperand(result);
    Push(stack);
    return 0;
  }

  // The evaluation with values writes a plain name of ME through the
  // operand write of the conversions.
  [[gnu::noinline]] int32_t AssignWithValues() {
    if (Depth() < 2) return kExprErrAssignOperands;
    ExpressionOperand& value = Top(stack, 0);
    ExpressionOperand& targetOperand = Top(stack, 1);
    Resolve(value);
    // The copy names the target as written: resolving a plain name loads
    // its value and loses the mark of a name.
    ExpressionOperand copy;
    CopyOperand(copy, targetOperand);
    Resolve(targetOperand);
    const int32_t c = ConvertForAssignment(value, targetOperand);
    Pop(stack, 1);
    if (c != 0) {
      Pop(stack, 1);
      return c;
    }
    if (!(copy.rootFlags & kRootIdentifier)) return kExprErrCallAfterDot;
    CZTValue current;
    uint16_t propertyId = kNoProperty;
    int32_t code = ReadNamedPropertyValue(copy, me, current, propertyId);
    if (code != 0) return code;
    code = WriteOperandToProperty(targetOperand, propertyId, me, current);
    return code;
  }

  [[gnu::noinline]] int32_t Assign() {
    if (withValues) return AssignWithValues();
    if (Depth() < 2) return kExprErrAssignOperands;
    ExpressionOperand& value = Top(stack, 0);
    ExpressionOperand& targetOperand = Top(stack, 1);
    Resolve(value);
    Resolve(targetOperand);
    const int32_t c = ConvertForAssignment(value, targetOperand);
    Pop(stack, 1);
    if (options && options->suppressWrites) return 0;
    if (c < 0) {
      Pop(stack, 1);
      return c;
    }
    if (c == 2 && options && options->strictAssignment && !options->strictAssignmentOff) {
      targetOperand.valueType = 0;
      targetOperand.name = CZTStringPool::Empty();
      targetOperand.kind = TokenKind::VALUE;
      return kExprAssignmentRefused;
    }
    if (c == 0 || c == 24 || c == 2) {
      if (c == 2) targetOperand.valueType = 0;
      // The popped value's record stays intact until the next push.
      const int32_t written = AssignOperand(&form, targetOperand, value);
      if (written < 0) {
        Pop(stack, 1);
        return written;
      }
      // A refused write (positive) does not end the evaluation.
      return 0;
    }
    targetOperand.valueType = 0;
    return 0;
  }

  [[gnu::noinline]] int32_t Dot() {
    if (Depth() < 2) return kExprErrMissingOperand;
    ExpressionOperand& spare = TakeSpare(stack);
    ExpressionOperand& right = Top(stack, 0);
    ExpressionOperand& left = Top(stack, 1);
    const int32_t code = EvaluateMemberAccess(&form, left, right, spare, me, other, holder,
                                              target, mode, formatFlags);
    const uint8_t leftRoot = left.rootFlags;
    Pop(stack, 2);
    if (code < 0) return code;
    if (withValues) {
      Push(stack);
      return 0;
    }
    if (code == kAccessNoValue) spare.kind = TokenKind::VALUE;
    if (code == kAccessNoBase &&
        (((leftRoot & kRootME) && !me) || ((leftRoot & kRootOTHER) && !other) ||
         ((leftRoot & kRootHOLDER) && !holder)))
      return kExprContextObjectNull;
    Push(stack);
    return 0;
  }

  [[gnu::noinline]] int32_t Bracket(size_t& pc) {
    const bool indexedMember = pc + 1 < form.m_code.size() &&
                               TokenAtCode(pc + 1).kind == TokenKind::DOT;
    if (indexedMember) {
      if (Depth() < 3) return kExprErrMissingOperand;
      ExpressionOperand& spare = TakeSpare(stack);
      ExpressionOperand& index = Top(stack, 0);
      Resolve(index);
      const int32_t code =
          EvaluateIndexedMemberAccess(&form, Top(stack, 2), Top(stack, 1), index, spare, me,
                                      other, holder, target, mode, formatFlags);
      Pop(stack, 3);
      if (code < 0) return code;
      Push(stack);
      ++pc;
      return 0;
    }
    if (Depth() < 2) return kExprErrMissingOperand;
    ExpressionOperand& spare = TakeSpare(stack);
    ExpressionOperand& index = Top(stack, 0);
    Resolve(index);
    const int32_t code =
        EvaluateIndexAccess(&form, Top(stack, 1), index, spare, me, mode, formatFlags);
    Pop(stack, 2);
    if (code < 0) return code;
    Push(stack);
    return 0;
  }

  // Scans forward from pc + 1 for a unit of the kind whose marker value
  // matches; the code size when none.
  size_t Find(size_t pc, int kind, int32_t id, int32_t ordinal) const {
    for (size_t k = pc + 1; k < form.m_code.size(); ++k) {
      const ExpressionToken& t = TokenAtCode(k);
      if (t.kind != kind) continue;
      const int32_t v = MarkerValue(t);
      if (((v >> 8) & 0xFF) != id) continue;
      if (ordinal >= 0 && (v & 0xFF) != ordinal) continue;
      return k;
    }
    return form.m_code.size();
  }

  // Executes a branch marker; pc is set to the next unit to run.
  [[gnu::noinline]] int32_t Branch(const ExpressionToken& token, size_t& pc, bool& stop) {
    const int32_t v = MarkerValue(token);
    const int32_t ordinal = v & 0xFF, id = (v >> 8) & 0xFF;
    if (ordinal == 1) {
      branchTaken.push_back(0);
      ++pc;
      return 0;
    }
    if (branchTaken.empty()) return kExprErrNotInstruction;
    if (branchTaken.back() == 1) {
      pc = Find(pc, TokenKind::IF, id, -1);
      if (pc >= form.m_code.size()) stop = true;
      return 0;
    }
    if (!(token.pathFlags & kPathBranchValue)) {
      ++pc;
      return 0;
    }
    if (Depth() < 1) return kExprErrMissingOperand;
    ExpressionOperand& condition = Top(stack, 0);
    Resolve(condition);
    const bool truth = OperandTruth(condition);
    Pop(stack, 1);
    if (truth) {
      branchTaken.back() = 1;
      ++pc;
      return 0;
    }
    const size_t next = Find(pc, TokenKind::BRANCH, id, ordinal + 1);
    if (next >= form.m_code.size()) {
      stop = true;
      return 0;
    }
    if (TokenAtCode(next).pathFlags & kPathBranchValue) {
      branchTaken.back() = 1;
      pc = next + 1;
    } else {
      pc = next;
    }
    return 0;
  }

  // Skips the right operand of && and || when the left one decides.
  [[gnu::noinline]] void ShortCircuit(size_t& pc, size_t& cursor, bool& stop) {
    if (pc == 0) return;
    int32_t v = static_cast<int32_t>(pc) - 1;
    bool skipped = false;
    size_t target = 0;
    while (cursor < form.m_shortCircuit.size()) {
      const ShortCircuitEntry& e = form.m_shortCircuit[cursor];
      if (e.position < v) { ++cursor; continue; }
      if (e.position > v) break;
      if (Depth() < 1 || e.target < 0 || static_cast<size_t>(e.target) >= form.m_code.size()) break;
      const int kind = TokenAtCode(static_cast<size_t>(e.target)).kind;
      if (kind != TokenKind::AND && kind != TokenKind::OR) break;
      ExpressionOperand& top = Top(stack, 0);
      Resolve(top);
      const bool isAnd = kind == TokenKind::AND;
      ExpressionOperand decided;
      const int32_t code = isAnd ? AndOperands(top, TrueConstant(), decided)
                                 : OrOperands(top, FalseConstant(), decided);
      if (code != 0 || decided.number != (isAnd ? 0.0 : 1.0)) break;
      ResetOperand(top);
      SetBoolResult(top, !isAnd);
      target = static_cast<size_t>(e.target);
      v = e.target;
      skipped = true;
    }
    if (skipped) {
      pc = target + 1;
      if (pc >= form.m_code.size()) stop = true;
    }
  }
};

}  // namespace

namespace {

// Formulas of numbers and plain names of ME joined by + - * / and one final
// comparison are most of what dispatching rules evaluate. They run here on
// plain doubles, with the same rules as the operand routines for that case
// (both operands of the number class give a Float8; comparisons within
// 1e-6). The shape of the code is judged once, when the plan is built: a
// code outside it is marked refused and always takes the general machine.
// A run that meets a value the plan cannot take -- a name without exactly
// one stored Int4 or Float8 value, a marker value, a division by zero --
// answers kPlainArithmeticDeclined with nothing changed.
constexpr double kOrderEpsilon = 1e-6;
constexpr int kArithmeticDepth = 16;
// Slots of one plan: numbers, names and partial results.
constexpr size_t kArithmeticSlots = 64;

using Form = CZTExpression_CompleteForm;
enum : uint8_t { kStepAdd, kStepSub, kStepMul, kStepDiv, kStepGT, kStepGE, kStepLT, kStepLE,
                 kStepEQ, kStepNE };

// The plan of the code, or false when its shape is not plain arithmetic.
bool BuildArithmeticPlan(Form& form) {
  constexpr uint8_t kNamedRoots = kRootME | kRootOTHER | kRootHOLDER | kRootPROJECT;
  constexpr uint8_t kNamedPaths = kPathTARGET | kPathINPUT | kPathWORKSPACE;
  // Slot kinds: 0 number, 1 a name's number (a comparison of a name looks
  // at its definition: left to the general machine), 2 a truth value.
  uint8_t kinds[kArithmeticDepth];
  uint8_t slots[kArithmeticDepth];
  int depth = 0;
  const size_t n = form.m_code.size();
  if (n >= kArithmeticSlots) return false;
  // Numbers first, so that each run copies them in one block.
  size_t nextSlot = 0;
  for (size_t pc = 0; pc < n; ++pc)
    if (form.m_tokens[form.m_code[pc]].kind == TokenKind::NUM) ++nextSlot;
  size_t numberSlot = 0;
  form.m_arithmeticNumbers.assign(nextSlot, 0.0);
  for (size_t pc = 0; pc < n; ++pc) {
    const ExpressionToken& token = form.m_tokens[form.m_code[pc]];
    const int kind = token.kind;
    if (kind == TokenKind::NUM || kind == TokenKind::PROP) {
      if (depth == kArithmeticDepth) return false;
      if (kind == TokenKind::NUM) {
        if (token.unit != kUnitNone || token.valueType == kValueTypeTime ||
            token.valueType == kValueTypeTimeSpan || token.valueType == kValueTypeBool)
          return false;
        form.m_arithmeticNumbers[numberSlot] = token.value;
        slots[depth] = static_cast<uint8_t>(numberSlot++);
        kinds[depth++] = 0;
      } else {
        if ((token.rootFlags & (kNamedRoots | kRootFromContext)) != kRootFromContext ||
            (token.pathFlags & kNamedPaths) || token.propertyId == kNoProperty)
          return false;
        Form::ArithmeticName name;
        name.propertyId = token.propertyId;
        name.slot = static_cast<uint8_t>(nextSlot++);
        form.m_arithmeticNames.push_back(name);
        slots[depth] = name.slot;
        kinds[depth++] = 1;
      }
      continue;
    }
    if (depth < 2) return false;
    const uint8_t rk = kinds[depth - 1], lk = kinds[depth - 2];
    if (rk == 2 || lk == 2) return false;
    Form::ArithmeticOperation operation;
    uint8_t k = 0;
    switch (kind) {
      case TokenKind::PLUS: operation.op = kStepAdd; break;
      case TokenKind::MINUS: operation.op = kStepSub; break;
      case TokenKind::MUL: operation.op = kStepMul; break;
      case TokenKind::DIV: operation.op = kStepDiv; break;
      case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
      case TokenKind::EQ: case TokenKind::NE:
        if (rk == 1 || lk == 1) return false;
        operation.op = kind == TokenKind::GT   ? kStepGT
                       : kind == TokenKind::GE ? kStepGE
                       : kind == TokenKind::LT ? kStepLT
                       : kind == TokenKind::LE ? kStepLE
                       : kind == TokenKind::EQ ? kStepEQ
                                               : kStepNE;
        k = 2;
        break;
      default:
        return false;
    }
    operation.left = slots[depth - 2];
    operation.right = slots[depth - 1];
    operation.slot = static_cast<uint8_t>(nextSlot++);
    form.m_arithmeticOperations.push_back(operation);
    --depth;
    slots[depth - 1] = operation.slot;
    kinds[depth - 1] = k;
  }
  // A lone number or name keeps its own type and text: the general machine.
  return depth == 1 && kinds[0] != 1 && n >= 3 && nextSlot <= kArithmeticSlots;
}

// The definitions of the plan's names, looked up again after any change of
// definitions.
void RefreshPlanDefinitions(Form& form, uint64_t generation) {
  for (Form::ArithmeticName& name : form.m_arithmeticNames)
    name.def = LookupPropertyDefinition(name.propertyId);
  form.m_arithmeticPlanGeneration = generation;
}

// The single stored number of a plain name of ME; false when the general
// read would answer anything else (default value, no value, several values,
// a non-number, an accessor).
inline bool ReadPlainNumber(CZTObject* me, Form::ArithmeticName& name, double& number) {
  if (!me) return false;
  const CZTPropertyDef* def = name.def;
  // A deleted definition reads as absent; a code alias is a user
  // definition of kind WBSKey: never a number.
  if (!def || def->GetStatusFlag() == kDeleted || def->GetAccessor() ||
      def->GetValueType() == kValueTypeWBSKey)
    return false;
  uint32_t type = 0;
  const int32_t count = me->ReadSingleStoredNumber(name.propertyId, name.storePosition, type, number);
  if (count < 0) {
    CZTValue value;
    if (me->GetValueCount(name.propertyId) != 1 ||
        !me->GetPropertyValue(name.propertyId, value, 0))
      return false;
    type = value.GetType();
    if (type == kValueTypeInt4) number = value.GetInt4();
    else if (type == kValueTypeFloat8) number = value.GetFloat8();
  } else if (count != 1) {
    return false;
  }
  // The markers of a value not set read as no value.
  if (type == kValueTypeInt4) return number != static_cast<double>(INT32_MAX);
  if (type == kValueTypeFloat8) return number != DBL_MAX;
  return false;
}

int32_t RunArithmeticPlan(Form& form, CZTObject* me, CZTValue& result) {
  const uint64_t generation = PropertyDefinitionGeneration();
  if (form.m_arithmeticPlanGeneration != generation) RefreshPlanDefinitions(form, generation);
  double slot[kArithmeticSlots];
  const size_t numbers = form.m_arithmeticNumbers.size();
  for (size_t i = 0; i < numbers; ++i) slot[i] = form.m_arithmeticNumbers[i];
  for (Form::ArithmeticName& name : form.m_arithmeticNames)
    if (!ReadPlainNumber(me, name, slot[name.slot])) return kPlainArithmeticDeclined;
  // A comparison answers a truth value, which no operation takes: it can
  // only be the last step. The steps before it are + - * /: + - * are
  // chosen from their three results by index rather than by a branch per
  // step, which the processor would mispredict as the steps alternate; a
  // division (slow, and refused by zero) keeps its own branch.
  const std::vector<Form::ArithmeticOperation>& steps = form.m_arithmeticOperations;
  const Form::ArithmeticOperation& last = steps.back();
  const bool compares = last.op >= kStepGT;
  const size_t arithmetic = steps.size() - (compares ? 1 : 0);
  for (size_t i = 0; i < arithmetic; ++i) {
    const Form::ArithmeticOperation& operation = steps[i];
    const double l = slot[operation.left], r = slot[operation.right];
    if (operation.op == kStepDiv) {
      if (r == 0.0) return kPlainArithmeticDeclined;
      slot[operation.slot] = l / r;
      continue;
    }
    const double results[3] = {l + r, l - r, l * r};
    slot[operation.slot] = results[operation.op < 3 ? operation.op : 0];
  }
  result.Reset();
  if (!compares) {
    result.SetFloat8(slot[last.slot]);
    return 0;
  }
  const double d = slot[last.left] - slot[last.right];
  bool truth = false;
  switch (last.op) {
    case kStepGT: truth = d >= kOrderEpsilon; break;
    case kStepGE: truth = d > -kOrderEpsilon; break;
    case kStepLT: truth = -d >= kOrderEpsilon; break;
    case kStepLE: truth = -d > -kOrderEpsilon; break;
    case kStepEQ: truth = d > -kOrderEpsilon && d < kOrderEpsilon; break;
    default: truth = !(d > -kOrderEpsilon && d < kOrderEpsilon); break;
  }
  result.SetBool(truth);
  return 0;
}

}  // namespace

int32_t TryPlainArithmetic(CZTExpression_CompleteForm& form, CZTObject* me, CZTValue& result) {
  if (form.m_errorCode != 0) return kPlainArithmeticDeclined;
  if (form.m_arithmeticPlanState == CZTExpression_CompleteForm::kPlanUnknown) {
    const bool plain = BuildArithmeticPlan(form);
    if (!plain) {
      form.m_arithmeticNumbers.clear();
      form.m_arithmeticNames.clear();
      form.m_arithmeticOperations.clear();
    }
    form.m_arithmeticPlanState = plain ? CZTExpression_CompleteForm::kPlanReady
                                       : CZTExpression_CompleteForm::kPlanRefused;
    form.m_arithmeticPlanGeneration = 0;
  }
  if (form.m_arithmeticPlanState != CZTExpression_CompleteForm::kPlanReady)
    return kPlainArithmeticDeclined;
  if (form.m_shortCircuitStale) BuildShortCircuitTable(form);
  return RunArithmeticPlan(form, me, result);
}

namespace {

int32_t RunCode(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                CZTObject* holder, CZTObject* target, CZTValue& result,
                EvaluationOptions* options, int32_t mode, int32_t formatFlags, bool withValues) {
  // A form that failed to compile never runs.
  if (form.m_errorCode != 0) return form.m_errorCode;
  if (form.m_shortCircuitStale) BuildShortCircuitTable(form);
  if (!withValues && !options) {
    const int32_t code = TryPlainArithmetic(form, me, result);
    if (code != kPlainArithmeticDeclined) return code;
  }
  StackLease lease;
  Machine m{form, me, other, holder, target, options, mode, formatFlags,
            options ? InputContextFrom(options) : InputContext{}, *lease, withValues, {}};
  EvaluationStack& stack = *lease;
  size_t cursor = 0;
  size_t pc = 0;
  // Code and tokens stay as they are while the form runs (it is marked
  // busy): read them through plain pointers.
  const size_t n = form.m_code.size();
  const uint16_t* const codeUnits = form.m_code.data();
  const ExpressionToken* const tokens = form.m_tokens.data();
  const bool shortCircuits = form.m_hasShortCircuit;
  while (pc < n) {
    bool stop = false;
    if (shortCircuits) {
      m.ShortCircuit(pc, cursor, stop);
      if (stop) break;
    }
    const ExpressionToken& token = m.TokenAtCode(pc, codeUnits, tokens);
    int32_t code = 0;
    size_t next = pc + 1;
    switch (token.kind) {
      case TokenKind::NUM: code = m.NumberLiteral(token); break;
      case TokenKind::PROP: m.Name(token); break;
      case TokenKind::NOVALUE: case TokenKind::VALUE: case TokenKind::UTIME:
      case TokenKind::STRING: case TokenKind::DELETE:
        code = m.Literal(token);
        break;
      // With fewer than two operands (a unary plus) nothing happens. One
      // case per operator: each calls its routine directly.
      case TokenKind::PLUS:
        if (m.Depth() >= 2) code = m.BinaryOf<AddOperands>();
        break;
      case TokenKind::MINUS:
        if (m.Depth() >= 2) code = m.BinaryOf<SubtractOperands>();
        break;
      case TokenKind::MUL:
        if (m.Depth() >= 2) code = m.BinaryOf<MultiplyOperands>();
        break;
      case TokenKind::DIV:
        if (m.Depth() >= 2) code = m.BinaryOf<DivideOperands>();
        break;
      case TokenKind::MOD:
        if (m.Depth() >= 2) code = m.BinaryOf<ModuloOperands>();
        break;
      case TokenKind::NEG:
        if (m.Depth() < 1) break;
        code = m.Unary(NegateOperand);
        break;
      case TokenKind::NOT:
        code = m.Depth() < 1 ? kExprErrMissingOperand : m.Unary(NotOperand);
        break;
      case TokenKind::AND:
        code = m.Binary([](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return AndOperands(r, l, s);
        });
        break;
      case TokenKind::OR:
        code = m.Binary([](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return OrOperands(r, l, s);
        });
        break;
      case TokenKind::BITAND: code = m.BinaryOf<BitAndOperands>(); break;
      case TokenKind::BITOR: code = m.BinaryOf<BitOrOperands>(); break;
      case TokenKind::POW: code = m.BinaryOf<PowerOperands>(); break;
      case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
      case TokenKind::EQ: case TokenKind::NE: {
        const CompareOp op = token.kind == TokenKind::GT   ? CompareOp::kGT
                             : token.kind == TokenKind::GE ? CompareOp::kGE
                             : token.kind == TokenKind::LT ? CompareOp::kLT
                             : token.kind == TokenKind::LE ? CompareOp::kLE
                             : token.kind == TokenKind::EQ ? CompareOp::kEQ
                                                           : CompareOp::kNE;
        const OperatorContext context{mode, formatFlags, -1, nullptr, nullptr, nullptr};
        code = m.Binary([&](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return CompareOperands(op, &form, r, l, s, context);
        });
        break;
      }
      case TokenKind::FUNC: code = m.Call(token, codeUnits[pc]); break;
      case TokenKind::FUNCFSTR: {
        if (m.Depth() < 2) {
          code = kExprErrArgumentCount;
          break;
        }
        code = m.Binary([](ExpressionOperand& pattern, ExpressionOperand& value,
                           ExpressionOperand& s) { return EvaluateFormat(value, pattern, s); });
        break;
      }
      case TokenKind::ASSIGN: code = m.Assign(); break;
      case TokenKind::DOT: code = m.Dot(); break;
      case TokenKind::RBRACKET:
        code = m.Bracket(pc);
        next = pc + 1;
        break;
      case TokenKind::COMMA: break;
      case TokenKind::IF:
        if (!m.branchTaken.empty()) m.branchTaken.pop_back();
        break;
      case TokenKind::BRANCH:
        code = m.Branch(token, pc, stop);
        next = pc;
        break;
      default:
        code = kExprErrNotInstruction;
        break;
    }
    if (code != 0) return code;
    if (stop) break;
    pc = next;
  }
  if (stack.top == 0) return kExprErrNoForm;
  ExpressionOperand& last = Top(stack, 0);
  m.Resolve(last);
  if (stack.top > 1 || last.kind == TokenKind::NOVALUE) return kExprErrNotOneValue;
  if (withValues) {
    CZTValue converted;
    const int32_t code = OperandToValueWithValues(&form, last, converted);
    if (code == 0 || code == kExprErrTextCut) {
      result.Reset();
      CZTValue::MoveFrom(result, converted);
    }
    return code;
  }
  if (options) {
    options->resultOwner = last.owner;
    options->resultPropertyId = last.propertyId;
    options->resultValues.reset();
    if (last.values && last.values->size() >= 2) {
      options->resultValues.reset(new std::vector<CZTValue>());
      for (const CZTValue& v : *last.values) {
        CZTValue copy;
        CZTValue::Clone(copy, v, false);
        options->resultValues->push_back(std::move(copy));
      }
    }
  }
  const bool conversionFlag = options ? options->conversionFlag : false;
  if (ConvertsWithoutText(last.valueType)) return OperandToValue(last, result, conversionFlag);
  CZTValue converted;
  const int32_t code = OperandToValue(last, converted, conversionFlag);
  if (code == 0 || code == kExprErrTextCut) {
    result.Reset();
    CZTValue::MoveFrom(result, converted);
  }
  return code;
}

}  // namespace

int32_t ExecuteCode(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                    CZTObject* holder, CZTObject* target, CZTValue& result,
                    EvaluationOptions* options, int32_t mode, int32_t formatFlags) {
  form.m_flags |= kFormEvaluateNested;
  return RunCode(form, me, other, holder, target, result, options, mode, formatFlags, false);
}

int32_t ExecuteCodeTyped(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                         CZTObject* holder, CZTValue& result, EvaluationOptions* options,
                         int32_t mode, int32_t formatFlags) {
  form.m_flags |= kFormEvaluateNested;
  // The typed members are the plain routines with the typed read mode and
  // no TARGET object.
  return RunCode(form, me, other, holder, nullptr, result, options, mode | kReadModeTyped,
                 formatFlags, false);
}

int32_t ExecuteCodeWithValues(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                              CZTObject* holder, CZTValue& result, bool evaluateNested,
                              int32_t formatFlags) {
  form.RebuildIfMarked();
  if (evaluateNested) form.m_flags |= kFormEvaluateNested;
  else form.m_flags &= static_cast<uint8_t>(~kFormEvaluateNested);
  return RunCode(form, me, other, holder, nullptr, result, nullptr, 3, formatFlags, true);
}
