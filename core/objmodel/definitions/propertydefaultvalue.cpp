#include "core/objmodel/definitions/propertydefaultvalue.h"

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr uint32_t kNoDefaultPropertyID = 0xFFFF;
constexpr uint32_t kProcSelectorExprID = 658;
constexpr uint32_t kTaskSelectorExprID = 659;

bool IsEasyMasterRow(const CZTObject* object) {
  if (object == nullptr) return false;
  const int32_t classNumber = object->GetClassNumber();
  return classNumber == kZTGIntegratedMaster || classNumber == kClassNumberPurchaseEMObject;
}

}  // namespace

const CZTValue* GetPropertyDefaultValue(const CZTObject* object, uint32_t propertyID,
                                        bool skipSelectors) {
  if (propertyID == kNoDefaultPropertyID) return nullptr;
  if (IsEasyMasterRow(object)) {
    // A row's column stands for a property of its instruction or master,
    // chosen by the row's instruction type; the column's own default would
    // be another property's, so none is answered.
    // Waits for CZTEMObject::GetApplicableMasterPropertyID.
    Logger::Instance().Print(2, L"The default of an easy-master column (%u) waits for "
                                L"CZTEMObject::GetApplicableMasterPropertyID",
                             propertyID);
    return nullptr;
  }
  if (skipSelectors && (propertyID == kProcSelectorExprID || propertyID == kTaskSelectorExprID))
    return nullptr;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  const CZTPropertyDef* definition = root->GetPropertyDef(propertyID, true, true);
  return definition != nullptr ? definition->GetDefaultValue() : nullptr;
}
