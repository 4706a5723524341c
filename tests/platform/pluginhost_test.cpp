#include "platform/pluginhost.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using zt::PlugInArgumentList;
using zt::PlugInValue;

class IdObject : public zt::PlugInObject {
 public:
  explicit IdObject(int32_t id) : id_(id) {}
  bool GetObjectID(int32_t& id) const override {
    id = id_;
    return true;
  }

 private:
  int32_t id_;
};

zt::PlugInFunctionDeclaration Declare(const wchar_t* name, int32_t parameters) {
  zt::PlugInFunctionDeclaration declaration;
  declaration.functionName = name;
  declaration.parameterCount = parameters;
  declaration.parameterTypes.assign(static_cast<size_t>(parameters), 7);
  return declaration;
}

TEST(PlugInArgumentListTest, ConvertsBetweenKindsOnGet) {
  PlugInArgumentList list;
  list.PutBool(1, true);
  list.PutDouble(2, 2.5);
  list.PutDouble(3, 3.5);
  list.PutString(4, L" 42 ");
  list.PutLong(5, 7);
  list.PutDate(6, 1.25);
  EXPECT_EQ(list.GetLong(1), 1);
  EXPECT_EQ(list.GetLong(2), 2);  // halves round to even
  EXPECT_EQ(list.GetLong(3), 4);
  EXPECT_EQ(list.GetLong(4), 42);
  EXPECT_DOUBLE_EQ(list.GetDouble(5), 7.0);
  EXPECT_EQ(list.GetString(5), L"7");
  EXPECT_EQ(list.GetString(1), L"True");
  EXPECT_DOUBLE_EQ(list.GetDate(6), 1.25);
  EXPECT_TRUE(list.GetBool(5));
}

TEST(PlugInArgumentListTest, AnEmptyIndexReadsAsTheEmptyValue) {
  PlugInArgumentList list;
  EXPECT_EQ(list.GetLong(300), 0);
  EXPECT_EQ(list.GetDouble(300), 0.0);
  EXPECT_FALSE(list.GetBool(300));
  EXPECT_EQ(list.GetString(300), L"");
  EXPECT_EQ(list.GetObject(300), nullptr);
  EXPECT_EQ(list.GetVariant(300).kind, PlugInValue::Kind::kEmpty);
  EXPECT_FALSE(list.Has(300));
}

TEST(PlugInArgumentListTest, UnconvertibleValuesThrowWithTheirCode) {
  PlugInArgumentList list;
  list.PutString(1, L"abc");
  list.PutObject(2, std::make_shared<IdObject>(5));
  list.PutDouble(3, DBL_MAX);
  auto codeOf = [](auto&& call) {
    try {
      call();
    } catch (const zt::PlugInError& error) {
      return error.Code();
    }
    return 0;
  };
  EXPECT_EQ(codeOf([&] { list.GetLong(1); }), zt::kPlugInTypeMismatch);
  EXPECT_EQ(codeOf([&] { list.GetObject(1); }), zt::kPlugInTypeMismatch);
  EXPECT_EQ(codeOf([&] { list.GetString(2); }), zt::kPlugInTypeMismatch);
  EXPECT_EQ(codeOf([&] { list.GetLong(3); }), zt::kPlugInOverflow);
  EXPECT_DOUBLE_EQ(list.GetDouble(3), DBL_MAX);
  int32_t id = 0;
  ASSERT_TRUE(list.GetObject(2)->GetObjectID(id));
  EXPECT_EQ(id, 5);
}

TEST(PlugInManagerTest, EntriesJoinTheListOfTheirKey) {
  zt::PlugInManager manager;
  auto first = std::make_shared<zt::PlugIn>(L"First");
  first->AddEntry(L"KeyA", L"A1", Declare(L"F", 1), nullptr);
  first->AddEntry(L"KeyB", L"B1", Declare(L"G", 0), nullptr);
  auto second = std::make_shared<zt::PlugIn>(L"Second");
  second->AddEntry(L"KeyA", L"A2", Declare(L"H", 2), nullptr);
  manager.AddPlugIn(first);
  manager.AddPlugIn(second);

  ASSERT_EQ(manager.GetPlugInCount(), 2);
  EXPECT_EQ(manager.GetPlugIn(2)->GetName(), L"Second");
  const zt::PlugInKeyPtr keyA = manager.FindPlugInKey(L"KeyA");
  ASSERT_TRUE(keyA);
  ASSERT_EQ(keyA->GetEntryCount(), 2);
  EXPECT_EQ(keyA->GetEntry(1)->GetEntryName(), L"A1");
  EXPECT_EQ(keyA->GetEntry(2)->GetPlugIn(), second);
  EXPECT_EQ(keyA->GetEntry(2)->GetKey(), keyA);
  EXPECT_EQ(keyA->GetEntry(2)->GetParameterType(2), 7);
  EXPECT_EQ(keyA->GetEntry(2)->GetParameterType(3), 0);
  EXPECT_EQ(manager.FindPlugInKey(L"KeyC"), nullptr);
  EXPECT_THROW(manager.GetPlugIn(3), zt::PlugInError);
  EXPECT_THROW(keyA->GetEntry(0), zt::PlugInError);

  // Removing a plug-in takes its entries out of every key.
  EXPECT_TRUE(manager.RemovePlugIn(L"First"));
  EXPECT_FALSE(manager.RemovePlugIn(L"First"));
  ASSERT_EQ(keyA->GetEntryCount(), 1);
  EXPECT_EQ(keyA->GetEntry(1)->GetEntryName(), L"A2");
  EXPECT_EQ(manager.FindPlugInKey(L"KeyB")->GetEntryCount(), 0);
  EXPECT_EQ(first->GetEntry(1)->GetKey(), nullptr);
}

TEST(PlugInManagerTest, RunHandsTheListToTheEntryAndRecordsItsFailures) {
  zt::PlugInManager manager;
  auto plugIn = std::make_shared<zt::PlugIn>(L"Calc");
  auto twice = plugIn->AddEntry(L"Key", L"E1", Declare(L"Twice", 1),
                                [](PlugInArgumentList& args, bool&) {
                                  args.PutDouble(300, 2 * args.GetDouble(301));
                                });
  auto refuses = plugIn->AddEntry(L"Key", L"E2", Declare(L"Refuses", 0),
                                  [](PlugInArgumentList&, bool& out) { out = true; });
  auto throws = plugIn->AddEntry(L"Key", L"E3", Declare(L"Throws", 0),
                                 [](PlugInArgumentList& args, bool&) { args.GetLong(9); });
  manager.AddPlugIn(plugIn);

  const zt::PlugInKeyPtr key = manager.GetPlugInKey(L"Key");
  const zt::PlugInArgumentListPtr list = key->CreateArguments();
  EXPECT_EQ(key->GetOpenCallCount(), 1);
  list->PutDouble(301, 4.0);
  bool out = true;
  twice->Run(*list, out);
  EXPECT_FALSE(out);
  EXPECT_DOUBLE_EQ(list->GetDouble(300), 8.0);
  refuses->Run(*list, out);
  EXPECT_TRUE(out);
  EXPECT_EQ(manager.GetErrorCount(), 0);

  list->PutString(9, L"not a number");
  throws->Run(*list, out);
  EXPECT_TRUE(out);
  ASSERT_EQ(manager.GetErrorCount(), 1);
  const auto error = manager.GetError(1);
  EXPECT_EQ(error.texts[0], L"Key");
  EXPECT_EQ(error.texts[1], L"Calc");
  EXPECT_EQ(error.texts[2], L"Throws");
  manager.ClearErrors();
  EXPECT_EQ(manager.GetErrorCount(), 0);

  key->EndCall(list);
  EXPECT_EQ(list->Count(), 0u);
  EXPECT_EQ(key->GetOpenCallCount(), 0);
}

TEST(PlugInManagerTest, MissingEntriesQueueUntilCleared) {
  zt::PlugInManager manager;
  manager.AddMissingEntry({L"Key", L"P", L"F", L"Prog.ID", L"/opt/p.so"});
  ASSERT_EQ(manager.GetMissingEntryCount(), 1);
  EXPECT_EQ(manager.GetMissingEntry(1).path, L"/opt/p.so");
  manager.ClearMissingEntries();
  EXPECT_EQ(manager.GetMissingEntryCount(), 0);
}

}  // namespace
