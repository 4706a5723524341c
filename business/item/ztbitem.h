// An item: a part, material or product. Its property values live in the
// value store; it keeps in members only the input and output work
// instructions that name it, sorted by object id (unsigned, so unregistered
// instructions come last), guarded by its lock in multi-thread mode. Items
// form groups: a group is an item that other items name in their Group.
#pragma once

#include <cstdint>
#include <set>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "business/project/custominfo.h"
#include "business/project/ztbgroup.h"
#include "core/objmodel/objects/ztobject.h"

class CZTBInputWorkInstruction;
class CZTBOutputWorkInstruction;
class CZTBSpec;
class CZTExpression;

class CZTBItem : public CZTBGroup, public CZTObject, public CZTCustomInfoHolder {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Item";

  CZTBItem();
  explicit CZTBItem(const wchar_t* code);
  CZTBItem(InternedString code, InternedCodeTag);
  ~CZTBItem() override;

  static CZTBItem* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  // Property interface: the instruction lists (240, 241) come from the
  // members; the ids computed from masters, BOMs and expressions are never
  // stored; every other id goes to the value store.
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const override;
  int32_t FindMemberValuePosition(uint32_t propertyID, const CZTObject* object) const override;
  ZT_DECLARE_VALUE_GET_PUT_OVERRIDES();

  // ---- Work instruction lists (locked in multi-thread mode) -------------------
  void AddInputWorkInstruction(CZTBInputWorkInstruction* instruction);
  void AddOutputWorkInstruction(CZTBOutputWorkInstruction* instruction);
  bool RemoveInputWorkInstruction(CZTBInputWorkInstruction* instruction);
  bool RemoveOutputWorkInstruction(CZTBOutputWorkInstruction* instruction);
  // Replace the vector's contents with a copy of the list.
  void GetInputWorkInstructions(std::vector<CZTBInputWorkInstruction*>& out) const;
  void GetOutputWorkInstructions(std::vector<CZTBOutputWorkInstruction*>& out) const;
  // Append the list without taking the lock.
  void GetInputWorkInstructionsUnlocked(std::vector<CZTBInputWorkInstruction*>& out) const;
  void GetOutputWorkInstructionsUnlocked(std::vector<CZTBOutputWorkInstruction*>& out) const;

  // ---- Group interface ---------------------------------------------------------
  CZTObject* GetObject() override { return this; }
  // A group is an item that others name in their Group (Item_Group_Rev).
  bool IsGroup() const override;
  int32_t GetGroupMemberCount() const override;
  CZTBGroup* GetGroupMember(int32_t index) const override;
  bool AddGroup(CZTBGroup* group);
  bool RemoveGroupAt(int32_t n, bool alsoBackReference);
  bool RemoveGroup(CZTBGroup* group, bool alsoBackReference);
  // With a visited set shared across one rebuild a member is added once;
  // without, a member the group already lists is not added again.
  bool AddGroupMember(CZTBGroup* member, std::unordered_set<CZTBGroup*>* visited);
  bool RemoveGroupMemberAt(int32_t n, bool alsoBackReference);
  bool RemoveGroupMember(CZTBGroup* member, bool alsoBackReference);
  bool RemoveFromAllGroups(bool alsoBackReferences);
  // The n-th (0-based) GroupContent value as an item, or null.
  CZTBItem* GetItemGroupMember(int32_t n) const;
  // Appends every GroupContent value as an item (nulls included).
  int32_t GetGroupContent(std::vector<CZTBItem*>& out) const;
  // Adds the groups of this item and their groups, each once.
  int32_t CollectGroupsRecursive(std::set<CZTBItem*>& out) const;

  // ---- Typed accessors ---------------------------------------------------------
  void SetColor(int32_t color);
  int32_t GetColor() const;
  int32_t GetColorNumber() const;
  CZTBSpec* GetSpec(uint32_t n) const;
  double GetNumSpec(int32_t n) const;
  double GetInventoryMin() const;
  double GetInventoryMax() const;
  bool GetInventoryConstraintFlag() const;
  double GetProductionFactor() const;
  void SetFluctuation(int32_t kind);
  int32_t GetFluctuation() const;
  double GetInventoryGraphMin() const;
  double GetInventoryGraphMax() const;
  double GetProductionGraphMin() const;
  double GetProductionGraphMax() const;
  double GetConsumptionGraphMin() const;
  double GetConsumptionGraphMax() const;
  double GetShippingGraphMin() const;
  double GetShippingGraphMax() const;
  double GetReceivingGraphMin() const;
  double GetReceivingGraphMax() const;
  void SetLowLevelCode(int32_t code);
  int32_t GetLowLevelCode() const;
  double GetManufacturingOrderQtyUnit() const;
  double GetManufacturingOrderQtyMin() const;
  double GetManufacturingOrderQtyMax() const;
  int32_t GetManufacturingOrderQtyCalcType() const;
  int32_t GetObtainMethod() const;
  int32_t GetTimeFixedLevel(int32_t status) const;
  int32_t GetOrderCount() const;
  CZTObject* GetOrder(int32_t n) const;
  void SetIsAutoGeneratedIntermediateItem(bool on);
  bool IsAutoGeneratedIntermediateItem() const;
  CZTValueRecord* GetInputInstructionSortExpr() const;
  CZTValueRecord* GetOutputInstructionSortExpr() const;
  CZTValueRecord* GetPeggingConditionExpr() const;
  CZTValueRecord* GetInventoryValidPeriodExpr() const;
  int32_t GetSplitParallelNumber() const;
  int32_t GetSplitReduceExcessQty() const;
  // MRP settings (business/ztbitem_mrpsettings.cpp): the stored value, else
  // the definition's default; null when neither gives one.
  CZTExpression* GetManufacturingLeadTimeMRP() const;  // 2236
  CZTExpression* GetCapacityExpr() const;              // 2842
  CZTExpression* GetResQtyExpression() const;          // 2843
  // 2237; a default that names the resource by object id is resolved.
  CZTObject* GetResource() const;

  // ---- Structure ---------------------------------------------------------------
  bool HasMasters() const { return GetChildCount() > 0; }
  // The master input (output) instructions that name this item.
  int32_t GetInputBomInstructions(std::vector<CZTObject*>& out) const;
  int32_t GetOutputBomInstructions(std::vector<CZTObject*>& out) const;

  // Whether the id is one the item computes and never reads from the store.
  static bool IsComputedProperty(uint32_t propertyID);

 private:
  using InputList = std::vector<CZTBInputWorkInstruction*>;
  using OutputList = std::vector<CZTBOutputWorkInstruction*>;

  int32_t ListSize(uint32_t propertyID) const;
  CZTObject* ListAt(uint32_t propertyID, int32_t index) const;
  bool PutListed(uint32_t propertyID, CZTObject* object);
  bool RemoveListedAt(uint32_t propertyID, int32_t position, bool deleteObjects);
  // Objects of a group property as items (non-items skipped).
  CZTBItem* ItemAt(uint32_t propertyID, int32_t n) const;

  InputList m_inputWorkInstructions;
  OutputList m_outputWorkInstructions;
};

// The object as an item (class 17), or null.
CZTBItem* ToItem(CZTObject* object);
