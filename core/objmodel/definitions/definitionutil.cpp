#include "core/objmodel/definitions/definitionutil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <unordered_map>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/programtext.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/clock.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"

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

void SetNewProjectPropertyDefaults(CZTProjectBase* project) {
  if (project == nullptr) return;
  const auto setOwn = [&](uint32_t id, const wchar_t* text) {
    if (CZTPropertyDef* def = project->FindPropertyDef(id)) def->SetDefaultValueFromText(text);
  };
  const auto setOwnOrRoot = [&](uint32_t id, const wchar_t* text) {
    CZTPropertyDef* def = project->FindPropertyDef(id);
    CZTRootObject* root = GetRootObject();
    if (def == nullptr && root != nullptr) def = root->GetPropertyDef(id, false);
    if (def != nullptr) def->SetDefaultValueFromText(text);
  };
  setOwn(2717, L"C");     // Item_DynamicSplitPeggingOrder
  setOwn(2836, L"Yes");   // Project_EvaluateOperIncludingOutOfSchedulingPeriod
  setOwn(2945, zt::LoadLangString(26050).c_str());  // Label_Font
  setOwn(3598, L"0");     // Project_NotCalcChangeNIfSpecIsEmpty
  setOwn(2015, L"Yes");   // UseBomInst_ResLockDisallowSameParentSameRes
  setOwn(3774, L"0");     // Project_UnassignOperationOnMasterDeleted
  setOwnOrRoot(4207, L"1");  // Project_MultiPropAssignExpr
  setOwnOrRoot(2901, L"0");  // DBIO_ClearUnmappedPropertyValueByImportRefresh
}

void GetProgramFileStatus(ProgramFileStatus& out) {
  out = ProgramFileStatus{};
  // The module file name, read into a buffer of 500 characters.
  char buffer[500 * 4];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return;
  buffer[length] = '\0';
  out.path = zt::Utf8ToWide(buffer);
  if (out.path.size() > 499) out.path.resize(499);
  struct stat status {};
  if (stat(buffer, &status) != 0) return;
  out.exists = true;
  out.created = status.st_ctime;
  out.modified = status.st_mtime;
  out.accessed = status.st_atime;
  out.size = static_cast<uint64_t>(status.st_size);
  out.attributes = status.st_mode;
}

InternedString GetBuildDateText() {
  ProgramFileStatus file;
  GetProgramFileStatus(file);
  if (!file.exists)
    return CZTStringPool::Instance().Intern((L"--/--/-- --:--:-- (" + file.path + L" does not exist.)").c_str());
  const int64_t local = file.modified + zt::LocalOffsetSeconds(file.modified);
  const std::time_t t = static_cast<std::time_t>(local);
  std::tm parts{};
  gmtime_r(&t, &parts);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d %04d %02d:%02d:%02d", kMonths[parts.tm_mon % 12], parts.tm_mday,
                parts.tm_year + 1900, parts.tm_hour, parts.tm_min, parts.tm_sec);
  return CZTStringPool::Instance().Intern(zt::Utf8ToWide(text).c_str());
}

namespace {

// A message with id 0 and no text, which sets the welcome apart in the list.
// The project fills an empty text from the string table, so the text is
// emptied again afterwards.
void AddBlankMessage(CZTProjectBase* project) {
  CZTMessage* message = project->AddMessage(0, CZTStringPool::Empty(), nullptr, nullptr, nullptr, false);
  if (message) message->SetMsgString(CZTStringPool::Empty());
}

}  // namespace

void AddWelcomeMessage() {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return;
  AddBlankMessage(project);
  const std::wstring text =
      FormatLangMessage(static_cast<uint32_t>(kMsg_Welcome), {GetInstalledProgramNameAndVersion(), GetBuildDateText()});
  project->AddMessage(kMsg_Welcome, CZTStringPool::Instance().Intern(text.c_str()), nullptr, nullptr,
                      RefreshSynchroChangeSet(), false);
  AddBlankMessage(project);
}
