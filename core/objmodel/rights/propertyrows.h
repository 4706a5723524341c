// How the tabbed property window orders its tabs, and the element rows it
// shows under a multi-valued property: how many, their labels, and whether
// a row for a new element is offered.
#pragma once

#include <cstdint>
#include <string>

class CZTObject;

double GetPropertyTabSortKey(int32_t tabID, int32_t classNumber);
int32_t GetArrayRowCount(const CZTObject* object, uint32_t propertyID);
// index is 1-based; the label is empty for a null object.
void GetArrayRowLabel(const CZTObject* object, uint32_t propertyID, int32_t index, std::wstring& out);
bool HasNewElementRow(const CZTObject* object, uint32_t propertyID);
