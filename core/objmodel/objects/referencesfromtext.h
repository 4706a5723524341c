// Object references from text: a property whose values are objects is set
// by naming the objects by their codes. Missing objects are created for
// auto-generated properties, owned objects are renamed or deleted, and the
// inverse links on the referenced objects are kept in step. Every change is
// an undoable edit.
//
// Status: 0 stored, 1 the text was empty, 2 and above a parser status
// (nothing stored), -1 refused or not found (nothing stored).
#pragma once

#include <cstdint>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;

// One position (1-based, 0 the end of the list).
int32_t UndoableSetObjectReferenceFromText(CZTObject* object, uint32_t propertyID, int32_t position,
                                           const wchar_t* text, const PropertyTextSettings& locale,
                                           void* reserved, const wchar_t* delimiters,
                                           CZTSynchroChangeSet* changeSet, bool record);

// Every value from a delimited list. createMissing creates objects for
// unknown codes whatever the definition says; lenientLookup leaves the
// display-modifier transform out.
int32_t UndoableSetObjectReferencesFromText(CZTObject* object, uint32_t propertyID, const wchar_t* text,
                                            const PropertyTextSettings& locale, void* reserved,
                                            const wchar_t* separators, const wchar_t* stopCharacters,
                                            CZTSynchroChangeSet* changeSet, bool record,
                                            bool createMissing, bool lenientLookup);

// The object under which the property's referenced objects are looked up
// and created for the holder, or null.
CZTObject* GetPropertyReferenceContainer(CZTPropertyDef* definition, CZTObject* holder);

// The holder's site code: Object_Site of an item, EM_FinalItemSite of an
// EasyMaster row; the empty code otherwise. The supplier site of a
// purchase-master row (property 4037) throws std::logic_error until those
// rows exist.
InternedString GetObjectSiteCode(CZTObject* holder, uint32_t propertyID);

// Whether ";" is an ordinary character of the property's values.
bool IsNotDelimitedBySemicolon(CZTPropertyDef* definition);
