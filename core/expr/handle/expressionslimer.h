// The expressions loaded from an archive that still wait for their first
// rebuild. Upgrade steps rewrite their token texts before that rebuild
// compiles them. The list does not own its expressions; an expression leaves
// it whenever it is destroyed, so no listed pointer ever dangles.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CZTExpression;

// The default values (sort orders and expressions) of the root's and the
// current project's property definitions whose expressions do not resolve
// are rewritten and compiled again. No undo is recorded.
void ReplaceTextInDefinitionDefaults(const std::wstring& oldText, const std::wstring& newText);

class CZTExpressionSlimer {
 public:
  CZTExpressionSlimer() = default;
  virtual ~CZTExpressionSlimer() = default;
  CZTExpressionSlimer(const CZTExpressionSlimer&) = delete;
  CZTExpressionSlimer& operator=(const CZTExpressionSlimer&) = delete;

  // The slimer of the current root's load context while the root reads an
  // archive; null at any other time.
  static CZTExpressionSlimer* WhileLoading();
  // The slimer of the current root's load context, whatever the root does.
  static CZTExpressionSlimer* Current();

  // A copy made while loading is listed, and its source no longer is.
  static void RegisterCopy(CZTExpression* copy, const CZTExpression* source);
  // An expression just read from the archive while loading is listed once.
  static void RegisterLoaded(CZTExpression* expression);
  // Called by every expression's destructor.
  static void ForgetDestroyed(const CZTExpression* expression);

  void Append(CZTExpression* expression);
  // Only an expression still marked for its rebuild is looked for; the
  // latest entry equal to it is removed.
  void RemoveExpression(const CZTExpression* expression);
  // Removes every entry equal to the expression.
  void RemoveAll(const CZTExpression* expression);
  bool Contains(const CZTExpression* expression) const {
    return m_listed.find(expression) != m_listed.end();
  }

  // Replaces every occurrence of oldText by newText in the default values
  // of definitions that do not resolve, then in the token texts of every
  // listed expression (scanning on after each inserted text); kinds and
  // compiled code of listed expressions stay as they are.
  void ReplaceTextInExpressions(const std::wstring& oldText, const std::wstring& newText);
  // Number tokens whose text ends in the old month suffix "M" get the
  // current keyword "MONTH".
  void ConvertMonthTokens();

  const std::vector<CZTExpression*>& GetExpressions() const { return m_expressions; }

 private:
  void RemoveAt(std::size_t index);

  std::vector<CZTExpression*> m_expressions;
  // How often each expression is listed, so that destroying an expression
  // that is not listed costs no search.
  std::unordered_map<const CZTExpression*, std::size_t> m_listed;
};
