#include "core/objmodel/undo/ztcommand.h"

// Out of line so the vtable has one home.
CZTCommand::~CZTCommand() = default;
