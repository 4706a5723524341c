#include "core/objmodel/time/timevaluetext.h"

#include <climits>
#include <cwchar>
#include <string>

#include "core/objmodel/values/textutil.h"
#include "core/objmodel/time/zttime.h"
#include "platform/collate.h"

namespace {

wchar_t* EndOf(wchar_t* buffer) { return buffer + std::wcslen(buffer); }

// Takes the next token (at most 254 characters). False when there is
// nothing to read from. A longer token is consumed and marked too long, so
// that a time is never read from a cut-off text.
bool TakeTimeToken(const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop, wchar_t* token,
                   bool& tooLong) {
  if (stop) *stop = 0;
  token[0] = 0;
  tooLong = false;
  if (!cursor || !*cursor || !delimiters) return false;
  const wchar_t* begin = *cursor;
  const wchar_t* end = begin + std::wcscspn(begin, delimiters);
  while (begin < end && zt::IsSpaceChar(*begin)) ++begin;
  while (end > begin && zt::IsSpaceChar(end[-1])) --end;
  tooLong = static_cast<std::size_t>(end - begin) >= kTimeTokenBufferSize;
  const wchar_t found = ReadToken(cursor, delimiters, token, kTimeTokenBufferSize);
  if (stop) *stop = found;
  return true;
}

const wchar_t* SkipSpace(const wchar_t* p) {
  while (*p != 0 && zt::IsSpaceChar(*p)) ++p;
  return p;
}

}  // namespace

void ReadTimeToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop,
                   int32_t dateOrder) {
  out = {kValueTextRead, INT_MAX};
  wchar_t token[kTimeTokenBufferSize];
  bool tooLong = false;
  if (!TakeTimeToken(cursor, delimiters, stop, token, tooLong)) return;
  if (token[0] == 0) {
    out = {kValueTextEmpty, INT_MAX};
    return;
  }
  if (tooLong) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  const wchar_t* p = token;
  UTime date = 0;
  if (!ParseDate(&date, &p, dateOrder, nullptr)) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  int64_t time = date;
  p = SkipSpace(p);
  if (*p != 0) {
    TimeOfDay clock = 0;
    if (!ParseTimeOfDay(&clock, &p)) {
      out = {kValueTextInvalid, INT_MAX};
      return;
    }
    time += clock;
  }
  if (time < kTimeShowMin || time > kTimeShowMax) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  out.value = static_cast<UTime>(time);
  out.status = *SkipSpace(p) == 0 ? kValueTextRead : kValueTextInvalid;
}

wchar_t* AppendTimeText(UTime time, wchar_t* buffer, int32_t dateOrder) {
  if (!buffer) return nullptr;
  wchar_t text[kTimeTokenBufferSize];
  FormatTime(time, text, kTimeTokenBufferSize, dateOrder, false);
  return AppendValueTextClipped(buffer, text);
}

void ReadTimeOfDayToken(TokenReadResult& out, const wchar_t** cursor, const wchar_t* delimiters, wchar_t* stop) {
  out = {kValueTextRead, INT_MAX};
  wchar_t token[kTimeTokenBufferSize];
  bool tooLong = false;
  if (!TakeTimeToken(cursor, delimiters, stop, token, tooLong)) return;
  if (token[0] == 0) {
    out = {kValueTextEmpty, INT_MAX};
    return;
  }
  if (tooLong) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  const wchar_t* p = token;
  TimeOfDay clock = 0;
  if (!ParseTimeOfDay(&clock, &p)) {
    out = {kValueTextInvalid, INT_MAX};
    return;
  }
  out.value = clock;
}

wchar_t* AppendTimeOfDayText(int32_t timeOfDay, wchar_t* buffer) {
  if (!buffer) return nullptr;
  if (timeOfDay == INT_MAX) return EndOf(buffer);
  // Floored, so a negative time of day still prints as a clock time.
  int32_t seconds = timeOfDay % 86400;
  if (seconds < 0) seconds += 86400;
  wchar_t text[16];
  std::swprintf(text, 16, L"%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return AppendValueTextClipped(buffer, text);
}

wchar_t* AppendTimeSpanText(UTimeSpan value, wchar_t* buffer, int32_t unit, int32_t displayKind) {
  if (!buffer) return nullptr;
  if (value == INT_MAX) return EndOf(buffer);
  switch (displayKind) {
    case kTimeSpanTextUnitCount: {
      static constexpr int32_t kDivisor[] = {1, 60, 3600, 86400};
      if (unit < 0 || unit > 3) return EndOf(buffer);
      return AppendValueTextClipped(buffer, std::to_wstring(value / kDivisor[unit]));
    }
    case kTimeSpanTextStandard:
      return AppendValueTextClipped(buffer, FormatTimeSpan(value, false));
    case kTimeSpanTextUnits:
      return AppendValueTextClipped(buffer, FormatTimeSpanUnits(value, unit));
    default:
      return EndOf(buffer);
  }
}

