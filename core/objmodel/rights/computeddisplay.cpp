#include "core/objmodel/rights/computeddisplay.h"

#include <string>

#include "core/objmodel/definitions/classcategories.h"
#include "core/objmodel/definitions/indexedspecnames.h"
#include "core/objmodel/definitions/speccollection.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/rights/objectrules.h"
#include "core/objmodel/rights/propertytargets.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

enum : uint32_t {
  kComposedSpecAlias = 2601,
  kComposedNumSpecAlias = 2602,
  kComposedResourceType = 1288,
  kComposedMenuSeparator = 850,
  kComposedMenuCaption = 846,
  kComposedExecutorParam = 3881,
};

enum : uint32_t {
  kTextTaskResourceQty = 11629,
  kTextCode = 40105,
  kTextMin = 638,
  kTextMax = 639,
  kTextSalesOrderResource = 11610,
  kTextPurchaseResource = 11613,
  kTextInventoryResource = 11614,
  kTextDataIO = 11557,
  kTextDownload = 11623,
  kTextUpload = 11624,
  kTextSeparator = 11609,
  kTextReferenceExecutor = 11655,
};

InternedString Interned(const std::wstring& text) { return CZTStringPool::Instance().Intern(text.c_str()); }
InternedString Empty() { return CZTStringPool::Empty(); }

std::wstring Text(InternedString text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

CZTProjectBase* ComposedProject() {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetActiveProject() : nullptr;
}

// The n-th (1-based) text of one of the project's alias lists.
std::wstring ProjectAlias(uint32_t list, int32_t n) {
  CZTProjectBase* project = ComposedProject();
  CZTValue value;
  if (project == nullptr || n < 1 || !project->GetPropertyValue(list, value, n)) return std::wstring();
  return value.GetType() == kValueTypeSymbol ? Text(value.GetSymbol()) : std::wstring();
}

// The spec family and number of the built-in spec properties.
bool BuiltInSpecKind(uint32_t id, int32_t& kind, int32_t& number) {
  struct Row {
    uint32_t ids[4];
    int32_t kind;
  };
  static constexpr Row kRows[] = {
      {{1206, 1209, 1212, 1215}, 1}, {{1207, 1210, 1213, 1216}, 2}, {{1129, 1132, 1135, 1138}, 4},
      {{1130, 1133, 1136, 1139}, 5}, {{1275, 1278, 1281, 1284}, 7}, {{1276, 1279, 1282, 1285}, 8},
      {{1197, 1198, 1199, 1200}, 10}, {{1123, 1124, 1125, 1126}, 11}, {{1260, 1262, 1264, 1266}, 12},
      {{1259, 1261, 1263, 1265}, 13}};
  for (const Row& row : kRows) {
    for (int32_t n = 0; n < 4; ++n) {
      if (row.ids[n] != id) continue;
      kind = row.kind;
      number = n + 1;
      return true;
    }
  }
  return false;
}

// A spec root's alias, else the project's alias of that number; none
// without the spec root.
std::wstring SpecName(int32_t number) {
  const CZTObject* specRoot = FindRootSpec(number);
  if (specRoot == nullptr) return std::wstring();
  const std::wstring alias = Text(specRoot->GetDisplayAlias());
  return !alias.empty() ? alias : ProjectAlias(kComposedSpecAlias, number);
}

InternedString DefinitionText(const CZTPropertyDef* def) {
  const uint32_t id = def->GetPropertyID();
  if ((id >= 665 && id <= 724) || (id >= 1878 && id <= 1897) || (id >= 2487 && id <= 2490)) {
    // The task master's display code names the property.
    const CZTObject* master = GetTaskMasterOfTaskProperty(id);
    if (master == nullptr) return Empty();
    std::wstring text = Text(master->GetDisplayCode(true));
    if (id >= 2487 && id <= 2490) text += Text(FormatLangMessage(kTextTaskResourceQty));
    return Interned(text);
  }
  if (def->GetValueCount(kDisplayAlias) > 0) return Empty();
  int32_t kind = 0;
  int32_t number = 0;
  if (!BuiltInSpecKind(id, kind, number)) kind = ParseIndexedSpecPropertyName(def, number);
  switch (kind) {
    case 1: case 4: case 7: {
      const std::wstring name = SpecName(number);
      return name.empty() ? Empty() : Interned(name + Text(FormatLangMessage(kTextCode)));
    }
    case 2: case 5: case 8:
      return Interned(SpecName(number));
    case 10: case 11:
      return Interned(ProjectAlias(kComposedNumSpecAlias, number));
    case 12: case 13: {
      const std::wstring alias = ProjectAlias(kComposedNumSpecAlias, number);
      if (alias.empty()) return Empty();
      return Interned(alias + Text(FormatLangMessage(kind == 12 ? kTextMin : kTextMax)));
    }
    default:
      return Empty();
  }
}

InternedString ClassDisplayCode(const CZTObject* object) {
  const CZTClassDef* classDef = object->GetClassDef();
  return classDef != nullptr ? classDef->GetDisplayCode(true) : Empty();
}

bool HasCode(const CZTObject* object, const wchar_t* code) {
  return object->GetCode() == CZTStringPool::Instance().Intern(code);
}

InternedString SpecText(const CZTObject* spec) {
  if (ComposedProject() == nullptr || spec->GetParent() != ComposedProject()) return Empty();
  for (int32_t number = 1; number <= 999; ++number) {
    if (FindRootSpec(number) == spec) return Interned(ProjectAlias(kComposedSpecAlias, number));
  }
  return Empty();
}

InternedString ExecutorText(const CZTObject* executor) {
  CZTValue parameter;
  if (!executor->GetPropertyValue(kComposedExecutorParam, parameter, 1)) return FormatLangMessage(kTextReferenceExecutor);
  const CZTObject* target = parameter.GetObject();
  if (target == nullptr || target->GetClassNumber() != 77) return Empty();
  std::wstring name = Text(executor->GetDisplayAlias());
  if (name.empty()) name = Text(FormatLangMessage(kTextReferenceExecutor));
  return Interned(name + L" " + Text(GetObjectDisplayText(target, 2)));
}

}  // namespace

InternedString GetComputedDisplayString(const CZTObject* object) {
  if (object == nullptr) return Empty();
  if (const auto* def = dynamic_cast<const CZTPropertyDef*>(object)) return DefinitionText(def);
  const int32_t cls = object->GetClassNumber();
  switch (cls) {
    case kZTIDBIO:
      // A definition names its table.
      // Waits for CZIOObject::GetTableKind.
      Logger::Instance().Print(2, L"The display text of an import/export definition waits for CZIOObject::GetTableKind");
      return Empty();
    case kZTBResource: {
      CZTValue type;
      const int32_t kind = object->GetPropertyValue(kComposedResourceType, type, 1) ? type.GetInt4() : -1;
      if (kind == 6) return FormatLangMessage(kTextSalesOrderResource);
      if (kind == 7) return FormatLangMessage(kTextPurchaseResource);
      if (kind == 8) return FormatLangMessage(kTextInventoryResource);
      return Empty();
    }
    case 30:
      return SpecText(object);
    case 100: {
      const CZTObject* parent = object->GetParent();
      if (parent != nullptr && parent->GetClassNumber() == kZTPCommandObject && HasCode(object, L"Database"))
        return FormatLangMessage(kTextDataIO);
      if (HasCode(object, L"Download")) return FormatLangMessage(kTextDownload);
      return ClassDisplayCode(object);
    }
    case 104: {
      CZTValue separator;
      if (object->GetPropertyValue(kComposedMenuSeparator, separator, 1) && separator.GetInt4() != 0)
        return FormatLangMessage(kTextSeparator);
      CZTValue caption;
      return object->GetPropertyValue(kComposedMenuCaption, caption, 1) && caption.GetSymbol() != nullptr
                 ? caption.GetSymbol()
                 : Empty();
    }
    case 111:
      return HasCode(object, L"Upload") ? FormatLangMessage(kTextUpload) : ClassDisplayCode(object);
    case 236:
      return ExecutorText(object);
    default:
      return IsCommandClassID(cls, true) && HasComputedDisplayString(object) ? ClassDisplayCode(object) : Empty();
  }
}
