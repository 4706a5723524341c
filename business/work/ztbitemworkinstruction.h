// The item instructions of works: an input instruction consumes an item, an
// output instruction produces one. Each keeps its quantity, time, virtual
// flag and own pegging method in members, points back to the master
// instruction it was exploded from, and holds the pegs that link supply
// (output, its RightPeg list) to demand (input, its LeftPeg list). The item
// lists every instruction that names it; the work owns its instructions.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "business/work/ztbiteminstruction.h"
#include "core/objmodel/values/zttypes.h"

class CZTBItem;
class CZTBOutputWorkInstruction;
class CZTBWork;

// Class number of the work-instruction base (no enumerator of its own).
inline constexpr int32_t kZTBItemWorkInstructionClassID = 212;

// Values of "WorkInst_PeggedWorkType" (3787).
enum TPeggedWorkType : int32_t {
  kPeggedWorkType_None = -1,
  kPeggedWorkType_Order = 10,
  kPeggedWorkType_Operation = 20,
  kPeggedWorkType_OperationOrSplitRoot = 30,
  kPeggedWorkType_SplitPiece = 40,
  kPeggedWorkType_OperationGroup = 50,
};

// The property ids that one kind of work instruction answers for the
// shared meanings (input and output use different numbers).
struct WorkInstructionIDs {
  uint32_t qty, time, work, item, peggingMethod, pegObjectIDs, remainingQty;
  uint32_t uqty, qtyFixedLevel, qtyFixedLevelUser, pegList;
};

class CZTBItemWorkInstruction : public CZTBItemInstruction {
 public:
  CZTBItemWorkInstruction(const wchar_t* code, int32_t classNumber = kZTBItemWorkInstructionClassID);
  CZTBItemWorkInstruction(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBItemWorkInstruction() override;

  static CZTBItemWorkInstruction* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Takes the instruction out of its work's list and clears the owner;
  // false when the work did not list it (the owner then stays).
  bool DetachFromOwner() override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // ---- Value accessors -------------------------------------------------------
  // The input and output forms read and write their own ids (`GetIDs`); the
  // abstract base, which has none, answers the abstract constants.
  int32_t GetPegCount() const override;
  CZTObject* GetPeg(int32_t n) const override;
  void AddPeg(CZTObject* peg, int32_t position) override;
  virtual void SetQtyFixedLevelUserSpecified(int32_t level);
  virtual int32_t GetQtyFixedLevelUserSpecified() const;
  virtual void SetQty(double qty) { m_qty = qty; }
  virtual double GetQty() const { return m_qty; }
  virtual void SetUQty(double qty);
  virtual double GetUQty() const;
  virtual void SetQtyFixedLevel(int32_t level);
  virtual int32_t GetQtyFixedLevel() const;
  // Recomputes QtyFixedLevel from the user's level, the item's or the
  // project's level for the owning work's status; answers it.
  int32_t UpdateQtyFixedLevel();
  virtual bool SetTime(UTime time) {
    m_time = time;
    return true;
  }
  virtual UTime GetTime() const { return m_time; }

  bool GetVirtualFlag() const { return m_virtualFlag; }
  void SetVirtualFlag(bool on) { m_virtualFlag = on; }
  // The instruction's own pegging method; 0 when not set.
  uint8_t GetOwnPeggingMethod() const { return m_peggingMethod; }
  void SetOwnPeggingMethod(uint8_t method) { m_peggingMethod = method; }
  // The own method, else the master instruction's, else 5 (many to many).
  int32_t ReadPeggingMethod() const;

  // ---- Queries -----------------------------------------------------------------
  // The operation of the owning work: an operation-like owner itself, a
  // task's parent work; null without owner, under an order or for other kinds.
  CZTBWork* GetOperation() const;
  // Left out of the filtered instruction lists: no item, and either pegged
  // to a work kind or first pegged by a next-order constraint.
  bool IsExcluded() const;
  bool HasFixedNextOrderConstraintPeg() const;
  bool IsNotPeggedToSplitPiece() const;
  // The work that "WorkInst_PeggedWorkType" names; null without a value.
  CZTObject* GetPeggedWork() const;
  void SetPeggedWorkType(int32_t type);
  void SetTaskToRelinkDown(int32_t task);
  // The pegged quantity over the pegs that have an end; the number of
  // those pegs and of those without a fixed quantity.
  double SumPeggedQty(int32_t& pegCount, int32_t& unfixedCount) const;
  // The order of an item's instructions by time: the earlier first; at
  // equal times one whose order is no absolute-inventory order (type 4)
  // before one whose order is. False when either has no order.
  static bool IsEarlier(const CZTBItemWorkInstruction* a, const CZTBItemWorkInstruction* b);
  // The task of the operation the instruction is relinked to: the one
  // "WorkInst_TaskToRelinkDown" names, else by the first task whose in/out
  // rate the master instruction sets, else the first production task.
  CZTBWork* GetTaskToRelinkDown() const;

  // ---- Pegs ------------------------------------------------------------------------
  // From the last peg: each leaves this list and its other end's list, loses
  // both ends and is appended to the vector.
  bool DetachPegs(std::vector<CZTObject*>& out);
  // From the last peg: each leaves this list and loses the end that points
  // here; the other end keeps it.
  void ClearPegs();
  // The peg leaves the lists of both its ends and of this instruction and
  // loses both ends.
  bool UnlinkPeg(CZTObject* peg);
  // A new peg from this (supplying) instruction to the other, named after
  // the other's item, with its type and quantity; recorded as undoable
  // edits when a change set is given or undoable is set.
  CZTObject* CreatePeg(CZTBItemWorkInstruction* other, int32_t pegType, double qty,
                       CZTSynchroChangeSet* changeSet, bool undoable);

  // The ids of this kind of instruction; the base has only VirtualFlag.
  virtual const WorkInstructionIDs* GetIDs() const { return nullptr; }
  // Maps the shared ids 4132-4145 to this kind's own; others unchanged.
  uint32_t TranslateID(uint32_t propertyID) const;

 protected:
  // The master instruction whose pegging method stands in; null when none.
  virtual CZTObject* GetMasterInstruction() const { return nullptr; }
  // Reads an Int4/Float8 setting stored under the id, else the
  // definition's default, else the fallback.
  int32_t StoredInt(uint32_t id, int32_t fallback) const;
  double StoredDouble(uint32_t id, double fallback) const;
  void StoreValue(uint32_t id, const CZTValue& value);
  // The Qty/Time step of the archive record.
  void SerializeQtyAndTime(zt::CArchive& archive);
  // The archive hooks of the input and output instructions.
  void SerializeRecord(zt::CArchive& archive, int32_t layoutSlot);
  void SerializeOwnerRecord(zt::CArchive& archive, int32_t layoutSlot);

 private:
  bool IsOwnID(uint32_t propertyID) const;
  bool ReadOwn(uint32_t propertyID, CZTValue& value, int32_t position) const;
  int32_t CountOwn(uint32_t propertyID) const;
  // 1: stored, 0: refused, -1: not an own id.
  int PutOwn(uint32_t propertyID, const CZTValue& value, int32_t position, bool resolve, bool modify);
  int RemoveOwnAt(uint32_t propertyID, int32_t position);
  int RemoveOwnValue(uint32_t propertyID, const CZTValue& value);
  virtual bool PutMasterMember(CZTObject* /*master*/) { return false; }
  virtual CZTObject* GetMasterMember() const { return nullptr; }

  UTime m_time = INT_MAX;
  double m_qty = DBL_MAX;
  bool m_virtualFlag = false;
  uint8_t m_peggingMethod = 0;
};

class CZTBInputWorkInstruction : public CZTBItemWorkInstruction {
 public:
  static constexpr const wchar_t* kDefaultCode = L"IN";

  CZTBInputWorkInstruction();
  explicit CZTBInputWorkInstruction(const wchar_t* code);
  CZTBInputWorkInstruction(InternedString code, InternedCodeTag);
  ~CZTBInputWorkInstruction() override;

  static CZTBInputWorkInstruction* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  void Serialize(zt::CArchive& archive) override;
  int32_t GetClassID() const override;
  void SerializeExtra(zt::CArchive& archive) override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;

  // Leaves the old item's input list; with register, enters the new one's.
  void SetItem(CZTBItem* item, bool registerWithItem) override;

  // The last peg from that supplier leaves LeftPeg and loses its right end.
  void DetachPegFromSupplier(CZTBOutputWorkInstruction* supplier);

  // The master input instruction (class 19) it was exploded from.
  bool SetMasterInputInstruction(CZTObject* master);
  CZTObject* GetMasterInputInstruction() const { return m_masterInputInstruction; }
  // Leaves the reverse lists of the phantom master input instructions and
  // forgets them.
  void ReleasePhantomInputBomInstructions();

  const WorkInstructionIDs* GetIDs() const override;

 protected:
  CZTObject* GetMasterInstruction() const override { return m_masterInputInstruction; }

 private:
  bool PutMasterMember(CZTObject* master) override;
  CZTObject* GetMasterMember() const override { return m_masterInputInstruction; }

  CZTObject* m_masterInputInstruction = nullptr;
};

class CZTBOutputWorkInstruction : public CZTBItemWorkInstruction {
 public:
  static constexpr const wchar_t* kDefaultCode = L"OUT";

  CZTBOutputWorkInstruction();
  explicit CZTBOutputWorkInstruction(const wchar_t* code);
  CZTBOutputWorkInstruction(InternedString code, InternedCodeTag);
  ~CZTBOutputWorkInstruction() override;

  static CZTBOutputWorkInstruction* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  void Serialize(zt::CArchive& archive) override;
  int32_t GetClassID() const override;
  void SerializeExtra(zt::CArchive& archive) override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;

  void SetItem(CZTBItem* item, bool registerWithItem) override;

  // The master output instruction (class 20) of MasterOutputInstruction
  // (755); null when unset.
  CZTObject* GetMasterOutputInstruction() const;
  bool SetMasterOutputInstruction(CZTObject* master);
  int32_t GetPeggingMethod() const { return ReadPeggingMethod(); }
  // Every peg to that consumer leaves RightPeg and loses its left end.
  void DetachPegsToConsumer(CZTBInputWorkInstruction* consumer);

  const WorkInstructionIDs* GetIDs() const override;

 protected:
  CZTObject* GetMasterInstruction() const override { return GetMasterOutputInstruction(); }
};

// An external peg from the supply to the demand for what the demand still
// needs (remaining, reduced by the pegged quantity) and the supply still
// has; null when the supply has maxPegs pegs or nothing left to give.
CZTObject* PegSupplyToDemand(CZTBItemWorkInstruction* demand, CZTBItemWorkInstruction* supply,
                             double& remaining, int32_t maxPegs);

// The object as an item work instruction (input or output), or null.
CZTBItemWorkInstruction* ToItemWorkInstruction(CZTObject* object);
CZTBInputWorkInstruction* ToInputWorkInstruction(CZTObject* object);
CZTBOutputWorkInstruction* ToOutputWorkInstruction(CZTObject* object);
