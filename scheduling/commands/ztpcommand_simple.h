// The small steps of a scheduling parameter that carry no assignment state:
// gathering and filtering the working lists, unassigning, uploading,
// time-series and chart-object generation, pauses and exports. Each class
// is complete as an object (class number, construction, destruction); what
// its step does belongs to the scheduling subsystems, and until those exist
// running the step fails with a CZTPCommandException naming the step.
#pragma once

#include <cstdint>
#include <typeinfo>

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
// Waits for CZTPCommand_UnassignAll::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_UnassignAll, 82)
// Waits for CZTPCommand_Serialize::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_Serialize, 115)
// Waits for CZTPCommand_GenerateItemTimeSeries::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_GenerateItemTimeSeries, 118)
// Waits for CZTPCommand_GenerateResourceTimeSeries::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_GenerateResourceTimeSeries, 122)
// Waits for CZTPCommand_SettingsExport::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_SettingsExport, 248)
// Waits for CZTPCommand_GenerateObjectFromResLoadGraph::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_GenerateObjectFromResLoadGraph, 254)
// Waits for CZTPCommand_GenerateObjectFromWorkingPatternGraph::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_GenerateObjectFromWorkingPatternGraph, 255)
// Waits for CZTPCommand_GenerateObjectFromInventoryGraph::Execute.
ZT_DECLARE_PENDING_STEP(CZTPCommand_GenerateObjectFromInventoryGraph, 256)

#undef ZT_DECLARE_PENDING_STEP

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
