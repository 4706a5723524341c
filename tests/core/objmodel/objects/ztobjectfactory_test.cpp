#include "core/objmodel/objects/ztobjectfactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/classtable.h"
#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/objects/ztuserclassobject.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

std::string Text(const char* text) { return text ? text : "(none)"; }

InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

// ---------------------------------------------------------------------------
// The table

TEST(ClassTable, CoversEveryBuiltInNumberOnceAndInOrder) {
  auto rows = GetClassTable();
  EXPECT_EQ(rows.size(), 232u);
  int withEnumerator = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(rows[i - 1].number, rows[i].number);
    }
    EXPECT_EQ(FindClassTableRow(rows[i].number), &rows[i]);
    if (rows[i].enumerator) ++withEnumerator;
  }
  EXPECT_EQ(withEnumerator, 104);
  for (int32_t n : {-1, 36, 84, 110, 211, 292, 294, 50000}) EXPECT_EQ(FindClassTableRow(n), nullptr) << n;
}

TEST(ClassTable, RowsMatchTheContractSpotChecks) {
  struct Case {
    int32_t number;
    const char* enumerator;
    const char* className;
    TClassStorage storage;
  };
  const Case cases[] = {
      {0, "kZTOObject", "CZTObject", kClassStorage_Heap},
      {2, "kZTOClassDef", "CZTClassDef", kClassStorage_Heap},
      {7, "kZTIDBIO", "CZIOObject", kClassStorage_Heap},
      {9, nullptr, "CZTLocaleDef", kClassStorage_Heap},
      {10, "kZTOMessage", "CZTMessage", kClassStorage_Small},
      {18, "kZTBMaster", "CZTBBom", kClassStorage_Small},
      {74, "kZTGIntegratedMaster", "CZTEMObject", kClassStorage_Small},
      {77, "kZTPDefaultSchedulingParameter", "CZTPCommand", kClassStorage_Heap},
      {97, "kZTPGatherOperations", "CZTPCommand_UploadOperation", kClassStorage_Heap},
      {109, nullptr, "CZTPCommand_PlugIn", kClassStorage_Heap},
      {146, "kZTPAssignConstrainedToPrivilege", "CZTPCommand_AssignConstrainedToResult",
       kClassStorage_Heap},
      {154, "kZTODailySalesPlan", "CZTBSalesPlan", kClassStorage_Small},
      {165, "kZTOManufacturingScheduleSummary", "CZTBScheduleSummary", kClassStorage_Heap},
      {202, "kZTBPurchaseUseBomInstruction", "CZTBPurchaseUseBomInstruction", kClassStorage_Small},
      {224, nullptr, "CZTChildIndex", kClassStorage_Heap},
      {227, nullptr, "CZTUser", kClassStorage_Small},
      {249, "kZTPSleep", "CZTPCommand_Sleep", kClassStorage_Heap},
      {293, nullptr, "CZTPCommand_GeneralSolver_SubResource1", kClassStorage_Heap},
  };
  for (const Case& c : cases) {
    const ClassTableRow* row = FindClassTableRow(c.number);
    ASSERT_NE(row, nullptr) << c.number;
    EXPECT_EQ(Text(row->enumerator), Text(c.enumerator)) << c.number;
    EXPECT_EQ(Text(row->className), Text(c.className)) << c.number;
    EXPECT_EQ(row->storage, c.storage) << c.number;
  }
}

TEST(ClassTable, ExactlySixNumbersAreRefused) {
  std::set<int32_t> refused;
  for (const ClassTableRow& row : GetClassTable())
    if (row.IsRefused()) refused.insert(row.number);
  EXPECT_EQ(refused, (std::set<int32_t>{1, 43, 44, 45, 50, 70}));
}

// ---------------------------------------------------------------------------
// Creation

class ObjectFactory : public RootFixture {
 protected:
  CZTObjectFactory& Factory() { return *root->GetObjectFactory(); }
  // Objects made by a test, deleted before the root goes.
  CZTObject* Keep(CZTObject* object) {
    if (object) kept.emplace_back(object);
    return object;
  }
  void TearDown() override {
    kept.clear();
    RootFixture::TearDown();
  }
  std::vector<std::unique_ptr<CZTObject>> kept;
};

TEST_F(ObjectFactory, BuildsTheClassOfEachAvailableRow) {
  root->LookupOrCreateClassDef(kClassNumberChildIndex, Intern(L"ChildIndex"));
  root->LookupOrCreateClassDef(84, Intern(L"NoClassOfItsOwn"));
  struct Case {
    int32_t number;
    const std::type_info& type;
    int32_t classID;  // what the object answers from GetClassID
  };
  const Case cases[] = {
      {kZTOObject, typeid(CZTObject), kZTOObject},
      {kZTOClassDef, typeid(CZTClassDef), kZTOClassDef},
      {kZTOPropertyDef, typeid(CZTPropertyDef), kZTOPropertyDef},
      {kZTBProject, typeid(CZTBProject), kZTBProject},
      {kClassNumberChildIndex, typeid(CZTChildIndex), kClassNumberChildIndex},
      {84, typeid(CZTObject), kZTOObject},  // no row: a plain object
  };
  for (const Case& c : cases) {
    for (bool interned : {false, true}) {
      CZTObject* object =
          interned ? Factory().CreateObjectInterned(Intern(L"Made"), c.number, false, -1, false)
                   : Factory().CreateObject(L"Made", c.number, false, -1, false);
      Keep(object);
      ASSERT_NE(object, nullptr) << c.number;
      EXPECT_EQ(typeid(*object), c.type) << c.number;
      EXPECT_EQ(object->GetClassID(), c.classID) << c.number;
      EXPECT_EQ(object->GetClassDef(), root->GetClassDef(c.number, true)) << c.number;
      EXPECT_EQ(object->GetCode(), Intern(L"Made")) << c.number;
      EXPECT_EQ(object->GetObjectID(), kObjectID_None);
    }
  }
}

TEST_F(ObjectFactory, NewClassDefinitionHasNoClassNumberYet) {
  auto* definition =
      dynamic_cast<CZTClassDef*>(Keep(Factory().CreateObject(L"X", kZTOClassDef, false, -1, false)));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetDefinedClassNumber(), 0xFFFF);
}

TEST_F(ObjectFactory, UserClassNumbersBuildUserClassObjects) {
  root->LookupOrCreateClassDef(50001, Intern(L"Machine"));
  CZTObject* object = Keep(Factory().CreateObject(L"M1", 50001, false, -1, false));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(typeid(*object), typeid(CZTUserClassObject));
  EXPECT_EQ(object->GetClassID(), 0);
  EXPECT_EQ(object->GetClassNumber(), 50001);
  // Unknown user class: refused outside loading.
  EXPECT_EQ(Factory().CreateObject(L"M2", 50002, false, -1, false), nullptr);
}

TEST_F(ObjectFactory, RefusedNumbersGiveNothingEvenWhileLoading) {
  root->SetEditMode(kEditMode_Reading);
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);
  const uint32_t next = project->GetNextObjectID();
  for (int32_t n : {1, 43, 44, 45, 50, 70}) {
    EXPECT_EQ(Factory().CreateObject(L"", n, true, -1, true), nullptr) << n;
    EXPECT_EQ(Factory().CreateObjectInterned(Intern(L""), n, true, -1, true), nullptr) << n;
  }
  EXPECT_EQ(project->GetNextObjectID(), next);
}

TEST_F(ObjectFactory, WithoutDefinitionOnlyLoadingCreates) {
  for (int32_t n : {36, -5, 300, 50007}) {
    root->SetEditMode(kEditMode_Idle);
    EXPECT_EQ(Factory().CreateObject(L"", n, false, -1, false), nullptr) << n;
    for (int32_t mode : {kEditMode_Reading, kEditMode_Arranging}) {
      root->SetEditMode(mode);
      CZTObject* object = Keep(Factory().CreateObject(L"", n, false, -1, false));
      ASSERT_NE(object, nullptr) << n;
      EXPECT_EQ(object->GetClassDef(), nullptr);
      EXPECT_EQ(typeid(*object) == typeid(CZTUserClassObject), n >= 50000) << n;
    }
  }
}

TEST_F(ObjectFactory, RowWhoseClassIsNotBuiltGivesNothing) {
  root->SetEditMode(kEditMode_Reading);
  int checked = 0;
  for (const ClassTableRow& row : GetClassTable()) {
    if (row.IsRefused() || CZTObjectFactory::IsClassAvailable(row.number)) continue;
    EXPECT_EQ(Factory().CreateObject(L"", row.number, false, -1, false), nullptr) << row.number;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(ObjectFactorySchema, BeforeAnyClassDefinitionOnlyTheSchemaObjectsAreMade) {
  CZTRootObject* root = CreateRootObject();
  CZTObjectFactory& factory = *root->GetObjectFactory();
  std::vector<std::unique_ptr<CZTObject>> made;
  auto make = [&](int32_t number, int32_t id) {
    CZTObject* object = factory.CreateObject(L"", number, true, id, false);
    if (object) made.emplace_back(object);
    return object != nullptr;
  };
  EXPECT_TRUE(make(kZTOClassDef, 3));
  EXPECT_TRUE(make(kZTOClassDef, 4102));
  EXPECT_FALSE(make(kZTOClassDef, 4103));
  EXPECT_TRUE(make(kZTOPropertyDef, 2));
  EXPECT_FALSE(make(kZTOPropertyDef, 3));
  EXPECT_FALSE(make(kZTOObject, 2));
  EXPECT_TRUE(make(kZTBProject, -1));
  made.clear();
  DestroyRootObject();
}

// ---------------------------------------------------------------------------
// Ids, registration, status

TEST_F(ObjectFactory, IdsAreDrawnKeptOrLeftAndRegisteredInTheRightTable) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);

  CZTObject* drawn = Keep(Factory().CreateObject(L"A", kZTOObject, true, -1, true));
  ASSERT_NE(drawn, nullptr);
  EXPECT_GE(drawn->GetObjectID(), 1000000);
  EXPECT_EQ(project->LookupObjectFromObjectID(drawn->GetObjectID()), drawn);

  CZTObject* given = Keep(Factory().CreateObject(L"B", kZTOObject, true, 5000, true));
  EXPECT_EQ(given->GetObjectID(), 5000);
  EXPECT_EQ(root->LookupObjectFromObjectID(5000), given);
  EXPECT_EQ(project->LookupObjectFromObjectID(5000), nullptr);

  CZTObject* high = Keep(Factory().CreateObject(L"C", kZTOObject, false, 2000000, true));
  EXPECT_EQ(project->LookupObjectFromObjectID(2000000), high);

  const size_t registered = project->GetRegisteredObjectCount();
  CZTObject* none = Keep(Factory().CreateObject(L"D", kZTOObject, false, -1, true));
  EXPECT_EQ(none->GetObjectID(), -1);
  EXPECT_EQ(project->GetRegisteredObjectCount(), registered);

  CZTObject* unregistered = Keep(Factory().CreateObject(L"E", kZTOObject, false, 6000, false));
  EXPECT_EQ(unregistered->GetObjectID(), 6000);
  EXPECT_EQ(root->LookupObjectFromObjectID(6000), nullptr);
}

TEST_F(ObjectFactory, MultiThreadModeDrawsUnderTheProjectLock) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  SetMultiThreadMode(true);
  CZTObject* object = Keep(Factory().CreateObject(L"A", kZTOObject, true, -1, true));
  SetMultiThreadMode(false);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(project->LookupObjectFromObjectID(object->GetObjectID()), object);
}

TEST_F(ObjectFactory, WithoutProjectNoIdIsDrawn) {
  CZTObject* object = Keep(Factory().CreateObject(L"A", kZTOObject, true, -1, true));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetObjectID(), -1);
}

TEST_F(ObjectFactory, TrackedStatusMarksNewObjectsAdded) {
  EXPECT_EQ(Keep(Factory().CreateObject(L"A", kZTOObject, false, -1, false))->GetStatusFlag(), kNone);
  root->SetTrackingStatus(true);
  EXPECT_EQ(Keep(Factory().CreateObject(L"B", kZTOObject, false, -1, false))->GetStatusFlag(), kAdded);
  root->SetTrackingStatus(false);
}

TEST_F(ObjectFactory, TextAndInternedCodesGiveTheSameObject) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);
  CZTObject* a = Keep(Factory().CreateObject(L"Same", kZTOPropertyDef, true, 7000, true));
  CZTObject* b = Keep(Factory().CreateObjectInterned(Intern(L"Same"), kZTOPropertyDef, true, 7001, true));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(typeid(*a), typeid(*b));
  EXPECT_EQ(a->GetCode(), b->GetCode());
  EXPECT_EQ(root->LookupObjectFromObjectID(7000), a);
  EXPECT_EQ(root->LookupObjectFromObjectID(7001), b);
  // A null code is the empty code in both forms.
  CZTObject* c = Keep(Factory().CreateObject(nullptr, kZTOObject, false, -1, false));
  CZTObject* d = Keep(Factory().CreateObjectInterned(nullptr, kZTOObject, false, -1, false));
  EXPECT_TRUE(c->HasEmptyCode());
  EXPECT_TRUE(d->HasEmptyCode());
}

TEST_F(ObjectFactory, TheRootsCreationFormsPassTheirArguments) {
  root->CreateProject(L"P");
  CZTObject* withID = Keep(root->CreateObjectWithID(L"GlobalViews", 995005, kZTOObject, true));
  ASSERT_NE(withID, nullptr);
  EXPECT_EQ(root->LookupObjectFromObjectID(995005), withID);
  CZTObject* symbol = Keep(root->CreateObjectWithSymbol(Intern(L"S"), kZTOObject, true, true));
  EXPECT_GE(symbol->GetObjectID(), 1000000);
}

// ---------------------------------------------------------------------------
// Registration

CZTObject* OtherText(const wchar_t* code, int32_t) { return new CZTChildIndex(code); }
CZTObject* OtherInterned(InternedString code, int32_t) { return new CZTChildIndex(code, kInternedCode); }

TEST(ObjectFactoryRegistration, RefusesRowsOfAnotherClassAndTakenRows) {
  CZTObjectFactory factory;  // registers the built classes
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(0, "CZTObject", OtherText, OtherInterned));
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(1, "CZTRootObject", OtherText, OtherInterned));
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(36, "CZTChildIndex", OtherText, OtherInterned));
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(50001, "CZTChildIndex", OtherText, OtherInterned));
  // The row of 10 builds CZTMessage, never another class.
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(10, "CZTChildIndex", OtherText, OtherInterned));
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(300, "CZTChildIndex", OtherText, OtherInterned));
  // A row already taken keeps its constructors; the same registration again
  // is accepted.
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(kClassNumberChildIndex, "CZTChildIndex", OtherText,
                                               OtherInterned));
  EXPECT_TRUE(CZTObjectFactory::RegisterCodeClass<CZTChildIndex>(kClassNumberChildIndex,
                                                                 "CZTChildIndex"));
  EXPECT_FALSE(CZTObjectFactory::RegisterClass(kZTOMessage, "CZTMessage", nullptr, nullptr));
  EXPECT_TRUE(CZTObjectFactory::IsClassAvailable(kClassNumberChildIndex));
  EXPECT_TRUE(CZTObjectFactory::IsClassAvailable(36));
  EXPECT_TRUE(CZTObjectFactory::IsClassAvailable(50001));
  EXPECT_FALSE(CZTObjectFactory::IsClassAvailable(1));
}

}  // namespace
