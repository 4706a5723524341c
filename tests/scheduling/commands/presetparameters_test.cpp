// The QU preset: built afresh from the templates the Scheduling command
// holds, its sequencing settings, and that a preset that cannot be created
// leaves the previous one in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/sortkeylist.h"
#include "scheduling/commands/presetparameters.h"
#include "scheduling/commands/sequencingparameters.h"
#include "scheduling/commands/ztpcommand_lists.h"
#include "tests/scheduling/commands/commandfixture.h"

namespace {

class PresetParametersTest : public CommandFixture {
 protected:
  void SetUp() override {
    CommandFixture::SetUp();
    root->SetEditMode(kEditMode_Idle);
    for (int32_t number : {kZTPGatherOrders, kZTPFilterOrders, kZTPUploadSelectedOrder, kZTPBeeper})
      root->LookupOrCreateClassDef(number, CZTStringPool::Instance().Intern(
                                               (L"Class" + std::to_wstring(number)).c_str()));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Command_LowLevelCodeMin", kCommand_LowLevelCodeMin, kValueTypeInt4,
                              false, false);
    // The parameter settings the preset writes.
    const std::pair<uint32_t, int32_t> settings[] = {
        {kCommand_ParameterType, kValueTypeEnum}, {418, kValueTypeEnum},  {419, kValueTypeEnum},
        {420, kValueTypeEnum},  {2010, kValueTypeEnum}, {2679, kValueTypeEnum},
        {2671, kValueTypeColor}, {kCommand_WorkFilterExpression, kValueTypeExpression},
        {1544, kValueTypeExpression}, {kObject_SystemObjectFlag, kValueTypeBool},
        {415, kValueTypeSortExpression}, {424, kValueTypeEnum}};
    for (const auto& [id, type] : settings)
      root->RegisterPropertyDef(def, (L"Setting" + std::to_wstring(id)).c_str(), id, type, false, false);
    scheduling = new CZTPCommand(L"Scheduling", kZTPCommandObject);
    CZTObject::LinkChild(project, scheduling);
  }
  CZTObject* Template(const wchar_t* code, int32_t classNumber) {
    return scheduling->CreateChildOfClass(code, 0, classNumber, true, true);
  }
  std::vector<CZTObject*> Presets() const {
    std::vector<CZTObject*> out;
    for (int32_t i = 1; i <= scheduling->GetChildCount(); ++i) {
      CZTObject* child = scheduling->GetChildAt(i);
      if (std::wstring(child->GetCode()) == kQUSchedulingParameterCode) out.push_back(child);
    }
    return out;
  }
  CZTPCommand* scheduling = nullptr;
};

TEST_F(PresetParametersTest, BuildsTheQUPresetFromTheTemplatesThatExist) {
  // Templates in another order than the preset's; no ScheduleEvaluator, so
  // the Reporter stands in.
  Template(L"ZTPCommand_Reporter", kZTPCommandObject);
  CZTObject* filter = Template(L"ZTPCommand_FilterOrder", kZTPFilterOrders);
  filter->PutPropertyValue(kCommand_LowLevelCodeMin, CZTValue(2), 0);
  Template(L"ZTPCommand_UploadSelectedOrder", kZTPUploadSelectedOrder);
  Template(L"ZTPCommand_PrepareContextForAssignment", kZTPGatherOrders);  // not a QU step

  CZTPCommand* first = BuildQUSchedulingParameter(scheduling);
  ASSERT_NE(first, nullptr);
  CZTPCommand* preset = BuildQUSchedulingParameter(scheduling);
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(Presets(), (std::vector<CZTObject*>{preset}));
  EXPECT_EQ(scheduling->GetChildAt(scheduling->GetChildCount()), preset);
  EXPECT_EQ(preset->GetParent(), scheduling);

  std::vector<std::wstring> steps;
  for (int32_t i = 1; i <= preset->GetChildCount(); ++i) steps.emplace_back(preset->GetChildAt(i)->GetCode());
  EXPECT_EQ(steps, (std::vector<std::wstring>{L"ZTPCommand_UploadSelectedOrder", L"ZTPCommand_FilterOrder",
                                              L"ZTPCommand_Reporter"}));
  CZTObject* filterStep = preset->GetChildAt(2);
  EXPECT_NE(filterStep, filter);
  EXPECT_EQ(filterStep->GetClassNumber(), kZTPFilterOrders);
  CZTValue value;
  ASSERT_TRUE(filterStep->GetPropertyValue(kCommand_LowLevelCodeMin, value, 1));
  EXPECT_EQ(value.GetInt4(), 2);

  const std::pair<uint32_t, int32_t> settings[] = {
      {kCommand_ParameterType, 1}, {418, 1}, {419, 5}, {420, 2}, {2010, 0}, {2679, 0},
      {2671, kPresetParameterColor}};
  for (const auto& [id, expected] : settings) {
    ASSERT_TRUE(preset->GetPropertyValue(id, value, 1)) << id;
    EXPECT_EQ(value.GetInt4(), expected) << id;
  }
  ASSERT_TRUE(preset->GetPropertyValue(kCommand_WorkFilterExpression, value, 1));
  EXPECT_EQ(value.GetType(), kValueTypeExpression);
  ASSERT_TRUE(preset->GetPropertyValue(kObject_SystemObjectFlag, value, 1));
  EXPECT_NE(value.GetInt4(), 0);
}

TEST_F(PresetParametersTest, QKPresetsShareTheTreeAndDifferInDirectionAndSortOrder) {
  Template(L"ZTPCommand_Beeper", kZTPBeeper);
  Template(L"ZTPCommand_FilterOrder", kZTPFilterOrders);
  Template(L"ZTPCommand_PrepareContextForAssignment", kZTPGatherOrders);
  struct Case {
    CZTPCommand* preset;
    const wchar_t* code;
    int32_t direction;
    bool ascending;
  };
  const Case cases[] = {
      {CreateDefaultQKSchedulingParameter(scheduling, 1), L"Default QK Scheduling Parameter 1", 1, true},
      {CreateDefaultQKSchedulingParameter(scheduling, 2), L"Default QK Scheduling Parameter 2", 2, false},
      {CreateDefaultQKSchedulingParameter(scheduling, 3), L"Default QK Scheduling Parameter 3", 3, true},
      {CreateDefaultQKCustomSchedulingParameter(scheduling, 2), L"Default QK Scheduling Parameter C2", 1,
       true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_NE(c.preset, nullptr);
    EXPECT_STREQ(c.preset->GetCode(), c.code);
    std::vector<std::wstring> steps;
    for (int32_t i = 1; i <= c.preset->GetChildCount(); ++i)
      steps.emplace_back(c.preset->GetChildAt(i)->GetCode());
    EXPECT_EQ(steps, (std::vector<std::wstring>{L"ZTPCommand_PrepareContextForAssignment",
                                                L"ZTPCommand_FilterOrder", L"ZTPCommand_Beeper"}));
    CZTValue value;
    ASSERT_TRUE(c.preset->GetPropertyValue(419, value, 1));
    EXPECT_EQ(value.GetInt4(), c.direction);
    ASSERT_TRUE(c.preset->GetPropertyValue(424, value, 1));
    EXPECT_EQ(value.GetInt4(), 3);
    ASSERT_TRUE(c.preset->GetPropertyValue(415, value, 1));
    ASSERT_EQ(value.GetType(), kValueTypeSortExpression);
    const auto* keys = static_cast<const SortKeyList*>(value.GetRecord());
    ASSERT_EQ(keys->GetCount(), 5u);
    for (size_t k = 0; k < keys->GetCount(); ++k) EXPECT_EQ(keys->At(k).Ascending != 0, c.ascending);
  }
  // An existing preset is returned as it is, whatever its contents.
  cases[0].preset->RemovePropertyValueAt(419, -1, false);
  EXPECT_EQ(CreateDefaultQKSchedulingParameter(scheduling, 1), cases[0].preset);
  EXPECT_EQ(cases[0].preset->GetValueCount(419), 0);
  EXPECT_EQ(CreateDefaultQKSchedulingParameter(scheduling, 4), nullptr);
  EXPECT_EQ(CreateDefaultQKCustomSchedulingParameter(nullptr, 1), nullptr);
}

TEST(PresetParametersWithoutClass, AFailedCreationKeepsTheOldPreset) {
  CZTRootObject* root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  CZTObject* project = root->CreateProject(L"P");
  root->SetEditMode(kEditMode_Idle);
  auto* scheduling = new CZTObject(L"Scheduling", kZTOObject);
  CZTObject::LinkChild(project, scheduling);
  // Without a class definition for parameters the factory refuses.
  auto* old = new CZTPCommand(kQUSchedulingParameterCode, kZTPDefaultSchedulingParameter);
  CZTObject::LinkChild(scheduling, old);
  EXPECT_EQ(BuildQUSchedulingParameter(scheduling), nullptr);
  ASSERT_EQ(scheduling->GetChildCount(), 1);
  EXPECT_EQ(scheduling->GetChildAt(1), old);
  EXPECT_EQ(BuildQUSchedulingParameter(nullptr), nullptr);
  DestroyRootObject();
}

}  // namespace
