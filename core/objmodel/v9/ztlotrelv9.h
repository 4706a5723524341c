// The lot relation of a version-9 order (value kind 15): the orders that
// follow it and which of their operations take up where it leaves off.
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}

struct LotRelEntry {
  InternedString OrderCode = CZTStringPool::Empty();
  InternedString ProcCode = CZTStringPool::Empty();
  int32_t ProcNumber = INT_MAX;
  InternedString OperationCode = CZTStringPool::Empty();
  InternedString NextOperationCode = CZTStringPool::Empty();

  std::wstring GetText() const;
};

class CZTLotRelV9 : public CZTValueRecord {
 public:
  CZTLotRelV9();
  CZTLotRelV9(const CZTLotRelV9& other);
  CZTLotRelV9& operator=(const CZTLotRelV9&) = default;
  ~CZTLotRelV9() override;

  // How many records exist now. Order explosion skips the next-order links
  // when it is 0.
  static int32_t GetInstanceCount();

  // Replaces the list by the rest of the text at *cursor. 0 read (also for
  // an empty text), -1 when memory runs out.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter);
  std::wstring GetText() const;
  // Appends the text to what the buffer holds (`size` characters in all,
  // whole entries only). Returns the end; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, std::size_t size = 8000) const;

  CZTLotRelV9* Clone() const override;

  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<LotRelEntry>& Entries() { return entries_; }
  const std::vector<LotRelEntry>& Entries() const { return entries_; }

 private:
  std::vector<LotRelEntry> entries_;
};
