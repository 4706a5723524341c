#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/expr/form/functionregistry.h"
#include "core/expr/functions/functioncatalogue.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kTypeI = kValueTypeInt4, kTypeT = kValueTypeTime, kTypeS = kValueTypeTimeSpan,
                  kTypeF = kValueTypeFloat8, kTypeY = kValueTypeSymbol, kTypeO = kValueTypeObject,
                  kTypeU = kValueTypeUint4, kTypeB = kValueTypeBool, kTypeX = kValueTypeAnyExpression;

class FunctionRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    registry_ = root_->GetInCodeFunctionRegistry();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override { DestroyRootObject(); }

  int32_t IdByTypes(const wchar_t* name, std::vector<int32_t> types) {
    const IZTInCodeFunctionBase* f = registry_->FindFunctionByTypes(name, types);
    return f ? f->functionId : -1;
  }

  CZTRootObject* root_ = nullptr;
  CZTInCodeFunction* registry_ = nullptr;
};

TEST_F(FunctionRegistryTest, RootRegistersTheWholeCatalogueOnceAsItsChild) {
  int32_t count = 0;
  const InCodeCatalogueRow* rows = GetInCodeCatalogue(count);
  EXPECT_EQ(count, 132);
  std::set<int32_t> ids;
  for (int32_t i = 0; i < count; ++i) {
    EXPECT_TRUE(ids.insert(rows[i].id).second) << rows[i].id;
    EXPECT_NE(rows[i].id, kFunctionIdAddIn);
    EXPECT_EQ(registry_->FindFunctionByID(rows[i].id)->name, CZTStringPool::Instance().Intern(rows[i].name));
  }
  EXPECT_EQ(registry_->GetParent(), root_);
  EXPECT_EQ(registry_->GetCode(), CZTStringPool::Instance().Intern(L"InCodeFunction"));
  EXPECT_EQ(GetFunctionRegistry(), registry_);
  // A second schema set-up neither duplicates the registry nor its functions.
  const int32_t children = root_->GetChildCount();
  root_->CreateBuiltInDefinitions();
  EXPECT_EQ(root_->GetChildCount(), children);
  std::vector<const IZTInCodeFunctionBase*> found;
  registry_->CollectFunctionsByArity(L"Ln", 1, found);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(FunctionRegistryTest, CatalogueRowsKeepTheirIdsAndTypes) {
  struct Case {
    int32_t id;
    const wchar_t* name;
    std::vector<int32_t> args;
    int32_t result;
  };
  const Case cases[] = {
      {10, L"GetRootChildListString", {}, kTypeY},
      {101, L"GetNearestUseInstOfDiffWork_Left", {kTypeO, kTypeT, kTypeO, kTypeI}, kTypeO},
      {1, L"Ln", {kTypeF}, kTypeF},
      {14, L"GenStrSerialNum", {kTypeF, kTypeF}, kTypeY},
      {34, L"FValid", {kTypeX}, kTypeB},
      {36, L"CheckAllContents_Or", {kTypeI, kTypeY, 0}, kTypeB},
      {46, L"RGB", {kTypeI, kTypeI, kTypeI}, kValueTypeColor},
      {50, L"PropCount", {kTypeU}, kTypeI},
      {64, L"DateF", {kTypeI, kTypeI, kTypeI, kTypeI, kTypeI, kTypeI}, kTypeT},
      {70, L"GetPeggedRate", {kTypeO, kTypeO}, kTypeF},
      {73, L"MinObject", {kTypeY, kTypeY}, kTypeO},
      {84, L"DisplayStr", {kTypeU}, kTypeY},
      {96, L"GetResourceQtyTime", {kTypeO, kTypeF, kTypeF}, kTypeF},
      {109, L"StrProps", {kTypeX, kTypeX}, kTypeY},
      {126, L"GetShiftList", {kTypeO, kTypeT, kTypeI, kTypeI}, kTypeO},
      {138, L"Lower", {kTypeY}, kTypeY},
  };
  for (const Case& c : cases) {
    const IZTInCodeFunctionBase* f = registry_->FindFunctionByID(c.id);
    ASSERT_NE(f, nullptr) << c.id;
    EXPECT_STREQ(f->name, c.name);
    EXPECT_EQ(f->arity, c.args.size()) << c.id;
    for (size_t i = 0; i < 6; ++i)
      EXPECT_EQ(f->argTypes[i], i < c.args.size() ? c.args[i] : 0) << c.id << " arg " << i;
    EXPECT_EQ(f->resultType, c.result) << c.id;
  }
}

TEST_F(FunctionRegistryTest, NamesFoldOnlyAsciiLetters) {
  const IZTInCodeFunctionBase* ln = registry_->FindFunction(L"Ln");
  ASSERT_NE(ln, nullptr);
  EXPECT_EQ(registry_->FindFunction(L"ln"), ln);
  EXPECT_EQ(registry_->FindFunction(L"LN"), ln);
  EXPECT_EQ(registry_->FindFunction(L"RoundUp")->functionId, 49);
  EXPECT_STREQ(registry_->FindFunction(L"ROUNDUP")->name, L"Roundup");
  for (const wchar_t* unknown : {L"Format", L"", L"Ｌｎ"}) {
    EXPECT_EQ(registry_->FindFunction(unknown), nullptr);
    EXPECT_EQ(registry_->FindFunctionByArity(unknown, 1), nullptr);
    EXPECT_EQ(registry_->FindFunctionByTypes(unknown, {kTypeF}), nullptr);
  }
}

TEST_F(FunctionRegistryTest, ArityAndTypesChooseAmongFunctionsOfOneName) {
  EXPECT_EQ(registry_->FindFunctionByArity(L"Exist", 1)->functionId, 134);
  EXPECT_EQ(registry_->FindFunctionByArity(L"Exist", 2)->functionId, 135);
  EXPECT_EQ(registry_->FindFunctionByArity(L"StrProps", 3)->functionId, 110);
  EXPECT_EQ(registry_->FindFunctionByArity(L"Exist", 3), nullptr);
  // Same name and arity: the first registered, unless the types say otherwise.
  EXPECT_EQ(registry_->FindFunctionByArity(L"GetPropertyDef", 1)->functionId, 130);
  const struct {
    const wchar_t* name;
    std::vector<int32_t> types;
    int32_t id;
  } cases[] = {
      {L"GetPropertyDef", {kTypeY}, 131}, {L"GetPropertyDef", {kTypeI}, 130},
      {L"GetClassDef", {kTypeY}, 133},    {L"ResourceLoad", {kTypeO, kTypeT, kTypeT}, 13},
      {L"ResourceLoad", {kTypeO, kTypeT, kTypeS}, 112},
      {L"GetUseInstListByEndTimeIF", {kTypeO, kTypeT, kTypeS, kTypeY}, 121},
      {L"Exist", {kTypeB}, 134},          {L"Exist", {kTypeO, kTypeB}, 135},
      // A function of five or more arguments matches a shorter type list.
      {L"DateF", {kTypeI, kTypeI, kTypeI}, 64},   {L"DateF", {kTypeI, kTypeF}, -1},
      // A declared 0 matches only an actual 0.
      {L"Equal", {0}, 45},            {L"Equal", {kTypeI}, -1},
      {L"Ln", {kTypeI}, -1},              {L"Ln", {kTypeF, kTypeF, kTypeF, kTypeF, kTypeF, kTypeF, kTypeF}, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(IdByTypes(c.name, c.types), c.id) << c.name;
  std::vector<const IZTInCodeFunctionBase*> list{nullptr};
  registry_->CollectFunctionsByArity(L"GetUseInstListByStartTime", 3, list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->functionId, 114);
  EXPECT_EQ(list[1]->functionId, 116);
}

TEST_F(FunctionRegistryTest, BodiesNotBuiltAnswerInvalidAndInterpreterOnesAnswerZero) {
  CZTValue result(5);
  const auto* year = static_cast<const CZTInCodeFunc_1<Func_GetNumCandidateResource, CZTBWork*>*>(
      registry_->FindFunctionByID(25));
  EXPECT_EQ(year->Invoke(result, nullptr), -1);
  EXPECT_EQ(result.GetInt4(), 5);
  // Only the functions without arguments answer the argument-less call.
  EXPECT_EQ(static_cast<const IZTInCodeFunctionBase*>(year)->Invoke(result), -1);
  const auto* sum = static_cast<const CZTInCodeFunc_2<Func_Sum, InCodeText, InCodeText>*>(
      registry_->FindFunctionByID(65));
  EXPECT_EQ(sum->Invoke(result, L"Operation", L"Work_Qty"), 0);
}

TEST_F(FunctionRegistryTest, DuplicateIdsAndUnregisteringAddIns) {
  auto* first = new CZTInCodeFunc_1<Func_Ln, double>();
  first->functionId = kFunctionIdAddIn;
  first->arity = 1;
  auto* second = new CZTInCodeFunc_1<Func_Ln, double>();
  second->functionId = kFunctionIdAddIn;
  second->arity = 1;
  auto* other = new CZTInCodeFunc_1<Func_Ln, double>();
  other->functionId = 13;
  registry_->RegisterFunction(L"PlugFn", first);
  registry_->RegisterFunction(L"plugfn", second);
  registry_->RegisterFunction(L"Other", other);
  EXPECT_EQ(registry_->FindFunctionByID(13)->functionId, 13);
  EXPECT_STREQ(registry_->FindFunctionByID(13)->name, L"ResourceLoad");
  EXPECT_EQ(registry_->FindFunctionByID(kFunctionIdAddIn), first);

  registry_->UnregisterFunction(first);
  EXPECT_EQ(registry_->FindFunction(L"PLUGFN"), second);
  EXPECT_EQ(registry_->FindFunctionByID(kFunctionIdAddIn), nullptr);
  // Compiled expressions may still hold it: it stays readable.
  EXPECT_STREQ(first->name, L"PlugFn");
  registry_->UnregisterFunction(second);
  EXPECT_EQ(registry_->FindFunction(L"PlugFn"), nullptr);
}

}  // namespace
