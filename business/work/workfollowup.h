// What follows a change of work or order properties: statuses raised by
// results, results cleared on tasks, fixed levels and user time totals
// recomputed. Installed as the object model's follow-up handlers.
#pragma once

#include <cstdint>
#include <vector>

class CZTObject;
class CZTBWork;
class CZTSynchroChangeSet;

void FollowUpWorkPropertyChange(const std::vector<CZTObject*>& objects, uint32_t propertyID);
// Installs the work and order follow-ups in the object model.
void InstallPropertyFollowUps();
// Whether undo records are being made normally: a document is open and its
// command manager is neither undoing, redoing nor giving up undo.
bool IsCommandManagerInNormalMode();

// Removes the results the work's status does not allow; true.
bool ClearResultsForStatus(CZTBWork* work, bool record);
// Writes TimeFixedFlag / ResFixedFlag on the operations of the tree (tasks
// keep theirs); the written works are appended to out when given.
void SetFixFlagsInTree(CZTBWork* work, bool on, bool res, bool time, std::vector<CZTBWork*>* out,
                       bool record);
// SetFixFlagsInTree plus one change entry for the written works in the
// change set (when given).
void SetWorkFixFlags(CZTBWork* work, bool on, bool res, bool time, CZTSynchroChangeSet* changeSet,
                     bool record);
