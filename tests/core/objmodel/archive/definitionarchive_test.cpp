// User classes and user properties saved with a project come back, in a
// fresh root, with every setting they carried: the ones kept in members of
// the definition as well as the ones in its value store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

using DefBytes = std::vector<uint8_t>;
// Every property of an object as text, by id.
using DefSettings = std::map<uint32_t, std::vector<std::wstring>>;

constexpr int32_t kDefArchiveClassContainerID = 995001;

std::wstring DefSettingText(const CZTValue& value, uint32_t id) {
  if (value.GetType() == kValueTypeObject) {
    const CZTObject* object = value.GetObject();
    return object ? L"object " + std::to_wstring(object->GetObjectID()) + L" " + object->GetCode() : L"null";
  }
  std::vector<wchar_t> buffer(8000, 0);
  FormatValueText(value, buffer.data(), 0, 0, id, 0, 0, 0, 0);
  return std::to_wstring(value.GetType()) + L":" + buffer.data();
}

DefSettings DefSettingsOf(CZTObject* object) {
  DefSettings out;
  for (int32_t i = 0, n = object->GetPropertyCount(); i < n; ++i) {
    const uint32_t id = object->GetPropertyIDAt(i);
    std::vector<CZTValue> values;
    object->GetPropertyValues(id, values);
    for (const CZTValue& v : values) out[id].push_back(DefSettingText(v, id));
  }
  return out;
}

std::string NarrowSetting(const std::wstring& text) { return std::string(text.begin(), text.end()); }

CZTValue ExpressionSetting(const wchar_t* text) {
  auto* compiled = new CZTExpression();
  EXPECT_EQ(compiled->CompileText(text), 0) << NarrowSetting(text);
  CZTValue value;
  value.SetRecord(kValueTypeExpression, compiled);
  return value;
}

CZTValue EnumSetting(int32_t number) {
  CZTValue value;
  value.SetEnum(number);
  return value;
}

CZTValue SymbolSetting(const wchar_t* text) { return CZTValue(CZTStringPool::Instance().Intern(text)); }

class DefinitionArchive : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { DestroyRootObject(); }

  void Open() {
    root = CreateRootObject();
    root->SetUnicodeStrings(true);
    root->CreateBuiltInDefinitions();
  }

  DefBytes Save() {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    return ar.TakeBytes();
  }

  void LoadIntoFreshRoot(const DefBytes& bytes) {
    DestroyRootObject();
    Open();
    zt::CArchive ar(zt::CArchive::load, bytes);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  }

  static void Put(CZTObject* object, uint32_t id, const CZTValue& value) {
    EXPECT_TRUE(object->PutPropertyValue(id, value, 0)) << id;
  }

  // The settings every kind of user property can carry, each different from
  // what a fresh definition has.
  static void PutCommonSettings(CZTPropertyDef* def) {
    Put(def, kZTOPropertyDef_ReadOnly, CZTValue(1));
    Put(def, kPropertyDef_WBSParent, SymbolSetting(L"Machine"));
    Put(def, kControlID, CZTValue(212));
    Put(def, kZTOPropertyDef_TimeSpanUnit, EnumSetting(2));
    Put(def, 49, EnumSetting(3));  // merge rule
    Put(def, kZTOPropertyDef_BackColorExpr, ExpressionSetting(L"1 + 2"));
    Put(def, 58, ExpressionSetting(L"3 + 4"));  // text colour
    Put(def, kZTOPropertyDef_ColWidth, CZTValue(77));
    Put(def, kPropertyDef_ValidatePropertyStatusFlag, CZTValue(1));
    Put(def, kDescriptionString, SymbolSetting(L"what it holds"));
    Put(def, 510, CZTValue(9));  // display order
    Put(def, 511, EnumSetting(3));  // tab
    Put(def, 655, CZTValue(1));  // change-object status flag
    Put(def, 816, EnumSetting(1));  // export only
    Put(def, 915, CZTValue(1));  // store objects by id
    Put(def, 995, ExpressionSetting(L"5 > 4"));  // valid condition
    Put(def, 1415, EnumSetting(1));
    Put(def, 1490, EnumSetting(39));  // user tab
    Put(def, 1550, EnumSetting(8));  // expression category
    Put(def, 1812, CZTValue(4));  // user display order
    Put(def, 1876, CZTValue(0));
    Put(def, kPropertyDef_ObjectComboBoxFilterExpr, ExpressionSetting(L"6 == 6"));
    Put(def, 2462, ExpressionSetting(L"7 * 2"));
    Put(def, 2463, ExpressionSetting(L"8 / 2"));
    Put(def, 2749, ExpressionSetting(L"9 - 1"));
    Put(def, 2750, ExpressionSetting(L"10 + 1"));
    Put(def, 2773, SymbolSetting(L"for users"));
    Put(def, 2776, SymbolSetting(L"Index"));
    Put(def, 4224, EnumSetting(1));  // wrap text
    def->SetColumnID(5, 7);
    def->SetColumnID(6, 3);
  }

  CZTRootObject* root = nullptr;
};

TEST_F(DefinitionArchive, UserDefinitionsComeBackWithEverySetting) {
  CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
  CZTObject::LinkChild(project, root->CreateObjectWithID(L"ClassDef", kDefArchiveClassContainerID, kZTOClassDef, true));
  CZTClassDef* machine = CreateUserClassDef(project, L"Machine", L"MachineTable", false);
  ASSERT_NE(machine, nullptr);
  Put(machine, kDescriptionString, SymbolSetting(L"a machine"));

  // A calculated quantity (IOType 4 has slots for the result and the
  // user-overridden property) with a default.
  CZTPropertyDef* qty = CreateUserPropertyDefSimple(project, machine, L"Machine_Qty", kValueTypeFloat8, false, false);
  ASSERT_NE(qty, nullptr);
  PutCommonSettings(qty);
  Put(qty, kZTOPropertyDef_DefaultValue, SymbolSetting(L"2.5"));
  Put(qty, 87, CZTValue(4));  // IOType
  Put(qty, 94, CZTValue(50100));
  Put(qty, 95, CZTValue(50101));

  // An overridable enumeration (IOType 5: result and calculated property)
  // whose default is an enumerator.
  CZTPropertyDef* mode = CreateUserPropertyDefSimple(project, machine, L"Machine_Mode", kValueTypeEnum, false, false);
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(mode->EnsureEnumDef(L"0,Off;1,On;2,Auto"));
  PutCommonSettings(mode);
  Put(mode, kZTOPropertyDef_DefaultValue, SymbolSetting(L"Auto"));
  Put(mode, 87, CZTValue(5));
  Put(mode, 94, CZTValue(50102));
  Put(mode, 96, CZTValue(50103));

  // A reference to machines with its link record and target classes.
  CZTPropertyDef* next = CreateUserPropertyDefSimple(project, machine, L"Machine_Next", kValueTypeObject, true, false);
  ASSERT_NE(next, nullptr);
  PutCommonSettings(next);
  Put(next, kZTOPropertyDef_IsAutoGenerate, EnumSetting(1));
  Put(next, 39, CZTValue(50110));  // code property
  Put(next, 41, CZTValue(50111));  // inverse property
  Put(next, 40, CZTValue(50112));  // object-pointer property
  // A built-in class as target: a user class has no object id to be named by.
  Put(next, kTargetClassDef, CZTValue(static_cast<CZTObject*>(root->GetClassDef(kZTOObject))));
  Put(next, kZTOPropertyDef_TargetClassID, CZTValue(machine->GetDefinedClassNumber()));
  Put(next, 1511, CZTValue(machine->GetDefinedClassNumber()));  // for OTHER
  Put(next, 1772, CZTValue(machine->GetDefinedClassNumber()));  // for HOLDER

  CZTObject* container = FindChildByClassID(project, machine->GetDefinedClassNumber());
  ASSERT_NE(container, nullptr);

  const std::vector<CZTObject*> saved = {machine, container, qty, mode, next};
  std::vector<DefSettings> before;
  for (CZTObject* o : saved) before.push_back(DefSettingsOf(o));
  // The settings this build once dropped are among what is compared.
  const std::pair<size_t, uint32_t> once[] = {{2, 26},  {2, 45},  {2, 49},   {2, 87},   {2, 91},   {2, 94},
                                              {2, 95},  {3, 96},  {4, 72},   {2, 271},  {2, 2004}, {2, 2749},
                                              {2, 2750}, {0, 271}};
  for (const auto& [object, id] : once) EXPECT_EQ(before[object].count(id), 1u) << object << " " << id;
  EXPECT_EQ(before[2][91].size(), 2u);

  const int32_t classNumber = machine->GetDefinedClassNumber();
  const DefBytes bytes = Save();
  LoadIntoFreshRoot(bytes);

  auto& pool = CZTStringPool::Instance();
  CZTClassDef* readClass = root->GetClassDef(classNumber);
  ASSERT_NE(readClass, nullptr);
  EXPECT_EQ(root->FindClassDefByName(pool.Intern(L"Machine")), readClass);
  CZTObject* readContainer = root->GetActiveProject()->FindChild(L"MachineTable", false);
  ASSERT_NE(readContainer, nullptr);

  std::vector<CZTObject*> read = {readClass, readContainer};
  for (const wchar_t* code : {L"Machine_Qty", L"Machine_Mode", L"Machine_Next"}) {
    CZTPropertyDef* def = root->FindPropertyDefByName(pool.Intern(code));
    ASSERT_NE(def, nullptr) << NarrowSetting(code);
    EXPECT_EQ(root->GetPropertyDef(def->GetPropertyID()), def) << NarrowSetting(code);
    read.push_back(def);
  }
  for (size_t i = 0; i < read.size(); ++i) {
    DefSettings after = DefSettingsOf(read[i]);
    // Not covered here: the container names its class by the class's object
    // id, which a user class lacks; DisplayedProperties is single-valued
    // until the standard attributes make it a list.
    if (read[i] == readContainer) {
      before[i].erase(kZTOObject_ClassDef);
      after.erase(kZTOObject_ClassDef);
    }
    if (read[i] == readClass) {
      before[i].erase(kZTOClassDef_DisplayedProperties);
      after.erase(kZTOClassDef_DisplayedProperties);
    }
    for (const auto& [id, values] : before[i])
      EXPECT_EQ(after.count(id) ? after.at(id) : std::vector<std::wstring>{}, values)
          << "object " << i << " property " << id;
    for (const auto& [id, values] : after)
      EXPECT_TRUE(before[i].count(id)) << "object " << i << " gained property " << id;
  }
}

}  // namespace
