// The project's display names of the numbered specs.
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kProjectSpecAlias = 2601;
constexpr uint32_t kProjectNumSpecAlias = 2602;
constexpr uint32_t kSpecDefaultNameText = 40020;     // "spec %1"
constexpr uint32_t kNumSpecDefaultNameText = 40060;  // "numeric spec %1"

CZTValue SpecAliasDefaultName(uint32_t textID, int32_t n) {
  return CZTValue(
      CZTStringPool::Instance().InternWString(zt::FormatLangString(textID, {std::to_wstring(n)})));
}

bool StoreSpecAlias(CZTObject* project, uint32_t propertyID, uint32_t textID, InternedString text,
                    int32_t n, CZTSynchroChangeSet* changeSet, bool record) {
  if (n < 1) return false;
  const CZTValue value = (text == nullptr || *text == L'\0') ? SpecAliasDefaultName(textID, n)
                                                            : CZTValue(text);
  const int32_t count = project->GetValueCount(propertyID);
  if (count >= n) return UndoableModifyPropertyValue(project, propertyID, value, n, changeSet, record);
  for (int32_t k = count + 1; k < n; ++k) {
    if (!UndoablePutPropertyValue(project, propertyID, SpecAliasDefaultName(textID, k), k, changeSet,
                                  record))
      return false;
  }
  return UndoablePutPropertyValue(project, propertyID, value, n, changeSet, record);
}

}  // namespace

bool CZTProjectBase::SetSpecAlias(InternedString text, int32_t n, CZTSynchroChangeSet* changeSet,
                                  bool record) {
  return StoreSpecAlias(this, kProjectSpecAlias, kSpecDefaultNameText, text, n, changeSet, record);
}

bool CZTProjectBase::SetNumSpecAlias(InternedString text, int32_t n, CZTSynchroChangeSet* changeSet,
                                     bool record) {
  return StoreSpecAlias(this, kProjectNumSpecAlias, kNumSpecDefaultNameText, text, n, changeSet,
                        record);
}
