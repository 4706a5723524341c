// The version-9 definitions are added only where missing, so running this on
// a project that has them changes nothing but the two upgrades of old files.
#include <algorithm>
#include <array>
#include <cwchar>
#include <vector>

#include "business/project/v9propertytable.h"
#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"

namespace v9defs {

constexpr uint16_t kOrderDisabledID = 1187;
constexpr uint16_t kIMasterProcRevID = 900;
constexpr uint16_t kIMasterProcRevInverse = 899;
constexpr int32_t kProcessClass = 28;
constexpr int32_t kSpecClass = 30;
constexpr int32_t kColourControl = 239;
constexpr int32_t kObjectValueType = 30;

// The order the lists are linked in; class 30's reference lists follow its own.
constexpr std::array<int32_t, 17> kLinkOrder = {13, 31, 33, 32, 29, 19, 17, 16, 28, 14, 35, 27, 12, 30, 34, 21, 15};

struct ClassList {
  int32_t classNumber;
  int32_t specList;
  std::vector<CZTPropertyDef*> defs;
};

ClassList& ListFor(std::vector<ClassList>& lists, int32_t classNumber, int32_t specList) {
  for (ClassList& list : lists)
    if (list.classNumber == classNumber && list.specList == specList) return list;
  lists.push_back({classNumber, specList, {}});
  return lists.back();
}

void ApplyNewDefSettings(CZTPropertyDef* def, const V9PropertyDefRow& row) {
  if (row.enumCount > 0) {
    if (CZTEnumDefinition* enumDef = def->GetEnumDef(true)) {
      const auto all = V9PropertyDefEnumerators();
      for (int32_t i = row.enumFirst; i < row.enumFirst + row.enumCount; ++i)
        enumDef->AddEnumerator(all[static_cast<size_t>(i)].number, all[static_cast<size_t>(i)].text);
    }
  }
  if (row.timeSpanUnit >= 0) def->SetTimeSpanUnit(row.timeSpanUnit);
  if (row.colourControl) def->SetControlID(kColourControl);
  if (row.inverseID >= 0) def->SetInversePropertyID(static_cast<uint16_t>(row.inverseID));
  if (row.objectPropertyID >= 0) def->SetObjectPointerPropertyID(static_cast<uint16_t>(row.objectPropertyID));
  if (row.codePropertyID >= 0) def->SetCodePropertyID(static_cast<uint16_t>(row.codePropertyID));
  if (row.readOnly) def->SetReadOnly(true);
}

}  // namespace v9defs

void CZTBProject::RegisterV9PropertyDefs() {
  using namespace v9defs;
  CZTRootObject* root = GetRootObject();
  if (!root) return;
  const bool oldData = IsFileVersionAtMost(1, 0, 4);
  std::vector<ClassList> lists;
  bool renamed = false;
  for (const V9PropertyDefRow& row : V9PropertyDefRows()) {
    CZTPropertyDef* def = nullptr;
    const bool created = root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, false, false,
                                                   kZTOPropertyDef, true);
    if (!def) continue;
    ClassList& list = ListFor(lists, row.classNumber, row.specList);
    if (created) {
      root->TrackChangedObject(def);
      list.defs.push_back(def);
      ApplyNewDefSettings(def, row);
      continue;
    }
    if (!oldData) continue;
    if (row.propertyID == kOrderDisabledID) {
      // Old files stored this definition under another code.
      def->Rename(row.code);
      renamed = true;
    } else if (row.propertyID == kIMasterProcRevID) {
      // Old files kept it under another class; it moves to the process.
      def->RemoveParentLink(true, nullptr);
      ListFor(lists, kProcessClass, 0).defs.push_back(def);
      if (std::wcscmp(def->GetCode() ? def->GetCode() : L"", row.code) != 0) {
        def->Rename(row.code);
        def->SetValueType(kObjectValueType);
        def->SetInversePropertyID(kIMasterProcRevInverse);
      }
    }
  }
  bool linked = false;
  for (const int32_t classNumber : kLinkOrder) {
    const int32_t listCount = classNumber == kSpecClass ? 5 : 1;
    for (int32_t specList = 0; specList < listCount; ++specList) {
      ClassList& list = ListFor(lists, classNumber, specList);
      if (list.defs.empty()) continue;
      if (specList == 0)
        std::stable_sort(list.defs.begin(), list.defs.end(), [](CZTPropertyDef* a, CZTPropertyDef* b) {
          return a->GetDisplayOrder(false) < b->GetDisplayOrder(false);
        });
      // A missing class definition leaves its list unlinked rather than lost in
      // some other class.
      CZTClassDef* owner = root->GetClassDef(classNumber, true);
      if (!owner) continue;
      for (CZTPropertyDef* def : list.defs) CZTObject::LinkChild(owner, def);
      linked = true;
    }
  }
  if (linked || renamed) root->RebuildPropertyDefNameIndex();
}
