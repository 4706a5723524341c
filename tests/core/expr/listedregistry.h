// A function registry for tests: the functions added to it, looked up by
// name without regard to case, and by name and arity.
#pragma once

#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

#include "core/expr/form/functionregistry.h"
#include "core/objmodel/values/ztstringpool.h"

class ListedFunctionRegistry : public IZTFunctionRegistry {
 public:
  void Add(const wchar_t* name, uint8_t arity, int32_t id, int32_t resultType) {
    IZTInCodeFunctionBase f;
    f.name = CZTStringPool::Instance().Intern(name);
    f.arity = arity;
    f.functionId = id;
    f.resultType = resultType;
    functions_.push_back(f);
  }
  const IZTInCodeFunctionBase* FindFunctionByName(const wchar_t* name) const override {
    for (const auto& f : functions_)
      if (Upper(f.name) == Upper(name)) return &f;
    return nullptr;
  }
  const IZTInCodeFunctionBase* FindFunctionWithArity(const wchar_t* name,
                                                     int arity) const override {
    for (const auto& f : functions_)
      if (Upper(f.name) == Upper(name) && f.arity == arity) return &f;
    return nullptr;
  }

 private:
  static std::wstring Upper(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(towupper(c));
    return s;
  }
  std::vector<IZTInCodeFunctionBase> functions_;
};
