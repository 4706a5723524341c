#include "core/expr/functions/addinfunctions.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <new>
#include <string>
#include <vector>

#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/addins/addinservices.h"
#include "core/objmodel/addins/hookkeys.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/oledate.h"
#include "platform/pluginhost.h"

namespace {

constexpr int32_t kLogError = 2;
constexpr int32_t kCallNoForm = -17;
// The locale definition's date order and decimal convention.
constexpr uint32_t kLocaleDef_DateFormat = 85;
constexpr uint32_t kLocaleDef_NumberFormat = 405;
constexpr size_t kTextBufferChars = 16000;

InternedString Intern(const std::wstring& text) {
  return CZTStringPool::Instance().Intern(text.c_str());
}

int32_t IntOption(const CZTObject* object, uint32_t propertyID) {
  CZTValue value;
  if (!object || !object->GetPropertyValue(propertyID, value, 1)) return 0;
  return value.GetInt4();
}

// Texts reach add-ins in the display form of the current locale definition.
std::wstring DisplayTextForAddIn(const CZTValue& value) {
  CZTRootObject* root = GetRootObject();
  CZTObject* locales = root ? root->GetLocaleDefContainer() : nullptr;
  const CZTObject* current = locales ? locales->GetChildAt(1) : nullptr;
  std::vector<wchar_t> buffer(kTextBufferChars, L'\0');
  FormatStructuredDisplayText(value, buffer.data(), buffer.size(),
                              IntOption(current, kLocaleDef_DateFormat),
                              IntOption(current, kLocaleDef_NumberFormat), 0xFFFF, -1, 1, 0, 0, 0);
  buffer.back() = 0;
  return buffer.data();
}

void PutArgument(IZTAddInServices& services, zt::PlugInArgumentList& list, int32_t index,
                 const CZTValue& value) {
  switch (value.GetType()) {
    case kValueTypeInt4: case kValueTypeTimeSpan: case kValueTypeUint4: case kValueTypeColor:
      list.PutLong(index, value.GetInt4());
      break;
    case kValueTypeTime:
      list.PutDate(index, TimeToOleDate(value.GetInt4()));
      break;
    case kValueTypeFloat8:
      list.PutDouble(index, value.GetFloat8());
      break;
    case kValueTypeBool:
      list.PutBool(index, value.GetBool());
      break;
    case kValueTypeTimeOfDay:
      // The time of day on the OLE date's day zero; whole days beyond it are
      // carried as days.
      list.PutDate(index, value.GetInt4() / 86400.0);
      break;
    case kValueTypeObject:
      if (zt::PlugInObjectPtr object = services.MakePlugInObject(value.GetObject()))
        list.PutObject(index, std::move(object));
      break;
    default:
      list.PutString(index, DisplayTextForAddIn(value));
      break;
  }
}

void ReadResult(const zt::PlugInArgumentList& list, int32_t resultType, CZTValue& result) {
  switch (resultType & 0xFFFF) {
    case kValueTypeInt4:
    case kValueTypeTimeSpan: {
      const int32_t number = list.GetLong(kAddInResultIndex);
      if (number == INT_MAX) return;
      if ((resultType & 0xFFFF) == kValueTypeInt4) result.SetInt4(number);
      else result.SetTimeSpan(number);
      return;
    }
    case kValueTypeUint4:
    case kValueTypeColor: {
      const int32_t number = list.GetLong(kAddInResultIndex);
      if (number == -1) return;
      if ((resultType & 0xFFFF) == kValueTypeUint4) result.SetUint4(static_cast<uint32_t>(number));
      else result.SetColor(number);
      return;
    }
    case kValueTypeTime: {
      const double date = list.GetDate(kAddInResultIndex);
      if (date != 0.0) result.SetTime(OleDateToTime(date));
      return;
    }
    case kValueTypeTimeOfDay: {
      const double date = list.GetDate(kAddInResultIndex);
      SYSTEMTIME fields{};
      if (date != 0.0 && zt::VariantTimeToSystemTime(date, &fields))
        result.SetTimeOfDay(fields.wHour * 3600 + fields.wMinute * 60 + fields.wSecond);
      return;
    }
    case kValueTypeFloat8: {
      const double number = list.GetDouble(kAddInResultIndex);
      if (number != DBL_MAX) result.SetFloat8(number);
      return;
    }
    case kValueTypeBool:
      result.SetBool(list.GetBool(kAddInResultIndex));
      return;
    case kValueTypeObject: {
      const zt::PlugInObjectPtr object = list.GetObject(kAddInResultIndex);
      int32_t id = 0;
      if (!object || !object->GetObjectID(id)) return;
      CZTRootObject* root = GetRootObject();
      result.SetObject(root ? root->LookupObjectFromObjectID(id) : nullptr);
      return;
    }
    default:
      result.SetSymbol(Intern(list.GetString(kAddInResultIndex)));
      return;
  }
}

void ReadList(zt::PlugInArgumentList& list, int32_t resultType, AddInValueList& out) {
  const zt::PlugInValue value = list.GetVariant(kAddInResultIndex);
  list.PutVariant(kAddInResultIndex, zt::PlugInValue());
  if ((resultType & 0xFFFF) != kValueTypeObject ||
      value.kind != zt::PlugInValue::Kind::kObjectArray)
    return;
  out = std::make_unique<std::vector<CZTValue>>();
  CZTRootObject* root = GetRootObject();
  for (const zt::PlugInObjectPtr& element : value.objects) {
    int32_t id = 0;
    if (!element || !element->GetObjectID(id) || !root) continue;
    if (CZTObject* object = root->LookupObjectFromObjectID(id)) out->emplace_back(object);
  }
}

}  // namespace

// --- The function object ---

CZTInCodeFunc_PlugIn::CZTInCodeFunc_PlugIn() { functionId = kFunctionIdAddIn; }

int32_t CZTInCodeFunc_PlugIn::Invoke(CZTValue& result) const {
  return Call(nullptr, 0, &result, nullptr);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(AddInValueList& list, const CZTValue& a1, const CZTValue& a2,
                                     const CZTValue& a3) const {
  const CZTValue* arguments[3] = {&a1, &a2, &a3};
  return Call(arguments, 3, nullptr, &list);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(CZTValue& result, const CZTValue& a1, const CZTValue& a2,
                                     const CZTValue& a3) const {
  const CZTValue* arguments[3] = {&a1, &a2, &a3};
  return Call(arguments, 3, &result, nullptr);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(AddInValueList& list, const CZTValue& a1,
                                     const CZTValue& a2) const {
  const CZTValue* arguments[2] = {&a1, &a2};
  return Call(arguments, 2, nullptr, &list);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(CZTValue& result, const CZTValue& a1,
                                     const CZTValue& a2) const {
  const CZTValue* arguments[2] = {&a1, &a2};
  return Call(arguments, 2, &result, nullptr);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(AddInValueList& list, const CZTValue& a1) const {
  const CZTValue* arguments[1] = {&a1};
  return Call(arguments, 1, nullptr, &list);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(CZTValue& result, const CZTValue& a1) const {
  const CZTValue* arguments[1] = {&a1};
  return Call(arguments, 1, &result, nullptr);
}
int32_t CZTInCodeFunc_PlugIn::Invoke(AddInValueList& list) const {
  return Call(nullptr, 0, nullptr, &list);
}

int32_t CZTInCodeFunc_PlugIn::Call(const CZTValue* const* arguments, int count, CZTValue* result,
                                   AddInValueList* list) const {
  // The add-in's calls back into the program must not let pending window
  // messages run in the middle of an evaluation.
  IZTAddInServices* services = GetAddInServices();
  if (!services) return kAddInNoPlugInManager;
  AddInMessagePumpPause noPumping(*services);
  zt::PlugInManager* manager = services->GetPlugInManager();
  if (!manager) return kAddInNoPlugInManager;

  // The first plug-in of the name decides: a later one of the same name is
  // never searched.
  zt::PlugInEntryPtr entry;
  const int32_t plugIns = manager->GetPlugInCount();
  for (int32_t i = 1; i <= plugIns && !entry; ++i) {
    const zt::PlugInPtr plugIn = manager->GetPlugIn(i);
    if (!plugIn || plugIn->GetName() != plugInName) continue;
    const int32_t entries = plugIn->GetEntryCount();
    for (int32_t j = 1; j <= entries; ++j) {
      zt::PlugInEntryPtr candidate = plugIn->GetEntry(j);
      if (candidate && candidate->GetFunctionName() == functionName) {
        entry = std::move(candidate);
        break;
      }
    }
    break;
  }
  if (!entry) return 0;

  zt::PlugInKeyPtr key = entry->GetKey();
  if (!key) throw zt::PlugInError(zt::kPlugInPointerError, "the entry has no key");
  const zt::PlugInArgumentListPtr list300 = key->CreateArguments();
  key.reset();
  for (int k = 0; k < count; ++k)
    PutArgument(*services, *list300, kAddInResultIndex + k + 1, *arguments[k]);
  services->PutStandardPlugInArguments(*list300);

  const bool notify = services->AreAddInNotificationsOn();
  if (notify) {
    manager->ClearMissingEntries();
    manager->ClearErrors();
  }
  bool outFlag = false;
  entry->Run(*list300, outFlag);
  if (notify) {
    services->ReportMissingPlugInEntries();
    services->ReportPlugInErrors();
  }

  if (result) ReadResult(*list300, addInResultType, *result);
  else if (list) ReadList(*list300, addInResultType, *list);

  key = entry->GetKey();
  if (!key) throw zt::PlugInError(zt::kPlugInPointerError, "the entry has no key");
  key->EndCall(list300);
  return outFlag ? kAddInCallFailed : 0;
}

// --- Registration ---

InternedString AddInTypeName(int32_t typeCode) {
  const wchar_t* name = L"String";
  switch (typeCode) {
    case kValueTypeInt4: case kValueTypeTimeSpan: name = L"Long"; break;
    case kValueTypeTime: case kValueTypeTimeOfDay: name = L"Date"; break;
    case kValueTypeFloat8: name = L"Double"; break;
    case kValueTypeObject: name = L"Object"; break;
    case kValueTypeUint4: name = L"Unsigned Long"; break;
    case kValueTypeBool: name = L"Boolean"; break;
    default: break;
  }
  return CZTStringPool::Instance().Intern(name);
}

namespace {

struct EntryNames {
  std::wstring plugIn, function, code;
};

// Entries count as enabled when both the entry and its plug-in are.
bool IsEntryEnabled(const zt::PlugInEntry& entry) {
  const zt::PlugInPtr plugIn = entry.GetPlugIn();
  if (!plugIn) throw zt::PlugInError(zt::kPlugInPointerError, "the entry has no plug-in");
  return plugIn->IsEnabled() && entry.IsEnabled();
}

EntryNames NamesOf(const zt::PlugInEntry& entry) {
  const zt::PlugInPtr plugIn = entry.GetPlugIn();
  if (!plugIn) throw zt::PlugInError(zt::kPlugInPointerError, "the entry has no plug-in");
  return {plugIn->GetName(), entry.GetFunctionName(), entry.GetEntryName()};
}

// The argument types a function of the entry is registered with: the
// declared types of parameters 1 to 3, 0 for positions 4 to 6. Looking a
// registered function up by these finds it again however many parameters
// the entry declares.
std::vector<int32_t> RegisteredTypes(const zt::PlugInEntry& entry) {
  const int32_t n = entry.GetParameterCount();
  std::vector<int32_t> types;
  for (int32_t k = 1; k <= std::min(n, 6); ++k)
    types.push_back(k <= 3 ? entry.GetParameterType(k) : 0);
  return types;
}

void CreateAndRegister(CZTInCodeFunction* registry, const zt::PlugInEntry& entry,
                       const EntryNames& names) {
  const int32_t n = entry.GetParameterCount();
  auto* function = new CZTInCodeFunc_PlugIn;
  function->arity = static_cast<uint8_t>(n);
  function->name = function->functionName = Intern(names.function);
  function->plugInName = Intern(names.plugIn);
  function->entryCode = Intern(names.code);
  for (int32_t k = 1; k <= 3; ++k) function->argTypes[k - 1] = entry.GetParameterType(k);
  function->addInResultType = entry.GetResultType();
  const int32_t classID = entry.GetResultClassID();
  function->resultClassID = classID >= 0 && classID <= 65534 ? static_cast<uint16_t>(classID)
                                                             : 0xFFFF;
  function->returnsList = entry.GetReturnsList();
  registry->RegisterAddInFunction(function);
  registry->PutPropertyValue(kRegistered_InCodeFunction, CZTValue(function->name), 0);

  auto* description = dynamic_cast<CZTInCodeFunction*>(registry->CreateChildOfClassInterned(
      function->entryCode, 0, kZTOInCodeFunction, true, true));
  if (!description) return;
  description->PutPropertyValue(kInCodeFunction_Name, CZTValue(function->name), 0);
  if (!entry.GetDescription().empty())
    description->PutPropertyValue(kInCodeFunction_Description,
                                  CZTValue(Intern(entry.GetDescription())), 0);
  description->PutPropertyValue(kInCodeFunction_ParameterCount,
                                CZTValue(static_cast<int>(function->arity)), 0);
  if (function->arity >= 1 && function->arity <= 3)
    for (int32_t k = 0; k < function->arity; ++k)
      description->PutPropertyValue(kInCodeFunction_Param_Type,
                                    CZTValue(AddInTypeName(function->argTypes[k])), 0);
  description->PutPropertyValue(kInCodeFunction_RetVal_Type,
                                CZTValue(AddInTypeName(function->addInResultType)), 0);
  if (function->resultClassID != 0xFFFF)
    description->PutPropertyValue(kInCodeFunction_RetVal_ObjectClassID,
                                  CZTValue(static_cast<int>(function->resultClassID)), 0);
  description->SetAddIn(true);
  description->SetDescribedFunction(function);
  function->description = description;
}

zt::PlugInKeyPtr InCodeFunctionEntries() {
  IZTAddInServices* services = GetAddInServices();
  zt::PlugInManager* manager = services ? services->GetPlugInManager() : nullptr;
  return manager ? manager->FindPlugInKey(kHookKeyInCodeFunction) : nullptr;
}

}  // namespace

void RegisterAddInFunctions(CZTInCodeFunction* registry) {
  const zt::PlugInKeyPtr entries = InCodeFunctionEntries();
  if (!registry || !entries) return;
  const int32_t count = entries->GetEntryCount();
  for (int32_t i = 1; i <= count; ++i) {
    const zt::PlugInEntryPtr entry = entries->GetEntry(i);
    if (!entry) continue;
    const EntryNames names = NamesOf(*entry);
    // A disabled add-in stays out of the registry until the user enables it.
    if (!IsEntryEnabled(*entry)) continue;
    const int32_t n = entry->GetParameterCount();
    std::vector<const IZTInCodeFunctionBase*> sameArity;
    registry->CollectFunctionsByArity(names.function.c_str(), n, sameArity);
    if (sameArity.empty()) {
      if (registry->FindChildByCode(Intern(names.function), false)) continue;
    } else if (registry->FindFunctionByTypes(names.function.c_str(), RegisteredTypes(*entry))) {
      continue;
    }
    CreateAndRegister(registry, *entry, names);
  }
}

void RefreshAddInFunctions() {
  const zt::PlugInKeyPtr entries = InCodeFunctionEntries();
  CZTRootObject* root = GetRootObject();
  CZTInCodeFunction* registry = root ? root->GetInCodeFunctionRegistry() : nullptr;
  if (!entries || !registry) return;
  const int32_t count = entries->GetEntryCount();
  for (int32_t i = 1; i <= count; ++i) {
    const zt::PlugInEntryPtr entry = entries->GetEntry(i);
    if (!entry) continue;
    const bool enabled = IsEntryEnabled(*entry);
    const EntryNames names = NamesOf(*entry);
    // The registry owns its functions; the look-up hands them out as const.
    auto* function = const_cast<IZTInCodeFunctionBase*>(
        registry->FindFunctionByTypes(names.function.c_str(), RegisteredTypes(*entry)));
    if (function && !enabled) {
      // Built-in functions of the same name and types are never touched.
      if (function->description && function->description->IsAddIn())
        registry->UnregisterFunction(function);
    } else if (!function && enabled) {
      CreateAndRegister(registry, *entry, names);
    }
  }
}

int32_t InvokeAddInFunction(const IZTInCodeFunctionBase& function,
                            const CZTValue* const* arguments, int count, CZTValue& result,
                            AddInValueList& list, bool& listForm) {
  const auto* addIn = dynamic_cast<const CZTInCodeFunc_PlugIn*>(&function);
  listForm = addIn && addIn->returnsList;
  if (!addIn || count < 0 || count > 3) return kCallNoForm;
  try {
    switch (count) {
      case 0:
        return listForm ? addIn->Invoke(list) : addIn->Invoke(result);
      case 1:
        return listForm ? addIn->Invoke(list, *arguments[0]) : addIn->Invoke(result, *arguments[0]);
      case 2:
        return listForm ? addIn->Invoke(list, *arguments[0], *arguments[1])
                        : addIn->Invoke(result, *arguments[0], *arguments[1]);
      default:
        return listForm ? addIn->Invoke(list, *arguments[0], *arguments[1], *arguments[2])
                        : addIn->Invoke(result, *arguments[0], *arguments[1], *arguments[2]);
    }
  } catch (const zt::PlugInError& error) {
    // The call's value becomes invalid; the evaluation goes on.
    Logger::Instance().Print(kLogError, L"add-in function %s failed: %hs (0x%08X)",
                             addIn->name ? addIn->name : L"", error.what(),
                             static_cast<uint32_t>(error.Code()));
    return kAddInCallFailed;
  } catch (const std::bad_alloc&) {
    Logger::Instance().Print(kLogError, L"add-in function %s failed: out of memory",
                             addIn->name ? addIn->name : L"");
    return kAddInCallFailed;
  }
}
