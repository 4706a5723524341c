#include "core/expr/print/expressionprinter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>
#include <cwchar>

#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/print/displaystyles.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// A double as a 32-bit integer without undefined conversion: out of range
// and not-a-number give INT_MAX, which no printable time has.
int32_t ToInt32(double value, bool nearInteger) {
  if (std::isnan(value)) return INT_MAX;
  double v = std::trunc(value);
  if (nearInteger && value - v > 0.999999) v += 1.0;
  if (v >= 2147483647.0 || v < -2147483648.0) return INT_MAX;
  return static_cast<int32_t>(v);
}

bool IsPrinterTarget(const ExpressionToken& token) { return (token.pathFlags & kPathTARGET) != 0; }

}  // namespace

bool ReadDefinitionText(const CZTPropertyDef* def, uint32_t propertyId, std::wstring& text) {
  CZTValue value;
  text.clear();
  if (!def || !def->GetPropertyValue(propertyId, value, 1) || value.GetType() != kValueTypeSymbol)
    return false;
  const wchar_t* symbol = value.GetSymbol();
  if (!symbol || !*symbol) return false;
  text = symbol;
  return true;
}

std::wstring RemoveLineBreaks(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text)
    if (c != L'\r' && c != L'\n') out.push_back(c);
  return out;
}

std::wstring QuotedDisplayText(const std::wstring& text) {
  static const wchar_t kSpecial[] = L"+-*/()&|>=<!^#',.[]%@ ?:";
  return text.find_first_of(kSpecial) != std::wstring::npos ? L"'" + text + L"'" : text;
}

std::wstring ShortNameText(const wchar_t* name) {
  const std::wstring text = name ? name : L"";
  const size_t underscore = text.find(L'_');
  if (underscore != std::wstring::npos)
    return underscore + 1 < text.size() ? text.substr(underscore + 1) : text;
  const size_t first = text.find_first_not_of(L" \t\r\n\v\f");
  if (first == std::wstring::npos) return std::wstring();
  const size_t last = text.find_last_not_of(L" \t\r\n\v\f");
  return text.substr(first, last - first + 1);
}

// The property organiser owns the full rule; of it, the built-in
// back-reference properties are known here by their "_Rev" codes.
bool UsesDefinitionNameInText(const CZTPropertyDef* def) {
  if (!def) return false;
  const std::wstring code = def->GetCode();
  return code.size() > 4 && code.compare(code.size() - 4, 4, L"_Rev") == 0;
}

void AppendTimeLiteralOrName(std::wstring& out, const ExpressionToken& token, int32_t dateOrder,
                             bool single) {
  if (token.valueType == 3 && token.kind == TokenKind::NUM)
    AppendTimeLiteral(out, dateOrder, token, single);
  else
    out += token.name;
}

void AppendTimeLiteral(std::wstring& out, int32_t dateOrder, const ExpressionToken& token,
                       bool single) {
  const int32_t t = ToInt32(token.value, single);
  if (t == kExprLatestTime || t == kExprEarliestTime || t < 86400 || t > 2147397247) {
    out += token.name;
    return;
  }
  const wchar_t* pattern = L"%Y/%m/%d %X";
  if (dateOrder == 1 || dateOrder == 4) pattern = L"%m/%d/%Y %X";
  if (dateOrder == 2 || dateOrder == 5) pattern = L"%d/%m/%Y %X";
  out += L'#';
  if (t >= 86401 && t <= 2147397246) {
    const time_t seconds = t;
    struct tm fields {};
    wchar_t buffer[256];
    if (gmtime_r(&seconds, &fields) && std::wcsftime(buffer, 256, pattern, &fields) > 0)
      out += buffer;
  }
  out += L'#';
}

void AppendTokenText(std::wstring& out, const ExpressionToken& token, int32_t style,
                     int32_t dateOrder, bool single) {
  const bool isName = (token.rootFlags & kRootIdentifier) != 0;
  const CZTPropertyDef* def = FindExprPropertyDef(token.propertyId);
  auto fallback = [&]() { AppendTimeLiteralOrName(out, token, dateOrder, single); };
  switch (style) {
    case kExprTextShortNames:
      if (!single && isName && UsesDefinitionNameInText(def)) {
        out += (IsPrinterTarget(token) ? token.name : def->GetCode());
      } else if ((token.rootFlags & kRootPrefixLess) || (token.pathFlags & kPathAlternativeName)) {
        out += ShortNameText(token.name);
      } else {
        fallback();
      }
      return;
    case kExprTextShortNamesInContext:
      if (!single) {
        AppendTokenTextWithoutContext(out, token, style, dateOrder);
      } else if (isName) {
        out += ShortNameText(token.name);
      } else {
        fallback();
      }
      return;
    case kExprTextDisplayStrings: {
      std::wstring text;
      if (def && !IsPrinterTarget(token) && ReadDefinitionText(def, kDisplayString, text))
        out += text;
      else
        fallback();
      return;
    }
    case kExprTextCodes:
      if (isName)
        out += (def && !IsPrinterTarget(token)) ? def->GetCode() : token.name;
      else
        fallback();
      return;
    case kExprTextDisplayNames:
    case kExprTextDisplayNamesAsWritten: {
      if (style == kExprTextDisplayNames && !single) {
        AppendTokenTextWithoutContext(out, token, style, dateOrder);
        return;
      }
      std::wstring displayString, alias;
      const bool hasString = def && ReadDefinitionText(def, kDisplayString, displayString);
      const bool hasAlias = def && ReadDefinitionText(def, kDisplayAlias, alias);
      if (IsPrinterTarget(token) || (!hasString && !hasAlias)) {
        fallback();
        return;
      }
      std::wstring text;
      if (style == kExprTextDisplayNames)
        text = hasAlias ? alias : displayString;
      else
        text = (token.pathFlags & kPathFirstAlternative) && hasAlias ? alias : displayString;
      if (!single) text = RemoveLineBreaks(text);
      out += QuotedDisplayText(text);
      return;
    }
    default:
      return;
  }
}

wchar_t* CopyToBuffer(const std::wstring& text, wchar_t* buffer, int32_t count) {
  if (!buffer || count < 1) return buffer;
  const size_t n = std::min(text.size(), static_cast<size_t>(count - 1));
  text.copy(buffer, n);
  buffer[n] = 0;
  return buffer + n;
}

std::wstring CZTExpression_CompleteForm::Print(uint8_t layoutMask, int32_t style, int32_t meClass,
                                               int32_t otherClass, int32_t holderClass) const {
  std::wstring out;
  if (style < 0 || style > 5) return out;
  size_t span = 0;
  const size_t n = m_sequence.size();
  for (size_t i = 0;; ++i) {
    while (span < m_layout.spans.size() && m_layout.spans[span].position == i) {
      const LayoutSpan& s = m_layout.spans[span++];
      if ((s.kind & layoutMask) == 0 && s.offset <= m_layout.text.size())
        out.append(m_layout.text, s.offset, s.length);
    }
    if (i >= n) break;
    if (style == kExprTextShortNamesInContext || style == kExprTextDisplayNames)
      AppendTokenTextInContext(out, *this, i, style, meClass, otherClass, holderClass);
    else
      AppendTokenText(out, m_tokens[m_sequence[i]], style, 0, false);
  }
  return out;
}

wchar_t* CZTExpression_CompleteForm::WriteText(wchar_t* buffer, int32_t count, int32_t style,
                                               int32_t meClass, int32_t otherClass,
                                               int32_t holderClass) const {
  // Without the project's "remove new lines when saving" setting, which
  // arrives with the project set-up, the layout is always kept.
  return CopyToBuffer(Print(0, style, meClass, otherClass, holderClass), buffer, count);
}

wchar_t* CZTExpression_CompleteForm::WriteTextCompact(wchar_t* buffer, int32_t count,
                                                      int32_t style, int32_t meClass,
                                                      int32_t otherClass,
                                                      int32_t holderClass) const {
  return CopyToBuffer(Print(0xFF, style, meClass, otherClass, holderClass), buffer, count);
}
