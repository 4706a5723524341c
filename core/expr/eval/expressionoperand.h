// The interpreter's operand: one entry of the evaluation stack, loaded from a
// token and then filled by evaluation. An operand carries its value twice, as
// a number and as a pooled text, typed by `valueType`.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/expr/form/expressiontoken.h"
#include "core/objmodel/ztvalue.h"

class CZTObject;

struct ExpressionOperand {
  ExpressionOperand() = default;
  // Deep copy: `values` and a non-empty `operands` array are copied.
  ExpressionOperand(const ExpressionOperand& other);
  ExpressionOperand& operator=(const ExpressionOperand& other);
  ExpressionOperand(ExpressionOperand&&) noexcept = default;
  ExpressionOperand& operator=(ExpressionOperand&&) noexcept = default;

  InternedString name = CZTStringPool::Empty();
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

// The reset state: empty name, number 0, kind VALUE, no type, no object, the
// whole property, no arrays, rootFlags 0x04.
void ResetOperand(ExpressionOperand& operand);
// Kind NOVALUE, empty name, no type: the result of a failed operation.
void SetOperandNoValue(ExpressionOperand& operand);
// Voids an operand to an empty value (kind VALUE, empty name).
void EmptyOperand(ExpressionOperand& operand);
// Fills an operand from a token (its arrays freed, no object or owner).
void LoadOperandFromToken(ExpressionOperand& operand, const ExpressionToken& token);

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
bool IsValueOperandKind(int kind);
inline bool IsEmptyOperand(const ExpressionOperand& operand) {
  return operand.kind == TokenKind::VALUE || operand.kind == TokenKind::NOVALUE;
}
