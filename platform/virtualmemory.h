// Address space reserved first and committed later, as the small-object
// allocator uses it. Addresses and sizes given to Commit, Decommit and
// Release must lie inside one reservation; Commit and Decommit round the
// range out to whole pages.
#pragma once

#include <cstddef>

namespace zt {

// Size of a page of the system.
std::size_t VirtualPageSize();

// Reserves bytes of address space with no access; nullptr on failure.
void* ReserveAddressSpace(std::size_t bytes);
// Makes a reserved range readable and writable, zero-filled on first touch.
bool CommitMemory(void* address, std::size_t bytes);
// Gives the pages of a committed range back to the system; the range stays
// reserved with no access.
bool DecommitMemory(void* address, std::size_t bytes);
// Gives a reserved range (committed or not) back; address and bytes must be
// page-aligned, bytes may cover part of a reservation.
bool ReleaseAddressSpace(void* address, std::size_t bytes);

// Memory mapped here is not heap to the leak checker of a sanitized build:
// a heap block whose only pointer lies in such a range would be reported as
// a leak. A range registered here is scanned for pointers like the heap
// (readable pages only); unregister it, with the same address and size,
// before it is given back. Without a leak checker both do nothing.
void RegisterLeakCheckRoot(const void* address, std::size_t bytes);
void UnregisterLeakCheckRoot(const void* address, std::size_t bytes);

}  // namespace zt
