#include "scheduling/commands/ztpcommand_simple.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"
#include "platform/userinterface.h"
#include "core/objmodel/time/elapsedtime.h"

#include "core/objmodel/definitions/classtable.h"


void ThrowStepNotAvailable(const IZTPCommand* command, const wchar_t* missing) {
  CZTPCommandException base(command);
  std::wstring text = base.GetText();
  if (!text.empty()) text += L": ";
  const ClassTableRow* row = command ? FindClassTableRow(command->GetClassID()) : nullptr;
  const char* className = row && row->className ? row->className : "command";
  for (const char* p = className; *p; ++p) text += static_cast<wchar_t>(*p);
  text += L" cannot run: ";
  text += missing;
  throw CZTPCommandException(std::move(text), base.GetObjectID());
}

// Each pending step class names what it waits for where it is declared.
int32_t CZTPCommand_PendingStep::Execute(IZTPCommand* /*caller*/) {
  ThrowStepNotAvailable(this, L"it waits for its step's routine");
}

CZTPCommand_Beeper::~CZTPCommand_Beeper() = default;

int32_t CZTPCommand_Beeper::Execute(IZTPCommand* /*caller*/) {
  if (auto ui = zt::GetUserInterface()) ui->MessageBeep(MB_ICONINFORMATION);
  return kCommandResult_Done;
}
CZTPCommand_UnassignAll::~CZTPCommand_UnassignAll() = default;
CZTPCommand_Serialize::~CZTPCommand_Serialize() = default;
CZTPCommand_SettingsExport::~CZTPCommand_SettingsExport() = default;

// ---------------------------------------------------------------------------
// Sleep

namespace {

void AddSleepMessage(int32_t id, const std::wstring& text, CZTObject* related) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (project == nullptr) return;
  InternedString interned = text.empty() ? CZTStringPool::Empty()
                                         : CZTStringPool::Instance().InternWString(std::wstring(text));
  project->AddMessage(id, interned, nullptr, related, nullptr, false);
}

void ShowStatus(const std::wstring& text) {
  if (auto ui = zt::GetUserInterface()) ui->SetStatusText(text);
}

}  // namespace

CZTPCommand_Sleep::~CZTPCommand_Sleep() = default;

int32_t GetSleepDuration(IZTPCommand* command) {
  if (command == nullptr) return 0;
  CZTValue own;
  if (!command->GetPropertyValue(kCommand_Sleep_DurationExpr, own, 1) ||
      own.GetType() != kValueTypeExpression)
    return 0;
  auto* expression = static_cast<CZTExpression*>(own.GetRecord());
  if (expression == nullptr) return 0;
  CZTValue result;
  if (expression->Evaluate(nullptr, nullptr, command, result, 1) != 0) return 0;
  switch (result.GetType()) {
    case kValueTypeInt4: {
      const int32_t v = result.GetInt4();
      return v > 0 ? v : 0;
    }
    case kValueTypeTimeSpan: {
      const int32_t v = result.GetInt4();
      if (v == INT32_MAX || v <= 0) return 0;
      // Spans beyond what the millisecond count holds wait as long as it can.
      const int64_t ms = static_cast<int64_t>(v) * 1000;
      return ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
    }
    case kValueTypeFloat8: {
      const double v = result.GetFloat8();
      if (!(v > 0.0)) return 0;
      return v >= static_cast<double>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(std::trunc(v));
    }
    case kValueTypeUint4: {
      const uint32_t v = static_cast<uint32_t>(result.GetInt4());
      return v > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(v);
    }
    default:
      return 0;
  }
}

int32_t CZTPCommand_Sleep::Execute(IZTPCommand* /*caller*/) {
  const int32_t duration = GetSleepDuration(this);
  if (duration == 0) {
    AddSleepMessage(kMsgSleepInvalidDuration, L"", this);
    return 0;
  }
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%.2f", duration / 1000.0);
  const std::wstring result = FormatLangMessage(kMsgSleepDone, {std::wstring(seconds, seconds + std::char_traits<char>::length(seconds))});
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(duration);
  for (auto left = deadline - Clock::now(); left > std::chrono::seconds(1);
       left = deadline - Clock::now()) {
    const double remaining = static_cast<double>(
        std::chrono::duration_cast<std::chrono::seconds>(left).count());
    ShowStatus(FormatLangMessage(kMsgSleepRemaining, {FormatElapsedDuration(remaining)}));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ShowStatus(L"");
  }
  ShowStatus(FormatLangMessage(kMsgSleepRemaining, {zt::LoadLangString(kTextSleepUnderASecond)}));
  std::this_thread::sleep_until(deadline);
  AddSleepMessage(kMsgSleepDone, result, nullptr);
  ShowStatus(L"");
  return 0;
}
