#include "gui/props/ztgwindowprops.h"

#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "gui/props/ztgpropertyorganizer.h"
#include "gui/props/ztgviews.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

constexpr const wchar_t* kOrganizerCode = L"PropertyOrganizer";
constexpr uint32_t kNoWindowOwnerProperty = 0xFFFF;

int32_t RootEditMode() {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetEditMode() : kEditMode_SetUp;
}

bool IsReadingOrSaving() {
  int32_t mode = RootEditMode();
  return mode == kEditMode_Reading || mode == kEditMode_Saving;
}

int32_t ClassOfDefinition(const CZTObject* object) {
  CZTClassDef* classDef = object ? object->GetClassDef() : nullptr;
  return classDef ? classDef->GetDefinedClassNumber() : 0xFFFF;
}

}  // namespace

// ---- CZTGProperties -----------------------------------------------------------------

CZTGProperties::CZTGProperties(const wchar_t* code, int32_t classNumber) : CZTObject(code, classNumber) {}

CZTGProperties::CZTGProperties(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}

void CZTGProperties::AddToPropertyOrganizer(CZTGPropertyOrganizer* /*organizer*/) {}

void CZTGProperties::PrepareAfterLoad() {}

// ---- CZTGWindowProps ----------------------------------------------------------------

CZTGWindowProps::CZTGWindowProps(const wchar_t* code, int32_t classNumber, int32_t organizerClass)
    : CZTGProperties(code, classNumber) {
  Construct(organizerClass);
}

CZTGWindowProps::CZTGWindowProps(InternedString code, int32_t classNumber, int32_t organizerClass,
                                 InternedCodeTag)
    : CZTGProperties(code, classNumber, kInternedCode) {
  Construct(organizerClass);
}

// The organiser is owned and goes with its window settings, so neither its
// creation nor its link is an undo step of its own.
CZTGPropertyOrganizer* CZTGWindowProps::AttachNewOrganizer(const wchar_t* code, int32_t organizerClass) {
  CZTRootObject* root = GetRootObject();
  CZTObject* made = root ? root->CreateObject(code, organizerClass, true, true) : nullptr;
  CZTGPropertyOrganizer* organizer = AsPropertyOrganizer(made);
  if (!organizer || !SetAsObject(this, kZTGWindowProps_PropertyOrganizer, organizer, 1, nullptr, false)) {
    if (made) {
      if (root) root->UnregisterObjectID(made);
      delete made;
    }
    return nullptr;
  }
  return organizer;
}

void CZTGWindowProps::Construct(int32_t organizerClass) {
  // A file being read brings its own organiser and identity.
  if (!IsReadingOrSaving()) AttachNewOrganizer(kOrganizerCode, organizerClass);
  if (RootEditMode() != kEditMode_Reading) {
    CZTValue guid;
    guid.SetSymbol(CreateGuidCode());
    CZTObject::PutPropertyValue(kZTGWindowProps_GUID, guid, 0);
  }
}

CZTGWindowProps::~CZTGWindowProps() { RemoveOrganizer(); }

void CZTGWindowProps::RemoveOrganizer() {
  // The organiser is owned: it goes with its window settings.
  for (int32_t count = CZTObject::GetValueCount(kZTGWindowProps_PropertyOrganizer); count > 0; --count)
    if (!CZTObject::RemovePropertyValueAt(kZTGWindowProps_PropertyOrganizer, count, true)) break;
}

const std::type_info& CZTGWindowProps::GetRuntimeClass() const { return typeid(CZTGWindowProps); }

int32_t CZTGWindowProps::GetClassID() const { return kClassNumber; }

CZTObject* CZTGWindowProps::GetOwner() const {
  if (CZTGWindowStyles* container = GetWindowStyles()) return container;
  return GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_Views, 1);
}

uint32_t CZTGWindowProps::GetOwnerPropertyID() const {
  if (GetWindowStyles()) return kZTGWindowProps_WindowStyles;
  if (GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_Views, 1)) return kZTGWindowProps_Views;
  return kNoWindowOwnerProperty;
}

uint32_t CZTGWindowProps::GetOwnerListPropertyID() const {
  if (GetWindowStyles()) return kZTGWindowStyles_Style;
  if (GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_Views, 1)) return kZTGViews_WindowProps;
  return kNoWindowOwnerProperty;
}

void CZTGWindowProps::AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) {
  if (organizer) organizer->SetSettingsLink(kZTGPropertyOrganizer_WindowProps, this, false);
}

int32_t CZTGWindowProps::GetWindowKind() const { return -1; }

int32_t CZTGWindowProps::GetDefaultState() const { return 0; }

CZTGPropertyOrganizer* CZTGWindowProps::GetPropertyOrganizer() const {
  return AsPropertyOrganizer(
      GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_PropertyOrganizer, 1));
}

bool CZTGWindowProps::SetPropertyOrganizer(CZTGPropertyOrganizer* organizer) {
  return SetAsObject(this, kZTGWindowProps_PropertyOrganizer, organizer, 1, nullptr, true);
}

CZTGWindowStyles* CZTGWindowProps::GetWindowStyles() const {
  return dynamic_cast<CZTGWindowStyles*>(
      GetLinkedObject(const_cast<CZTGWindowProps*>(this), kZTGWindowProps_WindowStyles, 1));
}

bool CZTGWindowProps::SetWindowStyles(CZTGWindowStyles* container) {
  return SetAsObject(this, kZTGWindowProps_WindowStyles, container, 1, nullptr, true);
}

CZTGPropertyOrganizer* CZTGWindowProps::GetOrCreatePropertyOrganizer(int32_t organizerClass, bool force) {
  CZTGPropertyOrganizer* current = GetPropertyOrganizer();
  if (!force && current && ClassOfDefinition(current) == organizerClass) return current;
  if (IsReadingOrSaving()) return nullptr;
  RemoveOrganizer();
  CZTGPropertyOrganizer* organizer = AttachNewOrganizer(GetStyleCategoryName(organizerClass), organizerClass);
  if (!organizer) return nullptr;
  RefreshOrganizerLinks();
  return organizer;
}

void CZTGWindowProps::RefreshOrganizerLinks() {
  CZTGPropertyOrganizer* organizer = GetPropertyOrganizer();
  if (!organizer) return;
  organizer->ClearSettingsLinks(true, true);
  // Waits for CZTGViewProps.
  // Meanwhile only the window settings themselves are linked.
  AddToPropertyOrganizer(organizer);
}

// ---- Docking view and control bar ------------------------------------------------------

CZTGDockingViewProps::CZTGDockingViewProps(const wchar_t* code)
    : CZTGWindowProps(code, kClassNumber, CZTGPropertyOrganizer::kClassNumber) {}

CZTGDockingViewProps::CZTGDockingViewProps(InternedString code, InternedCodeTag)
    : CZTGWindowProps(code, kClassNumber, CZTGPropertyOrganizer::kClassNumber, kInternedCode) {}

const std::type_info& CZTGDockingViewProps::GetRuntimeClass() const { return typeid(CZTGDockingViewProps); }

void CZTGDockingViewProps::AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) {
  if (organizer) organizer->SetSettingsLink(kZTGPropertyOrganizer_DockingViewProps, this, false);
}

CZTGControlBarProps::CZTGControlBarProps(const wchar_t* code)
    : CZTGWindowProps(code, kClassNumber, CZTGPropertyOrganizer::kClassNumber) {}

CZTGControlBarProps::CZTGControlBarProps(InternedString code, InternedCodeTag)
    : CZTGWindowProps(code, kClassNumber, CZTGPropertyOrganizer::kClassNumber, kInternedCode) {}

const std::type_info& CZTGControlBarProps::GetRuntimeClass() const { return typeid(CZTGControlBarProps); }

void CZTGControlBarProps::AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) {
  if (organizer) organizer->SetSettingsLink(kZTGPropertyOrganizer_ControlBarProps, this, false);
}

void RegisterWindowSettingsClasses() {
  RegisterPropertyOrganizerClasses();
  CZTObjectFactory::RegisterCodeClass<CZTGViews>(CZTGViews::kClassNumber, "CZTGViews");
  CZTObjectFactory::RegisterCodeClass<CZTGWindowStyles>(CZTGWindowStyles::kClassNumber, "CZTGWindowStyles");
  CZTObjectFactory::RegisterCodeClass<CZTGControlBarProps>(CZTGControlBarProps::kClassNumber, "CZTGControlBarProps");
  CZTObjectFactory::RegisterCodeClass<CZTGDockingViewProps>(CZTGDockingViewProps::kClassNumber,
                                                            "CZTGDockingViewProps");
}
