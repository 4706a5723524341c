#include "business/item/lowlevelcodestale.h"

#include <algorithm>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

// The BOM-structure properties, ascending.
constexpr uint32_t kStructureIDs[] = {11,   178,  180,  535,  654,  751,  758,  907,
                                      908,  1001, 1007, 1114, 1116, 1660, 2683, 2903,
                                      3535, 3888, 4004, 4007, 4009, 4013, 4014, 4015,
                                      4025};

// The project behind a pointer the callers hold as an object; null for any
// other object.
CZTBProject* StaleMarkOwner(const CZTObject* object) {
  if (object == nullptr || object->GetClassID() != kZTBProject) return nullptr;
  return CZTBProject::From(static_cast<CZTProjectBase*>(const_cast<CZTObject*>(object)));
}

}  // namespace

bool MarkLowLevelCodesStaleOnChange(uint32_t propertyID) {
  if (!std::binary_search(std::begin(kStructureIDs), std::end(kStructureIDs), propertyID))
    return false;
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || root->GetEditMode() == kEditMode_Reading) return false;
  if (const CZTObject* project = root->GetActiveProject()) SetLowLevelCodesStale(project, true);
  return false;
}

// The mark is the project's own "calculate low-level codes" switch, so the
// command run and the property Project_SkipCalcLLC see one state.
bool AreLowLevelCodesStale(const CZTObject* project) {
  const CZTBProject* owner = StaleMarkOwner(project);
  return owner != nullptr && owner->GetCalcLLC();
}

void SetLowLevelCodesStale(const CZTObject* project, bool stale) {
  if (CZTBProject* owner = StaleMarkOwner(project)) owner->SetCalcLLC(stale);
}
