#include "core/objmodel/archive/archiveloadcontext.h"

#include <algorithm>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/root/programversion.h"
#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/archive.h"

namespace {

void SkipBytes(zt::CArchive& archive, int32_t length) {
  uint8_t scratch[512];
  int64_t left = length;
  while (left > 0) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(left, sizeof scratch));
    archive.ReadExact(scratch, n);
    left -= static_cast<int64_t>(n);
  }
}

// One value of a newer field; false for a type code this program does not know.
bool ReadNewerValue(zt::CArchive& archive, int32_t typeCode, CZTValue& value) {
  switch (typeCode) {
    case 2: {
      int32_t v = 0;
      archive >> v;
      value = CZTValue(static_cast<int>(v));
      return true;
    }
    case 3: {
      int32_t v = 0;
      archive >> v;
      value = CZTValue::FromTime(v);
      return true;
    }
    case 4: {
      int32_t v = 0;
      archive >> v;
      value = CZTValue::FromTimeSpan(v);
      return true;
    }
    case 5: {
      int32_t v = 0;
      archive >> v;
      value = CZTValue(CZTEnum(v));
      return true;
    }
    case 7: {
      double v = 0;
      archive >> v;
      value = CZTValue(v);
      return true;
    }
    case 8: {
      std::wstring text = ReadStructuredText(archive);
      value = CZTValue(CZTStringPool::Instance().InternWString(text));
      return true;
    }
    case 30: {
      int32_t id = 0;
      archive >> id;
      CZTRootObject* root = GetRootObject();
      value = CZTValue(root ? root->LookupObjectFromObjectID(id) : nullptr);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

ArchiveLoadContext::ArchiveLoadContext(int32_t major, int32_t minor, int32_t revision,
                                       int32_t build, int32_t value)
    : programVersion(PackVersion(major, minor, revision, build)),
      slimer(std::make_unique<CZTExpressionSlimer>()),
      creationValue(value),
      newerLayouts(kLayoutCount) {}

ArchiveLoadContext::~ArchiveLoadContext() = default;

bool ArchiveLoadContext::IsFeatureSkipped(int feature) const {
  if (feature < 0 || feature >= static_cast<int>(newerLayouts.size())) return false;
  return fileVersion > programVersion && newerLayouts[feature].version > programVersion;
}

void ArchiveLoadContext::SetFileVersion(int32_t major, int32_t minor, int32_t revision,
                                        int32_t build) {
  fileVersion = PackVersion(major, minor, revision, build);
  fileAbove10200 = fileVersion > 10200;
}

void ArchiveLoadContext::ReportNewerFileVersion() const {
  if (programVersion >= fileVersion) return;
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return;
  int32_t parts[4];
  DecodeVersion(fileVersion, parts);
  const std::wstring text =
      FormatLangMessage(kNewerFileMessageID, {std::to_wstring(parts[0]), std::to_wstring(parts[1]),
                                              std::to_wstring(parts[2]), std::to_wstring(parts[3])});
  project->AddMessage(static_cast<int32_t>(kNewerFileMessageID),
                      CZTStringPool::Instance().Intern(text.c_str()), nullptr, nullptr, nullptr,
                      false);
}

void ArchiveLoadContext::ReplaceTextInExpressions(const std::wstring& oldText,
                                                  const std::wstring& newText) {
  if (slimer) slimer->ReplaceTextInExpressions(oldText, newText);
}

void ArchiveLoadContext::ConvertMonthUnits() {
  if (slimer) slimer->ConvertMonthTokens();
}

void ArchiveLoadContext::ReadNewerFieldValues(const NewerClassLayout& layout,
                                              CZTObject* instruction, int32_t fieldId,
                                              zt::CArchive& archive) {
  const NewerFieldDescriptor* field = nullptr;
  for (const NewerFieldDescriptor& candidate : layout.fields) {
    if (candidate.fieldId > fieldId) break;
    if (candidate.fieldId == fieldId) {
      field = &candidate;
      break;
    }
  }
  if (!field) return;
  int32_t count = 1;
  if (field->isList) archive >> count;
  for (int32_t i = 0; i < count; ++i) {
    if (field->typeCode == 0) {
      SkipBytes(archive, field->length);
      continue;
    }
    CZTValue value;
    if (!ReadNewerValue(archive, field->typeCode, value)) return;
    if (field->propertyId != 0xFFFF)
      deferredValues.push_back({instruction, field->propertyId, std::move(value)});
  }
}

void ShowSerializeProgress(const CZTObject* object, bool saving) {
  if (!object || !GetWorkspaceServices().GetWorkspace()) return;
  std::wstring text = saving ? L"Saving " : L"Loading ";
  const CZTClassDef* classDef = object->GetClassDef();
  const InternedString name = classDef ? classDef->GetCode() : nullptr;
  if (name && *name) {
    text += name;
    text += L"s ";
  }
  text += L"...";
  GetWorkspaceServices().SetTopStatusText(text);
}
