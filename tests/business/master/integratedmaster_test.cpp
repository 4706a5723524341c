// Integrated master rows: the ids a row answers (translated columns, the
// instruction's ids, computed objects), the typed writes, the sort order,
// the container its item or resource codes are found in, factory creation
// and the archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "business/master/ztbintegratedmaster.h"
#include "business/item/ztbitem.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbusebominstruction.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/referencesfromtext.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

constexpr uint32_t kEM_FinalItem = 385;
constexpr uint32_t kEM_InstObject = 392;
constexpr uint32_t kEM_ResOrItem = 393;
constexpr uint32_t kEM_Operation = 1814;
constexpr uint32_t kEM_TaskSelector = 1815;
constexpr uint32_t kEM_InputItem = 2833;
constexpr uint32_t kEM_OutputItem = 2834;
constexpr uint32_t kProc_Bom = 1014;

class IntegratedMasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    for (int32_t number :
         std::initializer_list<int32_t>{kZTBItem, kZTBResource, kZTBMaster, kZTBProcess,
                                        kZTBMasterUseInstruction, CZTBIntegratedMaster::kClassID})
      root->LookupOrCreateClassDef(number, pool.Intern((L"C" + std::to_wstring(number)).c_str()));
    // The columns the tests read, as a project defines them.
    const struct {
      uint32_t id;
      int32_t type;
      bool multi;
    } columns[] = {
        {kIMaster_FinalItem, kValueTypeObject, false},
        {kIMaster_TaskSelectorCode, kValueTypeSymbol, false},
        {kIMaster_InstructionType, kValueTypeEnum, false},
        {kIMaster_InstructionCode, kValueTypeSymbol, false},
        {kIMaster_ItemOrResource, kValueTypeObject, true},
        {kIMaster_ItemOrResource_Rev, kValueTypeObject, true},
        {kIMaster_Item, kValueTypeObject, false},
        {kIMaster_Item_Rev, kValueTypeObject, true},
        {kIMaster_PrevProcNo, kValueTypeInt4, false},
        {kIMaster_TimeConstraintMin, kValueTypeTimeExpr, false},
        {kIMaster_TimeConstraintMax, kValueTypeTimeExpr, false},
        {kIMaster_Version, kValueTypeSymbol, true},
        {kIMaster_Scrap, kValueTypeFloat8, false},
        {kIMaster_Task1Expr + 2, kValueTypeExpression, false},
        {kIMaster_TimeConstraintMinExpr, kValueTypeExpression, true},
        {kIMaster_TimeConstraintMaxExpr, kValueTypeExpression, true},
        {kZTBUseBomInstruction_Resource, kValueTypeObject, true},
    };
    for (const auto& c : columns) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"C" + std::to_wstring(c.id)).c_str(), c.id, c.type, c.multi,
                                false);
    }
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    items = Table(L"Items", 107);
    resources = Table(L"Resources", 108);
  }
  void TearDown() override {
    rows.clear();
    DestroyRootObject();
  }

  CZTObject* Table(const wchar_t* code, int32_t tableID) {
    CZTObject* table = project->CreateChildOfClass(code, 0, kZTOObject, true, true);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  // Rows are detached from the project tree, as the tables keep them.
  CZTBIntegratedMaster* Row() {
    rows.push_back(std::make_unique<CZTBIntegratedMaster>());
    return rows.back().get();
  }
  CZTBItem* Item(const wchar_t* code) {
    auto* item = new CZTBItem(code);
    CZTObject::LinkChild(items, item);
    return item;
  }
  CZTObject* Plain(CZTObject* parent, const wchar_t* code, int32_t classNumber) {
    auto* object = new CZTObject(code, classNumber);
    CZTObject::LinkChild(parent, object);
    return object;
  }
  static CZTObject* ReadObject(const CZTObject& row, uint32_t id) {
    CZTValue value;
    return row.GetPropertyValue(id, value, 1) ? value.GetObject() : nullptr;
  }
  static InternedString Code(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* items = nullptr;
  CZTObject* resources = nullptr;
  std::vector<std::unique_ptr<CZTBIntegratedMaster>> rows;
};

TEST(IntegratedMasterColumns, TranslationTable) {
  struct Case {
    uint32_t asked, column;
  } const cases[] = {
      {385, 897},   {386, 902},   {387, 899},   {390, 597},   {391, 598},   {393, 1597},
      {395, 605},   {487, 604},   {499, 898},   {552, 591},   {1813, 591},  {553, 592},
      {554, 595},   {555, 596},   {556, 600},   {557, 610},   {558, 616},   {567, 625},
      {577, 635},   {730, 613},   {731, 614},   {732, 615},   {733, 606},   {734, 607},
      {768, 601},   {769, 602},   {770, 603},   {777, 608},   {796, 593},   {804, 594},
      {1340, 612},  {1342, 611},  {1346, 609},  {1425, 2634}, {1426, 2635}, {1427, 2636},
      {1428, 2637}, {1452, 2629}, {1453, 2630}, {1454, 2631}, {2011, 2538}, {2013, 2540},
      {2014, 2878}, {2015, 2879}, {2048, 2628}, {2487, 2702}, {2488, 2703}, {2489, 2704},
      {2490, 2772}, {2515, 2632}, {2516, 2633}, {2656, 2700}, {2657, 2701}, {2698, 2705},
      {2835, 905},  {2897, 2893}, {2898, 2894}, {2899, 2895}, {2900, 2896}, {3837, 3833},
      {3838, 3834},
      // Ids without a column of their own, next to translated ones and the
      // columns themselves, stay as they are.
      {0, 0},       {384, 384},   {388, 388},   {392, 392},   {394, 394},   {578, 578},
      {729, 729},   {735, 735},   {1341, 1341}, {1429, 1429}, {2012, 2012}, {2491, 2491},
      {2901, 2901}, {3839, 3839}, {897, 897},   {1597, 1597}, {50000, 50000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CZTBIntegratedMaster::MapToIntegratedMasterPropertyID(c.asked), c.column) << c.asked;
}

TEST_F(IntegratedMasterTest, EasyMasterIdsReadTheColumns) {
  CZTBIntegratedMaster* row = Row();
  CZTBItem* finalItem = Item(L"F");
  CZTBItem* part = Item(L"A");
  row->PutPropertyValue(kIMaster_FinalItem, CZTValue(static_cast<CZTObject*>(finalItem)), 0);
  row->SetInstructionType(kIMasterInstruction_Input);
  row->SetPrevProcNo(30);
  row->PutPropertyValue(kIMaster_Task1Expr + 2,
                        CZTValue(kValueTypeExpression,
                                 new CZTExpression(L"1+2", 0xFFFF, 0xFFFF, 0xFFFF)),
                        0);
  row->SetItem(part);

  EXPECT_EQ(ReadObject(*row, kEM_FinalItem), finalItem);
  CZTValue value;
  ASSERT_TRUE(row->GetPropertyValue(390, value, 1));  // EM_InstructionType
  EXPECT_EQ(value.GetInt4(), kIMasterInstruction_Input);
  ASSERT_TRUE(row->GetPropertyValue(556, value, 0));  // EM_ProcRelation, last value
  EXPECT_EQ(value.GetInt4(), 30);
  std::vector<CZTValue> values;
  ASSERT_TRUE(row->GetPropertyValues(560, values));  // EM_Task3
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetType(), kValueTypeExpression);
  EXPECT_EQ(row->GetValueCount(560), 1);
  EXPECT_TRUE(row->HasPropertyValue(560, false));
  EXPECT_FALSE(row->HasPropertyValue(559, false));
  // The input and output item of an EasyMaster row are the row's item.
  EXPECT_EQ(ReadObject(*row, kEM_InputItem), part);
  EXPECT_EQ(ReadObject(*row, kEM_OutputItem), part);
  EXPECT_EQ(row->GetValueCount(kEM_OutputItem), 1);
}

TEST_F(IntegratedMasterTest, InstructionIdsAndInstructionObject) {
  CZTBIntegratedMaster* row = Row();
  CZTObject* machine = Plain(resources, L"M1", kZTBResource);
  // Without an instruction the row answers nothing for the instruction's
  // ids, even when its own store holds one of them.
  row->PutPropertyValue(kZTBUseBomInstruction_Resource, CZTValue(machine), 0);
  for (uint32_t id : {kEM_InstObject, static_cast<uint32_t>(kZTBUseBomInstruction_Resource)}) {
    CZTValue value;
    std::vector<CZTValue> values;
    EXPECT_EQ(row->GetValueCount(id), 0) << id;
    EXPECT_FALSE(row->HasPropertyValue(id, true)) << id;
    EXPECT_FALSE(row->GetPropertyValue(id, value, 1)) << id;
    EXPECT_FALSE(row->GetPropertyValues(id, values)) << id;
    EXPECT_TRUE(values.empty()) << id;
  }

  CZTBUseBomInstruction use(L"U1");
  use.PutPropertyValue(kZTBUseBomInstruction_Resource, CZTValue(machine), 0);
  row->SetInstruction(&use);
  EXPECT_EQ(ReadObject(*row, kEM_InstObject), &use);
  EXPECT_EQ(row->GetValueCount(kEM_InstObject), 1);
  std::vector<CZTValue> values;
  ASSERT_TRUE(row->GetPropertyValues(kEM_InstObject, values));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), &use);
  EXPECT_EQ(ReadObject(*row, kZTBUseBomInstruction_Resource), machine);
  EXPECT_EQ(row->GetValueCount(kZTBUseBomInstruction_Resource), 1);
  use.RemovePropertyValueAt(kZTBUseBomInstruction_Resource, 1, false);
  EXPECT_EQ(row->GetValueCount(kZTBUseBomInstruction_Resource), 0);

  // Clearing the row's status clears the instruction's too.
  use.SetStatusFlagDirect(kModified);
  row->SetStatusFlagDirect(kAdded);
  row->ClearStatusFlag();
  EXPECT_EQ(use.GetStatusFlag(), kNone);
  EXPECT_EQ(row->GetStatusFlag(), kNone);
}

TEST_F(IntegratedMasterTest, ProcessMasterAndTaskSelector) {
  CZTObject* processes = Table(L"Processes", 1000);
  CZTObject* process = Plain(processes, L"Cut", kZTBProcess);
  CZTObject* master = Plain(project, L"CutMaster", kZTBMaster);
  process->PutPropertyValue(kProc_Bom, CZTValue(master), 0);
  CZTObject* selector = Plain(master, L"TS1", kZTBMaster);
  Plain(master, L"", kZTBMaster);

  CZTBIntegratedMaster* row = Row();
  row->PutPropertyValue(kIMaster_Proc, CZTValue(process), 0);
  EXPECT_EQ(row->GetProcess(), process);
  EXPECT_EQ(ReadObject(*row, kEM_Operation), master);
  EXPECT_EQ(row->GetValueCount(kEM_Operation), 1);
  // No code, and then an empty code, name no task selector.
  EXPECT_EQ(row->GetValueCount(kEM_TaskSelector), 0);
  row->PutPropertyValue(kIMaster_TaskSelectorCode, CZTValue(Code(L"")), 0);
  EXPECT_EQ(row->GetTaskSelector(), nullptr);
  row->ModifyPropertyValue(kIMaster_TaskSelectorCode, CZTValue(Code(L"TS1")), 1);
  EXPECT_EQ(ReadObject(*row, kEM_TaskSelector), selector);
  row->ModifyPropertyValue(kIMaster_TaskSelectorCode, CZTValue(Code(L"TS9")), 1);
  EXPECT_EQ(row->GetTaskSelector(), nullptr);

  // An object of another class in the process column is no process.
  CZTBIntegratedMaster* other = Row();
  other->PutPropertyValue(kIMaster_Proc, CZTValue(master), 0);
  EXPECT_EQ(other->GetProcess(), nullptr);
  EXPECT_EQ(other->GetValueCount(kEM_Operation), 0);
}

TEST_F(IntegratedMasterTest, ItemOrResourceContainerFollowsInstructionType) {
  CZTPropertyDef* def = root->GetPropertyDef(kIMaster_ItemOrResource);
  ASSERT_NE(def, nullptr);
  struct Case {
    int32_t type;  // -1: no value
    CZTObject* container;
  } const cases[] = {
      {kIMasterInstruction_Input, items}, {kIMasterInstruction_Use, resources},
      {kIMasterInstruction_Output, items}, {-1, nullptr}, {0, nullptr}, {4, nullptr},
  };
  for (const Case& c : cases) {
    CZTBIntegratedMaster* row = Row();
    if (c.type >= 0) row->SetInstructionType(c.type);
    EXPECT_EQ(def->GetReferenceContainer(row), c.container) << c.type;
    EXPECT_EQ(GetIntegratedMasterCodeRoot(row), c.container) << c.type;
  }
  // Only a row has one; a missing item root gives none.
  EXPECT_EQ(def->GetReferenceContainer(items), nullptr);
  EXPECT_EQ(def->GetReferenceContainer(nullptr), nullptr);
  CZTBIntegratedMaster* row = Row();
  row->SetInstructionType(kIMasterInstruction_Input);
  items->ModifyPropertyValue(kTableID, CZTValue(1), 1);
  EXPECT_EQ(def->GetReferenceContainer(row), nullptr);
}

TEST_F(IntegratedMasterTest, TypedItemOrResourceCodeIsFoundInTheContainerOfTheInstructionType) {
  CZTBItem* item = Item(L"A");
  CZTObject* machine = Plain(resources, L"M1", kZTBResource);
  Plain(resources, L"A", kZTBResource);  // same code, other container
  const PropertyTextSettings locale;
  struct Case {
    int32_t type;  // -1: no value
    const wchar_t* text;
    int32_t status;
    CZTObject* found;
  } const cases[] = {
      {kIMasterInstruction_Input, L"A", 0, item},
      {kIMasterInstruction_Use, L"M1", 0, machine},
      {kIMasterInstruction_Input, L"M1", -1, nullptr},  // no such item
      {-1, L"A", -1, nullptr},                          // no container
  };
  for (const Case& c : cases) {
    CZTBIntegratedMaster* row = Row();
    if (c.type >= 0) row->SetInstructionType(c.type);
    EXPECT_EQ(UndoableSetObjectReferenceFromText(row, kIMaster_ItemOrResource, 1, c.text, locale, nullptr, L"",
                                                 nullptr, false),
              c.status)
        << c.type << " " << static_cast<int>(c.text[0]);
    EXPECT_EQ(ReadObject(*row, kIMaster_ItemOrResource), c.found) << c.type;
  }
}

TEST_F(IntegratedMasterTest, SingleValueWritesModifyOrPut) {
  CZTBIntegratedMaster* row = Row();
  EXPECT_EQ(row->GetInstructionType(), 0);
  EXPECT_TRUE(row->SetScrap(0.5));
  EXPECT_TRUE(row->SetScrap(0.25));
  EXPECT_TRUE(row->SetInstructionType(kIMasterInstruction_Use));
  EXPECT_TRUE(row->SetInstructionType(kIMasterInstruction_Output));
  EXPECT_TRUE(row->SetInstructionCode(Code(L"I1")));
  EXPECT_TRUE(row->SetYield(0.9));
  EXPECT_EQ(row->GetValueCount(kIMaster_Scrap), 1);
  EXPECT_EQ(row->GetValueCount(kIMaster_InstructionType), 1);
  EXPECT_EQ(row->GetInstructionType(), kIMasterInstruction_Output);
  CZTValue value;
  ASSERT_TRUE(row->GetPropertyValue(kIMaster_Scrap, value, 1));
  EXPECT_DOUBLE_EQ(value.GetFloat8(), 0.25);
  ASSERT_TRUE(row->GetPropertyValue(391, value, 1));  // EM_Instruction
  EXPECT_EQ(value.GetSymbol(), Code(L"I1"));

  // The time constraint is copied: the caller keeps its expression.
  CZTTimeExpressionV9 limit;
  ASSERT_TRUE(limit.ParseList(L"2h", 1));
  EXPECT_TRUE(row->SetTimeConstraintMin(&limit));
  EXPECT_TRUE(row->SetTimeConstraintMin(&limit));
  EXPECT_FALSE(row->SetTimeConstraintMax(nullptr));
  EXPECT_EQ(row->GetValueCount(kIMaster_TimeConstraintMin), 1);
  EXPECT_EQ(row->GetValueCount(kIMaster_TimeConstraintMax), 0);
  ASSERT_TRUE(row->GetPropertyValue(769, value, 1));  // EM_TimeConstraintMin
  ASSERT_EQ(value.GetType(), kValueTypeTimeExpr);
  EXPECT_NE(value.GetRecord(), &limit);
  EXPECT_EQ(static_cast<CZTTimeExpressionV9*>(value.GetRecord())->GetText(1), limit.GetText(1));
}

TEST_F(IntegratedMasterTest, ExpressionListsAreReplaced) {
  CZTBIntegratedMaster* row = Row();
  CZTExpression a(L"1", 0xFFFF, 0xFFFF, 0xFFFF), b(L"2", 0xFFFF, 0xFFFF, 0xFFFF),
      c(L"3", 0xFFFF, 0xFFFF, 0xFFFF);
  EXPECT_TRUE(row->SetTimeConstraintMinExprs({&a, &b, &c}));
  EXPECT_TRUE(row->SetTimeConstraintMinExprs({&c, &a}));
  std::vector<CZTValue> values;
  ASSERT_TRUE(row->GetPropertyValues(3837, values));  // EM_TimeConstraintMinExpr
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(static_cast<CZTExpression*>(values[0].GetRecord())->GetText(), c.GetText());
  EXPECT_EQ(static_cast<CZTExpression*>(values[1].GetRecord())->GetText(), a.GetText());
  // An empty list clears; a null entry stops the list there.
  EXPECT_TRUE(row->SetTimeConstraintMaxExprs({&a}));
  EXPECT_TRUE(row->SetTimeConstraintMaxExprs({}));
  EXPECT_EQ(row->GetValueCount(kIMaster_TimeConstraintMaxExpr), 0);
  EXPECT_FALSE(row->SetTimeConstraintMaxExprs({&a, nullptr, &b}));
  EXPECT_EQ(row->GetValueCount(kIMaster_TimeConstraintMaxExpr), 1);
}

TEST_F(IntegratedMasterTest, LinksSetBothSides) {
  CZTBIntegratedMaster* row = Row();
  CZTBItem* item = Item(L"A");
  CZTObject* machine = Plain(resources, L"M1", kZTBResource);
  CZTObject* machine2 = Plain(resources, L"M2", kZTBResource);
  EXPECT_TRUE(row->SetItemOrResource(machine));
  EXPECT_TRUE(row->SetItemOrResource(machine2));
  EXPECT_TRUE(row->SetItem(item));
  EXPECT_FALSE(row->SetItemOrResource(nullptr));
  EXPECT_FALSE(row->SetItem(nullptr));

  std::vector<CZTValue> values;
  ASSERT_TRUE(row->GetPropertyValues(kEM_ResOrItem, values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].GetObject(), machine);
  EXPECT_EQ(values[1].GetObject(), machine2);
  EXPECT_EQ(ReadObject(*machine2, kIMaster_ItemOrResource_Rev), row);
  EXPECT_EQ(ReadObject(*row, kIMaster_Item), item);
  EXPECT_EQ(ReadObject(*item, kIMaster_Item_Rev), row);
  // Detach the back links before the rows go.
  machine->RemoveAllPropertyValues(kIMaster_ItemOrResource_Rev, false);
  machine2->RemoveAllPropertyValues(kIMaster_ItemOrResource_Rev, false);
  item->RemoveAllPropertyValues(kIMaster_Item_Rev, false);
}

TEST_F(IntegratedMasterTest, SortOrder) {
  CZTBItem* f1 = Item(L"F1");
  auto make = [&](CZTBItem* item, const wchar_t* procSel, int32_t procNo, const wchar_t* taskSel,
                  int32_t type, int32_t sequence) {
    CZTBIntegratedMaster* row = Row();
    if (item) row->PutPropertyValue(kIMaster_FinalItem, CZTValue(static_cast<CZTObject*>(item)), 0);
    if (procSel) row->PutPropertyValue(kIMaster_ProcSelectorCode, CZTValue(Code(procSel)), 0);
    if (procNo != INT_MAX) row->PutPropertyValue(kIMaster_ProcNo, CZTValue(procNo), 0);
    if (taskSel) row->PutPropertyValue(kIMaster_TaskSelectorCode, CZTValue(Code(taskSel)), 0);
    if (type) row->SetInstructionType(type);
    row->SetSequence(sequence);
    return row;
  };
  // Listed out of order; the expected order is given by the last argument.
  std::vector<std::pair<CZTBIntegratedMaster*, int>> cases = {
      {make(f1, L"S", 20, nullptr, 1, INT_MAX), 9},
      {make(f1, L"S", 10, L"T", 3, INT_MAX), 8},
      {make(f1, L"S", 10, L"T", 3, 5), 7},
      {make(f1, L"S", 10, L"T", 2, INT_MAX), 6},
      {make(f1, L"S", 10, L"", 2, 2), 4},
      {make(f1, L"S", 10, nullptr, 2, 1), 3},  // a missing code counts as the empty one
      {make(f1, L"S", 10, nullptr, 2, INT_MAX), 5},
      {make(f1, L"S", 10, nullptr, 2, INT_MAX), 5},  // equal to the row above
      {make(f1, L"R", INT_MAX, nullptr, 0, INT_MAX), 2},
      {make(f1, nullptr, INT_MAX, nullptr, 0, INT_MAX), 1},
      // Above U+FFFF a character sorts by its surrogates, before U+FF21.
      {make(f1, L"S\uFF21", 1, nullptr, 0, INT_MAX), 11},
      {make(f1, L"S\U0001F600", 1, nullptr, 0, INT_MAX), 10},
  };
  std::vector<CZTBIntegratedMaster*> sorted;
  for (auto& [row, rank] : cases) sorted.push_back(row);
  std::stable_sort(sorted.begin(), sorted.end(), IntegratedMasterLess);
  std::vector<int> ranks;
  for (CZTBIntegratedMaster* row : sorted)
    ranks.push_back(
        std::find_if(cases.begin(), cases.end(), [&](auto& c) { return c.first == row; })->second);
  EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11}));
  // The two equal rows keep their order.
  EXPECT_LT(std::find(sorted.begin(), sorted.end(), cases[6].first),
            std::find(sorted.begin(), sorted.end(), cases[7].first));
  // Rows of other final items are grouped apart.
  CZTBIntegratedMaster* otherItem = make(Item(L"F2"), L"A", 1, nullptr, 0, INT_MAX);
  EXPECT_NE(IntegratedMasterLess(otherItem, cases[0].first),
            IntegratedMasterLess(cases[0].first, otherItem));
}

TEST_F(IntegratedMasterTest, FactoryMakesRows) {
  CZTObjectFactory factory;
  std::unique_ptr<CZTObject> object(
      factory.CreateObject(L"", CZTBIntegratedMaster::kClassID, false, -1, false));
  auto* row = ToIntegratedMaster(object.get());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetClassID(), CZTBIntegratedMaster::kClassID);
  EXPECT_EQ(row->GetSequence(), INT_MAX);
  EXPECT_TRUE(row->IsActive());
  EXPECT_EQ(row->GetInstruction(), nullptr);
}

TEST_F(IntegratedMasterTest, ArchiveKeepsRowValues) {
  CZTBIntegratedMaster* row = Row();
  row->SetInstructionType(kIMasterInstruction_Use);
  row->SetInstructionCode(Code(L"Cut"));
  row->SetPrevProcNo(20);
  row->SetScrap(0.125);
  row->PutPropertyValue(kIMaster_Version, CZTValue(Code(L"v1")), 0);
  row->PutPropertyValue(kIMaster_Version, CZTValue(Code(L"v2")), 0);
  CZTTimeExpressionV9 limit;
  ASSERT_TRUE(limit.ParseList(L"1d", 1));
  row->SetTimeConstraintMax(&limit);

  zt::CArchive store(zt::CArchive::store);
  row->SerializeValues(store, false);
  zt::CArchive load(zt::CArchive::load, store.TakeBytes());
  CZTBIntegratedMaster copy;
  copy.SerializeValues(load, false);

  EXPECT_EQ(copy.GetInstructionType(), kIMasterInstruction_Use);
  CZTValue value;
  ASSERT_TRUE(copy.GetPropertyValue(391, value, 1));  // EM_Instruction
  EXPECT_EQ(value.GetSymbol(), Code(L"Cut"));
  ASSERT_TRUE(copy.GetPropertyValue(kIMaster_PrevProcNo, value, 1));
  EXPECT_EQ(value.GetInt4(), 20);
  ASSERT_TRUE(copy.GetPropertyValue(733, value, 1));  // EM_InOutScrap
  EXPECT_DOUBLE_EQ(value.GetFloat8(), 0.125);
  std::vector<CZTValue> versions;
  ASSERT_TRUE(copy.GetPropertyValues(kIMaster_Version, versions));
  ASSERT_EQ(versions.size(), 2u);
  EXPECT_EQ(versions[0].GetSymbol(), Code(L"v1"));
  EXPECT_EQ(versions[1].GetSymbol(), Code(L"v2"));
  ASSERT_TRUE(copy.GetPropertyValue(kIMaster_TimeConstraintMax, value, 1));
  ASSERT_EQ(value.GetType(), kValueTypeTimeExpr);
  EXPECT_EQ(static_cast<CZTTimeExpressionV9*>(value.GetRecord())->GetText(1), limit.GetText(1));
}

}  // namespace
