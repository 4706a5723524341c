// A project with the class definitions of works, orders, resources and use
// instructions, and helpers that build small work trees.
#pragma once

#include <gtest/gtest.h>

#include "business/work/ztbinstruction.h"
#include "business/project/ztbproject.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

class WorkFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    auto& pool = CZTStringPool::Instance();
    const std::pair<int32_t, const wchar_t*> classes[] = {{kZTBResource, L"Resource"},
                                                          {kZTBWork, L"Work"},
                                                          {kZTBOrder, L"Order"},
                                                          {kZTBUseInstruction, L"UseInstruction"}};
    for (const auto& [number, code] : classes) root->LookupOrCreateClassDef(number, pool.Intern(code));
    project = CZTBProject::From(root->CreateProject(L"P"));
    root->SetEditMode(kEditMode_Idle);
  }
  void TearDown() override { DestroyRootObject(); }

  // An order (a plain object until orders have their class) under the project.
  CZTObject* MakeOrder(const wchar_t* code, int32_t orderType) {
    auto* order = new CZTObject(code, kZTBOrder);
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
  CZTBUseInstruction* AddUse(CZTBWork* work, UTime start, UTime end) {
    auto* use = new CZTBUseInstruction();
    use->SetObjectID(nextID++);
    work->AddUseInstruction(use);
    if (start != INT_MAX) use->SetSpans({start, end}, {});
    return use;
  }
  CZTBResource* MakeResource(const wchar_t* code) {
    auto* resource = new CZTBResource(code);
    CZTObject::LinkChild(project, resource);
    return resource;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
  int32_t nextID = 1;
};
