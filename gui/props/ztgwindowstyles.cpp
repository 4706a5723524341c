#include "gui/props/ztgwindowstyles.h"

#include "core/objmodel/definitions/referencecontainers.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "gui/props/ztgpropertyorganizer.h"
#include "gui/props/ztgwindowprops.h"

CZTGWindowStyles::CZTGWindowStyles(const wchar_t* code) : CZTObject(code, kClassNumber) {}

CZTGWindowStyles::CZTGWindowStyles(InternedString code, InternedCodeTag)
    : CZTObject(code, kClassNumber, kInternedCode) {}

CZTGWindowStyles::~CZTGWindowStyles() {
  for (int32_t count = CZTObject::GetValueCount(kZTGWindowStyles_Style); count > 0; --count)
    if (!CZTObject::RemovePropertyValueAt(kZTGWindowStyles_Style, count, true)) break;
}

const std::type_info& CZTGWindowStyles::GetRuntimeClass() const { return typeid(CZTGWindowStyles); }

int32_t CZTGWindowStyles::GetClassID() const { return kClassNumber; }

int32_t CZTGWindowStyles::GetCategoryID() const {
  return GetAsInteger(const_cast<CZTGWindowStyles*>(this), kZTGWindowStyles_CategoryID, 1, 0);
}

int32_t CZTGWindowStyles::GetStyleCount() const { return GetValueCount(kZTGWindowStyles_Style); }

CZTGWindowProps* CZTGWindowStyles::GetStyleAt(int32_t index) const {
  if (index < 0) return nullptr;
  CZTObject* style =
      GetLinkedObject(const_cast<CZTGWindowStyles*>(this), kZTGWindowStyles_Style, index + 1);
  return dynamic_cast<CZTGWindowProps*>(style);
}

CZTGWindowProps* CZTGWindowStyles::GetDefaultStyle() const {
  auto* self = const_cast<CZTGWindowStyles*>(this);
  auto* stored = dynamic_cast<CZTGWindowProps*>(GetLinkedObject(self, kZTGWindowStyles_DefaultStyle, 1));
  if (stored && stored->GetStatusFlag() != kDeleted) return stored;
  // The container of category id 8 falls back to its second style.
  return GetStyleAt(GetCategoryID() == 8 ? 1 : 0);
}

CZTObject* GetStylesOfWindowProps(CZTObject* context) {
  auto* windowProps = dynamic_cast<CZTGWindowProps*>(context);
  return windowProps ? GetStylesOfOrganizer(windowProps->GetPropertyOrganizer()) : nullptr;
}

void InstallWindowStyleContainerFinders() {
  RegisterReferenceContainerFinder(kZTGWindowProps_WindowStyles, &GetStylesOfWindowProps);
  RegisterReferenceContainerFinder(kZTGTableViewProps_RowStyle, &GetStylesOfWindowProps);
}
