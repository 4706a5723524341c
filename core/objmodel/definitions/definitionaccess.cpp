#include "core/objmodel/definitions/definitionaccess.h"

#include <exception>
#include <memory>

#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/valuetext.h"

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"

namespace {

// The definition with deleted ones included (searches that only need the
// settings of a property still find them).
CZTPropertyDef* FindDefinitionAnyState(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  if (!root || propertyID > 0xFFFF) return nullptr;
  return root->GetPropertyDef(propertyID, true, true);
}

// The default that stands in for a missing value, or null.
const CZTValue* UsableDefault(const CZTPropertyDef* definition) {
  const CZTValue* fallback = definition->GetDefaultValue();
  return (fallback && !fallback->IsEmpty()) ? fallback : nullptr;
}

}  // namespace

// Accessors take the object non-const because computing a value may need
// it; the reads here change nothing.

bool HasObjectPropertyValue(const CZTObject* object, uint32_t propertyID, bool countDefault) {
  if (!object || !LookupPropertyDefinition(propertyID)) return false;
  return object->HasPropertyValue(propertyID, countDefault);
}

bool GetObjectPropertyValue(const CZTObject* object, uint32_t propertyID, CZTValue& value,
                            int32_t position, bool useDefault) {
  CZTPropertyDef* definition = LookupPropertyDefinition(propertyID);
  if (!definition) return false;
  if (CZTVirtualProperty* accessor = definition->GetAccessor())
    if (accessor->GetValue(const_cast<CZTObject*>(object), value, position)) return true;
  // A stored property of no object has nothing, not even its default.
  if (!object) return false;
  if (!definition->GetAccessor() && object->GetPropertyValue(propertyID, value, position))
    return true;
  if (!useDefault) return false;
  const CZTValue* fallback = UsableDefault(definition);
  if (!fallback) return false;
  value.Reset();
  CZTValue::CopyShallowResolved(value, *fallback);
  return true;
}

bool GetObjectPropertyValues(const CZTObject* object, uint32_t propertyID,
                             std::vector<CZTValue>& values, bool useDefault) {
  CZTPropertyDef* definition = LookupPropertyDefinition(propertyID);
  if (!definition) return false;
  const size_t before = values.size();
  if (CZTVirtualProperty* accessor = definition->GetAccessor()) {
    const int32_t count = accessor->GetValueCount(const_cast<CZTObject*>(object));
    for (int32_t position = 1; position <= count; ++position) {
      CZTValue value;
      if (accessor->GetValue(const_cast<CZTObject*>(object), value, position)) values.push_back(value);
    }
  } else {
    if (!object) return false;
    std::vector<CZTValue> stored;
    object->GetPropertyValues(propertyID, stored);
    for (const CZTValue& value : stored) values.push_back(value);
  }
  if (values.size() > before) return true;
  if (!useDefault) return false;
  const CZTValue* fallback = UsableDefault(definition);
  if (!fallback) return false;
  CZTValue copy;
  CZTValue::CopyShallowResolved(copy, *fallback);
  values.push_back(copy);
  return true;
}

int32_t GetObjectValueCount(const CZTObject* object, uint32_t propertyID) {
  if (!object) return 0;
  CZTPropertyDef* definition = LookupPropertyDefinition(propertyID);
  if (!definition) return 0;
  if (CZTVirtualProperty* accessor = definition->GetAccessor())
    return accessor->GetValueCount(const_cast<CZTObject*>(object));
  return object->GetValueCount(propertyID);
}

int32_t GetObjectClassID(const CZTObject* object) {
  return object ? GetClassDefClassID(object->GetClassDef()) : kNoClassID;
}

int32_t GetClassDefClassID(const CZTClassDef* classDef) {
  return classDef ? classDef->GetDefinedClassNumber() : kNoClassID;
}

int32_t FindObjectPropertyValueIndex(const CZTObject* object, uint32_t propertyID,
                                     const CZTValue& value, int32_t start, bool fromEnd) {
  if (!object) return -1;
  if (start < 1) start = 1;
  CZTPropertyDef* definition = FindDefinitionAnyState(propertyID);
  int32_t found = -1;
  if (definition && definition->IsSortedByID() && !definition->IsFixedMember()) {
    found = object->FindObjectPosition(propertyID, value, fromEnd);
    return found < start ? -1 : found;
  }
  if (propertyID == kZTBItem_InputWorkInstruction || propertyID == kZTBItem_OutputWorkInstruction) {
    const CZTObject* member = value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
    found = object->FindMemberValuePosition(propertyID, member);
    return found < start ? -1 : found;
  }
  const int32_t count = object->GetValueCount(propertyID);
  auto matches = [&](int32_t position) {
    CZTValue stored;
    return object->GetPropertyValue(propertyID, stored, position) && CZTValue::Equals(stored, value);
  };
  if (fromEnd) {
    for (int32_t position = count; position >= start; --position)
      if (matches(position)) return position;
  } else {
    for (int32_t position = start; position <= count; ++position)
      if (matches(position)) return position;
  }
  return -1;
}

void GetPropertyObjectList(const CZTObject* object, std::vector<CZTObject*>& out,
                           uint32_t propertyID) {
  if (!object) return;
  std::vector<CZTValue> values;
  GetObjectPropertyValues(object, propertyID, values, false);
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeObject) continue;
    CZTObject* held = value.GetObject();
    if (held && held->GetObjectID() != 0) out.push_back(held);
  }
}

void GetPropertyObjectLists(const CZTObject* object, std::vector<CZTObject*>& out,
                            const std::vector<uint32_t>& propertyIDs) {
  for (uint32_t propertyID : propertyIDs) GetPropertyObjectList(object, out, propertyID);
}

namespace {

// Calls the visitor for every property of the object whose live definition
// holds objects it owns.
template <typename Visitor>
void ForEachOwningProperty(const CZTObject* object, Visitor&& visit) {
  if (!object) return;
  const int32_t count = object->GetPropertyCount();
  for (int32_t index = 0; index < count; ++index) {
    const uint32_t propertyID = object->GetPropertyIDAt(index);
    CZTPropertyDef* definition = LookupPropertyDefinition(propertyID);
    if (definition && definition->GetValueType() == kValueTypeObject &&
        definition->GetLinkInfo() && definition->OwnsObjects())
      visit(propertyID);
  }
}

}  // namespace

void GetOwnedObjects(const CZTObject* object, std::vector<CZTObject*>& out) {
  ForEachOwningProperty(object, [&](uint32_t id) { GetPropertyObjectList(object, out, id); });
}

int32_t CountOwnedObjects(const CZTObject* object) {
  int32_t total = 0;
  ForEachOwningProperty(object, [&](uint32_t id) { total += GetObjectValueCount(object, id); });
  return total;
}

int32_t SumObjectValueCounts(const CZTObject* object, const std::vector<uint32_t>& propertyIDs) {
  int32_t total = 0;
  for (uint32_t propertyID : propertyIDs) total += GetObjectValueCount(object, propertyID);
  return total;
}

namespace {

constexpr size_t kValueTextBuffer = 8000;
constexpr int32_t kDefaultTimeSpanTextKind = 2;
constexpr int kDefaultExpressionMode = 3;

}  // namespace

int32_t GetObjectPropertyText(const CZTObject* object, uint32_t propertyID, std::wstring& out,
                              const PropertyTextSettings& settings, const wchar_t* separator,
                              int32_t timeSpanUnit, int32_t timeSpanTextKind, bool useDefault,
                              int32_t decimalMode, int32_t enumTextKind, int32_t objectTextKind) {
  if (timeSpanUnit == -1) {
    CZTPropertyDef* definition = FindDefinitionAnyState(propertyID);
    if (definition && definition->GetValueType() == kValueTypeTimeSpan)
      timeSpanUnit = definition->GetTimeSpanUnit();
  }
  const int32_t dateOrder = settings.dateOrder;
  if (decimalMode == -1) decimalMode = settings.decimalMode;

  std::vector<CZTValue> values;
  GetObjectPropertyValues(object, propertyID, values, false);
  auto buffer = std::make_unique<wchar_t[]>(kValueTextBuffer);
  for (size_t i = 0; i < values.size(); ++i) {
    buffer[0] = L'\0';
    try {
      wchar_t* end = AppendValueDisplayText(values[i], buffer.get(), dateOrder, decimalMode,
                                            propertyID, timeSpanUnit, timeSpanTextKind, 0,
                                            enumTextKind, objectTextKind);
      out.append(buffer.get(), end ? static_cast<size_t>(end - buffer.get()) : 0);
    } catch (const std::exception& error) {
      Logger::Instance().Print(2, L"*** Exception in %ls: %hs", L"GetObjectPropertyText",
                               error.what());
      break;
    }
    if (i + 1 < values.size() && separator) out += separator;
  }

  if (values.empty() && useDefault) {
    CZTPropertyDef* definition = FindDefinitionAnyState(propertyID);
    const CZTValue* fallback = definition ? UsableDefault(definition) : nullptr;
    if (fallback) {
      buffer[0] = L'\0';
      wchar_t* end = nullptr;
      // Enumerators are shown by name, in the kind the caller asked for.
      if (definition->GetValueType() == kValueTypeEnum)
        end = AppendValueDisplayText(*fallback, buffer.get(), dateOrder, decimalMode, propertyID,
                                     definition->GetTimeSpanUnit(), kDefaultTimeSpanTextKind, 0,
                                     objectTextKind, 0);
      else
        end = FormatValueText(*fallback, buffer.get(), dateOrder, decimalMode, propertyID,
                              definition->GetTimeSpanUnit(), kDefaultTimeSpanTextKind,
                              kDefaultExpressionMode, 0);
      out.append(buffer.get(), end ? static_cast<size_t>(end - buffer.get()) : 0);
    }
  }
  return static_cast<int32_t>(values.size());
}

wchar_t* FormatObjectPropertyValues(const CZTObject* object, uint32_t propertyID, std::size_t capacity,
                                    wchar_t* buffer, const PropertyTextSettings& settings, wchar_t separator,
                                    int32_t timeSpanUnit, int32_t timeSpanTextKind, bool useDefault,
                                    int32_t decimalMode, int32_t enumTextKind, int32_t objectTextKind,
                                    int32_t dateOrder) {
  if (buffer == nullptr || capacity == 0) return buffer;
  buffer[0] = L'\0';
  if (timeSpanUnit == -1) {
    CZTPropertyDef* definition = FindDefinitionAnyState(propertyID);
    if (definition && definition->GetValueType() == kValueTypeTimeSpan)
      timeSpanUnit = definition->GetTimeSpanUnit();
  }
  if (dateOrder == -1) dateOrder = settings.dateOrder;
  if (decimalMode == -1) decimalMode = settings.decimalMode;

  wchar_t* end = buffer;
  const wchar_t* const last = buffer + capacity - 1;  // room for the terminating zero
  // Each text is made in a scratch buffer and copied as far as it fits, so
  // no value can write past the caller's capacity.
  auto scratch = std::make_unique<wchar_t[]>(kValueTextBuffer);
  const auto put = [&](const wchar_t* from, const wchar_t* to) {
    while (from < to && end < last) *end++ = *from++;
    *end = L'\0';
  };
  std::vector<CZTValue> values;
  GetObjectPropertyValues(object, propertyID, values, false);
  for (size_t i = 0; i < values.size(); ++i) {
    if (end - buffer > 7488) break;
    if (i > 0) put(&separator, &separator + 1);
    scratch[0] = L'\0';
    try {
      wchar_t* stop = FormatStructuredDisplayText(values[i], scratch.get(), kValueTextBuffer, dateOrder,
                                                  decimalMode, propertyID, timeSpanUnit, timeSpanTextKind, 0,
                                                  enumTextKind, objectTextKind);
      put(scratch.get(), stop ? stop : scratch.get());
    } catch (const std::exception& error) {
      Logger::Instance().Print(2, L"*** Exception in %ls: %hs", L"FormatObjectPropertyValues", error.what());
      break;
    }
  }
  if (values.empty() && useDefault) {
    CZTPropertyDef* definition = FindDefinitionAnyState(propertyID);
    scratch[0] = L'\0';
    if (definition && definition->FormatDefaultValue(scratch.get(), dateOrder, decimalMode, timeSpanUnit,
                                                     timeSpanTextKind)) {
      const wchar_t* stop = scratch.get();
      while (*stop != L'\0') ++stop;
      put(scratch.get(), stop);
    }
  }
  return end;
}
