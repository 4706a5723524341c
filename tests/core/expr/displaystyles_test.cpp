#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/handle/ztexpression.h"
#include "core/expr/print/displaystyles.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "tests/core/expr/listedregistry.h"

namespace {

// F/2 yields an object; the two use-instruction look-ups carry their ids.
class DisplayRegistry : public ListedFunctionRegistry {
 public:
  DisplayRegistry() {
    Add(L"F", 2, 0, kValueTypeObject);
    Add(L"GetNearestUseInstOfDiffWork_Left", 4, 101, kValueTypeObject);
    Add(L"GetNearestUseInstOfDiffWork_Right", 4, 102, kValueTypeObject);
  }
};

// An accessor that never answers: it only makes a definition virtual.
class SilentAccessor : public CZTVirtualProperty {
 public:
  SilentAccessor() : CZTVirtualProperty(L"Silent", kZTOObject) {}
  bool GetValue(CZTObject*, CZTValue&, int32_t) override { return false; }
  bool PutValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool ModifyValue(CZTObject*, const CZTValue&, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool RemoveAllValues(CZTObject*, CZTSynchroChangeSet*, bool) override { return false; }
  bool RemoveValueAt(CZTObject*, int32_t, CZTSynchroChangeSet*, bool) override { return false; }
  bool IsReadOnly() const override { return true; }
  bool IsMultiValued() const override { return false; }
  bool IsAutoGenerate() const override { return false; }
  bool IsDefined(CZTObject*) const override { return true; }
  int32_t Compare(const CZTVirtualProperty*) const override { return 0; }
};

// User properties of an open project: a common code, a work quantity, two
// object links (one to a fixed class, one to objects of any class), a
// reverse reference and two enumerations (one stored, one virtual).
class DisplayStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFunctionRegistry(&registry_);
    root_ = CreateRootObject();
    root_->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    anyClass_ = root_->LookupOrCreateClassDef(kZTOObject, pool.Intern(L"Object"));
    workClass_ = root_->LookupOrCreateClassDef(kZTBWork, pool.Intern(L"Work"));
    root_->CreateProject(L"P");
    Define(L"Obj_Code", 50010, kValueTypeSymbol, L"Code DS", L"Name");
    Define(L"Work_Qty", 50011, kValueTypeFloat8, L"Quantity\r\nof work", L"Qty");
    Define(L"Work_Order", 50012, kValueTypeObject, L"Order", nullptr)->SetTargetClassDef(workClass_);
    Define(L"Work_Any", 50013, kValueTypeObject, L"Any", nullptr)->SetTargetClassDef(anyClass_);
    Define(L"Item_Order_Rev", 50014, kValueTypeObject, L"Orders", nullptr);
    Define(L"Work_Plain", 50015, kValueTypeInt4, nullptr, nullptr);
    CZTPropertyDef* status = Define(L"Work_Status", 50016, kValueTypeEnum, nullptr, nullptr);
    AddEnumerators(status);
    virtualStatus_ = Define(L"Work_VStatus", 50017, kValueTypeEnum, nullptr, nullptr);
    AddEnumerators(virtualStatus_);
    virtualStatus_->SetAccessor(&accessor_);
    anyClass_->AddUsableProperty(50010, false);
    workClass_->AddUsableProperty(50011, false);
    workClass_->AddUsableProperty(50015, false);
  }
  void TearDown() override {
    virtualStatus_->SetAccessor(nullptr);
    DestroyRootObject();
    SetFunctionRegistry(nullptr);
  }

  CZTPropertyDef* Define(const wchar_t* code, uint32_t id, int32_t type,
                         const wchar_t* displayString, const wchar_t* alias) {
    auto& pool = CZTStringPool::Instance();
    CZTPropertyDef* def = nullptr;
    EXPECT_TRUE(root_->RegisterPropertyDef(def, code, id, type, false, false));
    if (def && displayString) def->PutPropertyValue(kDisplayString, CZTValue(pool.Intern(displayString)), 0);
    if (def && alias) def->PutPropertyValue(kDisplayAlias, CZTValue(pool.Intern(alias)), 0);
    return def;
  }
  static void AddEnumerators(CZTPropertyDef* def) {
    CZTEnumDefinition* enumeration = def->GetEnumDef(true);
    enumeration->AddEnumerator(1, L"A")->displayText = CZTStringPool::Instance().Intern(L"Active");
    ZTEnumerator* b = enumeration->AddEnumerator(2, L"B");
    b->displayText = CZTStringPool::Instance().Intern(L"Blocked");
    b->alias = CZTStringPool::Instance().Intern(L"Stopped");
  }

  static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

  DisplayRegistry registry_;
  SilentAccessor accessor_;
  CZTRootObject* root_ = nullptr;
  CZTClassDef* anyClass_ = nullptr;
  CZTClassDef* workClass_ = nullptr;
  CZTPropertyDef* virtualStatus_ = nullptr;
};

struct PrintCase {
  const wchar_t* text;
  int32_t meClass;
  const wchar_t* shortNames;    // style kExprTextShortNamesInContext
  const wchar_t* displayNames;  // style kExprTextDisplayNames
};

TEST_F(DisplayStyles, NamesAfterADotFollowTheObjectBeforeIt) {
  const PrintCase cases[] = {
      // A base-class ME hides names that not every object has; common ones show.
      {L"ME.Work_Qty", 0, L"ME.Work_Qty", L"ME.Work_Qty"},
      {L"ME.Work_Qty", kNoClass, L"ME.Qty", L"ME.Qty"},
      {L"ME.Obj_Code", 0, L"ME.Code", L"ME.Name"},
      {L"ME.Obj_Code", kNoClass, L"ME.Code", L"ME.Name"},
      // Without a dot the display form always applies; line breaks go.
      {L"Work_Qty * 2", 0, L"Qty * 2", L"Qty * 2"},
      {L"Work_Plain + 1", 0, L"Plain + 1", L"Work_Plain + 1"},
      // The object token is the nearest path element: Order, not ME.
      {L"ME.Work_Order.Work_Qty", 0, L"ME.Work_Order.Qty", L"ME.Work_Order.Qty"},
      // A link to objects of any class, and Child, hide uncommon names.
      {L"Work_Any.Work_Qty", kNoClass, L"Any.Work_Qty", L"Any.Work_Qty"},
      {L"Work_Any.Obj_Code", kNoClass, L"Any.Code", L"Any.Name"},
      {L"Child.Work_Qty", kNoClass, L"Child.Work_Qty", L"Child.Work_Qty"},
      // A call: the function decides; brackets and arguments are skipped.
      {L"F(1, 2).Work_Qty", kNoClass, L"F(1, 2).Work_Qty", L"F(1, 2).Work_Qty"},
      {L"F(1, 2).Obj_Code", kNoClass, L"F(1, 2).Code", L"F(1, 2).Name"},
      {L"GetNearestUseInstOfDiffWork_Right(ME, 1, ME, 2).Work_Qty", 0,
       L"GetNearestUseInstOfDiffWork_Right(ME, 1, ME, 2).Qty",
       L"GetNearestUseInstOfDiffWork_Right(ME, 1, ME, 2).'Quantity\r\nof work'"},
      // In (ME).X nothing names the object.
      {L"(ME).Work_Qty", 0, L"(ME).Qty", L"(ME).Qty"},
      {L"ME.Work_Order[2].Work_Qty", 0, L"ME.Work_Order[2].Qty", L"ME.Work_Order[2].Qty"},
      {L"ME.Work_Any[2].Work_Qty", kNoClass, L"ME.Any[2].Work_Qty", L"ME.Any[2].Work_Qty"},
      // Reverse references keep their code in the short texts.
      {L"ME.Item_Order_Rev", kNoClass, L"ME.Item_Order_Rev", L"ME.Orders"},
  };
  for (const PrintCase& c : cases) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.Parse(c.text, kNoClass, kNoClass, -1, kNoClass), 0) << Narrow(c.text);
    EXPECT_EQ(form.Print(0, kExprTextShortNamesInContext, c.meClass, kNoClass, kNoClass),
              c.shortNames)
        << Narrow(c.text) << " meClass " << c.meClass;
    EXPECT_EQ(form.Print(0, kExprTextDisplayNames, c.meClass, kNoClass, kNoClass),
              c.displayNames)
        << Narrow(c.text) << " meClass " << c.meClass;
  }
}

TEST_F(DisplayStyles, TargetPathsShowDisplayNamesWhateverTheClasses) {
  CZTExpression_CompleteForm form;
  ASSERT_EQ(form.Parse(L"F(TARGET.Work_Qty, TARGET == 'A')", kNoClass, kNoClass, -1, kNoClass), 0);
  EXPECT_EQ(form.Print(0, kExprTextDisplayNames, 0, 0, 0), L"F(TARGET.Qty, TARGET == 'A')");
  EXPECT_EQ(form.Print(0, kExprTextShortNamesInContext, 0, 0, 0), L"F(TARGET.Qty, TARGET == 'A')");
}

TEST_F(DisplayStyles, RootsOfBaseClassHideUncommonNames) {
  // OTHER and HOLDER follow their own classes, not ME's.
  CZTExpression_CompleteForm form;
  ASSERT_EQ(form.Parse(L"OTHER.Work_Qty + HOLDER.Work_Qty", kNoClass, kNoClass, -1, kNoClass), 0);
  EXPECT_EQ(form.Print(0, kExprTextDisplayNames, 0, kNoClass, 0), L"OTHER.Qty + HOLDER.Work_Qty");
  EXPECT_EQ(form.Print(0, kExprTextDisplayNames, kNoClass, 0, kNoClass),
            L"OTHER.Work_Qty + HOLDER.Qty");
}

TEST_F(DisplayStyles, StringLiteralsComparedWithEnumerationsShowEnumeratorTexts) {
  struct EnumCase {
    const wchar_t* text;
    const wchar_t* printed;
    int32_t compiled = 0;  // a literal that names no enumerator fails to compile, yet prints
  };
  const EnumCase cases[] = {
      {L"Work_Status == 'A'", L"Work_Status == 'Active'"},
      {L"ME.Work_Status != 'B'", L"ME.Work_Status != 'Stopped'"},
      {L"Work_Status = 'B'", L"Work_Status = 'Stopped'"},
      {L"(Work_Status) == 'A'", L"(Work_Status) == 'A'"},
      {L"'A' == Work_Status", L"'A' == Work_Status"},
      {L"Work_Status == 'Z'", L"Work_Status == 'Z'", kExprErrNoEnumerator},
      {L"Work_Status == 'a'", L"Work_Status == 'a'", kExprErrNoEnumerator},
      {L"Work_VStatus == 'A'", L"Work_VStatus == 'A'"},
      {L"Work_Plain == 'A'", L"Work_Plain == 'A'"},
      {L"Work_Status + 'A'", L"Work_Status + 'A'"},
  };
  for (const EnumCase& c : cases) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.Parse(c.text, kNoClass, kNoClass, -1, kNoClass), c.compiled) << Narrow(c.text);
    EXPECT_EQ(form.Print(0, kExprTextDisplayNames, kNoClass, kNoClass, kNoClass), c.printed)
        << Narrow(c.text);
    // Only the display names show enumerator texts.
    EXPECT_EQ(form.Print(0, kExprTextCodes, kNoClass, kNoClass, kNoClass), c.text);
  }
}

TEST_F(DisplayStyles, CommonPropertiesAreThoseOfTheBaseClass) {
  EXPECT_TRUE(IsCommonProperty(50010));
  EXPECT_FALSE(IsCommonProperty(50011));
  anyClass_->AddDisplayedProperty(50011);
  EXPECT_TRUE(IsCommonProperty(50011));
  EXPECT_FALSE(IsCommonProperty(kNoProperty));
}

TEST_F(DisplayStyles, ExplicitMeGoesBeforePathsWithoutARoot) {
  struct MeCase {
    const wchar_t* text;
    const wchar_t* written;
    bool added;
  };
  const MeCase cases[] = {
      {L"Work_Qty * 2", L"ME.Work_Qty * 2", true},
      {L"Qty + OTHER.Work_Qty", L"ME.Qty + OTHER.Work_Qty", true},
      {L"Plain*2", L"ME.Plain*2", true},
      {L"OTHER.Work_Qty", L"OTHER.Work_Qty", false},
      {L"Work_Order.Work_Qty /* c */", L"ME.Work_Order.Work_Qty /* c */", true},
      {L"F(TARGET, 1) + 'x'", L"F(TARGET, 1) + 'x'", false},
      {L"OTHER.Item_Order_Rev", L"OTHER.Item_Order_Rev", false},
  };
  for (const MeCase& c : cases) {
    CZTExpression_CompleteForm form;
    ASSERT_EQ(form.Parse(c.text, kZTBWork, kNoClass, -1, kNoClass), 0) << Narrow(c.text);
    std::wstring written = L"old";
    EXPECT_EQ(WriteTextWithExplicitMe(form, written), c.added) << Narrow(c.text);
    EXPECT_EQ(written, c.written) << Narrow(c.text);
  }
}

TEST_F(DisplayStyles, ExpressionValuesPrintInTheCallersStyle) {
  auto* expression = new CZTExpression();
  ASSERT_EQ(expression->CompileText(L"Work_Qty + 1"), 0);
  CZTValue value(kValueTypeExpression, expression);
  std::vector<wchar_t> buffer(8000, L'\0');
  buffer[0] = L'>';
  AppendValueDisplayText(value, buffer.data(), 0, 0, kNoProperty, 0, 0, kExprTextDisplayNames, 0, 0);
  EXPECT_EQ(std::wstring(buffer.data()), L">Qty + 1");
  buffer[0] = 0;
  FormatValueText(value, buffer.data(), 0, 0, kNoProperty, 0, 0, kExprTextCodes, 0);
  EXPECT_EQ(std::wstring(buffer.data()), L"Work_Qty + 1");
  // A structured text respects the capacity it is given.
  buffer[0] = 0;
  FormatStructuredDisplayText(value, buffer.data(), 5, 0, 0, kNoProperty, 0, 0, kExprTextCodes, 0, 0);
  EXPECT_EQ(std::wstring(buffer.data()), L"Work");
}

}  // namespace
