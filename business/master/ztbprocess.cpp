#include "business/master/ztbprocess.h"

#include <climits>

#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/synchrochangeset.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"

CZTBProcess::CZTBProcess() : CZTBProcess(kDefaultCode) {}
CZTBProcess::CZTBProcess(const wchar_t* code) : CZTObject(code, kZTBProcess) {}
CZTBProcess::CZTBProcess(InternedString code, InternedCodeTag) : CZTObject(code, kZTBProcess, kInternedCode) {}

CZTBProcess* CZTBProcess::CreateObject() { return new CZTBProcess(kDefaultCode); }

const std::type_info& CZTBProcess::GetRuntimeClass() const { return typeid(CZTBProcess); }

int32_t CZTBProcess::GetClassID() const { return kZTBProcess; }

CZTObject* CZTBProcess::CreateChild(const wchar_t* code) {
  CZTObject* child = CreateChildOfClass(code, 0, kZTBProcess, true, true);
  // Setting the pooled code again keys the child in this process's child index.
  if (child != nullptr && code != nullptr) child->SetInternedCode(CZTStringPool::Instance().Intern(code));
  return child;
}

bool CZTBProcess::IsDisabled() const {
  CZTValue value;
  // The stored value first, so a process reads right even before its
  // property has a definition; then the project's or the root's default.
  if (CZTObject::GetValueCount(kZTBProcess_Disabled) > 0) {
    if (!CZTObject::GetPropertyValue(kZTBProcess_Disabled, value, 1)) return false;
  } else {
    const CZTPropertyDef* def = LookupPropertyDefinition(kZTBProcess_Disabled);
    const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
    if (fallback == nullptr) return false;
    value = *fallback;
  }
  const int32_t type = value.GetType();
  return (type == kValueTypeEnum || type == kValueTypeInt4) && value.GetInt4() == 1;
}

int32_t CZTBProcess::GetColor() const {
  CZTValue value;
  if (GetObjectPropertyValue(this, kZTBProcess_Color, value, 1, true) && value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return INT_MAX;
}

CZTBProcess* ToProcess(CZTObject* object) { return dynamic_cast<CZTBProcess*>(object); }

int32_t CollectValidProcesses(const CZTObject* parent, std::vector<CZTBProcess*>& out) {
  if (parent == nullptr) return 0;
  int32_t appended = 0;
  for (int32_t i = 1, n = parent->GetChildCount(); i <= n; ++i) {
    CZTBProcess* process = ToProcess(parent->GetChildAt(i));
    if (process == nullptr || process->IsInvalid()) continue;
    out.push_back(process);
    ++appended;
  }
  return appended;
}

bool OnProcessCodeChanged(const PropertyChangeRecord& change) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return true;
  for (int32_t propertyID : change.propertyIDs) {
    if (propertyID != static_cast<int32_t>(kZTOObject_Code)) break;
    for (int32_t objectID : change.objectIDs) {
      CZTBProcess* process = ToProcess(root->LookupObjectFromObjectID(objectID));
      if (process == nullptr) continue;
      // Waits for CZTBProcess::PropagateCodeToMasters.
      Logger::Instance().Print(2, L"CZTBProcess: the masters of process \"%s\" keep their old code (not built)",
                               process->GetCode() ? process->GetCode() : L"");
    }
  }
  return true;
}
