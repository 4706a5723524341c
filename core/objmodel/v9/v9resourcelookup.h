// What the version-9 records (time expressions, buffer times, halfway
// processes) ask of the active project's resources and works. The records
// are values of the object core; the resources and works belong to the
// business layer, which installs the look-up at start-up. Without one, no
// resource is found, no work matches and the records answer from their
// maps alone.
#pragma once

#include <cstdint>

#include "core/objmodel/values/ztstringpool.h"

class CZTBResource;
class CZTBWork;
class CZTObject;

class IZTV9ResourceLookup {
 public:
  virtual ~IZTV9ResourceLookup() = default;
  // The active project's resource with the code (any type); null without
  // project or for a code that is null or empty.
  virtual CZTBResource* FindResourceByCode(InternedString code) const = 0;
  // The same resource as an object of the core.
  virtual const CZTObject* FindResourceObjectByCode(InternedString code) const = 0;
  // Whether the member is listed in the group content of the group, which
  // must be a resource.
  virtual bool IsResourceGroupMember(const CZTObject* group, const CZTObject* member) const = 0;
  // Time-expression elements: for an assigned operation (a task stands for
  // its operation) true, with the resource of the first use instruction of
  // its tasks whose master use instruction (or itself, without one) has the
  // use type's name as code; null when none. False for a null operation or
  // one not assigned: the caller asks its map.
  virtual bool FindTermUseResource(CZTBWork* operation, InternedString useTypeName,
                                   CZTBResource*& resource) const = 0;
  // Buffer times: for an assigned work true, with the resource of the first
  // use instruction of the tasks of its operation whose use type (1350) is
  // the number; null when none or without operation. False for a null work
  // or one not assigned.
  virtual bool FindBufferUseResource(CZTBWork* work, int32_t useTypeNumber,
                                     CZTBResource*& resource) const = 0;
  // Halfway-process entries: whether the work is an order; the code of the
  // process of the work's master (null without master or process); the
  // code of the item of the work's main output instruction (null without
  // one or without item). A null work is no order and has no codes.
  virtual bool IsOrderWork(CZTBWork* work) const = 0;
  virtual InternedString GetMasterProcessCode(CZTBWork* work) const = 0;
  virtual InternedString GetMainOutputItemCode(CZTBWork* work) const = 0;
};

// Null until the business layer installs its look-up; the caller keeps
// ownership.
IZTV9ResourceLookup* GetV9ResourceLookup();
void SetV9ResourceLookup(IZTV9ResourceLookup* lookup);
