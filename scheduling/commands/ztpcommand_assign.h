// The common-assigner part of the assigning commands and the assign-orders
// family built on it (AssignOrders, AssignOrders2, AssignManufacturingOrders,
// AssignManufacturingOrders2). The classes are complete as objects; the run
// itself (preparation, the main loop, pegging) belongs to the assignment
// engine (CZTLAssigner::AssignWork); without it Execute fails with a
// CZTPCommandException.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "scheduling/commands/ztpcommand.h"

class SortKeyList;
class CZTExpression;

// Command parameters the family reads.
inline constexpr uint32_t kCommand_WorkSortExpression = 415;
inline constexpr uint32_t kCommand_PeggingToKeepFilterExpr = 2024;
inline constexpr uint32_t kCommand_PeggingItemFilterExpr = 2627;
inline constexpr uint32_t kProject_ExpansionRateSpecifiedWorkExists = 2847;

// The part every assigning command carries beside its command base. It
// reaches its command through GetCommand.
class CZTPCommand_ICommonAssigner {
 public:
  CZTPCommand_ICommonAssigner() = default;
  CZTPCommand_ICommonAssigner(const CZTPCommand_ICommonAssigner&) = delete;
  CZTPCommand_ICommonAssigner& operator=(const CZTPCommand_ICommonAssigner&) = delete;
  virtual ~CZTPCommand_ICommonAssigner() = default;

  // Reads the command's own parameters for a run; the base reads nothing.
  virtual bool ReadParameters(IZTPCommand* parentCommand);
  // Reads the pegging filters of a run; the base reads nothing.
  virtual bool ReadPeggingFilters(IZTPCommand* parentCommand);
  // The command that contains the part.
  virtual IZTPCommand* GetCommand() = 0;
  // The name shown in the run's messages; empty unless the command has one.
  virtual std::wstring GetCommandName() const { return std::wstring(); }
  // The work sort keys of the run and the command that supplied them.
  virtual const SortKeyList* GetWorkSortExpression() const { return nullptr; }
  virtual IZTPCommand* GetWorkSortExpressionHolder() const { return nullptr; }
  virtual bool UsesTentativeDispatching() const { return false; }
};

class CZTPCommand_AssignOrders : public IZTPCommand, public CZTPCommand_ICommonAssigner {
 public:
  CZTPCommand_AssignOrders();
  CZTPCommand_AssignOrders(const wchar_t* code, int32_t classNumber);
  CZTPCommand_AssignOrders(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTPCommand_AssignOrders() override;

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Nothing without a parent command (0); otherwise the run needs the
  // assignment engine: CZTPCommandException.
  int32_t Execute(IZTPCommand* caller) override;

  // Whether the command assigns all order types (and pegs replenishment
  // orders), or only manufacturing orders.
  virtual bool AssignsAllOrderTypes() const { return true; }
  virtual bool PegsReplenishmentOrders() const { return AssignsAllOrderTypes(); }

  // The work sort keys and the pegging filters, each with the command that
  // supplied it (this command or an enclosing parameter); then drops the
  // expansion rates of all works when the project says some work has one.
  bool ReadParameters(IZTPCommand* parentCommand) override;
  bool ReadPeggingFilters(IZTPCommand* parentCommand) override;
  IZTPCommand* GetCommand() override { return this; }
  // DisplayAlias, else DisplayString, else the code.
  std::wstring GetCommandName() const override;
  const SortKeyList* GetWorkSortExpression() const override { return workSortList_; }
  IZTPCommand* GetWorkSortExpressionHolder() const override { return workSortListHolder_; }
  // Sets the run's sort keys (borrowed from the holder's value, which must
  // stay unchanged while the run uses them) and the command that holds them.
  void SetWorkSortExpression(const SortKeyList* list, IZTPCommand* holder);

  const std::vector<CZTObject*>& GetTargetOrders() const { return targetOrders_; }
  // The pegging filters of the run and the commands that supplied them.
  CZTExpression* GetPeggingToKeepFilter() const { return peggingToKeepFilter_; }
  IZTPCommand* GetPeggingToKeepFilterHolder() const { return peggingToKeepFilterHolder_; }
  CZTExpression* GetPeggingItemFilter() const { return peggingItemFilter_; }
  IZTPCommand* GetPeggingItemFilterHolder() const { return peggingItemFilterHolder_; }

 private:
  std::vector<CZTObject*> targetOrders_;
  const SortKeyList* workSortList_ = nullptr;
  IZTPCommand* workSortListHolder_ = nullptr;
  CZTExpression* peggingToKeepFilter_ = nullptr;
  IZTPCommand* peggingToKeepFilterHolder_ = nullptr;
  CZTExpression* peggingItemFilter_ = nullptr;
  IZTPCommand* peggingItemFilterHolder_ = nullptr;
  std::vector<CZTObject*> purchaseWorks_;
  std::vector<CZTObject*> salesWorks_;
  std::vector<CZTObject*> eventWorks_;
};

class CZTPCommand_AssignManufacturingOrders : public CZTPCommand_AssignOrders {
 public:
  CZTPCommand_AssignManufacturingOrders();
  explicit CZTPCommand_AssignManufacturingOrders(const wchar_t* code);
  CZTPCommand_AssignManufacturingOrders(InternedString code, InternedCodeTag);
  ~CZTPCommand_AssignManufacturingOrders() override;
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  bool AssignsAllOrderTypes() const override { return false; }
};

class CZTPCommand_AssignManufacturingOrders2 : public CZTPCommand_AssignOrders {
 public:
  CZTPCommand_AssignManufacturingOrders2();
  explicit CZTPCommand_AssignManufacturingOrders2(const wchar_t* code);
  CZTPCommand_AssignManufacturingOrders2(InternedString code, InternedCodeTag);
  ~CZTPCommand_AssignManufacturingOrders2() override;
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  bool AssignsAllOrderTypes() const override { return false; }
  bool UsesTentativeDispatching() const override { return true; }
};

class CZTPCommand_AssignOrders2 : public CZTPCommand_AssignOrders {
 public:
  CZTPCommand_AssignOrders2();
  explicit CZTPCommand_AssignOrders2(const wchar_t* code);
  CZTPCommand_AssignOrders2(InternedString code, InternedCodeTag);
  ~CZTPCommand_AssignOrders2() override;
  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  bool UsesTentativeDispatching() const override { return true; }
};

// The object as an assigning command's common part, or null.
CZTPCommand_ICommonAssigner* AsCommonAssigner(CZTObject* object);
