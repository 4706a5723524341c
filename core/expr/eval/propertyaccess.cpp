#include "core/expr/eval/propertyaccess.h"

#include <cfloat>
#include <string_view>
#include <vector>

#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/valueexchange.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/propertydefaultvalue.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

constexpr uint8_t kAccessPathDefaultValue = 0x40;
constexpr uint16_t kChildIndexProperty = 3551;
constexpr uint16_t kAccessDisplayStringProperty = 269;
constexpr uint16_t kAccessDisplayAliasProperty = 270;
constexpr uint16_t kChildProperty = 1;

bool IsContextObjectOperand(const ExpressionOperand& operand) {
  return operand.propertyId == kNoProperty || (operand.pathFlags & kPathTARGET);
}

bool IsDeletedDef(const CZTPropertyDef* def) { return def->GetStatusFlag() == 3; }

// The definition's default for the object, resolved; false when none. The
// deleted state is not looked at here: a deleted definition's default still
// stands in.
bool DefaultValue(const CZTObject* object, uint16_t propertyId, CZTValue& value) {
  const CZTValue* fallback = GetPropertyDefaultValue(object, propertyId);
  if (!fallback) return false;
  value.Reset();
  CZTValue::CopyShallowResolved(value, *fallback);
  return true;
}

int32_t ReadDefault(ExpressionOperand& operand, CZTObject* object, CZTValue& value, int32_t index,
                    bool markDefault) {
  operand.owner = object;
  operand.index = index;
  if (!DefaultValue(object, operand.propertyId, value)) {
    operand.valueType = 0;
    return kAccessNoValue;
  }
  operand.valueType = value.GetType();
  if (markDefault) operand.pathFlags |= kAccessPathDefaultValue;
  return 0;
}

// The context object of a member base or of a name read from the context.
CZTObject* ContextObjectOf(const ExpressionOperand& operand, CZTObject* me, CZTObject* other,
                           CZTObject* holder, CZTObject* target) {
  if (operand.rootFlags & kRootOTHER) return other;
  if (operand.rootFlags & kRootHOLDER) return holder;
  if (operand.pathFlags & kPathTARGET) return target;
  return me;
}

InternedString TextOf(CZTObject* object, uint16_t propertyId) {
  CZTValue value;
  if (!object || !object->GetPropertyValue(propertyId, value, 1)) return nullptr;
  return value.GetType() == kValueTypeSymbol ? value.GetSymbol() : nullptr;
}

bool SameText(InternedString a, InternedString b) {
  if (!a || !b) return false;
  return std::wstring_view(a) == std::wstring_view(b);
}

}  // namespace

namespace {

// The read and the load of a resolved name, with the number of stored values
// the read counted: the load's text rule needs the same count, and counting
// again cost as much as the read. Only for a load that follows its read with
// nothing in between that could change the object; -1: not counted.
int32_t ReadCounting(ExpressionOperand& operand, CZTObject* object, CZTValue& value, int32_t index,
                     int32_t& storedCount);
int32_t LoadCounted(bool evaluateNested, ExpressionOperand& operand, CZTValue& value,
                    CZTObject* contextObject, int32_t readMode, int32_t formatFlags,
                    int32_t storedCount);

bool EvaluatesNested(const CZTExpression_CompleteForm* form) {
  return form && (form->m_flags & kFormEvaluateNested);
}

}  // namespace

int32_t ReadOperandProperty(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                            int32_t index) {
  int32_t storedCount = -1;
  return ReadCounting(operand, object, value, index, storedCount);
}

namespace {

int32_t ReadCounting(ExpressionOperand& operand, CZTObject* object, CZTValue& value, int32_t index,
                     int32_t& storedCount) {
  storedCount = -1;
  if (IsContextObjectOperand(operand)) {
    CZTObject* designated = nullptr;
    if ((operand.rootFlags & (kRootME | kRootOTHER | kRootHOLDER)) ||
        (operand.pathFlags & kPathTARGET)) {
      designated = object;
    } else if (operand.rootFlags & kRootPROJECT) {
      CZTRootObject* root = GetRootObject();
      designated = root ? static_cast<CZTObject*>(root->GetActiveProject()) : nullptr;
    } else if (operand.pathFlags & kPathWORKSPACE) {
      // The open document's workspace, looked up each time rather than
      // cached, so a replaced or deleted workspace is never named.
      CZTRootObject* root = GetRootObject();
      designated = root ? root->FindChild(L"Workspace", false) : nullptr;
    } else {
      return kAccessNoRoot;
    }
    value.Reset();
    value.SetObject(designated);
    operand.valueType = kValueTypeObject;
    return 0;
  }
  // The object model's own look-up (the same rules as FindExprPropertyDef
  // for an id that names a property), one call less per read.
  CZTPropertyDef* def = LookupPropertyDefinition(operand.propertyId);
  // A value that holds nothing needs no out-of-line reset.
  if (!value.IsEmpty() || value.IsBorrowed()) value.Reset();
  // A stored property is read from the object straight away: the checked
  // read functions would look the definition just found up again (with a
  // definition, a stored value is there when the object counts one).
  const bool stored = def && !IsDeletedDef(def) && !def->GetAccessor();
  if (stored) {
    const int32_t count = object ? object->GetValueCount(operand.propertyId) : 0;
    if (count <= 0) return ReadDefault(operand, object, value, index, true);
    storedCount = count;
  }
  if (index < 0) {
    const bool read = stored ? object->GetPropertyValue(operand.propertyId, value, 0)
                             : GetObjectPropertyValue(object, operand.propertyId, value, 0, false);
    if (!read) return ReadDefault(operand, object, value, index, true);
  } else {
    operand.values.reset(new std::vector<CZTValue>());
    if (!GetObjectPropertyValues(object, operand.propertyId, *operand.values, false) ||
        operand.values->empty())
      return ReadDefault(operand, object, value, index, true);
    const int32_t n = static_cast<int32_t>(operand.values->size());
    if (index > n) {
      operand.values.reset();
      return ReadDefault(operand, object, value, index, true);
    }
    CZTValue::CopyShallow(value, (*operand.values)[static_cast<size_t>(index == 0 ? n - 1
                                                                                 : index - 1)]);
  }
  operand.valueType = value.GetType();
  operand.owner = object;
  operand.index = index;
  const CZTValue& v = value;
  bool holds = v.GetType() != 0;
  switch (v.GetType()) {
    case kValueTypeInt4: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      holds = v.GetInt4() != INT32_MAX; break;
    case kValueTypeTime:
      holds = static_cast<uint32_t>(v.GetInt4() - 86400) < 2147310848u; break;
    case kValueTypeFloat8: holds = v.GetFloat8() != DBL_MAX; break;
    case kValueTypeUint4: case kValueTypeColor: holds = v.GetUint4() != 0xFFFFFFFFu; break;
    case kValueTypeObject: holds = v.GetObject() != nullptr; break;
    case kValueTypeEnumDef: holds = v.GetEnumDefinition() != nullptr; break;
    default: break;
  }
  if (holds) return 0;
  operand.valueType = 0;
  return kAccessNoValue;
}

}  // namespace

int32_t ReadOperandPropertyByCode(ExpressionOperand& operand, CZTObject* object, CZTValue& value,
                                  InternedString code) {
  if (IsContextObjectOperand(operand)) return ReadOperandProperty(operand, object, value, -1);
  CZTPropertyDef* def = FindExprPropertyDef(operand.propertyId);
  if (!def || IsDeletedDef(def) || def->GetValueType() != kValueTypeObject)
    return kAccessNotObjectProperty;
  value.Reset();
  if (operand.propertyId == kChildProperty && object) {
    CZTValue indexValue;
    if (object->GetPropertyValue(kChildIndexProperty, indexValue, 1)) {
      if (CZTObject* child = object->FindChildInIndex(code)) {
        value.SetObject(child);
        operand.valueType = kValueTypeObject;
        operand.owner = object;
        operand.index = 0;
        return 0;
      }
    }
  }
  const int32_t count = GetObjectValueCount(object, operand.propertyId);
  if (count <= 0) return ReadDefault(operand, object, value, 0, false);
  for (int32_t position = 1; position <= count; ++position) {
    CZTObject* linked = GetLinkedObject(object, operand.propertyId, position);
    if (!linked) continue;
    if (linked->GetCode() != code && !SameText(TextOf(linked, kAccessDisplayStringProperty), code) &&
        !SameText(TextOf(linked, kAccessDisplayAliasProperty), code))
      continue;
    if (!GetObjectPropertyValue(object, operand.propertyId, value, position, false))
      return kAccessNoRoot;
    operand.valueType = value.GetType();
    operand.owner = object;
    operand.index = position;
    return 0;
  }
  return kAccessNoRoot;
}

int32_t LoadPropertyValueIntoOperand(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                                     CZTValue& value, CZTObject* contextObject, int32_t readMode,
                                     int32_t formatFlags) {
  return LoadPropertyValueIntoOperandEx(form && (form->m_flags & kFormEvaluateNested), operand,
                                        value, contextObject, readMode, formatFlags);
}

int32_t LoadPropertyValueIntoOperandTyped(CZTExpression_CompleteForm* form,
                                          ExpressionOperand& operand, CZTValue& value,
                                          CZTObject* contextObject, int32_t readMode,
                                          int32_t formatFlags) {
  return LoadPropertyValueIntoOperand(form, operand, value, contextObject,
                                      readMode | kReadModeTyped, formatFlags);
}

int32_t LoadPropertyValueIntoOperandEx(bool evaluateNested, ExpressionOperand& operand,
                                       CZTValue& value, CZTObject* contextObject,
                                       int32_t readMode, int32_t formatFlags) {
  return LoadCounted(evaluateNested, operand, value, contextObject, readMode, formatFlags, -1);
}

namespace {

int32_t LoadCounted(bool evaluateNested, ExpressionOperand& operand, CZTValue& value,
                    CZTObject* contextObject, int32_t readMode, int32_t formatFlags,
                    int32_t storedCount) {
  const bool typed = (readMode & kReadModeTyped) != 0;
  const int32_t textKind = DisplayKindOfTextMode(readMode & ~kReadModeTyped);
  switch (operand.valueType) {
    case 0:
      operand.kind = TokenKind::VALUE;
      break;
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetInt4();
      break;
    case kValueTypeEnum:
      operand.kind = TokenKind::STRING;
      operand.number = value.GetInt4();
      if (typed) {
        // The typed reader names enumerators by the read mode; no text rule.
        operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
        if (textKind >= 0) operand.name = EnumValueText(operand.propertyId, value.GetInt4(), textKind);
        return 0;
      }
      break;
    case kValueTypeFloat8:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetFloat8();
      break;
    case kValueTypeUint4: case kValueTypeColor:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetUint4();
      break;
    case kValueTypeBool:
      operand.kind = TokenKind::NUM;
      operand.number = value.GetBool() ? 1.0 : 0.0;
      break;
    case kValueTypeTimeExprTime: {
      ExpressionOperand scratch;
      scratch.valueType = kValueTypeTimeExprTime;
      LoadValueIntoOperand(scratch, value, formatFlags);
      operand.kind = TokenKind::NUM;
      operand.number = scratch.number;
      operand.valueType = kValueTypeTime;
      break;
    }
    case kValueTypeObject: {
      CZTObject* object = value.GetObject();
      if (object) {
        operand.kind = TokenKind::PROP;
        operand.name = typed && textKind >= 0 ? ObjectDisplayText(object, textKind)
                       : typed                ? operand.name.Text()
                                              : object->GetCode();
        operand.object = object;
        operand.rootFlags &= kRootEnumStored | kRootIdentifier | kRootPrefixLess;
        operand.pathFlags &= static_cast<uint8_t>(~(kPathTARGET | kPathWORKSPACE));
        return 0;
      }
      operand.kind = TokenKind::STRING;
      operand.name = CZTStringPool::Empty();
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      return 0;
    }
    case kValueTypeExpression: {
      auto* nested = static_cast<CZTExpression*>(value.GetRecord());
      if (evaluateNested && nested) {
        if (nested->GetHandleFlags() & kFormBusy) return kAccessNestedBusy;
        CZTValue r;
        const int32_t code = nested->Evaluate(contextObject, nullptr, nullptr, r, 1);
        if (code < 0) {
          operand.kind = TokenKind::VALUE;
          operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
          return 0;
        }
        if (code == 0 && r.GetType() != 0) {
          operand.valueType = r.GetType();
          value.Reset();
          // The nested value owns its record: keep it alive in `value`.
          CZTValue::MoveFrom(value, r);
          // The nested evaluation may have changed the object: count again.
          return LoadCounted(evaluateNested, operand, value, contextObject, readMode,
                             formatFlags, -1);
        }
      }
      const std::wstring text = nested ? nested->GetText() : std::wstring();
      operand.name = InternText(text);
      value.Reset();
      value.SetSymbol(operand.name);
      operand.valueType = kValueTypeSymbol;
      operand.kind = TokenKind::STRING;
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
      return 0;
    }
    default:
      operand.kind = TokenKind::STRING;
      break;
  }
  operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
  // The text rule.
  if (operand.valueType == 0) {
    operand.name = CZTStringPool::Empty();
    return 0;
  }
  int32_t count = 0;
  if (operand.index == -1 && (!typed || operand.owner)) {
    if (operand.values) count = static_cast<int32_t>(operand.values->size());
    else if (!(operand.pathFlags & kAccessPathDefaultValue) && operand.owner)
      count = storedCount >= 0 ? storedCount : operand.owner->GetValueCount(operand.propertyId);
  }
  if (count > 1) {
    std::wstring joined;
    PropertyTextSettings settings;  // the open workspace's; 0 and 0 without one
    GetWorkspaceServices().GetValueFormatOptions(settings.dateOrder, settings.decimalMode);
    GetObjectPropertyText(operand.owner, operand.propertyId, joined, settings, L";",
                          -1, formatFlags, false, -1, 0, 0);
    operand.name = InternText(joined);
  } else if (HasPlainDisplayText(value.GetType())) {
    operand.name.SetPendingDisplay(value.GetType(), PlainPayloadBits(value), formatFlags);
  } else {
    operand.name = ValueDisplayText(value, operand.propertyId, formatFlags);
  }
  return 0;
}

}  // namespace

namespace {

// LoadCounted of a number read from a single stored value, the most common
// load: the same fields and the same pending text, without the general
// dispatch. False (operand untouched) for anything else.
bool LoadSingleNumber(ExpressionOperand& operand, const CZTValue& value, int32_t formatFlags,
                      int32_t storedCount) {
  const uint32_t type = value.GetType();
  // More than one value (or an unknown count) makes a joined text.
  if (storedCount < 0 || storedCount > 1 || operand.values || operand.valueType != type)
    return false;
  double number = 0.0;
  switch (type) {
    case kValueTypeInt4: case kValueTypeTime: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      number = value.GetInt4();
      break;
    case kValueTypeFloat8: number = value.GetFloat8(); break;
    case kValueTypeUint4: case kValueTypeColor: number = value.GetUint4(); break;
    case kValueTypeBool: number = value.GetBool() ? 1.0 : 0.0; break;
    default: return false;
  }
  operand.kind = TokenKind::NUM;
  operand.number = number;
  operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
  operand.name.SetPendingDisplay(type, PlainPayloadBits(value), formatFlags);
  return true;
}

}  // namespace

int32_t ResolvePlainName(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                         CZTObject* me, int32_t readMode, int32_t formatFlags) {
  CZTValue v;
  int32_t storedCount = -1;
  if (ReadCounting(operand, me, v, operand.index, storedCount) != 0) {
    EmptyOperand(operand);
    return 6;
  }
  if (LoadSingleNumber(operand, v, formatFlags, storedCount)) return 6;
  if (LoadCounted(EvaluatesNested(form), operand, v, me, readMode, formatFlags, storedCount) == 0 &&
      operand.kind == TokenKind::PROP)
    operand.kind = TokenKind::STRING;
  return 6;
}

int32_t ResolveOperand(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                       CZTObject* me, CZTObject* other, CZTObject* holder, CZTObject* target,
                       int32_t readMode, int32_t formatFlags, const InputContext* input) {
  if (operand.kind != TokenKind::PROP) return 8;
  // Most names are plain names of ME: settle them with two tests.
  if (IsPlainNameOperand(operand)) return ResolvePlainName(form, operand, me, readMode, formatFlags);
  CZTObject* object = nullptr;
  int32_t code = 0;
  if (operand.rootFlags & kRootME) { object = me; code = 5; }
  else if (operand.rootFlags & kRootOTHER) { object = other; code = 11; }
  else if (operand.rootFlags & kRootHOLDER) { object = holder; code = 23; }
  else if (operand.pathFlags & kPathTARGET) { object = target; code = 25; }
  else if (operand.pathFlags & kPathINPUT) {
    if (!input) return 26;
    if (input->inputText && *input->inputText) {
      operand.name = input->inputText;
      operand.kind = TokenKind::STRING;
      operand.valueType = kValueTypeSymbol;
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
    } else if (input->inputSource) {
      LoadValueIntoOperandForRead(input->inputSource, operand, readMode & ~kReadModeTyped,
                                  formatFlags);
      operand.rootFlags &= static_cast<uint8_t>(~kRootIdentifier);
    }
    return 26;
  }
  else if (operand.pathFlags & kPathWORKSPACE) { object = me; code = 27; }
  else if (operand.rootFlags & kRootPROJECT) { object = me; code = 9; }
  else if (!(operand.rootFlags & kRootFromContext)) {
    operand.kind = TokenKind::STRING;
    return 7;
  } else {
    return ResolvePlainName(form, operand, me, readMode, formatFlags);
  }
  CZTValue v;
  int32_t storedCount = -1;
  if (ReadCounting(operand, object, v, 0, storedCount) != 0) {
    EmptyOperand(operand);
    return code;
  }
  if (LoadCounted(EvaluatesNested(form), operand, v, object, readMode, formatFlags, storedCount) ==
      0)
    operand.kind = TokenKind::STRING;
  return code;
}

int32_t EvaluateMemberAccess(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                             ExpressionOperand& right, ExpressionOperand& result, CZTObject* me,
                             CZTObject* other, CZTObject* holder, CZTObject* target,
                             int32_t readMode, int32_t formatFlags) {
  CZTObject* base = nullptr;
  if (left.kind == TokenKind::PROP && (left.rootFlags & kRootFromContext)) {
    CZTObject* context = ContextObjectOf(left, me, other, holder, target);
    CZTValue v;
    int32_t code = ReadOperandProperty(left, context, v, -1);
    if (code != 0) {
      EmptyOperand(left);
      return code;
    }
    code = LoadPropertyValueIntoOperand(form, left, v, context, readMode, formatFlags);
    if (code != 0) return code;
    base = left.object;
  } else if (left.kind == TokenKind::PROP ||
             (left.kind == TokenKind::STRING && left.valueType == kValueTypeObject)) {
    base = left.object;
  } else {
    if (!left.values) {
      SetOperandNoValue(result);
      return kAccessNotName;
    }
    if (left.values->empty()) return kAccessNoValue;
    base = left.values->back().GetObject();
  }
  if (!base) return kAccessNoBase;
  if (right.kind != TokenKind::PROP) return kAccessRightNotName;
  CZTValue v;
  int32_t storedCount = -1;
  int32_t code = ReadCounting(right, base, v, -1, storedCount);
  if (code != 0) EmptyOperand(right);
  else
    code = LoadCounted(EvaluatesNested(form), right, v, base, readMode, formatFlags, storedCount);
  MoveOperand(result, right);
  if (code == 0) return 0;
  SetOperandNoValue(result);
  return code;
}

namespace {

// The index of `[ ]`: a position or a code. Non-zero: the result is a
// no-value result and the code is answered.
int32_t ReadIndex(CZTExpression_CompleteForm* form, ExpressionOperand& index,
                  ExpressionOperand& result, CZTObject* me, int32_t readMode, int32_t formatFlags,
                  int32_t& position, InternedString& code) {
  if (index.kind == TokenKind::PROP) {
    if (!(index.rootFlags & kRootFromContext)) {
      SetOperandNoValue(result);
      return kAccessBadIndex;
    }
    CZTValue v;
    int32_t c = ReadOperandProperty(index, me, v, 0);
    if (c != 0) EmptyOperand(index);
    else c = LoadPropertyValueIntoOperand(form, index, v, me, readMode, formatFlags);
    if (c != 0) {
      SetOperandNoValue(result);
      return c;
    }
  }
  if (index.kind == TokenKind::NUM) {
    position = TruncateToInt32OrMarker(index.number);
    code = nullptr;
    return 0;
  }
  if (index.kind == TokenKind::STRING) {
    position = 0;
    code = index.name;
    return 0;
  }
  SetOperandNoValue(result);
  return kAccessBadIndex;
}

int32_t ReadMember(CZTExpression_CompleteForm* form, ExpressionOperand& member,
                   ExpressionOperand& result, CZTObject* base, int32_t position,
                   InternedString code, int32_t readMode, int32_t formatFlags) {
  CZTValue v;
  int32_t c = 0;
  if (code) {
    if (!*code) {
      EmptyOperand(member);
      MoveOperand(result, member);
      SetOperandNoValue(result);
      return kAccessNoRoot;
    }
    c = ReadOperandPropertyByCode(member, base, v, code);
  } else {
    c = ReadOperandProperty(member, base, v, position);
  }
  if (c != 0) EmptyOperand(member);
  else c = LoadPropertyValueIntoOperand(form, member, v, base, readMode, formatFlags);
  MoveOperand(result, member);
  if (c == 0) return 0;
  SetOperandNoValue(result);
  return c;
}

}  // namespace

int32_t EvaluateIndexedMemberAccess(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                                    ExpressionOperand& member, ExpressionOperand& index,
                                    ExpressionOperand& result, CZTObject* me, CZTObject* other,
                                    CZTObject* holder, CZTObject* target, int32_t readMode,
                                    int32_t formatFlags) {
  int32_t position = 0;
  InternedString code = nullptr;
  int32_t c = ReadIndex(form, index, result, me, readMode, formatFlags, position, code);
  if (c != 0) return c;
  if (base.kind == TokenKind::PROP && (base.rootFlags & kRootFromContext)) {
    CZTObject* context = ContextObjectOf(base, me, other, holder, target);
    CZTValue v;
    c = ReadOperandProperty(base, context, v, 0);
    if (c != 0) EmptyOperand(base);
    else c = LoadPropertyValueIntoOperand(form, base, v, context, readMode, formatFlags);
    if (c != 0) {
      SetOperandNoValue(result);
      return c;
    }
  } else if (base.kind != TokenKind::PROP && base.valueType != kValueTypeObject) {
    return kAccessNotName;
  }
  if (!base.object) return kAccessNoBase;
  if (member.kind != TokenKind::PROP) return kAccessRightNotName;
  return ReadMember(form, member, result, base.object, position, code, readMode, formatFlags);
}

int32_t EvaluateIndexAccess(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                            ExpressionOperand& index, ExpressionOperand& result, CZTObject* me,
                            int32_t readMode, int32_t formatFlags) {
  if (!me) return kAccessNoBase;
  int32_t position = 0;
  InternedString code = nullptr;
  int32_t c = ReadIndex(form, index, result, me, readMode, formatFlags, position, code);
  if (c != 0) return c;
  if (base.kind == TokenKind::PROP)
    return ReadMember(form, base, result, me, position, code, readMode, formatFlags);
  if (!base.values) return kAccessNotName;
  const int32_t n = static_cast<int32_t>(base.values->size());
  if (n == 0 || position > n || position < 0) return kAccessNoValue;
  CZTValue v;
  CZTValue::CopyShallow(v, (*base.values)[static_cast<size_t>(position == 0 ? n - 1
                                                                            : position - 1)]);
  base.valueType = v.GetType();
  base.owner = me;
  base.index = position;
  LoadPropertyValueIntoOperand(form, base, v, me, readMode, formatFlags);
  MoveOperand(result, base);
  return 0;
}

int32_t ResolveOperandTyped(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                            CZTObject* me, CZTObject* other, CZTObject* holder, int32_t readMode,
                            int32_t formatFlags, const InputContext* input) {
  return ResolveOperand(form, operand, me, other, holder, nullptr, readMode | kReadModeTyped,
                        formatFlags, input);
}

int32_t EvaluateMemberAccessTyped(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                                  ExpressionOperand& right, ExpressionOperand& result,
                                  CZTObject* me, CZTObject* other, CZTObject* holder,
                                  int32_t readMode, int32_t formatFlags) {
  return EvaluateMemberAccess(form, left, right, result, me, other, holder, nullptr,
                              readMode | kReadModeTyped, formatFlags);
}

int32_t EvaluateIndexedMemberAccessTyped(CZTExpression_CompleteForm* form,
                                         ExpressionOperand& base, ExpressionOperand& member,
                                         ExpressionOperand& index, ExpressionOperand& result,
                                         CZTObject* me, CZTObject* other, CZTObject* holder,
                                         int32_t readMode, int32_t formatFlags) {
  return EvaluateIndexedMemberAccess(form, base, member, index, result, me, other, holder,
                                     nullptr, readMode | kReadModeTyped, formatFlags);
}

int32_t EvaluateIndexAccessTyped(CZTExpression_CompleteForm* form, ExpressionOperand& base,
                                 ExpressionOperand& index, ExpressionOperand& result,
                                 CZTObject* me, int32_t readMode, int32_t formatFlags) {
  return EvaluateIndexAccess(form, base, index, result, me, readMode | kReadModeTyped,
                             formatFlags);
}

namespace {

// Whether a value read is set: not its type's unset marker.
bool IsSetValue(const CZTValue& v) {
  switch (v.GetType()) {
    case 0: return false;
    case kValueTypeInt4: case kValueTypeTimeSpan: case kValueTypeTimeOfDay:
      return v.GetInt4() != INT32_MAX;
    case kValueTypeTime:
      return static_cast<uint32_t>(v.GetInt4() - 86400) < 2147310848u;
    case kValueTypeFloat8: return v.GetFloat8() != DBL_MAX;
    case kValueTypeUint4: case kValueTypeColor: return v.GetUint4() != 0xFFFFFFFFu;
    case kValueTypeObject: return v.GetObject() != nullptr;
    case kValueTypeEnumDef: return v.GetEnumDefinition() != nullptr;
    default: return true;
  }
}

// An element of a list operand: the operand itself without elements or
// values of its own.
ExpressionOperand ElementOf(const ExpressionOperand& operand) {
  ExpressionOperand element;
  CopyOperand(element, operand);
  element.operands.reset();
  element.values.reset();
  return element;
}

}  // namespace

int32_t ReadPropertyIntoOperandList(CZTExpression_CompleteForm* form, ExpressionOperand& operand,
                                    CZTObject* object, int32_t formatFlags) {
  std::vector<ExpressionOperand> elements;
  std::vector<CZTValue> read;
  if (IsContextObjectOperand(operand)) {
    ExpressionOperand element = ElementOf(operand);
    CZTValue v;
    // No applicable root: nothing to append.
    if (ReadOperandProperty(element, object, v, -1) != 0) return 0;
    elements.push_back(std::move(element));
    read.push_back(std::move(v));
  } else {
    const int32_t count = GetObjectValueCount(object, operand.propertyId);
    auto readDefault = [&](ExpressionOperand& element, CZTValue& v) {
      element.valueType = DefaultValue(object, operand.propertyId, v) ? v.GetType() : 0;
    };
    for (int32_t position = 1; position <= count; ++position) {
      ExpressionOperand element = ElementOf(operand);
      element.owner = object;
      element.index = position;
      CZTValue v;
      if (GetObjectPropertyValue(object, operand.propertyId, v, position, false))
        element.valueType = IsSetValue(v) ? v.GetType() : 0;
      else
        readDefault(element, v);
      elements.push_back(std::move(element));
      read.push_back(std::move(v));
    }
    if (count <= 0) {
      ExpressionOperand element = ElementOf(operand);
      element.owner = object;
      element.index = -1;
      CZTValue v;
      readDefault(element, v);
      elements.push_back(std::move(element));
      read.push_back(std::move(v));
    }
  }
  for (size_t i = 0; i < elements.size(); ++i) {
    LoadPropertyValueIntoOperand(form, elements[i], read[i], object, 3, formatFlags);
    AppendElement(operand, elements[i]);
  }
  return 0;
}

int32_t EvaluateMemberAccessList(CZTExpression_CompleteForm* form, ExpressionOperand& left,
                                 ExpressionOperand& right, ExpressionOperand& result,
                                 CZTObject* me, CZTObject* other, CZTObject* holder,
                                 CZTObject* target, int32_t formatFlags) {
  if (left.kind == TokenKind::PROP && (left.rootFlags & kRootFromContext)) {
    const int32_t code = ReadPropertyIntoOperandList(
        form, left, ContextObjectOf(left, me, other, holder, target), formatFlags);
    if (code != 0) return code;
  } else if (left.kind == TokenKind::PROP ||
             (left.kind == TokenKind::STRING && left.valueType == kValueTypeObject)) {
    ExpressionOperand element = ElementOf(left);
    CZTValue v;
    v.SetObject(left.object);
    element.valueType = kValueTypeObject;
    LoadPropertyValueIntoOperand(form, element, v, left.object, 3, formatFlags);
    AppendElement(left, element);
  } else {
    SetOperandNoValue(result);
    return kAccessNotName;
  }
  if (right.kind != TokenKind::PROP) return kAccessRightNotName;
  if (!left.operands) return kAccessBadIndex;
  DropElements(right);
  for (const ExpressionOperand& element : *left.operands)
    ReadPropertyIntoOperandList(form, right, element.object, formatFlags);
  CopyOperand(result, right);
  return 0;
}
