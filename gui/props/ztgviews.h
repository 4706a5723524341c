// The views object (class 42): the windows of one project, or the global
// ones, and the tree of window-style containers they choose styles from.
// It is the observer hub between the workspace and its windows: object
// changes pass through it to the windows, and a window's close notice
// takes the window out of its list. The factories that make windows and
// views, and the style builders, join with the desktop's views.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/root/ztusynchro.h"

class CZTGWindow;
class CZTGWindowStyles;
class CZTGWorkspace;

class CZTGViews : public CZTObject, public CZTUSynchro_MultiConvention {
 public:
  static constexpr int32_t kClassNumber = 42;

  // Window events: every close may happen; a closing window leaves the list
  // and loses its links to the hub.
  class CSynchro_Window : public CZTGSynchro_Window {
   public:
    explicit CSynchro_Window(CZTGViews* views) : views_(views) {}
    bool OnWindowQuery(CZTGWindow*) override { return true; }
    bool OnWindowSynchro(CZTGWindow* window) override;

   private:
    CZTGViews* views_;  // the owner
  };
  // Object changes: no reaction of its own; they pass on to the windows.
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTGViews* views) : CZTGSynchro_Object(views) {}
    bool OnObjectsChanged(CZTSynchroChangeSet*) override { return true; }
  };

  explicit CZTGViews(const wchar_t* code);
  CZTGViews(InternedString code, InternedCodeTag);
  // Leaves the project's partners, closes its windows through the hub and
  // deletes the style tree.
  ~CZTGViews() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // The project these views belong to; null for the global views.
  CZTObject* GetProject() const;

  // The root container, made ("WindowStyles") and stored when missing;
  // null only when no container can be made.
  CZTGWindowStyles* GetWindowStylesRoot();
  // The category container (a root child named after the category). With
  // create, a missing one is made; null for a category without a name.
  CZTGWindowStyles* GetCategoryWindowStyles(int32_t category, bool create);

  // ---- Windows (not owned: a window belongs to its frame) ----------------------
  void AddWindow(CZTGWindow* window);
  // Null for an index outside the list.
  CZTGWindow* GetWindowAt(int32_t index) const;
  int32_t GetWindowCount() const { return static_cast<int32_t>(windows_.size()); }
  // Take the first occurrence out of the list; nothing when absent.
  void RemoveWindow(CZTGWindow* window);
  void DetachWindow(CZTGWindow* window);
  // What the window factories do with a new window: link it and the hub to
  // each other (the hub for window events and object changes, the window
  // back for window events), make this its views object and list it.
  void LinkWindow(CZTGWindow* window);
  // Sends each listed window, last first and once each, the close event
  // through the hub; partners are told before the hub itself. A window that
  // refuses stays. True when no window is left.
  bool CloseWindows();

  // The workspace that owns the views object (null until it is given one).
  CZTGWorkspace* GetWorkspace() const { return workspace_; }
  void SetWorkspace(CZTGWorkspace* workspace) { workspace_ = workspace; }

 private:
  void Construct();
  // Cuts every link between the hub and the window.
  void UnlinkWindow(CZTGWindow* window);

  std::vector<CZTGWindow*> windows_;
  CZTGWorkspace* workspace_ = nullptr;  // not owned
  CSynchro_Window windowNode_{this};
  CSynchro_Object objectNode_{this};
};

// The name of style category 1-12 ("TableView", "TimeChart", ...); null for
// any other number.
const wchar_t* GetWindowStyleCategoryName(int32_t category);
