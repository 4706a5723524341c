#include "business/rights/relatedobjects.h"

#include "business/project/ztbgroup.h"
#include "core/objmodel/definitions/userdefinitions.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/undo/ztntransactionmanager.h"

namespace {

constexpr int32_t kRelatedDispatchingSettings = 184;

bool IsDataServerLoginActive() {
  CZTNTransactionManager* session = GetDataServerSession();
  return session != nullptr && session->IsLoggedIn();
}

}  // namespace

bool CollectRelatedObjects(CZTObject* object, std::vector<CZTObject*>& out, bool /*flag*/) {
  if (object == nullptr) return false;
  if (auto* classDef = dynamic_cast<CZTClassDef*>(object)) return CollectObjectsOfClassDef(classDef, out);
  switch (object->GetClassNumber()) {
    case kZTBOrder: {
      const auto* group = dynamic_cast<const CZTBGroup*>(object);
      if (group == nullptr || !group->IsGroup()) return false;
      // The order group's operation groups leave their parents undoably.
      // Waits for UndoableDetachFromParent.
      Logger::Instance().Print(2, L"Taking an order group's operation groups along waits for UndoableDetachFromParent");
      return false;
    }
    case kZTBMasterInputInstruction:
    case kZTBMasterOutputInstruction:
    case kZTBMasterUseInstruction: {
      if (!IsDataServerLoginActive()) return false;
      CZTObject* master = object->GetOwner();
      if (master == nullptr) return false;
      out.push_back(master);
      return true;
    }
    case kRelatedDispatchingSettings:
      // Waits for CZTGDispatchingViewProps.
      Logger::Instance().Print(2, L"The related objects of dispatching settings wait for CZTGDispatchingViewProps");
      return false;
    default:
      return false;
  }
}
