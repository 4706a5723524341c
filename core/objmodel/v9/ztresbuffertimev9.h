// The buffer times a version-9 resource demands before and after the
// operations it carries (value kind 14).
#pragma once

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}
class CZTObject;

struct ResBufferTimeEntry {
  // UseRole: bit 31 a role is given, bit 30 the letter was upper case (the
  // second work), low 15 bits the enumerator of the use-instruction type.
  static constexpr uint32_t kRoleGiven = 0x80000000u;
  static constexpr uint32_t kRoleUpper = 0x40000000u;
  static constexpr uint32_t kRoleEnumMask = 0x7fffu;

  TimeExprV9Term Duration;
  InternedString ResourceCode = CZTStringPool::Empty();
  InternedString ConditionCode = CZTStringPool::Empty();
  double PieceCount = DBL_MAX;
  double Percent = DBL_MAX;
  int32_t UseRole = 0;

  std::wstring GetText(int32_t dateOrder) const;

  // Whether the condition holds for the resource: no condition, or the
  // resource named by it is this resource or a group this resource belongs
  // to. The project's resource table answers through the two functions
  // (find a resource by code; is the second a member of the first group).
  bool AppliesToResource(const CZTObject* resource,
                         const std::function<const CZTObject*(InternedString)>& findResource,
                         const std::function<bool(const CZTObject*, const CZTObject*)>& isGroupMember) const;
  // The same against the active project's resource table; a group's members
  // are the resources of its group content.
  bool AppliesToResource(const CZTObject* resource) const;

  // The resource the buffer refers to: the resource its code names, else
  // the resource of its use role on the first (lower-case role) or second
  // (upper-case) work: for an assigned work the first use instruction of
  // the tasks of its operation whose use type is the role's, otherwise the
  // map's entry for the role's name. Null when nothing is found.
  CZTBResource* ResolveResource(CZTBWork* firstWork, CZTBWork* secondWork, const UseTypeResourceMap* map) const;
};

class CZTResBufferTimeV9 : public CZTValueRecord {
 public:
  CZTResBufferTimeV9() = default;
  ~CZTResBufferTimeV9() override = default;

  // Replaces the list by the rest of the text at *cursor. 0 read, 1 empty,
  // -1 invalid.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                int32_t dateOrder);
  // The entry reader; false when the text is invalid.
  bool ParseEntries(const wchar_t* text, int32_t dateOrder);
  std::wstring GetText(int32_t dateOrder) const;
  // Writes from the start of the buffer (whole entries only, never beyond
  // `size`). Returns the end; null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, int32_t dateOrder, std::size_t size = 8000) const;

  CZTResBufferTimeV9* Clone() const override;

  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings);

  std::vector<ResBufferTimeEntry>& Entries() { return entries_; }
  const std::vector<ResBufferTimeEntry>& Entries() const { return entries_; }

 private:
  std::vector<ResBufferTimeEntry> entries_;
};
