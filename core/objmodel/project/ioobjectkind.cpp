#include "core/objmodel/project/ioobjectkind.h"

#include <cwchar>
#include <string>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

struct KindName {
  const wchar_t* name;
  int32_t kind;
};

// Names in the order they are compared; numbered Spec, Change and Teardown
// names are read between them.
constexpr KindName kLeadingNames[] = {
    {L"Item", 107}, {L"Process", 102}, {L"Resource", 108}, {L"Order", 119}, {L"JobV9", 125}, {L"Operation", 125},
};
constexpr KindName kMiddleNames[] = {
    {L"Customer", 101}, {L"Shift", 100},   {L"BomV9", 109},   {L"RescapaV9", 110},
    {L"Calendar", 111}, {L"Holiday", 151}, {L"PLot", 121},    {L"Stock", 124},
};
constexpr KindName kTrailingNames[] = {
    {L"Result", 126},
    {L"OCalendar", 159},
    {L"TaskMaster", 131},
    {L"InputInstructionMaster", 128},
    {L"OutputInstructionMaster", 129},
    {L"UseInstructionMaster", 130},
    {L"IntegratedMaster", 140},
    {L"InputWorkInstruction", 136},
    {L"OutputWorkInstruction", 137},
    {L"UseWorkInstruction", 138},
    {L"Peg", 139},
    {L"Task", 141},
    {L"GroupType", 157},
    {L"OperGroup", 156},
    {L"ResTimeSeries", 122},
    {L"ItemTimeSeries", 118},
    {L"Material", 120},
    {L"Message", 135},
    {L"EventCounter", 143},
    {L"AggregateSalesPlan", 148},
    {L"DailySalesPlan", 149},
    {L"PurchaseScheduleSummary", 145},
    {L"ManufacturingScheduleSummary", 146},
    {L"PurchaseBom", 152},
    {L"PurchaseUseInstructionMaster", 153},
    {L"PurchaseInputInstructionMaster", 154},
    {L"SchedEvalResult", 142},
    {L"Label", 155},
    {L"User", 158},
    {L"OFV", 160},
    {L"ResLoadGraph", 161},
    {L"WorkingPatternGraph", 162},
    {L"InventoryGraph", 163},
    {L"Budget1", 165},
    {L"OvertimeShift", 166},
};

template <size_t N>
int32_t Lookup(const KindName (&names)[N], const std::wstring& name) {
  for (const KindName& entry : names)
    if (name == entry.name) return entry.kind;
  return -1;
}

// The leading decimal digits after the prefix; 0 when there are none.
int32_t NumberAfter(const std::wstring& name, size_t prefixLength) {
  int64_t n = 0;
  for (size_t i = prefixLength; i < name.size() && name[i] >= L'0' && name[i] <= L'9'; ++i) {
    n = n * 10 + (name[i] - L'0');
    if (n > 0x7FFFFFFF) break;
  }
  return static_cast<int32_t>(n > 0x7FFFFFFF ? 0x7FFFFFFF : n);
}

bool StartsWith(const std::wstring& name, const wchar_t* prefix) { return name.rfind(prefix, 0) == 0; }

}  // namespace

int32_t GetIOObjectKindFromName(const CZTObject* object, const wchar_t* text) {
  if (text == nullptr) return -1;
  const std::wstring name(text);
  if (int32_t kind = Lookup(kLeadingNames, name); kind != -1) return kind;
  if (StartsWith(name, L"Spec")) {
    const int32_t n = NumberAfter(name, 4);
    return n >= 1 && n <= 4 ? 102 + n : 1000000 + n;
  }
  if (int32_t kind = Lookup(kMiddleNames, name); kind != -1) return kind;
  if (StartsWith(name, L"Change")) {
    if (name.size() > 6 && name[6] == L'I') return 116;
    if (name.size() > 6 && name[6] == L'R') return 117;
    const int32_t n = NumberAfter(name, 6);
    return n >= 1 && n <= 4 ? 111 + n : 2000000 + n;
  }
  if (StartsWith(name, L"Teardown")) {
    if (name.size() > 8 && name[8] == L'I') return 171;
    if (name.size() > 8 && name[8] == L'R') return 172;
    const int32_t n = NumberAfter(name, 8);
    return n >= 1 && n <= 4 ? 166 + n : 2100000 + n;
  }
  if (int32_t kind = Lookup(kTrailingNames, name); kind != -1) return kind;
  // "SalesPlan" depends on the project's sales-plan type, which is not
  // registered yet; like every other name it falls through to the children.
  if (object == nullptr) return -1;
  const CZTObject* child = object->FindChild(text, false);
  CZTValue value;
  if (child != nullptr && child->GetPropertyValue(kTableID, value, 1) && value.GetType() == kValueTypeInt4)
    return value.GetInt4();
  return -1;
}
