// Rights that operations inherit from the resources they are assigned to
// and from their orders, on a shared project with exclusive control.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "business/project/ztbgrouptype.h"
#include "business/work/ztbinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "business/project/ztuser.h"
#include "business/rights/editrightrules.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztntransactionmanager.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kOrderItem = 1192;

class EditRightInheritance : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    CZTUser::RegisterPropertyDefs(root);
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBProject, L"Project"}, {kZTBResource, L"Resource"},    {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},     {kZTBItem, L"Item"},            {kClassNumberUser, L"User"},
        {kZTBUseInstruction, L"UseInstruction"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
    SetDataServerSession(&session);
    session.SetLoggedIn(L"alice", L"S");
    session.SetDataServerDocument(true);
    project->PutPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(1)), 0);
    alice = MakeUser(L"alice");
    bob = MakeUser(L"bob");
    order = new CZTObject(L"O", kZTBOrder);
    CZTObject::LinkChild(project, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(1)), 0);
  }
  void TearDown() override {
    SetDataServerSession(nullptr);
    DestroyRootObject();
  }

  CZTUser* MakeUser(const wchar_t* code) {
    CZTUser* user = project->FindOrCreateUser(CZTStringPool::Instance().Intern(code), true);
    user->PutPropertyValue(kUser_UserSite, CZTValue(CZTStringPool::Instance().Intern(L"S")), 0);
    return user;
  }
  // A resource that passes its check-out on (inherit 1) or not (0).
  CZTBResource* MakeResource(const wchar_t* code, int32_t inherit) {
    auto* resource = new CZTBResource(code);
    CZTObject::LinkChild(project, resource);
    resource->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(inherit)), 0);
    return resource;
  }
  // An assigned operation of the order whose production task uses each
  // of the resources once.
  CZTBWork* MakeOperation(const wchar_t* code, std::vector<CZTBResource*> resources,
                          CZTObject* parent = nullptr) {
    auto* operation = new CZTBWork(code);
    CZTObject::LinkChild(parent != nullptr ? parent : order, operation);
    auto* task = new CZTBWork(L"P");
    task->SetWorkType(kWorkTypeProductionTask);
    CZTObject::LinkChild(operation, task);
    for (CZTBResource* resource : resources) {
      auto* use = new CZTBUseInstruction();
      task->AddUseInstruction(use);
      use->SetResource(resource);
    }
    operation->SetAssignedState(kIsAssignedAssigned);
    task->SetAssignedState(kIsAssignedAssigned);
    return operation;
  }
  static bool Holds(CZTObject* object, CZTObject* user) { return IsInChangeList(object, user); }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTNTransactionManager session;
  CZTUser* alice = nullptr;
  CZTUser* bob = nullptr;
  CZTObject* order = nullptr;
};

TEST_F(EditRightInheritance, ResourceCheckOutPassesTheRightToItsOperationsAndTheirInstructions) {
  CZTBResource* machine = MakeResource(L"M", 1);
  CZTBResource* plain = MakeResource(L"N", 0);
  CZTBWork* op = MakeOperation(L"Op", {machine});
  CZTBWork* other = MakeOperation(L"Op2", {plain});
  CZTBWork* task = ToWork(op->GetChildAt(1));
  CZTBUseInstruction* use = task->GetUseInstruction(0);
  ASSERT_FALSE(CanEditObject(use));

  std::vector<CZTObject*> inheriting;
  CollectInheritingOperations(machine, inheriting);
  EXPECT_EQ(inheriting, std::vector<CZTObject*>{op});
  inheriting.clear();
  CollectInheritingOperations(plain, inheriting);
  EXPECT_TRUE(inheriting.empty());

  CheckOutObject(machine, alice);
  CheckOutObject(plain, alice);
  EXPECT_TRUE(Holds(op, alice));
  EXPECT_TRUE(CanEditObject(task));  // a task is judged by its operation
  EXPECT_TRUE(CanEditObject(use));
  EXPECT_FALSE(CanEditObject(other));

  UndoCheckOut(machine, alice, false);
  EXPECT_FALSE(Holds(op, alice));
  EXPECT_FALSE(CanEditObject(use));
}

TEST_F(EditRightInheritance, OperationsHeldByOthersBlockOrSkipTheResourceCheckOut) {
  CZTBResource* machine = MakeResource(L"M", 1);
  CZTBWork* held = MakeOperation(L"Held", {machine});
  CZTBWork* free = MakeOperation(L"Free", {machine});
  CheckOutObject(held, bob);
  EXPECT_FALSE(CanCheckOut(machine));
  // Without inheritance the operations do not matter.
  machine->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(0)), 1);
  EXPECT_TRUE(CanCheckOut(machine));
  machine->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 1);

  // Checked out anyway (as the login selection or the server may do), the
  // right goes only to what nobody else holds, unless it is shared.
  CheckOutObject(machine, alice);
  EXPECT_TRUE(Holds(free, alice));
  EXPECT_FALSE(Holds(held, alice));
  UndoCheckOut(machine, alice, false);
  held->PutPropertyValue(kObject_SharedObject, CZTValue(CZTEnum(1)), 0);
  CheckOutObject(machine, alice);
  EXPECT_TRUE(Holds(held, alice));
}

TEST_F(EditRightInheritance, RightThroughOneOfTwoResourcesIsKept) {
  CZTBResource* first = MakeResource(L"R1", 1);
  CZTBResource* second = MakeResource(L"R2", 1);
  CZTBWork* op = MakeOperation(L"Op", {first, second});
  CheckOutObject(first, alice);
  CheckOutObject(second, alice);
  ASSERT_TRUE(Holds(op, alice));

  EXPECT_TRUE(HasOtherCheckOutSource(op, first));
  std::vector<CZTObject*> inheriting;
  CollectInheritingOperations(first, inheriting);
  EXPECT_TRUE(inheriting.empty());  // held through the second one

  UndoCheckOut(first, alice, false);
  EXPECT_TRUE(Holds(op, alice));
  ReconcileWorkChangeRight(op, nullptr);  // the login user
  EXPECT_TRUE(Holds(op, alice));
  EXPECT_FALSE(HasOtherCheckOutSource(op, second));

  UndoCheckOut(second, alice, false);
  EXPECT_FALSE(Holds(op, alice));
}

TEST_F(EditRightInheritance, ReconcileFollowsTheSourcesOfAWork) {
  CZTBResource* machine = MakeResource(L"M", 1);
  CZTBWork* op = MakeOperation(L"Op", {machine});
  machine->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(static_cast<CZTObject*>(alice)), 0);
  ReconcileWorkChangeRight(op, alice);
  EXPECT_TRUE(Holds(op, alice));

  // An unassigned operation inherits nothing from resources.
  op->SetAssignedState(kIsAssignedUnassigned);
  ReconcileWorkChangeRight(op, alice);
  EXPECT_FALSE(Holds(op, alice));

  // The order passes its check-out on with inherit 1; with 1 on the order
  // and 2 on its item, so does the item.
  order->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 0);
  CZTObject* item = new CZTObject(L"IT", kZTBItem);
  CZTObject::LinkChild(project, item);
  item->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(2)), 0);
  order->PutPropertyValue(kOrderItem, CZTValue(item), 0);
  item->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(static_cast<CZTObject*>(bob)), 0);
  ReconcileWorkChangeRight(op, bob);
  EXPECT_TRUE(Holds(op, bob));
  order->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(static_cast<CZTObject*>(alice)), 0);
  ReconcileWorkChangeRight(op, alice);
  EXPECT_TRUE(Holds(op, alice));
  EXPECT_TRUE(HasOtherCheckOutSource(op, machine));  // the order, for the login user

  // A user who checked the work out himself keeps the right.
  CZTBWork* own = MakeOperation(L"Own", {});
  order->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(0)), 1);
  own->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(static_cast<CZTObject*>(alice)), 0);
  own->PutPropertyValue(kObject_UserDuringChange, CZTValue(static_cast<CZTObject*>(alice)), 0);
  ReconcileWorkChangeRight(own, alice);
  EXPECT_TRUE(Holds(own, alice));
}

TEST_F(EditRightInheritance, UndoOthersOnAnOperationRecomputesFromItsSources) {
  CZTBResource* machine = MakeResource(L"M", 1);
  CZTBWork* op = MakeOperation(L"Op", {machine});
  CZTUser* carol = MakeUser(L"carol");
  CheckOutObject(machine, bob);  // bob holds the operation through the machine
  CheckOutObject(op, alice);
  CheckOutObject(op, carol);
  ASSERT_TRUE(Holds(op, bob));
  ASSERT_TRUE(Holds(op, carol));

  UndoCheckOut(op, alice, true);
  std::vector<CZTValue> values;
  op->GetPropertyValues(kObject_UserDuringCheckOut, values);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].GetObject(), alice);
  EXPECT_TRUE(Holds(op, alice));
  EXPECT_TRUE(Holds(op, bob));
  EXPECT_FALSE(Holds(op, carol));
  EXPECT_EQ(carol->GetValueCount(kObject_UserDuringChange_Rev), 0);

  // The same through the resource: ending bob's check-out there rebuilds
  // the operations' rights without him.
  UndoCheckOut(machine, alice, true);
  EXPECT_FALSE(Holds(op, bob));
  EXPECT_TRUE(Holds(op, alice));
}

TEST_F(EditRightInheritance, TheProjectsDummyResourceIsNeverControlled) {
  CZTBResource* dummy = MakeResource(L"D", 1);
  CZTBResource* machine = MakeResource(L"M", 1);
  project->PutPropertyValue(kProject_DummyRes, CZTValue(static_cast<CZTObject*>(dummy)), 0);
  EXPECT_FALSE(IsEditRightControlledObject(dummy));
  EXPECT_FALSE(CanCheckOut(dummy));
  EXPECT_TRUE(CanEditObject(dummy));
  EXPECT_TRUE(IsEditRightControlledObject(machine));
}

TEST_F(EditRightInheritance, OrderCheckOutPassesTheRightToTheOperationsNobodyElseHolds) {
  auto* orders = new CZTObject(L"Orders", kZTBOrder);
  CZTObject::LinkChild(project, orders);
  orders->PutPropertyValue(kTableID, CZTValue(119), 0);
  auto* shared = new CZTBOrder(L"O2");
  CZTObject::LinkChild(orders, shared);
  shared->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 0);
  CZTBWork* plain = MakeOperation(L"A", {}, shared);
  CZTBWork* foreign = MakeOperation(L"B", {}, shared);
  foreign->PutPropertyValue(kObject_OwnerUser, CZTValue(static_cast<CZTObject*>(bob)), 0);
  CZTBWork* held = MakeOperation(L"C", {}, shared);
  CheckOutObject(held, bob);
  CZTBWork* common = MakeOperation(L"D", {}, shared);
  common->PutPropertyValue(kObject_SharedObject, CZTValue(CZTEnum(1)), 0);
  CheckOutObject(common, bob);

  EXPECT_FALSE(CanCheckOut(shared));  // another user holds one of its operations
  CheckOutObject(shared, alice);
  EXPECT_TRUE(Holds(plain, alice));
  EXPECT_FALSE(Holds(foreign, alice));  // owned by somebody else
  EXPECT_FALSE(Holds(held, alice));
  EXPECT_TRUE(Holds(common, alice));
  EXPECT_TRUE(CanEditObject(shared));
  EXPECT_TRUE(OrderHasOperationWithoutRight(shared));
  EXPECT_TRUE(AnyOrderHasOperationWithoutRight(project));
  EXPECT_FALSE(CanDeleteObject(shared));  // deleting it would delete operations alice may not change

  UndoCheckOut(shared, alice, false);
  EXPECT_FALSE(Holds(plain, alice));
  EXPECT_FALSE(Holds(common, alice));
  EXPECT_TRUE(Holds(held, bob));
}

TEST_F(EditRightInheritance, LoginSelectionChoosesOrdersAndOperationsOrderByOrder) {
  auto* orders = new CZTObject(L"Orders", kZTBOrder);
  CZTObject::LinkChild(project, orders);
  orders->PutPropertyValue(kTableID, CZTValue(119), 0);
  auto* first = new CZTBOrder(L"O1");
  CZTObject::LinkChild(orders, first);
  CZTBWork* x = MakeOperation(L"X", {}, first);
  CZTBWork* y = MakeOperation(L"Y", {}, first);

  CheckOutTableMap tables{{119, {}}, {125, {}}};
  CheckOutFailureMap failures;
  SelectLoginCheckOuts(tables, failures, 1);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_TRUE(tables[119].empty());  // whole tables
  EXPECT_TRUE(tables[125].empty());

  CheckOutObject(y, bob);
  tables = {{119, {}}, {125, {}}};
  SelectLoginCheckOuts(tables, failures, 1);
  EXPECT_TRUE(tables[119].empty());
  EXPECT_EQ(tables[125], ObjectList{x});
  EXPECT_EQ(failures[125].count, 1);
  EXPECT_EQ(failures[125].objects, ObjectList{y});

  // Only the orders asked for: the part for orders waits for both tables.
  tables = {{119, {}}};
  SelectLoginCheckOuts(tables, failures, 1);
  EXPECT_EQ(tables.count(119), 1u);
  EXPECT_TRUE(tables[119].empty());
}

TEST_F(EditRightInheritance, InheritChangeUpdatesTheOperationsOfTheResource) {
  CZTBResource* machine = MakeResource(L"M", 0);
  CZTBWork* op = MakeOperation(L"Op", {machine});
  CheckOutObject(machine, alice);
  ASSERT_FALSE(Holds(op, alice));
  machine->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 1);
  UpdateRightsAfterInheritChange(machine, true);
  EXPECT_TRUE(Holds(op, alice));
  machine->ModifyPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(0)), 1);
  UpdateRightsAfterInheritChange(machine, false);
  EXPECT_FALSE(Holds(op, alice));
}

TEST_F(EditRightInheritance, OrdersMadeInThisSessionGiveTheirMakerTheOperations) {
  order->PutPropertyValue(kObject_InheritRightToChange, CZTValue(CZTEnum(1)), 0);
  CZTBWork* op = MakeOperation(L"Op", {});
  // Checked out when made: the right reaches the operations at once.
  RegisterNewObjectForEditRights(order);
  EXPECT_TRUE(IsCheckedOutBy(order, alice));
  EXPECT_TRUE(Holds(op, alice));

  // Not uploaded yet and recorded as added: the maker keeps the right
  // without a check-out of the order; another user does not get it.
  UndoCheckOut(order, alice, false);
  ASSERT_FALSE(Holds(op, alice));
  order->SetObjectID(4711);
  session.RecordObjectChange(order, CZTNTransactionManager::kChange_Added);
  order->PutPropertyValue(kObject_UserDuringChange, CZTValue(static_cast<CZTObject*>(alice)), 0);
  ReconcileWorkChangeRight(op, alice);
  EXPECT_TRUE(Holds(op, alice));
  ReconcileWorkChangeRight(op, bob);
  EXPECT_FALSE(Holds(op, bob));
}

TEST_F(EditRightInheritance, GroupObjectLists) {
  auto* group = new CZTBWork(L"G");
  group->SetWorkType(kWorkTypeOperationGroup);
  CZTObject::LinkChild(project, group);
  CZTBWork* op = MakeOperation(L"Op", {});
  EXPECT_TRUE(AreAllGroupObjects({group}));
  EXPECT_FALSE(AreAllGroupObjects({group, op}));
  EXPECT_FALSE(AreAllGroupObjects({group, nullptr}));
  EXPECT_FALSE(AreAllGroupObjects({}));
}

// Definitions of the group links that the tests below write.
void RegisterGroupLinkDefs(CZTRootObject* root) {
  struct Row {
    const wchar_t* code;
    uint32_t id;
    int32_t type;
    bool multi;
  };
  const Row rows[] = {{L"Res_Group_Rev", 1253, kValueTypeObject, true},
                      {L"GroupType_AssignToResGroup", kZTBGroupType_AssignToResGroup, kValueTypeEnum, false},
                      {L"Work_Group", kZTBOperation_Group, kValueTypeObject, false},
                      {L"Work_GroupMember", kZTBOperation_GroupMember, kValueTypeObject, true},
                      {L"Work_GroupTypeOfOperationGroup", kWork_GroupTypeOfOperationGroup, kValueTypeObject, false},
                      {L"Order_Group_Rev", kZTBOrder_GroupMember, kValueTypeObject, true}};
  for (const Row& row : rows) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
  }
}

ObjectList Sorted(ObjectList objects) {
  std::sort(objects.begin(), objects.end(), std::less<CZTObject*>());
  return objects;
}

TEST_F(EditRightInheritance, ExpandForCheckOutWidensGroupsSplitRootsAndOrderGroups) {
  RegisterGroupLinkDefs(root);
  auto* group = new CZTBWork(L"G");
  group->SetWorkType(kWorkTypeOperationGroup);
  CZTObject::LinkChild(order, group);
  CZTBWork* a = MakeOperation(L"A", {});
  CZTBWork* b = MakeOperation(L"B", {});
  auto* split = new CZTBWork(L"R");
  split->SetWorkType(kWorkTypeSplitOperationRoot);
  CZTObject::LinkChild(order, split);
  CZTBWork* r1 = MakeOperation(L"R1", {}, split);
  CZTBWork* r2 = MakeOperation(L"R2", {}, split);
  for (CZTObject* member : ObjectList{a, b, split})
    group->PutPropertyValue(kZTBOperation_GroupMember, CZTValue(member), 0);
  a->PutPropertyValue(kZTBOperation_Group, CZTValue(static_cast<CZTObject*>(group)), 0);
  CZTBWork* loose = MakeOperation(L"L", {});

  // One member brings the group, every member once and the split pieces.
  ObjectList objects{a, loose, a};
  ExpandForCheckOut(objects);
  EXPECT_EQ(Sorted(objects), Sorted({a, loose, group, b, split, r1, r2}));
  objects = {split};
  ExpandForCheckOut(objects);
  EXPECT_EQ(Sorted(objects), Sorted({split, r1, r2}));

  CZTBResource* top = MakeResource(L"Top", 0);
  CZTBResource* inner = MakeResource(L"Inner", 0);
  CZTBResource* m1 = MakeResource(L"M1", 0);
  CZTBResource* m2 = MakeResource(L"M2", 0);
  top->PutPropertyValue(1253, CZTValue(static_cast<CZTObject*>(m1)), 0);
  top->PutPropertyValue(1253, CZTValue(static_cast<CZTObject*>(inner)), 0);
  inner->PutPropertyValue(1253, CZTValue(static_cast<CZTObject*>(m2)), 0);
  objects = {top, m1};
  ExpandForCheckOut(objects);
  EXPECT_EQ(Sorted(objects), Sorted({top, m1, inner, m2}));

  auto* orderGroup = new CZTBOrder(L"OG");
  CZTObject::LinkChild(project, orderGroup);
  orderGroup->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(kOrderTypeGroupOrder)), 0);
  auto* memberOrder = new CZTBOrder(L"MO");
  CZTObject::LinkChild(project, memberOrder);
  orderGroup->PutPropertyValue(kZTBOrder_GroupMember, CZTValue(static_cast<CZTObject*>(memberOrder)), 0);
  orderGroup->PutPropertyValue(kZTBOrder_GroupMember, CZTValue(static_cast<CZTObject*>(m1)), 0);
  EXPECT_EQ(orderGroup->GetGroupMemberCount(), 2);
  EXPECT_EQ(orderGroup->GetGroupMember(1), nullptr);  // the resource is no order
  EXPECT_EQ(orderGroup->GetGroupMember(2), nullptr);
  objects = {orderGroup, nullptr};
  ExpandForCheckOut(objects);
  EXPECT_EQ(Sorted(objects), Sorted({nullptr, orderGroup, memberOrder}));
}

TEST_F(EditRightInheritance, ChangingAnAssignmentNeedsTheWorkItsResourcesAndAGroupThatMovesTogether) {
  RegisterGroupLinkDefs(root);
  CZTBResource* machine = MakeResource(L"M", 0);
  CZTBWork* op = MakeOperation(L"Op", {machine});
  EXPECT_FALSE(CanChangeWorkAssignment(nullptr));
  EXPECT_FALSE(CanChangeWorkAssignment(op));  // no right on the work
  CheckOutObject(op, alice);
  EXPECT_FALSE(CanChangeWorkAssignment(op));  // nor on its resource
  CheckOutObject(machine, alice);
  EXPECT_TRUE(CanChangeWorkAssignment(op));

  auto* group = new CZTBWork(L"G");
  group->SetWorkType(kWorkTypeOperationGroup);
  CZTObject::LinkChild(order, group);
  group->SetAssignedState(kIsAssignedAssigned);
  auto* type = new CZTBGroupType(L"T");
  CZTObject::LinkChild(project, type);
  group->PutPropertyValue(kWork_GroupTypeOfOperationGroup, CZTValue(static_cast<CZTObject*>(type)), 0);
  op->PutPropertyValue(kZTBOperation_Group, CZTValue(static_cast<CZTObject*>(group)), 0);
  EXPECT_TRUE(CanChangeWorkAssignment(op));  // the group's type does not move the group along
  type->PutPropertyValue(kZTBGroupType_AssignToResGroup, CZTValue(CZTEnum(1)), 0);
  EXPECT_FALSE(CanChangeWorkAssignment(op));  // no right on the group
  CheckOutObject(group, alice);
  EXPECT_TRUE(CanChangeWorkAssignment(op));
  // A group that names itself ends the walk.
  group->PutPropertyValue(kZTBOperation_Group, CZTValue(static_cast<CZTObject*>(group)), 0);
  EXPECT_TRUE(CanChangeWorkAssignment(group));

  // An unassigned work needs only its own right.
  CZTBResource* other = MakeResource(L"N", 0);
  CZTBWork* open = MakeOperation(L"Open", {other});
  open->SetAssignedState(kIsAssignedUnassigned);
  CheckOutObject(open, alice);
  EXPECT_TRUE(CanChangeWorkAssignment(open));
  // Without exclusive control everything may change.
  CZTBWork* foreign = MakeOperation(L"F", {other});
  EXPECT_FALSE(CanChangeWorkAssignment(foreign));
  project->ModifyPropertyValue(kProject_ObjectExclusiveControl, CZTValue(CZTEnum(0)), 1);
  EXPECT_TRUE(CanChangeWorkAssignment(foreign));
}

TEST_F(EditRightInheritance, RebuildAllOperationRightsRecomputesEveryOperationOfTheProject) {
  auto* orders = new CZTObject(L"Orders", kZTBOrder);
  CZTObject::LinkChild(project, orders);
  orders->PutPropertyValue(kTableID, CZTValue(119), 0);
  auto* listed = new CZTBOrder(L"O2");
  CZTObject::LinkChild(orders, listed);
  CZTBResource* machine = MakeResource(L"M", 1);
  CZTBWork* stale = MakeOperation(L"Stale", {}, listed);
  CZTBWork* inherits = MakeOperation(L"Inh", {machine}, listed);
  auto* groups = new CZTObject(L"OperationGroups", kZTBWork);
  CZTObject::LinkChild(project, groups);
  groups->PutPropertyValue(kTableID, CZTValue(156), 0);
  auto* group = new CZTBWork(L"G");
  group->SetWorkType(kWorkTypeOperationGroup);
  CZTObject::LinkChild(groups, group);
  for (CZTObject* work : ObjectList{stale, group})
    work->PutPropertyValue(kObject_UserDuringChange, CZTValue(static_cast<CZTObject*>(alice)), 0);
  machine->PutPropertyValue(kObject_UserDuringCheckOut, CZTValue(static_cast<CZTObject*>(bob)), 0);
  ASSERT_FALSE(Holds(inherits, bob));

  RebuildAllOperationRights();
  EXPECT_FALSE(Holds(stale, alice));  // no source gives it
  EXPECT_FALSE(Holds(group, alice));
  EXPECT_TRUE(Holds(inherits, bob));  // the resource bob holds passes it on
}

}  // namespace
