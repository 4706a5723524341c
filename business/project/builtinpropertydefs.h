// The built-in property definitions of the business classes: every new
// project and every project just read from a file gets those it lacks,
// under their class definitions, with their attributes.
#pragma once

#include <cstdint>

class CZTClassDef;
class CZTPropertyDef;

// Registers the table's definitions in the active project: a definition the
// project (or, for all but the object-browser rows, the root) already holds
// is left as it is; a new one is linked under its class definition and gets
// its attributes. Nothing without an active project. A second run creates
// nothing.
void RegisterBuiltInPropertyDefs();

// The class definition of the class number: the project's, then the root's;
// created in the active project (and recorded as changed) when neither has
// one.
CZTClassDef* FindOrCreateClassDef(int32_t classNumber, const wchar_t* code);

// Stores the days-text virtual expression built from the source text (for
// example "ME.SchedEvalResult_WaitTime_Average"): the pattern's "%1" each
// replaced by it, compiled for the schedule-evaluation result class.
void SetDaysTextExpression(CZTPropertyDef* definition, const wchar_t* source);
