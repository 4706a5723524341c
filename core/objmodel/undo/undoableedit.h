// The undoable edits: the one road by which business data changes. Each edit
// resolves the property definition (the active project's first, then the
// root's), applies the change, hands the inverse record to the document's
// command manager when asked to record, and reports the changed object to the
// change set (null reports nothing). A failed edit leaves the object, the
// undo list and the change set as they were.
//
// Positions are 1-based. Adding: 0 or past the last value appends, k inserts
// so that the new value becomes the k-th. Removing: 0 is the last value, -1
// every value.
//
// Written directly, never through these edits: archive readers, a property
// definition's own settings, edit rights and the scratch properties TempInt
// and TempFloat.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "core/objmodel/values/zttypes.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;
class CZTValueRecord;

// ---- Property edits ---------------------------------------------------------

bool UndoablePutPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                              int32_t position, CZTSynchroChangeSet* changeSet, bool record);
// The value may hold its object as an object id.
bool UndoablePutPropertyValueCopy(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                  int32_t position, CZTSynchroChangeSet* changeSet, bool record);
// Appends, taking the value's payload over (the value is left empty on
// success); the position is not used.
bool UndoablePutPropertyValueMove(CZTObject* object, uint32_t propertyID, CZTValue& value,
                                  int32_t position, CZTSynchroChangeSet* changeSet, bool record);
// Puts each value at the same position; stops at the first failure. An
// empty list fails.
bool UndoablePutPropertyValues(CZTObject* object, uint32_t propertyID,
                               const std::vector<CZTValue>& values, int32_t position,
                               CZTSynchroChangeSet* changeSet, bool record);
bool UndoableModifyPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                 int32_t position, CZTSynchroChangeSet* changeSet, bool record);
bool UndoableModifyPropertyValueCopy(CZTObject* object, uint32_t propertyID,
                                     const CZTValue& value, int32_t position,
                                     CZTSynchroChangeSet* changeSet, bool record);
// Writes by position: 0 or less, or past the last value (counted through the
// property's definition), adds the value there; any other position replaces
// the value at it.
bool UndoableSetPropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                              int32_t position, CZTSynchroChangeSet* changeSet, bool record);
// The same with an object held by id resolved to its object first.
bool UndoableSetPropertyValueCopy(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                  int32_t position, CZTSynchroChangeSet* changeSet, bool record);
bool UndoableRemovePropertyValueAt(CZTObject* object, uint32_t propertyID, int32_t position,
                                   CZTSynchroChangeSet* changeSet, bool record);
bool UndoableRemoveAllPropertyValues(CZTObject* object, uint32_t propertyID,
                                     CZTSynchroChangeSet* changeSet, bool record);
// Removes the last equal value, or with all every equal value; true when at
// least one was removed.
bool UndoableRemovePropertyValue(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                                 bool all, CZTSynchroChangeSet* changeSet, bool record);
// Replaces every value by the list (an empty list removes them all).
bool UndoableReplacePropertyValues(CZTObject* object, uint32_t propertyID,
                                   const std::vector<CZTValue>& values,
                                   CZTSynchroChangeSet* changeSet, bool record);
// Sets the code; a null object is ignored.
void UndoableSetName(CZTObject* object, InternedString code, CZTSynchroChangeSet* changeSet,
                     bool record);
// An empty text removes the display string.
bool UndoableSetDisplayString(CZTObject* object, const wchar_t* text,
                              CZTSynchroChangeSet* changeSet, bool record);
// Refuses texts holding a double quote, an apostrophe or a backslash. On the
// definition of a numbered spec with a project alias (spec object references
// and numeric specs) the text becomes the active project's alias of that
// spec instead of the definition's own.
bool UndoableSetDisplayAlias(CZTObject* object, const wchar_t* text,
                             CZTSynchroChangeSet* changeSet, bool record);

// The property an alias id stands for on this object (Object_CodeDisplayNameOrAlias
// names the code, display string or display alias); every other id as given.
uint32_t ResolvePropertyAlias(const CZTObject* object, uint32_t propertyID);

// ---- Creation, child links and object links -----------------------------------

// The new object (registered, with a new id), or null when the class cannot
// be created; nothing is recorded or reported for a failed creation.
CZTObject* UndoableCreateObject(const wchar_t* code, int32_t classNumber,
                                CZTSynchroChangeSet* changeSet, bool record);
CZTObject* UndoableCreateObjectWithSymbol(InternedString code, int32_t classNumber,
                                          CZTSynchroChangeSet* changeSet, bool record);
// The new child, placed in the parent's Child list at the position (0
// appends), or null.
CZTObject* UndoableCreateChildObject(CZTObject* parent, const wchar_t* code, int32_t position,
                                     int32_t classNumber, CZTSynchroChangeSet* changeSet,
                                     bool record);
CZTObject* UndoableCreateChildObjectWithSymbol(CZTObject* parent, InternedString code,
                                               int32_t position, int32_t classNumber,
                                               CZTSynchroChangeSet* changeSet, bool record);
// Puts the child into the parent's Child list and the parent into the
// child's Parent. Both halves or neither: when the second fails the first is
// taken back, and the call answers false.
bool UndoableAddChild(CZTObject* parent, CZTObject* child, int32_t position,
                      CZTSynchroChangeSet* changeSet, bool record);
// The object at the position when the value there is an Object value.
CZTObject* GetLinkedObject(CZTObject* object, uint32_t propertyID, int32_t position);
// Link functions keep the inverse property of the linked objects in step.
// When the inverse half fails, the half already made is taken back and the
// call answers false.
bool UndoableAddObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target,
                           int32_t position, CZTSynchroChangeSet* changeSet, bool record,
                           bool lockTarget);
bool UndoableSetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* newTarget,
                           int32_t position, CZTSynchroChangeSet* changeSet, bool record,
                           bool lockTargets);
bool UndoableSetOrAddObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* newTarget,
                                int32_t position, CZTSynchroChangeSet* changeSet, bool record,
                                bool lockTargets);
// Position -1 removes every link, last first.
bool UndoableRemoveObjectLink(CZTObject* object, uint32_t propertyID, int32_t position,
                              CZTSynchroChangeSet* changeSet, bool record, bool lockTargets);
bool UndoableRemoveAllObjectLinks(CZTObject* object, uint32_t propertyID,
                                  CZTSynchroChangeSet* changeSet, bool record, bool lockTargets);
// Re-positions objects in the holder's list that lists their kind.
bool UndoableMoveObjectLinks(const std::vector<CZTObject*>& objects, CZTObject* holder,
                             int32_t position, CZTSynchroChangeSet* changeSet, bool record);
bool UndoableMoveObjectLink(CZTObject* object, CZTObject* holder, int32_t position,
                            CZTSynchroChangeSet* changeSet, bool record);
// A single link set without record or report (inverse kept in step).
bool SetSingleObjectLinkDirect(CZTObject* object, uint32_t propertyID, CZTObject* target,
                               uint32_t inversePropertyID);

// ---- Typed accessors -------------------------------------------------------------
// Getters answer the value when the property holds one of the accessor's type
// at the position (the definition's default allowed), else the caller's
// default. Setters modify a position from 1 to the value count and put at any
// other position.

CZTObject* GetAsObject(CZTObject* object, uint32_t propertyID, int32_t position,
                       CZTObject* defaultObject);
// A null target removes the value at the position.
bool SetAsObject(CZTObject* object, uint32_t propertyID, CZTObject* target, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record);
int32_t GetAsInteger(CZTObject* object, uint32_t propertyID, int32_t position,
                     int32_t defaultValue);
// INT_MAX removes the value at the position.
bool SetAsInteger(CZTObject* object, uint32_t propertyID, int32_t value, int32_t position,
                  CZTSynchroChangeSet* changeSet, bool record);
double GetAsDouble(CZTObject* object, uint32_t propertyID, int32_t position, double defaultValue);
// One undo step of its own, also outside any transaction.
bool SetAsDouble(CZTObject* object, uint32_t propertyID, double value, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record);
void GetAsSymbol(CZTObject* object, uint32_t propertyID, int32_t position, InternedString& out,
                 InternedString defaultValue);
// The text must already be interned.
bool SetAsSymbol(CZTObject* object, uint32_t propertyID, InternedString text, int32_t position,
                 CZTSynchroChangeSet* changeSet, bool record);
// The first value only.
void GetAsWBSRef(CZTObject* object, uint32_t propertyID, uint64_t& out, uint64_t defaultValue);
bool SetAsWBSRef(CZTObject* object, uint32_t propertyID, const CZTValue& value,
                 CZTSynchroChangeSet* changeSet, bool record);
bool GetAsBool(CZTObject* object, uint32_t propertyID, int32_t position, bool defaultValue);
bool SetAsBool(CZTObject* object, uint32_t propertyID, bool value, int32_t position,
               CZTSynchroChangeSet* changeSet, bool record);
int32_t GetAsEnum(CZTObject* object, uint32_t propertyID, int32_t position, int32_t defaultValue);
// INT_MAX removes the value at the position.
bool SetAsEnum(CZTObject* object, uint32_t propertyID, int32_t value, int32_t position,
               CZTSynchroChangeSet* changeSet, bool record);
void GetAsTime(CZTObject* object, uint32_t propertyID, int32_t position, UTime& out,
               UTime defaultValue);
bool SetAsTime(CZTObject* object, uint32_t propertyID, const UTime& value, int32_t position,
               CZTSynchroChangeSet* changeSet, bool record);
// The first value only.
void GetAsTimeSpan(CZTObject* object, uint32_t propertyID, UTimeSpan& out,
                   UTimeSpan defaultValue);
bool SetAsTimeSpan(CZTObject* object, uint32_t propertyID, const UTimeSpan& value,
                   int32_t position, CZTSynchroChangeSet* changeSet, bool record);
// The stored record (borrowed), or null.
CZTValueRecord* GetAsExpression(CZTObject* object, uint32_t propertyID, int32_t position,
                                bool useDefault);
// The object stores its own copy of the expression.
bool SetAsExpression(CZTObject* object, uint32_t propertyID, CZTValueRecord* expression,
                     int32_t position, CZTSynchroChangeSet* changeSet, bool record);
CZTValueRecord* GetAsFont(CZTObject* object, uint32_t propertyID, int32_t position,
                          CZTValueRecord* defaultFont);
void GetAsColor(CZTObject* object, uint32_t propertyID, int32_t position, int32_t& out,
                int32_t defaultValue);
bool SetAsColor(CZTObject* object, uint32_t propertyID, const int32_t& color, int32_t position,
                CZTSynchroChangeSet* changeSet, bool record);
// Appends the objects of the property's values (null ones skipped); with no
// values and useDefault, the project definition's default object.
void GetObjects(CZTObject* object, uint32_t propertyID, std::vector<CZTObject*>& out,
                bool useDefault);
// Appends the expressions of the property's values; with an output still
// empty and useDefault, the definition's default expression.
void GetExpressions(CZTObject* object, uint32_t propertyID, std::vector<CZTValueRecord*>& out,
                    bool useDefault);

// ---- Copying property values between objects ---------------------------------------

// Makes the target's values of one property equal to the source's.
bool UndoableCopyPropertyValues(CZTObject* source, CZTObject* target, uint32_t propertyID,
                                CZTSynchroChangeSet* changeSet, bool record, bool styleOnly);
// Every copyable property of the source onto the target; always true.
bool UndoableCopyPropertiesTo(CZTObject* source, CZTObject* target,
                              CZTSynchroChangeSet* changeSet, bool record, bool styleOnly);
bool UndoableCopyPropertiesExcept(CZTObject* source, CZTObject* target,
                                  const std::set<int32_t>& excluded,
                                  CZTSynchroChangeSet* changeSet, bool record, bool styleOnly);
// The duplicate made for a copy into the holder's property, or null.
CZTObject* DuplicateForCopy(CZTObject* object, CZTObject* holder, uint32_t propertyID,
                            CZTSynchroChangeSet* changeSet, bool record, int32_t flag);
