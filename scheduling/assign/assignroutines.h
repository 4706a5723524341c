// The assignment routines that other parts of the program call to place one
// operation. Those that wait for the assignment engine
// (CZTLAssigner::AssignWork) throw std::logic_error, which the command
// manager turns into a rolled-back step.
// Routines whose answer without the engine is exact are real.
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

class CZTBProject;
class CZTBResource;
class CZTBUseInstruction;
class CZTBWork;
class CZTObject;

// Places the delivery (purchase) task of the work on the resource from the
// start time in the direction, inside the window.
bool AssignDeliveryOperation(CZTObject* order, CZTBWork* work, UTime windowStart, UTime windowEnd, bool flag,
                             int32_t direction, UTime start, CZTBResource* resource);
bool AssignPurchaseOperation(CZTObject* order, CZTBWork* work, UTime windowStart, UTime windowEnd, bool flag,
                             int32_t direction, UTime start, CZTBResource* resource);
// Places an operation of an inventory order on the resource at the start.
bool AssignInventoryOperation(CZTObject* order, CZTBWork* work, CZTBResource* resource, UTime start);
// Places one operation (with its linked split works) with an engine of its
// own at the time and direction and applies the result.
bool AssignSingleOperation(CZTObject* order, CZTBWork* work, CZTBResource* resource, UTime windowStart,
                           UTime windowEnd, bool flag, int32_t direction, UTime start, bool flag2, int32_t number,
                           bool flag3, int32_t timeLimit, std::vector<CZTBWork*>* splitWorks);
// The order's placement of one of its operations at a time on a resource,
// forward (direction 1 or 4) or backward.
bool AssignOperationAtTime(CZTObject* order, CZTBWork* work, CZTBUseInstruction* use, UTime start,
                           CZTBResource* resource, int32_t direction);
// Updates the assigned operations that supply the work through the left
// pegs of its input instructions.
void UpdateSupplyingOperations(CZTBWork* work, std::set<CZTBWork*>& visited);
// The group-assignment check run on an operation group after a member was
// assigned.
void CheckWorkGroupAssignment(CZTBWork* group);
// Places the task's use instructions between start and end; false when the
// start is not before the end or the placing fails.
bool PlaceTaskAtTimes(CZTBWork* task, UTime start, UTime end);
// A new setup (setup set) or teardown task of the operation on the resource.
CZTBWork* CreateSetupOrTeardownTask(CZTBWork* operation, CZTBResource* resource, bool setup);
// The work's update after an assignment, chosen by its order type.
void UpdateAfterAssignment(CZTBWork* work);

// Appends the resources of the resource-lock tasks of the operations that
// supply the operation through the left pegs of its input instructions.
void CollectSupplierResLockResources(CZTBWork* operation, std::vector<CZTObject*>& out);
// The setup and teardown times the time-chart interaction saved for the
// operation group; false when it saved none.
bool GetSavedGroupSetupTeardown(CZTBWork* group, int32_t& setup, int32_t& teardown);

namespace PureTimeCalculator {
// Drops the calculator's cached pure setup and teardown times of the work.
void ForgetWork(CZTBWork* work);
}  // namespace PureTimeCalculator

// What a single-work re-assignment gives the engine.
struct CZTLReassignmentSettings {
  CZTBProject* project = nullptr;  // the reschedule command's settings are read from it
  int32_t setupTimeCalculation = 1;
  int32_t teardownTimeCalculation = 1;
  bool zeroSetupTimeBetweenSameItems = false;
  bool zeroSetupTimeBetweenSameSplitOperations = false;
  CZTBWork* work = nullptr;
  UTime windowStart = 172800;
  UTime windowEnd = 2147310847;
  UTime earliestStart = INT_MAX;
  bool purchaseOrder = false;
  double latestValue = DBL_MAX;
  int32_t timeLimit1 = INT_MAX;
  int32_t timeLimit2 = INT_MAX;
};

// The assignment engine for one work at a time.
class CZTLAssigner {
 public:
  CZTLAssigner();
  ~CZTLAssigner();
  CZTLAssigner(const CZTLAssigner&) = delete;
  CZTLAssigner& operator=(const CZTLAssigner&) = delete;

  void SetupSingleWorkReassignment(const CZTLReassignmentSettings& settings);
  void UseInstructionSelector(CZTBWork* work, CZTObject* selector);
  // The candidate resource for the use instructions of that code.
  void SetUseInstructionCandidate(InternedString code, CZTBResource* resource, CZTObject* masterUseInstruction);
  int32_t PrepareForWork(CZTBWork* work, UTime windowStart, UTime windowEnd, int32_t direction, UTime start);
  void SetWindowAndStart(UTime windowStart, UTime windowEnd, UTime start);
  // 0 on success.
  int32_t RunAssignment(bool commit);
  void RestoreWorkAssignmentDirections();
};

// Throws the engine's unavailability for the caller named, before a caller
// changes anything it could not take back without the engine.
void RequireAssignmentEngine(const char* caller);
