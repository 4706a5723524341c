// The short text the function tests' tables compare a formula's result with:
// texts as they are, Int4 as "#n", Bool as "true"/"false", Float8 as "~x",
// objects as "@code", no value as "(empty)", other kinds as "(type n)".
#pragma once

#include <cstdio>
#include <string>

#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztvalue.h"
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
