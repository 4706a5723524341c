#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;
using Bytes = std::vector<uint8_t>;

class ProjectArchiveTest : public SerializeFixture {
 protected:
  // A project with owned children, a peg, and references both ways.
  void BuildProject() {
    project = CZTBProject::From(root->CreateProject(L"Project"));
    a = project->CreateChildOfClass(L"A", 0, kZTOObject, true, true);
    b = project->CreateChildOfClass(L"B", 0, kZTOObject, true, true);
    a1 = a->CreateChildOfClass(L"A.1", 0, kZTOObject, true, true);
    a->PutPropertyValue(kNumber, CZTValue(-12), 0);
    a->PutPropertyValue(kText, CZTValue(CZTStringPool::Instance().Intern(L"hello")), 0);
    a->PutPropertyValue(kReals, CZTValue(0.25), 0);
    a->PutPropertyValue(kReals, CZTValue(4.0), 0);
    a->PutPropertyValue(kNotSaved, CZTValue(5), 0);
    a->PutPropertyValue(kFriends, CZTValue(b), 0);
    a->PutPropertyValue(kFriends, CZTValue(a1), 0);
    b->PutPropertyValue(kFriendOf, CZTValue(a), 0);
    a1->PutPropertyValue(kFriendOf, CZTValue(a), 0);
    b->PutPropertyValue(kBuddy, CZTValue(a1), 0);
    CZTObject* peg = root->CreateObject(L"Peg", kZTOObject, true, true);
    a1->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
    peg->PutPropertyValue(kPegLeft, CZTValue(a1), 0);
    ids = {a->GetObjectID(), b->GetObjectID(), a1->GetObjectID(), peg->GetObjectID()};
  }

  Bytes Save(int32_t mode = kArchiveMode_ProjectFile) {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, mode));
    return ar.TakeBytes();
  }

  void Load(const Bytes& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  }

  static CZTObject* First(CZTObject* o, uint32_t id) {
    CZTValue v;
    return o && o->GetPropertyValue(id, v, 1) ? v.GetObject() : nullptr;
  }

  CZTBProject* project = nullptr;
  CZTObject *a = nullptr, *b = nullptr, *a1 = nullptr;
  std::vector<int32_t> ids;
};

TEST_F(ProjectArchiveTest, ProjectSavesAndLoadsBackIdentical) {
  BuildProject();
  const Bytes saved = Save();
  Reopen();
  Load(saved);
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);

  CZTBProject* p = CZTBProject::From(root->GetActiveProject());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetChildCount(), 2);
  CZTObject* ra = p->GetChildAt(1);
  CZTObject* rb = p->GetChildAt(2);
  ASSERT_STREQ(ra->GetCode(), L"A");
  ASSERT_STREQ(rb->GetCode(), L"B");
  ASSERT_EQ(ra->GetChildCount(), 1);
  CZTObject* ra1 = ra->GetChildAt(1);
  EXPECT_STREQ(ra1->GetCode(), L"A.1");
  EXPECT_EQ(ra1->GetParent(), ra);
  EXPECT_EQ(ra->GetObjectID(), ids[0]);
  EXPECT_EQ(rb->GetObjectID(), ids[1]);
  EXPECT_EQ(ra1->GetObjectID(), ids[2]);
  EXPECT_EQ(root->LookupObjectFromObjectID(ids[2]), ra1);

  CZTValue v;
  ASSERT_TRUE(ra->GetPropertyValue(kNumber, v, 1));
  EXPECT_EQ(v.GetInt4(), -12);
  ASSERT_TRUE(ra->GetPropertyValue(kText, v, 1));
  EXPECT_STREQ(v.GetSymbol(), L"hello");
  std::vector<CZTValue> reals;
  ra->GetPropertyValues(kReals, reals);
  ASSERT_EQ(reals.size(), 2u);
  EXPECT_EQ(reals[0].GetFloat8(), 0.25);
  EXPECT_EQ(reals[1].GetFloat8(), 4.0);
  EXPECT_EQ(ra->GetValueCount(kNotSaved), 0);

  std::vector<CZTValue> friends;
  ra->GetPropertyValues(kFriends, friends);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0].GetObject(), rb);
  EXPECT_EQ(friends[1].GetObject(), ra1);
  EXPECT_EQ(First(rb, kFriendOf), ra);
  EXPECT_EQ(First(rb, kBuddy), ra1);

  CZTObject* peg = First(ra1, kZTOObject_RightPeg);
  ASSERT_NE(peg, nullptr);
  EXPECT_EQ(peg->GetObjectID(), ids[3]);
  EXPECT_EQ(First(peg, kPegLeft), ra1);

  // Saving what was read gives the same bytes again.
  EXPECT_EQ(Save(), saved);
}

TEST_F(ProjectArchiveTest, UndoOfDeletingAProjectChildRestoresItsParentAndAFileKeepsTheIds) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"RestorablePointers", kRestorablePointers, kValueTypeRestorablePointers,
                            false, false);
  root->GetPropertyDef(kZTOObject_Parent)->SetLinkInfo(false, kZTOObject_Child, kNoPropertyID);
  BuildProject();
  // The project draws no id of its own: its first object takes the first id.
  EXPECT_EQ(project->GetObjectID(), -1);
  EXPECT_EQ(a->GetObjectID(), 1000000);
  CZTCommandManager manager;
  SetCommandManager(&manager);
  for (int round = 0; round < 2; ++round) {
    manager.BeginTransaction();
    UndoableDeleteObject(b, nullptr, true);
    manager.EndTransaction();
    ASSERT_EQ(project->GetChildCount(), 1);
    EXPECT_EQ(b->GetParent(), nullptr);
    manager.Undo();
    EXPECT_EQ(b->GetParent(), project) << "round " << round;
    ASSERT_EQ(project->GetChildCount(), 2);
    EXPECT_EQ(project->GetChildAt(2), b);
    EXPECT_EQ(First(b, kFriendOf), a);
    manager.Redo();  // deletes again; the next undo brings it back again
    EXPECT_EQ(project->GetChildCount(), 1);
    manager.Undo();
    EXPECT_EQ(b->GetParent(), project);
  }
  manager.Clear();
  SetCommandManager(nullptr);

  const Bytes saved = Save();
  Reopen();
  Load(saved);
  CZTBProject* p = CZTBProject::From(root->GetActiveProject());
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetChildCount(), 2);
  EXPECT_EQ(p->GetChildAt(1)->GetObjectID(), ids[0]);
  EXPECT_EQ(p->GetChildAt(2)->GetObjectID(), ids[1]);
  EXPECT_EQ(p->GetChildAt(2)->GetParent(), p);
  EXPECT_EQ(root->LookupObjectFromObjectID(ids[1]), p->GetChildAt(2));
  EXPECT_EQ(p->GetObjectID(), -1);
}

TEST_F(ProjectArchiveTest, HeaderAndEndMarkerHaveTheirFixedForm) {
  root->CreateProject(L"Project");
  const Bytes bytes = Save();
  ASSERT_GE(bytes.size(), 34u);
  int32_t head[6];
  std::memcpy(head, bytes.data(), sizeof head);
  EXPECT_EQ(head[0], kProgramVersionMajor);
  EXPECT_EQ(head[1], kProgramVersionMinor);
  EXPECT_EQ(head[2], kProgramVersionRevision);
  EXPECT_EQ(head[3], kProgramVersionBuild);
  EXPECT_EQ(head[4], static_cast<int32_t>(root->GetNextObjectID()));
  EXPECT_EQ(head[5], 0);
  const Bytes eof{0xFF, 0xFE, 0xFF, 0x03, 0x45, 0x00, 0x4F, 0x00, 0x46, 0x00};
  EXPECT_TRUE(std::equal(eof.begin(), eof.end(), bytes.end() - 10));
}

TEST_F(ProjectArchiveTest, FileReadBesideAnOpenProjectIsAddedAsProject2) {
  BuildProject();
  project->SetInternedCode(CZTStringPool::Instance().Intern(L"Plant"));  // stored with its values
  CZTObject* savedWorkspace = root->CreateChildOfClass(L"Workspace", 0, kZTOObject, true, true);
  savedWorkspace->PutPropertyValue(kNumber, CZTValue(1), 0);
  const Bytes saved = Save();

  Reopen();
  CZTProjectBase* open = root->CreateProject(L"Project");
  CZTObject* workspace = root->CreateChildOfClass(L"Workspace", 0, kZTOObject, true, true);
  workspace->PutPropertyValue(kNumber, CZTValue(7), 0);
  Load(saved);

  ASSERT_EQ(root->GetProjectCount(), 2);
  EXPECT_EQ(root->GetProject(0), open);
  EXPECT_STREQ(open->GetCode(), L"Project");
  CZTProjectBase* added = root->GetProject(1);
  EXPECT_EQ(root->GetActiveProject(), added);
  EXPECT_STREQ(added->GetCode(), L"Project2");
  EXPECT_EQ(added->GetChildCount(), 2);
  ASSERT_EQ(workspace->GetValueCount(kNumber), 1);
  CZTValue v;
  ASSERT_TRUE(workspace->GetPropertyValue(kNumber, v, 1));
  EXPECT_EQ(v.GetInt4(), 7);
}

TEST_F(ProjectArchiveTest, OlderFileReadsReferencesWithoutInverseLinks) {
  BuildProject();
  Bytes saved = Save();
  // Version 1.0.2.0 packs to 10200: not above it.
  const int32_t old[4] = {1, 0, 2, 0};
  std::memcpy(saved.data(), old, sizeof old);
  Reopen();
  zt::CArchive ar(zt::CArchive::load, saved);
  ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
  EXPECT_FALSE(root->GetArchiveVersionInfo()->fileAbove10200);
  EXPECT_EQ(root->GetArchiveVersionInfo()->fileVersion, 10200);
  CZTObject* rb = root->GetActiveProject()->GetChildAt(2);
  CZTObject* ra1 = First(rb, kBuddy);
  ASSERT_NE(ra1, nullptr);
  EXPECT_STREQ(ra1->GetCode(), L"A.1");
}

TEST_F(ProjectArchiveTest, TwoProjectSectionsGoIntoTwoProjects) {
  BuildProject();
  Bytes one = Save();
  // Header (24) + empty workspace values; then the project count. Build a
  // file holding the same project section twice.
  zt::CArchive ws(zt::CArchive::store);
  CZTObject scratch(0);
  scratch.SerializeValues(ws, true);
  const size_t countAt = 24 + ws.GetBytes().size();
  zt::CArchive wsLinks(zt::CArchive::store);
  scratch.SerializeLinks(wsLinks, true, false);
  const size_t tail = wsLinks.GetBytes().size() + 10;
  Bytes section(one.begin() + static_cast<long>(countAt + 4), one.end() - static_cast<long>(tail));
  Bytes two(one.begin(), one.begin() + static_cast<long>(countAt));
  const int32_t count = 2;
  two.insert(two.end(), reinterpret_cast<const uint8_t*>(&count),
             reinterpret_cast<const uint8_t*>(&count) + 4);
  two.insert(two.end(), section.begin(), section.end());
  two.insert(two.end(), section.begin(), section.end());
  two.insert(two.end(), one.end() - static_cast<long>(tail), one.end());

  Reopen();
  Load(two);
  ASSERT_EQ(root->GetProjectCount(), 2);
  EXPECT_EQ(root->GetProject(0)->GetChildCount(), 2);
  EXPECT_EQ(root->GetProject(1)->GetChildCount(), 2);
  EXPECT_STREQ(root->GetProject(1)->GetCode(), L"Project2");  // not the stored name
}

// Every truncation of a real file, and a few damaged ones, fail with a clear
// error, leave no project behind and leave the reading mode.
TEST_F(ProjectArchiveTest, DamagedFilesFailCleanly) {
  BuildProject();
  const Bytes saved = Save();
  Reopen();
  auto expectClean = [&](const Bytes& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    root->SetEditMode(kEditMode_Reading);
    EXPECT_THROW(root->SerializeDocument(ar, kArchiveMode_ProjectFile), std::runtime_error);
    EXPECT_EQ(root->GetProjectCount(), 0);
    EXPECT_EQ(root->GetActiveProject(), nullptr);
    EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  };
  for (size_t cut = 0; cut + 10 < saved.size(); ++cut) {
    SCOPED_TRACE(cut);
    expectClean(Bytes(saved.begin(), saved.begin() + static_cast<long>(cut)));
  }
  // A class number nobody can create, a negative count, garbage.
  Bytes badClass = saved;
  zt::CArchive ws(zt::CArchive::store);
  CZTObject scratch(0);
  scratch.SerializeValues(ws, true);
  const size_t firstGroup = 24 + ws.GetBytes().size() + 4;
  const int32_t oneDef = 1, bogus = 4242;
  std::memcpy(badClass.data() + firstGroup, &oneDef, 4);
  std::memcpy(badClass.data() + firstGroup + 4, &bogus, 4);
  expectClean(badClass);
  Bytes negative = saved;
  const int32_t minus = -3;
  std::memcpy(negative.data() + firstGroup, &minus, 4);
  expectClean(negative);
  Bytes garbage(saved.size());
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  expectClean(garbage);
}

TEST_F(ProjectArchiveTest, DamagedEntriesAreNamedInTheError) {
  project = CZTBProject::From(root->CreateProject(L"Project"));
  CZTObject* only = project->CreateChildOfClass(L"Only", 0, kZTOObject, true, true);
  const int32_t id = only->GetObjectID();
  const Bytes saved = Save();
  Reopen();
  // The child's id is written last in the links pass, where it names the
  // object whose links follow.
  size_t last = std::string::npos;
  for (size_t i = 0; i + 4 <= saved.size(); ++i)
    if (std::memcmp(saved.data() + i, &id, 4) == 0) last = i;
  ASSERT_NE(last, std::string::npos);
  Bytes dangling = saved;
  const int32_t nowhere = id + 777777;
  std::memcpy(dangling.data() + last, &nowhere, 4);
  std::string error = "loaded";
  try {
    zt::CArchive ar(zt::CArchive::load, dangling);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // Nothing half-read stays.
  EXPECT_EQ(root->GetProjectCount(), 0);
  EXPECT_NE(error.find("business objects entry 1"), std::string::npos) << error;
  EXPECT_NE(error.find(std::to_string(nowhere)), std::string::npos) << error;
}

TEST_F(ProjectArchiveTest, HugeNextObjectIdIsOnlyASizeHint) {
  root->CreateProject(L"Project");
  Bytes saved = Save();
  const int32_t huge = INT32_MAX;
  std::memcpy(saved.data() + 16, &huge, 4);
  Reopen();
  Load(saved);
  EXPECT_EQ(root->GetProjectCount(), 1);
}

class FullDiskStream : public zt::CArchiveStream {
 public:
  std::size_t Read(void*, std::size_t) override { return 0; }
  void Write(const void*, std::size_t) override {
    throw zt::CFileException(zt::CFileException::diskFull, 28, L"full");
  }
};

TEST_F(ProjectArchiveTest, FailedWriteIsReportedToTheCaller) {
  BuildProject();
  FullDiskStream stream;
  zt::CArchive ar(stream, zt::CArchive::store, 16);
  EXPECT_FALSE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
  EXPECT_EQ(root->GetEditMode(), kEditMode_Idle);
  ar.Abort();
}

// Objects never given an id are written under the no-id marker; reading
// finds them by their place, so the references they hold come back.
TEST_F(ProjectArchiveTest, ObjectsWithoutIdsKeepTheirReferences) {
  project = CZTBProject::From(root->CreateProject(L"Project"));
  CZTObject* loose = project->CreateChildOfClass(L"Loose", 0, kZTOObject, false, true);
  CZTObject* named = project->CreateChildOfClass(L"Named", 0, kZTOObject, true, true);
  CZTObject* inner = loose->CreateChildOfClass(L"Inner", 0, kZTOObject, false, true);
  ASSERT_EQ(loose->GetObjectID(), kObjectID_None);
  ASSERT_EQ(inner->GetObjectID(), kObjectID_None);
  loose->PutPropertyValue(kBuddy, CZTValue(named), 0);
  inner->PutPropertyValue(kBuddy, CZTValue(named), 0);
  const Bytes saved = Save();
  Reopen();
  Load(saved);

  CZTObject* p = root->GetActiveProject();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->GetChildCount(), 2);
  CZTObject* rLoose = p->GetChildAt(1);
  CZTObject* rNamed = p->GetChildAt(2);
  ASSERT_STREQ(rLoose->GetCode(), L"Loose");
  ASSERT_EQ(rLoose->GetChildCount(), 1);
  EXPECT_EQ(First(rLoose, kBuddy), rNamed);
  EXPECT_EQ(First(rLoose->GetChildAt(1), kBuddy), rNamed);
  EXPECT_EQ(Save(), saved);
}

}  // namespace
