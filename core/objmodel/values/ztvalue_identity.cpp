// The identity test of two values: the first value's kind picks the rule and
// the second's payload is read as that kind.
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

InternedString IdentityCodeOf(const CZTValue& value) {
  const CZTObject* object = value.GetObject();
  return object ? object->GetCode() : CZTStringPool::Empty();
}

InternedString IdentityNonNull(InternedString code) { return code ? code : CZTStringPool::Empty(); }

}  // namespace

bool CZTValue::IsSameValue(const CZTValue& a, const CZTValue& b) {
  switch (a.GetType()) {
    case kValueTypeVoid:
    case kValueTypeEnumDef:
    case kValueTypeExpression:
    case kValueTypeFont:
    case kValueTypeControlBarInfo:
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate:
      return a.GetPayload() == b.GetPayload();
    case kValueTypeInt4:
    case kValueTypeTime:
    case kValueTypeTimeSpan:
    case kValueTypeEnum:
    case kValueTypeUint4:
    case kValueTypeTimeOfDay:
    case kValueTypeColor:
      return a.GetUint4() == b.GetUint4();
    case kValueTypeFloat8:
      return a.GetFloat8() == b.GetFloat8();
    case kValueTypeObject:
      // Reading another kind's payload as an object would follow a stray pointer.
      if (b.GetType() != kValueTypeObject) return false;
      return IdentityNonNull(IdentityCodeOf(a)) == IdentityNonNull(IdentityCodeOf(b));
    case kValueTypeBool:
      return a.GetByte() == b.GetByte();
    default:
      return false;
  }
}
