#include "platform/pluginhost.h"

#include <cmath>
#include <cwchar>
#include <utility>

namespace zt {

namespace {

[[noreturn]] void Fail(int32_t code, const char* what) { throw PlugInError(code, what); }

double NumberOf(const PlugInValue& value) {
  switch (value.kind) {
    case PlugInValue::Kind::kEmpty: return 0.0;
    case PlugInValue::Kind::kLong: return value.longValue;
    case PlugInValue::Kind::kDouble:
    case PlugInValue::Kind::kDate: return value.number;
    case PlugInValue::Kind::kBool: return value.boolean ? 1.0 : 0.0;
    case PlugInValue::Kind::kText: {
      const wchar_t* start = value.text.c_str();
      wchar_t* end = nullptr;
      const double number = std::wcstod(start, &end);
      while (end && *end == L' ') ++end;
      if (end == start || !end || *end != L'\0') Fail(kPlugInTypeMismatch, "text is no number");
      return number;
    }
    default: Fail(kPlugInTypeMismatch, "an object is no number");
  }
}

}  // namespace

PlugInError::PlugInError(int32_t code, const std::string& what)
    : std::runtime_error(what), code_(code) {}

PlugInValue PlugInValue::Long(int32_t value) {
  PlugInValue v;
  v.kind = Kind::kLong;
  v.longValue = value;
  return v;
}
PlugInValue PlugInValue::Double(double value) {
  PlugInValue v;
  v.kind = Kind::kDouble;
  v.number = value;
  return v;
}
PlugInValue PlugInValue::Date(double value) {
  PlugInValue v;
  v.kind = Kind::kDate;
  v.number = value;
  return v;
}
PlugInValue PlugInValue::Bool(bool value) {
  PlugInValue v;
  v.kind = Kind::kBool;
  v.boolean = value;
  return v;
}
PlugInValue PlugInValue::Text(std::wstring value) {
  PlugInValue v;
  v.kind = Kind::kText;
  v.text = std::move(value);
  return v;
}
PlugInValue PlugInValue::Object(PlugInObjectPtr value) {
  PlugInValue v;
  v.kind = Kind::kObject;
  v.object = std::move(value);
  return v;
}
PlugInValue PlugInValue::ObjectArray(std::vector<PlugInObjectPtr> values) {
  PlugInValue v;
  v.kind = Kind::kObjectArray;
  v.objects = std::move(values);
  return v;
}

// --- Argument list ---

void PlugInArgumentList::PutLong(int32_t index, int32_t value) {
  values_[index] = PlugInValue::Long(value);
}
void PlugInArgumentList::PutDouble(int32_t index, double value) {
  values_[index] = PlugInValue::Double(value);
}
void PlugInArgumentList::PutDate(int32_t index, double date) {
  values_[index] = PlugInValue::Date(date);
}
void PlugInArgumentList::PutBool(int32_t index, bool value) {
  values_[index] = PlugInValue::Bool(value);
}
void PlugInArgumentList::PutString(int32_t index, std::wstring value) {
  values_[index] = PlugInValue::Text(std::move(value));
}
void PlugInArgumentList::PutObject(int32_t index, PlugInObjectPtr value) {
  values_[index] = PlugInValue::Object(std::move(value));
}
void PlugInArgumentList::PutVariant(int32_t index, PlugInValue value) {
  values_[index] = std::move(value);
}

const PlugInValue* PlugInArgumentList::Find(int32_t index) const {
  auto it = values_.find(index);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t PlugInArgumentList::GetLong(int32_t index) const {
  const PlugInValue* value = Find(index);
  if (!value) return 0;
  if (value->kind == PlugInValue::Kind::kLong) return value->longValue;
  // Rounded to the nearest, halves to even.
  const double rounded = std::nearbyint(NumberOf(*value));
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
    Fail(kPlugInOverflow, "number does not fit a long");
  return static_cast<int32_t>(rounded);
}

double PlugInArgumentList::GetDouble(int32_t index) const {
  const PlugInValue* value = Find(index);
  return value ? NumberOf(*value) : 0.0;
}

double PlugInArgumentList::GetDate(int32_t index) const { return GetDouble(index); }

bool PlugInArgumentList::GetBool(int32_t index) const {
  const PlugInValue* value = Find(index);
  if (!value) return false;
  if (value->kind == PlugInValue::Kind::kBool) return value->boolean;
  return NumberOf(*value) != 0.0;
}

std::wstring PlugInArgumentList::GetString(int32_t index) const {
  const PlugInValue* value = Find(index);
  if (!value) return std::wstring();
  switch (value->kind) {
    case PlugInValue::Kind::kEmpty: return std::wstring();
    case PlugInValue::Kind::kText: return value->text;
    case PlugInValue::Kind::kLong: return std::to_wstring(value->longValue);
    case PlugInValue::Kind::kBool: return value->boolean ? L"True" : L"False";
    case PlugInValue::Kind::kDouble:
    case PlugInValue::Kind::kDate: {
      wchar_t buffer[64];
      std::swprintf(buffer, 64, L"%.15g", value->number);
      return buffer;
    }
    default: Fail(kPlugInTypeMismatch, "an object is no text");
  }
}

PlugInObjectPtr PlugInArgumentList::GetObject(int32_t index) const {
  const PlugInValue* value = Find(index);
  if (!value || value->kind == PlugInValue::Kind::kEmpty) return nullptr;
  if (value->kind != PlugInValue::Kind::kObject) Fail(kPlugInTypeMismatch, "value is no object");
  return value->object;
}

PlugInValue PlugInArgumentList::GetVariant(int32_t index) const {
  const PlugInValue* value = Find(index);
  return value ? *value : PlugInValue();
}

// --- Entries, plug-ins and keys ---

PlugInEntry::PlugInEntry(std::wstring keyName, std::wstring entryName,
                         PlugInFunctionDeclaration declaration, PlugInFunction function)
    : keyName_(std::move(keyName)),
      entryName_(std::move(entryName)),
      declaration_(std::move(declaration)),
      function_(std::move(function)) {}

int32_t PlugInEntry::GetParameterType(int32_t k) const {
  if (k < 1 || k > static_cast<int32_t>(declaration_.parameterTypes.size())) return 0;
  return declaration_.parameterTypes[static_cast<size_t>(k - 1)];
}

void PlugInEntry::Run(PlugInArgumentList& arguments, bool& outFlag) {
  outFlag = false;
  const PlugInPtr plugIn = GetPlugIn();
  auto record = [&](const std::wstring& what) {
    outFlag = true;
    if (plugIn && plugIn->manager_)
      plugIn->manager_->AddError(
          {{keyName_, plugIn->GetName(), declaration_.functionName, what}});
  };
  if (!function_) {
    record(L"the entry has no function");
    return;
  }
  try {
    function_(arguments, outFlag);
  } catch (const std::exception& error) {
    std::wstring what;
    for (const char* c = error.what(); *c; ++c) what.push_back(static_cast<unsigned char>(*c));
    record(what);
  } catch (...) {
    record(L"unknown error");
  }
}

PlugIn::PlugIn(std::wstring name) : name_(std::move(name)) {}

PlugInEntryPtr PlugIn::AddEntry(std::wstring keyName, std::wstring entryName,
                                PlugInFunctionDeclaration declaration, PlugInFunction function) {
  auto entry = std::make_shared<PlugInEntry>(std::move(keyName), std::move(entryName),
                                             std::move(declaration), std::move(function));
  entry->plugIn_ = weak_from_this();
  entries_.push_back(entry);
  return entry;
}

PlugInEntryPtr PlugIn::GetEntry(int32_t position) const {
  if (position < 1 || position > GetEntryCount()) Fail(kPlugInBadIndex, "no entry at this position");
  return entries_[static_cast<size_t>(position - 1)];
}

PlugInEntryPtr PlugInKey::GetEntry(int32_t position) const {
  if (position < 1 || position > GetEntryCount()) Fail(kPlugInBadIndex, "no entry at this position");
  return entries_[static_cast<size_t>(position - 1)];
}

PlugInArgumentListPtr PlugInKey::CreateArguments() {
  ++openCalls_;
  return std::make_shared<PlugInArgumentList>();
}

void PlugInKey::EndCall(const PlugInArgumentListPtr& arguments) {
  if (!arguments) Fail(kPlugInPointerError, "no argument list");
  arguments->Clear();
  if (openCalls_ > 0) --openCalls_;
}

// --- Manager ---

PlugInManager::~PlugInManager() {
  for (const PlugInPtr& plugIn : plugIns_) plugIn->manager_ = nullptr;
}

void PlugInManager::AddPlugIn(const PlugInPtr& plugIn) {
  if (!plugIn) Fail(kPlugInPointerError, "no plug-in");
  RemovePlugIn(plugIn->GetName());
  plugIn->manager_ = this;
  plugIns_.push_back(plugIn);
  for (const PlugInEntryPtr& entry : plugIn->entries_) {
    PlugInKeyPtr key = GetPlugInKey(entry->GetKeyName());
    entry->key_ = key;
    key->entries_.push_back(entry);
  }
}

bool PlugInManager::RemovePlugIn(const std::wstring& name) {
  for (auto it = plugIns_.begin(); it != plugIns_.end(); ++it) {
    if ((*it)->GetName() != name) continue;
    PlugInPtr plugIn = *it;
    plugIns_.erase(it);
    for (auto& [keyName, key] : keys_) {
      auto& entries = key->entries_;
      std::erase_if(entries, [&](const PlugInEntryPtr& e) { return e->GetPlugIn() == plugIn; });
    }
    for (const PlugInEntryPtr& entry : plugIn->entries_) entry->key_.reset();
    plugIn->manager_ = nullptr;
    return true;
  }
  return false;
}

PlugInPtr PlugInManager::GetPlugIn(int32_t position) const {
  if (position < 1 || position > GetPlugInCount()) Fail(kPlugInBadIndex, "no plug-in at this position");
  return plugIns_[static_cast<size_t>(position - 1)];
}

PlugInKeyPtr PlugInManager::GetPlugInKey(const std::wstring& key) {
  PlugInKeyPtr& slot = keys_[key];
  if (!slot) slot = std::make_shared<PlugInKey>(key);
  return slot;
}

PlugInKeyPtr PlugInManager::FindPlugInKey(const std::wstring& key) const {
  auto it = keys_.find(key);
  return it == keys_.end() ? nullptr : it->second;
}

void PlugInManager::AddError(ErrorRecord record) {
  std::lock_guard<std::mutex> hold(queueLock_);
  errors_.push_back(std::move(record));
}
int32_t PlugInManager::GetErrorCount() const {
  std::lock_guard<std::mutex> hold(queueLock_);
  return static_cast<int32_t>(errors_.size());
}
PlugInManager::ErrorRecord PlugInManager::GetError(int32_t position) const {
  std::lock_guard<std::mutex> hold(queueLock_);
  if (position < 1 || position > static_cast<int32_t>(errors_.size()))
    Fail(kPlugInBadIndex, "no error at this position");
  return errors_[static_cast<size_t>(position - 1)];
}
void PlugInManager::ClearErrors() {
  std::lock_guard<std::mutex> hold(queueLock_);
  errors_.clear();
}

void PlugInManager::AddMissingEntry(MissingEntryRecord record) {
  std::lock_guard<std::mutex> hold(queueLock_);
  missingEntries_.push_back(std::move(record));
}
int32_t PlugInManager::GetMissingEntryCount() const {
  std::lock_guard<std::mutex> hold(queueLock_);
  return static_cast<int32_t>(missingEntries_.size());
}
PlugInManager::MissingEntryRecord PlugInManager::GetMissingEntry(int32_t position) const {
  std::lock_guard<std::mutex> hold(queueLock_);
  if (position < 1 || position > static_cast<int32_t>(missingEntries_.size()))
    Fail(kPlugInBadIndex, "no missing entry at this position");
  return missingEntries_[static_cast<size_t>(position - 1)];
}
void PlugInManager::ClearMissingEntries() {
  std::lock_guard<std::mutex> hold(queueLock_);
  missingEntries_.clear();
}

}  // namespace zt
