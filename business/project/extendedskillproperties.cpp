// The resource skill definitions a project makes for the skill numbers it
// lists beyond the built-in ones: made once, shown while listed, hidden
// (never deleted, so resource values survive) while not.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "business/project/ztbproject.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/display/displaytext.h"
#include "core/objmodel/messages/logger.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

constexpr uint32_t kSkillIndexesID = 2047;
constexpr uint32_t kSkillConditionID = 995;
constexpr uint32_t kSkillFirstUserID = 50000;
constexpr uint32_t kSkillNoProperty = 0xFFFF;
constexpr int32_t kSkillTabID = 25;
constexpr uint32_t kSkillDisplayText = 40085;
constexpr uint32_t kSkillDescriptionText = 40087;
constexpr int32_t kNewSkillIndexesMessage = 14351;
constexpr int32_t kSkillLogWarning = 3;
constexpr wchar_t kSkillPrefix[] = L"Res_ExtendedSkill";
constexpr size_t kSkillPrefixLength = 17;

InternedString SkillPropertyName(int32_t n) {
  const std::wstring name = kSkillPrefix + std::to_wstring(n);
  return CZTStringPool::Instance().Intern(name.c_str());
}

// The skill number of an extended skill definition; 0 for any other.
int32_t SkillNumberOf(const CZTPropertyDef* def) {
  if (def == nullptr || def->GetPropertyID() < kSkillFirstUserID ||
      def->GetValueType() != kValueTypeFloat8 || def->GetCode() == nullptr)
    return 0;
  const wchar_t* code = def->GetCode();
  if (std::wcslen(code) <= kSkillPrefixLength ||
      std::wcsncmp(code, kSkillPrefix, kSkillPrefixLength) != 0)
    return 0;
  const wchar_t* digits = code + kSkillPrefixLength;
  long n = 0;
  for (const wchar_t* c = digits; *c != L'\0'; ++c) {
    if (*c < L'0' || *c > L'9') return 0;
    n = n * 10 + (*c - L'0');
    if (n > 1000000) return 0;
  }
  return n > 0 ? static_cast<int32_t>(n) : 0;
}

}  // namespace

int32_t CZTBProject::GetExtendedSkillIndexes(std::vector<int>& out) const {
  out.clear();
  for (int32_t k = 1, count = GetValueCount(kSkillIndexesID); k <= count; ++k) {
    CZTValue value;
    if (!GetPropertyValue(kSkillIndexesID, value, k) || value.GetType() != kValueTypeInt4)
      continue;
    const int32_t n = value.GetInt4();
    if (n >= 5 && n <= 999) out.push_back(n);
  }
  std::stable_sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return static_cast<int32_t>(out.size());
}

uint32_t CZTBProject::GetExtendedSkillPropertyID(int32_t n) const {
  const CZTPropertyDef* def = FindPropertyDefByName(SkillPropertyName(n));
  return def != nullptr ? def->GetPropertyID() : kSkillNoProperty;
}

CZTPropertyDef* CZTBProject::CreateExtendedSkillProperty(int32_t n) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr || GetExtendedSkillPropertyID(n) != kSkillNoProperty) return nullptr;
  CZTClassDef* owner = root->GetClassDef(kZTBResource);
  if (owner == nullptr) return nullptr;
  const uint32_t id = GetNextUserPropertyID(true);
  if (id < kSkillFirstUserID || id > 0xFFFE) return nullptr;
  CZTPropertyDef* def = nullptr;
  const InternedString name = SkillPropertyName(n);
  if (!root->RegisterPropertyDef(def, name, id, kValueTypeFloat8, false, false)) return def;
  if (def == nullptr) return nullptr;
  CZTObject::LinkChild(owner, def);
  owner->AddUsableProperty(def->GetPropertyID(), true);
  def->SetTabID(kSkillTabID);
  const CZTValue number(n);
  def->SetDisplayCode(FormatLangMessage1(kSkillDisplayText, number));
  def->SetDescriptionString(FormatLangMessage1(kSkillDescriptionText, number));
  // Waits for AddPropertyToTab.
  Logger::Instance().Print(kSkillLogWarning,
                           L"%ls is not placed on the views' skill tab: no views interface",
                           name);
  def->SetDisplayOrder(static_cast<int32_t>(def->GetPropertyID()));
  return def;
}

void CZTBProject::UpdateExtendedSkillProperties() {
  std::vector<int> listed;
  GetExtendedSkillIndexes(listed);
  std::set<int32_t> created;
  std::vector<CZTObject*> newDefinitions;
  for (int n : listed) {
    if (CZTPropertyDef* def = CreateExtendedSkillProperty(n)) {
      created.insert(n);
      newDefinitions.push_back(def);
    }
  }
  // Visit in id order so the outcome does not hang on hash order.
  std::vector<CZTPropertyDef*> defs;
  for (const auto& [id, def] : userPropertyDefsById_) defs.push_back(def);
  std::sort(defs.begin(), defs.end(), [](const CZTPropertyDef* a, const CZTPropertyDef* b) {
    return a->GetPropertyID() < b->GetPropertyID();
  });
  for (CZTPropertyDef* def : defs) {
    const int32_t m = SkillNumberOf(def);
    if (m == 0) continue;
    if (std::binary_search(listed.begin(), listed.end(), m)) {
      while (def->GetValueCount(kSkillConditionID) > 0)
        if (!def->RemovePropertyValueAt(kSkillConditionID, 1, false)) break;
    } else {
      def->SetConditionFromText(L"FALSE");
    }
  }
  ReportNewSpecIndexes(created, newDefinitions, kNewSkillIndexesMessage);
}
