#include "core/objmodel/definitions/userexprrepository.h"

#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"

CZTUserExprRepository::CZTUserExprRepository(const wchar_t* code)
    : CZTObject(code, kZTOUserExpressionRepository) {}

CZTUserExprRepository::CZTUserExprRepository(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOUserExpressionRepository, kInternedCode) {}

CZTUserExprRepository::~CZTUserExprRepository() = default;

CZTUserExprRepository* CZTUserExprRepository::CreateObject() {
  return new CZTUserExprRepository(kDefaultCode);
}

int32_t CZTUserExprRepository::GetClassID() const { return kZTOUserExpressionRepository; }

void CZTUserExprRepository::SetExpression(const CZTExpression& expression) {
  RemovePropertyValueAt(kUserExprRepository_Expression, -1, false);
  CZTValue value(kValueTypeExpression, new CZTExpression(expression));
  PutPropertyValueMove(kUserExprRepository_Expression, value, 0);
}

void CZTUserExprRepository::GetExpression(CZTExpression& out) const {
  CZTValue value;
  if (GetPropertyValue(kUserExprRepository_Expression, value, 1) &&
      value.GetType() == kValueTypeExpression) {
    if (const auto* stored = dynamic_cast<const CZTExpression*>(value.GetRecord())) {
      out = *stored;
      return;
    }
  }
  out = CZTExpression();
}

CZTUserExprRepository* SetUserExpression(CZTObject* container, const wchar_t* name,
                                         const CZTExpression& expression) {
  if (container == nullptr) return nullptr;
  InternedString code = CZTStringPool::Instance().Intern(name ? name : L"");
  auto* repository =
      dynamic_cast<CZTUserExprRepository*>(container->FindChildByCode(code, false));
  if (repository == nullptr) {
    repository = dynamic_cast<CZTUserExprRepository*>(container->CreateChildOfClassInterned(
        code, 0, kZTOUserExpressionRepository, true, true));
    if (repository == nullptr) return nullptr;
  }
  repository->SetExpression(expression);
  return repository;
}

void DeleteChildByCode(CZTObject* container, const wchar_t* name) {
  if (container == nullptr) return;
  InternedString code = CZTStringPool::Instance().Intern(name ? name : L"");
  const int32_t count = container->GetChildCount();
  for (int32_t position = 1; position <= count; ++position) {
    CZTObject* child = container->GetChildAt(position);
    if (child == nullptr || child->GetCode() != code) continue;
    child->UnlinkForDeletion(true, nullptr);
    container->RemovePropertyValueAt(kZTOObject_Child, position, true);
    return;
  }
}
