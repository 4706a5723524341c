// The interpreter: a stack machine over the postfix code of a compiled form,
// evaluated against the context objects ME, OTHER, HOLDER and TARGET.
#pragma once

#include <climits>
#include <cstdint>

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
struct EvaluationOptions;

// 0 on success (or the final conversion's code), a negative code on failure,
// or 3 (a context object a member needs is null) or 10 (assignment refused).
// The result is left untouched when the evaluation fails. A form holding a
// compile error is never run: its error code is answered.
int32_t ExecuteCode(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                    CZTObject* holder, CZTObject* target, CZTValue& result,
                    EvaluationOptions* options, int32_t mode, int32_t formatFlags);

// The typed evaluation: the read mode (1 display codes, 2 display aliases,
// 3 codes) names objects and enumerators; TARGET reads as absent.
int32_t ExecuteCodeTyped(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                         CZTObject* holder, CZTValue& result, EvaluationOptions* options,
                         int32_t mode, int32_t formatFlags);
// The evaluation with values: nested expressions evaluated only when asked,
// no TARGET and no INPUT, an assignment writes a plain name of ME (-21 for
// anything else), and the result keeps integer payloads (-9 for no value).
int32_t ExecuteCodeWithValues(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                              CZTObject* holder, CZTValue& result, bool evaluateNested,
                              int32_t formatFlags);

// A formula of numbers and plain names of ME joined by + - * / and a final
// comparison, run on plain doubles from a plan kept in the form: the same
// answer as ExecuteCode without options, or kPlainArithmeticDeclined (the
// result untouched) when the general machine has to run it.
constexpr int32_t kPlainArithmeticDeclined = INT32_MIN;
int32_t TryPlainArithmetic(CZTExpression_CompleteForm& form, CZTObject* me, CZTValue& result);

// Same value by the type of a: scalars by their payload, Float8 exactly,
// pooled texts and records by pointer, objects by their codes; an empty a is
// never the same as anything.
bool IsSameResultValue(const CZTValue& a, const CZTValue& b);
