#include "core/objmodel/objects/objectpathref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

class ObjectPathTest : public SerializeFixture {
 protected:
  void SetUp() override {
    SerializeFixture::SetUp();
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_EQ(project->GetOwner(), root);
  }
  CZTObject* Child(CZTObject* parent, const wchar_t* code) {
    return parent->CreateChildOfClass(code, 0, kZTOObject, true, true);
  }

  CZTBProject* project = nullptr;
};

// Codes with backslashes next to separators, braces and brackets, and at
// the ends, must come back from both path forms.
TEST_F(ObjectPathTest, CodesRoundTripThroughBothForms) {
  const std::vector<std::wstring> codes = {
      L"A",      L"A.1",     L"A:1",    L"a\\b",    L"a\\",     L"\\",      L"a\\\\",
      L"a\\.b",  L"a\\:b",   L"a\\\\.", L"x{y}",    L"[S]z",    L"a\\{",    L"a\\[b]",
      L"\\}",    L"{L}c",    L"a.\\",   L"\\.\\:",  L"a\\\\:b", L"]x[",     L"a\\\\{"};
  CZTObject* parent = Child(project, L"P.1\\");
  for (const std::wstring& code : codes) {
    SCOPED_TRACE(testing::PrintToString(code));
    CZTObject* object = Child(parent, code.c_str());
    InternedString found = nullptr;

    std::wstring dotted;
    ASSERT_TRUE(BuildObjectPath(object, dotted, project));
    EXPECT_EQ(ResolveDottedPath(dotted, found, project), object) << testing::PrintToString(dotted);

    PathContext context;
    std::wstring contextPath;
    ASSERT_EQ(BuildContextPath(object, &context, contextPath), 0);
    EXPECT_EQ(ResolvePathText(contextPath, &context), object) << testing::PrintToString(contextPath);
  }
}

// Paths that read back with the older form keep exactly their bytes.
TEST_F(ObjectPathTest, EscapingKeepsTheFormOfPathsThatAlreadyRoundTrip) {
  struct Case {
    const wchar_t* code;
    const wchar_t* dotted;
  } cases[] = {
      {L"A.1", L"A\\.1"},      {L"x{y}", L"x\\{y\\}"}, {L"[S]z", L"\\[S\\]z"},
      {L"a\\b", L"a\\b"},      {L"a\\{", L"a\\\\{"},   {L"a:b", L"a:b"},
      {L"a\\[b]", L"a\\\\[b\\]"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapePathText(c.code, L'.'), c.dotted) << c.dotted;
  // Only runs that a reader would take for an escape change.
  EXPECT_EQ(EscapePathText(L"a\\", L'.'), L"a\\\\");
  EXPECT_EQ(EscapePathText(L"a\\.b", L'.'), L"a\\\\\\.b");
  EXPECT_EQ(EscapePathText(L"a\\:b", L':'), L"a\\\\\\:b");
}

TEST_F(ObjectPathTest, CodeEndingInBackslashIsNotMistakenForAnEscapedSeparator) {
  CZTObject* a = Child(project, L"a\\");
  CZTObject* b = Child(a, L"b");
  CZTObject* joined = Child(project, L"a.b");
  std::wstring pathB, pathJoined;
  ASSERT_TRUE(BuildObjectPath(b, pathB, project));
  ASSERT_TRUE(BuildObjectPath(joined, pathJoined, project));
  EXPECT_NE(pathB, pathJoined);
  InternedString code = nullptr;
  EXPECT_EQ(ResolveDottedPath(pathB, code, project), b);
  EXPECT_EQ(ResolveDottedPath(pathJoined, code, project), joined);
}

TEST_F(ObjectPathTest, ProjectPathsAndPrefixResolution) {
  std::wstring text;
  ASSERT_TRUE(BuildObjectPath(project, text, project));
  EXPECT_EQ(text, L"*");

  CZTObject* a = Child(project, L"A");
  PathContext context;
  ASSERT_EQ(BuildContextPath(a, &context, text), 0);
  EXPECT_EQ(text, L"PROJECT:A");
  EXPECT_EQ(BuildContextPath(root, &context, text), -1);

  CZTObject* last = nullptr;
  std::vector<std::wstring> rest;
  InternedString code = nullptr;
  EXPECT_EQ(ResolveDottedPath(L"A.Missing.X", code, project), nullptr);
  EXPECT_EQ(ResolveDottedPathPrefix(L"A.Missing.X", last, rest, code, project), nullptr);
  EXPECT_EQ(last, a);
  EXPECT_EQ(rest, (std::vector<std::wstring>{L"Missing", L"X"}));
  EXPECT_EQ(code, CZTStringPool::Empty());
}

TEST_F(ObjectPathTest, ListPartsDifferBetweenTheForms) {
  CZTObject* a = Child(project, L"A");
  // An unknown list name fails in the dotted form and is ignored in the
  // context form.
  InternedString code = nullptr;
  EXPECT_EQ(ResolveDottedPath(L"{NoSuchList}A", code, project), nullptr);
  PathContext context;
  EXPECT_EQ(ResolvePathText(L"PROJECT:{NoSuchList}A", &context), a);
  // A list that does not own its objects is refused in the dotted form.
  EXPECT_EQ(ResolveDottedPath(L"{Buddy}A", code, project), nullptr);
}

TEST_F(ObjectPathTest, ReferenceSurvivesArchiveAndCopy) {
  CZTObject* a = Child(Child(project, L"X"), L"A:1");
  ObjectPathRef ref(nullptr, a);
  zt::CArchive out(zt::CArchive::store);
  ref.Serialize(out, nullptr);

  ObjectPathRef back(nullptr, nullptr);
  zt::CArchive in(zt::CArchive::load, out.TakeBytes());
  back.Serialize(in, nullptr);
  EXPECT_EQ(back.object, a);
  EXPECT_EQ(back.pathText, L"PROJECT:X:A\\:1");

  ObjectPathRef copy(back);
  EXPECT_NE(copy.context, back.context);
  EXPECT_EQ(copy.object, a);

  // A reference to nothing writes only its failed status.
  ObjectPathRef none(nullptr, nullptr);
  zt::CArchive empty(zt::CArchive::store);
  none.Serialize(empty, nullptr);
  EXPECT_EQ(empty.GetBytes().size(), 4u);
}

}  // namespace
