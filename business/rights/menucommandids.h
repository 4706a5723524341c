// Window command ids of user menu commands (0xD000-0xD7FF): which the
// project's custom menu uses, and fresh ones for copied or inserted menu
// commands.
#pragma once

#include <cstdint>

class CZTObject;
class CZTSynchroChangeSet;

struct MenuCommandIDSet {
  static constexpr int32_t kFirstID = 0xD000;
  static constexpr int32_t kCount = 2048;
  uint64_t words[kCount / 64] = {};

  bool IsUsed(int32_t bit) const { return (words[bit / 64] >> (bit % 64)) & 1u; }
  void MarkUsed(int32_t bit) { words[bit / 64] |= uint64_t{1} << (bit % 64); }
};

// Marks the ids of every menu command below the custom menu; true while one
// is still free.
bool CollectUsedMenuCommandIDs(MenuCommandIDSet& used);
// Gives the command and its descendants, in order, the first free ids from
// the position on (undoable); commands without an id in the range keep
// theirs. False once the ids are exhausted; ids given so far stay.
bool AssignFreeMenuCommandIDs(CZTObject* command, MenuCommandIDSet& used, int32_t& position,
                              CZTSynchroChangeSet* changeSet, bool record);
