// The shared rules by which the quantity of an operation is divided over
// several works: the order in which pieces are served, the order in which
// the pegs of an instruction are handed out, and the hand-out of pegs for a
// quantity (cutting the last peg when it covers more than is needed).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <vector>

#include "core/objmodel/objects/ztobject.h"

class CZTBPeg;
class CZTBWork;
class CZTLinkObject;

using PegQueue = std::deque<CZTLinkObject*>;

// Owns the dummy pegs made while a division is only evaluated.
using DummyPegVector = std::vector<std::unique_ptr<CZTBPeg>>;

// Piece order: fixed pieces (assigned, time-fixed or past Scheduled) first,
// by earliest use start ascending (forward) or latest use end descending
// (backward); unfixed pieces compare equal.
bool ForwardPieceLess(CZTBWork* a, CZTBWork* b);
bool BackwardPieceLess(CZTBWork* a, CZTBWork* b);
// Stable sort by the comparator of the direction (1 forward, else backward).
void SortPieces(std::vector<CZTBWork*>& pieces, int32_t direction);

// The time key of the supplying or consuming end of a peg; INT_MAX when none.
UTime PegSupplierTime(const CZTLinkObject* peg);
UTime PegConsumerTime(const CZTLinkObject* peg);
// Strict weak orders by the code of the operation at one end.
bool PegSupplierOperationLess(const CZTLinkObject* a, const CZTLinkObject* b);
bool PegConsumerOperationLess(const CZTLinkObject* a, const CZTLinkObject* b);

// Orders the pegs of an input (output) instruction for handing out: by time
// key in the direction, ties broken by operation code. codeOnly sorts by
// the operation code alone.
void SortInputPegs(PegQueue& pegs, int32_t direction, bool codeOnly = false);
void SortOutputPegs(PegQueue& pegs, int32_t direction, bool codeOnly = false);

// Moves pegs worth qty from the front of source to the back of target; the
// last one is cut in two when it covers more (the rest goes back to the
// front of source). With oneToOne and a held-back set, pegs whose other end
// is a held-back operation are offered to the next piece first.
void TakeInputPegsForQty(PegQueue& source, PegQueue& target, double qty, bool oneToOne,
                         const std::set<CZTBWork*>* heldBack);
void TakeOutputPegsForQty(PegQueue& source, PegQueue& target, double qty, bool oneToOne,
                          const std::set<CZTBWork*>* heldBack);
// The same without changing a real peg: a surplus travels on a dummy peg.
void TakePegsForQtyDummy(PegQueue& source, PegQueue& target, DummyPegVector& dummies, double qty);

// A peg with code "DummyPeg", no ends, type 255 and quantity 0, owned by the
// vector.
CZTBPeg* CreateDummyPeg(DummyPegVector& dummies);

// A peg's Qty; DBL_MAX counts as 0.
double PortionPegQty(const CZTObject* peg);
