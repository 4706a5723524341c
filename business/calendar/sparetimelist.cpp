#include "business/calendar/sparetimelist.h"

#include <algorithm>
#include <cmath>

#include "business/resource/ztbresource.h"
#include "business/calendar/ztbdailycalendar.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"

namespace {

// Entries of the archive's version table that introduced the record parts.
constexpr int kVersionPointIntervals = 40;
constexpr int kVersionPointBlock = 41;
constexpr int kVersionPointList = 42;

int32_t ReadCount(zt::CArchive& archive) {
  int32_t count = 0;
  archive >> count;
  if (count < 0) throw zt::CArchiveException(zt::CArchiveException::badSchema, archive.GetFilePath());
  return count;
}

bool SameValue(double a, double b) { return std::fabs(a - b) < kSpareTimeTolerance; }
bool IsGuardValue(double v) { return v == kSpareTimeGuardValue; }

std::unique_ptr<SpareTimeBlock> CopyBlock(const SpareTimeBlock& source) {
  return std::make_unique<SpareTimeBlock>(source);
}

}  // namespace

// ---------------------------------------------------------------------------
// Blocks

bool SpareTimeBlock::IsGuard() const { return SameValue(value, kSpareTimeGuardValue); }

void SpareTimeBlock::Recompute() {
  int64_t sum = 0;
  for (SpareTimeInterval& interval : intervals) {
    sum += static_cast<int64_t>(interval.end) - interval.start;
    interval.runningTotal = static_cast<UTimeSpan>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  total = intervals.empty() ? 0 : intervals.back().runningTotal;
  if (!intervals.empty()) start = intervals.front().start;
}

bool SpareTimeBlock::FindInterval(UTime t, int32_t& index) const {
  if (intervals.empty() || t < start || t > LastEnd()) {
    index = -1;
    return false;
  }
  auto it = std::partition_point(intervals.begin(), intervals.end(),
                                 [t](const SpareTimeInterval& i) { return i.start < t; });
  if (it == intervals.end()) {
    index = static_cast<int32_t>(intervals.size()) - 1;
    return true;
  }
  const auto i = static_cast<int32_t>(it - intervals.begin());
  if (it->start == t) {
    index = i;
    return true;
  }
  if (i == 0) {
    // A stale block start: t lies before the first interval.
    index = -1;
    return false;
  }
  index = i - 1;
  return intervals[static_cast<size_t>(i - 1)].end >= t;
}

void SpareTimeBlock::InsertInterval(UTime from, UTime to) {
  auto it = std::partition_point(intervals.begin(), intervals.end(),
                                 [from](const SpareTimeInterval& i) { return i.start < from; });
  SpareTimeInterval interval;
  interval.start = from;
  interval.end = to;
  intervals.insert(it, interval);
}

UTimeSpan SpareTimeBlock::FreeTimeBefore(UTime t) const {
  int32_t i = -1;
  const bool found = FindInterval(t, i);
  if (i < 0) return 0;
  const SpareTimeInterval& interval = intervals[static_cast<size_t>(i)];
  if (!found) return interval.runningTotal;
  const UTimeSpan before = i > 0 ? intervals[static_cast<size_t>(i - 1)].runningTotal : 0;
  return static_cast<UTimeSpan>(t - interval.start) + before;
}

void SpareTimeBlock::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    archive << static_cast<int32_t>(intervals.size());
    for (const SpareTimeInterval& interval : intervals)
      archive << static_cast<int32_t>(interval.start) << static_cast<int32_t>(interval.end)
              << static_cast<int32_t>(interval.placeholder ? 1 : 0);
    archive << static_cast<int32_t>(start) << static_cast<int32_t>(total) << value;
    return;
  }
  if (IsArchiveOlderThanVersionPoint(kVersionPointBlock)) return;
  if (!IsArchiveOlderThanVersionPoint(kVersionPointIntervals)) {
    const int32_t count = ReadCount(archive);
    for (int32_t i = 0; i < count; ++i) {
      int32_t s = 0, e = 0, flag = 0;
      archive >> s >> e >> flag;
      // Out of order intervals would break every binary search: dropped.
      if (!intervals.empty() && s < intervals.back().start) continue;
      SpareTimeInterval interval;
      interval.start = s;
      interval.end = e;
      interval.placeholder = (flag & 1) != 0;
      intervals.push_back(interval);
    }
  }
  int32_t storedStart = 0, storedTotal = 0;
  archive >> storedStart >> storedTotal >> value;
  int64_t sum = 0;
  for (SpareTimeInterval& interval : intervals) {
    sum += static_cast<int64_t>(interval.end) - interval.start;
    interval.runningTotal = static_cast<UTimeSpan>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  }
  start = storedStart;
  total = storedTotal;
}

// ---------------------------------------------------------------------------
// Lists

SpareTimeList::SpareTimeList(const SpareTimeList& other) : CZTValueRecord(other), owner_(other.owner_) {
  blocks_.reserve(other.blocks_.size());
  for (const auto& block : other.blocks_) blocks_.push_back(CopyBlock(*block));
}

SpareTimeList& SpareTimeList::operator=(const SpareTimeList& other) {
  if (this == &other) return *this;
  blocks_.clear();
  owner_ = other.owner_;
  blocks_.reserve(other.blocks_.size());
  for (const auto& block : other.blocks_) blocks_.push_back(CopyBlock(*block));
  return *this;
}

SpareTimeList* CloneSpareTimeList(const SpareTimeList& source) { return new SpareTimeList(source); }

void AssignSpareTimeList(SpareTimeList& target, const SpareTimeList& source) { target = source; }

void ClearSpareTimeList(SpareTimeList& list) { list.Blocks().clear(); }

void DestroySpareTimeList(SpareTimeList& list) {
  list.Blocks().clear();
  list.Blocks().shrink_to_fit();
}

void CompactSpareTimeList(SpareTimeList& list) {
  for (auto& block : list.Blocks()) block->intervals.shrink_to_fit();
  list.Blocks().shrink_to_fit();
}

void SerializeSpareTimeList(SpareTimeList& list, zt::CArchive& archive) {
  auto& blocks = list.Blocks();
  if (archive.IsStoring()) {
    archive << static_cast<int32_t>(blocks.size());
    for (auto& block : blocks) block->Serialize(archive);
    return;
  }
  if (IsArchiveOlderThanVersionPoint(kVersionPointList)) return;
  const int32_t count = ReadCount(archive);
  for (int32_t i = 0; i < count; ++i) {
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = DBL_MAX;
    block->Serialize(archive);
    // A block out of order is read (the stream goes on) and dropped.
    if (blocks.empty() || block->start >= blocks.back()->start) blocks.push_back(std::move(block));
  }
}

void SerializeResourceSpareTimeList(SpareTimeList& list, zt::CArchive& archive) {
  if (archive.IsStoring()) {
    SerializeSpareTimeList(list, archive);
    const CZTBResource* owner = list.GetOwner();
    archive << static_cast<int32_t>(owner ? owner->GetObjectID() : 0);
    return;
  }
  if (IsArchiveOlderThanVersionPoint(kVersionPointList)) return;
  SerializeSpareTimeList(list, archive);
  int32_t id = 0;
  archive >> id;
  CZTRootObject* root = GetRootObject();
  CZTObject* object = root && id != 0 ? root->LookupObjectFromObjectID(id) : nullptr;
  list.SetOwner(ToResource(object));
}

// ---------------------------------------------------------------------------
// Navigation

SpareTimeBlock* InsertSpareTimeBlock(SpareTimeList& list, std::unique_ptr<SpareTimeBlock> block) {
  auto& blocks = list.Blocks();
  const UTime start = block->start;
  auto it = std::partition_point(blocks.begin(), blocks.end(),
                                 [start](const auto& b) { return b->start < start; });
  SpareTimeBlock* raw = block.get();
  blocks.insert(it, std::move(block));
  return raw;
}

namespace {

// The first block whose start is not below t.
int32_t FirstBlockNotBefore(const SpareTimeList& list, UTime t) {
  const auto& blocks = list.Blocks();
  auto it = std::partition_point(blocks.begin(), blocks.end(),
                                 [t](const auto& b) { return b->start < t; });
  return static_cast<int32_t>(it - blocks.begin());
}

}  // namespace

bool LocateTimeSeriesStart(const SpareTimeList& list, UTime t, bool strict, int32_t& block,
                           int32_t& interval) {
  const int32_t count = list.BlockCount();
  if (count == 0) {
    block = INT_MAX;
    return false;
  }
  if (count == 1) {
    const SpareTimeBlock& only = list.Block(0);
    if (!only.intervals.empty() && only.start <= t && t <= only.LastEnd()) {
      block = 0;
      interval = 0;
      return true;
    }
    block = INT_MAX;
    return false;
  }
  const int32_t n = FirstBlockNotBefore(list, t);
  const SpareTimeBlock& last = list.Block(count - 1);
  if (n == count && last.LastEnd() < t) return false;
  const int32_t c = n < count ? n : count - 1;
  if (t == list.Block(c).start || c == 0) {
    block = c;
    interval = 0;
    return true;
  }
  const int32_t p = n < count ? n - 1 : count - 1;
  const SpareTimeBlock& prev = list.Block(p);
  const UTime prevEnd = prev.LastEnd();
  if (!prev.intervals.empty() && (strict ? prevEnd > t : prevEnd >= t)) {
    block = p;
    const auto& ivs = prev.intervals;
    auto it = std::partition_point(ivs.begin(), ivs.end(),
                                   [t](const SpareTimeInterval& i) { return i.start < t; });
    if (it == ivs.end()) {
      interval = static_cast<int32_t>(ivs.size()) - 1;
      return true;
    }
    const auto i = static_cast<int32_t>(it - ivs.begin());
    if (it->start == t) {
      interval = i;
      return true;
    }
    if (i > 0 && ivs[static_cast<size_t>(i - 1)].end >= t) {
      interval = i - 1;
      return true;
    }
    interval = i;
    return false;
  }
  block = c;
  interval = 0;
  return false;
}

bool LocateTimeSeriesEnd(const SpareTimeList& list, UTime t, int32_t& block, int32_t& interval) {
  const int32_t count = list.BlockCount();
  if (count == 0) {
    block = INT_MAX;
    return false;
  }
  const int32_t n = FirstBlockNotBefore(list, t);
  const int32_t p = n < count ? n - 1 : count - 1;
  if (n == count && list.Block(p).LastEnd() < t) return false;
  if (n == 0) {
    block = INT_MAX;
    return false;
  }
  const SpareTimeBlock& prev = list.Block(p);
  if (n < count && t == list.Block(n).start) {
    if (!prev.intervals.empty() && prev.LastEnd() == t) {
      block = p;
      interval = static_cast<int32_t>(prev.intervals.size()) - 1;
    } else {
      block = n;
      interval = 0;
    }
    return true;
  }
  block = p;
  if (prev.intervals.empty() || prev.LastEnd() < t) {
    interval = static_cast<int32_t>(prev.intervals.size()) - 1;
    return false;
  }
  int32_t i = -1;
  const bool found = prev.FindInterval(t, i);
  if (found && i > 0 && prev.intervals[static_cast<size_t>(i)].start == t &&
      prev.intervals[static_cast<size_t>(i - 1)].end == t)
    --i;  // an interval ending at t wins over one starting at t
  interval = i;
  return found;
}

const SpareTimeInterval* NextSpareTimeInterval(const SpareTimeList& list, int32_t& block,
                                               int32_t& interval) {
  if (block < 0 || block >= list.BlockCount()) return nullptr;
  ++interval;
  while (block < list.BlockCount()) {
    const auto& ivs = list.Block(block).intervals;
    if (interval >= 0 && interval < static_cast<int32_t>(ivs.size())) return &ivs[static_cast<size_t>(interval)];
    ++block;
    interval = 0;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Occupying and releasing

void InsertSpareTimePiece(SpareTimePieces& pieces, const SpareTimePiece& piece) {
  auto it = std::partition_point(pieces.begin(), pieces.end(),
                                 [&](const SpareTimePiece& p) { return p.start < piece.start; });
  pieces.insert(it, piece);
}

SpareTimeAnchor ExtractSpareTime(SpareTimeList& list, UTime from, UTime to, SpareTimePieces& pieces) {
  SpareTimeAnchor anchor;
  auto& blocks = list.Blocks();
  const int32_t count = list.BlockCount();
  if (count == 0) return anchor;
  int32_t b1 = INT_MAX, i1 = 0, b2 = INT_MAX, i2 = INT_MAX;
  LocateTimeSeriesStart(list, from, true, b1, i1);
  LocateTimeSeriesStart(list, to, true, b2, i2);
  if (b1 >= count && from < blocks.front()->start) {
    // Before a list of one block (longer lists report their first block).
    b1 = 0;
    i1 = 0;
  }
  if (b1 >= count) {
    // Past every interval: nothing to take out, pieces go back at the end.
    anchor.block = blocks.back().get();
    anchor.blockIndex = count - 1;
    anchor.interval = static_cast<int32_t>(anchor.block->intervals.size()) - 1;
    return anchor;
  }
  if (b2 >= count) {
    b2 = count - 1;
    i2 = INT_MAX;
  }
  if (i1 > 0) {
    anchor.block = blocks[static_cast<size_t>(b1)].get();
    anchor.blockIndex = b1;
    anchor.interval = i1 - 1;
  } else if (b1 > 0) {
    anchor.block = blocks[static_cast<size_t>(b1 - 1)].get();
    anchor.blockIndex = b1 - 1;
    anchor.interval = static_cast<int32_t>(anchor.block->intervals.size()) - 1;
  }
  // Otherwise the period begins at the list's first interval: the pieces
  // go back in front of everything (no anchor block).
  for (int32_t b = b1; b <= b2; ++b) {
    SpareTimeBlock& block = *blocks[static_cast<size_t>(b)];
    auto& ivs = block.intervals;
    const auto size = static_cast<int32_t>(ivs.size());
    const int32_t first = b == b1 ? i1 : 0;
    const int32_t last = b == b2 ? std::min(i2, size - 1) : size - 1;
    if (first > last || first >= size) continue;
    for (int32_t i = first; i <= last; ++i) {
      const SpareTimeInterval& iv = ivs[static_cast<size_t>(i)];
      pieces.push_back({iv.start, iv.end, block.value, iv.placeholder});
    }
    ivs.erase(ivs.begin() + first, ivs.begin() + last + 1);
    block.Recompute();
  }
  // The anchor lies before b1 or keeps its intervals, so its index holds.
  if (b2 < b1) return anchor;
  blocks.erase(std::remove_if(blocks.begin() + b1, blocks.begin() + b2 + 1,
                              [](const auto& b) { return b->intervals.empty(); }),
               blocks.begin() + b2 + 1);
  return anchor;
}

void SubtractSpareTime(UTime from, UTime to, double q, SpareTimePieces& pieces, bool resourceLock) {
  SpareTimePieces out;
  out.reserve(pieces.size() + 4);
  UTime c = from;
  bool done = false;
  auto placeholder = [&](UTime s, UTime e) {
    if (!resourceLock) out.push_back({s, e, -q, true});
  };
  for (const SpareTimePiece& p : pieces) {
    if (done || c >= to || p.end <= c) {
      if (!done && c >= to) done = true;
      out.push_back(p);
      continue;
    }
    const UTime s = p.start, e = p.end;
    const double v = p.value;
    const bool f = p.placeholder;
    if (c < s) {
      if (s >= to) {
        placeholder(c, to);
        out.push_back(p);
        done = true;
        continue;
      }
      placeholder(c, s);
      if (to < e) {
        out.push_back({s, to, v - q, false});
        out.push_back({to, e, v, f});
        done = true;
        continue;
      }
      out.push_back({s, e, v - q, f});
    } else if (c == s) {
      if (to < e) {
        out.push_back({s, to, v - q, f});
        out.push_back({to, e, v, f});
        done = true;
        continue;
      }
      out.push_back({s, e, v - q, f});
    } else {
      out.push_back({s, c, v, f});
      if (to < e) {
        out.push_back({c, to, v - q, f});
        out.push_back({to, e, v, f});
        done = true;
        continue;
      }
      out.push_back({c, e, v - q, f});
    }
    c = e;
  }
  pieces.swap(out);
}

void AddSpareTime(UTime from, UTime to, double q, SpareTimePieces& pieces) {
  SpareTimePieces out;
  out.reserve(pieces.size() + 4);
  UTime c = from;
  bool done = false;
  for (const SpareTimePiece& p : pieces) {
    if (done) {
      out.push_back(p);
      continue;
    }
    const UTime s = p.start, e = p.end;
    const double v = p.value;
    const bool f = p.placeholder;
    c = std::max(c, s);
    if (c >= to) {
      done = true;
      out.push_back(p);
      continue;
    }
    if (c >= e) {
      out.push_back(p);
      continue;
    }
    if (s == c) {
      if (to < e) {
        out.push_back({s, to, v + q, f});
        out.push_back({to, e, v, f});
        done = true;
        continue;
      }
      out.push_back({s, e, v + q, f});
    } else {
      out.push_back({s, c, v, f});
      if (to < e) {
        out.push_back({c, to, v + q, f});
        out.push_back({to, e, v, f});
        done = true;
        continue;
      }
      out.push_back({c, e, v + q, f});
    }
    c = e;
  }
  out.erase(std::remove_if(out.begin(), out.end(),
                           [](const SpareTimePiece& p) {
                             return p.placeholder && std::fabs(p.value) < kSpareTimeTolerance;
                           }),
            out.end());
  pieces.swap(out);
}

void ReinsertSpareTime(SpareTimeList& list, SpareTimePieces& pieces, SpareTimeAnchor anchor) {
  auto& blocks = list.Blocks();
  SpareTimeBlock* a = anchor.block;
  if (a && (anchor.blockIndex < 0 || anchor.blockIndex >= list.BlockCount() ||
            blocks[static_cast<size_t>(anchor.blockIndex)].get() != a)) {
    // A caller's anchor without a valid index: found by address.
    anchor.blockIndex = -1;
    for (size_t i = 0; i < blocks.size(); ++i)
      if (blocks[i].get() == a) anchor.blockIndex = static_cast<int32_t>(i);
    if (anchor.blockIndex < 0) a = nullptr;
  }
  // Blocks are placed at `position`, right behind the current block; the
  // block the pieces run up to (if any) stays at `position`.
  size_t position = a ? static_cast<size_t>(anchor.blockIndex) + 1 : 0;
  bool following = false;
  std::vector<SpareTimeBlock*> touched;
  if (a) {
    touched.push_back(a);
    const auto keep = static_cast<size_t>(std::max(anchor.interval + 1, 0));
    if (a->intervals.size() > keep) {
      auto split = std::make_unique<SpareTimeBlock>();
      split->value = a->value;
      split->intervals.assign(a->intervals.begin() + static_cast<std::ptrdiff_t>(keep), a->intervals.end());
      const size_t moved = a->intervals.size() - keep;
      a->intervals.resize(keep);
      if (moved > 100) a->intervals.shrink_to_fit();
      split->Recompute();
      a->Recompute();
      touched.push_back(split.get());
      blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(position), std::move(split));
      following = true;
    } else {
      following = position < blocks.size();
    }
  } else {
    following = !blocks.empty();
  }

  SpareTimeBlock* current = a;
  for (const SpareTimePiece& piece : pieces) {
    SpareTimeInterval interval;
    interval.start = piece.start;
    interval.end = piece.end;
    interval.placeholder = piece.placeholder;
    if (current && SameValue(piece.value, current->value) && !IsGuardValue(piece.value)) {
      auto& ivs = current->intervals;
      if (!ivs.empty() && ivs.back().end == piece.start && ivs.back().placeholder == piece.placeholder)
        ivs.back().end = piece.end;
      else
        ivs.push_back(interval);
      continue;
    }
    auto block = std::make_unique<SpareTimeBlock>();
    block->value = piece.value;
    block->intervals.push_back(interval);
    block->Recompute();
    current = block.get();
    touched.push_back(current);
    blocks.insert(blocks.begin() + static_cast<std::ptrdiff_t>(position), std::move(block));
    ++position;
  }

  if (following && current && position < blocks.size()) {
    SpareTimeBlock* next = blocks[position].get();
    if (next->value == current->value && !IsGuardValue(current->value)) {
      next->intervals.insert(next->intervals.begin(), current->intervals.begin(), current->intervals.end());
      touched.erase(std::remove(touched.begin(), touched.end(), current), touched.end());
      touched.push_back(next);
      blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(position) - 1);
    }
  }
  for (SpareTimeBlock* block : touched) block->Recompute();
}

void OccupySpareTime(SpareTimeList& list, UTime from, UTime to, double quantity, bool resourceLock) {
  if (std::fabs(quantity) < kSpareTimeTolerance || list.IsEmpty()) return;
  SpareTimePieces pieces;
  const SpareTimeAnchor anchor = ExtractSpareTime(list, from, to, pieces);
  SubtractSpareTime(from, to, quantity, pieces, resourceLock);
  ReinsertSpareTime(list, pieces, anchor);
}

void ReleaseSpareTime(SpareTimeList& list, UTime from, UTime to, double quantity) {
  if (std::fabs(quantity) < kSpareTimeTolerance || list.IsEmpty()) return;
  SpareTimePieces pieces;
  const SpareTimeAnchor anchor = ExtractSpareTime(list, from, to, pieces);
  AddSpareTime(from, to, quantity, pieces);
  ReinsertSpareTime(list, pieces, anchor);
}
