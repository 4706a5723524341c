// The open workspace's table of where expressions of a category are used:
// one usage text per (category, ME class, OTHER class). The expression
// repository shows it as the where-used text of entries that list no valid
// properties. Filled from the "ExpressionCategory.txt" table text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

class CZTExpressionCategoryTable {
 public:
  static constexpr int32_t kNoClass = 0xFFFF;

  CZTExpressionCategoryTable() = default;
  ~CZTExpressionCategoryTable() { Clear(); }
  CZTExpressionCategoryTable(const CZTExpressionCategoryTable&) = delete;
  CZTExpressionCategoryTable& operator=(const CZTExpressionCategoryTable&) = delete;

  void Add(int32_t category, int32_t meClassID, int32_t otherClassID, InternedString usage);
  // The usage text of the triple; of equal triples the one added first.
  // The empty text when there is none.
  InternedString FindUsage(int32_t category, int32_t meClassID, int32_t otherClassID);
  void Clear();
  bool IsEmpty() const { return m_records.empty(); }

 private:
  struct Record {
    int32_t category;
    int32_t meClassID;
    int32_t otherClassID;
    InternedString usage;
  };
  std::vector<Record> m_records;
  bool m_needsSorting = true;
};

// The open workspace's table; null when no document is open.
CZTExpressionCategoryTable* GetExpressionCategoryTable();

// Fills the open workspace's table from the tab-separated table text
// (category name, ME class name, OTHER class name, usage text per line),
// emptying it first. Nothing happens without an open document or without
// the category enumeration of the expression repository.
void LoadExpressionCategoryTable(const std::wstring& text);
