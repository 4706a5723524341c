// CZTInCodeFunction (class 90): the object under the root that is the
// registry of every function an expression can call by name, and, as its
// children, the description objects that document the functions for the
// expression dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/expr/form/functionregistry.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

// An argument of any type written as an expression or property reference;
// beyond TValueType, it matches every type in a look-up by types.
inline constexpr int32_t kValueTypeAnyExpression = 47;

class CZTInCodeFunction : public CZTObject, public IZTFunctionRegistry {
 public:
  CZTInCodeFunction();
  explicit CZTInCodeFunction(const wchar_t* code);
  CZTInCodeFunction(InternedString code, InternedCodeTag);
  // Deletes every function the registry holds.
  ~CZTInCodeFunction() override;

  int32_t GetClassID() const override;

  // --- Registry ---
  // Interns the name into the function's name field and indexes the
  // function under the upper-cased name and under its id (unless the id is
  // taken). The registry owns the function from here on.
  void RegisterFunction(const wchar_t* name, IZTInCodeFunctionBase* function);
  // The same for a function whose name field is set (add-in functions).
  void RegisterAddInFunction(IZTInCodeFunctionBase* function);
  // Drops the function from the indexes and its description object from
  // the children. Compiled expressions may still hold the function, so it
  // stays alive until the registry is destroyed.
  void UnregisterFunction(IZTInCodeFunctionBase* function);

  const IZTInCodeFunctionBase* FindFunction(const wchar_t* name) const;
  const IZTInCodeFunctionBase* FindFunctionByArity(const wchar_t* name, int arity) const;
  // The first function of the name whose arity is the number of types (or
  // above 4) and whose declared types match the given ones, a declared 47
  // matching any; at most six types.
  const IZTInCodeFunctionBase* FindFunctionByTypes(const wchar_t* name,
                                                   const std::vector<int32_t>& types) const;
  void CollectFunctionsByArity(const wchar_t* name, int arity,
                               std::vector<const IZTInCodeFunctionBase*>& out) const;
  const IZTInCodeFunctionBase* FindFunctionByID(int32_t id) const;

  // IZTFunctionRegistry, for the expression parser.
  const IZTInCodeFunctionBase* FindFunctionByName(const wchar_t* name) const override;
  const IZTInCodeFunctionBase* FindFunctionWithArity(const wchar_t* name,
                                                     int arity) const override;

  // Whether the catalogue has been registered into this registry.
  bool HasBuiltInFunctions() const { return m_builtInsRegistered; }
  void SetHasBuiltInFunctions() { m_builtInsRegistered = true; }

  // --- Description objects ---
  IZTInCodeFunctionBase* GetDescribedFunction() const { return m_describedFunction; }
  void SetDescribedFunction(IZTInCodeFunctionBase* function) { m_describedFunction = function; }
  bool IsAddIn() const { return m_addIn; }
  void SetAddIn(bool addIn) { m_addIn = addIn; }

  // Names are compared with the ASCII letters folded to upper case.
  static std::wstring FoldName(const wchar_t* name);

 private:
  const std::vector<IZTInCodeFunctionBase*>* Candidates(const wchar_t* name) const;
  void Index(IZTInCodeFunctionBase* function);

  std::unordered_map<std::wstring, std::vector<IZTInCodeFunctionBase*>> m_nameIndex;
  std::unordered_map<int32_t, IZTInCodeFunctionBase*> m_idIndex;
  IZTInCodeFunctionBase* m_describedFunction = nullptr;
  bool m_addIn = false;
  bool m_builtInsRegistered = false;
  // Unregistered functions, kept for the compiled expressions that hold them.
  std::vector<std::unique_ptr<IZTInCodeFunctionBase>> m_retired;
};

// Plugs class 90 into the object factory.
void RegisterExpressionFunctionClasses();
