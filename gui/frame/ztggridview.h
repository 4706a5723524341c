// The base of the views that show objects in a grid. This build holds what
// the undo history needs of it: the id of its settings object, running a
// grid command on its grid, and bringing the view to the front.
#pragma once

#include <cstdint>

namespace zt {
class CGridCommand;
class CGridControl;
}  // namespace zt
class CZTGGridViewProps;

class CZTGGridView {
 public:
  CZTGGridView() = default;
  virtual ~CZTGGridView();
  CZTGGridView(const CZTGGridView&) = delete;
  CZTGGridView& operator=(const CZTGGridView&) = delete;

  CZTGGridViewProps* GetSettings() const { return settings_; }
  void SetSettings(CZTGGridViewProps* settings) { settings_ = settings; }
  // The settings object's id, or 65535 without settings.
  int32_t GetSettingsObjectID() const;

  zt::CGridControl* GetGrid() const { return grid_; }
  void SetGrid(zt::CGridControl* grid) { grid_ = grid; }

  // Makes the view's window the active, focused one; a view that lives in a
  // window overrides it.
  virtual void Activate() {}
  // Runs the command on this view's grid; 1 on success.
  int32_t ExecuteGridCommand(zt::CGridCommand& command, int32_t type);
  // Wraps a command the grid hands over in an undo record and adds it to
  // the history, opening (and closing) a transaction when none is open.
  // Takes ownership of the command.
  bool RecordGridCommand(zt::CGridCommand* command);

 private:
  CZTGGridViewProps* settings_ = nullptr;
  zt::CGridControl* grid_ = nullptr;
};
