#include "core/objmodel/rights/propertyrows.h"

#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

constexpr int32_t kPaletteTabClass = 148;
constexpr uint32_t kDayOfWeekVisible = 371;
constexpr uint32_t kArrayIndexName = 2776;
constexpr uint32_t kNewDataText = 216;

CZTPropertyDef* RowDefinition(uint32_t id) {
  CZTRootObject* root = GetRootObject();
  return root != nullptr ? root->GetPropertyDef(id, true, true) : nullptr;
}

int32_t ElementNameCount(CZTPropertyDef* def) {
  return def != nullptr ? def->GetValueCount(kArrayIndexName) : 0;
}

}  // namespace

double GetPropertyTabSortKey(int32_t tabID, int32_t classNumber) {
  const bool palette = classNumber == kPaletteTabClass;
  switch (tabID) {
    case 80: return 0;
    case 85: return palette ? 1 : 53;
    case 50: return palette ? 2 : 50;
    case 51: return palette ? 3 : 51;
    case 57: return palette ? 4 : 57;
    case 58: return palette ? 5 : 58;
    case 27: return palette ? 6 : 27;
    case 81: case 86: return palette ? tabID : 60;
    case 82: case 83: case 84: return palette ? tabID : 17;
    case 87: return palette ? tabID : 45;
    case 40: return 9000;
    case 41: return 9001;
    default: return tabID;
  }
}

int32_t GetArrayRowCount(const CZTObject* object, uint32_t propertyID) {
  if (object == nullptr) return 0;
  if (propertyID == kDayOfWeekVisible) return 7;
  const int32_t values = object->GetValueCount(propertyID);
  if (propertyID == kArrayIndexName) return values;
  const int32_t names = ElementNameCount(RowDefinition(propertyID));
  return values > names ? values : names;
}

void GetArrayRowLabel(const CZTObject* object, uint32_t propertyID, int32_t index, std::wstring& out) {
  out.clear();
  if (object == nullptr) return;
  if (propertyID == kDayOfWeekVisible && index <= 7) {
    // The day names of the application's locale.
    // Waits for CZTApplicationSettings.
    Logger::Instance().Print(2, L"The day name of row %d waits for CZTApplicationSettings", index);
    return;
  }
  if (propertyID != kArrayIndexName && index > 0) {
    CZTPropertyDef* def = RowDefinition(propertyID);
    if (ElementNameCount(def) >= index) {
      const std::wstring name = def->GetArrayIndexName(index);
      out = name.empty() ? L"[" + std::to_wstring(index) + L"]" : L"[" + name + L"]";
      return;
    }
  }
  if (index > object->GetValueCount(propertyID)) {
    const wchar_t* text = FormatLangMessage(kNewDataText);
    out = std::wstring(L"[") + (text != nullptr ? text : L"") + L"]";
  } else {
    out = L"[" + std::to_wstring(index) + L"]";
  }
}

bool HasNewElementRow(const CZTObject* object, uint32_t propertyID) {
  if (object == nullptr || propertyID == kDayOfWeekVisible) return false;
  CZTPropertyDef* def = RowDefinition(propertyID);
  if (def == nullptr) return false;
  if (propertyID != kArrayIndexName && ElementNameCount(def) > 0) return false;
  return !def->IsReadOnly();
}
