// Sales-plan structure routines: which layout the project's sales plans use,
// whether a plan is an aggregate plan, and the walk from a daily plan to its
// aggregate plan.
//
// With the old layout aggregates are children of the sales-plan table
// (TableID 144, else the aggregate table 148) and daily plans children of
// their aggregate or named to it by code; with the new layout a daily plan
// points to its aggregate through a link property.
#pragma once

#include <cstdint>

class CZTObject;

inline constexpr uint32_t kZTBSalesPlan_Item = 2072;
inline constexpr uint32_t kZTBSalesPlan_Customer = 2075;
inline constexpr uint32_t kZTBSalesPlan_PeriodExpr = 2088;
inline constexpr uint32_t kZTBSalesPlan_Type = 2089;
inline constexpr uint32_t kDailySalesPlan_AggregateSalesPlanCode = 2126;
inline constexpr uint32_t kZTBDailySalesPlan_AggregateSalesPlan = 2127;
inline constexpr uint32_t kProject_SalesPlanType = 2522;

inline constexpr int32_t kSalesPlanTypeProduct = 60;
inline constexpr int32_t kSalesPlanTypeBacklog = 70;

inline constexpr int32_t kTableID_SalesPlan = 144;
inline constexpr int32_t kTableID_AggregateSalesPlan = 148;

// Whether the project's Project_SalesPlanType, read through its definition
// (the project's own value, else the definition's default), is the Enum 0
// ("Old"). False for a null project.
bool IsSalesPlanTypeOld(const CZTObject* project);

// A null plan is none. A plan with a parent is an aggregate exactly when its
// class is 153; a plan without parent is one when it names no aggregate (no
// readable, non-empty DailySalesPlan_AggregateSalesPlanCode).
bool IsAggregateSalesPlan(const CZTObject* plan);

// The aggregate of a daily plan. Old layout: the parent, else the plan named
// by DailySalesPlan_AggregateSalesPlanCode among the children of the
// project's table 144 (148 when 144 is missing). New layout: the stored
// object of kZTBDailySalesPlan_AggregateSalesPlan. Null when none.
CZTObject* GetAggregateSalesPlan(const CZTObject* plan, bool oldStructure);

// The project a plan belongs to: its owning project, else the root's active
// project; null without either.
CZTObject* GetSalesPlanProject(const CZTObject* plan);
