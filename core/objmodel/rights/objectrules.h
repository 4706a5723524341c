// Small rules about objects and classes that the property window, the
// table windows, the delete and paste commands, automation and
// IsPropertyEditable ask: whether an object may be deleted, which objects
// are fixed, which classes a container holds and under which property,
// which classes are commands, results or data, which property is a class's
// code and which are keys or reverse links. Stateless; the classes of the
// layers above are judged by the rules they install (IZTPropertyEditRules).
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;
class CZTPropertyDef;

// Whether the object may be deleted by the class rules (the data-server
// rights included). Named apart from the edit-right check CanDeleteObject,
// which it includes through the business layer's rules.
bool IsObjectDeletable(const CZTObject* object);
// Whether the object's DisplayString is composed rather than typed.
bool HasComputedDisplayString(const CZTObject* object);
bool IsFixedObject(const CZTObject* object);
// Drops the objects that may not be deleted and moves property definitions
// into definitions. A class definition stays only when the user answers OK
// to deleting its objects too; any other answer (or none, in silent mode)
// drops it, stops the walk and answers false.
bool PrepareObjectsForDeletion(std::vector<CZTObject*>& objects, std::vector<CZTPropertyDef*>& definitions);

bool IsSortableListOwner(const CZTObject* object);
// The class of the objects a container holds; 0xFFFF for none.
int32_t GetContainedClassID(const CZTObject* container);
bool CanContainerTakeChildren(const CZTObject* container);
bool CanAddChildOfClass(const CZTObject* container, int32_t classNumber);
// The classes that may be created for a class, then the class itself.
void CollectCreatableClassIDs(int32_t classNumber, std::vector<int32_t>& out);
void CollectCommandClassIDs(std::vector<int32_t>& out);
// The property of the container that holds objects of the class; 0xFFFF
// for none.
uint32_t GetOwnerPropertyIDForClass(const CZTObject* container, int32_t classNumber);
uint32_t GetCommonOwnerPropertyID(const std::vector<CZTObject*>& objects, const CZTObject* container);
bool IsClassAcceptedFor(int32_t expected, int32_t actual);
bool IsClassAcceptableForProperty(int32_t classNumber, const CZTObject* container, uint32_t propertyID);
bool IsClassAcceptableForProperty(const CZTObject* object, const CZTObject* container, uint32_t propertyID);
bool IsResultClassID(int32_t classNumber);
bool IsDataClassID(int32_t classNumber);
bool IsDataObject(const CZTObject* object);
// 0xFFFF for classes without code.
uint32_t GetCodePropertyID(int32_t classNumber);
bool UsesPlainCodeProperty(int32_t classNumber);
bool IsKeyPropertyID(uint32_t propertyID, int32_t classNumber);
bool IsReverseLinkPropertyID(uint32_t propertyID);
bool IsPropertyOfferedForClass(const CZTPropertyDef* definition, int32_t classNumber);
bool IsSharedMasterInstructionProperty(uint32_t propertyID);
