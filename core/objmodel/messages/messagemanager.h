// The project's message collector: long operations hand it each occurrence
// of a condition, and a flush turns the occurrences into a few message
// objects (one per number with the count, one per class for generated and
// deleted objects, one per object for the item loop).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/locks.h"

class CZTProjectBase;
class CZTMessage;
class CZTObject;

class CZTMessageManager {
 public:
  explicit CZTMessageManager(CZTProjectBase* project) : project_(project) {}
  // Collected messages that never reached a flush are deleted with it.
  ~CZTMessageManager();
  CZTMessageManager(const CZTMessageManager&) = delete;
  CZTMessageManager& operator=(const CZTMessageManager&) = delete;

  // Counts one occurrence of the number with its objects; always true.
  bool AddMessage(int32_t number, const std::vector<CZTObject*>* relatedObjects,
                  CZTObject* relatedObject);
  // One message per object and number; false when the object has one.
  bool AddObjectMessage(int32_t number, CZTObject* object,
                        const std::vector<CZTObject*>& furtherObjects);
  // A finished message to be filed at the next flush.
  void QueueReadyMessage(CZTMessage* message);
  // Files everything collected in the project's messages; false (and
  // everything kept) while the project takes no messages or has no list.
  bool Flush();

  // Collected, not yet flushed.
  size_t GetPendingCount() const;

 private:
  CZTMessage* NewMessage(int32_t number);
  void Finish(CZTMessage* message, int32_t number, const std::wstring& text, int32_t time);
  void FlushNumbered();
  void FlushObjectMessages();
  void FlushGenerated(int32_t number, CZTMessage* message, int32_t time);
  void FlushDeleted(int32_t number, CZTMessage* message, int32_t time);

  CZTProjectBase* project_;  // the owner
  std::map<int32_t, CZTMessage*> numbered_;
  std::map<int32_t, std::map<CZTObject*, CZTMessage*>> objectMessages_;
  std::vector<CZTMessage*> ready_;
  std::map<int32_t, int32_t> deletedCounts_;
  // Taken only in multi-thread mode; deleted counts nest inside numbered.
  zt::CCriticalSection numberedLock_;
  zt::CCriticalSection objectLock_;
  zt::CCriticalSection readyLock_;
  zt::CCriticalSection deletedLock_;
};

// The text of a string-table id with its arguments; a missing text shows as
// the id and its arguments.
std::wstring FormatLangMessage(uint32_t id, const std::vector<std::wstring>& args);
