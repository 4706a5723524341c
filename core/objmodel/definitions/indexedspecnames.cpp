#include "core/objmodel/definitions/indexedspecnames.h"

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/zttypes.h"

namespace {

constexpr uint32_t kFirstUserSpecPropertyID = 50000;

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Digits in base 10; a run too long for 32 bits saturates rather than wraps.
int32_t DigitsToNumber(const std::wstring& digits) {
  int64_t n = 0;
  for (wchar_t c : digits) {
    n = n * 10 + (c - L'0');
    if (n > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(n);
}

int32_t SpecObjectKind(const std::wstring& prefix, const std::wstring& suffix, int32_t valueType,
                       bool withTeardown) {
  struct Family {
    const wchar_t* prefix;
    int32_t code;  // suffix "Code", value type WBSRef
    int32_t plain;
    int32_t rev;
  };
  static constexpr Family kFamilies[] = {
      {L"Order_Spec", kIndexedSpec_OrderSpecCode, kIndexedSpec_OrderSpec, kIndexedSpec_OrderSpecRev},
      {L"Item_Spec", kIndexedSpec_ItemSpecCode, kIndexedSpec_ItemSpec, kIndexedSpec_ItemSpecRev},
      {L"Res_Spec", kIndexedSpec_ResSpecCode, kIndexedSpec_ResSpec, kIndexedSpec_ResSpecRev},
  };
  for (const Family& family : kFamilies) {
    if (prefix != family.prefix) continue;
    if (suffix == L"Code") return valueType == kValueTypeWBSRef ? family.code : 0;
    if (suffix.empty()) return valueType == kValueTypeObject ? family.plain : 0;
    if (suffix == L"_Rev") return valueType == kValueTypeObject ? family.rev : 0;
    return 0;
  }
  if (valueType != kValueTypeObject) return 0;
  if (prefix == L"Work_Change") {
    if (suffix.empty()) return kIndexedSpec_WorkChange;
    if (suffix == L"_Rev") return kIndexedSpec_WorkChangeRev;
  } else if (withTeardown && prefix == L"Work_Teardown") {
    if (suffix.empty()) return kIndexedSpec_WorkTeardown;
    if (suffix == L"_Rev") return kIndexedSpec_WorkTeardownRev;
  }
  return 0;
}

int32_t ParseSpecName(const CZTPropertyDef* definition, int32_t& number, bool withTeardown) {
  if (definition == nullptr) return 0;
  const int32_t valueType = definition->GetValueType();
  if (valueType != kValueTypeFloat8 && valueType != kValueTypeWBSRef && valueType != kValueTypeObject)
    return 0;
  const InternedString code = definition->GetCode();
  std::wstring prefix, digits, suffix;
  if (!SplitNameAroundNumber(code ? code : L"", prefix, digits, suffix)) return 0;
  number = DigitsToNumber(digits);
  if (valueType == kValueTypeFloat8) {
    if (suffix.empty() && prefix == L"Item_NumSpec") return kIndexedSpec_ItemNumSpec;
    if (suffix.empty() && prefix == L"Order_NumSpec") return kIndexedSpec_OrderNumSpec;
    if (prefix == L"Res_NumSpec") {
      if (suffix == L"Min") return kIndexedSpec_ResNumSpecMin;
      if (suffix == L"Max") return kIndexedSpec_ResNumSpecMax;
    }
    return 0;
  }
  return SpecObjectKind(prefix, suffix, valueType, withTeardown);
}

}  // namespace

bool SplitNameAroundNumber(std::wstring_view name, std::wstring& prefix, std::wstring& digits,
                           std::wstring& suffix) {
  prefix.clear();
  digits.clear();
  suffix.clear();
  for (wchar_t c : name) {
    if (IsDecimalDigit(c)) {
      if (!suffix.empty()) return false;
      digits.push_back(c);
    } else if (digits.empty()) {
      prefix.push_back(c);
    } else {
      suffix.push_back(c);
    }
  }
  return !digits.empty();
}

int32_t ParseIndexedSpecPropertyName(const CZTPropertyDef* definition, int32_t& number) {
  return ParseSpecName(definition, number, true);
}

int32_t ParseUserIndexedSpecPropertyName(const CZTPropertyDef* definition, int32_t& number) {
  if (definition == nullptr || definition->GetPropertyID() < kFirstUserSpecPropertyID) return 0;
  return ParseSpecName(definition, number, false);
}

int32_t IsUserIndexedSpecProperty(const CZTPropertyDef* definition) {
  int32_t number = 0;
  return ParseUserIndexedSpecPropertyName(definition, number);
}
