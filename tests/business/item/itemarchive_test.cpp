// A project with items and the item instructions of a work saves and reads
// back through the generic property store: the work gets its instructions
// back and each item its instruction lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/itemfixture.h"
#include "platform/archive.h"

namespace {

class ItemArchiveTest : public ItemFixture {
 protected:
  void BeforeProject() override { RegisterLinkDefinitions(); }

  void RegisterLinkDefinitions() {
    root->SetUnicodeStrings(true);
    struct Row {
      const wchar_t* code;
      uint32_t id;
      bool multi;
      bool owns;
      uint32_t inverse;
    };
    const Row rows[] = {
        {L"InputInstruction", kZTBWork_InputInstruction, true, true, kZTBInputInstruction_Work},
        {L"OutputInstruction", kZTBWork_OutputInstruction, true, true, kZTBOutputInstruction_Work},
        {L"InputWork", kZTBInputInstruction_Work, false, false, kZTBWork_InputInstruction},
        {L"OutputWork", kZTBOutputInstruction_Work, false, false, kZTBWork_OutputInstruction},
        {L"InputItem", kZTBInputInstruction_Item, false, false, kZTBItem_InputWorkInstruction},
        {L"OutputItem", kZTBOutputInstruction_Item, false, false, kZTBItem_OutputWorkInstruction},
        {L"InputWorkInstruction", kZTBItem_InputWorkInstruction, true, false, kZTBInputInstruction_Item},
        {L"OutputWorkInstruction", kZTBItem_OutputWorkInstruction, true, false, kZTBOutputInstruction_Item},
    };
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, kValueTypeObject, row.multi, false);
      if (def == nullptr) def = root->GetPropertyDef(row.id);
      ASSERT_NE(def, nullptr) << row.id;
      def->SetLinkInfo(row.owns, static_cast<uint16_t>(row.inverse), kNoPropertyID);
      // Held in members: lists are read back value by value.
      def->SetFlag(kPropDefFlag_FixedMember, true);
    }
    const std::pair<uint32_t, int32_t> values[] = {{kZTBItem_Color, kValueTypeInt4},
                                                   {kZTBInputInstruction_Qty, kValueTypeFloat8},
                                                   {kZTBOutputInstruction_Qty, kValueTypeFloat8},
                                                   {kZTBOutputInstruction_Time, kValueTypeTime}};
    for (const auto& [id, type] : values) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, (L"V" + std::to_wstring(id)).c_str(), id, type, false, false);
    }
  }

  std::vector<uint8_t> Save() {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    return ar.TakeBytes();
  }

  // Drops the document and reads the bytes into a fresh root.
  void Reload(const std::vector<uint8_t>& bytes) {
    DestroyRootObject();
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {{kZTBWork, L"Work"},
                                                          {kZTBOrder, L"Order"},
                                                          {kZTBItem, L"Item"},
                                                          {kZTBInputInstruction, L"InputInstruction"},
                                                          {kZTBOutputInstruction, L"OutputInstruction"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    RegisterLinkDefinitions();
    zt::CArchive ar(zt::CArchive::load, bytes);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
    project = CZTBProject::From(root->GetActiveProject());
  }

  static CZTObject* ChildByCode(CZTObject* parent, const wchar_t* code) {
    return parent->FindChild(code, false);
  }
};

TEST_F(ItemArchiveTest, WorkInstructionsAndItemListsComeBack) {
  int32_t nextObjectID = 2000000;
  auto registered = [&](CZTObject* object) {
    object->SetObjectID(nextObjectID++);
    root->RegisterObjectID(object);
  };
  CZTBItem* material = MakeItem(L"Material");
  CZTBItem* product = MakeItem(L"Product");
  product->SetColor(4);
  CZTBOrder* order = MakeOrder(L"O", 1);
  CZTBWork* op = MakeWork(L"Op", kWorkTypeOperation, order);
  CZTBInputWorkInstruction* input = AddInput(op, material);
  CZTBOutputWorkInstruction* output = AddOutput(op, product);
  for (CZTObject* object : {static_cast<CZTObject*>(material), static_cast<CZTObject*>(product),
                            static_cast<CZTObject*>(order), static_cast<CZTObject*>(op),
                            static_cast<CZTObject*>(input), static_cast<CZTObject*>(output)})
    registered(object);
  input->SetQty(4.0);
  output->SetQty(2.0);
  output->SetTime(1000000);

  const std::vector<uint8_t> bytes = Save();
  Reload(bytes);
  ASSERT_NE(project, nullptr);
  CZTBItem* readMaterial = ToItem(ChildByCode(project, L"Material"));
  CZTBItem* readProduct = ToItem(ChildByCode(project, L"Product"));
  CZTBOrder* readOrder = ToOrder(ChildByCode(project, L"O"));
  ASSERT_NE(readMaterial, nullptr);
  ASSERT_NE(readProduct, nullptr);
  ASSERT_NE(readOrder, nullptr);
  CZTBWork* readOp = ToWork(readOrder->GetChildAt(1));
  ASSERT_NE(readOp, nullptr);
  EXPECT_EQ(readProduct->GetColor(), 4);

  std::vector<CZTBInputWorkInstruction*> inputs;
  readOp->GetInputInstructions(inputs);
  std::vector<CZTBOutputWorkInstruction*> outputs;
  readOp->GetOutputInstructions(outputs);
  ASSERT_EQ(inputs.size(), 1u);
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(inputs[0]->GetOwner(), readOp);
  EXPECT_EQ(inputs[0]->GetQty(), 4.0);
  EXPECT_EQ(outputs[0]->GetQty(), 2.0);
  EXPECT_EQ(outputs[0]->GetTime(), 1000000);
  EXPECT_EQ(inputs[0]->GetItem(), readMaterial);
  EXPECT_EQ(outputs[0]->GetItem(), readProduct);
  std::vector<CZTBInputWorkInstruction*> listed;
  readMaterial->GetInputWorkInstructions(listed);
  EXPECT_EQ(listed, inputs);
  EXPECT_EQ(readOp->GetMainOutputItem(), readProduct);
}

}  // namespace
