// Thread-local pools of temporary vectors for the recursive walks over work
// trees: a walk takes an empty vector (capacity kept from earlier use) and
// gives it back cleared, so that a deep recursion allocates nothing once the
// pool has warmed up. Each element type has its own pool per thread; the
// vectors are freed when the thread ends.
#pragma once

#include <memory>
#include <vector>

template <class T>
class PooledVector {
 public:
  PooledVector() : m_vector(Take()) {}
  PooledVector(const PooledVector&) = delete;
  PooledVector& operator=(const PooledVector&) = delete;
  ~PooledVector() { GiveBack(std::move(m_vector)); }

  std::vector<T*>& operator*() { return *m_vector; }
  std::vector<T*>* operator->() { return m_vector.get(); }

  // How many vectors the calling thread has allocated for this pool.
  static size_t AllocatedCount() { return Allocated(); }

 private:
  using Owned = std::unique_ptr<std::vector<T*>>;
  static std::vector<Owned>& Pool() {
    thread_local std::vector<Owned> pool;
    return pool;
  }
  static size_t& Allocated() {
    thread_local size_t count = 0;
    return count;
  }
  static Owned Take() {
    std::vector<Owned>& pool = Pool();
    if (pool.empty()) {
      ++Allocated();
      return std::make_unique<std::vector<T*>>();
    }
    Owned taken = std::move(pool.back());
    pool.pop_back();
    return taken;
  }
  static void GiveBack(Owned vector) {
    vector->clear();
    try {
      Pool().push_back(std::move(vector));
    } catch (...) {
      // Could not keep it: the vector is simply freed.
    }
  }

  Owned m_vector;
};
