// Copying property values between objects and setting single two-way links,
// directly (nothing recorded for undo). Reverse properties stay in step:
// when A refers to B through a property, B refers to A through its reverse.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;

// Replaces the target property's values by copies of the source property's
// values, moving the reverse links with them. False when refused: no
// definition, a read-only target property without force, or an
// object-valued property that owns its objects or whose reverse does.
bool CopyPropertyValues(CZTObject* target, uint32_t targetPropertyID, CZTObject* source,
                        uint32_t sourcePropertyID, bool force);
bool CopyPropertyValue(CZTObject* target, uint32_t propertyID, CZTObject* source, bool force);
// CopyPropertyValues for every property of the source but its identity and
// status, the code when the target is a work, and the excluded ids; true
// (false only for a null object).
bool CopyProperties(CZTObject* target, CZTObject* source, const std::vector<uint32_t>* excluded,
                    bool force);

// Makes position 1 of the property name the target (null removes it) and
// keeps the reverse property of the old and new target in step. False for a
// null object or a property without definition.
bool SetObjectLink(CZTObject* object, uint32_t propertyID, CZTObject* target,
                   uint32_t reversePropertyID);

// Follow-up of a changed property of works or orders: the changed objects
// and the property id. The business layer installs the real handlers; until
// it does, the defaults log that the follow-up did not run.
using WorkChangeHandler = void (*)(const std::vector<CZTObject*>& objects, uint32_t propertyID);
void SetWorkPropertyChangeHandler(WorkChangeHandler handler);
void SetOrderPropertyChangeHandler(WorkChangeHandler handler);
// Runs the installed follow-up of the property (nothing for other ids). A
// follow-up never starts while another one runs (process-wide): edits made
// by a follow-up trigger no further ones.
void RunPropertyFollowUp(const std::vector<CZTObject*>& objects, uint32_t propertyID);
// Copies the planning properties of one work onto another: a fixed set of
// ids always, user properties, and the other writable, not object-valued
// properties; then runs the work or order follow-up of the ids that need
// one. A follow-up never starts while another one runs on the same thread.
void CopyWorkProperties(CZTObject* target, CZTObject* source);
