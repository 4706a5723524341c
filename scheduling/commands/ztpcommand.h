// Command objects: the base of every step of a scheduling parameter, event
// handler or menu entry, and the container command that runs its children in
// order. A failing command unwinds the run with CZTPCommandException; every
// container on the way prefixes its child's name, so the owner of the run
// reports where, outermost first, the failure happened.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class IZTPCommand;
class CZTMessage;
class CZTExpression;
struct CZTMessageWriter;
namespace NZTPCommand {
class LoopCounter;
}

// Results of Execute that callers look at.
inline constexpr int32_t kCommandResult_Done = 0;
inline constexpr int32_t kCommandResult_Error = 2;
inline constexpr int32_t kCommandResult_NoSteps = 4;
inline constexpr int32_t kCommandResult_Break = 5;

// Command properties read by the framework.
inline constexpr uint32_t kCommand_OrderList = 412;
inline constexpr uint32_t kCommand_OperationList = 413;
inline constexpr uint32_t kCommand_ResEval = 421;
inline constexpr uint32_t kCommand_DispatchOrderDirector_DispRule = 1588;
inline constexpr uint32_t kCommand_LoopCounter = 1653;
inline constexpr uint32_t kCommand_LoopInitializeExpression = 1654;
inline constexpr uint32_t kCommand_LoopConditionExpression = 1655;
inline constexpr uint32_t kCommand_LoopIncrementExpression = 1656;
inline constexpr uint32_t kCommand_LoopMaxFrequency = 1863;
inline constexpr uint32_t kCommand_DispatchOrderDirector_FurnaceFillingRule = 2642;
inline constexpr uint32_t kCommand_ConditionExpr = 3885;

// Classes of the command framework and of the commands it tells apart.
inline constexpr int32_t kClassNumberCommandTable = 106;
inline constexpr int32_t kClassNumberCommandEvent = 107;
inline constexpr int32_t kClassNumberCommandMenuRO = 108;

// Messages of command runs.
inline constexpr int32_t kMsgCommandStart = 14626;     // "[ %1 ]"
inline constexpr int32_t kMsgCommandEnd = 14627;       // "[ %1 ] 終了"
inline constexpr int32_t kMsgCommandSkipped = 14697;   // "%1 : 実行条件式がFALSE..."
inline constexpr int32_t kMsgLoopPass = 14676;         // "ループカウンタ = %1 / %2"
// A command's own summary: the same text "%s : %s", told apart by category.
inline constexpr int32_t kMsgSummaryInformation = 14694;
inline constexpr int32_t kMsgSummaryWarnings = 13652;
inline constexpr int32_t kMsgSummaryErrors = 12710;
inline constexpr int32_t kMsgWarningCount = 613;       // "警告数 = %d"
inline constexpr int32_t kMsgSeconds = 634;            // "%.2f 秒"
inline constexpr int32_t kMsgErrorCount = 635;         // "エラー数 = %d"

// The framework's exception: a text and the object id of the command that
// the text names first.
class CZTPCommandException {
 public:
  CZTPCommandException() = default;
  // "Command: " and the command's display name, with its id; a null
  // command gives an empty text and id 0.
  explicit CZTPCommandException(const IZTPCommand* command);
  CZTPCommandException(std::wstring text, int32_t objectID)
      : text_(std::move(text)), objectID_(objectID) {}

  const std::wstring& GetText() const { return text_; }
  int32_t GetObjectID() const { return objectID_; }

 private:
  std::wstring text_;
  int32_t objectID_ = 0;
};

class IZTPCommand : public CZTObject {
 public:
  IZTPCommand(const wchar_t* code, int32_t classID);
  IZTPCommand(InternedString code, int32_t classID, InternedCodeTag);
  // Drops the resource evaluations and dispatching rules the command owns.
  ~IZTPCommand() override;

  // Runs the command; caller is the container that runs it, null from
  // outside any container. 0 means done.
  virtual int32_t Execute(IZTPCommand* caller) = 0;

  // DisplayString when it has a non-empty one, else the code.
  std::wstring GetDisplayName() const;

  // The property copy; the copy does not share the resource evaluations
  // and dispatching rules that the source owns.
  bool CopyPropertiesFrom(CZTObject* source, bool record, bool further) override;

  // The loop of the container while it repeats its children, else null.
  NZTPCommand::LoopCounter* GetActiveLoopCounter() const { return activeLoopCounter_; }
  void SetActiveLoopCounter(NZTPCommand::LoopCounter* counter) { activeLoopCounter_ = counter; }

  // A command that times itself opens its summary message, adds its
  // messages below it and closes it with the elapsed time; the summary
  // then counts the errors and warnings below it.
  void BeginSummaryMessage();
  CZTMessage* AddSummaryMessage(int32_t messageID);
  CZTMessage* AddSummaryMessage(int32_t messageID, InternedString text,
                                const std::vector<CZTObject*>& related);
  void EndSummaryMessage(double seconds);
  CZTMessageWriter& GetSummaryWriter() { return *summaryWriter_; }

  bool IsTransient() const { return transient_ != 0; }
  void SetTransient(bool on) { transient_ = on ? 1 : 0; }
  bool IsTimedByCaller() const { return timedByCaller_ != 0; }
  void SetTimedByCaller(bool on) { timedByCaller_ = on ? 1 : 0; }

  // Steady-clock stamp (100-nanosecond ticks) of the last start.
  void StampRunStart();
  bool HasRunStarted() const { return runStarted_ != 0; }
  int64_t GetRunStart() const { return runStart_; }

  IZTPCommand* GetExecutionParent() const { return executionParent_; }
  void SetExecutionParent(IZTPCommand* parent) { executionParent_ = parent; }

  // Parameters a step does not hold itself come from the scheduling
  // parameters that enclose it (commandparameters.cpp). Both answer the
  // command that supplied the value, or null. GetInheritedProperty reads the
  // first value and stops at any member not of class 77;
  // GetInheritedObjectList reads every value, stops at any member not of
  // stopClass and, unless raw, drops orders and operations the user may not
  // edit.
  static IZTPCommand* GetInheritedProperty(IZTPCommand* command, uint16_t propertyID,
                                           CZTValue& value, bool useDefaults);
  static IZTPCommand* GetInheritedObjectList(IZTPCommand* command, uint16_t propertyID,
                                             std::vector<CZTValue>& values, int32_t stopClass,
                                             bool useDefaults, bool raw);

 private:
  uint8_t transient_ = 0;
  uint8_t timedByCaller_ = 0;
  int64_t runStart_ = 0;
  uint8_t runStarted_ = 0;
  IZTPCommand* executionParent_ = nullptr;
  NZTPCommand::LoopCounter* activeLoopCounter_ = nullptr;
  std::unique_ptr<CZTMessageWriter> summaryWriter_;
};

// The container command: class 76, and class 77 (a scheduling parameter),
// which is the same class under another class definition.
class CZTPCommand : public IZTPCommand {
 public:
  CZTPCommand();
  CZTPCommand(const wchar_t* code, int32_t classNumber);
  CZTPCommand(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTPCommand() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  int32_t Execute(IZTPCommand* caller) override;
  // The command's own record: its resource evaluations (count, then each
  // one). A count the archive cannot hold is a load error.
  void Serialize(zt::CArchive& archive) override;

  // Whether the working lists may not hold every order or operation.
  bool AreListsNarrowed() const { return listsNarrowed_ != 0; }
  void SetListsNarrowed(bool on) { listsNarrowed_ = on ? 1 : 0; }

 private:
  uint8_t listsNarrowed_ = 0;
};

namespace NZTPCommand {

// The loop state of one execution of one container. Holds copies of the
// loop expressions, so an edit of the command during the loop frees
// nothing the loop evaluates.
class LoopCounter {
 public:
  explicit LoopCounter(IZTPCommand* command);
  virtual ~LoopCounter();
  LoopCounter(const LoopCounter&) = delete;
  LoopCounter& operator=(const LoopCounter&) = delete;

  // The non-empty expressions of the property as the container sees it
  // (inherited from the scheduling parameters, project default allowed).
  void CollectExpressions(uint32_t propertyID, std::vector<CZTExpression*>& out);
  // Evaluates in order with the container as ME; false at the first failure.
  bool EvaluateAll(const std::vector<CZTExpression*>& expressions);

  std::vector<CZTExpression*> initialise;
  std::vector<CZTExpression*> increment;
  std::vector<CZTExpression*> condition;
  IZTPCommand* command = nullptr;
  int32_t maximumPasses = 1;
  int32_t passIndex = 0;

 private:
  std::vector<CZTValue> held_;  // owns what the three lists point at
};

// The stopwatch of a command that reports its own running time: wall-clock
// seconds and milliseconds at start and at stop.
class CZTTimer {
 public:
  CZTTimer();
  virtual ~CZTTimer() = default;
  void Stop();
  double GetElapsedSeconds() const;

  int64_t startSeconds = 0;
  uint16_t startMilliseconds = 0;
  int64_t stopSeconds = 0;
  uint16_t stopMilliseconds = 0;
};

}  // namespace NZTPCommand

// The container algorithm every container runs; always 0.
int32_t ExecuteCommandContainer(IZTPCommand* command, IZTPCommand* caller);
// Runs the command's children once.
int32_t ExecuteChildCommands(IZTPCommand* command);
// Command_ConditionExpr of the command, else the project's default; no
// expression or one that cannot be evaluated lets the command run.
bool EvaluateCommandExecutionCondition(IZTPCommand* command);
// The running containers, innermost at the back.
std::deque<IZTPCommand*>& GetCommandStack();
// Sets the transient flag of the command and of every command below it.
void SetCommandTreeTransient(IZTPCommand* command, bool on);
// The command as a command object, or null.
IZTPCommand* AsCommand(CZTObject* object);
