// Fixed defaults of the built-in definitions that hold before the property
// settings table is read: attributes and target classes of some properties,
// default column widths, background-colour expressions and the property
// lists of the meta-model and some command classes.
#pragma once

#include <cstdint>

// Applies the fixed read-only, multi-valued and target-class attributes.
void ApplyBuiltinPropertyAttributes();
// False when the property has no definition. A target class (non-zero
// number with a class definition) is set only when none is set yet.
bool SetBuiltinPropertyAttributes(uint32_t propertyID, bool readOnly, bool multiValued,
                                  int32_t targetClass);
// ApplyDefaultColumnWidths, then RegisterBuiltinClassPropertyLists; true.
bool ApplyBuiltinPresentationDefaults();
// Default widths of about 350 properties, then the colour expressions.
void ApplyDefaultColumnWidths();
// -1 removes the width; false when the property has no definition.
bool SetColumnWidthByID(uint32_t propertyID, int32_t width);
// Gives the property a background-colour expression when it has none.
void SetBackColorExprIfMissing(uint32_t propertyID, const wchar_t* text);
// Usable and displayed property lists of the meta-model and command classes.
bool RegisterBuiltinClassPropertyLists();
// Class and property definitions of the built-in expression functions, and
// the root's function registry when it has one; answers whether it has.
bool RegisterBuiltinFunctionDefinitions();
