// The records of a compiled expression: tokens, layout pieces and the
// short-circuit table entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/expr/form/exprtypes.h"
#include "core/objmodel/values/ztstringpool.h"

class IZTInCodeFunctionBase;

struct ExpressionToken {
  InternedString name = CZTStringPool::Empty();
  // A number's value; for `If` the call depth x 256 + argument count; for a
  // branch marker the call depth x 256 + branch ordinal.
  double value = 0.0;
  // A function token's descriptor; null when resolved at evaluation time.
  const IZTInCodeFunctionBase* function = nullptr;
  uint8_t precedence = kNoPrecedence;
  int8_t kind = TokenKind::VALUE;
  uint8_t unit = kUnitNone;
  uint8_t valueType = 0;
  uint16_t propertyId = kNoProperty;
  uint8_t rootFlags = kRootFromContext;
  uint8_t pathFlags = 0;
};

struct LayoutSpan {
  uint16_t position = 0;  // printed before the token at this sequence position
  uint16_t offset = 0;    // start in ExpressionLayout::text
  uint16_t length = 0;
  uint8_t kind = 0;       // kLayoutComment or kLayoutWhitespace
  uint16_t addedChars = 0;
};

struct ExpressionLayout {
  std::wstring text;
  std::vector<LayoutSpan> spans;
  bool hasLayout = false;
};

struct ShortCircuitEntry {
  int32_t position = 0;
  int32_t target = -1;
  int32_t count = 0;
};

// The name-form mark of a token: how the user wrote a property name.
uint8_t GetNameFormMark(const ExpressionToken& token);
void ApplyNameFormMark(uint8_t mark, ExpressionToken& token);
