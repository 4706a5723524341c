// Measures of an operation's place in the order network for dispatching
// rules and KPI formulas: the candidate resources, the operations and the
// production time still ahead along its chain, the time its order leaves,
// the specification that applies, the resource of a use BOM code, whether
// two operations start together, the delivery cost, the pegged share of a
// supply and an item's inventory. The expression functions answer through
// them.
//
// The chain of a work runs in the direction in which it still has to be
// scheduled: upstream (suppliers, through the pegs of its input
// instructions) for the assignment directions None, Backward and
// ForceBackward, downstream (consumers) for all others; tasks stand for
// their operations.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/values/zttypes.h"

class CZTBWork;

// The direct neighbours of the work in its chain direction, in peg order,
// adjacent repeats merged.
void CollectChainNeighbours(CZTBWork* work, std::vector<CZTBWork*>& out);
// Every work reachable along the chain, each once, in the order met
// (depth first); the work itself only when the chain leads back to it.
void CollectChainReach(CZTBWork* work, std::vector<CZTBWork*>& out);

// The work's production time as its use instructions give it (the first
// use instruction's TotalUseTime per production-task leaf), else the
// estimate from its master; false when neither can be had.
bool EffectiveProductionTime(CZTBWork* work, int64_t& seconds);

// The accumulated production times of the paths from the work along its
// chain: each path's total is appended when it ends, or where it meets a
// work holding a remaining time already (Work_OrderLeewayTime), whose value
// is added. A work whose subtree is done and that holds none stores
// (shortest total of its subtree) - (accumulated before it). A work already
// on the current path ends that path, so peg cycles end. False when a
// production time cannot be had.
bool CollectRemainingPathTimes(CZTBWork* work, int64_t accumulated, std::vector<int64_t>& totals);

// (a - f) / max(a, f) for a > 0, a / f - 1 for a < 0 (-DBL_MAX when f is
// 0), -1 for a = 0: a the order's window in seconds, f the shortest
// remaining path.
double OrderLeewayRatio(int64_t window, int64_t shortestPath);

// Installs the bodies and call routines; called by the scheduling layer's
// start-up.
void InstallWorkMeasureFunctions();
