// What the editors and the value comparisons ask of an expression beyond
// compiling and evaluating: token references and the expression editor's
// colour ranges.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/expr/form/expressiontoken.h"

class CZTExpression_CompleteForm;

// A token of a compiled form: the table and an index into it, or a simplified
// form's single token. The empty reference has index -1 and neither.
struct ExpressionTokenRef {
  const std::vector<ExpressionToken>* table = nullptr;
  int32_t index = -1;
  const ExpressionToken* single = nullptr;

  const ExpressionToken* Get() const {
    if (single) return single;
    return table && index >= 0 ? &(*table)[static_cast<size_t>(index)] : nullptr;
  }
};

// Styles of the expression editor's colour ranges; a parenthesis at depth
// d >= 2 takes kEditorStyleParenBase + (d - 2) modulo the palette size.
enum EditorColorStyle : int32_t {
  kEditorStyleError = 1,
  kEditorStyleComment = 2,
  kEditorStyleWhitespace = 3,
  kEditorStyleNumber = 4,
  kEditorStyleString = 5,
  kEditorStyleParenBase = 16,
};

struct EditorColorRange {
  int32_t start = 0;
  int32_t end = 0;  // exclusive
  int32_t style = 0;
};

// The colour ranges of a form compiled for the editor: tokenLengths gives the
// printed length of each token of the sequence, skipMap the characters to skip
// after the token at a position (the entry -1 is the starting position).
// Appends to ranges in walk order and returns it.
std::vector<EditorColorRange>& GetEditorHighlightRanges(
    std::vector<EditorColorRange>& ranges, const CZTExpression_CompleteForm& form,
    const std::vector<int32_t>& tokenLengths, const std::map<int32_t, int32_t>& skipMap,
    size_t paletteSize);
