// Undo records of property edits. Each holds the id of its object, looks the
// object up when it executes and runs the inverse through the undoable edits
// with recording on, so its own inverse lands on the other list.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objmodel/undo/ztcommand.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

class CZTObject;

// Undoes a put: removes the value at the position.
class CZTCmd_RemoveProperty : public CZTCommand {
 public:
  CZTCmd_RemoveProperty(int32_t objectID, int32_t propertyID, int32_t position);
  ~CZTCmd_RemoveProperty() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetObjectID() const { return objectID_; }
  int32_t GetPropertyID() const { return propertyID_; }
  int32_t GetPosition() const { return position_; }

 private:
  int32_t objectID_;
  int32_t propertyID_;
  int32_t position_;
};

// Undoes a put into a list kept sorted by object id, where positions move:
// removes the value wherever it now stands.
class CZTCmd_RemovePropertyByValue : public CZTCommand {
 public:
  CZTCmd_RemovePropertyByValue(const CZTObject* object, int32_t propertyID, const CZTValue& value);
  ~CZTCmd_RemovePropertyByValue() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetObjectID() const { return objectID_; }
  int32_t GetPropertyID() const { return propertyID_; }
  const CZTValue& GetValue() const { return value_; }

 private:
  int32_t objectID_;
  int32_t propertyID_;
  CZTValue value_;  // deep copy, owned
};

// Undoes a removal: puts the old value back at its position.
class CZTCmd_PutProperty : public CZTCommand {
 public:
  CZTCmd_PutProperty(int32_t objectID, int32_t propertyID, const CZTValue& value, int32_t position);
  ~CZTCmd_PutProperty() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetObjectID() const { return objectID_; }
  int32_t GetPropertyID() const { return propertyID_; }
  const CZTValue& GetValue() const { return value_; }
  int32_t GetPosition() const { return position_; }

 private:
  int32_t objectID_;
  int32_t propertyID_;
  CZTValue value_;  // deep copy, owned
  int32_t position_;
};

// Undoes a modification: writes the old value back at its position.
class CZTCmd_ModifyProperty : public CZTCommand {
 public:
  CZTCmd_ModifyProperty(int32_t objectID, int32_t propertyID, const CZTValue& oldValue,
                        int32_t position);
  ~CZTCmd_ModifyProperty() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  int32_t GetObjectID() const { return objectID_; }
  int32_t GetPropertyID() const { return propertyID_; }
  const CZTValue& GetValue() const { return value_; }
  int32_t GetPosition() const { return position_; }

 private:
  int32_t objectID_;
  int32_t propertyID_;
  CZTValue value_;  // deep copy, owned
  int32_t position_;
};

// Undoes a replacement of every value: puts the old list back.
class CZTCmd_ModifyPropertyBulk : public CZTCommand {
 public:
  CZTCmd_ModifyPropertyBulk(int32_t objectID, int32_t propertyID);
  ~CZTCmd_ModifyPropertyBulk() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

  // Appends a deep copy; an object held as id stays an id.
  void AppendValue(const CZTValue& value);
  int32_t GetObjectID() const { return objectID_; }
  int32_t GetPropertyID() const { return propertyID_; }
  const std::vector<CZTValue>& GetValues() const { return values_; }

 private:
  int32_t objectID_;
  int32_t propertyID_;
  std::vector<CZTValue> values_;  // deep copies, owned
};

// Undoes the re-keying of a property or class definition whose code changed:
// gives it back its former code and registers it under it.
class CZTCmd_LookupUtil : public CZTCommand {
 public:
  CZTCmd_LookupUtil(int32_t definitionID, InternedString formerCode, bool project);
  ~CZTCmd_LookupUtil() override;
  bool Execute(CZTSynchroChangeSet* changeSet) override;
  void WriteTrace(CZTCommandTrace& trace) override;

 private:
  int32_t objectID_;
  InternedString code_;
  bool project_;
};
