#include "core/expr/eval/evaluationoptions.h"

void InitEvaluationOptions(EvaluationOptions& options) {
  options.resultPropertyId = kNoProperty;
  options.resultOwner = nullptr;
  options.inputText = CZTStringPool::Empty();
  options.strictAssignment = false;
  options.strictAssignmentOff = false;
  options.suppressWrites = false;
  options.inputSource = nullptr;
  options.conversionFlag = false;
  options.resultValues.reset();
}

InputContext InputContextFrom(const EvaluationOptions* options) {
  InputContext input;
  if (options) {
    input.inputText = options->inputText ? options->inputText : CZTStringPool::Empty();
    input.inputSource = options->inputSource;
    input.conversionFlag = options->conversionFlag;
  }
  return input;
}
