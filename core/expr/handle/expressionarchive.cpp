#include "core/expr/handle/expressionarchive.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

// While exporting, saving or writing XML, the project may ask for texts
// without their comments and line breaks.
uint8_t SavingLayoutMask() {
  CZTRootObject* root = GetRootObject();
  if (!root) return 0;
  const int32_t mode = root->GetEditMode();
  if (mode != kEditMode_Exporting && mode != kEditMode_Saving && mode != kEditMode_ExportingXml)
    return 0;
  CZTValue value;
  CZTProjectBase* project = root->GetActiveProject();
  if (!project || !project->GetPropertyValue(kProject_RemoveNewlinesWhenSaving, value, 1)) {
    CZTPropertyDef* def = LookupPropertyDefinition(kProject_RemoveNewlinesWhenSaving);
    const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
    if (!fallback) return 0;
    value = *fallback;
  }
  const bool remove = value.GetType() == kValueTypeBool ? value.GetBool() : value.GetInt4() == 1;
  return remove ? 0xFF : 0;
}

// The text goes out whole: a text the ANSI code page cannot carry is written
// in UTF-16, which every reader accepts, rather than with substitutes.
void WriteRecord(zt::CArchive& archive, const std::vector<uint8_t>& marks,
                 const std::wstring& text) {
  archive << static_cast<int32_t>(marks.size());
  if (!marks.empty()) archive.Write(marks.data(), marks.size());
  WriteStructuredText(archive, text, IsWideArchiveStrings());
}

// Read in pieces, so a damaged count meets the end of the data instead of
// a huge allocation.
std::vector<uint8_t> ReadMarks(zt::CArchive& archive, int32_t count) {
  std::vector<uint8_t> marks;
  constexpr size_t kChunk = 4096;
  size_t left = count > 0 ? static_cast<size_t>(count) : 0;
  while (left > 0) {
    const size_t n = std::min(left, kChunk);
    const size_t at = marks.size();
    marks.resize(at + n);
    archive.ReadExact(marks.data() + at, n);
    left -= n;
  }
  return marks;
}

}  // namespace

void WriteSimplifiedFormRecord(const CZTExpression_SimplifiedForm& form, zt::CArchive& archive) {
  if (!archive.IsStoring()) return;
  WriteRecord(archive, {GetNameFormMark(form.m_token)}, form.Print(kExprTextCodes, 0));
}

void WriteCompleteFormRecord(const CZTExpression_CompleteForm& form, zt::CArchive& archive) {
  if (!archive.IsStoring()) return;
  WriteRecord(archive, CollectNameFormMarks(form),
              form.Print(SavingLayoutMask(), kExprTextCodes, kNoClass, kNoClass, kNoClass));
}

void ReadExpressionRecord(CZTExpression_CompleteForm& form, zt::CArchive& archive) {
  form.Reset();
  int32_t count = 0;
  archive >> count;
  const std::vector<uint8_t> marks = ReadMarks(archive, count);
  const std::wstring text = ReadStructuredText(archive);
  form.Parse(text, kNoClass, kNoClass, 0, kNoClass);
  if (marks.size() == form.m_sequence.size()) {
    ApplyNameFormMarks(marks, form);
  } else {
    // The text no longer parses into the tokens the marks were taken from:
    // names print as written, without class prefix.
    for (uint16_t index : form.m_sequence) {
      ExpressionToken& token = form.m_tokens[index];
      if (!(token.rootFlags & kRootIdentifier)) continue;
      token.rootFlags |= kRootPrefixLess;
      token.pathFlags &= static_cast<uint8_t>(~(kPathAlternativeName | kPathFirstAlternative));
    }
  }
  form.m_flags |= kFormRebuild;
}

void CZTExpression::Serialize(zt::CArchive& archive) {
  if (archive.IsStoring()) {
    if (const auto* complete = GetCompleteForm())
      WriteCompleteFormRecord(*complete, archive);
    else if (const auto* simple = GetSimplifiedForm())
      WriteSimplifiedFormRecord(*simple, archive);
    else
      WriteRecord(archive, {}, std::wstring());
    return;
  }
  CZTExpression_CompleteForm scratch;
  ReadExpressionRecord(scratch, archive);
  AttachChosenForm(scratch);
  m_handleFlags |= kFormRebuild;
  CZTExpressionSlimer::RegisterLoaded(this);
}
