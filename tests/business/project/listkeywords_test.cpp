// The class keywords of list functions on a small project, from the
// expression down to the objects.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "business/work/ztbinstruction.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/lists/classkeywords.h"
#include "tests/business/itemfixture.h"

namespace {

class ListKeywords : public ItemFixture {
 protected:
  CZTObject* Table(const wchar_t* code, int32_t tableID, int32_t classNumber) {
    auto* table = new CZTObject(code, classNumber);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  CZTObject* Child(CZTObject* parent, const wchar_t* code) {
    auto* child = new CZTObject(code, kZTOObject);
    CZTObject::LinkChild(parent, child);
    return child;
  }
  CZTBUseInstruction* AddUse(CZTBWork* work) {
    auto* use = new CZTBUseInstruction();
    work->AddUseInstruction(use);
    return use;
  }
  double Sum(const wchar_t* keyword) {
    const std::wstring text = L"Sum('" + std::wstring(keyword) + L"', 1)";
    CZTExpression expression(text.c_str(), kNoClass, kNoClass, kNoClass);
    CZTValue result;
    EXPECT_EQ(expression.EvaluateEx(project, nullptr, nullptr, nullptr, result, nullptr, 0, false), 0);
    return result.GetType() == kValueTypeFloat8 ? result.GetFloat8() : -1;
  }
  static std::set<CZTObject*> Collect(const wchar_t* keyword, bool* recognised = nullptr) {
    std::vector<CZTObject*> objects;
    const bool known = CollectClassKeywordObjects(CZTStringPool::Instance().Intern(keyword), objects);
    if (recognised) *recognised = known;
    return {objects.begin(), objects.end()};
  }
};

TEST_F(ListKeywords, OperationsPegsAndInstructionsComeFromTheProject) {
  EXPECT_DOUBLE_EQ(Sum(L"Operation"), 0);  // no order container

  CZTObject* orders = Table(L"Orders", 119, kZTBOrder);
  CZTObject* items = Table(L"Items", 107, kZTBItem);
  auto* item = new CZTBItem(L"I");
  CZTObject::LinkChild(items, item);
  CZTObject::LinkChild(items, new CZTObject(L"NotAnItem", kZTOObject));
  auto* order = new CZTBOrder(L"O");
  CZTObject::LinkChild(orders, order);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* task = MakeWork(L"A1", kWorkTypeProductionTask, a);
  CZTBWork* splitRoot = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* split = MakeWork(L"R1", kWorkTypeOperation, splitRoot);

  CZTBUseInstruction* onA = AddUse(a);
  CZTBUseInstruction* onTask = AddUse(task);
  CZTBUseInstruction* onSplit = AddUse(split);
  AddUse(splitRoot);  // use instructions skip the roots

  CZTBOutputWorkInstruction* made = AddOutput(a, item);
  CZTBOutputWorkInstruction* madeBySplit = AddOutput(split, item);
  CZTBInputWorkInstruction* used = AddInput(split, item);
  // The peg lists own their pegs.
  auto* peg1 = new CZTObject(L"Peg1", kZTBPeg);
  auto* peg2 = new CZTObject(L"Peg2", kZTBPeg);
  made->AddPeg(peg1, 0);
  madeBySplit->AddPeg(peg2, 0);

  EXPECT_DOUBLE_EQ(Sum(L"Operation"), 3);
  EXPECT_EQ(Collect(L"Operation"), (std::set<CZTObject*>{a, splitRoot, split}));
  EXPECT_EQ(Collect(L"UseInstruction"), (std::set<CZTObject*>{onA, onTask, onSplit}));
  EXPECT_DOUBLE_EQ(Sum(L"UseInstruction"), 3);
  EXPECT_EQ(Collect(L"Peg"), (std::set<CZTObject*>{peg1, peg2}));
  EXPECT_EQ(Collect(L"OutputWorkInstruction"), (std::set<CZTObject*>{made, madeBySplit}));
  EXPECT_EQ(Collect(L"InputWorkInstruction"), (std::set<CZTObject*>{used}));
  EXPECT_DOUBLE_EQ(Sum(L"InputWorkInstruction"), 1);
}

TEST_F(ListKeywords, NumberedSpecsAndChangeTablesExistingOnly) {
  root->LookupOrCreateClassDef(kZTBSpec, CZTStringPool::Instance().Intern(L"Spec"));
  root->LookupOrCreateClassDef(kZTBChangeSpec, CZTStringPool::Instance().Intern(L"ChangeSpec"));
  CZTObject* spec3 = Table(L"Spec3", 105, kZTBSpec);
  CZTObject* red = Child(spec3, L"Red");
  CZTObject* blue = Child(spec3, L"Blue");
  auto* spec7 = new CZTObject(L"Spec7", kZTBSpec);
  CZTObject::LinkChild(project, spec7);
  CZTObject* big = Child(spec7, L"Big");
  CZTObject* change2 = Table(L"Change2", 113, kZTBChangeSpec);
  CZTObject* step = Child(change2, L"Step");
  auto* notASpec = new CZTObject(L"Spec8", kZTOObject);  // same code, wrong class
  CZTObject::LinkChild(project, notASpec);
  Child(notASpec, L"Stray");

  struct Case {
    const wchar_t* text;
    bool recognised;
    std::set<CZTObject*> objects;
  } cases[] = {
      {L"Spec3", true, {red, blue}},
      {L"Spec7", true, {big}},
      {L"Change2", true, {step}},
      {L"Spec", true, {red, blue}},   // 7 is no extended number of the project
      {L"ChangeN", true, {step}},
      {L"Spec1", false, {}},          // missing: left to the class names
      {L"Spec8", false, {}},
      {L"Spec0", false, {}},
      {L"Spec1000", false, {}},
      {L"Change3", false, {}},
      {L"spec3", false, {}},
  };
  for (const Case& c : cases) {
    bool recognised = false;
    EXPECT_EQ(Collect(c.text, &recognised), c.objects) << c.text;
    EXPECT_EQ(recognised, c.recognised);
  }
  EXPECT_DOUBLE_EQ(Sum(L"Spec3"), 2);
  // Looking a table up never adds one.
  std::vector<CZTObject*> children;
  project->GetChildList(children);
  const size_t before = children.size();
  Collect(L"Change4");
  project->GetChildList(children);
  EXPECT_EQ(children.size(), before);
}

}  // namespace
