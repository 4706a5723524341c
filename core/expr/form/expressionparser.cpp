// CZTExpression_CompleteForm::Parse: one pass over the text that cuts it into
// tokens and builds the postfix code with an operator stack.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/timeliteral.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/expressiontokenizer.h"
#include "core/expr/form/functionnames.h"
#include "core/expr/form/functionregistry.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/collate.h"

namespace {

// Token indices and layout offsets are 16 bits; 0xFFFF marks "no token".
constexpr size_t kMaxTokens = 0xFFFF;
constexpr size_t kMaxLayoutText = 0xFFFF;

bool EndsOperand(int kind) {
  switch (kind) {
    case TokenKind::RPAREN: case TokenKind::NUM: case TokenKind::PROP: case TokenKind::FUNC:
    case TokenKind::UTIME: case TokenKind::STRING: case TokenKind::IF: case TokenKind::DOT:
    case TokenKind::RBRACKET: case TokenKind::FUNCFSTR: case TokenKind::DELETE:
      return true;
    default:
      return false;
  }
}

bool IsOpenParen(int kind) { return kind == TokenKind::LPAREN || kind == TokenKind::LPAREN_ALT; }
bool IsSeparator(int kind) {
  return kind == TokenKind::COMMA || kind == TokenKind::COMMA_ALT1 ||
         kind == TokenKind::COMMA_ALT2;
}

class Parser {
 public:
  Parser(CZTExpression_CompleteForm& form, int32_t meClass, int32_t otherClass,
         int32_t dateOrder, int32_t holderClass)
      : f_(form), me_(meClass), other_(otherClass), holder_(holderClass),
        dateOrder_(dateOrder == -1 ? 0 : dateOrder) {}

  void Run(const std::wstring& source);
  // The texts the compile met that the pool did not hold, or null.
  std::shared_ptr<TokenTextStore> TakeUnpooledTexts() { return std::move(unpooled_); }

 private:
  // --- tokenizer ---
  bool MakeAppend(const std::wstring& text, size_t* index);
  bool FlushPending();
  bool RecordLayout(uint8_t kind, uint16_t added);
  void AddMark(std::wstring& piece, uint16_t& added);
  int KindAt(size_t seqFromEnd) const;  // 1 = last token of m_sequence
  void Error(int32_t code, size_t tokenIndex) { RecordCompileError(f_, code, tokenIndex); }
  void TooLong();

  // --- parser ---
  void ProcessToken(uint16_t index);
  void OperatorStep(uint16_t index, int32_t classId, int32_t knownClass);
  void ToCode(uint16_t index);
  void ResolvePending();
  void OpenParen(uint16_t index);
  void CloseParen(uint16_t index);
  void Comma(uint16_t index);
  void AddBranchMarker();
  void CheckEnumString(uint16_t index);
  int CurrentCall() const;
  ExpressionToken& T(uint16_t index) { return f_.m_tokens[index]; }

  CZTExpression_CompleteForm& f_;
  int32_t me_, other_, holder_, dateOrder_;
  std::wstring pending_;
  bool abort_ = false;
  bool expectOperand_ = true;
  bool namePending_ = false;
  uint16_t pendingIndex_ = 0;
  std::deque<uint16_t> ops_;
  int parenDepth_ = 0;
  int bracketDepth_ = 0;
  std::vector<uint16_t> countdown_{1};
  std::vector<bool> inIf_{false};
  std::vector<uint16_t> callStack_;
  std::vector<uint16_t> branchCounters_;
  std::shared_ptr<TokenTextStore> unpooled_;
};

InternedString EqualName() {
  static const InternedString kEqual = CZTStringPool::Instance().Intern(L"Equal");
  return kEqual;
}

void Parser::TooLong() {
  if (abort_) return;
  abort_ = true;
  const size_t at = f_.m_tokens.empty() ? 0 : f_.m_tokens.size() - 1;
  // The refusal replaces any earlier error: the form is incomplete.
  f_.m_errorCode = kExprErrTooLong;
  f_.m_errorToken = static_cast<uint16_t>(at);
}

bool Parser::MakeAppend(const std::wstring& text, size_t* index) {
  if (f_.m_tokens.size() >= kMaxTokens) {
    TooLong();
    return false;
  }
  InternedString name = CZTStringPool::Instance().Find(text.data(), text.size());
  if (!name) {
    if (!unpooled_) unpooled_ = std::make_shared<TokenTextStore>();
    name = unpooled_->Keep(text);
  }
  *index = MakeToken(text, name, f_.m_tokens);
  f_.m_sequence.push_back(static_cast<uint16_t>(*index));
  return true;
}

bool Parser::FlushPending() {
  if (pending_.empty()) return true;
  size_t index = 0;
  const std::wstring text = std::move(pending_);
  pending_.clear();
  if (!MakeAppend(text, &index)) return false;
  ProcessToken(static_cast<uint16_t>(index));
  return true;
}

bool Parser::RecordLayout(uint8_t kind, uint16_t added) {
  const size_t offset = f_.m_layout.text.size();
  if (offset + pending_.size() > kMaxLayoutText) {
    TooLong();
    return false;
  }
  LayoutSpan span;
  span.position = static_cast<uint16_t>(f_.m_sequence.size());
  span.offset = static_cast<uint16_t>(offset);
  span.length = static_cast<uint16_t>(pending_.size());
  span.kind = kind;
  span.addedChars = added;
  f_.m_layout.text += pending_;
  f_.m_layout.spans.push_back(span);
  f_.m_layout.hasLayout = true;
  pending_.clear();
  return true;
}

void Parser::AddMark(std::wstring& piece, uint16_t& added) {
  if (!piece.empty() && piece.back() == L'\\') {
    piece.push_back(L' ');
    if (added < 0xFFFF) ++added;
  }
  piece += L"\\r";
  if (added < 0xFFFF) ++added;
}

int Parser::KindAt(size_t fromEnd) const {
  if (fromEnd == 0 || fromEnd > f_.m_sequence.size()) return -100;
  return f_.m_tokens[f_.m_sequence[f_.m_sequence.size() - fromEnd]].kind;
}

int Parser::CurrentCall() const {
  for (size_t i = callStack_.size(); i-- > 0;)
    if (IsCallKind(f_.m_tokens[callStack_[i]].kind)) return callStack_[i];
  return -1;
}

void Parser::Run(const std::wstring& source) {
  std::wstring text = source;
  for (wchar_t& c : text)
    if (c == L'"') c = L'\'';
  f_.Reset();
  // Pooled before any token is made: a token's text that the pool does not
  // hold yet could never match it.
  EqualName();
  f_.m_flags |= kFormRebuild;
  f_.m_layout.text.reserve(256);
  f_.m_layout.spans.reserve(16);
  pending_.reserve(256);
  const size_t n = text.size();
  for (size_t i = 0; i < n && !abort_; ++i) {
    const wchar_t c = text[i];
    const wchar_t next = i + 1 < n ? text[i + 1] : 0;
    if (c == L'/' && next == L'*') {
      if (!FlushPending()) break;
      pending_ = L"/*";
      uint16_t added = 0;
      bool closed = false;
      for (i += 2; i < n; ++i) {
        const wchar_t d = text[i];
        if (d == L'*' && i + 1 < n && text[i + 1] == L'/') {
          pending_ += L"*/";
          ++i;
          closed = true;
          break;
        }
        if (zt::IsSpaceChar(d) && d != L' ')
          AddMark(pending_, added);
        else
          pending_.push_back(d);
      }
      if (closed) {
        RecordLayout(kLayoutComment, added);
      } else {
        size_t index = 0;
        const std::wstring comment = std::move(pending_);
        pending_.clear();
        if (MakeAppend(comment, &index)) Error(kExprErrUnclosedComment, index);
      }
      continue;
    }
    if (zt::IsSpaceChar(c)) {
      if (!FlushPending()) break;
      uint16_t added = 0;
      for (; i < n && zt::IsSpaceChar(text[i]); ++i) {
        if (text[i] == L' ')
          pending_.push_back(L' ');
        else
          AddMark(pending_, added);
      }
      --i;
      RecordLayout(kLayoutWhitespace, added);
      continue;
    }
    const int cls = CharacterClass(c);
    size_t index = 0;
    switch (cls) {
      case -1:
        pending_.push_back(c);
        break;
      case TokenKind::NEG:
        break;  // `~` is skipped: A~B reads as AB
      case TokenKind::GT: case TokenKind::LT: case TokenKind::ASSIGN: case TokenKind::NOT: {
        if (!FlushPending()) break;
        std::wstring op(1, c);
        bool unprocessed = false;
        if (i + 1 < n) {
          const bool pairOp = next == L'=' && c != L'=' ? true : (c == L'=' && next == L'=');
          const bool nextIsOp = next == L'=' || next == L'!' || next == L'>' || next == L'<';
          const bool singleOk = !nextIsOp || (c == L'=' && next == L'!') ||
                                (c == L'>' && next == L'!') || (c == L'<' && next == L'!');
          if (pairOp) {
            op.push_back(next);
            ++i;
          } else if (!singleOk) {
            unprocessed = true;
          }
        }
        if (!MakeAppend(op, &index)) break;
        if (unprocessed)
          Error(kExprErrBadOperatorPair, index);
        else
          ProcessToken(static_cast<uint16_t>(index));
        break;
      }
      case TokenKind::BITAND: case TokenKind::BITOR: {
        if (!FlushPending()) break;
        std::wstring op(1, c);
        bool bad = false;
        if (next == L'&' || next == L'|') {
          op.push_back(next);
          bad = next != c;
          ++i;
        }
        if (!MakeAppend(op, &index)) break;
        if (bad)
          Error(kExprErrBadOperatorPair, index);
        else
          ProcessToken(static_cast<uint16_t>(index));
        break;
      }
      case TokenKind::HASH:
      case TokenKind::QUOTE: {
        if (pending_ == L".") {
          // The error belongs to the lone dot, before it is processed.
          pending_.clear();
          if (!MakeAppend(L".", &index)) break;
          Error(kExprErrLoneDot, index);
          ProcessToken(static_cast<uint16_t>(index));
        }
        if (!FlushPending()) break;
        pending_.push_back(c);
        int error = 0;
        bool closed = false;
        for (++i; i < n; ++i) {
          const wchar_t d = text[i];
          if (cls == TokenKind::HASH) {
            pending_.push_back(d);
            if (d == L'#') { closed = true; break; }
            continue;
          }
          if (d == L'\'') { pending_.push_back(d); closed = true; break; }
          if (d == L'\r' || d == L'\n') { if (!error) error = kExprErrLineBreakInString; continue; }
          pending_.push_back(d);
          if (d == L'\\' && i + 1 < n) {
            const wchar_t e = text[i + 1];
            if (e == L'\'' || e == L'\\') { pending_.push_back(e); ++i; }
            else if (e == L'r') { pending_.push_back(e); ++i; if (!error) error = kExprErrLineBreakInString; }
          }
        }
        if (!closed && !error)
          error = cls == TokenKind::HASH ? kExprErrUnclosedTime : kExprErrUnclosedString;
        if (!closed && cls == TokenKind::HASH) error = kExprErrUnclosedTime;
        const std::wstring literal = std::move(pending_);
        pending_.clear();
        if (!MakeAppend(literal, &index)) break;
        if (error) { Error(error, index); break; }
        if (cls == TokenKind::HASH) {
          if (ParseTimeLiteral(T(static_cast<uint16_t>(index)), dateOrder_) != 0)
            Error(kExprErrTimeLiteral, index);
        } else if (KindAt(2) == TokenKind::DOT) {
          ExpressionToken& t = T(static_cast<uint16_t>(index));
          t.kind = TokenKind::PROP;
          t.valueType = 0;
          t.rootFlags |= kRootIdentifier;
        }
        ProcessToken(static_cast<uint16_t>(index));
        break;
      }
      case TokenKind::DOT: {
        if (!pending_.empty()) {
          bool digits = true;
          for (wchar_t d : pending_) digits = digits && IsExprDigit(d);
          if (digits) { pending_.push_back(c); break; }
          if (!FlushPending()) break;
        } else {
          const int last = KindAt(1);
          const bool dot = last == TokenKind::RBRACKET || last == TokenKind::RPAREN ||
                           (last == TokenKind::PROP &&
                            (T(f_.m_sequence.back()).rootFlags & kRootIdentifier));
          if (!dot) { pending_.push_back(c); break; }
        }
        if (!MakeAppend(L".", &index)) break;
        ProcessToken(static_cast<uint16_t>(index));
        break;
      }
      case TokenKind::LINEBREAK: {
        if (!FlushPending()) break;
        if (next == L'r') {
          pending_ = L"\\r";
          ++i;
          RecordLayout(kLayoutWhitespace, 0);
        } else if (MakeAppend(L"\\", &index)) {
          Error(kExprErrBackslash, index);
        }
        break;
      }
      default: {  // + - * / ( ) ^ , [ ] %
        if (!FlushPending()) break;
        if (cls == TokenKind::RBRACKET && expectOperand_ && bracketDepth_ > 0 &&
            KindAt(1) == TokenKind::LBRACKET) {
          if (!MakeAppend(L"2147483647", &index)) break;
          ProcessToken(static_cast<uint16_t>(index));
        }
        if (!MakeAppend(std::wstring(1, c), &index)) break;
        const uint16_t at = static_cast<uint16_t>(index);
        if (cls == TokenKind::LPAREN) {
          OpenParen(at);
        } else if (cls == TokenKind::RPAREN) {
          CloseParen(at);
        } else if (cls == TokenKind::COMMA) {
          Comma(at);
        } else {
          if (cls == TokenKind::LBRACKET) ++bracketDepth_;
          if (cls == TokenKind::RBRACKET && --bracketDepth_ < 0) {
            bracketDepth_ = 0;
            Error(kExprErrUnbalanced, index);
          }
          ProcessToken(at);
        }
        break;
      }
    }
  }
  if (abort_) return;
  if (!FlushPending() || abort_) return;

  // End of the text.
  if (namePending_) ResolvePending();
  const size_t end = f_.m_sequence.size();
  if (parenDepth_ != 0 || bracketDepth_ != 0) Error(kExprErrUnbalanced, end);
  while (!ops_.empty()) {
    f_.m_code.push_back(ops_.back());
    ops_.pop_back();
  }
  if (!f_.m_code.empty() && T(f_.m_code.back()).kind == TokenKind::COMMA)
    Error(kExprErrAfterDot, f_.m_code.back());
  if (expectOperand_) {
    if (f_.m_sequence.empty() && !f_.m_layout.spans.empty())
      Error(kExprErrNoToken, 0);
    else
      Error(kExprErrMissingOperand, end);
  }
  if (f_.m_errorCode == 0) CheckArgumentCounts(f_);
}

void Parser::OpenParen(uint16_t index) {
  ++parenDepth_;
  countdown_.push_back(1);
  inIf_.push_back(false);
  if (f_.m_sequence.size() >= 2) {
    const uint16_t prev = f_.m_sequence[f_.m_sequence.size() - 2];
    ExpressionToken& p = T(prev);
    if (p.kind == TokenKind::PROP && (p.rootFlags & kRootIdentifier)) {
      MakeCall(f_, prev);
      p.precedence = kCallPrecedence;
      p.rootFlags = static_cast<uint8_t>((p.rootFlags & ~kRootIdentifier) | kRootFromContext);
    }
    if (IsCallKind(p.kind)) {
      callStack_.push_back(prev);
      callStack_.push_back(index);
      const int arity = CallArity(p);
      countdown_.back() = static_cast<uint16_t>(arity);
      if (p.kind == TokenKind::IF) {
        inIf_.back() = true;
        p.value = static_cast<double>((callStack_.size() & 0xFF) * 256);
        branchCounters_.push_back(1);
        ProcessToken(index);
        AddBranchMarker();
        return;
      }
      ProcessToken(index);
      return;
    }
  }
  callStack_.push_back(index);
  ProcessToken(index);
}

void Parser::CloseParen(uint16_t index) {
  if (--parenDepth_ < 0) {
    parenDepth_ = 0;
    Error(kExprErrUnbalanced, index);
    ProcessToken(index);
    return;
  }
  const uint16_t counter = countdown_.back();
  const int call = CurrentCall();
  if (counter >= 2 && counter <= 204) {
    bool switched = false;
    if (call >= 0 && T(static_cast<uint16_t>(call)).kind == TokenKind::FUNC &&
        T(static_cast<uint16_t>(call)).function) {
      ExpressionToken& fn = T(static_cast<uint16_t>(call));
      switched = SwitchToArity(fn, fn.function->arity - counter + 1);
    }
    if (!switched) Error(kExprErrArgumentCount, index);
  }
  countdown_.pop_back();
  inIf_.pop_back();
  bool closedIf = false;
  if (!callStack_.empty()) {
    callStack_.pop_back();  // the `(`
    if (!callStack_.empty() && IsCallKind(T(callStack_.back()).kind)) {
      closedIf = T(callStack_.back()).kind == TokenKind::IF;
      callStack_.pop_back();
    }
  }
  if (closedIf) {
    int level = 0;
    for (size_t i = index; i-- > 0;) {
      ExpressionToken& t = f_.m_tokens[i];
      if (t.kind == TokenKind::RPAREN) {
        ++level;
      } else if (IsOpenParen(t.kind)) {
        if (level == 0) break;
        --level;
      } else if (t.kind == TokenKind::BRANCH && level == 0) {
        t.pathFlags |= kPathBranchValue;
        break;
      }
    }
    if (!branchCounters_.empty()) branchCounters_.pop_back();
  }
  ProcessToken(index);
}

void Parser::Comma(uint16_t index) {
  uint16_t& counter = countdown_.back();
  if (f_.m_errorCode != 0) {
    if (counter > 1) --counter;
  } else {
    const uint16_t was = counter--;
    if (was == 1) {
      const int call = CurrentCall();
      if (inIf_.back()) {
        counter = 1;
      } else if (call >= 0 && T(static_cast<uint16_t>(call)).kind == TokenKind::FUNC &&
                 T(static_cast<uint16_t>(call)).function &&
                 SwitchToArity(T(static_cast<uint16_t>(call)),
                               T(static_cast<uint16_t>(call)).function->arity + 1)) {
        counter = 0;
      } else {
        Error(kExprErrArgumentCount, index);
      }
    }
  }
  ProcessToken(index);
  const int call = CurrentCall();
  if (call >= 0 && T(static_cast<uint16_t>(call)).kind == TokenKind::IF) AddBranchMarker();
}

void Parser::AddBranchMarker() {
  if (f_.m_tokens.size() >= kMaxTokens) {
    TooLong();
    return;
  }
  const size_t index = MakeToken(L"$", f_.m_tokens);
  ExpressionToken& t = T(static_cast<uint16_t>(index));
  t.kind = TokenKind::BRANCH;
  const uint16_t counter = branchCounters_.empty() ? 1 : branchCounters_.back();
  t.value = static_cast<double>((callStack_.size() & 0xFF) * 256 + counter);
  if (counter % 2 == 0)
    t.pathFlags |= kPathBranchValue;
  else
    t.pathFlags &= static_cast<uint8_t>(~kPathBranchValue);
  if (!branchCounters_.empty()) ++branchCounters_.back();
  f_.m_code.push_back(static_cast<uint16_t>(index));
}

void Parser::ResolvePending() {
  namePending_ = false;
  const uint16_t index = pendingIndex_;
  size_t pos = f_.m_sequence.size();
  while (pos-- > 0 && f_.m_sequence[pos] != index) {
  }
  ExpressionToken& t = T(index);
  int32_t cls = me_;
  int32_t known = kNoClass;
  if (pos != SIZE_MAX && pos > 0 && T(f_.m_sequence[pos - 1]).kind == TokenKind::DOT) {
    if (IsCallKind(t.kind)) Error(kExprErrCallAfterDot, index);
    // A name after a dot is read from the object the path yields.
    t.rootFlags &= static_cast<uint8_t>(~kRootFromContext);
    cls = PathClass(f_, pos - 1, me_, other_, holder_);
    known = cls;
  }
  OperatorStep(index, cls, known);
}

void Parser::ProcessToken(uint16_t index) {
  ExpressionToken& token = T(index);
  if (token.name == EqualName()) f_.m_flags |= kFormPairwise;
  if (token.kind == TokenKind::PROP) {
    if (namePending_) {
      Error(kExprErrTwoOperands, index);
      return;
    }
    namePending_ = true;
    pendingIndex_ = index;
    return;
  }
  if (namePending_) ResolvePending();
  const size_t pos = f_.m_sequence.size();
  if (pos >= 2 && T(f_.m_sequence[pos - 2]).kind == TokenKind::DOT) {
    const int k = token.kind;
    if (!IsOperandKind(k) || k == TokenKind::NUM || k == TokenKind::FUNC ||
        k == TokenKind::UTIME || k == TokenKind::STRING || k == TokenKind::IF ||
        k == TokenKind::FUNCFSTR || k == TokenKind::DELETE)
      Error(kExprErrAfterDot, index);
  }
  OperatorStep(index, me_, kNoClass);
}

void Parser::ToCode(uint16_t index) { f_.m_code.push_back(index); }

void Parser::OperatorStep(uint16_t index, int32_t classId, int32_t knownClass) {
  ExpressionToken& token = T(index);
  const int kind = token.kind;
  switch (kind) {
    case TokenKind::LPAREN:
    case TokenKind::LPAREN_ALT:
      ops_.push_back(index);
      if (!expectOperand_) Error(kExprErrOperandOperator, index);
      expectOperand_ = true;
      if (IsCallKind(KindAt(2)) && EndsOperand(KindAt(3))) Error(kExprErrTwoOperands, index);
      return;
    case TokenKind::RPAREN: {
      while (!ops_.empty() && !IsOpenParen(T(ops_.back()).kind)) {
        ToCode(ops_.back());
        ops_.pop_back();
      }
      if (ops_.empty()) {
        Error(kExprErrUnbalanced, index);
      } else {
        ops_.pop_back();
      }
      const bool emptyArgs = KindAt(1) == TokenKind::RPAREN && IsOpenParen(KindAt(2)) &&
                             KindAt(3) == TokenKind::FUNC;
      if (expectOperand_ && !emptyArgs) Error(kExprErrOperandOperator, index);
      expectOperand_ = false;
      if (!ops_.empty() && IsCallKind(T(ops_.back()).kind)) {
        ToCode(ops_.back());
        ops_.pop_back();
      }
      return;
    }
    case TokenKind::NUM:
    case TokenKind::UTIME:
    case TokenKind::DELETE:
      ToCode(index);
      if (!expectOperand_) Error(kExprErrOperandOperator, index);
      expectOperand_ = false;
      return;
    case TokenKind::PROP: {
      const int32_t code =
          ResolveName(f_, index, classId, knownClass, me_, other_, holder_);
      ToCode(index);
      if (code < 0)
        Error(code, index);
      else if (!expectOperand_)
        Error(kExprErrOperandOperator, index);
      expectOperand_ = false;
      return;
    }
    case TokenKind::STRING:
      ToCode(index);
      if (!expectOperand_) Error(kExprErrOperandOperator, index);
      expectOperand_ = false;
      CheckEnumString(index);
      return;
    case TokenKind::HASH:
    case TokenKind::QUOTE:
    case TokenKind::NEG:
      Error(kExprErrBadTokenKind, index);
      return;
    case TokenKind::LBRACKET:
      ops_.push_back(index);
      if (expectOperand_) Error(kExprErrOperandOperator, index);
      expectOperand_ = true;
      return;
    case TokenKind::RBRACKET:
      while (!ops_.empty() && T(ops_.back()).kind != TokenKind::LBRACKET) {
        ToCode(ops_.back());
        ops_.pop_back();
      }
      if (ops_.empty())
        Error(kExprErrUnbalanced, index);
      else
        ops_.pop_back();
      ToCode(index);
      if (expectOperand_) Error(kExprErrOperandOperator, index);
      expectOperand_ = false;
      return;
    default:
      break;
  }
  if (static_cast<uint8_t>(kind) >= 38) {
    Error(kExprErrBadTokenKind, index);
    return;
  }
  // Operators, `!`, `,`, `.` and calls.
  if (kind != TokenKind::DOT) f_.m_flags &= static_cast<uint8_t>(~kFormOperatorFree);
  int32_t code = 0;
  if (expectOperand_) {
    if (kind == TokenKind::PLUS) return;  // unary plus: kept for printing only
    if (kind == TokenKind::MINUS) {
      token.kind = TokenKind::NEG;
      token.precedence = 60;
    } else if (kind != TokenKind::NOT && !IsCallKind(kind)) {
      code = kExprErrOperandOperator;
    }
  }
  const uint8_t prec = token.precedence;
  while (!ops_.empty()) {
    const ExpressionToken& top = T(ops_.back());
    if (IsOpenParen(top.kind)) break;
    if (top.kind == TokenKind::FUNC && token.kind == TokenKind::DOT) {
      ToCode(ops_.back());
      ops_.pop_back();
      continue;
    }
    if (top.precedence < prec || (top.precedence == 60 && prec == 60)) break;
    ToCode(ops_.back());
    ops_.pop_back();
  }
  ops_.push_back(index);
  expectOperand_ = true;
  const int last = KindAt(1);
  if (IsSeparator(token.kind) && IsSeparator(KindAt(2))) code = kExprErrCallAfterDot;
  if (IsCallKind(KindAt(2)) && IsOpenParen(last) && EndsOperand(KindAt(3)))
    code = kExprErrTwoOperands;
  if (last == TokenKind::NOT && EndsOperand(KindAt(2))) code = kExprErrTwoOperands;
  if (code) Error(code, index);
}

void Parser::CheckEnumString(uint16_t index) {
  if (f_.m_sequence.size() < 3) return;
  const ExpressionToken& prop = T(f_.m_sequence[f_.m_sequence.size() - 3]);
  const int op = KindAt(2);
  if (prop.kind != TokenKind::PROP || prop.propertyId == kNoProperty ||
      (op != TokenKind::EQ && op != TokenKind::ASSIGN))
    return;
  CZTPropertyDef* def = FindExprPropertyDef(prop.propertyId);
  if (!def || def->GetValueType() != kValueTypeEnum || def->GetAccessor() != nullptr) return;
  CZTEnumDefinition* enumDef = def->GetEnumDef(false);
  if (!enumDef) return;
  std::wstring text = T(index).name;
  if (text.size() >= 2) text = text.substr(1, text.size() - 2);
  if (enumDef->FindByName(text.c_str(), true)) return;
  // The display text a user sees (string display method 2 while no
  // workspace is open), then the code.
  const int32_t displayMethod = GetWorkspaceServices().GetStringDisplayMethod(2);
  for (const ZTEnumerator* entry : enumDef->Enumerators()) {
    if (!entry || entry->number == ZTEnumerator::kEmptyNumber) continue;
    for (int32_t kind : {displayMethod, 0}) {
      InternedString shown = EnumValueText(prop.propertyId, entry->number, kind);
      if (shown && text == shown) return;
    }
  }
  Error(kExprErrNoEnumerator, index);
}

}  // namespace

int32_t CZTExpression_CompleteForm::Parse(const std::wstring& text, int32_t meClass,
                                          int32_t otherClass, int32_t dateOrder,
                                          int32_t holderClass) {
  if (text.empty()) return kExprEmptyText;
  Parser parser(*this, meClass, otherClass, dateOrder, holderClass);
  parser.Run(text);
  std::shared_ptr<TokenTextStore> unpooled = parser.TakeUnpooledTexts();
  if (unpooled && !unpooled->Empty()) {
    if (m_errorCode == 0) {
      for (ExpressionToken& token : m_tokens) token.name = unpooled->Pooled(token.name);
    } else {
      m_unpooledTexts = std::move(unpooled);
    }
  }
  return m_errorCode;
}
