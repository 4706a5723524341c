// The business side of the property caches: answers the work, master and
// project questions the cache builders ask (business/propertycache.h) from
// the real business classes. Installed as the default services when the
// business classes are registered; a services object set with
// SetPropertyCacheServices (a test double) is asked instead while it is set.
#pragma once

#include <cstdint>
#include <vector>

#include "business/project/propertycache.h"

class CZTBPropertyCacheServices : public NZTPropertyCache::CZTPropertyCacheServices {
 public:
  // The project's numbered spec-change (teardown) table: for 1 to 4 the
  // child with its table kind, else the table child with the code
  // "Change<n>" ("Teardown<n>"). Missing: created when create is set, else
  // null.
  CZTObject* GetRootChangeSpec(CZTBProject* project, int32_t index, bool create) override;
  CZTObject* GetRootTeardownSpec(CZTBProject* project, int32_t index, bool create) override;
  // The object must be a work (else CZTPropertyCacheError).
  CZTObject* GetMainOutputItem(CZTObject* work) override;
  // The order's spec n when the order holds one, else the spec n of the
  // operation's main output item; null without order, link or spec.
  CZTObject* GetWorkSpec(CZTObject* work, int32_t index) override;
  // The order's number spec n, else the item's as above; DBL_MAX for none.
  double GetWorkNumSpec(CZTObject* work, int32_t index) override;
  CZTObject* GetMainResource(CZTObject* work) override;
  // First production task start/end, earliest use start, latest use end,
  // last production task start/end; INT_MAX for each that has no time.
  void GetWorkTimes(CZTObject* work, UTime times[6]) override;
  // The master's (class 18) use instructions in list order, without values
  // that are not use instructions.
  void CollectUseInstructions(CZTObject* master, std::vector<CZTObject*>& out) override;

 private:
  static CZTObject* GetNumberedTable(CZTBProject* project, int32_t index, bool create, bool teardown);
};

// The process's business services, installed as the default.
void InstallBusinessPropertyCacheServices();
