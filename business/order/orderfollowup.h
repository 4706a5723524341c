// Derived state of orders after their planning or result properties change.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

class CZTObject;

void OnOrderPropertyChanged(const std::vector<CZTObject*>& objects, uint32_t propertyID);
// Removes the result properties the order's status does not allow.
void ClearOrderResults(CZTObject* order);
// A set result quantity completes the order.
void CompleteOrderFromResult(CZTObject* order, bool record);
// Makes the order an order group when its group properties say so.
void OnOrderGroupPropertyChanged(CZTObject* order, uint32_t propertyID);
// Re-applies the result information of the order's operations (only those
// whose object ids are in ids, when given and not empty); upstream passes
// each operation's completion to its suppliers instead.
void ApplyOrderResults(CZTObject* order, bool upstream, const std::unordered_set<int32_t>* ids);
