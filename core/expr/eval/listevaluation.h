// The evaluation of a complete form into a list of values: every stack entry
// is a list, and operators apply to every combination of list elements.
#pragma once

#include <cstdint>
#include <vector>

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
struct EvaluationOptions;

// Appends every value of the final list to `values`, in order. 0 on success,
// a negative code, 3 (a context object a member needs is null), 4 (an
// operator consumed a list without elements) or the first non-zero code of a
// final conversion (the values appended before it stay). A form holding a
// compile error is never run: its error code is answered.
int32_t ExecuteCodeToList(CZTExpression_CompleteForm& form, CZTObject* me, CZTObject* other,
                          CZTObject* holder, CZTObject* target, std::vector<CZTValue>& values,
                          EvaluationOptions* options, int32_t formatFlags);
