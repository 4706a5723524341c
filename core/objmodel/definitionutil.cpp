#include "core/objmodel/definitionutil.h"

#include <unordered_map>

#include "core/objmodel/definitionaccess.h"
#include "core/objmodel/ztclassdef.h"
#include "core/objmodel/ztclassids.h"
#include "core/objmodel/ztpropertydef.h"
#include "core/objmodel/ztpropertyids.h"
#include "core/objmodel/ztvalue.h"

bool IsUserOrFormattedTextProperty(const CZTPropertyDef* definition) {
  if (definition == nullptr) return false;
  const uint32_t id = definition->GetPropertyID();
  if (id >= kFirstUserPropertyID) return true;
  return (id >= 1823 && id <= 1836) || id == 1839 || id == 2140 || (id >= 2171 && id <= 2233) || id == 2235 ||
         (id >= 2302 && id <= 2305) || (id >= 2342 && id <= 2375) || id == 2424 || id == 2439 || id == 2440;
}

int32_t MapPropertyControlID(int32_t controlID) {
  switch (controlID) {
    case 52513: return 227;
    case 52512: return 228;
    case 52523: return 230;
    case 52532: return 229;
    case 207: case 208: case 211: case 213: case 215: case 217: case 224: case 232: return 227;
    case 212: case 214: case 231: return 228;
    case 218: case 222: return 102;
    default: return controlID;
  }
}

int32_t GetPropertyHolderClassID(const CZTPropertyDef* definition) {
  if (definition == nullptr) return kNoClassID;
  // The integrated-master answer for properties shared by master
  // instructions waits for the property organiser's owner look-up.
  const uint32_t id = definition->GetPropertyID();
  if (id == kDisplayString || id == kDisplayAlias) return 0;
  if (id == kDescriptionString) return kZTOPropertyDef;
  if (auto* parent = dynamic_cast<const CZTClassDef*>(definition->GetParent())) return GetClassDefClassID(parent);
  return kNoClassID;
}

namespace {

bool EnumFlagSet(const CZTPropertyDef* definition, uint32_t propertyID, bool useDefault, bool& present) {
  CZTValue value;
  present = GetObjectPropertyValue(definition, propertyID, value, 1, useDefault);
  return present && value.GetInt4() != 0;
}

void StoreEnumFlag(CZTPropertyDef* definition, uint32_t propertyID, bool on) {
  if (definition == nullptr) return;
  const CZTValue value{CZTEnum(on ? 1 : 0)};
  if (definition->GetValueCount(propertyID) == 0)
    definition->PutPropertyValue(propertyID, value, 0);
  else
    definition->ModifyPropertyValue(propertyID, value, 1);
}

}  // namespace

bool IsIncludedInStyle(const CZTPropertyDef* definition) {
  bool present = false;
  return EnumFlagSet(definition, kPropertyDef_IncludeInStyle, true, present);
}

void SetIncludedInStyle(CZTPropertyDef* definition, bool on) {
  StoreEnumFlag(definition, kPropertyDef_IncludeInStyle, on);
}

bool DoesCopyProperty(const CZTPropertyDef* definition) {
  bool present = false;
  const bool set = EnumFlagSet(definition, kPropertyDef_DoCopy, false, present);
  return !present || set;
}

void SetDoCopyProperty(CZTPropertyDef* definition, bool on) { StoreEnumFlag(definition, kPropertyDef_DoCopy, on); }

namespace {

bool g_cachingTexts = false;
std::unordered_map<uint16_t, std::wstring>& AliasCache() {
  static std::unordered_map<uint16_t, std::wstring> cache(8);
  return cache;
}
std::unordered_map<uint16_t, std::wstring>& DisplayStringCache() {
  static std::unordered_map<uint16_t, std::wstring> cache(8);
  return cache;
}

std::wstring TextWithoutLineBreaks(const CZTPropertyDef* definition, uint32_t propertyID) {
  std::wstring text;
  CZTValue value;
  if (definition != nullptr && definition->GetPropertyValue(propertyID, value, 1) &&
      value.GetType() == kValueTypeSymbol && value.GetSymbol() != nullptr) {
    for (const wchar_t* c = value.GetSymbol(); *c != L'\0'; ++c)
      if (*c != L'\r' && *c != L'\n') text.push_back(*c);
  }
  return text;
}

void CachedText(std::wstring& out, const CZTPropertyDef* definition, uint32_t propertyID,
                std::unordered_map<uint16_t, std::wstring>& cache) {
  if (!g_cachingTexts || definition == nullptr) {
    out = TextWithoutLineBreaks(definition, propertyID);
    return;
  }
  auto it = cache.find(definition->GetPropertyID());
  if (it == cache.end())
    it = cache.emplace(definition->GetPropertyID(), TextWithoutLineBreaks(definition, propertyID)).first;
  out = it->second;
}

void ClearPropertyTextCaches() {
  AliasCache().clear();
  DisplayStringCache().clear();
}

}  // namespace

void GetPropertyAliasText(std::wstring& out, const CZTPropertyDef* definition) {
  CachedText(out, definition, kDisplayAlias, AliasCache());
}

void GetPropertyDisplayStringText(std::wstring& out, const CZTPropertyDef* definition) {
  CachedText(out, definition, kDisplayString, DisplayStringCache());
}

void BeginPropertyTextCaching() {
  ClearPropertyTextCaches();
  g_cachingTexts = true;
}

void EndPropertyTextCaching() {
  ClearPropertyTextCaches();
  g_cachingTexts = false;
}
