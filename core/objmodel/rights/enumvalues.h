// The enumerators a property offers: the whole enumeration, a fixed order
// for a few properties, or the subset an object allows (an order's type, a
// label's owner, a command's options). The drop-down lists, the expression
// dialogs, automation and IsPropertyEditable's value check ask here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;
class CZTPropertyDef;

// The enumeration's numbers in offering order; order type, work type and
// assignment direction have fixed lists. With sort, by number, except that
// enumerator 1 of the unit-term properties comes last.
void CollectEnumValues(const CZTPropertyDef* definition, std::vector<int32_t>& out, bool sort);
// The subset the object allows; the enumeration when no rule gives one.
void CollectAllowedEnumValues(const CZTObject* object, const CZTPropertyDef* definition,
                              std::vector<int32_t>& out, bool sort);
bool IsEnumValueAllowed(const CZTObject* object, const CZTPropertyDef* definition, int32_t number);
bool IsDefaultEnumValueAllowed(const CZTObject* object, const CZTPropertyDef* definition);
// The enumerator's text; the empty text when there is none.
InternedString GetEnumeratorText(const CZTPropertyDef* definition, int32_t number);
// The name of the first enumerator whose text is exactly the text.
bool GetEnumeratorNameFromText(const CZTPropertyDef* definition, const wchar_t* text, std::wstring& out);
// The name of the allowed enumerator a decimal number text stands for.
bool GetEnumeratorNameFromNumberText(const CZTObject* object, const CZTPropertyDef* definition,
                                     const wchar_t* text, std::wstring& out);
// Decimal integers separated by ";" (empty tokens skipped); a token that
// reads as 0 must be "0". False, with an empty list, on a bad token or when
// nothing was read.
bool ParseIntegerList(const wchar_t* text, std::vector<int32_t>& out);

// The layer that owns a class lists what its objects allow for a property:
// answers whether the rule applies to the object (then out holds the list).
using EnumValueListRule = bool (*)(const CZTObject* object, uint32_t propertyID, std::vector<int32_t>& out);
// One rule per property id; a later registration replaces an earlier one.
void RegisterEnumValueList(uint32_t propertyID, EnumValueListRule rule);
