// The property definitions of numbered specs: their names, their look-up by
// number and the numeric-spec definitions a project makes for the numbers
// it lists beyond the built-in 1 to 4.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/indexedspecnames.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/root/ztusynchro.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kExtendedSpecIndexesID = 968;
constexpr uint32_t kExtendedNumSpecIndexesID = 969;
constexpr uint32_t kExtendedSpecSetupIndexesID = 970;
constexpr uint32_t kValidConditionExprID = 995;
constexpr int32_t kSpecTabID = 3;
constexpr int32_t kFirstExtendedSpec = 5;
constexpr int32_t kLastExtendedSpec = 999;
constexpr int32_t kNewNumSpecIndexesMessage = 14341;
constexpr int32_t kSpecLogWarning = 3;

// The spec numbers a project can list; the name tables hold exactly these.
constexpr int32_t kNameTableSize = kLastExtendedSpec + 1;

// One process-wide table of interned names per pattern, filled up to the
// number asked for. Numbers outside 0..999 (an expression may ask for any)
// are formatted on every call instead of growing the table to them.
class SpecNameTable {
 public:
  explicit SpecNameTable(const wchar_t* prefix) : prefix_(prefix) {}
  InternedString Get(int32_t n) {
    if (n < 0 || n >= kNameTableSize) return Format(n);
    std::lock_guard<std::mutex> guard(lock_);
    while (static_cast<int32_t>(names_.size()) <= n)
      names_.push_back(Format(static_cast<int32_t>(names_.size())));
    return names_[static_cast<size_t>(n)];
  }

 private:
  InternedString Format(int32_t n) const {
    // %u of the number's bits, as the names have always been formed.
    const std::wstring name = prefix_ + std::to_wstring(static_cast<uint32_t>(n));
    return CZTStringPool::Instance().Intern(name.c_str());
  }
  std::wstring prefix_;
  std::mutex lock_;
  std::vector<InternedString> names_;
};

SpecNameTable& OrderSpecNames() {
  static SpecNameTable table(L"Order_Spec");
  return table;
}
SpecNameTable& ItemSpecNames() {
  static SpecNameTable table(L"Item_Spec");
  return table;
}
SpecNameTable& ResSpecNames() {
  static SpecNameTable table(L"Res_Spec");
  return table;
}

InternedString SpecPatternName(const wchar_t* prefix, int32_t n, const wchar_t* suffix) {
  const std::wstring name = prefix + std::to_wstring(n) + suffix;
  return CZTStringPool::Instance().Intern(name.c_str());
}

// The numbers 5..999 of an index list, ascending and distinct.
std::vector<int32_t> ReadSpecIndexList(const CZTBProject* project, uint32_t propertyID) {
  std::vector<CZTValue> values;
  project->GetPropertyValues(propertyID, values);
  std::set<int32_t> numbers;
  for (const CZTValue& value : values) {
    const TValueType type = value.GetType();
    if (type != kValueTypeInt4 && type != kValueTypeEnum && type != kValueTypeUint4) continue;
    const int32_t n = value.GetInt4();
    if (n >= kFirstExtendedSpec && n <= kLastExtendedSpec) numbers.insert(n);
  }
  return {numbers.begin(), numbers.end()};
}

bool IsSpecFamily(int32_t kind) { return kind >= 1 && kind <= 9; }
bool IsNumSpecFamily(int32_t kind) {
  return kind >= kIndexedSpec_OrderNumSpec && kind <= kIndexedSpec_ResNumSpecMax;
}

CZTSynchroChangeSet* SpecChangeSet() {
  CZTSynchroBatch* batch = GetSynchroBatch();
  return batch ? batch->GetActiveChangeSet() : nullptr;
}

}  // namespace

InternedString GetOrderSpecName(int32_t n) { return OrderSpecNames().Get(n); }
InternedString GetItemSpecName(int32_t n) { return ItemSpecNames().Get(n); }
InternedString GetResSpecName(int32_t n) { return ResSpecNames().Get(n); }
InternedString GetWorkChangeName(int32_t n) { return SpecPatternName(L"Work_Change", n, L""); }

int32_t ClassifyNumberedSpecProperty(const CZTBProject* /*project*/,
                                     const CZTPropertyDef* definition, int32_t& number) {
  return ParseUserIndexedSpecPropertyName(definition, number);
}

uint32_t CZTBProject::SpecPropertyIDByName(InternedString name) const {
  CZTRootObject* root = GetRootObject();
  const CZTPropertyDef* def = FindPropertyDefByName(name);
  if (def == nullptr && root != nullptr) def = root->FindPropertyDefByName(name, false);
  return def != nullptr ? def->GetPropertyID() : kNoPropertyID;
}

uint32_t CZTBProject::GetOrderSpecCodePropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Order_Spec", n, L"Code"));
}
uint32_t CZTBProject::GetOrderSpecPropertyID(int32_t n) const {
  return SpecPropertyIDByName(GetOrderSpecName(n));
}
uint32_t CZTBProject::GetOrderSpecRevPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Order_Spec", n, L"_Rev"));
}
uint32_t CZTBProject::GetItemSpecCodePropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Item_Spec", n, L"Code"));
}
uint32_t CZTBProject::GetItemSpecPropertyID(int32_t n) const {
  return SpecPropertyIDByName(GetItemSpecName(n));
}
uint32_t CZTBProject::GetItemSpecRevPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Item_Spec", n, L"_Rev"));
}
uint32_t CZTBProject::GetResSpecCodePropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Res_Spec", n, L"Code"));
}
uint32_t CZTBProject::GetResSpecPropertyID(int32_t n) const {
  return SpecPropertyIDByName(GetResSpecName(n));
}
uint32_t CZTBProject::GetResSpecRevPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Res_Spec", n, L"_Rev"));
}
uint32_t CZTBProject::GetOrderNumSpecPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Order_NumSpec", n, L""));
}
uint32_t CZTBProject::GetItemNumSpecPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Item_NumSpec", n, L""));
}
uint32_t CZTBProject::GetResNumSpecMinPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Res_NumSpec", n, L"Min"));
}
uint32_t CZTBProject::GetResNumSpecMaxPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Res_NumSpec", n, L"Max"));
}
uint32_t CZTBProject::GetWorkChangePropertyID(int32_t n) const {
  return SpecPropertyIDByName(GetWorkChangeName(n));
}
uint32_t CZTBProject::GetWorkChangeRevPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Work_Change", n, L"_Rev"));
}
uint32_t CZTBProject::GetWorkTeardownPropertyID(int32_t n) const {
  return SpecPropertyIDByName(SpecPatternName(L"Work_Teardown", n, L""));
}

std::vector<int32_t> CZTBProject::GetExtendedSpecIndexes() const {
  return ReadSpecIndexList(this, kExtendedSpecIndexesID);
}
std::vector<int32_t> CZTBProject::GetExtendedNumSpecIndexes() const {
  return ReadSpecIndexList(this, kExtendedNumSpecIndexesID);
}
std::vector<int32_t> CZTBProject::GetExtendedSpecSetupIndexes() const {
  return ReadSpecIndexList(this, kExtendedSpecSetupIndexesID);
}

void CZTBProject::CollectRetiredSpecNumbers(std::vector<int32_t>* out) const {
  if (out == nullptr) return;
  const std::vector<int32_t> listed = GetExtendedSpecIndexes();
  std::set<int32_t> retired;
  for (const auto& [id, def] : userPropertyDefsById_) {
    int32_t n = 0;
    if (def == nullptr || !IsSpecFamily(ClassifyNumberedSpecProperty(this, def, n))) continue;
    if (!std::binary_search(listed.begin(), listed.end(), n)) retired.insert(n);
  }
  out->insert(out->end(), retired.begin(), retired.end());
}

CZTPropertyDef* CZTBProject::CreateNumSpecDefinition(InternedString name, int32_t ownerClass,
                                                     uint32_t displayTextID,
                                                     uint32_t descriptionTextID, int32_t n) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || SpecPropertyIDByName(name) != kNoPropertyID) return nullptr;
  CZTClassDef* owner = root->GetClassDef(ownerClass);
  if (owner == nullptr) return nullptr;
  const uint32_t id = GetNextUserPropertyID(true);
  if (id > 0xFFFE) return nullptr;
  CZTPropertyDef* def = nullptr;
  if (!root->RegisterPropertyDef(def, name, id, kValueTypeFloat8, false, false)) return def;
  if (def == nullptr) return nullptr;
  CZTObject::LinkChild(owner, def);
  owner->AddUsableProperty(def->GetPropertyID(), true);
  def->SetTabID(kSpecTabID);
  CZTValue number(n);
  def->PutPropertyValue(kDisplayString, CZTValue(FormatLangMessage1(displayTextID, number)), 0);
  def->SetDescriptionString(FormatLangMessage1(descriptionTextID, number));
  def->SetDisplayOrder(static_cast<int32_t>(def->GetPropertyID()));
  // Waits for RegisterPropertyToOrganizer.
  Logger::Instance().Print(kSpecLogWarning,
                           L"%ls is not placed on the views' spec tab: no property organiser",
                           name);
  return def;
}

CZTPropertyDef* CZTBProject::CreateOrderNumSpecDefinition(int32_t n) {
  return CreateNumSpecDefinition(SpecPatternName(L"Order_NumSpec", n, L""), kZTBOrder, 40060,
                                 40071, n);
}
CZTPropertyDef* CZTBProject::CreateItemNumSpecDefinition(int32_t n) {
  return CreateNumSpecDefinition(SpecPatternName(L"Item_NumSpec", n, L""), kZTBItem, 40060,
                                 40067, n);
}
CZTPropertyDef* CZTBProject::CreateResNumSpecMinDefinition(int32_t n) {
  return CreateNumSpecDefinition(SpecPatternName(L"Res_NumSpec", n, L"Min"), kZTBResource,
                                 40061, 40076, n);
}
CZTPropertyDef* CZTBProject::CreateResNumSpecMaxDefinition(int32_t n) {
  return CreateNumSpecDefinition(SpecPatternName(L"Res_NumSpec", n, L"Max"), kZTBResource,
                                 40062, 40075, n);
}

void CZTBProject::SyncExtendedNumSpecDefinitions() {
  std::set<int32_t> created;
  std::vector<CZTObject*> newObjects;
  const std::vector<int32_t> listed = GetExtendedNumSpecIndexes();
  for (int32_t n : listed) {
    for (CZTPropertyDef* def :
         {CreateOrderNumSpecDefinition(n), CreateItemNumSpecDefinition(n),
          CreateResNumSpecMinDefinition(n), CreateResNumSpecMaxDefinition(n)}) {
      if (def == nullptr) continue;
      created.insert(n);
      newObjects.push_back(def);
    }
    // Waits for CreateExtendedNumSpecReassignParameter.
    Logger::Instance().Print(kSpecLogWarning,
                             L"The reassign parameters of numeric spec %d are not made yet", n);
  }
  for (const auto& [id, def] : userPropertyDefsById_) {
    int32_t m = 0;
    if (def == nullptr || !IsNumSpecFamily(ClassifyNumberedSpecProperty(this, def, m))) continue;
    if (std::binary_search(listed.begin(), listed.end(), m)) {
      while (def->GetValueCount(kValidConditionExprID) > 0)
        if (!def->RemovePropertyValueAt(kValidConditionExprID, 1, false)) break;
    } else {
      // No longer valid for any object; kept so a number listed again
      // finds its definitions.
      def->SetConditionFromText(L"FALSE");
      // Waits for RemovePropertyFromFieldLists.
      Logger::Instance().Print(kSpecLogWarning,
                               L"%ls stays in the import/export field lists", def->GetCode());
    }
  }
  ReportNewSpecIndexes(created, newObjects, kNewNumSpecIndexesMessage);
}

void CZTBProject::ReportNewSpecIndexes(const std::set<int32_t>& numbers,
                                       const std::vector<CZTObject*>& newObjects,
                                       int32_t messageID) {
  if (numbers.empty() || newObjects.empty()) return;
  std::wstring text;
  for (int32_t n : numbers) text += std::to_wstring(n) + L" ";
  const CZTValue argument(CZTStringPool::Instance().Intern(text.c_str()));
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* target = root != nullptr && root->GetActiveProject() ? root->GetActiveProject()
                                                                       : this;
  target->AddMessage(messageID, FormatLangMessage1(static_cast<uint32_t>(messageID), argument),
                     &newObjects, nullptr, SpecChangeSet(), true);
  if (root != nullptr) root->RebuildPropertyDefNameIndex();
}
