// Every spec and every spec-change table of the open project, for the
// expression language's list keywords.
#pragma once

#include <cstdint>
#include <vector>

class CZTProjectBase;
class CZTObject;

// Finds the project's root spec object and root spec-change table of a
// number without creating them. The business layer installs it at
// start-up; without one the collections fail rather than answer an empty
// list.
class CZTSpecRootLookup {
 public:
  virtual ~CZTSpecRootLookup() = default;
  virtual CZTObject* GetRootSpec(CZTProjectBase* project, int32_t index) = 0;
  virtual CZTObject* GetRootChangeSpec(CZTProjectBase* project, int32_t index) = 0;
};
// Not owned; null uninstalls.
void SetSpecRootLookup(CZTSpecRootLookup* lookup);
CZTSpecRootLookup* GetSpecRootLookup();

// Root spec (spec-change table) n of the open project, never created; null
// when it is missing or without a project or a lookup.
CZTObject* FindRootSpec(int32_t index);
CZTObject* FindRootChangeSpec(int32_t index);

// Empties objects and appends the children of each root, numbers 1-4 and
// then the project's extended numbers in ascending order; missing roots are
// skipped. False without a root object, a project or a lookup.
bool CollectAllSpecs(std::vector<CZTObject*>& objects);
bool CollectAllChangeSpecs(std::vector<CZTObject*>& objects);

// The extended numbers 5..999 of one of the project's index properties,
// sorted and without repeats.
std::vector<int32_t> GetExtendedIndexes(const CZTObject* project, uint32_t propertyID);
