#include "core/expr/eval/expressionoperand.h"

#include "core/expr/eval/operandvalues.h"

namespace {

void CopyScalars(ExpressionOperand& d, const ExpressionOperand& s) {
  d.name = s.name;
  d.number = s.number;
  d.precedence = s.precedence;
  d.kind = s.kind;
  d.unit = s.unit;
  d.valueType = s.valueType;
  d.object = s.object;
  d.propertyId = s.propertyId;
  d.rootFlags = s.rootFlags;
  d.pathFlags = s.pathFlags;
  d.owner = s.owner;
  d.index = s.index;
}

}  // namespace

void OperandText::Make() const {
  switch (m_rule) {
    case kDisplay: m_text = PlainDisplayText(m_valueType, m_bits, m_formatFlags); break;
    case kReal: m_text = RealText(std::bit_cast<double>(m_bits)); break;
    case kFixedReal: m_text = FixedRealText(std::bit_cast<double>(m_bits)); break;
    case kMade: break;
  }
  m_rule = kMade;
}

ExpressionOperand::ExpressionOperand(const ExpressionOperand& other) { CopyOperand(*this, other); }

ExpressionOperand& ExpressionOperand::operator=(const ExpressionOperand& other) {
  if (this != &other) CopyOperand(*this, other);
  return *this;
}

void FreeOperandArrays(ExpressionOperand& operand) {
  operand.values.reset();
  operand.operands.reset();
}

void SetOperandNoValue(ExpressionOperand& operand) {
  operand.kind = TokenKind::NOVALUE;
  operand.name = CZTStringPool::Empty();
  operand.valueType = 0;
}

void EmptyOperand(ExpressionOperand& operand) {
  operand.name = CZTStringPool::Empty();
  operand.kind = TokenKind::VALUE;
}

void CopyOperand(ExpressionOperand& destination, const ExpressionOperand& source) {
  if (&destination == &source) return;
  CopyScalars(destination, source);
  destination.values.reset(source.values ? new std::vector<CZTValue>(*source.values) : nullptr);
  if (source.operands && !source.operands->empty())
    destination.operands.reset(new std::vector<ExpressionOperand>(*source.operands));
  else
    destination.operands.reset();
}

ExpressionOperand& MoveOperand(ExpressionOperand& destination, ExpressionOperand& source) {
  if (&destination == &source) return destination;
  CopyScalars(destination, source);
  destination.values.swap(source.values);
  destination.operands.swap(source.operands);
  source.values.reset();
  source.operands.reset();
  if (destination.operands && destination.operands->empty()) destination.operands.reset();
  return destination;
}

void AppendElement(ExpressionOperand& list, ExpressionOperand& element) {
  element.operands.reset();
  if (!list.operands) list.operands.reset(new std::vector<ExpressionOperand>());
  if (!element.values) {
    list.operands->push_back(element);
    return;
  }
  const std::vector<CZTValue>& values = *element.values;
  const int32_t n = static_cast<int32_t>(values.size());
  size_t first = 0;
  size_t last = values.size();
  if (element.index >= 0 && element.index < n) {
    // Counted from 0 here.
    first = static_cast<size_t>(element.index);
    last = first + 1;
  }
  for (size_t i = first; i < last; ++i) {
    ExpressionOperand copy;
    CopyScalars(copy, element);
    copy.object = values[i].GetObject();
    list.operands->push_back(std::move(copy));
  }
}

void AppendElements(ExpressionOperand& list, std::vector<ExpressionOperand>& elements) {
  if (!list.operands) list.operands.reset(new std::vector<ExpressionOperand>());
  for (ExpressionOperand& element : elements) AppendElement(list, element);
}

void DropElements(ExpressionOperand& operand) { operand.operands.reset(); }
