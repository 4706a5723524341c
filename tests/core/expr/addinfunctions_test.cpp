#include "core/expr/functions/addinfunctions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <map>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/eval/expressionoperand.h"
#include "core/expr/eval/functioncalls.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/incodedescriptions.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/addins/addinservices.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/zttime.h"
#include "core/objmodel/values/ztvalue.h"
#include "integration/plugins/pluginapplication.h"
#include "integration/plugins/pluginarguments.h"
#include "platform/pluginhost.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"

namespace {

constexpr const wchar_t* kKey = L"KeyHookInCodeFunction";

struct EntrySpec {
  const wchar_t* code;
  const wchar_t* function;
  std::vector<int32_t> parameterTypes;
  int32_t resultType;
  zt::PlugInFunction body;
  const wchar_t* description = L"";
  int32_t resultClassID = -1;
  bool returnsList = false;
};

class AddInFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    registry_ = root_->GetInCodeFunctionRegistry();
    ASSERT_NE(registry_, nullptr);
    manager_ = std::make_shared<zt::PlugInManager>();
    SetPlugInManager(manager_);
  }
  void TearDown() override {
    SetPlugInManager(nullptr);
    DestroyRootObject();
  }

  zt::PlugInPtr AddPlugIn(const wchar_t* name, const std::vector<EntrySpec>& specs) {
    auto plugIn = std::make_shared<zt::PlugIn>(name);
    for (const EntrySpec& spec : specs) {
      zt::PlugInFunctionDeclaration declaration;
      declaration.functionName = spec.function;
      declaration.description = spec.description;
      declaration.parameterCount = static_cast<int32_t>(spec.parameterTypes.size());
      declaration.parameterTypes = spec.parameterTypes;
      declaration.resultType = spec.resultType;
      declaration.resultClassID = spec.resultClassID;
      declaration.returnsList = spec.returnsList;
      plugIn->AddEntry(kKey, spec.code, declaration, spec.body);
    }
    manager_->AddPlugIn(plugIn);
    return plugIn;
  }

  int32_t Run(const wchar_t* text, CZTValue& result) {
    CZTExpression_CompleteForm form;
    form.Parse(text, kNoClass, kNoClass, -1, kNoClass);
    return ExecuteCode(form, nullptr, nullptr, nullptr, nullptr, result, nullptr, 3, 0);
  }

  const CZTInCodeFunc_PlugIn* AddIn(const wchar_t* name, int arity) const {
    return dynamic_cast<const CZTInCodeFunc_PlugIn*>(registry_->FindFunctionByArity(name, arity));
  }

  std::vector<std::wstring> Texts(CZTObject* object, uint32_t id) const {
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    std::vector<std::wstring> texts;
    for (const CZTValue& v : values)
      texts.push_back(v.GetType() == kValueTypeSymbol ? v.GetSymbol() : L"<not a text>");
    return texts;
  }

  // A model object the root finds by its id.
  CZTObject* MakeObject(const wchar_t* code) {
    CZTObject* object = root_->CreateObjectWithID(code, 900000 + nextID_++, 0, true);
    EXPECT_EQ(root_->LookupObjectFromObjectID(object->GetObjectID()), object);
    return object;
  }

  int RegisteredCount(const std::wstring& name) const {
    int n = 0;
    for (const std::wstring& text : Texts(registry_, kRegistered_InCodeFunction)) n += text == name;
    return n;
  }

  CZTRootObject* root_ = nullptr;
  CZTInCodeFunction* registry_ = nullptr;
  zt::PlugInManagerPtr manager_;
  int32_t nextID_ = 1;
};

void Twice(zt::PlugInArgumentList& args, bool&) { args.PutDouble(300, 2 * args.GetDouble(301)); }

TEST_F(AddInFunctionTest, AnEntryBecomesAFunctionWithADescription) {
  AddPlugIn(L"Calc", {{L"TwiceCode", L"Twice", {7}, 7, Twice, L"Doubles a number"}});
  RegisterAddInFunctions(registry_);

  const CZTInCodeFunc_PlugIn* f = AddIn(L"twice", 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->functionId, 35);
  EXPECT_EQ(f->argTypes[0], 7);
  EXPECT_EQ(f->addInResultType, 7);
  EXPECT_EQ(f->resultClassID, 0xFFFF);
  EXPECT_STREQ(f->name, L"Twice");
  EXPECT_STREQ(f->plugInName, L"Calc");
  EXPECT_STREQ(f->entryCode, L"TwiceCode");
  EXPECT_EQ(RegisteredCount(L"Twice"), 1);

  CZTInCodeFunction* description = f->description;
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetDescribedFunction(), f);
  EXPECT_TRUE(description->IsAddIn());
  // The name is an alias of the code: writing it renames the object.
  EXPECT_STREQ(description->GetCode(), L"Twice");
  EXPECT_EQ(Texts(description, kInCodeFunction_Name), std::vector<std::wstring>{L"Twice"});
  EXPECT_EQ(Texts(description, kInCodeFunction_Description),
            std::vector<std::wstring>{L"Doubles a number"});
  EXPECT_EQ(Texts(description, kInCodeFunction_Param_Type), std::vector<std::wstring>{L"Double"});
  EXPECT_EQ(Texts(description, kInCodeFunction_RetVal_Type),
            std::vector<std::wstring>{L"Double"});
  CZTValue count;
  ASSERT_TRUE(description->GetPropertyValue(kInCodeFunction_ParameterCount, count, 1));
  EXPECT_EQ(count.GetInt4(), 1);
  EXPECT_FALSE(description->HasPropertyValue(kInCodeFunction_RetVal_ObjectClassID, false));
}

TEST_F(AddInFunctionTest, DescriptionsFollowTheDeclaration) {
  AddPlugIn(L"Calc", {{L"C1", L"NoText", {2, 3}, 30, nullptr, L"", 14},
                      {L"C2", L"BigId", {}, 30, nullptr, L"", 65535},
                      {L"C3", L"Negative", {}, 30, nullptr, L"", -3},
                      {L"C4", L"Four", {2, 3, 39, 8}, 8, nullptr}});
  RegisterAddInFunctions(registry_);

  const CZTInCodeFunc_PlugIn* noText = AddIn(L"NoText", 2);
  ASSERT_NE(noText, nullptr);
  EXPECT_FALSE(noText->description->HasPropertyValue(kInCodeFunction_Description, false));
  EXPECT_EQ(Texts(noText->description, kInCodeFunction_Param_Type),
            (std::vector<std::wstring>{L"Long", L"Date"}));
  EXPECT_EQ(Texts(noText->description, kInCodeFunction_RetVal_Type),
            std::vector<std::wstring>{L"Object"});
  CZTValue classID;
  ASSERT_TRUE(noText->description->GetPropertyValue(kInCodeFunction_RetVal_ObjectClassID,
                                                    classID, 1));
  EXPECT_EQ(classID.GetInt4(), 14);

  for (const wchar_t* name : {L"BigId", L"Negative"}) {
    const CZTInCodeFunc_PlugIn* f = AddIn(name, 0);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->resultClassID, 0xFFFF);
    EXPECT_FALSE(f->description->HasPropertyValue(kInCodeFunction_RetVal_ObjectClassID, false));
  }

  const CZTInCodeFunc_PlugIn* four = AddIn(L"Four", 4);
  ASSERT_NE(four, nullptr);
  EXPECT_EQ(four->argTypes[0], 2);
  EXPECT_EQ(four->argTypes[2], 39);
  EXPECT_EQ(four->argTypes[3], 0);
  EXPECT_TRUE(Texts(four->description, kInCodeFunction_Param_Type).empty());
  EXPECT_EQ(Texts(four->description, kInCodeFunction_RetVal_Type),
            std::vector<std::wstring>{L"String"});
}

TEST_F(AddInFunctionTest, TypeNamesReadBackAsTheirTypes) {
  const std::map<int32_t, std::wstring> names = {
      {2, L"Long"},   {4, L"Long"},          {3, L"Date"},    {43, L"Date"},  {7, L"Double"},
      {30, L"Object"}, {31, L"Unsigned Long"}, {39, L"Boolean"}, {8, L"String"}, {5, L"String"},
      {0, L"String"}};
  for (const auto& [code, name] : names) {
    EXPECT_EQ(AddInTypeName(code), name) << code;
    EXPECT_EQ(AddInTypeName(code), CZTStringPool::Instance().Intern(name.c_str()));
  }
  const std::map<std::wstring, int32_t> back = {{L"Long", 2},   {L"Date", 43},
                                                {L"Double", 7}, {L"Object", 30},
                                                {L"Unsigned Long", 31}, {L"Boolean", 39},
                                                {L"String", 8}};
  for (const auto& [name, code] : back) EXPECT_EQ(ValueTypeFromTypeWord(name), code) << code;
}

// One row of the description table, for a one-parameter function.
std::wstring DescriptionTable(const wchar_t* name) {
  return std::wstring(L"Name\tDescription\tParamCount\r\n") + name +
         L"\tlog\t1\t実数\tx\t1\t\t\t\t\t\t\t\t\t\t実数\tresult\t\t1\r\n-1\r\n";
}

TEST_F(AddInFunctionTest, EntriesThatDuplicateAFunctionAreSkippedAndLoadingTwiceRegistersOnce) {
  AddPlugIn(L"Calc", {{L"LnCode", L"Ln", {7}, 7, Twice},
                      {L"Ln2Code", L"Ln", {7, 7}, 7, Twice},
                      {L"UniqueCode", L"Unique", {7}, 7, Twice},
                      {L"FourCode", L"Four", {7, 7, 7, 7}, 7, Twice}});
  // Loading the description table ends with the add-in step; the table
  // gives the built-in Ln a description object named Ln.
  ParseInCodeDescriptions(registry_, DescriptionTable(L"Ln"));
  ParseInCodeDescriptions(registry_, DescriptionTable(L"Ln"));

  std::vector<const IZTInCodeFunctionBase*> found;
  registry_->CollectFunctionsByArity(L"Ln", 1, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0]->functionId, 35);
  EXPECT_EQ(registry_->FindFunctionByArity(L"Ln", 2), nullptr);
  EXPECT_EQ(RegisteredCount(L"Ln"), 0);

  for (const wchar_t* name : {L"Unique", L"Four"}) {
    registry_->CollectFunctionsByArity(name, name == std::wstring(L"Four") ? 4 : 1, found);
    EXPECT_EQ(found.size(), 1u) << "twice registered";
    EXPECT_EQ(RegisteredCount(name), 1);
  }
}

TEST_F(AddInFunctionTest, DisabledEntriesStayOutAndRefreshFollowsTheFlags) {
  zt::PlugInPtr calc = AddPlugIn(L"Calc", {{L"TwiceCode", L"Twice", {7}, 7, Twice},
                                           {L"OffCode", L"Off", {7}, 7, Twice}});
  zt::PlugInPtr other = AddPlugIn(L"Other", {{L"ThirdCode", L"Third", {7}, 7, Twice},
                                             {L"LnCode", L"Ln", {7}, 7, Twice}});
  calc->GetEntry(2)->SetEnabled(false);
  other->SetEnabled(false);
  RegisterAddInFunctions(registry_);
  EXPECT_NE(AddIn(L"Twice", 1), nullptr);
  EXPECT_EQ(AddIn(L"Off", 1), nullptr);
  EXPECT_EQ(AddIn(L"Third", 1), nullptr) << "its plug-in is disabled";

  // Unchecking and confirming unregisters; the built-in Ln of a disabled
  // entry's name and types stays.
  calc->GetEntry(1)->SetEnabled(false);
  calc->GetEntry(2)->SetEnabled(true);
  RefreshAddInFunctions();
  EXPECT_EQ(AddIn(L"Twice", 1), nullptr);
  EXPECT_EQ(RegisteredCount(L"Twice"), 0);
  EXPECT_EQ(registry_->FindChildByCode(CZTStringPool::Instance().Intern(L"Twice"), false),
            nullptr);
  EXPECT_NE(AddIn(L"Off", 1), nullptr);
  EXPECT_NE(registry_->FindFunctionByArity(L"Ln", 1), nullptr);
  EXPECT_EQ(AddIn(L"Third", 1), nullptr);

  // Checking again registers anew, with a new description object.
  calc->GetEntry(1)->SetEnabled(true);
  other->SetEnabled(true);
  RefreshAddInFunctions();
  const CZTInCodeFunc_PlugIn* twice = AddIn(L"Twice", 1);
  ASSERT_NE(twice, nullptr);
  ASSERT_NE(twice->description, nullptr);
  EXPECT_STREQ(twice->description->GetCode(), L"Twice");
  EXPECT_TRUE(twice->description->IsAddIn());
  EXPECT_NE(AddIn(L"Third", 1), nullptr);
  EXPECT_EQ(RegisteredCount(L"Twice"), 1);
  RefreshAddInFunctions();
  EXPECT_EQ(RegisteredCount(L"Twice"), 1) << "an enabled function is kept, not doubled";
}

TEST_F(AddInFunctionTest, FormulasCallAddInsWithZeroToThreeArguments) {
  std::map<int32_t, zt::PlugInValue> seen;
  auto record = [&](zt::PlugInArgumentList& args) {
    seen.clear();
    for (int32_t index : {10, 50, 80, 85, 301, 302, 303})
      if (args.Has(index)) seen[index] = args.GetVariant(index);
  };
  AddPlugIn(L"Calc",
            {{L"PiCode", L"Pi", {}, 7,
              [&](zt::PlugInArgumentList& args, bool&) {
                record(args);
                args.PutDouble(300, 3.25);
              }},
             {L"TwiceCode", L"Twice", {7}, 7, Twice},
             {L"JoinCode", L"Join", {8, 2}, 8,
              [&](zt::PlugInArgumentList& args, bool&) {
                record(args);
                args.PutString(300, args.GetString(301) + L"-" + args.GetString(302));
              }},
             {L"SumCode", L"Sum3", {2, 2, 2}, 2,
              [&](zt::PlugInArgumentList& args, bool&) {
                record(args);
                args.PutLong(300, args.GetLong(301) + args.GetLong(302) + args.GetLong(303));
              }},
             {L"FailCode", L"Fails", {}, 2,
              [](zt::PlugInArgumentList& args, bool& out) {
                args.PutLong(300, 1);
                out = true;
              }},
             {L"BadCode", L"Bad", {}, 2,
              [](zt::PlugInArgumentList& args, bool&) { args.PutString(300, L"abc"); }}});
  RegisterAddInFunctions(registry_);

  CZTValue value;
  ASSERT_EQ(Run(L"Pi() * 2", value), 0);
  EXPECT_DOUBLE_EQ(value.GetFloat8(), 6.5);
  ASSERT_TRUE(seen.count(10));
  EXPECT_TRUE(seen[10].boolean);
  ASSERT_TRUE(seen.count(80));
  int32_t id = 0;
  ASSERT_TRUE(seen[80].object && seen[80].object->GetObjectID(id));
  EXPECT_EQ(id, root_->GetObjectID());
  ASSERT_TRUE(seen.count(85));
  EXPECT_FALSE(seen.count(50)) << "no project is open";
  EXPECT_FALSE(seen.count(301));

  value = CZTValue();
  ASSERT_EQ(Run(L"Twice(4) + 1", value), 0);
  EXPECT_DOUBLE_EQ(value.GetFloat8(), 9.0);

  value = CZTValue();
  ASSERT_EQ(Run(L"Join(\"a\", 7)", value), 0);
  EXPECT_EQ(value.GetType(), kValueTypeSymbol);
  EXPECT_STREQ(value.GetSymbol(), L"a-7");
  EXPECT_EQ(seen[301].kind, zt::PlugInValue::Kind::kText);
  EXPECT_FALSE(seen.count(303));

  value = CZTValue();
  ASSERT_EQ(Run(L"Sum3(1, 2, 3)", value), 0);
  EXPECT_EQ(value.GetType(), kValueTypeInt4);
  EXPECT_EQ(value.GetInt4(), 6);
  EXPECT_TRUE(seen.count(301) && seen.count(302) && seen.count(303));

  // A failing add-in and a result the host cannot read both leave the call
  // without a value; the evaluation goes on.
  for (const wchar_t* name : {L"Fails", L"Bad"}) {
    ExpressionOperand result;
    result.name = CZTStringPool::Instance().Intern(name);
    EXPECT_EQ(CallFunction0(nullptr, result, 0), kCallFunctionFailed) << name;
    EXPECT_EQ(result.kind, TokenKind::NOVALUE);
  }

  // With a project open the project joins the standard context.
  root_->CreateProject(L"P");
  ASSERT_NE(root_->GetActiveProject(), nullptr);
  value = CZTValue();
  ASSERT_EQ(Run(L"Pi()", value), 0);
  ASSERT_TRUE(seen.count(50));
  ASSERT_TRUE(seen[50].object && seen[50].object->GetObjectID(id));
  EXPECT_EQ(id, root_->GetActiveProject()->GetObjectID());
}

TEST_F(AddInFunctionTest, ArgumentsAndResultsConvertByTheirTypes) {
  zt::PlugInValue argument;
  zt::PlugInValue answer;
  auto echo = [&](zt::PlugInArgumentList& args, bool&) {
    argument = args.GetVariant(301);
    args.PutVariant(300, answer);
  };
  const int32_t types[] = {2, 4, 31, 46, 3, 43, 7, 39, 8, 30};
  std::vector<EntrySpec> specs;
  std::vector<std::wstring> names;
  for (int32_t type : types) names.push_back(L"Echo" + std::to_wstring(type));
  for (size_t i = 0; i < names.size(); ++i)
    specs.push_back({names[i].c_str(), names[i].c_str(), {0}, types[i], echo});
  AddPlugIn(L"Calc", specs);
  RegisterAddInFunctions(registry_);
  auto call = [&](int32_t type, const CZTValue& in, const zt::PlugInValue& out) {
    answer = out;
    CZTValue result;
    const auto* f = AddIn((L"Echo" + std::to_wstring(type)).c_str(), 1);
    EXPECT_NE(f, nullptr);
    if (f) {
      EXPECT_EQ(f->Invoke(result, in), 0);
    }
    return result;
  };

  // Arguments.
  CZTValue flag;
  flag.SetBool(true);
  call(39, flag, zt::PlugInValue());
  EXPECT_EQ(argument.kind, zt::PlugInValue::Kind::kBool);
  zt::PlugInArgumentList probe;
  probe.PutVariant(1, argument);
  EXPECT_EQ(probe.GetLong(1), 1);
  call(3, CZTValue::FromTime(86400), zt::PlugInValue());
  EXPECT_EQ(argument.kind, zt::PlugInValue::Kind::kDate);
  EXPECT_EQ(argument.number, 0.0);
  call(3, CZTValue::FromTime(86401), zt::PlugInValue());
  EXPECT_DOUBLE_EQ(argument.number, TimeToOleDate(86401));
  CZTValue noon;
  noon.SetTimeOfDay(12 * 3600);
  call(43, noon, zt::PlugInValue());
  EXPECT_DOUBLE_EQ(argument.number, 0.5);
  call(8, CZTValue(2.5), zt::PlugInValue());
  EXPECT_EQ(argument.kind, zt::PlugInValue::Kind::kDouble);
  call(8, CZTValue(CZTStringPool::Instance().Intern(L"abc")), zt::PlugInValue());
  EXPECT_EQ(argument.text, L"abc");
  call(30, CZTValue(static_cast<CZTObject*>(nullptr)), zt::PlugInValue());
  EXPECT_EQ(argument.kind, zt::PlugInValue::Kind::kEmpty) << "a null object puts nothing";

  // Results, with their "no value" markers.
  const CZTValue zero(0);
  EXPECT_TRUE(call(2, zero, zt::PlugInValue::Long(INT_MAX)).IsEmpty());
  EXPECT_EQ(call(2, zero, zt::PlugInValue::Long(INT_MAX - 1)).GetInt4(), INT_MAX - 1);
  EXPECT_TRUE(call(4, zero, zt::PlugInValue::Long(INT_MAX)).IsEmpty());
  EXPECT_EQ(call(4, zero, zt::PlugInValue::Long(60)).GetType(), kValueTypeTimeSpan);
  EXPECT_TRUE(call(31, zero, zt::PlugInValue::Long(-1)).IsEmpty());
  EXPECT_EQ(call(31, zero, zt::PlugInValue::Long(5)).GetUint4(), 5u);
  EXPECT_TRUE(call(46, zero, zt::PlugInValue::Long(-1)).IsEmpty());
  EXPECT_EQ(call(46, zero, zt::PlugInValue::Long(255)).GetType(), kValueTypeColor);
  EXPECT_TRUE(call(7, zero, zt::PlugInValue::Double(DBL_MAX)).IsEmpty());
  EXPECT_DOUBLE_EQ(call(7, zero, zt::PlugInValue::Double(1.5)).GetFloat8(), 1.5);
  EXPECT_TRUE(call(3, zero, zt::PlugInValue::Date(0.0)).IsEmpty());
  EXPECT_EQ(call(3, zero, zt::PlugInValue::Date(TimeToOleDate(86401 * 10))).GetInt4(), 864010);
  EXPECT_TRUE(call(43, zero, zt::PlugInValue::Date(0.0)).IsEmpty());
  EXPECT_EQ(call(43, zero, zt::PlugInValue::Date(45000.75)).GetInt4(), 18 * 3600);
  EXPECT_TRUE(call(39, zero, zt::PlugInValue::Long(-5)).GetBool());
  EXPECT_FALSE(call(39, zero, zt::PlugInValue::Bool(false)).GetBool());
  EXPECT_EQ(call(39, zero, zt::PlugInValue::Bool(false)).GetType(), kValueTypeBool);
  const CZTValue text = call(8, zero, zt::PlugInValue::Text(L"done"));
  EXPECT_EQ(text.GetType(), kValueTypeSymbol);
  EXPECT_EQ(text.GetSymbol(), CZTStringPool::Instance().Intern(L"done"));
  EXPECT_EQ(call(8, zero, zt::PlugInValue()).GetSymbol(), CZTStringPool::Empty());

  CZTObject* object = MakeObject(L"obj");
  EXPECT_EQ(call(30, zero, zt::PlugInValue::Object(MakePlugInObject(object))).GetObject(),
            object);
  const CZTValue unknown = call(30, zero, zt::PlugInValue::Object(MakePlugInObjectForID(987654)));
  EXPECT_EQ(unknown.GetType(), kValueTypeObject);
  EXPECT_EQ(unknown.GetObject(), nullptr);
  EXPECT_TRUE(call(30, zero, zt::PlugInValue()).IsEmpty());
}

TEST_F(AddInFunctionTest, ListFunctionsYieldTheObjectsTheRootKnows) {
  CZTObject* a = MakeObject(L"a");
  CZTObject* b = MakeObject(L"b");
  std::vector<zt::PlugInObjectPtr> array = {MakePlugInObject(a), nullptr,
                                            MakePlugInObjectForID(987654), MakePlugInObject(b)};
  auto give = [&](zt::PlugInArgumentList& args, bool&) {
    args.PutVariant(300, zt::PlugInValue::ObjectArray(array));
  };
  AddPlugIn(L"Lists", {{L"L1", L"Objects", {}, 30, give, L"", -1, true},
                       {L"L2", L"Numbers", {7}, 7, give, L"", -1, true}});
  RegisterAddInFunctions(registry_);

  ExpressionOperand result;
  result.name = CZTStringPool::Instance().Intern(L"Objects");
  ASSERT_EQ(CallFunction0(nullptr, result, 0), 0);
  ASSERT_TRUE(result.values);
  ASSERT_EQ(result.values->size(), 2u);
  EXPECT_EQ((*result.values)[0].GetObject(), a);
  EXPECT_EQ((*result.values)[1].GetObject(), b);
  EXPECT_EQ(result.object, b) << "the call's value is the last object";

  array.clear();
  ExpressionOperand empty;
  empty.name = CZTStringPool::Instance().Intern(L"Objects");
  ASSERT_EQ(CallFunction0(nullptr, empty, 0), 0);
  ASSERT_TRUE(empty.values);
  EXPECT_TRUE(empty.values->empty());

  // A list function whose result type is not Object never yields a list.
  AddInValueList list;
  const auto* numbers = AddIn(L"Numbers", 1);
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->Invoke(list, CZTValue(1.0)), 0);
  EXPECT_FALSE(list);
  ExpressionOperand argument;
  argument.kind = TokenKind::NUM;
  argument.number = 1;
  argument.valueType = kValueTypeFloat8;
  ExpressionOperand call;
  call.name = CZTStringPool::Instance().Intern(L"Numbers");
  EXPECT_EQ(CallFunction1(nullptr, nullptr, argument, call, 0), kCallFunctionFailed);
  EXPECT_EQ(call.kind, TokenKind::NOVALUE);
}

TEST_F(AddInFunctionTest, WithoutTheManagerOrThePlugInCallsDoNothing) {
  AddPlugIn(L"Calc", {{L"TwiceCode", L"Twice", {7}, 7, Twice}});
  RegisterAddInFunctions(registry_);
  const auto* twice = AddIn(L"Twice", 1);
  ASSERT_NE(twice, nullptr);

  SetPumpMessagesInComCalls(true);
  manager_->RemovePlugIn(L"Calc");
  CZTValue result;
  EXPECT_EQ(twice->Invoke(result, CZTValue(2.0)), 0);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_TRUE(IsPumpingMessagesInComCalls()) << "the switch comes back after the call";

  SetPlugInManager(nullptr);
  EXPECT_EQ(twice->Invoke(result, CZTValue(2.0)), kAddInNoPlugInManager);
  RegisterAddInFunctions(registry_);  // nothing to do, nothing breaks
  RefreshAddInFunctions();
}

// A model used without the integration layer has no add-in services: it
// behaves as with no plug-in manager loaded.
TEST_F(AddInFunctionTest, WithoutAddInServicesCallsAnswerNoManager) {
  AddPlugIn(L"Calc", {{L"TwiceCode", L"Twice", {7}, 7, Twice}});
  IZTAddInServices* services = GetAddInServices();
  SetAddInServices(nullptr);
  RegisterAddInFunctions(registry_);
  const bool registered = AddIn(L"Twice", 1) != nullptr;
  SetAddInServices(services);
  EXPECT_FALSE(registered);

  RegisterAddInFunctions(registry_);
  const auto* twice = AddIn(L"Twice", 1);
  ASSERT_NE(twice, nullptr);
  SetAddInServices(nullptr);
  CZTValue result;
  const int32_t answer = twice->Invoke(result, CZTValue(2.0));
  SetAddInServices(services);
  EXPECT_EQ(answer, kAddInNoPlugInManager);
  EXPECT_TRUE(result.IsEmpty());
}

TEST_F(AddInFunctionTest, WhatAPlugInQueuesDuringACallIsReported) {
  AddPlugIn(L"Calc", {{L"BoomCode", L"Boom", {}, 2, [this](zt::PlugInArgumentList&, bool&) {
                         manager_->AddMissingEntry({kKey, L"Calc", L"Gone", L"Calc.Gone", L"p"});
                         throw std::runtime_error("boom");
                       }}});
  RegisterAddInFunctions(registry_);
  const auto* boom = AddIn(L"Boom", 0);
  ASSERT_NE(boom, nullptr);
  auto ui = std::make_shared<RecordingUI>();
  auto previous = zt::SetUserInterface(ui);

  // Without a project the missing entry is shown; the error waits.
  CZTValue result;
  EXPECT_EQ(boom->Invoke(result), kAddInCallFailed);
  EXPECT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(manager_->GetMissingEntryCount(), 0);
  EXPECT_EQ(manager_->GetErrorCount(), 1);

  CZTBProject* project = CZTBProject::From(root_->CreateProject(L"P"));
  ASSERT_EQ(root_->GetActiveProject(), project);
  project->SetLimitOfNumSameMessages(100);
  root_->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
  project->CreateChildOfClass(L"Messages", 0, kZTOMessage, true, true);
  ASSERT_NE(project->GetMessageContainer(), nullptr);
  EXPECT_EQ(boom->Invoke(result), kAddInCallFailed);
  std::vector<CZTObject*> children;
  project->GetMessageContainer()->GetChildList(children);
  std::vector<int32_t> ids;
  for (CZTObject* child : children)
    if (auto* message = dynamic_cast<CZTMessage*>(child)) ids.push_back(message->GetMsgID());
  EXPECT_EQ(ids, (std::vector<int32_t>{12351, 12343})) << "the earlier error was cleared first";
  EXPECT_EQ(manager_->GetErrorCount(), 0);

  // With notifications off nothing is cleared or reported.
  SetAddInNotificationsOn(false);
  EXPECT_EQ(boom->Invoke(result), kAddInCallFailed);
  SetAddInNotificationsOn(true);
  EXPECT_EQ(manager_->GetErrorCount(), 1);
  EXPECT_EQ(manager_->GetMissingEntryCount(), 1);
  project->GetMessageContainer()->GetChildList(children);
  EXPECT_EQ(children.size(), 2u);
  zt::SetUserInterface(previous);
}

}  // namespace
