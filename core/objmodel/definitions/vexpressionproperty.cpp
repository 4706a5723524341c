#include "core/objmodel/definitions/vexpressionproperty.h"

#include <string>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/vindirectproperty.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

CZTVExpressionProperty::CZTVExpressionProperty(const wchar_t* code) : CZTVirtualProperty(code, kClassNumber) {}
CZTVExpressionProperty::CZTVExpressionProperty(InternedString code, InternedCodeTag)
    : CZTVirtualProperty(code, kClassNumber, kInternedCode) {}

int32_t CZTVExpressionProperty::GetClassID() const { return kClassNumber; }

CZTValueRecord* CZTVExpressionProperty::GetExpression() const {
  CZTValue value;
  if (!GetObjectPropertyValue(this, kVExpressionProperty_Expression, value, 1, true)) return nullptr;
  return value.GetType() == kValueTypeExpression ? value.GetRecord() : nullptr;
}

CZTValueRecord* CZTVExpressionProperty::GetInverseTransformExpression() const {
  CZTValue value;
  if (!GetPropertyValue(kVExpressionProperty_InverseTransformExpression, value, 1)) return nullptr;
  return value.GetType() == kValueTypeExpression ? value.GetRecord() : nullptr;
}

bool CZTVExpressionProperty::IsValueResultType(int32_t kind) {
  switch (kind) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeEnum:
    case kValueTypeFloat8: case kValueTypeSymbol: case kValueTypeWBSKey: case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate: case kValueTypeObject: case kValueTypeUint4: case kValueTypeBool:
    case kValueTypeTimeOfDay: case kValueTypeColor:
      return true;
    default:
      return false;
  }
}

bool CZTVExpressionProperty::Evaluate(CZTValueRecord* expression, CZTObject* object, const wchar_t* input,
                                      bool /*removal*/, CZTValue* result) const {
  auto* compiled = dynamic_cast<CZTExpression*>(expression);
  if (compiled == nullptr || object == nullptr) return false;
  if (input == nullptr) return result && compiled->Evaluate(object, nullptr, nullptr, *result, 0) == kExprOk;
  // A write or a removal: the expression does the work through the
  // functions it calls; INPUT is the written value's text. The expression
  // language's input record has no removal flag, so a removal is told by
  // its empty INPUT alone.
  EvaluationOptions options;
  options.inputText = CZTStringPool::Instance().Intern(input);
  CZTValue ignored;
  return compiled->EvaluateEx(object, nullptr, object, nullptr, result ? *result : ignored, &options, 0, false) ==
         kExprOk;
}

std::wstring CZTVExpressionProperty::WrittenText(const CZTValue& value) const {
  // Enumerators, time spans and references print by the definition that
  // holds this accessor.
  CZTPropertyDef* definition = GetDefinition();
  const uint32_t propertyID = definition ? definition->GetPropertyID() : kNoPropertyID;
  const int32_t unit =
      definition && definition->GetValueType() == kValueTypeTimeSpan ? definition->GetTimeSpanUnit() : -1;
  int32_t dateOrder = 0;
  int32_t decimalMode = 0;
  GetWorkspaceServices().GetValueFormatOptions(dateOrder, decimalMode);
  std::wstring text(kValueTextBufferSize, L'\0');
  wchar_t* end =
      AppendValueDisplayText(value, text.data(), dateOrder, decimalMode, propertyID, unit, 0, 0, 0, 0);
  text.resize(end ? static_cast<std::size_t>(end - text.data()) : 0);
  return text;
}

bool CZTVExpressionProperty::GetValue(CZTObject* object, CZTValue& value, int32_t /*index*/) {
  CZTValueRecord* expression = GetExpression();
  if (!object || !expression) return false;
  CZTValue result;
  if (!Evaluate(expression, object, nullptr, false, &result)) return false;
  if (!IsValueResultType(result.GetType())) return false;
  return CZTValue::CloneFrom(value, result, false);
}

int32_t CZTVExpressionProperty::GetValueCount(CZTObject* /*object*/) { return GetExpression() ? 1 : 0; }

bool CZTVExpressionProperty::PutValue(CZTObject* object, const CZTValue& value, int32_t /*index*/,
                                      CZTSynchroChangeSet* /*changeSet*/, bool /*record*/) {
  CZTValueRecord* inverse = GetInverseTransformExpression();
  if (!inverse || !object) return false;
  return Evaluate(inverse, object, WrittenText(value).c_str(), false, nullptr);
}

bool CZTVExpressionProperty::ModifyValue(CZTObject* object, const CZTValue& value, int32_t index,
                                         CZTSynchroChangeSet* changeSet, bool record) {
  return PutValue(object, value, index, changeSet, record);
}

bool CZTVExpressionProperty::RemoveAllValues(CZTObject* object, CZTSynchroChangeSet* /*changeSet*/,
                                             bool /*record*/) {
  CZTValueRecord* inverse = GetInverseTransformExpression();
  return inverse && Evaluate(inverse, object, L"", true, nullptr);
}

bool CZTVExpressionProperty::RemoveValueAt(CZTObject* object, int32_t /*index*/, CZTSynchroChangeSet* changeSet,
                                           bool record) {
  return RemoveAllValues(object, changeSet, record);
}

bool CZTVExpressionProperty::IsReadOnly() const { return true; }
bool CZTVExpressionProperty::IsMultiValued() const { return false; }
bool CZTVExpressionProperty::IsAutoGenerate() const { return false; }
bool CZTVExpressionProperty::IsDefined(CZTObject* /*object*/) const { return GetExpression() != nullptr; }

int32_t CZTVExpressionProperty::Compare(const CZTVirtualProperty* other) const {
  if (!other) return 1;
  if (other->GetClassID() != GetClassID()) return other->GetClassID() < GetClassID() ? 1 : -1;
  return 0;
}

void RegisterVirtualPropertyDefinitions(CZTRootObject* root) {
  if (!root) return;
  auto& pool = CZTStringPool::Instance();
  CZTClassDef* indirect = root->LookupOrCreateClassDef(CZTVIndirectProperty::kClassNumber,
                                                       pool.Intern(L"ZTVIndirectProperty"));
  CZTClassDef* expression = root->LookupOrCreateClassDef(CZTVExpressionProperty::kClassNumber,
                                                         pool.Intern(L"ZTVExpressionProperty"));
  struct Row {
    CZTClassDef* owner;
    const wchar_t* code;
    uint32_t id;
    int32_t type;
    bool multi;
    int32_t width;  // 0: the width registration gives
  } rows[] = {
      {indirect, L"VIndirectProperty_IndirectKeys", kVIndirectProperty_IndirectKeys, kValueTypeObject, true, 220},
      {indirect, L"VIndirectProperty_IndirectNs", kVIndirectProperty_IndirectNs, kValueTypeInt4, true, 0},
      {expression, L"VExpressionProperty_Expression", kVExpressionProperty_Expression, kValueTypeExpression, false,
       220},
      {expression, L"VExpressionProperty_InverseTransformExpression",
       kVExpressionProperty_InverseTransformExpression, kValueTypeExpression, false, 220},
  };
  for (const Row& row : rows) {
    CZTPropertyDef* def = nullptr;
    if (!root->RegisterPropertyDef(def, row.code, row.id, row.type, row.multi, false) || !def) continue;
    if (row.width > 0) def->SetColWidth(row.width);
    if (row.owner) CZTObject::LinkChild(row.owner, def);
  }
}
