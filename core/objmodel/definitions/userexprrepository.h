// CZTUserExprRepository (class 91): one named expression that the user keeps
// (the dispatching-rule generator and the workspace store theirs under
// containers of their own), and the routines that keep such named children.
#pragma once

#include <cstdint>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

class CZTExpression;

inline constexpr uint32_t kUserExprRepository_Expression = 450;

class CZTUserExprRepository : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"UserExpressionRepository";

  explicit CZTUserExprRepository(const wchar_t* code = kDefaultCode);
  CZTUserExprRepository(InternedString code, InternedCodeTag);
  ~CZTUserExprRepository() override;

  static CZTUserExprRepository* CreateObject();

  int32_t GetClassID() const override;

  // Replaces every stored expression by a copy of the given one (no undo).
  void SetExpression(const CZTExpression& expression);
  // The stored expression copied into out; the empty expression when none
  // is stored.
  void GetExpression(CZTExpression& out) const;
};

// Stores a copy of the expression in the container's user-expression child
// with the name as code, making the child (with an id, registered) at the
// end of the children when it has no user-expression child of that code.
// No undo. The repository, or null (a null container, a failed creation).
CZTUserExprRepository* SetUserExpression(CZTObject* container, const wchar_t* name,
                                         const CZTExpression& expression);

// Unlinks and deletes the container's first child whose code is the name
// (no undo); nothing happens when none has it.
void DeleteChildByCode(CZTObject* container, const wchar_t* name);
