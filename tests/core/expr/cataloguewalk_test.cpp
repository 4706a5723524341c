// Every built-in function whose body is built is reachable from a formula:
// the walk writes one call per catalogue row, with an argument of each
// declared type taken from ME, and evaluates it through the interpreter.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/expr/functions/functioncatalogue.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "tests/core/expr/formularesulttext.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint32_t kN = 50101;  // Int4
constexpr uint32_t kF = 50102;  // Float8
constexpr uint32_t kT = 50103;  // Time
constexpr uint32_t kS = 50104;  // TimeSpan
constexpr uint32_t kY = 50105;  // Symbol
constexpr uint32_t kO = 50106;  // Object
constexpr uint32_t kB = 50107;  // Bool

// The functions on resources, works and items need objects of those
// classes: the scheduling tests walk their rows with such objects.
const std::set<int32_t> kWalkedWithBusinessObjects = {
    25, 26, 27, 28, 29, 30, 31, 32, 33, 55, 56, 57, 67, 69, 70, 81, 95, 126, 127};

class CatalogueWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    root_->CreateProject(L"P");
    CZTPropertyDef* def = nullptr;
    root_->RegisterPropertyDef(def, L"N", kN, kValueTypeInt4, false, false);
    root_->RegisterPropertyDef(def, L"F", kF, kValueTypeFloat8, false, false);
    root_->RegisterPropertyDef(def, L"T", kT, kValueTypeTime, false, false);
    root_->RegisterPropertyDef(def, L"S", kS, kValueTypeTimeSpan, false, false);
    root_->RegisterPropertyDef(def, L"Y", kY, kValueTypeSymbol, false, false);
    root_->RegisterPropertyDef(def, L"O", kO, kValueTypeObject, false, false);
    root_->RegisterPropertyDef(def, L"B", kB, kValueTypeBool, false, false);
    me_ = root_->CreateObject(L"me", 0, true, true);
    CZTObject* child = root_->CreateObject(L"child", 0, true, true);
    me_->AddChild(child, -1, true);
    me_->PutPropertyValue(kN, CZTValue(2), 0);
    me_->PutPropertyValue(kF, CZTValue(1.5), 0);
    CZTValue time;
    time.SetTime(1798761600);  // 2027-01-01
    me_->PutPropertyValue(kT, time, 0);
    CZTValue span;
    span.SetTimeSpan(3600);
    me_->PutPropertyValue(kS, span, 0);
    CZTValue text;
    text.SetSymbol(CZTStringPool::Instance().Intern(L"abc"));
    me_->PutPropertyValue(kY, text, 0);
    me_->PutPropertyValue(kO, CZTValue(child), 0);
    CZTValue flag;
    flag.SetBool(true);
    me_->PutPropertyValue(kB, flag, 0);
  }
  void TearDown() override { DestroyRootObject(); }

  static const wchar_t* SampleArgument(int32_t type) {
    switch (type) {
      case kValueTypeTime: return L"ME.T";
      case kValueTypeTimeSpan: return L"ME.S";
      case kValueTypeFloat8: return L"ME.F";
      case kValueTypeSymbol: return L"ME.Y";
      case kValueTypeObject: return L"ME.O";
      case kValueTypeBool: return L"ME.B";
      case kValueTypeAnyExpression: return L"ME.N";
      default: return L"ME.N";
    }
  }

  CZTRootObject* root_ = nullptr;
  CZTObject* me_ = nullptr;
};

TEST_F(CatalogueWalkTest, EveryBuiltFunctionIsReachableFromAFormula) {
  int32_t count = 0;
  const InCodeCatalogueRow* rows = GetInCodeCatalogue(count);
  int32_t walked = 0;
  for (int32_t i = 0; i < count; ++i) {
    const InCodeCatalogueRow& row = rows[i];
    if (kWalkedWithBusinessObjects.count(row.id)) continue;
    std::wstring text = row.name;
    text += L"(";
    for (int32_t a = 0; a < row.arity; ++a) {
      if (a) text += L", ";
      text += SampleArgument(row.argTypes[a]);
    }
    text += L")";
    const std::string result = EvaluateFormulaText(text, me_);
    const std::string label = std::to_string(row.id) + " " + zt::WideToUtf8(text) + " -> " + result;
    EXPECT_NE(result, "(parse)") << label;
    EXPECT_NE(result, "(error)") << label;
    ++walked;
  }
  EXPECT_EQ(walked, count - static_cast<int32_t>(kWalkedWithBusinessObjects.size()));
}

}  // namespace
