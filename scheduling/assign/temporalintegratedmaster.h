// Completing masters for the duration of an assignment: MRP and multi-site
// runs assign operations whose masters lack master use instructions,
// resources or production-task capacity and resource-quantity expressions.
// Apply fills these gaps from the item's and the project's settings and
// records every change; Restore takes them all back. The resources that
// Apply creates (the "MRP" resource, site resources) stay in the project,
// and so do the expansion rates it writes on works.
//
// Apply and Restore run on the command's thread before and after the
// assignment; the look-ups of the recorded sources are read-only and run
// while the engine assigns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "business/master/temporalmastersources.h"

class CZTBItem;
class CZTBProject;
class CZTBResource;
class CZTBUseBomInstruction;
class CZTBWork;
class CZTExpression;
class CZTObject;

class CZTLTemporalIntegratedMasterManager : public IZTBTemporalMasterSources {
 public:
  explicit CZTLTemporalIntegratedMasterManager(CZTBProject* project);
  CZTLTemporalIntegratedMasterManager(const CZTLTemporalIntegratedMasterManager&) = delete;
  CZTLTemporalIntegratedMasterManager& operator=(const CZTLTemporalIntegratedMasterManager&) = delete;
  ~CZTLTemporalIntegratedMasterManager() override;

  // Completes the masters of the works (restoring an earlier Apply first).
  void Apply(const std::vector<CZTBWork*>& queue);
  // Takes back every change recorded since the last Apply.
  void Restore();

  // Writes the expression (a copy) as resource-quantity expression of task
  // t, or removes every value of it without one, and records the source.
  void SetTaskResQtyExpr(CZTBUseBomInstruction* instruction, int32_t t,
                         const CZTExpression* expression, CZTObject* source);
  // The resource of the work's site (multi-site mode), found or created.
  CZTBResource* GetSiteResource(CZTBWork* work);
  // The item's own resource, else the shared "MRP" resource (single site).
  CZTBResource* GetMrpResource(CZTBItem* item);

  // The object recorded as HOLDER of the instruction's temporary capacity
  // (resource-quantity) expression; null when none is recorded.
  CZTObject* FindCapacityExprSource(const CZTBUseBomInstruction* instruction) const override;
  CZTObject* FindResQtyExprSource(const CZTBUseBomInstruction* instruction) const override;

  // 1-based number of the production task: the order the project's task
  // masters give the first one of type 1; 2 when there is none.
  static int32_t GetProductionTaskNumber(CZTBProject* project);

  bool HasRecordedChanges() const;

  // The factory the project makes its manager with; installed by the
  // scheduling layer.
  static std::unique_ptr<IZTBTemporalMasterSources> Create(CZTBProject* project);
  const std::vector<CZTBUseBomInstruction*>& GetCreatedInstructions() const {
    return createdInstructions_;
  }
  const std::vector<CZTBUseBomInstruction*>& GetResourcedInstructions() const {
    return resourcedInstructions_;
  }
  int32_t GetMrpResourceId() const { return mrpResourceId_; }

 private:
  using SourceMap = std::map<const CZTBUseBomInstruction*, CZTObject*>;

  void CompleteInstruction(CZTBWork* work, CZTBItem* item, CZTBUseBomInstruction* instruction,
                           bool multiSite, bool keepExisting, int32_t t,
                           CZTExpression* defaultLeadTime, CZTExpression* defaultResQty);
  void CompleteSingleSite(CZTBItem* item, CZTBUseBomInstruction* instruction, int32_t t);
  void CompleteMultiSite(CZTBWork* work, CZTBItem* item, CZTBUseBomInstruction* instruction,
                         bool keepExisting, int32_t t, CZTExpression* defaultLeadTime,
                         CZTExpression* defaultResQty);
  void SetCapacityExpr(CZTBUseBomInstruction* instruction, int32_t t,
                       const CZTExpression* expression, CZTObject* source);
  CZTBUseBomInstruction* CreateUseInstruction(CZTObject* master, CZTObject* useInstructionMaster);
  // Whether the object is still the live object the id names.
  bool IsLive(const CZTObject* object, int32_t objectID) const;
  // One day, the capacity of last resort in single-site mode.
  CZTExpression* GetDefaultLeadTime();

  CZTBProject* project_;
  // Compiled at the first use rather than with the project: a project
  // that never assigns then holds no expression of its own when it goes.
  std::unique_ptr<CZTExpression> defaultLeadTime_;
  int32_t mrpResourceId_ = 0;
  std::vector<CZTBUseBomInstruction*> createdInstructions_;
  std::vector<CZTBUseBomInstruction*> resourcedInstructions_;
  SourceMap capacityExprSources_;
  SourceMap resQtyExprSources_;
  // Object ids of the recorded instructions, so that Restore leaves alone
  // an instruction deleted meanwhile instead of touching freed memory.
  std::map<const CZTBUseBomInstruction*, int32_t> recordedIDs_;
};
