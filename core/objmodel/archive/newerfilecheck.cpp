#include "core/objmodel/archive/newerfilecheck.h"

#include <atomic>

namespace {
std::atomic<QuietNewerFileReopenCheck> g_check{nullptr};
}  // namespace

void SetQuietNewerFileReopenCheck(QuietNewerFileReopenCheck check) { g_check = check; }

bool IsQuietNewerFileReopen() {
  const QuietNewerFileReopenCheck check = g_check;
  return check && check();
}
