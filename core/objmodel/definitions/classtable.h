// The class table: for every built-in class number, the class the factory
// constructs. Stored project files carry these numbers, so the table is the
// contract between stored objects and classes; rows never change meaning.
#pragma once

#include <cstdint>
#include <span>

// Where a class takes the storage of its objects.
enum TClassStorage : uint8_t {
  kClassStorage_Heap = 0,
  kClassStorage_Small = 1,  // LowFragmentationAllocator, through class-level operators
};

struct ClassTableRow {
  int32_t number;
  const char* enumerator;  // the TClassID enumerator, or null where there is none
  const char* className;   // the class constructed; null for a refused number
  TClassStorage storage;
  const char* notes;

  bool IsRefused() const { return className == nullptr; }
  // Rows whose class is CZTObject itself: no class of their own.
  bool IsPlainObject() const;
};

// Highest number of a built-in class.
inline constexpr int32_t kLastBuiltInClassNumber = 293;

// Every row, in ascending number order.
std::span<const ClassTableRow> GetClassTable();
// The row of a number, or null for a number without row (those take the
// plain-object path of the factory).
const ClassTableRow* FindClassTableRow(int32_t number);
