#include "business/work/expressionduration.h"

#include <climits>
#include <cmath>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"

UTimeSpan EvaluateExpressionAsDuration(CZTExpression* expression, CZTObject* me, CZTObject* other,
                                       CZTObject* holder) {
  if (expression == nullptr) return INT_MAX;
  CZTValue result;
  // Only the result's type counts, not the status.
  expression->Evaluate(me, other, holder, result, 1);
  switch (result.GetType()) {
    case kValueTypeInt4:
      // 32-bit arithmetic, as the stored minutes always were.
      return static_cast<UTimeSpan>(static_cast<uint32_t>(result.GetInt4()) * 60u);
    case kValueTypeTimeSpan:
      return result.GetInt4();
    case kValueTypeFloat8: {
      const double x = result.GetFloat8();
      const double whole = std::trunc(x);
      const int32_t wholeSeconds =
          static_cast<int32_t>(static_cast<uint32_t>(TruncateToInt32OrMarker(whole)) * 60u);
      const double fraction = x - whole;
      if (fraction >= 0.000001) return TruncateDoubleToInt(fraction * 60.0 + wholeSeconds);
      return wholeSeconds;
    }
    default:
      return INT_MAX;
  }
}
