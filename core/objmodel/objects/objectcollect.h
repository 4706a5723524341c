// The resolver that the object lookups pass to
// CZTObject::CollectPropertyObjects.
#pragma once

class CZTObject;
class CZTValue;

// An Object value gives its object: the pointer it holds, or the object
// registered under the id it holds (null for the id -1 or an unknown id).
// A value of any other kind gives null.
CZTObject* ResolveObjectValue(const CZTValue& value);
