#include "business/project/ztbproject.h"

#include <climits>

#include "business/master/temporalmastersources.h"
#include "business/project/propertycache.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/resources.h"

CZTBProject::CZTBProject() { InitializeMembers(); }

CZTBProject::CZTBProject(const wchar_t* code) : CZTProjectBase(code, kZTBProject) {
  InitializeMembers();
}

CZTBProject::CZTBProject(InternedString code, InternedCodeTag)
    : CZTProjectBase(code, kZTBProject, kInternedCode) {
  InitializeMembers();
}

void CZTBProject::InitializeMembers() {
  temporalIntegratedMasterManager_.reset(CreateTemporalMasterManager(this).release());
  m_defPurchaseTaskName = CZTStringPool::Instance().InternWString(zt::LoadLangString(11615));
  CreateSynchroObject();
}

CZTBProject::~CZTBProject() {
  UnlinkSynchroObject();
  NZTPropertyCache::ResetSchedulingCaches(this);
  CZTRootObject* root = GetRootObject();
  if (root) root->SetEditMode(kEditMode_DestroyingProject);
  {
    OptionalGuard guard(idTable_.Lock());
    idTable_.Clear();
  }
  if (root) root->ForgetProject(this);
}

void TemporalMasterManagerDeleter::operator()(IZTBTemporalMasterSources* manager) const {
  delete manager;
}

const std::type_info& CZTBProject::GetRuntimeClass() const { return typeid(CZTBProject); }

int32_t CZTBProject::GetClassID() const { return kZTBProject; }
