// What the root keeps while a project archive (or a paste) is read: the
// program's and the file's versions, the expressions loaded and waiting for
// their first rebuild, the class layouts a newer writer described, and
// values read for later assignment. Version-dependent readers consult it.
//
// The project archive calls the same record ArchiveVersionInfo; its names
// map as: aboveVersion10200 = fileAbove10200, completed = reportAfterLoad,
// purpose code = creationValue, the expression list = slimer, the feature
// table = the versions of newerLayouts (entry 0: stored property values),
// ReportNewerFile = ReportNewerFileVersion.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/expr/handle/expressionslimer.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

namespace zt {
class CArchive;
}

struct NewerFieldDescriptor {
  int32_t fieldId = 0;
  int32_t length = 0;       // bytes of a field of type 0
  bool isList = false;      // a count followed by that many values
  uint16_t propertyId = 0xFFFF;  // 0xFFFF: read and dropped
  int32_t typeCode = 0;
};

struct NewerClassLayout {
  std::vector<NewerFieldDescriptor> fields;  // ordered by fieldId
  int32_t version = 0;  // the version that introduced the layout; 0 = none
};

struct DeferredValue {
  CZTObject* instruction = nullptr;
  uint16_t propertyId = 0;
  CZTValue value;
};

class ArchiveLoadContext {
 public:
  static constexpr int kLayoutCount = 255;
  // The feature-table entry that stands for stored property values.
  static constexpr int kFeatureValues = 0;
  // The warning about a file written by a newer program.
  static constexpr uint32_t kNewerFileMessageID = 13331;

  ArchiveLoadContext(int32_t major, int32_t minor, int32_t revision, int32_t build,
                     int32_t value);
  ~ArchiveLoadContext();
  ArchiveLoadContext(const ArchiveLoadContext&) = delete;
  ArchiveLoadContext& operator=(const ArchiveLoadContext&) = delete;

  // Whether data of a feature is to be skipped: the file is newer than the
  // program and the feature's entry is newer than the program too.
  bool IsFeatureSkipped(int feature) const;
  // Sets fileVersion and fileAbove10200 from the file's four numbers.
  void SetFileVersion(int32_t major, int32_t minor, int32_t revision, int32_t build);

  // Reads the values of one field that a newer writer's class layout
  // describes; values for a property are kept in deferredValues. A field
  // without a descriptor reads nothing; an unknown type code ends the field.
  void ReadNewerFieldValues(const NewerClassLayout& layout, CZTObject* instruction,
                            int32_t fieldId, zt::CArchive& archive);

  // When the file was written by a newer program: message 13331 with the
  // file's four version numbers in the current project's messages. Nothing
  // otherwise, or without a project.
  void ReportNewerFileVersion() const;

  // Upgrade fix-ups on the expressions still waiting for their rebuild.
  void ReplaceTextInExpressions(const std::wstring& oldText, const std::wstring& newText);
  void ConvertMonthUnits();

  int32_t programVersion;
  int32_t fileVersion = -1;
  std::unique_ptr<CZTExpressionSlimer> slimer;
  bool fileAbove10200 = true;
  bool reportAfterLoad = true;
  std::map<int32_t, int32_t> workingMap1;
  std::map<int32_t, int32_t> workingMap2;
  int32_t creationValue;
  std::vector<NewerClassLayout> newerLayouts;  // kLayoutCount entries, by class number
  std::vector<DeferredValue> deferredValues;
  // Definitions that registrations created while the record existed.
  std::unordered_set<CZTObject*> newPropertyDefs;
  std::unordered_set<CZTObject*> newClassDefs;
};

using ArchiveVersionInfo = ArchiveLoadContext;

// The status-bar text while an object is saved or loaded: "Saving " or
// "Loading ", the code of the object's class followed by "s ", then "...",
// as the top text of the open workspace's status stack. Nothing without an
// object or without an open workspace.
void ShowSerializeProgress(const CZTObject* object, bool saving);
