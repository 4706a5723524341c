#include "business/project/objectsort.h"

#include <memory>

#include <gtest/gtest.h>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "tests/core/objmodel/messagefixture.h"

namespace {

constexpr uint32_t kOrderProperty = 50301;
constexpr uint32_t kFlagProperty = 50302;

class ObjectSort : public MessageFixture {
 protected:
  void SetUp() override {
    MessageFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"SortOrder", kOrderProperty, kValueTypeInt4, false, false);
    root->RegisterPropertyDef(def, L"SortFlag", kFlagProperty, kValueTypeInt4, false, false);
  }
  CZTObject* Object(const wchar_t* code, int order, int flag) {
    objects.push_back(std::make_unique<CZTObject>(code, kZTOObject));
    CZTObject* object = objects.back().get();
    object->PutPropertyValue(kOrderProperty, CZTValue(order), 0);
    object->PutPropertyValue(kFlagProperty, CZTValue(flag), 0);
    return object;
  }
  CZTExpression* Expression(const wchar_t* text) {
    expressions.push_back(std::make_unique<CZTExpression>());
    EXPECT_EQ(expressions.back()->CompileText(text), 0) << text;
    return expressions.back().get();
  }
  static std::wstring Codes(const std::vector<CZTObject*>& list) {
    std::wstring out;
    for (CZTObject* object : list) out += object->GetCode();
    return out;
  }
  std::vector<std::unique_ptr<CZTObject>> objects;
  std::vector<std::unique_ptr<CZTExpression>> expressions;
};

TEST_F(ObjectSort, KeysOrderByTheFirstThenTheNextAndKeepTies) {
  std::vector<CZTObject*> list = {Object(L"a", 2, 1), Object(L"b", 1, 1), Object(L"c", 2, 0),
                                  Object(L"d", 1, 0), Object(L"e", 2, 0)};
  CZTExpression* order = Expression(L"ME.SortOrder");
  CZTExpression* flag = Expression(L"ME.SortFlag");
  SortObjectsByKeys(list, {{1, order}, {1, flag}}, 0);
  EXPECT_EQ(Codes(list), L"dbcea");
  // Descending: the largest first, equal values in their order.
  SortObjectsByKeys(list, {{0, order}}, 0);
  EXPECT_EQ(Codes(list), L"ceadb");
  // No keys, nothing moves.
  SortObjectsByKeys(list, {}, 0);
  EXPECT_EQ(Codes(list), L"ceadb");
}

TEST_F(ObjectSort, ObjectsWhoseKeyFailsGoLastInTheirOrder) {
  std::vector<CZTObject*> list = {Object(L"a", 0, 0), Object(L"b", 4, 0), Object(L"c", 0, 0),
                                  Object(L"d", 2, 0)};
  SortObjectsByKeys(list, {{1, Expression(L"100 / ME.SortOrder")}}, 0);
  EXPECT_EQ(Codes(list), L"bdac");
}

TEST_F(ObjectSort, FirstMarkAndInternedLiterals) {
  CZTObject* object = Object(L"m", 0, 0);
  object->SetAllMarks(false);
  EXPECT_FALSE(IsFirstMarkSet(object));
  object->SetMark(2, true);
  EXPECT_FALSE(IsFirstMarkSet(object));
  object->SetMark(1, true);
  EXPECT_TRUE(IsFirstMarkSet(object));
  EXPECT_EQ(CZTStringPool::Instance().InternLiteral(L"Command"),
            CZTStringPool::Instance().Intern(L"Command"));
}

}  // namespace
