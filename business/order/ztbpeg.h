// CZTBPeg: the peg that links a supply (its left object, an output
// instruction, whose RightPeg list owns the peg) to a demand (its right
// object, an input instruction, whose LeftPeg list holds it). Beyond the link
// it keeps the pegged quantity and answers the order and operation of either
// end and the time constraint between the two works.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/linkobject.h"

class CZTBItem;
class CZTBPeg;
class CZTBWork;
class CZTExpression;
class CZTTimeExpressionV9;

// Values of TTimeConstraintMethod; 100000 stands for a method that is not set.
enum TTimeConstraintMethod : int32_t {
  kTimeConstraintMethodES = 0,
  kTimeConstraintMethodSS = 1,
  kTimeConstraintMethodSSEE = 2,
  kTimeConstraintMethodESE = 3,
  kTimeConstraintMethodEES = 4,
  kTimeConstraintMethodSSEEE = 6,
  kTimeConstraintMethodESSEE = 7,
  kTimeConstraintMethodGES = 8,
};
inline constexpr int32_t kTimeConstraintMethodNotSet = 100000;

// The time constraint of a pegged pair: the method, the minimum or maximum as
// a time expression, and further expressions (none of them owned).
struct PegTimeConstraint {
  int32_t method = kTimeConstraintMethodES;
  const CZTTimeExpressionV9* value = nullptr;
  std::vector<CZTExpression*> expressions;
};

// The routine that computes a pegged pair's constraint from the masters (the
// peg, minimum or maximum, and the context: a master use instruction and the
// master that owns it, both possibly null). The master routines install it;
// until then a peg that needs it throws std::logic_error.
using PegTimeConstraintRoutine = bool (*)(PegTimeConstraint& result, const CZTBPeg* peg,
                                          bool minimum, CZTObject* masterUseInstruction,
                                          CZTObject* master);
void SetPegTimeConstraintRoutine(PegTimeConstraintRoutine routine);

class CZTBPeg : public CZTLinkObject {
 public:
  // Empty code, no objects, type 255, quantity 0.
  CZTBPeg();
  explicit CZTBPeg(const wchar_t* code);
  CZTBPeg(InternedString code, InternedCodeTag);
  ~CZTBPeg() override = default;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Leaves the left object's RightPeg list and forgets the left object; the
  // right object's LeftPeg list is not touched. False without a left object.
  bool DetachFromOwner() override;
  CZTObject* GetOwner() const override { return GetLeftInstruction(); }
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // DBL_MAX once the quantity has been removed.
  double GetQty() const { return qty_; }
  void SetQty(double qty) { qty_ = qty; }

  // The left object's item, else the right object's; null without either.
  CZTBItem* GetItem() const;
  // The works that own the left and right objects; null without the object.
  CZTBWork* GetLeftWork() const;
  CZTBWork* GetRightWork() const;
  // Peg_QtyFixed becomes true; no undo record.
  void SetQtyFixed();

  // The constraint of the pegged pair for the minimum (true) or the maximum.
  void GetTimeConstraint(int32_t& method, const CZTTimeExpressionV9*& value,
                         std::vector<CZTExpression*>& expressions, bool minimum) const;
  int32_t GetTimeConstraintMethod() const;
  void GetTimeConstraintMin(const CZTTimeExpressionV9*& value,
                            std::vector<CZTExpression*>& expressions) const;
  void GetTimeConstraintMax(const CZTTimeExpressionV9*& value,
                            std::vector<CZTExpression*>& expressions) const;
  bool HasTimeConstraintMax() const;
  // Whether the pair's method is ESE or SSEEE (second false), EES or ESSEE
  // (second true).
  bool IsTimeConstraintMethodIn(bool second) const;

  // Cuts a peg in two: the peg keeps a, a new peg (same code, type and link
  // fix) carries b on the same supplier (consumer) and has no other end.
  // Null, nothing changed, unless the peg exceeds b by 1e-6 or both parts
  // are about zero.
  static CZTBPeg* SplitKeepingSupplier(CZTLinkObject* peg, double a, double b);
  static CZTBPeg* SplitKeepingConsumer(CZTLinkObject* peg, double a, double b);

 private:
  static bool IsComputedProperty(uint32_t propertyID);
  // The order (1606, 1608) or operation (1610, 1612) of one end; null when
  // there is none.
  CZTObject* ComputedObject(uint32_t propertyID) const;
  // Stores a quantity value (Float8 or Int4); false for any other kind or a
  // position past the single value.
  bool StoreQty(const CZTValue& value, int32_t position);
  // The master input instruction behind the right object (see the .cpp).
  CZTObject* FindMasterInputInstruction() const;
  void ComputeConstraint(PegTimeConstraint& result, bool minimum, bool withContext) const;

  double qty_ = 0.0;
};

// Installs the rule by which a peg travels with an object set: the work its
// right-hand instruction belongs to, taken as its operation (a split
// operation's root stands for itself), must be in the set.
void InstallPegTransferRule();
