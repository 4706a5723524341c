// The clip context: what a copy tells the paste beside the object stream
// (the writer's program version and process, the user-defined classes and
// properties of the copied objects, the copied columns and classes), and
// what a paste learns while it reads (which source ids became which new
// objects). Its archive form is the clipboard block "ZTCF_ARCHIVE_HEADINFO".
//
// Each workspace owns one context (GetClipContext finds the open
// workspace's); while no workspace is open the process keeps one of its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/objmodel/objects/objectpathref.h"

namespace zt {
class CArchive;
}
class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;

inline constexpr wchar_t kClipFormatHeadInfo[] = L"ZTCF_ARCHIVE_HEADINFO";
inline constexpr wchar_t kClipFormatObjects[] = L"ZTCF_ARCHIVE_OBJECTS2";
inline constexpr wchar_t kClipFormatCells[] = L"ZTCF_ARCHIVE_CELLS";

// Identifies a referenced object without its id.
struct ClipObjectKey {
  ClipObjectKey();
  explicit ClipObjectKey(CZTObject* object);

  // Storing writes the path reference, the class number and the code;
  // loading reads them and resolves the path (sourceId is the id that came
  // before the key in the stream).
  void Serialize(zt::CArchive& archive, int32_t sourceId, class ClipContext* context);

  int32_t objectId = -1;
  int32_t classNumber = 0xFFFF;
  std::wstring code;
  ObjectPathRef pathRef;
};

class ClipContext {
 public:
  enum State : int32_t { kStateNone = 0, kStateWritten = 1, kStateRead = 2 };

  struct UserProperty {
    int32_t valueType = 0;
    std::wstring code;
  };

  // Clears the maps and lists; stamps this program's version and process.
  void Reset();
  void Stamp();

  // The head information (writer version, process, user classes and
  // properties, columns, copied classes).
  void Serialize(zt::CArchive& archive);
  // Resets, records the objects' user classes and properties and the copied
  // classes, and puts the block on the clipboard; false when the clipboard
  // did not take it.
  bool WriteToClipboard(const std::vector<CZTObject*>& objects,
                        const std::vector<uint32_t>* columns);
  // Resets and reads the block back; false when there is none or it is
  // damaged.
  bool ReadFromClipboard();

  bool IsSameInstance() const;
  // Read from the clipboard and written by this program version.
  bool IsFromSameVersion() const;

  // The new id recorded for a stored id, or -1.
  int32_t MapObjectId(int32_t sourceId) const;
  void RecordObjectMapping(int32_t sourceId, int32_t newId);
  void RecordSourceObjectId(int32_t sourceId, CZTObject* object);
  // The target object for a referenced source object: by the mapping, else
  // the object the key's path reference resolved to (the id itself only
  // when its path agrees); a deleted object counts as none.
  CZTObject* FindObject(int32_t sourceId, const ClipObjectKey& key) const;
  // This program's definition for a property id read from a clip stream.
  CZTPropertyDef* MapPropertyDefinition(uint32_t propertyID) const;
  // Creates an object of the key's class with the key's code.
  CZTObject* CreateObjectFromKey(const ClipObjectKey& key, CZTSynchroChangeSet* changeSet,
                                 bool record);

  int32_t version = 0;
  int32_t processId = 0;
  State state = kStateNone;
  std::map<int32_t, std::wstring> userClasses;
  std::map<uint32_t, UserProperty> userProperties;
  std::vector<uint32_t> columns;
  std::vector<int32_t> copiedClasses;
  std::unordered_map<int32_t, int32_t> idMap;
};

// The open workspace's context, else the process's own; never null.
ClipContext* GetClipContext();

void ResetClipContext(ClipContext* context);
void StampClipContext(ClipContext* context);
bool ReadClipContextFromClipboard(ClipContext* context);
bool WriteClipContextToClipboard(ClipContext* context, const std::vector<CZTObject*>& objects);
bool IsClipContextFromSameVersion(const ClipContext* context);
// Ids that mean the same object in every project: 1-10, 13, 995000-995004.
bool IsFixedObjectId(int32_t id);
int32_t MapObjectId(const ClipContext* context, int32_t id);
