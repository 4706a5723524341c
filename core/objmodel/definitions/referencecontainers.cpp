#include "core/objmodel/definitions/referencecontainers.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_mutex;
std::map<uint32_t, ReferenceContainerFinder>& Finders() {
  static std::map<uint32_t, ReferenceContainerFinder> finders;
  return finders;
}

}  // namespace

void RegisterReferenceContainerFinder(uint32_t propertyID, ReferenceContainerFinder finder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (finder)
    Finders()[propertyID] = finder;
  else
    Finders().erase(propertyID);
}

ReferenceContainerFinder FindReferenceContainerFinder(uint32_t propertyID) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto found = Finders().find(propertyID);
  return found != Finders().end() ? found->second : nullptr;
}
