#include "business/rights/propertyeditrules.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "business/project/ztbgrouptype.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "tests/core/objmodel/editrightsfixture.h"

namespace {

enum : uint32_t {
  kSite = 11,
  kOrderQty = 1203,
  kOrderEST = 1188,
  kDemandRatio = 2930,
  kSupplier = 4027,
  kInventoryDay = 4151,
  kCalendarResource = 3775,
  kCalendarNote = 50001,
};

class PropertyEditRulesTest : public EditRightsFixture {
 protected:
  void SetUp() override {
    EditRightsFixture::SetUp();
    root->LookupOrCreateClassDef(231, CZTStringPool::Instance().Intern(L"OCalendar"));
    Define(kSite, L"Object_Site", kValueTypeObject, true);
    Define(kOrderQty, L"Order_Qty", kValueTypeFloat8, false);
    Define(kOrderEST, L"Order_EST", kValueTypeTime, false);
    Define(kDemandRatio, L"Order_RatioOfDemandToCalcPlannedInventory", kValueTypeFloat8, false);
    Define(kSupplier, L"Order_Supplier", kValueTypeObject, false);
    Define(kInventoryDay, L"Order_InventoryDay", kValueTypeInt4, false);
    Define(kCalendarResource, L"OCal_Resource", kValueTypeObject, false);
    Define(kCalendarNote, L"Note", kValueTypeSymbol, false);
  }
  void Define(uint32_t id, const wchar_t* code, TValueType type, bool readOnly) {
    if (root->GetPropertyDef(id) != nullptr) return;
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, type, false, readOnly);
  }
  // An order of the type that alice may change.
  CZTObject* Order(int32_t type) {
    CZTObject* order = Make(kZTBOrder, L"O");
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(type)), 0);
    CheckOutObject(order, alice);
    return order;
  }
};

TEST_F(PropertyEditRulesTest, OrderPropertiesFollowTheOrderType) {
  struct Case {
    int32_t type;
    uint32_t id;
    double ratio;  // DBL_MAX: none
    bool editable;
  } cases[] = {
      // The site is a manufacturing order's, even though its definition is read-only.
      {1, kSite, DBL_MAX, true},
      {0, kSite, DBL_MAX, false},
      {1, kOrderEST, DBL_MAX, true},
      {9, kOrderEST, DBL_MAX, false},
      {8, kInventoryDay, DBL_MAX, true},
      {1, kInventoryDay, DBL_MAX, false},
      {2, kSupplier, DBL_MAX, true},
      {0, kSupplier, DBL_MAX, false},
      // An inventory plan's quantity is computed once the demand ratio is set.
      {8, kOrderQty, DBL_MAX, true},
      {8, kOrderQty, 0.5, false},
      {1, kOrderQty, 0.5, true},
      {9, kOrderQty, DBL_MAX, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << k.type << " property " << k.id << " ratio " << k.ratio);
    CZTObject* order = Order(k.type);
    if (k.ratio != DBL_MAX) order->PutPropertyValue(kDemandRatio, CZTValue(k.ratio), 0);
    EXPECT_EQ(IsPropertyEditable(order, k.id, nullptr), k.editable);
  }
  // Nobody's order is nobody's to change, whatever its type allows.
  CZTObject* foreign = Make(kZTBOrder, L"F");
  foreign->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(1)), 0);
  CheckOutObject(foreign, bob);
  EXPECT_FALSE(IsPropertyEditable(foreign, kOrderEST, nullptr));
}

TEST_F(PropertyEditRulesTest, ResourceCodesStayEditableWhereOrderCodesNeedDeletion) {
  // Neither object may be deleted: the resource is in use, and both are
  // system objects.
  CZTObject* resource = Make(kZTBResource, L"R");
  CheckOutObject(resource, alice);
  resource->PutPropertyValue(kRes_AssignedUseInstructionsStartTimeSorted, CZTValue(resource), 0);
  resource->SetSystemObject(true);
  EXPECT_TRUE(IsPropertyEditable(resource, kZTOObject_Code, nullptr));
  CZTObject* order = Order(1);
  EXPECT_TRUE(IsPropertyEditable(order, kZTOObject_Code, nullptr));
  order->SetSystemObject(true);
  EXPECT_FALSE(IsPropertyEditable(order, kZTOObject_Code, nullptr));
}

TEST_F(PropertyEditRulesTest, GroupTypeSettingsFollowTheAssignMethod) {
  Define(kZTBGroupType_AssignMethod, L"GroupType_AssignMethod", kValueTypeInt4, false);
  Define(kZTBGroupType_AssignToResGroup, L"GroupType_AssignToResGroup", kValueTypeBool, false);
  Define(3696, L"GroupType_SequenceSortExpr", kValueTypeExpression, false);
  root->LookupOrCreateClassDef(CZTBGroupType::kClassNumber, CZTStringPool::Instance().Intern(L"GroupType"));
  struct Case {
    int32_t method;
    uint32_t id;
    bool editable;
  } cases[] = {
      {3, kZTBGroupType_AssignToResGroup, true}, {7, kZTBGroupType_AssignToResGroup, false},
      {1020, kZTBGroupType_AssignToResGroup, true}, {2, 3696, true}, {3, 3696, false},
      {1000, 3696, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.method << " " << k.id);
    auto* groupType = new CZTBGroupType(L"G");
    CZTObject::LinkChild(project, groupType);
    groupType->PutPropertyValue(kZTBGroupType_AssignMethod, CZTValue(k.method), 0);
    EXPECT_EQ(IsPropertyEditable(groupType, k.id, nullptr), k.editable);
  }
}

TEST_F(PropertyEditRulesTest, OverrideCalendarsNeedTheRightOnEveryResource) {
  CZTObject* mine = Make(kZTBResource, L"Mine");
  CZTObject* theirs = Make(kZTBResource, L"Theirs");
  CheckOutObject(mine, alice);
  CheckOutObject(theirs, bob);
  CZTObject* calendar = Make(231, L"C");
  calendar->PutPropertyValue(kCalendarResource, CZTValue(mine), 0);
  EXPECT_TRUE(IsPropertyEditable(calendar, kCalendarNote, nullptr));
  calendar->PutPropertyValue(kCalendarResource, CZTValue(theirs), 0);
  EXPECT_FALSE(IsPropertyEditable(calendar, kCalendarNote, nullptr));
}

}  // namespace
