// The catalogue of built-in functions: one row per registration, in
// registration order (which decides between functions of one name and
// arity), with the fixed ids the interpreter dispatches on.
#pragma once

#include <cstdint>

class CZTInCodeFunction;
class IZTInCodeFunctionBase;

struct InCodeCatalogueRow {
  int32_t id;
  const wchar_t* name;
  uint8_t arity;
  int32_t argTypes[6];  // TValueType codes; 47 any type written as an expression
  int32_t resultType;
  const char* kind;     // suffix of the kind's name after CZTInCodeFunc_
  IZTInCodeFunctionBase* (*create)();
};

// The rows and their number.
const InCodeCatalogueRow* GetInCodeCatalogue(int32_t& count);

// Creates and registers every function of the catalogue, in its order; does
// nothing without a registry or when the registry holds them already.
void RegisterBuiltInFunctions(CZTInCodeFunction* registry);
