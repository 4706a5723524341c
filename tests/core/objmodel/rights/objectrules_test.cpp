#include "core/objmodel/rights/objectrules.h"

#include <gtest/gtest.h>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/userinterface.h"
#include "tests/core/objmodel/rootfixture.h"

namespace {

constexpr int32_t kRulesNoClass = 0xFFFF;
constexpr uint32_t kRulesNoProperty = 0xFFFF;

class ObjectRulesTest : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    auto& pool = CZTStringPool::Instance();
    for (auto [number, name] : {std::pair{7, L"DBIO"}, {15, L"Work"}, {16, L"Order"}, {18, L"Master"},
                                {21, L"MasterUseInstruction"}, {30, L"Spec"}, {76, L"CommandObject"},
                                {95, L"Command"}, {104, L"Menu"}, {236, L"RefExecutor"}})
      root->LookupOrCreateClassDef(number, pool.Intern(name));
    project = CZTBProject::From(root->CreateProject(L"P"));
  }
  CZTObject* Child(CZTObject* parent, const wchar_t* code, int32_t cls) {
    auto* child = new CZTObject(code, cls);
    CZTObject::LinkChild(parent, child);
    return child;
  }
  CZTBProject* project = nullptr;
};

TEST_F(ObjectRulesTest, DeletionByClassAndTheFinalChecks) {
  CZTObject* plain = Child(project, L"plain", kZTOObject);
  // Import/export definitions outside the tree count as special objects.
  CZTObject ioObject(L"io", kZTIDBIO);
  CZTObject usedObject(L"used", kZTIDBIO);
  CZTObject* io = &ioObject;
  CZTObject* usedIO = &usedObject;
  for (CZTObject* each : {io, usedIO}) each->PutPropertyValue(79, CZTValue(1), 0);
  usedIO->PutPropertyValue(843, CZTValue(1), 0);
  CZTObject* system = Child(project, L"system", kZTOObject);
  system->SetSystemObject(true);
  CZTObject loose(L"loose", kZTOObject);  // no owner, not special
  CZTObject special(L"special", kZTOObject);
  special.PutPropertyValue(79, CZTValue(1), 0);
  CZTPropertyDef* builtIn = nullptr;
  root->RegisterPropertyDef(builtIn, L"BuiltIn", 4000, kValueTypeInt4, false, false);
  struct Case {
    const CZTObject* object;
    bool deletable;
  } cases[] = {{plain, true},    {io, true},        {usedIO, false},  {system, false},
               {&loose, false},  {&special, true},  {builtIn, false}, {nullptr, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.object ? k.object->GetCode() : L"(null)");
    EXPECT_EQ(IsObjectDeletable(k.object), k.deletable);
  }
}

TEST_F(ObjectRulesTest, ComputedDisplayStrings) {
  CZTObject* spec = Child(project, L"S", 30);
  CZTObject* command = Child(project, L"C", 95);
  CZTObject* executor = Child(project, L"X", 236);
  CZTObject* commandRoot = Child(project, L"Root", 76);
  CZTObject* plain = Child(project, L"plain", kZTOObject);
  EXPECT_TRUE(HasComputedDisplayString(spec));
  EXPECT_TRUE(HasComputedDisplayString(command));
  EXPECT_TRUE(HasComputedDisplayString(executor));
  EXPECT_FALSE(HasComputedDisplayString(commandRoot));
  EXPECT_FALSE(HasComputedDisplayString(plain));
  // A spec elsewhere types its text.
  EXPECT_FALSE(HasComputedDisplayString(Child(plain, L"S2", 30)));
  // Fixed: composed or not deletable.
  EXPECT_TRUE(IsFixedObject(spec));
  EXPECT_FALSE(IsFixedObject(plain));
}

TEST_F(ObjectRulesTest, ContainersClassesAndOwnerProperties) {
  std::vector<int32_t> creatable;
  CollectCreatableClassIDs(16, creatable);
  EXPECT_EQ(creatable, (std::vector<int32_t>{15, 22, 23, 24, 25, 16}));
  CZTObject commands(L"commands", 76);
  EXPECT_EQ(GetContainedClassID(&commands), 77);
  EXPECT_EQ(GetContainedClassID(nullptr), kRulesNoClass);
  CZTObject master(L"M", 18);
  CZTObject use(L"U", 21);
  CZTObject sub(L"M2", 18);
  EXPECT_EQ(GetOwnerPropertyIDForClass(&master, 21), 154u);
  EXPECT_EQ(GetCommonOwnerPropertyID({&sub, &use}, &master), kRulesNoProperty);
  EXPECT_EQ(GetCommonOwnerPropertyID({}, &master), kRulesNoProperty);
  EXPECT_TRUE(IsClassAcceptedFor(16, 22));
  EXPECT_FALSE(IsClassAcceptedFor(16, 17));
  EXPECT_TRUE(IsClassAcceptedFor(76, 95));
  EXPECT_TRUE(IsClassAcceptedFor(42, 158));
  EXPECT_FALSE(IsClassAcceptableForProperty(15, nullptr, 1));
  EXPECT_FALSE(IsClassAcceptableForProperty(43, &master, 962));
}

TEST_F(ObjectRulesTest, ClassAndPropertyTables) {
  struct CodeCase {
    int32_t cls;
    uint32_t code;
  } codes[] = {{13, kRulesNoProperty}, {14, 1245}, {16, 1181}, {154, 2072}, {kZTOObject, 3}, {50123, 3}};
  for (const CodeCase& k : codes) EXPECT_EQ(GetCodePropertyID(k.cls), k.code) << k.cls;
  EXPECT_TRUE(UsesPlainCodeProperty(kZTOObject));
  EXPECT_FALSE(UsesPlainCodeProperty(16));
  EXPECT_TRUE(IsKeyPropertyID(11, 14));
  EXPECT_FALSE(IsKeyPropertyID(11, 16));
  EXPECT_TRUE(IsKeyPropertyID(1181, 16));
  EXPECT_TRUE(IsResultClassID(168));
  EXPECT_FALSE(IsResultClassID(16));
  EXPECT_FALSE(IsDataClassID(158));
  EXPECT_TRUE(IsDataClassID(16));
  EXPECT_FALSE(IsDataObject(nullptr));
  CZTPropertyDef* reverse = nullptr;
  root->RegisterPropertyDef(reverse, L"Item_Order_Rev", 1193, kValueTypeObject, false, false);
  EXPECT_TRUE(IsReverseLinkPropertyID(1193));
  EXPECT_FALSE(IsReverseLinkPropertyID(903));  // no definition
  CZTObject operation(L"O", 15);
  operation.PutPropertyValue(222, CZTValue(9), 0);
  EXPECT_FALSE(IsSortableListOwner(&operation));
  CZTObject work(L"W", 15);
  work.PutPropertyValue(222, CZTValue(3), 0);
  EXPECT_TRUE(IsSortableListOwner(&work));
}

// Answers every question with the same button and counts the questions.
class AnsweringUI : public zt::ConsoleUserInterface {
 public:
  explicit AnsweringUI(int answer) : answer_(answer) {}
  int MessageBox(std::wstring_view, std::wstring_view, uint32_t) override {
    ++asked;
    return answer_;
  }
  int asked = 0;

 private:
  int answer_;
};

TEST_F(ObjectRulesTest, DeletionPreparationAsksBeforeAClassGoesWithItsObjects) {
  // User definitions of the project.
  CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
  CZTObject::LinkChild(project, container);
  CZTClassDef* userClass = CreateUserClassDef(project, L"Mine", L"TableMine", false);
  ASSERT_NE(userClass, nullptr);
  CZTPropertyDef* userDef = CreateUserPropertyDefSimple(project, userClass, L"Note", kValueTypeSymbol, false, false);
  ASSERT_NE(userDef, nullptr);
  CZTObject* plain = Child(project, L"plain", kZTOObject);
  CZTObject* system = Child(project, L"system", kZTOObject);
  system->SetSystemObject(true);
  CZTObject* later = Child(project, L"later", kZTOObject);
  for (auto [answer, ok] : {std::pair{IDOK, true}, {IDCANCEL, false}}) {
    SCOPED_TRACE(answer);
    auto ui = std::make_shared<AnsweringUI>(answer);
    auto previous = zt::SetUserInterface(ui);
    std::vector<CZTObject*> objects{plain, system, userDef, userClass, later};
    std::vector<CZTPropertyDef*> definitions;
    EXPECT_EQ(PrepareObjectsForDeletion(objects, definitions), ok);
    zt::SetUserInterface(previous);
    EXPECT_EQ(ui->asked, 1);
    EXPECT_EQ(definitions, std::vector<CZTPropertyDef*>{userDef});
    if (ok)
      EXPECT_EQ(objects, (std::vector<CZTObject*>{plain, userClass, later}));
    else
      EXPECT_EQ(objects, (std::vector<CZTObject*>{plain, later}));
  }
}

}  // namespace
