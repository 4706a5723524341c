// Undo records of operation assignment: the manager keeps at most one of
// each per operation and outermost transaction, so it needs their operation
// ids. Executing them belongs to the assignment logic, which derives the
// full records from these.
#pragma once

#include <cstdint>

#include "core/objmodel/ztcommand.h"

class CZTCmd_AssignOper : public CZTCommand {
 public:
  uint32_t GetOperationID() const { return operationID_; }
  // When set, execution does not ask whether the user may edit the objects.
  bool skipRights = false;

  void WriteTrace(CZTCommandTrace& trace) override;

 protected:
  explicit CZTCmd_AssignOper(uint32_t operationID) : operationID_(operationID) {}

 private:
  uint32_t operationID_;
};

class CZTCmd_UnassignOper : public CZTCommand {
 public:
  uint32_t GetOperationID() const { return operationID_; }
  bool skipRights = false;

  void WriteTrace(CZTCommandTrace& trace) override;

 protected:
  explicit CZTCmd_UnassignOper(uint32_t operationID) : operationID_(operationID) {}

 private:
  uint32_t operationID_;
};
