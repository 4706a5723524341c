// Reads arbitrary bytes as a project document. Any input may be refused;
// none may crash or trip a sanitizer, and after a refused read the same
// root must still read a good document.
//
// With ZT_ARCHIVE_SEEDS=<folder> in the environment the target writes its
// seed documents (every value kind, references both ways, owned objects,
// pegs, messages) into the folder and exits: the corpus is made by the very
// definitions the target reads with.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup/modelinstall.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"
#include "platform/userinterface.h"

namespace {

using Bytes = std::vector<uint8_t>;

// User properties the seeds fill: one per value kind from kKindBase + kind,
// and a pair of references that are each other's inverse plus a single one.
constexpr uint32_t kKindBase = 51000;
constexpr uint32_t kRefs = 51100;
constexpr uint32_t kRefBy = 51101;
constexpr uint32_t kBuddy = 51102;
constexpr uint32_t kSerializeMessageObjects = 798;

Bytes g_good;

void RegisterFuzzDefinitions(CZTRootObject* root) {
  root->LookupOrCreateClassDef(kZTBPeg, CZTStringPool::Instance().Intern(L"Peg"));
  root->LookupOrCreateClassDef(kZTOMessage, CZTStringPool::Instance().Intern(L"Message"));
  CZTPropertyDef* def = nullptr;
  for (int kind = kValueTypeVoid; kind <= kValueTypeColor; ++kind) {
    if (kind == kValueTypeObject) continue;
    const std::wstring code = L"Kind" + std::to_wstring(kind);
    root->RegisterPropertyDef(def, code.c_str(), kKindBase + static_cast<uint32_t>(kind), kind,
                              true, false);
  }
  root->RegisterPropertyDef(def, L"Refs", kRefs, kValueTypeObject, true, false);
  if (def) def->SetLinkInfo(false, kRefBy, kNoPropertyID);
  root->RegisterPropertyDef(def, L"RefBy", kRefBy, kValueTypeObject, true, false);
  if (def) def->SetLinkInfo(false, kRefs, kNoPropertyID);
  root->RegisterPropertyDef(def, L"Buddy", kBuddy, kValueTypeObject, false, false);
}

// Removes every project, as closing the documents would.
void CloseProjects(CZTRootObject* root) {
  for (int guard = 0; root->GetProjectCount() > 0 && guard < 64; ++guard) {
    CZTProjectBase* project = root->GetProject(root->GetProjectCount() - 1);
    std::vector<CZTObject*> children;
    root->GetChildList(children);
    bool removed = false;
    for (size_t i = 0; i < children.size() && !removed; ++i) {
      if (children[i] == project) {
        root->RemovePropertyValueAt(kZTOObject_Child, static_cast<int32_t>(i + 1), true);
        removed = true;
      }
    }
    if (!removed) delete project;
  }
}

Bytes Save(CZTRootObject* root) {
  zt::CArchive ar(zt::CArchive::store);
  if (!root->SerializeDocument(ar, kArchiveMode_ProjectFile)) std::abort();
  return ar.TakeBytes();
}

bool Load(CZTRootObject* root, const uint8_t* data, size_t size) {
  try {
    zt::CArchive ar(zt::CArchive::load, Bytes(data, data + size));
    return root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  } catch (const std::exception&) {
    return false;
  }
}

// A value of the kind as a file holds it: written with its empty record,
// then read back, so it owns a real record.
bool MakeValueOfKind(int kind, uint32_t id, CZTValue& out) {
  try {
    CZTValue blank;
    blank.SetRaw(static_cast<uint32_t>(kind) << kValueKindShift, 0);
    zt::CArchive store(zt::CArchive::store);
    blank.WriteToArchive(store, id, nullptr);
    zt::CArchive load(zt::CArchive::load, store.TakeBytes());
    out.ReadFromArchive(load, id, nullptr);
    return out.GetType() == kind;
  } catch (const std::exception&) {
    return false;
  }
}

CZTObject* Child(CZTObject* parent, const wchar_t* code) {
  return parent->CreateChildOfClass(code, 0, kZTOObject, true, true);
}

// A peg from the left object to the right one, owned by the left.
void Peg(CZTRootObject* root, CZTObject* left, CZTObject* right) {
  CZTObject* peg = root->CreateObject(L"", kZTBPeg, true, true);
  if (!peg) std::abort();
  left->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
  peg->PutPropertyValue(kZTBPeg_LeftInstruction, CZTValue(left), 1);
  peg->PutPropertyValue(kZTBPeg_RightInstruction, CZTValue(right), 1);
  right->PutPropertyValue(kZTOObject_LeftPeg, CZTValue(peg), 0);
}

void PutKinds(CZTObject* object) {
  auto& pool = CZTStringPool::Instance();
  object->PutPropertyValue(kKindBase + kValueTypeInt4, CZTValue(-7), 0);
  object->PutPropertyValue(kKindBase + kValueTypeFloat8, CZTValue(2.5), 0);
  object->PutPropertyValue(kKindBase + kValueTypeSymbol, CZTValue(pool.Intern(L"text")), 0);
  object->PutPropertyValue(kKindBase + kValueTypeEnum, CZTValue(CZTEnum(3)), 0);
  object->PutPropertyValue(kKindBase + kValueTypeTime, CZTValue::FromTime(86400), 0);
  object->PutPropertyValue(kKindBase + kValueTypeTimeSpan, CZTValue::FromTimeSpan(-60), 0);
  for (int kind = kValueTypeVoid; kind <= kValueTypeColor; ++kind) {
    if (kind == kValueTypeObject || kind == kValueTypeInt4 || kind == kValueTypeFloat8 ||
        kind == kValueTypeSymbol || kind == kValueTypeEnum || kind == kValueTypeTime ||
        kind == kValueTypeTimeSpan)
      continue;
    const uint32_t id = kKindBase + static_cast<uint32_t>(kind);
    CZTValue value;
    if (MakeValueOfKind(kind, id, value)) object->PutPropertyValueMove(id, value, 0);
  }
}

void WriteSeed(const std::string& folder, const char* name, const Bytes& bytes) {
  const std::string path = folder + "/" + name;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// The seeds: each a small document that shows one part of the format.
void WriteSeeds(CZTRootObject* root, const std::string& folder) {
  auto& pool = CZTStringPool::Instance();
  root->CreateProject(L"Project");
  WriteSeed(folder, "empty-project", Save(root));
  CloseProjects(root);

  CZTProjectBase* project = root->CreateProject(L"Project");
  PutKinds(Child(project, L"Kinds"));
  WriteSeed(folder, "value-kinds", Save(root));
  CloseProjects(root);

  project = root->CreateProject(L"Project");
  CZTObject* a = Child(project, L"A");
  CZTObject* b = Child(project, L"B");
  CZTObject* a1 = Child(a, L"A.1");
  a->PutPropertyValue(kKindBase + kValueTypeInt4, CZTValue(1), 0);
  a->PutPropertyValue(kRefs, CZTValue(b), 0);
  a->PutPropertyValue(kRefs, CZTValue(a1), 0);
  b->PutPropertyValue(kRefBy, CZTValue(a), 0);
  a1->PutPropertyValue(kRefBy, CZTValue(a), 0);
  b->PutPropertyValue(kBuddy, CZTValue(a1), 0);
  WriteSeed(folder, "references", Save(root));
  Peg(root, a, b);
  Peg(root, a1, b);
  WriteSeed(folder, "pegs", Save(root));
  CloseProjects(root);

  project = root->CreateProject(L"Project");
  CZTValue keep;
  keep.SetBool(true);
  project->PutPropertyValue(kSerializeMessageObjects, keep, 0);
  project->CreateChildOfClass(L"Message", 0, kZTOMessage, true, true);
  project->SetDirectMessages(true);
  project->SetLimitOfNumSameMessages(50);
  CZTObject* c = Child(project, L"C");
  project->AddMessage(12803, pool.Intern(L"first"), nullptr, c, nullptr, false);
  project->AddMessage(14850, pool.Intern(L"second"), nullptr, nullptr, nullptr, false);
  WriteSeed(folder, "messages", Save(root));
  CloseProjects(root);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Registry settings stay in a scratch folder, never in the real home.
  static char dir[] = "/tmp/zt-fuzz-XXXXXX";
  if (mkdtemp(dir)) setenv("ZENTRAK_CONFIG_DIR", dir, 1);
  setenv("TZ", "UTC", 1);
  zt::SetSilentMode(true);  // a refused read shows a box that answers itself

  InstallModelLayers();
  CZTRootObject* root = CreateRootObject();
  root->CreateBuiltInDefinitions();
  RegisterFuzzDefinitions(root);
  if (const char* seeds = std::getenv("ZT_ARCHIVE_SEEDS")) {
    WriteSeeds(root, seeds);
    std::exit(0);
  }

  // The good document: a little of everything.
  CZTProjectBase* project = root->CreateProject(L"Project");
  CZTObject* a = Child(project, L"A");
  CZTObject* b = Child(project, L"B");
  PutKinds(a);
  a->PutPropertyValue(kRefs, CZTValue(b), 0);
  b->PutPropertyValue(kRefBy, CZTValue(a), 0);
  Peg(root, a, b);
  g_good = Save(root);
  CloseProjects(root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;  // long inputs add nothing but time
  CZTRootObject* root = GetRootObject();
  const bool loaded = Load(root, data, size);
  if (loaded) {
    // What was read can be written again.
    zt::CArchive ar(zt::CArchive::store);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  } else if (root->GetProjectCount() != 0) {
    std::fprintf(stderr, "a refused read left %d projects behind\n", root->GetProjectCount());
    std::abort();
  }
  CloseProjects(root);
  if (!loaded) {
    if (!Load(root, g_good.data(), g_good.size())) {
      std::fprintf(stderr, "a good document was refused after a refused read\n");
      std::abort();
    }
    CloseProjects(root);
  }
  return 0;
}
