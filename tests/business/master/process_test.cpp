// Processes: the factory's default, child processes, the disabled flag and
// colour with their defaults, and the collection of valid child processes.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "business/master/ztbbom.h"
#include "business/master/ztbprocess.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "tests/business/itemfixture.h"

namespace {

class ProcessTest : public ItemFixture {
 protected:
  void BeforeProject() override {
    root->LookupOrCreateClassDef(kZTBProcess, CZTStringPool::Instance().Intern(L"Process"));
    root->LookupOrCreateClassDef(kZTBMaster, CZTStringPool::Instance().Intern(L"Bom"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Proc_Disabled", kZTBProcess_Disabled, kValueTypeEnum, false, false);
    root->RegisterPropertyDef(def, L"Proc_Color", kZTBProcess_Color, kValueTypeInt4, false, false);
  }
  CZTBProcess* Make(CZTObject* parent, const wchar_t* code) {
    auto* process = new CZTBProcess(code);
    CZTObject::LinkChild(parent, process);
    return process;
  }
};

TEST_F(ProcessTest, FactoryMakesProcessesAndChildProcesses) {
  CZTBProcess* made = CZTBProcess::CreateObject();
  EXPECT_STREQ(made->GetCode(), L"Process");
  EXPECT_EQ(made->GetClassID(), kZTBProcess);
  EXPECT_EQ(made->GetRuntimeClass(), typeid(CZTBProcess));
  delete made;

  CZTObject* fromRoot = root->CreateObject(L"Press", kZTBProcess, true, true);
  ASSERT_NE(ToProcess(fromRoot), nullptr);
  CZTObject::LinkChild(project, fromRoot);

  CZTObject* child = fromRoot->CreateChild(L"Deep draw");
  CZTBProcess* childProcess = ToProcess(child);
  ASSERT_NE(childProcess, nullptr);
  EXPECT_STREQ(child->GetCode(), L"Deep draw");
  EXPECT_EQ(child->GetParent(), fromRoot);
  EXPECT_EQ(fromRoot->GetChildAt(1), child);
  EXPECT_EQ(fromRoot->FindChildByCode(CZTStringPool::Instance().Intern(L"Deep draw"), false), child);
  // Processes nest: a child process makes its own children.
  EXPECT_NE(ToProcess(childProcess->CreateChild(L"Stage 1")), nullptr);
  EXPECT_EQ(childProcess->GetChildCount(), 1);
}

TEST_F(ProcessTest, DisabledIsExactlyOneWithTheDefinitionsDefault) {
  CZTBProcess* process = Make(project, L"Paint");
  EXPECT_FALSE(process->IsDisabled());  // unset, no default

  struct Case {
    int32_t stored;  // INT_MAX: none stored
    int32_t fallback;  // INT_MAX: no default
    bool disabled;
  };
  const Case cases[] = {
      {1, INT_MAX, true}, {2, INT_MAX, false}, {0, INT_MAX, false},
      {INT_MAX, 1, true}, {INT_MAX, 2, false}, {0, 1, false},
  };
  CZTPropertyDef* def = LookupPropertyDefinition(kZTBProcess_Disabled);
  ASSERT_NE(def, nullptr);
  for (const Case& c : cases) {
    process->RemovePropertyValueAt(kZTBProcess_Disabled, -1, false);
    if (c.stored != INT_MAX) process->PutPropertyValue(kZTBProcess_Disabled, CZTValue(CZTEnum(c.stored)), 0);
    def->SetDefaultValue(c.fallback != INT_MAX ? CZTValue(CZTEnum(c.fallback)) : CZTValue());
    EXPECT_EQ(process->IsDisabled(), c.disabled) << "stored " << c.stored << ", default " << c.fallback;
  }
}

TEST_F(ProcessTest, ColorIsAnInt4OrUnset) {
  CZTBProcess* process = Make(project, L"Weld");
  EXPECT_EQ(process->GetColor(), INT_MAX);
  process->PutPropertyValue(kZTBProcess_Color, CZTValue(0x00FF00), 0);
  EXPECT_EQ(process->GetColor(), 0x00FF00);
  process->ModifyPropertyValue(kZTBProcess_Color, CZTValue(CZTStringPool::Instance().Intern(L"green")), 1);
  EXPECT_EQ(process->GetColor(), INT_MAX);
}

TEST_F(ProcessTest, CollectValidProcessesSkipsInvalidAndOtherChildren) {
  CZTBProcess* parent = Make(project, L"Line");
  CZTBProcess* first = Make(parent, L"A");
  CZTObject::LinkChild(parent, new CZTObject(L"NotAProcess", 0));
  CZTBProcess* invalid = Make(parent, L"B");
  invalid->AddInvalidReason(1);
  CZTBProcess* last = Make(parent, L"C");
  Make(first, L"Grandchild");  // only direct children count

  CZTBProcess* already = Make(project, L"Kept");
  std::vector<CZTBProcess*> out{already};
  EXPECT_EQ(CollectValidProcesses(parent, out), 2);
  EXPECT_EQ(out, (std::vector<CZTBProcess*>{already, first, last}));
  EXPECT_EQ(CollectValidProcesses(nullptr, out), 0);
  EXPECT_EQ(out.size(), 3u);
}

TEST_F(ProcessTest, ChangeNotLedByCodeLeavesMastersAlone) {
  CZTObject* process = root->CreateObject(L"Press", kZTBProcess, true, true);
  CZTObject::LinkChild(project, process);
  auto* master = new CZTBBom(L"Old");
  CZTObject::LinkChild(project, master);
  process->PutPropertyValue(kProc_BomList, CZTValue(static_cast<CZTObject*>(master)), 0);

  const std::vector<CZTObject*> objects{process};
  const std::vector<uint16_t> ids{static_cast<uint16_t>(kZTBProcess_Color), static_cast<uint16_t>(kZTOObject_Code)};
  EXPECT_TRUE(OnProcessCodeChanged(PropertyChangeRecord(&objects, &ids, 0)));
  EXPECT_STREQ(master->GetCode(), L"Old");
}

}  // namespace
