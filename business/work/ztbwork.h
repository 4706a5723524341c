// A work: one node of the tree below an order (an operation, a split
// operation root, an operation group, or a task of an operation). The few
// values the scheduling code reads constantly live in members: the packed
// state word (status, assignment directions, kind, assigned state), the
// instruction lists, the master and a small cache of the order.
#pragma once

#include <functional>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <typeinfo>
#include <vector>

#include "business/project/custominfo.h"
#include "core/objmodel/objects/ztobject.h"

class CZTBInputWorkInstruction;
class CZTBItem;
class CZTBItemWorkInstruction;
class CZTBOutputWorkInstruction;
class CZTBResource;
class CZTBUseInstruction;

enum TWorkStatus : int32_t {
  kWorkStatus_Unspecified = 0,
  kWorkStatus_Unscheduled = 1,
  kWorkStatus_Scheduled = 2,
  kWorkStatus_Instructed = 3,
  kWorkStatus_Frozen = 4,
  kWorkStatus_Started = 5,
  kWorkStatus_Completed = 6,
};

enum TWorkAssignmentDirection : int32_t {
  kWorkAssignmentDirectionNone = 0,
  kWorkAssignmentDirectionForward = 1,
  kWorkAssignmentDirectionBackward = 2,
  kWorkAssignmentDirectionForceForward = 4,
  kWorkAssignmentDirectionForceBackward = 5,
};

enum TWorkType : int32_t {
  kWorkTypeOperation = 0,
  kWorkTypeSplitOperationRoot = 1,
  kWorkTypeProductionTask = 2,
  kWorkTypeSetupTask = 3,
  kWorkTypeTeardownTask = 4,
  kWorkTypeResLockTask = 5,
  kWorkTypeSeqDependentSetupTask = 6,
  kWorkTypeExtraTask = 8,
  kWorkTypeOperationGroup = 9,
};

enum TIsAssigned : int32_t {
  kIsAssignedUnassigned = 0,
  kIsAssignedAssigned = 1,
  kIsAssignedAssignedToDummyResource = 2,
  kIsAssignedForciblyAssigned = 3,
};

// The instructions of a work, in the order of their master instructions:
// the item vector (input instructions, then output instructions) and the
// use vector. Each vector exists only while it holds an entry.
class CZTBWorkInstructionList {
 public:
  CZTBWorkInstructionList() = default;
  CZTBWorkInstructionList(const CZTBWorkInstructionList&) = delete;
  CZTBWorkInstructionList& operator=(const CZTBWorkInstructionList&) = delete;
  ~CZTBWorkInstructionList();

  // Inserts by the position of the instruction's use-instruction master;
  // instructions without one go last, equal keys keep arrival order.
  void InsertUseInstruction(CZTBUseInstruction* instruction);
  bool RemoveUseInstruction(CZTBUseInstruction* instruction);
  bool RemoveUseInstructionAt(int32_t n);
  bool ClearUseInstructions();
  const std::vector<CZTBUseInstruction*>* GetUseVector() const { return m_use; }
  const std::vector<CZTObject*>* GetItemVector() const { return m_items; }
  // Takes the item vector away (the caller deletes the entries).
  std::vector<CZTObject*>* ReleaseItemVector();

  // The position key of a use instruction: the 1-based position of the
  // use-instruction master of its master use instruction; INT_MAX without.
  static int32_t UseInstructionKey(const CZTBUseInstruction* instruction);

  // ---- Item instructions (business/ztbwork_items.cpp) ---------------------------
  // Input instructions come first in the item vector, then the output
  // instructions; each group in the order of its master instructions.
  void InsertInputInstruction(CZTBInputWorkInstruction* instruction);
  void InsertOutputInstruction(CZTBOutputWorkInstruction* instruction);
  CZTBOutputWorkInstruction* GetOutputInstruction(int32_t n) const;
  CZTBInputWorkInstruction* GetInputInstruction(int32_t n) const;
  int32_t CountInputInstructions() const;
  int32_t CountOutputInstructions() const;
  // Append in order; excluded instructions only with includeExcluded.
  void CollectInputInstructions(std::vector<CZTBInputWorkInstruction*>& out, bool includeExcluded) const;
  void CollectOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out, bool includeExcluded) const;
  void CollectItemInstructions(std::vector<CZTBInputWorkInstruction*>& inputs,
                               std::vector<CZTBOutputWorkInstruction*>& outputs, bool includeExcluded) const;
  bool RemoveInputInstruction(CZTBInputWorkInstruction* instruction);
  bool RemoveOutputInstruction(CZTBOutputWorkInstruction* instruction);
  bool RemoveInputInstructionAt(int32_t n);
  bool RemoveOutputInstructionAt(int32_t n);
  bool RemoveLastInputInstruction();
  bool RemoveLastOutputInstruction();
  bool RemoveAllInputInstructions();
  bool RemoveAllOutputInstructions();
  // Replaces the n-th (0-based) instruction of its group; false when absent.
  bool ReplaceItemInstruction(int32_t classNumber, int32_t n, CZTObject* instruction);

  // Order keys: the 1-based position of the instruction master of the
  // master input instruction; the Order of the instruction master of the
  // master output instruction. INT_MAX when a link is missing.
  static int32_t InputInstructionKey(const CZTBInputWorkInstruction* instruction);
  static int32_t OutputInstructionKey(const CZTBOutputWorkInstruction* instruction);

 private:
  std::vector<CZTObject*>* m_items = nullptr;
  std::vector<CZTBUseInstruction*>* m_use = nullptr;
};

// A set of results carried from one work to others.
struct CZTBResultInfo {
  int32_t Status = 0;
  UTime ObtainTime = INT_MAX;
  std::vector<UTime> TimeSeries;
  double ResultQty = DBL_MAX;
  double Progress = DBL_MAX;
  CZTObject* MainResource = nullptr;
  uint8_t RecursiveFlag = 0;
};

class CZTBWork : public CZTObject, public CZTCustomInfoHolder {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Work";

  CZTBWork();
  explicit CZTBWork(const wchar_t* code);
  CZTBWork(InternedString code, InternedCodeTag);
  ~CZTBWork() override;

 protected:
  // For works of another class (orders): the object part takes that class
  // from the start, so the work's initialisation already sees it.
  CZTBWork(const wchar_t* code, int32_t classNumber);
  CZTBWork(InternedString code, int32_t classNumber, InternedCodeTag);

 public:

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  void PrepareForDeletion() override;
  void SetAllMarks(bool on) override;
  void SetMarks(uint32_t mask, bool on) override;
  void SetMark(int32_t mark, bool on) override;

  // Property interface of the member-held ids: Status (203),
  // AssignmentDirection (218), Type (222), IsAssigned (1353),
  // LastAssignmentDir (2589), UseInstruction (202, read-only) and Master
  // (198); every other id goes to the value store.
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();
  static bool IsMemberHeldProperty(uint32_t propertyID);

  // The constructor's body: a fresh work is an Unscheduled, Unassigned
  // operation; one made while an archive is read keeps a zero state word.
  void Init();

  // ---- State word ------------------------------------------------------------
  uint32_t GetStateWord() const { return m_stateWord; }
  virtual bool IsOrder() const { return false; }
  virtual int32_t GetStatus() const { return static_cast<int32_t>(m_stateWord & 0xF); }
  virtual bool IsStarted() const { return GetStatus() == kWorkStatus_Started; }
  virtual bool IsStartedOrCompleted() const { return IsStarted() || IsCompleted(); }
  virtual bool IsCompleted() const { return GetStatus() == kWorkStatus_Completed; }
  bool IsInstructedOrLater() const { return GetStatus() > kWorkStatus_Scheduled; }
  // Writes the status field only; the recorded, propagating status change
  // belongs to the status subsystem.
  void SetStatusField(int32_t status);

  int32_t GetAssignedState() const { return static_cast<int32_t>((m_stateWord >> 24) & 0xF); }
  virtual bool IsAssigned() const { return GetAssignedState() != kIsAssignedUnassigned; }
  virtual bool IsAssignedNormally() const { return GetAssignedState() == kIsAssignedAssigned; }
  virtual bool IsAssignedToDummyResource() const {
    return GetAssignedState() == kIsAssignedAssignedToDummyResource;
  }
  virtual bool IsUnassigned() const { return GetAssignedState() == kIsAssignedUnassigned; }
  virtual bool IsForciblyAssigned() const { return GetAssignedState() == kIsAssignedForciblyAssigned; }
  // Writes the state; a state other than Unassigned raises a lower status
  // to Scheduled; a split operation's state climbs to its root and order.
  void SetAssignedState(int32_t state);

  int32_t GetWorkType() const { return static_cast<int32_t>((m_stateWord >> 16) & 0xF); }
  void SetWorkType(int32_t type);
  int32_t GetAssignmentDirection() const { return static_cast<int32_t>((m_stateWord >> 8) & 0xF); }
  void SetAssignmentDirection(int32_t direction);
  int32_t GetLastAssignmentDirection() const { return static_cast<int32_t>((m_stateWord >> 12) & 0xF); }
  void SetLastAssignmentDirection(int32_t direction);
  // Stores the direction on the work and its descendants; tasks take the
  // unforced form of a forced direction.
  void SetAssignmentDirectionRecursive(int32_t direction);

  static bool IsTaskType(int32_t type);
  static bool IsOperationLikeType(int32_t type) { return type == 0 || type == 1 || type == 9; }
  bool IsTask() const { return IsTaskType(GetWorkType()); }
  bool IsSetupTask() const { return GetWorkType() == 3 || GetWorkType() == 6; }
  bool IsProductionTask() const { return GetWorkType() == kWorkTypeProductionTask; }
  bool IsOperation() const { return GetWorkType() == kWorkTypeOperation; }
  bool IsOperationLike() const { return IsOperationLikeType(GetWorkType()); }
  bool IsOperationGroup() const { return GetWorkType() == kWorkTypeOperationGroup; }
  bool IsSplitOperationRoot() const { return GetWorkType() == kWorkTypeSplitOperationRoot; }

  CZTObject* GetMaster() const { return m_master; }
  void SetMaster(CZTObject* master) { m_master = master; }
  bool GetEngineFlag() const { return m_engineFlag; }
  void SetEngineFlag(bool on) { m_engineFlag = on; }
  bool GetInRunFlag() const { return m_inRunFlag; }
  void SetInRunFlag(bool on) { m_inRunFlag = on; }

  // ---- Use instructions ------------------------------------------------------
  int32_t GetUseInstructionCount() const;
  CZTBUseInstruction* GetUseInstruction(int32_t n) const;
  // Appends the work's own use instructions in order.
  void GetUseInstructions(std::vector<CZTBUseInstruction*>& out) const;
  // Sets the owner to this work and inserts by master position.
  void AddUseInstruction(CZTBUseInstruction* instruction);
  // Takes it out of the list only (alive, owner unchanged).
  bool RemoveUseInstruction(CZTBUseInstruction* instruction);
  // Unlinks and deletes every use instruction.
  void DeleteAllUseInstructions();

  // ---- Item instructions (business/ztbwork_items.cpp) ---------------------------
  // Set the owner to this work and insert by master position.
  void AddInputInstruction(CZTBInputWorkInstruction* instruction);
  void AddOutputInstruction(CZTBOutputWorkInstruction* instruction);
  void GetInputInstructions(std::vector<CZTBInputWorkInstruction*>& out) const;
  void GetOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out) const;
  // ---- Tree collectors (business/work/ztbwork_collectors.cpp) ----------------
  // Each appends (never clears) the work's own entries, then those of its
  // children in Child-list order, recursively; temporary vectors come from
  // the thread's pools.
  // Excluded instructions included; the number appended.
  int32_t CollectAllInputInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& out) const;
  // The size of the vector afterwards.
  int32_t CollectInputInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& out,
                                            bool includeExcluded) const;
  int32_t CollectOutputInstructionsRecursive(std::vector<CZTBOutputWorkInstruction*>& out,
                                             bool includeExcluded = true) const;
  void CollectItemInstructionsRecursive(std::vector<CZTBInputWorkInstruction*>& inputs,
                                        std::vector<CZTBOutputWorkInstruction*>& outputs,
                                        bool includeExcluded) const;
  // Use, input and output instructions of the work.
  void CollectAllInstructions(std::vector<CZTObject*>& out) const;
  void CollectAllInstructionsRecursive(std::vector<CZTObject*>& out) const;
  // The work's instructions, its children, then each child work's subtree.
  void CollectSubtreeRecursive(std::vector<CZTObject*>& out) const;
  // Instructions whose first peg is a next-order constraint; children with
  // the invalid flag are skipped.
  void CollectNextOrderConstraintOutputs(std::vector<CZTBOutputWorkInstruction*>& out) const;
  void CollectNextOrderConstraintInputs(std::vector<CZTBInputWorkInstruction*>& out) const;
  // The output instructions below the work that make the main output item of
  // its operation-level work; the size of the vector afterwards.
  int32_t CollectMainItemOutputInstructions(std::vector<CZTBOutputWorkInstruction*>& out);
  // Operations and operation groups (split roots only with the flag); the
  // number appended.
  int32_t CollectOperationsRecursive(std::vector<CZTBWork*>& out, bool includeSplitRoots);
  void CollectPegsRecursive(std::vector<CZTObject*>& leftPegs, std::vector<CZTObject*>& rightPegs) const;
  void CollectInputLeftPegsRecursive(std::vector<CZTObject*>& out) const;
  void CollectOutputRightPegsRecursive(std::vector<CZTObject*>& out) const;
  void CollectInputLeftPegsForItemRecursive(const CZTBItem* item, std::vector<CZTObject*>& out) const;
  void CollectOutputRightPegsForItemRecursive(const CZTBItem* item, std::vector<CZTObject*>& out) const;
  // The output instruction that makes the work's main product: among the
  // included instructions with an item and no virtual flag, one without a
  // master instruction at once, else the one whose instruction master has
  // the smallest Order; a split operation falls back to its root. Null for
  // a task.
  CZTBOutputWorkInstruction* GetMainOutputInstruction();
  CZTBItem* GetMainOutputItem();
  CZTBWorkInstructionList& GetInstructions() { return m_instructions; }

  // ---- Navigation ------------------------------------------------------------
  // The owning order (class 16), cached; null when none.
  CZTObject* GetOrder();
  // Forgets the cached order of this work and, for operation-like works,
  // of its descendants (after the Parent changed).
  void ResetOrderCache();
  // The operation or operation group the work belongs to; null for a split
  // operation root and for works outside one.
  CZTBWork* GetOperation();
  bool IsSplitOperation() const;
  CZTBWork* GetProductionTask(int32_t n);
  CZTBWork* GetSetupTask(int32_t n);
  CZTBWork* GetTeardownTask(int32_t n);
  // The child works in Child-list order (ids resolved, non-works skipped).
  void GetChildWorks(std::vector<CZTBWork*>& out) const;
  // Appends the member operations of the operation group: the work's own
  // Work_GroupMember list when it is one, else that of the group named by
  // its Work_Group (split-operation roots always left out there); nothing
  // without a group. Entries that are not works are skipped.
  void CollectGroupMembers(std::vector<CZTBWork*>& out, bool skipSplitRoots) const;
  // Appends the use instructions of the work and of all its descendants.
  void CollectUseInstructionsRecursive(std::vector<CZTBUseInstruction*>& out) const;
  CZTBUseInstruction* GetMainUseInstruction();
  CZTBResource* GetMainResource();
  CZTBResource* GetPrimaryResource() const;
  // 1 / Work_ExpansionRate: 1 when unset, the rate itself when it is within
  // 1e-6 of zero or the unset marker.
  double GetInverseExpansionRate() const;
  // The resource of the first use instruction, tasks in child order, that
  // match accepts; null when none does.
  CZTBResource* FindTaskUseResource(const std::function<bool(CZTBUseInstruction*)>& match) const;

  // Unlinks the work and everything below it and deletes it; the caller's
  // pointer becomes null.
  static void DeleteWorkTree(CZTBWork*& work);

  // ---- Works along the pegs (business/work/ztbwork_peglists.cpp) -------------
  // Appends the works directly downstream (right) or upstream (left):
  // allStatuses keeps Instructed and later works, operations lists a task's
  // operation, unique merges adjacent repeats, firstOnly appends at most one
  // (none when the vector was not empty).
  void GetRightWorkList(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool unique,
                        bool firstOnly);
  void GetLeftWorkList(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool unique,
                       bool firstOnly);
  // Every work downstream (upstream), transitively, each once; lock holds
  // each starting point while its pegs are read.
  void GetNextOperations(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool lock);
  void GetPrevOperations(std::vector<CZTBWork*>& out, bool allStatuses, bool operations, bool lock);
  // Upstream through internal pegs and through external pegs of items that
  // are generated automatically (flag 2 or 3).
  void CollectUpstreamOperations(std::vector<CZTBWork*>& out);
  // Instructions below the work whose quantity pegs do not cover.
  int32_t CountNotFullPeggedOutputInstructions() const;
  int32_t CountNotFullPeggedInputInstructions() const;

  // ---- Status and results (business/ztbwork_results.cpp) ------------------------
  // Undoable: recorded edits that wipe the results when the work falls back
  // below Started; otherwise only the status field is written.
  void SetStatus(int32_t status, bool undoable);
  void SetResultQty(double qty, bool undoable);
  // ResultQty combined with the additional quantities; DBL_MAX when unset.
  double GetTotalResultQty() const;
  void SetResultProgress(double percent, bool undoable);
  double GetResultProgress() const;
  void SetResultObtainTime(UTime time, bool undoable);
  UTime GetResultObtainTime() const;
  void SetResultStartTime(UTime time, bool undoable);
  UTime GetResultStartTime() const;
  void SetResultEndTime(UTime time, bool undoable);
  UTime GetResultEndTime() const;
  bool SetResultMainRes(CZTObject* resource, bool record);
  CZTObject* GetResultMainRes() const;
  bool SetResultRecursiveFlag(bool flag, bool record);
  bool GetResultRecursiveFlag(bool useFallbacks);
  // Pushes the work's status and results down its tree and derives the
  // parents' statuses from their children.
  virtual void PropagateResults(bool undoable);
  void PropagateResultsWithSet(std::set<CZTBWork*>& visited, bool undoable);
  void CompleteSuppliersInOrder(std::set<CZTBWork*>& visited, bool undoable);
  // Completes one supplying work (and, recursively, its suppliers) with the
  // record when its consumers allow; whether it applied. Suppliers already
  // on the current path are skipped, so a cycle of pegs ends.
  bool PropagateCompletionToSupplier(CZTBWork* supplier, std::set<CZTBWork*>& visited,
                                     const CZTBResultInfo& record, CZTBItem* item, bool undoable);
  void ApplyStatusToChildren(const CZTBResultInfo& record, bool undoable);
  void ApplyStartedStatusToChildren(const CZTBResultInfo& record, bool undoable);
  virtual void UpdateStatusFromChildren(bool undoable);
  // Writes a record into the work without undo and propagates it.
  void ApplyResultInfo(const CZTBResultInfo& record);
  // ApplyResultInfo when the record is newer or stronger than what the
  // work holds; whether it applied.
  bool ApplyResultInfoIfNewer(const CZTBResultInfo& record);
  // The work's own results as a record.
  CZTBResultInfo GetResultInfo() const;
  // Clear one result on every task below the work, without undo.
  void ClearDescendantResultQty();
  void ClearDescendantResultObtainTime();
  void ClearDescendantResultStartTime();
  void ClearDescendantResultEndTime();
  void ClearDescendantResultProgress();
  void ClearDescendantResultMainRes();

  // ---- Fixed levels and user time bounds (business/ztbwork_fixedlevels.cpp) -------
  uint8_t GetTimeFixedFlag() const;
  void SetTimeFixedLevel(int32_t level);
  // Computes, stores and returns TimeFixedLevel; direction 0 when the
  // command gave none.
  int32_t UpdateTimeFixedLevel(int32_t direction);
  void UpdateTimeFixedLevelRecursive(int32_t direction);
  // Operation-like works only; a task answers 0 and stores nothing.
  virtual int32_t UpdateQtyFixedLevel();
  void SetQtyFixedLevel(int32_t level);
  int32_t GetQtyFixedLevel() const;
  void SetQtyFixedLevelUserSpecified(int32_t level);
  // INT_MAX when the user set nothing.
  int32_t GetQtyFixedLevelUserSpecified() const;
  void UpdateQtyFixedLevelRecursive();
  // Time and quantity levels of the work, its instructions and descendants.
  void UpdateFixedLevels();
  bool HasNoInternalInputPegs() const;
  bool HasNoInternalOutputPegs() const;
  bool UpdateTotalOperationUEST();
  bool UpdateTotalOperationULET();
  // Recomputes and stores TotalUProductionTime; INT_MAX when none.
  UTimeSpan GetUProductionTime();
  // An invalid time removes the value.
  void SetTotalUEST(UTime time);
  void SetTotalULET(UTime time);

  // ---- Times from use instructions (business/ztbwork_times.cpp) ---------------
  // INT_MAX stands for no time and no duration throughout.
  // The first own use instruction whose StartTime (end time) is valid.
  UTime GetFirstUseStartTime() const;
  UTime GetFirstUseEndTime() const;
  // A production task's first valid use start (end); any other work the
  // earliest (latest) valid answer over its children.
  UTime GetEarliestUseStartTime() const;
  UTime GetLatestUseEndTime() const;
  // The TotalUseTime of the first use instruction summed over the setup
  // (kinds 3, 6) or teardown (kind 4) leaves; none for a split-operation root.
  UTimeSpan GetSetupTime();
  UTimeSpan GetTeardownTime();
  // The duration of the first leaf task of the kind: the use of the first
  // instruction on a resource that constrains by resource quantity, else
  // the first instruction's TotalUseTime.
  UTimeSpan GetSetupTimeByResQty();
  UTimeSpan GetProductionTimeByResQty();
  UTimeSpan GetTeardownTimeByResQty();
  // SelectorMaster as a master (class 18), else null.
  CZTObject* GetSelectorMaster() const;
  // Writes UProductionTime directly, without undo.
  void SetUProductionTime(UTimeSpan span);
  // The first use instruction of the first child work; null when none.
  CZTBUseInstruction* GetFirstChildUseInstruction() const;

  // ---- Unassignment (business/ztbwork_unassign.cpp) ---------------------------
  // Takes the work and its tree off the resources (registrations only: the
  // use instructions keep resource and times), marks them Unassigned and
  // rejoins split pieces that no longer need to be apart. Status and results
  // stay. A split-operation root is always processed; any other work only
  // while assigned.
  void Unassign(bool absorbSinglePiece, bool updateNeighbours, bool keepSplitPieces,
                std::vector<CZTBUseInstruction*>* collector, bool requireEditRight,
                bool resetConstraintFlags, const std::set<CZTBWork*>* selection,
                std::vector<CZTBWork*>* splitCollector);
  // Re-evaluates the combination-dependent setups of the works next to the
  // work's production use instructions; with a collector the neighbours'
  // use instructions are only appended. searchMode 0/1/2.
  void UpdateNeighbourSetups(std::vector<CZTBUseInstruction*>* collector, int32_t assignedStateBefore,
                             int32_t searchMode);
  // Deletes the neighbour operation's first teardown task when the zero-setup
  // settings make it needless next to this work and it holds no result.
  void RemoveTeardownTaskIfNotNeeded(CZTBWork* neighbourOperation);
  // On a split-operation root: merges free pieces, takes out absorbed and
  // empty ones (into splitCollector, or deleted) and turns a root left with
  // one piece back into an operation when allowed.
  void RejoinSplitOperations(bool absorbSinglePiece, const std::set<CZTBWork*>* selection,
                             std::vector<CZTBWork*>* splitCollector);
  // The root takes its only child's item instructions and direction and
  // becomes an operation; the child leaves the Child list (deleted when
  // deleteChild).
  void AbsorbSingleSplitOperation(bool deleteChild);
  // Merges the piece into a free sibling and takes it out of the root
  // (not deleted); false when no sibling is free or the piece is pegged as a
  // split piece.
  bool RemoveSplitOperation(CZTBWork* piece, const std::set<CZTBWork*>* selection);

  // ---- Split merging (business/ztbwork_split.cpp) ------------------------------
  // Gathers the pieces' mergeable item instructions into one per master on
  // the root; false when not a root, no children or no model piece.
  bool MergeSplitInstructionsIntoRoot(const std::set<CZTBWork*>* notModel);
  // Merges this (absorbed) work's instructions and quantity into target.
  void MergeIntoWork(CZTBWork* target, std::vector<CZTObject*>* deletionList);
  // The same once the work is free to merge; marks it (mark 1) as merged.
  void MergeIntoWorkIfFree(CZTBWork* preceding, CZTBWork* target, std::vector<CZTObject*>* deletionList);
  // Moves the task's item instructions up to its operation, merging those of
  // one master instruction; true.
  bool RelinkInstructionsToOperation();

  // On a split-operation root: divides each item instruction over the
  // split operations by their OperationOutMainItemQty, handing out the pegs
  // in split order (keepOrder: child order, pegs by operation code), then
  // takes every item instruction off the root (into the deletion list when
  // given). False when the work is not a split-operation root.
  bool DistributeSplitInstructions(bool keepOrder, std::vector<CZTObject*>* deletionList);

  // Divides each item instruction with a new split sibling in the ratio of
  // their OperationOutMainItemQty (both set before): the staying part keeps
  // the first pegs in hand-out order, the rest moves to a new instruction of
  // the sibling; excluded and virtual instructions are copied whole. True;
  // false for a null sibling or the work itself.
  bool ShareInstructionsWithSibling(CZTBWork* sibling);
  // Which works the first of two parts (quantities given) would be pegged
  // to, without changing the plan: the supplying and consuming works are
  // added to the sets. True.
  bool EvaluateDummySplit(double firstQty, double secondQty, std::set<CZTBWork*>& suppliers,
                          std::set<CZTBWork*>& consumers);

  // ---- Quantity and split accessors (business/ztbwork_split.cpp) -----------------
  // Property 1169; DBL_MAX when unset. Within 1e-6 of the stored value
  // nothing is written; DBL_MAX removes the value.
  virtual double GetOperationOutMainItemQty() const;
  virtual void SetOperationOutMainItemQty(double qty);
  // Property 1179; DBL_MAX when unset.
  double GetUOperationOutMainItemQty() const;
  // The direction a division of the work is served in: 1 forward, 2
  // backward; the children's agreed direction, else the work's own.
  int32_t GetSplitDirection() const;
  CZTBWork* GetNextSplitWork() const;
  void SetNextSplitWork(CZTBWork* next);
  // Whether the work carries something the user fixed.
  bool HasUserSettings();

 private:
  bool ReadMember(uint32_t propertyID, CZTValue& value, int32_t position) const;
  // Removal at an index of InputInstruction / OutputInstruction (-1 all, 0
  // the last); with deleteObjects the instructions are deleted too.
  bool RemoveItemInstructionsAt(bool input, int32_t position, bool deleteObjects);
  bool PutMember(uint32_t propertyID, const CZTValue& value, int32_t position, bool resolve);
  void FreeLinkCache();
  CZTBWork* FindTaskOfKind(int32_t n, bool (*matches)(int32_t));

  CZTBWorkInstructionList m_instructions;
  CZTObject* m_master = nullptr;
  // Operation-like kinds: {OperationLevel, order}; tasks: {order}.
  struct LinkCacheLong {
    int32_t operationLevel;
    CZTObject* order;
  };
  LinkCacheLong* m_linkCache = nullptr;
  uint32_t m_stateWord = 0;
  bool m_engineFlag = false;
  bool m_inRunFlag = false;
};

// The object as a work (class 15 or derived), or null.
CZTBWork* ToWork(CZTObject* object);

// ---- Work routines used by unassignment (business/ztbwork_unassign.cpp) --------
// The process-wide list of works that a batch is handling, sorted by address
// without repeats; main thread only.
std::vector<CZTBWork*>& GetSharedWorkList();
// Replaces the list by the works, sorted and without repeats.
void SetSharedWorkList(const std::vector<CZTBWork*>& works);
bool IsInSharedWorkList(const CZTBWork* work);
// The work or a work below it has an item instruction pegged as a split piece.
bool UsesPeggedWorkTypeC(const CZTBWork* work);
// While the root tracks status, the work, its order, its instructions and its
// descendants turn Modified from None.
void MarkWorkModified(CZTBWork* work);
// Whether the login user may change the work under the multi-user edit
// rights (its operation group too).
bool CanEditWork(const CZTBWork* work);
