// The text faces of numbers and scalar values are kept per thread once made;
// whatever was made before, each call must give the very pooled text that
// formatting the value afresh gives.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/expr/eval/operandvalues.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

InternedString FreshReal(double x) {
  wchar_t buffer[kRealTextBufferSize];
  return CZTStringPool::Instance().Intern(FormatReal(buffer, kRealTextBufferSize, x));
}

InternedString FreshFixed(double x) {
  wchar_t buffer[kRealTextBufferSize];
  return CZTStringPool::Instance().Intern(FormatRealFixed(buffer, kRealTextBufferSize, x));
}

InternedString FreshDisplay(const CZTValue& value, int32_t formatFlags) {
  std::vector<wchar_t> buffer(16000, 0);
  FormatStructuredDisplayText(value, buffer.data(), buffer.size(), 0, 0, kNoProperty, -1,
                              formatFlags, 0, 0, 0);
  return CZTStringPool::Instance().Intern(buffer.data());
}

CZTValue Typed(TValueType type, int32_t payload) {
  CZTValue value;
  switch (type) {
    case kValueTypeBool: value.SetBool(payload != 0); break;
    case kValueTypeUint4: value.SetUint4(static_cast<uint32_t>(payload)); break;
    case kValueTypeTime: value.SetTime(payload); break;
    case kValueTypeTimeSpan: value.SetTimeSpan(payload); break;
    case kValueTypeTimeOfDay: value.SetTimeOfDay(payload); break;
    case kValueTypeColor: value.SetColor(payload); break;
    default: value.SetInt4(payload); break;
  }
  return value;
}

// Values of different types with the same payload, and the same value under
// two time-span styles, must not share a text.
TEST(NumberTexts, SamePayloadOfDifferentTypesKeepsItsOwnText) {
  const TValueType types[] = {kValueTypeInt4,      kValueTypeBool,       kValueTypeUint4,
                              kValueTypeTime,      kValueTypeTimeSpan,   kValueTypeTimeOfDay,
                              kValueTypeColor};
  const int32_t payloads[] = {0, 1, 93784, 86401, 1700000000, -1};
  const int32_t styles[] = {0, 1, 2};
  for (int round = 0; round < 2; ++round) {
    for (const int32_t payload : payloads) {
      for (const TValueType type : types) {
        for (const int32_t style : styles) {
          const CZTValue value = Typed(type, payload);
          EXPECT_EQ(ValueDisplayText(value, kNoProperty, style), FreshDisplay(value, style))
              << "type " << type << " payload " << payload << " style " << style;
        }
      }
      const double x = payload;
      CZTValue real;
      real.SetFloat8(x + 0.25);
      EXPECT_EQ(ValueDisplayText(real, kNoProperty, 0), FreshDisplay(real, 0));
      EXPECT_EQ(RealText(x / 3), FreshReal(x / 3));
      EXPECT_EQ(FixedRealText(x / 3), FreshFixed(x / 3));
    }
  }
}

// More values than the table holds: evicted and re-made texts stay right,
// including signed zero, tiny, huge and unset numbers.
TEST(NumberTexts, ManyValuesAndEdgeNumbersMatchFreshTexts) {
  std::vector<double> numbers = {0.0, -0.0, 1e-7, -1e-7, 2.5, 3.0, 1e300, -1e300, 1.7976931348623157e308};
  for (int i = 0; i < 20000; ++i) numbers.push_back(i * 0.37 - 1000.0);
  for (int round = 0; round < 2; ++round) {
    for (const double x : numbers) {
      ASSERT_EQ(RealText(x), FreshReal(x)) << x;
      ASSERT_EQ(FixedRealText(x), FreshFixed(x)) << x;
    }
  }
}

TEST(NumberTexts, EachThreadMakesTheSamePooledText) {
  const InternedString here = RealText(12.125);
  InternedString there = nullptr;
  std::thread worker([&] { there = RealText(12.125); });
  worker.join();
  EXPECT_EQ(here, there);
  EXPECT_STREQ(here, L"12.125");
}

}  // namespace
