// Settings objects of windows. CZTGProperties is the base of every settings
// object; CZTGWindowProps (class 43, never made on its own) holds the
// settings of one window or window style, and its docking-view (47) and
// control-bar (46) forms are the ones the factory makes. Each window
// settings object owns a property organiser that stands for the window's
// settings as one object.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTGPropertyOrganizer;
class CZTGWindowStyles;

class CZTGProperties : public CZTObject {
 public:
  CZTGProperties(const wchar_t* code, int32_t classNumber);
  CZTGProperties(InternedString code, int32_t classNumber, InternedCodeTag);

  // Links this object into the organiser under its kind's link.
  virtual void AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer);
  virtual void PrepareAfterLoad();
};

class CZTGWindowProps : public CZTGProperties {
 public:
  static constexpr int32_t kClassNumber = 43;

  ~CZTGWindowProps() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // A style belongs to its container, an open window's settings to their
  // views object; otherwise none.
  CZTObject* GetOwner() const override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;

  void AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) override;
  // -1 plain window, 0 docking view, 1 control bar.
  virtual int32_t GetWindowKind() const;
  virtual int32_t GetDefaultState() const;

  CZTGPropertyOrganizer* GetPropertyOrganizer() const;
  bool SetPropertyOrganizer(CZTGPropertyOrganizer* organizer);
  // The container that holds this object when it is a window style.
  CZTGWindowStyles* GetWindowStyles() const;
  bool SetWindowStyles(CZTGWindowStyles* container);
  bool IsStyle() const { return GetWindowStyles() != nullptr; }

  // Style operations (ztgwindowprops_style.cpp).
  // The style last applied to the window, or null.
  CZTGWindowProps* GetLastStyle() const;
  // The standard-style id; the default when unset.
  int32_t GetStyleID(int32_t fallback) const;
  // Its view settings are message-table settings.
  bool IsMessageWindowStyle() const;
  // The style carries a standard-style id reserved by the program.
  bool IsReservedStyle() const;
  // The style lies in its container's range of property-group styles.
  bool IsInStandardStyleRange() const;
  // The current user may overwrite or delete the style.
  bool IsEditableByCurrentUser() const;
  static bool CanCurrentUserManageStyles();

  // The organiser when it already serves the class (unless forced); else a
  // new one of that class replaces it. Null while a project is read or saved.
  CZTGPropertyOrganizer* GetOrCreatePropertyOrganizer(int32_t organizerClass, bool force);
  // Re-registers this object's links in its organiser.
  void RefreshOrganizerLinks();

 protected:
  // The organiser class is 41 for the subclasses that are not chosen later.
  CZTGWindowProps(const wchar_t* code, int32_t classNumber, int32_t organizerClass);
  CZTGWindowProps(InternedString code, int32_t classNumber, int32_t organizerClass, InternedCodeTag);

 private:
  void Construct(int32_t organizerClass);
  void RemoveOrganizer();
  CZTGPropertyOrganizer* AttachNewOrganizer(const wchar_t* code, int32_t organizerClass);
};

class CZTGDockingViewProps : public CZTGWindowProps {
 public:
  static constexpr int32_t kClassNumber = 47;

  explicit CZTGDockingViewProps(const wchar_t* code);
  CZTGDockingViewProps(InternedString code, InternedCodeTag);

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override { return kClassNumber; }
  void AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) override;
  int32_t GetWindowKind() const override { return 0; }
  int32_t GetDefaultState() const override { return 1; }
};

// Answers class number 43 like the plain window settings.
class CZTGControlBarProps : public CZTGWindowProps {
 public:
  static constexpr int32_t kClassNumber = 46;

  explicit CZTGControlBarProps(const wchar_t* code);
  CZTGControlBarProps(InternedString code, InternedCodeTag);

  const std::type_info& GetRuntimeClass() const override;
  void AddToPropertyOrganizer(CZTGPropertyOrganizer* organizer) override;
  int32_t GetWindowKind() const override { return 1; }
  int32_t GetDefaultState() const override { return 9; }
};

// Plugs the window settings, window-styles and views classes into the factory.
void RegisterWindowSettingsClasses();
