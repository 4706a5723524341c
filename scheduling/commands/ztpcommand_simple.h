// The small steps of a scheduling parameter that carry no assignment state:
// gathering and filtering the working lists, unassigning, uploading,
// time-series and chart-object generation, pauses and exports. Each class
// is complete as an object (class number, construction, destruction); what
// its step does belongs to the scheduling subsystems, and until those exist
// running the step fails with a CZTPCommandException naming the step.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "scheduling/commands/ztpcommand.h"
#include "scheduling/commands/ztpcommand_lists.h"

// A step that the object factory builds and whose run does not exist yet.
// Execute raises CZTPCommandException, so a parameter that holds the step
// stops with a clear text instead of reporting a run that did nothing.
class CZTPCommand_PendingStep : public IZTPCommand {
 public:
  CZTPCommand_PendingStep(const wchar_t* code, int32_t classID) : IZTPCommand(code, classID) {}
  CZTPCommand_PendingStep(InternedString code, int32_t classID, InternedCodeTag)
      : IZTPCommand(code, classID, kInternedCode) {}
  int32_t Execute(IZTPCommand* caller) override;
};

// Raises the failure of a step whose run needs a part of the program that
// does not exist yet; the text names the command, its class and what is missing.
[[noreturn]] void ThrowStepNotAvailable(const IZTPCommand* command, const wchar_t* missing);

#define ZT_DECLARE_PENDING_STEP(ClassName, Number)                                       \
  class ClassName : public CZTPCommand_PendingStep {                                     \
   public:                                                                                \
    static constexpr int32_t kClassNumber = Number;                                      \
    ClassName() : ClassName(L"") {}                                                      \
    explicit ClassName(const wchar_t* code) : CZTPCommand_PendingStep(code, Number) {}   \
    ClassName(InternedString code, InternedCodeTag)                                      \
        : CZTPCommand_PendingStep(code, Number, kInternedCode) {}                        \
    ~ClassName() override;                                                               \
    const std::type_info& GetRuntimeClass() const override { return typeid(ClassName); } \
    int32_t GetClassID() const override { return Number; }                               \
  };

// Plays the information sound; always done.
class CZTPCommand_Beeper : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 81;
  CZTPCommand_Beeper() : CZTPCommand_Beeper(L"") {}
  explicit CZTPCommand_Beeper(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_Beeper(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_Beeper() override;
  const std::type_info& GetRuntimeClass() const override { return typeid(CZTPCommand_Beeper); }
  int32_t GetClassID() const override { return kClassNumber; }
  int32_t Execute(IZTPCommand* caller) override;
};
// Waits for CZTBProject::ClearAllResourceLoads.
ZT_DECLARE_PENDING_STEP(CZTPCommand_UnassignAll, 82)
// Waits for CZTPCommand_Serialize::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_Serialize, 115)
// Waits for CZTPCommand_SettingsExport::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_SettingsExport, 248)
#undef ZT_DECLARE_PENDING_STEP

#define ZT_DECLARE_RUNNING_STEP(ClassName, Number)                                       \
  class ClassName : public IZTPCommand {                                                 \
   public:                                                                                \
    static constexpr int32_t kClassNumber = Number;                                      \
    ClassName() : ClassName(L"") {}                                                      \
    explicit ClassName(const wchar_t* code) : IZTPCommand(code, Number) {}               \
    ClassName(InternedString code, InternedCodeTag)                                      \
        : IZTPCommand(code, Number, kInternedCode) {}                                    \
    ~ClassName() override;                                                               \
    const std::type_info& GetRuntimeClass() const override { return typeid(ClassName); } \
    int32_t GetClassID() const override { return Number; }                               \
    int32_t Execute(IZTPCommand* caller) override;                                       \
  };

// Rebuild the project's item and resource time series after a schedule.
ZT_DECLARE_RUNNING_STEP(CZTPCommand_GenerateItemTimeSeries, 118)
ZT_DECLARE_RUNNING_STEP(CZTPCommand_GenerateResourceTimeSeries, 122)
// Turn the values a time chart computes for a graph into objects under a
// project root reserved for that graph (161, 162, 163).
ZT_DECLARE_RUNNING_STEP(CZTPCommand_GenerateObjectFromResLoadGraph, 254)
ZT_DECLARE_RUNNING_STEP(CZTPCommand_GenerateObjectFromWorkingPatternGraph, 255)
ZT_DECLARE_RUNNING_STEP(CZTPCommand_GenerateObjectFromInventoryGraph, 256)

#undef ZT_DECLARE_RUNNING_STEP

inline constexpr uint32_t kCommand_GenerateResourceTimeSeries_V9Compatible = 3804;

// Whether the resource time series are built in the old program's way: on,
// unless the project was created by version 13010000 or later; a value of
// Command_GenerateResourceTimeSeries_V9Compatible found for the command (its
// parameters, then the project's default) decides instead.
bool IsResourceTimeSeriesV9Compatible(IZTPCommand* command);

// The project root (by its class-id property) that holds the objects of a
// graph command (254, 255, 256); 0 for any other class.
int32_t GetGraphObjectRootID(int32_t classID);

// Forms the operation groups of group assignment from the run's operation
// list.
class CZTPCommand_GroupOperation : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 226;
  CZTPCommand_GroupOperation() : CZTPCommand_GroupOperation(L"") {}
  explicit CZTPCommand_GroupOperation(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_GroupOperation(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_GroupOperation() override;
  const std::type_info& GetRuntimeClass() const override {
    return typeid(CZTPCommand_GroupOperation);
  }
  int32_t GetClassID() const override { return kClassNumber; }
  // Nothing without a caller. Grouping and the tidying of group pegs need
  // the group pegging of the placement engine: when either has work to do
  // the step fails with a CZTPCommandException naming it.
  int32_t Execute(IZTPCommand* caller) override;
  // Copies the run's operation list (413, from the command upward) into the
  // operations; always true.
  virtual bool LoadOperations();
  const std::vector<CZTObject*>& GetOperations() const { return operations_; }
  bool GetSkipCleanUp() const { return skipCleanUp_ != 0; }
  void SetSkipCleanUp(bool on) { skipCleanUp_ = on ? 1 : 0; }

 private:
  std::vector<CZTObject*> operations_;
  uint8_t skipCleanUp_ = 0;
  std::vector<CZTObject*> changedWorks_;
};

inline constexpr uint32_t kCommand_Sleep_DurationExpr = 4238;
inline constexpr int32_t kMsgSleepInvalidDuration = 13654;  // no valid duration
inline constexpr int32_t kMsgSleepDone = 14703;             // "スリープ (%1 秒)"
inline constexpr int32_t kMsgSleepRemaining = 14704;        // status text while sleeping
inline constexpr int32_t kTextSleepUnderASecond = 14705;

// A timed pause of the thread that runs the step, with the remaining time
// as status text.
class CZTPCommand_Sleep : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 249;
  CZTPCommand_Sleep() : CZTPCommand_Sleep(L"") {}
  explicit CZTPCommand_Sleep(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_Sleep(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_Sleep() override;
  const std::type_info& GetRuntimeClass() const override { return typeid(CZTPCommand_Sleep); }
  int32_t GetClassID() const override { return kClassNumber; }
  // Always 0; without a usable duration a message says so and nothing waits.
  int32_t Execute(IZTPCommand* caller) override;
};

// The pause in milliseconds from the command's own duration expression
// (evaluated with the command as holder); 0 for none or an unusable result.
int32_t GetSleepDuration(IZTPCommand* command);

// Plugs the step, assigning and solver command classes into the factory.
void RegisterStepCommandClasses();
