// What business objects ask of the temporary completion of masters that an
// assignment run applies (the manager lives with the assignment engine):
// which object supplied an instruction's temporary expressions. The project
// owns one manager, made through the factory the scheduling layer installs
// at start-up; without a factory a project has none, and every instruction
// is its own source.
#pragma once

#include <memory>

class CZTBProject;
class CZTBUseBomInstruction;
class CZTObject;

class IZTBTemporalMasterSources {
 public:
  virtual ~IZTBTemporalMasterSources() = default;

  // The object recorded as HOLDER of the instruction's temporary capacity
  // (resource-quantity) expression; null when none is recorded.
  virtual CZTObject* FindCapacityExprSource(const CZTBUseBomInstruction* instruction) const = 0;
  virtual CZTObject* FindResQtyExprSource(const CZTBUseBomInstruction* instruction) const = 0;
};

using TemporalMasterManagerFactory = std::unique_ptr<IZTBTemporalMasterSources> (*)(CZTBProject*);

// Null removes the factory.
void SetTemporalMasterManagerFactory(TemporalMasterManagerFactory factory);
// The project's manager; null without a factory.
std::unique_ptr<IZTBTemporalMasterSources> CreateTemporalMasterManager(CZTBProject* project);
