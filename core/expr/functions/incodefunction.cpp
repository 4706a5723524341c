#include "core/expr/functions/incodefunction.h"

#include <algorithm>

#include "core/objmodel/objects/objectclassregistration.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

CZTInCodeFunction::CZTInCodeFunction() = default;

CZTInCodeFunction::CZTInCodeFunction(const wchar_t* code) : CZTObject(code, kZTOInCodeFunction) {}

CZTInCodeFunction::CZTInCodeFunction(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOInCodeFunction, kInternedCode) {}

CZTInCodeFunction::~CZTInCodeFunction() {
  if (GetFunctionRegistry() == this) SetFunctionRegistry(nullptr);
  if (CZTRootObject* root = GetRootObject(); root && root->GetInCodeFunctionRegistry() == this)
    root->SetInCodeFunctionRegistry(nullptr);
  if (m_describedFunction && m_describedFunction->description == this)
    m_describedFunction->description = nullptr;
  for (auto& entry : m_nameIndex)
    for (IZTInCodeFunctionBase* function : entry.second) {
      // The description objects are children, destroyed after the functions.
      if (function->description) function->description->SetDescribedFunction(nullptr);
      delete function;
    }
}

int32_t CZTInCodeFunction::GetClassID() const { return kZTOInCodeFunction; }

std::wstring CZTInCodeFunction::FoldName(const wchar_t* name) {
  std::wstring folded = name ? name : L"";
  // Only a-z fold: the C library's toupper in the "C" locale changes nothing
  // else, and nothing here may depend on the process locale.
  for (wchar_t& c : folded)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - 32);
  return folded;
}

void CZTInCodeFunction::Index(IZTInCodeFunctionBase* function) {
  m_nameIndex[FoldName(function->name)].push_back(function);
  m_idIndex.emplace(function->functionId, function);
}

void CZTInCodeFunction::RegisterFunction(const wchar_t* name, IZTInCodeFunctionBase* function) {
  if (!function) return;
  function->name = CZTStringPool::Instance().Intern(name);
  Index(function);
}

void CZTInCodeFunction::RegisterAddInFunction(IZTInCodeFunctionBase* function) {
  if (!function) return;
  Index(function);
}

void CZTInCodeFunction::UnregisterFunction(IZTInCodeFunctionBase* function) {
  if (!function) return;
  auto named = m_nameIndex.find(FoldName(function->name));
  if (named == m_nameIndex.end()) return;
  auto at = std::find(named->second.begin(), named->second.end(), function);
  if (at == named->second.end()) return;

  CZTValue name(function->name);
  CZTObject::RemovePropertyValue(kRegistered_InCodeFunction, name, true);

  if (CZTInCodeFunction* description = function->description) {
    const int32_t count = GetChildCount();
    for (int32_t position = 1; position <= count; ++position) {
      if (GetChildAt(position) != description) continue;
      description->SetDescribedFunction(nullptr);
      description->UnlinkForDeletion(true, nullptr);
      RemovePropertyValueAt(kZTOObject_Child, position, true);
      break;
    }
    function->description = nullptr;
  }

  named->second.erase(at);
  if (named->second.empty()) m_nameIndex.erase(named);
  auto byID = m_idIndex.find(function->functionId);
  if (byID != m_idIndex.end() && byID->second == function) m_idIndex.erase(byID);
  m_retired.emplace_back(function);
}

const std::vector<IZTInCodeFunctionBase*>* CZTInCodeFunction::Candidates(
    const wchar_t* name) const {
  auto it = m_nameIndex.find(FoldName(name));
  return it == m_nameIndex.end() ? nullptr : &it->second;
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunction(const wchar_t* name) const {
  const auto* list = Candidates(name);
  return list && !list->empty() ? list->front() : nullptr;
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunctionByArity(const wchar_t* name,
                                                                    int arity) const {
  const auto* list = Candidates(name);
  if (!list) return nullptr;
  for (const IZTInCodeFunctionBase* function : *list)
    if (function->arity == static_cast<uint8_t>(arity)) return function;
  return nullptr;
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunctionByTypes(
    const wchar_t* name, const std::vector<int32_t>& types) const {
  const auto* list = Candidates(name);
  if (!list || types.size() > 6) return nullptr;
  for (const IZTInCodeFunctionBase* function : *list) {
    if (function->arity != types.size() && function->arity <= 4) continue;
    bool match = true;
    for (size_t i = 0; i < types.size() && match; ++i) {
      const int32_t declared = function->argTypes[i];
      match = declared == types[i] || declared == kValueTypeAnyExpression;
    }
    if (match) return function;
  }
  return nullptr;
}

void CZTInCodeFunction::CollectFunctionsByArity(
    const wchar_t* name, int arity, std::vector<const IZTInCodeFunctionBase*>& out) const {
  out.clear();
  const auto* list = Candidates(name);
  if (!list) return;
  for (const IZTInCodeFunctionBase* function : *list)
    if (function->arity == static_cast<uint8_t>(arity)) out.push_back(function);
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunctionByID(int32_t id) const {
  auto it = m_idIndex.find(id);
  return it == m_idIndex.end() ? nullptr : it->second;
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunctionByName(const wchar_t* name) const {
  return FindFunction(name);
}

const IZTInCodeFunctionBase* CZTInCodeFunction::FindFunctionWithArity(const wchar_t* name,
                                                                      int arity) const {
  return FindFunctionByArity(name, arity);
}

void RegisterExpressionFunctionClasses() {
  CZTObjectFactory::RegisterCodeClass<CZTInCodeFunction>(kZTOInCodeFunction,
                                                         "CZTInCodeFunction");
}
