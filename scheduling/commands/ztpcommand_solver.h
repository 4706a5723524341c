// The resource-and-sequence search command and its solver variants: one
// class per solver, each answering which solver it selects. The classes are
// complete as objects; running a solver needs the solver framework, and
// without it Execute fails with a CZTPCommandException.
#pragma once

#include <cfloat>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "scheduling/commands/ztpcommand.h"
#include "scheduling/commands/ztpcommand_assign.h"

inline constexpr int32_t kClassNumberResAndSeqSearch = 250;

// Run parameters of the search, read from the command itself.
inline constexpr uint32_t kCommand_ResAndSeqSearch_TestType = 4243;
inline constexpr uint32_t kCommand_ResAndSeqSearch_RepetitionCount = 4260;
inline constexpr uint32_t kCommand_ResAndSeqSearch_Duration = 4261;
inline constexpr uint32_t kCommand_ResAndSeqSearch_OF = 4262;
inline constexpr uint32_t kCommand_ResAndSeqSearch_LatePenalty = 4263;
inline constexpr uint32_t kCommand_ResAndSeqSearch_UseCost = 4264;
inline constexpr uint32_t kCommand_ResAndSeqSearch_SetupCost = 4265;
inline constexpr uint32_t kCommand_ResAndSeqSearch_OutputTrace = 4275;
inline constexpr uint32_t kCommand_ResAndSeqSearch_ThreadCount = 4297;
inline constexpr uint32_t kCommand_ResAndSeqSearch_InventoryKeepingPenalty = 4299;
inline constexpr uint32_t kCommand_ResAndSeqSearch_InventoryMinPenalty = 4300;
inline constexpr uint32_t kCommand_Solver_Leveling1_Spec = 4318;
inline constexpr uint32_t kCommand_Solver_Leveling2_Spec = 4319;
inline constexpr uint32_t kCommand_Solver_MiniSolver = 4346;
inline constexpr uint32_t kCommand_Solver_Leveling1_SequenceGroupingWeight = 4374;

class CZTPCommand_ResAndSeqSearch : public IZTPCommand, public CZTPCommand_ICommonAssigner {
 public:
  CZTPCommand_ResAndSeqSearch();
  CZTPCommand_ResAndSeqSearch(const wchar_t* code, int32_t classNumber);
  CZTPCommand_ResAndSeqSearch(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTPCommand_ResAndSeqSearch() override;

  const std::type_info& GetRuntimeClass() const override;
  // 250 for this class and every class that does not answer its own.
  int32_t GetClassID() const override;
  // Needs the solver framework: CZTPCommandException.
  int32_t Execute(IZTPCommand* caller) override;

  IZTPCommand* GetCommand() override { return this; }
  // Reads the run settings from the command's own values (not inherited);
  // a setting the command does not hold takes its fixed default. Always true.
  bool ReadParameters(IZTPCommand* parentCommand) override;
  // The search and the solvers show no name of their own in run messages.
  std::wstring GetCommandName() const override { return std::wstring(); }

  virtual bool IsBaseSearchCommand() const { return true; }
  virtual bool IsSolverLeveling1() const { return false; }
  virtual bool IsSolverLeveling2() const { return false; }
  virtual bool IsSolverFurnace1() const { return false; }
  virtual bool IsSolverFurnace2() const { return false; }
  virtual bool IsSolverFurnace3() const { return false; }
  virtual bool IsSolverFurnace4() const { return false; }
  virtual bool IsSolverSetupAndLET1() const { return false; }
  virtual bool IsSolverSetupAndLET2() const { return false; }
  virtual bool IsSolverSetupAndLET3() const { return false; }
  virtual bool IsSolverSetupAndLET5() const { return false; }
  virtual bool IsSolverSetupAndLET6() const { return false; }
  virtual bool IsSolverSetupAndLET7() const { return false; }
  virtual bool IsGeneralSolverSubResource1() const { return false; }
  virtual bool IsSolverCalendarOptimize1() const { return false; }
  virtual bool IsSolverInventory1() const { return false; }
  virtual bool IsSolverLoopConveyor1() const { return false; }
  virtual bool IsSolverMaintenance1() const { return false; }

  // The solver key a run hands to the solver factory: the override when it
  // is not 0, else the key of the first variant test that answers true.
  int32_t GetSolverKey() const;

  // Run settings, at their initial values until a run reads them.
  int32_t GetSolverKeyOverride() const { return solverKeyOverride_; }
  void SetSolverKeyOverride(int32_t key) { solverKeyOverride_ = key; }
  int32_t GetObjectiveFunction() const { return objectiveFunction_; }
  int32_t GetTimeLimitMilliseconds() const { return timeLimitMs_; }
  int32_t GetIterationCount() const { return iterationCount_; }
  int32_t GetThreadCount() const { return threadCount_; }
  bool GetTraceOutput() const { return traceOutput_; }
  // DBL_MAX marks a rate that is not set.
  double GetLateDeliveryCostRate() const { return lateCostRate_; }
  double GetInventoryMinCostRate() const { return inventoryMinCostRate_; }
  double GetInventoryKeepingCostRate() const { return inventoryKeepingCostRate_; }
  double GetResourceUseCostRate() const { return useCostRate_; }
  double GetSetupCostRate() const { return setupCostRate_; }
  double GetLeveling1Weight() const { return leveling1Weight_; }
  int32_t GetMiniSolver() const { return miniSolver_; }

 private:
  int32_t solverKeyOverride_ = 0;
  int32_t objectiveFunction_ = 3;
  int32_t timeLimitMs_ = 10000;
  double lateCostRate_ = DBL_MAX;
  double inventoryMinCostRate_ = DBL_MAX;
  double inventoryKeepingCostRate_ = DBL_MAX;
  double useCostRate_ = DBL_MAX;
  double setupCostRate_ = DBL_MAX;
  double leveling1Weight_ = DBL_MAX;
  bool traceOutput_ = false;
  int32_t threadCount_ = 1;
  int32_t miniSolver_ = INT32_MAX;
  int32_t iterationCount_ = -1;
};

// Family bases; never made themselves, except the set-up and due-date base,
// which keeps the search's class number 250.
#define ZT_SOLVER_FAMILY(ClassName)                                                  \
  class ClassName : public CZTPCommand_ResAndSeqSearch {                             \
   public:                                                                            \
    ClassName(const wchar_t* code, int32_t number)                                   \
        : CZTPCommand_ResAndSeqSearch(code, number) {}                               \
    ClassName(InternedString code, int32_t number, InternedCodeTag)                  \
        : CZTPCommand_ResAndSeqSearch(code, number, kInternedCode) {}                \
    ~ClassName() override;                                                           \
    bool IsBaseSearchCommand() const override { return false; }                      \
  };

ZT_SOLVER_FAMILY(CZTPCommand_Solver_Leveling)
ZT_SOLVER_FAMILY(CZTPCommand_Solver_Furnace)
ZT_SOLVER_FAMILY(CZTPCommand_Solver_Inventory)
ZT_SOLVER_FAMILY(CZTPCommand_Solver_LoopConveyor)
ZT_SOLVER_FAMILY(CZTPCommand_Solver_CalendarOptimize)
ZT_SOLVER_FAMILY(CZTPCommand_Solver_Common)
#undef ZT_SOLVER_FAMILY

class CZTPCommand_Solver_SetupAndLET : public CZTPCommand_ResAndSeqSearch {
 public:
  CZTPCommand_Solver_SetupAndLET(const wchar_t* code, int32_t number)
      : CZTPCommand_ResAndSeqSearch(code, number) {}
  CZTPCommand_Solver_SetupAndLET(InternedString code, int32_t number, InternedCodeTag)
      : CZTPCommand_ResAndSeqSearch(code, number, kInternedCode) {}
  ~CZTPCommand_Solver_SetupAndLET() override;
  const std::type_info& GetRuntimeClass() const override;
};

#define ZT_SOLVER_VARIANT(ClassName, Base, Number, Test)                                \
  class ClassName : public Base {                                                       \
   public:                                                                               \
    ClassName() : ClassName(L"") {}                                                     \
    explicit ClassName(const wchar_t* code) : Base(code, Number) {}                     \
    ClassName(InternedString code, InternedCodeTag) : Base(code, Number, kInternedCode) {} \
    ~ClassName() override;                                                              \
    const std::type_info& GetRuntimeClass() const override { return typeid(ClassName); } \
    int32_t GetClassID() const override { return Number; }                              \
    bool IsBaseSearchCommand() const override { return false; }                         \
    bool Test() const override { return true; }                                         \
  ZT_SOLVER_VARIANT_EXTRA

#define ZT_SOLVER_VARIANT_EXTRA };
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Furnace1, CZTPCommand_Solver_Furnace, 260, IsSolverFurnace1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Furnace2, CZTPCommand_Solver_Furnace, 262, IsSolverFurnace2)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Furnace3, CZTPCommand_Solver_Furnace, 268, IsSolverFurnace3)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Furnace4, CZTPCommand_Solver_Common, 275, IsSolverFurnace4)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET1, CZTPCommand_Solver_SetupAndLET, 261,
                  IsSolverSetupAndLET1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET2, CZTPCommand_Solver_SetupAndLET, 263,
                  IsSolverSetupAndLET2)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET3, CZTPCommand_Solver_SetupAndLET, 266,
                  IsSolverSetupAndLET3)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET5, CZTPCommand_Solver_SetupAndLET, 282,
                  IsSolverSetupAndLET5)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET6, CZTPCommand_Solver_SetupAndLET, 283,
                  IsSolverSetupAndLET6)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_SetupAndLET7, CZTPCommand_Solver_SetupAndLET, 286,
                  IsSolverSetupAndLET7)
ZT_SOLVER_VARIANT(CZTPCommand_GeneralSolver_SubResource1, CZTPCommand_Solver_SetupAndLET, 293,
                  IsGeneralSolverSubResource1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Inventory1, CZTPCommand_Solver_Inventory, 264,
                  IsSolverInventory1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_LoopConveyor1, CZTPCommand_Solver_LoopConveyor, 267,
                  IsSolverLoopConveyor1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_CalendarOptimize1, CZTPCommand_Solver_CalendarOptimize, 270,
                  IsSolverCalendarOptimize1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Maintenance1, CZTPCommand_Solver_Common, 278,
                  IsSolverMaintenance1)
#undef ZT_SOLVER_VARIANT_EXTRA

// The leveling solvers also keep the spec indexes they level by.
#define ZT_SOLVER_VARIANT_EXTRA                                                 \
   public:                                                                      \
    const std::vector<int32_t>& GetSpecList() const { return specList_; }      \
    /* The search settings, then the spec indexes; false without any, which */ \
    /* keeps the list of the previous run. */                                   \
    bool ReadParameters(IZTPCommand* parentCommand) override;                   \
                                                                                \
   private:                                                                     \
    std::vector<int32_t> specList_;                                             \
  };
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Leveling1, CZTPCommand_Solver_Leveling, 252,
                  IsSolverLeveling1)
ZT_SOLVER_VARIANT(CZTPCommand_Solver_Leveling2, CZTPCommand_Solver_Leveling, 253,
                  IsSolverLeveling2)
#undef ZT_SOLVER_VARIANT_EXTRA
#undef ZT_SOLVER_VARIANT
