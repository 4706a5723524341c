#include "core/objmodel/values/ztstringpool.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/objmodel/util/lowfragmentationallocator.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/root/threadmode.h"
#include "platform/locks.h"
#include "platform/virtualmemory.h"

namespace {

constexpr std::size_t kReservedStrings = 2000003;
// The token reader's buffer: at most 7,999 characters and a terminator.
constexpr std::size_t kTokenBufferSize = 8000;

const wchar_t kEmptyString[1] = {L'\0'};

// Pooled texts live in append-only arena regions counted in 8-byte units.
// A text is named by a 32-bit reference: the number of its 64 KiB block in
// the high bits, the unit offset in the low bits. A region spans one or more
// consecutive block numbers.
constexpr unsigned kBlockShift = 13;
constexpr std::size_t kUnit = 8;
constexpr std::size_t kBlockUnits = std::size_t{1} << kBlockShift;
constexpr std::size_t kBlockBytes = kBlockUnits * kUnit;
constexpr std::size_t kMaxBlocks = (std::size_t{1} << (32 - kBlockShift)) - 1;
// A text needing more than this gets a region of its own instead of
// wasting the rest of the current one.
constexpr std::size_t kLargeEntryUnits = kBlockUnits / 8;
// Huge-page sized regions once the arena is big enough that one partly used
// region is small beside what the texts take; smaller pools use 64 KiB
// blocks of the small-object allocator.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugeRegionsFrom = std::size_t{8} << 20;

constexpr std::size_t kInitialSlots = 16;

// Header in front of each pooled text; the zero-terminated text follows.
struct Entry {
  uint32_t hash;    // folded hash, so rehashing never hashes a text again
  uint32_t length;  // in wchar_t, terminator excluded
  wchar_t* Text() { return reinterpret_cast<wchar_t*>(this + 1); }
  const wchar_t* Text() const { return reinterpret_cast<const wchar_t*>(this + 1); }
};
static_assert(sizeof(Entry) == kUnit && alignof(wchar_t) <= kUnit);

std::size_t EntryUnits(std::size_t length) {
  return (sizeof(Entry) + (length + 1) * sizeof(wchar_t) + kUnit - 1) / kUnit;
}

// 64-bit FNV-1a over the UTF-16 code units (low byte first), so the hash does
// not depend on the width of wchar_t; folded to 32 bits for the table.
void Mix(uint64_t& h, uint32_t unit) {
  h ^= unit & 0xFFu;
  h *= 1099511628211ull;
  h ^= (unit >> 8) & 0xFFu;
  h *= 1099511628211ull;
}

uint32_t HashText(const wchar_t* text, std::size_t length) {
  uint64_t h = 14695981039346656037ull;
  for (std::size_t i = 0; i < length; ++i) {
    uint32_t c = static_cast<uint32_t>(text[i]);
    if (c > 0xFFFF && c <= 0x10FFFF) {
      c -= 0x10000;
      Mix(h, 0xD800 + (c >> 10));
      Mix(h, 0xDC00 + (c & 0x3FF));
    } else {
      Mix(h, c);
    }
  }
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// Zeroed memory mapped directly and aligned to huge pages, which the system
// is asked to use: a large table probed at random, or an arena filled page
// after page, then costs few TLB misses and page faults. Untouched pages of
// a mapping cost nothing.
void* MapHugeAligned(std::size_t bytes) {
  const std::size_t reserved = bytes + kHugePage;
  void* raw = zt::ReserveAddressSpace(reserved);
  if (raw == nullptr) throw std::bad_alloc();
  const auto begin = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (begin + kHugePage - 1) & ~(kHugePage - 1);
  if (aligned > begin) zt::ReleaseAddressSpace(raw, aligned - begin);
  const uintptr_t tail = aligned + bytes;
  if (begin + reserved > tail) zt::ReleaseAddressSpace(reinterpret_cast<void*>(tail), begin + reserved - tail);
  void* p = reinterpret_cast<void*>(aligned);
  if (!zt::CommitMemory(p, bytes)) {
    zt::ReleaseAddressSpace(p, bytes);
    throw std::bad_alloc();
  }
#ifdef MADV_HUGEPAGE
  (void)madvise(p, bytes, MADV_HUGEPAGE);  // advice only: plain pages work too
#endif
  return p;
}

// Slot tables: small ones from the C heap, large ones mapped.
void* AllocateZeroed(std::size_t bytes) {
  if (bytes >= kHugePage) return MapHugeAligned(bytes);
  void* p = std::calloc(1, bytes);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void FreeZeroed(void* p, std::size_t bytes) {
  if (p == nullptr) return;
  if (bytes >= kHugePage)
    zt::ReleaseAddressSpace(p, bytes);
  else
    std::free(p);
}

}  // namespace

// Open-addressing table (linear probing, at most half full) of references
// into the arena. Pooled texts are never moved or freed while the pool
// lives; growing the table only rewrites the references.
//
// A slot is four bytes, so the pre-sized table is no larger than a
// node-based set's bucket array. Its low refBits bits hold the reference
// plus one (0 marks a free slot); the bits above, which the arena does not
// need yet, hold the same bits of the text's hash, so a probe passes most
// other texts without reading them. When the arena outgrows refBits the
// table is rebuilt with one tag bit less.
struct CZTStringPool::Impl {
  struct Region {
    char* base;
    std::size_t units;  // capacity
    std::size_t used;
    std::size_t firstBlock;
    bool mapped;
  };

  uint32_t* slots = nullptr;
  unsigned slotBits = 0;
  unsigned refBits = kBlockShift + 1;
  std::size_t size = 0;
  std::vector<char*> blocks;  // base address of each 64 KiB block number
  std::vector<Region> regions;
  std::size_t current = SIZE_MAX;  // region that small texts are appended to
  std::size_t arenaBytes = 0;
  std::size_t rebuilds = 0;  // tells Insert that a found slot went stale
  zt::SRWLock lock;

  Impl() { Rebuild(kInitialSlots, refBits); }
  ~Impl() {
    FreeZeroed(slots, SlotCount() * sizeof(uint32_t));
    for (const Region& region : regions) {
      if (region.mapped)
        zt::ReleaseAddressSpace(region.base, region.units * kUnit);
      else
        lfa::DeallocateBytes(region.base, region.units * kUnit);
    }
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  std::size_t SlotCount() const { return std::size_t{1} << slotBits; }
  uint32_t RefMask() const { return static_cast<uint32_t>((uint64_t{1} << refBits) - 1); }

  std::size_t Home(uint32_t hash) const {
    return static_cast<std::size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15ull) >> (64 - slotBits));
  }

  Entry* EntryAt(uint32_t ref) const {
    return reinterpret_cast<Entry*>(blocks[ref >> kBlockShift] + (ref & (kBlockUnits - 1)) * kUnit);
  }
  Entry* EntryOfSlot(uint32_t slot) const { return EntryAt((slot & RefMask()) - 1); }

  // The slot holding the text, or the free slot where it belongs.
  std::size_t Probe(uint32_t hash, const wchar_t* text, std::size_t length) const {
    const std::size_t mask = SlotCount() - 1;
    const uint32_t tagMask = ~RefMask();
    for (std::size_t i = Home(hash);; i = (i + 1) & mask) {
      const uint32_t slot = slots[i];
      if (slot == 0) return i;
      if (((slot ^ hash) & tagMask) != 0) continue;
      const Entry* entry = EntryOfSlot(slot);
      if (entry->hash == hash && entry->length == length &&
          std::memcmp(entry->Text(), text, length * sizeof(wchar_t)) == 0)
        return i;
    }
  }

  InternedString Find(uint32_t hash, const wchar_t* text, std::size_t length) const {
    const uint32_t slot = slots[Probe(hash, text, length)];
    return slot ? EntryOfSlot(slot)->Text() : nullptr;
  }

  // Lays the references out in a new table of at least slotCount slots with
  // the given reference width, walking the arena in order rather than the
  // old table at random. Changes nothing when memory runs out.
  void Rebuild(std::size_t slotCount, unsigned newRefBits) {
    unsigned bits = 0;
    while ((std::size_t{1} << bits) < slotCount) ++bits;
    if (bits > 32) throw std::length_error("string pool too large");
    auto* table = static_cast<uint32_t*>(AllocateZeroed((std::size_t{1} << bits) * sizeof(uint32_t)));
    if (slots != nullptr) FreeZeroed(slots, SlotCount() * sizeof(uint32_t));
    slots = table;
    slotBits = bits;
    refBits = newRefBits;
    ++rebuilds;
    const std::size_t mask = SlotCount() - 1;
    const uint32_t tagMask = ~RefMask();
    for (const Region& region : regions) {
      for (std::size_t offset = 0; offset < region.used;) {
        const uint32_t ref = static_cast<uint32_t>((region.firstBlock << kBlockShift) + offset);
        const Entry* entry = EntryAt(ref);
        std::size_t i = Home(entry->hash);
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = (ref + 1) | (entry->hash & tagMask);
        offset += EntryUnits(entry->length);
      }
    }
  }

  // A new, empty region with room for the given units; large entries get
  // one of their own that only needs its first block number. Widens the
  // references first when the new block numbers would not fit them.
  std::size_t AddRegion(std::size_t units, bool dedicated) {
    const bool mapped = !dedicated && arenaBytes >= kHugeRegionsFrom;
    if (mapped) units = kHugePage / kUnit;
    const std::size_t numbers = dedicated ? 1 : units / kBlockUnits;
    const std::size_t needed = blocks.size() + numbers;
    if (needed > kMaxBlocks) throw std::length_error("string pool too large");
    unsigned bits = refBits;
    while ((std::size_t{1} << (bits - kBlockShift)) < needed) ++bits;
    if (bits != refBits) Rebuild(SlotCount(), bits);
    blocks.reserve(needed);
    regions.reserve(regions.size() + 1);
    char* base = static_cast<char*>(mapped ? MapHugeAligned(units * kUnit) : lfa::AllocateBytes(units * kUnit));
    const std::size_t first = blocks.size();
    for (std::size_t n = 0; n < numbers; ++n) blocks.push_back(base + n * kBlockBytes);
    regions.push_back(Region{base, units, 0, first, mapped});
    arenaBytes += units * kUnit;
    return regions.size() - 1;
  }

  // Adds a text known to be absent; `slot` is the free slot Probe found.
  InternedString Insert(std::size_t slot, uint32_t hash, const wchar_t* text, std::size_t length) {
    if (length > UINT32_MAX - 1) throw std::length_error("text too long for the string pool");
    const std::size_t units = EntryUnits(length);
    const std::size_t rebuildsBefore = rebuilds;
    // Room in the arena and the table first: both may rebuild the table,
    // which must only ever see complete entries.
    std::size_t r = current;
    if (r == SIZE_MAX || regions[r].units - regions[r].used < units) {
      const bool dedicated = units > kLargeEntryUnits;
      r = AddRegion(dedicated ? units : kBlockUnits, dedicated);
      if (!dedicated) current = r;
    }
    if (size + 1 > SlotCount() / 2) Rebuild(SlotCount() * 2, refBits);
    if (rebuilds != rebuildsBefore) slot = Probe(hash, text, length);

    Region& region = regions[r];
    const uint32_t ref = static_cast<uint32_t>((region.firstBlock << kBlockShift) + region.used);
    Entry* entry = EntryAt(ref);
    entry->hash = hash;
    entry->length = static_cast<uint32_t>(length);
    std::memcpy(entry->Text(), text, length * sizeof(wchar_t));
    entry->Text()[length] = L'\0';
    region.used += units;
    slots[slot] = (ref + 1) | (hash & ~RefMask());
    ++size;
    return entry->Text();
  }

  InternedString FindOrInsert(uint32_t hash, const wchar_t* text, std::size_t length, bool* inserted) {
    const std::size_t slot = Probe(hash, text, length);
    if (slots[slot] != 0) return EntryOfSlot(slots[slot])->Text();
    *inserted = true;
    return Insert(slot, hash, text, length);
  }
};

CZTStringPool::CZTStringPool() : m_impl(new Impl) {}

CZTStringPool::~CZTStringPool() { delete m_impl; }

CZTStringPool& CZTStringPool::Instance() {
  // Deliberately never destroyed: interned pointers must stay valid while
  // static objects of other modules are torn down.
  static CZTStringPool* pool = new CZTStringPool;
  return *pool;
}

InternedString CZTStringPool::Empty() { return kEmptyString; }

InternedString CZTStringPool::InternView(const wchar_t* text, std::size_t length, std::wstring* takeOver) {
  const uint32_t hash = HashText(text, length);
  Impl& pool = *m_impl;
  bool inserted = false;
  InternedString result;
  if (!IsMultiThreadMode()) {
    result = pool.FindOrInsert(hash, text, length, &inserted);
  } else {
    {
      zt::SharedLockGuard shared(pool.lock);
      result = pool.Find(hash, text, length);
    }
    if (result == nullptr) {
      // Another thread may have inserted the text in between: the search
      // under the exclusive lock then answers the existing copy.
      zt::ExclusiveLockGuard exclusive(pool.lock);
      result = pool.FindOrInsert(hash, text, length, &inserted);
    }
  }
  // The pool keeps its own copy inline; a new text still empties the
  // caller's string, as when its storage was taken over.
  if (inserted && takeOver) std::wstring().swap(*takeOver);
  return result;
}

InternedString CZTStringPool::Find(const wchar_t* text, std::size_t length) const {
  if (text == nullptr || length == 0 || text[0] == L'\0') return Empty();
  const uint32_t hash = HashText(text, length);
  if (!IsMultiThreadMode()) return m_impl->Find(hash, text, length);
  zt::SharedLockGuard shared(m_impl->lock);
  return m_impl->Find(hash, text, length);
}

InternedString CZTStringPool::Intern(const wchar_t* text) {
  if (text == nullptr || text[0] == L'\0') return Empty();
  return InternView(text, std::wcslen(text), nullptr);
}

InternedString CZTStringPool::InternString(const wchar_t* text, std::size_t length) {
  if (text == nullptr || length == 0 || text[0] == L'\0') return Empty();
  return InternView(text, length, nullptr);
}

InternedString CZTStringPool::InternWString(std::wstring& text) {
  if (text.empty()) return Empty();
  return InternView(text.data(), text.size(), &text);
}

InternedString CZTStringPool::InternWString(std::wstring&& text) { return InternWString(text); }

void CZTStringPool::Reserve() {
  // Room for 2,000,003 texts at a load of at most one half: no rehash until
  // the pool holds more than 2,097,152 texts.
  auto grow = [this] {
    if (m_impl->SlotCount() < 2 * kReservedStrings) m_impl->Rebuild(2 * kReservedStrings, m_impl->refBits);
  };
  if (IsMultiThreadMode()) {
    zt::ExclusiveLockGuard exclusive(m_impl->lock);
    grow();
  } else {
    grow();
  }
}

std::size_t CZTStringPool::Size() const {
  if (IsMultiThreadMode()) {
    zt::SharedLockGuard shared(m_impl->lock);
    return m_impl->size;
  }
  return m_impl->size;
}

std::size_t CZTStringPool::BucketCount() const {
  if (IsMultiThreadMode()) {
    zt::SharedLockGuard shared(m_impl->lock);
    return m_impl->SlotCount();
  }
  return m_impl->SlotCount();
}

int CZTStringPool::ReadInternedToken(const wchar_t*& cursor, const wchar_t* delimiters, InternedString* token,
                                     wchar_t* delimiter) {
  if (delimiter) *delimiter = 0;
  if (cursor == nullptr || delimiters == nullptr) return 0;
  try {
    wchar_t buffer[kTokenBufferSize];
    wchar_t found = ReadToken(&cursor, delimiters, buffer, kTokenBufferSize);
    std::wstring normalized;
    NormalizeLineBreaks(buffer, kLineBreakCrLf, normalized);
    InternedString interned = InternWString(normalized);
    if (token) *token = interned;
    if (delimiter) *delimiter = found;
    return 0;
  } catch (...) {
    return -1;
  }
}

// --- "prefix(a,b,c)" texts ---------------------------------------------------

namespace {

// Decimal integer as the C library's atoi reads it: leading white space and
// a sign, stops at the first non-digit, no digits give 0. Saturates instead
// of overflowing.
int ReadLeadingInt(std::wstring_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t' || text[i] == L'\n' || text[i] == L'\r' ||
                             text[i] == L'\v' || text[i] == L'\f'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) negative = text[i++] == L'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10 + (text[i] - L'0');
    if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int>(value);
}

}  // namespace

bool ParseTextTriple(const wchar_t* text, int* a, int* b, int* c) {
  if (text == nullptr) return false;
  std::wstring_view s(text);
  std::size_t open = s.find(L'(');
  std::size_t close = s.find(L')');
  std::size_t first = s.find(L',');
  std::size_t last = s.rfind(L',');
  if (open == s.npos || close == s.npos || first == s.npos) return false;
  if (first == open + 1 || last == first + 1 || last + 1 == close) return false;
  // The numbers must lie between the parentheses in order.
  if (!(open < first && last < close)) return false;
  int va = ReadLeadingInt(s.substr(open + 1, first - open - 1));
  int vb = ReadLeadingInt(s.substr(first + 1, last > first ? last - first - 1 : 0));
  int vc = ReadLeadingInt(s.substr(last + 1, close - last - 1));
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  return true;
}

int CompareTextTriples(const wchar_t* first, const wchar_t* second) {
  int x[3];
  int y[3];
  if (!ParseTextTriple(first, &x[0], &x[1], &x[2]) || !ParseTextTriple(second, &y[0], &y[1], &y[2])) return -2;
  for (int i = 0; i < 3; ++i) {
    if (x[i] < y[i]) return 1;
    if (x[i] > y[i]) return -1;
  }
  return 0;
}
