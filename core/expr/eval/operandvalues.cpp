#include "core/expr/eval/operandvalues.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

#include "core/expr/eval/evaluationstack.h"
#include "core/expr/eval/timeliteral.h"
#include "core/expr/form/contextroots.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint16_t kQuantityProperty = 1169;  // Work_OperationOutMainItemQty
constexpr int32_t kTextBufferChars = 16000;
// Numbers, times, spans and colours: the longest is a number of 309 digits.
constexpr int32_t kPlainTextBufferChars = 1024;

// The open workspace's two value-format options: the date order and the
// decimal setting; both 0 (year first, decimal point) while no workspace is
// open.
struct FormatOptions {
  int32_t dateOrder = 0;
  int32_t decimalMode = 0;
};

FormatOptions WorkspaceFormatOptions() {
  FormatOptions options;
  GetWorkspaceServices().GetValueFormatOptions(options.dateOrder, options.decimalMode);
  return options;
}

int32_t WorkspaceDateOrder() { return WorkspaceFormatOptions().dateOrder; }

bool ReadQuantity(CZTObject* me, double& q) {
  if (!me) return false;
  CZTValue value;
  if (!GetObjectPropertyValue(me, kQuantityProperty, value, 0, false)) return false;
  return ValueAsDouble(value, q);
}

// Symbol text within the limit; a longer text is cut to one unit less.
int32_t StoreSymbolText(const std::wstring& text, CZTValue& value) {
  if (zt::Utf16Length(text) < kSymbolTextLimit) {
    std::wstring copy = text;
    value.SetSymbol(InternText(copy));
    return 0;
  }
  // Cut at 7,999 UTF-16 units, never inside a surrogate pair.
  std::wstring cut;
  size_t units = 0;
  for (wchar_t c : text) {
    const size_t width = static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
    if (units + width > kSymbolTextLimit - 1) break;
    units += width;
    cut.push_back(c);
  }
  value.SetSymbol(InternText(cut));
  return kOperandTextCut;
}

}  // namespace

InternedString InternText(const std::wstring& text) {
  return CZTStringPool::Instance().InternString(text.c_str(), text.size());
}

namespace {

// Texts of numbers recently made in this thread. Evaluations over many
// objects make the same few number texts again and again, and formatting and
// pooling each one cost more than the rest of an evaluation. The pool never
// frees a text, so a kept pointer stays valid; the key holds everything the
// text depends on, so a hit gives the very text the pool would.
struct NumberTextEntry {
  uint64_t bits;
  uint64_t tag;  // 0: empty slot
  InternedString text;
};

constexpr size_t kNumberTextSlots = 4096;  // a power of two

// On the heap: the table is too big for every thread's static storage.
NumberTextEntry* NumberTextTable() {
  thread_local std::unique_ptr<NumberTextEntry[]> table(new NumberTextEntry[kNumberTextSlots]());
  return table.get();
}

enum NumberTextRule : uint64_t { kRuleReal = 1, kRuleFixed = 2, kRuleDisplay = 3 };

uint64_t NumberTextTag(uint64_t rule, uint32_t valueType, FormatOptions options, int32_t formatFlags) {
  return rule | (static_cast<uint64_t>(valueType & 0xFF) << 8) |
         (static_cast<uint64_t>(options.dateOrder & 0xFF) << 16) |
         (static_cast<uint64_t>(options.decimalMode & 0xFF) << 24) |
         (static_cast<uint64_t>(static_cast<uint32_t>(formatFlags)) << 32);
}

NumberTextEntry& NumberTextSlot(uint64_t bits, uint64_t tag) {
  // Doubles differ mostly in their high bits: mix them down.
  uint64_t h = bits ^ (tag * 0x9E3779B97F4A7C15ull);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  return NumberTextTable()[h & (kNumberTextSlots - 1)];
}

uint64_t DoubleBits(double number) {
  uint64_t bits;
  std::memcpy(&bits, &number, sizeof bits);
  return bits;
}

template <typename Make>
InternedString CachedNumberText(uint64_t bits, uint64_t tag, Make make) {
  NumberTextEntry& entry = NumberTextSlot(bits, tag);
  if (entry.tag == tag && entry.bits == bits) return entry.text;
  const InternedString text = make();
  entry = {bits, tag, text};
  return text;
}

}  // namespace

InternedString RealText(double number) {
  return CachedNumberText(DoubleBits(number), kRuleReal, [number] {
    wchar_t buffer[kRealTextBufferSize];
    return CZTStringPool::Instance().Intern(FormatReal(buffer, kRealTextBufferSize, number));
  });
}

InternedString FixedRealText(double number) {
  return CachedNumberText(DoubleBits(number), kRuleFixed, [number] {
    wchar_t buffer[kRealTextBufferSize];
    return CZTStringPool::Instance().Intern(FormatRealFixed(buffer, kRealTextBufferSize, number));
  });
}

namespace {

// Short texts: a small buffer on the stack will do.
InternedString MakePlainDisplayText(const CZTValue& value, uint16_t propertyId, FormatOptions options,
                                    int32_t formatFlags) {
  wchar_t buffer[kPlainTextBufferChars];
  buffer[0] = 0;
  buffer[kPlainTextBufferChars - 1] = 0;
  FormatStructuredDisplayText(value, buffer, kPlainTextBufferChars, options.dateOrder, options.decimalMode,
                              propertyId, -1, formatFlags, 0, 0, 0);
  buffer[kPlainTextBufferChars - 1] = 0;
  return CZTStringPool::Instance().Intern(buffer);
}

// The value PlainPayloadBits was taken from, back from its bits.
CZTValue PlainValueOf(uint32_t valueType, uint64_t bits) {
  CZTValue value;
  const auto low = static_cast<uint32_t>(bits);
  switch (valueType) {
    case kValueTypeFloat8: {
      double number;
      std::memcpy(&number, &bits, sizeof number);
      value.SetFloat8(number);
      break;
    }
    case kValueTypeBool: value.SetBool(bits != 0); break;
    case kValueTypeUint4: value.SetUint4(low); break;
    case kValueTypeInt4: value.SetInt4(static_cast<int32_t>(low)); break;
    case kValueTypeTime: value.SetTime(static_cast<int32_t>(low)); break;
    case kValueTypeTimeSpan: value.SetTimeSpan(static_cast<int32_t>(low)); break;
    case kValueTypeTimeOfDay: value.SetTimeOfDay(static_cast<int32_t>(low)); break;
    case kValueTypeColor: value.SetColor(static_cast<int32_t>(low)); break;
    default: break;
  }
  return value;
}

}  // namespace

InternedString PlainDisplayText(uint32_t valueType, uint64_t payloadBits, int32_t formatFlags) {
  const FormatOptions options = WorkspaceFormatOptions();
  const uint64_t tag = NumberTextTag(kRuleDisplay, valueType, options, formatFlags);
  return CachedNumberText(payloadBits, tag, [&] {
    return MakePlainDisplayText(PlainValueOf(valueType, payloadBits), kNoProperty, options,
                                formatFlags);
  });
}

InternedString ValueDisplayText(const CZTValue& value, uint16_t propertyId, int32_t formatFlags) {
  const FormatOptions options = WorkspaceFormatOptions();
  if (HasPlainDisplayText(value.GetType())) {
    const uint64_t tag = NumberTextTag(kRuleDisplay, value.GetType(), options, formatFlags);
    return CachedNumberText(PlainPayloadBits(value), tag, [&] {
      return MakePlainDisplayText(value, propertyId, options, formatFlags);
    });
  }
  // Every writer appends to the text already there and terminates it, so only
  // the first character needs clearing: zeroing the whole buffer cost more than
  // the rest of a property read.
  std::unique_ptr<wchar_t[]> buffer(new wchar_t[kTextBufferChars]);
  buffer[0] = 0;
  buffer[kTextBufferChars - 1] = 0;
  FormatStructuredDisplayText(value, buffer.get(), kTextBufferChars, options.dateOrder,
                              options.decimalMode, propertyId, -1, formatFlags, 0, 0, 0);
  buffer[kTextBufferChars - 1] = 0;
  return CZTStringPool::Instance().Intern(buffer.get());
}

InternedString EnumValueText(uint16_t propertyId, int32_t number, int32_t kind) {
  CZTPropertyDef* def = FindExprPropertyDef(propertyId);
  const CZTEnumDefinition* enumeration =
      def && def->GetValueType() == kValueTypeEnum ? def->GetEnumDef(false) : nullptr;
  const ZTEnumerator* entry = enumeration ? enumeration->FindByNumber(number) : nullptr;
  if (entry) {
    InternedString text = kind == 0   ? entry->name
                          : kind == 1 ? entry->displayText
                          : (entry->alias && *entry->alias) ? entry->alias
                                                            : entry->displayText;
    if (text && *text) return text;
  }
  return InternText(std::to_wstring(number));
}

bool ValueAsDouble(const CZTValue& value, double& out) {
  switch (value.GetType()) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeTimeOfDay: case kValueTypeColor:
      out = value.GetInt4();
      return true;
    case kValueTypeFloat8:
      out = value.GetFloat8();
      return true;
    case kValueTypeUint4:
      out = value.GetUint4();
      return true;
    case kValueTypeBool:
      out = value.GetBool() ? 1.0 : 0.0;
      return true;
    default:
      return false;
  }
}

int32_t PrepareNumberOperandWithUnit(CZTObject* me, ExpressionOperand& operand) {
  const double x = operand.number;
  double q = 0.0;
  const bool perPiece = operand.unit == kUnitSP || operand.unit == kUnitMP ||
                        operand.unit == kUnitHP || operand.unit == kUnitPS ||
                        operand.unit == kUnitPM || operand.unit == kUnitPH ||
                        operand.unit == kUnitPP;
  if (perPiece && !ReadQuantity(me, q)) return kOperandNoQuantity;
  double number = x;
  uint32_t type = kValueTypeTimeSpan;
  switch (operand.unit) {
    case kUnitNone:
      type = operand.valueType;
      if (type == kValueTypeTime) {
        const std::wstring text = operand.name.Text();
        if (!text.empty() && text[0] == L'#')
          operand.name = InternText(text.size() >= 2 ? text.substr(1, text.size() - 2)
                                                     : std::wstring());
      } else if (type != kValueTypeTimeSpan && type != kValueTypeBool) {
        type = kValueTypeFloat8;
      }
      break;
    case kUnitSeconds: break;
    case kUnitMinutes: number = x * 60; break;
    case kUnitHours: number = x * 3600; break;
    case kUnitDays: number = x * 86400; break;
    case kUnitWeeks: number = x * 604800; break;
    case kUnitMonths: number = x * 2592000; break;
    case kUnitSP: number = q * x; break;
    case kUnitMP: number = x * 60 * q; break;
    case kUnitHP: number = x * 3600 * q; break;
    case kUnitP: type = kValueTypeFloat8; break;
    case kUnitPS: number = q / x; break;
    case kUnitPM: number = q * 60 / x; break;
    case kUnitPH: number = q * 3600 / x; break;
    case kUnitPP: number = q * x; type = kValueTypeFloat8; break;
    default:
      ResetOperand(operand);
      SetOperandNoValue(operand);
      return kOperandUnknownUnit;
  }
  operand.number = number;
  operand.valueType = type;
  return 0;
}

int32_t PrepareTimeOperand(ExpressionOperand& operand) {
  ExpressionToken token;
  token.name = operand.name;
  // Run-time literals are read year first.
  if (ParseTimeLiteral(token, 0) != 0) {
    ResetOperand(operand);
    SetOperandNoValue(operand);
    return kOperandBadTimeLiteral;
  }
  const std::wstring text = operand.name.Text();
  operand.kind = TokenKind::NUM;
  operand.valueType = token.valueType;
  operand.number = token.value;
  operand.name = InternText(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring());
  return 0;
}

int32_t PrepareStringOperand(const CZTExpression_CompleteForm*, ExpressionOperand& operand) {
  const std::wstring text = operand.name.Text();
  operand.valueType = kValueTypeSymbol;
  operand.name = InternText(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring());
  return 0;
}

int32_t SetOperandTimeText(ExpressionOperand& operand) {
  if (operand.kind != TokenKind::NUM) return kOperandNotNumber;
  switch (operand.valueType) {
    case kValueTypeTime: {
      const int32_t t = TruncateDoubleToInt(operand.number);
      if (t < kTimeShowMin || t > kTimeShowMax) {
        operand.name = CZTStringPool::Empty();
        break;
      }
      wchar_t buffer[512] = {0};
      FormatTime(t, buffer, 512, WorkspaceDateOrder(), false);
      operand.name = CZTStringPool::Instance().Intern(buffer);
      break;
    }
    case kValueTypeTimeSpan:
    case kValueTypeTimeOfDay:
      operand.name = InternText(FormatTimeSpan(TruncateDoubleToInt(operand.number), false));
      break;
    case kValueTypeColor: {
      const uint32_t colour = static_cast<uint32_t>(TruncateToInt32OrMarker(operand.number));
      operand.name = InternText(L"RGB(" + std::to_wstring(colour & 0xFF) + L"," +
                                std::to_wstring((colour >> 8) & 0xFF) + L"," +
                                std::to_wstring((colour >> 16) & 0xFF) + L")");
      break;
    }
    default:
      break;
  }
  return 0;
}

int32_t LoadValueIntoOperand(ExpressionOperand& operand, const CZTValue& value,
                             int32_t formatFlags) {
  switch (operand.valueType) {
    case 0:
      operand.kind = TokenKind::VALUE;
      operand.name = CZTStringPool::Empty();
      break;
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetInt4();
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
    case kValueTypeUint4: case kValueTypeColor:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetUint4();
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
    case kValueTypeFloat8:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetFloat8();
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
    case kValueTypeBool:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetBool() ? 1.0 : 0.0;
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
    case kValueTypeTimeExprTime: {
      const auto* term = static_cast<const TimeExprTime*>(value.GetRecord());
      operand.kind = TokenKind::NUM;
      operand.valueType = kValueTypeTime;
      operand.number = term ? term->Time : kTimeNotSet;
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
    }
    case kValueTypeEnum:
      operand.kind = TokenKind::STRING;
      operand.number = value.GetInt4();
      operand.name = EnumValueText(operand.propertyId, value.GetInt4(), 0);
      break;
    case kValueTypeObject: {
      CZTObject* object = value.GetObject();
      operand.kind = TokenKind::STRING;
      if (object) {
        operand.name = object->GetCode();
        operand.object = object;
        operand.rootFlags &= static_cast<uint8_t>(
            ~(kRootME | kRootOTHER | kRootFromContext | kRootPROJECT | kRootHOLDER));
        operand.pathFlags &= static_cast<uint8_t>(~kPathWORKSPACE);
        return 0;
      }
      operand.name = CZTStringPool::Empty();
      break;
    }
    default:
      operand.kind = TokenKind::STRING;
      operand.name = ValueDisplayText(value, kNoProperty, formatFlags);
      break;
  }
  operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
  return 0;
}

std::wstring UnescapeOperandText(const wchar_t* text) {
  std::wstring out;
  if (!text) return out;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p != L'\\') {
      out.push_back(*p);
      continue;
    }
    const wchar_t c = *++p;
    if (c == 0) break;
    switch (c) {
      case L'"': out.push_back(L'"'); break;
      case L'\'': out.push_back(L'\''); break;
      case L'?': out.push_back(L'?'); break;
      case L'\\': out.push_back(L'\\'); break;
      case L'a': out.push_back(L'\a'); break;
      case L'b': out.push_back(L'\b'); break;
      case L'f': out.push_back(L'\f'); break;
      case L'n': out.push_back(L'\n'); break;
      case L'r': out.push_back(L'\r'); break;
      case L't': out.push_back(L'\t'); break;
      case L'v': out.push_back(L'\v'); break;
      default: out.push_back(c); break;  // only the backslash is dropped
    }
  }
  return out;
}

int32_t OperandToValue(const ExpressionOperand& operand, CZTValue& value, bool conversionFlag) {
  value.Reset();
  const double n = operand.number;
  switch (operand.valueType) {
    case 0:
      return 0;
    case kValueTypeInt4:
      value.SetInt4(n >= -2147483648.0 && n < 2147483647.0 ? static_cast<int32_t>(n) : INT32_MAX);
      return 0;
    case kValueTypeTime:
      value.SetTime(TruncateDoubleToInt(n));
      return 0;
    case kValueTypeTimeSpan:
      value.SetTimeSpan(TruncateDoubleToInt(n));
      return 0;
    case kValueTypeTimeOfDay:
      value.SetTimeOfDay(TruncateDoubleToInt(n));
      return 0;
    case kValueTypeFloat8:
      value.SetFloat8(n);
      return 0;
    case kValueTypeSymbol:
      return StoreSymbolText(conversionFlag ? std::wstring(operand.name)
                                            : UnescapeOperandText(operand.name),
                             value);
    case kValueTypeObject:
      value.SetObject(operand.object);
      return 0;
    case kValueTypeUint4:
      value.SetUint4(n >= 0.0 && n < 4294967295.0 ? static_cast<uint32_t>(n) : kUint4NotSet);
      return 0;
    case kValueTypeBool:
      value.SetBool(n != 0.0);
      return 0;
    case kValueTypeColor:
      // Outside 32 bits the colour is unset rather than undefined.
      value.SetColor(n > -2147483649.0 && n < 4294967296.0
                         ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(n)))
                         : kColorNotSet);
      return 0;
    default:
      return StoreSymbolText(operand.name.Text(), value);
  }
}

int32_t OperandToValueInPlace(const ExpressionOperand& operand, CZTValue& value) {
  const double n = operand.number;
  switch (operand.valueType) {
    case kValueTypeInt4: value.SetInt4(TruncateToInt32OrMarker(n)); break;
    case kValueTypeTime: value.SetTime(TruncateToInt32OrMarker(n)); break;
    case kValueTypeTimeSpan: value.SetTimeSpan(TruncateToInt32OrMarker(n)); break;
    case kValueTypeTimeOfDay: value.SetTimeOfDay(TruncateToInt32OrMarker(n)); break;
    case kValueTypeUint4:
      value.SetUint4(n >= 0.0 && n < 4294967296.0 ? static_cast<uint32_t>(n) : kUint4NotSet);
      break;
    case kValueTypeFloat8: value.SetFloat8(n); break;
    case kValueTypeSymbol:
      value.SetSymbol(InternText(UnescapeOperandText(operand.name)));
      break;
    case kValueTypeObject: value.SetObject(operand.object); break;
    case kValueTypeBool: value.SetBool(n != 0.0); break;
    default: value.SetSymbol(operand.name); break;
  }
  return 0;
}

bool OperandTruth(const ExpressionOperand& operand) {
  if (!IsValueOperandKind(operand.kind) || IsEmptyOperand(operand)) return false;
  switch (operand.valueType) {
    case kValueTypeInt4: case kValueTypeEnum: case kValueTypeFloat8: case kValueTypeUint4:
    case kValueTypeBool:
      return operand.number != 0.0;  // a NaN is true
    default:
      return false;
  }
}

int32_t ReadNamedPropertyValue(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                               uint16_t& propertyId) {
  CZTPropertyDef* def = FindExprPropertyDef(operand.propertyId);
  if (!def) {
    if (CZTRootObject* root = GetRootObject())
      def = root->FindPropertyDefByName(operand.name, true, false);
  }
  if (!def) {
    operand.valueType = 0;
    return kOperandNoValue;
  }
  propertyId = static_cast<uint16_t>(def->GetPropertyID());
  if (HasObjectPropertyValue(object, propertyId, false) &&
      GetObjectPropertyValue(object, propertyId, value, 0, false)) {
    operand.valueType = value.GetType();
    return 0;
  }
  operand.valueType = 0;
  return kOperandNoValue;
}

int32_t WriteOperandToProperty(const ExpressionOperand& operand, uint16_t propertyId,
                               CZTObject* object, const CZTValue& current) {
  CZTValue working;
  CZTValue::Clone(working, current, false);
  const int32_t code = OperandToValue(operand, working, false);
  if (code != 0) {
    working.Reset();
    return code;
  }
  CZTSynchroBatch* batch = GetSynchroBatch();
  const bool written = UndoableModifyPropertyValue(
      object, propertyId, working, 0, batch ? batch->GetActiveChangeSet() : nullptr, true);
  // The data-server client reports the change once it exists.
  working.Reset();
  return written ? 0 : kOperandWriteRefused;
}

std::wstring ReplaceDoubleQuotes(const std::wstring& text) {
  std::wstring out = text;
  for (wchar_t& c : out)
    if (c == L'"') c = L'\'';
  return out;
}
