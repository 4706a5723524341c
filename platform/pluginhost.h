// The plug-in host: the manager that keeps the add-ins (plug-ins) of the
// application, the entries each plug-in declares under a hook key, the entry
// list of every key, and the argument lists through which the application
// and an add-in exchange values by integer index. Everything runs in the
// process: a plug-in is code of the program or of a library that registers
// itself here. Positions of plug-ins and entries count from 1; a failing
// operation throws PlugInError with its code.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt {

// Failure codes (the HRESULT values callers and add-ins know).
inline constexpr int32_t kPlugInPointerError = static_cast<int32_t>(0x80004003);
inline constexpr int32_t kPlugInOutOfMemory = static_cast<int32_t>(0x8007000E);
inline constexpr int32_t kPlugInTypeMismatch = static_cast<int32_t>(0x80020005);
inline constexpr int32_t kPlugInOverflow = static_cast<int32_t>(0x8002000A);
inline constexpr int32_t kPlugInBadIndex = static_cast<int32_t>(0x8002000B);

class PlugInError : public std::runtime_error {
 public:
  PlugInError(int32_t code, const std::string& what);
  int32_t Code() const { return code_; }

 private:
  int32_t code_;
};

// What an add-in holds of an object of the program. It answers the object id
// when it stands for a model object; objects that are none answer false.
class PlugInObject {
 public:
  virtual ~PlugInObject() = default;
  virtual bool GetObjectID(int32_t& id) const = 0;
};
using PlugInObjectPtr = std::shared_ptr<PlugInObject>;

// One value of an argument list: a long, a double, a date (days since
// 1899-12-30), a Boolean, a text, an object, or an array of objects (null
// elements allowed).
struct PlugInValue {
  enum class Kind : uint8_t { kEmpty, kLong, kDouble, kDate, kBool, kText, kObject, kObjectArray };
  Kind kind = Kind::kEmpty;
  int32_t longValue = 0;
  double number = 0.0;  // the double or the date
  bool boolean = false;
  std::wstring text;
  PlugInObjectPtr object;
  std::vector<PlugInObjectPtr> objects;

  static PlugInValue Long(int32_t value);
  static PlugInValue Double(double value);
  static PlugInValue Date(double value);
  static PlugInValue Bool(bool value);
  static PlugInValue Text(std::wstring value);
  static PlugInValue Object(PlugInObjectPtr value);
  static PlugInValue ObjectArray(std::vector<PlugInObjectPtr> values);
};

// Values by index. A get converts what the index holds to the kind asked
// for; an index that holds nothing reads as the empty value (0, 0.0, false,
// an empty text, no object). A value that cannot be converted throws
// kPlugInTypeMismatch, a number beyond 32 bits for a long kPlugInOverflow.
class PlugInArgumentList {
 public:
  void PutLong(int32_t index, int32_t value);
  void PutDouble(int32_t index, double value);
  void PutDate(int32_t index, double date);
  void PutBool(int32_t index, bool value);
  void PutString(int32_t index, std::wstring value);
  void PutObject(int32_t index, PlugInObjectPtr value);
  void PutVariant(int32_t index, PlugInValue value);

  int32_t GetLong(int32_t index) const;
  double GetDouble(int32_t index) const;
  double GetDate(int32_t index) const;
  bool GetBool(int32_t index) const;
  std::wstring GetString(int32_t index) const;
  PlugInObjectPtr GetObject(int32_t index) const;
  // The value as it stands, without conversion.
  PlugInValue GetVariant(int32_t index) const;

  bool Has(int32_t index) const { return values_.count(index) != 0; }
  size_t Count() const { return values_.size(); }
  void Clear() { values_.clear(); }

 private:
  const PlugInValue* Find(int32_t index) const;
  std::map<int32_t, PlugInValue> values_;
};
using PlugInArgumentListPtr = std::shared_ptr<PlugInArgumentList>;

class PlugIn;
class PlugInKey;
class PlugInManager;

// What an entry under "KeyHookInCodeFunction" declares of its function.
struct PlugInFunctionDeclaration {
  std::wstring functionName;
  std::wstring description;
  int32_t parameterCount = 0;
  std::vector<int32_t> parameterTypes;  // value-type codes of parameters 1, 2, ...
  int32_t resultType = 0;
  int32_t resultClassID = -1;  // -1: no class
  bool returnsList = false;
};

// The code an entry runs with the call's argument list; it sets the out flag
// when the call failed. An exception it throws is recorded as an error of
// the manager and counts as a failed call.
using PlugInFunction = std::function<void(PlugInArgumentList& arguments, bool& outFlag)>;

class PlugInEntry {
 public:
  PlugInEntry(std::wstring keyName, std::wstring entryName, PlugInFunctionDeclaration declaration,
              PlugInFunction function);

  const std::wstring& GetKeyName() const { return keyName_; }
  // The entry's code text.
  const std::wstring& GetEntryName() const { return entryName_; }
  const std::wstring& GetFunctionName() const { return declaration_.functionName; }
  const std::wstring& GetDescription() const { return declaration_.description; }
  int32_t GetParameterCount() const { return declaration_.parameterCount; }
  // The type code of parameter k (from 1); 0 for a parameter not declared.
  int32_t GetParameterType(int32_t k) const;
  int32_t GetResultType() const { return declaration_.resultType; }
  int32_t GetResultClassID() const { return declaration_.resultClassID; }
  bool GetReturnsList() const { return declaration_.returnsList; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Null once the plug-in or the key is gone.
  std::shared_ptr<PlugIn> GetPlugIn() const { return plugIn_.lock(); }
  std::shared_ptr<PlugInKey> GetKey() const { return key_.lock(); }

  void Run(PlugInArgumentList& arguments, bool& outFlag);

 private:
  friend class PlugIn;
  friend class PlugInManager;
  std::wstring keyName_;
  std::wstring entryName_;
  PlugInFunctionDeclaration declaration_;
  PlugInFunction function_;
  bool enabled_ = true;
  std::weak_ptr<PlugIn> plugIn_;
  std::weak_ptr<PlugInKey> key_;
};
using PlugInEntryPtr = std::shared_ptr<PlugInEntry>;

// An add-in: a named set of entries. Entries are added before the plug-in is
// handed to the manager.
class PlugIn : public std::enable_shared_from_this<PlugIn> {
 public:
  explicit PlugIn(std::wstring name);

  const std::wstring& GetName() const { return name_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  PlugInEntryPtr AddEntry(std::wstring keyName, std::wstring entryName,
                          PlugInFunctionDeclaration declaration, PlugInFunction function);
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  PlugInEntryPtr GetEntry(int32_t position) const;

 private:
  friend class PlugInEntry;
  friend class PlugInManager;
  std::wstring name_;
  bool enabled_ = true;
  std::vector<PlugInEntryPtr> entries_;
  PlugInManager* manager_ = nullptr;
};
using PlugInPtr = std::shared_ptr<PlugIn>;

// The entries of all plug-ins under one hook key, and the argument lists of
// calls through them.
class PlugInKey {
 public:
  explicit PlugInKey(std::wstring name) : name_(std::move(name)) {}

  const std::wstring& GetName() const { return name_; }
  int32_t GetKind() const { return kind_; }
  void SetKind(int32_t kind) { kind_ = kind; }

  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  PlugInEntryPtr GetEntry(int32_t position) const;

  PlugInArgumentListPtr CreateArguments();
  // Takes a list back at the end of a call; its values are dropped.
  void EndCall(const PlugInArgumentListPtr& arguments);
  // Lists handed out and not yet taken back.
  int32_t GetOpenCallCount() const { return openCalls_; }

 private:
  friend class PlugInManager;
  std::wstring name_;
  int32_t kind_ = 0;
  std::vector<PlugInEntryPtr> entries_;
  int32_t openCalls_ = 0;
};
using PlugInKeyPtr = std::shared_ptr<PlugInKey>;

class PlugInManager {
 public:
  // An error raised in a plug-in: the hook key, the plug-in's name, the
  // entry's function name and what went wrong.
  struct ErrorRecord {
    std::wstring texts[4];
  };
  // An entry whose function could not be found.
  struct MissingEntryRecord {
    std::wstring key, plugIn, entryFunction, progID, path;
  };

  PlugInManager() = default;
  ~PlugInManager();
  PlugInManager(const PlugInManager&) = delete;
  PlugInManager& operator=(const PlugInManager&) = delete;

  // Adds the plug-in and enters each of its entries into the list of its
  // key. A plug-in of the same name replaces the one held before.
  void AddPlugIn(const PlugInPtr& plugIn);
  // Drops the plug-in and its entries; false when none has the name.
  bool RemovePlugIn(const std::wstring& name);
  int32_t GetPlugInCount() const { return static_cast<int32_t>(plugIns_.size()); }
  PlugInPtr GetPlugIn(int32_t position) const;

  // The key's entry list, created on first ask.
  PlugInKeyPtr GetPlugInKey(const std::wstring& key);
  // The key's entry list; null when the key was never asked for and no
  // plug-in has an entry under it.
  PlugInKeyPtr FindPlugInKey(const std::wstring& key) const;

  void AddError(ErrorRecord record);
  int32_t GetErrorCount() const;
  ErrorRecord GetError(int32_t position) const;
  void ClearErrors();

  void AddMissingEntry(MissingEntryRecord record);
  int32_t GetMissingEntryCount() const;
  MissingEntryRecord GetMissingEntry(int32_t position) const;
  void ClearMissingEntries();

 private:
  std::vector<PlugInPtr> plugIns_;
  std::map<std::wstring, PlugInKeyPtr> keys_;
  // Plug-ins may fail on any thread that calls them.
  mutable std::mutex queueLock_;
  std::vector<ErrorRecord> errors_;
  std::vector<MissingEntryRecord> missingEntries_;
};
using PlugInManagerPtr = std::shared_ptr<PlugInManager>;

}  // namespace zt
