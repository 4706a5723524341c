// Whether the property window shows an object's properties at all.
#pragma once

class CZTObject;

// True for no object; false in the basic operation mode and for time
// adjustments and row-object pairs.
bool CanShowPropertiesOf(const CZTObject* object);
