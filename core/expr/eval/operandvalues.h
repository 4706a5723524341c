// How operands hold values: literals with units, time literals and string
// literals become values; the text face of numbers, times, spans and colours;
// operands to property values and back; the type classes the operators
// dispatch on; the truth of an operand; two property operations of the
// evaluation with extra values.
#pragma once

#include <cstdint>
#include <string>

#include "core/expr/eval/expressionoperand.h"

class CZTObject;
class CZTExpression_CompleteForm;

// Type classes of NUM operands.
enum OperandTypeClass : int32_t {
  kTypeClassOther = 0,
  kTypeClassBool = 1,
  kTypeClassNumber = 2,
  kTypeClassTime = 3,
  kTypeClassSpan = 4,
  kTypeClassColour = 5,
};

// Codes of the conversions (beyond those of exprtypes.h).
inline constexpr int32_t kOperandNoValue = 2;
inline constexpr int32_t kOperandUnknownUnit = 16;
inline constexpr int32_t kOperandNoQuantity = 17;
inline constexpr int32_t kOperandBadTimeLiteral = 19;
inline constexpr int32_t kOperandNotNumber = -6;
inline constexpr int32_t kOperandWriteRefused = -10;
inline constexpr int32_t kOperandTextCut = -38;

// Longest text a Symbol value holds whole (UTF-16 units); longer texts are
// cut to one less.
inline constexpr size_t kSymbolTextLimit = 8000;

int32_t TypeClassOf(uint32_t valueType);
// 1000 x class(left) + 10 x class(right).
int32_t ClassifyTypePair(const ExpressionOperand& right, const ExpressionOperand& left);
// kind(right) + 100 x kind(left), kinds as signed bytes.
inline int32_t KindPair(const ExpressionOperand& right, const ExpressionOperand& left) {
  return static_cast<int32_t>(right.kind) + 100 * static_cast<int32_t>(left.kind);
}

// Applies the unit of a number literal just loaded; `me` gives the quantity
// of the per-piece units. 0, 16 (unknown unit: NOVALUE) or 17 (no quantity:
// operand unchanged).
int32_t PrepareNumberOperand(CZTObject* me, ExpressionOperand& operand);
// A run-time time literal ("#...#", date order year first). 0 or 19 (NOVALUE).
int32_t PrepareTimeOperand(ExpressionOperand& operand);
// A string literal: Symbol, text without its quotes. Always 0.
int32_t PrepareStringOperand(const CZTExpression_CompleteForm* form, ExpressionOperand& operand);
// Text of a NUM Time, TimeSpan, TimeOfDay or Colour; -6 for another kind.
int32_t SetOperandTimeText(ExpressionOperand& operand);

// Fills an operand from a value whose type the caller stored in valueType.
int32_t LoadValueIntoOperand(ExpressionOperand& operand, const CZTValue& value,
                             int32_t formatFlags);
// A new value from the operand (the target is emptied first). With
// conversionFlag false a text's backslash escapes are resolved. 0 or -38.
int32_t OperandToValue(const ExpressionOperand& operand, CZTValue& value, bool conversionFlag);
// Overwrites type and payload, keeping the other header bits. Always 0.
int32_t OperandToValueInPlace(const ExpressionOperand& operand, CZTValue& value);
bool OperandTruth(const ExpressionOperand& operand);

// Reads the property an operand names (by id, else by its text) from the
// object. 0 or 2 (no definition or no value; valueType 0).
int32_t ReadNamedPropertyValue(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                               uint16_t& propertyId);
// Writes the operand into the object's property as an undoable edit. 0, -10
// (refused) or the code of OperandToValue.
int32_t WriteOperandToProperty(const ExpressionOperand& operand, uint16_t propertyId,
                               CZTObject* object, const CZTValue& current);

// Every double quote of the text as a single quote.
std::wstring ReplaceDoubleQuotes(const std::wstring& text);
// Resolves \" \' \? \\ \a \b \f \n \r \t \v; before any other character
// the backslash is dropped and the character kept.
std::wstring UnescapeOperandText(const wchar_t* text);

// Text helpers shared by the operators.
InternedString InternText(const std::wstring& text);
// FormatReal of the number (eight decimals at most, "0" below 1e-6).
InternedString RealText(double number);
// "%.8lf" with trailing zeros and a bare point removed.
InternedString FixedRealText(double number);
// The display text of a value (16,000-character buffer), interned.
InternedString ValueDisplayText(const CZTValue& value, uint16_t propertyId, int32_t formatFlags);
// Whether the value type's display text depends on nothing but the payload,
// the date order and the format flags; the payload bits that key it.
bool HasPlainDisplayText(uint32_t valueType);
uint64_t PlainPayloadBits(const CZTValue& value);
// ValueDisplayText of a value of such a type, given by its payload bits.
InternedString PlainDisplayText(uint32_t valueType, uint64_t payloadBits, int32_t formatFlags);
// The text of an enumerator of an Enum property: kind 0 its code, 1 its
// display text, 2 its alias (else its display text); the number as decimal
// text when there is no such text.
InternedString EnumValueText(uint16_t propertyId, int32_t number, int32_t kind);
// A value as a double (Int4, Time, TimeSpan, Enum, Float8, Uint4, Bool,
// TimeOfDay, Colour); false for other types.
bool ValueAsDouble(const CZTValue& value, double& out);
