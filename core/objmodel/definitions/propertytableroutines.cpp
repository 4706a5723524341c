#include "core/objmodel/definitions/propertytableroutines.h"

#include <cwchar>
#include <set>

#include "core/objmodel/definitions/propdefsettings.h"
#include "platform/resources.h"

namespace {
constexpr size_t kPrefixLength = 20;  // "LoadFromStringTable("
}  // namespace

void ReapplyMemberAndSortColumns() {
  ApplyPropDefSettings({kPropDefCol_FixedMember, kPropDefCol_SortedObjectByID}, {});
}

void ReapplyDefaultValueColumnsFlagged() {
  ApplyPropDefSettings(
      {}, {kPropDefCol_DefaultValue, kPropDefCol_ActiveMode, kPropDefCol_ObjectComboBoxFilter});
}

void ReapplyDefaultValueColumns() {
  ApplyPropDefSettings(
      {kPropDefCol_DefaultValue, kPropDefCol_ActiveMode, kPropDefCol_ObjectComboBoxFilter}, {});
}

void ApplyPropertyTable(CZTObject* target, bool flag) { ApplyAllPropDefSettings(target, flag); }

int32_t StringTableCellNumber(std::wstring_view cell) {
  size_t close = cell.find(L')');
  // A ")" before the number's place would make the number's text run
  // backwards.
  if (close == std::wstring_view::npos || close < kPrefixLength) return 0;
  std::wstring digits(cell.substr(kPrefixLength, close - kPrefixLength));
  long number = std::wcstol(digits.c_str(), nullptr, 10);
  if (number > INT32_MAX || number < INT32_MIN) number = number > 0 ? INT32_MAX : INT32_MIN;
  return static_cast<int32_t>(number);
}

bool ParseLoadFromStringTable(const std::wstring& cell, std::wstring& out) {
  const int32_t number = StringTableCellNumber(cell);
  if (number == 0) return false;
  out = zt::LoadLangString(static_cast<uint32_t>(number));
  return true;
}
