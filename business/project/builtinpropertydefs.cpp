#include "business/project/builtinpropertydefs.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "business/project/builtinpropertytable.h"
#include "business/project/featurepropertydefs.h"
#include "business/project/ztbproject.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr int32_t kNoExpressionClass = 0xFFFF;
constexpr int32_t kSchedEvalResultClass = 143;
constexpr uint32_t kDaysTextPatternID = 26023;
constexpr uint16_t kIMasterFinalItemCode = 590;
constexpr uint16_t kIMasterProcCode = 594;
constexpr uint16_t kUseInstOperationStartingOrder = 2781;
constexpr uint16_t kNoLinkID = 0xFFFF;

uint16_t LinkID(int32_t id) { return id < 0 ? kNoLinkID : static_cast<uint16_t>(id); }

// The attributes of each definition, found by property id.
const std::unordered_map<uint16_t, std::pair<size_t, size_t>>& AttrIndex() {
  static const std::unordered_map<uint16_t, std::pair<size_t, size_t>> index = [] {
    std::unordered_map<uint16_t, std::pair<size_t, size_t>> out;
    const auto attrs = BusinessDefAttrs();
    for (size_t i = 0; i < attrs.size(); ++i) {
      auto [it, added] = out.try_emplace(attrs[i].propertyID, i, i + 1);
      if (!added) it->second.second = i + 1;
    }
    return out;
  }();
  return index;
}

void PutExpression(CZTPropertyDef* def, uint32_t propertyID, const wchar_t* text, int32_t meClass,
                   int32_t holderClass) {
  auto* expression = new CZTExpression(text, meClass, kNoExpressionClass, holderClass);
  CZTValue value(kValueTypeExpression, expression);
  def->PutPropertyValueMove(propertyID, value, 0);
}

void ApplyAttr(CZTPropertyDef* def, const BusinessDefAttr& a) {
  using A = BusinessDefAttrKind;
  switch (a.kind) {
    case A::kBooleanEnum:
      def->MakeBooleanEnumDef();
      break;
    case A::kEnumerators:
      if (CZTEnumDefinition* enumDef = def->GetEnumDef(true)) {
        const auto all = BusinessDefEnumerators();
        for (int32_t i = a.i1; i < a.i1 + a.i2; ++i) {
          const BusinessDefEnumerator& e = all[static_cast<size_t>(i)];
          // A number the enumeration holds already is not added twice.
          if (enumDef->FindByNumber(e.number)) continue;
          if (e.displayText) enumDef->AddEnumerator(e.number, e.name, e.displayText);
          else enumDef->AddEnumerator(e.number, e.name);
        }
      }
      break;
    case A::kLinkInfo:
      def->SetLinkInfo(a.i1 != 0, LinkID(a.i2), LinkID(a.i3));
      break;
    case A::kInverse:
      def->SetInversePropertyID(LinkID(a.i1));
      break;
    case A::kCodePartner:
      def->SetCodePropertyID(LinkID(a.i1));
      break;
    case A::kObjectPartner:
      def->SetObjectPointerPropertyID(LinkID(a.i1));
      break;
    case A::kTargetClass:
      def->SetTargetClassID(a.i1);
      break;
    case A::kWBSParent:
      def->SetWBSParent(a.text);
      break;
    case A::kTimeSpanUnit:
      def->SetTimeSpanUnit(a.i1);
      break;
    case A::kControlID:
      def->SetControlID(a.i1);
      break;
    case A::kStoreObjectByID:
      def->SetFlag(kPropDefFlag_StoreObjectByID, true);
      break;
    case A::kBackColorExpr:
      def->SetBackColorExpr(new CZTExpression(a.text, a.i1, kNoExpressionClass, kNoExpressionClass));
      break;
    case A::kVirtualExpr:
      PutExpression(def, kPropertyDef_VirtualPropertyExpression, a.text, a.i1, kNoExpressionClass);
      break;
    case A::kDaysTextExpr:
      SetDaysTextExpression(def, a.text);
      break;
  }
}

void ApplyAttrs(CZTPropertyDef* def) {
  const auto& index = AttrIndex();
  const auto found = index.find(def->GetPropertyID());
  if (found == index.end()) return;
  const auto attrs = BusinessDefAttrs();
  for (size_t i = found->second.first; i < found->second.second; ++i) ApplyAttr(def, attrs[i]);
}

// Two code properties of the integrated master changed type after 1.0.3.
void UpgradeIntegratedMasterCodes(CZTRootObject* root, CZTBProject* project) {
  if (!project->IsFileVersionAtMost(1, 0, 3)) return;
  if (CZTPropertyDef* def = root->GetPropertyDef(kIMasterFinalItemCode)) {
    def->Rename(L"IMaster_FinalItemCode");
    def->SetValueType(kValueTypeWBSRef);
  }
  if (CZTPropertyDef* def = root->GetPropertyDef(kIMasterProcCode)) def->SetValueType(kValueTypeWBSRef);
}

// A definition made while a read project is set up shows the operation's
// starting order; a new project's does not.
void SetStartingOrderDisplayModifier(CZTRootObject* root, CZTPropertyDef* def) {
  if (root->GetEditMode() != kEditMode_Idle) return;
  constexpr int32_t kUseInstructionClass = 24;
  PutExpression(def, kZTOPropertyDef_DisplayModifierExpression, L"ME.UseInst_Operation.Work_StartingOrder",
                kUseInstructionClass, kUseInstructionClass);
  PutExpression(def, kZTOPropertyDef_DisplayModifierInverseTransformExpression,
                L"HOLDER.UseInst_Operation.Work_StartingOrder=IF(Len(INPUT)>0,FindNumberL(INPUT,1),DELETE)",
                kNoExpressionClass, kUseInstructionClass);
}

void RunMasterDefinitions(CZTBProject* project) { project->RegisterV9PropertyDefs(); }

void RunFeatureDefinitions(CZTBProject* project) { RunProjectFeatureRoutines(project); }

}  // namespace

CZTClassDef* FindOrCreateClassDef(int32_t classNumber, const wchar_t* code) {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (!project) return nullptr;
  if (CZTClassDef* found = root->GetClassDef(classNumber, true)) return found;
  CZTClassDef* created =
      project->RegisterClassDef(classNumber, CZTStringPool::Instance().Intern(code), true);
  if (created) root->TrackChangedObject(created);
  return created;
}

void SetDaysTextExpression(CZTPropertyDef* definition, const wchar_t* source) {
  if (!definition || !source) return;
  // A missing text would come back as its id, which must not be compiled.
  std::wstring text = zt::FindLangString(kDaysTextPatternID, zt::GetCurrentLanguage())
                          .value_or(L"IF(FValid(%1),Format(%1/1d,'0.##')+'日','')");
  const std::wstring replacement(source);
  for (size_t at = text.find(L"%1"); at != std::wstring::npos; at = text.find(L"%1", at + replacement.size()))
    text.replace(at, 2, replacement);
  PutExpression(definition, kPropertyDef_VirtualPropertyExpression, text.c_str(), kSchedEvalResultClass,
                kNoExpressionClass);
}

void RegisterBuiltInPropertyDefs() {
  CZTRootObject* root = GetRootObject();
  CZTBProject* project = root ? CZTBProject::From(root->GetActiveProject()) : nullptr;
  if (!project) return;
  int32_t ownerNumber = -1;
  CZTClassDef* owner = nullptr;
  using S = BusinessDefStepKind;
  for (const BusinessDefStep& step : BusinessDefSteps()) {
    switch (step.kind) {
      case S::kFetchClass:
        ownerNumber = step.classNumber;
        owner = root->GetClassDef(step.classNumber, true);
        continue;
      case S::kClass:
        FindOrCreateClassDef(step.classNumber, step.code);
        continue;
      case S::kMasterDefinitions:
        RunMasterDefinitions(project);
        continue;
      case S::kFeatureDefinitions:
        RunFeatureDefinitions(project);
        continue;
      case S::kRow:
        break;
    }
    if (step.classNumber != ownerNumber) {
      ownerNumber = step.classNumber;
      owner = root->GetClassDef(step.classNumber, true);
    }
    CZTPropertyDef* def = nullptr;
    const bool created = root->RegisterPropertyDef(def, step.code, step.propertyID, step.valueType, false, false,
                                                   kZTOPropertyDef, !step.projectOnly);
    if (!def) continue;
    if (!created) {
      if (step.propertyID == kIMasterFinalItemCode || step.propertyID == kIMasterProcCode)
        UpgradeIntegratedMasterCodes(root, project);
      continue;
    }
    root->TrackChangedObject(def);
    if (owner) CZTObject::LinkChild(owner, def);
    ApplyAttrs(def);
    if (step.propertyID == kUseInstOperationStartingOrder) SetStartingOrderDisplayModifier(root, def);
  }
}
