// Read-only searches in spare-time lists: where a task of a duration and
// quantity fits, where capacity falls short, how much capacity exists.
#include <algorithm>
#include <cmath>

#include "business/resource/ztbresource.h"
#include "business/calendar/sparetimelist.h"
#include "core/objmodel/messages/logger.h"

namespace {

bool IsGuard(const SpareTimeBlock& b) { return std::fabs(b.value - kSpareTimeGuardValue) < kSpareTimeTolerance; }
bool IsZero(const SpareTimeBlock& b) { return b.value < kSpareTimeTolerance; }
bool IsSufficient(const SpareTimeBlock& b, double q) { return b.value > q - kSpareTimeTolerance; }
bool IsSearchTimeValid(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

int32_t FirstSpareBlockNotBefore(const SpareTimeList& list, UTime t) {
  const auto& blocks = list.Blocks();
  auto it = std::partition_point(blocks.begin(), blocks.end(),
                                 [t](const auto& b) { return b->start < t; });
  return static_cast<int32_t>(it - blocks.begin());
}

// Free time of a block at and after t.
int64_t FreeTimeAfter(const SpareTimeBlock& b, UTime t) {
  return b.start < t ? static_cast<int64_t>(b.total) - b.FreeTimeBefore(t) : b.total;
}

}  // namespace

bool CoverSpareTimeForward(const SpareTimeList& list, int32_t& cursor, int64_t& remaining,
                           double q, UTime from) {
  const int32_t count = list.BlockCount();
  if (cursor < 0 || cursor >= count) return true;
  const SpareTimeBlock& first = list.Block(cursor);
  if (from < first.LastEnd()) {
    if (!IsSufficient(first, q) && !IsGuard(first)) {
      ++cursor;
      return false;
    }
    remaining -= static_cast<int64_t>(first.total) - first.FreeTimeBefore(from);
    ++cursor;
  }
  while (remaining > 0) {
    if (cursor >= count) return true;
    const SpareTimeBlock& b = list.Block(cursor);
    if (IsSufficient(b, q)) {
      remaining -= b.total;
      ++cursor;
      continue;
    }
    // A run of blocks below the quantity: skipped without counting, unless
    // it holds a guard (unlimited) or a zero block (the run breaks).
    while (cursor < count) {
      const SpareTimeBlock& x = list.Block(cursor);
      if (IsGuard(x)) return true;
      if (IsZero(x)) {
        ++cursor;
        return false;
      }
      if (IsSufficient(x, q)) break;
      ++cursor;
    }
  }
  return true;
}

bool CoverSpareTimeBackward(const SpareTimeList& list, int32_t& cursor, int64_t& remaining,
                            double q, UTime to) {
  const int32_t count = list.BlockCount();
  if (cursor < 0 || cursor >= count) return true;
  const SpareTimeBlock& first = list.Block(cursor);
  if (to > first.start) {
    if (!IsSufficient(first, q) && !IsGuard(first)) {
      --cursor;
      return false;
    }
    remaining -= first.FreeTimeBefore(std::min(first.LastEnd(), to));
    --cursor;
  }
  while (remaining > 0) {
    if (cursor < 0) return true;
    const SpareTimeBlock& b = list.Block(cursor);
    if (IsSufficient(b, q)) {
      remaining -= b.total;
      --cursor;
      continue;
    }
    while (cursor >= 0) {
      const SpareTimeBlock& x = list.Block(cursor);
      if (IsGuard(x)) return true;
      if (IsZero(x)) {
        --cursor;
        return false;
      }
      if (IsSufficient(x, q)) break;
      --cursor;
    }
  }
  return true;
}

bool FindSpareTimeForward(const SpareTimeList& list, UTime from, double q, UTimeSpan duration,
                          UTime& start) {
  const int32_t count = list.BlockCount();
  int32_t s = FirstSpareBlockNotBefore(list, from);
  if (s > 0) {
    const SpareTimeBlock& prev = list.Block(s - 1);
    if (prev.intervals.empty()) {
      // Searches run on assignment workers: a modal box there would stall
      // the run, so the broken list is logged and the search answers none.
      Logger::Instance().Print(2, L"FindSpareTimeForward: spareTime->IsEmpty()==true");
      return false;
    }
    if (from < prev.LastEnd()) --s;
  }
  int32_t b = s;
  while (b < count) {
    const SpareTimeBlock& block = list.Block(b);
    UTime e = std::max(from, block.start);
    int32_t cursor = b;
    int64_t remaining = duration;
    if (CoverSpareTimeForward(list, cursor, remaining, q, from)) {
      for (const SpareTimeInterval& iv : block.intervals) {
        if (e < iv.start) e = iv.start;
        if (e < iv.end) break;
      }
      start = e;
      return true;
    }
    b = std::max(cursor, b + 1);
  }
  return false;
}

bool FindSpareTimeBackward(const SpareTimeList& list, UTime to, double q, UTimeSpan duration,
                           UTime& end) {
  const int32_t count = list.BlockCount();
  if (count == 0) return false;
  int32_t b = std::max(FirstSpareBlockNotBefore(list, to) - 1, 0);
  while (b >= 0) {
    const SpareTimeBlock& block = list.Block(b);
    UTime e = std::min(to, block.LastEnd());
    int32_t cursor = b;
    int64_t remaining = duration;
    if (CoverSpareTimeBackward(list, cursor, remaining, q, to)) {
      for (auto it = block.intervals.rbegin(); it != block.intervals.rend(); ++it) {
        if (e > it->end) e = it->end;
        if (e > it->start) break;
      }
      end = e;
      return true;
    }
    b = std::min(cursor, b - 1);
  }
  return false;
}

bool FindRunStartForWorkload(const SpareTimeList& list, UTime t, double q, int32_t n, UTime& start) {
  const int32_t count = list.BlockCount();
  if (q <= 0.0) return false;  // no workload to place
  int32_t b = count, i = 0;
  LocateTimeSeriesStart(list, t, true, b, i);
  while (b < count && IsZero(list.Block(b))) ++b;
  if (b >= count) return false;
  const double workload = static_cast<double>(n) * q;
  double remaining = workload;
  UTime found = INT_MAX;
  for (; remaining / q > 1 - kSpareTimeTolerance && b < count; ++b) {
    const SpareTimeBlock& block = list.Block(b);
    if (found == INT_MAX) found = std::max(block.start, t);
    if (IsZero(block)) {
      found = INT_MAX;
      remaining = workload;
      continue;
    }
    remaining -= static_cast<double>(FreeTimeAfter(block, t)) * block.value;
  }
  if (!IsSearchTimeValid(found)) return false;
  start = found;
  return true;
}

bool FindRunEndForWorkload(const SpareTimeList& list, UTime t, double q, int32_t n, UTime& end) {
  const int32_t count = list.BlockCount();
  if (q <= 0.0) return false;
  int32_t b = -1, i = 0;
  LocateTimeSeriesEnd(list, t, b, i);
  if (b >= count) return false;
  while (b >= 0 && IsZero(list.Block(b))) --b;
  if (b < 0) return false;
  const double workload = static_cast<double>(n) * q;
  double remaining = workload;
  UTime found = INT_MAX;
  for (; remaining / q > 1 - kSpareTimeTolerance && b >= 0; --b) {
    const SpareTimeBlock& block = list.Block(b);
    if (found == INT_MAX) found = std::min(block.LastEnd(), t);
    if (IsZero(block)) {
      found = INT_MAX;
      remaining = workload;
      continue;
    }
    const int64_t free = t < block.LastEnd() ? block.FreeTimeBefore(t) : block.total;
    remaining -= static_cast<double>(free) * block.value;
    if (remaining >= kSpareTimeTolerance && remaining <= block.value - kSpareTimeTolerance) break;
  }
  if (!IsSearchTimeValid(found)) return false;
  end = found;
  return true;
}

namespace {

// The block range of a period: from's block looking forward, to's looking
// backward; j < i when the period lies in a gap (or outside every block).
void LocatePeriodBlocks(const SpareTimeList& list, UTime from, UTime to, int32_t& i, int32_t& j) {
  const int32_t count = list.BlockCount();
  int32_t interval = 0;
  i = count;
  j = count - 1;
  LocateTimeSeriesStart(list, from, true, i, interval);
  LocateTimeSeriesEnd(list, to, j, interval);
  if (j == INT_MAX) j = -1;  // to lies before the first block
}

}  // namespace

SpareTimeShortfall FindFirstShortfallTime(const SpareTimeList& list, UTime from, UTime to,
                                          double r) {
  SpareTimeShortfall result;
  int32_t i = 0, j = 0;
  LocatePeriodBlocks(list, from, to, i, j);
  if (i > j) {
    if (r >= kSpareTimeTolerance) {
      result.noShortfall = false;
      result.time = INT_MAX;
    }
    return result;
  }
  for (int32_t b = i; b <= j; ++b) {
    const SpareTimeBlock& block = list.Block(b);
    if (block.LastEnd() < from) continue;
    if (block.start >= to) return result;
    if (block.value <= r - kSpareTimeTolerance) {
      result.noShortfall = false;
      result.time = std::max(block.start, from);
      return result;
    }
  }
  return result;
}

SpareTimeShortfall FindLastShortfallTime(const SpareTimeList& list, UTime from, UTime to,
                                         double r) {
  SpareTimeShortfall result;
  int32_t i = 0, j = 0;
  LocatePeriodBlocks(list, from, to, i, j);
  if (j < i) return result;
  for (int32_t b = j; b >= i; --b) {
    const SpareTimeBlock& block = list.Block(b);
    if (block.start > to) continue;
    if (block.LastEnd() <= from) return result;
    if (block.value <= r - kSpareTimeTolerance) {
      result.noShortfall = false;
      result.time = std::min(block.LastEnd(), to);
      return result;
    }
  }
  return result;
}

bool IsInsideOriginalSpareTime(const SpareTimeList& list, UTime t, bool checkStart, bool checkEnd) {
  const SpareTimeList* original = &list;
  if (const CZTBResource* owner = list.GetOwner()) original = &owner->GetOriginalSpareTimeList();
  int32_t b = INT_MAX, i = 0;
  if (!LocateTimeSeriesStart(*original, t, false, b, i)) return false;
  if (b < 0 || b >= original->BlockCount()) return false;
  const auto& ivs = original->Block(b).intervals;
  if (i < 0 || i >= static_cast<int32_t>(ivs.size())) return false;
  const SpareTimeInterval& located = ivs[static_cast<size_t>(i)];
  // The neighbours are looked up at the same positions in the list itself.
  const int32_t count = list.BlockCount();
  if (checkStart) {
    if (t != located.start) return true;
    const SpareTimeInterval* before = nullptr;
    if (b < count) {
      const auto& own = list.Block(b).intervals;
      if (i > 0 && i - 1 < static_cast<int32_t>(own.size()))
        before = &own[static_cast<size_t>(i - 1)];
      else if (i == 0 && b > 0 && !list.Block(b - 1).intervals.empty())
        before = &list.Block(b - 1).intervals.back();
    }
    return before != nullptr && before->end == t && IsSearchTimeValid(before->end);
  }
  if (checkEnd) {
    if (t != located.end) return true;
    int32_t nb = b, ni = i;
    const SpareTimeInterval* after = b < count ? NextSpareTimeInterval(list, nb, ni) : nullptr;
    return after != nullptr && after->start == t && IsSearchTimeValid(after->start);
  }
  return true;
}

bool HasNoSpareTimeBetween(const SpareTimeList& list, UTime t, UTime u) {
  int32_t b = INT_MAX, i = 0;
  const bool found = LocateTimeSeriesStart(list, t, true, b, i);
  if (b < 0 || b >= list.BlockCount()) return true;
  const auto& ivs = list.Block(b).intervals;
  const bool located = i >= 0 && i < static_cast<int32_t>(ivs.size());
  if (found && located && ivs[static_cast<size_t>(i)].end != t) return false;
  // In a gap the located interval is the one after it: that one is next.
  const SpareTimeInterval* next =
      !found && located ? &ivs[static_cast<size_t>(i)] : NextSpareTimeInterval(list, b, i);
  if (next == nullptr) return true;
  return next->start >= u;
}

double GetMaxSpareTimeValue(const SpareTimeList& list, UTime from, UTime to) {
  const int32_t count = list.BlockCount();
  if (count == 0) return -1.0;
  int32_t b = 0, a = count - 1, interval = 0;
  LocateTimeSeriesEnd(list, from, b, interval);
  LocateTimeSeriesStart(list, to, true, a, interval);
  if (b == INT_MAX) b = 0;
  if (a == INT_MAX) a = count - 1;
  if (a < b) return 0.0;
  double best = 0.0;
  for (int32_t k = b; k <= a && k < count; ++k) {
    const double v = list.Block(k).value;
    if (v != DBL_MAX && v > best) best = v;
  }
  return best;
}
