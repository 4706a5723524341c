#include "core/util/jsonvalue.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

// Deeper documents are refused rather than risking the stack.
constexpr int kMaxJsonDepth = 512;

[[noreturn]] void JsonFail(const char* message) { throw std::runtime_error(message); }

const JsonValue& SharedJsonNull() {
  static const JsonValue null;
  return null;
}

bool IsJsonSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// The recursive-descent reader: one character of look-ahead (peek) or one
// put back, nothing more.
class JsonReader {
 public:
  explicit JsonReader(std::istream& in) : in_(in) {}

  void ReadValue(JsonValue& value, int depth) {
    if (depth > kMaxJsonDepth) JsonFail("JsonValue nesting too deep");
    const char c = NextNonSpace();
    value.Release();
    switch (c) {
      case '"':
        value.type_ = kJsonType_String;
        ReadString(value.string_);
        return;
      case '[':
        ReadArray(value, depth);
        return;
      case '{':
        ReadObject(value, depth);
        return;
      case 't':
        ExpectLiteral("rue");
        value.type_ = kJsonType_Boolean;
        value.boolean_ = true;
        return;
      case 'f':
        ExpectLiteral("alse");
        value.type_ = kJsonType_Boolean;
        value.boolean_ = false;
        return;
      case 'n':
        ExpectLiteral("ull");
        value.type_ = kJsonType_Null;
        return;
      default:
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
          ReadNumber(value, c);
          return;
        }
        JsonFail("Unable to parse");
    }
  }

 private:
  char Next() {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) JsonFail("Unexpected end of stream");
    return static_cast<char>(c);
  }
  char NextNonSpace() {
    char c = Next();
    while (IsJsonSpace(static_cast<unsigned char>(c))) c = Next();
    return c;
  }
  void ExpectLiteral(const char* rest) {
    for (const char* p = rest; *p != '\0'; ++p) {
      const int c = in_.get();
      if (c != static_cast<unsigned char>(*p)) JsonFail("Unable to parse");
    }
  }
  void ReadString(std::string& out) {
    for (;;) {
      const int c = in_.get();
      if (c == std::char_traits<char>::eof()) {
        if (in_.bad()) return;
        JsonFail("Unexpected end of stream");
      }
      if (c == '"') return;
      out.push_back(static_cast<char>(c));
      if (c == '\\') out.push_back(Next());
    }
  }
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
  // A look at the next character; at the end nothing, without putting the
  // stream into its failed state (a peek past the end would).
  int Peek() { return in_.eof() ? std::char_traits<char>::eof() : in_.peek(); }
  void ReadNumber(JsonValue& value, char first) {
    std::string text(1, first);
    int points = 0;
    for (int c = Peek(); IsDigit(c) || c == '.'; c = Peek()) {
      text.push_back(static_cast<char>(in_.get()));
      if (c == '.') ++points;
    }
    if (points == 0) {
      if (text.size() > 1 && (text[0] == '0' || (text[0] == '-' && text[1] == '0')))
        JsonFail("Unable to parse");
      std::istringstream convert(text);
      int64_t n = 0;
      convert >> n;
      if (convert.fail() && n == 0) JsonFail("Unable to parse");
      value.type_ = kJsonType_Integer;
      value.integer_ = n;
      return;
    }
    if (points > 1) JsonFail("Unable to parse");
    if (Peek() == 'e') {
      text.push_back(static_cast<char>(in_.get()));
      if (Peek() == '+' || Peek() == '-') text.push_back(static_cast<char>(in_.get()));
      if (!IsDigit(Peek())) JsonFail("Unable to parse");
      while (IsDigit(Peek())) text.push_back(static_cast<char>(in_.get()));
    }
    std::istringstream convert(text);
    convert.imbue(std::locale::classic());
    double d = 0.0;
    convert >> d;
    if (convert.fail()) JsonFail("Unable to parse");
    value.type_ = kJsonType_Real;
    value.real_ = d;
  }
  void ReadArray(JsonValue& value, int depth) {
    auto elements = std::make_unique<JsonValue::Array>();
    char c = NextNonSpace();
    if (c != ']') {
      in_.putback(c);
      for (;;) {
        elements->emplace_back();
        ReadValue(elements->back(), depth + 1);
        c = NextNonSpace();
        if (c == ']') break;
        if (c != ',') JsonFail("Unable to parse");
      }
    }
    value.type_ = kJsonType_Array;
    value.array_ = std::move(elements);
  }
  void ReadObject(JsonValue& value, int depth) {
    auto members = std::make_unique<JsonValue::Object>();
    char c = NextNonSpace();
    if (c != '}') {
      if (c != '"') JsonFail("Unable to parse");
      for (;;) {
        std::string key;
        ReadString(key);
        if (NextNonSpace() != ':') JsonFail("Unable to parse");
        ReadValue((*members)[key], depth + 1);
        c = NextNonSpace();
        if (c == '}') break;
        if (c != ',' || NextNonSpace() != '"') JsonFail("Unable to parse");
      }
    }
    value.type_ = kJsonType_Object;
    value.object_ = std::move(members);
  }

  std::istream& in_;
};

JsonValue::JsonValue(JsonValue&& other) noexcept { *this = std::move(other); }

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this == &other) return *this;
  type_ = other.type_;
  boolean_ = other.boolean_;
  integer_ = other.integer_;
  real_ = other.real_;
  string_ = std::move(other.string_);
  array_ = std::move(other.array_);
  object_ = std::move(other.object_);
  other.Release();
  return *this;
}

JsonValue::~JsonValue() = default;

void JsonValue::Release() {
  type_ = kJsonType_Null;
  boolean_ = false;
  integer_ = 0;
  real_ = 0.0;
  string_.clear();
  array_.reset();
  object_.reset();
}

JsonParseResult JsonValue::Parse(const std::string& text) {
  std::istringstream in(text);
  return Parse(in);
}

JsonParseResult JsonValue::Parse(std::istream& in) {
  JsonParseResult result;
  try {
    JsonReader reader(in);
    reader.ReadValue(result.value, 0);
    if (in.fail()) JsonFail("Unable to parse JsonValue");
    result.ok = true;
  } catch (const std::exception& e) {
    result.value.Release();
    result.error = e.what();
  }
  return result;
}

const JsonValue::Array& JsonValue::AsArray() const {
  if (type_ != kJsonType_Array) JsonFail("JsonValue type is not ARRAY");
  return *array_;
}

int64_t JsonValue::AsInteger() const {
  if (type_ != kJsonType_Integer) JsonFail("JsonValue type is not INTEGER");
  return integer_;
}

double JsonValue::AsReal() const {
  if (type_ != kJsonType_Real) JsonFail("JsonValue type is not REAL");
  return real_;
}

const std::string& JsonValue::AsString() const {
  if (type_ != kJsonType_String) JsonFail("JsonValue type is not STRING");
  return string_;
}

size_t JsonValue::Size() const {
  if (type_ == kJsonType_Array) return array_->size();
  if (type_ == kJsonType_Object) return object_->size();
  JsonFail("JsonValue type is not ARRAY or OBJECT");
}

const JsonValue& JsonValue::At(size_t index) const {
  const Array& elements = AsArray();
  return index < elements.size() ? elements[index] : SharedJsonNull();
}

const JsonValue& JsonValue::Get(const std::string& key) const {
  if (type_ != kJsonType_Object) JsonFail("JsonValue type is not OBJECT");
  auto it = object_->find(key);
  return it != object_->end() ? it->second : SharedJsonNull();
}

bool JsonValue::Has(const std::string& key) const {
  if (type_ != kJsonType_Object) JsonFail("JsonValue type is not OBJECT");
  return object_->count(key) != 0;
}

bool JsonValue::HasMembersOfTypes(const std::map<std::string, int32_t>& types) const {
  if (type_ != kJsonType_Object) return false;
  for (const auto& [key, type] : types) {
    auto it = object_->find(key);
    if (it == object_->end() || it->second.type_ != type) return false;
  }
  return true;
}
