// The list readers and the first-value span reader of the typed accessors:
// which values they take, and when and from where a definition's default
// stands in.
#include <gtest/gtest.h>

#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuerecord.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

// A record told apart by its tag, standing for an expression.
class TaggedRecord : public CZTValueRecord {
 public:
  explicit TaggedRecord(int tag) : tag(tag) {}
  CZTValueRecord* Clone() const override { return new TaggedRecord(tag); }
  int tag;
};

CZTValue Tagged(int tag) { return CZTValue(kValueTypeExpression, new TaggedRecord(tag)); }

std::vector<int> Tags(const std::vector<CZTValueRecord*>& records) {
  std::vector<int> tags;
  for (CZTValueRecord* record : records) {
    auto* tagged = dynamic_cast<TaggedRecord*>(record);
    tags.push_back(tagged != nullptr ? tagged->tag : -1);
  }
  return tags;
}

enum : uint32_t {
  kRootLinks = 300,        // Object, in the root's table only
  kRootFormulas = 301,     // Expression, in the root's table only
  kSpans = 302,            // TimeSpan, with a default
  kProjectLinks = 50300,   // Object, the project's own
  kProjectFormulas = 50301 // Expression, the project's own
};

class ListReadersTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    rootLinks = Define(L"RootLinks", kRootLinks, kValueTypeObject);
    rootFormulas = Define(L"RootFormulas", kRootFormulas, kValueTypeExpression);
    spans = Define(L"Spans", kSpans, kValueTypeTimeSpan);
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    projectLinks = Define(L"ProjectLinks", kProjectLinks, kValueTypeObject);
    projectFormulas = Define(L"ProjectFormulas", kProjectFormulas, kValueTypeExpression);
    ASSERT_EQ(project->FindPropertyDef(kProjectLinks), projectLinks);
    ASSERT_EQ(project->FindPropertyDef(kRootLinks), nullptr);
    holder = Make(L"H");
    b = Make(L"B");
    c = Make(L"C");
  }

  CZTPropertyDef* Define(const wchar_t* code, uint32_t id, int32_t type) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, true, false);
    EXPECT_NE(def, nullptr);
    return def;
  }
  CZTObject* Make(const wchar_t* code) {
    return project->CreateChildOfClass(code, 0, kZTOObject, true, true);
  }
  static CZTValue ById(int32_t id) {
    CZTValue value;
    value.SetObjectID(id);
    return value;
  }

  CZTBProject* project = nullptr;
  CZTPropertyDef *rootLinks = nullptr, *rootFormulas = nullptr, *spans = nullptr;
  CZTPropertyDef *projectLinks = nullptr, *projectFormulas = nullptr;
  CZTObject *holder = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(ListReadersTest, GetObjectsAppendsTheReferencedObjectsInOrder) {
  holder->PutPropertyValue(kProjectLinks, CZTValue(c), 0);
  holder->PutPropertyValue(kProjectLinks, CZTValue(nullptr), 0);
  holder->PutPropertyValue(kProjectLinks, CZTValue(b), 0);
  projectLinks->SetDefaultValue(CZTValue(c));
  std::vector<CZTObject*> out{holder};  // appended to, never cleared
  GetObjects(holder, kProjectLinks, out, true);
  EXPECT_EQ(out, (std::vector<CZTObject*>{holder, c, b}));  // empty values skipped, no default
}

// The default stands in only for a property without values, and only from
// the project's own definition.
TEST_F(ListReadersTest, GetObjectsTakesTheProjectDefinitionsDefault) {
  struct Case {
    uint32_t id;
    CZTValue defaultValue;
    bool useDefault;
    std::vector<CZTObject*> expected;
  };
  const std::vector<Case> cases = {
      {kProjectLinks, CZTValue(b), true, {b}},
      {kProjectLinks, CZTValue(b), false, {}},
      {kProjectLinks, ById(c->GetObjectID()), true, {c}},  // an id is looked up
      {kProjectLinks, ById(-1), true, {nullptr}},           // id -1: a null entry
      {kRootLinks, CZTValue(b), true, {}},                  // the root's table is not asked
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "case " << i);
    const Case& test = cases[i];
    CZTPropertyDef* def = test.id == kProjectLinks ? projectLinks : rootLinks;
    ASSERT_TRUE(def->SetDefaultValue(test.defaultValue));
    std::vector<CZTObject*> out;
    GetObjects(holder, test.id, out, test.useDefault);
    EXPECT_EQ(out, test.expected);
  }
}

TEST_F(ListReadersTest, GetExpressionsAddsTheDefaultOnlyToAnEmptyOutput) {
  holder->PutPropertyValue(kProjectFormulas, Tagged(1), 0);
  holder->PutPropertyValue(kProjectFormulas, Tagged(2), 0);
  projectFormulas->SetDefaultValue(Tagged(9));
  rootFormulas->SetDefaultValue(Tagged(8));

  std::vector<CZTValueRecord*> out;
  GetExpressions(holder, kProjectFormulas, out, true);
  EXPECT_EQ(Tags(out), (std::vector<int>{1, 2}));

  struct Case {
    uint32_t id;
    std::vector<int> before;  // tags already in the output
    bool useDefault;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {kRootFormulas, {}, true, {8}},     // the root's table answers too
      {kProjectFormulas, {}, false, {}},
      {kRootFormulas, {5}, true, {5}},    // a filled output never takes the default
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::Message() << test.id << " with " << test.before.size() << " before");
    std::vector<TaggedRecord> owned(test.before.begin(), test.before.end());
    std::vector<CZTValueRecord*> list;
    for (TaggedRecord& record : owned) list.push_back(&record);
    GetExpressions(c, test.id, list, test.useDefault);
    EXPECT_EQ(Tags(list), test.expected);
  }
  // A null object still gets the default.
  std::vector<CZTValueRecord*> fromNull;
  GetExpressions(nullptr, kProjectFormulas, fromNull, true);
  EXPECT_EQ(Tags(fromNull), (std::vector<int>{9}));
}

TEST_F(ListReadersTest, GetAsTimeSpanReadsTheFirstValueOrADefault) {
  UTimeSpan span = 0;
  holder->PutPropertyValue(kSpans, CZTValue::FromTimeSpan(60), 0);
  holder->PutPropertyValue(kSpans, CZTValue::FromTimeSpan(120), 0);
  GetAsTimeSpan(holder, kSpans, span, -1);
  EXPECT_EQ(span, 60);

  b->PutPropertyValue(kSpans, CZTValue(45), 0);  // an Int4, not a span
  GetAsTimeSpan(b, kSpans, span, -1);
  EXPECT_EQ(span, -1);

  ASSERT_TRUE(spans->SetDefaultValue(CZTValue::FromTimeSpan(900)));
  GetAsTimeSpan(c, kSpans, span, -1);
  EXPECT_EQ(span, 900);
  GetAsTimeSpan(nullptr, kSpans, span, -1);
  EXPECT_EQ(span, 900);
  GetAsTimeSpan(holder, 0xFFFE, span, -1);  // no definition
  EXPECT_EQ(span, -1);
}

}  // namespace
