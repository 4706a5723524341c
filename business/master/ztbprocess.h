// CZTBProcess (class 28): a production step (pressing, painting) that
// masters name through their Proc property; a master takes its code from
// its process. Processes form a plain tree (a process may hold child
// processes) and keep every property in the value store.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"

struct PropertyChangeRecord;

inline constexpr uint32_t kZTBProcess_Disabled = 916;
inline constexpr uint32_t kZTBProcess_Color = 1220;
inline constexpr uint32_t kZTBProcess_Comment = 1221;

class CZTBProcess : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Process";

  CZTBProcess();
  explicit CZTBProcess(const wchar_t* code);
  CZTBProcess(InternedString code, InternedCodeTag);

  static CZTBProcess* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // A child process (class 28) with the code; null when it cannot be made.
  CZTObject* CreateChild(const wchar_t* code) override;

  // Disabled is 1 (the stored value, else the definition's default).
  bool IsDisabled() const;
  int32_t GetColor() const;  // INT_MAX when unset or not an Int4
};

// The object as a process, or null.
CZTBProcess* ToProcess(CZTObject* object);

// Appends the parent's child processes whose invalid flag is clear, in
// child order; answers how many were appended.
int32_t CollectValidProcesses(const CZTObject* parent, std::vector<CZTBProcess*>& out);

// Change-handler step: while the changed ids start with Code, every changed
// process hands its new code to its masters. Always true.
bool OnProcessCodeChanged(const PropertyChangeRecord& change);
