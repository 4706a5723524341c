#include "scheduling/assign/assignroutines.h"

#include <stdexcept>
#include <string>

#include "business/work/ztbinstruction.h"
#include "business/work/ztbitemworkinstruction.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/objects/linkobject.h"

namespace {

[[noreturn]] void Unavailable(const char* name) {
  throw std::logic_error(std::string(name) + ": waits for CZTLAssigner::AssignWork");
}

}  // namespace

// Waits for CZTLAssigner::AssignWork.
bool AssignDeliveryOperation(CZTObject*, CZTBWork*, UTime, UTime, bool, int32_t, UTime, CZTBResource*) {
  Unavailable("AssignDeliveryOperation");
}

// Waits for CZTLAssigner::AssignWork.
bool AssignPurchaseOperation(CZTObject*, CZTBWork*, UTime, UTime, bool, int32_t, UTime, CZTBResource*) {
  Unavailable("AssignPurchaseOperation");
}

// Waits for CZTLAssigner::AssignWork.
bool AssignInventoryOperation(CZTObject*, CZTBWork*, CZTBResource*, UTime) { Unavailable("AssignInventoryOperation"); }

// Waits for CZTLAssigner::AssignWork.
bool AssignSingleOperation(CZTObject*, CZTBWork*, CZTBResource*, UTime, UTime, bool, int32_t, UTime, bool, int32_t,
                           bool, int32_t, std::vector<CZTBWork*>*) {
  Unavailable("AssignSingleOperation");
}

// Waits for CZTLAssigner::AssignWork.
bool AssignOperationAtTime(CZTObject*, CZTBWork*, CZTBUseInstruction*, UTime, CZTBResource*, int32_t) {
  Unavailable("AssignOperationAtTime");
}

// Waits for CZTLAssigner::AssignWork.
void UpdateSupplyingOperations(CZTBWork*, std::set<CZTBWork*>&) { Unavailable("UpdateSupplyingOperations"); }

// Waits for CZTLAssigner::AssignWork.
void CheckWorkGroupAssignment(CZTBWork*) { Unavailable("CheckWorkGroupAssignment"); }

// Waits for CZTLAssigner::AssignWork.
bool PlaceTaskAtTimes(CZTBWork*, UTime, UTime) { Unavailable("PlaceTaskAtTimes"); }

// Waits for CZTLAssigner::AssignWork.
CZTBWork* CreateSetupOrTeardownTask(CZTBWork*, CZTBResource*, bool) { Unavailable("CreateSetupOrTeardownTask"); }

// Waits for CZTLAssigner::AssignWork.
void UpdateAfterAssignment(CZTBWork*) { Unavailable("UpdateAfterAssignment"); }

void CollectSupplierResLockResources(CZTBWork* operation, std::vector<CZTObject*>& out) {
  if (operation == nullptr) return;
  std::vector<CZTBInputWorkInstruction*> inputs;
  operation->GetInputInstructions(inputs);
  for (CZTBInputWorkInstruction* input : inputs) {
    for (int32_t i = 0; i < input->GetPegCount(); ++i) {
      auto* peg = dynamic_cast<CZTLinkObject*>(input->GetPeg(i));
      auto* supplierOutput = peg ? dynamic_cast<CZTBItemWorkInstruction*>(peg->GetLeftInstruction()) : nullptr;
      CZTBWork* supplier = supplierOutput ? supplierOutput->GetOperation() : nullptr;
      if (supplier == nullptr) continue;
      std::vector<CZTBWork*> tasks;
      supplier->GetChildWorks(tasks);
      for (CZTBWork* task : tasks) {
        if (task->GetWorkType() != kWorkTypeResLockTask) continue;
        for (int32_t u = 0; u < task->GetUseInstructionCount(); ++u)
          if (CZTBResource* resource = task->GetUseInstruction(u)->GetResource()) out.push_back(resource);
      }
    }
  }
}

// Group times are saved only while the user drags bars in a time chart;
// nothing here does, so no group has saved times.
bool GetSavedGroupSetupTeardown(CZTBWork*, int32_t&, int32_t&) { return false; }

// The pure-time calculator caches nothing, so there is nothing to forget.
void PureTimeCalculator::ForgetWork(CZTBWork*) {}

// Waits for CZTLAssigner::AssignWork.
CZTLAssigner::CZTLAssigner() { Unavailable("CZTLAssigner"); }
CZTLAssigner::~CZTLAssigner() = default;
void CZTLAssigner::SetupSingleWorkReassignment(const CZTLReassignmentSettings&) { Unavailable("CZTLAssigner"); }
void CZTLAssigner::UseInstructionSelector(CZTBWork*, CZTObject*) { Unavailable("CZTLAssigner"); }
void CZTLAssigner::SetUseInstructionCandidate(InternedString, CZTBResource*, CZTObject*) { Unavailable("CZTLAssigner"); }
int32_t CZTLAssigner::PrepareForWork(CZTBWork*, UTime, UTime, int32_t, UTime) { Unavailable("CZTLAssigner"); }
void CZTLAssigner::SetWindowAndStart(UTime, UTime, UTime) { Unavailable("CZTLAssigner"); }
int32_t CZTLAssigner::RunAssignment(bool) { Unavailable("CZTLAssigner"); }
void CZTLAssigner::RestoreWorkAssignmentDirections() { Unavailable("CZTLAssigner"); }

void RequireAssignmentEngine(const char* caller) { Unavailable(caller); }
