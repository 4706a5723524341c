// The display texts nobody typed: those of the numbered task and spec
// definitions, the standard resources and commands, import/export
// definitions and specs.
#pragma once

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;

// The empty text when the object has no composed text.
InternedString GetComputedDisplayString(const CZTObject* object);
