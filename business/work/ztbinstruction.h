// Instructions of works and masters. CZTBInstruction keeps the owner (the
// work or master the instruction belongs to); CZTBUseInstruction says which
// resource a task uses and when: a list of time spans with a factor each.
// The work owns its use instructions; a use instruction references, never
// owns, its resource and its master use instruction.
#pragma once

#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTBWork;

// Class number of the instruction base (no enumerator of its own).
inline constexpr int32_t kZTBInstructionClassID = 240;

class CZTBInstruction : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"Instruction";

  explicit CZTBInstruction(const wchar_t* code, int32_t classNumber = kZTBInstructionClassID);
  CZTBInstruction(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBInstruction() override;

  // A new instruction base object with no owner.
  static CZTBInstruction* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  int32_t GetClassID() const override;
  // Takes the instruction out of its owner's list and clears the owner;
  // false when nothing was removed (the owner then stays).
  bool DetachFromOwner() override;
  CZTObject* GetOwner() const override { return m_owner; }
  // Only stores the owner; no list changes.
  void SetOwner(CZTObject* owner) override { m_owner = owner; }

  // The operation the instruction belongs to: an operation-like owner
  // itself, else the owner's parent; null without a work owner.
  CZTBWork* GetOperation() const;
  // The owner when it is a task, else null.
  CZTBWork* GetOwnerTask() const;
  // The order of the owning work; null without owner.
  CZTObject* GetOrder() const;

 private:
  CZTObject* m_owner = nullptr;
};

class CZTBUseInstruction : public CZTBInstruction {
 public:
  static constexpr const wchar_t* kDefaultCode = L"UseInstruction";

  CZTBUseInstruction();
  explicit CZTBUseInstruction(const wchar_t* code);
  CZTBUseInstruction(InternedString code, InternedCodeTag);
  ~CZTBUseInstruction() override;

  static CZTBUseInstruction* CreateObject();

  const std::type_info& GetRuntimeClass() const override;
  void Serialize(zt::CArchive& archive) override;
  int32_t GetClassID() const override;
  void SerializeExtra(zt::CArchive& archive) override;
  uint32_t GetOwnerPropertyID() const override;
  uint32_t GetOwnerListPropertyID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // Whether the id is answered from the members (or computed) here.
  static bool IsMemberHeldProperty(uint32_t propertyID);

  // ---- Spans ----------------------------------------------------------------
  int32_t GetSpanCount() const { return static_cast<int32_t>(m_timeArray.size() / 2); }
  // Span n (0-based) with its factor; false, outputs untouched, past the end.
  bool GetTimeSpan(int32_t n, UTime& start, UTime& end, double& factor) const;
  UTime GetStartTime() const { return m_startTime; }
  void SetStartTime(UTime time) { m_startTime = time; }
  // The last time-array entry; INT_MAX when the array is empty.
  UTime GetEndTime() const { return m_timeArray.empty() ? INT_MAX : m_timeArray.back(); }
  UTimeSpan GetTotalUseTime() const { return m_totalUseTime; }
  const std::vector<UTime>& GetTimeArray() const { return m_timeArray; }
  const std::vector<double>& GetResQty() const { return m_resQty; }
  // Exactly one span; factors and total use time unchanged.
  void SetSingleSpan(UTime start, UTime end);
  // Replaces spans, factors, start and total use time; nothing changes for
  // an empty time list; an empty factor list appends 1.0 to the factors.
  void SetSpans(const std::vector<UTime>& times, const std::vector<double>& factors);
  // The factor-weighted use still to come after t (all of it for no time).
  double SumRemainingUse(UTime t) const;

  // ---- Links ----------------------------------------------------------------
  CZTBResource* GetResource() const { return m_resource; }
  // Moves the instruction to the resource: detached from the old one, put
  // into the new one's pending list. True when a new resource was set.
  bool SetResource(CZTBResource* resource);
  CZTObject* GetMasterUseInstruction() const { return m_masterUseInstruction; }
  void SetMasterUseInstruction(CZTObject* master, bool addToMasterList);
  // Whether this is its work's main-resource instruction.
  bool IsMainResource() const;

  bool IsResFixed() const;
  void SetResFixed(bool on);
  bool IsQtyNotConsumedDuringSuspend() const;
  void SetQtyNotConsumedDuringSuspend(bool on);

 private:
  bool ReadMember(uint32_t propertyID, CZTValue& value, int32_t position) const;
  bool PutMember(uint32_t propertyID, const CZTValue& value, int32_t position, bool resolve);
  bool RemoveMemberAt(uint32_t propertyID, int32_t position);
  bool RemoveMemberValue(uint32_t propertyID, const CZTValue& value);
  bool ModifyMember(uint32_t propertyID, const CZTValue& value, int32_t position);
  // Reads a property of the order (position 0) for the derived order ids.
  bool ReadFromOther(const CZTObject* other, uint32_t id, CZTValue& value) const;
  CZTObject* DerivedSource(uint32_t propertyID, uint32_t& sourceID) const;

  CZTBResource* m_resource = nullptr;
  UTimeSpan m_totalUseTime = 0;
  std::vector<double> m_resQty;
  std::vector<UTime> m_timeArray;
  UTime m_startTime = INT_MAX;
  CZTObject* m_masterUseInstruction = nullptr;
};

// The object as a use instruction, or null when it is none.
CZTBUseInstruction* ToUseInstruction(CZTObject* object);

// Rounding and the zero test of the scheduling code (TruncateDoubleToInt is
// in core/util/truncatedouble.h).
double RoundHalfAwayFromZero(double x);
inline bool IsNearZero(double x) { return -1e-6 < x && x < 1e-6; }
