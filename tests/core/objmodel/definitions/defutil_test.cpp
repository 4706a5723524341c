#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <regex>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/values/bytebuffer.h"
#include "core/objmodel/definitions/definitionutil.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

TEST(ByteBuffer, GrowsInStepsOfTheCapacityAndKeepsTheBytes) {
  ByteBuffer buffer;
  const std::vector<uint8_t> ten(10, 0xAB);
  buffer.Append(nullptr, 5);
  buffer.Append(ten.data(), 0);
  EXPECT_EQ(buffer.GetCapacity(), 0u);
  buffer.Append(ten.data(), 10);
  EXPECT_EQ(buffer.GetCapacity(), 20u);
  EXPECT_EQ(buffer.GetSize(), 10u);
  const std::vector<uint8_t> fifteen(15, 0xCD);
  buffer.Append(fifteen.data(), 15);
  EXPECT_EQ(buffer.GetCapacity(), 40u);
  EXPECT_EQ(buffer.GetSize(), 25u);
  EXPECT_EQ(buffer.GetData()[9], 0xAB);
  EXPECT_EQ(buffer.GetData()[10], 0xCD);
  EXPECT_EQ(buffer.GetData()[25], 0);  // zero-filled beyond the size

  // Reaching the capacity exactly grows the storage too.
  const std::vector<uint8_t> fill(15, 1);
  buffer.Append(fill.data(), 15);
  EXPECT_EQ(buffer.GetSize(), 40u);
  EXPECT_EQ(buffer.GetCapacity(), 80u);
}

TEST(ByteBuffer, RefusesToGoPastTheCapacityCap) {
  ByteBuffer buffer;
  const uint8_t byte = 7;
  buffer.Append(&byte, 1);
  // The length alone says it cannot fit; no storage is touched.
  EXPECT_THROW(buffer.Append(&byte, ByteBuffer::kMaxCapacity), std::length_error);
  EXPECT_EQ(buffer.GetSize(), 1u);
  EXPECT_EQ(buffer.GetCapacity(), 2u);
  EXPECT_EQ(buffer.GetData()[0], 7);
}

TEST(DefinitionUtil, ControlIdsAndFormattedTextProperties) {
  const std::pair<int32_t, int32_t> controls[] = {{5, 5},       {232, 227},   {222, 102},  {52513, 227},
                                                  {52512, 228}, {52523, 230}, {52532, 229}, {214, 228},
                                                  {202, 202}};
  for (const auto& [id, expected] : controls) EXPECT_EQ(MapPropertyControlID(id), expected) << id;
}

class DefinitionUtilRoot : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
  }
  void TearDown() override {
    EndPropertyTextCaching();
    DestroyRootObject();
  }
  CZTPropertyDef* Register(const wchar_t* code, uint32_t id) {
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, code, id, kValueTypeInt4, false, false);
    return def;
  }
  CZTRootObject* root = nullptr;
};

TEST_F(DefinitionUtilRoot, FormattedTextPropertiesAndHolderClass) {
  EXPECT_FALSE(IsUserOrFormattedTextProperty(Register(L"T1837", 1837)));
  EXPECT_FALSE(IsUserOrFormattedTextProperty(Register(L"T1838", 1838)));
  EXPECT_TRUE(IsUserOrFormattedTextProperty(Register(L"T1839", 1839)));
  EXPECT_TRUE(IsUserOrFormattedTextProperty(Register(L"U50001", 50001)));
  EXPECT_FALSE(IsUserOrFormattedTextProperty(nullptr));

  EXPECT_EQ(GetPropertyHolderClassID(Register(L"DescriptionString", kDescriptionString)), 3);
  EXPECT_EQ(GetPropertyHolderClassID(Register(L"DisplayAlias", kDisplayAlias)), 0);
  EXPECT_EQ(GetPropertyHolderClassID(nullptr), 0xFFFF);
}

TEST_F(DefinitionUtilRoot, NewProjectDefaultsFallBackOnTheRootOnlyWhereAllowed) {
  const auto definition = [&](const wchar_t* code, uint32_t id) {
    CZTPropertyDef* def = root->GetPropertyDef(id, false);
    return def != nullptr ? def : Register(code, id);
  };
  CZTPropertyDef* multi = definition(L"Project_MultiPropAssignExpr", 4207);
  CZTPropertyDef* clear = definition(L"DBIO_ClearUnmappedPropertyValueByImportRefresh", 2901);
  CZTPropertyDef* ownOnly = definition(L"Project_NotCalcChangeNIfSpecIsEmpty", 3598);
  ASSERT_TRUE(multi && clear && ownOnly);
  const CZTValue* before = ownOnly->GetDefaultValue();
  const bool hadDefault = before != nullptr;
  const bool beforeTruth = hadDefault && before->ToBool();
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"P"));
  ASSERT_NE(project, nullptr);
  SetNewProjectPropertyDefaults(nullptr);  // nothing to do
  SetNewProjectPropertyDefaults(project);
  ASSERT_NE(multi->GetDefaultValue(), nullptr);
  EXPECT_TRUE(multi->GetDefaultValue()->ToBool());
  ASSERT_NE(clear->GetDefaultValue(), nullptr);
  EXPECT_FALSE(clear->GetDefaultValue()->ToBool());
  // A setting the project must hold itself leaves the root's definition alone.
  EXPECT_EQ(ownOnly->GetDefaultValue() != nullptr, hadDefault);
  if (hadDefault) {
    EXPECT_EQ(ownOnly->GetDefaultValue()->ToBool(), beforeTruth);
  }
}

TEST(ProgramFile, StatusAndBuildDateTextOfTheRunningProgram) {
  ProgramFileStatus status;
  GetProgramFileStatus(status);
  ASSERT_TRUE(status.exists);
  EXPECT_NE(status.path.find(L"test_objmodel"), std::wstring::npos);
  EXPECT_GT(status.size, 0u);
  const std::wstring text = GetBuildDateText();
  EXPECT_TRUE(std::regex_match(text, std::wregex(LR"([A-Z][a-z]{2} \d{2} \d{4} \d{2}:\d{2}:\d{2})")))
      << std::string(text.begin(), text.end());
  EXPECT_EQ(GetBuildDateText(), CZTStringPool::Instance().Intern(text.c_str()));  // interned
}

TEST_F(DefinitionUtilRoot, CopyAndStyleFlags) {
  CZTPropertyDef* def = Register(L"Flags", 60001);
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(DoesCopyProperty(def));  // no value means copy
  SetDoCopyProperty(def, false);
  EXPECT_FALSE(DoesCopyProperty(def));
  SetDoCopyProperty(def, true);
  EXPECT_TRUE(DoesCopyProperty(def));
  EXPECT_EQ(def->GetValueCount(kPropertyDef_DoCopy), 1);
  SetIncludedInStyle(def, true);
  EXPECT_TRUE(IsIncludedInStyle(def));
}

TEST_F(DefinitionUtilRoot, CachedAliasTextIsKeptUntilCachingEnds) {
  CZTPropertyDef* def = Register(L"Aliased", 60002);
  auto& pool = CZTStringPool::Instance();
  def->PutPropertyValue(kDisplayAlias, CZTValue(pool.Intern(L"Old\r\nName")), 0);
  std::wstring text;
  GetPropertyAliasText(text, def);
  EXPECT_EQ(text, L"OldName");
  BeginPropertyTextCaching();
  GetPropertyAliasText(text, def);
  def->ModifyPropertyValue(kDisplayAlias, CZTValue(pool.Intern(L"New")), 1);
  GetPropertyAliasText(text, def);
  EXPECT_EQ(text, L"OldName");
  EndPropertyTextCaching();
  GetPropertyAliasText(text, def);
  EXPECT_EQ(text, L"New");
}

}  // namespace
