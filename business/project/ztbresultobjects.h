// The small result and data objects of the business model: customers,
// evaluation and search results, schedule summaries, graphs, budgets and
// overtime shifts. They hold their data in the value store like any object;
// each is a class of its own so the factory and the archive make the right
// class for its number.
#pragma once

#include <cstdint>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

// Declares a result class with a default code for the objects the archive
// makes empty.
#define ZT_DECLARE_RESULT_CLASS(ClassName, DefaultCode)              \
  class ClassName : public CZTObject {                               \
   public:                                                           \
    static constexpr const wchar_t* kDefaultCode = DefaultCode;      \
    explicit ClassName(const wchar_t* code = kDefaultCode);          \
    ClassName(InternedString code, InternedCodeTag);                 \
    ~ClassName() override;                                           \
    static ClassName* CreateObject();                                \
    int32_t GetClassID() const override;                             \
  }

ZT_DECLARE_RESULT_CLASS(CZTBCustomer, L"Customer");
ZT_DECLARE_RESULT_CLASS(CZTBSchedEvalResult, L"SchedEvalResult");
ZT_DECLARE_RESULT_CLASS(CZTBSearchSchedulingResult, L"SearchSchedulingResult");
ZT_DECLARE_RESULT_CLASS(CZTBOFV, L"OFV");
ZT_DECLARE_RESULT_CLASS(CZTBResLoadGraph, L"ResLoadGraph");
ZT_DECLARE_RESULT_CLASS(CZTBWorkingPatternGraph, L"WorkingPatternGraph");
ZT_DECLARE_RESULT_CLASS(CZTBInventoryGraph, L"InventoryGraph");
ZT_DECLARE_RESULT_CLASS(CZTBBudget1, L"Budget1");
ZT_DECLARE_RESULT_CLASS(CZTBOvertimeShift, L"OvertimeShift");

#undef ZT_DECLARE_RESULT_CLASS

// KPI evaluation result (class 168). Like a plain object it answers 0 from
// GetClassID; its class number is that of its class definition.
class CZTBKPIEvalResult : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"KPIEvalResult";
  explicit CZTBKPIEvalResult(const wchar_t* code = kDefaultCode);
  CZTBKPIEvalResult(InternedString code, InternedCodeTag);
  ~CZTBKPIEvalResult() override;
  static CZTBKPIEvalResult* CreateObject();
};

// Purchase and manufacturing schedule summaries (classes 164 and 165, one
// class); answers 0 from GetClassID like a plain object.
class CZTBScheduleSummary : public CZTObject {
 public:
  CZTBScheduleSummary(const wchar_t* code, int32_t classNumber);
  CZTBScheduleSummary(InternedString code, int32_t classNumber, InternedCodeTag);
  ~CZTBScheduleSummary() override;
};
