// The engines of the list functions: each compiles its expression texts
// once through the compiled-text pools and evaluates them for every object
// of a list, with the object as TARGET and ME, OTHER and HOLDER of the
// calling evaluation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTExpression;
class CZTObject;
class CZTValue;
struct EvaluationOptions;
struct OperatorContext;

// The number a sum or product takes from a value: integer-like types as
// their integer, Float8 itself, Uint4 unsigned, Bool 0 or 1, a
// time-expression time its time; any other type the largest double (no
// number).
double ValueToNumber(const CZTValue& value);

// A text lent from a role's compiled-text pool (1 list texts, 2 first and
// 3 second per-object texts, 4 query conditions) for the holder's lifetime;
// compiled only when the pool has no idle slot of exactly that text.
class PooledExpressionText {
 public:
  PooledExpressionText(int32_t role, const std::wstring& text);
  ~PooledExpressionText();
  PooledExpressionText(const PooledExpressionText&) = delete;
  PooledExpressionText& operator=(const PooledExpressionText&) = delete;

  // Null when no pool serves the role.
  CZTExpression* Get() const { return m_expression; }

 private:
  int32_t m_role;
  int32_t m_index = -1;
  CZTExpression* m_expression = nullptr;
};

// One evaluation of a pooled text for an object; the code of EvaluateEx.
int32_t EvaluateForObject(CZTExpression* expression, CZTObject* object,
                          const OperatorContext* context, EvaluationOptions* options,
                          CZTValue& value);

// The object engines. A context carries ME, OTHER and HOLDER of the call;
// null entries of the list are passed over.
double SumOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                      const OperatorContext* context, EvaluationOptions* options);
double SumOverObjectsIF(const std::vector<CZTObject*>& objects, const std::wstring& conditionText,
                        const std::wstring& valueText, const OperatorContext* context,
                        EvaluationOptions* options);
double ProductOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                          const OperatorContext* context, EvaluationOptions* options);
double ProductOverObjectsIF(const std::vector<CZTObject*>& objects,
                            const std::wstring& conditionText, const std::wstring& valueText,
                            const OperatorContext* context, EvaluationOptions* options);
// The smallest (isMin) or largest set value, kept in its own type, and the
// first object holding it; an empty value and null when none.
void MinMaxOverObjects(const std::vector<CZTObject*>& objects, const std::wstring& valueText,
                       const OperatorContext* context, EvaluationOptions* options,
                       CZTValue& bestValue, CZTObject*& bestObject, bool isMin);
void MinMaxOverObjectsIF(const std::vector<CZTObject*>& objects,
                         const std::wstring& conditionText, const std::wstring& valueText,
                         const OperatorContext* context, EvaluationOptions* options,
                         CZTValue& bestValue, CZTObject*& bestObject, bool isMin);
// True at the first object whose condition holds; later objects are not
// evaluated.
bool ExistOverObjectsIF(const std::vector<CZTObject*>& objects, const std::wstring& conditionText,
                        const OperatorContext* context, EvaluationOptions* options);

// The objects a list text yields, evaluated without TARGET, null entries
// left out: the objects of a class named by a one-element text; the object
// of a path ending in an element index; nothing when the evaluation fails;
// the Object values of the property the result was read from; the Object
// values of a value list; else the result's object.
void EvaluateToObjectList(std::vector<CZTObject*>& objects, CZTExpression& list,
                          const OperatorContext& context, EvaluationOptions* options);

// The list-text engines. SetProps answers false without a context, for an
// empty entry of the list or when an assignment fails (every object is
// tried); StrProps answers the joined texts, pooled.
bool SetPropsOverList(const std::wstring& listText, const std::wstring& assignmentText,
                      const OperatorContext* context, EvaluationOptions* options);
bool SetPropsOverListIF(const std::wstring& listText, const std::wstring& conditionText,
                        const std::wstring& assignmentText, const OperatorContext* context,
                        EvaluationOptions* options);
InternedString StrPropsOverList(const std::wstring& listText, const std::wstring& valueText,
                                const std::wstring& separatorText, const OperatorContext* context,
                                EvaluationOptions* options);
InternedString StrPropsOverListIF(const std::wstring& listText, const std::wstring& conditionText,
                                  const std::wstring& valueText, const std::wstring& separatorText,
                                  const OperatorContext* context, EvaluationOptions* options);
