#include "core/objmodel/objects/objectcodes.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/definitions/definitionaccess.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr int32_t kClassUser = 227;

// The references of the change and teardown tables, calendars, purchase
// masters and the import, export and synchronise commands.
constexpr uint16_t kSymbolCodeProperties[] = {
    548,  785,  817,  863,  864,  909,  910,  912,  913,  992,  993,  1019, 1020, 1027,
    1028, 1030, 1031, 1033, 1034, 1041, 1042, 1044, 1045, 1047, 1048, 1055, 1056, 1058,
    1059, 1061, 1062, 1064, 1065, 1067, 1068, 1070, 1071, 1073, 1074, 1076, 1077, 1079,
    1080, 1475, 3775, 3776, 4000, 4001, 4037, 4166, 4167, 4432, 4433, 4435, 4436, 4438,
    4439, 4445, 4446, 4448, 4449, 4451, 4452, 4459, 4460, 4462, 4463, 4465, 4466,
};
static_assert(sizeof(kSymbolCodeProperties) / sizeof(kSymbolCodeProperties[0]) == 69);

// Classes whose codes may begin with "*" (calendars and change tables).
bool MayStartWithStar(int32_t classID) {
  return classID == kZTBCalendar || (classID >= 31 && classID <= 33) ||
         (classID >= 271 && classID <= 273);
}

const wchar_t* DiscouragedCharacters(int32_t classID) {
  switch (classID) {
    case kZTBShift: return L",=";
    case kZTBResource: return L"$@/,";
    default: return L",";
  }
}

CZTProjectBase* ActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetActiveProject() : nullptr;
}

void AddCodeMessage(int32_t id, const std::wstring& character, const wchar_t* code,
                    CZTObject* related) {
  CZTProjectBase* project = ActiveProject();
  if (!project) return;
  const std::wstring text = FormatLangMessage(static_cast<uint32_t>(id), {character, code});
  project->AddMessage(id, CZTStringPool::Instance().Intern(text.c_str()), nullptr, related,
                      nullptr, false);
}

bool IsText(InternedString code, const wchar_t* text) {
  return code && std::wcscmp(code, text) == 0;
}

// Step 2 of the look-up, by target class. found tells whether the answer
// is final (a hit, or a search whose miss must not fall back).
CZTObject* FindByClass(CZTObject* holder, int32_t classID, uint32_t propertyID, InternedString code,
                       InternedString site, bool& final) {
  CZTRootObject* root = GetRootObject();
  final = false;
  if (classID == kZTOPropertyDef) {
    CZTProjectBase* project = ActiveProject();
    CZTPropertyDef* def = project ? project->FindPropertyDefByName(code) : nullptr;
    if (!def && root) def = root->FindPropertyDefByName(code, false, true);
    // A deleted definition hides the root's and counts as none.
    if (def && def->GetStatusFlag() != kDeleted) return def;
    return nullptr;
  }
  if (classID == kZTOClassDef) return root ? root->FindClassDefByName(code, true) : nullptr;
  if (holder) {
    final = true;
    if (classID == kZTBItem && site && *site) {
      // Needs the project's item list and item kinds, which arrive with the
      // item classes; until then no item matches a site.
      return nullptr;
    }
    if (classID == kZTODailySalesPlan) {
      std::vector<CZTObject*> children;
      holder->GetChildList(children);
      for (CZTObject* child : children) {
        if (!child) continue;
        CZTObject* hit = child->HasChildIndex() ? child->FindChildInIndex(code)
                                                : child->ScanChildrenForCode(code, false);
        if (hit) return hit;
      }
      return nullptr;
    }
    if (classID == kClassUser) {
      if (propertyID == kZTGWindowProps_UserHideStyleInMenu) {
        if (IsText(code, L"*")) return holder;
        if (IsText(code, L"!") && root && root->GetSymbolObjectExclamation())
          return root->GetSymbolObjectExclamation();
      }
      // Users are found only while a data-server session is open; this
      // build has no data-server client, so no user matches.
      return nullptr;
    }
    return holder->FindChildByCode(code, true);
  }
  // Without a holder only operations are searched, over the project's
  // orders; orders and operations arrive with their own classes.
  final = true;
  return nullptr;
}

}  // namespace

bool CheckObjectCode(int32_t classID, const wchar_t* code, bool& leading, std::wstring& forbidden) {
  if (!code) return false;
  const wchar_t first = code[0];
  if (first == L'!' || first == L'=' || (first == L'*' && !MayStartWithStar(classID))) {
    leading = true;
    forbidden.assign(1, first);
    return false;
  }
  for (const wchar_t* p = code; *p; ++p) {
    if (*p == L';' || *p == L'"' || *p == L'\'') {
      leading = false;
      forbidden.assign(1, *p);
      return false;
    }
  }
  return true;
}

void WarnCodeCharacters(CZTObject* object, const wchar_t* code) {
  if (!code) return;
  const int32_t classID = object ? object->GetClassNumber() : kNoClassID;
  const wchar_t* discouraged = DiscouragedCharacters(classID);
  for (const wchar_t* p = code; *p; ++p) {
    if (std::wcschr(discouraged, *p)) {
      CZTObject* related = object && object->GetClassDef() ? object : nullptr;
      AddCodeMessage(kMsgCodeDiscouragedCharacter, std::wstring(1, *p), code, related);
      return;
    }
  }
}

bool SetCodeWithCheck(const wchar_t* code, CZTObject* object) {
  const int32_t classID = object ? object->GetClassNumber() : kNoClassID;
  bool leading = true;
  std::wstring forbidden;
  if (CheckObjectCode(classID, code, leading, forbidden)) {
    WarnCodeCharacters(object, code);
    return true;
  }
  if (!code) return false;
  const int32_t id = leading ? kMsgCodeForbiddenLeading : kMsgCodeForbiddenCharacter;
  AddCodeMessage(id, forbidden, code, classID > 0 && classID != kNoClassID ? object : nullptr);
  return false;
}

bool IsSymbolCodeProperty(uint32_t propertyID) {
  return std::find(std::begin(kSymbolCodeProperties), std::end(kSymbolCodeProperties), propertyID) !=
         std::end(kSymbolCodeProperties);
}

CZTObject* FindObjectByCodeForProperty(CZTObject* holder, int32_t classID, uint32_t propertyID,
                                       InternedString code, InternedString site) {
  if (!code) return nullptr;
  CZTRootObject* root = GetRootObject();
  if (IsSymbolCodeProperty(propertyID)) {
    CZTObject* symbol = nullptr;
    bool isSymbol = true;
    if (IsText(code, L"*"))
      symbol = holder;
    else if (IsText(code, L"="))
      symbol = root ? root->GetSymbolObjectEqual() : nullptr;
    else if (IsText(code, L"!"))
      symbol = root ? root->GetSymbolObjectExclamation() : nullptr;
    else if (IsText(code, L"!="))
      symbol = root ? root->GetSymbolObjectNotEqual() : nullptr;
    else
      isSymbol = false;
    if (symbol) return symbol;
    if (isSymbol) return holder ? holder->FindChildByCode(code, true) : nullptr;
  }
  bool final = false;
  if (CZTObject* hit = FindByClass(holder, classID, propertyID, code, site, final)) return hit;
  if (final) return nullptr;
  return holder ? holder->FindChildByCode(code, true) : nullptr;
}

CZTObject* FindObjectInPropertyByCode(CZTObject* holder, uint32_t propertyID, const wchar_t* code) {
  if (!holder || !code) return nullptr;
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (!def || def->GetStatusFlag() == kDeleted || def->GetValueType() != kValueTypeObject)
    return nullptr;
  const InternedString interned = CZTStringPool::Instance().Intern(code);
  std::vector<CZTObject*> objects;
  GetPropertyObjectList(holder, objects, propertyID);
  for (CZTObject* object : objects)
    if (object && object->GetCode() == interned) return object;
  return nullptr;
}

bool HasDisplayModifierInverseTransform(uint32_t propertyID) {
  CZTPropertyDef* def = LookupPropertyDefinition(propertyID);
  if (!def || def->GetStatusFlag() == kDeleted) return false;
  CZTValue value;
  return def->GetPropertyValue(kZTOPropertyDef_DisplayModifierInverseTransformExpression, value, 1) &&
         value.GetRecord() != nullptr;
}

int32_t CollectDistinctParents(const std::vector<CZTObject*>& objects, std::vector<CZTObject*>& out) {
  std::unordered_set<CZTObject*> seen;
  for (CZTObject* object : objects) {
    if (!object) continue;
    const ZTValueStore& store = object->GetValueEntries();
    if (store.empty() || store.front().GetPropertyID() != kZTOObject_Parent || store.front().HoldsList())
      continue;
    CZTValue parent;
    if (!object->GetPropertyValue(kZTOObject_Parent, parent, 1)) continue;
    CZTObject* resolved = parent.IsIdForm() && parent.GetInt4() == kNoObjectID ? nullptr : parent.GetObject();
    if (resolved && seen.insert(resolved).second) out.push_back(resolved);
  }
  return static_cast<int32_t>(out.size());
}

void SetupCreatedObject(CZTObject* object, int32_t /*classID*/, uint32_t /*propertyID*/,
                        InternedString site, CZTSynchroChangeSet* changeSet, bool record) {
  if (!object) return;
  // The work and order adjustments (operation groups, order groups) arrive
  // with the work and order classes.
  if (!site || !*site) return;
  const CZTValue value(site);
  if (object->GetValueCount(kObject_Site) > 0)
    UndoableModifyPropertyValue(object, kObject_Site, value, 1, changeSet, record);
  else
    UndoablePutPropertyValue(object, kObject_Site, value, 1, changeSet, record);
}
