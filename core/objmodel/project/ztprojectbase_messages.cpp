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
