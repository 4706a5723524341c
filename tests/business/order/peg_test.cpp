// The peg: its fields as properties, the order and operation of either end,
// its place in the instructions' peg lists and the time-constraint queries.
#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <vector>

#include "business/order/ztbpeg.h"
#include "core/objmodel/archive/serialize2options.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "tests/business/itemfixture.h"
#include "platform/archive.h"

namespace {

constexpr uint32_t kInputBomTimeConstraintMax = 1098;
constexpr uint32_t kInputBomTimeConstraintMethod = 1099;

class PegTest : public ItemFixture {
 protected:
  // The stored peg properties, so that the archive writes them.
  void BeforeProject() override {
    const struct {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
    } rows[] = {{L"Peg_Type", kZTBPeg_Type, kValueTypeEnum},
                {L"Peg_Qty", kZTBPeg_Qty, kValueTypeFloat8},
                {L"Peg_QtyFixed", kZTBPeg_QtyFixed, kValueTypeBool}};
    for (const auto& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, false, false);
    }
  }
  void TearDown() override {
    SetPegTimeConstraintRoutine(nullptr);
    ItemFixture::TearDown();
  }
  CZTBPeg* NewPeg() {
    CZTObject* object = root->GetObjectFactory()->CreateObject(L"", kZTBPeg, true, -1, true);
    auto* peg = dynamic_cast<CZTBPeg*>(object);
    EXPECT_NE(peg, nullptr);
    return peg;
  }
  // An order with one operation that makes the item and one that uses it,
  // joined by a peg of the given type.
  void BuildPair(int32_t pegType, int32_t consumerType = kWorkTypeOperation) {
    item = MakeItem(L"IT");
    order = MakeOrder(L"O", 1);
    supplier = MakeWork(L"Op1", kWorkTypeOperation, order);
    consumer = MakeWork(L"Op2", consumerType, order);
    output = AddOutput(supplier, item);
    input = AddInput(consumer, item);
    peg = dynamic_cast<CZTBPeg*>(output->CreatePeg(input, pegType, 3.5, nullptr, false));
    ASSERT_NE(peg, nullptr);
  }
  static CZTObject* ObjectOf(const CZTObject* object, uint32_t id) {
    CZTValue value;
    return object->GetPropertyValue(id, value, 1) ? value.GetObject() : nullptr;
  }
  static bool Lists(CZTObject* holder, uint32_t id, CZTObject* peg) {
    for (int32_t k = 1, n = holder->GetValueCount(id); k <= n; ++k) {
      CZTValue value;
      if (holder->GetPropertyValue(id, value, k) && value.GetObject() == peg) return true;
    }
    return false;
  }

  CZTBItem* item = nullptr;
  CZTBOrder* order = nullptr;
  CZTBWork* supplier = nullptr;
  CZTBWork* consumer = nullptr;
  CZTBOutputWorkInstruction* output = nullptr;
  CZTBInputWorkInstruction* input = nullptr;
  CZTBPeg* peg = nullptr;
};

}  // namespace

TEST_F(PegTest, FactoryMakesAnEmptyPegThatShowsItsFieldsFirst) {
  CZTBPeg* fresh = NewPeg();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetClassID(), kZTBPeg);
  EXPECT_EQ(CZTLinkObject().GetClassID(), 0);
  EXPECT_EQ(fresh->GetPegType(), kPegTypeNotSet);
  EXPECT_EQ(fresh->GetValueCount(kZTBPeg_Qty), 1);
  CZTValue value;
  ASSERT_TRUE(fresh->GetPropertyValue(kZTBPeg_Qty, value, 0));
  EXPECT_EQ(value.GetFloat8(), 0.0);

  const uint32_t order[] = {kZTBPeg_Qty, kZTBPeg_LeftInstruction, kZTBPeg_RightInstruction,
                            kZTBPeg_Type, kZTOObject_Code};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(fresh->GetPropertyIDAt(i), order[i]) << i;
  const int32_t before = fresh->GetPropertyCount();
  fresh->SetQtyFixed();
  EXPECT_EQ(fresh->GetPropertyCount(), before + 1);
  EXPECT_EQ(fresh->GetPropertyIDAt(before), kZTBPeg_QtyFixed);
  ASSERT_TRUE(fresh->GetPropertyValue(kZTBPeg_QtyFixed, value, 1));
  EXPECT_TRUE(value.GetBool());

  // A removed quantity reads as DBL_MAX and still counts one value.
  EXPECT_TRUE(fresh->RemovePropertyValueAt(kZTBPeg_Qty, 1, false));
  EXPECT_EQ(fresh->GetQty(), DBL_MAX);
  EXPECT_EQ(fresh->GetValueCount(kZTBPeg_Qty), 1);
  delete fresh;
}

TEST_F(PegTest, PegTravelsWithASetOnlyWithTheOperationItLeadsTo) {
  struct Case {
    const char* name;
    int32_t consumerType;
    bool withConsumer;
    bool withInput;
    bool travels;
  } cases[] = {
      {"operation in the set", kWorkTypeOperation, true, false, true},
      {"only the instruction in the set", kWorkTypeOperation, false, true, false},
      {"neither", kWorkTypeOperation, false, false, false},
      {"a split operation's root stands for itself", kWorkTypeSplitOperationRoot, true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    BuildPair(kPegTypeInternal, k.consumerType);
    Serialize2Options options;
    options.objectSet = {peg};
    if (k.withConsumer) options.objectSet.insert(consumer);
    if (k.withInput) options.objectSet.insert(input);
    EXPECT_EQ(IsTransferredObject(peg, kZTOObject_RightPeg, options), k.travels);
  }
}

TEST_F(PegTest, CreatePegListsThePegAtBothEndsWithItsQuantity) {
  BuildPair(kPegTypeInternal);
  EXPECT_TRUE(Lists(output, kZTOObject_RightPeg, peg));
  EXPECT_TRUE(Lists(input, kZTOObject_LeftPeg, peg));
  EXPECT_EQ(peg->GetOwner(), output);
  EXPECT_EQ(peg->GetOwnerListPropertyID(), static_cast<uint32_t>(kZTOObject_RightPeg));
  EXPECT_EQ(peg->GetPegType(), kPegTypeInternal);
  EXPECT_EQ(peg->GetCode(), item->GetCode());
  CZTValue value;
  ASSERT_TRUE(peg->GetPropertyValue(kZTBPeg_Qty, value, 1));
  EXPECT_DOUBLE_EQ(value.GetFloat8(), 3.5);
  EXPECT_EQ(peg->GetItem(), item);
  EXPECT_EQ(peg->GetLeftWork(), supplier);
  EXPECT_EQ(peg->GetRightWork(), consumer);
}

TEST_F(PegTest, ComputedOrderOperationAndIdsReadThroughTheEnds) {
  BuildPair(kPegTypeExternal, kWorkTypeSplitOperationRoot);
  CZTBWork* task = MakeWork(L"T", kWorkTypeProductionTask, supplier);
  CZTBOutputWorkInstruction* taskOutput = AddOutput(task, item);
  auto* fromTask = dynamic_cast<CZTBPeg*>(taskOutput->CreatePeg(input, kPegTypeExternal, 1.0, nullptr, false));
  ASSERT_NE(fromTask, nullptr);

  EXPECT_EQ(ObjectOf(peg, kZTBPeg_LeftOrder), order);
  EXPECT_EQ(ObjectOf(peg, kZTBPeg_RightOrder), order);
  EXPECT_EQ(ObjectOf(peg, kZTBPeg_LeftOperation), supplier);
  EXPECT_EQ(ObjectOf(peg, kZTBPeg_RightOperation), consumer);  // a split root is its own operation
  EXPECT_EQ(ObjectOf(fromTask, kZTBPeg_LeftOperation), supplier);  // a task's operation
  EXPECT_EQ(peg->GetValueCount(kZTBPeg_LeftOperation), 1);

  CZTValue value;
  ASSERT_TRUE(peg->GetPropertyValue(kZTBPeg_LeftObjectID, value, 1));
  EXPECT_EQ(static_cast<int32_t>(value.GetUint4()), output->GetObjectID());

  // Every write of a computed id is refused.
  for (uint32_t id : {kZTBPeg_RightOrder, kZTBPeg_LeftOrder, kZTBPeg_RightOperation, kZTBPeg_LeftOperation}) {
    CZTValue other(static_cast<CZTObject*>(supplier));
    EXPECT_FALSE(peg->PutPropertyValue(id, other, 1)) << id;
    EXPECT_FALSE(peg->ModifyPropertyValue(id, other, 1)) << id;
    EXPECT_FALSE(peg->PutPropertyValueMove(id, other, 1)) << id;
    EXPECT_FALSE(peg->RemovePropertyValueAt(id, 1, false)) << id;
  }
  EXPECT_EQ(ObjectOf(peg, kZTBPeg_LeftOperation), supplier);

  // Without its ends the computed ids answer nothing.
  CZTBPeg* loose = NewPeg();
  EXPECT_EQ(loose->GetValueCount(kZTBPeg_LeftOrder), 0);
  EXPECT_EQ(ObjectOf(loose, kZTBPeg_RightOperation), nullptr);
  EXPECT_EQ(loose->GetValueCount(kZTBPeg_LeftObjectID), 0);
  ASSERT_TRUE(loose->GetPropertyValue(kZTBPeg_LeftObjectID, value, 1));
  EXPECT_EQ(static_cast<int32_t>(value.GetUint4()), -1);
  delete loose;
}

TEST_F(PegTest, FieldReadsAndWritesFollowTheirIndexRules) {
  BuildPair(kPegTypeExternal);
  CZTValue value;
  ASSERT_TRUE(peg->GetPropertyValue(kZTBPeg_RightInstruction, value, 7));
  EXPECT_EQ(value.GetObject(), input);
  EXPECT_FALSE(peg->GetPropertyValue(kZTBPeg_Qty, value, 2));
  EXPECT_FALSE(peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(9.0), 2));
  EXPECT_FALSE(peg->PutPropertyValue(kZTBPeg_Qty, CZTValue(CZTStringPool::Instance().Intern(L"x")), 1));
  EXPECT_DOUBLE_EQ(peg->GetQty(), 3.5);

  CZTValue moved(4.0);
  EXPECT_TRUE(peg->PutPropertyValueMove(kZTBPeg_Qty, moved, 1));
  EXPECT_DOUBLE_EQ(peg->GetQty(), 4.0);
  EXPECT_EQ(moved.GetType(), kValueTypeNotSpecified);

  EXPECT_FALSE(peg->RemovePropertyValue(kZTBPeg_Qty, CZTValue(4.5), false));
  EXPECT_DOUBLE_EQ(peg->GetQty(), 4.0);
  EXPECT_TRUE(peg->RemovePropertyValue(kZTBPeg_Qty, CZTValue(4.0), false));
  EXPECT_EQ(peg->GetQty(), DBL_MAX);

  EXPECT_TRUE(peg->PutPropertyValue(kZTBPeg_Type, CZTValue(CZTEnum(258)), 1));
  EXPECT_EQ(peg->GetPegType(), kPegTypeNextOrderContraint);
  EXPECT_FALSE(peg->RemovePropertyValue(kZTBPeg_Type, CZTValue(CZTEnum(1)), false));
  EXPECT_EQ(peg->GetPegType(), kPegTypeNextOrderContraint);
  EXPECT_TRUE(peg->RemovePropertyValue(kZTBPeg_Type, CZTValue(CZTEnum(2)), false));
  EXPECT_EQ(peg->GetPegType(), kPegTypeNotSet);

  // An object id comes back through the resolving put.
  CZTValue byID;
  byID.SetObjectID(-1);
  EXPECT_TRUE(peg->PutPropertyValueResolving(kZTBPeg_RightInstruction, byID, 1));
  EXPECT_EQ(peg->GetRightInstruction(), nullptr);
}

TEST_F(PegTest, ArchiveKeepsQuantityTypeAndStoredValues) {
  BuildPair(kPegTypeExternal);
  peg->SetQtyFixed();
  zt::CArchive store(zt::CArchive::store);
  peg->SerializeValues(store, false);
  zt::CArchive load(zt::CArchive::load, store.TakeBytes());
  CZTBPeg copy;
  copy.SerializeValues(load, false);
  EXPECT_DOUBLE_EQ(copy.GetQty(), 3.5);
  EXPECT_EQ(copy.GetPegType(), kPegTypeExternal);
  CZTValue value;
  ASSERT_TRUE(copy.GetPropertyValue(kZTBPeg_QtyFixed, value, 1));
  EXPECT_TRUE(value.GetBool());
  EXPECT_EQ(copy.GetValueCount(kZTBPeg_RightOrder), 0);
}

TEST_F(PegTest, DetachFromOwnerLeavesOnlyTheSupplyList) {
  BuildPair(kPegTypeInternal);
  EXPECT_TRUE(peg->DetachFromOwner());
  EXPECT_FALSE(Lists(output, kZTOObject_RightPeg, peg));
  EXPECT_TRUE(Lists(input, kZTOObject_LeftPeg, peg));
  EXPECT_EQ(peg->GetLeftInstruction(), nullptr);
  EXPECT_FALSE(peg->DetachFromOwner());
  EXPECT_TRUE(Lists(input, kZTOObject_LeftPeg, peg));
  EXPECT_TRUE(peg->DetachFromRightInstruction());
  delete peg;
}

TEST_F(PegTest, DeletingAPegTakesItOffBothLists) {
  BuildPair(kPegTypeInternal);
  ASSERT_TRUE(DeleteObjectList({peg}, false, nullptr));
  EXPECT_EQ(output->GetValueCount(kZTOObject_RightPeg), 0);
  EXPECT_EQ(input->GetValueCount(kZTOObject_LeftPeg), 0);
  EXPECT_EQ(input->GetPegCount(), 0);
}

TEST_F(PegTest, TimeConstraintByPegType) {
  BuildPair(kPegTypeNextOrderContraint);
  static CZTTimeExpressionV9 minimum;
  SetPegTimeConstraintRoutine([](PegTimeConstraint& result, const CZTBPeg*, bool, CZTObject*, CZTObject*) {
    result.method = kTimeConstraintMethodSSEEE;
    result.value = &minimum;
    result.expressions.push_back(nullptr);
    return true;
  });
  int32_t method = -1;
  const CZTTimeExpressionV9* value = &minimum;
  std::vector<CZTExpression*> expressions(2);
  peg->GetTimeConstraint(method, value, expressions, true);
  EXPECT_EQ(method, kTimeConstraintMethodES);  // a next-order link binds end to start only
  EXPECT_EQ(value, nullptr);
  EXPECT_TRUE(expressions.empty());

  peg->SetPegType(kPegTypeExternal);
  EXPECT_EQ(peg->GetTimeConstraintMethod(), kTimeConstraintMethodSSEEE);
  EXPECT_TRUE(peg->IsTimeConstraintMethodIn(false));
  EXPECT_FALSE(peg->IsTimeConstraintMethodIn(true));

  peg->SetPegType(kPegTypeNotSet);
  EXPECT_EQ(peg->GetTimeConstraintMethod(), kTimeConstraintMethodES);
  EXPECT_FALSE(peg->HasTimeConstraintMax());
}

TEST_F(PegTest, TimeConstraintWithoutItsRoutineFailsLoudly) {
  BuildPair(kPegTypeInternal);
  EXPECT_THROW(peg->GetTimeConstraintMethod(), std::logic_error);
  CZTBPeg* loose = NewPeg();
  EXPECT_EQ(loose->GetTimeConstraintMethod(), kTimeConstraintMethodES);  // no right object
  delete loose;
}

TEST_F(PegTest, Version9MastersGiveTheMethodOfTheMasterInputInstruction) {
  project->PutPropertyValue(kZTBProject_MasterFormat, CZTValue(CZTEnum(1)), 0);
  CZTObject* master = MasterInput(0);
  master->PutPropertyValue(kInputBomTimeConstraintMethod, CZTValue(CZTEnum(kTimeConstraintMethodEES)), 0);
  BuildPair(kPegTypeInternal);
  input->SetMasterInputInstruction(master);
  EXPECT_EQ(peg->GetTimeConstraintMethod(), kTimeConstraintMethodEES);
  EXPECT_FALSE(peg->HasTimeConstraintMax());

  auto* maximum = new CZTTimeExpressionV9();
  ASSERT_TRUE(maximum->Reset());
  master->PutPropertyValue(kInputBomTimeConstraintMax, CZTValue(kValueTypeTimeExpr, maximum), 0);
  EXPECT_TRUE(peg->HasTimeConstraintMax());
  const CZTTimeExpressionV9* value = nullptr;
  std::vector<CZTExpression*> expressions;
  peg->GetTimeConstraintMax(value, expressions);
  EXPECT_NE(value, nullptr);

  // Without a master input instruction or a master: method 0.
  input->SetMasterInputInstruction(nullptr);
  EXPECT_EQ(peg->GetTimeConstraintMethod(), kTimeConstraintMethodES);
}
