#include "core/expr/print/displaystyles.h"

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/eval/operandvalues.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/print/expressionprinter.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// The two use-instruction look-ups whose results are shown by the names of
// the properties read from them.
constexpr int32_t kFuncGetNearestUseInstOfDiffWorkLeft = 101;
constexpr int32_t kFuncGetNearestUseInstOfDiffWorkRight = 102;

// How enumerators are shown while no workspace is open: its setting's
// default (localized strings with the user's aliases).
constexpr int32_t kStringDisplayMethod = 2;

bool IsTarget(const ExpressionToken& token) { return (token.pathFlags & kPathTARGET) != 0; }

const ExpressionToken& TokenAt(const CZTExpression_CompleteForm& form, size_t position) {
  return form.m_tokens[form.m_sequence[position]];
}

// A TARGET token's id is the iterated class, never a property.
const CZTPropertyDef* DefinitionOf(const ExpressionToken& token) {
  return IsTarget(token) ? nullptr : FindExprPropertyDef(token.propertyId);
}

bool IsNearestUseInstCall(const ExpressionToken& token) {
  if (token.kind != TokenKind::FUNC || !token.function) return false;
  const int32_t id = token.function->functionId;
  return id == kFuncGetNearestUseInstOfDiffWorkLeft || id == kFuncGetNearestUseInstOfDiffWorkRight;
}

// The part of a code after its first "_", when something follows it.
std::wstring CodeAfterFirstUnderscore(const std::wstring& code) {
  const size_t underscore = code.find(L'_');
  if (code.size() > 2 && underscore != std::wstring::npos && underscore + 1 < code.size())
    return code.substr(underscore + 1);
  return code;
}

// Walks back from `start` over bracketed and parenthesised parts to the first
// token outside them.
ObjectTokenKind ScanBack(const CZTExpression_CompleteForm& form, size_t start,
                         const ExpressionToken** found) {
  *found = nullptr;
  int parentheses = 0, brackets = 0;
  for (size_t p = start + 1; p-- > 0;) {
    const ExpressionToken& token = TokenAt(form, p);
    switch (token.kind) {
      case TokenKind::RPAREN: ++parentheses; continue;
      case TokenKind::LPAREN: case TokenKind::LPAREN_ALT: --parentheses; continue;
      case TokenKind::RBRACKET: ++brackets; continue;
      case TokenKind::LBRACKET: --brackets; continue;
      default: break;
    }
    if (parentheses != 0 || brackets != 0) continue;
    if (token.kind == TokenKind::PROP) {
      *found = &token;
      return ObjectTokenKind::kProperty;
    }
    if (IsCallKind(token.kind)) {
      *found = &token;
      return ObjectTokenKind::kFunction;
    }
    return ObjectTokenKind::kNone;
  }
  return ObjectTokenKind::kNone;
}

// Style kExprTextShortNamesInContext.
void AppendShortName(std::wstring& out, const ExpressionToken& token, ObjectTokenKind kind,
                     const ExpressionToken* object, int32_t meClass, int32_t otherClass,
                     int32_t holderClass, int32_t dateOrder) {
  if (!(token.rootFlags & kRootIdentifier)) {
    AppendTimeLiteralOrName(out, token, dateOrder, false);
    return;
  }
  const CZTPropertyDef* def = DefinitionOf(token);
  if (!def) {
    out += token.name;
    return;
  }
  if (kind == ObjectTokenKind::kProperty &&
      !CanUseDisplayNameAfter(*object, token.propertyId, meClass, otherClass, holderClass)) {
    out += def->GetCode();
    return;
  }
  if (kind == ObjectTokenKind::kFunction && !IsCommonProperty(token.propertyId)) {
    out += IsNearestUseInstCall(*object) ? CodeAfterFirstUnderscore(def->GetCode())
                                         : std::wstring(def->GetCode());
    return;
  }
  out += UsesDefinitionNameInText(def) ? std::wstring(def->GetCode()) : ShortNameText(token.name);
}

// Style kExprTextDisplayNames for a token with a display name; false when the
// token has none.
bool AppendDisplayName(std::wstring& out, const ExpressionToken& token, ObjectTokenKind kind,
                       const ExpressionToken* object, int32_t meClass, int32_t otherClass,
                       int32_t holderClass) {
  const CZTPropertyDef* def = DefinitionOf(token);
  if (!def) return false;
  std::wstring displayString, alias;
  const bool hasString = ReadDefinitionText(def, kDisplayString, displayString);
  const bool hasAlias = ReadDefinitionText(def, kDisplayAlias, alias);
  if (!hasString && !hasAlias) return false;
  std::wstring text;
  if (kind == ObjectTokenKind::kProperty &&
      !CanUseDisplayNameAfter(*object, token.propertyId, meClass, otherClass, holderClass)) {
    text = def->GetCode();
  } else if (kind == ObjectTokenKind::kFunction && !IsCommonProperty(def->GetPropertyID())) {
    text = IsNearestUseInstCall(*object) ? displayString : std::wstring(def->GetCode());
  } else {
    text = RemoveLineBreaks(hasAlias ? alias : displayString);
  }
  out += QuotedDisplayText(text);
  return true;
}

// A string literal compared with a stored enumeration property, shown as the
// enumerator's display text; false when the literal is shown as written.
bool AppendEnumeratorLiteral(std::wstring& out, const CZTExpression_CompleteForm& form,
                             size_t position) {
  const ExpressionToken& token = TokenAt(form, position);
  if (token.kind != TokenKind::STRING || position < 2) return false;
  switch (TokenAt(form, position - 1).kind) {
    case TokenKind::GT: case TokenKind::GE: case TokenKind::LT: case TokenKind::LE:
    case TokenKind::EQ: case TokenKind::NE: case TokenKind::ASSIGN:
      break;
    default:
      return false;
  }
  const ExpressionToken* compared = nullptr;
  if (ScanBack(form, position - 2, &compared) != ObjectTokenKind::kProperty || IsTarget(*compared))
    return false;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  CZTPropertyDef* def = project ? project->FindPropertyDef(compared->propertyId) : nullptr;
  if (!def || def->GetValueType() != kValueTypeEnum || def->GetAccessor() != nullptr) return false;
  const CZTEnumDefinition* enumeration = def->GetEnumDef(false);
  if (!enumeration) return false;
  const uint16_t id = compared->propertyId;
  const int32_t displayMethod = GetWorkspaceServices().GetStringDisplayMethod(kStringDisplayMethod);
  for (const ZTEnumerator* entry : enumeration->Enumerators()) {
    const std::wstring code = std::wstring(L"'") + EnumValueText(id, entry->number, 0) + L"'";
    if (code == token.name) {
      out += L"'";
      out += EnumValueText(id, entry->number, displayMethod);
      out += L"'";
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsCommonProperty(uint32_t propertyId) {
  CZTRootObject* root = GetRootObject();
  CZTClassDef* classDef = root ? root->GetClassDef(0) : nullptr;
  if (!classDef) return false;
  const int usable = classDef->GetUsablePropertyCount();
  for (int i = 1; i <= usable; ++i) {
    const CZTPropertyDef* def = classDef->GetUsablePropertyDef(i);
    if (def && def->GetPropertyID() == propertyId) return true;
  }
  const int displayed = classDef->GetDisplayedPropertyCount();
  for (int i = 1; i <= displayed; ++i) {
    const CZTPropertyDef* def = classDef->GetDisplayedPropertyDef(i);
    if (def && def->GetPropertyID() == propertyId) return true;
  }
  return false;
}

bool CanUseDisplayNameAfter(const ExpressionToken& objectToken, uint32_t propertyId,
                            int32_t meClass, int32_t otherClass, int32_t holderClass) {
  const bool common = IsCommonProperty(propertyId);
  if (!IsTarget(objectToken) && !common) {
    // Parents and children may be objects of any class.
    if (objectToken.propertyId == kZTOObject_Parent || objectToken.propertyId == kZTOObject_Child)
      return false;
    if (const CZTPropertyDef* def = FindExprPropertyDef(objectToken.propertyId)) {
      CZTValue value;
      if (def->GetPropertyValue(kTargetClassDef, value, 1)) {
        const auto* target = dynamic_cast<const CZTClassDef*>(value.GetObject());
        if (target && target->GetDefinedClassNumber() == 0) return false;
      }
    }
  }
  if (common) return true;
  // A root whose class the caller fixed as the base class of all objects.
  if ((objectToken.rootFlags & kRootME) && meClass == 0) return false;
  if ((objectToken.rootFlags & kRootOTHER) && otherClass == 0) return false;
  if ((objectToken.rootFlags & kRootHOLDER) && holderClass == 0) return false;
  return true;
}

ObjectTokenKind FindObjectToken(const CZTExpression_CompleteForm& form, size_t position,
                                const ExpressionToken** objectToken) {
  *objectToken = nullptr;
  if (position < 2 || position >= form.m_sequence.size()) return ObjectTokenKind::kNone;
  if (TokenAt(form, position - 1).kind != TokenKind::DOT) return ObjectTokenKind::kNone;
  return ScanBack(form, position - 2, objectToken);
}

void AppendTokenTextInContext(std::wstring& out, const CZTExpression_CompleteForm& form,
                              size_t position, int32_t style, int32_t meClass,
                              int32_t otherClass, int32_t holderClass) {
  if (position >= form.m_sequence.size()) return;
  const ExpressionToken& token = TokenAt(form, position);
  const ExpressionToken* object = nullptr;
  const ObjectTokenKind kind = FindObjectToken(form, position, &object);
  if (style == kExprTextShortNamesInContext) {
    AppendShortName(out, token, kind, object, meClass, otherClass, holderClass, 0);
    return;
  }
  if (style != kExprTextDisplayNames) return;
  if (AppendDisplayName(out, token, kind, object, meClass, otherClass, holderClass)) return;
  // A string literal is never a time literal, so the order of the two rules
  // does not matter.
  if (AppendEnumeratorLiteral(out, form, position)) return;
  AppendTimeLiteralOrName(out, token, 0, false);
}

void AppendTokenTextWithoutContext(std::wstring& out, const ExpressionToken& token, int32_t style,
                                   int32_t dateOrder) {
  if (style == kExprTextShortNamesInContext) {
    AppendShortName(out, token, ObjectTokenKind::kNone, nullptr, kNoClass, kNoClass, kNoClass,
                    dateOrder);
    return;
  }
  if (style != kExprTextDisplayNames) return;
  if (!AppendDisplayName(out, token, ObjectTokenKind::kNone, nullptr, kNoClass, kNoClass, kNoClass))
    AppendTimeLiteralOrName(out, token, dateOrder, false);
}
