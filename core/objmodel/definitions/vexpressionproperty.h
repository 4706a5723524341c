// CZTVExpressionProperty: a virtual property whose value is the result of
// an expression evaluated with the object as ME; a write hands the written
// value's text to an inverse-transform expression.
//
// Reads evaluate the expression; writes and removals evaluate the inverse
// transform once, with the written value's display text as INPUT (empty for
// a removal). Without an inverse transform every write is refused.
#pragma once

#include <string>

#include "core/objmodel/definitions/ztvirtualproperty.h"

class CZTValueRecord;

class CZTVExpressionProperty : public CZTVirtualProperty {
 public:
  static constexpr int32_t kClassNumber = 134;

  explicit CZTVExpressionProperty(const wchar_t* code);
  CZTVExpressionProperty(InternedString code, InternedCodeTag);

  int32_t GetClassID() const override;

  bool GetValue(CZTObject* object, CZTValue& value, int32_t index) override;
  int32_t GetValueCount(CZTObject* object) override;
  bool PutValue(CZTObject* object, const CZTValue& value, int32_t index,
                CZTSynchroChangeSet* changeSet, bool record) override;
  bool ModifyValue(CZTObject* object, const CZTValue& value, int32_t index,
                   CZTSynchroChangeSet* changeSet, bool record) override;
  bool RemoveAllValues(CZTObject* object, CZTSynchroChangeSet* changeSet, bool record) override;
  bool RemoveValueAt(CZTObject* object, int32_t index, CZTSynchroChangeSet* changeSet,
                     bool record) override;
  bool IsReadOnly() const override;
  bool IsMultiValued() const override;
  bool IsAutoGenerate() const override;
  bool IsDefined(CZTObject* object) const override;
  int32_t Compare(const CZTVirtualProperty* other) const override;

  // The expression of 2425, or null.
  CZTValueRecord* GetInverseTransformExpression() const;
  CZTValueRecord* GetExpression() const;

  // Whether a result of the kind is a value of the property (scalars,
  // texts, references); structured results are not.
  static bool IsValueResultType(int32_t kind);

 private:
  // Evaluates an expression of the accessor with the object as ME; with an
  // input (a write or removal) also as HOLDER, INPUT the text. False when
  // it fails.
  bool Evaluate(CZTValueRecord* expression, CZTObject* object, const wchar_t* input, bool removal,
                CZTValue* result) const;
  // The value's display text as the workspace shows it for this property.
  std::wstring WrittenText(const CZTValue& value) const;
};

// Registers the class definitions of classes 92 and 134 and their four
// properties (the meta-model bootstrap calls it once).
class CZTRootObject;
void RegisterVirtualPropertyDefinitions(CZTRootObject* root);
