// A small JSON document value with its own reader, for the JSON texts the
// program reads from outside (the start page's feeds, the custom view
// profile). Texts stay bytes exactly as read: escapes are not decoded and
// no encoding is converted. Numbers follow the reader's own rules: a number
// without a point is an integer, one with a point a real.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum TJsonType : int32_t {
  kJsonType_Array = 0,
  kJsonType_Boolean = 1,
  kJsonType_Integer = 2,
  kJsonType_Null = 3,
  kJsonType_Object = 4,
  kJsonType_Real = 5,
  kJsonType_String = 6,
};

struct JsonParseResult;

class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue>;  // byte-wise key order

  JsonValue() = default;
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(JsonValue&& other) noexcept;
  JsonValue(const JsonValue&) = delete;
  JsonValue& operator=(const JsonValue&) = delete;
  ~JsonValue();

  // One value from the start of the text or the stream; never throws.
  static JsonParseResult Parse(const std::string& text);
  static JsonParseResult Parse(std::istream& in);

  TJsonType GetType() const { return type_; }
  bool IsArray() const { return type_ == kJsonType_Array; }
  bool IsObject() const { return type_ == kJsonType_Object; }
  bool IsString() const { return type_ == kJsonType_String; }

  // Typed access: std::runtime_error on another type.
  const Array& AsArray() const;
  int64_t AsInteger() const;
  double AsReal() const;
  const std::string& AsString() const;
  size_t Size() const;
  // The shared null value for a missing element or member.
  const JsonValue& At(size_t index) const;
  const JsonValue& Get(const std::string& key) const;
  bool Has(const std::string& key) const;
  // False for a non-object; else whether every key is a member of its type.
  bool HasMembersOfTypes(const std::map<std::string, int32_t>& types) const;

 private:
  friend class JsonReader;
  void Release();

  TJsonType type_ = kJsonType_Null;
  bool boolean_ = false;
  int64_t integer_ = 0;
  double real_ = 0.0;
  std::string string_;
  std::unique_ptr<Array> array_;
  std::unique_ptr<Object> object_;
};

struct JsonParseResult {
  bool ok = false;
  JsonValue value;
  std::string error;
};
