// The kinds of built-in function objects. Each built-in function is an
// instance of one kind for its tag type (Func_...) and the parameter types of
// its implementation; the typed Invoke passes the arguments on to the tag's
// static Invoke. The interpreter picks the instance by the function's id.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/expr/form/functionregistry.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

// What the interpreter knows of the call being evaluated, for the functions
// that need their caller's context.
struct InCodeCallContext {
  int32_t callPosition = 0;
  CZTObject* me = nullptr;
  CZTObject* other = nullptr;
  CZTObject* third = nullptr;
};

// Arguments arrive in the implementation's types; texts and any-typed values
// are taken over by value, so they are released on every way out.
template <class Result, class Tag, class... Args>
class CZTInCodeFuncT : public IZTInCodeFunctionBase {
 public:
  using IZTInCodeFunctionBase::Invoke;
  virtual int32_t Invoke(Result& result, Args... args) const {
    return Tag::Invoke(result, std::move(args)...);
  }
};

using InCodeObjectList = std::vector<CZTObject*>;

template <class Tag>
using CZTInCodeFunc_0 = CZTInCodeFuncT<CZTValue, Tag>;
template <class Tag, class A>
using CZTInCodeFunc_1 = CZTInCodeFuncT<CZTValue, Tag, A>;
// The property id of the argument's source, the argument's text, the holder.
template <class Tag, class A>
using CZTInCodeFunc_1A = CZTInCodeFuncT<CZTValue, Tag, A, std::wstring, CZTObject*>;
// The argument as an integer, the property id of its source, its text.
template <class Tag, class A>
using CZTInCodeFunc_1B = CZTInCodeFuncT<CZTValue, Tag, A, uint32_t, std::wstring>;
template <class Tag, class A, class B>
using CZTInCodeFunc_2 = CZTInCodeFuncT<CZTValue, Tag, A, B>;
// Two arguments and one object the interpreter supplies, in the order of
// the parameter list.
template <class Tag, class A, class B, class C>
using CZTInCodeFunc_2A = CZTInCodeFuncT<CZTValue, Tag, A, B, C>;
// Property id of the first argument, the second's text, the holder, the
// 0-based index of the referenced value, the call's context.
template <class Tag, class A, class B, class C>
using CZTInCodeFunc_2AI = CZTInCodeFuncT<CZTValue, Tag, A, B, C, int, InCodeCallContext>;
template <class Tag, class A, class B, class C>
using CZTInCodeFunc_3 = CZTInCodeFuncT<CZTValue, Tag, A, B, C>;
template <class Tag, class A, class B, class C>
using CZTInCodeFunc_3L = CZTInCodeFuncT<InCodeObjectList, Tag, A, B, C>;
// Three arguments and the evaluation's third context object.
template <class Tag, class A, class B, class C, class D>
using CZTInCodeFunc_4 = CZTInCodeFuncT<CZTValue, Tag, A, B, C, D>;
template <class Tag, class A, class B, class C, class D>
using CZTInCodeFunc_4N = CZTInCodeFuncT<CZTValue, Tag, A, B, C, D>;
template <class Tag, class A, class B, class C, class D>
using CZTInCodeFunc_4NL = CZTInCodeFuncT<InCodeObjectList, Tag, A, B, C, D>;
template <class Tag, class A, class B, class C, class D, class E, class F>
using CZTInCodeFunc_6 = CZTInCodeFuncT<CZTValue, Tag, A, B, C, D, E, F>;
