// The project's message output: numbered messages with a per-id limit, open
// message groups and the message collector.
#include <algorithm>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/time/elapsedtime.h"
#include "core/objmodel/undo/undoableedit.h"
#include "platform/resources.h"

namespace {

// Ids shown however often they come: group heads and the limit message.
bool IsUncountedMessageID(int32_t id) {
  switch (id) {
    case 0:
    case kMsg_MessageLimitReached:
    case kMsg_AssignWorkGroup:
    case kMsg_CommandGroup:
    case kMsg_CommandEnd:
    case 14635:
    case kMsg_LoopPassGroup:
    case 14689:
    case 14690:
      return true;
    default:
      return id >= 14615 && id <= 14620;
  }
}

}  // namespace

void MessageManagerDeleter::operator()(CZTMessageManager* manager) const { delete manager; }

CZTObject* CZTProjectBase::GetMessageContainer() { return FindChildOfClass(kZTOMessage); }

CZTMessageManager* CZTProjectBase::GetMessageManager() {
  if (!messageManager_) messageManager_.reset(new CZTMessageManager(this));
  return messageManager_.get();
}

bool CZTProjectBase::FlushMessages() { return GetMessageManager()->Flush(); }

bool CZTProjectBase::GetSerializeMessageObjects() const {
  CZTValue value;
  if (GetPropertyValue(kZTBProject_SerializeMessageObjects, value, 1))
    return value.GetType() == kValueTypeBool ? value.GetBool() : value.GetInt4() != 0;
  const CZTPropertyDef* def = LookupPropertyDefinition(kZTBProject_SerializeMessageObjects);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (!fallback || !fallback->IsSet()) return false;
  return fallback->GetType() == kValueTypeBool ? fallback->GetBool() : fallback->GetInt4() != 0;
}

CZTMessage* CZTProjectBase::AddMessage(int32_t id, InternedString text,
                                    const std::vector<CZTObject*>* relatedObjects,
                                    CZTObject* relatedObject, CZTSynchroChangeSet* changeSet,
                                    bool /*refresh*/) {
  if (!directMessages_) {
    const std::vector<CZTObject*> none;
    GetMessageManager()->AddMessage(id, &none, relatedObject);
    return nullptr;
  }
  CZTObject* container = GetMessageContainer();
  CZTRootObject* root = GetRootObject();
  if (!container || !root || root->GetEditMode() == kEditMode_Saving) return nullptr;

  if (!IsUncountedMessageID(id)) {
    auto [it, fresh] = messageCounts_.try_emplace(id, 1);
    if (!fresh) {
      if (it->second < limitOfNumSameMessages_) {
        ++it->second;
      } else {
        const bool first = it->second == limitOfNumSameMessages_;
        it->second = std::max(it->second, limitOfNumSameMessages_ + 1);
        if (first) root->ReportMessage(kMsg_MessageLimitReached, {std::to_wstring(id)}, nullptr,
                                       nullptr, false);
        return nullptr;
      }
    }
  }

  const std::wstring code = std::to_wstring(id);
  auto* message = dynamic_cast<CZTMessage*>(root->CreateObject(code.c_str(), kZTOMessage, true, true));
  if (!message) return nullptr;
  const UTime stamp = CurrentMessageTime();

  if (relatedObject) {
    message->AddRelatedObjects({relatedObject});
  } else if (relatedObjects) {
    std::vector<CZTObject*> present;
    for (CZTObject* object : *relatedObjects)
      if (object) present.push_back(object);
    message->AddRelatedObjects(present);
  }

  const uint32_t order = root->TakeNextMessageID() + 1;
  if (!text || !*text) {
    CZTObject* first = message->GetRelatedObject(1);
    std::wstring argument = first && first->GetCode() ? first->GetCode() : L"";
    std::wstring formatted = FormatLangMessage(static_cast<uint32_t>(id), {argument});
    text = CZTStringPool::Instance().InternWString(std::move(formatted));
  }
  message->SetMsgTime(stamp);
  message->SetMsgTimeOrder(static_cast<int32_t>(order));
  message->SetMsgID(id);
  message->SetMsgString(text);

  if (!messageGroups_.empty())
    messageGroups_.back().AddToGroup(message);
  else
    LinkMessageBelow(container, message);

  if (changeSet) {
    changeSet->AddObjects({message});
    changeSet->AddObjectAction(container, kZTOObject_Child);
  }
  // The message window's refresh belongs here once the desktop layer exists.
  return message;
}

void CZTProjectBase::AddMessageObject(CZTMessage* message) {
  if (!message) return;
  if (!messageGroups_.empty()) {
    messageGroups_.back().AddToGroup(message);
    return;
  }
  CZTObject* container = GetMessageContainer();
  if (!container) return;
  LinkMessageBelow(container, message);
}

// ---------------------------------------------------------------------------
// Command message groups

namespace {

constexpr uint32_t kProjectMessageForm = 3496;  // TMessageForm: 0 flat, 1 grouped
constexpr int32_t kMsgGroupStartLine = 14640;   // "%1 開始"
constexpr int32_t kMsgGroupErrors = 12697;      // "%1 : エラー数 = %2"
constexpr int32_t kMsgGroupWarnings = 13648;
constexpr int32_t kMsgLoopPassErrors = 12696;
constexpr int32_t kMsgLoopPassSummary = 14678;  // "%1 : エラー = %2 件   作業数 = %3"
constexpr uint32_t kTextWarningCount = 613;     // "警告数 = %d"
constexpr uint32_t kTextAssignmentCount = 612;  // "割付け回数 = %1"

std::wstring WarningCountText(int32_t count) {
  std::wstring text = zt::LoadLangString(kTextWarningCount);
  const size_t at = text.find(L"%d");
  if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(count));
  return text;
}

std::wstring AssignmentCountText(int32_t count) {
  InternedString text = FormatLangMessage1(kTextAssignmentCount, CZTValue(count));
  return text ? std::wstring(text) : std::wstring();
}

std::wstring InternedText(InternedString text) { return text ? std::wstring(text) : std::wstring(); }

// The summary a closing group's head shows; the id may change with it.
void SummariseGroupHead(CZTMessage* head, const CZTMessageWriter& group) {
  const int32_t errors = group.errorCount;
  const int32_t warnings = group.warningCount;
  const int32_t assignments = group.assignmentCount;
  std::wstring text = InternedText(head->GetMsgString());
  const InternedString headText = CZTStringPool::Instance().InternWString(std::wstring(text));
  int32_t id = head->GetMsgID();
  if (id == kMsg_CommandGroup) {
    if (errors > 0) {
      text = InternedText(FormatLangMessage2(kMsgGroupErrors, CZTValue(headText), CZTValue(errors)));
      if (warnings >= 1) text += L"   " + WarningCountText(warnings);
      if (assignments > 0) text += L"   " + AssignmentCountText(assignments);
      id = kMsgGroupErrors;
    } else {
      if (warnings > 0) {
        text += L"   " + WarningCountText(warnings);
        id = kMsgGroupWarnings;
      }
      if (assignments >= 1) text += L"   " + AssignmentCountText(assignments);
    }
  } else if (id == kMsg_LoopPassGroup) {
    text = InternedText(FormatLangMessage3(kMsgLoopPassSummary, CZTValue(headText), CZTValue(errors),
                                           CZTValue(assignments)));
    if (errors > 0) id = kMsgLoopPassErrors;
  }
  head->SetMsgID(id);
  head->SetMsgString(CZTStringPool::Instance().InternWString(std::move(text)));
}

void AppendGroupTime(CZTMessage* head, double seconds) {
  if (seconds <= -0.000001) return;
  head->SetMsgString(AppendElapsedDuration(InternedText(head->GetMsgString()), seconds));
}

}  // namespace

int32_t CZTProjectBase::ReadMessageForm() const {
  CZTValue value;
  if (GetPropertyValue(kProjectMessageForm, value, 1) && value.IsSet()) return value.GetInt4();
  const CZTPropertyDef* def = LookupPropertyDefinition(kProjectMessageForm);
  const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
  if (fallback && fallback->IsSet()) return fallback->GetInt4();
  return 1;
}

void CZTProjectBase::OpenMessageGroup(int32_t id, const std::wstring& text) {
  CZTRootObject* root = GetRootObject();
  if (groupCommandMessages_ == 1) {
    const std::wstring code = std::to_wstring(id);
    auto* head = root ? dynamic_cast<CZTMessage*>(root->CreateObject(code.c_str(), kZTOMessage, true, true))
                      : nullptr;
    if (head) {
      head->SetMsgTime(CurrentMessageTime());
      head->SetMsgTimeOrder(static_cast<int32_t>(root->TakeNextMessageID() + 1));
      head->SetMsgID(id);
      head->SetMsgString(CZTStringPool::Instance().InternWString(std::wstring(text)));
      CZTMessageWriter group;
      group.Init();
      group.owner = head;
      messageGroups_.push_back(group);
    } else {
      Logger::Instance().Print(3, L"Message group %d could not be opened: no message object", id);
    }
  } else {
    const InternedString symbol = CZTStringPool::Instance().InternWString(std::wstring(text));
    AddMessage(id, FormatLangMessage1(kMsgGroupStartLine, CZTValue(symbol)), nullptr, nullptr, nullptr,
               false);
  }
  FlushMessages();
}

void CZTProjectBase::CloseMessageGroup(double seconds, const std::wstring& text) {
  if (groupCommandMessages_ == 0) {
    const InternedString symbol = CZTStringPool::Instance().InternWString(std::wstring(text));
    AddMessage(kMsg_CommandEnd,
               AppendElapsedDuration(InternedText(FormatLangMessage1(kMsg_CommandEnd, CZTValue(symbol))),
                                     seconds),
               nullptr, nullptr, nullptr, false);
    return;
  }
  if (messageGroups_.empty()) return;
  FlushMessages();
  const CZTMessageWriter group = messageGroups_.back();
  messageGroups_.pop_back();
  auto* head = dynamic_cast<CZTMessage*>(group.owner);
  if (!head) return;
  SummariseGroupHead(head, group);
  AppendGroupTime(head, seconds);
  if (!messageGroups_.empty()) {
    CZTMessageWriter& outer = messageGroups_.back();
    if (outer.owner) LinkMessageBelow(outer.owner, head);
    outer.errorCount += group.errorCount;
    outer.warningCount += group.warningCount;
    outer.assignmentCount += group.assignmentCount;
    return;
  }
  CZTObject* container = GetMessageContainer();
  if (!container) {
    // A summary with no list to go to would be lost anyway; it must not leak.
    Logger::Instance().Print(3, L"Command messages dropped: the project has no message list");
    DeleteObjectList({head}, false, nullptr);
    return;
  }
  CZTSynchroBatch* batch = GetSynchroBatch();
  // Where the edit cannot be recorded the summary is still filed.
  if (!UndoableAddChild(container, head, 0, batch ? batch->GetActiveChangeSet() : nullptr, true))
    LinkMessageBelow(container, head);
}

void CZTProjectBase::AttachMessageWriter(CZTMessageWriter& writer) {
  if (!writer.owner) return;
  if (!messageGroups_.empty()) {
    CZTMessageWriter& group = messageGroups_.back();
    if (group.owner) LinkMessageBelow(group.owner, writer.owner);
    group.assignmentCount += writer.assignmentCount;
    group.errorCount += writer.errorCount;
    group.warningCount += writer.warningCount;
    return;
  }
  CZTObject* container = GetMessageContainer();
  if (container) LinkMessageBelow(container, writer.owner);
}

void CZTProjectBase::CountGroupAssignment() {
  if (!messageGroups_.empty()) ++messageGroups_.back().assignmentCount;
}

void CZTProjectBase::ClearMessageGroups() {
  std::vector<CZTObject*> heads;
  for (const CZTMessageWriter& group : messageGroups_)
    if (group.owner) heads.push_back(group.owner);
  messageGroups_.clear();
  // Inner heads hang below outer ones only once closed; each is deleted once.
  if (!heads.empty()) DeleteObjectList(heads, false, nullptr);
}
