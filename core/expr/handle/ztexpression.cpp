#include "core/expr/handle/ztexpression.h"

#include <cstdio>
#include <cwchar>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/eval/interpreter.h"
#include "core/expr/eval/listevaluation.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/handle/literaltable.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/util/truncatedouble.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/expressionslimer.h"
#include "core/expr/handle/privatecopies.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

CZTExpression_CompleteForm* DuplicateCompleteForm(const CZTExpression_CompleteForm& form) {
  const bool keep = form.m_sequence.size() > 1 || !form.m_layout.spans.empty() ||
                    (form.m_sequence.size() == 1 &&
                     (form.m_tokens[form.m_sequence[0]].pathFlags & kPathTARGET));
  return keep ? new CZTExpression_CompleteForm(form) : nullptr;
}

CZTExpressionFormBase* DuplicateForm(const CZTExpressionFormBase* form) {
  if (!form) return nullptr;
  if (form->IsCompleteForm())
    return DuplicateCompleteForm(static_cast<const CZTExpression_CompleteForm&>(*form));
  return new CZTExpression_SimplifiedForm(static_cast<const CZTExpression_SimplifiedForm&>(*form));
}

// Unlike a handle's copy, keeps a complete form whatever its shape. Kept out
// of line: inlined into Attach, the compiler loses track of the form's type.
[[gnu::noinline]] CZTExpressionFormBase* CopyFormExactly(const CZTExpressionFormBase* form) {
  if (!form) return nullptr;
  if (form->IsCompleteForm())
    return new CZTExpression_CompleteForm(static_cast<const CZTExpression_CompleteForm&>(*form));
  return new CZTExpression_SimplifiedForm(static_cast<const CZTExpression_SimplifiedForm&>(*form));
}

constexpr uint16_t kQuantityProperty = 1169;  // Work_OperationOutMainItemQty

// The project's literal table answer for a simplified form's key. The
// result is written only when the table answers, so an evaluation that then
// fails or is refused (21) never leaves a stale table value behind.
bool AnswerFromLiteralTable(InternedString key, CZTObject* me, CZTValue& result) {
  if (!key || !*key) return false;
  ExpressionLiteralTable* table = GetCurrentLiteralTable();
  int32_t mode = 0;
  CZTValue entry;
  if (!table || !table->FindLiteral(key, mode, entry)) return false;
  if (mode == ExpressionLiteralTable::kModeValue) {
    result.Reset();
    CZTValue::MoveFrom(result, entry);
    return true;
  }
  if (!me) return false;
  CZTValue quantity;
  double q = 0.0;
  if (!GetObjectPropertyValue(me, kQuantityProperty, quantity, 0, false) ||
      !ValueAsDouble(quantity, q))
    return false;
  const double v = entry.GetFloat8();
  double x = 0.0;
  switch (mode) {
    case 1: x = q * v; break;
    case 2: x = q * v * 60; break;
    case 3: x = q * v * 3600; break;
    case 4: x = q / v; break;
    case 5: x = (q / v) * 60; break;
    case 6: x = (q / v) * 3600; break;
    default: return false;
  }
  if (!(x >= -2147483648.0 && x < 2147483647.0)) return false;
  result.Reset();
  result.SetTimeSpan(TruncateDoubleToInt(x));
  return true;
}

// Sets the handle's busy bit for one entry and clears it on every exit.
class HandleBusy {
 public:
  explicit HandleBusy(uint8_t& flags) : m_flags(flags) { m_flags |= kFormBusy; }
  ~HandleBusy() { m_flags &= static_cast<uint8_t>(~kFormBusy); }
  HandleBusy(const HandleBusy&) = delete;
  HandleBusy& operator=(const HandleBusy&) = delete;

 private:
  uint8_t& m_flags;
};

int32_t TypedMode(int32_t type) {
  switch (type) {
    case 0: return 3;
    case 1: return 1;
    case 2: return 2;
    default: return type;
  }
}

uint8_t FormFlags(const CZTExpressionFormBase* form) {
  return form->IsCompleteForm() ? static_cast<const CZTExpression_CompleteForm*>(form)->m_flags
                                : static_cast<const CZTExpression_SimplifiedForm*>(form)->m_flags;
}

}  // namespace

CZTExpression::CZTExpression() = default;

CZTExpression::CZTExpression(const std::wstring& text, int32_t meClass, int32_t otherClass,
                             int32_t holderClass) {
  Compile(text, meClass, otherClass, -1, holderClass);
}

CZTExpression::CZTExpression(const wchar_t* text, int32_t meClass, int32_t otherClass,
                             int32_t holderClass)
    : CZTExpression(std::wstring(text ? text : L""), meClass, otherClass, holderClass) {}

CZTExpression::CZTExpression(uint32_t propertyId, int32_t index) {
  SetPropertyReference(propertyId, index);
}

// A copy made while an archive loads takes its source's place on the
// slimer's list, so upgrade steps reach the expression that stays.
CZTExpression::CZTExpression(const CZTExpression& other) : CZTValueRecord(other) {
  Attach(DuplicateForm(other.m_form));
  CZTExpressionSlimer::RegisterCopy(this, &other);
}

CZTExpression& CZTExpression::operator=(const CZTExpression& other) {
  if (this != &other) Attach(DuplicateForm(other.m_form));
  return *this;
}

CZTExpression::~CZTExpression() {
  CZTExpressionSlimer::ForgetDestroyed(this);
  ForgetPrivateCopy(this);
  Clear();
}

void CZTExpression::Clear() {
  delete m_form;
  m_form = nullptr;
  m_handleFlags = kFormNewFlags;
}

void CZTExpression::Attach(CZTExpressionFormBase* form) {
  Clear();
  if (!form) return;
  m_form = form;
  m_handleFlags = static_cast<uint8_t>(FormFlags(form) & ~(kFormBusy | kHandleCompleteForm));
  if (form->IsCompleteForm()) m_handleFlags |= kHandleCompleteForm;
}

void CZTExpression::AttachChosenForm(const CZTExpression_CompleteForm& parsed) {
  if (parsed.m_layout.spans.empty() && parsed.m_sequence.empty()) {
    Attach(nullptr);
  } else if (parsed.m_layout.spans.empty() && parsed.m_sequence.size() == 1 &&
             !(parsed.m_tokens[parsed.m_sequence[0]].pathFlags & kPathTARGET)) {
    Attach(BuildSimplifiedForm(&parsed));
  } else {
    Attach(new CZTExpression_CompleteForm(parsed));
  }
}

int32_t CZTExpression::Compile(const std::wstring& text, int32_t meClass, int32_t otherClass,
                               int32_t dateOrder, int32_t holderClass) {
  CZTExpression_CompleteForm parsed;
  const int32_t code = parsed.Compile(text, meClass, otherClass, dateOrder, holderClass);
  AttachChosenForm(parsed);
  return code;
}

int32_t CZTExpression::CompileText(const std::wstring& text) {
  return Compile(text, kNoClass, kNoClass, -1, kNoClass);
}

int32_t CZTExpression::CompileWithMeClass(const std::wstring& text, int32_t meClass) {
  return Compile(text, meClass, kNoClass, -1, kNoClass);
}

int32_t CZTExpression::CompileWithMeOtherClasses(const std::wstring& text, int32_t meClass,
                                                 int32_t otherClass) {
  return Compile(text, meClass, otherClass, 18, kNoClass);
}

int32_t CZTExpression::SetPropertyReference(uint32_t propertyId, int32_t index) {
  const CZTPropertyDef* def =
      propertyId <= 0xFFFF ? FindExprPropertyDef(static_cast<uint16_t>(propertyId)) : nullptr;
  if (!def) return kExprErrUnknownProperty;
  std::wstring text = def->GetCode();
  text += L'[' + std::to_wstring(index) + L']';
  if (text.size() > static_cast<size_t>(kExprTextBufferChars - 1))
    text.resize(kExprTextBufferChars - 1);
  return Compile(text, kNoClass, kNoClass, -1, kNoClass);
}

std::wstring CZTExpression::GetStorageText() const {
  if (!m_form) return std::wstring();
  if (m_form->IsCompleteForm())
    return static_cast<const CZTExpression_CompleteForm*>(m_form)->Print(0, kExprTextCodes,
                                                                         kNoClass, kNoClass,
                                                                         kNoClass);
  return static_cast<const CZTExpression_SimplifiedForm*>(m_form)->Print(kExprTextCodes, -1);
}

void CZTExpression::PrepareForUse() {
  if (!(m_handleFlags & kFormRebuild)) return;
  const std::wstring text = GetStorageText();
  std::vector<uint8_t> marks;
  if (const auto* complete = GetCompleteForm())
    marks = CollectNameFormMarks(*complete);
  else if (const auto* simple = GetSimplifiedForm())
    marks.push_back(GetNameFormMark(simple->m_token));
  Compile(text, kNoClass, kNoClass, -1, kNoClass);
  if (m_form && m_form->IsCompleteForm()) {
    auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
    ApplyNameFormMarks(marks, *form);
    form->m_flags &= static_cast<uint8_t>(~kFormRebuild);
  } else if (m_form) {
    auto* form = static_cast<CZTExpression_SimplifiedForm*>(m_form);
    if (!marks.empty()) ApplyNameFormMark(marks[0], form->m_token);
    form->m_flags &= static_cast<uint8_t>(~kFormRebuild);
  }
  m_handleFlags &= static_cast<uint8_t>(~kFormRebuild);
}

int32_t CZTExpression::GetErrorCode() const {
  if (const auto* complete = GetCompleteForm()) return complete->m_errorCode;
  if (const auto* simple = GetSimplifiedForm()) return simple->m_errorCode;
  return 0;
}

int32_t CZTExpression::EvaluateForm(CZTObject* me, CZTObject* other, CZTObject* holder,
                                    CZTObject* target, CZTValue& result,
                                    EvaluationOptions* options, int32_t formatFlags) {
  if (!m_form) return kExprErrNoForm;
  if (!m_form->IsCompleteForm()) {
    auto* simple = static_cast<CZTExpression_SimplifiedForm*>(m_form);
    if (AnswerFromLiteralTable(simple->m_literalKey, me, result)) return 0;
    return simple->Evaluate(me, other, holder, result, options, formatFlags);
  }
  auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
  form->RebuildIfMarked();
  if (form->m_flags & kFormBusy) return kExprBusy;
  form->m_flags |= kFormBusy;
  const int32_t code = ExecuteCode(*form, me, other, holder, target, result, options, 3,
                                   formatFlags);
  form->m_flags &= static_cast<uint8_t>(~kFormBusy);
  return code;
}

// The source is neither prepared nor flagged: other threads may be
// evaluating their own copies of it at the same time.
template <typename Entry>
int32_t CZTExpression::EvaluateOnPrivateCopy(Entry entry) {
  CZTExpression* copy = FindPrivateCopy(this);
  if (!copy) copy = MakePrivateCopy(this);
  if (copy) return entry(*copy);
  // No copy to be had: a throwaway handle on a duplicate of the form.
  CZTExpression temporary;
  temporary.Attach(CopyFormExactly(m_form));
  const int32_t code = entry(temporary);
  m_handleFlags &= static_cast<uint8_t>(~kFormRebuild);
  if (m_form && m_form->IsCompleteForm())
    static_cast<CZTExpression_CompleteForm*>(m_form)->m_flags &=
        static_cast<uint8_t>(~kFormRebuild);
  else if (m_form)
    static_cast<CZTExpression_SimplifiedForm*>(m_form)->m_flags &=
        static_cast<uint8_t>(~kFormRebuild);
  if (CZTExpressionSlimer* slimer = CZTExpressionSlimer::Current())
    slimer->RemoveExpression(&temporary);
  return code;
}

int32_t CZTExpression::EvaluateEx(CZTObject* me, CZTObject* other, CZTObject* holder,
                                  CZTObject* target, CZTValue& result,
                                  EvaluationOptions* options, int32_t formatFlags,
                                  bool usePrivateCopy) {
  // Plain arithmetic on a ready form skips the preparation, which would
  // change nothing, and the busy marks, since the plan calls nothing back.
  constexpr uint8_t kNotReady = kFormRebuild | kFormBusy;
  if (!options && m_form && !(m_handleFlags & kNotReady) && m_form->IsCompleteForm() &&
      !(usePrivateCopy && IsMultiThreadMode())) {
    auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
    if (form->m_errorCode == 0 && !(form->m_flags & kNotReady)) {
      form->m_flags |= kFormEvaluateNested;
      const int32_t code = TryPlainArithmetic(*form, me, result);
      if (code != kPlainArithmeticDeclined) return code;
    }
  }
  if (usePrivateCopy && IsMultiThreadMode())
    return EvaluateOnPrivateCopy([&](CZTExpression& copy) {
      return copy.EvaluateEx(me, other, holder, target, result, options, formatFlags, false);
    });
  PrepareForUse();
  const int32_t error = GetErrorCode();
  if (m_form && GetCodeLength() > 0 &&
      (error == kExprErrUndefinedInClass || error == kExprErrUnknownProperty)) {
    const uint8_t before = m_handleFlags & kFormRebuild;
    m_handleFlags |= kFormRebuild;
    PrepareForUse();
    m_handleFlags = static_cast<uint8_t>((m_handleFlags & ~kFormRebuild) | before);
  }
  if (m_handleFlags & kFormBusy) return kExprBusy;
  m_handleFlags |= kFormBusy;
  const int32_t code = EvaluateForm(me, other, holder, target, result, options, formatFlags);
  m_handleFlags &= static_cast<uint8_t>(~kFormBusy);
  return code;
}

int32_t CZTExpression::Evaluate(CZTObject* me, CZTObject* other, CZTObject* holder,
                                CZTValue& result, int32_t formatFlags) {
  if (!(m_handleFlags & kFormPairwise))
    return EvaluateEx(me, other, holder, nullptr, result, nullptr, formatFlags, true);
  if (!m_form) return kExprErrNoForm;
  if (!m_form->IsCompleteForm())
    return static_cast<CZTExpression_SimplifiedForm*>(m_form)->EvaluateBool(me, other, result,
                                                                            formatFlags);
  bool equal = false;
  const int32_t code = static_cast<CZTExpression_CompleteForm*>(m_form)->EvaluateBool(
      me, other, equal, formatFlags);
  if (code < 0) return code;
  result.Reset();
  result.SetBool(equal);
  return 0;
}

int32_t CZTExpression::EvaluateTyped(CZTObject* me, CZTObject* other, CZTObject* holder,
                                     CZTValue& result, int32_t type, int32_t formatFlags) {
  return EvaluateTypedWithOptions(me, other, holder, result, nullptr, type, formatFlags);
}

int32_t CZTExpression::EvaluateTypedWithOptions(CZTObject* me, CZTObject* other,
                                                CZTObject* holder, CZTValue& result,
                                                EvaluationOptions* options, int32_t type,
                                                int32_t formatFlags) {
  PrepareForUse();
  if (m_handleFlags & kFormBusy) return kExprBusy;
  HandleBusy busy(m_handleFlags);
  const int32_t mode = TypedMode(type);
  if (!m_form) return kExprErrNoForm;
  if (m_form->IsCompleteForm()) {
    auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
    form->RebuildIfMarked();
    return ExecuteCodeTyped(*form, me, other, holder, result, options, mode, formatFlags);
  }
  auto* simple = static_cast<CZTExpression_SimplifiedForm*>(m_form);
  if (AnswerFromLiteralTable(simple->m_literalKey, me, result)) return 0;
  return simple->ExecuteTyped(me, other, holder, result, mode, formatFlags);
}

int32_t CZTExpression::EvaluateWithValues(CZTObject* me, CZTObject* other, CZTObject* holder,
                                          CZTValue& result, bool evaluateNested,
                                          int32_t formatFlags, bool usePrivateCopy) {
  if (usePrivateCopy && IsMultiThreadMode())
    return EvaluateOnPrivateCopy([&](CZTExpression& copy) {
      return copy.EvaluateWithValues(me, other, holder, result, evaluateNested, formatFlags,
                                     false);
    });
  PrepareForUse();
  if (evaluateNested) m_handleFlags |= kFormEvaluateNested;
  else m_handleFlags &= static_cast<uint8_t>(~kFormEvaluateNested);
  if (!m_form) return kExprErrNoForm;
  if (m_form->IsCompleteForm())
    return ExecuteCodeWithValues(*static_cast<CZTExpression_CompleteForm*>(m_form), me, other,
                                 holder, result, evaluateNested, formatFlags);
  return static_cast<CZTExpression_SimplifiedForm*>(m_form)->ExecuteWithValues(
      me, other, holder, result, evaluateNested, formatFlags);
}

int32_t CZTExpression::EvaluateToList(CZTObject* me, CZTObject* other, CZTObject* holder,
                                      CZTObject* target, std::vector<CZTValue>& values,
                                      EvaluationOptions* options, int32_t formatFlags,
                                      bool usePrivateCopy) {
  if (usePrivateCopy && IsMultiThreadMode())
    return EvaluateOnPrivateCopy([&](CZTExpression& copy) {
      return copy.EvaluateToList(me, other, holder, target, values, options, formatFlags,
                                 false);
    });
  PrepareForUse();
  if (m_handleFlags & kFormBusy) return kExprBusy;
  HandleBusy busy(m_handleFlags);
  if (!m_form) return kExprErrNoForm;
  if (m_form->IsCompleteForm()) {
    auto* form = static_cast<CZTExpression_CompleteForm*>(m_form);
    if (form->m_flags & kFormBusy) return kExprBusy;
    form->m_flags |= kFormBusy;
    const int32_t code =
        ExecuteCodeToList(*form, me, other, holder, target, values, options, formatFlags);
    form->m_flags &= static_cast<uint8_t>(~kFormBusy);
    return code;
  }
  auto* simple = static_cast<CZTExpression_SimplifiedForm*>(m_form);
  if (simple->m_flags & kFormBusy) return kExprBusy;
  simple->m_flags |= kFormBusy;
  const int32_t code = simple->EvaluateRootToList(me, other, holder, values);
  simple->m_flags &= static_cast<uint8_t>(~kFormBusy);
  return code;
}

int32_t CZTExpression::GetCodeLength() const {
  if (!m_form) return 0;
  if (m_form->IsCompleteForm())
    return static_cast<const CZTExpression_CompleteForm*>(m_form)->GetCodeLength();
  return 1;
}

wchar_t* CZTExpression::WriteText(wchar_t* buffer, int32_t count, int32_t style, int32_t meClass,
                                  int32_t otherClass, int32_t holderClass) const {
  if (!buffer || count < 1) return buffer;
  if (!m_form) {
    buffer[0] = 0;
    return buffer;
  }
  if (m_form->IsCompleteForm())
    return static_cast<const CZTExpression_CompleteForm*>(m_form)->WriteText(
        buffer, count, style, meClass, otherClass, holderClass);
  return static_cast<const CZTExpression_SimplifiedForm*>(m_form)->WriteText(buffer, count,
                                                                             style, -1);
}

std::wstring CZTExpression::GetText() const {
  std::wstring buffer(kExprTextBufferChars, L'\0');
  wchar_t* end = WriteText(buffer.data(), kExprTextBufferChars, kExprTextShortNames, kNoClass,
                           kNoClass, kNoClass);
  buffer.resize(static_cast<size_t>(end - buffer.data()));
  return buffer;
}

uint16_t CZTExpression::GetReferencedPropertyID() {
  PrepareForUse();
  if (const auto* complete = GetCompleteForm())
    return complete->m_sequence.empty() ? kNoProperty
                                        : complete->m_tokens[complete->m_sequence[0]].propertyId;
  if (const auto* simple = GetSimplifiedForm()) return simple->m_token.propertyId;
  return kNoProperty;
}

const CZTExpression_CompleteForm* CZTExpression::GetCompleteForm() const {
  return m_form && m_form->IsCompleteForm()
             ? static_cast<const CZTExpression_CompleteForm*>(m_form)
             : nullptr;
}

const CZTExpression_SimplifiedForm* CZTExpression::GetSimplifiedForm() const {
  return m_form && !m_form->IsCompleteForm()
             ? static_cast<const CZTExpression_SimplifiedForm*>(m_form)
             : nullptr;
}
