// CZTBUseBomInstruction (class 21): a master use instruction, saying which
// candidate resources a step of a master occupies and with which priority
// and quantity. Its owner (the master) is the instruction's owner member,
// shown as the property Master; everything else lives in the value store.
//
// This is the slice the resource operations and the purchase use instruction
// need: the owner property, the candidate resources, priorities and task
// resource quantities. The typed accessors of the master's other settings,
// the version-9 type rules and the archive records come with the rest of the
// master classes.
#pragma once

#include <cstdint>
#include <vector>

#include "business/project/custominfo.h"
#include "business/work/ztbinstruction.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTBUseInstructionMaster;
class CZTBWork;
class CZTExpression;

inline constexpr uint32_t kZTBUseBomInstruction_Master = 495;
inline constexpr uint32_t kZTBBom_UseInstruction = 154;
inline constexpr uint32_t kZTBUseBomInstruction_Resource = 1344;
inline constexpr uint32_t kUseBomInst_Resource_Rev = 1345;
inline constexpr uint32_t kZTBUseBomInstruction_ResourcePriority = 1346;
inline constexpr uint32_t kZTBUseBomInstruction_ResourceQty = 1342;
inline constexpr uint32_t kZTBUseBomInstruction_Capacity = 1334;
inline constexpr uint32_t kZTBUseBomInstruction_Unit = 1351;
inline constexpr uint32_t kZTBUseBomInstruction_Task01ResQtyExpr = 2487;
inline constexpr uint32_t kZTBUseBomInstruction_Task01CapacityExpr = 665;

class CZTBUseBomInstruction : public CZTBInstruction, public CZTCustomInfoHolder {
 public:
  static constexpr const wchar_t* kDefaultCode = L"UseBomInstruction";

  explicit CZTBUseBomInstruction(const wchar_t* code = kDefaultCode,
                                 int32_t classNumber = kZTBMasterUseInstruction);
  CZTBUseBomInstruction(InternedString code, InternedCodeTag);
  CZTBUseBomInstruction(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBUseBomInstruction() override;

  static CZTBUseBomInstruction* CreateObject();

  int32_t GetClassID() const override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // ---- Resource operations (the purchase use instruction has its own) ------
  virtual bool IsPurchaseUseInstruction() const { return false; }
  // The resource quantity of a task: the task's quantity expression evaluated
  // with ME, OTHER and this instruction, else GetResourceQty (true).
  virtual double GetTaskResourceQty(int32_t taskIndex, CZTObject* me, CZTObject* other);
  // Appends the candidate resources, a group's members in its place, leaving
  // out the project's dummy resource with the flag; the number appended.
  virtual int32_t CollectResources(std::vector<CZTBResource*>& out, bool excludeDummy) const;
  // The same over the stored list itself.
  virtual void CollectResourcesFromList(std::vector<CZTBResource*>& out, bool excludeDummy) const;
  virtual int32_t GetResourceCount() const;
  // The n-th (0-based) candidate resource, or null.
  virtual CZTBResource* GetResource(int32_t n) const;
  virtual bool AddResource(CZTBResource* resource, bool checkDuplicate, bool addInverse);
  virtual bool RemoveResource(CZTBResource* resource, bool removeInverse);
  virtual bool IsCandidateResource(const CZTBResource* resource) const;
  virtual CZTObject* GetCalendarResourceForAllowedStart() const { return nullptr; }
  // The priority (default applied), DBL_MAX when unset.
  virtual double GetResourcePriority() const;
  // GetResourcePriority with DBL_MAX turned into 0.
  virtual double GetResourcePriorityOrZero() const;

  // ---- Typed accessors -------------------------------------------------------
  // Capacity (default applied), DBL_MAX when unset.
  double GetCapacity() const;
  // Unit of the capacity (default applied), 0 when unset.
  int32_t GetUnit() const;
  // Seconds to produce the quantity by the version-9 capacity and unit;
  // INT_MAX for an unknown unit, a zero or unset capacity to divide by, or
  // a result beyond the 32-bit range.
  int32_t ComputeProductionTimeV9(double quantity) const;
  // ResourceQty with the default applied; unset: 1.0 with the flag, else DBL_MAX.
  double GetResourceQty(bool defaultToOne) const;
  // The task's resource-quantity expression (tasks 0-3, default applied).
  CZTExpression* GetTaskResQtyExpr(int32_t n) const;
  // The capacity expression of task n (665 + n, n = 0..19); the
  // definition's default when unset and asked for; null otherwise.
  CZTExpression* GetTaskExpression(int32_t n, bool useDefault) const;
  // Writes a copy of the expression as task n's capacity expression,
  // modifying the first value when there is one, else adding it.
  bool SetTaskExpression(int32_t n, const CZTExpression* expression);
  // Task n's duration for the work (a task stands for its operation) on the
  // resource; unset: 0 with the flag, else INT_MAX.
  UTimeSpan EvaluateTaskDuration(CZTBWork* work, CZTObject* resource, int32_t taskIndex,
                                 bool zeroWhenUnset);

  // ---- Use-instruction master (161, listed back in the master's 162) ---------
  CZTBUseInstructionMaster* GetUseInstructionMaster() const;
  // Takes the master's code, leaves the old master's list and, with the
  // flag, joins the new one's; true when linked.
  bool SetUseInstructionMaster(CZTBUseInstructionMaster* master, bool addToList);
  // The use-instruction master's type is 0; false without one.
  bool IsMainResource() const;

 protected:
  // Walks the resources of the property (in order) as CollectResources does.
  int32_t CollectResourcesOf(uint32_t propertyID, std::vector<CZTBResource*>& out,
                             bool excludeDummy, bool storeOnly) const;
  // The property the candidate resources are kept in.
  virtual uint32_t GetResourcePropertyID() const { return kZTBUseBomInstruction_Resource; }

 private:
  bool WriteMaster(const CZTValue& value, int32_t position, bool resolve);
};

// The object as a master use instruction (or a purchase one), else null.
CZTBUseBomInstruction* ToUseBomInstruction(CZTObject* object);
