#include "core/objmodel/rights/enumvalues.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kEnumAnyClass = -1;
constexpr int32_t kEnumSalesPlanClasses = -2;
constexpr uint32_t kEnumHierarchyProperties = 4184;
constexpr uint32_t kEnumHierarchyRowContent = 4185;
constexpr uint32_t kEnumTargetClassDef = 72;
constexpr size_t kEnumTokenLimit = 8000;

bool IsUnitTermProperty(uint32_t id) {
  return id == 361 || id == 774 || id == 776 || id == 1435 || id == 1437;
}

// The lists other classes give for a property, and the routine that makes
// each.
struct RoutedEnumList {
  uint32_t propertyID;
  int32_t classNumber;
  const wchar_t* routine;
};

constexpr RoutedEnumList kRoutedEnumLists[] = {
    // Waits for CZIOObject::CollectEnumValues.
    {27, 7, L"CZIOObject (its enumerator list)"}, {46, 7, L"CZIOObject (its enumerator list)"},
    {80, 7, L"CZIOObject (its enumerator list)"}, {81, 7, L"CZIOObject (its enumerator list)"},
    {1418, 7, L"CZIOObject (its enumerator list)"},
    // Waits for CZTBProject::CollectEnumValues.
    {124, 6, L"CZTBProject (its enumerator list)"}, {4556, 6, L"CZTBProject (its enumerator list)"},
    // Waits for CZTBUseInstructionMaster::CollectEnumValues.
    {160, 38, L"CZTBUseInstructionMaster (its enumerator list)"},
    // Waits for CZTBOrder::CollectEnumValues.
    {171, 16, L"CZTBOrder (its enumerator list)"}, {1402, 16, L"CZTBOrder (its enumerator list)"},
    {4064, 16, L"CZTBOrder (its enumerator list)"}, {1180, 16, L"CZTBOrder (its enumerator list)"},
    {1556, 16, L"CZTBOrder (its enumerator list)"},
    // Waits for CZTBWork::CollectEnumValues.
    {203, 15, L"CZTBWork (its enumerator list)"},
    // Waits for CZTPDefaultSchedulingParameter::CollectEnumValues.
    {419, 77, L"CZTPDefaultSchedulingParameter (its enumerator list)"},
    // Waits for CollectTimeConstraintMethods.
    {601, kEnumAnyClass, L"CollectTimeConstraintMethods"}, {760, kEnumAnyClass, L"CollectTimeConstraintMethods"},
    {768, kEnumAnyClass, L"CollectTimeConstraintMethods"}, {1099, kEnumAnyClass, L"CollectTimeConstraintMethods"},
    // Waits for CZTBItem::CollectEnumValues.
    {1116, 17, L"CZTBItem (its enumerator list)"},
    // Waits for CZTBResource::CollectEnumValues.
    {1288, 14, L"CZTBResource (its enumerator list)"}, {2534, 14, L"CZTBResource (its enumerator list)"},
    // Waits for CZTExpressionRepository::CollectEnumValues.
    {1482, 129, L"CZTExpressionRepository (its enumerator list)"},
    // Waits for CZTApplicationSettings.
    {1672, 40, L"CZTApplicationSettings"},
    // Waits for IsIndependentSalesPlan.
    {2083, kEnumSalesPlanClasses, L"IsIndependentSalesPlan"}, {2089, kEnumSalesPlanClasses, L"IsIndependentSalesPlan"},
    {2131, kEnumSalesPlanClasses, L"IsIndependentSalesPlan"}, {2527, kEnumSalesPlanClasses, L"IsIndependentSalesPlan"},
    // Waits for CZTPCommand_ShowWindow::CollectWindowTypes.
    {2590, 171, L"CZTPCommand_ShowWindow::CollectWindowTypes"},
    // Waits for CZTPCommand_DeleteObject::CollectTableIDs.
    {2914, 215, L"CZTPCommand_DeleteObject::CollectTableIDs"},
    // Waits for CZTBLabel.
    {2942, 218, L"CZTBLabel"},
    // Waits for CZTBGroupType::CollectEnumValues.
    {3567, 225, L"CZTBGroupType (its enumerator list)"},
    // Waits for CollectInheritRightValues.
    {3668, kEnumAnyClass, L"CollectInheritRightValues"},
    // Waits for CZTPCommand_ResAndSeqSearch::CollectEnumValues.
    {4262, 250, L"CZTPCommand_ResAndSeqSearch (its enumerator list)"},
    // Waits for CZTPCommand_Solver_Leveling::CollectEnumValues.
    {4318, 252, L"CZTPCommand_Solver_Leveling (its enumerator list)"},
    {4319, 253, L"CZTPCommand_Solver_Leveling (its enumerator list)"},
};

struct EnumListRegistry {
  std::mutex lock;
  std::map<uint32_t, EnumValueListRule> rules;
};

EnumListRegistry& EnumLists() {
  static EnumListRegistry registry;
  return registry;
}

EnumValueListRule FindEnumListRule(uint32_t id) {
  EnumListRegistry& registry = EnumLists();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = registry.rules.find(id);
  return found != registry.rules.end() ? found->second : nullptr;
}

bool ClassMatches(int32_t wanted, int32_t actual) {
  if (wanted == kEnumAnyClass) return true;
  if (wanted == kEnumSalesPlanClasses) return actual == 153 || actual == 154;
  return wanted == actual;
}

CZTEnumDefinition* EnumerationOf(const CZTPropertyDef* definition) {
  return definition != nullptr ? const_cast<CZTPropertyDef*>(definition)->GetEnumDef(false) : nullptr;
}

void AppendWholeEnumeration(const CZTPropertyDef* definition, std::vector<int32_t>& out, bool sort) {
  CZTEnumDefinition* enumeration = EnumerationOf(definition);
  if (enumeration == nullptr) return;
  const size_t first = out.size();
  for (const ZTEnumerator* e : enumeration->Enumerators())
    if (e != nullptr && e->number != ZTEnumerator::kEmptyNumber) out.push_back(e->number);
  if (!sort) return;
  const bool unitTerm = IsUnitTermProperty(definition->GetPropertyID());
  auto key = [unitTerm](int32_t n) { return unitTerm && n == 1 ? 5000 : n; };
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [&key](int32_t a, int32_t b) { return key(a) < key(b); });
}

// The row contents a hierarchy setting offers for the class of its
// property's target.
void HierarchyRowContents(const CZTObject* setting, std::vector<int32_t>& out) {
  int32_t cls = -1;
  CZTValue value;
  if (setting->GetPropertyValue(kEnumHierarchyProperties, value, 1) && value.GetObject() != nullptr) {
    CZTValue target;
    if (value.GetObject()->GetPropertyValue(kEnumTargetClassDef, target, 1)) {
      if (const auto* classDef = dynamic_cast<const CZTClassDef*>(target.GetObject()))
        cls = classDef->GetDefinedClassNumber();
    }
  }
  int32_t from = 1;
  int32_t to = 14;
  if (cls == 14 || cls == 24) {
    to = 5;
  } else if (cls == 15 || cls == 16) {
    from = to = 6;
  } else if (cls == 17) {
    from = 7;
  }
  for (int32_t n = from; n <= to; ++n) out.push_back(n);
}

// The object's own list; false when no rule applies. waiting is set when
// the rule's list does not exist yet.
bool CollectObjectEnumList(const CZTObject* object, uint32_t id, std::vector<int32_t>& out, bool& waiting) {
  waiting = false;
  if (EnumValueListRule rule = FindEnumListRule(id)) return rule(object, id, out);
  if (id == 390) {
    out.insert(out.end(), {1, 2, 3, 0});
    return true;
  }
  if (id == kEnumHierarchyRowContent) {
    HierarchyRowContents(object, out);
    return true;
  }
  const int32_t cls = object->GetClassNumber();
  for (const RoutedEnumList& routed : kRoutedEnumLists) {
    if (routed.propertyID != id || !ClassMatches(routed.classNumber, cls)) continue;
    Logger::Instance().Print(2, L"The enumerators property %u allows on this object wait for %ls", id, routed.routine);
    waiting = true;
    return false;
  }
  return false;
}

bool ReadsAsInteger(const wchar_t* token, size_t length, int32_t& number) {
  std::wstring text(token, length);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  number = static_cast<int32_t>(value);
  // A token that reads as 0 counts only when it is "0" itself.
  return number != 0 || text == L"0";
}

}  // namespace

void RegisterEnumValueList(uint32_t propertyID, EnumValueListRule rule) {
  EnumListRegistry& registry = EnumLists();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (rule == nullptr)
    registry.rules.erase(propertyID);
  else
    registry.rules[propertyID] = rule;
}

void CollectEnumValues(const CZTPropertyDef* definition, std::vector<int32_t>& out, bool sort) {
  if (definition == nullptr) return;
  switch (definition->GetPropertyID()) {
    case 171:
      out.insert(out.end(), {0, 1, 2, 3, 4, 6, 9, 7, 8});
      return;
    case 222:
      out.insert(out.end(), {0, 1, 2, 3, 4, 5, 9});
      return;
    case 1180:
      out.insert(out.end(), {1, 2, 3});
      return;
    default:
      AppendWholeEnumeration(definition, out, sort);
  }
}

namespace {
// Shared by the list and the value check: waiting answers that the list is
// not known.
void CollectAllowedEnumValuesImpl(const CZTObject* object, const CZTPropertyDef* definition,
                                  std::vector<int32_t>& out, bool sort, bool& waiting) {
  waiting = false;
  if (definition == nullptr) return;
  if (object != nullptr) {
    std::vector<int32_t> own;
    if (CollectObjectEnumList(object, definition->GetPropertyID(), own, waiting) && !own.empty()) {
      out.insert(out.end(), own.begin(), own.end());
      return;
    }
    if (waiting) return;
  }
  AppendWholeEnumeration(definition, out, sort);
}
}  // namespace

void CollectAllowedEnumValues(const CZTObject* object, const CZTPropertyDef* definition, std::vector<int32_t>& out,
                              bool sort) {
  bool waiting = false;
  CollectAllowedEnumValuesImpl(object, definition, out, sort, waiting);
}

bool IsEnumValueAllowed(const CZTObject* object, const CZTPropertyDef* definition, int32_t number) {
  std::vector<int32_t> allowed;
  bool waiting = false;
  CollectAllowedEnumValuesImpl(object, definition, allowed, false, waiting);
  if (waiting) return false;
  return std::find(allowed.rbegin(), allowed.rend(), number) != allowed.rend();
}

bool IsDefaultEnumValueAllowed(const CZTObject* object, const CZTPropertyDef* definition) {
  if (object == nullptr || definition == nullptr) return false;
  if (definition->GetPropertyID() == kEnumHierarchyProperties) return false;
  if (definition->GetValueType() != kValueTypeEnum) return true;
  const CZTValue* fallback = definition->GetDefaultValue();
  if (fallback == nullptr) return true;
  std::vector<int32_t> allowed;
  bool waiting = false;
  CollectAllowedEnumValuesImpl(object, definition, allowed, true, waiting);
  if (waiting) return false;
  return std::find(allowed.begin(), allowed.end(), fallback->GetInt4()) != allowed.end();
}

InternedString GetEnumeratorText(const CZTPropertyDef* definition, int32_t number) {
  if (definition == nullptr) return CZTStringPool::Empty();
  if (definition->GetPropertyID() == 1670) {
    // The number is a code page; its name is the system's.
    // Waits for GetCodePageWindowsName.
    Logger::Instance().Print(2, L"The name of code page %d waits for GetCodePageWindowsName", number);
    return CZTStringPool::Empty();
  }
  if (definition->GetValueType() != kValueTypeEnum) return CZTStringPool::Empty();
  CZTEnumDefinition* enumeration = EnumerationOf(definition);
  const ZTEnumerator* e = enumeration != nullptr ? enumeration->FindByNumber(number) : nullptr;
  return e != nullptr && e->displayText != nullptr ? e->displayText : CZTStringPool::Empty();
}

bool GetEnumeratorNameFromText(const CZTPropertyDef* definition, const wchar_t* text, std::wstring& out) {
  CZTEnumDefinition* enumeration = EnumerationOf(definition);
  if (enumeration == nullptr || text == nullptr) return false;
  for (const ZTEnumerator* e : enumeration->Enumerators()) {
    if (e == nullptr || e->displayText == nullptr || std::wcscmp(e->displayText, text) != 0) continue;
    out = e->name != nullptr ? e->name : L"";
    return true;
  }
  return false;
}

bool GetEnumeratorNameFromNumberText(const CZTObject* object, const CZTPropertyDef* definition, const wchar_t* text,
                                     std::wstring& out) {
  if (text == nullptr) return false;
  int32_t number = 0;
  if (!ReadsAsInteger(text, std::wcslen(text), number)) return false;
  if (!IsEnumValueAllowed(object, definition, number)) return false;
  CZTEnumDefinition* enumeration = EnumerationOf(definition);
  const ZTEnumerator* e = enumeration != nullptr ? enumeration->FindByNumber(number) : nullptr;
  if (e == nullptr) return false;
  out = e->name != nullptr ? e->name : L"";
  return true;
}

bool ParseIntegerList(const wchar_t* text, std::vector<int32_t>& out) {
  out.clear();
  if (text == nullptr) return false;
  const wchar_t* at = text;
  while (true) {
    const wchar_t* end = std::wcschr(at, L';');
    const size_t length = std::min(end != nullptr ? static_cast<size_t>(end - at) : std::wcslen(at), kEnumTokenLimit);
    if (length > 0) {
      int32_t number = 0;
      if (!ReadsAsInteger(at, length, number)) {
        out.clear();
        return false;
      }
      out.push_back(number);
    }
    if (end == nullptr) break;
    at = end + 1;
  }
  return !out.empty();
}
