// An operand's text may be left pending and made when first read; whatever
// way it is read, copied or overwritten, it must be the very pooled text the
// eager rule makes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/operandvalues.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTValue Typed(TValueType type, double payload) {
  CZTValue value;
  // Whole-number kinds take the payload saturated: a double beyond the range
  // of int has no defined conversion.
  const int32_t n = payload >= INT32_MAX   ? INT32_MAX
                    : payload <= INT32_MIN ? INT32_MIN
                                           : static_cast<int32_t>(payload);
  switch (type) {
    case kValueTypeFloat8: value.SetFloat8(payload); break;
    case kValueTypeBool: value.SetBool(n != 0); break;
    case kValueTypeUint4: value.SetUint4(static_cast<uint32_t>(n)); break;
    case kValueTypeTime: value.SetTime(n); break;
    case kValueTypeTimeSpan: value.SetTimeSpan(n); break;
    case kValueTypeTimeOfDay: value.SetTimeOfDay(n); break;
    case kValueTypeColor: value.SetColor(n); break;
    default: value.SetInt4(n); break;
  }
  return value;
}

TEST(OperandText, PendingDisplayTextIsTheEagerOne) {
  const TValueType types[] = {kValueTypeInt4, kValueTypeFloat8,    kValueTypeBool,
                              kValueTypeUint4, kValueTypeTime,     kValueTypeTimeSpan,
                              kValueTypeTimeOfDay, kValueTypeColor};
  const double payloads[] = {0, 1, -1, 2.5, 93784, 1700000000, -0.0, DBL_MAX};
  for (const int32_t flags : {0, 1, 2}) {
    for (const TValueType type : types) {
      for (const double payload : payloads) {
        const CZTValue value = Typed(type, payload);
        ASSERT_TRUE(HasPlainDisplayText(value.GetType()));
        ExpressionOperand operand;
        operand.name.SetPendingDisplay(value.GetType(), PlainPayloadBits(value), flags);
        EXPECT_TRUE(operand.name.IsPending());
        EXPECT_EQ(operand.name.Text(), ValueDisplayText(value, kNoProperty, flags))
            << "type " << type << " payload " << payload << " flags " << flags;
        EXPECT_FALSE(operand.name.IsPending());
      }
    }
  }
}

TEST(OperandText, PendingNumberTextSurvivesCopiesAndYieldsToWrites) {
  for (const double x : {0.0, -0.0, 1.0 / 3.0, 1e-7, 123456789.125, -2.5e300}) {
    ExpressionOperand a;
    a.name.SetPendingReal(x);
    ExpressionOperand b;
    CopyOperand(b, a);  // copied while still pending
    ExpressionOperand c;
    MoveOperand(c, a);
    EXPECT_EQ(static_cast<InternedString>(b.name), RealText(x));
    EXPECT_EQ(c.name.Text(), RealText(x));

    ExpressionOperand fixed;
    fixed.name.SetPendingFixedReal(x);
    EXPECT_EQ(fixed.name.Text(), FixedRealText(x));

    // A text written over a pending one wins, and a reset empties it.
    ExpressionOperand written;
    written.name.SetPendingReal(x);
    const InternedString other = CZTStringPool::Instance().Intern(L"other");
    written.name = other;
    EXPECT_FALSE(written.name.IsPending());
    EXPECT_EQ(written.name.Text(), other);
    written.name.SetPendingReal(x);
    ResetOperand(written);
    EXPECT_EQ(written.name.Text(), CZTStringPool::Empty());
  }
}

}  // namespace
