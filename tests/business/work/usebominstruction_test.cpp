// The version-9 production time of a master use instruction from its
// capacity and unit, including the capacities it cannot divide by.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "business/work/ztbusebominstruction.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/business/workfixture.h"

namespace {

class UseBomInstructionTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"UseBomInst_Capacity", kZTBUseBomInstruction_Capacity, kValueTypeFloat8,
                              false, false);
    root->RegisterPropertyDef(def, L"UseBomInst_Unit", kZTBUseBomInstruction_Unit, kValueTypeInt4, false, false);
  }
  void Set(double capacity, int32_t unit) {
    use.RemovePropertyValueAt(kZTBUseBomInstruction_Capacity, -1, false);
    use.RemovePropertyValueAt(kZTBUseBomInstruction_Unit, -1, false);
    if (capacity != DBL_MAX) use.PutPropertyValue(kZTBUseBomInstruction_Capacity, CZTValue(capacity), 0);
    use.PutPropertyValue(kZTBUseBomInstruction_Unit, CZTValue(unit), 0);
  }
  CZTBUseBomInstruction use;
};

TEST_F(UseBomInstructionTest, ProductionTimeByUnit) {
  const struct {
    double capacity;
    int32_t unit;
    double quantity;
    int32_t seconds;
  } cases[] = {
      {2.0, 1, 5.0, 7200},          // H
      {3.0, 2, 5.0, 180},           // M
      {7.9, 3, 5.0, 7},             // S, truncated
      {120.0, 4, 30.0, 900},        // P/H
      {10.0, 5, 5.0, 30},           // P/M
      {4.0, 6, 10.0, 2},            // P/S, truncated
      {0.5, 7, 4.0, 7200},          // H/P
      {2.0, 8, 3.0, 360},           // M/P
      {2.0, 9, 3.0, 6},             // S/P
      {120.0, 0, 30.0, INT_MAX},    // no unit
      {0.0, 4, 30.0, INT_MAX},      // zero capacity to divide by
      {DBL_MAX, 4, 30.0, INT_MAX},  // unset capacity
      {DBL_MAX, 1, 30.0, INT_MAX},
      {1e9, 1, 1.0, INT_MAX},       // beyond the 32-bit range
      {1e-300, 6, 1e10, INT_MAX},   // infinite
  };
  for (const auto& c : cases) {
    Set(c.capacity, c.unit);
    EXPECT_EQ(use.ComputeProductionTimeV9(c.quantity), c.seconds) << c.capacity << " unit " << c.unit;
  }
}

}  // namespace
