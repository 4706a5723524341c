// The table hook tree: "ZTPCommand_Table" under the project's command root,
// one node per table kind and, below each, one node per mouse gesture on
// the table. The view that handles a gesture finds the node by code and
// executes it; the node runs the user's steps below it.
#pragma once

#include <cstdint>
#include <typeinfo>

#include "scheduling/commands/ztpcommand.h"

class CZTBProject;

inline constexpr const wchar_t* kTableCommandRootCode = L"ZTPCommand_Table";

class CZTPCommand_Table : public IZTPCommand {
 public:
  CZTPCommand_Table() : CZTPCommand_Table(L"") {}
  explicit CZTPCommand_Table(const wchar_t* code) : IZTPCommand(code, kClassNumberCommandTable) {}
  CZTPCommand_Table(InternedString code, InternedCodeTag)
      : IZTPCommand(code, kClassNumberCommandTable, kInternedCode) {}
  ~CZTPCommand_Table() override;
  const std::type_info& GetRuntimeClass() const override { return typeid(CZTPCommand_Table); }
  int32_t GetClassID() const override { return kClassNumberCommandTable; }
  // Runs every child in one undo transaction, without execution
  // conditions, until one breaks or fails; 4 without children, else the
  // last result.
  int32_t Execute(IZTPCommand* caller) override;
};

// The table tree of the project, or null.
CZTPCommand_Table* GetProjectTableCommand(CZTBProject* project);
// Creates the standard table tree under the command root; null without one.
CZTPCommand_Table* CreateDefaultTableCommands(CZTBProject* project);
// Brings a loaded table tree up to date: a tree with retired kinds or
// without the instruction-master kinds is replaced by the standard one;
// retired properties are dropped.
void UpgradeTableCommands(CZTBProject* project);
void RemoveRetiredTableProperties(CZTObject* node);
