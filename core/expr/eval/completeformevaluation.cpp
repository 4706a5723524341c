// The pairwise comparison of a complete form.
#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

// Same value by the type of a: scalars by their payload, Float8 exactly,
// pooled texts and records by pointer, objects by their codes.
bool IsSameResultValue(const CZTValue& a, const CZTValue& b) {
  const int type = a.GetType();
  if (type == 0 || type > kValueTypeColor) return false;
  switch (type) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeUint4: case kValueTypeTimeOfDay: case kValueTypeColor:
      return a.GetUint4() == b.GetUint4();
    case kValueTypeFloat8:
      return a.GetFloat8() == b.GetFloat8();
    case kValueTypeBool:
      return a.GetByte() == b.GetByte();
    case kValueTypeObject: {
      const CZTObject* x = a.GetObject();
      const CZTObject* y = b.GetObject();
      return (x ? x->GetCode() : nullptr) == (y ? y->GetCode() : nullptr);
    }
    default:
      return a.GetPayload() == b.GetPayload();
  }
}

namespace {

int32_t RunOnce(CZTExpression_CompleteForm& form, CZTObject* me, CZTValue& value,
                int32_t formatFlags) {
  form.RebuildIfMarked();
  if (form.m_flags & kFormBusy) return kExprBusy;
  form.m_flags |= kFormBusy;
  const int32_t code = ExecuteCode(form, me, nullptr, nullptr, nullptr, value, nullptr, 3,
                                   formatFlags);
  form.m_flags &= static_cast<uint8_t>(~kFormBusy);
  return code;
}

}  // namespace

int32_t CZTExpression_CompleteForm::EvaluateBool(CZTObject* objectA, CZTObject* objectB,
                                                 bool& equal, int32_t formatFlags) {
  CZTValue a, b;
  const int32_t first = RunOnce(*this, objectA, a, formatFlags);
  const int32_t second = RunOnce(*this, objectB, b, formatFlags);
  if (first < 0) return first;
  if (second < 0) return second;
  equal = IsSameResultValue(a, b);
  return 0;
}
