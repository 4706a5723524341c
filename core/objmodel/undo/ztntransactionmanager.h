// The data-server session of the open shared project: who is logged in at
// which site, whether the session is open, and the changes recorded for the
// next upload. There is one per application; the log-in object installs it
// with SetDataServerSession and GetDataServerSession answers null when none
// exists. Only what the object model asks of the session is here; the
// network side (log-in requests, transfers, notices) is not.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CZTObject;

class CZTNTransactionManager {
 public:
  // Kinds of a recorded object change (RecordObjectChange,
  // GetRecordedChangeKind).
  enum TChangeKind : int32_t {
    kChange_None = 0,
    kChange_Added = 1,
    kChange_Modified = 2,
    kChange_Deleted = 3,
  };

  CZTNTransactionManager() = default;
  virtual ~CZTNTransactionManager() = default;
  CZTNTransactionManager(const CZTNTransactionManager&) = delete;
  CZTNTransactionManager& operator=(const CZTNTransactionManager&) = delete;

  // The session is open while a login holds; a download-only copy is never
  // uploaded, so nothing in it is checked out.
  bool IsSessionOpen() const { return loggedIn_; }
  bool IsLoggedIn() const { return loggedIn_; }
  bool IsDownloadOnlyCopy() const { return offline_; }
  bool IsTracking() const { return tracking_; }

  // A successful log-in: the user part of the login name and the site (the
  // shared project's name on the server). Tracking starts with it.
  void SetLoggedIn(const std::wstring& userName, const std::wstring& siteName);
  void Logout();
  void SetDownloadOnlyCopy(bool on) { offline_ = on; }
  const std::wstring& GetUserName() const { return userName_; }
  const std::wstring& GetSiteName() const { return siteName_; }

  // Whether the open document was opened through the data server. The flag
  // belongs to the document; it is kept here until the document class
  // exists.
  bool IsDataServerDocument() const { return dataServerDocument_; }
  void SetDataServerDocument(bool on) { dataServerDocument_ = on; }

  // Records a change of an object for upload; only while tracking and for
  // registered objects. A later kind replaces an earlier one, except that an
  // object added in this session stays added until it is deleted.
  void RecordObjectChange(CZTObject* object, int32_t kind);
  // What is recorded for the object of the table: kChange_None when nothing,
  // kChange_Deleted also for no object.
  int32_t GetRecordedChangeKind(int32_t tableID, const CZTObject* object) const;
  void ClearRecordedChanges() { changes_.clear(); }

 private:
  std::wstring userName_;
  std::wstring siteName_;
  bool loggedIn_ = false;
  bool tracking_ = false;
  bool offline_ = false;
  bool dataServerDocument_ = false;
  std::map<int32_t, int32_t> changes_;  // object id -> kind
};

// The application's data-server session, or null.
CZTNTransactionManager* GetDataServerSession();
// Installs the session (null removes it); the caller keeps ownership.
void SetDataServerSession(CZTNTransactionManager* session);
