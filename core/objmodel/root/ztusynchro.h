// Observer nodes linked into a graph by typed links, and the batch that
// collects the changes of one user action and broadcasts them once.
#pragma once

#include <cstdint>
#include <vector>

class CZTGWindow;
class CZTSynchroChangeSet;

// Event kinds travelling along the links.
enum TSynchroKind : int32_t {
  kSynchroKind_Window = 1,   // argument: pointer to where the window is held
  kSynchroKind_Objects = 2,  // argument: the CZTSynchroChangeSet broadcast
};

class IZTUSynchro {
 public:
  virtual ~IZTUSynchro() = default;
  virtual uint32_t CountLinks(int32_t kind) const = 0;
  virtual bool IsLinkedTo(const IZTUSynchro* node) const = 0;
  virtual bool AddLink(IZTUSynchro* node, int32_t kind) = 0;
  virtual bool RemoveLink(const IZTUSynchro* node) = 0;
  virtual bool QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) = 0;
  virtual bool Synchronize(int32_t kind, int32_t subCode, void* argument, bool after) = 0;
  virtual bool NotifyLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) = 0;
  virtual bool OnNotify(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) = 0;
};

class CZTUSynchro : public IZTUSynchro {
 public:
  struct Link {
    IZTUSynchro* partner;  // not owned
    int32_t kind;
  };

  uint32_t CountLinks(int32_t kind) const override;
  bool IsLinkedTo(const IZTUSynchro* node) const override;
  bool AddLink(IZTUSynchro* node, int32_t kind) override;
  bool RemoveLink(const IZTUSynchro* node) override;
  bool QueryLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument) override;
  bool Synchronize(int32_t kind, int32_t subCode, void* argument, bool after) override;
  bool NotifyLinked(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) override;
  bool OnNotify(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after) override;

  virtual bool SupportsKind(int32_t kind) const = 0;
  virtual bool HandleQuery(int32_t kind, int32_t subCode, void* argument) = 0;
  virtual bool HandleSynchro(int32_t kind, int32_t subCode, void* argument) = 0;

  // While clear the node passes nothing on.
  uint8_t enabled = 1;

  const std::vector<Link>& GetLinks() const { return links_; }

 private:
  bool Dispatch(IZTUSynchro* source, int32_t kind, int32_t subCode, void* argument, bool after);

  std::vector<Link> links_;
};

// The observer node of the root, project, workspace, windows and views: it
// hands each kind to the handler node registered for it.
class CZTUSynchro_MultiConvention : public CZTUSynchro {
 public:
  struct Convention {
    int32_t kind;
    CZTUSynchro* handler;  // owned by the node's owner, not by the table
  };

  void RegisterConvention(int32_t kind, CZTUSynchro* handler);

  bool SupportsKind(int32_t kind) const override;
  bool HandleQuery(int32_t kind, int32_t subCode, void* argument) override;
  bool HandleSynchro(int32_t kind, int32_t subCode, void* argument) override;

 private:
  CZTUSynchro* FindHandler(int32_t kind) const;

  std::vector<Convention> conventions_;
};

// Handler node for object changes; each owner derives its reaction.
class CZTGSynchro_Object : public CZTUSynchro {
 public:
  explicit CZTGSynchro_Object(void* owner) : owner_(owner) {}

  bool SupportsKind(int32_t kind) const override { return kind == kSynchroKind_Objects; }
  bool HandleQuery(int32_t, int32_t, void*) override { return false; }
  bool HandleSynchro(int32_t kind, int32_t subCode, void* argument) override;

  virtual bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) = 0;

  void* GetOwner() const { return owner_; }

 private:
  void* owner_;  // not owned
};

// Handler node for window events; each owner derives its query and its
// reaction. The event's argument points at where the window concerned is
// held (null argument: no window).
class CZTGSynchro_Window : public CZTUSynchro {
 public:
  bool SupportsKind(int32_t kind) const override { return kind == kSynchroKind_Window; }
  bool HandleQuery(int32_t kind, int32_t subCode, void* argument) override;
  bool HandleSynchro(int32_t kind, int32_t subCode, void* argument) override;

  // The owner's reaction to the event; false refuses it.
  virtual bool OnWindowSynchro(CZTGWindow* window) = 0;
  // The owner's answer when asked whether the event may happen.
  virtual bool OnWindowQuery(CZTGWindow* window) = 0;
};

// The pending changes of the open document, broadcast once per user action.
class CZTSynchroBatch {
 public:
  CZTSynchroBatch();
  ~CZTSynchroBatch();
  CZTSynchroBatch(const CZTSynchroBatch&) = delete;
  CZTSynchroBatch& operator=(const CZTSynchroBatch&) = delete;

  // The set the undoable edits record into; null while the batch is inactive
  // (nothing is then recorded).
  CZTSynchroChangeSet* GetActiveChangeSet() const;
  CZTSynchroChangeSet* GetChangeSet() const { return changeSet_; }

  // Normalises the set, hands it to the observers from the root's node and
  // clears it.
  void Broadcast();
  // For changes too broad to record one by one.
  void MarkChangedAndBroadcast();

  // The node that a broadcast starts at; the current root's when not set.
  void SetRootNode(IZTUSynchro* node) { rootNode_ = node; }

  // Cleared by SuspendSynchroBatch: broadcasts wait until it is set again.
  uint8_t enabled = 1;
  // Cleared while a document loads or closes: nothing recorded or broadcast.
  uint8_t active = 1;
  // Set while a broadcast runs.
  uint8_t busy = 0;
  // When set, each broadcast reports its duration.
  uint8_t timing = 0;
  // Milliseconds since 1970 of the last broadcast, cut to 32 bits.
  uint32_t lastBroadcastTime = 0;

 private:
  CZTSynchroChangeSet* changeSet_;  // owned
  IZTUSynchro* rootNode_ = nullptr;
};

// The open document's batch, or null. The document's workspace installs it.
CZTSynchroBatch* GetSynchroBatch();
void SetSynchroBatch(CZTSynchroBatch* batch);
// The current change set: the cached one, else the active set of the open
// document's batch (then cached). Null without either.
CZTSynchroChangeSet* RefreshSynchroChangeSet();
// Forgets the cached set (a set being destroyed calls it).
void ResetSynchroChangeSetCache(const CZTSynchroChangeSet* changeSet);

// Shortcuts on the open document's batch; nothing happens without one.
void SuspendSynchroBatch(uint8_t& saved);
void RestoreSynchroBatch(uint8_t saved);
CZTSynchroBatch* SetSynchroBatchActive(bool active);
bool IsSynchroBatchBusy();
void FlushSynchroBatch();
