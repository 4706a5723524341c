// Start-up registration of the object classes with the object factory. Each
// subsystem has one function that registers its classes, so that no
// registration depends on a static initialiser that a static library may
// leave out of the program. RegisterObjectClasses registers the object
// core's own; each higher layer declares its own registration function and
// its install function calls it.
#pragma once

// The classes of the object model core (definitions, messages, child index).
void RegisterCoreObjectClasses();
// The classes of the built-in expression functions (core/expr/functions).
void RegisterExpressionFunctionClasses();

// The object core's registrations, run once per process; the object
// factory's constructor calls it, later calls do nothing.
void RegisterObjectClasses();
