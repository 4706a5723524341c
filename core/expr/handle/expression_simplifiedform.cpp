#include "core/expr/handle/expression_simplifiedform.h"

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/expr/eval/valueexchange.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/expressiontokenizer.h"
#include "core/expr/handle/literaltable.h"
#include "core/expr/print/expressionprinter.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint8_t kPathDefaultValue = 0x40;

// Clears the busy bit whatever way a run ends.
class BusyGuard {
 public:
  explicit BusyGuard(uint8_t& flags) : m_flags(flags) { m_flags |= kFormBusy; }
  ~BusyGuard() { m_flags &= static_cast<uint8_t>(~kFormBusy); }
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;

 private:
  uint8_t& m_flags;
};

// Reads the operand's property (or the designated object) from the object
// and loads it; a failed read leaves an empty VALUE operand. Unlike the
// interpreter's read, a default shown in place of a value is not marked.
void ReadAndLoad(ExpressionOperand& operand, CZTObject* object, int32_t index, bool nested,
                 int32_t readMode, int32_t formatFlags) {
  const bool hadDefaultMark = (operand.pathFlags & kPathDefaultValue) != 0;
  CZTValue value;
  const int32_t code = ReadOperandProperty(operand, object, value, index);
  if (!hadDefaultMark) operand.pathFlags &= static_cast<uint8_t>(~kPathDefaultValue);
  if (code != 0) {
    EmptyOperand(operand);
    return;
  }
  if (LoadPropertyValueIntoOperandEx(nested, operand, value, object, readMode, formatFlags) == 0 &&
      operand.kind == TokenKind::PROP)
    operand.kind = TokenKind::STRING;
}

// The literal table's registration mode of a token; -1 for none.
int32_t RegistrationMode(const ExpressionSingleToken& token) {
  switch (token.kind) {
    case TokenKind::NUM:
      if (token.valueType == 0) {
        switch (token.unit) {
          case kUnitNone: case kUnitSeconds: case kUnitMinutes: case kUnitHours: case kUnitDays:
          case kUnitWeeks: case kUnitMonths:
            return 0;
          case kUnitSP: return 1;
          case kUnitMP: return 2;
          case kUnitHP: return 3;
          case kUnitPS: return 4;
          case kUnitPM: return 5;
          case kUnitPH: return 6;
          default: return -1;
        }
      }
      switch (token.valueType) {
        case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeFloat8:
          return 0;
        default:
          return -1;
      }
    case TokenKind::UTIME:
    case TokenKind::STRING:
      return 0;
    default:
      return -1;
  }
}

}  // namespace

CZTExpression_SimplifiedForm::CZTExpression_SimplifiedForm() {
  m_token.kind = static_cast<int8_t>(-1);  // 255 as a byte: no token yet
  m_token.precedence = kNoPrecedence;
}

CZTExpression_SimplifiedForm::CZTExpression_SimplifiedForm(
    const CZTExpression_SimplifiedForm& other)
    : CZTExpressionFormBase(other),
      m_token(other.m_token),
      m_errorToken(other.m_errorToken),
      m_errorCode(other.m_errorCode),
      m_literalKey(other.m_literalKey),
      m_flags(static_cast<uint8_t>(other.m_flags & ~kFormBusy)),
      m_unpooledTexts(other.m_unpooledTexts) {}

std::wstring CZTExpression_SimplifiedForm::Print(int32_t style, int32_t dateOrder) const {
  std::wstring out;
  if (style < 0 || style > 5) return out;
  AppendTokenText(out, m_token, style, dateOrder == -1 ? 0 : dateOrder, true);
  return out;
}

wchar_t* CZTExpression_SimplifiedForm::WriteText(wchar_t* buffer, int32_t count, int32_t style,
                                                 int32_t dateOrder) const {
  return CopyToBuffer(Print(style, dateOrder), buffer, count);
}

int32_t CZTExpression_SimplifiedForm::Run(CZTObject* me, CZTObject* other, CZTObject* holder,
                                          const InputContext* input, int32_t readMode, int32_t formatFlags,
                                          ExpressionOperand& operand) {
  ResetOperand(operand);
  int32_t code = 0;
  const int kind = m_token.kind;
  switch (kind) {
    case TokenKind::NOVALUE:
      LoadOperandFromToken(operand, m_token);
      SetOperandNoValue(operand);
      break;
    case TokenKind::VALUE:
      LoadOperandFromToken(operand, m_token);
      operand.name = CZTStringPool::Empty();
      operand.valueType = 0;
      break;
    case TokenKind::NUM:
      LoadOperandFromToken(operand, m_token);
      code = PrepareNumberOperand(me, operand);
      break;
    case TokenKind::PROP:
    case TokenKind::DELETE:
      LoadOperandFromToken(operand, m_token);
      break;
    case TokenKind::UTIME:
      LoadOperandFromToken(operand, m_token);
      code = PrepareTimeOperand(operand);
      break;
    case TokenKind::STRING:
      LoadOperandFromToken(operand, m_token);
      code = PrepareStringOperand(nullptr, operand);
      break;
    case TokenKind::COMMA:
      return kExprErrNoForm;
    case TokenKind::LPAREN: case TokenKind::RPAREN: case TokenKind::HASH: case TokenKind::QUOTE:
    case TokenKind::LBRACKET:
      return kExprErrNotInstruction;
    default:
      if (kind < TokenKind::NOVALUE || kind > TokenKind::DELETE) return kExprErrNotInstruction;
      return kExprErrArgumentCount;
  }
  if (code < 0) return code;
  // The resolution's own code is not looked at: the operand shows it.
  Resolve(me, other, holder, input, readMode, formatFlags, operand);
  if (operand.kind == TokenKind::NOVALUE) return kExprErrNotOneValue;
  return 0;
}

void CZTExpression_SimplifiedForm::Resolve(CZTObject* me, CZTObject* other, CZTObject* holder,
                                           const InputContext* input, int32_t readMode, int32_t formatFlags,
                                           ExpressionOperand& operand) {
  if (operand.kind != TokenKind::PROP) return;
  const bool nested = (m_flags & kFormEvaluateNested) != 0;
  if (operand.rootFlags & kRootME) return ReadAndLoad(operand, me, 0, nested, readMode, formatFlags);
  if (operand.rootFlags & kRootOTHER)
    return ReadAndLoad(operand, other, 0, nested, readMode, formatFlags);
  if (operand.rootFlags & kRootHOLDER)
    return ReadAndLoad(operand, holder, 0, nested, readMode, formatFlags);
  if (operand.pathFlags & kPathINPUT) {
    if (!input) return;
    if (input->inputText && *input->inputText) {
      operand.kind = TokenKind::STRING;
      operand.name = input->inputText;
      operand.valueType = kValueTypeSymbol;
    } else if (input->inputSource) {
      LoadValueIntoOperandForRead(input->inputSource, operand, readMode & ~kReadModeTyped,
                                  formatFlags);
    }
    operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
    return;
  }
  if ((operand.pathFlags & kPathWORKSPACE) || (operand.rootFlags & kRootPROJECT))
    return ReadAndLoad(operand, me, 0, nested, readMode, formatFlags);
  if (operand.rootFlags & kRootFromContext)
    return ReadAndLoad(operand, me, operand.index, nested, readMode, formatFlags);
  operand.kind = TokenKind::STRING;
}

int32_t CZTExpression_SimplifiedForm::Execute(CZTObject* me, CZTObject* other, CZTObject* holder,
                                              CZTValue& result, EvaluationOptions* options,
                                              int32_t mode, int32_t formatFlags) {
  const InputContext input = InputContextFrom(options);
  m_flags |= kFormEvaluateNested;
  ExpressionOperand operand;
  const int32_t code = Run(me, other, holder, &input, mode, formatFlags, operand);
  if (code < 0) return code;
  if (options) {
    options->resultOwner = operand.owner;
    options->resultPropertyId = operand.propertyId;
  }
  CZTValue converted;
  const int32_t c = OperandToValue(operand, converted, input.conversionFlag);
  if (c == 0 || c == kExprErrTextCut) {
    result.Reset();
    CZTValue::MoveFrom(result, converted);
  }
  return c;
}

int32_t CZTExpression_SimplifiedForm::ExecuteTyped(CZTObject* me, CZTObject* other,
                                                   CZTObject* holder, CZTValue& result,
                                                   int32_t mode, int32_t formatFlags) {
  const InputContext input;
  m_flags |= kFormEvaluateNested;
  ExpressionOperand operand;
  const int32_t code = Run(me, other, holder, &input, mode | kReadModeTyped, formatFlags, operand);
  if (code < 0) return code;
  CZTValue converted;
  const int32_t c = OperandToValue(operand, converted, false);
  if (c == 0 || c == kExprErrTextCut) {
    result.Reset();
    CZTValue::MoveFrom(result, converted);
  }
  return c;
}

int32_t CZTExpression_SimplifiedForm::ExecuteWithValues(CZTObject* me, CZTObject* other,
                                                        CZTObject* holder, CZTValue& result,
                                                        bool evaluateNested, int32_t formatFlags) {
  if (evaluateNested) m_flags |= kFormEvaluateNested;
  else m_flags &= static_cast<uint8_t>(~kFormEvaluateNested);
  ExpressionOperand operand;
  const int32_t code = Run(me, other, holder, nullptr, 3, formatFlags, operand);
  if (code < 0) return code;
  CZTValue converted;
  const int32_t c = OperandToValueWithValues(nullptr, operand, converted);
  if (c == 0 || c == kExprErrTextCut) {
    result.Reset();
    CZTValue::MoveFrom(result, converted);
  }
  return c;
}

int32_t CZTExpression_SimplifiedForm::Evaluate(CZTObject* me, CZTObject* other, CZTObject* holder,
                                               CZTValue& result, EvaluationOptions* options,
                                               int32_t formatFlags) {
  if (m_flags & kFormBusy) return kExprBusy;
  BusyGuard busy(m_flags);
  return Execute(me, other, holder, result, options, 3, formatFlags);
}

int32_t CZTExpression_SimplifiedForm::EvaluatePairEqual(CZTObject* objectA, CZTObject* objectB,
                                                        bool& equal, int32_t formatFlags) {
  CZTValue a, b;
  int32_t first = kExprBusy, second = kExprBusy;
  if (!(m_flags & kFormBusy)) {
    BusyGuard busy(m_flags);
    first = Execute(objectA, nullptr, nullptr, a, nullptr, 3, formatFlags);
  }
  if (!(m_flags & kFormBusy)) {
    BusyGuard busy(m_flags);
    second = Execute(objectB, nullptr, nullptr, b, nullptr, 3, formatFlags);
  }
  if (first < 0) return first;
  if (second < 0) return second;
  equal = IsSameResultValue(a, b);
  return 0;
}

int32_t CZTExpression_SimplifiedForm::EvaluateBool(CZTObject* objectA, CZTObject* objectB,
                                                   CZTValue& result, int32_t formatFlags) {
  bool equal = false;
  const int32_t code = EvaluatePairEqual(objectA, objectB, equal, formatFlags);
  if (code < 0) return code;
  result.Reset();
  result.SetBool(equal);
  return 0;
}

int32_t CZTExpression_SimplifiedForm::EvaluateWithMe(CZTObject* me, CZTValue& result,
                                                     int32_t formatFlags) {
  if (m_flags & kFormPairwise) return EvaluateBool(me, nullptr, result, formatFlags);
  return Evaluate(me, nullptr, nullptr, result, nullptr, formatFlags);
}

int32_t CZTExpression_SimplifiedForm::EvaluateRootToList(CZTObject* me, CZTObject* other,
                                                         CZTObject* holder,
                                                         std::vector<CZTValue>& values) {
  wchar_t buffer[100];
  WriteText(buffer, 100, kExprTextCodes, -1);
  const std::wstring text = buffer;
  CZTObject* object = nullptr;
  if (text == L"ME") {
    object = me;
  } else if (text == L"OTHER") {
    object = other;
  } else if (text == L"HOLDER") {
    object = holder;
  } else if (text == L"PROJECT") {
    CZTRootObject* root = GetRootObject();
    object = root ? static_cast<CZTObject*>(root->GetActiveProject()) : nullptr;
  } else if (text == L"WORKSPACE") {
    // The same object the interpreter designates by WORKSPACE.
    CZTRootObject* root = GetRootObject();
    object = root ? root->FindChild(L"Workspace", false) : nullptr;
  }
  if (object) values.emplace_back(object);
  return 0;
}

CZTExpression_SimplifiedForm* BuildSimplifiedForm(const CZTExpression_CompleteForm* form) {
  if (!form || form->m_sequence.size() != 1) return nullptr;
  auto* simple = new CZTExpression_SimplifiedForm();
  simple->m_token = form->m_tokens[form->m_sequence[0]];
  simple->m_token.precedence = kNoPrecedence;
  simple->m_token.function = nullptr;
  simple->m_token.valueType &= 0xFF;
  simple->m_unpooledTexts = form->m_unpooledTexts;
  const int32_t mode = RegistrationMode(simple->m_token);
  ExpressionLiteralTable* table = mode >= 0 ? GetCurrentLiteralTable() : nullptr;
  if (table) {
    // The table outlives the form: its key is pooled.
    simple->m_literalKey = simple->m_unpooledTexts
                               ? simple->m_unpooledTexts->Pooled(simple->m_token.name)
                               : simple->m_token.name;
    int32_t existingMode = 0;
    CZTValue existing;
    if (!table->FindLiteral(simple->m_literalKey, existingMode, existing)) {
      if (mode == ExpressionLiteralTable::kModeValue) {
        // A plain evaluation: the new form's flags are still a new form's.
        CZTValue value;
        if (simple->EvaluateWithMe(nullptr, value, 1) == 0)
          table->AddLiteral(simple->m_literalKey, mode, value);
      } else {
        table->AddLiteral(simple->m_literalKey, mode, CZTValue(simple->m_token.value));
      }
    }
  }
  simple->m_errorToken = form->m_errorToken;
  simple->m_errorCode = form->m_errorCode;
  simple->m_flags = form->m_flags;
  return simple;
}
