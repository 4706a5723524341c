// User-defined properties and classes: their creation, renaming and deletion,
// the checks on their codes and ids, and the class definitions' property
// lists.
#pragma once

#include <cstdint>
#include <vector>

class CZTProjectBase;
class CZTClassDef;
class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;

// Whether a code may be used as it stands. A code starting with "!" or "=",
// or with "*" outside calendars and setup-change and teardown tables, is not
// plain (atStart set, that character answered in character); nor is one
// holding a semicolon or a quote (atStart cleared).
bool IsPlainCodeText(int32_t classID, const wchar_t* text, bool& atStart, wchar_t& character);
// Reports message 14087 when the code holds a character the object's class
// forbids; the code is kept.
void WarnForbiddenCodeCharacters(CZTObject* object, const wchar_t* code);

bool IsUserPropertyDef(const CZTPropertyDef* definition);
bool IsUserWBSKeyPropertyDef(const CZTPropertyDef* definition);
// A user property whose values are object codes (a WBS key).
bool IsCodeAliasProperty(uint32_t propertyID);

// ---- User classes ---------------------------------------------------------------
// A new class numbered from 50000 up with its container, key property and,
// when asked, its import definition; null when a code is empty or not plain,
// the class code is taken or the table name is a standard table's.
CZTClassDef* CreateUserClassDef(CZTProjectBase* project, const wchar_t* classCode, const wchar_t* tableName,
                                bool makeImportDefinition);
// True when the project's or the root's table holds the definition under its
// number and the code was changed and re-keyed.
bool RenameClassDef(CZTClassDef* classDef, const wchar_t* code);
void UnregisterUserClassDef(CZTClassDef* classDef, CZTSynchroChangeSet* changeSet, bool flag);
bool CollectObjectsOfClassDef(CZTClassDef* classDef, std::vector<CZTObject*>& out);
// Takes deleted class and property definitions (by object id) out of the
// project's tables.
void ForgetDeletedDefinitions(const std::vector<int32_t>& objectIDs);
// Gives the class the validity condition FALSE.
bool InvalidateClassDef(int32_t classNumber);
// The class's validity condition; true without one.
bool IsClassDefValid(CZTClassDef* classDef);

// ---- Property lists of a class definition ---------------------------------------------
int32_t GetUsablePropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out);
int32_t GetUserUsablePropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out);
int32_t GetDisplayedPropertyDefs(CZTClassDef* classDef, std::vector<CZTPropertyDef*>& out);
// DisplayedProperties holds a definition with this id.
bool IsPropertyDisplayed(const CZTClassDef* classDef, uint32_t propertyID);
// Removes every occurrence of the id from UsablePropertyID through the
// undoable edits; true when something was removed. Stops at a refusal.
bool RemoveUsablePropertyID(CZTClassDef* classDef, uint32_t propertyID, CZTSynchroChangeSet* changeSet,
                            bool record);
// The same for the definition in DisplayedProperties.
bool RemoveDisplayedProperty(CZTClassDef* classDef, CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet,
                             bool record);
bool RemoveDisplayedPropertyByID(CZTClassDef* classDef, uint32_t propertyID, CZTSynchroChangeSet* changeSet,
                                 bool record);
// Refills DisplayedProperties of every class definition for the operation
// mode (0 basic .. 3 developer; any other mode shows nothing). The form
// without a mode asks the workspace.
void RebuildDisplayedProperties(int32_t operationMode);
void RebuildDisplayedProperties();

// ---- User properties ------------------------------------------------------------------
// The new definition on the class (a child of the project's class-definition
// container), or null: empty or not plain code, taken code, class outside
// the project, shared project without the lock, failed registration.
CZTPropertyDef* CreateUserPropertyDef(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                                      int32_t valueType, bool multiValued, bool addToStyles, bool* changed,
                                      const wchar_t* tableName, CZTObject* tableViewSettings,
                                      bool addToDisplayed);
CZTPropertyDef* CreateUserPropertyDefSimple(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                                            int32_t valueType, bool multiValued, bool addToStyles);
// The linked trio of an object reference: object property on the class,
// read-only code property, reverse property on the target class of the
// import/export object kind. On failure what was made is deleted again.
bool CreateUserObjectProperty(CZTProjectBase* project, CZTClassDef* classDef, const wchar_t* code,
                              const wchar_t* reverseCode, int32_t objectKind, bool multiValued,
                              bool addToStyles, bool addReverseToStyles, const wchar_t* tableName,
                              CZTObject* tableViewSettings, CZTPropertyDef** objectProperty,
                              CZTPropertyDef** reverseProperty, CZTPropertyDef** codeProperty);
// 1 when renamed; 0 when the definition is not the one registered for its id.
int32_t RenamePropertyDef(CZTPropertyDef* definition, const wchar_t* code, bool updateExpressions);
void DeleteUserPropertyDef(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
// Deletes the object and code properties of the list and takes them out of
// it; other entries keep their order.
void DeleteUserPropertyDefs(std::vector<CZTObject*>& objects, CZTSynchroChangeSet* changeSet, bool record);
void MarkUserPropertyDefDeleted(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
void RemovePropertyDefReferences(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
void RemovePropertyFromClassDefs(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
void RemovePropertyFromIODefinitions(CZTPropertyDef* definition, CZTSynchroChangeSet* changeSet, bool record);
// Reports (message 14099) every expression held by a definition's default or
// by a definition's own values that refers to the property (0xFFFF: to a
// deleted one).
void ReportExpressionsUsingProperty(uint32_t propertyID);
