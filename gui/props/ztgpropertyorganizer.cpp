#include "gui/props/ztgpropertyorganizer.h"

#include <atomic>
#include <cwchar>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "gui/frame/activeworkspace.h"
#include "gui/frame/ztgworkspace.h"
#include "gui/props/ztgviews.h"
#include "gui/props/ztgwindowprops.h"
#include "gui/props/ztgwindowstyles.h"

namespace {

constexpr const wchar_t* kGenericCategoryName = L"PropertyOrganizer";

struct CategoryRow {
  int32_t classNumber;
  int32_t category;
  const wchar_t* name;
  const std::type_info* type;
};

const CategoryRow kCategories[] = {
    {155, 1, L"TableWindowStyle", &typeid(CZTGTableWindowPropsOrganizer)},
    {158, 2, L"ChartWindowStyle", &typeid(CZTGTimeChartWindowPropsOrganizer)},
    {159, 3, L"EasyMasterWindowStyle", &typeid(CZTGEasyMasterWindowPropsOrganizer)},
    {160, 4, L"WorkInstructionsWindowStyle", &typeid(CZTGWorkInstructionsWindowPropsOrganizer)},
    {161, 5, L"ObjectWindowStyle", &typeid(CZTGObjectWindowPropsOrganizer)},
    {162, 6, L"PropertiesWindowStyle", &typeid(CZTGPropertiesWindowPropsOrganizer)},
    {163, 7, L"MessageWindowStyle", &typeid(CZTGMessageWindowPropsOrganizer)},
    {179, 8, L"HTMLViewStyle", &typeid(CZTGHtmlViewPropsOrganizer)},
    {178, 9, L"GraphicalBOMViewStyle", &typeid(CZTGGraphicalBOMViewPropsOrganizer)},
    {186, 10, L"DispatchingViewStyle", &typeid(CZTGDispatchingViewPropsOrganizer)},
    {191, 11, L"PurchaseEasyMasterWindowStyle", &typeid(CZTGPurchaseEasyMasterWindowPropsOrganizer)},
    {220, 12, L"ObjectBrowserWindowStyle", &typeid(CZTGObjectBrowserWindowPropsOrganizer)},
};

const CategoryRow* RowOfClass(int32_t classNumber) {
  for (const CategoryRow& row : kCategories)
    if (row.classNumber == classNumber) return &row;
  return nullptr;
}

CZTGWindowStyles* StylesOfCategory(int32_t category) {
  CZTGViews* views = GetStyleCategoryViews(category);
  return views ? views->GetCategoryWindowStyles(category, false) : nullptr;
}

void RemoveAllValues(CZTObject* object, uint32_t propertyID) {
  for (int32_t count = object->GetValueCount(propertyID); count > 0; --count)
    if (!object->RemovePropertyValueAt(propertyID, count, false)) break;
}

std::atomic<bool> g_routingSuppressed{false};

constexpr uint32_t kNoOwnerProperty = 0xFFFF;

// The table settings' link follows the organiser's kind.
constexpr uint32_t kTableRule = 0;

// Name prefixes of the settings classes, in the order they are tested; the
// first one the name contains decides.
struct PrefixRow {
  const wchar_t* prefix;
  uint32_t link;
};

const PrefixRow kPrefixes[] = {
    {L"ZTGWindowProps_", kZTGPropertyOrganizer_WindowProps},  // the window rule
    {L"ZTGViewProps_", kZTGPropertyOrganizer_ViewProps},
    {L"ZTGCompositeViewProps_", kZTGPropertyOrganizer_CompositeViewProps},
    {L"ZTGControlBarProps_", kZTGPropertyOrganizer_ControlBarProps},
    {L"ZTGDockingViewProps_", kZTGPropertyOrganizer_DockingViewProps},
    {L"ZTGDynamicSplitterViewProps_", kZTGPropertyOrganizer_DynamicSplitterViewProps},
    {L"ZTGGenericSplitterViewProps_", kZTGPropertyOrganizer_GenericSplitterViewProps},
    {L"ZTGMessageTableViewProps_", kZTGPropertyOrganizer_MessageTableViewProps},
    {L"ZTGNavigationViewProps_", kZTGPropertyOrganizer_NavigationViewProps},
    {L"ZTGPropertyViewProps_", kZTGPropertyOrganizer_PropertyViewProps},
    {L"ZTGObjectBrowserViewProps_", kZTGPropertyOrganizer_ObjectBrowserViewProps},
    {L"ZTGTableViewProps_", kTableRule},
    {L"ZTGStaticSplitterViewProps_", kZTGPropertyOrganizer_StaticSplitterViewProps},
    {L"ZTGTabbedViewProps_", kZTGPropertyOrganizer_TabbedViewProps},
    {L"ZTGTableTimeChartProps_", kZTGPropertyOrganizer_TableTimeChartProps},
    {L"ZTGGridViewProps_", kTableRule},
    {L"ZTGTimeChartProps_", kZTGPropertyOrganizer_TimeChartProps},
    {L"ZTGWorkInstructionsViewProps_", kZTGPropertyOrganizer_WorkInstructionsViewProps},
    {L"ZTGHtmlViewProps_", kZTGPropertyOrganizer_HtmlViewProps},
    {L"ZTGGraphicalBOMViewProps_", kZTGPropertyOrganizer_GraphicalBOMViewProps},
    {L"ZTGEasyMasterViewProps_", kZTGPropertyOrganizer_TableViewProps},
    {L"ZTGDispatchingViewProps_", kZTGPropertyOrganizer_DispatchingViewProps},
    {L"ZTGPurchaseEasyMasterViewProps_", kZTGPropertyOrganizer_TableViewProps},
    {L"ZTGTableViewForTimeChartProps_", kZTGPropertyOrganizer_TableViewProps},
};

CZTGProperties* LinkedSettings(const CZTGPropertyOrganizer* organizer, uint32_t link) {
  return dynamic_cast<CZTGProperties*>(
      GetLinkedObject(const_cast<CZTGPropertyOrganizer*>(organizer), link, 1));
}

}  // namespace

// ---- Routing suppression ------------------------------------------------------------

OrganizerRoutingSuppressor::OrganizerRoutingSuppressor() : m_previous(g_routingSuppressed.exchange(true)) {}

OrganizerRoutingSuppressor::~OrganizerRoutingSuppressor() { g_routingSuppressed = m_previous; }

bool OrganizerRoutingSuppressor::IsActive() { return g_routingSuppressed; }

// ---- CZTGPropertyOrganizer ------------------------------------------------------

CZTGPropertyOrganizer::CZTGPropertyOrganizer(const wchar_t* code) : CZTObject(code, kClassNumber) {}

CZTGPropertyOrganizer::CZTGPropertyOrganizer(InternedString code, InternedCodeTag)
    : CZTObject(code, kClassNumber, kInternedCode) {}

CZTGPropertyOrganizer::CZTGPropertyOrganizer(const wchar_t* code, int32_t categoryClassNumber)
    : CZTObject(code, kClassNumber) {
  SetClassDefByNumber(categoryClassNumber);
}

CZTGPropertyOrganizer::CZTGPropertyOrganizer(InternedString code, int32_t categoryClassNumber,
                                             InternedCodeTag)
    : CZTObject(code, kClassNumber, kInternedCode) {
  SetClassDefByNumber(categoryClassNumber);
}

const std::type_info& CZTGPropertyOrganizer::GetRuntimeClass() const {
  return typeid(CZTGPropertyOrganizer);
}

int32_t CZTGPropertyOrganizer::GetClassID() const { return kClassNumber; }

CZTGWindowProps* CZTGPropertyOrganizer::GetMainWindowProps() const {
  if (CZTGWindowProps* docking = GetDockingViewProps()) return docking;
  return GetControlBarProps();
}

uint32_t CZTGPropertyOrganizer::MapPropertyID(uint32_t propertyID) const { return propertyID; }

CZTGProperties* CZTGPropertyOrganizer::GetSettingsForProperty(uint32_t propertyID) const {
  const uint32_t id = propertyID & 0xFFFF;
  if (id == kZTGWindowProps_PropertyOrganizer) return nullptr;
  // Message windows and object browsers are panes: their window settings
  // are the control bar's.
  const bool paneWindow = IsMessageWindowOrganizer() || IsObjectBrowserWindowOrganizer();
  const uint32_t windowLink =
      paneWindow ? kZTGPropertyOrganizer_ControlBarProps : kZTGPropertyOrganizer_DockingViewProps;
  if (id == kZTOObject_Code || id == kZTOObject_Comment || id == kDisplayString || id == kDisplayAlias ||
      id == kObject_CodeDisplayNameOrAlias) {
    auto* window = dynamic_cast<CZTGWindowProps*>(LinkedSettings(this, windowLink));
    if (!window || !OrganizerRoutingSuppressor::IsActive()) return window;
    return window->GetWindowStyles() ? window : nullptr;
  }
  if (OrganizerRoutingSuppressor::IsActive()) return nullptr;
  CZTPropertyDef* def = LookupPropertyDefinition(id);
  InternedString name = def ? def->GetCode() : nullptr;
  if (!name) return nullptr;
  const uint32_t tableLink = IsDispatchingViewOrganizer()           ? kZTGPropertyOrganizer_DispatchingViewProps
                             : IsWorkInstructionsWindowOrganizer() ? kZTGPropertyOrganizer_WorkInstructionsViewProps
                                                                   : kZTGPropertyOrganizer_TableViewProps;
  for (const PrefixRow& row : kPrefixes) {
    if (!std::wcsstr(name, row.prefix)) continue;
    if (row.link == kZTGPropertyOrganizer_WindowProps) return LinkedSettings(this, windowLink);
    if (row.link == kTableRule) return LinkedSettings(this, tableLink);
    if (row.link == kZTGPropertyOrganizer_GenericSplitterViewProps) {
      if (CZTGProperties* splitter = LinkedSettings(this, row.link)) return splitter;
      return LinkedSettings(this, tableLink);
    }
    return LinkedSettings(this, row.link);
  }
  return nullptr;
}

bool CZTGPropertyOrganizer::GetRoutedPropertyValue(uint32_t propertyID, CZTValue& value,
                                                   int32_t position) const {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return GetObjectPropertyValue(target, id, value, position, false);
  return CZTObject::GetPropertyValue(id, value, position);
}

bool CZTGPropertyOrganizer::RemoveFirstValue(uint32_t propertyID, bool deleteObjects) {
  return RemovePropertyValueAt(propertyID, 1, deleteObjects);
}

int32_t CZTGPropertyOrganizer::GetValueCount(uint32_t propertyID) const {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id)) return target->GetValueCount(id);
  return CZTObject::GetValueCount(id);
}

bool CZTGPropertyOrganizer::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return GetObjectPropertyValues(target, id, values, false);
  return CZTObject::GetPropertyValues(id, values);
}

bool CZTGPropertyOrganizer::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  return GetRoutedPropertyValue(propertyID, value, position);
}

bool CZTGPropertyOrganizer::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                                      int32_t position) {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return UndoablePutPropertyValue(target, id, value, position, nullptr, true);
  return CZTObject::PutPropertyValueResolving(id, value, position);
}

bool CZTGPropertyOrganizer::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return UndoablePutPropertyValue(target, id, value, position, nullptr, true);
  return CZTObject::PutPropertyValue(id, value, position);
}

bool CZTGPropertyOrganizer::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return UndoableModifyPropertyValue(target, id, value, position, nullptr, true);
  return CZTObject::ModifyPropertyValue(id, value, position);
}

bool CZTGPropertyOrganizer::RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) {
  const uint32_t id = MapPropertyID(propertyID);
  if (CZTGProperties* target = GetSettingsForProperty(id))
    return target->RemovePropertyValueAt(id, position, deleteObjects);
  return CZTObject::RemovePropertyValueAt(id, position, deleteObjects);
}

CZTObject* CZTGPropertyOrganizer::GetOwner() const {
  CZTGWindowProps* window = GetMainWindowProps();
  return window ? window->GetOwner() : nullptr;
}

uint32_t CZTGPropertyOrganizer::GetOwnerPropertyID() const {
  CZTGWindowProps* window = GetMainWindowProps();
  return window ? window->GetOwnerPropertyID() : kNoOwnerProperty;
}

uint32_t CZTGPropertyOrganizer::GetOwnerListPropertyID() const {
  CZTGWindowProps* window = GetMainWindowProps();
  return window ? window->GetOwnerListPropertyID() : kNoOwnerProperty;
}

bool CZTGPropertyOrganizer::SetSettingsLink(uint32_t linkID, CZTObject* settings, bool display) {
  if (!SetAsObject(this, linkID, settings, 1, nullptr, true)) return false;
  if (CZTClassDef* classDef = GetClassDef()) classDef->AddUsableProperty(linkID, display);
  return true;
}

void CZTGPropertyOrganizer::ClearSettingsLinks(bool clearUsable, bool clearDisplayed) {
  for (int32_t index = GetPropertyCount() - 1; index >= 0; --index) {
    uint32_t id = GetPropertyIDAt(index);
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    InternedString name = def ? def->GetCode() : nullptr;
    if (name && std::wcsstr(name, L"ZTGPropertyOrganizer_")) RemoveAllValues(this, id);
  }
  CZTClassDef* classDef = GetClassDef();
  if (!classDef) return;
  if (clearUsable) RemoveAllValues(classDef, kZTOClassDef_UsablePropertyID);
  if (clearDisplayed) RemoveAllValues(classDef, kZTOClassDef_DisplayedProperties);
}

CZTGWindowProps* CZTGPropertyOrganizer::GetControlBarProps() const {
  auto* self = const_cast<CZTGPropertyOrganizer*>(this);
  return dynamic_cast<CZTGWindowProps*>(GetLinkedObject(self, kZTGPropertyOrganizer_ControlBarProps, 1));
}

CZTGWindowProps* CZTGPropertyOrganizer::GetDockingViewProps() const {
  auto* self = const_cast<CZTGPropertyOrganizer*>(this);
  return dynamic_cast<CZTGWindowProps*>(GetLinkedObject(self, kZTGPropertyOrganizer_DockingViewProps, 1));
}

CZTObject* CZTGPropertyOrganizer::GetTableViewProps() const {
  return GetLinkedObject(const_cast<CZTGPropertyOrganizer*>(this), kZTGPropertyOrganizer_TableViewProps, 1);
}

CZTObject* CZTGPropertyOrganizer::GetTimeChartProps() const {
  return GetLinkedObject(const_cast<CZTGPropertyOrganizer*>(this), kZTGPropertyOrganizer_TimeChartProps, 1);
}

bool CZTGPropertyOrganizer::IsDispatchingViewOrganizer() const {
  return dynamic_cast<const CZTGDispatchingViewPropsOrganizer*>(this) != nullptr;
}

bool CZTGPropertyOrganizer::IsMessageWindowOrganizer() const {
  return dynamic_cast<const CZTGMessageWindowPropsOrganizer*>(this) != nullptr;
}

bool CZTGPropertyOrganizer::IsObjectBrowserWindowOrganizer() const {
  return dynamic_cast<const CZTGObjectBrowserWindowPropsOrganizer*>(this) != nullptr;
}

bool CZTGPropertyOrganizer::IsWorkInstructionsWindowOrganizer() const {
  return dynamic_cast<const CZTGWorkInstructionsWindowPropsOrganizer*>(this) != nullptr;
}

// ---- The category subclasses ----------------------------------------------------------

#define ZT_DEFINE_ORGANIZER(Name)                                                         \
  Name::Name(const wchar_t* code) : CZTGPropertyOrganizer(code, kClassNumber) {}         \
  Name::Name(InternedString code, InternedCodeTag)                                        \
      : CZTGPropertyOrganizer(code, kClassNumber, kInternedCode) {}                       \
  const std::type_info& Name::GetRuntimeClass() const { return typeid(Name); }

ZT_DEFINE_ORGANIZER(CZTGTableWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGTimeChartWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGEasyMasterWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGWorkInstructionsWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGObjectWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGPropertiesWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGMessageWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGGraphicalBOMViewPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGHtmlViewPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGDispatchingViewPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGPurchaseEasyMasterWindowPropsOrganizer)
ZT_DEFINE_ORGANIZER(CZTGObjectBrowserWindowPropsOrganizer)

#undef ZT_DEFINE_ORGANIZER

void RegisterPropertyOrganizerClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTGPropertyOrganizer>(41, "CZTGPropertyOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGTableWindowPropsOrganizer>(155, "CZTGTableWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGTimeChartWindowPropsOrganizer>(158, "CZTGTimeChartWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGEasyMasterWindowPropsOrganizer>(159, "CZTGEasyMasterWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGWorkInstructionsWindowPropsOrganizer>(
      160, "CZTGWorkInstructionsWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGObjectWindowPropsOrganizer>(161, "CZTGObjectWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGPropertiesWindowPropsOrganizer>(162, "CZTGPropertiesWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGMessageWindowPropsOrganizer>(163, "CZTGMessageWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGGraphicalBOMViewPropsOrganizer>(178, "CZTGGraphicalBOMViewPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGHtmlViewPropsOrganizer>(179, "CZTGHtmlViewPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGDispatchingViewPropsOrganizer>(186, "CZTGDispatchingViewPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGPurchaseEasyMasterWindowPropsOrganizer>(
      191, "CZTGPurchaseEasyMasterWindowPropsOrganizer");
  CZTObjectFactory::RegisterCodeClass<CZTGObjectBrowserWindowPropsOrganizer>(
      220, "CZTGObjectBrowserWindowPropsOrganizer");
}

// ---- Free functions ---------------------------------------------------------------------

const wchar_t* GetStyleCategoryName(int32_t classNumber) {
  const CategoryRow* row = RowOfClass(classNumber);
  return row ? row->name : kGenericCategoryName;
}

bool IsPropertyOrganizerClassID(int32_t classNumber) {
  return classNumber == CZTGPropertyOrganizer::kClassNumber || RowOfClass(classNumber) != nullptr;
}

bool IsSettingsClassID(int32_t classNumber) {
  static constexpr int32_t kSettingsClasses[] = {43, 46, 47, 48, 54, 55, 56, 60, 63, 66,
                                                 69, 71, 75, 103, 149, 157, 177, 184, 190, 219};
  for (int32_t number : kSettingsClasses)
    if (number == classNumber) return true;
  return false;
}

CZTGPropertyOrganizer* AsPropertyOrganizer(CZTObject* object) {
  return dynamic_cast<CZTGPropertyOrganizer*>(object);
}

CZTGWindowStyles* GetStylesOfOrganizer(const CZTGPropertyOrganizer* organizer) {
  if (!organizer) return nullptr;
  const std::type_info& type = organizer->GetRuntimeClass();
  for (const CategoryRow& row : kCategories)
    if (*row.type == type) return StylesOfCategory(row.category);
  return nullptr;
}

CZTGWindowStyles* GetStylesOfOrganizerClass(int32_t classNumber) {
  const CategoryRow* row = RowOfClass(classNumber);
  return row ? StylesOfCategory(row->category) : nullptr;
}

CZTGWindowStyles* GetStylesOfCategoryName(const wchar_t* name) {
  if (!name) return nullptr;
  for (const CategoryRow& row : kCategories)
    if (std::wcscmp(row.name, name) == 0) return StylesOfCategory(row.category);
  return nullptr;
}

CZTGViews* GetStyleCategoryViews(int32_t category) {
  CZTGWorkspace* workspace = GetActiveWorkspace();
  if (!workspace) return nullptr;
  // The message window and the object browser keep their styles for every project.
  if (category == 7 || category == 12) return workspace->GetGlobalViews();
  return workspace->GetCurrentViews();
}
