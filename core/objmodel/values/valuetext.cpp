#include "core/objmodel/values/valuetext.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/filterexprvalue.h"
#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/values/valuehelpers.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/time/timevaluetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/definitions/ztgroupingexpression.h"
#include "core/objmodel/v9/zthalfwayprocessv9.h"
#include "core/objmodel/v9/ztlotrelv9.h"
#include "core/objmodel/v9/ztresbuffertimev9.h"
#include "core/objmodel/v9/ztreslockv9.h"
#include "core/objmodel/v9/ztresultv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/unicodeconv.h"

namespace {

// TableID of the project's resource root, which Object texts show as "*".
constexpr int32_t kResourceRootTableID = 108;

using value_helpers::EndOf;

using value_helpers::KindHeader;

// Reads a structured kind into a new record; an unreadable text leaves no
// record behind (the caller empties the value on -1).
template <typename Record, typename Read>
int ParseRecord(CZTValue& value, int kind, Read read) {
  auto record = std::make_unique<Record>();
  const int status = read(*record);
  if (status == kValueTextInvalid) return status;
  value.SetRecord(static_cast<TValueType>(kind), record.release());
  return status;
}

int ParseByKind(CZTValue& value, const wchar_t** cursor, int kind, wchar_t* stop, int32_t dateOrder,
                int decimalMode, const wchar_t* separators, uint32_t propertyID, int32_t timeSpanUnit) {
  TokenReadResult token;
  switch (kind) {
    case kValueTypeInt4:
      ReadInt4Token(token, cursor, separators, stop);
      value.SetInt4(token.value);
      return token.status;
    case kValueTypeUint4:
      ReadUint4Token(token, cursor, separators, stop);
      value.SetUint4(token.GetUint());
      return token.status;
    case kValueTypeBool:
      ReadBoolToken(token, cursor, separators, stop);
      value.SetBool(token.value != 0);
      return token.status;
    case kValueTypeTime:
      ReadTimeToken(token, cursor, separators, stop, dateOrder);
      value.SetTime(token.value);
      return token.status;
    case kValueTypeTimeSpan:
      ReadTimeSpanToken(token, cursor, separators, stop, timeSpanUnit);
      value.SetTimeSpan(token.status == kValueTextInvalid ? INT_MAX : token.value);
      return token.status;
    case kValueTypeTimeOfDay:
      ReadTimeOfDayToken(token, cursor, separators, stop);
      value.SetTimeOfDay(token.value);
      return token.status;
    case kValueTypeEnum:
      ReadEnumTokenForProperty(token, cursor, separators, stop, propertyID);
      value.SetEnum(token.value);
      return token.status;
    case kValueTypeColor: {
      ParseColorText(token, cursor ? *cursor : nullptr);
      // A colour takes the whole rest of the text (its own "," would split
      // a token); the cursor moves to the end so that list readers stop.
      if (cursor) *cursor = nullptr;
      value.SetColor(token.value);
      return token.status;
    }
    case kValueTypeFloat8: {
      RealParseResult real;
      ParseRealValueText(&real, cursor, separators, stop, decimalMode);
      // An exponent past the double range reads as infinity: refused.
      if (real.status == kValueTextRead && !std::isfinite(real.value)) return kValueTextInvalid;
      value.SetFloat8(real.value);
      return real.status;
    }
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate: {
      std::wstring token(kValueTextBufferSize, L'\0');
      const wchar_t found = ReadToken(cursor, separators, token.data(), kValueTextBufferSize);
      if (stop) *stop = found;
      const InternedString text = CZTStringPool::Instance().Intern(token.c_str());
      value.SetRaw(KindHeader(kind), reinterpret_cast<uintptr_t>(text));
      return *text == 0 ? kValueTextEmpty : kValueTextRead;
    }
    case kValueTypeEnumDef: {
      auto* definition = new CZTEnumDefinition();
      const int status = definition->ParseText(cursor, separators, stop);
      if (status == kValueTextInvalid) {
        delete definition;
        return status;
      }
      value.SetEnumDefinition(definition);
      return status;
    }
    case kValueTypeShiftExpr: {
      if (!cursor || !*cursor || !separators) return kValueTextRead;
      auto* shift = new CZTShiftExpression();
      const int status = shift->ParseText(cursor, separators, stop, dateOrder);
      if (status == kValueTextInvalid) {
        delete shift;
        return status;
      }
      value.SetRecord(kValueTypeShiftExpr, shift);
      return status;
    }
    case kValueTypeTimeSeries: {
      auto* list = new TimeSeriesList();
      const int status = list->ParseText(cursor, separators, stop, dateOrder);
      if (status == kValueTextInvalid) {
        delete list;
        return status;
      }
      value.SetRecord(kValueTypeTimeSeries, list);
      return status;
    }
    case kValueTypeDateExpr:
      return ParseRecord<CZTDateExpression>(value, kind, [&](CZTDateExpression& r) {
        return r.ParseText(cursor, separators, stop, dateOrder);
      });
    case kValueTypeTimeExpr:
      return ParseRecord<CZTTimeExpressionV9>(value, kind, [&](CZTTimeExpressionV9& r) {
        return r.ParseText(cursor, separators, stop, dateOrder);
      });
    case kValueTypeResLockV9:
      return ParseRecord<CZTResLockV9>(value, kind, [&](CZTResLockV9& r) {
        return r.ParseText(cursor, separators, stop, dateOrder, propertyID);
      });
    case kValueTypeResBufferTime:
      return ParseRecord<CZTResBufferTimeV9>(value, kind, [&](CZTResBufferTimeV9& r) {
        return r.ParseText(cursor, separators, stop, dateOrder);
      });
    case kValueTypeOrderRel:
      return ParseRecord<CZTLotRelV9>(value, kind, [&](CZTLotRelV9& r) {
        return r.ParseText(cursor, separators, stop);
      });
    case kValueTypeHalfwayProcess:
      return ParseRecord<CZTHalfwayProcessV9>(value, kind, [&](CZTHalfwayProcessV9& r) {
        return r.ParseText(cursor, separators, stop, dateOrder);
      });
    case kValueTypeOrderResultV9:
      return ParseRecord<CZTResultV9>(value, kind, [&](CZTResultV9& r) {
        return r.ParseText(cursor, separators, stop, dateOrder);
      });
    case kValueTypeTimeExprTime: {
      auto* term = new TimeExprTime();
      const int status = term->ParseText(cursor, separators, stop, dateOrder);
      if (status == kValueTextInvalid) {
        delete term;
        return status;
      }
      value.SetRecord(kValueTypeTimeExprTime, term);
      return status;
    }
    case kValueTypeFilterExpr:
      return ReadFilterExprText(nullptr, cursor, separators, stop, dateOrder);
    case kValueTypeFont: {
      auto* font = new CZTFont();
      const int status = ParseFontText(*font, cursor, separators, stop);
      if (status < 0) {
        delete font;
        return kValueTextInvalid;
      }
      value.SetFont(propertyID == kLabel_Font ? ShareLabelFont(font) : font);
      return status;
    }
    default:
      // Objects are looked up by their callers; the other kinds have no text.
      return kValueTextRead;
  }
}

// The object of an Object value; null for none.
CZTObject* ReferencedObject(const CZTValue& value) {
  if (value.IsIdForm() && value.GetInt4() == kNoObjectID) return nullptr;
  return value.GetObject();
}

bool IsResourceRoot(const CZTObject* object) {
  const CZTObject* parent = object->GetParent();
  if (!parent || parent->GetClassID() != kZTBProject) return false;
  CZTValue tableID;
  return object->GetPropertyValue(kTableID, tableID, 1) && tableID.GetInt4() == kResourceRootTableID;
}

// The object's text as the views show it.
// Waits for GetObjectDisplayMode.
// Meanwhile every mode shows the code.
wchar_t* AppendObjectText(const CZTObject* object, wchar_t* buffer, int /*objectDisplayMode*/) {
  const InternedString code = object->GetDisplayCode(true);
  return AppendValueTextClipped(buffer, code ? code : L"");
}

wchar_t* WriteByKind(const CZTValue& value, wchar_t* buffer, std::size_t capacity, int32_t dateOrder,
                     int decimalMode, uint32_t propertyID, int32_t timeSpanUnit, int32_t timeSpanTextKind,
                     bool display, int enumOption, int objectDisplayMode) {
  if (!buffer) return nullptr;
  switch (value.GetType()) {
    case kValueTypeInt4:
      return AppendInt4Text(value.GetInt4(), buffer);
    case kValueTypeBool:
      return AppendInt4Text(value.GetBool() ? 1 : 0, buffer);
    case kValueTypeUint4:
      return AppendUint4Text(value.GetUint4(), buffer);
    case kValueTypeTime:
      return AppendTimeText(value.GetInt4(), buffer, dateOrder);
    case kValueTypeTimeSpan:
      return AppendTimeSpanText(value.GetInt4(), buffer, timeSpanUnit, timeSpanTextKind);
    case kValueTypeTimeOfDay:
      return AppendTimeOfDayText(value.GetInt4(), buffer);
    case kValueTypeEnum:
      return AppendEnumTextForProperty(value.GetAsEnum(), buffer, propertyID, display && enumOption != 0);
    case kValueTypeColor: {
      wchar_t text[32];
      AppendColorText(value.GetInt4(), text);
      return AppendValueTextClipped(buffer, text);
    }
    case kValueTypeFloat8: {
      if (value.GetFloat8() == DBL_MAX) return EndOf(buffer);
      wchar_t text[kRealTextBufferSize] = {0};
      FormatRealValueText(value.GetFloat8(), text, kRealTextBufferSize, decimalMode);
      return AppendValueTextClipped(buffer, text);
    }
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate: {
      const InternedString text = value.GetSymbol();
      return AppendValueTextClipped(buffer, text ? text : L"");
    }
    case kValueTypeEnumDef: {
      std::wstring text;
      if (value.GetEnumDefinition()) value.GetEnumDefinition()->ToText(text);
      return AppendValueTextClipped(buffer, text);
    }
    case kValueTypeShiftExpr: {
      const auto* shift = static_cast<const CZTShiftExpression*>(value.GetRecord());
      if (!shift) return EndOf(buffer);
      std::wstring text(kValueTextBufferSize, L'\0');
      shift->FormatText(text.data(), kValueTextBufferSize);
      return AppendValueTextClipped(buffer, text.c_str());
    }
    case kValueTypeTimeSeries: {
      const auto* list = static_cast<const TimeSeriesList*>(value.GetRecord());
      wchar_t* end = EndOf(buffer);
      if (!list) return end;
      // Whole entries only, within what the buffer still holds.
      const std::size_t used = zt::Utf16Length(std::wstring_view(buffer, end - buffer));
      const std::size_t limit = capacity;
      if (used + 1 >= limit) return end;
      return list->FormatText(end, limit - used, dateOrder);
    }
    case kValueTypeDateExpr: {
      const auto* dates = dynamic_cast<const CZTDateExpression*>(value.GetRecord());
      return dates ? AppendValueTextClipped(buffer, dates->GetText(dateOrder)) : EndOf(buffer);
    }
    case kValueTypeTimeExpr: {
      const auto* times = dynamic_cast<const CZTTimeExpressionV9*>(value.GetRecord());
      return times ? AppendValueTextClipped(buffer, times->GetText(dateOrder)) : EndOf(buffer);
    }
    case kValueTypeResLockV9: {
      const auto* lock = dynamic_cast<const CZTResLockV9*>(value.GetRecord());
      return lock ? AppendValueTextClipped(buffer, lock->GetText(dateOrder)) : EndOf(buffer);
    }
    case kValueTypeResBufferTime: {
      const auto* buffers = dynamic_cast<const CZTResBufferTimeV9*>(value.GetRecord());
      return buffers ? AppendValueTextClipped(buffer, buffers->GetText(dateOrder)) : EndOf(buffer);
    }
    case kValueTypeOrderRel: {
      const auto* relations = dynamic_cast<const CZTLotRelV9*>(value.GetRecord());
      return relations ? AppendValueTextClipped(buffer, relations->GetText()) : EndOf(buffer);
    }
    case kValueTypeHalfwayProcess: {
      const auto* halfway = dynamic_cast<const CZTHalfwayProcessV9*>(value.GetRecord());
      wchar_t* end = EndOf(buffer);
      if (!halfway) return end;
      // Whole entries only, within what the buffer still holds.
      const std::size_t used = static_cast<std::size_t>(end - buffer);
      if (used + 1 >= capacity) return end;
      wchar_t* written = FormatHalfwayProcessList(halfway, end, dateOrder, capacity - used);
      return written ? written : end;
    }
    case kValueTypeOrderResultV9: {
      const auto* results = dynamic_cast<const CZTResultV9*>(value.GetRecord());
      return results ? AppendValueTextClipped(buffer, results->GetText(dateOrder)) : EndOf(buffer);
    }
    case kValueTypeTimeExprTime: {
      const auto* term = static_cast<const TimeExprTime*>(value.GetRecord());
      if (!term) return EndOf(buffer);
      std::wstring text(kValueTextBufferSize, L'\0');
      term->FormatText(text.data(), kValueTextBufferSize, dateOrder);
      return AppendValueTextClipped(buffer, text.c_str());
    }
    case kValueTypeFilterExpr:
      return AppendFilterExprText(static_cast<const FilterExprValue*>(value.GetRecord()), buffer, dateOrder,
                                  decimalMode);
    case kValueTypeFont: {
      const auto* font = static_cast<const CZTFont*>(value.GetRecord());
      return font ? FormatFontText(*font, buffer) : EndOf(buffer);
    }
    case kValueTypeObject: {
      const CZTObject* object = ReferencedObject(value);
      if (!object) return EndOf(buffer);
      if (display) {
        const bool shownByCode = propertyID == kZTOObject_Child || propertyID == kCommand_Import_DBIO ||
                                 propertyID == kCommand_Export_DBIO;
        if (object->GetValueCount(kTableID) > 0 && !shownByCode) return AppendValueTextClipped(buffer, L"*");
      } else if (IsResourceRoot(object)) {
        return AppendValueTextClipped(buffer, L"*");
      }
      return AppendObjectText(object, buffer, objectDisplayMode);
    }
    default:
      // The other kinds have no text form here: they write nothing.
      return EndOf(buffer);
  }
}

// A target class the caller left open comes from the property's definition.
uint16_t TargetClassOf(uint32_t propertyID, uint32_t classProperty, uint16_t given) {
  if (given != kTargetClassFromDefinition) return given;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  const CZTPropertyDef* def = project ? project->FindPropertyDef(propertyID) : nullptr;
  if (def == nullptr && root != nullptr) def = root->GetPropertyDef(propertyID, false);
  CZTValue value;
  if (def == nullptr || !def->GetPropertyValue(classProperty, value, 1)) return kTargetClassFromDefinition;
  return static_cast<uint16_t>(value.GetInt4());
}

int ParseSortKeyList(CZTValue& value, const wchar_t** cursor, wchar_t* stop, const wchar_t* separators,
                     uint32_t propertyID, uint16_t meClass, uint16_t otherClass, uint16_t holderClass) {
  auto* list = new SortKeyList();
  value.SetRecord(kValueTypeSortExpression, list);
  return list->ParseText(cursor, separators, stop,
                         TargetClassOf(propertyID, kZTOPropertyDef_TargetClassID, meClass),
                         TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForOTHER, otherClass),
                         TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForHOLDER, holderClass));
}

int ParseGrouping(CZTValue& value, const wchar_t** cursor, wchar_t* stop, const wchar_t* separators,
                  uint32_t propertyID, uint16_t meClass, uint16_t otherClass, uint16_t holderClass) {
  auto* grouping = new CZTGroupingExpression();
  value.SetRecord(kValueTypeGroupingExpression, grouping);
  return grouping->ParseText(cursor, separators, stop,
                             TargetClassOf(propertyID, kZTOPropertyDef_TargetClassID, meClass),
                             TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForOTHER, otherClass),
                             TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForHOLDER, holderClass));
}

// An expression is compiled from the text up to the next separator outside
// its literals and comments; a text that does not compile is refused.
int ParseExpression(CZTValue& value, const wchar_t** cursor, wchar_t* stop, const wchar_t* separators,
                    uint32_t propertyID, uint16_t meClass, uint16_t otherClass, uint16_t holderClass) {
  const wchar_t* text = *cursor;
  if (text == nullptr) return kValueTextRead;
  auto* expression = new CZTExpression();
  value.SetExpression(expression);
  wchar_t found = 0;
  const int32_t code = expression->CompileNextFromText(
      text, separators ? separators : L"", found,
      TargetClassOf(propertyID, kZTOPropertyDef_TargetClassID, meClass),
      TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForOTHER, otherClass),
      TargetClassOf(propertyID, kZTOPropertyDef_TargetClassIDForHOLDER, holderClass));
  // Past the separator, or null after the last piece, as the token readers.
  *cursor = text;
  if (stop) *stop = found;
  if (code == 1) {
    value.Reset();  // nothing but blanks: an empty value
    return kValueTextRead;
  }
  return code < 0 ? kValueTextInvalid : kValueTextRead;
}

// Groupings are written in their plain form, clipped like every value text.
wchar_t* WriteGrouping(const CZTValue& value, wchar_t* buffer, int expressionMode) {
  wchar_t* end = EndOf(buffer);
  const auto* grouping = dynamic_cast<const CZTGroupingExpression*>(value.GetRecord());
  if (grouping == nullptr) return end;
  std::wstring text(kValueTextBufferSize, L'\0');
  grouping->FormatText(text.data(), expressionMode, true, kValueTextBufferSize);
  return AppendValueTextClipped(buffer, text.c_str());
}

// Sort orders are written through their expressions' text writer.
wchar_t* WriteSortKeyList(const CZTValue& value, wchar_t* buffer, int expressionMode) {
  wchar_t* end = EndOf(buffer);
  const auto* list = static_cast<const SortKeyList*>(value.GetRecord());
  if (list == nullptr) return end;
  std::wstring text(kValueTextBufferSize, L'\0');
  list->FormatText(text.data(), kValueTextBufferSize, expressionMode, true);
  return AppendValueTextClipped(buffer, text.c_str());
}

// Expressions are printed in the caller's text style, within what the buffer
// still holds after the text already in it.
wchar_t* WriteExpressionValue(const CZTValue& value, wchar_t* buffer, std::size_t capacity,
                              int expressionMode) {
  wchar_t* end = EndOf(buffer);
  const auto* expression = dynamic_cast<const CZTExpression*>(value.GetRecord());
  const std::size_t used = static_cast<std::size_t>(end - buffer);
  if (!expression || used + 1 >= capacity) return end;
  return expression->WriteText(end, static_cast<int32_t>(capacity - used), expressionMode, kNoClass,
                               kNoClass, kNoClass);
}

// Time series and halfway-process lists are printed with the caller's
// capacity; every other kind with the common buffer size.
bool IsCapacityKind(const CZTValue& value) {
  const int kind = value.GetType();
  return kind == kValueTypeTimeSeries || kind == kValueTypeHalfwayProcess;
}

}  // namespace

int ParseValueText(CZTValue& value, const wchar_t** cursor, int kind, wchar_t* stop, int32_t dateOrder,
                   int decimalMode, const wchar_t* separators, uint32_t propertyID, int32_t timeSpanUnit,
                   uint16_t targetClass, uint16_t targetClassForOther, uint16_t targetClassForHolder) {
  if (stop) *stop = 0;
  value.Reset();
  if (kind == kValueTypeSortExpression) {
    // Only -1 empties the value; after a malformed key it keeps an empty list.
    const int status = ParseSortKeyList(value, cursor, stop, separators, propertyID, targetClass,
                                        targetClassForOther, targetClassForHolder);
    if (status == kValueTextInvalid) value.Reset();
    return status;
  }
  if (kind == kValueTypeGroupingExpression) {
    // Like sort orders: only -1 empties the value; the other failure codes
    // keep the elements read before the faulty one.
    const int status = ParseGrouping(value, cursor, stop, separators, propertyID, targetClass,
                                     targetClassForOther, targetClassForHolder);
    if (status == kValueTextInvalid) value.Reset();
    return status;
  }
  const int status =
      kind == kValueTypeExpression
          ? ParseExpression(value, cursor, stop, separators, propertyID, targetClass, targetClassForOther,
                            targetClassForHolder)
          : ParseByKind(value, cursor, kind, stop, dateOrder, decimalMode, separators, propertyID, timeSpanUnit);
  if (status == kValueTextInvalid) value.Reset();
  return status;
}

wchar_t* FormatValueText(const CZTValue& value, wchar_t* buffer, int32_t dateOrder, int decimalMode,
                         uint32_t propertyID, int32_t timeSpanUnit, int32_t timeSpanTextKind, int expressionMode,
                         int objectDisplayMode) {
  if (buffer && value.GetType() == kValueTypeSortExpression) return WriteSortKeyList(value, buffer, expressionMode);
  if (buffer && value.GetType() == kValueTypeGroupingExpression) return WriteGrouping(value, buffer, expressionMode);
  if (buffer && value.GetType() == kValueTypeExpression)
    return WriteExpressionValue(value, buffer, kValueTextBufferSize, expressionMode);
  return WriteByKind(value, buffer, kValueTextBufferSize, dateOrder, decimalMode, propertyID, timeSpanUnit,
                     timeSpanTextKind, false, 0, objectDisplayMode);
}

wchar_t* AppendValueDisplayText(const CZTValue& value, wchar_t* buffer, int32_t dateOrder, int decimalMode,
                                uint32_t propertyID, int32_t timeSpanUnit, int32_t timeSpanTextKind,
                                int expressionMode, int enumOption, int objectDisplayMode) {
  // Tables show sort orders and groupings in the default expression style.
  if (buffer && value.GetType() == kValueTypeSortExpression) return WriteSortKeyList(value, buffer, 0);
  if (buffer && value.GetType() == kValueTypeGroupingExpression) return WriteGrouping(value, buffer, 0);
  if (buffer && value.GetType() == kValueTypeExpression)
    return WriteExpressionValue(value, buffer, kValueTextBufferSize, expressionMode);
  return WriteByKind(value, buffer, kValueTextBufferSize, dateOrder, decimalMode, propertyID, timeSpanUnit,
                     timeSpanTextKind, true, enumOption, objectDisplayMode);
}

wchar_t* FormatStructuredDisplayText(const CZTValue& value, wchar_t* buffer, std::size_t capacity,
                                     int32_t dateOrder, int decimalMode, uint32_t propertyID,
                                     int32_t timeSpanUnit, int32_t timeSpanTextKind, int expressionMode,
                                     int enumOption, int objectDisplayMode) {
  if (buffer && value.GetType() == kValueTypeExpression)
    return WriteExpressionValue(value, buffer, capacity, expressionMode);
  if (!IsCapacityKind(value))
    return AppendValueDisplayText(value, buffer, dateOrder, decimalMode, propertyID, timeSpanUnit,
                                  timeSpanTextKind, expressionMode, enumOption, objectDisplayMode);
  return WriteByKind(value, buffer, capacity, dateOrder, decimalMode, propertyID, timeSpanUnit,
                     timeSpanTextKind, true, enumOption, objectDisplayMode);
}

wchar_t* FormatStructuredEditText(const CZTValue& value, wchar_t* buffer, std::size_t capacity,
                                  int32_t dateOrder, int decimalMode, uint32_t propertyID, int32_t timeSpanUnit,
                                  int32_t timeSpanTextKind, int expressionMode, int objectDisplayMode) {
  if (buffer && value.GetType() == kValueTypeExpression)
    return WriteExpressionValue(value, buffer, capacity, expressionMode);
  if (!IsCapacityKind(value))
    return FormatValueText(value, buffer, dateOrder, decimalMode, propertyID, timeSpanUnit, timeSpanTextKind,
                           expressionMode, objectDisplayMode);
  return WriteByKind(value, buffer, capacity, dateOrder, decimalMode, propertyID, timeSpanUnit,
                     timeSpanTextKind, false, 0, objectDisplayMode);
}
