// CZTExpressionRepository (class 129): the project's catalogue of ready-made
// expressions; the repository root and its entries are both of this class.
// An entry's where-used text (property 1854) is computed at every read and
// can never be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/ztobject.h"
#include "core/objmodel/ztstringpool.h"

inline constexpr uint32_t kExpressionRepository_Category = 1482;
inline constexpr uint32_t kExpressionRepository_SelfClassDef = 1483;
inline constexpr uint32_t kExpressionRepository_OtherClassDef = 1569;
inline constexpr uint32_t kExpressionRepository_ValidProperties = 1851;
inline constexpr uint32_t kExpressionRepository_WhereUsed = 1854;

class CZTExpressionRepository : public CZTObject {
 public:
  static constexpr const wchar_t* kDefaultCode = L"ExpressionRepository";

  explicit CZTExpressionRepository(const wchar_t* code = kDefaultCode);
  CZTExpressionRepository(InternedString code, InternedCodeTag);
  ~CZTExpressionRepository() override;

  static CZTExpressionRepository* CreateObject();

  int32_t GetClassID() const override;
  int32_t GetPropertyCount() const override;
  uint32_t GetPropertyIDAt(int32_t index) const override;
  int32_t GetValueCount(uint32_t propertyID) const override;
  bool GetPropertyValues(uint32_t propertyID, std::vector<CZTValue>& values) const override;
  bool GetPropertyValue(uint32_t propertyID, CZTValue& value, int32_t position) const override;
  bool PutPropertyValueResolving(uint32_t propertyID, const CZTValue& value,
                                 int32_t position) override;
  bool PutPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;
  bool PutPropertyValueMove(uint32_t propertyID, CZTValue& value, int32_t position) override;
  bool PutPropertyValueMoveResolving(uint32_t propertyID, CZTValue& value,
                                     int32_t position) override;
  bool RemovePropertyValue(uint32_t propertyID, const CZTValue& value, bool firstOnly) override;
  bool RemovePropertyValueAt(uint32_t propertyID, int32_t position, bool deleteObjects) override;
  bool ModifyPropertyValue(uint32_t propertyID, const CZTValue& value, int32_t position) override;

  // The display names of the entry's valid properties joined by ";"; with
  // none listed, the usage text of the open workspace's expression category
  // table, which is empty while no document (and so no table) is open.
  std::wstring GetWhereUsedText() const;
};
