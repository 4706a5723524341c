// What a property of an object refers to: the class of the objects its
// values name (and that ME stands for in an expression stored there), the
// classes OTHER and HOLDER stand for, the object HOLDER is, the class that
// defines an id, where the candidate values live and the expression
// category. Most answers come from the definition; the rules here add what
// depends on the object. Stateless: nothing is changed.
//
// Class numbers 0 and 0xFFFF both mean "no particular class": an id without
// definition answers 0 from the target and OTHER questions, 0xFFFF from
// the others.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;

// index is the 1-based value asked about (one rule uses it); -1 for the
// property as a whole. The object may be null.
int32_t GetPropertyTargetClassID(const CZTObject* object, uint32_t propertyID, int32_t index);
int32_t GetPropertyTargetClassIDForOther(const CZTObject* object, uint32_t propertyID);
// 0 for a null object.
int32_t GetPropertyHolderClassID(const CZTObject* object, uint32_t propertyID);
CZTObject* GetPropertyHolderObject(CZTObject* object, uint32_t propertyID);
// The class that defines the id; 0 for the ids every class has.
int32_t GetPropertyOwnerClassID(uint32_t propertyID);
// The object under which the candidate values of an object-valued property
// live, or null.
CZTObject* GetPropertyTargetContainer(CZTObject* object, uint32_t propertyID);
// Every object of the target class in the project's container of that
// class; true when at least one was collected.
bool CollectPropertyTargetCandidates(CZTObject* object, uint32_t propertyID,
                                     std::vector<CZTObject*>& out);
// The number (1-20) of the task master that a numbered task property
// refers to; 0 for any other id.
int32_t GetTaskMasterNumberOfTaskProperty(uint32_t propertyID);
// The project's task master of that number; null for other ids.
CZTObject* GetTaskMasterOfTaskProperty(uint32_t propertyID);
int32_t GetPropertyExpressionCategory(const CZTObject* object, uint32_t propertyID);
