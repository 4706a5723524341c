// The short text the function tests' tables compare a formula's result with:
// texts as they are, Int4 as "#n", Bool as "true"/"false", Float8 as "~x",
// objects as "@code", no value as "(empty)", other kinds as "(type n)"; a
// formula that does not parse gives "(parse)", one that fails "(error)".
#pragma once

#include <cstdio>
#include <string>

#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"

inline std::string FormulaResultText(const CZTValue& result) {
  switch (result.GetType()) {
    case kValueTypeSymbol: return zt::WideToUtf8(result.GetSymbol());
    case kValueTypeInt4: return "#" + std::to_string(result.GetInt4());
    case kValueTypeBool: return result.GetBool() ? "true" : "false";
    case kValueTypeFloat8: {
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "~%g", result.GetFloat8());
      return buffer;
    }
    case kValueTypeObject:
      return result.GetObject() ? "@" + zt::WideToUtf8(result.GetObject()->GetCode()) : "@";
    default:
      return result.IsEmpty() ? "(empty)" : "(type " + std::to_string(result.GetType()) + ")";
  }
}

// Evaluates a formula with the given object as ME.
inline std::string EvaluateFormulaText(const std::wstring& text, CZTObject* me) {
  CZTExpression_CompleteForm form;
  if (form.Parse(text.c_str(), kNoClass, kNoClass, -1, kNoClass) < 0) return "(parse)";
  CZTValue result;
  if (ExecuteCode(form, me, nullptr, nullptr, nullptr, result, nullptr, 3, 0) != 0)
    return "(error)";
  return FormulaResultText(result);
}
