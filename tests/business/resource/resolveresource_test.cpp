// The resources that version-9 time-expression elements and buffer-time
// entries refer to: by code, or by the use type of an operation's tasks, or
// through the caller's map while the operation is not assigned.
#include <gtest/gtest.h>

#include <string>

#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/v9/ztresbuffertimev9.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "tests/business/workfixture.h"

namespace {

constexpr uint32_t kUseTypeV9 = 1350;
constexpr uint32_t kGroupContent = 812;

class ResolveResourceTest : public WorkFixture {
 protected:
  void SetUp() override {
    WorkFixture::SetUp();
    CZTPropertyDef* definition = nullptr;
    root->RegisterPropertyDef(definition, L"UseBomInst_TypeV9", kUseTypeV9, kValueTypeEnum, false, false);
    ASSERT_NE(definition, nullptr);
    CZTEnumDefinition* types = definition->GetEnumDef(true);
    types->AddEnumerator(1, L"M");
    types->AddEnumerator(3, L"S0");
    types->AddEnumerator(4, L"S1");

    auto* folder = new CZTObject(L"Resources", 0);
    CZTObject::LinkChild(project, folder);
    folder->PutPropertyValue(kTableID, CZTValue(108), 0);
    oven = AddResource(folder, L"OVEN");
    helper = AddResource(folder, L"HELPER");
    line = AddResource(folder, L"LINE");
    group = AddResource(folder, L"GRP");
    group->PutPropertyValue(kGroupContent, CZTValue(static_cast<CZTObject*>(oven)), 0);

    CZTObject* order = MakeOrder(L"O", 1);
    first = MakeWork(L"Op1", kWorkTypeOperation, order);
    firstTask = MakeWork(L"P", kWorkTypeProductionTask, first);
    // The main resource by its master use instruction "M", the helper by
    // its master "S0".
    Use(firstTask, oven, Master(L"M"), 1);
    Use(firstTask, helper, Master(L"S0"), 3);
    first->SetAssignedState(kIsAssignedAssigned);
    firstTask->SetAssignedState(kIsAssignedAssigned);

    second = MakeWork(L"Op2", kWorkTypeOperation, order);
    CZTBWork* secondSetup = MakeWork(L"S", kWorkTypeSetupTask, second);
    CZTBWork* secondTask = MakeWork(L"P", kWorkTypeProductionTask, second);
    Use(secondSetup, oven, Master(L"M"), 1);
    // Without a master the instruction's own code names its type.
    CZTBUseInstruction* own = Use(secondTask, line, nullptr, 4);
    own->SetCode(L"S1");
    second->SetAssignedState(kIsAssignedAssigned);

    idle = MakeWork(L"Op3", kWorkTypeOperation, order);
    Use(MakeWork(L"P", kWorkTypeProductionTask, idle), oven, Master(L"M"), 1);
  }

  CZTBResource* AddResource(CZTObject* folder, const wchar_t* code) {
    auto* resource = new CZTBResource(code);
    CZTObject::LinkChild(folder, resource);
    return resource;
  }
  CZTObject* Master(const wchar_t* code) {
    auto* master = new CZTObject(code, kZTBMasterUseInstruction);
    CZTObject::LinkChild(project, master);
    return master;
  }
  CZTBUseInstruction* Use(CZTBWork* task, CZTBResource* resource, CZTObject* master, int32_t type) {
    CZTBUseInstruction* use = AddUse(task, INT_MAX, INT_MAX);
    if (master != nullptr) use->SetMasterUseInstruction(master, false);
    use->SetResource(resource);
    use->PutPropertyValue(kUseTypeV9, CZTValue(CZTEnum(type)), 0);
    return use;
  }
  InternedString Name(const wchar_t* text) { return CZTStringPool::Instance().Intern(text); }
  static TimeExprV9Term Element(const wchar_t* text) {
    CZTTimeExpressionV9 expression;
    EXPECT_TRUE(expression.ParseList(text, 0));
    EXPECT_EQ(expression.Elements().size(), 1u);
    return expression.Elements().empty() ? TimeExprV9Term() : expression.Elements()[0];
  }
  static ResBufferTimeEntry Entry(const wchar_t* text) {
    CZTResBufferTimeV9 buffer;
    EXPECT_TRUE(buffer.ParseEntries(text, 0));
    EXPECT_EQ(buffer.Entries().size(), 1u);
    return buffer.Entries().empty() ? ResBufferTimeEntry() : buffer.Entries()[0];
  }

  CZTBResource* oven = nullptr;
  CZTBResource* helper = nullptr;
  CZTBResource* line = nullptr;
  CZTBResource* group = nullptr;
  CZTBWork* first = nullptr;
  CZTBWork* firstTask = nullptr;
  CZTBWork* second = nullptr;
  CZTBWork* idle = nullptr;
};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST_F(ResolveResourceTest, TimeExpressionElements) {
  const UseTypeResourceMap lowerMap{{Name(L"M"), line}};
  const UseTypeResourceMap upperMap{{Name(L"S1"), helper}};
  struct Case {
    const wchar_t* text;
    CZTBWork* firstOperation;
    CZTBWork* secondOperation;
    CZTBResource* expected;
  } const cases[] = {
      {L"1H/m", first, second, oven},
      {L"1H/m", firstTask, second, oven},  // a task stands for its operation
      {L"1H/s0", first, second, helper},
      {L"1H/S1", first, second, line},     // own code, second operation
      {L"1H/s1", first, second, nullptr},                        // no use of that type
      {L"1H/m", idle, second, line},       // not assigned: the map
      {L"1H/S1", first, idle, helper},
      {L"1H/s0", idle, second, nullptr},                         // not in the map
      {L"1H/m", nullptr, second, line},
      {L"1H@LINE", first, second, line},
      {L"1H@NOPE", first, second, nullptr},
      {L"1H", first, second, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.text) + " " + (c.firstOperation ? Narrow(c.firstOperation->GetCode()) : "-"));
    EXPECT_EQ(Element(c.text).ResolveResource(c.firstOperation, c.secondOperation, &lowerMap, &upperMap),
              c.expected);
  }
  EXPECT_EQ(Element(L"1H/m").ResolveResource(idle, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(ResolveResourceTest, BufferTimeEntries) {
  const UseTypeResourceMap map{{Name(L"M"), line}};
  EXPECT_EQ(Entry(L"1H/m").ResolveResource(first, second, &map), oven);
  EXPECT_EQ(Entry(L"1H/s0").ResolveResource(firstTask, second, &map), helper);
  EXPECT_EQ(Entry(L"1H/S1").ResolveResource(first, second, &map), line);
  EXPECT_EQ(Entry(L"1H/M").ResolveResource(first, idle, &map), line);  // not assigned: the map
  EXPECT_EQ(Entry(L"1H/m").ResolveResource(idle, second, nullptr), nullptr);
  EXPECT_EQ(Entry(L"1H@HELPER").ResolveResource(first, second, &map), helper);
  EXPECT_EQ(Entry(L"1H@NOPE").ResolveResource(first, second, &map), nullptr);
  EXPECT_EQ(Entry(L"1H").ResolveResource(first, second, &map), nullptr);

  // A code that names no resource falls back to the role.
  ResBufferTimeEntry both = Entry(L"1H/m");
  both.ResourceCode = Name(L"NOPE");
  EXPECT_EQ(both.ResolveResource(first, second, &map), oven);
}

TEST_F(ResolveResourceTest, BufferConditionHoldsForTheNamedResourceAndTheMembersOfItsGroup) {
  const ResBufferTimeEntry conditioned = Entry(L"30$GRP");
  EXPECT_TRUE(conditioned.AppliesToResource(group));
  EXPECT_TRUE(conditioned.AppliesToResource(oven));
  EXPECT_FALSE(conditioned.AppliesToResource(line));
  EXPECT_FALSE(Entry(L"30$NOPE").AppliesToResource(oven));
  EXPECT_TRUE(Entry(L"30").AppliesToResource(line));
}

}  // namespace
