#include "core/expr/form/expression_completeform.h"

#include <algorithm>

#include "core/expr/form/expressiontokenizer.h"

uint8_t GetNameFormMark(const ExpressionToken& token) {
  if (token.rootFlags & kRootPrefixLess) return 1;
  if (token.pathFlags & kPathAlternativeName)
    return (token.pathFlags & kPathFirstAlternative) ? 3 : 2;
  return 0;
}

void ApplyNameFormMark(uint8_t mark, ExpressionToken& token) {
  const uint8_t bothPath = kPathAlternativeName | kPathFirstAlternative;
  switch (mark) {
    case 0:
      token.rootFlags &= static_cast<uint8_t>(~kRootPrefixLess);
      token.pathFlags &= static_cast<uint8_t>(~bothPath);
      break;
    case 1:
      token.rootFlags |= kRootPrefixLess;
      token.pathFlags &= static_cast<uint8_t>(~bothPath);
      break;
    case 2:
      token.rootFlags &= static_cast<uint8_t>(~kRootPrefixLess);
      token.pathFlags = static_cast<uint8_t>((token.pathFlags | kPathAlternativeName) &
                                             ~kPathFirstAlternative);
      break;
    case 3:
      token.rootFlags &= static_cast<uint8_t>(~kRootPrefixLess);
      token.pathFlags |= bothPath;
      break;
    default:
      break;
  }
}

CZTExpression_CompleteForm::CZTExpression_CompleteForm() = default;

CZTExpression_CompleteForm::CZTExpression_CompleteForm(const CZTExpression_CompleteForm& other)
    : CZTExpressionFormBase(other),
      m_sequence(other.m_sequence),
      m_tokens(other.m_tokens),
      m_layout(other.m_layout),
      m_code(other.m_code),
      m_errorToken(other.m_errorToken),
      m_errorCode(other.m_errorCode),
      m_flags(static_cast<uint8_t>(other.m_flags & ~kFormBusy)),
      m_unpooledTexts(other.m_unpooledTexts) {}

CZTExpression_CompleteForm::~CZTExpression_CompleteForm() = default;

void CZTExpression_CompleteForm::Reset() {
  m_arithmeticNumbers.clear();
  m_arithmeticNames.clear();
  m_arithmeticOperations.clear();
  m_arithmeticPlanState = kPlanUnknown;
  m_sequence.clear();
  m_code.clear();
  m_tokens.clear();
  m_errorToken = kNoToken;
  m_errorCode = 0;
  m_layout.text.clear();
  m_layout.spans.clear();
  m_layout.hasLayout = false;
  m_unpooledTexts.reset();
}

std::vector<uint8_t> CollectNameFormMarks(const CZTExpression_CompleteForm& form) {
  std::vector<uint8_t> marks;
  marks.reserve(form.m_sequence.size());
  for (uint16_t index : form.m_sequence) marks.push_back(GetNameFormMark(form.m_tokens[index]));
  return marks;
}

void ApplyNameFormMarks(const std::vector<uint8_t>& marks, CZTExpression_CompleteForm& form) {
  const size_t n = std::min(marks.size(), form.m_sequence.size());
  for (size_t i = 0; i < n; ++i) ApplyNameFormMark(marks[i], form.m_tokens[form.m_sequence[i]]);
}

void CZTExpression_CompleteForm::RebuildIfMarked() {
  if (!(m_flags & kFormRebuild)) return;
  const std::wstring text = Print(0, kExprTextCodes, kNoClass, kNoClass, kNoClass);
  const std::vector<uint8_t> marks = CollectNameFormMarks(*this);
  Parse(text, kNoClass, kNoClass, -1, kNoClass);
  ApplyNameFormMarks(marks, *this);
  m_flags &= static_cast<uint8_t>(~kFormRebuild);
}
