// The settings of an assigning command that the assignment engine needs,
// gathered once into a plain record through the inherited parameter lookup.
#pragma once

#include <cstdint>

class CZTExpression;
class IZTPCommand;
class SortKeyList;

inline constexpr uint32_t kCommand_ProductionTimeCalculation = 425;
inline constexpr uint32_t kCommand_NextResConstraintAbsolute = 426;
inline constexpr uint32_t kCommand_ErrGroupAssign = 476;
inline constexpr uint32_t kCommand_ProductionFactor = 1632;
inline constexpr uint32_t kCommand_DoOperationSplit = 1678;
inline constexpr uint32_t kCommand_UseCombinationSetup = 1819;
inline constexpr uint32_t kCommand_MaxResourceCandidate = 1820;
inline constexpr uint32_t kCommand_AssignSplitOperTogether = 1910;
inline constexpr uint32_t kCommand_ErrTimeConstraintMax = 2134;
inline constexpr uint32_t kCommand_ErrResLock = 2135;
inline constexpr uint32_t kCommand_ResourceCandidateSortExpr1 = 2880;
inline constexpr uint32_t kCommand_ResourceCandidateSortExpr2 = 2885;
inline constexpr uint32_t kProject_MaxResourceCandidate = 122;

// The expression and sort references are borrowed from the holding
// command's values: they stay valid while that command and its values are
// unchanged.
struct CommandAssignmentOptions {
  CommandAssignmentOptions();

  int32_t productionTimeCalculation;
  CZTExpression* productionFactor;
  IZTPCommand* productionFactorHolder;
  int32_t operationSplit;
  int32_t combinationSetup;
  int32_t maxResourceCandidates;
  const SortKeyList* candidateSort1;
  IZTPCommand* candidateSort1Holder;
  const SortKeyList* candidateSort2;
  IZTPCommand* candidateSort2Holder;
  int32_t splitTogether;
  bool nextResConstraintAbsolute;
  int32_t resLockViolation;
  int32_t timeConstraintMaxViolation;
  int32_t groupAssignViolation;
};

// Resets the record and fills it from the command, its enclosing
// parameters and the project's defaults.
void ReadCommandAssignmentOptions(IZTPCommand* command, CommandAssignmentOptions& options);
