#include "business/rights/menucommandids.h"

#include <vector>

#include "business/rights/currentusertype.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/undo/undoableedit.h"

namespace {

constexpr uint32_t kMenuCommandID = 847;
constexpr int32_t kMenuIDCommandClass = 104;

// The command's bit in the set, or -1 when its id is outside the range.
int32_t MenuIDBit(CZTObject* command) {
  const int32_t id = GetAsInteger(command, kMenuCommandID, 1, -1);
  if (id < MenuCommandIDSet::kFirstID || id >= MenuCommandIDSet::kFirstID + MenuCommandIDSet::kCount) return -1;
  return id - MenuCommandIDSet::kFirstID;
}

}  // namespace

bool CollectUsedMenuCommandIDs(MenuCommandIDSet& used) {
  if (CZTObject* customMenu = GetProjectCustomMenu()) {
    std::vector<CZTObject*> below;
    customMenu->CollectDescendants(below);
    for (CZTObject* command : below) {
      if (command->GetClassNumber() != kMenuIDCommandClass) continue;
      const int32_t bit = MenuIDBit(command);
      if (bit >= 0) used.MarkUsed(bit);
    }
  }
  for (uint64_t word : used.words)
    if (word != ~uint64_t{0}) return true;
  return false;
}

bool AssignFreeMenuCommandIDs(CZTObject* command, MenuCommandIDSet& used, int32_t& position,
                              CZTSynchroChangeSet* changeSet, bool record) {
  if (command == nullptr) return false;
  if (MenuIDBit(command) >= 0) {
    while (position < MenuCommandIDSet::kCount && used.IsUsed(position)) ++position;
    if (position >= MenuCommandIDSet::kCount) return false;
    SetAsInteger(command, kMenuCommandID, MenuCommandIDSet::kFirstID + position, 1, changeSet, record);
    used.MarkUsed(position);
    ++position;
  }
  std::vector<CZTObject*> children;
  command->GetChildList(children);
  for (CZTObject* child : children)
    if (child != nullptr && !AssignFreeMenuCommandIDs(child, used, position, changeSet, record)) return false;
  return true;
}
