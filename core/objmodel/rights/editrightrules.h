// The business rules edit rights follow: which operation an instruction is
// judged by, who belongs to an owning user group, and which objects pass a
// right on to operations. They read works, orders, items, resources and
// users, so the business layer installs them at start-up; the machinery in
// editrights.h asks them. Without rules, objects are judged by their class
// numbers alone (as objects made without their business class are), no
// owner is a group, and no right is passed on.
#pragma once

#include <vector>

class CZTObject;

class IZTEditRightRules {
 public:
  virtual ~IZTEditRightRules() = default;
  // The operation the object is judged by: a work its operation, an
  // instruction the operation of the work that owns it; null for other
  // objects and for instructions an order owns.
  virtual CZTObject* GetJudgingOperation(const CZTObject* object) const = 0;
  // Whether the owner is a user group of which the user is a direct member.
  virtual bool IsDirectMemberOfOwnerGroup(const CZTObject* owner, const CZTObject* user) const = 0;
  // The operations a check-out of the object passes its right on to
  // (appended to out).
  virtual void CollectInheritingOperations(CZTObject* object, std::vector<CZTObject*>& out) const = 0;
  // The objects whose check-out passes a right on to the work, in order
  // (appended to out).
  virtual void CollectInheritingSources(const CZTObject* work, std::vector<CZTObject*>& out) const = 0;
  // Whether one of the work's sources gives the user the right.
  virtual bool HasWorkRightSource(CZTObject* work, CZTObject* user) const = 0;
};

// Null until the business layer installs its rules; the caller keeps
// ownership.
IZTEditRightRules* GetEditRightRules();
void SetEditRightRules(IZTEditRightRules* rules);
