#include "core/expr/handle/ztexpression_text.h"

#include <cwchar>
#include <string>

#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/collate.h"
#include "platform/unicodeconv.h"

namespace {

// Texts read out of a delimited text are compiled from at most this many
// UTF-16 units.
constexpr size_t kCompiledPieceLimit = 7999;

// The enumerator texts a typed literal is matched against while no workspace
// is open: the standard display texts (no user aliases without a workspace).
constexpr int32_t kStringDisplayMethod = 1;

// The text the comparisons and the rewriting work on: style 3, no classes,
// whole. A print cut to a fixed buffer would call two long expressions that
// differ only in their tails equal, and a rewrite would lose the tail.
std::wstring ComparisonText(const CZTExpression& expression) { return expression.GetStorageText(); }

int CompareIgnoringCase(const std::wstring& a, const std::wstring& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t x = static_cast<uint32_t>(zt::ToLowerChar(a[i]));
    const uint32_t y = static_cast<uint32_t>(zt::ToLowerChar(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareTexts(const CZTExpression& a, const CZTExpression& b) {
  return CompareIgnoringCase(ComparisonText(a), ComparisonText(b));
}

bool IsTargetToken(const ExpressionToken& token) { return (token.pathFlags & kPathTARGET) != 0; }

// Whether a delimiter at the end of text fell inside a string literal or a
// comment that is still open.
bool LiteralOrCommentOpen(const std::wstring& text) {
  bool literal = false;
  bool comment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    const wchar_t next = i + 1 < text.size() ? text[i + 1] : 0;
    if (comment) {
      if (c == L'*' && next == L'/') { comment = false; ++i; }
    } else if (literal) {
      if (c == L'\\' && (next == L'\'' || next == L'"' || next == L'\\')) ++i;
      else if (c == L'\'' || c == L'"') literal = false;
    } else if (c == L'\'' || c == L'"') {
      literal = true;
    } else if (c == L'/' && next == L'*') {
      comment = true;
      ++i;
    }
  }
  return literal || comment;
}

// Cuts text to its first `limit` UTF-16 units, never inside a pair; true
// when anything was cut.
bool CutToUtf16Units(std::wstring& text, size_t limit) {
  if (zt::Utf16Length(text) <= limit) return false;
  size_t units = 0;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const size_t u = static_cast<uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
    if (units + u > limit) break;
    units += u;
  }
  text.resize(i);
  return true;
}

bool IsComparisonOrAssignment(int kind) {
  switch (kind) {
    case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
    case TokenKind::EQ: case TokenKind::NE: case TokenKind::ASSIGN:
      return true;
    default:
      return false;
  }
}

bool IsBracketKind(int kind) {
  return kind == TokenKind::LPAREN || kind == TokenKind::RPAREN ||
         kind == TokenKind::LBRACKET || kind == TokenKind::RBRACKET;
}

// The stored Enum property left of the comparison or assignment at sequence
// position i: the first token outside parentheses and brackets, walking
// back; null when that is anything else.
CZTPropertyDef* EnumPropertyLeftOf(const CZTExpression_CompleteForm& form, size_t i) {
  int parens = 0;
  int brackets = 0;
  for (size_t j = i; j-- > 0;) {
    const ExpressionToken& token = form.m_tokens[form.m_sequence[j]];
    switch (token.kind) {
      case TokenKind::RPAREN: ++parens; continue;
      case TokenKind::LPAREN: --parens; continue;
      case TokenKind::RBRACKET: ++brackets; continue;
      case TokenKind::LBRACKET: --brackets; continue;
      default: break;
    }
    if (parens != 0 || brackets != 0) continue;
    if (token.kind != TokenKind::PROP) return nullptr;
    CZTPropertyDef* def = FindExprPropertyDef(token.propertyId);
    if (!def || def->GetValueType() != kValueTypeEnum || def->GetAccessor()) return nullptr;
    return def;
  }
  return nullptr;
}

// The string literal right of sequence position i, past any parentheses and
// brackets; null when the first other token is not one.
ExpressionToken* StringRightOf(CZTExpression_CompleteForm& form, size_t i) {
  for (size_t j = i + 1; j < form.m_sequence.size(); ++j) {
    ExpressionToken& token = form.m_tokens[form.m_sequence[j]];
    if (IsBracketKind(token.kind)) continue;
    return token.kind == TokenKind::STRING ? &token : nullptr;
  }
  return nullptr;
}

}  // namespace

bool CZTExpression::IsEqualRecord(const CZTValueRecord& other) const {
  const auto* expression = dynamic_cast<const CZTExpression*>(&other);
  return expression && TextEquals(*this, *expression);
}

bool CZTExpression::IsRelated(const CZTValueRecord& other, ZTRecordRelation relation) const {
  const auto* expression = dynamic_cast<const CZTExpression*>(&other);
  if (!expression) return false;
  switch (relation) {
    case ZTRecordRelation::kLess: return TextLess(*this, *expression);
    case ZTRecordRelation::kGreater: return TextGreater(*this, *expression);
    case ZTRecordRelation::kLessOrEqual: return TextLessOrEqual(*this, *expression);
    case ZTRecordRelation::kGreaterOrEqual: return TextGreaterOrEqual(*this, *expression);
  }
  return false;
}

std::wstring CZTExpression::GetTextString(uint8_t layoutMask, int32_t style, int32_t meClass,
                                          int32_t otherClass, int32_t holderClass) const {
  if (const auto* complete = GetCompleteForm())
    return complete->Print(layoutMask, style, meClass, otherClass, holderClass);
  if (const auto* simple = GetSimplifiedForm()) return simple->Print(style, -1);
  return std::wstring();
}

bool CZTExpression::NeedsQuoting(const wchar_t* text) {
  return text && std::wcspbrk(text, L"+-*/()&|>=<!^#',.[]%@ ?:") != nullptr;
}

bool CZTExpression::IsTimeLiteralText() const {
  const std::wstring text = GetText();
  return text.size() >= 8 && text.front() == L'#' && text.back() == L'#';
}

// Equality is exact; the orderings ignore letter case.
bool CZTExpression::TextEquals(const CZTExpression& a, const CZTExpression& b) {
  return ComparisonText(a) == ComparisonText(b);
}
bool CZTExpression::TextGreater(const CZTExpression& a, const CZTExpression& b) {
  return CompareTexts(a, b) > 0;
}
bool CZTExpression::TextGreaterOrEqual(const CZTExpression& a, const CZTExpression& b) {
  return CompareTexts(a, b) >= 0;
}
bool CZTExpression::TextLess(const CZTExpression& a, const CZTExpression& b) {
  return CompareTexts(a, b) < 0;
}
bool CZTExpression::TextLessOrEqual(const CZTExpression& a, const CZTExpression& b) {
  return CompareTexts(a, b) <= 0;
}

int32_t CZTExpression::GetTokenRef(int32_t index, ExpressionTokenRef& out) const {
  if (const auto* complete = GetCompleteForm()) {
    if (index < 0 || static_cast<size_t>(index) >= complete->m_sequence.size()) return -24;
    out = ExpressionTokenRef{&complete->m_tokens, complete->m_sequence[static_cast<size_t>(index)],
                             nullptr};
    return 0;
  }
  if (const auto* simple = GetSimplifiedForm()) {
    if (index > 0) return -24;
    out = ExpressionTokenRef{nullptr, -1, &simple->m_token};
    return 0;
  }
  out = ExpressionTokenRef{};
  return -24;
}

bool CZTExpression::HasLayout() const {
  const auto* complete = GetCompleteForm();
  return complete && complete->m_layout.hasLayout;
}

bool CZTExpression::ContainsAssignment() const {
  if (const auto* complete = GetCompleteForm()) {
    for (uint16_t i : complete->m_sequence)
      if (complete->m_tokens[i].kind == TokenKind::ASSIGN) return true;
    return false;
  }
  const auto* simple = GetSimplifiedForm();
  return simple && simple->m_token.kind == TokenKind::ASSIGN;
}

int32_t CZTExpression::GetReferencedIndex() {
  PrepareForUse();
  const auto* complete = GetCompleteForm();
  if (!complete) return GetSimplifiedForm() ? 0 : -1;
  std::wstring digits;
  bool closed = false;
  for (size_t p = 2; p < complete->m_sequence.size(); ++p) {
    const ExpressionToken& token = complete->m_tokens[complete->m_sequence[p]];
    if (token.kind == TokenKind::RBRACKET) {
      closed = true;
      break;
    }
    digits += token.name;
  }
  if (!closed) return 0;
  // The run-time library's 32-bit conversion saturates.
  const long long n = std::wcstoll(digits.c_str(), nullptr, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int32_t CZTExpression::GetIndexedPropertyReference(uint16_t& propertyId) {
  PrepareForUse();
  const auto* complete = GetCompleteForm();
  if (!complete || complete->m_sequence.size() < 4) return -1;
  const auto kindAt = [&](size_t p) { return complete->m_tokens[complete->m_sequence[p]].kind; };
  const size_t n = complete->m_sequence.size();
  if (kindAt(n - 1) != TokenKind::RBRACKET || kindAt(n - 2) != TokenKind::NUM) return -1;
  const int32_t index = TruncateDoubleToInt(complete->m_tokens[complete->m_sequence[n - 2]].value);
  if (index < 0) return -1;
  size_t propPos = n - 3;
  if (kindAt(propPos) == TokenKind::LBRACKET) --propPos;
  const ExpressionToken& prop = complete->m_tokens[complete->m_sequence[propPos]];
  if (prop.kind != TokenKind::PROP) return -1;
  propertyId = prop.propertyId;
  for (size_t p = 0; p < propPos; ++p) {
    const int kind = kindAt(p);
    switch (kind) {
      case TokenKind::LPAREN: case TokenKind::RPAREN: case TokenKind::NUM: case TokenKind::PROP:
      case TokenKind::FUNC: case TokenKind::UTIME: case TokenKind::STRING: case TokenKind::NEG:
      case TokenKind::DOT: case TokenKind::LBRACKET: case TokenKind::RBRACKET:
      case TokenKind::LPAREN_ALT:
        break;
      default:
        if (kind > TokenKind::COMMA_ALT2 || kind < 0) break;
        return -1;
    }
  }
  return index;
}

bool CZTExpression::AllPropertiesDefined() const {
  const auto defined = [](const ExpressionToken& token) {
    return token.propertyId == kNoProperty || IsTargetToken(token) ||
           FindExprPropertyDef(token.propertyId) != nullptr;
  };
  if (const auto* complete = GetCompleteForm()) {
    if (complete->m_errorCode != 0) return false;
    for (const ExpressionToken& token : complete->m_tokens)
      if (!defined(token)) return false;
    return true;
  }
  if (const auto* simple = GetSimplifiedForm())
    return simple->m_errorCode == 0 && defined(simple->m_token);
  return true;
}

bool CZTExpression::ReferencesProperty(uint16_t propertyId) const {
  if (propertyId == kNoProperty) return false;
  const auto names = [propertyId](const ExpressionToken& token) {
    return !IsTargetToken(token) && token.propertyId == propertyId;
  };
  if (const auto* complete = GetCompleteForm()) {
    for (const ExpressionToken& token : complete->m_tokens)
      if (names(token)) return true;
    return false;
  }
  const auto* simple = GetSimplifiedForm();
  return simple && names(simple->m_token);
}

bool CZTExpression::GetReferencedPropertyDefs(std::vector<CZTPropertyDef*>& definitions) {
  if (!m_form || !GetRootObject()) return false;
  if (m_form->IsCompleteForm()) {
    auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
    form->RebuildIfMarked();
    for (uint16_t i : form->m_code) {
      const ExpressionToken& token = form->m_tokens[i];
      if (token.kind != TokenKind::PROP) continue;
      if (CZTPropertyDef* def = FindExprPropertyDef(token.propertyId))
        definitions.push_back(def);
    }
    return true;
  }
  const ExpressionToken& token = GetSimplifiedForm()->m_token;
  if (token.kind == TokenKind::PROP)
    if (CZTPropertyDef* def = FindExprPropertyDef(token.propertyId)) definitions.push_back(def);
  return true;
}

int32_t CZTExpression::ReplaceTextAndRecompile(const std::wstring& oldText,
                                               const std::wstring& newText) {
  if (oldText.empty()) return 0;
  std::wstring text = ComparisonText(*this);
  int replaced = 0;
  for (size_t at = text.find(oldText); at != std::wstring::npos;
       at = text.find(oldText, at + newText.size())) {
    text.replace(at, oldText.size(), newText);
    ++replaced;
  }
  return replaced ? CompileText(text) : 0;
}

int32_t CZTExpression::CompileNextFromText(const wchar_t*& cursor, const wchar_t* delimiters,
                                           wchar_t& delimiterFound, int32_t meClass,
                                           int32_t otherClass, int32_t holderClass) {
  if (!cursor || !delimiters) return kExprEmptyText;
  try {
    std::wstring text;
    for (;;) {
      const wchar_t* stop = cursor + std::wcscspn(cursor, delimiters);
      // A piece is kept whole, however long: the cut below is reported.
      text.append(cursor, stop);
      if (*stop) {
        delimiterFound = *stop;
        cursor = stop + 1;
      } else {
        delimiterFound = 0;
        cursor = nullptr;
      }
      if (!delimiterFound || !LiteralOrCommentOpen(text)) break;
      text += delimiterFound;
    }
    if (text.empty()) return kExprEmptyText;
    std::wstring normalized;
    NormalizeLineBreaks(text, kLineBreakCr, normalized);
    text.clear();
    for (wchar_t c : normalized) {
      if (c == L'\t') text += L"  ";
      else text += c;
    }
    const bool cut = CutToUtf16Units(text, kCompiledPieceLimit);
    int32_t code = Compile(text, meClass, otherClass, -1, holderClass);
    if (code == 0) NormalizeEnumLiterals();
    // Never cut a text silently: the caller learns the form holds its start.
    if (code == 0 && cut) code = kExprErrTextCut;
    return code;
  } catch (...) {
    return kExprErrBadTokenKind;
  }
}

// A literal typed as an enumerator's display text is stored as its code, so
// that the text keeps its meaning when display texts or languages change.
void CZTExpression::NormalizeEnumLiterals() {
  // A simplified form holds one token: nothing is compared with anything.
  if (!m_form || !m_form->IsCompleteForm()) return;
  auto& form = *static_cast<CZTExpression_CompleteForm*>(m_form);
  for (size_t i = 0; i < form.m_sequence.size(); ++i) {
    if (!IsComparisonOrAssignment(form.m_tokens[form.m_sequence[i]].kind)) continue;
    CZTPropertyDef* def = EnumPropertyLeftOf(form, i);
    if (!def) continue;
    ExpressionToken* literal = StringRightOf(form, i);
    if (!literal) continue;
    const CZTEnumDefinition* enumeration = def->GetEnumDef(false);
    if (!enumeration) continue;
    const auto id = static_cast<uint16_t>(def->GetPropertyID());
    const int32_t displayMethod = GetWorkspaceServices().GetStringDisplayMethod(kStringDisplayMethod);
    for (const ZTEnumerator* entry : enumeration->Enumerators()) {
      const std::wstring shown =
          L"'" + std::wstring(EnumValueText(id, entry->number, displayMethod)) + L"'";
      if (shown != literal->name) continue;
      literal->name = InternText(L"'" + std::wstring(EnumValueText(id, entry->number, 0)) + L"'");
      break;
    }
  }
}

std::vector<EditorColorRange>& GetEditorHighlightRanges(
    std::vector<EditorColorRange>& ranges, const CZTExpression_CompleteForm& form,
    const std::vector<int32_t>& tokenLengths, const std::map<int32_t, int32_t>& skipMap,
    size_t paletteSize) {
  const std::vector<uint16_t>& seq = form.m_sequence;
  const auto kindAt = [&](size_t p) { return static_cast<int>(form.m_tokens[seq[p]].kind); };
  int32_t errorToken = static_cast<int16_t>(form.m_errorToken);
  if (errorToken >= 0 && !seq.empty() && errorToken > static_cast<int32_t>(seq.back())) {
    // The error lies at the end of the text: point at a token instead.
    errorToken = seq.back();
    if (form.m_errorCode == kExprErrUnbalanced) {
      int counter = 0;
      for (size_t p = seq.size(); p-- > 0;) {
        const int kind = kindAt(p);
        if (kind == TokenKind::RPAREN) ++counter;
        else if (kind == TokenKind::LPAREN || kind == TokenKind::LPAREN_ALT) --counter;
        if (counter < 0) {
          errorToken = seq[p];
          break;
        }
      }
    }
  }
  int32_t g = 0;
  if (auto it = skipMap.find(-1); it != skipMap.end()) g = it->second;
  int depth = 0;
  bool argumentError = false;
  int argumentErrorDepth = 0;
  for (size_t i = 0;; ++i) {
    for (const LayoutSpan& span : form.m_layout.spans) {
      if (span.position != i) continue;
      const int32_t length = static_cast<int32_t>(span.length) - span.addedChars;
      ranges.push_back({g, g + length,
                        span.kind == kLayoutComment ? kEditorStyleComment : kEditorStyleWhitespace});
      g += length;
    }
    if (i >= seq.size()) break;
    const int kind = kindAt(i);
    const int32_t length = i < tokenLengths.size() ? tokenLengths[i] : 0;
    if (kind == TokenKind::NUM || kind == TokenKind::UTIME || kind == TokenKind::HASH)
      ranges.push_back({g, g + length, kEditorStyleNumber});
    else if (kind == TokenKind::STRING || kind == TokenKind::QUOTE)
      ranges.push_back({g, g + length, kEditorStyleString});
    const bool opens = kind == TokenKind::LPAREN || kind == TokenKind::LPAREN_ALT;
    const bool paren = opens || kind == TokenKind::RPAREN;
    if (opens) ++depth;
    const int colourDepth = depth;
    if (kind == TokenKind::RPAREN) --depth;
    bool error = static_cast<int32_t>(seq[i]) == errorToken;
    if (argumentError) {
      if (depth >= argumentErrorDepth) error = true;
      else argumentError = false;
    }
    if (static_cast<int32_t>(seq[i]) == errorToken && form.m_errorCode == kExprErrArgumentCount &&
        (kind == TokenKind::COMMA || kind == TokenKind::COMMA_ALT1)) {
      argumentError = true;
      argumentErrorDepth = depth;
    }
    if (error) {
      ranges.push_back({g, g + length, kEditorStyleError});
    } else if (paren && colourDepth >= 2 && paletteSize > 0) {
      ranges.push_back({g, g + length,
                        kEditorStyleParenBase +
                            static_cast<int32_t>(static_cast<size_t>(colourDepth - 2) % paletteSize)});
    }
    g += length;
    if (auto it = skipMap.find(static_cast<int32_t>(i)); it != skipMap.end()) g += it->second;
  }
  return ranges;
}

bool CZTExpression::WriteTextWithExplicitMe(std::wstring& out) const {
  out.clear();
  if (!m_form) return true;
  if (m_form->IsCompleteForm())
    return ::WriteTextWithExplicitMe(*static_cast<const CZTExpression_CompleteForm*>(m_form), out);
  const ExpressionToken& token = static_cast<const CZTExpression_SimplifiedForm*>(m_form)->m_token;
  const wchar_t* name = token.name ? token.name : L"";
  constexpr uint8_t kAnyRoot = kRootME | kRootOTHER | kRootPROJECT | kRootHOLDER;
  constexpr uint8_t kOtherPaths = kPathTARGET | kPathINPUT | kPathWORKSPACE;
  if ((token.rootFlags & kRootIdentifier) && !(token.rootFlags & kAnyRoot) &&
      !(token.pathFlags & kOtherPaths)) {
    out = L"Me.";
    out += name;
    return true;
  }
  out = name;
  return false;
}
