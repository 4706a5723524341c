// The archive record of an expression: the token count, one name-form mark
// byte per token, then the storage text. The text is what is kept; loading
// compiles it again.
#pragma once

#include <string>

class CZTExpression_CompleteForm;
class CZTExpression_SimplifiedForm;

namespace zt {
class CArchive;
}

// The record of a simplified form: count 1, its token's mark, its text.
// Storing archives only; a loading archive is left untouched.
void WriteSimplifiedFormRecord(const CZTExpression_SimplifiedForm& form, zt::CArchive& archive);

// The record of a complete form (storing archives only).
void WriteCompleteFormRecord(const CZTExpression_CompleteForm& form, zt::CArchive& archive);

// Reads one record into the form (reset first): the text compiled again,
// the stored marks put back when their count matches the tokens, the form
// marked for a rebuild.
void ReadExpressionRecord(CZTExpression_CompleteForm& form, zt::CArchive& archive);
