// Dividing the item instructions of a split-operation root over its split
// operations, and the helpers the other dividers share with it.
#pragma once

#include <set>

class CZTBInputWorkInstruction;
class CZTBOutputWorkInstruction;
class CZTBWork;
class CZTObject;

// Copies the settings a divided instruction passes on to a new one: item
// (the item's own list untouched), quantity, master instruction, effective
// pegging method, time, pegged work type, task to relink down and, for an
// input, its phantom master input instructions.
void CopyInputInstructionSettings(const CZTBInputWorkInstruction* from, CZTBInputWorkInstruction* to);
void CopyOutputInstructionSettings(const CZTBOutputWorkInstruction* from, CZTBOutputWorkInstruction* to);

// The share of the work's requirement already covered by the other inputs
// of the instruction's material group (below the work too, excluded ones
// left out; with a filter only those in it); 0 without a group.
double SumMaterialGroupCoverage(const CZTBInputWorkInstruction* instruction, const CZTBWork* work,
                                const std::set<CZTObject*>* filter);
