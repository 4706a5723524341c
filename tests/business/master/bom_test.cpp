// Masters: member properties and their refusals, the owner item, the
// process link, the instruction lists and their collectors, and a save and
// reload of the members.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "business/master/ztbbom.h"
#include "business/work/ztbiteminstruction.h"
#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "platform/archive.h"
#include "tests/business/itemfixture.h"

namespace {

// A master input instruction as the item-instruction base makes it.
class TestInputBomInstruction : public CZTBItemInstruction {
 public:
  TestInputBomInstruction() : CZTBItemInstruction(L"In", kZTBMasterInputInstruction) {}
  void SetItem(CZTBItem* item, bool /*keepInverse*/) override { StoreItem(item); }
};

class BomTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBMaster, pool.Intern(L"Bom"));
    root->LookupOrCreateClassDef(kZTBMasterUseInstruction, pool.Intern(L"UseBomInstruction"));
    root->LookupOrCreateClassDef(kZTBProcess, pool.Intern(L"Process"));
    // The instruction lists hold objects.
    for (uint32_t id : {kZTBBom_InputInstruction, kZTBBom_OutputInstruction, kZTBBom_UseInstruction}) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"L" + std::to_wstring(id)).c_str(), id, kValueTypeObject, true, false);
    }
  }
  CZTBBom* MakeBom(CZTObject* parent, const wchar_t* code = L"Bom") {
    auto* bom = new CZTBBom(code);
    CZTObject::LinkChild(parent, bom);
    return bom;
  }
  CZTBUseBomInstruction* AddUse(CZTBBom* bom) {
    auto* use = new CZTBUseBomInstruction();
    EXPECT_TRUE(bom->AddUseInstruction(use, 0, nullptr, false));
    return use;
  }
};

TEST_F(BomTest, NewMasterHasNoTypeOrProcNoButReadsThem) {
  CZTBBom* bom = MakeBom(project);
  EXPECT_EQ(bom->GetClassID(), kZTBMaster);
  EXPECT_EQ(bom->GetValueCount(kZTBMaster_Type), 0);
  EXPECT_EQ(bom->GetValueCount(kZTBBom_ProcNo), 0);
  EXPECT_EQ(bom->GetValueCount(kBom_GraphicBomX), 1);  // 0.0 is a value
  CZTValue value;
  ASSERT_TRUE(bom->GetPropertyValue(kZTBMaster_Type, value, 1));
  EXPECT_EQ(value.GetType(), kValueTypeInt4);
  EXPECT_EQ(value.GetInt4(), 255);
  EXPECT_EQ(bom->GetProcNo(), INT_MAX);
  EXPECT_FALSE(bom->IsProcessSelector());
  EXPECT_TRUE(bom->IsPurchaseMaster() == false && bom->IsManufacturingMaster());

  const uint32_t head[] = {654, 156, 4531, 4532, 3, 2, 8, 9, 78, 1333};
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(bom->GetPropertyIDAt(i), head[i]) << i;
  EXPECT_EQ(bom->GetPropertyCount(), 10 + static_cast<int32_t>(bom->GetValueEntries().size()));
}

TEST_F(BomTest, MemberWritesAndRemovals) {
  CZTBBom* bom = MakeBom(project);
  EXPECT_TRUE(bom->PutPropertyValue(kZTBMaster_Type, CZTValue(258), 0));
  EXPECT_EQ(bom->GetType(), kTypeInstructionSelector);  // low byte
  EXPECT_TRUE(bom->IsInstructionSelector());
  EXPECT_FALSE(bom->RemovePropertyValue(kZTBMaster_Type, CZTValue(1), true));
  EXPECT_TRUE(bom->RemovePropertyValue(kZTBMaster_Type, CZTValue(2), true));
  EXPECT_EQ(bom->GetValueCount(kZTBMaster_Type), 0);

  EXPECT_TRUE(bom->PutPropertyValue(kZTBBom_ProcNo, CZTValue(10), 1));
  EXPECT_FALSE(bom->PutPropertyValue(kZTBBom_ProcNo, CZTValue(11), 2));
  EXPECT_FALSE(bom->ModifyPropertyValue(kZTBBom_ProcNo, CZTValue(11), 2));
  CZTValue value;
  EXPECT_FALSE(bom->GetPropertyValue(kZTBBom_ProcNo, value, 2));
  EXPECT_FALSE(bom->RemovePropertyValue(kZTBBom_ProcNo, CZTValue(11), true));
  EXPECT_EQ(bom->GetProcNo(), 10);
  EXPECT_TRUE(bom->RemovePropertyValue(kZTBBom_ProcNo, CZTValue(10), true));
  EXPECT_EQ(bom->GetProcNo(), INT_MAX);

  EXPECT_TRUE(bom->PutPropertyValue(kBom_GraphicBomY, CZTValue(12.5), 0));
  ASSERT_TRUE(bom->GetPropertyValue(kBom_GraphicBomY, value, 1));
  EXPECT_EQ(value.GetFloat8(), 12.5);
  EXPECT_FALSE(bom->RemovePropertyValue(kBom_GraphicBomY, CZTValue(12.5), true));
  EXPECT_FALSE(bom->RemovePropertyValueAt(kBom_GraphicBomX, 1, false));
  EXPECT_TRUE(bom->PutPropertyValue(kBom_GraphicBomX, CZTValue(DBL_MAX), 0));
  EXPECT_EQ(bom->GetValueCount(kBom_GraphicBomX), 0);

  // The final item is computed: no write form reaches it.
  CZTBItem* item = MakeItem(L"I");
  EXPECT_FALSE(bom->PutPropertyValue(kBom_FinalItem, CZTValue(static_cast<CZTObject*>(item)), 0));
  EXPECT_FALSE(bom->RemovePropertyValueAt(kBom_FinalItem, 1, false));
}

TEST_F(BomTest, OwnerItemIsTheNearestItemAboveBelowTheProject) {
  CZTBItem* item = MakeItem(L"Product");
  CZTBBom* selector = MakeBom(item, L"Sel");
  CZTBBom* operation = MakeBom(selector, L"Op");
  CZTBBom* loose = MakeBom(project, L"Loose");

  EXPECT_EQ(selector->GetOwnerItem(), item);
  EXPECT_EQ(operation->GetOwnerItem(), item);
  EXPECT_EQ(loose->GetOwnerItem(), nullptr);
  CZTValue value;
  ASSERT_TRUE(operation->GetPropertyValue(kBom_FinalItem, value, 1));
  EXPECT_EQ(value.GetObject(), item);
  EXPECT_EQ(operation->GetValueCount(kBom_RightItem), 1);
  EXPECT_EQ(loose->GetValueCount(kBom_FinalItem), 0);
  ASSERT_TRUE(loose->GetPropertyValue(kBom_FinalItem, value, 1));  // the read succeeds with no object
  EXPECT_EQ(value.GetObject(), nullptr);

  // The left-hand items never hold a value.
  value = CZTValue(7);
  EXPECT_TRUE(operation->GetPropertyValue(kBom_LeftItem, value, 1));
  EXPECT_EQ(value.GetInt4(), 7);
  std::vector<CZTValue> values;
  EXPECT_TRUE(operation->GetPropertyValues(kBom_LeftmostItem, values));
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(operation->GetValueCount(kBom_RightmostItem), 0);
}

TEST_F(BomTest, ProcessLinkRenamesTheMaster) {
  CZTBBom* bom = MakeBom(project, L"Bom");
  auto* cut = new CZTObject(L"Cut", kZTBProcess);
  auto* weld = new CZTObject(L"Weld", kZTBProcess);
  CZTObject::LinkChild(project, cut);
  CZTObject::LinkChild(project, weld);

  EXPECT_TRUE(bom->SetProcess(nullptr));  // no process yet: still renamed
  EXPECT_EQ(std::wstring(bom->GetCode()), L"Process Not Specified");

  EXPECT_TRUE(bom->SetProcess(cut));
  EXPECT_EQ(bom->GetProcess(), cut);
  EXPECT_EQ(std::wstring(bom->GetCode()), L"Cut");
  EXPECT_EQ(cut->GetValueCount(kProc_BomList), 1);

  EXPECT_TRUE(bom->SetProcess(weld));
  EXPECT_EQ(bom->GetProcess(), weld);
  EXPECT_EQ(std::wstring(bom->GetCode()), L"Weld");
  EXPECT_EQ(cut->GetValueCount(kProc_BomList), 0);
  EXPECT_EQ(weld->GetValueCount(kProc_BomList), 1);

  EXPECT_TRUE(bom->SetProcess(nullptr));
  EXPECT_EQ(bom->GetProcess(), nullptr);
  EXPECT_EQ(weld->GetValueCount(kProc_BomList), 0);
  EXPECT_EQ(std::wstring(bom->GetCode()), L"Process Not Specified");
}

TEST_F(BomTest, UseInstructionCollectors) {
  CZTBItem* item = MakeItem(L"Product");
  CZTBBom* operation = MakeBom(item, L"Op");
  CZTBBom* childA = MakeBom(operation, L"A");
  CZTObject::LinkChild(operation, new CZTObject(L"NotAMaster", kZTBProcess));
  CZTBBom* childB = MakeBom(operation, L"B");
  CZTBUseBomInstruction* own = AddUse(operation);
  CZTBUseBomInstruction* a1 = AddUse(childA);
  CZTBUseBomInstruction* a2 = AddUse(childA);
  CZTBUseBomInstruction* b1 = AddUse(childB);

  EXPECT_EQ(operation->GetUseInstructionCount(), 1);
  EXPECT_EQ(operation->GetUseInstruction(0), own);
  EXPECT_EQ(operation->GetUseInstruction(1), nullptr);
  EXPECT_EQ(own->GetOwner(), operation);

  std::vector<CZTBUseBomInstruction*> all;
  operation->CollectUseInstructionsRecursive(all, false);
  EXPECT_EQ(all, (std::vector<CZTBUseBomInstruction*>{own, a1, a2, b1}));

  std::vector<CZTBUseBomInstruction*> first;
  childA->CollectUseInstructions(first, true);
  EXPECT_EQ(first, std::vector<CZTBUseBomInstruction*>{a1});
  childB->CollectUseInstructions(first, true);  // a non-empty vector takes nothing more
  EXPECT_EQ(first, std::vector<CZTBUseBomInstruction*>{a1});

  std::vector<CZTBUseBomInstruction*> fromChildren;
  CZTBBom* empty = MakeBom(item, L"Empty");
  CZTObject::LinkChild(empty, new CZTBBom(L"Inner"));
  CZTBBom* inner = ToBom(empty->GetChildAt(1));
  ASSERT_NE(inner, nullptr);
  CZTBUseBomInstruction* deep = AddUse(inner);
  AddUse(inner);
  empty->CollectUseInstructionsRecursive(fromChildren, true);
  EXPECT_EQ(fromChildren, std::vector<CZTBUseBomInstruction*>{deep});
}

// The item answers its process selectors and its masters' use instructions.
TEST_F(BomTest, ItemListsItsSelectorsAndTheUseInstructionsOfItsMasters) {
  CZTBItem* item = MakeItem(L"Product");
  EXPECT_EQ(item->GetValueCount(kZTBItem_ProcSelector), 0);
  EXPECT_FALSE(item->HasPropertyValue(kItem_OwningUseBomInstruction, false));
  CZTBBom* selector = MakeBom(item, L"Sel");
  selector->SetType(kTypeProcessSelector);
  CZTBBom* alternative = MakeBom(selector, L"Alt");
  CZTBBom* operation = MakeBom(item, L"Op");
  CZTBUseBomInstruction* nested = AddUse(alternative);
  CZTBUseBomInstruction* own = AddUse(operation);

  EXPECT_EQ(item->GetValueCount(kZTBItem_ProcSelector), 1);
  CZTValue value;
  ASSERT_TRUE(item->GetPropertyValue(kZTBItem_ProcSelector, value, 1));
  EXPECT_EQ(value.GetObject(), selector);
  EXPECT_FALSE(item->GetPropertyValue(kZTBItem_ProcSelector, value, 2));

  std::vector<CZTValue> values;
  ASSERT_TRUE(item->GetPropertyValues(kItem_OwningUseBomInstruction, values));
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].GetObject(), nested);
  EXPECT_EQ(values[1].GetObject(), own);
  ASSERT_TRUE(item->GetPropertyValue(kItem_OwningUseBomInstruction, value, 0));  // 0: the last
  EXPECT_EQ(value.GetObject(), own);
  EXPECT_TRUE(item->HasPropertyValue(kItem_OwningUseBomInstruction, false));
  EXPECT_FALSE(item->PutPropertyValue(kItem_OwningUseBomInstruction, CZTValue(static_cast<CZTObject*>(own)), 0));
  EXPECT_FALSE(item->RemovePropertyValueAt(kZTBItem_ProcSelector, 1, false));
  EXPECT_EQ(item->GetValueCount(kZTBItem_ProcSelector), 1);
}

TEST_F(BomTest, InputInstructionsByItemAndRemoval) {
  CZTBItem* product = MakeItem(L"Product");
  CZTBItem* steel = MakeItem(L"Steel");
  CZTBItem* paint = MakeItem(L"Paint");
  CZTBBom* bom = MakeBom(product);
  auto* first = new TestInputBomInstruction();
  auto* second = new TestInputBomInstruction();
  first->SetItem(steel, false);
  second->SetItem(paint, false);
  ASSERT_TRUE(bom->AddInputInstruction(first, 0, nullptr, false));
  ASSERT_TRUE(bom->AddInputInstruction(second, 0, nullptr, false));

  EXPECT_EQ(bom->GetInputInstructionCount(), 2);
  EXPECT_EQ(bom->GetInputInstruction(1), second);
  EXPECT_EQ(bom->GetOutputInstruction(0), nullptr);
  EXPECT_EQ(bom->FindInputInstructionByItem(paint), second);
  EXPECT_EQ(bom->FindInputInstructionByItem(product), nullptr);
  EXPECT_EQ(bom->FindOutputInstructionByItem(steel), nullptr);

  EXPECT_FALSE(bom->RemoveInputInstructionAt(2, true));
  EXPECT_TRUE(bom->RemoveInputInstructionAt(0, true));  // deletes the first
  EXPECT_EQ(bom->GetInputInstructionCount(), 1);
  EXPECT_EQ(bom->FindInputInstructionByItem(steel), nullptr);
  EXPECT_TRUE(bom->RemoveInputInstructionAt(0, false));
  EXPECT_EQ(second->GetOwner(), bom);  // kept, still the caller's
  delete second;
}

TEST_F(BomTest, GroupItemIsRefusedAsInputAndMarksTheMasterInvalid) {
  CZTBItem* product = MakeItem(L"Product");
  CZTBItem* group = MakeItem(L"Group");
  CZTBItem* member = MakeItem(L"Member");
  // A group is an item that others name as their group.
  ASSERT_TRUE(group->PutPropertyValue(kItem_Group_Rev, CZTValue(static_cast<CZTObject*>(member)), 0));
  ASSERT_TRUE(group->IsGroup());
  CZTBBom* bom = MakeBom(product);

  EXPECT_TRUE(bom->PutPropertyValue(kZTBBom_InputItem, CZTValue(static_cast<CZTObject*>(group)), 0));
  EXPECT_TRUE(bom->IsInvalid());
  EXPECT_EQ(bom->GetInputInstructionCount(), 0);
  EXPECT_EQ(bom->GetValueCount(kZTBBom_InputItem), 0);  // never stored
  // A value without an item adds nothing and does not crash.
  EXPECT_FALSE(bom->PutPropertyValue(kZTBBom_InputItem, CZTValue(3), 0));
}

class BomArchiveTest : public BomTest {
 protected:
  void BeforeProject() override {
    BomTest::BeforeProject();
    RegisterMemberDefinitions();
  }
  void RegisterMemberDefinitions() {
    root->SetUnicodeStrings(true);
    const std::pair<uint32_t, int32_t> rows[] = {{kZTBMaster_Type, kValueTypeInt4},
                                                 {kZTBBom_ProcNo, kValueTypeInt4},
                                                 {kBom_GraphicBomX, kValueTypeFloat8},
                                                 {kBom_GraphicBomY, kValueTypeFloat8}};
    for (const auto& [id, type] : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"B" + std::to_wstring(id)).c_str(), id, type, false, false);
    }
  }
};

TEST_F(BomArchiveTest, MembersComeBackAfterReload) {
  CZTBItem* product = MakeItem(L"Product");
  CZTBBom* bom = MakeBom(product, L"Op");
  bom->SetType(kTypeMasterOperation);
  bom->PutPropertyValue(kZTBBom_ProcNo, CZTValue(20), 0);
  bom->PutPropertyValue(kBom_GraphicBomX, CZTValue(3.25), 0);
  CZTBBom* unset = MakeBom(product, L"Unset");
  ASSERT_NE(unset, nullptr);

  zt::CArchive out(zt::CArchive::store);
  ASSERT_TRUE(root->SerializeDocument(out, kArchiveMode_ProjectFile));
  const std::vector<uint8_t> bytes = out.TakeBytes();

  DestroyRootObject();
  root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  auto& pool = CZTStringPool::Instance();
  root->LookupOrCreateClassDef(kZTBItem, pool.Intern(L"Item"));
  BeforeProject();
  zt::CArchive in(zt::CArchive::load, bytes);
  root->SerializeDocument(in, kArchiveMode_ProjectFile);
  project = CZTBProject::From(root->GetActiveProject());
  ASSERT_NE(project, nullptr);

  CZTObject* readProduct = project->FindChild(L"Product", false);
  ASSERT_NE(readProduct, nullptr);
  CZTBBom* readBom = ToBom(readProduct->FindChild(L"Op", false));
  CZTBBom* readUnset = ToBom(readProduct->FindChild(L"Unset", false));
  ASSERT_NE(readBom, nullptr);
  ASSERT_NE(readUnset, nullptr);
  EXPECT_EQ(readBom->GetTypeMember(), kTypeMasterOperation);
  EXPECT_EQ(readBom->GetProcNo(), 20);
  CZTValue value;
  ASSERT_TRUE(readBom->GetPropertyValue(kBom_GraphicBomX, value, 1));
  EXPECT_EQ(value.GetFloat8(), 3.25);
  EXPECT_EQ(readUnset->GetTypeMember(), CZTBBom::kTypeUnset);
  EXPECT_EQ(readUnset->GetValueCount(kZTBBom_ProcNo), 0);
  EXPECT_EQ(readBom->GetOwnerItem(), readProduct);
}

}  // namespace
