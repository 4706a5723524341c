// The title of an object's edit or settings dialog: "%1の編集" with the class
// name, the settings title for the project and the scheduling parameters, and
// the display-settings title with the style's name for property organisers.
#pragma once

#include "core/objmodel/values/ztstringpool.h"

class CZTObject;

InternedString GetObjectEditTitle(const CZTObject* object);
