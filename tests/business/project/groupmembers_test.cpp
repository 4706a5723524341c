// Members of operation groups and resource groups, the project's order and
// operation lists, and the settings of group types.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "business/project/ztbgrouptype.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "business/order/ztborder.h"
#include "tests/business/workfixture.h"

namespace {

class GroupMembers : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    struct Row {
      const wchar_t* code;
      uint32_t id;
      int32_t type;
      bool multi;
    };
    const Row rows[] = {{L"Res_Group_Rev", 1253, kValueTypeObject, true},
                        {L"GroupType_AssignMethod", kZTBGroupType_AssignMethod, kValueTypeEnum, false},
                        {L"GroupType_AssignToResGroup", kZTBGroupType_AssignToResGroup, kValueTypeEnum, false},
                        {L"Work_Group", kZTBOperation_Group, kValueTypeObject, false},
                        {L"Work_GroupMember", kZTBOperation_GroupMember, kValueTypeObject, true}};
    for (const Row& row : rows) {
      CZTPropertyDef* def = nullptr;
      root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false);
    }
  }
  // A container of the project with the table id.
  CZTObject* Table(const wchar_t* code, int32_t tableID, int32_t classNumber) {
    auto* table = new CZTObject(code, classNumber);
    CZTObject::LinkChild(project, table);
    table->PutPropertyValue(kTableID, CZTValue(tableID), 0);
    return table;
  }
  static void List(CZTObject* object, uint32_t propertyID, CZTObject* target) {
    object->PutPropertyValue(propertyID, CZTValue(target), 0);
  }
};

TEST_F(GroupMembers, OperationGroupMembersComeFromTheGroupSplitRootsOnRequest) {
  CZTObject* order = MakeOrder(L"O", 0);
  CZTBWork* group = MakeWork(L"G", kWorkTypeOperationGroup, project);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, order);
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, order);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, order);
  CZTBWork* loose = MakeWork(L"L", kWorkTypeOperation, order);
  for (CZTObject* member : std::vector<CZTObject*>{a, root, project, b}) List(group, kZTBOperation_GroupMember, member);
  List(a, kZTBOperation_Group, group);

  std::vector<CZTBWork*> out;
  group->CollectGroupMembers(out, false);
  EXPECT_EQ(out, (std::vector<CZTBWork*>{a, root, b}));  // the project is no work
  out.clear();
  group->CollectGroupMembers(out, true);
  EXPECT_EQ(out, (std::vector<CZTBWork*>{a, b}));
  // A member asks through its group, split roots always left out.
  out = {loose};
  a->CollectGroupMembers(out, false);
  EXPECT_EQ(out, (std::vector<CZTBWork*>{loose, a, b}));
  out.clear();
  loose->CollectGroupMembers(out, false);
  EXPECT_TRUE(out.empty());
}

TEST_F(GroupMembers, ResourceGroupMembersAreCollectedThroughNestedGroupsOnce) {
  CZTBResource* top = MakeResource(L"Top");
  CZTBResource* inner = MakeResource(L"Inner");
  CZTBResource* m1 = MakeResource(L"M1");
  CZTBResource* m2 = MakeResource(L"M2");
  constexpr uint32_t kGroupRev = 1253;
  List(top, kGroupRev, m1);
  List(top, kGroupRev, inner);
  List(inner, kGroupRev, m2);
  List(inner, kGroupRev, top);  // a cycle must end
  List(inner, kGroupRev, m1);

  std::set<CZTBResource*> members;
  top->CollectGroupMembersRecursive(members);
  EXPECT_EQ(members, (std::set<CZTBResource*>{top, inner, m1, m2}));
  members.clear();
  m1->CollectGroupMembersRecursive(members);
  EXPECT_TRUE(members.empty());
}

TEST_F(GroupMembers, ProjectListsOrdersOperationsAndOperationGroups) {
  std::vector<CZTObject*> orders{project};
  EXPECT_EQ(project->CollectOrders(orders), 0);  // no order container
  EXPECT_TRUE(orders.empty());
  std::vector<CZTBWork*> operations;
  project->GetOperationList(operations, true, true);
  EXPECT_TRUE(operations.empty());

  CZTObject* orderTable = Table(L"Orders", 119, kZTBOrder);
  auto* first = new CZTBOrder(L"O1");
  CZTObject::LinkChild(orderTable, first);
  auto* plain = new CZTObject(L"O2", kZTBOrder);  // an order made without its class
  CZTObject::LinkChild(orderTable, plain);
  auto* stranger = new CZTObject(L"X", kZTBResource);
  CZTObject::LinkChild(orderTable, stranger);
  CZTBWork* a = MakeWork(L"A", kWorkTypeOperation, first);
  CZTBWork* root = MakeWork(L"R", kWorkTypeSplitOperationRoot, first);
  CZTBWork* r1 = MakeWork(L"R1", kWorkTypeOperation, root);
  CZTBWork* b = MakeWork(L"B", kWorkTypeOperation, plain);
  CZTObject* groupTable = Table(L"OperationGroups", 156, kZTBWork);
  CZTBWork* group = MakeWork(L"G", kWorkTypeOperationGroup, groupTable);
  CZTObject::LinkChild(groupTable, new CZTObject(L"NotAWork", kZTBOrder));

  EXPECT_EQ(project->CollectOrders(orders), 2);
  EXPECT_EQ(orders, (std::vector<CZTObject*>{first, plain}));

  operations = {group};  // appended to, not cleared
  project->GetOperationList(operations, false, false);
  EXPECT_EQ(operations, (std::vector<CZTBWork*>{group, a, r1, b}));
  operations.clear();
  project->GetOperationList(operations, true, true);
  EXPECT_EQ(operations, (std::vector<CZTBWork*>{a, root, r1, b, group}));
}

TEST_F(GroupMembers, GroupTypeSettingsAndTheirPredicates) {
  auto* type = new CZTBGroupType();
  CZTObject::LinkChild(project, type);
  EXPECT_EQ(type->GetClassID(), 225);
  EXPECT_EQ(type->GetAssignMethod(), 9999);
  EXPECT_FALSE(type->GetAssignToResGroup());
  struct Case {
    int32_t method;
    bool sSdP, group, sSsSe, ssSeSsd, seSsed;
  };
  const Case cases[] = {
      {9999, false, false, false, false, false}, {0, false, false, false, false, false},
      {1, true, true, true, false, false},       {2, true, true, false, false, false},
      {3, false, true, true, true, false},       {4, false, true, true, true, true},
      {5, false, true, false, true, false},      {6, false, true, false, false, true},
      {1000, true, true, false, false, false},   {1050, true, true, false, false, false},
      {1051, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    if (type->GetValueCount(kZTBGroupType_AssignMethod) > 0)
      type->ModifyPropertyValue(kZTBGroupType_AssignMethod, CZTValue(CZTEnum(c.method)), 1);
    else
      type->PutPropertyValue(kZTBGroupType_AssignMethod, CZTValue(CZTEnum(c.method)), 0);
    EXPECT_EQ(type->GetAssignMethod(), c.method);
    EXPECT_EQ(type->IsMethodS_SD_P(), c.sSdP);
    EXPECT_EQ(type->IsGroupAssignMethod(), c.group);
    EXPECT_EQ(type->IsMethodS_SS_SE(), c.sSsSe);
    EXPECT_EQ(type->IsMethodSS_SE_SSD(), c.ssSeSsd);
    EXPECT_EQ(type->IsMethodSE_SSED(), c.seSsed);
  }
  type->PutPropertyValue(kZTBGroupType_AssignToResGroup, CZTValue(CZTEnum(1)), 0);
  EXPECT_TRUE(type->GetAssignToResGroup());
  type->ModifyPropertyValue(kZTBGroupType_AssignToResGroup, CZTValue(CZTEnum(0)), 1);
  EXPECT_FALSE(type->GetAssignToResGroup());
  EXPECT_EQ(ToGroupType(type), type);
  EXPECT_EQ(ToGroupType(project), nullptr);
  // A group type read from a file is made by the factory as the class.
  EXPECT_TRUE(CZTObjectFactory::IsClassAvailable(CZTBGroupType::kClassNumber));
}

}  // namespace
