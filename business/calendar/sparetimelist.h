// SpareTimeList: a resource's available capacity over time (the payload of
// SpareTimeList values, kind 35). A sorted list of blocks; each block holds
// one capacity value and the sorted free intervals during which it applies.
// Lists built from calendars are framed by two guard blocks (value
// kSpareTimeGuardValue) so that searches and occupations always find a block
// on each side of a period.
//
// Occupying and releasing capacity over a period, and the read-only searches
// the schedulers use, are here too; the use-instruction forms of occupying
// live with the resource (business/sparetimeload.h).
#pragma once

#include <cfloat>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/zttypes.h"

class CZTBResource;
namespace zt {
class CArchive;
}

// The value of a guard block: far below any capacity, never merged.
inline constexpr double kSpareTimeGuardValue = -2147483648.0;
// Capacities that differ by less count as equal; below it counts as none.
inline constexpr double kSpareTimeTolerance = 1e-6;
// The guards' outer edges.
inline constexpr UTime kSpareTimeHeadGuardStart = 172800;
inline constexpr UTime kSpareTimeTailGuardEnd = 2147310847;

struct SpareTimeInterval {
  UTime start = INT_MAX;
  UTime end = INT_MAX;
  // Set on the pieces an occupation writes over time without spare capacity.
  bool placeholder = false;
  // Free length of this interval and all earlier ones of its block.
  UTimeSpan runningTotal = 0;
};

struct SpareTimeBlock {
  std::vector<SpareTimeInterval> intervals;
  UTime start = INT_MAX;
  UTimeSpan total = 0;
  double value = 0.0;

  bool IsGuard() const;
  // The end of the last interval; INT_MAX without intervals.
  UTime LastEnd() const { return intervals.empty() ? INT_MAX : intervals.back().end; }
  // Running totals, total and start from the intervals.
  void Recompute();
  // The interval holding t (an interval's end counts as inside). Not found
  // with index -1 outside the block's span, with the interval before the
  // gap when t lies between two intervals.
  bool FindInterval(UTime t, int32_t& index) const;
  // Inserted before the first interval whose start is not below `start`;
  // running totals are left to the caller.
  void InsertInterval(UTime start, UTime end);
  // Free time of the block before t (t within the block's span).
  UTimeSpan FreeTimeBefore(UTime t) const;
  void Serialize(zt::CArchive& archive);
};

class SpareTimeList : public CZTValueRecord {
 public:
  SpareTimeList() = default;
  explicit SpareTimeList(CZTBResource* owner) : owner_(owner) {}
  SpareTimeList(const SpareTimeList& other);
  SpareTimeList& operator=(const SpareTimeList& other);
  ~SpareTimeList() override = default;

  SpareTimeList* Clone() const override { return new SpareTimeList(*this); }

  std::vector<std::unique_ptr<SpareTimeBlock>>& Blocks() { return blocks_; }
  const std::vector<std::unique_ptr<SpareTimeBlock>>& Blocks() const { return blocks_; }
  int32_t BlockCount() const { return static_cast<int32_t>(blocks_.size()); }
  SpareTimeBlock& Block(int32_t index) { return *blocks_[static_cast<size_t>(index)]; }
  const SpareTimeBlock& Block(int32_t index) const { return *blocks_[static_cast<size_t>(index)]; }
  bool IsEmpty() const { return blocks_.empty(); }

  CZTBResource* GetOwner() const { return owner_; }
  void SetOwner(CZTBResource* owner) { owner_ = owner; }

 private:
  std::vector<std::unique_ptr<SpareTimeBlock>> blocks_;
  CZTBResource* owner_ = nullptr;
};

// ---- Lifecycle ---------------------------------------------------------------
SpareTimeList* CloneSpareTimeList(const SpareTimeList& source);
void AssignSpareTimeList(SpareTimeList& target, const SpareTimeList& source);
void ClearSpareTimeList(SpareTimeList& list);
void DestroySpareTimeList(SpareTimeList& list);
// The value form: int32 block count, then the blocks.
void SerializeSpareTimeList(SpareTimeList& list, zt::CArchive& archive);
// The value form followed by the owning resource's object id.
void SerializeResourceSpareTimeList(SpareTimeList& list, zt::CArchive& archive);
// Trims the storage of every block and of the block array.
void CompactSpareTimeList(SpareTimeList& list);

// ---- Navigation ----------------------------------------------------------------
// Inserted before the first block whose start is not below the new block's.
SpareTimeBlock* InsertSpareTimeBlock(SpareTimeList& list, std::unique_ptr<SpareTimeBlock> block);
// Locating a time looking forward (start) or backward (end). Where a time
// lies after every block, the indices are left as the caller set them; an
// empty list reports block INT_MAX.
bool LocateTimeSeriesStart(const SpareTimeList& list, UTime t, bool strict, int32_t& block,
                           int32_t& interval);
bool LocateTimeSeriesEnd(const SpareTimeList& list, UTime t, int32_t& block, int32_t& interval);
// Advances both indices to the next interval (across blocks); null after
// the last one.
const SpareTimeInterval* NextSpareTimeInterval(const SpareTimeList& list, int32_t& block,
                                               int32_t& interval);

// ---- Occupying and releasing -----------------------------------------------
struct SpareTimePiece {
  UTime start = INT_MAX;
  UTime end = INT_MAX;
  double value = 0.0;
  bool placeholder = false;
};
using SpareTimePieces = std::vector<SpareTimePiece>;

// Where extracted pieces go back: after interval `interval` of `block`;
// no block when the extraction began at the list's very first interval.
struct SpareTimeAnchor {
  SpareTimeBlock* block = nullptr;
  int32_t blockIndex = -1;
  int32_t interval = 0;
};

// Subtracts (adds back) a quantity over [from, to). Without the lock flag,
// time without spare capacity inside the period gets placeholder pieces of
// value -quantity. A quantity within the tolerance of 0 changes nothing.
void OccupySpareTime(SpareTimeList& list, UTime from, UTime to, double quantity, bool resourceLock);
void ReleaseSpareTime(SpareTimeList& list, UTime from, UTime to, double quantity);
SpareTimeAnchor ExtractSpareTime(SpareTimeList& list, UTime from, UTime to, SpareTimePieces& pieces);
void SubtractSpareTime(UTime from, UTime to, double quantity, SpareTimePieces& pieces,
                       bool resourceLock);
void AddSpareTime(UTime from, UTime to, double quantity, SpareTimePieces& pieces);
void ReinsertSpareTime(SpareTimeList& list, SpareTimePieces& pieces, SpareTimeAnchor anchor);
void InsertSpareTimePiece(SpareTimePieces& pieces, const SpareTimePiece& piece);

// ---- Searches (read only) ----------------------------------------------------
struct SpareTimeShortfall {
  bool noShortfall = true;
  UTime time = INT_MAX;
};

bool FindSpareTimeForward(const SpareTimeList& list, UTime from, double quantity,
                          UTimeSpan duration, UTime& start);
bool FindSpareTimeBackward(const SpareTimeList& list, UTime to, double quantity,
                           UTimeSpan duration, UTime& end);
bool CoverSpareTimeForward(const SpareTimeList& list, int32_t& cursor, int64_t& remaining,
                           double quantity, UTime from);
bool CoverSpareTimeBackward(const SpareTimeList& list, int32_t& cursor, int64_t& remaining,
                            double quantity, UTime to);
bool FindRunStartForWorkload(const SpareTimeList& list, UTime t, double quantity, int32_t count,
                             UTime& start);
bool FindRunEndForWorkload(const SpareTimeList& list, UTime t, double quantity, int32_t count,
                           UTime& end);
SpareTimeShortfall FindFirstShortfallTime(const SpareTimeList& list, UTime from, UTime to,
                                          double required);
SpareTimeShortfall FindLastShortfallTime(const SpareTimeList& list, UTime from, UTime to,
                                         double required);
// Whether t is no edge of the owner's original spare time (or an edge that
// the list itself continues across). Exactly one check is asked for.
bool IsInsideOriginalSpareTime(const SpareTimeList& list, UTime t, bool checkStart, bool checkEnd);
bool HasNoSpareTimeBetween(const SpareTimeList& list, UTime t, UTime u);
double GetMaxSpareTimeValue(const SpareTimeList& list, UTime from, UTime to);

