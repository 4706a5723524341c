// The property-edit step: user expressions evaluated over the working
// orders and operations, over all resources and items of the project, and
// as general-purpose expressions once each. Failures are counted per
// message and reported once with their count.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "scheduling/commands/ztpcommand.h"

inline constexpr uint32_t kCommand_ExpressionExecutor_OrderExpr = 1803;
inline constexpr uint32_t kCommand_ExpressionExecutor_OperationExpr = 1804;
inline constexpr uint32_t kCommand_ExpressionExecutor_ItemExpr = 2676;
inline constexpr uint32_t kCommand_ExpressionExecutor_ResourceExpr = 2677;
inline constexpr uint32_t kCommand_ExpressionExecutor_GeneralPurposeExpr = 2678;
inline constexpr uint32_t kCommand_ExpressionExecutor_PegExpr = 2708;
inline constexpr uint32_t kCommand_ExpressionExecutor_InputBomInstExpr = 2925;
inline constexpr uint32_t kCommand_ExpressionExecutor_UseBomInstExpr = 2926;
inline constexpr uint32_t kCommand_ExpressionExecutor_OutputBomInstExpr = 2927;
inline constexpr uint32_t kCommand_ExpressionExecutor_OrderSortExpr = 3684;
inline constexpr uint32_t kCommand_ExpressionExecutor_OperationSortExpr = 3685;
inline constexpr uint32_t kCommand_ExpressionExecutor_ResourceSortExpr = 3686;
inline constexpr uint32_t kCommand_ExpressionExecutor_ItemSortExpr = 3687;
inline constexpr uint32_t kCommand_ExpressionExecutor_ExecOrder = 3805;
inline constexpr uint32_t kCommand_Broadcast = 3936;
// An expression that tried to store a text of 8000 characters or more.
inline constexpr int32_t kEvaluationTextTooLong = -38;

class CZTBProject;
class SortKeyList;

class CZTPCommand_ExpressionExecutor : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 145;
  CZTPCommand_ExpressionExecutor() : CZTPCommand_ExpressionExecutor(L"") {}
  explicit CZTPCommand_ExpressionExecutor(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_ExpressionExecutor(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_ExpressionExecutor() override;
  const std::type_info& GetRuntimeClass() const override {
    return typeid(CZTPCommand_ExpressionExecutor);
  }
  int32_t GetClassID() const override { return kClassNumber; }
  // 1 when it ran, 0 when called from outside any container.
  int32_t Execute(IZTPCommand* caller) override;

  // Fills the working lists and the switches from the enclosing parameters.
  void Prepare();
  // Every kind in its order; always true.
  bool Run();
  // The command's own values of the property, else the project default.
  void GetExpressionList(uint32_t propertyID, std::vector<CZTValue>& out) const;
  // The command's own sort expression, else the project default; null.
  const SortKeyList* GetSortExpression(uint32_t propertyID, CZTValue& holder) const;

  bool IsByObject() const { return byObject_ != 0; }
  bool IsBroadcast() const { return broadcast_ != 0; }

 private:
  void RunKind(uint32_t expressionID, uint32_t sortID, std::vector<CZTObject*> objects,
               int32_t errorMessage, int32_t tooLongMessage);
  void RunGeneralPurpose();

  std::vector<CZTObject*> orders_;
  std::vector<CZTObject*> operations_;
  uint8_t byObject_ = 1;
  uint8_t sorting_ = 1;
  uint8_t broadcast_ = 0;
};

// Evaluates one expression for one object (the command as holder) and
// counts a failure into the kind's message; false on failure.
bool EvaluateForObject(IZTPCommand* command, CZTObject* object, CZTExpression* expression,
                       int32_t errorMessage, int32_t tooLongMessage, CZTBProject* project);
// Stable sort by the keys, last key first; objects whose key cannot be
// evaluated follow those that can, in their previous order.
void SortWrappedObjectsByExpressionKeys(std::vector<CZTObject*>& objects, const SortKeyList& keys,
                                        IZTPCommand* holder);
