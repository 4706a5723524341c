// A work tree saved with the project and read into a fresh root comes back
// whole: works, their instruction lists, quantities and pegs.
#include <gtest/gtest.h>

#include <vector>

#include "business/item/ztbitem.h"
#include "business/order/ztborder.h"
#include "business/project/builtinpropertydefs.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

class WorkArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshRoot();
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    // A new project's set-up: its class-definition container, then the
    // built-in definitions, which make the business classes inside it.
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
    RegisterBuiltInPropertyDefs();
    root->SetEditMode(kEditMode_Idle);
  }
  void TearDown() override { DestroyRootObject(); }

  // A root as the program starts: built-in definitions only, no project.
  void FreshRoot() {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTBProject, pool.Intern(L"Project"));
    root->LookupOrCreateClassDef(9, pool.Intern(L"LocaleDef"));
  }

  std::vector<uint8_t> Save() {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    return ar.TakeBytes();
  }
  void LoadIntoFreshRoot(const std::vector<uint8_t>& bytes) {
    DestroyRootObject();
    FreshRoot();
    zt::CArchive ar(zt::CArchive::load, bytes);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
    project = CZTBProject::From(root->GetActiveProject());
  }

  CZTBWork* MakeWork(const wchar_t* code, int32_t type, CZTObject* parent) {
    auto* work = new CZTBWork(code);
    work->SetWorkType(type);
    CZTObject::LinkChild(parent, work);
    return work;
  }
  template <class T>
  T* Instruction(double qty) {
    auto* instruction = new T();
    instruction->SetObjectID(nextID++);
    instruction->SetQty(qty);
    return instruction;
  }

  static CZTBWork* ChildWork(CZTObject* parent, int32_t n) { return dynamic_cast<CZTBWork*>(parent->GetChildAt(n)); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  // Hand-made instructions and pegs get ordinary ids, far above those the
  // root hands out here.
  int32_t nextID = 90000001;
};

TEST_F(WorkArchiveTest, WorkTreeLoadsBackWithInstructionsAndPegs) {
  auto* item = new CZTBItem(L"I");
  CZTObject::LinkChild(project, item);
  auto* order = new CZTBOrder(L"O");
  CZTObject::LinkChild(project, order);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  MakeWork(L"A.P", kWorkTypeProductionTask, a);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, order);
  auto* out = Instruction<CZTBOutputWorkInstruction>(12.5);
  a->AddOutputInstruction(out);
  out->SetItem(item, true);
  auto* in = Instruction<CZTBInputWorkInstruction>(7.25);
  b->AddInputInstruction(in);
  in->SetItem(item, true);
  auto* peg = new CZTLinkObject();
  peg->SetObjectID(nextID++);
  peg->SetPegType(kPegTypeInternal);
  peg->SetLeftInstruction(out);
  peg->SetRightInstruction(in);
  peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(7.25), 0);
  out->AddPeg(peg, 0);
  in->AddPeg(peg, 0);

  const std::vector<uint8_t> saved = Save();
  ASSERT_NO_THROW(LoadIntoFreshRoot(saved));
  ASSERT_NE(project, nullptr);

  CZTObject* rOrder = nullptr;
  CZTObject* rItem = nullptr;
  for (int32_t n = 1; n <= project->GetChildCount(); ++n) {
    CZTObject* child = project->GetChildAt(n);
    if (dynamic_cast<CZTBOrder*>(child)) rOrder = child;
    if (dynamic_cast<CZTBItem*>(child)) rItem = child;
  }
  ASSERT_NE(rOrder, nullptr);
  ASSERT_NE(rItem, nullptr);
  ASSERT_EQ(rOrder->GetChildCount(), 2);
  CZTBWork* ra = ChildWork(rOrder, 1);
  CZTBWork* rb = ChildWork(rOrder, 2);
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rb, nullptr);
  EXPECT_STREQ(ra->GetCode(), L"A");
  EXPECT_STREQ(rb->GetCode(), L"B");
  EXPECT_EQ(ra->GetWorkType(), kWorkTypeOperation);
  ASSERT_EQ(ra->GetChildCount(), 1);
  EXPECT_EQ(ChildWork(ra, 1)->GetWorkType(), kWorkTypeProductionTask);

  std::vector<CZTBOutputWorkInstruction*> outs;
  std::vector<CZTBInputWorkInstruction*> ins;
  ra->GetOutputInstructions(outs);
  rb->GetInputInstructions(ins);
  ASSERT_EQ(outs.size(), 1u);
  ASSERT_EQ(ins.size(), 1u);
  std::vector<CZTBInputWorkInstruction*> none;
  ra->GetInputInstructions(none);
  EXPECT_TRUE(none.empty());
  EXPECT_DOUBLE_EQ(outs[0]->GetQty(), 12.5);
  EXPECT_DOUBLE_EQ(ins[0]->GetQty(), 7.25);
  EXPECT_EQ(outs[0]->GetOperation(), ra);
  EXPECT_EQ(ins[0]->GetOperation(), rb);

  ASSERT_EQ(outs[0]->GetPegCount(), 1);
  ASSERT_EQ(ins[0]->GetPegCount(), 1);
  EXPECT_EQ(outs[0]->GetPeg(0), ins[0]->GetPeg(0));
  auto* rPeg = dynamic_cast<CZTLinkObject*>(outs[0]->GetPeg(0));
  ASSERT_NE(rPeg, nullptr);
  CZTValue qty;
  ASSERT_TRUE(rPeg->GetPropertyValue(kZTBPeg_Qty, qty, 1));
  EXPECT_DOUBLE_EQ(qty.GetFloat8(), 7.25);
  EXPECT_EQ(rPeg->GetLeftInstruction(), outs[0]);
  EXPECT_EQ(rPeg->GetRightInstruction(), ins[0]);
  std::vector<CZTBWork*> right;
  ra->GetRightWorkList(right, true, true, false, false);
  EXPECT_EQ(right, std::vector<CZTBWork*>{rb});
  EXPECT_EQ(rPeg->GetPegType(), kPegTypeInternal);

  // The item link and its inverse lists come back on both sides.
  EXPECT_EQ(outs[0]->GetItem(), rItem);
  EXPECT_EQ(ins[0]->GetItem(), rItem);
  std::vector<CZTValue> listed;
  ASSERT_TRUE(rItem->GetPropertyValues(kZTBItem_InputWorkInstruction, listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].GetObject(), ins[0]);
  listed.clear();
  ASSERT_TRUE(rItem->GetPropertyValues(kZTBItem_OutputWorkInstruction, listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].GetObject(), outs[0]);
}

}  // namespace
