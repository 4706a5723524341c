#include "core/expr/eval/valueexchange.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "core/expr/eval/operandvalues.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint16_t kHolidayDateProperty = 2748;  // Holiday_Date
constexpr int32_t kHolidayClass = 181;
constexpr uint16_t kDisplayStringProperty = 269;
constexpr uint16_t kDisplayAliasProperty = 270;

// The text rule: the pooled text when shorter than 8,000 UTF-16 units, else
// its first 7,999 units and -38.
int32_t StoreText(const std::wstring& text, uint32_t type, CZTValue& value) {
  int32_t code = 0;
  std::wstring kept = text;
  if (zt::Utf16Length(text) >= kSymbolTextLimit) {
    kept.clear();
    size_t units = 0;
    for (wchar_t c : text) {
      const size_t width = static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
      if (units + width > kSymbolTextLimit - 1) break;
      units += width;
      kept.push_back(c);
    }
    code = kExprErrTextCut;
  }
  value.Reset();
  value.SetSymbol(InternText(kept));
  if (type != kValueTypeSymbol)
    value.SetRaw((value.GetHeader() & ~(kValueKindMask << kValueKindShift)) |
                     (static_cast<uint32_t>(type) << kValueKindShift),
                 value.GetPayload());
  return code;
}

// The time of a holiday's date expression (its first element of kind 1), or
// the unset marker.
int32_t HolidayTime(CZTObject* owner) {
  CZTValue date;
  if (!owner || !owner->GetPropertyValue(kHolidayDateProperty, date, 1)) return kTimeNotSet;
  if (date.GetType() != kValueTypeDateExpr) return kTimeNotSet;
  const auto* expression = static_cast<const CZTDateExpression*>(date.GetRecord());
  if (!expression || expression->Elements().empty()) return kTimeNotSet;
  const DateExprElement& first = expression->Elements().front();
  return first.DateType == 1 ? first.DateStart : kTimeNotSet;
}

// Low 32 bits of the number truncated toward zero; outside the 64-bit range
// (or not a number) the unset marker rather than an undefined conversion.
uint32_t Low32Bits(double n) {
  if (!(n > -9.2e18 && n < 9.2e18)) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(n)));
}

InternedString WithoutLineBreaks(InternedString text) {
  if (!text) return CZTStringPool::Empty();
  std::wstring out;
  bool changed = false;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p == L'\r' || *p == L'\n') {
      changed = true;
      continue;
    }
    out.push_back(*p);
  }
  return changed ? InternText(out) : text;
}

InternedString TextProperty(CZTObject* object, uint16_t propertyId) {
  CZTValue value;
  if (!object->GetPropertyValue(propertyId, value, 1)) return nullptr;
  if (value.GetType() != kValueTypeSymbol) return nullptr;
  InternedString text = value.GetSymbol();
  return text && *text ? text : nullptr;
}

}  // namespace

InternedString ObjectDisplayText(CZTObject* object, int32_t kind) {
  if (!object) return CZTStringPool::Empty();
  InternedString text = nullptr;
  if (kind == 2) text = TextProperty(object, kDisplayAliasProperty);
  if (!text && (kind == 1 || kind == 2)) text = TextProperty(object, kDisplayStringProperty);
  if (!text) text = object->GetCode();
  return WithoutLineBreaks(text);
}

int32_t OperandToValueWithValues(const CZTExpression_CompleteForm*, ExpressionOperand& operand,
                                 CZTValue& value) {
  const double n = operand.number;
  switch (operand.valueType) {
    case 0:
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      operand.kind = TokenKind::VALUE;
      return kExchangeNoValue;
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeTimeOfDay: {
      // Outside the 32-bit range the unset marker, never an undefined cast.
      const int32_t x = TruncateToInt32OrMarker(n);
      value.Reset();
      switch (operand.valueType) {
        case kValueTypeInt4: value.SetInt4(x); break;
        case kValueTypeTime: value.SetTime(x); break;
        case kValueTypeTimeSpan: value.SetTimeSpan(x); break;
        case kValueTypeEnum: value.SetEnum(x); break;
        default: value.SetTimeOfDay(x); break;
      }
      return 0;
    }
    case kValueTypeUint4:
      value.Reset();
      value.SetUint4(Low32Bits(n));
      return 0;
    case kValueTypeColor:
      value.Reset();
      value.SetColor(static_cast<int32_t>(Low32Bits(n)));
      return 0;
    case kValueTypeFloat8:
      value.Reset();
      value.SetFloat8(n);
      return 0;
    case kValueTypeBool:
      value.Reset();
      value.SetBool(n != 0.0 || std::isnan(n));
      return 0;
    case kValueTypeObject:
      value.Reset();
      value.SetObject(operand.object);
      return 0;
    case kValueTypeSymbol:
      return StoreText(UnescapeOperandText(operand.name), kValueTypeSymbol, value);
    case kValueTypeWBSKey: case kValueTypeWBSRef: case kValueTypeWBSRefAutoGenerate:
      return StoreText(operand.name.Text() ? operand.name.Text() : L"", operand.valueType, value);
    case kValueTypeDateExpr:
      if (operand.propertyId == kHolidayDateProperty && operand.owner &&
          GetObjectClassID(operand.owner) == kHolidayClass) {
        const int32_t t = HolidayTime(operand.owner);
        if (t >= kTimeShowMin && t <= kTimeShowMax) {
          value.Reset();
          value.SetTime(t);
          return 0;
        }
      }
      return StoreText(operand.name.Text() ? operand.name.Text() : L"", kValueTypeSymbol, value);
    default:
      return StoreText(operand.name.Text() ? operand.name.Text() : L"", kValueTypeSymbol, value);
  }
}

bool LoadValueIntoOperandForRead(const CZTValue* value, ExpressionOperand& operand,
                                 int32_t textMode, int32_t formatFlags) {
  if (!value) return false;
  const uint32_t type = value->GetType();
  operand.valueType = type;
  const int32_t kind = DisplayKindOfTextMode(textMode);
  switch (type) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan:
      operand.number = value->GetInt4();
      operand.kind = TokenKind::NUM;
      break;
    case kValueTypeUint4: case kValueTypeColor:
      operand.number = value->GetUint4();
      operand.kind = TokenKind::NUM;
      break;
    case kValueTypeFloat8:
      operand.number = value->GetFloat8();
      operand.kind = TokenKind::NUM;
      break;
    case kValueTypeBool:
      operand.number = value->GetBool() ? 1.0 : 0.0;
      operand.kind = TokenKind::NUM;
      break;
    case kValueTypeTimeExprTime: {
      const auto* term = static_cast<const TimeExprTime*>(value->GetRecord());
      operand.number = term ? term->Time : kTimeNotSet;
      operand.kind = TokenKind::NUM;
      operand.valueType = kValueTypeTime;
      break;
    }
    case kValueTypeObject: {
      CZTObject* object = value->GetObject();
      if (object) {
        if (kind >= 0) operand.name = ObjectDisplayText(object, kind);
        operand.kind = TokenKind::PROP;
        operand.object = object;
        operand.pathFlags &= static_cast<uint8_t>(~(kPathTARGET | kPathWORKSPACE));
        operand.rootFlags &= kRootEnumStored | kRootIdentifier | kRootPrefixLess;
        return true;
      }
      operand.name = CZTStringPool::Empty();
      operand.kind = TokenKind::STRING;
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      return true;
    }
    case kValueTypeEnum:
      operand.number = value->GetInt4();
      operand.kind = TokenKind::STRING;
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      if (kind >= 0) operand.name = EnumValueText(operand.propertyId, value->GetInt4(), kind);
      return true;
    case 0:
      operand.kind = TokenKind::VALUE;
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      operand.name = CZTStringPool::Empty();
      return true;
    default:
      operand.kind = TokenKind::STRING;
      break;
  }
  operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
  if (operand.index == -1 && operand.owner &&
      operand.owner->GetValueCount(operand.propertyId) > 1) {
    std::wstring joined;
    PropertyTextSettings settings;  // the open workspace's; 0 and 0 without one
    GetWorkspaceServices().GetValueFormatOptions(settings.dateOrder, settings.decimalMode);
    GetObjectPropertyText(operand.owner, operand.propertyId, joined, settings, L";",
                          -1, formatFlags, false, -1, 0, 0);
    operand.name = InternText(joined);
  } else {
    operand.name = ValueDisplayText(*value, operand.propertyId, formatFlags);
  }
  return true;
}
