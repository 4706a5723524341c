// The form of a text that is one constant or one name: the single token,
// held and printed without a token table.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/expr/form/expressionformbase.h"
#include "core/expr/form/expressiontoken.h"

class CZTExpression_CompleteForm;
class CZTObject;
class CZTValue;
struct EvaluationOptions;
struct ExpressionOperand;
struct InputContext;
class TokenTextStore;

// A token held outside any table; its precedence is not used.
using ExpressionSingleToken = ExpressionToken;

class CZTExpression_SimplifiedForm : public CZTExpressionFormBase {
 public:
  CZTExpression_SimplifiedForm();
  CZTExpression_SimplifiedForm(const CZTExpression_SimplifiedForm& other);
  CZTExpression_SimplifiedForm& operator=(const CZTExpression_SimplifiedForm&) = delete;
  bool IsCompleteForm() const override { return false; }

  // A date order of -1 counts as 0.
  std::wstring Print(int32_t style, int32_t dateOrder) const;
  wchar_t* WriteText(wchar_t* buffer, int32_t count, int32_t style, int32_t dateOrder) const;

  // Busy-guarded evaluation (mode 3); 21 while the form is being evaluated.
  int32_t Evaluate(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                   EvaluationOptions* options, int32_t formatFlags);
  // The pairwise comparison: a Bool result, 1 when the form's values with
  // ME = objectA and ME = objectB are the same.
  int32_t EvaluateBool(CZTObject* objectA, CZTObject* objectB, CZTValue& result,
                       int32_t formatFlags);
  int32_t EvaluatePairEqual(CZTObject* objectA, CZTObject* objectB, bool& equal,
                            int32_t formatFlags);
  int32_t EvaluateWithMe(CZTObject* me, CZTValue& result, int32_t formatFlags);
  // The single token evaluated without the interpreter. A failed evaluation
  // leaves the result untouched.
  int32_t Execute(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                  EvaluationOptions* options, int32_t mode, int32_t formatFlags);
  // The typed evaluation: the read mode reaches the property reads; INPUT
  // stands for nothing.
  int32_t ExecuteTyped(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                       int32_t mode, int32_t formatFlags);
  // The evaluation with values: no INPUT, integer payloads kept, an operand
  // without value answered -9.
  int32_t ExecuteWithValues(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                            bool evaluateNested, int32_t formatFlags);
  // Appends the object a bare root word (ME, OTHER, HOLDER, PROJECT,
  // WORKSPACE) designates, when there is one. Always 0.
  int32_t EvaluateRootToList(CZTObject* me, CZTObject* other, CZTObject* holder,
                             std::vector<CZTValue>& values);

  ExpressionSingleToken m_token;
  uint16_t m_errorToken = kNoToken;
  int8_t m_errorCode = 0;
  InternedString m_literalKey = CZTStringPool::Empty();
  uint8_t m_flags = kFormNewFlags;
  // The refused compile's texts the token may name (see the complete form).
  std::shared_ptr<const TokenTextStore> m_unpooledTexts;

 private:
  // Loads, prepares and resolves the token into the operand: 0 or a
  // negative code.
  int32_t Run(CZTObject* me, CZTObject* other, CZTObject* holder, const InputContext* input,
              int32_t readMode, int32_t formatFlags, ExpressionOperand& operand);
  void Resolve(CZTObject* me, CZTObject* other, CZTObject* holder, const InputContext* input,
               int32_t readMode, int32_t formatFlags, ExpressionOperand& operand);
};

// A simplified form from a compiled form of exactly one token; null
// otherwise. With a project open, a constant is entered in the project's
// literal table (once per text; the first entry stays).
CZTExpression_SimplifiedForm* BuildSimplifiedForm(const CZTExpression_CompleteForm* form);
