// What the list steps read of the active view's selection. The desktop's
// views live above the scheduling layer, so they answer through this
// interface, installed by the desktop; without it (a headless run) there is
// no active view.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;

// The kind of view that decides where a selection comes from.
enum class ZTPSelectionViewKind {
  kNone,             // no workspace, or no active view
  kNoTableView,      // an active view that holds no table view or chart
  kTimeChart,        // the active view is a time chart
  kDispatchingView,  // the first table view is a dispatching view
  kTableView,        // the first table view is any other table view
};

class IZTPViewSelection {
 public:
  virtual ~IZTPViewSelection() = default;
  virtual ZTPSelectionViewKind GetActiveViewKind() = 0;
  // Time chart and dispatching view: the selected works.
  virtual void GetSelectedWorks(std::vector<CZTObject*>& out) = 0;
  // Time chart rows or table view selection: the selected objects of the class.
  virtual void GetSelectedObjectsOfClass(int32_t classID, std::vector<CZTObject*>& out) = 0;
  // Time chart: the orders of the selection.
  virtual void GetSelectedOrders(std::vector<CZTObject*>& out) = 0;
  // Dispatching view: appends the operations of the selected use instructions.
  virtual void AddOperationsOfSelectedInstructions(std::vector<CZTObject*>& out) = 0;
  // Table view: every selected object.
  virtual void GetSelectedObjects(std::vector<CZTObject*>& out) = 0;
};

// Not owned; null means no active view.
void SetViewSelection(IZTPViewSelection* selection);
IZTPViewSelection* GetViewSelection();
