// The handle through which the system holds an expression: it owns a
// complete form, a simplified form or nothing, keeps no source text, and is
// compiled once more from its own storage text at its first use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/expr/form/exprtypes.h"
#include "core/objmodel/values/valuerecord.h"

class CZTExpressionFormBase;
class CZTExpression_CompleteForm;
class CZTExpression_SimplifiedForm;
class CZTObject;
class CZTPropertyDef;
struct ExpressionTokenRef;
class CZTValue;
struct EvaluationOptions;

namespace zt {
class CArchive;
}

class CZTExpression : public CZTValueRecord {
 public:
  CZTExpression();
  CZTExpression(const std::wstring& text, int32_t meClass, int32_t otherClass,
                int32_t holderClass);
  CZTExpression(const wchar_t* text, int32_t meClass, int32_t otherClass, int32_t holderClass);
  CZTExpression(uint32_t propertyId, int32_t index);
  CZTExpression(const CZTExpression& other);
  CZTExpression& operator=(const CZTExpression& other);
  ~CZTExpression() override;

  // CZTValueRecord.
  CZTValueRecord* Clone() const override { return new CZTExpression(*this); }
  static CZTExpression* Clone(const CZTExpression& expression) {
    return new CZTExpression(expression);
  }

  void Clear();

  // Compilation: 0, 1 for an empty text, or the first compile error.
  int32_t Compile(const std::wstring& text, int32_t meClass, int32_t otherClass,
                  int32_t dateOrder, int32_t holderClass);
  int32_t CompileText(const std::wstring& text);
  int32_t CompileWithMeClass(const std::wstring& text, int32_t meClass);
  int32_t CompileWithMeOtherClasses(const std::wstring& text, int32_t meClass,
                                    int32_t otherClass);
  // "%s[%d]" of the property's name and the index; -26 (handle unchanged)
  // when the property has no definition.
  int32_t SetPropertyReference(uint32_t propertyId, int32_t index);

  // Evaluation entries. A positive code leaves the result unchanged.
  int32_t Evaluate(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                   int32_t formatFlags);
  int32_t EvaluateEx(CZTObject* me, CZTObject* other, CZTObject* holder, CZTObject* target,
                     CZTValue& result, EvaluationOptions* options, int32_t formatFlags,
                     bool usePrivateCopy);
  int32_t EvaluateTyped(CZTObject* me, CZTObject* other, CZTObject* holder, CZTValue& result,
                        int32_t type, int32_t formatFlags);
  int32_t EvaluateTypedWithOptions(CZTObject* me, CZTObject* other, CZTObject* holder,
                                   CZTValue& result, EvaluationOptions* options, int32_t type,
                                   int32_t formatFlags);
  // The evaluation with values (integer payloads kept, no INPUT or TARGET);
  // no busy test.
  int32_t EvaluateWithValues(CZTObject* me, CZTObject* other, CZTObject* holder,
                             CZTValue& result, bool evaluateNested, int32_t formatFlags,
                             bool usePrivateCopy);
  // Simplified forms append the object a bare root word designates;
  // complete forms run their code to a list (listevaluation.h).
  int32_t EvaluateToList(CZTObject* me, CZTObject* other, CZTObject* holder, CZTObject* target,
                         std::vector<CZTValue>& values, EvaluationOptions* options,
                         int32_t formatFlags, bool usePrivateCopy);

  // Rebuilds a form marked for it from its storage text, keeping how each
  // name was written.
  void PrepareForUse();

  int32_t GetCodeLength() const;
  wchar_t* WriteText(wchar_t* buffer, int32_t count, int32_t style, int32_t meClass,
                     int32_t otherClass, int32_t holderClass) const;
  std::wstring GetText() const;
  // The storage text (style 3).
  std::wstring GetStorageText() const;
  uint16_t GetReferencedPropertyID();

  // The archive record (expressionarchive.h): writes when the archive is
  // storing, reads when it is loading. A loaded expression is rebuilt before
  // its first use.
  void Serialize(zt::CArchive& archive);

  uint8_t GetHandleFlags() const { return m_handleFlags; }
  const CZTExpression_CompleteForm* GetCompleteForm() const;
  const CZTExpression_SimplifiedForm* GetSimplifiedForm() const;
  int32_t GetErrorCode() const;

  // Text, inspection and rewriting (ztexpression_text.cpp).
  bool IsEqualRecord(const CZTValueRecord& other) const override;
  bool IsRelated(const CZTValueRecord& other, ZTRecordRelation relation) const override;
  std::wstring GetTextString(uint8_t layoutMask, int32_t style, int32_t meClass,
                             int32_t otherClass, int32_t holderClass) const;
  static bool NeedsQuoting(const wchar_t* text);
  bool IsTimeLiteralText() const;
  static bool TextEquals(const CZTExpression& a, const CZTExpression& b);
  static bool TextGreater(const CZTExpression& a, const CZTExpression& b);
  static bool TextGreaterOrEqual(const CZTExpression& a, const CZTExpression& b);
  static bool TextLess(const CZTExpression& a, const CZTExpression& b);
  static bool TextLessOrEqual(const CZTExpression& a, const CZTExpression& b);
  int32_t GetTokenRef(int32_t index, ExpressionTokenRef& out) const;
  bool HasLayout() const;
  bool ContainsAssignment() const;
  int32_t GetReferencedIndex();
  int32_t GetIndexedPropertyReference(uint16_t& propertyId);
  bool AllPropertiesDefined() const;
  bool ReferencesProperty(uint16_t propertyId) const;
  bool GetReferencedPropertyDefs(std::vector<CZTPropertyDef*>& definitions);
  int32_t ReplaceTextAndRecompile(const std::wstring& oldText, const std::wstring& newText);
  int32_t CompileNextFromText(const wchar_t*& cursor, const wchar_t* delimiters,
                              wchar_t& delimiterFound, int32_t meClass, int32_t otherClass,
                              int32_t holderClass);
  void NormalizeEnumLiterals();
  // The text with "ME." before every property path that names no root;
  // whether any was added (true without a form, which has nothing to add to).
  bool WriteTextWithExplicitMe(std::wstring& out) const;

 private:
  void Attach(CZTExpressionFormBase* form);
  // The temporary complete form becomes no form, a simplified form or a copy.
  void AttachChosenForm(const CZTExpression_CompleteForm& parsed);
  int32_t EvaluateForm(CZTObject* me, CZTObject* other, CZTObject* holder, CZTObject* target,
                       CZTValue& result, EvaluationOptions* options, int32_t formatFlags);
  // Multi-thread mode: runs an evaluation entry on the calling thread's
  // private copy instead of this shared handle.
  template <typename Entry>
  int32_t EvaluateOnPrivateCopy(Entry entry);

  CZTExpressionFormBase* m_form = nullptr;
  uint8_t m_handleFlags = kFormNewFlags;
};
