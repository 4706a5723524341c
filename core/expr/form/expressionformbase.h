// Common base of the two compiled forms an expression handle may own, so
// that the handle deletes either kind through one pointer.
#pragma once

class CZTExpressionFormBase {
 public:
  virtual ~CZTExpressionFormBase() = default;
  virtual bool IsCompleteForm() const = 0;

 protected:
  CZTExpressionFormBase() = default;
  CZTExpressionFormBase(const CZTExpressionFormBase&) = default;
  CZTExpressionFormBase& operator=(const CZTExpressionFormBase&) = default;
};
