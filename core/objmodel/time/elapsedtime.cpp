#include "core/objmodel/time/elapsedtime.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/resources.h"

namespace {

constexpr uint32_t kTextDays = 17109;
constexpr uint32_t kTextHours = 17110;
constexpr uint32_t kTextMinutes = 17111;
constexpr uint32_t kTextSeconds = 17112;

// Fixed notation with two decimals, always with a point.
std::wstring FixedTwo(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (error != std::errc()) return L"0.00";
  return std::wstring(buffer, end);
}

}  // namespace

std::wstring FormatElapsedDuration(double seconds) {
  // A duration that no clock can measure (not a number, beyond the 64-bit
  // range) is shown as none rather than cast with undefined results.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 9.0e18) seconds = 0.0;
  const int64_t whole = static_cast<int64_t>(seconds);
  const int64_t days = whole / 86400;
  const int64_t hours = (whole % 86400) / 3600;
  const int64_t minutes = (whole % 3600) / 60;
  const double rest = static_cast<double>(whole % 60) + (seconds - static_cast<double>(whole));

  std::wstring text = L"(";
  if (days > 0) text += std::to_wstring(days) + L" " + zt::LoadLangString(kTextDays) + L" ";
  if (days != 0 || hours != 0)
    text += std::to_wstring(hours) + L" " + zt::LoadLangString(kTextHours) + L" ";
  if (days != 0 || hours != 0 || minutes != 0)
    text += std::to_wstring(minutes) + L" " + zt::LoadLangString(kTextMinutes) + L" ";
  text += FixedTwo(rest) + L" " + zt::LoadLangString(kTextSeconds) + L")";
  return text;
}

InternedString AppendElapsedDuration(const std::wstring& text, double seconds) {
  return CZTStringPool::Instance().InternWString(text + L"   " + FormatElapsedDuration(seconds));
}

InternedString FormatElapsedLabel(const std::wstring& label, double seconds) {
  return CZTStringPool::Instance().InternWString(label + L"  " + FormatElapsedDuration(seconds));
}
