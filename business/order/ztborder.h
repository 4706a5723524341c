// An order: the top work of the order network, whose child works are its
// operations. It keeps its item and latest end time in fields, answers a set
// of derived properties computed from its operations and the pegs of the
// network (refusing to store them), and can form order groups.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "business/project/ztbgroup.h"
#include "business/work/ztbwork.h"

inline constexpr const wchar_t* kOrderDefaultCode = L"ORDER";

// Ids the order answers itself.
inline constexpr uint32_t kOrderProp_LeftOrder = 167;
inline constexpr uint32_t kOrderProp_RightOrder = 168;
inline constexpr uint32_t kOrderProp_SalesOrderPeggingLET = 889;
inline constexpr uint32_t kOrderProp_Item = 1192;
inline constexpr uint32_t kOrderProp_LET = 1194;
inline constexpr uint32_t kOrderProp_RightOrderEarliestPeggingLET = 1548;
inline constexpr uint32_t kOrderProp_OneToOnePeggingOrderSourceGeneric = 1593;
inline constexpr uint32_t kOrderProp_LeftmostOrder = 1793;
inline constexpr uint32_t kOrderProp_RightmostOrder = 1794;
inline constexpr uint32_t kOrderProp_IsAllOperationsAssigned = 2149;
inline constexpr uint32_t kOrderProp_FinalOperations = 2341;
inline constexpr uint32_t kOrderProp_FirstOperations = 2737;
inline constexpr uint32_t kOrderProp_LeftRecursiveOrder = 2756;
inline constexpr uint32_t kOrderProp_RightRecursiveOrder = 2758;
inline constexpr uint32_t kOrderProp_Operations = 3599;
inline constexpr uint32_t kOrderProp_OperationGroups = 3600;
inline constexpr uint32_t kOrderProp_ItemName = 4533;
inline constexpr uint32_t kOrderProp_CustomerName = 4534;

inline constexpr int32_t kOrderTypeGroupOrder = 9;
// Message shown when an item group is given as an order's item.
inline constexpr int32_t kMsgOrderItemIsGroup = 12566;

class CZTBOrder : public CZTBWork, public CZTBGroup {
 public:
  CZTBOrder();
  explicit CZTBOrder(const wchar_t* code);
  CZTBOrder(InternedString code, InternedCodeTag);
  ~CZTBOrder() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  bool IsOrder() const override { return true; }

  // Group interface: an order of type 9 is an order group.
  CZTObject* GetObject() override { return this; }
  bool IsGroup() const override;

  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const override;
  ZT_DECLARE_VALUE_GET_PUT_OVERRIDES();

  CZTObject* GetItem() const { return m_item; }
  // The latest end time; INT_MAX when unset.
  UTime GetLET() const;
  uint8_t GetExplosionMark() const { return GetSubclassByte(); }
  void SetExplosionMark(uint8_t mark) { SetSubclassByte(mark); }

  // Appends the order's operations in Child order: invalid children are
  // left out; a split-operation root gives its split operations (and
  // itself first when asked for).
  static void CollectOperations(CZTObject* order, std::vector<CZTBWork*>& out,
                                bool includeSplitRoots);
  // As CollectOperations, except that an order group, when asked, gives its
  // operation groups.
  static void CollectOperationsOrGroups(CZTObject* order, std::vector<CZTBWork*>& out,
                                        bool includeSplitRoots, bool groupsForOrderGroup);

  // Orders pegged to this one through its and its descendants' instructions,
  // each listed once in the order first met. The direct walks take pegs of
  // the filter's type (-1: any but internal) and return the number appended;
  // the recursive walks follow external and next-order pegs transitively and
  // list the order itself only when a chain leads back to it.
  static int32_t CollectLeftOrders(CZTObject* order, std::vector<CZTObject*>& out, int32_t pegTypeFilter,
                                   bool stopAfterFirst);
  static int32_t CollectRightOrders(CZTObject* order, std::vector<CZTObject*>& out, int32_t pegTypeFilter,
                                    bool stopAfterFirst);
  static void CollectLeftRecursiveOrders(CZTObject* order, std::vector<CZTObject*>& out, bool stopAfterFirst);
  static void CollectRightRecursiveOrders(CZTObject* order, std::vector<CZTObject*>& out);

  // ---- Editing rules (business/order/ordereditrules.cpp) ----
  // The Order_Type values the user may choose for the order, in offer order.
  static void CollectSelectableOrderTypes(CZTObject* order, std::vector<int32_t>& out);
  // The period kinds a forecast order offers; nothing for other orders.
  static void CollectSelectablePeriodKinds(CZTObject* order, std::vector<int32_t>& out);
  // Whether the master input instruction's version is one the order accepts
  // (an instruction without a version always is).
  static bool IsInputInstructionVersionAllowed(CZTObject* order, CZTObject* masterInput);
  // 1 forward, 2 backward; 0 for a stored direction of no known kind.
  static int32_t GetEffectiveAssignmentDirection(CZTObject* order, int32_t requested, int32_t inventoryMinDirection,
                                                 int32_t targetInventoryMinDirection);

  // OrderType (0 sales, 1 manufacturing, 2 purchase, 3 event, 4 and 6
  // inventory, 5 unofficial, ...), else its definition's default, else 1.
  // Static, like CollectOperations, so any order object may be asked.
  static int32_t GetOrderType(const CZTObject* order);
  static bool IsPurchaseOrder(const CZTObject* order) { return order != nullptr && GetOrderType(order) == 2; }
  // The n-th (0-based) order of the group's GroupMember list; null out of
  // range or for a member that is not an order. The count is the list's size.
  CZTBGroup* GetGroupMember(int32_t n) const override;
  int32_t GetGroupMemberCount() const override;

  // Ids whose value the order computes rather than stores.
  static bool IsDerivedProperty(uint32_t propertyID);

  // ---- Order status from and to the operations (business/ztborder_results.cpp) ----
  // Order_Status (0, 50, 100), written undoably only when it changes; 0 is
  // not added to an order that has no status.
  bool SetStatus(int32_t status, bool record);
  // INT_MAX when the order has no status.
  int32_t GetOrderStatus() const;
  // Completed orders complete their operations; a started order starts its
  // first operation when none has started yet.
  void PropagateResults(bool record) override;
  // The status summarised from the operations.
  void UpdateStatusFromChildren(bool record) override;
  // The level from the user's setting, else the larger of the level of the
  // order's status and the project's order level.
  int32_t UpdateQtyFixedLevel() override;

 private:
  bool PutItem(CZTObject* object, int32_t position);
  bool PutLET(const CZTValue& value, int32_t position);
  // The computed list of a list-valued derived id; false (logged) when no
  // routine computes it yet.
  bool ComputeList(uint32_t propertyID, std::vector<CZTObject*>& out) const;
  bool HoldsTableID() const;

  CZTObject* m_item = nullptr;
  UTime* m_letCell = nullptr;
};

// Whether every child work of the order is assigned: 0 not all (or no
// children), 1 all, 2 all with some on the dummy resource.
int32_t GetAllOperationsAssignedState(CZTObject* order);

// The object as an order, or null.
CZTBOrder* ToOrder(CZTObject* object);

// Appends the valid orders among the container's children; their number.
int32_t CollectValidOrders(CZTObject* container, std::vector<CZTObject*>& out);
// The container's first order of the item whose absolute inventory was
// calculated automatically; null when none.
CZTObject* FindAutoCalcAbsoluteInventoryOrder(CZTObject* container, CZTObject* item);
