// A root with a project, its message list, a synchronisation batch and a
// command manager, and a step command that counts its runs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "scheduling/commands/ztpcommand.h"

// A step whose behaviour the test chooses.
class TestStep : public IZTPCommand {
 public:
  explicit TestStep(const wchar_t* code, int32_t classNumber = kZTOObject)
      : IZTPCommand(code, classNumber) {}
  int32_t Execute(IZTPCommand* caller) override {
    ++runs;
    lastCaller = caller;
    if (body) return body();
    return result;
  }
  int32_t runs = 0;
  int32_t result = 0;
  IZTPCommand* lastCaller = nullptr;
  std::function<int32_t()> body;
};

inline constexpr uint32_t kProjectMessageForm = 3496;

class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTOObject, L"Object"}, {kZTOMessage, L"Message"}, {kZTPCommandObject, L"Command"},
        {kZTPDefaultSchedulingParameter, L"SchedulingParameter"}, {107, L"EventCommand"}};
    for (const auto& [number, code] : classes)
      root->LookupOrCreateClassDef(number, pool.Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    messages = project->CreateChildOfClass(L"Message", 0, kZTOMessage, true, true);
    ASSERT_NE(messages, nullptr);
    // The logs these tests read are the flat ones: start and end lines in
    // the list itself, not grouped under one head per command.
    CZTPropertyDef* form = root->GetPropertyDef(kProjectMessageForm, false);
    if (!form) root->RegisterPropertyDef(form, L"Project_MessageForm", kProjectMessageForm, kValueTypeInt4,
                                         false, false);
    project->PutPropertyValue(kProjectMessageForm, CZTValue(0), 0);
    project->SetGroupCommandMessages(0);
    SetSynchroBatch(&batch);
    batch.SetRootNode(root);
    SetCommandManager(&manager);
  }
  void TearDown() override {
    SetCommandManager(nullptr);
    SetSynchroBatch(nullptr);
    DestroyRootObject();
  }

  // A command of the class below the parent (appended).
  template <class T = IZTPCommand>
  T* MakeCommand(CZTObject* parent, const wchar_t* code, int32_t classNumber) {
    CZTObject* object = parent->CreateChildOfClass(code, 0, classNumber, true, true);
    return dynamic_cast<T*>(object);
  }
  TestStep* MakeStep(CZTObject* parent, const wchar_t* code) {
    auto* step = new TestStep(code);
    step->SetObjectID(project->NewObjectID());
    project->RegisterObjectID(step);
    CZTObject::LinkChild(parent, step);
    return step;
  }

  // The project's messages in filing order: id and text.
  std::vector<std::pair<int32_t, std::wstring>> Messages() const {
    std::vector<std::pair<int32_t, std::wstring>> out;
    for (int32_t i = 1; i <= messages->GetChildCount(); ++i) {
      auto* message = dynamic_cast<CZTMessage*>(messages->GetChildAt(i));
      if (!message) continue;
      out.emplace_back(message->GetMsgID(),
                       message->GetMsgString() ? message->GetMsgString() : L"");
    }
    return out;
  }
  std::vector<int32_t> MessageIDs() const {
    std::vector<int32_t> ids;
    for (const auto& m : Messages()) ids.push_back(m.first);
    return ids;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* messages = nullptr;
  CZTSynchroBatch batch;
  CZTCommandManager manager;
};
