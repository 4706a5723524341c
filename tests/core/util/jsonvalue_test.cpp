// The JSON reader's exact acceptance rules and the typed accessors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/util/jsonvalue.h"

namespace {

TEST(JsonValue, NumbersFollowTheReadersOwnRules) {
  struct Case {
    const char* text;
    int32_t type;  // -1: the parse fails
    double number;
  };
  const Case cases[] = {
      {"0", kJsonType_Integer, 0},        {"01", -1, 0},
      {"-0", -1, 0},                      {"-0.5", kJsonType_Real, -0.5},
      {"00.5", kJsonType_Real, 0.5},      {"1.2.3", -1, 0},
      {"1.5e", -1, 0},                    {"1.5e+7", kJsonType_Real, 15000000},
      {"2.", kJsonType_Real, 2},          {"1e5", kJsonType_Integer, 1},
      {"1.5E3", kJsonType_Real, 1.5},     {"-42", kJsonType_Integer, -42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonParseResult r = JsonValue::Parse(c.text);
    if (c.type < 0) {
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.error, "Unable to parse");
      continue;
    }
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.value.GetType(), c.type);
    if (c.type == kJsonType_Integer)
      EXPECT_EQ(r.value.AsInteger(), static_cast<int64_t>(c.number));
    else
      EXPECT_DOUBLE_EQ(r.value.AsReal(), c.number);
  }
  EXPECT_EQ(JsonValue::Parse("[1e5]").error, "Unable to parse");
}

TEST(JsonValue, BrokenTextsGiveTheirMessage) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "Unexpected end of stream"},  {"[1, 2", "Unexpected end of stream"},
      {"\"open", "Unexpected end of stream"}, {"tru", "Unable to parse"},
      {"nul", "Unable to parse"},        {"fals", "Unable to parse"},
      {"x", "Unable to parse"},          {"[1,]", "Unable to parse"},
      {"[,1]", "Unable to parse"},       {"{\"a\" 1}", "Unable to parse"},
      {"{\"a\":1,}", "Unable to parse"}, {"{1:2}", "Unable to parse"},
  };
  for (const auto& [text, message] : cases) {
    JsonParseResult r = JsonValue::Parse(text);
    EXPECT_FALSE(r.ok) << text;
    EXPECT_EQ(r.error, message) << text;
    EXPECT_EQ(r.value.GetType(), kJsonType_Null) << text;
  }
  // Deep nesting is refused, not a stack overflow.
  EXPECT_FALSE(JsonValue::Parse(std::string(100000, '[')).ok);
}

TEST(JsonValue, StringsObjectsAndAccessors) {
  JsonParseResult r = JsonValue::Parse(
      " {\"k\": 1, \"b\": [true, null, \"a\\\"b\\n\"], \"k\": 2, \"a\": {}} trailing");
  ASSERT_TRUE(r.ok) << r.error;
  const JsonValue& v = r.value;
  EXPECT_EQ(v.Size(), 3u);
  EXPECT_EQ(v.Get("k").AsInteger(), 2);  // the last occurrence wins
  const JsonValue& list = v.Get("b");
  EXPECT_EQ(list.At(2).AsString(), "a\\\"b\\n");  // escapes stay as read
  EXPECT_EQ(list.At(3).GetType(), kJsonType_Null);
  EXPECT_EQ(v.Get("missing").GetType(), kJsonType_Null);
  EXPECT_TRUE(v.Has("a"));
  EXPECT_TRUE(v.HasMembersOfTypes({{"k", kJsonType_Integer}, {"b", kJsonType_Array}}));
  EXPECT_FALSE(v.HasMembersOfTypes({{"k", kJsonType_Real}}));
  EXPECT_FALSE(list.HasMembersOfTypes({}));
  // Members come out in byte-wise key order.
  EXPECT_EQ(v.Get("a").Size(), 0u);
  try {
    v.Get("k").AsReal();
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "JsonValue type is not REAL");
  }
  EXPECT_THROW(list.At(2).Size(), std::runtime_error);
  EXPECT_THROW(list.Get("x"), std::runtime_error);

  std::istringstream stream("  true  ");
  JsonParseResult fromStream = JsonValue::Parse(stream);
  ASSERT_TRUE(fromStream.ok);
  EXPECT_EQ(fromStream.value.GetType(), kJsonType_Boolean);
}

}  // namespace
