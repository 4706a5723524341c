// What the program puts into the argument list of an add-in call: the fixed
// indices, the standard context every call receives, and the objects through
// which an add-in sees model objects.
#pragma once

#include <cstdint>

#include "platform/pluginhost.h"

class CZTObject;

// Argument indices of the standard context.
inline constexpr int32_t kPlugInArgStandardFlag = 10;   // Boolean, always true
inline constexpr int32_t kPlugInArgProject = 50;        // the project, while one is open
inline constexpr int32_t kPlugInArgRootObject = 80;
inline constexpr int32_t kPlugInArgWorkspace = 85;      // object id -1 without a workspace

// The object an add-in receives for a model object: it carries the object's
// id only and is resolved again whenever it comes back, so an add-in that
// keeps it never holds a deleted object. Null for a null object.
zt::PlugInObjectPtr MakePlugInObject(const CZTObject* object);
// A handle for an object id (-1: bound to nothing).
zt::PlugInObjectPtr MakePlugInObjectForID(int32_t objectID);
// The model object behind an object an add-in handed back: null when it
// answers no object id or the root knows no object of that id.
CZTObject* ResolvePlugInObject(const zt::PlugInObjectPtr& object);

// Puts the standard context of every add-in call: the flag at 10, the root
// at 80, the project at 50 when one is open, the workspace at 85.
void PutStandardPlugInArguments(zt::PlugInArgumentList& arguments);
