// The options that steer the second-generation object stream (clipboard,
// data-server transfers, data commands), and the rules that choose which
// properties each pass writes with how many values.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/objmodel/objects/objectpathref.h"

class CZTObject;
class CZTPropertyDef;
class CZTSynchroChangeSet;

struct Serialize2Options {
  Serialize2Options();
  ~Serialize2Options();
  Serialize2Options(const Serialize2Options&) = default;
  Serialize2Options& operator=(const Serialize2Options&) = default;

  uint8_t includeChildren = 0;  // the Child list travels in the values pass
  uint8_t includeObjectId = 1;  // the object id travels in the values pass
  uint8_t mapObjectIds = 0;     // reading: stored id -> new object in the clip context
  uint8_t replaceValues = 0;    // reading: old values removed before the new are put
  CZTSynchroChangeSet* changeSet;  // not owned; receives what reading creates
  int32_t creationMode = 0;     // not 0: reading records its edits for undo
  uint8_t transferMode = 0;     // 1: transfers and data commands; 0: clipboard
  uint8_t skipChildren = 0;     // the Child list counts no values
  std::set<CZTObject*> objectSet;  // the objects being transferred
  // References met while reading, by the id they had in the stream.
  std::unordered_map<int32_t, ObjectPathRef> pathRefs;
  std::vector<void*> workList;
};

// The property lists the object stream gathers before writing them. Keys
// are the property id in bits 0-15, StatusFlag in 16-17 and StatusFlagExt in
// 18-19 (a negative flag counts as 0). Each set has a one-value list and a
// counted list with its parallel count list; the first set is single*/multi*,
// the second owned*.
struct PropertyListsRecord {
  std::vector<int32_t> singleKeys;
  std::vector<int32_t> multiKeys;
  std::vector<int32_t> multiCounts;
  std::vector<int32_t> ownedSingleKeys;
  std::vector<int32_t> ownedMultiKeys;
  std::vector<int32_t> calendarKeys;
  std::vector<int32_t> ownedMultiCounts;

  // A count of exactly 1 goes to the one-value list; any other count (0 and
  // negative included) to the counted list, with the count beside it.
  void AddToFirstSet(uint32_t propertyID, int32_t status, int32_t statusExt, int32_t count);
  void AddToSecondSet(uint32_t propertyID, int32_t status, int32_t statusExt, int32_t count);
};

int32_t MakePropertyKey(uint32_t propertyID, int32_t status, int32_t statusExt);

// False only when the definition's PropertyDef_DoCopy holds 0; false for none.
bool IsCopyProperty(const CZTPropertyDef* definition);
// How many values of the property travel.
int32_t CountTransferValues(const CZTObject* object, uint32_t propertyID,
                            const Serialize2Options& options);
// The operation that a peg's right-hand object leads to: a peg travels with
// an object set only when that operation is in it too. Works live above the
// object core; their layer installs the rule (null restores the default,
// under which the right-hand object itself must be in the set).
using PegOperationResolver = CZTObject* (*)(CZTObject* rightObject);
void SetPegOperationResolver(PegOperationResolver resolver);

// Whether an object value may travel: present, not deleted, and in the
// object set when there is one (for RightPeg, its operation as well).
bool IsTransferredObject(const CZTObject* object, uint32_t propertyID,
                         const Serialize2Options& options);
void PlanValuesPass(PropertyListsRecord& plan, const CZTObject* object,
                    const std::vector<uint16_t>* propertyIDs, const Serialize2Options& options,
                    bool includeChildren, bool includeObjectId);
void PlanReferencesPass(PropertyListsRecord& plan, const CZTObject* object,
                        const std::vector<uint16_t>* propertyIDs,
                        const Serialize2Options& options);
void RestoreWideStringArchiveFlag(uint8_t saved);

// Sets the root's wide-string archive flag for its lifetime and puts the
// saved value back however the scope is left.
class WideStringArchiveScope {
 public:
  WideStringArchiveScope();
  ~WideStringArchiveScope();
  WideStringArchiveScope(const WideStringArchiveScope&) = delete;
  WideStringArchiveScope& operator=(const WideStringArchiveScope&) = delete;

 private:
  uint8_t saved_ = 0;
};
