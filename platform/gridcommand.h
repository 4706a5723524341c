// Undo commands of the grid kit. A grid view hands each command it is given
// to the undo history, which later executes it again with a command type
// (0 to 3, passed through unchanged; their meaning is the grid's own).
#pragma once

#include <cstdint>

namespace zt {

class CGridControl;

class CGridCommand {
 public:
  CGridCommand() = default;
  virtual ~CGridCommand() = default;
  CGridCommand(const CGridCommand&) = delete;
  CGridCommand& operator=(const CGridCommand&) = delete;

  // Performs the command on the grid; 1 on success.
  virtual int32_t Execute(CGridControl* grid, int32_t type) = 0;
};

}  // namespace zt
