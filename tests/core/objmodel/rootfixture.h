// A root with the class definitions the core tests need.
#pragma once

#include <gtest/gtest.h>

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"

class RootFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root = CreateRootObject();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTOClassDef, pool.Intern(L"ClassDef"));
    root->LookupOrCreateClassDef(kZTOPropertyDef, pool.Intern(L"PropertyDef"));
    root->LookupOrCreateClassDef(kZTOObject, pool.Intern(L"Object"));
    root->LookupOrCreateClassDef(kZTBProject, pool.Intern(L"Project"));
  }
  void TearDown() override { DestroyRootObject(); }

  CZTRootObject* root = nullptr;
};
