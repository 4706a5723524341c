// Closing a document whose undo history still holds deleted objects: the
// history goes with the workspace while the rest of the document is whole.
#include <gtest/gtest.h>

#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "tests/gui/frame/workspacefixture.h"

namespace {

class DocumentClose : public WorkspaceFixture {};

TEST_F(DocumentClose, HistoryWithDeletedObjectsIsFreedSafelyWhenTheRootGoes) {
  CZTPropertyDef* def = nullptr;
  root->RegisterPropertyDef(def, L"RestorablePointers", kRestorablePointers, kValueTypeRestorablePointers,
                            false, false);
  root->GetPropertyDef(kZTOObject_Parent)->SetLinkInfo(false, kZTOObject_Child, kNoPropertyID);
  CZTCommandManager* manager = GetCommandManager();
  ASSERT_NE(manager, nullptr);
  CZTObject* parent = project->CreateChildOfClass(L"Parent", 0, kZTOObject, true, true);
  CZTObject* child = parent->CreateChildOfClass(L"Child", 0, kZTOObject, true, true);
  manager->BeginTransaction();
  UndoableDeleteObject(child, nullptr, true);
  manager->EndTransaction();
  ASSERT_TRUE(manager->CanUndo());
  EXPECT_EQ(parent->GetChildCount(), 0);
  EXPECT_EQ(project->FindChild(L"Parent", false), parent);
  // The fixture's tear-down destroys the root with the history still full.
}

}  // namespace
