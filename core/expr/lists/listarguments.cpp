#include "core/expr/lists/listarguments.h"

#include <algorithm>
#include <ctime>
#include <cwchar>

#include "core/expr/eval/evaluationoptions.h"
#include "core/expr/form/contextroots.h"
#include "core/expr/form/expression_completeform.h"
#include "core/expr/form/functionregistry.h"
#include "core/expr/functions/incodefunction.h"
#include "core/expr/handle/ztexpression_text.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

bool NameIn(const wchar_t* name, std::initializer_list<const wchar_t*> names) {
  if (!name) return false;
  for (const wchar_t* n : names)
    if (std::wcscmp(name, n) == 0) return true;
  return false;
}

bool IsOpen(int kind) {
  return kind == TokenKind::LPAREN || kind == TokenKind::LPAREN_ALT ||
         kind == TokenKind::LBRACKET;
}
bool IsClose(int kind) { return kind == TokenKind::RPAREN || kind == TokenKind::RBRACKET; }
bool IsComma(int kind) {
  return kind == TokenKind::COMMA || kind == TokenKind::COMMA_ALT1 ||
         kind == TokenKind::COMMA_ALT2;
}

const ExpressionToken& At(const CZTExpression_CompleteForm& form, size_t position) {
  return form.m_tokens[form.m_sequence[position]];
}

// Only tokens the form really holds are read: a sequence entry beyond the
// token table would come from a damaged form.
bool ValidEntry(const CZTExpression_CompleteForm& form, size_t position) {
  return position < form.m_sequence.size() && form.m_sequence[position] < form.m_tokens.size();
}

void AppendTimeText(double seconds, std::wstring& text) {
  text += L'#';
  const double t = seconds;
  if (t >= 86401.0 && t <= 2147397246.0) {
    const time_t value = static_cast<time_t>(t);
    struct tm fields {};
    wchar_t buffer[64];
    if (gmtime_r(&value, &fields) && std::wcsftime(buffer, 64, L"%Y/%m/%d %X", &fields) > 0)
      text += buffer;
  }
  text += L'#';
}

enum class PieceEnd { Comma, Paren, End };

struct Piece {
  std::wstring text;
  PieceEnd end = PieceEnd::End;
};

// The position of the call's FUNC token in the sequence.
size_t CallPosition(const CZTExpression_CompleteForm& form, int32_t tokenIndex) {
  const auto t = static_cast<size_t>(tokenIndex);
  for (size_t p = 0; p < form.m_sequence.size(); ++p)
    if (form.m_sequence[p] == t) return p;
  return t;
}

// Splits the call's arguments into pieces. `splits` commas at depth 0 end
// an argument; later ones belong to the last text (negative: all split).
// The scan ends at the ")" that closes the call or at the end of the
// sequence (that piece then ends with End).
std::vector<Piece> ScanArguments(const CZTExpression_CompleteForm& form, int32_t tokenIndex,
                                 int splits) {
  std::vector<Piece> pieces;
  const size_t start = CallPosition(form, tokenIndex) + 2;
  int depth = 0;
  Piece current;
  for (size_t p = start; ValidEntry(form, p); ++p) {
    const ExpressionToken& token = At(form, p);
    if (IsOpen(token.kind)) ++depth;
    if (IsClose(token.kind)) --depth;
    if (depth == 0 && IsComma(token.kind) && splits != 0) {
      current.end = PieceEnd::Comma;
      pieces.push_back(std::move(current));
      current = Piece();
      if (splits > 0) --splits;
      continue;
    }
    if (depth < 0) {
      current.end = PieceEnd::Paren;
      pieces.push_back(std::move(current));
      return pieces;
    }
    std::wstring text;
    GetTokenSourceText(token, text);
    current.text += text;
  }
  current.end = PieceEnd::End;
  pieces.push_back(std::move(current));
  return pieces;
}

bool HasCall(const CZTExpression_CompleteForm& form, const OperatorContext& context) {
  return context.tokenIndex >= 0 && static_cast<size_t>(context.tokenIndex) < form.m_tokens.size();
}

// The texts of GetCallArgumentTexts: count - 1 arguments at their commas,
// then the last at the closing ")".
void CollectArgumentTexts(const std::vector<Piece>& pieces, int count,
                          std::vector<std::wstring>& texts) {
  int taken = 0;
  for (const Piece& piece : pieces) {
    if (taken >= count) break;
    if (piece.end == PieceEnd::Comma && taken < count - 1) {
      texts.push_back(piece.text);
      ++taken;
    } else if (piece.end == PieceEnd::Paren) {
      texts.push_back(piece.text);
      ++taken;
    }
  }
}

// The class of a function's result objects: the class its description
// names (0 when that value cannot be read as a number), else 0 (any class)
// for a function returning objects, 0xFFFF for others.
uint16_t FunctionResultClass(const ExpressionToken& token) {
  const IZTInCodeFunctionBase* f = token.function;
  IZTFunctionRegistry* registry = GetFunctionRegistry();
  if (!f && registry && token.name) f = registry->FindFunctionByName(token.name);
  // The description linked to the call's function first: the token's text
  // may differ in case from the code the description carries.
  const CZTObject* description = f ? f->description : nullptr;
  if (!description && token.name) {
    CZTRootObject* root = GetRootObject();
    const CZTObject* functions = root ? root->GetInCodeFunctionRegistry() : nullptr;
    if (functions)
      description = functions->FindChildByCode(CZTStringPool::Instance().Intern(token.name), false);
  }
  if (description && description->GetValueCount(kInCodeFunction_RetVal_ObjectClassID) > 0) {
    CZTValue value;
    if (!description->GetPropertyValue(kInCodeFunction_RetVal_ObjectClassID, value, 1)) return 0;
    switch (value.GetType()) {
      case kValueTypeUint4:
        return static_cast<uint16_t>(value.GetUint4());
      case kValueTypeInt4:
        return static_cast<uint16_t>(value.GetInt4());
      default:
        return 0;
    }
  }
  return f && f->resultType == kValueTypeObject ? 0 : kTargetClassUnknown;
}

// The class of the objects of a group-A function's first argument, whose
// name stands at namePosition.
uint16_t FirstArgumentClass(const CZTExpression_CompleteForm& form, size_t namePosition) {
  CZTRootObject* root = GetRootObject();
  if (!root || !root->GetActiveProject()) return kTargetClassUnknown;
  static const InternedString kOperation = CZTStringPool::Instance().Intern(L"Operation");
  uint16_t remembered = kTargetClassUnknown;
  int depth = 0;
  for (size_t p = namePosition + 2; ValidEntry(form, p); ++p) {
    const ExpressionToken& token = At(form, p);
    if (IsOpen(token.kind)) {
      ++depth;
      continue;
    }
    if (IsClose(token.kind)) {
      --depth;
      continue;
    }
    if (depth != 0) continue;
    if (token.kind == TokenKind::STRING && token.valueType == kValueTypeSymbol) {
      const std::wstring quoted = token.name ? token.name : L"";
      const std::wstring bare = quoted.size() >= 2 ? quoted.substr(1, quoted.size() - 2) : L"";
      InternedString name = CZTStringPool::Instance().Intern(bare.c_str());
      if (CZTClassDef* classDef = root->FindClassDefByName(name, true))
        return static_cast<uint16_t>(classDef->GetDefinedClassNumber());
      if (name == kOperation) return kTargetClassWork;
    } else if (token.kind == TokenKind::FUNC) {
      remembered = FunctionResultClass(token);
    } else if (IsComma(token.kind) && p > 0 && ValidEntry(form, p - 1)) {
      const uint16_t propertyId = At(form, p - 1).propertyId;
      if (CZTPropertyDef* def = FindExprPropertyDef(propertyId)) {
        CZTValue value;
        if (def->GetPropertyValue(kTargetClassDef, value, 1))
          if (auto* classDef = dynamic_cast<CZTClassDef*>(value.GetObject()))
            return static_cast<uint16_t>(classDef->GetDefinedClassNumber());
        continue;
      }
      return propertyId == kZTOObject_Child ? 0 : remembered;
    }
  }
  return kTargetClassUnknown;
}

}  // namespace

bool IsObjectListFunctionName(const wchar_t* name) {
  return NameIn(name, {L"Sum", L"SumIF", L"Min", L"MinIF", L"Max", L"MaxIF", L"MinObject",
                       L"MinObjectIF", L"MaxObject", L"MaxObjectIF", L"Product", L"ProductIF",
                       L"SetProps", L"SetPropsIF", L"StrProps", L"StrPropsIF", L"ExistIF"});
}

bool IsUseInstructionQueryName(const wchar_t* name) {
  return NameIn(name, {L"ResourceLoadIF", L"ResourceLoadByResourceQtyTime", L"ResourceLoadIF2",
                       L"GetUseInstListByStartTime", L"GetUseInstListByStartTime2",
                       L"GetUseInstListByEndTime", L"GetUseInstListByEndTime2",
                       L"GetUseInstListOverlappingPeriod", L"GetUseInstListOverlappingPeriod2",
                       L"GetUseInstListByStartTimeIF", L"GetUseInstListByStartTimeIF2",
                       L"GetUseInstListByEndTimeIF", L"GetUseInstListByEndTimeIF2",
                       L"GetUseInstListOverlappingPeriodIF",
                       L"GetUseInstListOverlappingPeriodIF2"});
}

void GetTokenSourceText(const ExpressionToken& token, std::wstring& text) {
  text.clear();
  if (token.rootFlags & kRootIdentifier) {
    const CZTPropertyDef* def =
        (token.pathFlags & kPathTARGET) ? nullptr : FindExprPropertyDef(token.propertyId);
    if (def) {
      text = def->GetCode();
      return;
    }
  } else if (token.valueType == kValueTypeTime) {
    AppendTimeText(token.value, text);
    return;
  }
  if (token.name) text = token.name;
}

void GetTokenSourceText(const ExpressionTokenRef& token, std::wstring& text) {
  const ExpressionToken* t = token.Get();
  if (!t) {
    text.clear();
    return;
  }
  GetTokenSourceText(*t, text);
}

bool GetCallArgumentTexts(const CZTExpression_CompleteForm& form, std::vector<std::wstring>& texts,
                          int count, const OperatorContext& context) {
  texts.clear();
  if (!HasCall(form, context)) return false;
  CollectArgumentTexts(ScanArguments(form, context.tokenIndex, -1), count, texts);
  return true;
}

namespace {
bool FixedCountTexts(const CZTExpression_CompleteForm& form, std::vector<std::wstring>& texts,
                     int count, const OperatorContext& context) {
  texts.clear();
  if (!HasCall(form, context)) return false;
  CollectArgumentTexts(ScanArguments(form, context.tokenIndex, -1), count, texts);
  texts.resize(static_cast<size_t>(count));
  return true;
}
}  // namespace

bool GetCallArgumentTexts2(const CZTExpression_CompleteForm& form,
                           std::vector<std::wstring>& texts, const OperatorContext& context) {
  return FixedCountTexts(form, texts, 2, context);
}

bool GetCallArgumentTexts3(const CZTExpression_CompleteForm& form,
                           std::vector<std::wstring>& texts, const OperatorContext& context) {
  return FixedCountTexts(form, texts, 3, context);
}

bool GetSelectedCallArgumentTexts(const CZTExpression_CompleteForm& form,
                                  std::vector<std::wstring>& texts,
                                  std::vector<int> argumentNumbers,
                                  const OperatorContext& context) {
  texts.clear();
  if (!HasCall(form, context)) return false;
  std::sort(argumentNumbers.begin(), argumentNumbers.end());
  const std::vector<Piece> pieces = ScanArguments(form, context.tokenIndex, -1);
  int number = 0;
  for (const Piece& piece : pieces) {
    if (piece.end == PieceEnd::End) break;
    ++number;
    if (std::binary_search(argumentNumbers.begin(), argumentNumbers.end(), number))
      texts.push_back(piece.text);
  }
  return texts.size() == argumentNumbers.size();
}

bool GetInlineCallArgumentTexts(const CZTExpression_CompleteForm& form,
                                std::vector<std::wstring>& texts, int count,
                                const OperatorContext& context) {
  texts.clear();
  if (!HasCall(form, context)) return false;
  for (Piece& piece : ScanArguments(form, context.tokenIndex, count - 1)) {
    if (static_cast<int>(texts.size()) >= count) break;
    texts.push_back(std::move(piece.text));
  }
  texts.resize(static_cast<size_t>(count));
  return true;
}

uint16_t ResolveTargetClass(const CZTExpression_CompleteForm& form, size_t position) {
  if (form.m_sequence.empty()) return kTargetClassUnknown;
  size_t p = std::min(position, form.m_sequence.size() - 1);
  int depth = 0;
  int commas = 0;
  for (;; --p) {
    if (ValidEntry(form, p)) {
      const ExpressionToken& token = At(form, p);
      if (IsOpen(token.kind)) {
        if (depth <= 0) ++depth;
      } else if (IsClose(token.kind)) {
        --depth;
      } else if (IsComma(token.kind)) {
        ++commas;
        if (depth == 1) depth = 0;
      } else if (depth == 1) {
        if (IsObjectListFunctionName(token.name) && commas > 0)
          return FirstArgumentClass(form, p);
        if (IsUseInstructionQueryName(token.name) && commas > 2)
          return kTargetClassUseInstruction;
        depth = 0;
        commas = 0;
      }
    }
    if (p == 0) break;
  }
  return kTargetClassUnknown;
}
