// How operands hold values: literals with units, time literals and string
// literals become values; the text face of numbers, times, spans and colours;
// operands to property values and back; the type classes the operators
// dispatch on; the truth of an operand; two property operations of the
// evaluation with extra values.
#pragma once

#include <bit>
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

// Inline with a small table: every arithmetic operator classifies both
// operands.
inline int32_t TypeClassOf(uint32_t valueType) {
  constexpr uint32_t kTableSize = 64;
  static_assert(kValueTypeColor < kTableSize && kValueTypeTimeOfDay < kTableSize &&
                    kValueTypeBool < kTableSize && kValueTypeUint4 < kTableSize,
                "classified value types must fit the table");
  struct Table {
    uint8_t classes[kTableSize] = {};
    constexpr Table() {
      classes[kValueTypeBool] = kTypeClassBool;
      classes[kValueTypeInt4] = classes[kValueTypeEnum] = classes[kValueTypeFloat8] =
          classes[kValueTypeUint4] = kTypeClassNumber;
      classes[kValueTypeTime] = kTypeClassTime;
      classes[kValueTypeTimeSpan] = classes[kValueTypeTimeOfDay] = kTypeClassSpan;
      classes[kValueTypeColor] = kTypeClassColour;
    }
  };
  static constexpr Table kClasses;
  return valueType < kTableSize ? static_cast<int32_t>(kClasses.classes[valueType])
                                : static_cast<int32_t>(kTypeClassOther);
}
// 1000 x class(left) + 10 x class(right).
inline int32_t ClassifyTypePair(const ExpressionOperand& right, const ExpressionOperand& left) {
  return 1000 * TypeClassOf(left.valueType) + 10 * TypeClassOf(right.valueType);
}
// kind(right) + 100 x kind(left), kinds as signed bytes.
inline int32_t KindPair(const ExpressionOperand& right, const ExpressionOperand& left) {
  return static_cast<int32_t>(right.kind) + 100 * static_cast<int32_t>(left.kind);
}

// Applies the unit of a number literal just loaded; `me` gives the quantity
// of the per-piece units. 0, 16 (unknown unit: NOVALUE) or 17 (no quantity:
// operand unchanged).
int32_t PrepareNumberOperandWithUnit(CZTObject* me, ExpressionOperand& operand);
// Most number literals carry no unit and no time: those only settle their
// type here.
inline int32_t PrepareNumberOperand(CZTObject* me, ExpressionOperand& operand) {
  if (operand.unit != kUnitNone || operand.valueType == kValueTypeTime)
    return PrepareNumberOperandWithUnit(me, operand);
  if (operand.valueType != kValueTypeTimeSpan && operand.valueType != kValueTypeBool)
    operand.valueType = kValueTypeFloat8;
  return 0;
}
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
// Whether OperandToValue makes a value of the operand's type without text
// work: such a conversion always succeeds and cannot throw, so it may write
// straight into a value that must stay untouched on failure.
inline bool ConvertsWithoutText(uint32_t valueType) {
  switch (valueType) {
    case 0: case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan:
    case kValueTypeTimeOfDay: case kValueTypeFloat8: case kValueTypeObject: case kValueTypeUint4:
    case kValueTypeBool: case kValueTypeColor:
      return true;
    default:
      return false;
  }
}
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
// Inline: every property read of a number asks both.
inline bool HasPlainDisplayText(uint32_t valueType) {
  switch (valueType) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeFloat8:
    case kValueTypeUint4: case kValueTypeBool: case kValueTypeTimeOfDay: case kValueTypeColor:
      return true;
    default:
      return false;
  }
}
inline uint64_t PlainPayloadBits(const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeFloat8: return std::bit_cast<uint64_t>(value.GetFloat8());
    case kValueTypeBool: return value.GetBool() ? 1 : 0;
    case kValueTypeUint4: return value.GetUint4();
    default: return static_cast<uint32_t>(value.GetInt4());
  }
}
// ValueDisplayText of a value of such a type, given by its payload bits.
InternedString PlainDisplayText(uint32_t valueType, uint64_t payloadBits, int32_t formatFlags);
// The text of an enumerator of an Enum property: kind 0 its code, 1 its
// display text, 2 its alias (else its display text); the number as decimal
// text when there is no such text.
InternedString EnumValueText(uint16_t propertyId, int32_t number, int32_t kind);
// A value as a double (Int4, Time, TimeSpan, Enum, Float8, Uint4, Bool,
// TimeOfDay, Colour); false for other types.
bool ValueAsDouble(const CZTValue& value, double& out);
