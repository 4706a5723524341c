// The steps that fill and narrow a scheduling parameter's working lists
// (Command_OrderList 412, Command_OperationList 413). Every one works on the
// command that runs it (its caller), never on itself, and does nothing when
// run without one.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "scheduling/commands/ztpcommand.h"

// Parameters of the filters.
inline constexpr uint32_t kCommand_WorkFilterExpression = 414;
inline constexpr uint32_t kCommand_OperFilterExpression = 471;
inline constexpr uint32_t kCommand_LowLevelCodeMin = 422;
inline constexpr uint32_t kCommand_LowLevelCodeMax = 423;

// Reasons that leave an invalid order in the working list.
inline constexpr int32_t kMsgOrderExplosionFailed = 12571;
inline constexpr int32_t kMsgOrderWithoutCustomer = 12678;
inline constexpr int32_t kMsgDuplicateAbsoluteInventory = 13641;

// Summary messages of the filters.
inline constexpr int32_t kMsgFilterOrders = 14689;
inline constexpr int32_t kMsgFilterOperations = 14690;

// Above this many objects a filter stage reports progress.
inline constexpr int64_t kFilterProgressThreshold = 100000;

#define ZT_DECLARE_LIST_STEP(ClassName, Number)                                          \
  class ClassName : public IZTPCommand {                                                 \
   public:                                                                                \
    static constexpr int32_t kClassNumber = Number;                                      \
    ClassName() : ClassName(L"") {}                                                      \
    explicit ClassName(const wchar_t* code) : IZTPCommand(code, Number) {}               \
    ClassName(InternedString code, InternedCodeTag)                                      \
        : IZTPCommand(code, Number, kInternedCode) {}                                    \
    ~ClassName() override;                                                               \
    const std::type_info& GetRuntimeClass() const override { return typeid(ClassName); } \
    int32_t GetClassID() const override { return Number; }                               \
    int32_t Execute(IZTPCommand* caller) override;                                       \
  };

// Every valid order (and invalid ones kept for a harmless reason) into the
// order list; empties the operation list.
ZT_DECLARE_LIST_STEP(CZTPCommand_PrepareContextForAssignment, 78)
// Keeps the orders in a low-level-code range that pass the order filter,
// and the operations of the kept orders.
ZT_DECLARE_LIST_STEP(CZTPCommand_FilterOrder, 85)
// Keeps the operations whose order is in the range and that pass the
// operation filter.
ZT_DECLARE_LIST_STEP(CZTPCommand_FilterOperation, 96)
// The operations of the eligible orders and every operation group into the
// operation list.
ZT_DECLARE_LIST_STEP(CZTPCommand_UploadOperation, 97)
// The operations selected in the active view into the operation list.
ZT_DECLARE_LIST_STEP(CZTPCommand_UploadSelectedOperation, 176)
// The orders selected in the active view into the order list.
ZT_DECLARE_LIST_STEP(CZTPCommand_UploadSelectedOrder, 188)

#undef ZT_DECLARE_LIST_STEP
