#include "core/expr/eval/propertywrite.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/eval/operators.h"
#include "core/expr/eval/propertyaccess.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/values/numberutil.h"
#include "core/objmodel/undo/undoabledelete.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/valuesfromtext.h"
#include "core/objmodel/values/valuetext.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/rights/propertyeditable.h"
#include "core/objmodel/rights/propertytargets.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/definitions/ztvirtualproperty.h"
#include "core/util/truncatedouble.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint8_t kWritePathDefaultValue = 0x40;
constexpr int32_t kNoWriteClass = 0xFFFF;

constexpr size_t kUnescapedTextLimit = 15998;

CZTSynchroChangeSet* ChangeSet() { return RefreshSynchroChangeSet(); }

// The data-server change log has no client in this build; a connected
// client reports the object and property here.
void ReportChange(CZTObject*, uint16_t) {}

bool IsWriteMulti(const CZTPropertyDef* def) {
  if (!def) return false;
  if (const CZTVirtualProperty* accessor = def->GetAccessor()) return accessor->IsMultiValued();
  return def->IsMultiValued();
}

bool IsOwning(const CZTPropertyDef* def) {
  return def && def->GetValueType() == kValueTypeObject && def->OwnsObjects();
}

bool IsPropertyEditableNow(CZTObject* owner, uint16_t propertyId) {
  return owner && IsPropertyEditable(owner, propertyId, nullptr);
}

int32_t TargetValueCount(const ExpressionOperand& target) {
  if (target.values) return static_cast<int32_t>(target.values->size());
  if ((target.pathFlags & kWritePathDefaultValue) || !target.owner) return 0;
  return target.owner->GetValueCount(target.propertyId);
}

// The old rule unless the project says 1 (or nothing can be read).
bool UsesOldAssignmentRule() {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return false;
  CZTValue value;
  if (!GetObjectPropertyValue(project, kZTBProject_MultiPropAssignExpr, value, 1, true))
    return false;
  return value.GetType() == kValueTypeEnum &&
         value.GetInt4() != kMultiPropAssignExpr_IndependentOfValueType;
}

size_t Utf16Units(InternedString text) { return text ? zt::Utf16Length(std::wstring(text)) : 0; }

std::wstring CutToUnits(const std::wstring& text, size_t limit) {
  std::wstring cut;
  size_t units = 0;
  for (wchar_t c : text) {
    const size_t width = static_cast<uint32_t>(c) > 0xFFFF ? 2 : 1;
    if (units + width > limit) break;
    units += width;
    cut.push_back(c);
  }
  return cut;
}

// Low 32 bits of the number toward zero; the unset marker at and above
// 4294967295 and where no 64-bit integer holds the number.
uint32_t UnsignedPayload(double n) {
  if (!(n < 4294967295.0) || !(n > -9.2e18)) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(n)));
}

// The classes ME, OTHER and HOLDER stand for in an expression stored in the
// owner's property; none without an owner.
struct ExpressionClasses {
  int32_t me = kNoWriteClass;
  int32_t other = kNoWriteClass;
  int32_t holder = kNoWriteClass;
};

ExpressionClasses ClassesForExpression(const CZTObject* owner, uint16_t propertyId) {
  ExpressionClasses classes;
  if (owner == nullptr) return classes;
  classes.me = GetPropertyTargetClassID(owner, propertyId, -1);
  classes.other = GetPropertyTargetClassIDForOther(owner, propertyId);
  classes.holder = GetPropertyHolderClassID(owner, propertyId);
  return classes;
}

// Parses an expression for the owner's property with the classes it gives.
int32_t ParseExpressionFor(CZTValue& value, const std::wstring& text, const CZTObject* owner,
                           uint16_t propertyId) {
  value.Reset();
  const ExpressionClasses classes = ClassesForExpression(owner, propertyId);
  auto* expression = new CZTExpression();
  value.SetExpression(expression);
  const wchar_t* cursor = text.c_str();
  wchar_t found = 0;
  const int32_t code =
      expression->CompileNextFromText(cursor, L";", found, classes.me, classes.other, classes.holder);
  if (code != 0) {
    value.Reset();
    return kWriteTextNotParsed;
  }
  return 0;
}

int32_t ParseInto(CZTValue& value, const std::wstring& text, uint32_t type, uint16_t propertyId) {
  const wchar_t* cursor = text.c_str();
  wchar_t stop = 0;
  const wchar_t* separators = type == kValueTypeExpression ? L";" : L"";
  value.Reset();
  // The open workspace's date order and decimal setting; year first and a
  // decimal point without one.
  int32_t dateOrder = 0;
  int32_t decimalMode = kDecimalModePoint;
  GetWorkspaceServices().GetValueFormatOptions(dateOrder, decimalMode);
  const int status = ParseValueText(value, &cursor, static_cast<int>(type), &stop, dateOrder,
                                    decimalMode, separators, propertyId, -1);
  if (status < 0 || static_cast<uint32_t>(value.GetType()) != type) {
    value.Reset();
    return kWriteTextNotParsed;
  }
  return 0;
}

enum class Built { kValue, kNone, kCodesText };

// The value to store from the converted target. forCopy: the rules of a
// conversion copy (no text limit, a failure is 20).
int32_t BuildValue(ExpressionOperand& target, CZTValue& out, Built& built, bool forCopy) {
  out.Reset();
  built = Built::kValue;
  const double n = target.number;
  switch (target.valueType) {
    case 0:
      built = Built::kNone;
      return forCopy ? kWriteCopyFailed : 0;
    case kValueTypeInt4:
      // Saturated: 32-bit overflow never reaches the stored value.
      out.SetInt4(n > 2147483647.0    ? INT32_MAX
                  : n < -2147483648.0 ? INT32_MIN
                  : std::isnan(n)     ? INT32_MAX
                                      : static_cast<int32_t>(n));
      return 0;
    case kValueTypeTime: out.SetTime(TruncateToInt32OrMarker(n)); return 0;
    case kValueTypeTimeSpan: out.SetTimeSpan(TruncateToInt32OrMarker(n)); return 0;
    case kValueTypeEnum: out.SetEnum(TruncateToInt32OrMarker(n)); return 0;
    case kValueTypeTimeOfDay: out.SetTimeOfDay(TruncateToInt32OrMarker(n)); return 0;
    case kValueTypeFloat8: out.SetFloat8(n); return 0;
    case kValueTypeBool: out.SetBool(n != 0.0); return 0;
    case kValueTypeUint4: out.SetUint4(UnsignedPayload(n)); return 0;
    case kValueTypeColor: out.SetColor(static_cast<int32_t>(UnsignedPayload(n))); return 0;
    case kValueTypeSymbol: {
      UnescapeOperandText(target);
      if (!forCopy && Utf16Units(target.name) >= kSymbolTextLimit) return kExprErrTextCut;
      out.SetSymbol(target.name);
      return 0;
    }
    case kValueTypeObject:
      if (target.object || !target.name || !*target.name) {
        if (!target.object) built = Built::kNone;
        out.SetObject(target.object);
        return forCopy && !target.object ? kWriteCopyFailed : 0;
      }
      built = Built::kCodesText;
      return 0;
    default: {
      if (target.valueType == kValueTypeSortExpression ||
          target.valueType == kValueTypeGroupingExpression ||
          target.valueType == kValueTypeExpression)
        UnescapeOperandText(target);
      std::wstring text = target.name.Text() ? target.name.Text() : L"";
      const bool tooLong = !forCopy && zt::Utf16Length(text) >= kSymbolTextLimit;
      if (tooLong) text = CutToUnits(text, kSymbolTextLimit - 1);
      const int32_t code = target.valueType == kValueTypeExpression
                               ? ParseExpressionFor(out, text, target.owner, target.propertyId)
                               : ParseInto(out, text, target.valueType, target.propertyId);
      if (code != 0) return forCopy ? kWriteCopyFailed : code;
      if (tooLong) {
        out.Reset();
        return kExprErrTextCut;
      }
      return 0;
    }
  }
}

// The property's values before a sequence of edits, to put back when a
// later edit of the sequence fails.
struct Snapshot {
  std::vector<CZTValue> values;
  bool objects = false;
};

Snapshot TakeSnapshot(CZTObject* owner, uint16_t propertyId) {
  Snapshot snapshot;
  std::vector<CZTValue> read;
  GetObjectPropertyValues(owner, propertyId, read, false);
  for (const CZTValue& v : read) {
    if (v.GetType() == kValueTypeObject) snapshot.objects = true;
    CZTValue copy;
    CZTValue::Clone(copy, v, false);
    snapshot.values.push_back(std::move(copy));
  }
  return snapshot;
}

void RestoreSnapshot(CZTObject* owner, uint16_t propertyId, const Snapshot& snapshot) {
  CZTSynchroChangeSet* changeSet = ChangeSet();
  if (!snapshot.objects) {
    UndoableReplacePropertyValues(owner, propertyId, snapshot.values, changeSet, true);
    return;
  }
  UndoableRemoveAllObjectLinks(owner, propertyId, changeSet, true, false);
  for (const CZTValue& v : snapshot.values)
    UndoableAddObjectLink(owner, propertyId, v.GetObject(), 0, changeSet, true, false);
}

int32_t Finish(bool ok, CZTObject* owner, uint16_t propertyId) {
  if (!ok) return kExprAssignmentRefused;
  ReportChange(owner, propertyId);
  return 0;
}

int32_t WriteSingle(CZTObject* owner, uint16_t pid, const CZTValue& newValue, CZTObject* x,
                    bool isObject) {
  CZTSynchroChangeSet* cs = ChangeSet();
  const bool holds = owner->HasPropertyValue(pid, false);
  bool ok = false;
  if (isObject) {
    if (holds) {
      ok = GetObjectValueCount(owner, pid) >= 1
               ? UndoableSetObjectLink(owner, pid, x, 1, cs, true, false)
               : UndoableAddObjectLink(owner, pid, x, 1, cs, true, false);
    } else {
      ok = UndoableAddObjectLink(owner, pid, x, 0, cs, true, false);
    }
  } else if (holds) {
    ok = UndoableModifyPropertyValueCopy(owner, pid, newValue, 1, cs, true);
  } else {
    ok = UndoablePutPropertyValueCopy(owner, pid, newValue, 0, cs, true);
  }
  return Finish(ok, owner, pid);
}

// Adds at the end (0 or past the last value) or modifies in place.
bool SetValueCopyAt(CZTObject* owner, uint16_t pid, const CZTValue& value, int32_t position) {
  CZTSynchroChangeSet* cs = ChangeSet();
  const int32_t count = GetObjectValueCount(owner, pid);
  if (position <= 0 || position > count)
    return UndoablePutPropertyValueCopy(owner, pid, value, 0, cs, true);
  return UndoableModifyPropertyValueCopy(owner, pid, value, position, cs, true);
}

}  // namespace

int32_t UnescapeOperandText(ExpressionOperand& operand) {
  std::wstring text = UnescapeOperandText(operand.name);
  if (text.size() > kUnescapedTextLimit) text.resize(kUnescapedTextLimit);
  operand.name = InternText(text);
  return 0;
}

int32_t AssignWholeProperty(ExpressionOperand& target, const CZTValue& newValue) {
  CZTObject* owner = target.owner;
  const uint16_t pid = target.propertyId;
  const CZTPropertyDef* def = FindExprPropertyDef(pid);
  const bool isObject = newValue.GetType() == kValueTypeObject;
  CZTObject* x = target.object;
  if (!IsWriteMulti(def)) return WriteSingle(owner, pid, newValue, x, isObject);
  CZTSynchroChangeSet* cs = ChangeSet();
  const int32_t c = TargetValueCount(target);
  const Snapshot before = TakeSnapshot(owner, pid);
  bool ok = true;
  if (UsesOldAssignmentRule()) {
    if (c > 0) {
      for (int32_t position = 1; position <= c && ok; ++position)
        ok = isObject ? UndoableSetObjectLink(owner, pid, x, position, cs, true, false)
                      : UndoableModifyPropertyValueCopy(owner, pid, newValue, position, cs, true);
    } else {
      ok = isObject ? UndoableAddObjectLink(owner, pid, x, 0, cs, true, false)
                    : UndoablePutPropertyValueCopy(owner, pid, newValue, 0, cs, true);
    }
  } else if (isObject) {
    for (int32_t position = c; position >= 1 && ok; --position)
      ok = UndoableRemoveObjectLink(owner, pid, position, cs, true, false);
    if (ok) ok = UndoableAddObjectLink(owner, pid, x, 0, cs, true, false);
  } else {
    ok = c == 0 || UndoableRemoveAllPropertyValues(owner, pid, cs, true);
    if (ok) ok = UndoablePutPropertyValueCopy(owner, pid, newValue, 0, cs, true);
  }
  // A sequence that fails halfway is taken back, so the property is never
  // left half-written.
  if (!ok) RestoreSnapshot(owner, pid, before);
  return Finish(ok, owner, pid);
}

int32_t AssignPropertyElement(ExpressionOperand& target, const CZTValue& newValue) {
  CZTObject* owner = target.owner;
  const uint16_t pid = target.propertyId;
  const CZTPropertyDef* def = FindExprPropertyDef(pid);
  const bool isObject = newValue.GetType() == kValueTypeObject;
  CZTObject* x = target.object;
  if (!IsWriteMulti(def)) return WriteSingle(owner, pid, newValue, x, isObject);
  CZTSynchroChangeSet* cs = ChangeSet();
  const int32_t n = target.index;
  const int32_t c = TargetValueCount(target);
  bool ok = false;
  if (n == 0) {
    if (UsesOldAssignmentRule())
      ok = isObject ? UndoableAddObjectLink(owner, pid, x, 0, cs, true, false)
                    : UndoablePutPropertyValueCopy(owner, pid, newValue, 0, cs, true);
    else
      ok = isObject ? UndoableSetObjectLink(owner, pid, x, 0, cs, true, false)
                    : UndoableModifyPropertyValueCopy(owner, pid, newValue, 0, cs, true);
  } else if (c < n) {
    ok = isObject ? UndoableAddObjectLink(owner, pid, x, 0, cs, true, false)
                  : UndoablePutPropertyValueCopy(owner, pid, newValue, 0, cs, true);
  } else {
    ok = isObject ? UndoableSetObjectLink(owner, pid, x, n, cs, true, false)
                  : UndoableModifyPropertyValueCopy(owner, pid, newValue, n, cs, true);
  }
  return Finish(ok, owner, pid);
}

bool CopyPropertyValuesSameType(CZTSynchroChangeSet* changeSet, CZTObject* source,
                                CZTObject* target, uint16_t sourceProperty,
                                uint16_t targetProperty) {
  const CZTPropertyDef* sourceDef = FindExprPropertyDef(sourceProperty);
  CZTPropertyDef* def = FindExprPropertyDef(targetProperty);
  if (!sourceDef || !def || !source || !target) return false;
  const int32_t w = GetObjectValueCount(source, sourceProperty);
  const int32_t t = GetObjectValueCount(target, targetProperty);
  const bool multi = IsWriteMulti(def);
  const bool owning = IsOwning(def);
  const bool isObject = def->GetValueType() == kValueTypeObject;
  int32_t m = std::min(w, t);
  if (multi && isObject && def->IsSortedByID()) m = 0;
  const Snapshot before = owning ? Snapshot{} : TakeSnapshot(target, targetProperty);
  bool ok = true;
  bool changed = false;
  auto put = [&](const CZTValue& v, int32_t j) {
    const int32_t count = GetObjectValueCount(target, targetProperty);
    return j < 1 || j > count
               ? UndoablePutPropertyValue(target, targetProperty, v, j, changeSet, true)
               : UndoableModifyPropertyValue(target, targetProperty, v, j, changeSet, true);
  };
  const int32_t elementLast = multi ? m : std::min(m, 1);
  for (int32_t j = 1; j <= elementLast && ok; ++j) {
    CZTValue f, k;
    GetObjectPropertyValue(source, sourceProperty, f, j, false);
    GetObjectPropertyValue(target, targetProperty, k, j, false);
    if (owning) {
      CZTObject* fo = f.GetObject();
      CZTObject* ko = k.GetObject();
      if (fo && ko && GetObjectClassID(fo) == GetObjectClassID(ko)) {
        ok = UndoableCopyPropertiesTo(fo, ko, changeSet, true, false);
      } else {
        if (ko) UndoableDeleteObject(ko, changeSet, true);
        else ok = UndoableRemovePropertyValueAt(target, targetProperty, j, changeSet, true);
        CZTObject* duplicate = fo ? fo->Duplicate(changeSet, true, false) : nullptr;
        if (ok) ok = duplicate &&
                     UndoableAddObjectLink(target, targetProperty, duplicate, j, changeSet, true,
                                           false);
      }
      changed = true;
    } else if (!CZTValue::Equals(f, k)) {
      ok = isObject ? UndoableSetOrAddObjectLink(target, targetProperty, f.GetObject(), j,
                                                 changeSet, true, false)
                    : put(f, j);
      changed = true;
    }
  }
  for (int32_t j = t; j >= m + 1 && ok; --j) {
    if (!multi && j > 1) continue;
    if (owning) {
      if (CZTObject* linked = GetLinkedObject(target, targetProperty, j))
        UndoableDeleteObject(linked, changeSet, true);
      else
        ok = UndoableRemovePropertyValueAt(target, targetProperty, j, changeSet, true);
    } else if (isObject) {
      ok = UndoableRemoveObjectLink(target, targetProperty, j, changeSet, true, false);
    } else {
      ok = UndoableRemovePropertyValueAt(target, targetProperty, j, changeSet, true);
    }
    changed = true;
  }
  const int32_t missingLast = multi ? w : std::min(w, 1);
  for (int32_t j = m + 1; j <= missingLast && ok; ++j) {
    CZTValue v;
    if (!GetObjectPropertyValue(source, sourceProperty, v, j, false)) continue;
    if (owning) {
      CZTObject* duplicate = v.GetObject() ? v.GetObject()->Duplicate(changeSet, true, false)
                                           : nullptr;
      ok = duplicate && UndoableSetOrAddObjectLink(target, targetProperty, duplicate, j,
                                                   changeSet, true, false);
    } else if (isObject) {
      ok = UndoableSetOrAddObjectLink(target, targetProperty, v.GetObject(), j, changeSet, true,
                                      false);
    } else {
      ok = put(v, j);
    }
    changed = true;
  }
  if (ok && w == 0) {
    if (const CZTValue* fallback = sourceDef->GetDefaultValue()) {
      CZTValue v;
      CZTValue::CopyShallowResolved(v, *fallback);
      const bool holds = GetObjectValueCount(target, targetProperty) > 0;
      if (isObject) {
        CZTObject* object = v.GetObject();
        if (owning && object) object = object->Duplicate(changeSet, true, false);
        ok = object && (holds ? UndoableSetObjectLink(target, targetProperty, object, 1,
                                                      changeSet, true, false)
                              : UndoableAddObjectLink(target, targetProperty, object, 1,
                                                      changeSet, true, false));
      } else {
        ok = holds ? UndoableModifyPropertyValueCopy(target, targetProperty, v, 1, changeSet, true)
                   : UndoablePutPropertyValueCopy(target, targetProperty, v, 1, changeSet, true);
      }
      changed = true;
    }
  }
  if (!ok) {
    // Plain values are put back; owned objects already deleted or made are
    // left to the undo history, which holds every step.
    if (!owning) RestoreSnapshot(target, targetProperty, before);
    return false;
  }
  if (changed) ReportChange(target, targetProperty);
  return true;
}

namespace {

// The converted value of the source's value at a position, or a code.
int32_t ConvertSourceValue(ExpressionOperand& target, ExpressionOperand& value, CZTObject* source,
                           int32_t position, CZTValue& out) {
  ExpressionOperand s;
  CopyOperand(s, value);
  s.values.reset();
  CZTValue v;
  if (ReadOperandProperty(s, source, v, position) != 0) {
    EmptyOperand(s);
  } else {
    LoadPropertyValueIntoOperand(nullptr, s, v, source, 0, 1);
    if (s.valueType == kValueTypeObject && s.kind == TokenKind::PROP) s.kind = TokenKind::STRING;
  }
  ExpressionOperand t;
  CopyOperand(t, target);
  const int32_t code = ConvertForAssignment(s, t);
  if (code != 0) return code;
  Built built = Built::kValue;
  const int32_t c = BuildValue(t, out, built, true);
  if (c != 0 || built != Built::kValue) return kWriteCopyFailed;
  return 0;
}

bool TargetTakes(uint32_t targetType, uint32_t valueType) {
  switch (targetType) {
    case kValueTypeSymbol: return true;
    case kValueTypeEnum: return valueType == kValueTypeSymbol;
    case kValueTypeDateExpr: case 12: case 13: case 14: case 15: case 16: case 17: case 18:
    case kValueTypeSortExpression: case kValueTypeGroupingExpression: case kValueTypeWBSKey:
    case kValueTypeExpression:
      return valueType == kValueTypeSymbol;
    default:
      return false;
  }
}

}  // namespace

int32_t CopyPropertyValuesConverted(ExpressionOperand& target, ExpressionOperand& value) {
  if (!(target.kind == TokenKind::NUM && value.kind == TokenKind::NUM) &&
      !TargetTakes(target.valueType, value.valueType))
    return kWriteCopyFailed;
  CZTObject* source = value.owner;
  CZTObject* owner = target.owner;
  const CZTPropertyDef* def = FindExprPropertyDef(target.propertyId);
  if (!source || !owner || !def) return kWriteCopyFailed;
  const int32_t w = GetObjectValueCount(source, value.propertyId);
  const int32_t t = GetObjectValueCount(owner, target.propertyId);
  // Every value is converted before anything is removed: a value that does
  // not convert leaves the target as it was.
  std::vector<CZTValue> converted;
  for (int32_t position = 1; position <= std::max(w, 1); ++position) {
    CZTValue v;
    const int32_t code = ConvertSourceValue(target, value, source, position, v);
    if (code != 0) return code;
    converted.push_back(std::move(v));
  }
  const Snapshot before = TakeSnapshot(owner, target.propertyId);
  CZTSynchroChangeSet* cs = ChangeSet();
  const bool owning = IsOwning(def);
  const bool isObject = def->GetValueType() == kValueTypeObject;
  for (int32_t position = t; position >= 1; --position) {
    if (owning) {
      if (CZTObject* linked = GetLinkedObject(owner, target.propertyId, position))
        UndoableDeleteObject(linked, cs, true);
      else
        UndoableRemovePropertyValueAt(owner, target.propertyId, position, cs, true);
    } else if (isObject) {
      UndoableRemoveObjectLink(owner, target.propertyId, position, cs, true, false);
    } else {
      UndoableRemovePropertyValueAt(owner, target.propertyId, position, cs, true);
    }
  }
  for (size_t i = 0; i < converted.size(); ++i) {
    if (!SetValueCopyAt(owner, target.propertyId, converted[i], static_cast<int32_t>(i) + 1)) {
      if (!owning) RestoreSnapshot(owner, target.propertyId, before);
      return kWriteCopyFailed;
    }
  }
  ReportChange(owner, target.propertyId);
  return 0;
}

int32_t AssignPropertyValue(CZTExpression_CompleteForm*, ExpressionOperand& target,
                            ExpressionOperand& value, const CZTValue& newValue) {
  const CZTPropertyDef* def = FindExprPropertyDef(target.propertyId);
  if ((def && def->IsReadOnly()) || !IsPropertyEditableNow(target.owner, target.propertyId))
    return kExprAssignmentRefused;
  const bool valueIsProperty = value.propertyId != kNoProperty;
  const CZTPropertyDef* valueDef = valueIsProperty ? FindExprPropertyDef(value.propertyId) : nullptr;
  if (target.index == -1) {
    if (!valueIsProperty)
      return value.index == -1 ? AssignWholeProperty(target, newValue) : kExprAssignmentRefused;
    if ((valueDef && valueDef->GetValueType() == kValueTypeExpression) || value.index != -1)
      return AssignWholeProperty(target, newValue);
    if (!value.owner) return kWriteNoOwner;
    if (target.valueType == value.valueType)
      return CopyPropertyValuesSameType(ChangeSet(), value.owner, target.owner, value.propertyId,
                                        target.propertyId)
                 ? 0
                 : kExprAssignmentRefused;
    return CopyPropertyValuesConverted(target, value) == 0 ? 0 : kExprAssignmentRefused;
  }
  if (!valueIsProperty)
    return value.index == -1 ? AssignPropertyElement(target, newValue) : kExprAssignmentRefused;
  if (value.index != -1) return AssignPropertyElement(target, newValue);
  if (valueDef && IsWriteMulti(valueDef)) return kExprAssignmentRefused;
  return AssignPropertyElement(target, newValue);
}

int32_t AssignOperand(CZTExpression_CompleteForm* form, ExpressionOperand& target,
                      ExpressionOperand& value) {
  CZTValue newValue;
  Built built = Built::kValue;
  const int32_t code = BuildValue(target, newValue, built, false);
  if (code != 0) return code;
  CZTObject* owner = target.owner;
  const uint16_t pid = target.propertyId;
  CZTSynchroChangeSet* cs = ChangeSet();
  if (built == Built::kCodesText) {
    if (!owner) return kWriteNoOwner;
    PropertyTextSettings settings;  // the open workspace's; 0 and 0 without one
    GetWorkspaceServices().GetValueFormatOptions(settings.dateOrder, settings.decimalMode);
    const int32_t status =
        target.index == -1
            ? UndoableSetPropertyFromTextAs(owner, pid, target.name, settings, kValueTypeObject,
                                            nullptr, L";", L"", cs, true, false, false)
            : UndoableSetPropertyFromText(owner, pid, target.index, target.name, settings,
                                          kValueTypeObject, nullptr, L"", cs, true);
    if (status < 0) return kWriteEditRefused;
    ReportChange(owner, pid);
    return 0;
  }
  if (!owner) return kWriteNoOwner;
  if (built == Built::kNone || value.kind == TokenKind::DELETE) {
    if (!IsPropertyEditableNow(owner, pid)) return 0;
    const int32_t c = TargetValueCount(target);
    if (target.index > c) return 0;
    const bool holdsObject = target.object != nullptr;
    const int32_t position = target.index == 0 ? c : target.index;
    EmptyOperand(target);
    target.valueType = 0;
    bool ok = false;
    if (position == -1)
      ok = holdsObject ? UndoableRemoveAllObjectLinks(owner, pid, cs, true, false)
                       : UndoableRemoveAllPropertyValues(owner, pid, cs, true);
    else
      ok = holdsObject ? UndoableRemoveObjectLink(owner, pid, position, cs, true, false)
                       : UndoableRemovePropertyValueAt(owner, pid, position, cs, true);
    if (!ok) return kWriteEditRefused;
    ReportChange(owner, pid);
    return 0;
  }
  return AssignPropertyValue(form, target, value, newValue);
}
