// A step that switches the open project's windows to a saved workspace
// layout. The workspace lives above this layer: it installs the applier.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "scheduling/commands/ztpcommand.h"

inline constexpr uint32_t kCommand_SelectLayout_Layout = 2922;
inline constexpr int32_t kClassNumberWorkspaceLayout = 151;

// Applies a saved layout (class 151) to the workspace of the open document.
class IZTWorkspaceLayoutApplier {
 public:
  virtual ~IZTWorkspaceLayoutApplier() = default;
  virtual void ApplyLayout(CZTObject* layout) = 0;
};

// Installs the applier (null removes it); answers the one replaced.
IZTWorkspaceLayoutApplier* SetWorkspaceLayoutApplier(IZTWorkspaceLayoutApplier* applier);

class CZTPCommand_SelectLayout : public IZTPCommand {
 public:
  static constexpr int32_t kClassNumber = 217;
  CZTPCommand_SelectLayout() : CZTPCommand_SelectLayout(L"") {}
  explicit CZTPCommand_SelectLayout(const wchar_t* code) : IZTPCommand(code, kClassNumber) {}
  CZTPCommand_SelectLayout(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumber, kInternedCode) {}
  ~CZTPCommand_SelectLayout() override;
  const std::type_info& GetRuntimeClass() const override {
    return typeid(CZTPCommand_SelectLayout);
  }
  int32_t GetClassID() const override { return kClassNumber; }
  // Always 0; without a layout nothing changes and nothing is reported.
  int32_t Execute(IZTPCommand* caller) override;
};
