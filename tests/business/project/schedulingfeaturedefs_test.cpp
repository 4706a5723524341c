// Holiday, item, BOM and scheduling command definitions: country lists,
// reverse pairs, enumerations from list texts, classes missing from the
// project, no project, and a second run.
#include <gtest/gtest.h>

#include "tests/business/featuredefsfixture.h"

#include <string>
#include <vector>

#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

class SchedulingFeatureDefsTest : public FeatureDefsFixture {
 protected:
  void MakeClass(int32_t number, const wchar_t* code) { ASSERT_NE(MakeClassDef(number, code), nullptr); }
};

TEST_F(SchedulingFeatureDefsTest, CountryPropertiesShareOneNumbering) {
  RegisterPropertyDefs_HolidayCountry(project);
  RegisterPropertyDefs_NationalHolidayDisplay(project);
  for (uint32_t id : {3743u, 3791u, 3740u, 3742u}) {
    SCOPED_TRACE(id);
    CZTEnumDefinition* countries = Def(id) ? Def(id)->GetEnumDef() : nullptr;
    ASSERT_NE(countries, nullptr);
    EXPECT_EQ(countries->GetCount(), 225u);
    EXPECT_EQ(std::wstring(countries->FindByNumber(0)->name), L"NotSpecified");
    EXPECT_EQ(std::wstring(countries->FindByNumber(5)->name), L"usa");
    EXPECT_EQ(std::wstring(countries->FindByNumber(182)->name), L"japanese");
    EXPECT_EQ(std::wstring(countries->FindByNumber(224)->name), L"mh");
    EXPECT_EQ(countries->FindByNumber(225), nullptr);
  }
  EXPECT_EQ(Enumerators(3798), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(3866), L"0,0;1,1;");
  EXPECT_EQ(Def(3738)->GetValueType(), kValueTypeColor);
  EXPECT_EQ(Children(181), (std::vector<std::wstring>{L"Holiday_Country", L"Holiday_HolidayName", L"Holiday_Disabled"}));

  RegisterPropertyDefs_HolidayCountry(project);
  EXPECT_EQ(Def(3743)->GetEnumDef()->GetCount(), 225u);
  EXPECT_EQ(Children(181).size(), 3u);
}

TEST_F(SchedulingFeatureDefsTest, ItemAndBomRoutinesFollowTheirClasses) {
  MakeClass(17, L"Item");
  MakeClass(22, L"InputWorkInstruction");
  MakeClass(26, L"IntegratedMaster");
  RegisterPropertyDefs_HolidayDate(project);
  RegisterPropertyDefs_ItemLeadTimeMRP(project);
  RegisterPropertyDefs_MaterialSwitch(project);
  RegisterPropertyDefs_PhantomItem(project);
  RegisterPropertyDefs_ProcValidCondition(project);
  RegisterPropertyDefs_ProcSelector(project);

  EXPECT_EQ(Def(2748)->GetValueType(), kValueTypeDateExpr);
  EXPECT_EQ(Children(181), std::vector<std::wstring>{L"Holiday_Date"});
  EXPECT_EQ(Children(14), std::vector<std::wstring>{L"Item_Resource_Rev"});
  EXPECT_EQ(Def(2237)->GetInversePropertyID(), 0xFFFF);
  EXPECT_EQ(Def(2683)->GetInversePropertyID(), 2684);
  EXPECT_EQ(Def(2684)->GetInversePropertyID(), 2683);
  EXPECT_EQ(Enumerators(2689), L"0,M;1,O;");
  EXPECT_EQ(Enumerators(2903), L"0,0;1,1;");
  EXPECT_EQ(Def(2904)->GetInversePropertyID(), 2905);
  // No Bom: its rows are skipped, the integrated master's are not.
  EXPECT_EQ(Def(2697), nullptr);
  EXPECT_EQ(Def(2889), nullptr);
  EXPECT_EQ(Children(26).size(), 4u);

  const auto items = Children(17);
  RegisterPropertyDefs_ItemLeadTimeMRP(project);
  RegisterPropertyDefs_MaterialSwitch(project);
  RegisterPropertyDefs_PhantomItem(project);
  EXPECT_EQ(Children(17), items);
  EXPECT_EQ(Enumerators(2903), L"0,0;1,1;");
}

TEST_F(SchedulingFeatureDefsTest, WithoutAProjectNothingIsRegistered) {
  RegisterPropertyDefs_HolidayDate(nullptr);
  RegisterPropertyDefs_TentAssignResult(nullptr);
  RegisterPropertyDefs_RefExecutor(nullptr);
  EXPECT_EQ(Def(2748), nullptr);
  EXPECT_EQ(Def(3724), nullptr);
  EXPECT_EQ(Def(3881), nullptr);
}

TEST_F(SchedulingFeatureDefsTest, SchedulingCommandRoutines) {
  RegisterPropertyDefs_IgnoreUnassignedPegged(project);
  RegisterPropertyDefs_MaxResourceCandidate(project);
  RegisterPropertyDefs_RefExecutor(project);
  RegisterPropertyDefs_ReleasedOperAssignType(project);
  RegisterPropertyDefs_TentAssignResult(project);

  EXPECT_EQ(Enumerators(2687), L"0,0;1,1;");
  EXPECT_EQ(Enumerators(4242), Enumerators(2687));
  EXPECT_EQ(Def(3881)->GetInversePropertyID(), 3882);
  EXPECT_EQ(Def(3882)->GetInversePropertyID(), 3881);
  EXPECT_EQ(Def(3883)->GetInversePropertyID(), 0xFFFF);
  EXPECT_EQ(Children(76), std::vector<std::wstring>{L"Command_ConditionExpr"});
  ASSERT_NE(root->GetClassDef(237, true), nullptr);
  ASSERT_NE(root->GetClassDef(238, true), nullptr);
  EXPECT_TRUE(Children(237).empty());
  EXPECT_TRUE(Children(238).empty());
  EXPECT_EQ(Children(230).size(), 13u);
  EXPECT_EQ(Def(3737)->GetValueType(), kValueTypeTimeSpan);
  EXPECT_EQ(Children(77).size(), 9u);  // two earlier rows and the seven parameters

  const auto parameters = Children(77);
  RegisterPropertyDefs_TentAssignResult(project);
  RegisterPropertyDefs_IgnoreUnassignedPegged(project);
  EXPECT_EQ(Children(77), parameters);
}

TEST_F(SchedulingFeatureDefsTest, TentativeArgumentsWithoutTheParameterClass) {
  RegisterPropertyDefs_TentAssignResult(project);
  EXPECT_EQ(Children(230).size(), 13u);
  EXPECT_EQ(Def(3611), nullptr);
  EXPECT_EQ(Def(3703), nullptr);
}

}  // namespace
