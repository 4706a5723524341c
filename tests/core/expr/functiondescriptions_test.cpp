#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/expr/eval/interpreter.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/functions/addinfunctions.h"
#include "core/expr/functions/incodedescriptions.h"
#include "core/expr/functions/incodefunction.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "integration/plugins/pluginapplication.h"
#include "platform/archive.h"
#include "platform/pluginhost.h"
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

// The program's own table, loaded when a project is created.
class ShippedDescriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = zt::SetUserInterface(ui_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    // Classes a row names that the root does not define get no class id.
    root_->LookupOrCreateClassDef(kZTBUseInstruction,
                                  CZTStringPool::Instance().Intern(L"UseInstruction"));
    registry_ = root_->GetInCodeFunctionRegistry();
    ASSERT_NE(registry_, nullptr);
  }
  void TearDown() override {
    SetPlugInManager(nullptr);
    DestroyRootObject();
    zt::SetUserInterface(previous_);
  }
  std::vector<std::wstring> Texts(CZTObject* object, uint32_t id) {
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    std::vector<std::wstring> texts;
    for (const CZTValue& v : values)
      texts.push_back(v.GetType() == kValueTypeSymbol ? v.GetSymbol() : L"<not a text>");
    return texts;
  }
  // The class id a description gives its result; -1 when none.
  int64_t ResultClass(CZTObject* description) {
    CZTValue v;
    if (!description->GetPropertyValue(kInCodeFunction_RetVal_ObjectClassID, v, 1)) return -1;
    return v.GetUint4();
  }
  std::vector<CZTInCodeFunction*> DescriptionsNamed(const wchar_t* name) {
    std::vector<CZTObject*> children;
    registry_->GetChildList(children);
    std::vector<CZTInCodeFunction*> found;
    for (CZTObject* child : children)
      if (std::wstring(child->GetCode()) == name) found.push_back(static_cast<CZTInCodeFunction*>(child));
    return found;
  }

  std::shared_ptr<RecordingUI> ui_ = std::make_shared<RecordingUI>();
  std::shared_ptr<zt::UserInterface> previous_;
  CZTRootObject* root_ = nullptr;
  CZTInCodeFunction* registry_ = nullptr;
};

TEST_F(ShippedDescriptionsTest, EveryCatalogueFunctionIsDescribedOnceAProjectExists) {
  EXPECT_EQ(registry_->FindFunctionByID(9)->description, nullptr);
  ASSERT_NE(root_->CreateProject(L"P"), nullptr);
  EXPECT_TRUE(ui_->boxes.empty());

  // Each row's types select its function; BatchCounter has no row, and the
  // parameter types of DateF ("数字") name no value type.
  for (int32_t id = 1; id <= 138; ++id) {
    const IZTInCodeFunctionBase* f = registry_->FindFunctionByID(id);
    if (!f) continue;
    if (id == 55 || id == 64) {
      EXPECT_EQ(f->description, nullptr) << id;
      continue;
    }
    ASSERT_NE(f->description, nullptr) << id;
    EXPECT_EQ(f->description->GetDescribedFunction(), f) << id;
    EXPECT_STREQ(f->description->GetCode(), f->name) << id;
    CZTValue count;
    ASSERT_TRUE(f->description->GetPropertyValue(kInCodeFunction_ParameterCount, count, 1)) << id;
    EXPECT_EQ(count.GetInt4(), f->arity) << id;
  }

  CZTInCodeFunction* power = registry_->FindFunctionByID(9)->description;
  EXPECT_EQ(Texts(power, kInCodeFunction_Param_Type), (std::vector<std::wstring>{L"実数", L"実数"}));
  EXPECT_EQ(Texts(power, kInCodeFunction_RetVal_Type), std::vector<std::wstring>{L"実数"});
  EXPECT_EQ(Texts(power, kInCodeFunction_Description),
            std::vector<std::wstring>{L"x to the power y"});
  EXPECT_EQ(FormatInCodeCallTemplate(power), L"Power( 2, 3 )");
  EXPECT_EQ(FormatInCodeCallTemplate(registry_->FindFunctionByID(39)->description), L"Now()");
  EXPECT_EQ(FormatInCodeCallTemplate(registry_->FindFunctionByID(66)->description),
            L"SumIF( 'Order', Target.Qty > 50, Target.Qty )");
  EXPECT_EQ(FormatInCodeCallTemplate(registry_->FindFunctionByID(108)->description),
            L"SetPropsIF( 'Order', Target.Qty > 50, TARGET.Qty=50 )");
  EXPECT_EQ(Texts(registry_->FindFunctionByID(131)->description, kInCodeFunction_Param_Type),
            std::vector<std::wstring>{L"文字列"});
  EXPECT_EQ(Texts(registry_->FindFunctionByID(114)->description, kInCodeFunction_RetVal_Type),
            std::vector<std::wstring>{L"オブジェクトリスト"});

  // Result classes by the class code of the row.
  const struct {
    int32_t id;
    int64_t classID;
  } classes[] = {{130, kZTOPropertyDef}, {131, kZTOPropertyDef}, {133, kZTOClassDef},
                 {116, kZTBUseInstruction}, {101, kZTBUseInstruction},
                 {127, -1},  // "Calendar" is no class of this root
                 {73, -1}, {9, -1}};
  for (const auto& c : classes)
    EXPECT_EQ(ResultClass(registry_->FindFunctionByID(c.id)->description), c.classID) << c.id;

  // Described without a callable function.
  for (const wchar_t* name : {L"Format", L"DateF"}) {
    const auto found = DescriptionsNamed(name);
    ASSERT_EQ(found.size(), 1u) << name;
    EXPECT_EQ(found[0]->GetDescribedFunction(), nullptr);
  }
  EXPECT_EQ(Texts(DescriptionsNamed(L"DateF")[0], kInCodeFunction_Param_Description),
            (std::vector<std::wstring>{L"", L"", L"", L"時", L"分", L"秒"}));
  EXPECT_TRUE(DescriptionsNamed(L"BatchCounter").empty());

  // A second project reloads into the linked descriptions.
  ASSERT_NE(root_->CreateProject(L"Q"), nullptr);
  EXPECT_EQ(DescriptionsNamed(L"Power").size(), 1u);
  EXPECT_EQ(registry_->FindFunctionByID(9)->description, power);
  EXPECT_EQ(Texts(power, kInCodeFunction_Param_Example), (std::vector<std::wstring>{L"2", L"3"}));
}

TEST_F(ShippedDescriptionsTest, AddInsOfThePlugInsAreRegisteredWithTheDescriptions) {
  auto manager = std::make_shared<zt::PlugInManager>();
  auto plugIn = std::make_shared<zt::PlugIn>(L"Calc");
  zt::PlugInFunctionDeclaration declaration;
  declaration.functionName = L"Triple";
  declaration.description = L"Triples a number";
  declaration.parameterCount = 1;
  declaration.parameterTypes = {kValueTypeFloat8};
  declaration.resultType = kValueTypeFloat8;
  plugIn->AddEntry(L"KeyHookInCodeFunction", L"TripleCode", declaration,
                   [](zt::PlugInArgumentList& args, bool&) {
                     args.PutDouble(300, 3 * args.GetDouble(301));
                   });
  zt::PlugInFunctionDeclaration lister;
  lister.functionName = L"Pending";
  lister.parameterCount = 1;
  lister.parameterTypes = {kValueTypeObject};
  lister.resultType = kValueTypeObject;
  lister.resultClassID = kZTBUseInstruction;
  lister.returnsList = true;
  plugIn->AddEntry(L"KeyHookInCodeFunction", L"PendingCode", lister, nullptr);
  manager->AddPlugIn(plugIn);
  SetPlugInManager(manager);

  ASSERT_NE(root_->CreateProject(L"P"), nullptr);
  const IZTInCodeFunctionBase* triple = registry_->FindFunctionByArity(L"Triple", 1);
  ASSERT_NE(triple, nullptr);
  ASSERT_NE(triple->description, nullptr);
  EXPECT_EQ(Texts(triple->description, kInCodeFunction_Description),
            std::vector<std::wstring>{L"Triples a number"});

  CZTExpression_CompleteForm form;
  form.Parse(L"Triple(2.5) + Power(2, 3)", kNoClass, kNoClass, -1, kNoClass);
  CZTValue result;
  ASSERT_EQ(ExecuteCode(form, nullptr, nullptr, nullptr, nullptr, result, nullptr, 3, 0), 0);
  EXPECT_DOUBLE_EQ(result.GetFloat8(), 15.5);

  // TARGET over the add-in's list stands for objects of the class it declares.
  form.Parse(L"Sum(Pending(ME), TARGET.Qty)", kNoClass, kNoClass, -1, kNoClass);
  std::vector<uint16_t> targets;
  for (uint16_t index : form.m_sequence)
    if (form.m_tokens[index].pathFlags & kPathTARGET) targets.push_back(form.m_tokens[index].propertyId);
  EXPECT_EQ(targets, std::vector<uint16_t>{kZTBUseInstruction});
}

TEST_F(ShippedDescriptionsTest, AProjectReadFromAFileBringsThemToo) {
  ASSERT_NE(root_->CreateProject(L"P"), nullptr);
  zt::CArchive store(zt::CArchive::store);
  ASSERT_TRUE(root_->SerializeDocument(store, kArchiveMode_ProjectFile));
  const std::vector<uint8_t> bytes = store.TakeBytes();

  DestroyRootObject();
  root_ = CreateRootObject();
  root_->CreateBuiltInDefinitions();
  registry_ = root_->GetInCodeFunctionRegistry();
  zt::CArchive load(zt::CArchive::load, bytes);
  ASSERT_TRUE(root_->SerializeDocument(load, kArchiveMode_ProjectFile));
  CZTInCodeFunction* power = registry_->FindFunctionByID(9)->description;
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(FormatInCodeCallTemplate(power), L"Power( 2, 3 )");
  EXPECT_EQ(DescriptionsNamed(L"Power").size(), 1u);
}

}  // namespace
