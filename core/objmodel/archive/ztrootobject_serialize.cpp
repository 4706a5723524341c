// The document archive of the root: header, workspace values, the project in
// two passes (values, then references once the id table knows every object
// read), workspace references and the end marker.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/functions/incodedescriptions.h"
#include "core/objmodel/archive/archiveentryerror.h"
#include "core/objmodel/archive/archivedefinitions.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/archive/newerfilecheck.h"
#include "core/objmodel/definitions/definitionutil.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/archive.h"
#include "platform/resources.h"
#include "platform/userinterface.h"

void ArchiveLoadContextDeleter::operator()(ArchiveLoadContext* context) const { delete context; }

ArchiveLoadContext* CZTRootObject::CreateArchiveVersionInfo(int32_t purpose) {
  if (!loadContext_)
    loadContext_.reset(new ArchiveLoadContext(kProgramVersionMajor, kProgramVersionMinor,
                                              kProgramVersionRevision, kProgramVersionBuild,
                                              purpose));
  return loadContext_.get();
}

namespace {

constexpr uint32_t kProject_SerializeMessageObjects = 798;
constexpr uint32_t kMessageLoadFailed = 12803;
constexpr int32_t kMessageBinaryLoaded = 14850;
constexpr int32_t kClassNumberLocaleDef = 9;

int32_t ReadCount(zt::CArchive& archive) {
  int32_t n = 0;
  archive >> n;
  if (n < 0) throw zt::CArchiveException(zt::CArchiveException::badIndex);
  return n;
}

int32_t ClassNumberOf(const CZTObject* object) {
  return object && object->GetClassDef() ? object->GetClassDef()->GetDefinedClassNumber() : 0;
}

bool IsDefinitionClass(int32_t n) { return n == kZTOClassDef || n == kZTOPropertyDef; }
bool IsSettingsClass(int32_t n) {
  return n == kZTIDBIO || n == kClassNumberLocaleDef || n == kZTPCommandObject;
}

bool FileIsNewer(const int32_t file[4]) {
  const int32_t program[4] = {kProgramVersionMajor, kProgramVersionMinor, kProgramVersionRevision,
                              kProgramVersionBuild};
  for (int i = 0; i < 4; ++i) {
    if (program[i] == INT32_MAX) continue;  // matches anything
    if (program[i] < file[i]) return true;
    if (program[i] > file[i]) return false;
  }
  return false;
}

// The project's children split into the three groups of the archive
// (definitions, settings, the rest), with the first message list met. The
// references pass takes the split of the values pass again when the child
// list is still the same, instead of visiting every child object again.
struct ProjectChildren {
  std::vector<CZTObject*> children;  // the Child list as read, nulls included
  std::vector<CZTObject*> groups[3];
  CZTObject* messageList = nullptr;

  explicit ProjectChildren(CZTObject* project) {
    // Read in place: a copy of a large project's child list is not needed.
    const int32_t count = project->GetChildCount();
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) {
      CZTObject* child = project->GetChildAt(i);
      children.push_back(child);
      if (!child) continue;
      const int32_t n = ClassNumberOf(child);
      groups[IsDefinitionClass(n) ? 0 : IsSettingsClass(n) ? 1 : 2].push_back(child);
      if (!messageList && child->GetClassDef() && child->GetClassNumber() == kZTOMessage) messageList = child;
    }
  }

  bool StillMatches(CZTObject* project) const {
    const int32_t count = project->GetChildCount();
    if (static_cast<size_t>(count) != children.size()) return false;
    for (int32_t i = 1; i <= count; ++i)
      if (project->GetChildAt(i) != children[static_cast<size_t>(i - 1)]) return false;
    return true;
  }
};

// The project section's groups as the errors name them.
constexpr const char* kProjectGroupNames[3] = {"definitions", "set-up objects", "business objects"};

std::string ProjectEntryName(const char* pass, int g, int32_t index) {
  return std::string("project ") + pass + ", " + kProjectGroupNames[g] + " entry " +
         std::to_string(index + 1);
}

// A count of the project section; a negative one is refused by name.
int32_t ReadProjectCount(zt::CArchive& archive, const std::string& what) {
  int32_t n = 0;
  archive >> n;
  if (n < 0) throw ArchiveEntryError("bad count " + std::to_string(n) + " of " + what);
  return n;
}

std::unique_ptr<CZTObject> CreateForRead(int32_t classNumber, const std::string& entry) {
  CZTRootObject* root = GetRootObject();
  CZTObject* object = root->GetObjectFactory()
                          ? root->GetObjectFactory()->CreateObjectInterned(
                                CZTStringPool::Empty(), classNumber, false, kObjectID_None, true)
                          : nullptr;
  if (!object)
    throw ArchiveEntryError(entry + ": class number " + std::to_string(classNumber) +
                            " cannot be created");
  return std::unique_ptr<CZTObject>(object);
}

void WriteProjectValues(CZTProjectBase* project, zt::CArchive& archive, int32_t mode,
                        const ProjectChildren& split) {
  const std::vector<CZTObject*>* groups = split.groups;
  for (int g = 0; g < 3; ++g) {
    const bool withChildren = g < 2 || mode == kArchiveMode_ProjectFile;
    archive << static_cast<int32_t>(groups[g].size());
    for (CZTObject* object : groups[g]) {
      if (g > 0 && GetRootObject()->GetArchiveVersionInfo()) ShowSerializeProgress(object, true);
      archive << ClassNumberOf(object);
      object->SerializeValues(archive, withChildren);
    }
  }
  project->SerializeValues(archive, false);
}

// Indexes a definition read into the project and the definitions below it:
// user classes sit in the class-definition container and their properties
// under them, and both must be found by id and code once the file is read.
void IndexReadDefinitions(CZTProjectBase* project, CZTObject* object) {
  if (auto* def = dynamic_cast<CZTPropertyDef*>(object)) project->IndexPropertyDef(def);
  else if (auto* cls = dynamic_cast<CZTClassDef*>(object)) project->IndexClassDef(cls);
  for (int32_t i = 1, n = object->GetChildCount(); i <= n; ++i)
    if (CZTObject* child = object->GetChildAt(i)) IndexReadDefinitions(project, child);
}

void ReadProjectValues(CZTProjectBase* project, zt::CArchive& archive) {
  for (int g = 0; g < 3; ++g) {
    std::vector<CZTObject*> read;
    const std::string group = std::string("project tree, ") + kProjectGroupNames[g];
    for (int32_t i = 0, count = ReadProjectCount(archive, group); i < count; ++i) {
      int32_t classNumber = 0;
      archive >> classNumber;
      std::unique_ptr<CZTObject> object = CreateForRead(classNumber, ProjectEntryName("tree", g, i));
      if (g > 0) ShowSerializeProgress(object.get(), false);
      if (g < 2) {
        // Definitions and settings are complete before anyone can see them.
        object->SerializeValues(archive, true);
        CZTObject::LinkChild(project, object.get());
      } else {
        CZTObject::LinkChild(project, object.get());
        CZTObject* attached = object.release();
        attached->SerializeValues(archive, true);
        continue;
      }
      read.push_back(object.release());
    }
    if (g == 0) {
      for (CZTObject* object : read) IndexReadDefinitions(project, object);
    }
  }
  project->SerializeValues(archive, false);
}

void WriteProjectLinks(CZTProjectBase* project, zt::CArchive& archive, int32_t mode,
                       const ProjectChildren& valuesSplit) {
  project->SerializeLinks(archive, false, false);
  std::unique_ptr<ProjectChildren> fresh;
  if (!valuesSplit.StillMatches(project)) fresh = std::make_unique<ProjectChildren>(project);
  const std::vector<CZTObject*>* groups = (fresh ? *fresh : valuesSplit).groups;

  // The definitions registered in the project, wherever they sit below its
  // definition children (user properties are children of their classes).
  std::vector<CZTPropertyDef*> propertyDefs;
  std::vector<CZTClassDef*> classDefs;
  std::vector<CZTObject*> pending(groups[0].rbegin(), groups[0].rend());
  while (!pending.empty()) {
    CZTObject* object = pending.back();
    pending.pop_back();
    if (auto* def = dynamic_cast<CZTPropertyDef*>(object)) {
      if (def->GetStatusFlag() != kDeleted && project->FindPropertyDef(def->GetPropertyID()) == def)
        propertyDefs.push_back(def);
    } else if (auto* cls = dynamic_cast<CZTClassDef*>(object)) {
      const int32_t n = cls->GetDefinedClassNumber();
      if (n >= kFirstUserClassID && project->FindUserClassDef(n) == cls) classDefs.push_back(cls);
    }
    for (int32_t i = object->GetChildCount(); i >= 1; --i)
      if (CZTObject* child = object->GetChildAt(i)) pending.push_back(child);
  }
  std::sort(propertyDefs.begin(), propertyDefs.end(),
            [](auto* a, auto* b) { return a->GetPropertyID() < b->GetPropertyID(); });
  std::sort(classDefs.begin(), classDefs.end(), [](auto* a, auto* b) {
    return a->GetDefinedClassNumber() < b->GetDefinedClassNumber();
  });
  archive << static_cast<int32_t>(propertyDefs.size());
  for (CZTPropertyDef* def : propertyDefs) {
    archive << def->GetPropertyID();
    def->SerializeLinks(archive, false, true);
  }
  archive << static_cast<int32_t>(classDefs.size());
  for (CZTClassDef* cls : classDefs) {
    archive << cls->GetDefinedClassNumber();
    cls->SerializeLinks(archive, false, true);
  }
  for (int g = 1; g < 3; ++g) {
    const bool withChildren = g == 1 || mode == kArchiveMode_ProjectFile;
    archive << static_cast<int32_t>(groups[g].size());
    for (CZTObject* object : groups[g]) {
      if (g == 2 && GetRootObject()->GetArchiveVersionInfo()) ShowSerializeProgress(object, true);
      archive << object->GetObjectID();
      object->SerializeLinks(archive, withChildren, false);
    }
  }
}

void ReadProjectLinks(CZTProjectBase* project, zt::CArchive& archive, int32_t mode) {
  project->SerializeLinks(archive, false, false);
  // Every entry names something the tree pass made; the format cannot skip
  // one, so an entry naming nothing ends the read with its name.
  for (int32_t i = 0, count = ReadProjectCount(archive, "project links, property definitions");
       i < count; ++i) {
    uint16_t id = 0;
    archive >> id;
    CZTPropertyDef* def = project->FindPropertyDef(id);
    if (def == nullptr)
      throw ArchiveEntryError("project links, property definition entry " + std::to_string(i + 1) +
                              ": property " + std::to_string(id) + " is not defined");
    def->SerializeLinks(archive, false, true);
  }
  for (int32_t i = 0, count = ReadProjectCount(archive, "project links, class definitions");
       i < count; ++i) {
    int32_t number = 0;
    archive >> number;
    CZTClassDef* cls = project->FindUserClassDef(number);
    if (cls == nullptr)
      throw ArchiveEntryError("project links, class definition entry " + std::to_string(i + 1) +
                              ": class " + std::to_string(number) + " is not defined");
    cls->SerializeLinks(archive, false, true);
  }
  CZTRootObject* root = GetRootObject();
  // The groups as the writer walked them: an object without an id is found
  // by its place, or its links would be read and dropped.
  const ProjectChildren split(project);
  for (int g = 1; g < 3; ++g) {
    const bool withChildren = g == 1 || mode == kArchiveMode_ProjectFile;
    const std::string group = std::string("project links, ") + kProjectGroupNames[g];
    for (int32_t i = 0, count = ReadProjectCount(archive, group); i < count; ++i) {
      int32_t objectId = 0;
      archive >> objectId;
      // Objects without an id carry 0 or -1 and are not looked up.
      const bool hasID = objectId != 0 && objectId != kObjectID_None;
      CZTObject* object = hasID ? root->LookupObjectFromObjectID(objectId) : nullptr;
      if (hasID && object == nullptr)
        throw ArchiveEntryError(ProjectEntryName("links", g, i) + ": object id " +
                                std::to_string(objectId) + " names no object");
      if (objectId == kObjectID_None && static_cast<size_t>(i) < split.groups[g].size() &&
          split.groups[g][static_cast<size_t>(i)]->GetObjectID() == kObjectID_None)
        object = split.groups[g][static_cast<size_t>(i)];
      if (g == 2) ShowSerializeProgress(object, false);
      if (object != nullptr)
        object->SerializeLinks(archive, withChildren, false);
      else
        DiscardLinksBlock(archive, withChildren);
    }
  }
}

// Keeps the project's messages out of the file unless the project asks to
// save them, and gives them back on every way out.
class DetachedMessages {
 public:
  // `list` is the project's first child of the message class, if any.
  DetachedMessages(CZTProjectBase* project, CZTObject* list) {
    list_ = list;
    if (!list_) return;
    CZTValue keep;
    if (project->GetPropertyValue(kProject_SerializeMessageObjects, keep, 1) && keep.GetByte() != 0)
      return;
    Detach(kept_);
    detached_ = true;
  }
  // Messages that arrived meanwhile follow the kept ones.
  void CollectLate() {
    if (!detached_) return;
    std::vector<CZTObject*> late;
    Detach(late);
    kept_.insert(kept_.end(), late.begin(), late.end());
  }
  ~DetachedMessages() {
    if (detached_ && !kept_.empty()) list_->AddChildList(kept_, true);
  }
  DetachedMessages(const DetachedMessages&) = delete;
  DetachedMessages& operator=(const DetachedMessages&) = delete;

 private:
  void Detach(std::vector<CZTObject*>& into) {
    std::vector<CZTObject*> children;
    list_->GetChildList(children);
    if (children.empty()) return;
    list_->RemovePropertyValueAt(kZTOObject_Child, -1, false);
    into.insert(into.end(), children.begin(), children.end());
  }

  CZTObject* list_ = nullptr;
  bool detached_ = false;
  std::vector<CZTObject*> kept_;
};

// Removes a project the failed read added, with everything read into it.
void DeleteProject(CZTRootObject* root, CZTProjectBase* project) {
  std::vector<CZTObject*> children;
  root->GetChildList(children);
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] == project) {
      root->RemovePropertyValueAt(kZTOObject_Child, static_cast<int32_t>(i + 1), true);
      return;
    }
  }
  delete project;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the user learns of a completed read, in the current project's
// messages: the welcome, the load time with the file's version and name,
// and the warning about a file of a newer program.
void ReportCompletedRead(const ArchiveLoadContext& context, const zt::CArchive& archive,
                         double seconds) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", seconds);
  const std::wstring time(buffer, buffer + std::char_traits<char>::length(buffer));
  int32_t parts[4];
  DecodeVersion(context.fileVersion, parts);
  std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
  const std::wstring version(buffer, buffer + std::char_traits<char>::length(buffer));
  const std::wstring path = archive.GetFilePath();
  const std::wstring file = path.empty() ? std::wstring() : L"<" + path + L">";

  auto& pool = CZTStringPool::Instance();
  const InternedString texts[3] = {pool.Intern(time.c_str()), pool.Intern(version.c_str()),
                                   pool.Intern(file.c_str())};
  AddWelcomeMessage();
  if (CZTProjectBase* project = GetRootObject()->GetActiveProject()) {
    const std::wstring text = FormatLangMessage(
        static_cast<uint32_t>(kMessageBinaryLoaded), {texts[0], texts[1], texts[2]});
    project->AddMessage(kMessageBinaryLoaded, pool.Intern(text.c_str()), nullptr, nullptr, nullptr,
                        false);
  }
  context.ReportNewerFileVersion();
}

}  // namespace

void CZTRootObject::SerializeFileHeader(zt::CArchive& archive, int32_t fileVersion[4]) {
  if (archive.IsStoring()) {
    archive << kProgramVersionMajor << kProgramVersionMinor << kProgramVersionRevision
            << kProgramVersionBuild << static_cast<int32_t>(GetNextObjectID());
    return;
  }
  for (int i = 0; i < 4; ++i) archive >> fileVersion[i];
  // Developers reopening their own newer files need not be warned each time.
  const bool quietReopen = IsQuietNewerFileReopen();
  if (FileIsNewer(fileVersion) && !quietReopen) {
    const std::wstring parts[4] = {std::to_wstring(fileVersion[0]), std::to_wstring(fileVersion[1]),
                                   std::to_wstring(fileVersion[2]), std::to_wstring(fileVersion[3])};
    zt::GetUserInterface()->MessageBox(
        zt::FormatLangString(ArchiveLoadContext::kNewerFileMessageID,
                             {parts[0], parts[1], parts[2], parts[3]}),
        L"", MB_OK);
  }
  int32_t nextObjectID = 0;
  archive >> nextObjectID;
  // Only a size hint: a negative count reserves nothing, a huge one is capped.
  PresizeObjectIDTable(nextObjectID > 0 ? static_cast<uint32_t>(nextObjectID) : 0);
}

bool CZTRootObject::SerializeDocument(zt::CArchive& archive, int32_t mode) {
  const auto start = std::chrono::steady_clock::now();
  const int32_t previousMode = editMode_;
  const bool withProject = mode == kArchiveMode_ProjectFile || mode == kArchiveMode_ParameterFile;
  CZTObject* workspace = FindChild(L"Workspace", false);

  if (archive.IsStoring()) {
    editMode_ = kEditMode_Saving;
    bool completed = false;
    try {
      // Definitions stay as they are while the document is written.
      ArchiveDefinitionScope definitions;
      int32_t unused[4] = {};
      SerializeFileHeader(archive, unused);
      archive << mode;
      if (withProject) {
        // Without a workspace object an empty one keeps the layout.
        CZTObject scratch(0);
        CZTObject* ws = workspace ? workspace : &scratch;
        ws->SerializeValues(archive, true);
        CZTProjectBase* project = GetProject(0);
        archive << int32_t{project ? 1 : 0};
        if (project) {
          {
            const ProjectChildren split(project);
            DetachedMessages messages(project, split.messageList);
            WriteProjectValues(project, archive, mode, split);
            messages.CollectLate();
            WriteProjectLinks(project, archive, mode, split);
          }
          project->SetDirectMessages(true);
        }
        ws->SerializeLinks(archive, true, false);
      }
      archive.WriteString(std::wstring_view(L"EOF"));
      archive.Flush();
      completed = true;
    } catch (...) {
      completed = false;
    }
    editMode_ = kEditMode_Idle;
    if (loadContext_) loadContext_->reportAfterLoad = completed;
    if (completed && withProject) AddWelcomeMessage();
    return completed;
  }

  DeleteArchiveVersionInfo();
  ArchiveLoadContext* context = CreateArchiveVersionInfo(1);
  editMode_ = kEditMode_Reading;
  std::vector<CZTProjectBase*> created;
  try {
    int32_t fileVersion[4] = {};
    SerializeFileHeader(archive, fileVersion);
    int32_t storedMode = 0;
    archive >> storedMode;  // the caller's mode decides
    if (withProject) {
      const bool hadProject = activeProject_ != nullptr;
      CZTProjectBase* project = CreateProject(L"Project");
      if (!project) throw zt::CArchiveException(zt::CArchiveException::badClass);
      created.push_back(project);
      context->SetFileVersion(fileVersion[0], fileVersion[1], fileVersion[2], fileVersion[3]);
      // An open workspace stays as it is when a second project is read, and
      // a document without one reads the section into a scratch object.
      std::unique_ptr<CZTObject> scratch;
      CZTObject* ws = workspace;
      if (hadProject || !ws) {
        scratch = std::make_unique<CZTObject>(0);
        ws = scratch.get();
      }
      ws->SerializeValues(archive, true);
      for (int32_t i = 0, count = ReadCount(archive); i < count; ++i) {
        // Each section gets a project of its own.
        if (i >= 1) {
          project = CreateProject(L"Project");
          if (!project) throw zt::CArchiveException(zt::CArchiveException::badClass);
          created.push_back(project);
        }
        // A project added beside an open one keeps the name it was given
        // ("Project2", ...): the code stored with its values is the name
        // it had in its own document.
        const InternedString givenCode = project->GetCode();
        const bool keepGivenCode = hadProject || i >= 1;
        ReadProjectValues(project, archive);
        if (keepGivenCode && project->GetCode() != givenCode) project->SetInternedCode(givenCode);
        RebuildObjectIDTable(true);
        ReadProjectLinks(project, archive, mode);
      }
      ws->SerializeLinks(archive, true, false);
    }
    std::wstring endMarker;
    archive.ReadStringEx(endMarker);  // its text is not checked
  } catch (...) {
    // What was wrong goes with the error, so the refusal can be explained.
    std::string cause;
    try {
      throw;
    } catch (const std::exception& e) {
      cause = e.what();
    } catch (...) {
    }
    for (auto it = created.rbegin(); it != created.rend(); ++it) DeleteProject(this, *it);
    editMode_ = previousMode == kEditMode_Reading ? kEditMode_Idle : previousMode;
    zt::GetUserInterface()->MessageBox(zt::LoadLangString(kMessageLoadFailed), L"", MB_OK);
    throw std::runtime_error(cause.empty() ? "deserialize error" : "deserialize error: " + cause);
  }
  editMode_ = kEditMode_Idle;
  context->reportAfterLoad = true;
  // The projects read take their messages directly again, so the report
  // below becomes message objects rather than collected ids.
  for (CZTProjectBase* project : created) project->SetDirectMessages(true);
  if (!created.empty()) LoadRootInCodeDescriptions(this);
  for (CZTProjectBase* project : created) project->PrepareAfterOpen(0);
  ReportCompletedRead(*context, archive, SecondsSince(start));
  return true;
}
