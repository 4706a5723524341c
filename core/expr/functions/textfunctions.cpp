// The text functions: cutting and measuring texts by characters and by
// bytes of the thread's ANSI code page, searching and replacing, case
// mapping, numbers picked out of a text, serial numbers and the currency
// format.
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/functions/functiontags.h"
#include "core/expr/functions/objectmodelfunctions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/codepage.h"
#include "platform/collate.h"
#include "platform/unicodeconv.h"

namespace {

// Texts this long are returned as they are: the work buffers hold 8000.
constexpr std::size_t kTextLimit = 8000;
constexpr uint32_t kCurrencyFormatExpressionProperty = 2464;

bool TooLong(const std::wstring& s) { return zt::Utf16Length(s) >= kTextLimit; }

int32_t Text(CZTValue& out, std::wstring text) {
  out.SetSymbol(text.empty() ? CZTStringPool::Empty()
                             : CZTStringPool::Instance().InternWString(std::move(text)));
  return 0;
}

// The text up to its first zero character.
std::wstring_view UpToZero(const std::wstring& s) {
  const std::size_t end = s.find(L'\0');
  return std::wstring_view(s).substr(0, end == std::wstring::npos ? s.size() : end);
}

// Character boundaries are found by walking from the start: in code page
// 932 trail bytes share the lead range, so a byte alone cannot tell.
std::vector<std::size_t> Boundaries(uint32_t codePage, const std::string& bytes) {
  std::vector<std::size_t> starts{0};
  for (std::size_t length : zt::CharByteLengths(codePage, bytes)) starts.push_back(starts.back() + length);
  return starts;
}

std::wstring FromAnsi(uint32_t codePage, std::string_view bytes) {
  std::wstring text;
  zt::MultiByteToWide(codePage, bytes, text);
  return text;
}

// Decimal comma: the second value-format option of the open document's
// workspace.
bool UsesDecimalComma() { return WorkspaceValueFormatOptions().decimalMode == kDecimalModeComma; }

// Every number of s, from the left; none for a text of 8000 or more.
std::vector<double> NumbersOf(const std::wstring& s) {
  std::vector<double> numbers;
  if (TooLong(s)) return numbers;
  std::wstring copy = s;
  if (UsesDecimalComma()) {
    for (wchar_t& c : copy) {
      if (c == L',') c = L'.';
    }
  }
  const wchar_t* cursor = copy.c_str();
  const wchar_t* const end = cursor + copy.size();
  while (cursor < end) {
    const wchar_t c = *cursor;
    if ((c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.') {
      const wchar_t* stop = cursor;
      const double value = ReadLeadingReal(cursor, &stop);
      if (stop > cursor) {
        numbers.push_back(value);
        cursor = stop;
        continue;
      }
      if (value != 0) numbers.push_back(value);
    }
    ++cursor;
  }
  return numbers;
}

int32_t Number(CZTValue& out, const std::vector<double>& numbers, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(numbers.size()) ||
      numbers[static_cast<std::size_t>(index)] == DBL_MAX) {
    out.Reset();
    return 0;
  }
  out.SetFloat8(numbers[static_cast<std::size_t>(index)]);
  return 0;
}

}  // namespace

int32_t Func_Mid::Invoke(CZTValue& out, InCodeText s, int start, int count) {
  if (TooLong(s)) return Text(out, std::move(s));
  if (start < 1 || static_cast<std::size_t>(start) > s.size()) return Text(out, {});
  const std::size_t from = static_cast<std::size_t>(start) - 1;
  return Text(out, count < 0 ? s.substr(from) : s.substr(from, static_cast<std::size_t>(count)));
}

int32_t Func_Left::Invoke(CZTValue& out, InCodeText s, int n) {
  if (TooLong(s) || n < 0 || static_cast<std::size_t>(n) >= s.size()) return Text(out, std::move(s));
  return Text(out, s.substr(0, static_cast<std::size_t>(n)));
}

int32_t Func_Right::Invoke(CZTValue& out, InCodeText s, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= s.size()) return Text(out, std::move(s));
  return Text(out, s.substr(s.size() - static_cast<std::size_t>(n)));
}

int32_t Func_Len::Invoke(CZTValue& out, InCodeText s) {
  out.SetInt4(static_cast<int32_t>(UpToZero(s).size()));
  return 0;
}

int32_t Func_LenB::Invoke(CZTValue& out, InCodeText s) {
  out.SetInt4(static_cast<int32_t>(zt::WideToAnsi(s).size()));
  return 0;
}

int32_t Func_LeftB::Invoke(CZTValue& out, InCodeText s, int n, int mode) {
  if (TooLong(s)) return Text(out, std::move(s));
  const uint32_t codePage = zt::GetThreadAnsiCodePage();
  const std::string bytes = zt::WideToAnsi(s);
  if (n < 0 || static_cast<std::size_t>(n) >= bytes.size()) return Text(out, std::move(s));
  if (n == 0) return Text(out, {});
  const std::vector<std::size_t> starts = Boundaries(codePage, bytes);
  // The last character that starts before the cut; the cut either ends it
  // or splits it, and a split character is dropped (mode 0) or kept whole.
  std::size_t i = 0;
  while (starts[i + 1] < static_cast<std::size_t>(n)) ++i;
  const std::size_t keep = starts[i + 1] == static_cast<std::size_t>(n) || mode != 0
                               ? starts[i + 1]
                               : starts[i];
  return Text(out, FromAnsi(codePage, std::string_view(bytes).substr(0, keep)));
}

int32_t Func_RightB::Invoke(CZTValue& out, InCodeText s, int n, int mode) {
  if (TooLong(s)) return Text(out, std::move(s));
  const uint32_t codePage = zt::GetThreadAnsiCodePage();
  const std::string bytes = zt::WideToAnsi(s);
  if (n < 0 || static_cast<std::size_t>(n) >= bytes.size()) return Text(out, std::move(s));
  if (n == 0) return Text(out, {});
  const std::vector<std::size_t> starts = Boundaries(codePage, bytes);
  const std::size_t cut = bytes.size() - static_cast<std::size_t>(n);
  // The character the cut falls in: dropped (mode 0) or kept whole.
  std::size_t i = 0;
  while (starts[i + 1] <= cut) ++i;
  const std::size_t from = starts[i] == cut ? cut : (mode != 0 ? starts[i] : starts[i + 1]);
  return Text(out, FromAnsi(codePage, std::string_view(bytes).substr(from)));
}

int32_t Func_StrStr::Invoke(CZTValue& out, InCodeText s, InCodeText t) {
  const std::size_t at = UpToZero(s).find(UpToZero(t));
  out.SetInt4(at == std::wstring_view::npos ? 0 : static_cast<int32_t>(at) + 1);
  return 0;
}

int32_t Func_Find::Invoke(CZTValue& out, InCodeText s, InCodeText t) {
  out.SetBool(s.find(t) != std::wstring::npos);
  return 0;
}

int32_t Func_Substitute::Invoke(CZTValue& out, InCodeText s, InCodeText f, InCodeText r,
                                int n) {
  if (s.empty() || f.empty() || s.size() < f.size()) return Text(out, std::move(s));
  if (n == 0) {
    for (std::size_t at = s.find(f); at != std::wstring::npos; at = s.find(f, at + r.size()))
      s.replace(at, f.size(), r);
    return Text(out, std::move(s));
  }
  // Occurrences may overlap: each search starts one character beyond (or
  // before) the previous match.
  int64_t remaining = n > 0 ? n : -static_cast<int64_t>(n);
  std::size_t at = n > 0 ? s.find(f) : s.rfind(f, s.size() - f.size());
  while (at != std::wstring::npos && --remaining > 0) {
    if (n > 0) {
      at = s.find(f, at + 1);
    } else {
      at = at == 0 ? std::wstring::npos : s.rfind(f, at - 1);
    }
  }
  if (at != std::wstring::npos) s.replace(at, f.size(), r);
  return Text(out, std::move(s));
}

int32_t Func_Replace::Invoke(CZTValue& out, InCodeText s, int start, int count, InCodeText r) {
  if (start <= 0 || count < 0) return Text(out, std::move(s));
  const std::size_t length = s.size();
  if (static_cast<std::size_t>(start) > length) return Text(out, s + r);
  const std::size_t from = static_cast<std::size_t>(start) - 1;
  const std::size_t removed = std::min<std::size_t>(static_cast<std::size_t>(count), length - from);
  return Text(out, s.substr(0, from) + r + s.substr(from + removed));
}

// Character by character, so a text keeps its length.
int32_t Func_Upper::Invoke(CZTValue& out, InCodeText s) {
  for (wchar_t& c : s) c = zt::ToUpperChar(c);
  return Text(out, std::move(s));
}

int32_t Func_Lower::Invoke(CZTValue& out, InCodeText s) {
  for (wchar_t& c : s) c = zt::ToLowerChar(c);
  return Text(out, std::move(s));
}

int32_t Func_FindNumberL::Invoke(CZTValue& out, InCodeText s, int n) {
  // n = 0 asks for the other side's first number.
  if (n == 0) return Func_FindNumberR::Invoke(out, std::move(s), 1);
  return Number(out, NumbersOf(s), static_cast<int64_t>(n) - 1);
}

int32_t Func_FindNumberR::Invoke(CZTValue& out, InCodeText s, int n) {
  if (n == 0) return Func_FindNumberL::Invoke(out, std::move(s), 1);
  const std::vector<double> numbers = NumbersOf(s);
  if (n < 0) return Number(out, numbers, -1);
  return Number(out, numbers, static_cast<int64_t>(numbers.size()) - n);
}

int32_t Func_GenStrSerialNum::Invoke(CZTValue& out, int number, int digits) {
  // "%0<digits>d" into 8000 characters, built directly so that no width can
  // run past the buffer: a negative width is the "-" flag (left-justified,
  // blanks), a positive one pads with zeros after the sign.
  constexpr std::size_t kMaxText = kTextLimit - 1;
  const std::wstring plain = std::to_wstring(number);
  const int64_t width = digits < 0 ? -static_cast<int64_t>(digits) : digits;
  const std::size_t pad =
      width > static_cast<int64_t>(plain.size())
          ? static_cast<std::size_t>(std::min<int64_t>(width, kMaxText)) - std::min(plain.size(), kMaxText)
          : 0;
  std::wstring text;
  if (digits < 0) {
    text = plain + std::wstring(pad, L' ');
  } else {
    const std::size_t sign = number < 0 ? 1 : 0;
    text = plain.substr(0, sign) + std::wstring(pad, L'0') + plain.substr(sign);
  }
  if (text.size() > kMaxText) text.resize(kMaxText);
  return Text(out, std::move(text));
}

int32_t Func_CurrencyFormat::Invoke(CZTValue& out, double x) {
  out.SetSymbol(CZTStringPool::Empty());
  if (x == DBL_MAX) return 0;
  CZTObject* workspace = GetWorkspaceServices().GetWorkspace();
  if (!workspace) return 0;
  CZTValue format;
  if (workspace->GetPropertyValue(kCurrencyFormatExpressionProperty, format, 0) &&
      format.GetType() == kValueTypeExpression && format.GetRecord() != nullptr) {
    auto* expression = static_cast<CZTExpression*>(format.GetRecord());
    if (expression->GetCompleteForm() || expression->GetSimplifiedForm()) {
      const CZTValue input(x);
      EvaluationOptions options;
      options.inputSource = &input;
      expression->EvaluateEx(nullptr, nullptr, workspace, nullptr, out, &options, 0, false);
      return 0;
    }
  }
  wchar_t buffer[kRealTextBufferSize];
  return Text(out, FormatReal(buffer, kRealTextBufferSize, x));
}
