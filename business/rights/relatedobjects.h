// The objects that go along when the deletion's collector gathers what an
// object takes with it: a class's objects, an order group's operation
// groups, the master of a master instruction while logged in to the data
// server.
#pragma once

#include <vector>

class CZTObject;

// Appends to out; true when something was appended.
bool CollectRelatedObjects(CZTObject* object, std::vector<CZTObject*>& out, bool flag);
