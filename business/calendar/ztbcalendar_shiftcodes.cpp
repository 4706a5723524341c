// Shift codes of calendar entries: linking the Cal_ShiftCode texts to shifts
// (named or inline dedicated ones), and the texts with a quantity applied.
#include <algorithm>
#include <cwchar>
#include <locale>
#include <sstream>

#include "business/calendar/calendarvalues.h"
#include "business/calendar/ztbcalendar.h"
#include "business/project/ztbproject.h"
#include "business/calendar/ztbshift.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/time/zttime.h"

namespace {

constexpr int32_t kShiftCodeTable = 100;
constexpr int32_t kMsgShiftNotFound = 12568;

CZTBProject* ShiftCodeProjectOf(const CZTObject* object) {
  if (object) {
    if (auto* project = dynamic_cast<CZTBProject*>(object->FindProjectAncestor())) return project;
  }
  CZTRootObject* root = GetRootObject();
  return root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
}

CZTObject* ShiftTableOf(const CZTObject* object) {
  CZTBProject* project = ShiftCodeProjectOf(object);
  return project ? project->FindTableContainer(kShiftCodeTable) : nullptr;
}

// Appends the UTF-16 code units of one character.
int Utf16Units(wchar_t c, char16_t units[2]) {
  const uint32_t v = static_cast<uint32_t>(c);
  if (v < 0x10000) {
    units[0] = static_cast<char16_t>(v);
    return 1;
  }
  const uint32_t w = v - 0x10000;
  units[0] = static_cast<char16_t>(0xD800 + (w >> 10));
  units[1] = static_cast<char16_t>(0xDC00 + (w & 0x3FF));
  return 2;
}

// Ordinal order of UTF-16 code units; a common prefix puts the shorter first.
bool CodeLess(InternedString a, InternedString b) {
  if (a == b) return false;
  const wchar_t* pa = a ? a : L"";
  const wchar_t* pb = b ? b : L"";
  char16_t ua[2], ub[2];
  int na = 0, nb = 0, ia = 0, ib = 0;
  for (;;) {
    if (ia == na) {
      if (!*pa) na = 0; else { na = Utf16Units(*pa++, ua); }
      ia = 0;
    }
    if (ib == nb) {
      if (!*pb) nb = 0; else { nb = Utf16Units(*pb++, ub); }
      ib = 0;
    }
    if (na == 0 || nb == 0) return na == 0 && nb != 0;
    if (ua[ia] != ub[ib]) return ua[ia] < ub[ib];
    ++ia;
    ++ib;
  }
}

// The valid shifts of the shift table, sorted by code (stable, so equal
// codes keep the table's depth-first order).
std::vector<CZTObject*> SortedValidShifts(CZTObject* shiftTable) {
  std::vector<CZTObject*> shifts;
  CollectValidShifts(shiftTable, shifts);
  std::stable_sort(shifts.begin(), shifts.end(),
                   [](CZTObject* a, CZTObject* b) { return CodeLess(a->GetCode(), b->GetCode()); });
  return shifts;
}

CZTObject* FindSortedShift(const std::vector<CZTObject*>& sorted, InternedString code) {
  auto it = std::lower_bound(sorted.begin(), sorted.end(), code,
                             [](CZTObject* shift, InternedString c) { return CodeLess(shift->GetCode(), c); });
  return it != sorted.end() && (*it)->GetCode() == code ? *it : nullptr;
}

bool IsBracketed(const std::wstring& name) {
  return name.size() >= 2 && name.front() == L'[' && name.back() == L']';
}

// Step 2 of the linking for one entry.
void LinkOneEntry(CZTBCalendar* entry, const std::vector<CZTObject*>& sorted) {
  entry->ClearShiftList();
  // The relink makes the dedicated shifts anew; the old ones would stay
  // registered with nothing holding them.
  std::vector<CZTObject*> oldDedicated;
  for (int32_t k = 1, n = entry->GetValueCount(kCal_DedicatedShift); k <= n; ++k) {
    CZTValue held;
    if (entry->GetPropertyValue(kCal_DedicatedShift, held, k) && held.GetType() == kValueTypeObject)
      if (CZTObject* shift = held.GetObject()) oldDedicated.push_back(shift);
  }
  entry->RemoveAllPropertyValues(kCal_DedicatedShift, false);
  if (!oldDedicated.empty()) DeleteObjectList(oldDedicated, false, nullptr);
  std::vector<std::wstring> codes;
  entry->GetShiftCodeEntries(codes);
  int32_t position = 0;
  for (const std::wstring& text : codes) {
    ++position;
    const ShiftCodeEntry parsed = ParseShiftCodeEntry(text);
    InternedString name = CZTStringPool::Instance().Intern(parsed.name.c_str());
    if (CZTObject* shift = FindSortedShift(sorted, name)) {
      entry->AppendShift(shift, parsed.factor);
      CZTValue link(static_cast<CZTObject*>(entry));
      shift->PutPropertyValue(kShift_Calendar, link, 0);
      continue;
    }
    if (IsBracketed(parsed.name)) {
      SetCalendarDedicatedShift(entry, parsed.name, parsed.factor, position);
      continue;
    }
    CZTBProject* project = ShiftCodeProjectOf(entry);
    if (!project) continue;
    InternedString code = entry->GetCode();
    const std::wstring shown = parsed.factor == 1.0 ? text : parsed.name;
    std::wstring message = FormatLangMessage(kMsgShiftNotFound, {code ? std::wstring(code) : std::wstring(), shown});
    project->AddMessage(kMsgShiftNotFound, CZTStringPool::Instance().InternWString(std::move(message)), nullptr,
                        entry, nullptr, false);
  }
}

double ReadNumber(const std::wstring& text) {
  // Wide-text conversion of the C library; the process locale is never
  // switched, so the decimal point is ".".
  return std::wcstod(text.c_str(), nullptr);
}

}  // namespace

ShiftCodeEntry ParseShiftCodeEntry(const std::wstring& text) {
  ShiftCodeEntry result;
  const std::size_t equals = text.find(L'=');
  if (equals == std::wstring::npos) {
    result.name = text;
    return result;
  }
  result.name = text.substr(0, equals);
  while (!result.name.empty() && result.name.back() == L' ') result.name.pop_back();
  result.factor = ReadNumber(text.substr(equals + 1));
  return result;
}

void LinkCalendarShifts(const std::vector<CZTObject*>& entries) {
  CZTObject* anchor = nullptr;
  for (CZTObject* entry : entries)
    if (entry) { anchor = entry; break; }
  const std::vector<CZTObject*> sorted = SortedValidShifts(ShiftTableOf(anchor));
  for (CZTObject* shift : sorted) shift->RemoveAllPropertyValues(kShift_Calendar, false);
  for (CZTObject* object : entries) {
    CZTBCalendar* entry = ToCalendar(object);
    if (!entry || entry->IsInvalid()) continue;
    LinkOneEntry(entry, sorted);
  }
}

void RelinkAllCalendars(CZTObject* calendarTable) {
  if (!calendarTable) return;
  std::vector<CZTObject*> entries;
  calendarTable->GetChildList(entries);
  CZTRootObject* root = GetRootObject();
  const bool arranging = root && root->GetEditMode() == kEditMode_Arranging;
  if (!arranging) {
    if (CZTObject* shiftTable = ShiftTableOf(calendarTable)) {
      const int32_t count = shiftTable->GetChildCount();
      for (int32_t i = 1; i <= count; ++i)
        if (CZTObject* shift = ToShift(shiftTable->GetChildAt(i)))
          shift->RemoveAllPropertyValues(kShift_Calendar, false);
    }
  }
  LinkCalendarShifts(entries);
}

void CZTBCalendar::ParseShiftCode() {
  LinkOneEntry(this, SortedValidShifts(ShiftTableOf(this)));
}

void CollectCalendarsWithShifts(CZTObject* calendarTable, std::vector<CZTObject*>& out) {
  if (!calendarTable) return;
  const int32_t count = calendarTable->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTBCalendar* entry = ToCalendar(calendarTable->GetChildAt(i));
    if (!entry) continue;
    if (!entry->GetShiftList().empty()) {
      out.push_back(entry);
      continue;
    }
    std::vector<std::wstring> codes;
    entry->GetShiftCodeEntries(codes);
    if (!codes.empty()) out.push_back(entry);
  }
}

std::wstring CZTBCalendar::GetShiftCodeDisplayText(bool useGroupQty, bool keepEmptyShifts) const {
  std::vector<CZTValue> values;
  AppendStoredValues(this, kCal_ShiftCode, values);
  std::vector<std::wstring> texts;
  for (const CZTValue& value : values)
    texts.emplace_back(value.GetType() == kValueTypeSymbol && value.GetSymbol() ? value.GetSymbol() : L"");
  const double quantity = useGroupQty ? GetResourceGroupQty() : GetDefaultQty();
  return FormatShiftCodesWithQty(JoinTexts(texts, L";"), quantity, keepEmptyShifts);
}

std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> pieces;
  if (separator.empty()) {
    pieces.push_back(text);
    return pieces;
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    if (at == std::wstring::npos) break;
    pieces.push_back(text.substr(from, at - from));
    from = at + separator.size();
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

std::wstring JoinTexts(const std::vector<std::wstring>& texts, const std::wstring& separator) {
  std::wstring out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += separator;
    out += texts[i];
  }
  return out;
}

std::wstring FormatShiftCodeEntry(const std::wstring& name, double factor) {
  if (factor == 1.0) return name;
  std::wostringstream stream;
  stream.imbue(std::locale::classic());
  stream << factor;
  return name + L"=" + stream.str();
}

std::wstring FormatShiftCodesWithQty(const std::wstring& text, double quantity, bool keepEmptyShifts) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  CZTObject* shiftTable = project ? project->FindTableContainer(kShiftCodeTable) : nullptr;
  const std::vector<CZTObject*> sorted = SortedValidShifts(shiftTable);
  std::vector<std::wstring> results;
  for (const std::wstring& entry : SplitText(text, L";")) {
    const std::vector<std::wstring> parts = SplitText(entry, L"=");
    const std::wstring& name = parts[0];
    InternedString code = CZTStringPool::Instance().Intern(name.c_str());
    if (!name.empty() && !FindSortedShift(sorted, code) && !IsInlineShiftPattern(name)) continue;
    if (keepEmptyShifts && IsEmptyShiftCode(project, code)) {
      results.push_back(entry);
      continue;
    }
    if (parts.size() == 1)
      results.push_back(FormatShiftCodeEntry(name, quantity));
    else
      results.push_back(FormatShiftCodeEntry(name, ReadNumber(parts[1]) * quantity));
  }
  return JoinTexts(results, L";");
}

CZTObject* SetCalendarDedicatedShift(CZTBCalendar* entry, const std::wstring& bracketed, double factor,
                                     int32_t position) {
  if (!entry) return nullptr;
  auto clearPosition = [entry, position]() {
    if (position >= 1 && position <= entry->GetValueCount(kCal_DedicatedShift))
      entry->RemovePropertyValueAt(kCal_DedicatedShift, position, false);
  };
  if (bracketed.size() <= 1) {
    clearPosition();
    return nullptr;
  }
  std::wstring inside = bracketed.substr(1, bracketed.size() - 2);
  auto* pattern = new CZTShiftExpression;
  const wchar_t* cursor = inside.c_str();
  wchar_t stop = 0;
  if (pattern->ParseText(&cursor, L";", &stop, 0) != 0) {
    delete pattern;
    clearPosition();
    return nullptr;
  }
  CZTObject* shift = nullptr;
  if (position >= 1 && position <= entry->GetValueCount(kCal_DedicatedShift)) {
    CZTValue held;
    if (entry->GetPropertyValue(kCal_DedicatedShift, held, position) && held.GetType() == kValueTypeObject)
      shift = held.GetObject();
  }
  if (!shift) {
    CZTRootObject* root = GetRootObject();
    CZTObjectFactory* factory = root ? root->GetObjectFactory() : nullptr;
    shift = factory ? factory->CreateObject(bracketed.c_str(), kZTBShift, true, -1, true) : nullptr;
    if (!shift) {
      delete pattern;
      return nullptr;
    }
    CZTValue toShift(shift);
    entry->PutPropertyValue(kCal_DedicatedShift, toShift, position);
    CZTValue toEntry(static_cast<CZTObject*>(entry));
    shift->PutPropertyValue(kCal_DedicatedShift_Rev, toEntry, 0);
    entry->AppendShift(shift, factor);
  }
  // Storing replaces the pattern: a put alone would append to it.
  shift->RemoveAllPropertyValues(kShift_Patterns, false);
  CZTValue value(kValueTypeShiftExpr, pattern);
  shift->PutPropertyValueMove(kShift_Patterns, value, 0);
  return shift;
}

bool IsInlineShiftPattern(const std::wstring& text) {
  if (text.size() <= 4 || text.front() != L'[' || text.back() != L']') return false;
  const std::wstring inside = text.substr(1, text.size() - 2);
  const std::size_t dash = inside.find(L'-');
  if (dash == std::wstring::npos) return false;
  auto readsAsTime = [](const std::wstring& part) {
    const wchar_t* cursor = part.c_str();
    TimeOfDay t = 0;
    if (part.empty() || !ParseTimeOfDay(&t, &cursor)) return false;
    return cursor == nullptr || *cursor == L'\0';
  };
  return readsAsTime(inside.substr(0, dash)) && readsAsTime(inside.substr(dash + 1));
}

bool IsEmptyShiftCode(CZTObject* project, InternedString code) {
  auto* bproject = dynamic_cast<CZTBProject*>(project);
  CZTObject* shiftTable = bproject ? bproject->FindTableContainer(kShiftCodeTable) : nullptr;
  std::vector<CZTObject*> shifts;
  CollectValidShifts(shiftTable, shifts);
  for (CZTObject* shift : shifts) {
    if (shift->GetCode() != code) continue;
    return GetShiftPatternElementCount(shift) == 0;
  }
  return !IsInlineShiftPattern(code ? code : L"");
}
