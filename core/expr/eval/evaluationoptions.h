// The records an evaluation passes around: the caller's options (input and
// output of one evaluation), what INPUT stands for, and what comparisons and
// function calls receive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/expr/form/exprtypes.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

struct EvaluationOptions {
  EvaluationOptions() = default;
  EvaluationOptions(const EvaluationOptions&) = delete;
  EvaluationOptions& operator=(const EvaluationOptions&) = delete;

  uint16_t resultPropertyId = kNoProperty;  // out: property the result was read from
  CZTObject* resultOwner = nullptr;         // out: object it was read from
  InternedString inputText = CZTStringPool::Empty();  // in: what INPUT stands for
  bool strictAssignment = false;    // in: an unknown or unfitting assignment stops with 10
  bool strictAssignmentOff = false;  // in: cancels strictAssignment
  bool suppressWrites = false;      // in: assignments convert and check but write nothing
  const CZTValue* inputSource = nullptr;  // in: INPUT's value when inputText is empty
  bool conversionFlag = false;      // in: handed to the final conversion
  // out: all values of the final operand when it holds two or more (owned
  // copies); otherwise null.
  std::unique_ptr<std::vector<CZTValue>> resultValues;
};

// Puts a record back into its initial state (frees resultValues).
void InitEvaluationOptions(EvaluationOptions& options);

struct InputContext {
  InternedString inputText = CZTStringPool::Empty();
  const CZTValue* inputSource = nullptr;
  bool conversionFlag = false;
};

InputContext InputContextFrom(const EvaluationOptions* options);

struct OperatorContext {
  int32_t mode = 3;
  int32_t formatFlags = 0;
  int32_t tokenIndex = -1;  // the calling FUNC token, -1 for none
  CZTObject* me = nullptr;
  CZTObject* other = nullptr;
  CZTObject* holder = nullptr;
};
