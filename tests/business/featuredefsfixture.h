// A root with its built-in definitions and a new project holding its
// class-definition container: where the feature definition routines run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"

class FeatureDefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    root->CreateBuiltInDefinitions();
    project = CZTBProject::From(root->CreateProject(L"P"));
    ASSERT_NE(project, nullptr);
    CZTObject* container = root->CreateObjectWithID(L"ClassDef", 995001, kZTOClassDef, true);
    CZTObject::LinkChild(project, container);
    root->SetEditMode(kEditMode_SetUp);
  }
  void TearDown() override { DestroyRootObject(); }

  // The project's class definition of the number, made when missing.
  CZTClassDef* MakeClassDef(int32_t number, const wchar_t* code) {
    return project->RegisterClassDef(number, CZTStringPool::Instance().Intern(code), true);
  }
  // The codes of the definitions under a class definition, in child order.
  std::vector<std::wstring> Children(int32_t classNumber) const {
    std::vector<std::wstring> out;
    CZTClassDef* classDef = root->GetClassDef(classNumber, true);
    if (!classDef) return out;
    std::vector<CZTObject*> children;
    classDef->GetChildList(children);
    for (CZTObject* child : children) out.emplace_back(child->GetCode());
    return out;
  }
  CZTPropertyDef* Def(uint32_t id) const { return root->GetPropertyDef(id); }
  // "number,name;" per enumerator, or "<none>".
  std::wstring Enumerators(uint32_t id) const {
    CZTEnumDefinition* enumDef = Def(id) ? Def(id)->GetEnumDef() : nullptr;
    if (!enumDef) return L"<none>";
    std::wstring out;
    for (ZTEnumerator* e : enumDef->Enumerators())
      out += std::to_wstring(e->number) + L"," + std::wstring(e->name) + L";";
    return out;
  }

  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;
};
