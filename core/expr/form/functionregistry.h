// What the parser needs of the built-in function registry: the descriptor
// fields it reads and the look-ups by name and arity. The registry itself,
// and the descriptors' calls, belong to the built-in functions; until one is
// installed every call compiles to "unknown function".
#pragma once

#include <cstdint>

#include "core/objmodel/values/ztstringpool.h"

// Function id of a function supplied by an add-in: its token keeps no
// descriptor and is looked up by name when called.
inline constexpr int32_t kFunctionIdAddIn = 35;

class CZTInCodeFunction;
class CZTValue;

class IZTInCodeFunctionBase {
 public:
  virtual ~IZTInCodeFunctionBase() = default;
  // Evaluation without arguments; -1 (not applicable) for every function
  // that takes arguments. The typed evaluations belong to the function kinds.
  virtual int32_t Invoke(CZTValue& /*result*/) const { return -1; }

  InternedString name = CZTStringPool::Empty();  // registered form of the name
  uint8_t arity = 0;
  int32_t functionId = 0;
  int32_t argTypes[6] = {0, 0, 0, 0, 0, 0};  // TValueType codes; 47 any type
  int32_t resultType = 0;                    // TValueType; 30 Object
  CZTInCodeFunction* description = nullptr;  // its description object, not owned
};

class IZTFunctionRegistry {
 public:
  virtual ~IZTFunctionRegistry() = default;
  // The first descriptor registered under the name (compared upper-cased).
  virtual const IZTInCodeFunctionBase* FindFunctionByName(const wchar_t* name) const = 0;
  // The first descriptor of the name with that arity.
  virtual const IZTInCodeFunctionBase* FindFunctionWithArity(const wchar_t* name,
                                                             int arity) const = 0;
};

// The process's registry; null until one is installed. The caller keeps
// ownership and installs it before compiling on several threads.
IZTFunctionRegistry* GetFunctionRegistry();
void SetFunctionRegistry(IZTFunctionRegistry* registry);
