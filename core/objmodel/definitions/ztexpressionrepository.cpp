#include "core/objmodel/definitions/ztexpressionrepository.h"

#include "core/objmodel/definitions/expressioncategorytable.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/workspace/workspaceservices.h"

namespace {

bool IsWhereUsed(uint32_t propertyID) { return propertyID == kExpressionRepository_WhereUsed; }

// The definition's own text property, or empty.
std::wstring DefinitionText(const CZTPropertyDef* def, uint32_t propertyID) {
  CZTValue value;
  if (!def->GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeSymbol)
    return {};
  const wchar_t* text = value.GetSymbol();
  return text ? std::wstring(text) : std::wstring();
}

// The name a property shows in the string display method: 0 its code, 1 the
// localized display string, 2 the user's alias, else the display string;
// the code whenever the chosen text is empty.
std::wstring PropertyDisplayName(const CZTPropertyDef* def, int32_t method) {
  std::wstring name;
  if (method == 2) name = DefinitionText(def, kDisplayAlias);
  if (name.empty() && method != 0) name = DefinitionText(def, kDisplayString);
  if (name.empty() && def->GetCode()) name = def->GetCode();
  return name;
}

// Class number of the class definition held by the property; 0xFFFF when none.
int32_t ClassIDOf(const CZTObject& entry, uint32_t propertyID) {
  CZTValue value;
  if (!entry.CZTObject::GetPropertyValue(propertyID, value, 1) || value.GetType() != kValueTypeObject)
    return CZTExpressionCategoryTable::kNoClass;
  const auto* def = dynamic_cast<const CZTClassDef*>(value.GetObject());
  return def ? def->GetDefinedClassNumber() : CZTExpressionCategoryTable::kNoClass;
}

CZTValue WhereUsedValue(const CZTExpressionRepository& entry) {
  CZTValue value;
  value.SetSymbol(CZTStringPool::Instance().InternWString(entry.GetWhereUsedText()));
  return value;
}

}  // namespace

CZTExpressionRepository::CZTExpressionRepository(const wchar_t* code)
    : CZTObject(code, kZTOExpressionRepository) {}

CZTExpressionRepository::CZTExpressionRepository(InternedString code, InternedCodeTag)
    : CZTObject(code, kZTOExpressionRepository, kInternedCode) {}

CZTExpressionRepository::~CZTExpressionRepository() = default;

CZTExpressionRepository* CZTExpressionRepository::CreateObject() {
  return new CZTExpressionRepository(kDefaultCode);
}

int32_t CZTExpressionRepository::GetClassID() const { return kZTOExpressionRepository; }

std::wstring CZTExpressionRepository::GetWhereUsedText() const {
  std::vector<CZTValue> listed;
  CZTObject::GetPropertyValues(kExpressionRepository_ValidProperties, listed);
  std::wstring text;
  bool first = true;
  const int32_t method = listed.empty() ? 2 : GetWorkspaceServices().GetStringDisplayMethod(2);
  for (const CZTValue& value : listed) {
    const CZTPropertyDef* def =
        value.GetType() == kValueTypeObject ? dynamic_cast<const CZTPropertyDef*>(value.GetObject())
                                            : nullptr;
    if (def == nullptr) continue;
    if (!first) text += L';';
    text += PropertyDisplayName(def, method);
    first = false;
  }
  if (!first) return text;
  // Without valid properties: where expressions of the entry's category and
  // classes are used, from the open workspace's table.
  CZTExpressionCategoryTable* table = GetExpressionCategoryTable();
  if (!table) return text;
  CZTValue category;
  const int32_t categoryNumber =
      CZTObject::GetPropertyValue(kExpressionRepository_Category, category, 1) &&
              category.GetType() == kValueTypeEnum
          ? category.GetInt4()
          : 0;
  const InternedString usage = table->FindUsage(categoryNumber, ClassIDOf(*this, kExpressionRepository_SelfClassDef),
                                                ClassIDOf(*this, kExpressionRepository_OtherClassDef));
  return usage ? std::wstring(usage) : std::wstring();
}

// The where-used text is listed first, ahead of what CZTObject lists.
int32_t CZTExpressionRepository::GetPropertyCount() const {
  return CZTObject::GetPropertyCount() + 1;
}

uint32_t CZTExpressionRepository::GetPropertyIDAt(int32_t index) const {
  if (index == 0) return kExpressionRepository_WhereUsed;
  return index < 0 ? kNoPropertyID : CZTObject::GetPropertyIDAt(index - 1);
}

int32_t CZTExpressionRepository::GetValueCount(uint32_t propertyID) const {
  return IsWhereUsed(propertyID) ? 1 : CZTObject::GetValueCount(propertyID);
}

bool CZTExpressionRepository::GetPropertyValues(uint32_t propertyID,
                                                std::vector<CZTValue>& values) const {
  if (!IsWhereUsed(propertyID)) return CZTObject::GetPropertyValues(propertyID, values);
  values.clear();
  values.push_back(WhereUsedValue(*this));
  return true;
}

bool CZTExpressionRepository::GetPropertyValue(uint32_t propertyID, CZTValue& value,
                                               int32_t position) const {
  if (!IsWhereUsed(propertyID)) return CZTObject::GetPropertyValue(propertyID, value, position);
  value.Reset();
  value = WhereUsedValue(*this);
  return true;
}

bool CZTExpressionRepository::PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                                        int32_t position) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::PutPropertyValueResolving(propertyID, value, position);
}

bool CZTExpressionRepository::PutPropertyValue(uint32_t propertyID, const CZTValue& value,
                                               int32_t position) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::PutPropertyValue(propertyID, value, position);
}

bool CZTExpressionRepository::PutPropertyValueMove(uint32_t propertyID, CZTValue& value,
                                                   int32_t position) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::PutPropertyValueMove(propertyID, value, position);
}

bool CZTExpressionRepository::PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                                            int32_t position) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::PutPropertyValueMoveResolving(propertyID, value, position);
}

bool CZTExpressionRepository::RemovePropertyValue(uint32_t propertyID, const CZTValue& value,
                                                  bool firstOnly) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::RemovePropertyValue(propertyID, value, firstOnly);
}

bool CZTExpressionRepository::RemovePropertyValueAt(uint32_t propertyID, int32_t position,
                                                    bool deleteObjects) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::RemovePropertyValueAt(propertyID, position, deleteObjects);
}

bool CZTExpressionRepository::ModifyPropertyValue(uint32_t propertyID, const CZTValue& value,
                                                  int32_t position) {
  if (IsWhereUsed(propertyID)) return false;
  return CZTObject::ModifyPropertyValue(propertyID, value, position);
}
