// The compiled form of an expression text: the token table, the tokens in
// text order, the postfix code, the layout kept for printing, the first
// compile error and the form's flags.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/form/expressionformbase.h"
#include "core/expr/form/expressiontoken.h"

class CZTObject;
class CZTPropertyDef;
class TokenTextStore;

class CZTExpression_CompleteForm : public CZTExpressionFormBase {
 public:
  CZTExpression_CompleteForm();
  // Copies everything but the short-circuit table, which every copy builds
  // anew; the busy bit is not copied.
  CZTExpression_CompleteForm(const CZTExpression_CompleteForm& other);
  CZTExpression_CompleteForm& operator=(const CZTExpression_CompleteForm&) = delete;
  ~CZTExpression_CompleteForm() override;

  bool IsCompleteForm() const override { return true; }

  // Empties the tokens, code and layout and clears the error; keeps the flags
  // and the short-circuit table.
  void Reset();

  // Compiles the text into this form. 1 for an empty text (the form is left
  // as it was); otherwise 0 or the first compile error. Class numbers 0 and
  // 0xFFFF fix no class; a date order of -1 counts as 0.
  int32_t Parse(const std::wstring& text, int32_t meClass, int32_t otherClass, int32_t dateOrder,
                int32_t holderClass);
  int32_t Compile(const std::wstring& text, int32_t meClass, int32_t otherClass,
                  int32_t dateOrder, int32_t holderClass) {
    return Parse(text, meClass, otherClass, dateOrder, holderClass);
  }
  int32_t CompileText(const std::wstring& text) {
    return Parse(text, kNoClass, kNoClass, -1, kNoClass);
  }

  // Prints the form (layout spans whose kind meets the mask are left out).
  std::wstring Print(uint8_t layoutMask, int32_t style, int32_t meClass, int32_t otherClass,
                     int32_t holderClass) const;
  // Prints into a caller buffer of count characters (at least 1); returns the
  // terminating NUL.
  wchar_t* WriteText(wchar_t* buffer, int32_t count, int32_t style, int32_t meClass,
                     int32_t otherClass, int32_t holderClass) const;
  wchar_t* WriteTextCompact(wchar_t* buffer, int32_t count, int32_t style, int32_t meClass,
                            int32_t otherClass, int32_t holderClass) const;

  // Compiles the form again from its storage text when it is marked for a
  // rebuild, keeping how each name was written.
  void RebuildIfMarked();

  // Sets the evaluate-nested-expressions bit for its lifetime and restores
  // the previous state afterwards.
  class SetEvaluateNestedExprToTrueTemporarily {
   public:
    explicit SetEvaluateNestedExprToTrueTemporarily(CZTExpression_CompleteForm& form)
        : m_form(form), m_wasSet((form.m_flags & kFormEvaluateNested) != 0) {
      form.m_flags |= kFormEvaluateNested;
    }
    virtual ~SetEvaluateNestedExprToTrueTemporarily() {
      if (!m_wasSet) m_form.m_flags &= static_cast<uint8_t>(~kFormEvaluateNested);
    }
    SetEvaluateNestedExprToTrueTemporarily(const SetEvaluateNestedExprToTrueTemporarily&) = delete;
    SetEvaluateNestedExprToTrueTemporarily& operator=(
        const SetEvaluateNestedExprToTrueTemporarily&) = delete;

   private:
    CZTExpression_CompleteForm& m_form;
    bool m_wasSet;
  };

  // The pairwise comparison: the form's value with objectA as ME against its
  // value with objectB as ME. 0 (equal set) or the first negative code.
  int32_t EvaluateBool(CZTObject* objectA, CZTObject* objectB, bool& equal, int32_t formatFlags);

  int32_t GetCodeLength() const { return static_cast<int32_t>(m_sequence.size()); }
  const ExpressionToken& TokenAt(uint16_t index) const { return m_tokens[index]; }

  std::vector<uint16_t> m_sequence;
  std::vector<ExpressionToken> m_tokens;
  bool m_shortCircuitStale = true;
  bool m_hasShortCircuit = false;
  std::vector<ShortCircuitEntry> m_shortCircuit;
  ExpressionLayout m_layout;
  std::vector<uint16_t> m_code;
  // The plain arithmetic plan of the code (core/expr/eval), built on the
  // first evaluation after a compile; Reset drops it, so a recompiled code
  // is planned again. Numbers, names' values and partial results live in
  // numbered slots: the names are read into theirs, then each operation
  // combines two slots into a third. Each name remembers its definition for
  // one definition generation, and its store position.
  struct ArithmeticName {
    uint16_t propertyId = 0;
    // Where the last object read kept the name's entry in its store: the
    // first place tried in the next.
    uint16_t storePosition = 0;
    uint8_t slot = 0;
    const CZTPropertyDef* def = nullptr;
  };
  struct ArithmeticOperation {
    uint8_t op = 0;
    uint8_t left = 0;
    uint8_t right = 0;
    uint8_t slot = 0;
  };
  enum : uint8_t { kPlanUnknown, kPlanReady, kPlanRefused };
  std::vector<double> m_arithmeticNumbers;  // slots 0..n-1
  std::vector<ArithmeticName> m_arithmeticNames;
  std::vector<ArithmeticOperation> m_arithmeticOperations;
  uint64_t m_arithmeticPlanGeneration = 0;
  uint8_t m_arithmeticPlanState = kPlanUnknown;
  uint16_t m_errorToken = kNoToken;
  int8_t m_errorCode = 0;
  uint8_t m_flags = kFormNewFlags;
  // The texts of a refused compile that the string pool did not hold: its
  // tokens name them here, and its copies share them. A compile that
  // succeeds pools every text, so its names compare by identity.
  std::shared_ptr<const TokenTextStore> m_unpooledTexts;
};

// Name-form marks of a form's tokens in sequence order, and putting them back
// on a recompiled form by position.
std::vector<uint8_t> CollectNameFormMarks(const CZTExpression_CompleteForm& form);
void ApplyNameFormMarks(const std::vector<uint8_t>& marks, CZTExpression_CompleteForm& form);
