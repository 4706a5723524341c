// The instruction masters: named kinds of instruction that many masters
// share. An input-instruction master (class 93) classifies master input
// instructions, an output-instruction master (94) master output instructions
// and a use-instruction master (38) master use instructions. The instruction
// takes its instruction master's code; the instruction master lists every
// instruction that points to it. All properties live in the value store.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTSynchroChangeSet;
struct PropertyChangeRecord;

// Properties of the instruction masters.
inline constexpr uint32_t kZTBInputInstructionMaster_Color = 540;
inline constexpr uint32_t kZTBOutputInstructionMaster_Color = 542;
inline constexpr uint32_t kZTBUseInstructionMaster_Color = 544;
inline constexpr uint32_t kZTBInputInstructionMaster_Comment = 642;
inline constexpr uint32_t kZTBOutputInstructionMaster_Comment = 641;
inline constexpr uint32_t kZTBUseInstructionMaster_Comment = 643;
inline constexpr uint32_t kZTBInputInstructionMaster_Order = 792;
// Back lists of the instructions that point to each kind of master.
inline constexpr uint32_t kZTBInputInstructionMaster_MasterInputInstruction = 460;
inline constexpr uint32_t kZTBOutputInstructionMaster_MasterOutputInstruction = 462;
inline constexpr uint32_t kZTBUseInstructionMaster_MasterUseInstruction = 162;

// Type (160) of a use-instruction master.
enum TUseInstMasterType : int32_t {
  kUseInstMasterTypeMainResource = 0,      // "M"
  kUseInstMasterTypeSubResource = 1,       // "S"
  kUseInstMasterTypeSetupSubResource = 2,  // "I", version-9 masters only
};
inline constexpr int32_t kUseInstMasterTypeUnset = 10000;

class CZTBInputInstructionMaster : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"InputInstructionMaster";

  CZTBInputInstructionMaster();
  explicit CZTBInputInstructionMaster(const wchar_t* code);
  CZTBInputInstructionMaster(InternedString code, InternedCodeTag);
  ~CZTBInputInstructionMaster() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  bool SetOrder(int32_t order);
  // Order with defaults; INT_MAX when nothing is found.
  int32_t GetStoredOrder() const;
  // GetStoredOrder, else the position among the siblings; INT_MAX when absent.
  int32_t GetOrder() const;
  // Color (Int4 only) with the definition default; INT_MAX otherwise.
  int32_t GetColor() const;
  // Appends the master input instructions of the list; the vector's size.
  int32_t CollectMasterInputInstructions(std::vector<CZTObject*>& out) const;

  // Gives the instructions of every input-instruction master of a code
  // change record their master's code. Always true.
  static bool PropagateCodeChange(const PropertyChangeRecord& record);
};

class CZTBOutputInstructionMaster : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"OutputInstructionMaster";

  CZTBOutputInstructionMaster();
  explicit CZTBOutputInstructionMaster(const wchar_t* code);
  CZTBOutputInstructionMaster(InternedString code, InternedCodeTag);
  ~CZTBOutputInstructionMaster() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  bool SetOrder(int32_t order);
  // Order with defaults, else the position among the siblings; INT_MAX when
  // absent. The smallest order is the main product.
  int32_t GetOrder() const;
  bool IsMain() const { return GetOrder() == 1; }
  int32_t GetColor() const;
  int32_t CollectMasterOutputInstructions(std::vector<CZTObject*>& out) const;

  static bool PropagateCodeChange(const PropertyChangeRecord& record);
};

class CZTBUseInstructionMaster : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"UseInstructionMaster";

  CZTBUseInstructionMaster();
  explicit CZTBUseInstructionMaster(const wchar_t* code);
  CZTBUseInstructionMaster(InternedString code, InternedCodeTag);
  ~CZTBUseInstructionMaster() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;

  bool SetType(int32_t type);
  // Type with defaults; kUseInstMasterTypeUnset when nothing is found.
  int32_t GetType() const;
  bool IsMainResource() const { return GetType() == kUseInstMasterTypeMainResource; }
  // The types offered for selection; the setup sub-resource only in the
  // version-9 master format.
  void GetTypeValues(std::vector<int32_t>& out) const;
  bool SetColor(int32_t color);
  int32_t GetColor() const;
  // The position among the siblings (there is no stored order).
  int32_t GetOrder() const;
  int32_t CollectMasterUseInstructions(std::vector<CZTObject*>& out) const;

  static bool PropagateCodeChange(const PropertyChangeRecord& record);
};

CZTBInputInstructionMaster* ToInputInstructionMaster(CZTObject* object);
CZTBOutputInstructionMaster* ToOutputInstructionMaster(CZTObject* object);
CZTBUseInstructionMaster* ToUseInstructionMaster(CZTObject* object);
const CZTBUseInstructionMaster* ToUseInstructionMaster(const CZTObject* object);

// ---- Links between instructions and instruction masters --------------------
// The instruction takes the master's code, leaves the list (listID) of the
// master its pointer (pointerID) named and, with addToMaster, joins the new
// master's list; the pointer then names the master. The result of the final
// write of the pointer; false without instruction or master. The master
// input, output and use instructions each link through it with their own
// pair of ids.
bool LinkInstructionToMaster(CZTObject* instruction, uint32_t pointerID, uint32_t listID,
                             CZTObject* master, bool addToMaster);
// The same through the undoable edits, so that undo restores code, lists
// and pointer.
bool UndoableLinkInstructionToMaster(CZTObject* instruction, uint32_t pointerID, uint32_t listID,
                                     CZTObject* master, bool addToMaster,
                                     CZTSynchroChangeSet* changeSet, bool record);
// The undoable link of a master input instruction to an input-instruction
// master.
bool UndoableSetInputInstructionMaster(CZTObject* instruction, CZTObject* master, bool addToMaster,
                                       CZTSynchroChangeSet* changeSet, bool record);

// ---- Find-or-create ----------------------------------------------------------
// The parent's child with the code that is an instruction master of the
// kind; when there is none and create is set, a new one appended to the
// parent through the undoable edits (recorded with the flag). Null
// otherwise; never an object of another class.
CZTBInputInstructionMaster* FindOrCreateInputInstructionMaster(CZTObject* parent,
                                                               InternedString code, bool create,
                                                               bool record);
CZTBOutputInstructionMaster* FindOrCreateOutputInstructionMaster(CZTObject* parent,
                                                                 InternedString code, bool create,
                                                                 bool record);
CZTBUseInstructionMaster* FindOrCreateUseInstructionMaster(CZTObject* parent, InternedString code,
                                                           bool create, bool record);
