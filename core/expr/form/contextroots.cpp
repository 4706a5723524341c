#include "core/expr/form/contextroots.h"

#include "core/expr/form/functionregistry.h"
#include "core/expr/lists/listarguments.h"
#include "core/expr/print/expressionprinter.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/collate.h"

namespace {

std::wstring WithoutLineBreaks(const wchar_t* text) {
  std::wstring out;
  for (const wchar_t* p = text; *p; ++p)
    if (*p != L'\r' && *p != L'\n') out.push_back(*p);
  return out;
}

std::wstring AlternativeName(const CZTPropertyDef* definition, uint32_t propertyId) {
  CZTValue value;
  if (!definition->GetPropertyValue(propertyId, value, 1)) return std::wstring();
  if (value.GetType() != kValueTypeSymbol || !value.GetSymbol()) return std::wstring();
  return WithoutLineBreaks(value.GetSymbol());
}

// The part of a name after its first "_"; the whole name when it has none or
// nothing follows it.
std::wstring AfterFirstUnderscore(const wchar_t* name) {
  const std::wstring text = name;
  const size_t underscore = text.find(L'_');
  return underscore != std::wstring::npos && underscore + 1 < text.size()
             ? text.substr(underscore + 1)
             : text;
}

bool IsDeleted(const CZTObject* object) { return object->GetStatusFlag() == 3; }

void SetEnumFlag(ExpressionToken& token, const CZTPropertyDef* definition) {
  if (definition->GetValueType() == kValueTypeEnum && definition->GetAccessor() == nullptr)
    token.rootFlags |= kRootEnumStored;
  else
    token.rootFlags &= static_cast<uint8_t>(~kRootEnumStored);
}

}  // namespace

void RecordCompileError(CZTExpression_CompleteForm& form, int32_t code, size_t tokenIndex) {
  if (form.m_errorCode != 0) return;
  form.m_errorCode = static_cast<int8_t>(code);
  form.m_errorToken = static_cast<uint16_t>(tokenIndex);
}

CZTPropertyDef* FindExprPropertyDef(uint16_t propertyId) {
  if (propertyId == kNoProperty) return nullptr;
  CZTRootObject* root = GetRootObject();
  return root ? root->GetPropertyDef(propertyId, true, false) : nullptr;
}

int MatchPropertyName(const CZTPropertyDef* definition, const ExpressionToken& token) {
  if (!definition || IsDeleted(definition)) return 0;
  std::wstring text = token.name;
  if (text.size() > 1 && text[0] == L'\'') text = text.substr(1, text.size() - 2);
  if (text == AlternativeName(definition, kDisplayAlias)) return 1;
  if (text == AlternativeName(definition, kDisplayString)) return 2;
  const std::wstring name = definition->GetCode();
  if (text == name) return 3;
  const size_t underscore = name.find(L'_');
  if (underscore != std::wstring::npos && text == name.substr(underscore + 1)) return 4;
  return 0;
}

namespace {

// First candidate definition of the class that the token names, with how.
CZTPropertyDef* FindCandidate(int32_t classId, const ExpressionToken& token, int* how) {
  CZTRootObject* root = GetRootObject();
  if (!root || !IsKnownClass(classId)) return nullptr;
  // Class 41's candidates are the property-organiser properties the open
  // workspace lists; none without a workspace.
  if (classId == 41) {
    for (int32_t id : GetWorkspaceServices().GetOrganizerPropertyIds()) {
      CZTPropertyDef* def = FindExprPropertyDef(static_cast<uint16_t>(id));
      if ((*how = MatchPropertyName(def, token)) != 0) return def;
    }
    return nullptr;
  }
  CZTClassDef* classDef = root->GetClassDef(classId, true);
  if (!classDef) return nullptr;
  const int usable = classDef->GetUsablePropertyCount();
  for (int i = 1; i <= usable; ++i) {
    CZTPropertyDef* def = classDef->GetUsablePropertyDef(i);
    if ((*how = MatchPropertyName(def, token)) != 0) return def;
  }
  const int displayed = classDef->GetDisplayedPropertyCount();
  for (int i = 1; i <= displayed; ++i) {
    CZTPropertyDef* def = classDef->GetDisplayedPropertyDef(i);
    if ((*how = MatchPropertyName(def, token)) != 0) return def;
  }
  return nullptr;
}

}  // namespace

int32_t ResolveName(CZTExpression_CompleteForm& form, uint16_t tokenIndex, int32_t classId,
                    int32_t knownClass, int32_t, int32_t, int32_t) {
  ExpressionToken& token = form.m_tokens[tokenIndex];
  const std::wstring upper = zt::ToUpperText(token.name);
  static const struct { const wchar_t* word; uint8_t root; uint8_t path; } kRoots[] = {
      {L"ME", kRootME, 0},          {L"OTHER", kRootOTHER, 0},
      {L"INPUT", 0, kPathINPUT},    {L"HOLDER", kRootHOLDER, 0},
      {L"TARGET", 0, kPathTARGET},  {L"PROJECT", kRootPROJECT, 0},
      {L"WORKSPACE", 0, kPathWORKSPACE}};
  for (const auto& r : kRoots) {
    if (upper == r.word) {
      token.rootFlags |= r.root;
      token.pathFlags |= r.path;
      token.name = CZTStringPool::Instance().Intern(r.word);
      // TARGET keeps the class of the objects the enclosing list function
      // walks, so that the names after it resolve at compile time.
      if (r.path == kPathTARGET) {
        size_t position = form.m_sequence.size();
        while (position-- > 0 && form.m_sequence[position] != tokenIndex) {
        }
        if (position != SIZE_MAX) token.propertyId = ResolveTargetClass(form, position);
      }
      return kExprOk;
    }
  }
  int how = 0;
  if (CZTPropertyDef* def = FindCandidate(classId, token, &how)) {
    token.propertyId = def->GetPropertyID();
    token.name = def->GetCode();
    SetEnumFlag(token, def);
    if (how == 4)
      token.rootFlags |= kRootPrefixLess;
    else
      token.rootFlags &= static_cast<uint8_t>(~kRootPrefixLess);
    if (how == 1) token.pathFlags |= kPathAlternativeName | kPathFirstAlternative;
    if (how == 2) token.pathFlags |= kPathAlternativeName;
    return kExprOk;
  }
  if (!(token.pathFlags & kPathTARGET) && IsKnownClass(knownClass))
    RecordCompileError(form, kExprErrUndefinedInClass, tokenIndex);
  CZTRootObject* root = GetRootObject();
  CZTPropertyDef* def = root ? root->FindPropertyDefByName(token.name, true, false) : nullptr;
  if (!def || IsDeleted(def)) return kExprErrUnknownProperty;
  token.propertyId = def->GetPropertyID();
  SetEnumFlag(token, def);
  return kExprOk;
}

int32_t PathClass(CZTExpression_CompleteForm& form, size_t dotPos, int32_t meClass,
                  int32_t otherClass, int32_t holderClass) {
  int level = 0;
  size_t found = SIZE_MAX;
  for (size_t i = dotPos; i-- > 0;) {
    const ExpressionToken& t = form.m_tokens[form.m_sequence[i]];
    if (t.kind == TokenKind::RBRACKET || t.kind == TokenKind::RPAREN) {
      ++level;
    } else if (t.kind == TokenKind::LBRACKET || t.kind == TokenKind::LPAREN) {
      --level;
    } else if (level == 0 && (t.kind == TokenKind::PROP || t.kind == TokenKind::FUNC)) {
      found = i;
      break;
    }
  }
  if (found == SIZE_MAX) return kNoClass;
  const uint16_t index = form.m_sequence[found];
  const ExpressionToken& t = form.m_tokens[index];
  if (!(t.pathFlags & kPathTARGET)) {
    if (CZTPropertyDef* def = FindExprPropertyDef(t.propertyId)) {
      CZTValue value;
      if (!def->GetPropertyValue(kTargetClassDef, value, 1)) return 0;
      auto* classDef = dynamic_cast<CZTClassDef*>(value.GetObject());
      return classDef ? classDef->GetDefinedClassNumber() : 0;
    }
  }
  if (t.pathFlags & kPathWORKSPACE) return kWorkspaceClass;
  if (t.rootFlags & kRootPROJECT) return kProjectClass;
  if (t.rootFlags & kRootME) return meClass;
  if (t.rootFlags & kRootOTHER) return otherClass;
  if (t.rootFlags & kRootHOLDER) return holderClass;
  if (t.pathFlags & kPathTARGET) return t.propertyId;
  if (t.kind == TokenKind::FUNC) {
    // Waits for CZTFunctionRecord.
    // Meanwhile the descriptor's result type decides.
    const IZTInCodeFunctionBase* f = t.function;
    if (!f) {
      IZTFunctionRegistry* registry = GetFunctionRegistry();
      f = registry ? registry->FindFunctionByName(t.name) : nullptr;
    }
    if (f && f->resultType == kValueTypeObject) return 0;
    RecordCompileError(form, kExprErrNoObjectsBeforeDot, index);
    return meClass;
  }
  return kNoClass;
}

bool WriteTextWithExplicitMe(const CZTExpression_CompleteForm& form, std::wstring& text) {
  text.clear();
  bool added = false;
  const ExpressionLayout& layout = form.m_layout;
  size_t span = 0;
  const size_t n = form.m_sequence.size();
  for (size_t i = 0;; ++i) {
    while (span < layout.spans.size() && layout.spans[span].position == i) {
      const LayoutSpan& s = layout.spans[span++];
      if (s.offset <= layout.text.size()) text.append(layout.text, s.offset, s.length);
    }
    if (i >= n) break;
    const ExpressionToken& token = form.m_tokens[form.m_sequence[i]];
    const bool isName = (token.rootFlags & kRootIdentifier) != 0;
    const bool namesRoot =
        (token.rootFlags & (kRootME | kRootOTHER | kRootPROJECT | kRootHOLDER)) != 0 ||
        (token.pathFlags & (kPathTARGET | kPathINPUT | kPathWORKSPACE)) != 0;
    const bool afterDot = i > 0 && form.m_tokens[form.m_sequence[i - 1]].kind == TokenKind::DOT;
    if (isName && !namesRoot && !afterDot) {
      text += L"ME.";
      added = true;
    }
    const CZTPropertyDef* def = isName ? FindExprPropertyDef(token.propertyId) : nullptr;
    if (isName && UsesDefinitionNameInText(def))
      text += (token.pathFlags & kPathTARGET) ? std::wstring(token.name) : def->GetCode();
    else if ((token.rootFlags & kRootPrefixLess) || (token.pathFlags & kPathAlternativeName))
      text += AfterFirstUnderscore(token.name);
    else
      text += token.name;
  }
  return added;
}
