// Carrying check-out information received from the data server into the
// local project: which objects a user checks out and which check-outs end.
#pragma once

class CZTObject;

// Applies one check-out information object (CheckOutInfoUserCode and the
// six lists of table names and object paths). Names of no kind and paths
// that lead nowhere are skipped; without the user nothing changes.
void ApplyCheckOutInfo(CZTObject* info);
