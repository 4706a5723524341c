#include "core/objmodel/definitions/builtindefinitions.h"
#include "core/objmodel/definitions/schemasteps.h"

#include "core/objmodel/definitions/builtindefaults.h"
#include "core/objmodel/definitions/propdefsettings.h"
#include "core/objmodel/definitions/vexpressionproperty.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kClassNumberRecycleBin = 11;
constexpr int32_t kClassNumberAddIn = 4;
constexpr uint8_t kAttrReadOnly = 0x0F;
constexpr uint8_t kAttrReadOnlyMultiValued = 0xFF;

const wchar_t* OwnerClassCode(int32_t classNumber) {
  switch (classNumber) {
    case kZTOObject: return L"NormalObject";
    case kZTORootObject: return L"Root";
    case kZTOPropertyDef: return L"PropertyDef";
    case kClassNumberRecycleBin: return L"RecycleBin";
    default: return nullptr;
  }
}

CZTClassDef* LookupOrCreate(CZTRootObject* root, int32_t classNumber, const wchar_t* code) {
  return root->LookupOrCreateClassDef(classNumber, CZTStringPool::Instance().Intern(code));
}

// Writes a setting on a container or definition: modified when present,
// else added.
void SetFirstValue(CZTObject* object, uint32_t propertyID, const CZTValue& value) {
  if (object->GetValueCount(propertyID) > 0)
    object->ModifyPropertyValue(propertyID, value, 1);
  else
    object->PutPropertyValue(propertyID, value, 0);
}

// --- Registrations owned by neighbouring subsystems ---------------------
// Each stays a named step of the bootstrap; they register nothing until the
// subsystem that owns them exists.

// The basic feature definitions: display modifier, back-colour method, window
// tabs, parameter filter, array index names and property colour.
void RegisterTabbedTableAndWorkspaceGroups(CZTRootObject* root) { RunSchemaStep(SchemaStep::kBasicFeatures, root); }
// Virtual-property classes and their properties.
void RegisterVirtualPropertyClasses(CZTRootObject* root) { RegisterVirtualPropertyDefinitions(root); }
// Property definitions of the GUI's classes.
void RegisterGuiClassPropertyDefs(CZTRootObject* root) { RunSchemaStep(SchemaStep::kGuiSettings, root); }
// The symbol objects "=", "!" and "!=" of the root.
void CreateSymbolObjects(CZTRootObject* root) {
  if (root->GetSymbolObjectEqual() == nullptr) root->CreateSymbolObjectEqual();
  if (root->GetSymbolObjectExclamation() == nullptr) root->CreateSymbolObjectExclamation();
  if (root->GetSymbolObjectNotEqual() == nullptr) root->CreateSymbolObjectNotEqual();
}
// The class-owning property lists of every class definition.
void RewriteClassOwningProperties(CZTRootObject* /*root*/) {}
// A definition created by the bootstrap is recorded as changed.
void TrackNewDefinition(CZTRootObject* /*root*/, CZTObject* /*definition*/) {}

void ApplyRowSettings(CZTPropertyDef* def, const BuiltInPropertyDefRow& row) {
  const bool readOnly = row.settings & kBuiltInDef_ReadOnly;
  const bool multi = row.settings & kBuiltInDef_MultiValued;
  if (readOnly)
    def->SetAttribute(multi ? kAttrReadOnlyMultiValued : kAttrReadOnly);
  else if (multi)
    def->SetMultiValued(true);

  const uint16_t inverse = row.inverseID < 0 ? kNoPropertyID : static_cast<uint16_t>(row.inverseID);
  if (row.settings & kBuiltInDef_OwnsObjects)
    def->SetLinkInfo(true, inverse, kNoPropertyID);
  else if (row.inverseID >= 0)
    def->SetInversePropertyID(inverse);

  switch (row.enumKind) {
    case kBuiltInEnum_List:
      if (CZTEnumDefinition* enumDef = def->GetEnumDef(true)) {
        for (int32_t i = 0; i < row.enumeratorCount; ++i) {
          const BuiltInEnumerator& e = row.enumerators[i];
          if (enumDef->FindByNumber(e.number)) continue;
          if (e.longName)
            enumDef->AddEnumerator(e.number, e.name, e.longName);
          else
            enumDef->AddEnumerator(e.number, e.name);
        }
      }
      break;
    case kBuiltInEnum_Bool:
      def->MakeBooleanEnumDef();
      break;
    case kBuiltInEnum_Text:
      def->EnsureEnumDef(row.enumText);
      break;
    case kBuiltInEnum_None:
      break;
  }
}

}  // namespace

void RegisterBootstrapPropertyDefs(CZTRootObject* root) {
  if (!root) return;
  int32_t count = 0;
  const BuiltInPropertyDefRow* rows = GetBuiltInPropertyDefRows(count);
  int32_t ownerNumber = kNoClassID;
  CZTClassDef* owner = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const BuiltInPropertyDefRow& row = rows[i];
    if (!row.code) {
      RegisterTabbedTableAndWorkspaceGroups(root);
      continue;
    }
    if (row.ownerClass != ownerNumber) {
      ownerNumber = row.ownerClass;
      owner = LookupOrCreate(root, ownerNumber, OwnerClassCode(ownerNumber));
      if (ownerNumber == kZTORootObject && owner) root->SetClassDef(owner);
    }
    CZTPropertyDef* def = nullptr;
    bool created = root->RegisterPropertyDef(def, row.code, row.propertyID, row.valueType, false,
                                             false, kZTOPropertyDef, true);
    if (!def) continue;
    if (created) {
      TrackNewDefinition(root, def);
      if (owner) CZTObject::LinkChild(owner, def);
    }
    ApplyRowSettings(def, row);
  }
}

void CZTRootObject::CreateBuiltInDefinitions() {
  auto& pool = CZTStringPool::Instance();
  SetEditMode(kEditMode_SetUp);

  // The containers and the class definition "ClassDef" are made before any
  // class definition exists; the factory lets exactly these through. A root
  // that has them already keeps its own: a second set would carry the same
  // object ids.
  CZTObject* classDefContainer = GetClassDefContainer();
  if (!classDefContainer && factory_) {
    classDefContainer = factory_->CreateObject(L"ClassDef", kZTOClassDef, true,
                                               kObjectID_ClassDefContainer, true);
    if (classDefContainer) {
      CZTObject::LinkChild(this, classDefContainer);
      SetFirstValue(classDefContainer, kDisplayOrder, CZTValue(2.0));
      SetClassDefContainer(classDefContainer);
    }
  }
  CZTObject* propertyDefContainer = GetPropertyDefContainer();
  if (!propertyDefContainer && factory_) {
    propertyDefContainer = factory_->CreateObject(L"PropertyDef", kZTOPropertyDef, true,
                                                  kObjectID_PropertyDefContainer, true);
    if (propertyDefContainer) {
      CZTObject::LinkChild(this, propertyDefContainer);
      SetFirstValue(propertyDefContainer, kDisplayOrder, CZTValue(3.0));
      SetPropertyDefContainer(propertyDefContainer);
    }
  }
  if (!GetClassDef(kZTOClassDef, false) && factory_ && classDefContainer) {
    auto* classDefDef = dynamic_cast<CZTClassDef*>(factory_->CreateObject(
        L"ClassDef", kZTOClassDef, true, kObjectIDBase_ClassDef + kZTOClassDef, true));
    if (classDefDef) {
      CZTObject::LinkChild(classDefContainer, classDefDef);
      classDefDef->SetClassDef(classDefDef);
      classDefContainer->SetClassDef(classDefDef);
    }
  }

  LookupOrCreateClassDef(kZTOClassDef, pool.Intern(L"ClassDef"));
  CZTClassDef* propertyDefClass = LookupOrCreateClassDef(kZTOPropertyDef, pool.Intern(L"PropertyDef"));
  if (propertyDefContainer && propertyDefClass) propertyDefContainer->SetClassDef(propertyDefClass);

  RegisterBootstrapPropertyDefs(this);

  RegisterVirtualPropertyClasses(this);
  RegisterGuiClassPropertyDefs(this);
  LookupOrCreateClassDef(kClassNumberAddIn, pool.Intern(L"AddIn"));
  RegisterBuiltinFunctionDefinitions();
  CreateSymbolObjects(this);
  RewriteClassOwningProperties(this);
  ApplyPropDefSettings({kPropDefCol_FixedMember, kPropDefCol_SortedObjectByID}, {});
}
