// An expression's result as a duration, for setup, teardown, capacity and
// buffer times written as expressions.
#pragma once

#include "core/objmodel/values/zttypes.h"

class CZTExpression;
class CZTObject;

// Seconds: an Int4 result counts minutes, a TimeSpan is taken as it is, a
// Float8 counts minutes with its fraction rounded to seconds (a fraction
// below 0.000001 is dropped); anything else, or no expression, INT_MAX.
UTimeSpan EvaluateExpressionAsDuration(CZTExpression* expression, CZTObject* me, CZTObject* other,
                                       CZTObject* holder);
