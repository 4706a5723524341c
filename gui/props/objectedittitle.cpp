#include "gui/props/objectedittitle.h"

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "gui/props/ztgpropertyorganizer.h"

namespace {

enum : uint32_t {
  kTextEditTitle = 25636,
  kTextSettingsTitle = 25637,
  kTextDisplaySettingsTitle = 25638,
};

bool IsTitledOrganizerClass(int32_t cls) {
  switch (cls) {
    case 41: case 155: case 158: case 159: case 160: case 161: case 162: case 163: case 178: case 179:
    case 186: case 191: case 220:
      return true;
    default:
      return false;
  }
}

}  // namespace

InternedString GetObjectEditTitle(const CZTObject* object) {
  const CZTClassDef* classDef = object != nullptr ? object->GetClassDef() : nullptr;
  if (classDef == nullptr) return CZTStringPool::Empty();
  const int32_t cls = classDef->GetDefinedClassNumber();
  const CZTValue classCode(classDef->GetDisplayCode(true));
  if (cls == kZTBProject || cls == 77) return FormatLangMessage1(kTextSettingsTitle, classCode);
  if (IsTitledOrganizerClass(cls)) {
    // The organiser's own text, not that of the settings it routes to.
    InternedString text = nullptr;
    {
      OrganizerRoutingSuppressor suppress;
      text = GetObjectDisplayText(object, GetCurrentStringDisplayMethod());
    }
    if (text == nullptr || text == classDef->GetCode()) return FormatLangMessage1(kTextDisplaySettingsTitle, classCode);
    return FormatLangMessage1(kTextDisplaySettingsTitle, CZTValue(text));
  }
  return FormatLangMessage1(kTextEditTitle, classCode);
}
