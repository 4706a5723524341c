// The locks are thin wrappers over the standard mutexes and live in the
// header; this unit keeps the header compiled on its own.
#include "platform/locks.h"
