#include "core/objmodel/messages/messagemanager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "core/objmodel/display/displaytext.h"

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/ztmessage.h"
#include "core/objmodel/messages/ztmessageids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"
#include "platform/unicodeconv.h"

namespace {

class SectionGuard {
 public:
  explicit SectionGuard(zt::CCriticalSection& section)
      : section_(IsMultiThreadMode() ? &section : nullptr) {
    if (section_) section_->Lock();
  }
  ~SectionGuard() {
    if (section_) section_->Unlock();
  }
  SectionGuard(const SectionGuard&) = delete;
  SectionGuard& operator=(const SectionGuard&) = delete;

 private:
  zt::CCriticalSection* section_;
};

// Numbers whose related objects are made a set before counting.
constexpr int32_t kSetNumbers[] = {
    12545, 12571, 12577, 12581, 12582, 12599, 12600, 12601, 12602, 12603, 12604, 12605, 12607,
    12610, 12611, 12612, 12613, 12614, 12615, 12639, 12640, 12641, 12642, 12643, 12646, 12648,
    12649, 12651, 12661, 12662, 12669, 12672, 12701, 12704, 12705, 12706, 12720, 12721, 12732,
    12733, 12851, 12852, 13571, 13585, 13594, 13636, 13638, 13640, 13641, 13645, 13646, 13856,
    13857, 14646};
// Numbers that keep no related objects once counted.
constexpr int32_t kDropRelatedNumbers[] = {12576, 12584, 14599, 14609, 14650};

constexpr size_t kMaxLoopPathUnits = 7900;

bool Contains(const int32_t* first, const int32_t* last, int32_t number) {
  return std::find(first, last, number) != last;
}

bool IsGeneratedNumber(int32_t number) {
  return number == kMsg_ObjectsGeneratedAuto || number == kMsg_ObjectsGenerated ||
         number == kMsg_ObjectsGeneratedMaster;
}

std::vector<CZTObject*> RelatedObjects(const CZTMessage& message, uint32_t propertyID) {
  std::vector<CZTValue> values;
  message.GetPropertyValues(propertyID, values);
  std::vector<CZTObject*> objects;
  objects.reserve(values.size());
  for (const CZTValue& v : values) objects.push_back(v.GetType() == kValueTypeObject ? v.GetObject() : nullptr);
  return objects;
}

int32_t ClassNumberOf(const CZTObject* object) {
  return object->GetClassDef() ? object->GetClassNumber() : object->GetClassID();
}

std::wstring ClassDisplayCode(int32_t classNumber) {
  CZTRootObject* root = GetRootObject();
  CZTClassDef* def = root ? root->GetClassDef(classNumber, true) : nullptr;
  if (!def) return L"";
  CZTValue value;
  if (def->GetPropertyValue(kDisplayString, value, 1) && value.GetType() == kValueTypeSymbol &&
      value.GetSymbol())
    return value.GetSymbol();
  return L"";
}

std::wstring CodeOf(const CZTObject* object) {
  return object && object->GetCode() ? object->GetCode() : L"NULL";
}

// Cuts the text to its first n UTF-16 code units, never inside a character.
void CutToUtf16Units(std::wstring& text, size_t n) {
  size_t units = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t width = static_cast<uint32_t>(text[i]) > 0xFFFF ? 2 : 1;
    if (units + width > n) {
      text.resize(i);
      return;
    }
    units += width;
  }
}

int32_t LocalNow() { return CurrentMessageTime(); }

}  // namespace

std::wstring FormatLangMessage(uint32_t id, const std::vector<std::wstring>& a) {
  const std::optional<std::wstring> format = zt::FindLangString(id, zt::GetCurrentLanguage());
  if (!format) {
    // Nothing is hidden from the user: a missing text shows its id and arguments.
    std::wstring missing = zt::MissingStringText(id, {});
    for (std::size_t i = 0; i < a.size(); ++i) missing += (i == 0 ? L" " : L", ") + a[i];
    return missing;
  }
  const std::vector<std::wstring_view> views(a.begin(), a.end());
  return SubstituteMessageArguments(*format, views);
}

CZTMessageManager::~CZTMessageManager() {
  for (auto& [number, message] : numbered_) delete message;
  for (auto& [number, inner] : objectMessages_)
    for (auto& [object, message] : inner) delete message;
  for (CZTMessage* message : ready_) delete message;
}

CZTMessage* CZTMessageManager::NewMessage(int32_t number) {
  const std::wstring code = std::to_wstring(number);
  CZTRootObject* root = GetRootObject();
  CZTObject* created = nullptr;
  if (root && root->GetObjectFactory())
    created = root->GetObjectFactory()->CreateObject(code.c_str(), kZTOMessage, false,
                                                     kObjectID_None, false);
  if (auto* message = dynamic_cast<CZTMessage*>(created)) return message;
  delete created;
  // Without a class definition for messages the factory makes none; the
  // occurrence is kept all the same.
  return new CZTMessage(code.c_str());
}

bool CZTMessageManager::AddMessage(int32_t number, const std::vector<CZTObject*>* relatedObjects,
                                   CZTObject* relatedObject) {
  SectionGuard guard(numberedLock_);
  CZTMessage*& message = numbered_[number];
  if (!message) message = NewMessage(number);
  if (number == kMsg_ObjectsDeleted) {
    {
      SectionGuard countGuard(deletedLock_);
      auto count = [this](CZTObject* object) {
        if (object) ++deletedCounts_[ClassNumberOf(object)];
      };
      count(relatedObject);
      if (relatedObjects)
        for (CZTObject* object : *relatedObjects) count(object);
    }
    message->RemovePropertyValueAt(kZTOMessage_RelatedObject, -1, false);
    return true;
  }
  std::vector<CZTObject*> objects;
  if (relatedObject) objects.push_back(relatedObject);
  if (relatedObjects)
    for (CZTObject* object : *relatedObjects) objects.push_back(object);
  message->AddRelatedObjects(objects);
  return true;
}

bool CZTMessageManager::AddObjectMessage(int32_t number, CZTObject* object,
                                         const std::vector<CZTObject*>& furtherObjects) {
  SectionGuard guard(objectLock_);
  auto& inner = objectMessages_[number];
  if (inner.count(object)) return false;
  CZTMessage* message = NewMessage(number);
  inner[object] = message;
  if (object) message->PutPropertyValue(kZTOMessage_RelatedObject, CZTValue(object), 0);
  std::vector<CZTValue> values;
  for (CZTObject* further : furtherObjects) values.emplace_back(further);
  if (!values.empty()) message->AddPropertyValues(kZTOMessage_RelatedObject2, values, 0);
  return true;
}

void CZTMessageManager::QueueReadyMessage(CZTMessage* message) {
  if (!message) return;
  SectionGuard guard(readyLock_);
  ready_.push_back(message);
}

size_t CZTMessageManager::GetPendingCount() const {
  size_t count = numbered_.size() + ready_.size();
  for (const auto& [number, inner] : objectMessages_) count += inner.size();
  return count;
}

void CZTMessageManager::Finish(CZTMessage* message, int32_t number, const std::wstring& text,
                               int32_t time) {
  CZTRootObject* root = GetRootObject();
  const int32_t order = root ? static_cast<int32_t>(root->TakeNextMessageID() + 1) : 0;
  message->SetMsgTimeOrder(order);
  message->SetMsgTime(time);
  message->SetMsgID(number);
  std::wstring copy = text;
  message->SetMsgString(CZTStringPool::Instance().InternWString(std::move(copy)));
  project_->AddMessageObject(message);
}

bool CZTMessageManager::Flush() {
  // Flushing files through the project, which hands messages back here while
  // it is not taking them; and without a list nothing could be filed.
  if (!project_ || !project_->IsDirectMessages()) return false;
  if (!project_->GetMessageContainer()) return false;
  FlushNumbered();
  FlushObjectMessages();
  std::vector<CZTMessage*> ready;
  ready.swap(ready_);
  for (CZTMessage* message : ready) project_->AddMessageObject(message);
  numbered_.clear();
  objectMessages_.clear();
  deletedCounts_.clear();
  return true;
}

void CZTMessageManager::FlushNumbered() {
  const int32_t time = LocalNow();
  for (auto& [number, message] : numbered_) {
    if (IsGeneratedNumber(number)) {
      FlushGenerated(number, message, time);
      continue;
    }
    if (number == kMsg_ObjectsDeleted) {
      FlushDeleted(number, message, time);
      continue;
    }
    if (Contains(std::begin(kSetNumbers), std::end(kSetNumbers), number)) {
      std::vector<CZTObject*> objects = RelatedObjects(*message, kZTOMessage_RelatedObject);
      std::sort(objects.begin(), objects.end());
      objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
      message->RemovePropertyValueAt(kZTOMessage_RelatedObject, -1, false);
      message->AddRelatedObjects(objects);
    }
    const int32_t n = message->GetRelatedObjectCount();
    const std::wstring text = FormatLangMessage(static_cast<uint32_t>(number), {std::to_wstring(n)});
    if (Contains(std::begin(kDropRelatedNumbers), std::end(kDropRelatedNumbers), number))
      message->RemovePropertyValueAt(kZTOMessage_RelatedObject, -1, false);
    Finish(message, number, text, time);
  }
}

void CZTMessageManager::FlushGenerated(int32_t number, CZTMessage* message, int32_t time) {
  std::vector<CZTObject*> objects = RelatedObjects(*message, kZTOMessage_RelatedObject);
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  if (objects.empty()) {
    delete message;
    return;
  }
  message->RemovePropertyValueAt(kZTOMessage_RelatedObject, -1, false);
  std::stable_sort(objects.begin(), objects.end(), [](CZTObject* a, CZTObject* b) {
    return ClassNumberOf(a) < ClassNumberOf(b);
  });
  CZTMessage* target = message;
  for (size_t first = 0; first < objects.size();) {
    const int32_t classNumber = ClassNumberOf(objects[first]);
    size_t last = first;
    while (last < objects.size() && ClassNumberOf(objects[last]) == classNumber) ++last;
    if (!target) target = NewMessage(number);
    target->AddRelatedObjects(std::vector<CZTObject*>(objects.begin() + first, objects.begin() + last));
    const std::wstring text = FormatLangMessage(
        static_cast<uint32_t>(number), {std::to_wstring(last - first), ClassDisplayCode(classNumber)});
    Finish(target, number, text, time);
    target = nullptr;
    first = last;
  }
}

void CZTMessageManager::FlushDeleted(int32_t number, CZTMessage* message, int32_t time) {
  if (deletedCounts_.empty()) {
    delete message;
    return;
  }
  CZTMessage* target = message;
  for (const auto& [classNumber, count] : deletedCounts_) {
    if (!target) target = NewMessage(number);
    const std::wstring text = FormatLangMessage(
        static_cast<uint32_t>(number), {std::to_wstring(count), ClassDisplayCode(classNumber)});
    Finish(target, number, text, time);
    target = nullptr;
  }
}

void CZTMessageManager::FlushObjectMessages() {
  const int32_t time = LocalNow();
  for (auto& [number, inner] : objectMessages_) {
    for (auto& [object, message] : inner) {
      std::wstring text;
      if (number == kMsg_ItemLoop) {
        std::wstring path;
        for (CZTObject* step : RelatedObjects(*message, kZTOMessage_RelatedObject2)) {
          path += CodeOf(step);
          path += L"->";
        }
        path += CodeOf(object);
        CutToUtf16Units(path, kMaxLoopPathUnits);
        text = FormatLangMessage(static_cast<uint32_t>(number), {CodeOf(object), path});
      } else {
        // No number but the item loop has a text of its own; the others are
        // still filed, with the object's code, so that none is lost.
        text = FormatLangMessage(static_cast<uint32_t>(number), {CodeOf(object)});
      }
      Finish(message, number, text, time);
    }
  }
}
