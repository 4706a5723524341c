// A step that runs another scheduling parameter of the project in its
// place, with expressions that adjust the parameter before and after. A
// parameter that is already running is refused, so a parameter cannot call
// itself.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "scheduling/commands/ztpcommand.h"

inline constexpr uint32_t kCommand_RefExecutor_Param = 3881;
inline constexpr uint32_t kCommand_RefExecutor_PrePropEditExpr = 3886;
inline constexpr uint32_t kCommand_RefExecutor_PostPropEditExpr = 3887;
inline constexpr int32_t kMsgRefExecutorLog = 14701;       // "RefExec"
inline constexpr int32_t kMsgRefExecutorLoops = 12718;     // the parameter is running
inline constexpr int32_t kMsgRefExecutorNotAParameter = 12719;

class CZTPCommand_RefExecutor : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 236;
  CZTPCommand_RefExecutor() : CZTPCommand_RefExecutor(L"") {}
  explicit CZTPCommand_RefExecutor(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_RefExecutor(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_RefExecutor() override;
  const std::type_info& GetRuntimeClass() const override {
    return typeid(CZTPCommand_RefExecutor);
  }
  int32_t GetClassID() const override { return kClassNumber; }
  // Always 0.
  int32_t Execute(IZTPCommand* caller) override;

  // Resolves the target and gathers the two expression lists.
  bool Prepare();
  // The referenced scheduling parameter; false (with a message when it is
  // running or no parameter) when there is none to run.
  bool ResolveTarget();
  // Pre-edit expressions, the target (always completely), post-edit
  // expressions.
  void RunTarget();
  IZTPCommand* GetTarget() const { return target_; }

 private:
  IZTPCommand* target_ = nullptr;
  // Copies of the expressions: an expression may edit the very property
  // that holds it.
  std::vector<CZTValue> preEdit_;
  std::vector<CZTValue> postEdit_;
};

// The scheduling parameter the reference executor names in 3881, or null.
IZTPCommand* GetReferencedParameter(const CZTObject* command);
