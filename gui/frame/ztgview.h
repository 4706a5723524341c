// The base of every view: the settings object it shows, the views object
// that made it, and its reaction to a broadcast of changed objects. A view
// is an observer node itself; its object-change handler is registered for
// kind 2. Drawing, printing and input belong to the concrete views and
// their window kit, which this build does not have.
#pragma once

#include <cstdint>

#include "core/objmodel/root/ztusynchro.h"

class CZTGViews;
class CZTObject;
class CZTSynchroChangeSet;
struct ClassChangeRecord;

class CZTGView : public CZTUSynchro_MultiConvention {
 public:
  // Receives object changes (kind 2) on behalf of the view. Views with a
  // reaction of their own derive it and end with the base reaction.
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTGView* view) : CZTGSynchro_Object(view) {}
    CZTGView* GetView() const { return static_cast<CZTGView*>(GetOwner()); }
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override;
  };

  // What a change set asks of a view.
  struct ChangeDecision {
    bool refresh = false;
    bool rebuild = false;  // table views: rebuild rather than update
    bool resort = false;   // table views: re-sort after an update
  };

  CZTGView() = default;
  // Deletes owned settings and the object node.
  ~CZTGView() override;
  CZTGView(const CZTGView&) = delete;
  CZTGView& operator=(const CZTGView&) = delete;

  virtual CSynchro_Object* CreateSynchroObject();
  // Destroys the view's window (none in this build) and the view.
  virtual void DestroyView();
  // The view-kind number; abstract bases answer -1.
  virtual int32_t GetViewKind() const = 0;
  virtual void SetPrinting(bool on) { printing_ = on; }
  // Builds the view once; also the entry that brings a view up to date.
  virtual bool EnsureInitialized();
  virtual void BuildView() {}
  virtual void InvalidateContent() {}
  virtual bool IsAffectedByObject(const CZTObject* object) const;
  virtual bool IsTreeAffectedByObject(const CZTObject* object) const { return IsAffectedByObject(object); }
  virtual bool IsAffectedByClasses(const ClassChangeRecord& record) const;
  virtual bool IsAffectedByDeletion(const ClassChangeRecord& record) const;
  virtual void Redraw(bool /*flag*/) {}
  virtual void RedrawAll(bool flag) { Redraw(flag); }

  // Table views and time charts read a change set differently; the table
  // view brings itself up to date through its own refresh and re-sort.
  virtual bool IsTableView() const { return false; }
  virtual bool IsTimeChart() const { return false; }
  virtual bool RefreshTable(bool /*rebuild*/) { return EnsureInitialized(); }
  virtual bool ResortTable(bool /*flag*/) { return true; }

  // False, keeping the current settings, for null settings or settings that
  // do not suit the view's kind. Settings already attached stay (only the
  // ownership changes); others are deleted when owned.
  bool AttachProps(CZTObject* settings, bool owns, bool build);
  CZTObject* GetProps() const { return settings_; }
  bool OwnsProps() const { return ownsSettings_; }

  // Makes the object node and registers it for kind 2; once only.
  void InitSynchro();
  CSynchro_Object* GetSynchroObject() const { return objectNode_; }

  CZTGViews* GetViews() const { return views_; }
  void SetViews(CZTGViews* views) { views_ = views; }
  bool IsBuilt() const { return built_; }
  bool IsPrinting() const { return printing_; }

  // Set when the view brought itself up to date during the running
  // broadcast, so that it does so once per broadcast; the workspace clears
  // it when the next broadcast starts.
  bool IsRefreshedInBroadcast() const { return refreshedInBroadcast_; }
  void ClearRefreshMark() { refreshedInBroadcast_ = false; }

  // The base reading of a change set (no side effect).
  ChangeDecision DecideOnChanges(CZTSynchroChangeSet& changeSet) const;
  // The base reaction: decides and, when needed, refreshes once per broadcast.
  bool ReactToChanges(CZTSynchroChangeSet* changeSet);

 private:
  void ReleaseProps();

  CZTGViews* views_ = nullptr;      // not owned
  CZTObject* settings_ = nullptr;   // owned when ownsSettings_
  bool ownsSettings_ = false;
  bool built_ = false;
  bool printing_ = false;
  bool refreshedInBroadcast_ = false;
  CSynchro_Object* objectNode_ = nullptr;  // owned
};

// Whether settings suit a view kind: their class number is the one the kind
// accepts (a style view takes table settings). False for null settings and
// kinds without a view.
bool IsViewPropsOfKind(const CZTObject* settings, int32_t kind);
