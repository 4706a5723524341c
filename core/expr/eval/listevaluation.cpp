#include "core/expr/eval/listevaluation.h"

#include <deque>
#include <vector>

#include "core/expr/eval/comparisons.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/formatoperator.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/operators.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/expr/eval/propertywrite.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/lists/listarguments.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/util/truncatedouble.h"

namespace {

// An operand list without elements was consumed.
constexpr int32_t kListWithoutElements = 4;

using BinaryRoutine = int32_t (*)(ExpressionOperand&, ExpressionOperand&, ExpressionOperand&);

struct ListMachine {
  CZTExpression_CompleteForm& form;
  CZTObject* me;
  CZTObject* other;
  CZTObject* holder;
  CZTObject* target;
  EvaluationOptions* options;
  int32_t formatFlags;
  InputContext input;
  std::deque<ExpressionOperand> queue;
  ExpressionOperand work;  // each instruction's result list is built here
  std::vector<uint8_t> branchTaken;

  const ExpressionToken& TokenAtCode(size_t pc) const {
    return form.m_tokens[form.m_code[pc]];
  }
  size_t Depth() const { return queue.size(); }

  void ResolveElements(ExpressionOperand& list) {
    if (!list.operands) return;
    for (ExpressionOperand& element : *list.operands)
      ResolveOperand(&form, element, me, other, holder, target, 3, formatFlags, &input);
  }
  void StartWork() { ResetOperand(work); }
  void PushWork() {
    queue.push_back(std::move(work));
    work = ExpressionOperand();
  }
  // Pops the top list into `list`; false when it has no elements.
  bool PopList(ExpressionOperand& list) {
    list = std::move(queue.back());
    queue.pop_back();
    return list.operands != nullptr;
  }
  static const std::vector<ExpressionOperand>& ElementsOf(const ExpressionOperand& list) {
    return *list.operands;
  }

  int32_t Literal(const ExpressionToken& token, uint16_t tokenIndex) {
    StartWork();
    ExpressionOperand element;
    LoadOperandFromToken(element, token);
    int32_t code = 0;
    switch (token.kind) {
      case TokenKind::NUM: code = PrepareNumberOperand(me, element); break;
      case TokenKind::UTIME: code = PrepareTimeOperand(element); break;
      case TokenKind::STRING: code = PrepareStringOperand(&form, element); break;
      case TokenKind::NOVALUE: SetOperandNoValue(element); break;
      case TokenKind::VALUE:
        element.valueType = 0;
        element.name = CZTStringPool::Empty();
        break;
      case TokenKind::PROP:
        if (token.pathFlags & kPathTARGET) ReplaceTarget(tokenIndex);
        break;
      default: break;
    }
    if (code < 0) return code;
    AppendElement(work, element);
    PushWork();
    return 0;
  }

  // In the list form TARGET stands for the first object of its class in the
  // current project, for the rest of the evaluation.
  void ReplaceTarget(uint16_t tokenIndex) {
    CZTRootObject* root = GetRootObject();
    CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
    // The class is told by the token's position in the token sequence.
    size_t position = 0;
    while (position < form.m_sequence.size() && form.m_sequence[position] != tokenIndex)
      ++position;
    const uint16_t classId = ResolveTargetClass(form, position);
    target = project ? FindChildByClassID(project, classId) : nullptr;
  }

  // Right list outermost, left list inside. A strict operator ends the
  // evaluation on a negative code; a tolerant one skips that combination.
  template <typename F>
  int32_t Binary(F routine, bool tolerant) {
    if (Depth() < 2) return kExprErrMissingOperand;
    ExpressionOperand right, left;
    const bool rightOk = PopList(right);
    const bool leftOk = PopList(left);
    if (!rightOk || !leftOk) return kListWithoutElements;
    ResolveElements(right);
    ResolveElements(left);
    StartWork();
    int32_t failure = 0;
    for (const ExpressionOperand& r : ElementsOf(right)) {
      for (const ExpressionOperand& l : ElementsOf(left)) {
        ExpressionOperand rc(r), lc(l), result;
        if (!TakeResult(routine(rc, lc, result), result, tolerant, failure)) return failure;
      }
    }
    return FinishWork(failure);
  }

  int32_t Unary(int32_t (*routine)(ExpressionOperand&, ExpressionOperand&), bool tolerant) {
    ExpressionOperand list;
    if (!PopList(list)) return kListWithoutElements;
    ResolveElements(list);
    StartWork();
    int32_t failure = 0;
    for (const ExpressionOperand& e : ElementsOf(list)) {
      ExpressionOperand ec(e), result;
      if (!TakeResult(routine(ec, result), result, tolerant, failure)) return failure;
    }
    return FinishWork(failure);
  }

  // One element's result joins the working list. A failure ends the
  // operation unless it is tolerant, which only remembers it.
  bool TakeResult(int32_t code, ExpressionOperand& result, bool tolerant, int32_t& failure) {
    if (code >= 0) {
      AppendElement(work, result);
      return true;
    }
    failure = code;
    return tolerant;
  }
  // A tolerant operation fails only when no element gave a result.
  int32_t FinishWork(int32_t failure) {
    if (failure != 0 && !work.operands) return failure;
    PushWork();
    return 0;
  }

  int32_t Call(const ExpressionToken& token, uint16_t tokenIndex) {
    const IZTInCodeFunctionBase* function = token.function;
    if (!function) {
      const IZTFunctionRegistry* registry = GetFunctionRegistry();
      function = registry ? registry->FindFunctionByName(token.name) : nullptr;
    }
    const int32_t arity = function ? function->arity : 255;
    if (arity == 5 || arity > 6) return kExprErrArgumentCount;
    if (Depth() < static_cast<size_t>(arity)) return kExprErrArgumentCount;
    std::vector<ExpressionOperand> lists(static_cast<size_t>(arity));
    bool complete = true;
    for (int32_t i = arity - 1; i >= 0; --i)
      complete = PopList(lists[static_cast<size_t>(i)]) && complete;
    if (!complete) return kListWithoutElements;
    for (ExpressionOperand& list : lists) ResolveElements(list);
    const OperatorContext context{3, formatFlags, tokenIndex, me, other, holder};
    StartWork();
    // One call per combination of argument elements; `counter` runs like an
    // odometer whose outermost digit is `order[0]`.
    std::vector<int32_t> order;
    if (arity == 2) order = {1, 0};
    else for (int32_t i = 0; i < arity; ++i) order.push_back(i);
    std::vector<size_t> counter(static_cast<size_t>(arity), 0);
    for (const ExpressionOperand& list : lists)
      if (list.operands->empty()) {
        PushWork();
        return 0;
      }
    while (true) {
      std::vector<ExpressionOperand> arguments(static_cast<size_t>(arity));
      ExpressionOperand* pointers[6] = {};
      for (int32_t i = 0; i < arity; ++i) {
        const size_t k = static_cast<size_t>(i);
        arguments[k] = (*lists[k].operands)[counter[k]];
        pointers[i] = &arguments[k];
      }
      ExpressionOperand result;
      LoadOperandFromToken(result, token);
      int32_t code = 0;
      switch (arity) {
        case 0: code = CallFunction0(token.function, result, formatFlags); break;
        case 1:
          code = CallFunction1(token.function, &form, *pointers[0], result, formatFlags);
          break;
        case 2:
          code = CallFunction2(token.function, &form, *pointers[0], *pointers[1], result, context,
                               options);
          break;
        case 3:
          code = CallFunction3(token.function, &form, *pointers[0], *pointers[1], *pointers[2],
                               result, me, context, options);
          break;
        case 4:
          code = CallFunction4(token.function, &form, pointers, result, context, options);
          break;
        default: code = CallFunction6(token.function, pointers, result, formatFlags); break;
      }
      if (code < 0) return code;
      // A function that failed or refused its arguments gives an empty value.
      if (code > 0) ResetOperand(result);
      AppendElement(work, result);
      // Next combination: the innermost argument moves first.
      int32_t digit = arity - 1;
      for (; digit >= 0; --digit) {
        const size_t k = static_cast<size_t>(order[static_cast<size_t>(digit)]);
        if (++counter[k] < lists[k].operands->size()) break;
        counter[k] = 0;
      }
      if (digit < 0) break;
    }
    PushWork();
    return 0;
  }

  int32_t Assign() {
    if (Depth() < 2) return kExprErrAssignOperands;
    ExpressionOperand values, targets;
    const bool valuesOk = PopList(values);
    const bool targetsOk = PopList(targets);
    if (!valuesOk || !targetsOk) return kListWithoutElements;
    ResolveElements(values);
    ResolveElements(targets);
    StartWork();
    const bool suppress = options && options->suppressWrites;
    const bool strict = options && options->strictAssignment && !options->strictAssignmentOff;
    int32_t failure = 0;
    for (const ExpressionOperand& v : ElementsOf(values)) {
      for (const ExpressionOperand& t : ElementsOf(targets)) {
        ExpressionOperand value(v), targetOperand(t);
        const int32_t c = ConvertForAssignment(value, targetOperand);
        if (suppress) {
          AppendElement(work, targetOperand);
          continue;
        }
        if (c == 2 && strict) {
          targetOperand.valueType = 0;
          targetOperand.name = CZTStringPool::Empty();
          targetOperand.kind = TokenKind::VALUE;
          AppendElement(work, targetOperand);
          failure = kExprAssignmentRefused;
          continue;
        }
        if (c != 0 && c != 24 && c != 2) {
          failure = c;
          continue;
        }
        if (c == 2) targetOperand.valueType = 0;
        const int32_t written = AssignOperand(&form, targetOperand, value);
        if (written < 0) {
          failure = written;
          continue;
        }
        AppendElement(work, targetOperand);
      }
    }
    if (failure != 0 && !work.operands) return failure;
    PushWork();
    return 0;
  }

  int32_t Dot() {
    if (Depth() < 2) return kExprErrMissingOperand;
    ExpressionOperand right, left;
    const bool rightOk = PopList(right);
    const bool leftOk = PopList(left);
    if (!rightOk || !leftOk) return kListWithoutElements;
    StartWork();
    int32_t failure = 0;
    for (const ExpressionOperand& l : ElementsOf(left)) {
      for (const ExpressionOperand& r : ElementsOf(right)) {
        ExpressionOperand lc(l), rc(r), result;
        const int32_t code = EvaluateMemberAccessList(&form, lc, rc, result, me, other, holder,
                                                      target, formatFlags);
        if (code < 0) {
          failure = code;
          continue;
        }
        if (code == kAccessNoBase &&
            (((l.rootFlags & kRootME) && !me) || ((l.rootFlags & kRootOTHER) && !other) ||
             ((l.rootFlags & kRootHOLDER) && !holder)))
          return kExprContextObjectNull;
        if (!result.operands) continue;
        if (code == kAccessNoValue)
          for (ExpressionOperand& e : *result.operands) e.kind = TokenKind::VALUE;
        AppendElements(work, *result.operands);
      }
    }
    if (failure != 0 && !work.operands) return failure;
    PushWork();
    return 0;
  }

  // An index result already holds the one value its index selected; the
  // property's other values it keeps would be taken as further elements (and
  // an index counted from 1, 0 for the last, as a position counted from 0).
  void AppendSelected(ExpressionOperand& result) {
    result.values.reset();
    AppendElement(work, result);
  }

  int32_t Bracket(size_t& pc) {
    const bool indexedMember = pc + 1 < form.m_code.size() &&
                               TokenAtCode(pc + 1).kind == TokenKind::DOT;
    int32_t failure = 0;
    if (indexedMember) {
      if (Depth() < 3) return kExprErrMissingOperand;
      ExpressionOperand indexes, members, bases;
      const bool a = PopList(indexes), b = PopList(members), c = PopList(bases);
      if (!a || !b || !c) return kListWithoutElements;
      ResolveElements(indexes);
      StartWork();
      for (const ExpressionOperand& i : ElementsOf(indexes))
        for (const ExpressionOperand& m : ElementsOf(members))
          for (const ExpressionOperand& b2 : ElementsOf(bases)) {
            ExpressionOperand ic(i), mc(m), bc(b2), result;
            const int32_t code = EvaluateIndexedMemberAccess(&form, bc, mc, ic, result, me, other,
                                                             holder, target, 3, formatFlags);
            if (code < 0) {
              failure = code;
              continue;
            }
            AppendSelected(result);
          }
      ++pc;
    } else {
      if (Depth() < 2) return kExprErrMissingOperand;
      ExpressionOperand indexes, bases;
      const bool a = PopList(indexes), b = PopList(bases);
      if (!a || !b) return kListWithoutElements;
      ResolveElements(indexes);
      StartWork();
      for (const ExpressionOperand& b2 : ElementsOf(bases))
        for (const ExpressionOperand& i : ElementsOf(indexes)) {
          ExpressionOperand ic(i), bc(b2), result;
          const int32_t code = EvaluateIndexAccess(&form, bc, ic, result, me, 3, formatFlags);
          if (code < 0) {
            failure = code;
            continue;
          }
          AppendSelected(result);
        }
    }
    if (failure != 0 && !work.operands) return failure;
    PushWork();
    return 0;
  }

  size_t Find(size_t pc, int kind, int32_t id, int32_t ordinal) const {
    for (size_t k = pc + 1; k < form.m_code.size(); ++k) {
      const ExpressionToken& t = TokenAtCode(k);
      if (t.kind != kind) continue;
      const int32_t v = TruncateToInt32OrMarker(t.value);
      if (((v >> 8) & 0xFF) != id) continue;
      if (ordinal >= 0 && (v & 0xFF) != ordinal) continue;
      return k;
    }
    return form.m_code.size();
  }

  // As the main evaluation's branch, with a list as condition: true when
  // every element is true.
  int32_t Branch(const ExpressionToken& token, size_t& pc, bool& stop) {
    const int32_t v = TruncateToInt32OrMarker(token.value);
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
    ExpressionOperand condition;
    PopList(condition);
    ResolveElements(condition);
    bool truth = true;
    if (condition.operands)
      for (const ExpressionOperand& e : *condition.operands) truth = truth && OperandTruth(e);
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
};

}  // namespace

int32_t ExecuteCodeToList(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                          CZTObject* holder, CZTObject* target, std::vector<CZTValue>& values,
                          EvaluationOptions* options, int32_t formatFlags) {
  if (form.m_errorCode != 0) return form.m_errorCode;
  form.m_flags |= kFormEvaluateNested;
  ListMachine m{form, me, other, holder, target, options, formatFlags,
                InputContextFrom(options), {}, {}, {}};
  size_t pc = 0;
  const size_t n = form.m_code.size();
  while (pc < n) {
    const ExpressionToken& token = m.TokenAtCode(pc);
    int32_t code = 0;
    size_t next = pc + 1;
    bool stop = false;
    switch (token.kind) {
      case TokenKind::NOVALUE: case TokenKind::VALUE: case TokenKind::NUM:
      case TokenKind::UTIME: case TokenKind::STRING: case TokenKind::PROP:
      case TokenKind::DELETE:
        code = m.Literal(token, form.m_code[pc]);
        break;
      case TokenKind::PLUS: case TokenKind::MINUS: case TokenKind::MUL: case TokenKind::DIV:
      case TokenKind::MOD: {
        // With fewer than two operands (a unary plus) nothing happens.
        if (m.Depth() < 2) break;
        const BinaryRoutine routine = token.kind == TokenKind::PLUS    ? AddOperands
                                      : token.kind == TokenKind::MINUS ? SubtractOperands
                                      : token.kind == TokenKind::MUL   ? MultiplyOperands
                                      : token.kind == TokenKind::DIV   ? DivideOperands
                                                                       : ModuloOperands;
        code = m.Binary(routine, false);
        break;
      }
      case TokenKind::NEG:
        if (m.Depth() < 1) break;
        code = m.Unary(NegateOperand, false);
        break;
      case TokenKind::NOT:
        code = m.Depth() < 1 ? kExprErrMissingOperand : m.Unary(NotOperand, true);
        break;
      // Both operands are always evaluated: no short circuit in the list form.
      case TokenKind::AND:
        code = m.Binary([](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return AndOperands(r, l, s);
        }, false);
        break;
      case TokenKind::OR:
        code = m.Binary([](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return OrOperands(r, l, s);
        }, false);
        break;
      case TokenKind::BITAND: code = m.Binary(BitAndOperands, true); break;
      case TokenKind::BITOR: code = m.Binary(BitOrOperands, true); break;
      case TokenKind::POW: code = m.Binary(PowerOperands, false); break;
      case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
      case TokenKind::EQ: case TokenKind::NE: {
        const CompareOp op = token.kind == TokenKind::GT   ? CompareOp::kGT
                             : token.kind == TokenKind::GE ? CompareOp::kGE
                             : token.kind == TokenKind::LT ? CompareOp::kLT
                             : token.kind == TokenKind::LE ? CompareOp::kLE
                             : token.kind == TokenKind::EQ ? CompareOp::kEQ
                                                           : CompareOp::kNE;
        const OperatorContext context{3, formatFlags, -1, nullptr, nullptr, nullptr};
        code = m.Binary([&](ExpressionOperand& r, ExpressionOperand& l, ExpressionOperand& s) {
          return CompareOperands(op, &form, r, l, s, context);
        }, false);
        break;
      }
      case TokenKind::FUNC: code = m.Call(token, form.m_code[pc]); break;
      case TokenKind::FUNCFSTR:
        if (m.Depth() < 2) {
          code = kExprErrArgumentCount;
          break;
        }
        code = m.Binary([](ExpressionOperand& pattern, ExpressionOperand& value,
                           ExpressionOperand& s) { return EvaluateFormat(value, pattern, s); },
                        true);
        break;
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
  if (m.queue.empty()) return kExprErrNoForm;
  ExpressionOperand last;
  const bool hasElements = m.PopList(last);
  m.ResolveElements(last);
  if (!m.queue.empty()) return kExprErrNotOneValue;
  if (!hasElements) return kListWithoutElements;
  if (last.kind == TokenKind::NOVALUE) return kExprErrNotOneValue;
  const std::vector<ExpressionOperand>& elements = *last.operands;
  if (options && !elements.empty()) {
    options->resultOwner = elements.front().owner;
    options->resultPropertyId = elements.front().propertyId;
  }
  for (const ExpressionOperand& element : elements) {
    CZTValue converted;
    const int32_t code =
        OperandToValue(element, converted, options ? options->conversionFlag : false);
    if (code == 0 || code == kExprErrTextCut) values.push_back(std::move(converted));
    if (code != 0) return code;
  }
  return 0;
}
