#include "core/expr/eval/listcomparisons.h"

#include <mutex>
#include <vector>

#include "core/expr/eval/operators.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint8_t kListPathDefaultValue = 0x40;

// Pauses the open document's undo recording. Nested and concurrent pauses
// share one count, so the state put back by the last one is the state
// before the first.
class RecordingPause {
 public:
  RecordingPause() {
    std::lock_guard<std::mutex> guard(Mutex());
    if (Depth()++ == 0) {
      CZTCommandManager* manager = GetCommandManager();
      Saved() = manager ? manager->recording : true;
      if (manager) manager->recording = false;
    }
  }
  ~RecordingPause() {
    std::lock_guard<std::mutex> guard(Mutex());
    if (--Depth() == 0) {
      if (CZTCommandManager* manager = GetCommandManager()) manager->recording = Saved();
    }
  }
  RecordingPause(const RecordingPause&) = delete;
  RecordingPause& operator=(const RecordingPause&) = delete;

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static int& Depth() {
    static int depth = 0;
    return depth;
  }
  static bool& Saved() {
    static bool saved = true;
    return saved;
  }
};

int32_t ListValueCount(const ExpressionOperand& list) {
  if (list.values) return static_cast<int32_t>(list.values->size());
  if ((list.pathFlags & kListPathDefaultValue) || !list.owner) return 0;
  return list.owner->GetValueCount(list.propertyId);
}

// E: a copy of the list operand holding every value of its property.
void ReadList(CZTExpression_CompleteForm* form, const ExpressionOperand& list,
              ExpressionOperand& e, const OperatorContext& context) {
  CopyOperand(e, list);
  e.values.reset();
  CZTValue last;
  if (ReadOperandProperty(e, list.owner, last, 0) != 0) {
    EmptyOperand(e);
    return;
  }
  LoadPropertyValueIntoOperand(form, e, last, list.owner, context.mode, context.formatFlags);
}

// Loads value i (1-based) of E's list into E; non-zero when it cannot be.
int32_t LoadElement(CZTExpression_CompleteForm* form, ExpressionOperand& e, int32_t i,
                    CZTObject* owner, const OperatorContext& context) {
  if (!e.values || i > static_cast<int32_t>(e.values->size())) return kListNoOwner;
  CZTValue v;
  CZTValue::CopyShallow(v, (*e.values)[static_cast<size_t>(i - 1)]);
  e.valueType = v.GetType();
  const int32_t code =
      LoadPropertyValueIntoOperand(form, e, v, owner, context.mode, context.formatFlags);
  if (code == 0 && e.kind == TokenKind::PROP) e.kind = TokenKind::STRING;
  return code;
}

bool ValuePairPasses(CompareOp op, const CZTValue& l, const CZTValue& r) {
  switch (op) {
    case CompareOp::kGT: return !CZTValue::IsLessOrEqual(l, r);
    case CompareOp::kGE: return !CZTValue::IsLessThan(l, r);
    case CompareOp::kLT: return !CZTValue::IsGreaterOrEqual(l, r);
    case CompareOp::kLE: return !CZTValue::IsGreaterThan(l, r);
    default: return CZTValue::Equals(l, r);
  }
}

}  // namespace

int32_t CompareValueListWithOperand(CompareOp rule, CZTExpression_CompleteForm* form,
                                    const ExpressionOperand& single, ExpressionOperand& list,
                                    ExpressionOperand& result, const OperatorContext& context) {
  RecordingPause pause;
  if (!list.owner) return kListNoOwner;
  const bool equality = rule == CompareOp::kEQ || rule == CompareOp::kNE;
  const int32_t n = ListValueCount(list);
  if (equality && single.kind == TokenKind::DELETE) {
    SetBoolResult(result, rule == CompareOp::kEQ ? n == 0 : n != 0);
    return 0;
  }
  // Without values the operand itself (its default, if any) stands in.
  if (n == 0) return CompareScalars(rule, single, list, result);
  ExpressionOperand e;
  ReadList(form, list, e, context);
  for (int32_t i = 1; i <= n; ++i) {
    if (LoadElement(form, e, i, list.owner, context) != 0) continue;
    ExpressionOperand answer;
    if (CompareScalars(rule, single, e, answer) != 0) continue;
    if (rule == CompareOp::kEQ && answer.number == 1.0) {
      CopyOperand(result, answer);
      return 0;
    }
    if (rule != CompareOp::kEQ && answer.number == 0.0) {
      CopyOperand(result, answer);
      return 0;
    }
  }
  SetBoolResult(result, rule != CompareOp::kEQ);
  return 0;
}

int32_t CompareValueLists(CompareOp op, const ExpressionOperand& left,
                          const ExpressionOperand& right, ExpressionOperand& result) {
  if (!left.owner || !right.owner) return kListsNoOwner;
  RecordingPause pause;
  const bool negate = op == CompareOp::kNE;
  const int32_t n = ListValueCount(left);
  if (n != ListValueCount(right)) {
    SetBoolResult(result, negate);
    return 0;
  }
  for (int32_t i = 1; i <= n; ++i) {
    CZTValue l, r;
    left.owner->GetPropertyValue(left.propertyId, l, i);
    right.owner->GetPropertyValue(right.propertyId, r, i);
    if (l.GetType() != r.GetType() || !ValuePairPasses(op, l, r)) {
      SetBoolResult(result, negate);
      return 0;
    }
  }
  SetBoolResult(result, !negate);
  return 0;
}

std::wstring JoinOperandValueTexts(CZTExpression_CompleteForm* form, ExpressionOperand& x,
                                   ExpressionOperand& y, const OperatorContext& context) {
  const int32_t c = ClassifyComparison(form, x, y);
  if (c == 3 || c == 4) return x.name.Text() ? x.name.Text() : L"";
  if (c != 1 && c != 2) return std::wstring();
  RecordingPause pause;
  if (!x.owner) return std::wstring();
  ExpressionOperand e;
  ReadList(form, x, e, context);
  const int32_t n = ListValueCount(x);
  std::wstring text;
  for (int32_t i = 1; i <= n; ++i) {
    if (LoadElement(form, e, i, x.owner, context) != 0) continue;
    if (e.name && *e.name) {
      text += e.name;
      text += L'\t';
    }
  }
  return text;
}
