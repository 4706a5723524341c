// A project with the class definitions of items, works, orders and their
// instructions, and helpers that build orders whose operations make and
// use items. Master instructions and instruction masters are plain objects
// of their class numbers.
#pragma once

#include <gtest/gtest.h>

#include "business/item/ztbitem.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/order/ztborder.h"
#include "business/project/ztbproject.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

class ItemFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {
        {kZTBResource, L"Resource"},
        {kZTBWork, L"Work"},
        {kZTBOrder, L"Order"},
        {kZTBItem, L"Item"},
        {kZTBMasterInputInstruction, L"MasterInputInstruction"},
        {kZTBMasterOutputInstruction, L"MasterOutputInstruction"},
        {kZTBInputInstruction, L"InputInstruction"},
        {kZTBOutputInstruction, L"OutputInstruction"},
        {kZTBUseInstruction, L"UseInstruction"},
        {kZTBPeg, L"Peg"},
        {kZTBInputInstructionMaster, L"InputInstructionMaster"},
        {kZTBOutputInstructionMaster, L"OutputInstructionMaster"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    BeforeProject();
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
  }
  void TearDown() override { DestroyRootObject(); }
  // Definitions a derived fixture adds before the project is made.
  virtual void BeforeProject() {}

  CZTBItem* MakeItem(const wchar_t* code) {
    auto* item = new CZTBItem(code);
    CZTObject::LinkChild(project, item);
    return item;
  }
  CZTBOrder* MakeOrder(const wchar_t* code, int32_t orderType) {
    auto* order = new CZTBOrder(code);
    CZTObject::LinkChild(project, order);
    order->PutPropertyValue(kZTBOrder_OrderType, CZTValue(CZTEnum(orderType)), 0);
    return order;
  }
  CZTBWork* MakeWork(const wchar_t* code, int32_t type, CZTObject* parent) {
    auto* work = new CZTBWork(code);
    work->SetWorkType(type);
    if (parent != nullptr) CZTObject::LinkChild(parent, work);
    return work;
  }
  CZTBOutputWorkInstruction* AddOutput(CZTBWork* work, CZTBItem* item, CZTObject* master = nullptr) {
    auto* output = new CZTBOutputWorkInstruction();
    output->SetObjectID(nextID++);
    if (master != nullptr) output->SetMasterOutputInstruction(master);
    work->AddOutputInstruction(output);
    output->SetItem(item, true);
    return output;
  }
  CZTBInputWorkInstruction* AddInput(CZTBWork* work, CZTBItem* item, CZTObject* master = nullptr) {
    auto* input = new CZTBInputWorkInstruction();
    input->SetObjectID(nextID++);
    if (master != nullptr) input->SetMasterInputInstruction(master);
    work->AddInputInstruction(input);
    input->SetItem(item, true);
    return input;
  }
  // A master output instruction whose instruction master has the Order.
  CZTObject* MasterOutput(int32_t order) {
    auto* instructionMaster = new CZTObject(L"OM", kZTBOutputInstructionMaster);
    CZTObject::LinkChild(project, instructionMaster);
    instructionMaster->PutPropertyValue(kZTBOutputInstructionMaster_Order, CZTValue(order), 0);
    auto* master = new CZTObject(L"MO", kZTBMasterOutputInstruction);
    CZTObject::LinkChild(project, master);
    master->PutPropertyValue(kZTBMasterOutputInstruction_OutputInstructionMaster, CZTValue(instructionMaster), 0);
    return master;
  }
  // A master input instruction whose instruction master is the n-th child
  // (0-based) of a holder, created on first use.
  CZTObject* MasterInput(int32_t position) {
    if (inputMasters == nullptr) {
      inputMasters = new CZTObject(L"InputMasters", kZTBInputInstructionMaster);
      CZTObject::LinkChild(project, inputMasters);
    }
    while (inputMasters->GetChildCount() <= position)
      CZTObject::LinkChild(inputMasters, new CZTObject(L"IM", kZTBInputInstructionMaster));
    auto* master = new CZTObject(L"MI", kZTBMasterInputInstruction);
    CZTObject::LinkChild(project, master);
    master->PutPropertyValue(kZTBMasterInputInstruction_InputInstructionMaster,
                             CZTValue(inputMasters->GetChildAt(position + 1)), 0);
    return master;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  CZTObject* inputMasters = nullptr;
  int32_t nextID = 1;
};
