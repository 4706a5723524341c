#include "core/expr/handle/expressionslimer.h"

#include "core/expr/form/expression_completeform.h"
#include "core/expr/handle/expression_simplifiedform.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"

namespace {

// Every token text of the expression in text order; a table entry named at
// several positions is visited at each.
template <typename Visit>
void ForEachTokenText(CZTExpression& expression, Visit visit) {
  if (auto* complete = const_cast<CZTExpression_CompleteForm*>(expression.GetCompleteForm())) {
    for (uint16_t index : complete->m_sequence)
      if (index < complete->m_tokens.size()) visit(complete->m_tokens[index]);
  } else if (auto* simple =
                 const_cast<CZTExpression_SimplifiedForm*>(expression.GetSimplifiedForm())) {
    visit(simple->m_token);
  }
}

void ReplaceInUnresolved(CZTExpression* expression, const std::wstring& oldText,
                         const std::wstring& newText) {
  if (expression && !expression->AllPropertiesDefined())
    expression->ReplaceTextAndRecompile(oldText, newText);
}

void ReplaceInDefaults(const std::vector<CZTObject*>& objects, const std::wstring& oldText,
                       const std::wstring& newText) {
  for (CZTObject* object : objects) {
    if (!object || object->GetClassID() != kZTOPropertyDef) continue;
    auto* def = dynamic_cast<CZTPropertyDef*>(object);
    const CZTValue* value = def ? def->GetDefaultValue() : nullptr;
    if (!value || value->GetType() == 0) continue;
    // Grouping levels keep their key texts uncompiled: nothing resolves there yet.
    if (def->GetValueType() == kValueTypeSortExpression) {
      if (auto* list = dynamic_cast<SortKeyList*>(value->GetRecord()))
        for (std::size_t i = 0; i < list->GetCount(); ++i)
          ReplaceInUnresolved(&list->At(i).Expression, oldText, newText);
    } else if (def->GetValueType() == kValueTypeExpression) {
      ReplaceInUnresolved(dynamic_cast<CZTExpression*>(value->GetRecord()), oldText, newText);
    }
  }
}

}  // namespace

void ReplaceTextInDefinitionDefaults(const std::wstring& oldText, const std::wstring& newText) {
  CZTRootObject* root = GetRootObject();
  if (!root || oldText.empty()) return;
  std::vector<CZTObject*> objects;
  root->CollectRegisteredObjects(objects);
  ReplaceInDefaults(objects, oldText, newText);
  if (CZTProjectBase* project = root->GetActiveProject()) {
    objects.clear();
    project->CollectRegisteredObjects(objects);
    ReplaceInDefaults(objects, oldText, newText);
  }
}

CZTExpressionSlimer* CZTExpressionSlimer::Current() {
  CZTRootObject* root = GetRootObject();
  ArchiveLoadContext* context = root ? root->GetArchiveVersionInfo() : nullptr;
  return context ? context->slimer.get() : nullptr;
}

CZTExpressionSlimer* CZTExpressionSlimer::WhileLoading() {
  CZTRootObject* root = GetRootObject();
  if (!root || root->GetEditMode() != kEditMode_Reading) return nullptr;
  return Current();
}

void CZTExpressionSlimer::RegisterCopy(CZTExpression* copy, const CZTExpression* source) {
  CZTExpressionSlimer* slimer = WhileLoading();
  if (!slimer) return;
  slimer->Append(copy);
  slimer->RemoveExpression(source);
}

void CZTExpressionSlimer::RegisterLoaded(CZTExpression* expression) {
  CZTExpressionSlimer* slimer = WhileLoading();
  if (slimer && !slimer->Contains(expression)) slimer->Append(expression);
}

void CZTExpressionSlimer::ForgetDestroyed(const CZTExpression* expression) {
  if (CZTExpressionSlimer* slimer = Current()) slimer->RemoveAll(expression);
}

void CZTExpressionSlimer::Append(CZTExpression* expression) {
  if (!expression) return;
  m_expressions.push_back(expression);
  ++m_listed[expression];
}

void CZTExpressionSlimer::RemoveAt(std::size_t index) {
  const CZTExpression* expression = m_expressions[index];
  m_expressions.erase(m_expressions.begin() + static_cast<std::ptrdiff_t>(index));
  auto it = m_listed.find(expression);
  if (it != m_listed.end() && --it->second == 0) m_listed.erase(it);
}

void CZTExpressionSlimer::RemoveExpression(const CZTExpression* expression) {
  if (!expression || !(expression->GetHandleFlags() & kFormRebuild) || !Contains(expression))
    return;
  for (std::size_t i = m_expressions.size(); i-- > 0;) {
    if (m_expressions[i] == expression) {
      RemoveAt(i);
      return;
    }
  }
}

void CZTExpressionSlimer::RemoveAll(const CZTExpression* expression) {
  if (!Contains(expression)) return;
  for (std::size_t i = m_expressions.size(); i-- > 0 && Contains(expression);)
    if (m_expressions[i] == expression) RemoveAt(i);
}

void CZTExpressionSlimer::ReplaceTextInExpressions(const std::wstring& oldText,
                                                   const std::wstring& newText) {
  if (oldText.empty()) return;
  ReplaceTextInDefinitionDefaults(oldText, newText);
  for (CZTExpression* expression : m_expressions) {
    ForEachTokenText(*expression, [&](ExpressionToken& token) {
      std::wstring text = token.name ? token.name : L"";
      std::size_t at = text.find(oldText);
      if (at == std::wstring::npos) return;
      while (at != std::wstring::npos) {
        text.replace(at, oldText.size(), newText);
        at = text.find(oldText, at + newText.size());
      }
      token.name = CZTStringPool::Instance().InternWString(text);
    });
  }
}

void CZTExpressionSlimer::ConvertMonthTokens() {
  for (CZTExpression* expression : m_expressions) {
    ForEachTokenText(*expression, [](ExpressionToken& token) {
      if (token.unit != kUnitMinutes) return;
      std::wstring text = token.name ? token.name : L"";
      if (text.empty() || text.back() != L'M') return;
      token.unit = kUnitMonths;
      text += L"ONTH";
      token.name = CZTStringPool::Instance().InternWString(text);
    });
  }
}
