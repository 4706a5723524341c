#include "scheduling/commands/commandparameters.h"

#include "business/project/ztbproject.h"
#include <string>

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/rights/editrights.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/ztpcommand.h"
#include "platform/resources.h"

namespace {

bool IsWorkingList(uint32_t propertyID) {
  return propertyID == kCommand_OrderList || propertyID == kCommand_OperationList;
}

// The next member of the enclosing chain: the container that ran the
// command, else the command that holds it.
IZTPCommand* NextChainMember(IZTPCommand* member) {
  if (IZTPCommand* parent = member->GetExecutionParent()) return parent;
  return AsCommand(member->GetParent());
}

// The default value of the property when its definition holds one.
const CZTValue* ParameterDefault(uint32_t propertyID) {
  CZTPropertyDef* def = FindParameterDefinition(propertyID);
  if (!def) return nullptr;
  const CZTValue* value = def->GetDefaultValue();
  if (!value || value->GetType() == kValueTypeNotSpecified) return nullptr;
  return value;
}

// Only scheduling parameters mark that their lists were narrowed.
void MarkListsNarrowed(IZTPCommand* member) {
  if (auto* container = dynamic_cast<CZTPCommand*>(member)) container->SetListsNarrowed(true);
}

// A sort expression without keys sorts nothing, so it must not hide the
// keys of an enclosing parameter.
bool IsEmptySortExpression(const CZTValue& value) {
  if (value.GetType() != kValueTypeSortExpression) return false;
  const auto* keys = static_cast<const SortKeyList*>(value.GetRecord());
  return keys == nullptr || keys->GetCount() == 0;
}

constexpr UTime kNoTime = 2147483647;
constexpr UTime kFirstValidTime = 86400;
constexpr UTime kLastValidTime = 2147397247;

bool IsValidTime(UTime time) { return time >= kFirstValidTime && time <= kLastValidTime; }

void ReportPeriodFailure(int32_t id, IZTPCommand* holder, CZTMessageWriter* writer,
                         CZTBProject* project) {
  const std::wstring code = holder->GetCode() ? holder->GetCode() : L"";
  std::wstring text = zt::FormatLangString(static_cast<uint32_t>(id), {code});
  InternedString interned = CZTStringPool::Instance().InternWString(std::move(text));
  if (writer) {
    if (CZTMessage* message = writer->AddMessage(id, interned, holder)) {
      if (message->IsError())
        ++writer->errorCount;
      else if (message->IsWarning())
        ++writer->warningCount;
    }
  } else if (project) {
    project->AddMessage(id, interned, nullptr, holder, RefreshSynchroChangeSet(), false);
  }
}

enum class BoundRead { kNone, kTime, kFailed };

// One bound: the inherited expression evaluated with its holder as ME and
// as third context.
BoundRead ReadPeriodBound(IZTPCommand* command, uint16_t propertyID, UTime& time,
                          IZTPCommand*& holder) {
  CZTValue value;
  holder = IZTPCommand::GetInheritedProperty(command, propertyID, value, false);
  if (!holder || value.GetType() != kValueTypeExpression || !value.GetRecord())
    return BoundRead::kNone;
  auto* expression = static_cast<CZTExpression*>(value.GetRecord());
  if (expression->GetCodeLength() <= 0) return BoundRead::kNone;
  CZTValue result;
  if (expression->Evaluate(holder, nullptr, holder, result, 1) != 0 ||
      result.GetType() != kValueTypeTime)
    return BoundRead::kFailed;
  if (IsValidTime(result.GetInt4())) time = result.GetInt4();
  return BoundRead::kTime;
}

}  // namespace

bool ReadAssignmentPeriod(IZTPCommand* command, CZTMessageWriter* writer, CZTBProject* project,
                          UTime& start, UTime& end) {
  start = kNoTime;
  end = kNoTime;
  IZTPCommand* holder = nullptr;
  if (ReadPeriodBound(command, kCommand_AssignmentStartTime, start, holder) == BoundRead::kFailed) {
    ReportPeriodFailure(kMsgAssignmentStartTimeFailed, holder, writer, project);
  } else if (!IsValidTime(start) && project) {
    start = project->GetSchedulingStartTime();
  }
  if (ReadPeriodBound(command, kCommand_AssignmentEndTime, end, holder) == BoundRead::kFailed) {
    ReportPeriodFailure(kMsgAssignmentEndTimeFailed, holder, writer, project);
  } else if (!IsValidTime(end) && project) {
    end = project->GetSchedulingEndTime();
  }
  return IsValidTime(start) && IsValidTime(end);
}

CZTPropertyDef* FindParameterDefinition(uint32_t propertyID) {
  CZTRootObject* root = GetRootObject();
  if (!root) return nullptr;
  if (CZTBProject* project = CZTBProject::From(root->GetActiveProject())) {
    if (CZTPropertyDef* def = project->FindPropertyDef(propertyID)) return def;
  }
  return root->GetPropertyDef(propertyID, false);
}

bool IsParameterValueValid(uint32_t propertyID, const CZTValue& value, bool skipEditCheck) {
  if (!IsWorkingList(propertyID) || skipEditCheck) return true;
  return CanEditObject(value.GetType() == kValueTypeObject ? value.GetObject() : nullptr);
}

IZTPCommand* IZTPCommand::GetInheritedProperty(IZTPCommand* command, uint16_t propertyID,
                                               CZTValue& value, bool useDefaults) {
  for (IZTPCommand* member = command; member; member = NextChainMember(member)) {
    if (member != command && member->GetClassNumber() != kZTPDefaultSchedulingParameter)
      return nullptr;
    if (member->GetPropertyValue(propertyID, value, 1) &&
        (propertyID != kCommand_WorkSortExpressionParameter || !IsEmptySortExpression(value))) {
      if (!IsParameterValueValid(propertyID, value, false)) {
        value.Reset();
        MarkListsNarrowed(member);
      }
      return member;
    }
    if (useDefaults) {
      if (const CZTValue* fallback = ParameterDefault(propertyID)) {
        // Borrowed: the definition keeps the default alive.
        CZTValue::CopyShallow(value, *fallback);
        if (IsParameterValueValid(propertyID, value, false)) return member;
        value.Reset();
        MarkListsNarrowed(member);
        return nullptr;
      }
    }
  }
  return nullptr;
}

IZTPCommand* IZTPCommand::GetInheritedObjectList(IZTPCommand* command, uint16_t propertyID,
                                                 std::vector<CZTValue>& values, int32_t stopClass,
                                                 bool useDefaults, bool raw) {
  values.clear();
  IZTPCommand* holder = nullptr;
  for (IZTPCommand* member = command; member; member = NextChainMember(member)) {
    if (member != command && member->GetClassNumber() != stopClass) return nullptr;
    const int32_t count = member->GetValueCount(propertyID);
    if (count > 0) {
      for (int32_t i = 1; i <= count; ++i) {
        values.emplace_back();
        if (!member->GetPropertyValue(propertyID, values.back(), i)) values.pop_back();
      }
      holder = member;
      break;
    }
    if (useDefaults) {
      if (const CZTValue* fallback = ParameterDefault(propertyID)) {
        values.emplace_back();
        CZTValue::CopyShallow(values.back(), *fallback);
        holder = member;
        break;
      }
    }
  }
  if (holder && !raw && IsWorkingList(propertyID) && FilterEditableValues(values))
    MarkListsNarrowed(holder);
  return holder;
}
