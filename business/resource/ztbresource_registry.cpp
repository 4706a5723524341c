// The resource's registry of use instructions: the set of instructions that
// name it (by address, fed through a pending vector) and the placed ones in
// start and end order, with the production-task subsets.
//
// Registering also keeps the spare-time list and the production
// spare-time list carrying the load of exactly the registered instructions.
#include <algorithm>
#include <memory>

#include "business/resource/sparetimeload.h"
#include "business/work/ztbinstruction.h"
#include "business/resource/ztbresource.h"
#include "business/work/ztbwork.h"
#include "core/objmodel/root/threadmode.h"

namespace {

using UseList = CZTBResource::UseList;

uint32_t IdKey(const CZTBUseInstruction* use) { return static_cast<uint32_t>(use->GetObjectID()); }

bool IsValidTime(UTime t) { return t >= kTimeSetMin && t <= kTimeSetMax; }

bool IsProductionTaskUse(const CZTBUseInstruction* use) {
  const CZTBWork* work = dynamic_cast<const CZTBWork*>(use->GetOwner());
  return work != nullptr && work->IsTask() && work->GetWorkType() == kWorkTypeProductionTask;
}

// Takes the resource's lock only in multi-thread mode; null locks nothing.
class RegistryLock {
 public:
  explicit RegistryLock(const CZTObject* object)
      : guard_(object != nullptr ? &object->GetLock() : nullptr) {}

 private:
  OptionalGuard guard_;
};

void InsertOrdered(UseList& list, CZTBUseInstruction* use, bool (*less)(const CZTBUseInstruction*,
                                                                         const CZTBUseInstruction*)) {
  list.insert(std::lower_bound(list.begin(), list.end(), use, less), use);
}

void AppendRange(const UseList& list, size_t from, size_t to, CZTBResource::UseVector& out) {
  for (size_t i = from; i < to && i < list.size(); ++i) out.push_back(list[i]);
}

// The sweep state of the time chart's row walk (user-interface thread).
struct SweepState {
  bool started = false;
  size_t startPosition = 0;
  CZTBResource::UseVector result;
};

SweepState& Sweep() {
  static SweepState state;
  return state;
}

}  // namespace

// ---------------------------------------------------------------------------
// Orders and positions

bool CZTBResource::StartLess(const CZTBUseInstruction* a, const CZTBUseInstruction* b) {
  if (a->GetStartTime() != b->GetStartTime()) return a->GetStartTime() < b->GetStartTime();
  if (a->GetEndTime() != b->GetEndTime()) return a->GetEndTime() < b->GetEndTime();
  return IdKey(a) < IdKey(b);
}

bool CZTBResource::EndLess(const CZTBUseInstruction* a, const CZTBUseInstruction* b) {
  if (a->GetEndTime() != b->GetEndTime()) return a->GetEndTime() < b->GetEndTime();
  if (a->GetStartTime() != b->GetStartTime()) return a->GetStartTime() < b->GetStartTime();
  return IdKey(a) < IdKey(b);
}

size_t CZTBResource::StartPosition(const UseList& list, UTime t) {
  // The first instruction whose (start, end) is after (t, t).
  auto it = std::partition_point(list.begin(), list.end(), [t](const CZTBUseInstruction* use) {
    return use->GetStartTime() < t || (use->GetStartTime() == t && use->GetEndTime() <= t);
  });
  return static_cast<size_t>(it - list.begin());
}

size_t CZTBResource::EndPosition(const UseList& list, UTime t) {
  auto it = std::partition_point(list.begin(), list.end(), [t](const CZTBUseInstruction* use) {
    return use->GetEndTime() < t || (use->GetEndTime() == t && use->GetStartTime() <= t);
  });
  return static_cast<size_t>(it - list.begin());
}

bool CZTBResource::EraseFrom(UseList& list, CZTBUseInstruction* use, bool endOrder) {
  auto less = endOrder ? &CZTBResource::EndLess : &CZTBResource::StartLess;
  for (auto it = std::lower_bound(list.begin(), list.end(), use, less); it != list.end() && !less(use, *it); ++it) {
    if (*it == use) {
      list.erase(it);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Registration

void CZTBResource::AppendPendingUseInstruction(CZTBUseInstruction* use) { m_pending.push_back(use); }

void CZTBResource::FlushPendingUseInstructions() {
  if (m_pending.empty()) return;
  m_useInstructionSet.insert(m_useInstructionSet.end(), m_pending.begin(), m_pending.end());
  m_pending.clear();
  std::sort(m_useInstructionSet.begin(), m_useInstructionSet.end());
  m_useInstructionSet.erase(std::unique(m_useInstructionSet.begin(), m_useInstructionSet.end()),
                            m_useInstructionSet.end());
}

const CZTBResource::UseList& CZTBResource::GetUseInstructionSet() {
  FlushPendingUseInstructions();
  return m_useInstructionSet;
}

bool CZTBResource::AddUseInstruction(CZTBUseInstruction* use) {
  if (use == nullptr) return false;
  // The resource the instruction leaves is locked as well; both locks are
  // taken in address order so that two threads moving instructions between
  // the same two resources cannot deadlock.
  CZTBResource* old = use->GetResource();
  CZTBResource* other = old != this ? old : nullptr;
  RegistryLock first(other != nullptr && other < this ? other : nullptr);
  RegistryLock own(this);
  RegistryLock second(other != nullptr && other > this ? other : nullptr);

  InsertOrdered(m_startList, use, &CZTBResource::StartLess);
  const bool changed = use->SetResource(this);
  InsertOrdered(m_endList, use, &CZTBResource::EndLess);
  const bool production = IsProductionTaskUse(use);
  if (production) {
    InsertOrdered(m_productionStartList, use, &CZTBResource::StartLess);
    InsertOrdered(m_productionEndList, use, &CZTBResource::EndLess);
  }
  OccupyUseInstruction(m_spareTimes, *use, true);
  if (production) OccupyUseInstruction(m_productionSpareTimes, *use, true);
  return changed;
}

bool CZTBResource::RemoveUseInstruction(CZTBUseInstruction* use) {
  if (use == nullptr || !IsValidTime(use->GetStartTime())) return false;
  RegistryLock lock(this);
  return RemoveUseInstructionLocked(use);
}

bool CZTBResource::RemoveUseInstructionLocked(CZTBUseInstruction* use) {
  if (!EraseFrom(m_startList, use, false)) return false;
  const bool endValid = IsValidTime(use->GetEndTime());
  if (endValid) EraseFrom(m_endList, use, true);
  const bool production = EraseFrom(m_productionStartList, use, false);
  if (endValid) EraseFrom(m_productionEndList, use, true);
  // Releasing resets the instruction's record of unconsumed pauses; the
  // production list must see the record its occupation left.
  const bool pausesKept = use->IsQtyNotConsumedDuringSuspend();
  ReleaseUseInstruction(m_spareTimes, *use);
  if (production) {
    if (pausesKept && !m_productionSpareTimes.IsEmpty()) use->SetQtyNotConsumedDuringSuspend(true);
    ReleaseUseInstruction(m_productionSpareTimes, *use);
  }
  return true;
}

bool CZTBResource::DetachUseInstruction(CZTBUseInstruction* use) {
  if (use == nullptr) return false;
  RegistryLock lock(this);
  FlushPendingUseInstructions();
  auto it = std::lower_bound(m_useInstructionSet.begin(), m_useInstructionSet.end(), use);
  if (it != m_useInstructionSet.end() && *it == use) m_useInstructionSet.erase(it);
  return RemoveUseInstruction(use);
}

void CZTBResource::RebuildUseInstructionLists() {
  if (!m_pending.empty()) {
    std::sort(m_pending.begin(), m_pending.end());
    m_pending.erase(std::unique(m_pending.begin(), m_pending.end()), m_pending.end());
    m_useInstructionSet.assign(m_pending.begin(), m_pending.end());
    std::erase_if(m_pending, [](const CZTBUseInstruction* use) {
      const CZTBWork* work = dynamic_cast<const CZTBWork*>(use->GetOwner());
      return work == nullptr || !IsValidTime(use->GetStartTime()) || !work->IsAssigned();
    });
    m_startList.assign(m_pending.begin(), m_pending.end());
    std::sort(m_startList.begin(), m_startList.end(), &CZTBResource::StartLess);
    m_pending.clear();
  } else if (!m_useInstructionSet.empty()) {
    m_startList = m_useInstructionSet;
    std::sort(m_startList.begin(), m_startList.end(), &CZTBResource::StartLess);
  }
  RebuildSecondaryTimeLists();
}

void CZTBResource::RebuildSecondaryTimeLists() {
  m_endList = m_startList;
  std::sort(m_endList.begin(), m_endList.end(), &CZTBResource::EndLess);
  m_productionStartList.clear();
  for (CZTBUseInstruction* use : m_startList)
    if (IsProductionTaskUse(use)) m_productionStartList.push_back(use);
  m_productionEndList = m_productionStartList;
  std::sort(m_productionEndList.begin(), m_productionEndList.end(), &CZTBResource::EndLess);
}

// ---------------------------------------------------------------------------
// Queries

void CZTBResource::GetUseInstructionsInTimeRange(UTime from, UTime to, UseVector& out) const {
  if (to < from) return;
  out.clear();
  const size_t i = StartPosition(m_startList, from);
  if (from == to) {
    for (size_t k = i; k < m_startList.size() && m_startList[k]->GetStartTime() == from; ++k)
      out.push_back(m_startList[k]);
    return;
  }
  AppendRange(m_startList, i, StartPosition(m_startList, to), out);
}

void CZTBResource::GetUseInstructionListOverlappingPeriod(UTime from, UTime to, UseVector& out,
                                                         bool includeRunning) const {
  if (to < from || m_startList.empty()) return;
  out.clear();
  const size_t i = StartPosition(m_startList, from);
  if (includeRunning && i > 0) {
    UseList before(m_startList.begin(), m_startList.begin() + static_cast<std::ptrdiff_t>(i));
    std::sort(before.begin(), before.end(), &CZTBResource::EndLess);
    UseList running(before.begin() + static_cast<std::ptrdiff_t>(EndPosition(before, from)), before.end());
    std::sort(running.begin(), running.end(), &CZTBResource::StartLess);
    out.insert(out.end(), running.begin(), running.end());
  }
  if (from == to) {
    for (size_t k = i; k < m_startList.size() && m_startList[k]->GetStartTime() == from; ++k)
      out.push_back(m_startList[k]);
    return;
  }
  AppendRange(m_startList, i, StartPosition(m_startList, to), out);
}

void CZTBResource::GetUseInstructionListByStartTime(UTime from, UTime to, UseVector& out) const {
  if (to < from) return;
  out.clear();
  const size_t k = EndPosition(m_endList, to);
  if (k < m_endList.size() && m_endList[k]->GetStartTime() < from) from = m_endList[k]->GetStartTime();
  GetUseInstructionsInTimeRange(from, to, out);
}

void CZTBResource::GetUseInstructionListByEndTime(UTime from, UTime to, UseVector& out) const {
  out.clear();
  if (to < from) return;
  const size_t i = EndPosition(m_endList, from);
  if (from == to) {
    for (size_t k = i; k < m_endList.size() && m_endList[k]->GetStartTime() == from; ++k)
      out.push_back(m_endList[k]);
    return;
  }
  AppendRange(m_endList, i, EndPosition(m_endList, to), out);
}

void CZTBResource::GetUseInstructionsOverlapping(UTime from, UTime to, UseVector& out) const {
  if (m_endList.empty()) return;
  out.clear();
  for (size_t k = EndPosition(m_endList, from); k < m_endList.size(); ++k)
    if (m_endList[k]->GetEndTime() > from && m_endList[k]->GetStartTime() < to) out.push_back(m_endList[k]);
}

void CZTBResource::ResetSweep() {
  Sweep().started = false;
  Sweep().startPosition = 0;
  Sweep().result.clear();
}

const CZTBResource::UseVector& CZTBResource::SweepResult() { return Sweep().result; }

void CZTBResource::SweepUseInstructionsOverlapping(UTime from, UTime to) const {
  SweepState& sweep = Sweep();
  if (!sweep.started) {
    GetUseInstructionsOverlapping(from, to, sweep.result);
    sweep.startPosition = StartPosition(m_startList, to);
    sweep.started = true;
    return;
  }
  size_t k = sweep.startPosition;
  for (; k < m_startList.size() && m_startList[k]->GetStartTime() < to; ++k) sweep.result.push_back(m_startList[k]);
  sweep.startPosition = k;
  std::erase_if(sweep.result, [from](const CZTBUseInstruction* use) { return use->GetEndTime() <= from; });
}

bool CZTBResource::HasUseInstructionEndingBy(UTime from, UTime to, UTime limit) const {
  if (to < from || limit < from || limit < to) return false;
  for (size_t k = StartPosition(m_startList, from); k < m_startList.size(); ++k) {
    if (m_startList[k]->GetEndTime() <= limit) return true;
    if (m_startList[k]->GetStartTime() > to) break;
  }
  return false;
}

namespace {

int32_t FindStartIndexIn(const UseList& list, UTime t, int32_t& index) {
  const size_t i = CZTBResource::StartPosition(list, t);
  if (i >= list.size()) {
    index = -1;
    return -1;
  }
  index = static_cast<int32_t>(i);
  return list[i]->GetStartTime() == t ? index : -1;
}

}  // namespace

int32_t CZTBResource::FindStartIndex(UTime t, int32_t& index) const { return FindStartIndexIn(m_startList, t, index); }

int32_t CZTBResource::FindProductionStartIndex(UTime t, int32_t& index) const {
  return FindStartIndexIn(m_productionStartList, t, index);
}

CZTBUseInstruction* CZTBResource::FindLastStartingAtOrBefore(UTime t, bool useFilter, const UseFilter& filter) const {
  if (m_startList.empty()) return nullptr;
  size_t i = StartPosition(m_startList, t);
  if (i == m_startList.size()) {
    CZTBUseInstruction* last = m_startList.back();
    return useFilter && filter && filter(last) ? nullptr : last;
  }
  if (m_startList[i]->GetStartTime() != t) {
    if (i == 0) return nullptr;
    --i;
  }
  if (useFilter && filter) {
    while (filter(m_startList[i])) {
      if (i == 0) return nullptr;
      --i;
    }
  }
  return m_startList[i];
}

CZTBUseInstruction* CZTBResource::FindFirstEndingAfter(UTime t, bool useFilter, const UseFilter& filter) const {
  if (m_endList.empty()) return nullptr;
  const bool filtered = useFilter && filter;
  size_t i = EndPosition(m_endList, t);
  if (i < m_endList.size()) {
    if (filtered)
      while (i < m_endList.size() && filter(m_endList[i])) ++i;
    return i < m_endList.size() ? m_endList[i] : nullptr;
  }
  for (size_t k = m_endList.size(); k-- > 0;)
    if (!filtered || !filter(m_endList[k])) return m_endList[k];
  return nullptr;
}

int32_t CZTBResource::FindEndIndex(const UseList& list, UTime t, int32_t& index) {
  size_t i = EndPosition(list, t);
  if (i >= list.size()) {
    index = static_cast<int32_t>(list.size()) - 1;
    return -1;
  }
  while (i + 1 < list.size() && list[i]->GetEndTime() == t) ++i;
  if (list[i]->GetEndTime() > t) {
    if (i == 0) return -1;
    --i;
  }
  index = static_cast<int32_t>(i);
  return list[i]->GetEndTime() == t ? index : -1;
}
