#include "core/objmodel/undo/undoableedit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/undo/cmd_propertyedit.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "tests/core/objmodel/rootfixture.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

enum : uint32_t {
  kInts = 100,     // Int4, several values
  kText = 101,     // Symbol
  kLink = 102,     // Object, inverse kBack
  kBack = 103,     // Object, inverse kLink
  kSorted = 104,   // Object, kept sorted by object id
  kBroken = 105,   // Object whose inverse has no definition
  kReal = 106,     // Float8
  kOwned = 107,    // Object, owns its objects (inverse kOwner)
  kOwner = 108,    // Object, names the owner
};

class UndoableEditTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    Define(kZTOObject_Parent, L"Parent", kValueTypeObject)->SetLinkInfo(false, kZTOObject_Child, kNoPropertyID);
    Define(kZTOObject_Child, L"Child", kValueTypeObject)->SetLinkInfo(true, kZTOObject_Parent, kNoPropertyID);
    Define(kZTOObject_Code, L"Code", kValueTypeSymbol);
    Define(kRestorablePointers, L"RestorablePointers", kValueTypeRestorablePointers);
    Define(kDisplayString, L"DisplayString", kValueTypeSymbol);
    Define(kDisplayAlias, L"DisplayAlias", kValueTypeSymbol);
    Define(kInts, L"Ints", kValueTypeInt4);
    Define(kText, L"Text", kValueTypeSymbol);
    Define(kLink, L"Link", kValueTypeObject)->SetLinkInfo(false, kBack, kNoPropertyID);
    Define(kBack, L"Back", kValueTypeObject)->SetLinkInfo(false, kLink, kNoPropertyID);
    Define(kSorted, L"Sorted", kValueTypeObject)->SetFlag(kPropDefFlag_SortedByObjectID, true);
    Define(kBroken, L"Broken", kValueTypeObject)->SetLinkInfo(false, 9999, kNoPropertyID);
    Define(kReal, L"Real", kValueTypeFloat8);
    Define(kOwned, L"Owned", kValueTypeObject)->SetLinkInfo(true, kOwner, kNoPropertyID);
    Define(kOwner, L"Owner", kValueTypeObject)->SetLinkInfo(false, kOwned, kNoPropertyID);
    project = CZTBProject::From(root->CreateProject(L"P"));
    SetCommandManager(&manager);
    a = NewObject(L"A");
    b = NewObject(L"B");
    c = NewObject(L"C");
  }
  void TearDown() override {
    manager.Clear();
    SetCommandManager(nullptr);
    RootFixture::TearDown();
  }

  CZTPropertyDef* Define(uint32_t id, const wchar_t* code, TValueType type) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, true, false);
    return def;
  }
  // Made directly: the objects the tests start from are not edits.
  CZTObject* NewObject(const wchar_t* code) {
    return project->CreateChildOfClass(code, 0, kZTOObject, true, true);
  }
  static std::vector<int> Ints(CZTObject* object) {
    std::vector<int> out;
    for (int32_t i = 1; i <= object->GetValueCount(kInts); ++i) {
      CZTValue v;
      object->GetPropertyValue(kInts, v, i);
      out.push_back(v.GetInt4());
    }
    return out;
  }
  static std::vector<CZTObject*> Objects(CZTObject* object, uint32_t id) {
    std::vector<CZTObject*> out;
    GetObjects(object, id, out, false);
    return out;
  }
  void PutInts(CZTObject* object, std::initializer_list<int> values) {
    for (int v : values) ASSERT_TRUE(UndoablePutPropertyValue(object, kInts, CZTValue(v), 0, nullptr, false));
  }
  size_t UndoCount() const { return manager.GetUndoList().size(); }

  CZTCommandManager manager;
  CZTBProject* project = nullptr;
  CZTObject* a = nullptr;
  CZTObject* b = nullptr;
  CZTObject* c = nullptr;
};

// ---- Property edits ---------------------------------------------------------

TEST_F(UndoableEditTest, PutPlacesValuesAndUndoRemovesExactlyThem) {
  struct Case {
    int32_t position;
    std::vector<int> after;
  } cases[] = {
      {0, {1, 2, 9}}, {3, {1, 2, 9}}, {7, {1, 2, 9}}, {1, {9, 1, 2}}, {2, {1, 9, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.position);
    a->RemovePropertyValueAt(kInts, -1, false);
    PutInts(a, {1, 2});
    ASSERT_TRUE(UndoablePutPropertyValue(a, kInts, CZTValue(9), k.position, nullptr, true));
    EXPECT_EQ(Ints(a), k.after);
    manager.Undo();
    // Also a put asked for past the end is undone where the value landed.
    EXPECT_EQ(Ints(a), (std::vector<int>{1, 2}));
    manager.Redo();
    EXPECT_EQ(Ints(a), k.after);
  }
}

TEST_F(UndoableEditTest, SetByPositionAddsOutsideTheValuesAndReplacesInside) {
  struct Case {
    int32_t position;
    std::vector<int> after;
  } cases[] = {
      {0, {1, 2, 9}}, {-1, {1, 2, 9}}, {1, {9, 2}}, {2, {1, 9}}, {3, {1, 2, 9}}, {8, {1, 2, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.position);
    a->RemovePropertyValueAt(kInts, -1, false);
    PutInts(a, {1, 2});
    ASSERT_TRUE(UndoableSetPropertyValue(a, kInts, CZTValue(9), k.position, nullptr, true));
    EXPECT_EQ(Ints(a), k.after);
    manager.Undo();
    EXPECT_EQ(Ints(a), (std::vector<int>{1, 2}));
  }
  EXPECT_FALSE(UndoableSetPropertyValue(nullptr, kInts, CZTValue(9), 1, nullptr, true));
}

TEST_F(UndoableEditTest, SetCopyResolvesAnObjectHeldById) {
  CZTValue byID;
  byID.SetObjectID(static_cast<int32_t>(b->GetObjectID()));
  ASSERT_TRUE(UndoableSetPropertyValueCopy(a, kLink, byID, 0, nullptr, true));
  CZTValue byIDOfC;
  byIDOfC.SetObjectID(static_cast<int32_t>(c->GetObjectID()));
  ASSERT_TRUE(UndoableSetPropertyValueCopy(a, kLink, byIDOfC, 1, nullptr, true));
  EXPECT_EQ(Objects(a, kLink), std::vector<CZTObject*>{c});
  CZTValue held;
  ASSERT_TRUE(a->GetPropertyValue(kLink, held, 1));
  EXPECT_FALSE(held.IsIdForm());
}

TEST_F(UndoableEditTest, RemovalsAreUndoneInPlaceAndInOrder) {
  PutInts(a, {1, 2, 3});
  ASSERT_TRUE(UndoableRemovePropertyValueAt(a, kInts, 2, nullptr, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 3}));
  manager.Undo();
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 3}));

  // Every value in one undo step, whichever way it was asked for.
  for (bool viaMinusOne : {false, true}) {
    const bool removed = viaMinusOne ? UndoableRemovePropertyValueAt(a, kInts, -1, nullptr, true)
                                     : UndoableRemoveAllPropertyValues(a, kInts, nullptr, true);
    ASSERT_TRUE(removed);
    EXPECT_TRUE(Ints(a).empty());
    manager.Undo();
    EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 3}));
  }

  ASSERT_TRUE(UndoableModifyPropertyValue(a, kInts, CZTValue(7), 0, nullptr, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 7}));
  manager.Undo();
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 3}));
}

TEST_F(UndoableEditTest, RemoveByValueFindsLastOrEveryMatch) {
  PutInts(a, {5, 1, 5, 5});
  ASSERT_TRUE(UndoableRemovePropertyValue(a, kInts, CZTValue(5), false, nullptr, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{5, 1, 5}));
  ASSERT_TRUE(UndoableRemovePropertyValue(a, kInts, CZTValue(5), true, nullptr, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{1}));
  EXPECT_FALSE(UndoableRemovePropertyValue(a, kInts, CZTValue(5), true, nullptr, true));
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(Ints(a), (std::vector<int>{5, 1, 5, 5}));
}

TEST_F(UndoableEditTest, RefusedEditsChangeNothingAndRecordNothing) {
  PutInts(a, {1, 2});
  CZTSynchroChangeSet changes;
  const size_t before = UndoCount();
  EXPECT_FALSE(UndoableModifyPropertyValue(a, kInts, CZTValue(5), 3, &changes, true));
  EXPECT_FALSE(UndoableRemovePropertyValueAt(a, kInts, 3, &changes, true));
  EXPECT_FALSE(UndoablePutPropertyValue(a, 4321, CZTValue(5), 0, &changes, true));  // no definition
  EXPECT_FALSE(UndoablePutPropertyValue(a, kNoPropertyID, CZTValue(5), 0, &changes, true));
  root->GetPropertyDef(kText)->SetStatusFlagDirect(kDeleted);
  EXPECT_FALSE(UndoablePutPropertyValue(a, kText, CZTValue(CZTStringPool::Instance().Intern(L"x")), 0, &changes, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(UndoCount(), before);
  EXPECT_TRUE(changes.GetPropertyChanges().empty());
}

TEST_F(UndoableEditTest, NullObjectIsRefusedByEveryEdit) {
  CZTValue v(1);
  std::vector<CZTValue> list{CZTValue(1)};
  EXPECT_FALSE(UndoablePutPropertyValue(nullptr, kInts, v, 0, nullptr, true));
  EXPECT_FALSE(UndoablePutPropertyValueCopy(nullptr, kInts, v, 0, nullptr, true));
  EXPECT_FALSE(UndoablePutPropertyValueMove(nullptr, kInts, v, 0, nullptr, true));
  EXPECT_FALSE(UndoablePutPropertyValues(nullptr, kInts, list, 0, nullptr, true));
  EXPECT_FALSE(UndoableModifyPropertyValue(nullptr, kInts, v, 1, nullptr, true));
  EXPECT_FALSE(UndoableRemovePropertyValueAt(nullptr, kInts, 1, nullptr, true));
  EXPECT_FALSE(UndoableRemoveAllPropertyValues(nullptr, kInts, nullptr, true));
  EXPECT_FALSE(UndoableRemovePropertyValue(nullptr, kInts, v, true, nullptr, true));
  EXPECT_FALSE(UndoableReplacePropertyValues(nullptr, kInts, list, nullptr, true));
  EXPECT_FALSE(UndoableSetDisplayString(nullptr, L"x", nullptr, true));
  EXPECT_FALSE(UndoableSetDisplayAlias(nullptr, L"x", nullptr, true));
  UndoableSetName(nullptr, CZTStringPool::Instance().Intern(L"x"), nullptr, true);
  EXPECT_FALSE(UndoableAddChild(nullptr, a, 0, nullptr, true));
  EXPECT_FALSE(UndoableAddObjectLink(nullptr, kLink, a, 0, nullptr, true, false));
  EXPECT_FALSE(UndoableSetObjectLink(nullptr, kLink, a, 1, nullptr, true, false));
  EXPECT_FALSE(UndoableRemoveObjectLink(nullptr, kLink, 1, nullptr, true, false));
  EXPECT_EQ(UndoableCreateChildObject(nullptr, L"x", 0, kZTOObject, nullptr, true), nullptr);
  EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(UndoableEditTest, FailedEditTakesBackOnlyItsOwnRecord) {
  // A sorted list refuses modification in place; the manager refuses the
  // record while undo is given up. The earlier record must survive.
  ASSERT_TRUE(UndoablePutPropertyValue(a, kSorted, CZTValue(b), 0, nullptr, false));
  ASSERT_TRUE(UndoablePutPropertyValue(a, kSorted, CZTValue(c), 0, nullptr, false));
  manager.BeginTransaction();
  ASSERT_TRUE(UndoablePutPropertyValue(a, kInts, CZTValue(1), 0, nullptr, true));
  CZTCmd_Transaction* open = manager.GetCurrentTransaction();
  ASSERT_EQ(open->GetSize(), 1u);
  manager.giveUp = true;
  EXPECT_FALSE(UndoableModifyPropertyValue(a, kSorted, CZTValue(a), 1, nullptr, true));
  manager.giveUp = false;
  EXPECT_EQ(open->GetSize(), 1u);
  // And with the record accepted, exactly that record is taken back.
  EXPECT_FALSE(UndoableModifyPropertyValue(a, kSorted, CZTValue(a), 1, nullptr, true));
  EXPECT_EQ(open->GetSize(), 1u);
  manager.EndTransaction();
}

TEST_F(UndoableEditTest, SortedPutIsUndoneByValueWhereverItMoved) {
  ASSERT_TRUE(UndoablePutPropertyValue(a, kSorted, CZTValue(c), 0, nullptr, true));
  ASSERT_TRUE(UndoablePutPropertyValue(a, kSorted, CZTValue(b), 0, nullptr, false));
  ASSERT_EQ(GetLinkedObject(a, kSorted, 2), c);
  manager.Undo();
  EXPECT_EQ(Objects(a, kSorted), (std::vector<CZTObject*>{b}));
}

TEST_F(UndoableEditTest, ReplaceSwapsTheWholeListAsOneStep) {
  PutInts(a, {1, 2, 3});
  ASSERT_TRUE(UndoableReplacePropertyValues(a, kInts, {CZTValue(8), CZTValue(9)}, nullptr, true));
  EXPECT_EQ(Ints(a), (std::vector<int>{8, 9}));
  ASSERT_TRUE(UndoableReplacePropertyValues(a, kInts, {}, nullptr, true));
  EXPECT_TRUE(Ints(a).empty());
  manager.Undo();
  EXPECT_EQ(Ints(a), (std::vector<int>{8, 9}));
  manager.Undo();
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 3}));
}

TEST_F(UndoableEditTest, NamesAndDisplayTextsAreUndoableAndReported) {
  CZTSynchroChangeSet changes;
  UndoableSetName(a, CZTStringPool::Instance().Intern(L"Renamed"), &changes, true);
  EXPECT_STREQ(a->GetCode(), L"Renamed");
  ASSERT_EQ(changes.GetPropertyChanges().size(), 1u);
  EXPECT_EQ(changes.GetPropertyChanges()[0]->propertyIDs, std::vector<int32_t>{kObject_CodeDisplayNameOrAlias});
  manager.Undo();
  EXPECT_STREQ(a->GetCode(), L"A");

  // The alias id resolves to the code, and the record names the code.
  ASSERT_TRUE(UndoablePutPropertyValue(a, kObject_CodeDisplayNameOrAlias,
                                       CZTValue(CZTStringPool::Instance().Intern(L"Z")), 1, nullptr, false));
  EXPECT_STREQ(a->GetCode(), L"Z");

  EXPECT_FALSE(UndoableSetDisplayAlias(a, L"back\\slash", nullptr, true));
  EXPECT_FALSE(UndoableSetDisplayAlias(a, L"it's", nullptr, true));
  EXPECT_EQ(a->GetValueCount(kDisplayAlias), 0);
  ASSERT_TRUE(UndoableSetDisplayAlias(a, L"first", nullptr, true));
  ASSERT_TRUE(UndoableSetDisplayAlias(a, L"second", nullptr, true));
  EXPECT_EQ(a->GetValueCount(kDisplayAlias), 1);
  ASSERT_TRUE(UndoableSetDisplayString(a, L"shown", nullptr, true));
  ASSERT_TRUE(UndoableSetDisplayString(a, L"", nullptr, true));
  EXPECT_EQ(a->GetValueCount(kDisplayString), 0);
  manager.Undo();
  InternedString shown = nullptr;
  GetAsSymbol(a, kDisplayString, 1, shown, nullptr);
  EXPECT_STREQ(shown, L"shown");
}

// The string display method of an open workspace, as a test sets it.
class DisplayMethodServices : public CZTNoWorkspaceServices {
 public:
  int32_t GetStringDisplayMethod(int32_t) override { return method; }
  int32_t method = 0;
};

TEST_F(UndoableEditTest, CodeDisplayNameOrAliasEditsThePropertyTheDisplayMethodShows) {
  IZTWorkspaceServices* installed = &GetWorkspaceServices();
  DisplayMethodServices services;
  SetWorkspaceServices(&services);
  auto text = [](const wchar_t* t) { return CZTValue(CZTStringPool::Instance().Intern(t)); };
  struct Case {
    int32_t method;
    bool alias;
    bool shown;
    uint32_t edited;
  } cases[] = {
      {2, true, true, kDisplayAlias},   {2, false, true, kDisplayString}, {2, false, false, kZTOObject_Code},
      {1, true, true, kDisplayString},  {1, true, false, kZTOObject_Code}, {0, true, true, kZTOObject_Code},
      {3, true, true, kZTOObject_Code},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.method << k.alias << k.shown);
    services.method = k.method;
    a->SetInternedCode(CZTStringPool::Instance().Intern(L"A"));
    a->RemovePropertyValueAt(kDisplayAlias, -1, false);
    a->RemovePropertyValueAt(kDisplayString, -1, false);
    // An empty alias counts as none.
    a->SetDisplayAlias(CZTStringPool::Instance().Intern(k.alias ? L"alias" : L""));
    if (k.shown) a->SetDisplayCode(CZTStringPool::Instance().Intern(L"shown"));

    CZTValue read;
    ASSERT_TRUE(a->GetPropertyValue(kObject_CodeDisplayNameOrAlias, read, 1));
    CZTValue direct;
    ASSERT_TRUE(a->GetPropertyValue(k.edited, direct, 1));
    EXPECT_STREQ(read.GetSymbol(), direct.GetSymbol());

    CZTSynchroChangeSet changes;
    ASSERT_TRUE(UndoableSetPropertyValue(a, kObject_CodeDisplayNameOrAlias, text(L"New"), 1, &changes, true));
    ASSERT_TRUE(a->GetPropertyValue(k.edited, direct, 1));
    EXPECT_STREQ(direct.GetSymbol(), L"New");
    ASSERT_EQ(changes.GetPropertyChanges().size(), 1u);
    EXPECT_EQ(changes.GetPropertyChanges()[0]->propertyIDs, std::vector<int32_t>{static_cast<int32_t>(k.edited)});
    manager.Undo();
    ASSERT_TRUE(a->GetPropertyValue(k.edited, direct, 1));
    EXPECT_STRNE(direct.GetSymbol(), L"New");
  }
  SetWorkspaceServices(installed);
}

TEST_F(UndoableEditTest, DisplayAliasOfASpecDefinitionBecomesTheProjectsSpecAlias) {
  Define(2601, L"Project_SpecAlias", kValueTypeSymbol)->SetMultiValued(true);
  Define(2602, L"Project_NumSpecAlias", kValueTypeSymbol)->SetMultiValued(true);
  CZTPropertyDef* resSpec = Define(50001, L"Res_Spec4", kValueTypeObject);
  CZTPropertyDef* numSpec = Define(50002, L"Item_NumSpec2", kValueTypeFloat8);
  CZTPropertyDef* revSpec = Define(50003, L"Res_Spec4_Rev", kValueTypeObject);
  auto names = [&](uint32_t id) {
    std::vector<std::wstring> out;
    for (int32_t i = 1; i <= project->GetValueCount(id); ++i) {
      CZTValue v;
      project->GetPropertyValue(id, v, i);
      out.emplace_back(v.GetSymbol() ? v.GetSymbol() : L"?");
    }
    return out;
  };

  // Missing earlier specs get their default names first.
  ASSERT_TRUE(UndoableSetDisplayAlias(resSpec, L"Colour", nullptr, true));
  EXPECT_EQ(names(2601), (std::vector<std::wstring>{L"仕様1", L"仕様2", L"仕様3", L"Colour"}));
  EXPECT_EQ(resSpec->GetValueCount(kDisplayAlias), 0);
  // An existing entry is replaced; an empty text restores the default name.
  ASSERT_TRUE(UndoableSetDisplayAlias(resSpec, L"Shade", nullptr, true));
  EXPECT_EQ(names(2601).back(), L"Shade");
  ASSERT_TRUE(UndoableSetDisplayAlias(resSpec, L"", nullptr, true));
  EXPECT_EQ(names(2601).back(), L"仕様4");
  manager.Undo();
  manager.Undo();
  EXPECT_EQ(names(2601).back(), L"Colour");
  // Each filled-in default name is an edit of its own.
  manager.Undo();
  EXPECT_EQ(names(2601), (std::vector<std::wstring>{L"仕様1", L"仕様2", L"仕様3"}));

  ASSERT_TRUE(UndoableSetDisplayAlias(numSpec, L"Width", nullptr, true));
  EXPECT_EQ(names(2602), (std::vector<std::wstring>{L"数値仕様1", L"Width"}));
  // A spec family without a project alias keeps its own.
  ASSERT_TRUE(UndoableSetDisplayAlias(revSpec, L"Before", nullptr, true));
  EXPECT_STREQ(revSpec->GetDisplayAlias(), L"Before");
  EXPECT_FALSE(UndoableSetDisplayAlias(resSpec, L"a\\b", nullptr, true));
  EXPECT_EQ(names(2601).size(), 3u);
}

TEST_F(UndoableEditTest, ChangeSetReceivesOneActionPerEditAndNullReportsNothing) {
  CZTSynchroChangeSet changes;
  ASSERT_TRUE(UndoablePutPropertyValue(a, kInts, CZTValue(1), 0, &changes, true));
  ASSERT_TRUE(UndoableModifyPropertyValue(a, kInts, CZTValue(2), 1, nullptr, true));
  ASSERT_EQ(changes.GetPropertyChanges().size(), 1u);
  EXPECT_EQ(changes.GetPropertyChanges()[0]->objectIDs, std::vector<int32_t>{a->GetObjectID()});
  EXPECT_EQ(changes.GetPropertyChanges()[0]->propertyIDs, std::vector<int32_t>{kInts});
  EXPECT_EQ(UndoCount(), 2u);
}

TEST_F(UndoableEditTest, RecordsExecuteAgainstIdsAndFailForMissingObjects) {
  CZTCmd_PutProperty put(a->GetObjectID(), kInts, CZTValue(4), 0);
  EXPECT_TRUE(put.Execute(nullptr));
  EXPECT_EQ(Ints(a), std::vector<int>{4});
  CZTCmd_RemoveProperty gone(987654321, kInts, 1);
  EXPECT_FALSE(gone.Execute(nullptr));
  CZTCommandTrace trace;
  trace.enabled = true;
  put.WriteTrace(trace);
  EXPECT_EQ(trace.depth, 0);
}

// ---- Creation and links ----------------------------------------------------------

TEST_F(UndoableEditTest, CreationUndoDeletesAndRedoRestoresSameObject) {
  CZTSynchroChangeSet changes;
  CZTObject* child = UndoableCreateChildObject(a, L"K", 0, kZTOObject, &changes, true);
  ASSERT_NE(child, nullptr);
  const int32_t id = child->GetObjectID();
  EXPECT_EQ(child->GetParent(), a);
  manager.Undo();
  EXPECT_EQ(a->GetChildCount(), 0);
  EXPECT_EQ(child->GetStatusFlag(), kDeleted);
  manager.Redo();
  EXPECT_EQ(root->LookupObjectFromObjectID(id), child);
  EXPECT_EQ(a->GetChildAt(1), child);
  EXPECT_EQ(child->GetParent(), a);

  // A class the factory cannot make gives null and leaves no trace.
  const size_t before = UndoCount();
  EXPECT_EQ(UndoableCreateObject(L"X", 9999, &changes, true), nullptr);
  EXPECT_EQ(UndoableCreateChildObject(a, L"X", 0, 9999, &changes, true), nullptr);
  EXPECT_EQ(UndoCount(), before);
}

TEST_F(UndoableEditTest, AddChildIsAllOrNothing) {
  CZTObject* loose = root->CreateObject(L"L", kZTOObject, true, true);
  ASSERT_TRUE(UndoableAddChild(a, loose, 0, nullptr, true));
  EXPECT_EQ(loose->GetParent(), a);
  manager.Undo();
  EXPECT_EQ(a->GetChildCount(), 0);
  EXPECT_EQ(loose->GetParent(), nullptr);

  // The Parent half cannot be made: the Child half is taken back.
  root->GetPropertyDef(kZTOObject_Parent)->SetStatusFlagDirect(kDeleted);
  const size_t before = UndoCount();
  EXPECT_FALSE(UndoableAddChild(a, loose, 0, nullptr, true));
  EXPECT_EQ(a->GetChildCount(), 0);
  EXPECT_EQ(UndoCount(), before);
  root->GetPropertyDef(kZTOObject_Parent, true, true)->SetStatusFlagDirect(kNone);
  delete loose;
}

TEST_F(UndoableEditTest, LinksKeepTheInverseInStep) {
  ASSERT_TRUE(UndoableAddObjectLink(a, kLink, b, 0, nullptr, true, true));
  EXPECT_EQ(Objects(b, kBack), std::vector<CZTObject*>{a});
  manager.Undo();
  EXPECT_TRUE(Objects(a, kLink).empty());
  EXPECT_TRUE(Objects(b, kBack).empty());
  manager.Redo();

  const size_t before = UndoCount();
  EXPECT_TRUE(UndoableSetObjectLink(a, kLink, b, 1, nullptr, true, false));  // same target
  EXPECT_EQ(UndoCount(), before);
  ASSERT_TRUE(UndoableSetObjectLink(a, kLink, c, 1, nullptr, true, false));
  EXPECT_TRUE(Objects(b, kBack).empty());
  EXPECT_EQ(Objects(c, kBack), std::vector<CZTObject*>{a});
  manager.Undo();
  EXPECT_EQ(Objects(b, kBack), std::vector<CZTObject*>{a});
  EXPECT_TRUE(Objects(c, kBack).empty());

  // The old target does not list the object: refused, nothing changes.
  b->RemovePropertyValueAt(kBack, -1, false);
  EXPECT_FALSE(UndoableSetObjectLink(a, kLink, c, 1, nullptr, true, false));
  EXPECT_EQ(Objects(a, kLink), std::vector<CZTObject*>{b});
  EXPECT_TRUE(Objects(c, kBack).empty());
}

TEST_F(UndoableEditTest, LinkWhoseInverseFailsIsTakenBack) {
  const size_t before = UndoCount();
  EXPECT_FALSE(UndoableAddObjectLink(a, kBroken, b, 0, nullptr, true, false));
  EXPECT_TRUE(Objects(a, kBroken).empty());
  EXPECT_EQ(UndoCount(), before);
  EXPECT_FALSE(UndoableAddObjectLink(a, kBroken, b, 0, nullptr, false, false));
  EXPECT_TRUE(Objects(a, kBroken).empty());
}

TEST_F(UndoableEditTest, DirectSingleLinkRefusedForwardChangesNeitherSide) {
  ASSERT_TRUE(SetSingleObjectLinkDirect(a, kLink, b, kBack));
  ASSERT_EQ(Objects(b, kBack), std::vector<CZTObject*>{a});
  // A deleted definition refuses the forward edit.
  root->GetPropertyDef(kLink)->SetStatusFlagDirect(kDeleted);
  EXPECT_FALSE(SetSingleObjectLinkDirect(a, kLink, c, kBack));
  CZTValue held;
  ASSERT_TRUE(a->GetPropertyValue(kLink, held, 1));
  EXPECT_EQ(held.GetObject(), b);
  EXPECT_EQ(Objects(b, kBack), std::vector<CZTObject*>{a});
  EXPECT_TRUE(Objects(c, kBack).empty());
  EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(UndoableEditTest, RemoveAllLinksAndMoveWithinHolder) {
  CZTObject* holder = NewObject(L"H");
  for (CZTObject* t : {a, b, c}) ASSERT_TRUE(UndoableAddObjectLink(holder, kLink, t, 0, nullptr, false, false));
  ASSERT_TRUE(UndoableMoveObjectLinks({b, c}, holder, 1, nullptr, true));
  EXPECT_EQ(Objects(holder, kLink), (std::vector<CZTObject*>{b, c, a}));
  ASSERT_TRUE(UndoableRemoveObjectLink(holder, kLink, -1, nullptr, true, false));
  EXPECT_TRUE(Objects(holder, kLink).empty());
  EXPECT_TRUE(Objects(a, kBack).empty());
  manager.Undo();
  EXPECT_EQ(Objects(holder, kLink), (std::vector<CZTObject*>{b, c, a}));
  EXPECT_EQ(Objects(c, kBack), std::vector<CZTObject*>{holder});
}

// ---- Typed accessors ---------------------------------------------------------------

TEST_F(UndoableEditTest, TypedSettersModifyPutOrRemove) {
  ASSERT_TRUE(SetAsInteger(a, kInts, 5, 1, nullptr, true));  // empty: appends
  ASSERT_TRUE(SetAsInteger(a, kInts, 6, 3, nullptr, true));  // past the end: appends
  ASSERT_TRUE(SetAsInteger(a, kInts, 7, 1, nullptr, true));  // modifies
  EXPECT_EQ(Ints(a), (std::vector<int>{7, 6}));
  ASSERT_TRUE(SetAsInteger(a, kInts, INT_MAX, 1, nullptr, true));
  EXPECT_EQ(Ints(a), std::vector<int>{6});
  ASSERT_TRUE(UndoablePutPropertyValue(a, kReal, CZTValue(2.5), 0, nullptr, false));
  EXPECT_EQ(GetAsInteger(a, kReal, 1, -1), -1);
  EXPECT_DOUBLE_EQ(GetAsDouble(a, kReal, 1, 0.0), 2.5);

  const size_t before = UndoCount();
  ASSERT_TRUE(SetAsDouble(a, kReal, 3.5, 1, nullptr, true));
  EXPECT_EQ(UndoCount(), before + 1);
  manager.Undo();
  EXPECT_DOUBLE_EQ(GetAsDouble(a, kReal, 1, 0.0), 2.5);
}

// ---- Copying ------------------------------------------------------------------------

TEST_F(UndoableEditTest, CopyMakesTargetEqualAndUpdatesOwnedObjectsInPlace) {
  PutInts(a, {1, 2});
  PutInts(b, {1, 5, 6});
  CZTObject* sourcePart = NewObject(L"SrcPart");
  CZTObject* targetPart = NewObject(L"TgtPart");
  PutInts(sourcePart, {42});
  ASSERT_TRUE(UndoableAddObjectLink(a, kOwned, sourcePart, 0, nullptr, false, false));
  ASSERT_TRUE(UndoableAddObjectLink(b, kOwned, targetPart, 0, nullptr, false, false));

  ASSERT_TRUE(UndoableCopyPropertyValues(a, b, kInts, nullptr, true, false));
  EXPECT_EQ(Ints(b), (std::vector<int>{1, 2}));
  ASSERT_TRUE(UndoableCopyPropertiesTo(a, b, nullptr, true, false));
  EXPECT_EQ(Objects(b, kOwned), std::vector<CZTObject*>{targetPart});
  EXPECT_EQ(Ints(targetPart), std::vector<int>{42});
  EXPECT_STREQ(targetPart->GetCode(), L"SrcPart");
  // The code taken over is undone with the rest.
  manager.Undo();
  EXPECT_STREQ(targetPart->GetCode(), L"TgtPart");
  EXPECT_TRUE(Ints(targetPart).empty());

  // Equal values are left alone.
  const size_t before = UndoCount();
  ASSERT_TRUE(UndoableCopyPropertyValues(a, b, kInts, nullptr, true, false));
  EXPECT_EQ(UndoCount(), before);
}

// ---- Random sequences ------------------------------------------------------------------

std::string Dump(CZTRootObject* root, CZTBProject* project) {
  std::vector<CZTObject*> objects;
  project->CollectRegisteredObjects(objects);
  std::sort(objects.begin(), objects.end(),
            [](CZTObject* x, CZTObject* y) { return x->GetObjectID() < y->GetObjectID(); });
  std::ostringstream out;
  for (CZTObject* object : objects) {
    if (object->GetStatusFlag() == kDeleted) continue;
    out << object->GetObjectID() << ' ';
    for (const wchar_t* c = object->GetCode(); *c; ++c) out << static_cast<char>(*c);
    for (const ValueEntry& entry : object->GetValueEntries()) {
      const uint32_t id = entry.GetPropertyID();
      if (id == kRestorablePointers || id == kDisplayOrder || entry.GetValueCount() == 0) continue;
      out << " [" << id << ':';
      for (int32_t i = 1; i <= object->GetValueCount(id); ++i) {
        CZTValue v;
        object->GetPropertyValue(id, v, i);
        if (v.GetType() == kValueTypeObject)
          out << " o" << (v.GetObject() ? v.GetObject()->GetObjectID() : -1);
        else
          out << ' ' << v.GetType() << '/' << v.GetPayload();
      }
      out << ']';
    }
    out << '\n';
  }
  (void)root;
  return out.str();
}

TEST_F(UndoableEditTest, RandomEditSequenceUndoesAndRedoesExactly) {
  std::mt19937 random(20240611u);
  std::vector<CZTObject*> pool{a, b, c};
  PutInts(a, {3, 1});
  ASSERT_TRUE(UndoableAddObjectLink(a, kLink, b, 0, nullptr, false, false));
  const std::string start = Dump(root, project);

  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  auto live = [&] {
    std::vector<CZTObject*> out;
    for (CZTObject* o : pool)
      if (o->GetStatusFlag() != kDeleted) out.push_back(o);
    return out;
  };
  // The state after every step: undo must walk back through each of them
  // and redo forward again, so a failure names the first step that breaks.
  std::vector<std::string> states{start};
  std::vector<int> kinds;
  for (int i = 0; i < 300; ++i) {
    std::vector<CZTObject*> objects = live();
    CZTObject* x = objects[pick(objects.size())];
    CZTObject* y = objects[pick(objects.size())];
    const int32_t count = x->GetValueCount(kInts);
    const auto position = static_cast<int32_t>(pick(static_cast<size_t>(count) + 3));
    const int kind = static_cast<int>(pick(10));
    const size_t entries = UndoCount();
    manager.BeginTransaction();
    switch (kind) {
      case 0: UndoablePutPropertyValue(x, kInts, CZTValue(static_cast<int>(pick(50))), position, nullptr, true); break;
      case 1: UndoableModifyPropertyValue(x, kInts, CZTValue(static_cast<int>(pick(50))), position, nullptr, true); break;
      case 2: UndoableRemovePropertyValueAt(x, kInts, position, nullptr, true); break;
      case 3: UndoableReplacePropertyValues(x, kInts, {CZTValue(static_cast<int>(pick(9)))}, nullptr, true); break;
      case 4: UndoableAddObjectLink(x, kLink, y, 0, nullptr, true, false); break;
      case 5: UndoableRemoveObjectLink(x, kLink, static_cast<int32_t>(pick(3)), nullptr, true, false); break;
      case 6: UndoableSetOrAddObjectLink(x, kLink, y, 1, nullptr, true, false); break;
      case 7:
        if (CZTObject* made = UndoableCreateChildObject(x, L"N", 0, kZTOObject, nullptr, true)) pool.push_back(made);
        break;
      case 8: UndoableSetName(x, CZTStringPool::Instance().Intern(std::to_wstring(pick(20)).c_str()), nullptr, true); break;
      // The first object stays, so that some object is always left.
      case 9:
        if (x != a) UndoableDeleteObject(x, nullptr, true);
        break;
    }
    manager.EndTransaction();
    // A step that recorded nothing is no undo step; one that did is, even
    // when it left the dump as it was (a name set to itself).
    if (UndoCount() != entries) {
      states.push_back(Dump(root, project));
      kinds.push_back(kind);
    } else {
      ASSERT_EQ(Dump(root, project), states.back()) << "step " << i << " changed data without a record";
    }
  }
  ASSERT_GT(states.size(), 100u);
  ASSERT_NE(states.front(), states.back());
  for (size_t k = states.size() - 1; k > 0; --k) {
    ASSERT_TRUE(manager.CanUndo());
    manager.Undo();
    ASSERT_EQ(Dump(root, project), states[k - 1]) << "undo of step " << k << " (edit kind " << kinds[k - 1] << ")";
  }
  EXPECT_FALSE(manager.CanUndo());
  for (size_t k = 1; k < states.size(); ++k) {
    ASSERT_TRUE(manager.CanRedo());
    manager.Redo();
    ASSERT_EQ(Dump(root, project), states[k]) << "redo of step " << k << " (edit kind " << kinds[k - 1] << ")";
  }
}

}  // namespace
