// How busy a resource is in a period: the free share of its capacity, with
// or without a condition on the use instructions that count, the
// resource-quantity time, and the setup, production and teardown time
// planned on it.
//
// The share and the quantity times are sums of the resource's capacity and
// free time series (its original and current spare-time lists). Only the
// used quantity time fails its call when the sums cannot be taken (no
// resource, a period the series do not cover).
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>

#include "core/objmodel/values/zttypes.h"

class CZTBResource;
class CZTBWork;
struct EvaluationOptions;
struct OperatorContext;

// The answer of a load engine whose figure could not be measured; the
// bodies make their call fail on it.
inline constexpr double kLoadNotMeasured = DBL_MAX;

// The active project's scheduling period; 2147483647 for both without a
// project.
void GetSchedulingPeriod(UTime& from, UTime& to);
// ResourceLoad, ResourceLoadIF and ResourceLoadByResourceQtyTime: either end
// outside 86400..2147397247 gives the scheduling period.
void SettleLoadPeriod(UTime& from, UTime& to);
// The span forms: from + span when from lies in 86400..2147397247 (an end
// past the 32-bit range is 2147483647), else the scheduling period.
void SettleLoadPeriodForSpan(UTime from, UTimeSpan span, UTime& periodFrom, UTime& periodTo);
// GetResourceQtyTime: as SettleLoadPeriod, and also when from is not
// before to.
void SettleQtyTimePeriod(UTime& from, UTime& to);

// The engines, on a settled period unless said otherwise. A condition text
// of exactly "TRUE" counts every use instruction; any other is compiled
// through the query-condition pool and decides per use instruction (TARGET
// the use instruction, ME, OTHER and HOLDER from the context, which may be
// null).
// The free share: 1 without work, 0 at full load, -DBL_MAX for work on a
// resource without capacity; 1 for a null resource.
double ResourceLoadOfPeriod(CZTBResource* resource, UTime from, UTime to);
// Settle the period themselves.
double ResourceLoadWithFilter(CZTBResource* resource, UTime from, UTime to,
                              const std::wstring& conditionText, const OperatorContext* context,
                              EvaluationOptions* options);
double ResourceLoadWithFilterForSpan(CZTBResource* resource, UTime from, UTimeSpan span,
                                     const std::wstring& conditionText,
                                     const OperatorContext* context, EvaluationOptions* options);
// Resource-quantity seconds taken by the counted use instructions;
// kLoadNotMeasured for a null resource too.
double ResourceQtyTimeWithFilter(CZTBResource* resource, UTime from, UTime to,
                                 const std::wstring& conditionText, const OperatorContext* context,
                                 EvaluationOptions* options);
// Resource-quantity seconds of capacity: DBL_MAX (the unset number, a
// value) for a null resource or a period the series do not cover.
bool ResourceQtyTimeOfPeriod(CZTBResource* resource, UTime from, UTime to, double& seconds);

// The weighted UseInst_TotalUseTime of the setup (3), production (2) and
// teardown (4) tasks whose use instructions on the resource start in
// [from, to); each weighed by the task's inverse expansion rate.
struct PeriodTaskTimes {
  double setup = 0.0;
  double production = 0.0;
  double teardown = 0.0;
};
void SumPeriodTaskTimes(const CZTBResource& resource, UTime from, UTime to, PeriodTaskTimes& times);

// Installs the bodies of the load functions and the interpreter's call
// routines of their ids; done by the scheduling layer's start-up.
void InstallResourceLoadFunctions();
