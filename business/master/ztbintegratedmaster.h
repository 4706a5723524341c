// CZTBIntegratedMaster (class 26): one row of the flat integrated master
// table, standing for one master instruction (input, output or use) with the
// final item, process, task selector and instruction settings in IMaster_*
// columns. Rows are the exchange form of the masters: tables read and write
// them, and they are kept apart from the project's object lists.
//
// Besides its own columns a row answers the EasyMaster column ids and some
// master-instruction ids (translated, or forwarded to its instruction), so
// that views and expressions can treat it like an EasyMaster row. Only the
// read operations translate; writes go to the id given.
#pragma once

#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"

class CZTBItem;
class CZTTimeExpressionV9;
class CZTValueRecord;

// Values of IMaster_InstructionType; 0 or no value is none.
enum TIntegratedMasterInstructionType : int32_t {
  kIMasterInstruction_None = 0,
  kIMasterInstruction_Input = 1,
  kIMasterInstruction_Use = 2,
  kIMasterInstruction_Output = 3,
};

class CZTBIntegratedMaster : public CZTObject {
 public:
  static constexpr int32_t kClassID = 26;
  static constexpr const wchar_t* kDefaultCode = L"";

  CZTBIntegratedMaster();
  explicit CZTBIntegratedMaster(const wchar_t* code);
  CZTBIntegratedMaster(InternedString code, InternedCodeTag);
  ~CZTBIntegratedMaster() override;

  static CZTBIntegratedMaster* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Clears the instruction's status first, then the row's own.
  void ClearStatusFlag() override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;

  // The column a property id is read from; ids without a column of their
  // own are answered unchanged.
  static uint32_t MapToIntegratedMasterPropertyID(uint32_t propertyID);

  // ---- Fields --------------------------------------------------------------
  // The master instruction the row stands for (classes 19, 20, 21), or null.
  CZTObject* GetInstruction() const { return m_instruction; }
  void SetInstruction(CZTObject* instruction) { m_instruction = instruction; }
  // Last sort key; INT_MAX is unset and sorts last.
  int32_t GetSequence() const { return m_sequence; }
  void SetSequence(int32_t sequence) { m_sequence = sequence; }
  // Rows that are not active are skipped when the masters are updated.
  bool IsActive() const { return m_active != 0; }
  void SetActive(bool active) { m_active = active ? 1 : 0; }

  // ---- Typed reads (null or 0 when unset) ------------------------------------
  // IMaster_FinalItem as an item.
  CZTBItem* GetFinalItem() const;
  // IMaster_Proc when it is a process (class 28).
  CZTObject* GetProcess() const;
  // The first master (class 18) of the process's Proc_Bom.
  CZTObject* GetProcessMaster() const;
  // The child of the process master coded IMaster_TaskSelectorCode; none for
  // an empty code.
  CZTObject* GetTaskSelector() const;
  int32_t GetInstructionType() const;

  // ---- Writes of one value: modified in place when set, else put; no undo
  // record --------------------------------------------------------------------
  bool SetInstructionType(int32_t type);
  bool SetInstructionCode(InternedString code);
  bool SetPrevProcNo(int32_t processNumber);
  // The expression is copied; a null expression changes nothing (false).
  bool SetTimeConstraintMin(const CZTTimeExpressionV9* expression);
  bool SetTimeConstraintMax(const CZTTimeExpressionV9* expression);
  bool SetScrap(double scrap);
  bool SetYield(double yield);
  // Replace every value by copies of the expressions in order; stop at the
  // first failed append. True when all went in (and for an empty list).
  using ExpressionList = std::vector<const CZTValueRecord*>;
  bool SetTimeConstraintMinExprs(const ExpressionList& expressions);
  bool SetTimeConstraintMaxExprs(const ExpressionList& expressions);

  // ---- Links, both directions, no undo record; the result of the second
  // write, false for a null target --------------------------------------------
  // The target's IMaster_ItemOrResource_Rev first, then the row's
  // IMaster_ItemOrResource.
  bool SetItemOrResource(CZTObject* itemOrResource);
  // The row's IMaster_Item first, then the item's IMaster_Item_Rev.
  bool SetItem(CZTObject* item);

 private:
  bool SetSingleValue(uint32_t propertyID, const CZTValue& value);
  bool ReplaceExpressions(uint32_t propertyID, const ExpressionList& expressions);
  // The object answered for the computed ids (392, 1814, 1815), or null.
  CZTObject* ComputedObject(uint32_t propertyID) const;

  CZTObject* m_instruction = nullptr;
  int32_t m_sequence = INT_MAX;
  uint8_t m_active = 1;
};

// The object as an integrated master row, or null.
CZTBIntegratedMaster* ToIntegratedMaster(CZTObject* object);

// Sort order of rows before they become masters or are written out: final
// item (grouping only), process selector code, process number, task
// selector code, instruction type, then sequence. Use a stable sort.
bool IntegratedMasterLess(const CZTBIntegratedMaster* a, const CZTBIntegratedMaster* b);

// The container under which the codes of a row's item or resources are
// found: the active project's item root for input and output rows, its
// resource root for use rows; null for anything else or without a project.
CZTObject* GetIntegratedMasterCodeRoot(CZTObject* row);
// Makes it the container the code property (1597) of a row offers; done by
// the business layer's start-up.
void InstallIntegratedMasterCodeRoot();
