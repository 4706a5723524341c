// CZTObject: the base of every object of the model. It holds a code, an
// object id, a class definition, a store of typed property values (one
// ValueEntry per property id, ascending), a 16-bit flag word (its lock is in a side table), and
// defines the virtual operations through which the rest of the program reads
// and writes properties, walks the ownership tree and serialises objects.
//
// The order of the virtual operations below is part of the design: other
// subsystems override them slot by slot. Do not reorder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/values/valueentry.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/locks.h"

namespace zt {
class CArchive;
}
class CZTClassDef;
class CZTChildIndex;
class CZTPropertyDef;
class CZTSynchroChangeSet;
struct Serialize2Options;
struct PropertyListsRecord;
struct EvaluationRecord;

// Status of an object or of one of its properties (flag word bits 0-1,
// entry flag bits 2-3).
enum TStatusFlag : int32_t {
  kNone = 0,
  kAdded = 1,
  kModified = 2,
  kDeleted = 3,
};

// Extended status (flag word bits 2-3, entry flag bits 4-5).
enum TStatusFlagExt : int32_t {
  kNoneExt = 0,
  kAddedExt = 1,
  kModifiedExt = 2,
  kDeletedExt = 3,
};

// The flag word of an object.
enum : uint16_t {
  kObjectFlags_StatusMask = 0x0003,
  kObjectFlags_StatusExtMask = 0x000C,
  kObjectFlags_Invalid = 0x0010,
  kObjectFlags_MarkMask = 0x03E0,  // mark 1 = bit 5 ... mark 5 = bit 9
};
inline constexpr int kObjectFlags_StatusExtShift = 2;
inline constexpr int kObjectFlags_FirstMarkBit = 5;

// Answer of GetIndexInParent for an object that is not in its owner's list.
inline constexpr int32_t kNotInParent = 2147483647;

// Values of GetPropertyStatusFlags for properties without own status.
inline constexpr int32_t kPropertyStatus_Fixed = -2;
inline constexpr int32_t kPropertyStatus_NoEntry = -1;

// Chooses the interned-code constructor.
struct InternedCodeTag {};
inline constexpr InternedCodeTag kInternedCode{};

// Declares, inside a class derived from CZTObject, the overrides of the
// value reads, writes and removals, for classes that answer some
// properties from members of their own; the second form adds the count.
#define ZT_DECLARE_VALUE_GET_PUT_OVERRIDES()                                                        \
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;     \
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;  \
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value, int32_t position)   \
      override;                                                                                  \
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;  \
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;    \
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value, int32_t position)     \
      override;                                                                                  \
  bool RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) override; \
  bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects)          \
      override;                                                                                  \
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override

#define ZT_DECLARE_VALUE_ACCESS_OVERRIDES()                    \
  int32_t GetValueCount(uint32_t propertyID) const override; \
  ZT_DECLARE_VALUE_GET_PUT_OVERRIDES()

class CZTObject {
 public:
  // No code, no class.
  CZTObject();
  // Code from the text (interned), class definition from the root.
  CZTObject(const wchar_t* code, int32_t classNumber);
  // The same with an already interned code.
  CZTObject(InternedString code, int32_t classNumber, InternedCodeTag);
  // Scratch objects (paste buffers, a view's container): never registered.
  explicit CZTObject(int32_t ignored);

  CZTObject(const CZTObject&) = delete;
  CZTObject& operator=(const CZTObject&) = delete;

  // Objects come from the small-object allocator with their exact size
  // (the virtual destructor hands the dynamic size back).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

  // ---- Virtual operations, in slot order ---------------------------------
  // The run-time class (the framework's run-time type information).
  virtual const std::type_info& GetRuntimeClass() const;
  virtual ~CZTObject();
  virtual void Serialize(zt::CArchive& archive);
  virtual int32_t GetClassID() const;
  virtual void PrepareForDeletion();
  virtual void SerializeTree(zt::CArchive& archive);
  virtual void SerializeExtra(zt::CArchive& archive);
  virtual void EmptyHook();
  virtual void SerializeValues(zt::CArchive& archive, bool withChildren);
  virtual void SerializeLinks(zt::CArchive& archive, bool withChildren, bool clearFirst);
  virtual void Serialize2_Type2(zt::CArchive& archive, const std::vector<uint16_t>* propertyIDs,
                                Serialize2Options& options);
  virtual void Serialize2_Type2_ForClip(zt::CArchive& archive,
                                        const std::vector<uint16_t>* propertyIDs,
                                        Serialize2Options& options);
  virtual void UpdateCodeFromProperties();
  virtual void ClearStatusFlag();
  virtual void SetAllMarks(bool on);
  virtual void SetMarks(uint32_t mask, bool on);
  virtual void SetMark(int32_t mark, bool on);
  // Fills a property from delimited text; answers the parser's last result
  // (0 or 1 = success, 2 or more or -1 = nothing changed).
  virtual int32_t SetPropertyValuesFromText(uint32_t propertyID, const wchar_t*& cursor,
                                            int32_t parseOption1, int32_t parseOption2,
                                            TValueType valueType, const wchar_t* separators,
                                            const wchar_t* terminators, bool references,
                                            bool autoGenerate);
  virtual bool DetachFromOwner();
  virtual CZTObject* CreateChild(const wchar_t* code);
  virtual CZTObject* GetOwner() const;
  virtual void SetOwner(CZTObject* owner);
  virtual uint32_t GetOwnerPropertyID() const;
  virtual uint32_t GetOwnerListPropertyID() const;
  virtual int32_t GetPropertyCount() const;
  virtual uint32_t GetPropertyIDAt(int32_t index) const;
  virtual int32_t GetValueCount(uint32_t propertyID) const;
  virtual bool HasPropertyValue(uint32_t propertyID, bool defaultCounts) const;
  virtual int32_t GetStoredValueCount(uint32_t propertyID) const;
  virtual int32_t FindMemberValuePosition(uint32_t propertyID, const CZTObject* object) const;
  virtual bool GetPropertyStatusFlags(uint32_t propertyID, int32_t& status,
                                      int32_t& statusExt) const;
  virtual bool SetPropertyStatusFlags(uint32_t propertyID, int32_t status, int32_t statusExt);
  virtual bool CopyPropertiesFrom(CZTObject* source, bool record, bool further);
  virtual CZTObject* Duplicate(CZTSynchroChangeSet* changeSet, bool record, bool style);
  // The values handed out are shallow copies borrowing any owned payload
  // from the store; they stay valid until the property changes.
  virtual bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const;
  virtual bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const;
  virtual bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                         int32_t position);
  virtual bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position);
  virtual bool PutPropertyValueList(uint32_t propertyID, std::vector<CZTValue>& values,
                                    int32_t position);
  virtual bool PutPropertyValueListMove(uint32_t propertyID, std::vector<CZTValue>& values,
                                        int32_t position);
  virtual bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position);
  virtual bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                             int32_t position);
  virtual bool RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly);
  virtual bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects);
  virtual bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position);
  virtual const ZTValueStore& GetValueEntries() const;
  virtual ZTValueStore& GetValueEntries();
  virtual ZTValueList* GetValueList(uint32_t propertyID);
  virtual ZTValueList* GetSortedValueList(uint32_t propertyID);
  virtual ValueEntry* FindOrAddValueEntry(uint32_t propertyID, bool create);
  virtual ValueEntry* FindValueEntry(uint32_t propertyID);
  // A cached evaluation record of this object for the context; the base
  // has none.
  virtual bool LookupEvaluationRecord(const void* context, EvaluationRecord** record);
  virtual bool LookupEvaluationRecordEx(const void* context, EvaluationRecord** record);
  virtual bool IsPersistent() const;
  // Called before the child list changes (and, on the owner, before a
  // child's table id changes), for owners that keep a directory of their
  // children: kChildAppended names the child added at the end,
  // kChildRemoved the child taken out; kChildListChanged says nothing more.
  // The base keeps none.
  static constexpr int32_t kChildAppended = 1;
  static constexpr int32_t kChildRemoved = 2;
  static constexpr int32_t kChildListChanged = 3;
  virtual void ChildDirectoryChanged(CZTObject* child, int32_t change);

  // ---- Non-virtual forms of the write operations (reach the base
  // behaviour past a subclass override) ------------------------------------
  bool PutPropertyValueBase(uint32_t propertyID, const CZTValue& value, int32_t position);
  bool PutPropertyValueResolvingBase(uint32_t propertyID, const CZTValue& value, int32_t position);
  bool PutPropertyValueMoveBase(uint32_t propertyID, CZTValue& value, int32_t position);
  bool PutPropertyValueMoveResolvingBase(uint32_t propertyID, CZTValue& value, int32_t position);
  bool PutPropertyValueListBase(uint32_t propertyID, std::vector<CZTValue>& values,
                                int32_t position);
  bool PutPropertyValueListMoveBase(uint32_t propertyID, std::vector<CZTValue>& values,
                                    int32_t position);
  bool ModifyPropertyValueBase(uint32_t propertyID, const CZTValue& value, int32_t position);
  bool RemovePropertyValueBase(uint32_t propertyID, const CZTValue& value, bool firstOnly);
  bool RemovePropertyValueAtBase(uint32_t propertyID, int32_t position, bool deleteObjects);
  bool SetPropertyStatusFlagsBase(uint32_t propertyID, int32_t status, int32_t statusExt);
  const ValueEntry* FindValueEntryConst(uint32_t propertyID) const;
  // The read of a number by a formula, in one store look-up and without a
  // copy of the value: how many values are stored for the property (0, 1,
  // 2 for more) and, when one, its type and, for Int4 and Float8, its
  // number. -1 when only the general reads can answer: the object's class
  // answers reads itself, or the id is routed to a field. The caller has
  // settled that the id is not a code alias (a user definition of kind
  // WBSKey). position is the store position where the caller found the
  // entry last, in this or another object (objects of a class lay their
  // stores out alike): tried first, and moved when the entry lies elsewhere.
  int32_t ReadSingleStoredNumber(uint32_t propertyID, uint16_t& position, uint32_t& type,
                                 double& number) const;

  // ---- Archive records (ztobject_serialize.cpp) ------------------------------
  // Reads first-generation value records; with counts each record carries
  // its number of values, else one.
  void ReadValueRecords(zt::CArchive& archive, int32_t recordCount, bool withCounts);
  // Second-generation value records (ztobject_serialize2.cpp): the keys of
  // the plan's single (multi = false) or multi list, each with its values.
  void WriteValueRecords2(zt::CArchive& archive, const PropertyListsRecord& plan,
                          int32_t recordCount, bool multi, Serialize2Options& options);
  void ReadValueRecords2(zt::CArchive& archive, int32_t recordCount, bool withCounts,
                         Serialize2Options& options);

  // ---- Fields ---------------------------------------------------------------
  InternedString GetCode() const { return m_code; }
  bool HasEmptyCode() const { return m_code == CZTStringPool::Empty(); }
  int32_t GetObjectID() const { return m_objectId; }
  void SetObjectID(int32_t objectId) { m_objectId = objectId; }
  CZTClassDef* GetClassDef() const { return m_classDef; }
  void SetClassDef(CZTClassDef* classDef) { m_classDef = classDef; }
  // Class definition by class number through the root (user classes too).
  void SetClassDefByNumber(int32_t classNumber);
  // The class number of the class definition, kNoClassID (0xFFFF) without one.
  int32_t GetClassNumber() const;
  uint16_t GetObjectFlags() const { return m_objectFlags; }
  uint8_t GetSubclassByte() const { return m_subclassByte; }
  void SetSubclassByte(uint8_t value) { m_subclassByte = value; }
  // The object's lock; taken by callers only, and only in multi-thread mode.
  // Few objects are ever locked, so the locks live in a side table keyed by
  // object, made on first request and dropped with the object.
  zt::CCriticalSection& GetLock() const;

  // ---- Status and flags -----------------------------------------------------
  TStatusFlag GetStatusFlag() const { return static_cast<TStatusFlag>(m_objectFlags & kObjectFlags_StatusMask); }
  void SetStatusFlagDirect(TStatusFlag status);
  TStatusFlagExt GetStatusFlagExt() const;
  // The status state machine; applied only while the root tracks status.
  void ChangeStatusFlag(TStatusFlag next);
  bool IsInvalid() const { return (m_objectFlags & kObjectFlags_Invalid) != 0; }
  void SetInvalidFlag(bool on);
  bool IsMarked(int32_t mark) const;

  // ---- Property access helpers ---------------------------------------------
  bool AddPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position);
  bool RemoveAllPropertyValues(uint32_t propertyID, bool deleteObjects);
  void RemoveAllValuesExceptTree();
  bool ReserveValues(uint32_t propertyID, int32_t count);
  int32_t FindObjectPosition(uint32_t propertyID, const CZTValue& objectValue, bool fromEnd) const;
  bool ReplaceRecMergeRule(const CZTValue& newValue, const CZTValue& oldValue);
  // Number of values of the store entry, without routing.
  int32_t GetStoredEntryValueCount(uint32_t propertyID) const;
  bool PutInt4Value(uint32_t propertyID, int32_t number);
  bool PutSymbolValue(uint32_t propertyID, InternedString text);
  bool PutEnumValue(uint32_t propertyID, const CZTEnum& value);
  bool PutObjectValue(uint32_t propertyID, CZTObject* object);
  bool SetValueTypeValue(int32_t number);
  int32_t GetTableID() const;
  bool HasTableID() const;
  const CZTObject* FindTableIDHolder() const;
  bool IsSystemObject() const;
  bool SetSystemObject(bool on);
  UTime GetFlagDate() const;
  bool SetDisplayAlias(InternedString text);
  InternedString GetDisplayAlias() const;
  bool SetDescriptionString(InternedString text);
  InternedString GetDescriptionString() const;
  InternedString GetUserDescriptionString() const;
  bool AddInvalidReason(int32_t reason);
  bool RemoveInvalidReason(int32_t reason);
  int32_t SetObjectReferencesFromText(uint32_t propertyID, const wchar_t*& cursor,
                                      TValueType valueType, const wchar_t* separators,
                                      const wchar_t* terminators, bool autoGenerate);
  // Appends, in position order, what the resolver makes of each stored value
  // of the property, null results included; the list is not emptied first.
  void CollectPropertyObjects(uint32_t propertyID, CZTObject* (*resolver)(const CZTValue&),
                              std::vector<CZTObject*>& out);

  // ---- Ownership tree ---------------------------------------------------------
  CZTObject* GetParent() const;
  int32_t GetChildCount() const;
  CZTObject* GetChildAt(int32_t position) const;
  void GetChildList(std::vector<CZTObject*>& children) const;
  // Range over the Child list's cells; the count, or -1 (no range) for a
  // list kept sorted by id. Children held as ids must be resolved by the
  // caller (CZTValue::GetObject).
  int32_t GetChildRange(CZTValue* const*& begin, CZTValue* const*& end);
  // The same range for walking backwards: the end first, then the beginning.
  int32_t GetChildRangeReversed(CZTValue* const*& end, CZTValue* const*& begin);
  int32_t GetIndexInParent() const;
  void CollectDescendants(std::vector<CZTObject*>& out) const;
  void GetLeafChildren(std::vector<CZTObject*>& out, bool sort);
  void CollectLeafWorks(std::vector<CZTObject*>& out, bool sort);
  CZTObject* FindProjectAncestor() const;
  CZTObject* GetProjectOf();

  CZTObject* CreateChildOfClass(const wchar_t* code, int32_t position, int32_t classNumber,
                                bool assignID, bool registerID);
  CZTObject* CreateChildOfClassInterned(InternedString code, int32_t position,
                                        int32_t classNumber, bool assignID, bool registerID);
  bool AddChild(CZTObject* child, int32_t position, bool replaceParent);
  bool AddChildList(const std::vector<CZTObject*>& children, bool setParentUnchecked);
  void SetParent(CZTObject* newOwner, int32_t position);
  bool RemoveParentLink(bool alsoFromOwner, CZTObject* owner);
  // Appends the child and sets its Parent, without undo record.
  static void LinkChild(CZTObject* parent, CZTObject* child);

  CZTObject* FindChild(const wchar_t* code, bool alsoDisplay) const;
  CZTObject* FindChildByCode(InternedString code, bool alsoDisplay) const;
  CZTObject* ScanChildrenForCode(InternedString code, bool alsoDisplay) const;
  CZTObject* FindChildInIndex(InternedString key) const;
  CZTObject* FindChildOfClass(int32_t classNumber) const;

  // ---- Codes ----------------------------------------------------------------------
  void SetCode(const wchar_t* text);
  void SetInternedCode(InternedString code);
  InternedString GetDisplayCode(bool fallBackToCode) const;
  bool SetDisplayCode(InternedString text);
  // The property Object_CodeDisplayNameOrAlias stands for on this object,
  // by the workspace's string display method: under 2 the alias when it is
  // not empty, under 1 and 2 the display string when it is not empty,
  // otherwise the code.
  uint32_t RouteDisplayNameOrAlias() const;

  // ---- Child index ----------------------------------------------------------------
  bool CreateChildIndex();
  bool RemoveChildIndex();
  CZTChildIndex* GetChildIndex() const;
  bool HasChildIndex() const;
  void RemoveFromChildIndex(CZTObject* child);
  void RekeyChildInIndex(CZTObject* child, InternedString oldKey, InternedString newKey);

  // Whether the id reads and writes the code (Code and its aliases).
  static bool IsCodeAlias(uint32_t propertyID);
  // False when the id is a field of the object (code, id, class, flags) and
  // the value is not of a kind that field takes; true for every other id.
  static bool FixedFieldTakes(uint32_t propertyID, const CZTValue& value);

  // ---- Copying and pegs (ztobject_copy.cpp) ---------------------------------------
  // Recreates the source's subtree under this object (same codes, classes
  // and positions), then copies the source's values onto this object; with
  // undoable, through recorded edits. Whether this object now has as many
  // children as the source; false for a null source, the object itself or
  // one of its ancestors.
  bool CopyTreeFrom(CZTObject* source, bool undoable);
  // A new peg (class 25) from this object (its RightPeg) to the right
  // object (its LeftPeg); null when no peg can be created.
  CZTObject* CreatePeg(CZTObject* rightObject, CZTSynchroChangeSet* changeSet, bool record);

  // ---- Deleting (ztobject_delete.cpp) ---------------------------------------------
  // First step of deleting this object: cuts the links other objects hold to
  // it (owned objects are unlinked in turn). Reverse ids in excluded keep
  // their back links. Always true.
  bool UnlinkForDeletion(bool recursive, const std::vector<uint32_t>* excluded);
  bool UnlinkChildrenForDeletion();
  // Appends the objects that go with this one: those reached through the
  // class's owning properties, transitively, then the left pegs.
  void CollectDependentObjects(std::vector<CZTObject*>& out) const;
  // Unlinks the peg from both its ends and from this object's peg lists,
  // then deletes it (queues it during a command run).
  bool RemovePeg(CZTObject* peg);

 private:
  bool ReadFixed(uint32_t propertyID, CZTValue& value) const;
  bool WriteFixed(uint32_t propertyID, const CZTValue& value, int32_t position, bool resolve);
  bool RemoveFixedAt(uint32_t propertyID, int32_t position);
  bool RemoveFixedByValue(uint32_t propertyID, const CZTValue& value);
  int32_t FixedValueCount(uint32_t propertyID) const;
  bool StoreAdd(uint32_t propertyID, CZTValue* cell, int32_t position);
  // The same with the property's definition already looked up (may be null).
  bool StoreAddWithDef(uint32_t propertyID, CZTValue* cell, int32_t position, CZTPropertyDef* def);
  bool StoreBulkAdd(uint32_t propertyID, std::vector<CZTValue>& values, int32_t position,
                    bool resolve, bool copyMany);
  bool UsesPerValueBulkAdd(uint32_t propertyID) const;
  void ChildIndexBeforeAdd(uint32_t propertyID, const CZTValue& value, int32_t position);
  // Tells the owner's directory of children that this child's table id is
  // about to change.
  void NoteTableIDChange();
  ValueEntry* CreateEntryAt(uint32_t propertyID);
  ValueEntry* CreateEntryWithDef(uint32_t propertyID, CZTPropertyDef* def);
  ValueEntry* SingleValueEntryFor(uint32_t propertyID, ValueEntry* entry, CZTPropertyDef*& def);
  const ValueEntry* ChildEntry() const;
  ValueEntry* ChildEntry();

  InternedString m_code;
  CZTClassDef* m_classDef = nullptr;
  ZTValueStore m_valueStore;
  int32_t m_objectId = -1;
  uint16_t m_objectFlags = 0;
  uint8_t m_subclassByte = 0;
  // Whether the side table holds a lock for this object (set under the
  // table's own mutex).
  mutable bool m_hasSideLock = false;
};

// Equality of two values as the property operations use it: Int4, Time,
// TimeSpan and Enum by number, Float8 by the double, Void, Symbol, WBS keys
// and references by payload, Object by the objects (an id resolved first),
// Bool by the byte; every other kind is never equal.
bool ValuesEqual(const CZTValue& a, const CZTValue& b);

// Reads one references-pass block whose object does not exist and discards
// it, so the rest of the stream stays aligned.
void DiscardLinksBlock(zt::CArchive& archive, bool withChildren);

// The property definition for an id: the active project's first, else the
// root's; a definition marked deleted counts as absent. Null without root.
CZTPropertyDef* LookupPropertyDefinition(uint32_t propertyID);

// Changes whenever the answer of LookupPropertyDefinition may change for
// some id (a definition indexed, unindexed or destroyed, another project
// made active), so a caller may keep a definition it looked up for as long
// as the generation stays the same. A definition's own settings (deletion
// mark, value type, accessor) change in place and are read anew.
uint64_t PropertyDefinitionGeneration();
void NotePropertyDefinitionsChanged();
