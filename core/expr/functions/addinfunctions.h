// Functions that add-ins supply to expressions: each entry under the hook key
// "KeyHookInCodeFunction" becomes a CZTInCodeFunc_PlugIn (id 35) in the
// function registry, with a description object for the expression dialogs.
// A call finds the entry through the plug-in manager, puts the arguments at
// 301 to 303 and the standard context into an argument list, lets the add-in
// run, and reads its result from 300.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/expr/form/functionregistry.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTInCodeFunction;
class CZTValue;

using AddInValueList = std::unique_ptr<std::vector<CZTValue>>;

// Answers of an add-in function's Invoke besides 0.
inline constexpr int32_t kAddInCallFailed = 2;      // the add-in set its out flag
inline constexpr int32_t kAddInNoPlugInManager = 3;

// Argument list positions: the result, then argument k at 300 + k.
inline constexpr int32_t kAddInResultIndex = 300;

class CZTInCodeFunc_PlugIn : public IZTInCodeFunctionBase {
 public:
  CZTInCodeFunc_PlugIn();

  // The one-value forms fill `result`; the list forms store a new list in
  // `list` (left as it is when the add-in gives none). Each answers 0, 2
  // when the add-in reports a failure, 3 without a plug-in manager; a
  // failing host operation throws zt::PlugInError.
  int32_t Invoke(CZTValue& result) const override;
  virtual int32_t Invoke(AddInValueList& list, const CZTValue& a1, const CZTValue& a2,
                         const CZTValue& a3) const;
  virtual int32_t Invoke(CZTValue& result, const CZTValue& a1, const CZTValue& a2,
                         const CZTValue& a3) const;
  virtual int32_t Invoke(AddInValueList& list, const CZTValue& a1, const CZTValue& a2) const;
  virtual int32_t Invoke(CZTValue& result, const CZTValue& a1, const CZTValue& a2) const;
  virtual int32_t Invoke(AddInValueList& list, const CZTValue& a1) const;
  virtual int32_t Invoke(CZTValue& result, const CZTValue& a1) const;
  virtual int32_t Invoke(AddInValueList& list) const;

  InternedString plugInName = CZTStringPool::Empty();
  InternedString functionName = CZTStringPool::Empty();
  InternedString entryCode = CZTStringPool::Empty();
  int32_t addInResultType = 0;  // value-type code; its low 16 bits count
  uint16_t resultClassID = 0xFFFF;
  bool returnsList = false;

 private:
  int32_t Call(const CZTValue* const* arguments, int count, CZTValue* result,
               AddInValueList* list) const;
};

// Registers the functions of the entries under "KeyHookInCodeFunction" that
// duplicate no registered function; runs at the end of every load of the
// description table.
void RegisterAddInFunctions(CZTInCodeFunction* registry);
// After the user changed which entries are enabled: registers the functions
// of entries that became enabled and unregisters those that became disabled.
void RefreshAddInFunctions();
// The type word written into an add-in function's description.
InternedString AddInTypeName(int32_t typeCode);

// For the interpreter: calls the add-in function with 0 to 3 argument
// values, in its list form when it returns a list. Answers 0 or a non-zero
// failure (a failing host operation is logged and answers kAddInCallFailed);
// -17 when the function is no add-in function or takes more arguments.
int32_t InvokeAddInFunction(const IZTInCodeFunctionBase& function,
                            const CZTValue* const* arguments, int count, CZTValue& result,
                            AddInValueList& list, bool& listForm);
