// CZTBBom (class 18): one node of an item's bill of materials. A master
// operation consumes items (master input instructions), produces items
// (master output instructions) and occupies resources (master use
// instructions); selectors group such steps. The type, process number and
// graphic position are members; everything else lives in the value store.
// The master owns the objects of its three instruction lists.
#pragma once

#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "business/project/custominfo.h"
#include "core/objmodel/objects/ztobject.h"

class CZTBItem;
class CZTBItemInstruction;
class CZTBTaskMaster;
class CZTBUseBomInstruction;
class CZTExpression;
class CZTSynchroChangeSet;

inline constexpr uint32_t kZTBBom_InputInstruction = 152;
inline constexpr uint32_t kZTBBom_OutputInstruction = 153;
inline constexpr uint32_t kZTBBom_SortOrderForSelector = 155;
inline constexpr uint32_t kZTBBom_ProcNo = 654;
inline constexpr uint32_t kZTBBom_ProcSelectorExpr = 658;
inline constexpr uint32_t kZTBBom_TaskSelectorExpr = 659;
inline constexpr uint32_t kBom_InputInstructionX = 765;
inline constexpr uint32_t kBom_FinalItem = 803;
inline constexpr uint32_t kZTBBom_InputItem = 1007;
inline constexpr uint32_t kZTBBom_Proc = 1013;
inline constexpr uint32_t kProc_BomList = 1014;
inline constexpr uint32_t kBom_LeftItem = 1795;
inline constexpr uint32_t kBom_LeftmostItem = 1796;
inline constexpr uint32_t kBom_RightItem = 1797;
inline constexpr uint32_t kBom_RightmostItem = 1798;
inline constexpr uint32_t kBom_PrevProc = 2986;
inline constexpr uint32_t kBom_NextProc = 2987;
inline constexpr uint32_t kBom_ProcSelectorValidPeriodStartTime = 2889;
inline constexpr uint32_t kBom_ProcSelectorValidPeriodEndTime = 2890;
inline constexpr uint32_t kBom_ProcSelectorLotSizeMin = 2891;
inline constexpr uint32_t kBom_ProcSelectorLotSizeMax = 2892;
inline constexpr uint32_t kBom_NextInputInstructions = 3536;
inline constexpr uint32_t kBom_GraphicBomX = 4531;
inline constexpr uint32_t kBom_GraphicBomY = 4532;

// Message: a group item was given where a single item is required.
inline constexpr int32_t kMsgGroupNotAllowedInField = 12551;

// TMasterType.
enum TMasterType : int32_t {
  kTypeProcessSelector = 0,
  kTypeMasterOperation = 1,
  kTypeInstructionSelector = 2,
  kTypeResLockTask = 6,
};

class CZTBBom : public CZTObject, public CZTCustomInfoHolder {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Bom";
  static constexpr uint8_t kTypeUnset = 255;

  CZTBBom();
  explicit CZTBBom(const wchar_t* code);
  CZTBBom(InternedString code, InternedCodeTag);
  ~CZTBBom() override;

  static CZTBBom* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  void SetAllMarks(bool on) override;
  void SetMarks(uint32_t mask, bool on) override;
  void SetMark(int32_t mark, bool on) override;

  // Property interface: type, process number and graphic position come from
  // members; owner item and left/right items are computed; every other id
  // goes to the value store.
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  virtual void CollectUseInstructions(std::vector<CZTBUseBomInstruction*>& out, bool firstOnly) const;
  virtual void CollectUseInstructionsRecursive(std::vector<CZTBUseBomInstruction*>& out,
                                               bool firstOnly) const;
  virtual bool IsPurchaseMaster() const { return false; }
  virtual bool IsManufacturingMaster() const { return true; }

  // ---- Typed accessors ---------------------------------------------------
  int32_t GetType() const;
  bool SetType(int32_t type);
  bool IsProcessSelector() const { return GetType() == kTypeProcessSelector; }
  bool IsMasterOperation() const { return GetType() == kTypeMasterOperation; }
  bool IsInstructionSelector() const { return GetType() == kTypeInstructionSelector; }
  int32_t GetProcNo() const;
  int32_t GetSortOrderForSelector() const;
  // The process (class 28) named by Proc, or null.
  CZTObject* GetProcess() const;
  // Links the master to the process (null unlinks) and renames it after it.
  bool SetProcess(CZTObject* process);
  CZTExpression* GetProcSelectorExpr(bool useDefault) const;
  bool SetProcSelectorExpr(CZTExpression* expression);
  CZTExpression* GetTaskSelectorExpr(bool useDefault) const;
  bool SetTaskSelectorExpr(CZTExpression* expression);
  bool SetProcSelectorValidPeriodStartTime(UTime time);
  bool SetProcSelectorValidPeriodEndTime(UTime time);
  bool SetProcSelectorLotSizeMin(double value);
  bool SetProcSelectorLotSizeMax(double value);
  // Whether the master's process selector accepts the context object (an
  // order being exploded); true without an expression.
  bool EvaluateProcSelector(CZTObject* context) const;
  // The nearest ancestor that is an item; null at the project or without one.
  CZTBItem* GetOwnerItem() const;
  // The same for any object of the master tree (master instructions too).
  static CZTBItem* FindOwnerItem(const CZTObject* object);
  // The parent's first task-master child (child order) of the type, or null.
  static CZTBTaskMaster* FindTaskMasterByType(const CZTObject* parent, int32_t type);

  // ---- Instruction lists (n is 0-based) -------------------------------------
  int32_t GetInputInstructionCount() const;
  int32_t GetOutputInstructionCount() const;
  int32_t GetUseInstructionCount() const;
  // The n-th instruction of class 19 (20, 21); null when absent or of another class.
  CZTBItemInstruction* GetInputInstruction(int32_t n) const;
  CZTBItemInstruction* GetOutputInstruction(int32_t n) const;
  CZTBUseBomInstruction* GetUseInstruction(int32_t n) const;
  CZTBItemInstruction* FindInputInstructionByItem(const CZTBItem* item) const;
  CZTBItemInstruction* FindOutputInstructionByItem(const CZTBItem* item) const;
  bool AddInputInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                           bool record);
  bool AddOutputInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                            bool record);
  bool AddUseInstruction(CZTObject* instruction, int32_t position, CZTSynchroChangeSet* changeSet,
                         bool record);
  // A new master input (output) instruction for the item, appended; null
  // when the instruction class cannot be made.
  CZTBItemInstruction* CreateInputInstruction(CZTBItem* item);
  CZTBItemInstruction* CreateOutputInstruction(CZTBItem* item);
  bool RemoveInputInstructionAt(int32_t n, bool deleteInstruction);
  void ClearInputInstructionX();

  // Raw members, for archive and tests.
  uint8_t GetTypeMember() const { return m_type; }
  bool GetFlag() const { return m_flag; }
  void SetFlag(bool on) { m_flag = on; }

 private:
  // Which member or computed group an id belongs to (0: none).
  static int32_t SpecialKind(uint32_t propertyID);
  bool ReadSpecial(int32_t kind, uint32_t propertyID, CZTValue& value, int32_t position,
                   bool& handled) const;
  // A put of any form on an intercepted id; handled is false for ids that
  // go on to the value store.
  bool WriteSpecial(uint32_t propertyID, const CZTValue& value, int32_t position, bool& handled);
  bool AddInputFromItemValue(const CZTValue& value);
  CZTBItemInstruction* CreateItemInstruction(CZTBItem* item, int32_t classNumber, uint32_t listID);
  CZTObject* ListAt(uint32_t listID, int32_t n) const;

  uint8_t m_type = kTypeUnset;
  int32_t m_procNo = INT_MAX;
  double m_graphicX = 0.0;
  double m_graphicY = 0.0;
  bool m_flag = false;
};

// The object as a master (class 18), or null.
CZTBBom* ToBom(CZTObject* object);
const CZTBBom* ToBom(const CZTObject* object);
