#include "scheduling/commands/ztpcommand_solver.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/ztpcommand_simple.h"

namespace {

// The command's own first value, or nothing.
bool OwnValue(const CZTObject* command, uint32_t id, CZTValue& value) {
  return command->GetValueCount(id) > 0 && command->GetPropertyValue(id, value, 1);
}

int32_t OwnInt(const CZTObject* command, uint32_t id, int32_t fallback) {
  CZTValue value;
  if (!OwnValue(command, id, value)) return fallback;
  if (value.GetType() == kValueTypeFloat8) return static_cast<int32_t>(value.GetFloat8());
  return value.GetInt4();
}

double OwnDouble(const CZTObject* command, uint32_t id, double fallback) {
  CZTValue value;
  if (!OwnValue(command, id, value)) return fallback;
  if (value.GetType() == kValueTypeFloat8) return value.GetFloat8();
  if (value.GetType() == kValueTypeInt4) return value.GetInt4();
  return fallback;
}

// The application's thread count: the hardware threads of the machine.
int32_t ApplicationThreadCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(n, INT32_MAX));
}

bool ReadSpecList(const CZTObject* command, uint32_t id, std::vector<int32_t>& specs) {
  const int32_t count = command->GetValueCount(id);
  if (count <= 0) return false;
  specs.clear();
  for (int32_t i = 1; i <= count; ++i) {
    CZTValue value;
    if (command->GetPropertyValue(id, value, i)) specs.push_back(value.GetInt4());
  }
  return true;
}

}  // namespace

CZTPCommand_ResAndSeqSearch::CZTPCommand_ResAndSeqSearch()
    : CZTPCommand_ResAndSeqSearch(L"", kClassNumberResAndSeqSearch) {}

CZTPCommand_ResAndSeqSearch::CZTPCommand_ResAndSeqSearch(const wchar_t* code, int32_t classNumber)
    : IZTPCommand(code, classNumber) {}

CZTPCommand_ResAndSeqSearch::CZTPCommand_ResAndSeqSearch(InternedString code, int32_t classNumber,
                                                         InternedCodeTag)
    : IZTPCommand(code, classNumber, kInternedCode) {}

CZTPCommand_ResAndSeqSearch::~CZTPCommand_ResAndSeqSearch() = default;

const std::type_info& CZTPCommand_ResAndSeqSearch::GetRuntimeClass() const {
  return typeid(CZTPCommand_ResAndSeqSearch);
}

int32_t CZTPCommand_ResAndSeqSearch::GetClassID() const { return kClassNumberResAndSeqSearch; }

int32_t CZTPCommand_ResAndSeqSearch::Execute(IZTPCommand* /*caller*/) {
  // Waits for CZTSolverFramework.
  ThrowStepNotAvailable(this, L"it waits for the solver framework (CZTSolverFramework)");
}

bool CZTPCommand_ResAndSeqSearch::ReadParameters(IZTPCommand* /*parentCommand*/) {
  objectiveFunction_ = OwnInt(this, kCommand_ResAndSeqSearch_OF, 3);
  timeLimitMs_ = 10000;
  CZTValue duration;
  if (OwnValue(this, kCommand_ResAndSeqSearch_Duration, duration) &&
      duration.GetType() == kValueTypeExpression && duration.GetRecord() != nullptr) {
    CZTValue result;
    auto* expression = static_cast<CZTExpression*>(duration.GetRecord());
    if (expression->Evaluate(this, nullptr, nullptr, result, 1) == 0) {
      if (result.GetType() == kValueTypeInt4) {
        timeLimitMs_ = result.GetInt4();
      } else if (result.GetType() == kValueTypeTimeSpan) {
        const int64_t ms = static_cast<int64_t>(result.GetInt4()) * 1000;
        timeLimitMs_ = static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
      } else if (result.GetType() == kValueTypeFloat8 && std::isfinite(result.GetFloat8())) {
        timeLimitMs_ = static_cast<int32_t>(
            std::clamp(std::trunc(result.GetFloat8()), -2147483648.0, 2147483647.0));
      }
    }
  }
  iterationCount_ = OwnInt(this, kCommand_ResAndSeqSearch_RepetitionCount, -1);
  lateCostRate_ = OwnDouble(this, kCommand_ResAndSeqSearch_LatePenalty, DBL_MAX);
  inventoryMinCostRate_ = OwnDouble(this, kCommand_ResAndSeqSearch_InventoryMinPenalty, DBL_MAX);
  inventoryKeepingCostRate_ =
      OwnDouble(this, kCommand_ResAndSeqSearch_InventoryKeepingPenalty, DBL_MAX);
  useCostRate_ = OwnDouble(this, kCommand_ResAndSeqSearch_UseCost, DBL_MAX);
  setupCostRate_ = OwnDouble(this, kCommand_ResAndSeqSearch_SetupCost, DBL_MAX);
  traceOutput_ = OwnInt(this, kCommand_ResAndSeqSearch_OutputTrace, 0) != 0;
  threadCount_ = ApplicationThreadCount();
  CZTValue threads;
  if (OwnValue(this, kCommand_ResAndSeqSearch_ThreadCount, threads) &&
      threads.GetInt4() < threadCount_)
    threadCount_ = threads.GetInt4();
  miniSolver_ = OwnInt(this, kCommand_Solver_MiniSolver, INT32_MAX);
  leveling1Weight_ = OwnDouble(this, kCommand_Solver_Leveling1_SequenceGroupingWeight, DBL_MAX);
  solverKeyOverride_ = OwnInt(this, kCommand_ResAndSeqSearch_TestType, 0);
  return true;
}

bool CZTPCommand_Solver_Leveling1::ReadParameters(IZTPCommand* parentCommand) {
  return CZTPCommand_ResAndSeqSearch::ReadParameters(parentCommand) &&
         ReadSpecList(this, kCommand_Solver_Leveling1_Spec, specList_);
}

bool CZTPCommand_Solver_Leveling2::ReadParameters(IZTPCommand* parentCommand) {
  return CZTPCommand_ResAndSeqSearch::ReadParameters(parentCommand) &&
         ReadSpecList(this, kCommand_Solver_Leveling2_Spec, specList_);
}

int32_t CZTPCommand_ResAndSeqSearch::GetSolverKey() const {
  if (solverKeyOverride_ != 0) return solverKeyOverride_;
  // Inventory1 and LoopConveyor1 are asked before CalendarOptimize1: the
  // keys follow the solver factory's numbering, not the order of the tests.
  using Test = bool (CZTPCommand_ResAndSeqSearch::*)() const;
  static constexpr struct {
    Test test;
    int32_t key;
  } kKeys[] = {
      {&CZTPCommand_ResAndSeqSearch::IsSolverLeveling1, 10},
      {&CZTPCommand_ResAndSeqSearch::IsSolverLeveling2, 11},
      {&CZTPCommand_ResAndSeqSearch::IsSolverFurnace1, 12},
      {&CZTPCommand_ResAndSeqSearch::IsSolverFurnace2, 13},
      {&CZTPCommand_ResAndSeqSearch::IsSolverFurnace3, 14},
      {&CZTPCommand_ResAndSeqSearch::IsSolverFurnace4, 15},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET1, 16},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET2, 17},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET3, 18},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET5, 19},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET6, 20},
      {&CZTPCommand_ResAndSeqSearch::IsSolverSetupAndLET7, 21},
      {&CZTPCommand_ResAndSeqSearch::IsGeneralSolverSubResource1, 22},
      {&CZTPCommand_ResAndSeqSearch::IsSolverInventory1, 23},
      {&CZTPCommand_ResAndSeqSearch::IsSolverLoopConveyor1, 24},
      {&CZTPCommand_ResAndSeqSearch::IsSolverCalendarOptimize1, 25},
      {&CZTPCommand_ResAndSeqSearch::IsSolverMaintenance1, 26},
  };
  for (const auto& entry : kKeys)
    if ((this->*entry.test)()) return entry.key;
  return 0;
}

CZTPCommand_Solver_Leveling::~CZTPCommand_Solver_Leveling() = default;
CZTPCommand_Solver_Furnace::~CZTPCommand_Solver_Furnace() = default;
CZTPCommand_Solver_Inventory::~CZTPCommand_Solver_Inventory() = default;
CZTPCommand_Solver_LoopConveyor::~CZTPCommand_Solver_LoopConveyor() = default;
CZTPCommand_Solver_CalendarOptimize::~CZTPCommand_Solver_CalendarOptimize() = default;
CZTPCommand_Solver_Common::~CZTPCommand_Solver_Common() = default;

CZTPCommand_Solver_SetupAndLET::~CZTPCommand_Solver_SetupAndLET() = default;
const std::type_info& CZTPCommand_Solver_SetupAndLET::GetRuntimeClass() const {
  return typeid(CZTPCommand_Solver_SetupAndLET);
}

CZTPCommand_Solver_Furnace1::~CZTPCommand_Solver_Furnace1() = default;
CZTPCommand_Solver_Furnace2::~CZTPCommand_Solver_Furnace2() = default;
CZTPCommand_Solver_Furnace3::~CZTPCommand_Solver_Furnace3() = default;
CZTPCommand_Solver_Furnace4::~CZTPCommand_Solver_Furnace4() = default;
CZTPCommand_Solver_SetupAndLET1::~CZTPCommand_Solver_SetupAndLET1() = default;
CZTPCommand_Solver_SetupAndLET2::~CZTPCommand_Solver_SetupAndLET2() = default;
CZTPCommand_Solver_SetupAndLET3::~CZTPCommand_Solver_SetupAndLET3() = default;
CZTPCommand_Solver_SetupAndLET5::~CZTPCommand_Solver_SetupAndLET5() = default;
CZTPCommand_Solver_SetupAndLET6::~CZTPCommand_Solver_SetupAndLET6() = default;
CZTPCommand_Solver_SetupAndLET7::~CZTPCommand_Solver_SetupAndLET7() = default;
CZTPCommand_GeneralSolver_SubResource1::~CZTPCommand_GeneralSolver_SubResource1() = default;
CZTPCommand_Solver_Inventory1::~CZTPCommand_Solver_Inventory1() = default;
CZTPCommand_Solver_LoopConveyor1::~CZTPCommand_Solver_LoopConveyor1() = default;
CZTPCommand_Solver_CalendarOptimize1::~CZTPCommand_Solver_CalendarOptimize1() = default;
CZTPCommand_Solver_Maintenance1::~CZTPCommand_Solver_Maintenance1() = default;
CZTPCommand_Solver_Leveling1::~CZTPCommand_Solver_Leveling1() = default;
CZTPCommand_Solver_Leveling2::~CZTPCommand_Solver_Leveling2() = default;
