// Small operations on command trees for the parameter selector, the
// property window, the document and the XML export: the parameters offered
// to the user, the standard presets, the colour of built-in parameters and
// the parameters a tree calls.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

class CZTObject;
class IZTPCommand;

inline constexpr uint32_t kCommand_Color = 2671;
inline constexpr uint32_t kCommand_ParameterType = 2685;
inline constexpr uint32_t kCommand_DisplayOrder = 2686;
inline constexpr int32_t kSystemParameterColor = 10637342;  // red 30, green 80, blue 162
inline constexpr const wchar_t* kPresetPrefix = L"Default QK Scheduling Parameter ";
inline constexpr const wchar_t* kCustomPresetPrefix = L"Default QK Scheduling Parameter C";

// Command_ParameterType (the command's value, else the default) is "R".
bool IsParameterTypeR(const CZTObject* command);
// The scheduling parameters below root, depth first, each followed by
// those below it; a parameter left out takes its sub-parameters with it.
void CollectSchedulingParameters(CZTObject* root, std::vector<CZTObject*>& out, bool onlyPresets,
                                 bool excludeCustomPresets, bool wantTypeR);
// Every parameter of type "S" below root: the parameter selector's list.
void CollectSchedulingParametersForSelector(CZTObject* root, std::vector<CZTObject*>& out);
// 0 no preset, 1 a standard preset, 2 a custom slot.
int32_t GetPresetKind(const CZTObject* command);
// Gives the built-in scheduling parameters below command their colour.
void ColorSystemSchedulingParameters(CZTObject* command);
// The parameters the tree's reference executors call, each once.
void CollectReferencedParameters(CZTObject* command, std::vector<CZTObject*>& out,
                                 std::set<CZTObject*>& visited);
// The choices of Command_AssignmentDirection offered for a command.
void GetAssignmentDirectionChoices(const CZTObject* command, std::vector<int32_t>& out);

// Takes the properties a command class no longer has (two retired ids) out of
// its class definition's usable and displayed property lists.
void DropRetiredClassProperties(int32_t classNumber, uint32_t firstRetired, uint32_t secondRetired);
