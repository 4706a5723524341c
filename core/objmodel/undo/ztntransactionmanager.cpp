#include "core/objmodel/undo/ztntransactionmanager.h"

#include "core/objmodel/objects/ztobject.h"

namespace {
CZTNTransactionManager* g_session = nullptr;
}

CZTNTransactionManager* GetDataServerSession() { return g_session; }
void SetDataServerSession(CZTNTransactionManager* session) { g_session = session; }

void CZTNTransactionManager::SetLoggedIn(const std::wstring& userName, const std::wstring& siteName) {
  userName_ = userName;
  siteName_ = siteName;
  loggedIn_ = true;
  tracking_ = true;
}

void CZTNTransactionManager::Logout() {
  loggedIn_ = false;
  tracking_ = false;
  userName_.clear();
  siteName_.clear();
}

void CZTNTransactionManager::RecordObjectChange(CZTObject* object, int32_t kind) {
  if (object == nullptr || !tracking_ || object->GetObjectID() < 0) return;
  if (kind < kChange_Added || kind > kChange_Deleted) return;
  auto [it, inserted] = changes_.emplace(object->GetObjectID(), kind);
  if (inserted) return;
  if (it->second == kChange_Added && kind == kChange_Modified) return;
  it->second = kind;
}

int32_t CZTNTransactionManager::GetRecordedChangeKind(int32_t /*tableID*/, const CZTObject* object) const {
  if (object == nullptr) return kChange_Deleted;
  auto it = changes_.find(object->GetObjectID());
  return it == changes_.end() ? kChange_None : it->second;
}
