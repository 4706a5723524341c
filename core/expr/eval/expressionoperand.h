// The interpreter's operand: one entry of the evaluation stack, loaded from a
// token and then filled by evaluation. An operand carries its value twice, as
// a number and as a pooled text, typed by `valueType`.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/expr/form/expressiontoken.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

// An operand's text. Most operands of an evaluation are numbers whose text
// nobody reads, and making it (formatting and pooling) cost more than the
// arithmetic: a number's text can be left pending, and is made from what it
// depends on the first time it is read. Reading it through the conversion
// or Text() always gives the text the eager rule would have made.
class OperandText {
 public:
  OperandText() = default;
  // Implicit both ways: an operand's text is read and written as the pooled
  // text it stands for.
  OperandText(InternedString text) : m_text(text) {}
  OperandText& operator=(InternedString text) {
    m_text = text;
    m_rule = kMade;
    return *this;
  }
  operator InternedString() const { return Text(); }
  InternedString Text() const {
    if (m_rule != kMade) Make();
    return m_text;
  }
  bool IsPending() const { return m_rule != kMade; }

  // The display text of a value of a type with a plain display text (the
  // payload bits as the display-text cache keys them).
  void SetPendingDisplay(uint32_t valueType, uint64_t payloadBits, int32_t formatFlags) {
    m_rule = kDisplay;
    m_valueType = static_cast<uint8_t>(valueType);
    m_bits = payloadBits;
    m_formatFlags = formatFlags;
  }
  // RealText or FixedRealText of the number.
  void SetPendingReal(double number) { SetPendingNumber(kReal, number); }
  void SetPendingFixedReal(double number) { SetPendingNumber(kFixedReal, number); }

 private:
  enum Rule : uint8_t { kMade = 0, kDisplay = 1, kReal = 2, kFixedReal = 3 };
  void SetPendingNumber(Rule rule, double number) {
    m_rule = rule;
    m_bits = std::bit_cast<uint64_t>(number);
  }
  void Make() const;

  mutable InternedString m_text = CZTStringPool::Empty();
  mutable Rule m_rule = kMade;
  uint8_t m_valueType = 0;
  int32_t m_formatFlags = 0;
  uint64_t m_bits = 0;
};

struct ExpressionOperand {
  ExpressionOperand() = default;
  // Deep copy: `values` and a non-empty `operands` array are copied.
  ExpressionOperand(const ExpressionOperand& other);
  ExpressionOperand& operator=(const ExpressionOperand& other);
  ExpressionOperand(ExpressionOperand&&) noexcept = default;
  ExpressionOperand& operator=(ExpressionOperand&&) noexcept = default;

  OperandText name;
  double number = 0.0;
  uint8_t precedence = kNoPrecedence;
  int8_t kind = TokenKind::VALUE;
  uint8_t unit = kUnitNone;
  uint32_t valueType = 0;
  CZTObject* object = nullptr;
  uint16_t propertyId = kNoProperty;
  uint8_t rootFlags = kRootFromContext;
  uint8_t pathFlags = 0;
  CZTObject* owner = nullptr;
  int32_t index = -1;
  // Values read from a list property (shallow copies of the stored values).
  std::unique_ptr<std::vector<CZTValue>> values;
  // Elements of a list operand.
  std::unique_ptr<std::vector<ExpressionOperand>> operands;
};

// Frees an operand's arrays. Kept out of line: few operands have any, and
// freeing them inline made the resets below too large to inline.
void FreeOperandArrays(ExpressionOperand& operand);

// The reset state: empty name, number 0, kind VALUE, no type, no object, the
// whole property, no arrays, rootFlags 0x04. Inline: every operator result
// starts from it.
inline void ResetOperand(ExpressionOperand& operand) {
  if (operand.values || operand.operands) FreeOperandArrays(operand);
  operand.name = CZTStringPool::Empty();
  operand.number = 0.0;
  operand.precedence = kNoPrecedence;
  operand.kind = TokenKind::VALUE;
  operand.unit = kUnitNone;
  operand.valueType = 0;
  operand.object = nullptr;
  operand.propertyId = kNoProperty;
  operand.owner = nullptr;
  operand.index = -1;
  operand.rootFlags = kRootFromContext;
  operand.pathFlags = 0;
}
// Kind NOVALUE, empty name, no type: the result of a failed operation.
void SetOperandNoValue(ExpressionOperand& operand);
// Voids an operand to an empty value (kind VALUE, empty name).
void EmptyOperand(ExpressionOperand& operand);
// Fills an operand from a token (its arrays freed, no object or owner).
// Inline: every literal and name of an evaluation is loaded this way.
inline void LoadOperandFromToken(ExpressionOperand& operand, const ExpressionToken& token) {
  if (operand.values || operand.operands) FreeOperandArrays(operand);
  operand.kind = token.kind;
  operand.name = token.name ? token.name : CZTStringPool::Empty();
  operand.precedence = token.precedence;
  operand.unit = token.unit;
  operand.number = token.value;
  operand.valueType = token.valueType;
  operand.propertyId = token.propertyId;
  operand.rootFlags = token.rootFlags;
  operand.pathFlags = token.pathFlags;
  operand.object = nullptr;
  operand.owner = nullptr;
  operand.index = -1;
}

// Every field copied; arrays copied into new arrays.
void CopyOperand(ExpressionOperand& destination, const ExpressionOperand& source);
// Moves every field; the destination takes the source's arrays over. Returns
// the destination.
ExpressionOperand& MoveOperand(ExpressionOperand& destination, ExpressionOperand& source);

// List operands: an element holding `values` is expanded into one element per
// value taken (all of them for index -1 or an index beyond the values, else
// the value at the index).
void AppendElement(ExpressionOperand& list, ExpressionOperand& element);
void AppendElements(ExpressionOperand& list, std::vector<ExpressionOperand>& elements);
void DropElements(ExpressionOperand& operand);

// Whether an operand of the kind holds a value (any kind but an operator's).
// Every operator asks it of both operands: one bit test.
inline bool IsValueOperandKind(int kind) {
  if (kind < 0 || kind >= 37) return true;
  constexpr uint64_t kValueKinds = (uint64_t{1} << 6) | (uint64_t{1} << 7) | (uint64_t{1} << 8) |
                                   (uint64_t{1} << 9) | (uint64_t{1} << 16) | (uint64_t{1} << 24) |
                                   (uint64_t{1} << 25) | (uint64_t{1} << 27) | (uint64_t{1} << 32);
  return ((kValueKinds >> kind) & 1u) != 0;
}
inline bool IsEmptyOperand(const ExpressionOperand& operand) {
  return operand.kind == TokenKind::VALUE || operand.kind == TokenKind::NOVALUE;
}
