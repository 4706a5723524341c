// Message objects (class 10): what the program tells the planner about a run.
// A message keeps its id, text and creation time in fields and everything
// else (related objects, time order) in the value store. Messages form a
// tree below the project's message list; a message with children is a group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/zttypes.h"

class CZTProjectBase;

class CZTMessage : public CZTObject {
 public:
  CZTMessage();
  explicit CZTMessage(const wchar_t* code);
  CZTMessage(InternedString code, InternedCodeTag);
  // Dynamic creation of an empty message.
  static CZTObject* CreateObject();

  // Messages are many and small: their storage comes from the small-object
  // allocator, released with the exact size.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  const std::type_info& GetRuntimeClass() const override;
  ~CZTMessage() override;
  void Serialize(zt::CArchive& archive) override;
  int32_t GetClassID() const override;
  void SerializeExtra(zt::CArchive& archive) override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  int32_t GetMsgID() const { return msgId_; }
  void SetMsgID(int32_t id) { msgId_ = id; }
  InternedString GetMsgString() const { return msgString_; }
  void SetMsgString(InternedString text);
  UTime GetMsgTime() const { return msgTime_; }
  void SetMsgTime(UTime time) { msgTime_ = time; }

  void SetMsgTimeOrder(int32_t order);
  // The time order, or INT_MAX when none is stored.
  int32_t GetMsgTimeOrder() const;
  void AddRelatedObjects(const std::vector<CZTObject*>& objects);
  // 1-based; null when there is no such value.
  CZTObject* GetRelatedObject(int32_t index) const;
  int32_t GetRelatedObjectCount() const;

  // Classification by id; groups look at the messages below them.
  bool IsError() const;
  bool IsWarning() const;
  // Errors, warnings and the counts of re-searched assignment positions:
  // the message window opens its dialog for these.
  bool IsNoteworthy() const;
  // TMsgSeverity, or kTMsgSeverity_Unidentified when the id is in no block.
  int32_t GetSeverity() const;
  // "System", "Logic", "I/O" or "GUI" from bits 8-9 of the id (interned).
  InternedString GetArea() const;
  // The workspace's suggestion for the id; empty while none is known.
  InternedString GetPossibleSolution() const;

 private:
  bool IsOwnProperty(uint32_t propertyID) const;
  bool IsComputedProperty(uint32_t propertyID) const;
  bool ReadOwn(uint32_t propertyID, CZTValue& value) const;
  bool WriteOwn(uint32_t propertyID, const CZTValue& value, int32_t position);
  void ResetOwn(uint32_t propertyID);

  int32_t msgId_ = 0;
  InternedString msgString_;
  UTime msgTime_;
};

// Local wall-clock seconds, the stamp of new messages.
UTime CurrentMessageTime();
// Appends a message (or group) to its list or group and makes that its
// Parent, by direct writes: message filing is not an undoable edit.
void LinkMessageBelow(CZTObject* parent, CZTObject* child);

// The record through which commands and scheduling steps emit messages; as
// an open message group it is kept on the project's stack.
struct CZTMessageWriter {
  CZTObject* owner = nullptr;  // parent of new messages; none = the project's list
  int32_t nextTimeOrder = 1;
  int32_t errorCount = 0;
  int32_t warningCount = 0;
  int32_t assignmentCount = 0;
  int32_t displaySeverityLevel = 1;

  void Init();
  // A stamped message below the owner (or the project's list); null when
  // there is no list or the created object is no message.
  CZTMessage* CreateMessage(int32_t id, int32_t timeOrder);
  CZTMessage* AddMessage(int32_t id, InternedString text, CZTObject* relatedObject);
  // Appends the message below the owner (the group message) and counts it.
  void AddToGroup(CZTMessage* message);
};

// Deletes the oldest messages of the project's list (at most 50).
void TrimLeadingMessages(CZTProjectBase* project);
// Link the project's open message groups into the message tree for the time
// of an export or evaluation, and take them out again.
void AttachOpenMessageGroups(CZTProjectBase* project);
void DetachOpenMessageGroups(CZTProjectBase* project);
