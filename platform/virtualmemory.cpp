#include "platform/virtualmemory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#define ZT_HAS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZT_HAS_LEAK_CHECKER 1
#endif
#endif
#ifdef ZT_HAS_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace zt {
namespace {

// The page-aligned range that covers [address, address + bytes).
void PageRange(void* address, std::size_t bytes, void*& start, std::size_t& length) {
  const std::uintptr_t page = VirtualPageSize();
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(address) + bytes + page - 1) & ~(page - 1);
  start = reinterpret_cast<void*>(begin);
  length = end - begin;
}

}  // namespace

std::size_t VirtualPageSize() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

void* ReserveAddressSpace(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool CommitMemory(void* address, std::size_t bytes) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  void* start;
  std::size_t length;
  PageRange(address, bytes, start, length);
  return mprotect(start, length, PROT_READ | PROT_WRITE) == 0;
}

bool DecommitMemory(void* address, std::size_t bytes) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  void* start;
  std::size_t length;
  PageRange(address, bytes, start, length);
  // DONTNEED drops the pages (a private anonymous range reads back as zero);
  // PROT_NONE keeps a stray access from silently committing them again.
  return madvise(start, length, MADV_DONTNEED) == 0 && mprotect(start, length, PROT_NONE) == 0;
}

bool ReleaseAddressSpace(void* address, std::size_t bytes) {
  if (address == nullptr) return false;
  if (bytes == 0) return true;
  return munmap(address, bytes) == 0;
}

void RegisterLeakCheckRoot(const void* address, std::size_t bytes) {
#ifdef ZT_HAS_LEAK_CHECKER
  if (address != nullptr && bytes != 0) __lsan_register_root_region(address, bytes);
#else
  (void)address;
  (void)bytes;
#endif
}

void UnregisterLeakCheckRoot(const void* address, std::size_t bytes) {
#ifdef ZT_HAS_LEAK_CHECKER
  if (address != nullptr && bytes != 0) __lsan_unregister_root_region(address, bytes);
#else
  (void)address;
  (void)bytes;
#endif
}

}  // namespace zt
