// The load of use instructions on spare-time lists: occupying a use
// instruction's spans (and, where the resource allows no task overlap, the
// pauses between them) and giving them back.
#pragma once

class CZTBUseInstruction;
class CZTBWork;
class SpareTimeList;

// Subtracts the instruction's spans, clipped to the list's inner range (the
// guards' inner edges). With considerGaps, a resource that allows no task
// overlap also loses the pauses between spans at the previous span's
// quantity; the instruction records whether its pauses were consumed
// (not for a temporary list: recordPauses off).
void OccupyUseInstruction(SpareTimeList& list, CZTBUseInstruction& use, bool considerGaps,
                          bool recordPauses = true);
// Gives back what OccupyUseInstruction took.
void ReleaseUseInstruction(SpareTimeList& list, CZTBUseInstruction& use);
// Resource-lock tasks (work types 5 and 8) write no placeholders.
bool IsResourceLockTask(const CZTBWork* work);
