// Property access through definitions, for code that handles properties
// generically (automation, tables and property windows, expressions, import
// and export). Each function looks the property's definition up first (the
// active project's, else the root's; a deleted definition counts as none,
// and a deleted project definition hides the root's), so a property without
// definition has no values, a virtual property is answered by its
// definition's accessor, and the definition's default can stand in for a
// missing value. None reports a message or throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CZTClassDef;
class CZTObject;
class CZTPropertyDef;
class CZTValue;

// Whether the object has a value (with countDefault, a set default counts).
bool HasObjectPropertyValue(const CZTObject* object, uint32_t propertyID, bool countDefault);

// The value at a 1-based position (0: the last). With useDefault, a property
// that delivers nothing gives a shallow copy of the definition's default,
// whose payload stays the definition's: the caller must not destroy it.
bool GetObjectPropertyValue(const CZTObject* object, uint32_t propertyID, CZTValue& value,
                            int32_t position, bool useDefault);
// Appends the property's values (or the default, as above); true when at
// least one value was appended.
bool GetObjectPropertyValues(const CZTObject* object, uint32_t propertyID,
                             std::vector<CZTValue>& values, bool useDefault);
int32_t GetObjectValueCount(const CZTObject* object, uint32_t propertyID);

// The class number of the object's class definition; 0xFFFF for a null
// object or one without class definition.
int32_t GetObjectClassID(const CZTObject* object);
// A class definition's class number; 0xFFFF for null.
int32_t GetClassDefClassID(const CZTClassDef* classDef);

// The 1-based position of a value equal to the given one, searching from the
// start position up (or from the last value down to it), or -1.
int32_t FindObjectPropertyValueIndex(const CZTObject* object, uint32_t propertyID,
                                     const CZTValue& value, int32_t start, bool fromEnd);

// Appends the non-null objects with an object id other than 0 that the
// property holds (virtual properties included).
void GetPropertyObjectList(const CZTObject* object, std::vector<CZTObject*>& out,
                           uint32_t propertyID);
void GetPropertyObjectLists(const CZTObject* object, std::vector<CZTObject*>& out,
                            const std::vector<uint32_t>& propertyIDs);
// The objects of every property of the object whose definition owns its
// objects, and their number.
void GetOwnedObjects(const CZTObject* object, std::vector<CZTObject*>& out);
int32_t CountOwnedObjects(const CZTObject* object);
int32_t SumObjectValueCounts(const CZTObject* object, const std::vector<uint32_t>& propertyIDs);

// The two numbers the text functions take from the document's display
// settings: the date order (TDateFormat) and the decimal setting (1 =
// decimal comma).
struct PropertyTextSettings {
  int32_t dateOrder = 0;
  int32_t decimalMode = 0;
};

// Appends the display text of every value, the separator between values, and
// answers the number of values. A time-span unit of -1 takes the
// definition's; a decimal setting of -1 takes the settings'. With no values
// and useDefault, the definition's default is written (the answer stays 0).
// A value whose text cannot be written ends the text; the count stays whole.
int32_t GetObjectPropertyText(const CZTObject* object, uint32_t propertyID, std::wstring& out,
                              const PropertyTextSettings& settings, const wchar_t* separator,
                              int32_t timeSpanUnit, int32_t timeSpanTextKind, bool useDefault,
                              int32_t decimalMode, int32_t enumTextKind, int32_t objectTextKind);
// The same written into a caller's buffer of `capacity` characters: the
// values with the separator character between them, always zero-terminated
// and cut at the capacity; no further value once the text is longer than
// 7488 characters. A date order of -1 takes the settings'. Answers the end
// of the text (the terminating zero).
wchar_t* FormatObjectPropertyValues(const CZTObject* object, uint32_t propertyID, std::size_t capacity,
                                    wchar_t* buffer, const PropertyTextSettings& settings, wchar_t separator,
                                    int32_t timeSpanUnit, int32_t timeSpanTextKind, bool useDefault,
                                    int32_t decimalMode, int32_t enumTextKind, int32_t objectTextKind,
                                    int32_t dateOrder);
