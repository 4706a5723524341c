#include "business/master/ztbinstructionmaster.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "business/project/projectchangehandler.h"
#include "business/project/propertycache.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/assign/temporalintegratedmaster.h"

namespace {

constexpr uint32_t kInputPointer = kZTBMasterInputInstruction_InputInstructionMaster;
constexpr uint32_t kInputList = kZTBInputInstructionMaster_MasterInputInstruction;
constexpr uint32_t kUseList = kZTBUseInstructionMaster_MasterUseInstruction;

class InstructionMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBMasterInputInstruction, L"MasterInputInstruction"},
        {kZTBMasterUseInstruction, L"MasterUseInstruction"},
        {kZTBUseInstructionMaster, L"UseInstructionMaster"},
        {kZTBInputInstructionMaster, L"InputInstructionMaster"},
        {kZTBOutputInstructionMaster, L"OutputInstructionMaster"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    struct Row {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    };
    const Row rows[] = {{L"InputBomInst_InputInstructionMaster", kInputPointer, kValueTypeObject, false},
                        {L"InputInstMaster_InputBom", kInputList, kValueTypeObject, true},
                        {L"UseBomInst_UseInstructionMaster", kZTBUseBomInstruction_UseInstructionMaster,
                         kValueTypeObject, false},
                        {L"UseInstMaster_UseBom", kUseList, kValueTypeObject, true},
                        {L"UseInstMaster_Type", kZTBUseInstructionMaster_Type, kValueTypeEnum, false},
                        {L"InputInstMaster_Order", kZTBInputInstructionMaster_Order, kValueTypeInt4, false},
                        {L"OutputInstMaster_Order", kZTBOutputInstructionMaster_Order, kValueTypeInt4, false},
                        {L"UseInstMaster_Color", kZTBUseInstructionMaster_Color, kValueTypeInt4, false}};
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
      defs.push_back(def);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    inputs = Table(L"InputInstructionMasters", 128);
    outputs = Table(L"OutputInstructionMasters", 129);
    uses = Table(L"UseInstructionMasters", 130);
    SetCommandManager(&commands);
  }
  void TearDown() override {
    commands.Clear();
    SetCommandManager(nullptr);
    DestroyRootObject();
  }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    auto* table = new CZTObject(code, 0);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  CZTObject* Make(int32_t classNumber, const wchar_t* code, CZTObject* parent = nullptr) {
    CZTObject* object = root->GetObjectFactory()->CreateObject(code, classNumber, true, -1, true);
    if (parent != nullptr) CZTObject::LinkChild(parent, object);
    return object;
  }
  // The master input instruction has no class of its own yet: a plain
  // object of its class number, owned by a scratch folder.
  CZTObject* InputInstruction(const wchar_t* code) {
    if (scratch == nullptr) scratch = Table(L"Scratch", 0);
    auto* instruction = new CZTObject(code, kZTBMasterInputInstruction);
    CZTObject::LinkChild(scratch, instruction);
    // Undo records name their objects by id.
    instruction->SetObjectID(project->NewObjectID());
    root->RegisterObjectID(instruction);
    return instruction;
  }
  CZTBInputInstructionMaster* Input(const wchar_t* code) {
    return ToInputInstructionMaster(Make(kZTBInputInstructionMaster, code, inputs));
  }
  CZTBUseInstructionMaster* Use(const wchar_t* code) {
    return ToUseInstructionMaster(Make(kZTBUseInstructionMaster, code, uses));
  }
  static std::vector<CZTObject*> List(CZTObject* master, uint32_t listID) {
    std::vector<CZTObject*> out;
    std::vector<CZTValue> values;
    master->GetPropertyValues(listID, values);
    for (const CZTValue& value : values) out.push_back(value.GetObject());
    return out;
  }
  static CZTObject* Pointer(CZTObject* instruction, uint32_t pointerID) {
    CZTValue value;
    return instruction->GetPropertyValue(pointerID, value, 1) ? value.GetObject() : nullptr;
  }
  static std::wstring Code(const CZTObject* object) { return object->GetCode(); }
  static InternedString Intern(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* inputs = nullptr;
  CZTObject* outputs = nullptr;
  CZTObject* uses = nullptr;
  CZTObject* scratch = nullptr;
  std::vector<CZTPropertyDef*> defs;
  CZTCommandManager commands;
};

TEST_F(InstructionMasterTest, FactoryMakesTheThreeClasses) {
  EXPECT_NE(ToInputInstructionMaster(Make(kZTBInputInstructionMaster, L"a")), nullptr);
  EXPECT_NE(ToOutputInstructionMaster(Make(kZTBOutputInstructionMaster, L"b")), nullptr);
  CZTObject* use = Make(kZTBUseInstructionMaster, L"c");
  ASSERT_NE(ToUseInstructionMaster(use), nullptr);
  EXPECT_EQ(use->GetClassID(), kZTBUseInstructionMaster);
  EXPECT_EQ(use->GetClassNumber(), kZTBUseInstructionMaster);
}

TEST_F(InstructionMasterTest, LinkTakesCodeAndMovesBetweenLists) {
  CZTBInputInstructionMaster* in = Input(L"In");
  CZTBInputInstructionMaster* other = Input(L"Other");
  CZTObject* a = InputInstruction(L"x");
  CZTObject* b = InputInstruction(L"y");

  ASSERT_TRUE(LinkInstructionToMaster(a, kInputPointer, kInputList, in, true));
  ASSERT_TRUE(LinkInstructionToMaster(b, kInputPointer, kInputList, in, true));
  EXPECT_EQ(Code(a), L"In");
  EXPECT_EQ(Pointer(a, kInputPointer), in);
  EXPECT_EQ(List(in, kInputList), (std::vector<CZTObject*>{a, b}));

  // The same master again: only the code is retaken.
  a->SetCode(L"changed");
  EXPECT_TRUE(LinkInstructionToMaster(a, kInputPointer, kInputList, in, true));
  EXPECT_EQ(Code(a), L"In");
  EXPECT_EQ(in->GetValueCount(kInputList), 2);

  // Without addToMaster the instruction ends up in no list.
  EXPECT_TRUE(LinkInstructionToMaster(a, kInputPointer, kInputList, other, false));
  EXPECT_EQ(List(in, kInputList), (std::vector<CZTObject*>{b}));
  EXPECT_EQ(other->GetValueCount(kInputList), 0);
  EXPECT_EQ(Pointer(a, kInputPointer), other);
  EXPECT_EQ(Code(a), L"Other");

  // With it, at the end of the new list.
  EXPECT_TRUE(LinkInstructionToMaster(b, kInputPointer, kInputList, other, true));
  EXPECT_EQ(in->GetValueCount(kInputList), 0);
  EXPECT_EQ(List(other, kInputList), (std::vector<CZTObject*>{b}));

  EXPECT_FALSE(LinkInstructionToMaster(a, kInputPointer, kInputList, nullptr, true));
  EXPECT_EQ(Pointer(a, kInputPointer), other);
}

TEST_F(InstructionMasterTest, UseInstructionLinkDecidesMainResource) {
  CZTBUseInstructionMaster* main = Use(L"M");
  main->SetType(kUseInstMasterTypeMainResource);
  CZTBUseInstructionMaster* sub = Use(L"S");
  sub->SetType(kUseInstMasterTypeSubResource);
  auto* instruction = ToUseBomInstruction(Make(kZTBMasterUseInstruction, L""));
  ASSERT_NE(instruction, nullptr);
  EXPECT_FALSE(instruction->IsMainResource());
  ASSERT_TRUE(instruction->SetUseInstructionMaster(main, true));
  EXPECT_TRUE(instruction->IsMainResource());
  ASSERT_TRUE(instruction->SetUseInstructionMaster(sub, true));
  EXPECT_FALSE(instruction->IsMainResource());
  EXPECT_EQ(instruction->GetUseInstructionMaster(), sub);
  EXPECT_EQ(main->GetValueCount(kUseList), 0);
  EXPECT_EQ(List(sub, kUseList), (std::vector<CZTObject*>{instruction}));
}

TEST_F(InstructionMasterTest, UndoableLinkIsUndoneAndRedoneAsOne) {
  CZTBInputInstructionMaster* in = Input(L"In");
  CZTBInputInstructionMaster* other = Input(L"Other");
  CZTObject* a = InputInstruction(L"x");
  ASSERT_TRUE(LinkInstructionToMaster(a, kInputPointer, kInputList, in, true));

  commands.BeginTransaction();
  ASSERT_TRUE(UndoableSetInputInstructionMaster(a, other, true, nullptr, true));
  commands.EndTransaction();
  EXPECT_EQ(Code(a), L"Other");
  EXPECT_EQ(in->GetValueCount(kInputList), 0);

  commands.Undo();
  EXPECT_EQ(Code(a), L"In");
  EXPECT_EQ(Pointer(a, kInputPointer), in);
  EXPECT_EQ(List(in, kInputList), (std::vector<CZTObject*>{a}));
  EXPECT_EQ(other->GetValueCount(kInputList), 0);

  commands.Redo();
  EXPECT_EQ(Code(a), L"Other");
  EXPECT_EQ(Pointer(a, kInputPointer), other);
  EXPECT_EQ(in->GetValueCount(kInputList), 0);
  EXPECT_EQ(List(other, kInputList), (std::vector<CZTObject*>{a}));

  // A first link (no old master) is undone to no link at all.
  CZTObject* b = InputInstruction(L"y");
  commands.BeginTransaction();
  ASSERT_TRUE(UndoableSetInputInstructionMaster(b, in, true, nullptr, true));
  commands.EndTransaction();
  commands.Undo();
  EXPECT_EQ(Code(b), L"y");
  EXPECT_EQ(Pointer(b, kInputPointer), nullptr);
  EXPECT_EQ(in->GetValueCount(kInputList), 0);
}

TEST_F(InstructionMasterTest, CodeChangeReachesTheInstructions) {
  CZTBInputInstructionMaster* in = Input(L"In");
  CZTBUseInstructionMaster* use = Use(L"M");
  CZTObject* a = InputInstruction(L"x");
  CZTObject* b = InputInstruction(L"y");
  auto* u = ToUseBomInstruction(Make(kZTBMasterUseInstruction, L""));
  LinkInstructionToMaster(a, kInputPointer, kInputList, in, true);
  LinkInstructionToMaster(b, kInputPointer, kInputList, in, true);
  u->SetUseInstructionMaster(use, true);
  b->SetStatusFlagDirect(kAdded);
  in->SetCode(L"Main");
  use->SetCode(L"Main resource");
  const std::vector<CZTObject*> changed{in, use};

  // A record that does not start with Code changes nothing.
  const std::vector<uint16_t> notCode{static_cast<uint16_t>(kZTBInputInstructionMaster_Order),
                                      static_cast<uint16_t>(kZTOObject_Code)};
  EXPECT_TRUE(CZTBInputInstructionMaster::PropagateCodeChange(PropertyChangeRecord(&changed, &notCode, 0)));
  EXPECT_EQ(Code(a), L"In");

  root->SetTrackingStatus(true);
  const std::vector<uint16_t> code{static_cast<uint16_t>(kZTOObject_Code)};
  const PropertyChangeRecord record(&changed, &code, 0);
  EXPECT_TRUE(CZTBInputInstructionMaster::PropagateCodeChange(record));
  EXPECT_TRUE(CZTBOutputInstructionMaster::PropagateCodeChange(record));
  EXPECT_EQ(Code(a), L"Main");
  EXPECT_EQ(Code(b), L"Main");
  EXPECT_EQ(a->GetStatusFlag(), kModified);
  EXPECT_EQ(b->GetStatusFlag(), kAdded);  // a new instruction stays new
  EXPECT_EQ(Code(u), L"M");               // the input handler leaves use instructions alone
  EXPECT_TRUE(CZTBUseInstructionMaster::PropagateCodeChange(record));
  EXPECT_EQ(Code(u), L"Main resource");
}

TEST_F(InstructionMasterTest, FindOrCreateFindsByCodeAndCreatesOnce) {
  CZTBUseInstructionMaster* existing = Use(L"S");
  EXPECT_EQ(FindOrCreateUseInstructionMaster(uses, Intern(L"S"), true, false), existing);
  EXPECT_EQ(FindOrCreateUseInstructionMaster(uses, Intern(L"M"), false, false), nullptr);
  CZTBUseInstructionMaster* created = FindOrCreateUseInstructionMaster(uses, Intern(L"M"), true, false);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetParent(), uses);
  EXPECT_EQ(FindOrCreateUseInstructionMaster(uses, Intern(L"M"), true, false), created);
  EXPECT_EQ(uses->GetChildCount(), 2);

  // A child of another class with the code is never returned.
  Make(kZTBInputInstructionMaster, L"X", outputs);
  EXPECT_EQ(FindOrCreateOutputInstructionMaster(outputs, Intern(L"X"), false, false), nullptr);
  CZTBOutputInstructionMaster* beside = FindOrCreateOutputInstructionMaster(outputs, Intern(L"X"), true, false);
  ASSERT_NE(beside, nullptr);
  EXPECT_EQ(outputs->GetChildCount(), 2);
  EXPECT_EQ(FindOrCreateInputInstructionMaster(nullptr, Intern(L"X"), true, false), nullptr);
}

TEST_F(InstructionMasterTest, CreationReportsToTheCurrentDocumentsChangeSet) {
  const wchar_t* codes[] = {L"A", L"B"};
  for (const wchar_t* code : codes) {
    // Each document has its own batch; the first one is gone before the
    // second creation.
    auto batch = std::make_unique<CZTSynchroBatch>();
    SetSynchroBatch(batch.get());
    CZTBUseInstructionMaster* created = FindOrCreateUseInstructionMaster(uses, Intern(code), true, false);
    ASSERT_NE(created, nullptr);
    ASSERT_NE(batch->GetActiveChangeSet(), nullptr);
    EXPECT_TRUE(CZTBProjectChangeHandler::IsCreatedInChangeSet(batch->GetActiveChangeSet(),
                                                                created->GetObjectID()))
        << code;
    SetSynchroBatch(nullptr);
  }
}

TEST_F(InstructionMasterTest, OrderTypeAndColorReadDefaultsAndPositions) {
  CZTBInputInstructionMaster* first = Input(L"In");
  CZTBInputInstructionMaster* second = Input(L"Second");
  EXPECT_EQ(first->GetStoredOrder(), INT_MAX);
  EXPECT_EQ(second->GetOrder(), 2);
  second->SetOrder(7);
  second->SetOrder(1);
  EXPECT_EQ(second->GetOrder(), 1);
  EXPECT_EQ(second->GetValueCount(kZTBInputInstructionMaster_Order), 1);

  auto* out = ToOutputInstructionMaster(Make(kZTBOutputInstructionMaster, L"Out", outputs));
  EXPECT_TRUE(out->IsMain());
  EXPECT_EQ(ToOutputInstructionMaster(Make(kZTBOutputInstructionMaster, L"Loose"))->GetOrder(), INT_MAX);

  CZTBUseInstructionMaster* use = Use(L"M");
  EXPECT_EQ(use->GetType(), kUseInstMasterTypeUnset);
  EXPECT_FALSE(use->IsMainResource());
  defs[4]->SetDefaultValue(CZTValue(CZTEnum(1)));  // UseInstMaster_Type
  EXPECT_EQ(use->GetType(), kUseInstMasterTypeSubResource);
  use->SetType(kUseInstMasterTypeMainResource);
  EXPECT_TRUE(use->IsMainResource());
  EXPECT_EQ(use->GetOrder(), 1);

  EXPECT_EQ(use->GetColor(), INT_MAX);
  use->SetColor(12);
  EXPECT_EQ(use->GetColor(), 12);
  use->ModifyPropertyValue(kZTBUseInstructionMaster_Color, CZTValue(1.5), 1);
  EXPECT_EQ(use->GetColor(), INT_MAX);  // only a whole number counts

  std::vector<int32_t> types;
  use->GetTypeValues(types);
  EXPECT_EQ(types, (std::vector<int32_t>{0, 1}));
  project->PutPropertyValue(kZTBProject_MasterFormat, CZTValue(CZTEnum(1)), 0);
  types.clear();
  use->GetTypeValues(types);
  EXPECT_EQ(types, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(InstructionMasterTest, TemporalMastersCreateTheMainResourceKindWhenMissing) {
  static_cast<CZTLTemporalIntegratedMasterManager*>(project->GetTemporalIntegratedMasterManager())
      ->Apply({});
  CZTObject* made = uses->FindChild(L"M", false);
  ASSERT_NE(ToUseInstructionMaster(made), nullptr);
  EXPECT_EQ(uses->GetChildCount(), 1);
}

}  // namespace
