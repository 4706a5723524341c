// The property organiser (class 41 and its twelve style-category
// subclasses): one object that stands for all the settings objects of one
// window. It keeps one object link per settings kind; the window settings
// set the links. A window style is shown in style lists by its organiser.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTGProperties;
class CZTGWindowProps;
class CZTGWindowStyles;
class CZTGViews;

class CZTGPropertyOrganizer : public CZTObject {
 public:
  static constexpr int32_t kClassNumber = 41;

  explicit CZTGPropertyOrganizer(const wchar_t* code);
  CZTGPropertyOrganizer(InternedString code, InternedCodeTag);

  const std::type_info& GetRuntimeClass() const override;
  // 41 for every organiser; the subclass number is in the class definition.
  int32_t GetClassID() const override;

  // Property access goes to the settings object that owns the id (by the
  // class prefix of its name); ids without one stay with the organiser.
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) override;
  // Those of the main window settings (none: null, 0xFFFF, 0xFFFF).
  CZTObject* GetOwner() const override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;

  // The docking-view window settings, else the control-bar ones; or null.
  virtual CZTGWindowProps* GetMainWindowProps() const;
  // The id a request is passed on under; the same id in every organiser.
  virtual uint32_t MapPropertyID(uint32_t propertyID) const;
  // The settings object that owns the id, or null when the organiser
  // answers it itself.
  virtual CZTGProperties* GetSettingsForProperty(uint32_t propertyID) const;
  virtual bool GetRoutedPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const;
  virtual bool RemoveFirstValue(uint32_t propertyID, bool deleteObjects);

  // Stores the settings as the link's value and makes the link usable (and
  // displayed, with display) in the organiser's class definition.
  bool SetSettingsLink(uint32_t linkID, CZTObject* settings, bool display);
  // Empties every organiser link, last id first, then the class
  // definition's usable and displayed lists as asked.
  void ClearSettingsLinks(bool clearUsable, bool clearDisplayed);

  CZTGWindowProps* GetControlBarProps() const;
  CZTGWindowProps* GetDockingViewProps() const;
  CZTObject* GetTableViewProps() const;
  CZTObject* GetTimeChartProps() const;

  bool IsDispatchingViewOrganizer() const;
  bool IsMessageWindowOrganizer() const;
  bool IsObjectBrowserWindowOrganizer() const;
  bool IsWorkInstructionsWindowOrganizer() const;

 protected:
  // For the subclasses: their own class definition.
  CZTGPropertyOrganizer(const wchar_t* code, int32_t categoryClassNumber);
  CZTGPropertyOrganizer(InternedString code, int32_t categoryClassNumber, InternedCodeTag);
};

// One organiser class per window-style category; each differs only by type
// and class definition.
#define ZT_DECLARE_ORGANIZER(Name, Number)                                   \
  class Name : public CZTGPropertyOrganizer {                                \
   public:                                                                   \
    static constexpr int32_t kClassNumber = Number;                          \
    explicit Name(const wchar_t* code);                                      \
    Name(InternedString code, InternedCodeTag);                              \
    const std::type_info& GetRuntimeClass() const override;                  \
  };

ZT_DECLARE_ORGANIZER(CZTGTableWindowPropsOrganizer, 155)
ZT_DECLARE_ORGANIZER(CZTGTimeChartWindowPropsOrganizer, 158)
ZT_DECLARE_ORGANIZER(CZTGEasyMasterWindowPropsOrganizer, 159)
ZT_DECLARE_ORGANIZER(CZTGWorkInstructionsWindowPropsOrganizer, 160)
ZT_DECLARE_ORGANIZER(CZTGObjectWindowPropsOrganizer, 161)
ZT_DECLARE_ORGANIZER(CZTGPropertiesWindowPropsOrganizer, 162)
ZT_DECLARE_ORGANIZER(CZTGMessageWindowPropsOrganizer, 163)
ZT_DECLARE_ORGANIZER(CZTGGraphicalBOMViewPropsOrganizer, 178)
ZT_DECLARE_ORGANIZER(CZTGHtmlViewPropsOrganizer, 179)
ZT_DECLARE_ORGANIZER(CZTGDispatchingViewPropsOrganizer, 186)
ZT_DECLARE_ORGANIZER(CZTGPurchaseEasyMasterWindowPropsOrganizer, 191)
ZT_DECLARE_ORGANIZER(CZTGObjectBrowserWindowPropsOrganizer, 220)

#undef ZT_DECLARE_ORGANIZER

// Plugs the organiser classes into the object factory.
void RegisterPropertyOrganizerClasses();

// The category name of an organiser class number ("TableWindowStyle", ...),
// "PropertyOrganizer" for every other number.
const wchar_t* GetStyleCategoryName(int32_t classNumber);
bool IsPropertyOrganizerClassID(int32_t classNumber);
// The settings classes that windows are built from.
bool IsSettingsClassID(int32_t classNumber);
CZTGPropertyOrganizer* AsPropertyOrganizer(CZTObject* object);

// The window-styles container of an organiser's category, never created.
CZTGWindowStyles* GetStylesOfOrganizer(const CZTGPropertyOrganizer* organizer);
CZTGWindowStyles* GetStylesOfOrganizerClass(int32_t classNumber);
// Exact, case-sensitive match of the twelve category names.
CZTGWindowStyles* GetStylesOfCategoryName(const wchar_t* name);
// The views object whose style tree holds a category's styles: the
// workspace's global views for categories 7 and 12, the current project's
// otherwise; null when there is none.
CZTGViews* GetStyleCategoryViews(int32_t category);

// While one lives, organisers answer almost every id themselves (the
// property window wants the organiser's own properties); guards nest.
class OrganizerRoutingSuppressor {
 public:
  OrganizerRoutingSuppressor();
  ~OrganizerRoutingSuppressor();
  OrganizerRoutingSuppressor(const OrganizerRoutingSuppressor&) = delete;
  OrganizerRoutingSuppressor& operator=(const OrganizerRoutingSuppressor&) = delete;
  static bool IsActive();

 private:
  bool m_previous;
};

