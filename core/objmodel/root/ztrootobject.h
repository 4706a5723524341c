// The root of the object model of one open document: the definition tables,
// the projects, the object factory and the object-id table. Exactly one root
// exists while a document is open; every part of the program reaches it
// through GetRootObject().
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/objectidtable.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/root/ztusynchro.h"
#include "platform/locks.h"

class ArchiveLoadContext;
class CZTProjectBase;
class CZTClassDef;
class CZTInCodeFunction;
class CZTMessage;
class CZTSynchroChangeSet;
class CZTObjectFactory;
class CZTPropertyDef;
class CZTValue;

// What the document is doing; several parts of the program test it. A setter
// that saved the previous mode restores it when it ends.
enum TRootEditMode : int32_t {
  kEditMode_SetUp = 0,
  kEditMode_ReportingForeignOpen = 1,
  kEditMode_Exporting = 2,
  kEditMode_Reading = 3,
  kEditMode_Saving = 4,
  kEditMode_Arranging = 5,
  kEditMode_Idle = 7,
  kEditMode_CommandRun = 8,
  kEditMode_DestroyingProject = 9,
  kEditMode_Closing = 10,
  kEditMode_Receiving = 11,
  kEditMode_Uploading = 12,
  kEditMode_ApplyingLayout = 13,
  kEditMode_OpeningWindow = 14,
  kEditMode_Undo = 15,
  kEditMode_Redo = 16,
  kEditMode_ExportingXml = 18,
};

// Value type answered for a property without definition (names no kind).
inline constexpr int32_t kValueTypeNoDefinition = 48;

// Document archive modes.
inline constexpr int32_t kArchiveMode_ProjectFile = 0;
inline constexpr int32_t kArchiveMode_ParameterFile = 2;

// Destroys a load context where its type is complete (ztrootobject_serialize.cpp).
struct ArchiveLoadContextDeleter {
  void operator()(ArchiveLoadContext* context) const;
};

// Orders interned codes as UTF-16 code-unit strings; one pointer is equal at
// once.
struct InternedCodeLess {
  bool operator()(InternedString a, InternedString b) const;
};

// The root is also the root node of the document's observer graph: a
// broadcast of object changes starts at it.
class CZTRootObject : public CZTObject, public CZTUSynchro_MultiConvention {
 public:
  // The root's handler of object-change events (kind 2).
  class CSynchro_Object : public CZTGSynchro_Object {
   public:
    explicit CSynchro_Object(CZTRootObject* root) : CZTGSynchro_Object(root) {}
    bool OnObjectsChanged(CZTSynchroChangeSet* changeSet) override;
  };

  static constexpr size_t kPropertyDefTableSize = 10000;
  static constexpr size_t kTextBufferBytes = 160000;
  static constexpr size_t kShortTextBufferChars = 8000;

  // A bare root (as dynamic creation from an archive makes it): empty
  // containers, no code, buffers or factory. CreateRootObject makes the
  // complete one.
  CZTRootObject();
  ~CZTRootObject() override;

  // --- Object creation (through the root's factory) ---
  CZTObject* CreateObject(const wchar_t* code, int32_t classID, bool assignID, bool registerID);
  CZTObject* CreateObjectWithID(const wchar_t* code, int32_t objectID, int32_t classID,
                                bool registerID);
  CZTObject* CreateObjectWithSymbol(InternedString code, int32_t classID, bool assignID,
                                    bool registerID);
  CZTObjectFactory* GetObjectFactory() const { return factory_.get(); }

  // --- Object-id table ---
  void RegisterObjectID(CZTObject* object);
  bool UnregisterObjectID(CZTObject* object);
  bool UnregisterObjects(const std::vector<CZTObject*>& objects);
  CZTObject* LookupObjectFromObjectID(int32_t objectID);
  void RebuildObjectIDTable(bool alsoProject);
  void CollectRegisteredObjects(std::vector<CZTObject*>& out);
  void SyncObjectIDTable();
  // Pre-sizes the table from the count stored in an archive header; a count
  // from a file never reserves more than CZTObjectIDTable::kMaxPresize.
  void PresizeObjectIDTable(uint32_t expectedCount);
  const std::vector<CZTObject*>& GetDuplicateIDObjects() const { return idTable_.Duplicates(); }

  // --- Definitions: containers ---
  CZTObject* GetPropertyDefContainer();
  CZTObject* GetClassDefContainer();
  CZTObject* GetLocaleDefContainer();
  CZTClassDef* LookupOrCreateClassDef(int32_t classID, InternedString code);
  // The bootstrap caches the containers it creates, before they have the
  // class definitions by which the look-ups above find them.
  void SetClassDefContainer(CZTObject* container) { classDefContainer_ = container; }
  void SetPropertyDefContainer(CZTObject* container) { propertyDefContainer_ = container; }
  // Appends the children of the class-definition container; answers the
  // vector's new size.
  size_t GetClassDefs(std::vector<CZTClassDef*>& out);
  // The same for generic lists (userdefinitions.cpp). CollectAllPropertyDefs
  // appends the property definitions of the property-definition container
  // and of every class definition; answers how many it found.
  size_t CollectClassDefs(std::vector<CZTObject*>& out);
  size_t CollectAllPropertyDefs(std::vector<CZTPropertyDef*>& out);
  // Fills a new root with the meta-model's built-in class and property
  // definitions (finding existing ones first) and applies the settings table.
  void CreateBuiltInDefinitions();

  // --- Definitions: look-ups (project first when asked, deleted ones skipped
  // unless asked) ---
  CZTPropertyDef* GetPropertyDef(uint32_t propertyID, bool useProject = true,
                                 bool includeRemoved = false) const;
  CZTPropertyDef* FindPropertyDefByName(InternedString code, bool useProject = true,
                                        bool includeRemoved = false) const;
  CZTClassDef* GetClassDef(int32_t classID, bool userClassesFirst = true) const;
  CZTClassDef* FindClassDefByName(InternedString code, bool useProject = true) const;
  int32_t GetPropertyValueType(uint32_t propertyID) const;
  uint16_t GetPropertyIDByName(InternedString code, bool anyState) const;

  // Finds or creates the definition of a property; true when it created one.
  bool RegisterPropertyDef(CZTPropertyDef*& out, const wchar_t* code, uint32_t propertyID,
                           int32_t valueType, bool multiValued, bool readOnly,
                           int32_t classID = 3, bool searchRoot = true);

  // --- Definitions: table maintenance ---
  void RebuildPropertyDefNameIndex();
  void IndexPropertyDefByName(InternedString code, CZTPropertyDef* definition);
  // Ids outside the table are refused (false) rather than written past it.
  bool SetPropertyDefAt(uint32_t propertyID, CZTPropertyDef* definition);
  // Re-key a definition after its code changed. A clash with another
  // definition of the new code is reported to the project (12302, 12303) and
  // does not stop the re-keying.
  void RenamePropertyDefKey(CZTPropertyDef* definition, InternedString oldCode);
  void RenameClassDefKey(CZTClassDef* definition, InternedString oldCode);
  // The same, finding the old entry by the definition itself; with
  // recordUndo non-null the re-keying is recorded in the command manager.
  void RenamePropertyDefKeyUndoable(CZTPropertyDef* definition, void* recordUndo);
  void RenameClassDefKeyUndoable(CZTClassDef* definition, void* recordUndo);
  // Moves a class definition in the by-code map (the old entry, when present,
  // is dropped; the current code is entered in any case).
  void RekeyClassDefByName(CZTClassDef* definition, InternedString oldCode) {
    RenameClassDefKey(definition, oldCode);
  }
  void IndexClassDef(CZTClassDef* definition);
  const std::map<InternedString, CZTPropertyDef*, InternedCodeLess>& PropertyDefsByName() const {
    return propertyDefsByName_;
  }
  const std::vector<CZTPropertyDef*>& PropertyDefsByID() const { return propertyDefsByID_; }

  // Default texts waiting until the document's display settings exist.
  void StorePendingDefaultText(uint32_t propertyID, const wchar_t* text);
  const std::map<uint32_t, std::wstring>& PendingDefaultTexts() const { return pendingDefaults_; }

  // --- Built-in function registry (its child "InCodeFunction"); null until
  // the schema set-up creates it ---
  CZTInCodeFunction* GetInCodeFunctionRegistry() const { return inCodeFunctionRegistry_; }
  void SetInCodeFunctionRegistry(CZTInCodeFunction* registry) {
    inCodeFunctionRegistry_ = registry;
  }

  // --- Projects ---
  // Creates the project and tells the main frame (through the hook below)
  // to refresh its scheduling-parameter buttons.
  CZTProjectBase* CreateProject(const wchar_t* code);
  using ProjectCreatedHook = void (*)(CZTProjectBase* project);
  static void SetProjectCreatedHook(ProjectCreatedHook hook);
  CSynchro_Object* GetSynchroObject() const { return synchroObject_.get(); }
  CZTProjectBase* GetProject(int index) const;
  int GetProjectCount() const { return static_cast<int>(projects_.size()); }
  CZTProjectBase* GetActiveProject() const { return activeProject_; }
  // Called by a project's destructor: drops it from the list.
  void ForgetProject(CZTProjectBase* project);

  // --- Document archive (ztrootobject_serialize.cpp) ---
  // Writes the document into a storing archive or reads it from a loading
  // one. Returns true when the write or read ran through; a failed write
  // answers false (nothing is thrown); a failed read throws
  // std::runtime_error("deserialize error: " and the cause) after removing
  // what it added.
  bool SerializeDocument(zt::CArchive& archive, int32_t mode);
  // The four version numbers and NextObjectID. Loading fills fileVersion.
  void SerializeFileHeader(zt::CArchive& archive, int32_t fileVersion[4]);
  // The archive version record (load context): made on first request from
  // the program's version and the purpose code, kept until deleted.
  ArchiveLoadContext* CreateArchiveVersionInfo(int32_t purpose);
  ArchiveLoadContext* GetArchiveVersionInfo() const { return loadContext_.get(); }
  void DeleteArchiveVersionInfo() { loadContext_.reset(); }
  // Note a definition that a registration has just created (property
  // definitions, respectively class definitions) in the version record;
  // nothing without one.
  void TrackChangedObject(CZTObject* object);
  void TrackNewClassDef(CZTObject* classDef);
  ArchiveLoadContext* GetLoadContext(int32_t value) { return CreateArchiveVersionInfo(value); }
  void DestroyLoadContext() { DeleteArchiveVersionInfo(); }

  // --- State ---
  int32_t GetEditMode() const { return editMode_; }
  void SetEditMode(int32_t mode) { editMode_ = mode; }
  std::deque<int32_t>& EditModeStack() { return modeStack_; }
  bool IsBeingDestroyed() const { return beingDestroyed_ != 0; }
  // While set, destroyed objects do not unregister their ids one by one.
  void SetBeingDestroyed(bool on) { beingDestroyed_ = on ? 1 : 0; }

  // --- Deferred deletion (ztrootobject_deletionqueue.cpp) ---
  // Objects whose deletion waits until a command run ends.
  void QueueObjectsForDeletion(const std::vector<CZTObject*>& objects);
  // Deletes what is queued; nothing while a command runs. True when nothing
  // was queued, else the deletion's answer.
  bool DeleteQueuedObjects();
  // Called by the destructor: deletes whatever is still queued.
  void DeleteQueuedObjectsOnDestruction();
  size_t GetQueuedDeletionCount() const { return deletionQueue_.size(); }

  // --- Root services (ztrootobject_services.cpp) ---
  // Numbered messages to the active project (its AddMessage numbers, stamps
  // and limits them); null without an active project. The text is the
  // string-table text of the number with the arguments.
  CZTMessage* ReportMessage(int32_t number, const std::vector<std::wstring>& arguments,
                            CZTObject* relatedObject, CZTSynchroChangeSet* changeSet, bool flag);
  CZTMessage* ReportMessageForObject(int32_t number, CZTObject* relatedObject,
                                     CZTSynchroChangeSet* changeSet, bool flag);
  // Argument texts first, then the values' texts.
  CZTMessage* ReportMessageWithArgs(int32_t number, const std::vector<std::wstring>& texts,
                                    const std::vector<CZTValue>& values,
                                    CZTSynchroChangeSet* changeSet, bool flag);
  // Numbers an already made message from NextMessageID and files it with the
  // project (or in the root's own message list without one).
  void AddMessageObject(CZTMessage* message);
  // The symbol objects "=", "!" and "!=" (ids 9, 10, 13) that expressions and
  // filters use; the Get forms answer null before they are created.
  CZTObject* CreateSymbolObjectEqual();
  CZTObject* CreateSymbolObjectExclamation();
  CZTObject* CreateSymbolObjectNotEqual();
  CZTObject* GetSymbolObjectEqual() const;
  CZTObject* GetSymbolObjectExclamation() const;
  CZTObject* GetSymbolObjectNotEqual() const;
  // Rewrites every class definition's list of owning properties.
  void SetClassOwningProperties();
  // Root_LoadTableAutomatically; true when never stored.
  bool GetLoadTableAutomatically() const;
  // The root's reaction to a broadcast change set: runs the project's
  // "ScheduleHasBeenUpdated" event command and the add-in hook of that name
  // when the set holds imports, bulk deletions or refreshed objects (or is
  // marked changed as a whole). Always true; a failing add-in host raises
  // its error to the broadcast.
  bool OnObjectsChanged(CZTSynchroChangeSet* changeSet);
  bool IsNotifying() const { return notify_ != 0; }
  void SetNotifying(bool on) { notify_ = on ? 1 : 0; }
  bool IsTrackingStatus() const { return trackStatus_ != 0; }
  void SetTrackingStatus(bool on) { trackStatus_ = on ? 1 : 0; }
  bool IsUnicodeStrings() const { return unicodeStrings_ != 0; }
  void SetUnicodeStrings(bool on) { unicodeStrings_ = on ? 1 : 0; }
  uint32_t GetNextObjectID() const { return nextObjectID_; }
  uint16_t TakeNextLocaleID() { return nextLocaleID_++; }
  uint32_t GetNextMessageID() const { return nextMessageID_; }
  uint32_t TakeNextMessageID() { return nextMessageID_++; }
  InternedString GetWildcardCode() const { return wildcardCode_; }
  char* GetTextBuffer() { return textBuffer_.get(); }
  wchar_t* GetShortTextBuffer() { return shortTextBuffer_.get(); }

  static bool IsValidClassID(int32_t n) { return n < 256; }
  static bool IsValidPropertyID(int32_t n) { return n >= 0 && n != 0xFFFF; }
  static bool IsValidValueType(int32_t n) { return n >= 0 && n != kValueTypeNoDefinition; }

  // --- Fixed properties 18, 19, 20 (others go to CZTObject) ---
  int32_t GetClassID() const override;
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

 private:
  friend CZTRootObject* CreateRootObject();
  void InitializeFull();
  bool GetFixedField(uint32_t propertyID, uint32_t& value) const;
  bool StoreFixedField(uint32_t propertyID, uint32_t value);
  bool ClearFixedField(uint32_t propertyID);

  CZTObjectIDTable idTable_;
  std::vector<CZTObject*> deletionQueue_;
  zt::CCriticalSection deletionQueueLock_;
  uint8_t beingDestroyed_ = 0;
  uint8_t notify_ = 1;
  uint32_t nextObjectID_ = 1000000;
  uint16_t nextLocaleID_ = 0;
  std::map<InternedString, CZTPropertyDef*, InternedCodeLess> propertyDefsByName_;
  std::vector<CZTPropertyDef*> propertyDefsByID_;
  std::map<InternedString, CZTClassDef*, InternedCodeLess> classDefsByName_;
  std::map<int32_t, CZTClassDef*> classDefsByNumber_;
  uint32_t nextMessageID_ = 0;
  std::unique_ptr<char[]> textBuffer_;
  std::unique_ptr<wchar_t[]> shortTextBuffer_;
  std::vector<CZTProjectBase*> projects_;
  CZTProjectBase* activeProject_ = nullptr;
  CZTObject* localeDefContainer_ = nullptr;
  CZTObject* propertyDefContainer_ = nullptr;
  CZTObject* classDefContainer_ = nullptr;
  std::unique_ptr<CZTObjectFactory> factory_;
  std::unique_ptr<CSynchro_Object> synchroObject_;
  int32_t editMode_ = kEditMode_SetUp;
  std::deque<int32_t> modeStack_;
  InternedString wildcardCode_ = nullptr;
  uint8_t trackStatus_ = 0;
  uint8_t unicodeStrings_ = 0;
  std::map<uint32_t, std::wstring> pendingDefaults_;
  CZTObject* messageContainer_ = nullptr;
  std::unique_ptr<ArchiveLoadContext, ArchiveLoadContextDeleter> loadContext_;
  CZTInCodeFunction* inCodeFunctionRegistry_ = nullptr;
};

// Creates and constructs a root, makes it the current root, registers it
// under id 1 and sets its Unicode-strings flag.
CZTRootObject* CreateRootObject();
// Closes and deletes the current root, if any.
void DestroyRootObject();
// The current root, or null while no document is open.
CZTRootObject* GetRootObject();

// The first child of the object whose class definition has that number
// (children held as ids are resolved), or null.
CZTObject* FindChildByClassID(CZTObject* object, int32_t classID);
