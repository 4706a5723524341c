#include "scheduling/commands/commandutilities.h"

#include <cwchar>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "scheduling/commands/commandparameters.h"
#include "scheduling/commands/ztpcommand_refexecutor.h"

namespace {

bool CodeStartsWith(const CZTObject* object, const wchar_t* prefix) {
  const wchar_t* code = object ? object->GetCode() : nullptr;
  return code && std::wcsncmp(code, prefix, std::wcslen(prefix)) == 0;
}

bool IsParameter(const CZTObject* object) {
  return object && object->GetClassNumber() == kZTPDefaultSchedulingParameter;
}

}  // namespace

bool IsParameterTypeR(const CZTObject* command) {
  if (!command) return false;
  CZTValue value;
  if (!command->GetPropertyValue(kCommand_ParameterType, value, 1)) {
    CZTPropertyDef* def = FindParameterDefinition(kCommand_ParameterType);
    const CZTValue* fallback = def ? def->GetDefaultValue() : nullptr;
    if (!fallback) return false;
    CZTValue::CopyShallow(value, *fallback);
  }
  return value.GetType() == kValueTypeEnum && value.GetInt4() == 1;
}

void CollectSchedulingParameters(CZTObject* root, std::vector<CZTObject*>& out, bool onlyPresets,
                                 bool excludeCustomPresets, bool wantTypeR) {
  if (!root) return;
  const int32_t count = root->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = root->GetChildAt(i);
    if (!IsParameter(child)) continue;
    if (onlyPresets && !CodeStartsWith(child, kPresetPrefix)) continue;
    if (excludeCustomPresets && CodeStartsWith(child, kCustomPresetPrefix)) continue;
    if (IsParameterTypeR(child) != wantTypeR) continue;
    out.push_back(child);
    CollectSchedulingParameters(child, out, onlyPresets, excludeCustomPresets, wantTypeR);
  }
}

void CollectSchedulingParametersForSelector(CZTObject* root, std::vector<CZTObject*>& out) {
  CollectSchedulingParameters(root, out, false, false, false);
}

int32_t GetPresetKind(const CZTObject* command) {
  if (!CodeStartsWith(command, kPresetPrefix)) return 0;
  return CodeStartsWith(command, kCustomPresetPrefix) ? 2 : 1;
}

void ColorSystemSchedulingParameters(CZTObject* command) {
  if (!command) return;
  const int32_t count = command->GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = command->GetChildAt(i);
    if (!child) continue;
    if (IsParameter(child) && child->IsSystemObject()) {
      CZTValue colour;
      colour.SetColor(kSystemParameterColor);
      if (child->GetValueCount(kCommand_Color) > 0)
        child->ModifyPropertyValueBase(kCommand_Color, colour, 1);
      else
        child->PutPropertyValueBase(kCommand_Color, colour, 0);
    }
    ColorSystemSchedulingParameters(child);
  }
}

void CollectReferencedParameters(CZTObject* command, std::vector<CZTObject*>& out,
                                 std::set<CZTObject*>& visited) {
  if (!command) return;
  std::vector<CZTObject*> below;
  command->CollectDescendants(below);
  for (CZTObject* object : below) {
    if (object->GetClassNumber() != CZTPCommand_RefExecutor::kClassNumber) continue;
    CZTObject* parameter = GetReferencedParameter(object);
    if (!parameter || !visited.insert(parameter).second) continue;
    out.push_back(parameter);
    CollectReferencedParameters(parameter, out, visited);
  }
}

void GetAssignmentDirectionChoices(const CZTObject* /*command*/, std::vector<int32_t>& out) {
  for (int32_t choice : {1, 2, 3, 5, 6}) out.push_back(choice);
}

void DropRetiredClassProperties(int32_t classNumber, uint32_t firstRetired, uint32_t secondRetired) {
  CZTRootObject* root = GetRootObject();
  CZTClassDef* classDef = root ? root->GetClassDef(classNumber) : nullptr;
  if (!classDef) return;
  auto retired = [&](uint32_t id) { return id == firstRetired || id == secondRetired; };
  for (int32_t i = classDef->GetValueCount(kZTOClassDef_UsablePropertyID); i >= 1; --i) {
    CZTValue value;
    if (classDef->GetPropertyValue(kZTOClassDef_UsablePropertyID, value, i) &&
        retired(static_cast<uint16_t>(value.GetInt4())))
      classDef->RemovePropertyValueAt(kZTOClassDef_UsablePropertyID, i, false);
  }
  for (int32_t i = classDef->GetValueCount(kZTOClassDef_DisplayedProperties); i >= 1; --i) {
    CZTValue value;
    if (!classDef->GetPropertyValue(kZTOClassDef_DisplayedProperties, value, i) ||
        value.GetType() != kValueTypeObject)
      continue;
    auto* def = dynamic_cast<CZTPropertyDef*>(value.GetObject());
    if (def && retired(def->GetPropertyID()))
      classDef->RemovePropertyValueAt(kZTOClassDef_DisplayedProperties, i, false);
  }
}
