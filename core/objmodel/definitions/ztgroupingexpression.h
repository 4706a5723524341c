// How the object table groups its rows (value kind 22): a list of levels,
// each a key expression with how and where the group's summary row shows.
#pragma once

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}
class CZTObject;

enum TGroupingExprGroupType : uint8_t {
  kTGroupingExprGroupType_Each = 0,
  kTGroupingExprGroupType_I = 1,  // printed as "i", never read
};

enum TGroupingExprSummaryType : uint8_t {
  kTGroupingExprSummaryType_Sum = 0,
  kTGroupingExprSummaryType_Average = 1,
  kTGroupingExprSummaryType_Count = 2,
  kTGroupingExprSummaryType_Lowest = 3,
  kTGroupingExprSummaryType_Highest = 4,
  kTGroupingExprSummaryType_Range = 5,
};

enum TGroupingExprSummaryPosition : uint8_t {
  kTGroupingExprSummaryPosition_None = 0,
  kTGroupingExprSummaryPosition_Below = 1,
  kTGroupingExprSummaryPosition_Above = 2,
};

struct GroupingElement {
  GroupingElement() = default;
  GroupingElement(const GroupingElement& other);
  GroupingElement& operator=(const GroupingElement& other);
  ~GroupingElement() = default;

  uint8_t GroupType = kTGroupingExprGroupType_Each;
  uint8_t SummaryType = kTGroupingExprSummaryType_Sum;
  uint8_t SummaryPosition = kTGroupingExprSummaryPosition_Below;
  CZTValue FirstValue;
  CZTValue SecondValue;
  // The level's key expression, compiled.
  CZTExpression Expression;
};

class CZTGroupingExpression : public CZTValueRecord {
 public:
  // Files written by version 4.3.1.0 or earlier may hold the older archive form.
  static constexpr int32_t kLastOldFormVersion = 43100;

  CZTGroupingExpression() = default;
  CZTGroupingExpression(const CZTGroupingExpression& other);
  ~CZTGroupingExpression() override = default;

  // Replaces the elements by the text. 0 read, 1 empty text, -1 no text or
  // no separators, -2 an element with fewer than three commas (no element
  // stays), -3 group type, -4 summary type, -5 summary position, or the
  // negative compile code of an element's expression (the elements before
  // stay). While a project file is read, an expression that does not
  // compile is kept with its error. Class ids 0xFFFF mean none.
  int ParseText(const wchar_t** cursor, const wchar_t* separators, wchar_t* stopDelimiter,
                uint16_t targetClass = 0xFFFF, uint16_t targetClassForOther = 0xFFFF,
                uint16_t targetClassForHolder = 0xFFFF);
  // The text form, each expression printed in the given mode (a plain text
  // goes through the handle's printer, else through the complete form's
  // own). Returns the end of the text in the buffer (whole elements only,
  // never beyond `size`); null for a null buffer.
  wchar_t* FormatText(wchar_t* buffer, int expressionMode, bool plain, std::size_t size = 16000) const;
  wchar_t* FormatPlainText(wchar_t* buffer, std::size_t size = 16000) const;
  // The whole plain text, however long.
  std::wstring GetText() const;

  // The plain texts are identical.
  bool Equals(const CZTGroupingExpression& other) const;
  bool IsEqualRecord(const CZTValueRecord& other) const override;
  CZTGroupingExpression* Clone() const override;

  bool HasElements() const { return !elements_.empty(); }
  // The element's expression; null outside the list.
  CZTExpression* GetElementExpression(int index);
  const CZTExpression* GetElementExpression(int index) const;

  // Stores the plain text as one archive string, or loads either form;
  // `fileVersion` is the packed version of the file's writer (-1 unknown).
  // The older form ("0", a count, then per element its group type byte and
  // its archived expression) is read only from files of that age. Element
  // expressions read while a project is loading are listed for the
  // upgrade steps that run after the load.
  void Serialize(zt::CArchive& ar);
  void Serialize(zt::CArchive& ar, bool wideStrings, int32_t fileVersion);

  std::vector<GroupingElement>& Elements() { return elements_; }
  const std::vector<GroupingElement>& Elements() const { return elements_; }
  uint8_t GetFlag() const { return flag_; }

 private:
  // Fields the table view keeps with the record; not carried by clones or files.
  std::vector<CZTObject*> objects1_;
  InternedString text_ = CZTStringPool::Empty();
  std::vector<CZTObject*> objects2_;
  [[maybe_unused]] int32_t number_ = 0;
  std::vector<GroupingElement> elements_;
  uint8_t flag_ = 0;
};
