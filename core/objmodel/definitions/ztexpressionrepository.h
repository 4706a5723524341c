// CZTExpressionRepository (class 129): the project's catalogue of ready-made
// expressions; the repository root and its entries are both of this class.
// An entry's where-used text (property 1854) is computed at every read and
// can never be written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/values/ztstringpool.h"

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
  ZT_DECLARE_VALUE_ACCESS_OVERRIDES();

  // The display names of the entry's valid properties joined by ";"; with
  // none listed, the usage text of the open workspace's expression category
  // table, which is empty while no document (and so no table) is open.
  std::wstring GetWhereUsedText() const;
};
