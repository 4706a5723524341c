#include "core/expr/eval/timeliteral.h"

#include <climits>
#include <string>

#include "core/objmodel/time/zttime.h"

int32_t ParseTimeLiteral(ExpressionToken& token, int32_t dateOrder) {
  std::wstring text = token.name;
  text = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::wstring();
  int order = 0;
  if (dateOrder == 1 || dateOrder == 4) order = 1;
  if (dateOrder == 2 || dateOrder == 5) order = 2;
  token.kind = TokenKind::NUM;
  const wchar_t* cursor = text.c_str();
  UTime date = 0;
  int status = kParseDateNotADate;
  if (ParseDate(&date, &cursor, order, &status)) {
    if (*cursor == 0) {
      token.valueType = 3;
      token.value = date;
      return 0;
    }
    TimeOfDay clock = 0;
    const wchar_t* rest = cursor;
    if (ParseTimeOfDay(&clock, &rest) && *rest == 0) {
      const int64_t sum = static_cast<int64_t>(date) + clock;
      if (sum < INT_MAX) {
        token.valueType = 3;
        token.value = static_cast<double>(sum);
        return 0;
      }
    }
  }
  const wchar_t* whole = text.c_str();
  TimeOfDay span = 0;
  if (!text.empty() && ParseTimeOfDay(&span, &whole) && *whole == 0) {
    token.valueType = 4;
    token.value = span;
    return 0;
  }
  token.valueType = 3;
  token.value = status == kParseDateYear2038OrLater ? kExprLatestTime
                : status == kParseDateBefore1970    ? kExprEarliestTime
                                                    : INT_MAX;
  return kExprTimeLiteralFailed;
}
