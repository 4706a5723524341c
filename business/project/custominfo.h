// CZTCustomInfo: the base of the per-object property caches, and
// CZTCustomInfoHolder, the base of the business classes that carry one. The
// holder owns its object's cache; the project keeps the ids of the holders
// that have one, so all caches can be dropped at once.
#pragma once

#include <atomic>

class CZTCustomInfo {
 public:
  virtual ~CZTCustomInfo() = default;

 protected:
  CZTCustomInfo() = default;
};

class CZTCustomInfoHolder {
 public:
  CZTCustomInfoHolder() = default;
  CZTCustomInfoHolder(const CZTCustomInfoHolder&) = delete;
  CZTCustomInfoHolder& operator=(const CZTCustomInfoHolder&) = delete;
  virtual ~CZTCustomInfoHolder() { DeleteCustomInfo(); }

  // Worker threads read the cache without a lock: the pointer is published
  // only after the cache has been filled (release), and read with acquire.
  CZTCustomInfo* GetCustomInfo() const { return m_customInfo.load(std::memory_order_acquire); }
  void SetCustomInfo(CZTCustomInfo* info) { m_customInfo.store(info, std::memory_order_release); }
  void DeleteCustomInfo() { delete m_customInfo.exchange(nullptr, std::memory_order_acq_rel); }

 private:
  std::atomic<CZTCustomInfo*> m_customInfo{nullptr};
};
