#include "core/objmodel/messages/ztmessage.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_set>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/util/lowfragmentationallocator.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "platform/clock.h"

namespace {

// Section and field tags of a message's own archive block.
constexpr int32_t kArchiveSection = 10;
constexpr int32_t kArchiveTagID = 1;
constexpr int32_t kArchiveTagString = 2;
constexpr int32_t kArchiveTagTime = 3;
constexpr int32_t kArchiveEnd = -1;

// Index order of the message's own properties in GetPropertyIDAt.
constexpr uint32_t kOwnPropertyOrder[] = {kZTOMessage_MsgID, kZTOMessage_MsgTime,
                                          kZTOMessage_MsgString, kZTOMessage_Severity,
                                          kZTOMessage_Area, kZTOMessage_PossibleSolution};
constexpr int32_t kOwnPropertyCount = 6;

constexpr int32_t kMaxTrimmedMessages = 50;

CZTMessage* AsMessage(CZTObject* object) { return dynamic_cast<CZTMessage*>(object); }

// Whether a message anywhere below the given one satisfies the test.
template <typename Test>
bool AnyBelow(const CZTMessage& message, Test test) {
  std::vector<CZTObject*> children;
  message.GetChildList(children);
  for (CZTObject* child : children) {
    const CZTMessage* m = AsMessage(child);
    if (!m) continue;
    if (test(*m) || AnyBelow(*m, test)) return true;
  }
  return false;
}

// Whether one of the direct children satisfies the test; only children of
// the given id count when id is not 0.
template <typename Test>
bool AnyChild(const CZTMessage& message, int32_t id, Test test) {
  std::vector<CZTObject*> children;
  message.GetChildList(children);
  for (CZTObject* child : children) {
    const CZTMessage* m = AsMessage(child);
    if (m && (id == 0 || m->GetMsgID() == id) && test(*m)) return true;
  }
  return false;
}

}  // namespace

void LinkMessageBelow(CZTObject* parent, CZTObject* child) {
  parent->PutPropertyValue(kZTOObject_Child, CZTValue(child), 0);
  if (child->GetValueCount(kZTOObject_Parent) > 0)
    child->ModifyPropertyValue(kZTOObject_Parent, CZTValue(parent), 1);
  else
    child->PutPropertyValue(kZTOObject_Parent, CZTValue(parent), 0);
}

UTime CurrentMessageTime() { return static_cast<UTime>(static_cast<uint32_t>(zt::LocalNowSeconds())); }

// ---------------------------------------------------------------------------
// Construction

CZTMessage::CZTMessage() : msgString_(CZTStringPool::Empty()), msgTime_(kTimeNotSet) {
  SetClassDefByNumber(kZTOMessage);
}

CZTMessage::CZTMessage(const wchar_t* code)
    : CZTObject(code, kZTOMessage), msgString_(CZTStringPool::Empty()), msgTime_(kTimeNotSet) {}

CZTMessage::CZTMessage(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOMessage, kInternedCode),
      msgString_(CZTStringPool::Empty()),
      msgTime_(kTimeNotSet) {}

CZTMessage::~CZTMessage() = default;

CZTObject* CZTMessage::CreateObject() { return new CZTMessage(); }

void* CZTMessage::operator new(std::size_t size) { return lfa::AllocateBytes(size); }

void CZTMessage::operator delete(void* block, std::size_t size) noexcept {
  lfa::DeallocateBytes(block, size);
}

const std::type_info& CZTMessage::GetRuntimeClass() const { return typeid(CZTMessage); }

int32_t CZTMessage::GetClassID() const { return kZTOMessage; }

void CZTMessage::SetMsgString(InternedString text) {
  msgString_ = text ? text : CZTStringPool::Empty();
}

// ---------------------------------------------------------------------------
// Classification

bool CZTMessage::IsError() const {
  auto isError = [](const CZTMessage& m) { return m.IsError(); };
  switch (msgId_) {
    case kMsg_AssignWorkGroup:
      return AnyChild(*this, kMsg_AssignResultGroup, isError);
    case kMsg_FailedResources:
      return true;
    case kMsg_TentativeResultsGroup:
    case kMsg_AssignResultGroup:
    case kMsg_EvaluationValueGroup:
      return AnyBelow(*this, isError);
    case kMsg_RefExecGroup:
      return AnyChild(*this, 0, isError);
    default:
      return IsErrorMessageID(msgId_);
  }
}

bool CZTMessage::IsWarning() const {
  auto isWarning = [](const CZTMessage& m) { return m.IsWarning(); };
  switch (msgId_) {
    case kMsg_AssignWorkGroup:
      return AnyChild(*this, kMsg_AssignResultGroup, isWarning);
    case kMsg_TentativeResultsGroup:
    case kMsg_AssignResultGroup:
    case kMsg_EvaluationValueGroup:
      return AnyBelow(*this, isWarning);
    case kMsg_RefExecGroup:
      return AnyChild(*this, 0, isWarning);
    default:
      return IsWarningMessageID(msgId_);
  }
}

bool CZTMessage::IsNoteworthy() const {
  if (IsError() || IsWarning()) return true;
  switch (msgId_) {
    case kMsg_ResearchedPositions1:
    case kMsg_ResearchedPositions2:
    case kMsg_ResearchedPositions3:
    case kMsg_ResearchedPositions4:
    case kMsg_ResearchedPositions5:
      return true;
    default:
      return false;
  }
}

int32_t CZTMessage::GetSeverity() const {
  if (IsError()) return kTMsgSeverity_Error;
  if (IsWarning()) return kTMsgSeverity_Warning;
  if (IsInfoMessageID(msgId_)) return kTMsgSeverity_Info;
  return kTMsgSeverity_Unidentified;
}

InternedString CZTMessage::GetArea() const {
  static const wchar_t* const kAreas[] = {L"System", L"Logic", L"I/O", L"GUI"};
  return CZTStringPool::Instance().Intern(kAreas[(msgId_ & kMessageAreaMask) >> 8]);
}

InternedString CZTMessage::GetPossibleSolution() const {
  // The texts belong to the workspace, which does not exist yet in this
  // program; without one the answer is the empty text.
  return CZTStringPool::Empty();
}

// ---------------------------------------------------------------------------
// Value store helpers

void CZTMessage::SetMsgTimeOrder(int32_t order) {
  CZTValue value(order);
  if (GetValueCount(kZTOMessage_MsgTimeOrder) > 0)
    ModifyPropertyValue(kZTOMessage_MsgTimeOrder, value, 1);
  else
    PutPropertyValue(kZTOMessage_MsgTimeOrder, value, 1);
}

int32_t CZTMessage::GetMsgTimeOrder() const {
  CZTValue value;
  if (GetPropertyValue(kZTOMessage_MsgTimeOrder, value, 1) && value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return INT_MAX;
}

void CZTMessage::AddRelatedObjects(const std::vector<CZTObject*>& objects) {
  if (objects.empty()) return;
  std::vector<CZTValue> values;
  values.reserve(objects.size());
  for (CZTObject* object : objects) values.emplace_back(object);
  AddPropertyValues(kZTOMessage_RelatedObject, values, 0);
}

CZTObject* CZTMessage::GetRelatedObject(int32_t index) const {
  if (index < 1) return nullptr;
  CZTValue value;
  if (!GetPropertyValue(kZTOMessage_RelatedObject, value, index)) return nullptr;
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

int32_t CZTMessage::GetRelatedObjectCount() const {
  return GetValueCount(kZTOMessage_RelatedObject);
}

// ---------------------------------------------------------------------------
// Property access

bool CZTMessage::IsOwnProperty(uint32_t id) const {
  return id == kZTOMessage_MsgID || id == kZTOMessage_MsgString || id == kZTOMessage_MsgTime;
}

bool CZTMessage::IsComputedProperty(uint32_t id) const {
  return id == kZTOMessage_Severity || id == kZTOMessage_Area ||
         id == kZTOMessage_PossibleSolution;
}

int32_t CZTMessage::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + kOwnPropertyCount;
}

uint32_t CZTMessage::GetPropertyIDAt(int32_t index) const {
  if (index >= 0 && index < kOwnPropertyCount) return kOwnPropertyOrder[index];
  return CZTObject::GetPropertyIDAt(index - kOwnPropertyCount);
}

int32_t CZTMessage::GetValueCount(uint32_t propertyID) const {
  if (IsOwnProperty(propertyID) || propertyID == kZTOMessage_Severity ||
      propertyID == kZTOMessage_Area)
    return 1;
  if (propertyID == kZTOMessage_PossibleSolution) return IsInfoMessageID(msgId_) ? 0 : 1;
  return CZTObject::GetValueCount(propertyID);
}

bool CZTMessage::ReadOwn(uint32_t propertyID, CZTValue& value) const {
  switch (propertyID) {
    case kZTOMessage_MsgID:
      value = CZTValue(static_cast<int>(msgId_));
      return true;
    case kZTOMessage_MsgString:
      value = CZTValue(msgString_);
      return true;
    case kZTOMessage_MsgTime:
      value = CZTValue::FromTime(msgTime_);
      return true;
    case kZTOMessage_Severity: {
      int32_t severity = GetSeverity();
      if (severity == kTMsgSeverity_Unidentified) return false;
      value = CZTValue(CZTEnum(severity));
      return true;
    }
    case kZTOMessage_Area:
      value = CZTValue(GetArea());
      return true;
    case kZTOMessage_PossibleSolution:
      value = CZTValue(GetPossibleSolution());
      return true;
    default:
      return false;
  }
}

bool CZTMessage::GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const {
  if (IsOwnProperty(propertyID) || IsComputedProperty(propertyID)) {
    if (position != 0 && position != 1) return false;
    return ReadOwn(propertyID, value);
  }
  return CZTObject::GetPropertyValue(propertyID, value, position);
}

bool CZTMessage::GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const {
  if (IsOwnProperty(propertyID) || IsComputedProperty(propertyID)) {
    CZTValue value;
    if (ReadOwn(propertyID, value)) values.push_back(std::move(value));
    return true;
  }
  return CZTObject::GetPropertyValues(propertyID, values);
}

// Only a payload of the field's own kind is taken: a text field fed with a
// number would otherwise hold a number as a text pointer.
bool CZTMessage::WriteOwn(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (position != 0 && position != 1) return false;
  const TValueType type = value.GetType();
  switch (propertyID) {
    case kZTOMessage_MsgID:
      if (type != kValueTypeInt4) return false;
      msgId_ = value.GetInt4();
      return true;
    case kZTOMessage_MsgString:
      if (type != kValueTypeSymbol && type != kValueTypeWBSKey && type != kValueTypeWBSRef)
        return false;
      SetMsgString(value.GetSymbol());
      return true;
    case kZTOMessage_MsgTime:
      if (type != kValueTypeTime && type != kValueTypeInt4) return false;
      msgTime_ = value.GetInt4();
      return true;
    default:
      return false;
  }
}

void CZTMessage::ResetOwn(uint32_t propertyID) {
  switch (propertyID) {
    case kZTOMessage_MsgID: msgId_ = INT_MAX; break;
    case kZTOMessage_MsgString: msgString_ = CZTStringPool::Empty(); break;
    case kZTOMessage_MsgTime: msgTime_ = kTimeNotSet; break;
    default: break;
  }
}

bool CZTMessage::PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) {
  if (IsOwnProperty(propertyID)) return WriteOwn(propertyID, value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTMessage::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                           int32_t position) {
  if (IsOwnProperty(propertyID)) return WriteOwn(propertyID, value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTMessage::PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) {
  if (IsOwnProperty(propertyID)) return WriteOwn(propertyID, value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTMessage::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                               int32_t position) {
  if (IsOwnProperty(propertyID)) return WriteOwn(propertyID, value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTMessage::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                     int32_t position) {
  if (IsOwnProperty(propertyID)) return WriteOwn(propertyID, value, position);
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::ModifyPropertyValue(propertyID, value, position);
}

bool CZTMessage::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                       bool deleteObjects) {
  if (IsOwnProperty(propertyID)) {
    if (position < -1 || position > 1) return false;
    ResetOwn(propertyID);
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

bool CZTMessage::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                     bool firstOnly) {
  if (IsOwnProperty(propertyID)) {
    CZTValue current;
    ReadOwn(propertyID, current);
    if (!ValuesEqual(current, value)) return false;
    ResetOwn(propertyID);
    return true;
  }
  if (IsComputedProperty(propertyID)) return false;
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

// ---------------------------------------------------------------------------
// Archive form: the section 10 with the three fields, each behind its tag.

void CZTMessage::Serialize(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kArchiveSection;
    ar << kArchiveTagID << msgId_;
    ar << kArchiveTagString;
    const std::wstring_view text = msgString_ ? msgString_ : L"";
    CZTRootObject* root = GetRootObject();
    if (!root || root->IsUnicodeStrings())
      ar.WriteString(text);
    else
      ar.WriteStringAnsi(text);
    ar << kArchiveTagTime << msgTime_;
    ar << kArchiveEnd;
    ar << kArchiveEnd;
    return;
  }
  for (;;) {
    int32_t tag = 0;
    ar >> tag;
    if (tag == kArchiveEnd) return;
    if (tag != kArchiveSection) continue;
    for (;;) {
      int32_t field = 0;
      ar >> field;
      if (field == kArchiveEnd) break;
      if (field == kArchiveTagID) {
        ar >> msgId_;
      } else if (field == kArchiveTagString) {
        std::wstring text;
        ar.ReadStringEx(text);
        msgString_ = CZTStringPool::Instance().InternWString(std::move(text));
      } else if (field == kArchiveTagTime) {
        ar >> msgTime_;
      }
    }
  }
}

void CZTMessage::SerializeExtra(zt::CArchive& ar) {
  if (ar.IsStoring()) {
    ar << int32_t{0} << int32_t{kZTOMessage} << int32_t{-1};
    return;
  }
  int32_t word = 0;
  do {
    ar >> word;
  } while (word != -1);
}

// ---------------------------------------------------------------------------
// Writer

void CZTMessageWriter::Init() {
  owner = nullptr;
  nextTimeOrder = 1;
  errorCount = 0;
  warningCount = 0;
  assignmentCount = 0;
  // The message window's display-severity setting would replace this while
  // no archive is read; there is no message window in this program yet.
  displaySeverityLevel = 1;
}

CZTMessage* CZTMessageWriter::CreateMessage(int32_t id, int32_t timeOrder) {
  CZTObject* parent = owner;
  if (!parent) {
    CZTRootObject* root = GetRootObject();
    CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
    if (project) parent = project->GetMessageContainer();
  }
  if (!parent) return nullptr;
  const std::wstring code = std::to_wstring(id);
  CZTObject* created = parent->CreateChildOfClass(code.c_str(), 0, kZTOMessage, true, true);
  CZTMessage* message = AsMessage(created);
  if (!message) return nullptr;
  message->SetMsgTimeOrder(timeOrder != 0 ? timeOrder : nextTimeOrder);
  ++nextTimeOrder;
  message->SetMsgTime(CurrentMessageTime());
  message->SetMsgID(id);
  return message;
}

CZTMessage* CZTMessageWriter::AddMessage(int32_t id, InternedString text,
                                         CZTObject* relatedObject) {
  CZTMessage* message = CreateMessage(id, 0);
  if (!message) return nullptr;
  if (relatedObject) message->AddRelatedObjects({relatedObject});
  message->SetMsgString(text);
  return message;
}

void CZTMessageWriter::AddToGroup(CZTMessage* message) {
  if (!message || !owner) return;
  if (message->IsError())
    ++errorCount;
  else if (message->IsWarning())
    ++warningCount;
  LinkMessageBelow(owner, message);
}

// ---------------------------------------------------------------------------
// Maintenance of the project's messages

void TrimLeadingMessages(CZTProjectBase* project) {
  if (!project) return;
  CZTObject* list = project->GetMessageContainer();
  if (!list) return;
  std::vector<CZTObject*> children;
  list->GetChildList(children);
  const size_t count = std::min(children.size(), static_cast<size_t>(kMaxTrimmedMessages));
  std::vector<CZTObject*> oldest(children.begin(), children.begin() + count);
  if (oldest.empty()) return;
  oldest.erase(std::remove(oldest.begin(), oldest.end(), nullptr), oldest.end());
  RemoveChildrenInSet(list, std::unordered_set<CZTObject*>(oldest.begin(), oldest.end()));
  DeleteObjectList(oldest, false, nullptr);
}

void AttachOpenMessageGroups(CZTProjectBase* project) {
  if (!project || !project->GetSerializeMessageObjects()) return;
  CZTObject* list = project->GetMessageContainer();
  if (!list) return;
  // A copy: linking must not disturb the project's own stack.
  std::vector<CZTObject*> heads;
  for (const CZTMessageWriter& group : project->GetOpenMessageGroups())
    if (group.owner) heads.push_back(group.owner);
  if (heads.empty()) return;
  CZTObject* previous = nullptr;
  for (auto it = heads.rbegin(); it != heads.rend(); ++it) {
    if (previous) LinkMessageBelow(*it, previous);
    previous = *it;
  }
  LinkMessageBelow(list, previous);
}

void DetachOpenMessageGroups(CZTProjectBase* project) {
  if (!project) return;
  const auto& groups = project->GetOpenMessageGroups();
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
    CZTObject* head = it->owner;
    if (!head) continue;
    CZTObject* parent = head->GetParent();
    if (!parent) continue;
    head->RemovePropertyValue(kZTOObject_Parent, CZTValue(parent), true);
    parent->RemovePropertyValue(kZTOObject_Child, CZTValue(head), true);
  }
}
