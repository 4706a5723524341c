#include "core/objmodel/definitions/expressioncategorytable.h"

#include <algorithm>
#include <tuple>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/definitions/ztexpressionrepository.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

// The work buffer of a field holds 8,000 characters; a field that reaches
// 7,998 of them abandons its line.
constexpr size_t kFieldLimit = 7998;

int32_t ClassNumberByName(CZTRootObject* root, const std::wstring& name) {
  if (name.empty()) return -1;
  const CZTClassDef* def = root->FindClassDefByName(CZTStringPool::Instance().Intern(name.c_str()));
  return def ? def->GetDefinedClassNumber() : -1;
}

// Splits the table text into lines of fields: TAB separates fields outside
// double quotes, a quote toggles quoting and is dropped, CR LF or LF ends
// a line. A field too long for the work buffer drops its line, and reading
// goes on with the next character as a new line.
class FieldReader {
 public:
  explicit FieldReader(const std::wstring& text) : text_(text) {}

  // The next line's fields; false at the end of the text.
  bool NextLine(std::vector<std::wstring>& fields) {
    fields.clear();
    if (pos_ >= text_.size() || text_[pos_] == L'\0') return false;
    std::wstring field;
    bool quoted = false;
    while (pos_ < text_.size() && text_[pos_] != L'\0') {
      const wchar_t c = text_[pos_++];
      if (c == L'"') {
        quoted = !quoted;
        continue;
      }
      if (c == L'\t' && !quoted) {
        fields.push_back(std::move(field));
        field.clear();
        continue;
      }
      if (c == L'\r' || c == L'\n') {
        if (c == L'\r' && pos_ < text_.size() && text_[pos_] == L'\n') ++pos_;
        fields.push_back(std::move(field));
        return true;
      }
      field.push_back(c);
      if (field.size() >= kFieldLimit) {
        fields.clear();
        return true;  // an empty line: nothing to apply
      }
    }
    fields.push_back(std::move(field));
    return true;
  }

 private:
  const std::wstring& text_;
  size_t pos_ = 0;
};

const CZTEnumDefinition* CategoryEnumeration(CZTRootObject* root) {
  CZTPropertyDef* def = root->GetPropertyDef(kExpressionRepository_Category, true);
  return def ? def->GetEnumDef(false) : nullptr;
}

}  // namespace

void CZTExpressionCategoryTable::Add(int32_t category, int32_t meClassID, int32_t otherClassID,
                                     InternedString usage) {
  m_records.push_back({category, meClassID, otherClassID, usage});
  m_needsSorting = true;
}

InternedString CZTExpressionCategoryTable::FindUsage(int32_t category, int32_t meClassID,
                                                     int32_t otherClassID) {
  const auto key = [](const Record& r) { return std::tie(r.category, r.meClassID, r.otherClassID); };
  if (m_needsSorting) {
    std::stable_sort(m_records.begin(), m_records.end(),
                     [&](const Record& a, const Record& b) { return key(a) < key(b); });
    m_needsSorting = false;
  }
  const Record probe{category, meClassID, otherClassID, nullptr};
  const auto it = std::lower_bound(m_records.begin(), m_records.end(), probe,
                                   [&](const Record& a, const Record& b) { return key(a) < key(b); });
  if (it == m_records.end() || key(*it) != key(probe) || !it->usage) return CZTStringPool::Empty();
  return it->usage;
}

void CZTExpressionCategoryTable::Clear() {
  m_records.clear();
  m_needsSorting = false;
}

CZTExpressionCategoryTable* GetExpressionCategoryTable() {
  return GetWorkspaceServices().GetExpressionCategoryTable();
}

void LoadExpressionCategoryTable(const std::wstring& text) {
  CZTExpressionCategoryTable* table = GetExpressionCategoryTable();
  CZTRootObject* root = GetRootObject();
  if (!table || !root) return;
  table->Clear();
  const CZTEnumDefinition* categories = CategoryEnumeration(root);
  if (!categories) return;

  FieldReader reader(text);
  std::vector<std::wstring> fields;
  while (reader.NextLine(fields)) {
    if (fields.empty()) continue;
    if (fields[0].rfind(L"//", 0) == 0) continue;
    if (fields[0] == L"-1") break;
    if (fields.size() < 5 || fields[4].empty()) continue;
    const ZTEnumerator* category = categories->FindByName(fields[1].c_str(), true);
    if (!category) continue;
    const int32_t me = ClassNumberByName(root, fields[2]);
    if (me < 0) continue;
    const int32_t other = ClassNumberByName(root, fields[3]);
    table->Add(category->number, me, other < 0 ? CZTExpressionCategoryTable::kNoClass : other,
               CZTStringPool::Instance().Intern(fields[4].c_str()));
  }
}
