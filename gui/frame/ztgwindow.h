// The base of every window of a workspace: one window shows one view built
// from one window settings object. It is an observer node with two handler
// nodes, window events (kind 1) and object changes (kind 2). The frames
// that host windows on screen (docking views, control bars) derive from it;
// this build has no window kit, so only the model side lives here.
#pragma once

#include <cstdint>
#include <string>

#include "core/objmodel/root/ztusynchro.h"

class CZTGView;
class CZTGViews;
class CZTGWindowProps;
class CZTObject;
class CZTSynchroChangeSet;

class CZTGWindow : public CZTUSynchro_MultiConvention {
 public:
  // Window events: every close may happen; the window named is deleted when
  // it is the owner.
  class CSynchro_Window : public CZTGSynchro_Window {
   public:
    explicit CSynchro_Window(CZTGWindow* window) : window_(window) {}
    bool OnWindowQuery(CZTGWindow*) override { return true; }
    bool OnWindowSynchro(CZTGWindow* window) override;

   private:
    CZTGWindow* window_;  // the owner
  };
  // Object changes: the window's change reaction.
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTGWindow* window) : CZTGSynchro_Object(window) {}
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override;
  };

  // What the last change reaction found (kept for the print preview and for
  // the style tabs of docking views).
  struct ChangeDecision {
    bool structural = false;  // objects came or went, or the whole set changed
    bool repaint = false;
    bool rebuild = false;
    bool styleTabs = false;
  };

  CZTGWindow();
  // Tells its window-event partners that it goes, drops the link to its
  // view, deletes owned settings and destroys the view.
  ~CZTGWindow() override;
  CZTGWindow(const CZTGWindow&) = delete;
  CZTGWindow& operator=(const CZTGWindow&) = delete;

  // An event about another window is answered yes without asking further.
  bool QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) override;
  // A window event about another window is ignored; one about this window
  // and object changes reach the partners (the view) before the window.
  bool OnNotify(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) override;

  // Deletes the window; with keepViews false it forgets the views object
  // first. During a broadcast the window only leaves its partners and the
  // workspace deletes it when the next broadcast starts.
  virtual void DeleteWindow(bool keepViews);
  bool IsDeletionDeferred() const { return deferred_; }
  virtual void SetView(CZTGView* view) { view_ = view; }
  virtual CZTGView* GetView() const { return view_; }
  // The window's own settings and the workspace.
  virtual bool IsAffectedByObject(const CZTObject* object) const;
  // Also palettes and whatever the view's tree shows.
  virtual bool IsTreeAffectedByObject(const CZTObject* object) const;
  virtual void UpdateTitle() {}
  // False, keeping the current settings, for null settings or settings of
  // another window kind.
  virtual bool AttachProps(CZTGWindowProps* settings, bool build);
  virtual void UpdateCaption();
  virtual int32_t GetWindowKind() const { return -1; }
  virtual bool EnsureInitialized();
  virtual void ApplyPlacement() {}
  virtual void PrepareToClose();

  // The view and its link for object changes (the window passes them on).
  void AttachView(CZTGView* view);

  CZTGViews* GetViews() const { return views_; }
  void SetViews(CZTGViews* views) { views_ = views; }
  CZTGWindowProps* GetProps() const { return settings_; }
  bool IsBuilt() const { return built_; }
  bool IsClosing() const { return closing_; }
  const std::wstring& GetCaptionText() const { return caption_; }
  // The settings' caption, else the view's default (empty here).
  std::wstring BuildCaption() const;

  // The change reaction of the window; derived windows add their own steps.
  virtual bool OnObjectsChanged(CZTSynchroChangeSet* changeSet);
  ChangeDecision DecideOnChanges(CZTSynchroChangeSet& changeSet) const;

 private:
  CZTGViews* views_ = nullptr;          // not owned
  CZTGView* view_ = nullptr;            // owned
  CZTGWindowProps* settings_ = nullptr; // owned once attached
  bool ownsSettings_ = false;
  bool built_ = false;
  bool closing_ = false;
  bool deferred_ = false;  // closed during a broadcast, deleted later
  std::wstring caption_;
  CSynchro_Window windowNode_;
  CSynchro_Object objectNode_;
};
