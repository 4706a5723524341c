// The open document's workspace as the model asks for it: the root's child
// "Workspace", looked up on every call so that no pointer outlives it, and
// the settings the expression language reads from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CZTGWorkspace;

// Null when no document (no root or no workspace child) is open.
CZTGWorkspace* GetActiveWorkspace();

// The workspace's string display method; noWorkspace when none is open.
int32_t GetActiveStringDisplayMethod(int32_t noWorkspace);
// The workspace's two value-format options; false (both 0) without one.
bool GetActiveValueFormatOptions(int32_t& option1, int32_t& option2);
// The locale identifier of the workspace's settings; the user's locale
// while no workspace is open.
uint32_t GetActiveLocaleID();
// Replaces the top status-bar text of the workspace; nothing without one.
void SetActiveTopStatusText(const std::wstring& text);
// The workspace's property-organiser property ids; empty without one.
std::vector<int32_t> GetActiveOrganizerPropertyIds();
// The workspace's operation mode; noWorkspace when none is open.
int32_t GetActiveOperationMode(int32_t noWorkspace);
