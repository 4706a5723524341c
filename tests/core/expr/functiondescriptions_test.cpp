#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/expr/functions/incodedescriptions.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/userinterface.h"
#include "tests/support/recordingui.h"

namespace {

const wchar_t* const kHeader =
    L"Name\tDescription\tParamCount\tParam1Type\tParam1Desc\tParam1Example\tParam2Type\t"
    L"Param2Desc\tParam2Example\tParam3Type\tParam3Desc\tParam3Example\tParam4Type\tParam4Desc\t"
    L"Param4Example\tRetValType\tRetValDesc\tRetValObjectClassID\t1\r\n";

// A row of 17 fields from the name, parameter count, first parameter type
// and example; tail adds further fields.
std::wstring Row(const std::wstring& name, int n, const std::wstring& type1,
                 const std::wstring& example1, const std::wstring& tail = L"\t\t1") {
  return name + L"\tdesc\t" + std::to_wstring(n) + L"\t" + type1 + L"\tp1\t" + example1 +
         L"\t\t\t\t\t\t\t\t\t\t実数\tret" + tail + L"\r\n";
}

class FunctionDescriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = zt::SetUserInterface(ui_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    registry_ = root_->GetInCodeFunctionRegistry();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override {
    DestroyRootObject();
    zt::SetUserInterface(previous_);
  }
  std::vector<InCodeDescriptionRecord> Read(const std::wstring& body) {
    std::vector<InCodeDescriptionRecord> rows;
    ReadInCodeDescriptionRows(kHeader + body, rows);
    return rows;
  }
  std::wstring Text(CZTObject* object, uint32_t id, int32_t position) {
    CZTValue v;
    if (!object->GetPropertyValue(id, v, position) || v.GetType() != kValueTypeSymbol) return L"<none>";
    return v.GetSymbol();
  }

  std::shared_ptr<RecordingUI> ui_ = std::make_shared<RecordingUI>();
  std::shared_ptr<zt::UserInterface> previous_;
  CZTRootObject* root_ = nullptr;
  CZTInCodeFunction* registry_ = nullptr;
};

TEST_F(FunctionDescriptionsTest, RowsAreReadByTheTableRules) {
  EXPECT_TRUE(Read(L"").empty());
  // 18 fields (class id present) and exactly 17 are taken; 16 is reported.
  auto rows = Read(Row(L"A", 1, L"実数", L"1", L"\tClassDef\t1") + Row(L"B", 1, L"実数", L"1", L"") +
                   L"C\td\t0\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n" + L"\"Q\tR\"\td\t0" +
                   std::wstring(14, L'\t') + L"\r\n" + L"-1\r\n" + Row(L"Late", 0, L"", L""));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, L"A");
  EXPECT_EQ(rows[0].resultClassID, 2);
  EXPECT_EQ(rows[0].resultType, L"実数");
  EXPECT_EQ(rows[1].name, L"B");
  EXPECT_EQ(rows[1].resultClassID, -1);
  EXPECT_EQ(rows[2].name, L"Q\tR");
  ASSERT_EQ(ui_->boxes.size(), 1u);
  EXPECT_NE(ui_->boxes[0].find(L"C"), std::wstring::npos);
}

TEST_F(FunctionDescriptionsTest, RowsDescribeTheFunctionTheirTypesSelect) {
  ParseInCodeDescriptions(
      registry_, std::wstring(kHeader) + Row(L"GetPropertyDef", 1, L"整数", L"105") +
                     Row(L"GetPropertyDef", 1, L"文字列", L"\"Code\"") + L"Power\td\t2\t実数\tx\t2\t実数\ty\t3\t\t\t\t\t\t\t実数\tr\t\t1\r\n" +
                     Row(L"Format", 2, L"実数", L"1") + Row(L"Now", 0, L"", L"") +
                     L"DateF\td\t6\t数字\t年\t2024\t数字\t月\t1\t数字\t日\t1\t数字;数字;数字\t時;分;秒"
                     L"\t0;0;0\t日時\tr\t\t1\r\n-1\r\n");
  const IZTInCodeFunctionBase* byId = registry_->FindFunctionByID(130);
  const IZTInCodeFunctionBase* byCode = registry_->FindFunctionByID(131);
  ASSERT_NE(byId->description, nullptr);
  ASSERT_NE(byCode->description, nullptr);
  EXPECT_NE(byId->description, byCode->description);
  EXPECT_EQ(byId->description->GetDescribedFunction(), byId);
  EXPECT_EQ(Text(byCode->description, kInCodeFunction_Param_Type, 1), L"文字列");

  CZTObject* format = registry_->FindChildByCode(CZTStringPool::Instance().Intern(L"Format"), false);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(static_cast<CZTInCodeFunction*>(format)->GetDescribedFunction(), nullptr);

  CZTInCodeFunction* power = registry_->FindFunctionByID(9)->description;
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(FormatInCodeCallTemplate(power), L"Power( 2, 3 )");
  EXPECT_EQ(FormatInCodeCallTemplate(registry_->FindFunctionByID(39)->description), L"Now()");

  // "数字" names no value type, so the row documents DateF without linking.
  CZTObject* dateF = registry_->FindChildByCode(CZTStringPool::Instance().Intern(L"DateF"), false);
  ASSERT_NE(dateF, nullptr);
  EXPECT_EQ(Text(dateF, kInCodeFunction_Param_Description, 3), L"日");
  EXPECT_EQ(Text(dateF, kInCodeFunction_Param_Description, 4), L"時");
  EXPECT_EQ(Text(dateF, kInCodeFunction_Param_Description, 6), L"秒");
  EXPECT_EQ(Text(dateF, kInCodeFunction_Param_Type, 5), L"数字");
  EXPECT_TRUE(ui_->boxes.empty());
}

TEST_F(FunctionDescriptionsTest, TypeWords) {
  const struct {
    const wchar_t* word;
    int32_t type;
  } cases[] = {{L"日時", 3}, {L"時間", 4}, {L"Long", 2}, {L"Unsigned Long", 31}, {L"実数", 7},
               {L"Boolean", 39}, {L"文字列", 8}, {L"オブジェクトリスト", 30}, {L"式", 47},
               {L"Date", 43}, {L"数字", 0}, {L"実数 ", 0}, {L"Float8", 7}};
  for (const auto& c : cases) EXPECT_EQ(ValueTypeFromTypeWord(c.word), c.type) << c.type;
}

}  // namespace
