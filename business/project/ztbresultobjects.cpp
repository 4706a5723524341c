#include "business/project/ztbresultobjects.h"

#include "core/objmodel/definitions/ztclassids.h"

namespace {

constexpr int32_t kClassNumberSearchSchedulingResult = 243;
constexpr int32_t kClassNumberOFV = 251;
constexpr int32_t kClassNumberResLoadGraph = 257;
constexpr int32_t kClassNumberWorkingPatternGraph = 258;
constexpr int32_t kClassNumberInventoryGraph = 259;
constexpr int32_t kClassNumberBudget1 = 265;
constexpr int32_t kClassNumberOvertimeShift = 274;

}  // namespace

#define ZT_DEFINE_RESULT_CLASS(ClassName, ClassNumber)                                   \
  ClassName::ClassName(const wchar_t* code) : CZTObject(code, ClassNumber) {}            \
  ClassName::ClassName(InternedString code, InternedCodeTag)                             \
      : CZTObject(code, ClassNumber, kInternedCode) {}                                   \
  ClassName::~ClassName() = default;                                                     \
  ClassName* ClassName::CreateObject() { return new ClassName(kDefaultCode); }           \
  int32_t ClassName::GetClassID() const { return ClassNumber; }

ZT_DEFINE_RESULT_CLASS(CZTBCustomer, kZTBCustomer)
ZT_DEFINE_RESULT_CLASS(CZTBSchedEvalResult, kZTBSchedEvalResult)
ZT_DEFINE_RESULT_CLASS(CZTBSearchSchedulingResult, kClassNumberSearchSchedulingResult)
ZT_DEFINE_RESULT_CLASS(CZTBOFV, kClassNumberOFV)
ZT_DEFINE_RESULT_CLASS(CZTBResLoadGraph, kClassNumberResLoadGraph)
ZT_DEFINE_RESULT_CLASS(CZTBWorkingPatternGraph, kClassNumberWorkingPatternGraph)
ZT_DEFINE_RESULT_CLASS(CZTBInventoryGraph, kClassNumberInventoryGraph)
ZT_DEFINE_RESULT_CLASS(CZTBBudget1, kClassNumberBudget1)
ZT_DEFINE_RESULT_CLASS(CZTBOvertimeShift, kClassNumberOvertimeShift)

#undef ZT_DEFINE_RESULT_CLASS

CZTBKPIEvalResult::CZTBKPIEvalResult(const wchar_t* code) : CZTObject(code, kZTOKPIEvalResult) {}
CZTBKPIEvalResult::CZTBKPIEvalResult(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOKPIEvalResult, kInternedCode) {}
CZTBKPIEvalResult::~CZTBKPIEvalResult() = default;
CZTBKPIEvalResult* CZTBKPIEvalResult::CreateObject() { return new CZTBKPIEvalResult(kDefaultCode); }

CZTBScheduleSummary::CZTBScheduleSummary(const wchar_t* code, int32_t classNumber)
    : CZTObject(code, classNumber) {}
CZTBScheduleSummary::CZTBScheduleSummary(InternedString code, int32_t classNumber, InternedCodeTag)
    : CZTObject(code, classNumber, kInternedCode) {}
CZTBScheduleSummary::~CZTBScheduleSummary() = default;
